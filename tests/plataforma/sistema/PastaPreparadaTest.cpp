// The tests' prepared folders and files (suporte/PastaProgramaTemp): a preparation hands back its
// files and nothing else, to the process that asked for it as to every other; its arguments make
// its folder; a preparation that fails is told where it was asked for.

#include <QFile>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace pasta_preparada_testes {

namespace {

// What a preparation might keep outside its files; it never comes back.
int g_deixado = 0;

QString Le(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<ausente>");
}

void Escreve(const QString& arquivo, const QString& texto) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
  f.write(texto.toUtf8());
}

// Each way of preparing, and what the copy then holds: the text of the file it made.
struct Caso {
  const char* nome;
  QString (*prepara)(const PastaProgramaTemp& pasta);
  const char* esperado;
};

QString Pasta(const PastaProgramaTemp& pasta) {
  pasta.copiaPreparada(QStringLiteral("teste_preparada/pasta"), [](PastaProgramaTemp& modelo) {
    g_deixado = 1;
    Escreve(modelo.dados() + QStringLiteral("/nota.txt"), QStringLiteral("da pasta"));
  });
  return Le(pasta.dados() + QStringLiteral("/nota.txt"));
}

QString ComArgumentos(const PastaProgramaTemp& pasta) {
  const auto prepara = [](PastaProgramaTemp& modelo, const QStringList& argumentos) {
    g_deixado = 2;
    Escreve(modelo.dados() + QStringLiteral("/nota.txt"), argumentos.join(u' '));
  };
  // One name, two sets of arguments: two folders.
  pasta.copiaPreparada(QStringLiteral("teste_preparada/argumentos"), prepara, {QStringLiteral("primeiros")});
  const QString primeira = Le(pasta.dados() + QStringLiteral("/nota.txt"));
  pasta.copiaPreparada(QStringLiteral("teste_preparada/argumentos"), prepara,
                       {QStringLiteral("outros"), QStringLiteral("dois")});
  return primeira + u'/' + Le(pasta.dados() + QStringLiteral("/nota.txt"));
}

QString Arquivo(const PastaProgramaTemp&) {
  return Le(PastaProgramaTemp::arquivoPreparado(QStringLiteral("teste_preparada/arquivo.txt"), [](const QString& arquivo) {
    g_deixado = 3;
    Escreve(arquivo, QStringLiteral("do arquivo"));
  }));
}

class PreparedFixtures : public testing::TestWithParam<Caso> {};

TEST_P(PreparedFixtures, HandBackTheirFilesAndNothingElse) {
  PastaProgramaTemp pasta;
  g_deixado = 0;
  EXPECT_EQ(GetParam().prepara(pasta), QString::fromUtf8(GetParam().esperado));
  EXPECT_EQ(g_deixado, 0);
}

INSTANTIATE_TEST_SUITE_P(EachWay, PreparedFixtures,
                         testing::Values(Caso{"Folder", Pasta, "da pasta"},
                                         Caso{"FolderWithArguments", ComArgumentos, "primeiros/outros dois"},
                                         Caso{"File", Arquivo, "do arquivo"}),
                         [](const auto& i) { return std::string(i.param.nome); });

void PreparaQueFalha() {
  PastaProgramaTemp pasta;
  pasta.copiaPreparada(QStringLiteral("teste_preparada/falha"),
                       [](PastaProgramaTemp&) { ADD_FAILURE() << "falha de propósito"; });
}

TEST(PreparedFixture, ThatFailsIsToldWhereItWasAskedFor) {
  EXPECT_NONFATAL_FAILURE(PreparaQueFalha(), "falha de propósito");
}

}  // namespace

}  // namespace pasta_preparada_testes
