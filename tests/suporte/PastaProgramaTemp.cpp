#include "suporte/PastaProgramaTemp.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"

namespace {

// The files every test copies, made once per process: the shipped databases with forced writes
// off (a service call per copy costs more than the copy) and the prepared data folders.
struct Modelos {
  QTemporaryDir dir;
  QSet<QString> prontos;
};

Modelos& modelos() {
  static Modelos m;
  return m;
}

// A plain copy: QFile::copy syncs the new file to the disk, which costs more than the copy and
// which a test's copy, gone with its folder, never needs.
bool CopiaArquivo(const QString& origem, const QString& destino) {
  QFile::remove(destino);
  QFile entrada(origem);
  QFile saida(destino);
  if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly)) return false;
  QByteArray bloco(1 << 20, Qt::Uninitialized);
  for (qint64 lidos; (lidos = entrada.read(bloco.data(), bloco.size())) > 0;)
    if (saida.write(bloco.constData(), lidos) != lidos) return false;
  if (entrada.error() != QFileDevice::NoError || !saida.flush()) return false;
  saida.close();
  return QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

// The shipped database `nome` with forced writes off, in the process's models.
QString BancoModelo(const QString& nome) {
  Modelos& m = modelos();
  const QString arquivo = m.dir.path() + QStringLiteral("/bancos/") + nome;
  if (!m.prontos.contains(arquivo)) {
    QDir().mkpath(m.dir.path() + QStringLiteral("/bancos"));
    EXPECT_TRUE(CopiaArquivo(PastaProgramaTemp::bancosConstruidos() + "/" + nome, arquivo)) << nome.toStdString();
    PastaProgramaTemp::desligaEscritaForcada(arquivo);
    m.prontos.insert(arquivo);
  }
  return arquivo;
}

}  // namespace

PastaProgramaTemp::PastaProgramaTemp(bool comBancos) {
  EXPECT_TRUE(m_dir.isValid());
  QDir().mkpath(dados() + "/TEMP");
  Pastas::definePrograma(m_dir.path());
  if (comBancos) {
    copiaBanco("Tolv.FDB");
    copiaBanco("TOLV2014PD.FDB");
  }
}

PastaProgramaTemp::~PastaProgramaTemp() { Pastas::definePrograma(QString()); }

QString PastaProgramaTemp::bancosConstruidos() { return CaminhoConstrucao(TOLV_BANCOS_CONSTRUIDOS); }

void PastaProgramaTemp::copiaBanco(const QString& nome, const QString& novoNome) const {
  const QString destino = dados() + "/" + (novoNome.isEmpty() ? nome : novoNome);
  EXPECT_TRUE(CopiaArquivo(BancoModelo(nome), destino)) << nome.toStdString();
}

void PastaProgramaTemp::copiaPreparada(const QString& nome,
                                       const std::function<void(PastaProgramaTemp&)>& prepara) const {
  Modelos& m = modelos();
  const QString pasta = m.dir.path() + QStringLiteral("/preparadas/") + nome;
  if (!m.prontos.contains(pasta)) {
    {
      PastaProgramaTemp modelo(true);
      prepara(modelo);
      QDir().mkpath(pasta);
      for (const QString& arquivo : QDir(modelo.dados()).entryList(QDir::Files))
        EXPECT_TRUE(CopiaArquivo(modelo.dados() + "/" + arquivo, pasta + "/" + arquivo)) << arquivo.toStdString();
    }
    m.prontos.insert(pasta);
  }
  Pastas::definePrograma(m_dir.path());
  for (const QString& arquivo : QDir(pasta).entryList(QDir::Files))
    EXPECT_TRUE(CopiaArquivo(pasta + "/" + arquivo, dados() + "/" + arquivo)) << arquivo.toStdString();
}

void PastaProgramaTemp::desligaEscritaForcada(const QString& arquivo) {
  try {
    bd::Servicos::defineEscritaForcada(arquivo, false);
  } catch (const bd::ErroBanco& e) {
    ADD_FAILURE() << "escrita forçada: " << e.what();
  }
}

void PastaProgramaTemp::roda(const QString& arquivo, const QString& sql) const {
  bd::Conexao c(dados() + "/" + arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Script(t).executa(sql);
  t.commit();
}

QString PastaProgramaTemp::le(const QString& arquivo, const QString& sql) const {
  bd::Conexao c(dados() + "/" + arquivo);
  c.conecta();
  bd::Transacao t(c);
  bd::Consulta q(t, sql);
  q.abre();
  return q.eof() ? QStringLiteral("<nenhuma>") : q.campo(1).texto().trimmed();
}
