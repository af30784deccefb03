#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/GravacaoSegura.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace abertura_segura_testes {

namespace {

using arquivos_plantados::AlvoDoUsuario;
using arquivos_plantados::Tipo;

// What each planted thing is called when it is refused, and the system's code it stands for.
struct Esperado {
  int codigo;
  const char* trecho;
};
Esperado EsperadoDe(Tipo t) {
  switch (t) {
    case Tipo::LinkParaArquivo:
    case Tipo::LinkQuebrado: return {ELOOP, "existe com esse nome um link simbólico (atalho)"};
    case Tipo::Pasta: return {EISDIR, "existe uma pasta com esse nome"};
    case Tipo::Canal: return {ENODEV, "existe com esse nome um arquivo especial (um canal ou um dispositivo)"};
    case Tipo::LinkFisico: return {EMLINK, "o arquivo tem mais de um nome no disco (links físicos)"};
  }
  return {};
}

QByteArray Conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A name in a folder every user may write, with something planted under it that leads to a file
// of the user.
class PlantedName : public testing::TestWithParam<arquivos_plantados::Caso> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir().mkpath(Pasta()));
    m_alvo.Planta(Plantado(), Nome());
  }
  QString Pasta() const { return m_raiz.path() + QStringLiteral("/compartilhada"); }
  QString Nome() const { return Pasta() + QStringLiteral("/arquivo"); }
  Tipo Plantado() const { return GetParam().tipo; }

  QTemporaryDir m_raiz;
  AlvoDoUsuario m_alvo{m_raiz.path()};
};

// Opened for writing, made when missing or not, as a lock or a mark: refused, said what it is and
// what to do; nothing opened through it, no permission changed.
TEST_P(PlantedName, AnOpeningRefusesItAndChangesNothing) {
  const Esperado e = EsperadoDe(Plantado());
  for (const auto criacao : {AberturaSegura::Criacao::Nunca, AberturaSegura::Criacao::SeFaltar,
                             AberturaSegura::Criacao::Sempre}) {
    const AberturaSegura::Abertura a = AberturaSegura::Abre(Nome(), O_RDWR, criacao);
    EXPECT_FALSE(a.aberto());
    EXPECT_TRUE(a.recusado);
    EXPECT_EQ(a.codigo, e.codigo);
    EXPECT_TRUE(a.motivo.startsWith(QString::fromUtf8(e.trecho))) << a.motivo.toStdString();
    EXPECT_TRUE(a.remedio.endsWith(QStringLiteral("e tente novamente."))) << a.remedio.toStdString();
  }
  EXPECT_TRUE(AberturaSegura::Confere(Nome()).recusado);
  EXPECT_FALSE(AberturaSegura::DefineModoSemAbrir(Nome(), 0666));
  ArquivoTrava trava(Nome());
  EXPECT_EQ(trava.Trava(), ArquivoTrava::Resultado::Recusada);
  EXPECT_EQ(trava.Trava(false, true), ArquivoTrava::Resultado::Recusada);
  EXPECT_EQ(trava.Descritor(), -1);
  EXPECT_TRUE(trava.Motivo().startsWith(QString::fromUtf8(e.trecho))) << trava.Motivo().toStdString();
  EXPECT_FALSE(trava.Remedio().isEmpty());
  m_alvo.ConfereIntacto();
  AlvoDoUsuario::ConfereNoLugar(Plantado(), Nome());
}

// A log made anew: a link or another name goes (not what it leads to) and a file of its own takes
// its place, said so; a folder or a pipe stays and is refused.
TEST_P(PlantedName, ALogIsMadeAnewInItsPlaceOrRefused) {
  AberturaSegura::Abertura a = AberturaSegura::Recria(Nome());
  if (arquivos_plantados::Removivel(Plantado())) {
    ASSERT_TRUE(a.aberto()) << a.motivo.toStdString();
    EXPECT_TRUE(a.criado);
    EXPECT_TRUE(a.substituido.startsWith(QStringLiteral("No lugar do arquivo %1 havia um ").arg(Nome())))
        << a.substituido.toStdString();
    EXPECT_EQ(::write(a.arquivo.fd(), "achado\r\n", 8), 8);
    m_alvo.ConfereSubstituido(Nome());
    EXPECT_EQ(Conteudo(Nome()), QByteArray("achado\r\n"));
  } else {
    EXPECT_FALSE(a.aberto());
    EXPECT_TRUE(a.recusado);
    EXPECT_EQ(a.codigo, EsperadoDe(Plantado()).codigo);
    AlvoDoUsuario::ConfereNoLugar(Plantado(), Nome());
  }
  m_alvo.ConfereIntacto();
}

// A file replaced whole (settings, lists, copies): it takes the name's place, never the place of
// what a link leads to; a folder or a pipe stays and is refused before anything is written.
TEST_P(PlantedName, AFileReplacedWholeTakesTheNamesPlace) {
  GravacaoSegura g(Nome());
  if (arquivos_plantados::Removivel(Plantado())) {
    ASSERT_TRUE(g.Abre()) << g.Erro().toStdString();
    ASSERT_EQ(g.Arquivo().write("novo\r\n"), 6);
    ASSERT_TRUE(g.Confirma()) << g.Erro().toStdString();
    m_alvo.ConfereSubstituido(Nome());
    EXPECT_EQ(Conteudo(Nome()), QByteArray("novo\r\n"));
  } else {
    EXPECT_FALSE(g.Abre());
    EXPECT_EQ(g.Codigo(), EsperadoDe(Plantado()).codigo);
    EXPECT_TRUE(g.Erro().startsWith(QString::fromUtf8(EsperadoDe(Plantado()).trecho))) << g.Erro().toStdString();
    AlvoDoUsuario::ConfereNoLugar(Plantado(), Nome());
  }
  EXPECT_EQ(QDir(Pasta()).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size(),
            Plantado() == Tipo::Pasta ? 0 : 1);
  m_alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedName, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

// The user's own plain file is used where it is: a log emptied, a lock taken; a new one is made.
TEST(AberturaSegura, TheUsersOwnPlainFileIsUsedInPlace) {
  QTemporaryDir pasta;
  const QString log = pasta.filePath(QStringLiteral("dec.log"));
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("da vez anterior\r\n");
  }
  struct stat antes {};
  ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &antes), 0);
  AberturaSegura::Abertura a = AberturaSegura::Recria(log);
  ASSERT_TRUE(a.aberto()) << a.motivo.toStdString();
  EXPECT_FALSE(a.criado);
  EXPECT_TRUE(a.substituido.isEmpty());
  struct stat depois {};
  ASSERT_EQ(::fstat(a.arquivo.fd(), &depois), 0);
  EXPECT_EQ(depois.st_ino, antes.st_ino);
  EXPECT_EQ(depois.st_size, 0);

  const QString novo = pasta.filePath(QStringLiteral("novo.lck"));
  const AberturaSegura::Abertura n = AberturaSegura::Abre(novo, O_RDWR, AberturaSegura::Criacao::SeFaltar, 0600);
  ASSERT_TRUE(n.aberto());
  EXPECT_TRUE(n.criado);
  EXPECT_FALSE(AberturaSegura::Abre(novo, O_RDWR, AberturaSegura::Criacao::Sempre).aberto());
  const AberturaSegura::Abertura de = AberturaSegura::Abre(novo, O_RDWR);
  ASSERT_TRUE(de.aberto());
  EXPECT_FALSE(de.criado);
  EXPECT_TRUE(AberturaSegura::DefineModo(de.arquivo.fd(), 0640));
  struct stat modo {};
  ASSERT_EQ(::stat(QFile::encodeName(novo).constData(), &modo), 0);
  EXPECT_EQ(modo.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(AberturaSegura::Abre(pasta.filePath(QStringLiteral("nada")), O_RDWR).codigo, ENOENT);
}

// A file replaced whole keeps the permissions of the plain file it replaces; one abandoned leaves
// the old file and no working file.
TEST(GravacaoSegura, KeepsTheReplacedFilesModeAndLeavesNothingWhenAbandoned) {
  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("Tolv.ini"));
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Antes]\r\n");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(caminho).constData(), 0640), 0);
  {
    GravacaoSegura g(caminho);
    ASSERT_TRUE(g.Abre());
    g.Arquivo().write("[Abandonada]\r\n");
  }
  EXPECT_EQ(Conteudo(caminho), QByteArray("[Antes]\r\n"));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tolv.ini"});
  GravacaoSegura g(caminho);
  ASSERT_TRUE(g.Abre());
  g.Arquivo().write("[Depois]\r\n");
  ASSERT_TRUE(g.Confirma()) << g.Erro().toStdString();
  EXPECT_EQ(Conteudo(caminho), QByteArray("[Depois]\r\n"));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(caminho).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Tolv.ini"});
}

}  // namespace

}  // namespace abertura_segura_testes
