// The outside compression library as a plug-in: absent, failing, cancelled and succeeding, with
// the test's stand-in library.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <vector>

#include "plataforma/compressao/BibliotecaCompressao.h"
#include "plataforma/sistema/PastaSegura.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace biblioteca_compressao_testes {

namespace {

using compressao::BibliotecaCompressao;

// Each test gets a fresh temporary folder that holds both the input file and the library's text
// output, so a test can check that no output file was left behind after a failure.
class CompressionLibrary : public testing::Test {
 protected:
  // Always writes to the same name, decl.DEC, replacing any earlier content; a failed open is
  // recorded as a test failure, but the path is still returned.
  QString Escreve(const QByteArray& conteudo) {
    const QString arquivo = m_pasta.filePath(QStringLiteral("decl.DEC"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    return arquivo;
  }
  // The library's text output goes to kArquivoTexto inside the folder passed to DescomprimirTolv.
  QString Texto() const { return m_pasta.filePath(BibliotecaCompressao::kArquivoTexto); }

  QTemporaryDir m_pasta;
};

TEST_F(CompressionLibrary, WithoutTheLibraryEveryDecompressionFails) {
  // Three paths that cannot load: an empty path, a file that does not exist, and a folder. Each
  // time decompression answers kAusente and writes nothing.
  for (const QString& caminho : {QString(), m_pasta.filePath(QStringLiteral("vevivav10.dll")),
                                 m_pasta.path()}) {
    BibliotecaCompressao biblioteca(caminho);
    EXPECT_FALSE(biblioteca.Carrega());
    EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("TOLVCMP\nX"), m_pasta.path(), {}), BibliotecaCompressao::kAusente);
  }
  EXPECT_FALSE(QFile::exists(Texto()));
}

TEST_F(CompressionLibrary, ALibraryWithoutTheExportIsNotLoaded) {
  // A shared object of another program: the stand-in of the transmission program.
  BibliotecaCompressao biblioteca(CaminhoConstrucao(TOLV_VELDRA_FALSA));
  // The file is a loadable shared object, so this refusal comes from the missing export and not
  // from the loader; Carregada stays false afterwards.
  EXPECT_FALSE(biblioteca.Carrega());
  EXPECT_FALSE(biblioteca.Carregada());
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("TOLVCMP\nX"), m_pasta.path(), {}), BibliotecaCompressao::kAusente);
}

// Everything after the first input line comes out byte for byte, CRLF included, and progress is
// reported once, at 100.
TEST_F(CompressionLibrary, SucceedsWritesTheTextAndReportsProgress) {
  BibliotecaCompressao biblioteca(CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
  ASSERT_TRUE(biblioteca.Carrega());
  std::vector<int> posicoes;
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("TOLVCMP\nlinha 1\r\nlinha 2\r\n"), m_pasta.path(),
                                        [&](int p) { posicoes.push_back(p); }),
            BibliotecaCompressao::kSucesso);
  QFile texto(Texto());
  ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
  EXPECT_EQ(texto.readAll(), QByteArray("linha 1\r\nlinha 2\r\n"));
  EXPECT_EQ(posicoes, std::vector<int>{100});
}

TEST_F(CompressionLibrary, AFailureIsTheLibrarysAnswer) {
  BibliotecaCompressao biblioteca(CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
  ASSERT_TRUE(biblioteca.Carrega());
  // DescomprimirTolv passes back the library's own code, here 3 for the FALHA input, and leaves no
  // text file.
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("FALHA\n"), m_pasta.path(), {}), 3);
  EXPECT_FALSE(QFile::exists(Texto()));
}

// The cancel is requested from inside the progress callback while the library is still running.
TEST_F(CompressionLibrary, CancelFromTheProgressStopsTheLibrary) {
  BibliotecaCompressao biblioteca(CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
  ASSERT_TRUE(biblioteca.Carrega());
  int chamadas = 0;
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("LENTO\nTOLVCMP\nX"), m_pasta.path(),
                                        [&](int p) {
                                          ++chamadas;
                                          if (p == 3) biblioteca.CancelarCompressao();
                                        }),
            BibliotecaCompressao::kCancelado);
  // Four reports in all, none after the one that cancelled, and no text output is left.
  EXPECT_EQ(chamadas, 4);
  EXPECT_FALSE(QFile::exists(Texto()));
  // Outside a decompression a cancel does nothing, and the next one runs to its end.
  biblioteca.CancelarCompressao();
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("TOLVCMP\nX"), m_pasta.path(), {}), BibliotecaCompressao::kSucesso);
}

// The callback's exception is not let through into the library; the decompression still ends in
// kSucesso.
TEST_F(CompressionLibrary, AProgressCallbackThatThrowsDoesNotUnwindThroughTheLibrary) {
  BibliotecaCompressao biblioteca(CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
  ASSERT_TRUE(biblioteca.Carrega());
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("TOLVCMP\nX"), m_pasta.path(),
                                        [](int) { throw std::runtime_error("falha na barra"); }),
            BibliotecaCompressao::kSucesso);
}

// Given an open folder, the library writes into that folder, wherever its path went meanwhile: a
// name swapped for another folder on the way takes nothing.
TEST_F(CompressionLibrary, WritesIntoTheFolderItWasGivenOpen) {
  BibliotecaCompressao biblioteca(CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
  ASSERT_TRUE(biblioteca.Carrega());
  const QString arquivo = Escreve("TOLVCMP\nlinha 1\r\n");
  const QString aberta = m_pasta.filePath(QStringLiteral("aberta"));
  ASSERT_TRUE(QDir().mkpath(aberta));
  // From here PastaSegura holds the folder open, so the rename and the new folder under the old
  // name only change which folder the path names.
  const PastaSegura pasta(aberta);
  ASSERT_TRUE(pasta.Aberta());
  const QString movida = m_pasta.filePath(QStringLiteral("movida"));
  ASSERT_TRUE(QDir().rename(aberta, movida));
  ASSERT_TRUE(QDir().mkpath(aberta));
  // Passing the PastaSegura instead of a path makes the output follow the opened folder:
  // declar.txt lands in 'movida', and the new 'aberta' gets nothing.
  EXPECT_EQ(biblioteca.DescomprimirTolv(arquivo, pasta, {}), BibliotecaCompressao::kSucesso);
  EXPECT_FALSE(QFile::exists(aberta + QStringLiteral("/declar.txt")));
  QFile texto(movida + QStringLiteral("/declar.txt"));
  ASSERT_TRUE(texto.open(QIODevice::ReadOnly));
  EXPECT_EQ(texto.readAll(), QByteArray("linha 1\r\n"));
}

// A library in a folder any user may write without the sticky bit is not loaded, and says why.
TEST_F(CompressionLibrary, RefusesALibraryOthersCouldHavePut) {
  const QString copia = m_pasta.filePath(QStringLiteral("vevivav10.dll"));
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_VEVIVAV_FALSA), copia));
  // 0777 makes the library's folder writable by every user with no sticky bit, which is the case
  // Carrega must refuse; Recusa then names the library's path.
  ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.path()).constData(), 0777), 0);
  BibliotecaCompressao biblioteca(copia);
  EXPECT_FALSE(biblioteca.Carrega());
  EXPECT_TRUE(biblioteca.Recusa().contains(copia)) << biblioteca.Recusa().toStdString();
  EXPECT_EQ(biblioteca.DescomprimirTolv(Escreve("TOLVCMP\nX"), m_pasta.path(), {}), BibliotecaCompressao::kAusente);
  EXPECT_FALSE(QFile::exists(Texto()));
  // Puts back owner-only access once the refusal has been checked.
  ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.path()).constData(), 0700), 0);
}

}  // namespace

}  // namespace biblioteca_compressao_testes
