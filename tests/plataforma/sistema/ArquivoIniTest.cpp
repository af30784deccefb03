/*
 * Checks ArquivoIni, which reads, writes and deletes INI keys in a file on disk, and the Cp1252
 * conversion used for that file's bytes. Each test builds a file in a temporary folder, acts
 * through ArquivoIni, then compares the exact bytes left on disk, so any change in line breaks,
 * key placement or encoding fails a test. Reads fall back to the caller's default when a key or
 * the file is missing.
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include "suporte/ArquivosTeste.h"
#include "suporte/QtGtest.h"

#include "plataforma/sistema/ArquivoIni.h"
#include "plataforma/sistema/Cp1252.h"

// Its own scope: the test programs are built several files to a unit.
namespace arquivo_ini_testes {

// Reads before the file exists return the default passed in; the first write creates the file with
// CRLF breaks, and the last read finds the key despite different case.
TEST(ArquivoIni, MissingFileReadsDefaultsAndWritingCreatesIt) {
  QTemporaryDir dir;
  ArquivoIni ini(dir.path() + "/Tolv2014.ini");
  EXPECT_EQ(ini.le("Geral", "JahMostrou", "x"), "x");
  EXPECT_TRUE(ini.leBooleano("Copia de Seguranca", "automatica", true));
  ASSERT_TRUE(ini.gravaBooleano("Geral", "JahMostrou", true));
  EXPECT_EQ(conteudo(ini.caminho()), QByteArray("[Geral]\r\nJahMostrou=1\r\n"));
  EXPECT_TRUE(ini.leBooleano("geral", "JAHMOSTROU", false));
}

TEST(ArquivoIni, SectionsAndKeysIgnoreCaseAndOtherLinesStay) {
  QTemporaryDir dir;
  const QString caminho = dir.path() + "/a.ini";
  ASSERT_TRUE(escreve(caminho, "; comentario\r\n[Copia de Seguranca]\r\nDirCsUltimo=/a\r\n\r\n[Outra]\r\nk=v\r\n"));
  ArquivoIni ini(caminho);
  // The names differ only in case from the file's, so this replaces the existing line and keeps
  // the key's spelling as it was on disk.
  ASSERT_TRUE(ini.grava("copia de seguranca", "dirCsUltimo", "/b"));
  // A new key goes after the section's last key, before the blank line that ends the section.
  ASSERT_TRUE(ini.grava("Copia de Seguranca", "ArqCsUltimo", "CopSeg.cmp"));
  EXPECT_EQ(conteudo(caminho),
            QByteArray("; comentario\r\n[Copia de Seguranca]\r\nDirCsUltimo=/b\r\nArqCsUltimo=CopSeg.cmp\r\n"
                       "\r\n[Outra]\r\nk=v\r\n"));
  // Names come back spelled as in the file and in file order.
  EXPECT_EQ(ini.chaves("COPIA DE SEGURANCA"), QStringList({"DirCsUltimo", "ArqCsUltimo"}));
  ASSERT_TRUE(ini.apaga("Outra", "K"));
  EXPECT_FALSE(ini.existe("Outra", "k"));
}

TEST(ArquivoIni, ValuesAreWindows1252OnDisk) {
  QTemporaryDir dir;
  ArquivoIni ini(dir.path() + "/a.ini");
  ASSERT_TRUE(ini.grava("Seção", "Nome", "João €"));
  EXPECT_EQ(conteudo(ini.caminho()), QByteArray("[Se\xE7\xE3o]\r\nNome=Jo\xE3o \x80\r\n"));
  EXPECT_EQ(ini.le("SEÇÃO", "nome"), "João €");
}

TEST(ArquivoIni, BooleansAndIntegers) {
  QTemporaryDir dir;
  const QString caminho = dir.path() + "/a.ini";
  // Bare LF breaks: the appended "novo=1" below ends in LF like the lines before it, not in CRLF.
  ASSERT_TRUE(escreve(caminho, "[G]\nzero=0\ndois=2\ntexto=abc\nn=-7\n"));
  ArquivoIni ini(caminho);
  EXPECT_FALSE(ini.leBooleano("G", "zero", true));
  EXPECT_TRUE(ini.leBooleano("G", "dois", false));
  // A value that is not a number reads as false here; any nonzero number reads as true.
  EXPECT_FALSE(ini.leBooleano("G", "texto", false));
  EXPECT_EQ(ini.leInteiro("G", "n", 0), -7);
  EXPECT_EQ(ini.leInteiro("G", "texto", 5), 5);
  ASSERT_TRUE(ini.grava("G", "novo", "1"));
  EXPECT_EQ(conteudo(caminho), QByteArray("[G]\nzero=0\ndois=2\ntexto=abc\nn=-7\nnovo=1\n"));
}

// A write changes only its own line: every other byte stays, the five bytes Windows-1252 leaves
// unassigned, each line's own break and a last line without one included.
struct CasoBytes {
  const char* nome;
  std::function<bool(const ArquivoIni&)> escrita;
  QByteArray depois;
};

class IniKeepsBytes : public testing::TestWithParam<CasoBytes> {};

const QByteArray kBytesSoltos =
    "; \x81\x8D\x8F\x90\x9D\r\n[A]\r\nk=\x81v\x9D\nnome=Jo\xE3o\r\n\r\n[B\x8F]\nx\x90=1";

TEST_P(IniKeepsBytes, OnlyTheWrittenLineChanges) {
  QTemporaryDir dir;
  const QString caminho = dir.path() + "/a.ini";
  ASSERT_TRUE(escreve(caminho, kBytesSoltos));
  // The lambdas take a const reference, so grava and apaga must be callable on a const ArquivoIni.
  ASSERT_TRUE(GetParam().escrita(ArquivoIni(caminho)));
  EXPECT_EQ(conteudo(caminho), GetParam().depois);
}

// In the new-section case the last line has no break, so a CRLF ends it before the blank line and
// "[C]" are added.
INSTANTIATE_TEST_SUITE_P(
    Writes, IniKeepsBytes,
    testing::Values(
        CasoBytes{"ValueOfAnotherKey", [](const ArquivoIni& i) { return i.grava("A", "NOME", "Zé"); },
                  "; \x81\x8D\x8F\x90\x9D\r\n[A]\r\nk=\x81v\x9D\nnome=Z\xE9\r\n\r\n[B\x8F]\nx\x90=1"},
        CasoBytes{"NewKeyInTheSection", [](const ArquivoIni& i) { return i.grava("A", "novo", "2"); },
                  "; \x81\x8D\x8F\x90\x9D\r\n[A]\r\nk=\x81v\x9D\nnome=Jo\xE3o\r\nnovo=2\r\n\r\n[B\x8F]\nx\x90=1"},
        CasoBytes{"NewSectionAfterALineWithoutBreak", [](const ArquivoIni& i) { return i.grava("C", "k", "3"); },
                  "; \x81\x8D\x8F\x90\x9D\r\n[A]\r\nk=\x81v\x9D\nnome=Jo\xE3o\r\n\r\n[B\x8F]\nx\x90=1\r\n\r\n[C]\r\nk=3\r\n"},
        CasoBytes{"KeyDeleted", [](const ArquivoIni& i) { return i.apaga("A", "nome"); },
                  "; \x81\x8D\x8F\x90\x9D\r\n[A]\r\nk=\x81v\x9D\n\r\n[B\x8F]\nx\x90=1"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(ArquivoIni, UnwritableFolderReportsFailure) {
  // The folder under /proc does not exist and cannot be made, so grava reports false.
  ArquivoIni ini("/proc/nao-existe/a.ini");
  EXPECT_FALSE(ini.grava("G", "k", "v"));
}

TEST(Cp1252, RoundTripOfTheWholePage) {
  QByteArray todos;
  // The five bytes skipped are the unassigned ones, so only mapped bytes must survive the round
  // trip.
  for (int b = 0; b < 256; ++b)
    if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) todos.append(char(b));
  EXPECT_EQ(Cp1252::codifica(Cp1252::decodifica(todos)), todos);
  // A character with no byte in the page is written as '?'.
  EXPECT_EQ(Cp1252::codifica(QString::fromUtf8("Ā")), QByteArray("?"));
  EXPECT_EQ(Cp1252::decodifica("\x93\x94"), QString::fromUtf8("“”"));
}

}  // namespace arquivo_ini_testes
