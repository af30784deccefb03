/*
 * Tests ProgramaTransmissao against two temporary folders. TOLV_PASTA_SISTEMA points at the system
 * folder, which holds the settings file. That file's Path names the program folder, which holds
 * the library. Each call that reaches the library appends a line to the file VELDRA_FALSA_REGISTRO
 * names: the declaration's path, the certificate and the current folder. An empty record therefore
 * proves the library was never called. Carrega must report Pronto before DefineProgresso or Envia
 * are used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "plataforma/transmissao/ProgramaTransmissao.h"
#include "suporte/QtGtest.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace programa_transmissao_testes {

namespace {

// A failed open ends only this helper, not the test. WriteOnly truncates, so each call replaces
// the earlier contents.
void Grava(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(conteudo);
}

// A missing file reads as empty, which is what Chamadas relies on before any call.
QByteArray Le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A system folder with (or without) the settings file, and the program's folder with (or
// without) the stand-in library.
class Kalvorin : public testing::Test {
 protected:
  // The calls file is kept inside the system folder, so it goes away with that folder.
  void SetUp() override {
    m_antes = qEnvironmentVariable("TOLV_PASTA_SISTEMA");
    qputenv("TOLV_PASTA_SISTEMA", m_sistema.path().toUtf8());
    qputenv("VELDRA_FALSA_REGISTRO", m_sistema.filePath(QStringLiteral("chamadas.txt")).toUtf8());
  }
  void TearDown() override {
    qputenv("TOLV_PASTA_SISTEMA", m_antes.toUtf8());
    qunsetenv("VELDRA_FALSA_REGISTRO");
  }

  // Each call rewrites the whole file. The lines end in CRLF, and Path always names this test's
  // program folder.
  void Configura(const QByteArray& versao, const QString& nomeIni = QStringLiteral("kal-von.ini")) {
    Grava(m_sistema.filePath(nomeIni),
          "[Kal-Von]\r\nVersao=" + versao + "\r\nPath=" + m_programa.path().toUtf8() + "\r\n");
  }
  void InstalaBiblioteca(const QString& nome = QStringLiteral("VELDRA21.DLL")) {
    ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_VELDRA_FALSA), m_programa.filePath(nome)));
  }
  QString Chamadas() const { return QString::fromUtf8(Le(m_sistema.filePath(QStringLiteral("chamadas.txt")))); }

  QTemporaryDir m_sistema;
  QTemporaryDir m_programa;
  QString m_antes;
};

using Situacao = ProgramaTransmissao::Situacao;

TEST_F(Kalvorin, StatusFollowsSettingAndLibrary) {
  ProgramaTransmissao p;
  // Before Configura no settings file exists at all.
  EXPECT_EQ(p.Carrega(), Situacao::NaoInstalado);  // no settings file

  Configura("200800");
  InstalaBiblioteca();
  // Version 200800 is Desatualizado and 200801 is Pronto, so the line lies between them.
  EXPECT_EQ(p.Carrega(), Situacao::Desatualizado);
  Configura("");
  EXPECT_EQ(p.Carrega(), Situacao::Desatualizado);  // no version reads as 0

  Configura("200801");
  EXPECT_EQ(p.Carrega(), Situacao::Pronto);
  EXPECT_TRUE(p.Carregado());
  p.Descarrega();
  EXPECT_FALSE(p.Carregado());

  // A file that is no library, and a library without the export.
  QFile::remove(m_programa.filePath(QStringLiteral("VELDRA21.DLL")));
  // A missing library file and a file that only looks like one are both NaoInstalado.
  EXPECT_EQ(p.Carrega(), Situacao::NaoInstalado);
  Grava(m_programa.filePath(QStringLiteral("VELDRA21.DLL")), "MZ nao sou uma biblioteca");
  EXPECT_EQ(p.Carrega(), Situacao::NaoInstalado);
}

TEST_F(Kalvorin, NamesWrittenByOthersInAnyCase) {
  // The names are found although their case differs from the defaults.
  Configura("201401", QStringLiteral("KAL-VON.INI"));
  InstalaBiblioteca(QStringLiteral("veldra21.dll"));
  ProgramaTransmissao p;
  EXPECT_EQ(p.Carrega(), Situacao::Pronto);
}

TEST_F(Kalvorin, DeliversWithCertificateWithoutChangingTheCurrentFolder) {
  Configura("200801");
  InstalaBiblioteca();
  const QString atual = QDir::currentPath();
  ProgramaTransmissao p;
  ASSERT_EQ(p.Carrega(), Situacao::Pronto);
  // The variable is static so that the captureless lambda can reach it.
  static int posicao = 0;
  EXPECT_TRUE(p.DefineProgresso([](int32_t v) { posicao = v; }));
  const QString arquivo = m_programa.filePath(QStringLiteral("11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC"));
  Grava(arquivo, "TOLV|");
  QString mensagem;
  EXPECT_EQ(p.Envia(7, arquivo, 1, mensagem), 0);
  EXPECT_EQ(mensagem, QStringLiteral("Declaração recebida.\nCertificado: 1"));
  EXPECT_EQ(posicao, 50);
  EXPECT_EQ(QDir::currentPath(), atual);
  // The library saw the same current folder as before, and Envia left it that way.
  EXPECT_EQ(Chamadas(), arquivo + QStringLiteral("|1|") + atual + u'\n');
}

TEST_F(Kalvorin, PathThatDoesNotFitTheBufferNeverReachesTheLibrary) {
  Configura("200801");
  InstalaBiblioteca();
  ProgramaTransmissao p;
  ASSERT_EQ(p.Carrega(), Situacao::Pronto);
  QString mensagem;
  // 255 bytes and the terminating zero fill the buffer; one more does not fit. "ç" takes two.
  const QString cabe = QStringLiteral("/tmp/") + QString(250, u'x');
  // "cabe" is 5 + 250 = 255 bytes. "naoCabe" has 255 characters, but it is 5 + 249 + 2 = 256
  // bytes, because "ç" takes two in UTF-8.
  const QString naoCabe = QStringLiteral("/tmp/") + QString(249, u'x') + QStringLiteral("ç");
  EXPECT_TRUE(ProgramaTransmissao::CaminhoCabe(cabe));
  EXPECT_FALSE(ProgramaTransmissao::CaminhoCabe(naoCabe));
  // The long path is refused before the library is called, as the empty record below shows.
  EXPECT_EQ(p.Envia(0, naoCabe, 0, mensagem), ProgramaTransmissao::kCaminhoLongo);
  EXPECT_TRUE(mensagem.contains(QStringLiteral("255 caracteres")));
  EXPECT_TRUE(Chamadas().isEmpty());
  EXPECT_EQ(p.Envia(0, cabe, 0, mensagem), 0);
  EXPECT_EQ(Chamadas(), cabe + QStringLiteral("|0|") + QDir::currentPath() + u'\n');
}

TEST_F(Kalvorin, MessageThatFillsTheBufferIsReadToTheEnd) {
  Configura("200801");
  InstalaBiblioteca();
  const QString arquivo = m_programa.filePath(QStringLiteral("a.DEC"));
  Grava(arquivo, "TOLV|");
  // The response file gives the code 4896 and CHEIO. The expected message is kTamanhoMensagem - 1
  // letters A: the whole buffer less its terminating zero.
  Grava(arquivo + QStringLiteral(".resposta"), "4896\nCHEIO");
  ProgramaTransmissao p;
  ASSERT_EQ(p.Carrega(), Situacao::Pronto);
  QString mensagem;
  EXPECT_EQ(p.Envia(0, arquivo, 0, mensagem), 4896);
  EXPECT_EQ(mensagem, QString(ProgramaTransmissao::kTamanhoMensagem - 1, u'A'));
}

// The settings file and the library each count only where no other user could have written them:
// the program is then not installed, and the sentence says which file and why.
TEST_F(Kalvorin, SettingsOrLibraryOthersMayChangeAreNotInstalled) {
  Configura("200801");
  InstalaBiblioteca();
  ProgramaTransmissao p;
  // The folders are opened one at a time, and each is narrowed back to 0700 before the next. The
  // refusal names the folder that was open.
  for (const QString& pasta : {m_programa.path(), m_sistema.path()}) {
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
    EXPECT_EQ(p.Carrega(), Situacao::NaoInstalado);
    EXPECT_FALSE(p.Carregado());
    EXPECT_TRUE(p.Recusa().contains(QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(pasta)))
        << p.Recusa().toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0700), 0);
  }
  // Carrega alone never sends, so no call reaches the library.
  EXPECT_EQ(p.Carrega(), Situacao::Pronto);
  EXPECT_EQ(p.Recusa(), QString());
  EXPECT_TRUE(Chamadas().isEmpty());
}

}  // namespace

}  // namespace programa_transmissao_testes
