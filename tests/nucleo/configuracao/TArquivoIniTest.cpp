#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

#include "nucleo/configuracao/TArquivoIni.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/LimiteTempo.h"
#include "suporte/PastaProgramaTemp.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_arquivo_ini_testes {

namespace {

// The settings file's name with something another user planted there: a link or another name is
// replaced by the settings alone (nothing of the file it leads to is copied in, and that file keeps
// its bytes and its mode); a folder or a pipe stays and the write fails; a read waits on nothing.
class SettingsFilePlanted : public testing::TestWithParam<arquivos_plantados::Caso> {};

TEST_P(SettingsFilePlanted, IsNeverWrittenThroughNorCopied) {
  const arquivos_plantados::Tipo tipo = GetParam().tipo;
  PastaProgramaTemp pasta;
  const arquivos_plantados::AlvoDoUsuario alvo(pasta.caminho());
  alvo.Planta(tipo, TArquivoIni::Caminho());
  {
    // Read, it never waits on a pipe: what cannot be read holds no setting.
    const LimiteTempo limite(std::chrono::seconds(10));
    EXPECT_EQ(TArquivoIni::LeString("Geral", "JahMostrou", "padrão"), "padrão");
  }
  const bool gravou = TArquivoIni::GravaString("Geral", "JahMostrou", "1");
  if (arquivos_plantados::Removivel(tipo)) {
    EXPECT_TRUE(gravou);
    alvo.ConfereSubstituido(TArquivoIni::Caminho());
    EXPECT_EQ(conteudo(TArquivoIni::Caminho()), QByteArray("[Geral]\r\nJahMostrou=1\r\n"));
  } else {
    EXPECT_FALSE(gravou);
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, TArquivoIni::Caminho());
  }
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsFilePlanted, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

// Settings follow the program folder, whatever folder the program was started from.
TEST(TArquivoIni, WritesBesideTheProgramFromAnotherCurrentFolder) {
  PastaProgramaTemp pasta;
  QTemporaryDir outra;
  const QString antes = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(outra.path()));
  const bool gravou = TArquivoIni::GravaString("Geral", "JahMostrou", "1");
  QDir::setCurrent(antes);
  ASSERT_TRUE(gravou);
  EXPECT_EQ(TArquivoIni::Caminho(), pasta.caminho() + "/Tolv2014.ini");
  EXPECT_EQ(conteudo(pasta.caminho() + "/Tolv2014.ini"), QByteArray("[Geral]\r\nJahMostrou=1\r\n"));
  EXPECT_FALSE(QFile::exists(outra.path() + "/Tolv2014.ini"));
}

TEST(TArquivoIni, MissingSectionIsAddedAndCaseIsIgnored) {
  PastaProgramaTemp pasta;
  ASSERT_TRUE(TArquivoIni::GravaString("Copia de Seguranca", "DirCsUltimo", "/a"));
  ASSERT_TRUE(TArquivoIni::GravaString("Importacao", "Mascara", "2"));
  // The backup wizard writes "dirCsUltimo" into the same key as "DirCsUltimo".
  ASSERT_TRUE(TArquivoIni::GravaString("copia de seguranca", "dirCsUltimo", "/b"));
  EXPECT_EQ(conteudo(TArquivoIni::Caminho()),
            QByteArray("[Copia de Seguranca]\r\nDirCsUltimo=/b\r\n\r\n[Importacao]\r\nMascara=2\r\n"));
  EXPECT_EQ(TArquivoIni::LeString("COPIA DE SEGURANCA", "DIRCSULTIMO", "x"), "/b");
  EXPECT_EQ(TArquivoIni::LeInteiro("importacao", "mascara", 0), 2);
  EXPECT_EQ(TArquivoIni::LeString("Importacao", "Nada", "padrão"), "padrão");
}

// The file is replaced in one step: a reader that opened it before a write still sees the whole
// old text, and no working file is left behind.
TEST(TArquivoIni, WritingReplacesTheFileInOneStep) {
  PastaProgramaTemp pasta;
  ASSERT_TRUE(TArquivoIni::GravaBooleano("Geral", "JahMostrou", false));
  QFile antigo(TArquivoIni::Caminho());
  ASSERT_TRUE(antigo.open(QIODevice::ReadOnly));
  ASSERT_TRUE(TArquivoIni::GravaBooleano("Geral", "JahMostrou", true));
  EXPECT_EQ(antigo.readAll(), QByteArray("[Geral]\r\nJahMostrou=0\r\n"));
  EXPECT_TRUE(TArquivoIni::LeBooleano("Geral", "JahMostrou", false));
  EXPECT_EQ(QDir(pasta.caminho()).entryList(QDir::Files), QStringList{"Tolv2014.ini"});
}

TEST(TArquivoIni, MissingProgramFolderReportsFailure) {
  PastaProgramaTemp pasta;
  ASSERT_TRUE(QDir(pasta.caminho()).removeRecursively());
  ASSERT_FALSE(QDir(pasta.caminho()).exists());
  EXPECT_FALSE(TArquivoIni::GravaString("Geral", "JahMostrou", "1"));
  EXPECT_EQ(TArquivoIni::LeString("Geral", "JahMostrou", "d"), "d");
  QDir().mkpath(pasta.caminho());  // for the temporary folder's own cleanup
}

}  // namespace

}  // namespace t_arquivo_ini_testes
