// A Qt generic plug-in of the tests (key "marca", asked for by QT_QPA_GENERIC_PLUGINS=marca): loaded,
// it makes the file TOLV_MARCA_PLUGIN names, so that a test sees whether a process loaded it.
#include <QGenericPlugin>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void Marca() {
  if (const char* arquivo = std::getenv("TOLV_MARCA_PLUGIN"))
    if (FILE* f = std::fopen(arquivo, "w")) std::fclose(f);
}

}  // namespace

class GenericoMarca : public QGenericPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "GenericoMarca.json")

 public:
  QObject* create(const QString&, const QString&) override { return nullptr; }
};

#include "GenericoMarca.moc"
