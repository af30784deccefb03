/*
 * Checks the file digests behind the integrity checks: a CRC-32 written as ten decimal digits, MD5
 * of a whole file or of all but its last bytes, and one read giving MD5, CRC and size together. It
 * also covers the resumable text CRC, the byte-per-character form of an MD5, and the two check
 * digits of notification and summons numbers. IntegrityFiles writes each sample to a fresh
 * numbered file in a temporary folder, so no two samples in a test share a path.
 */
#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "plataforma/integridade/ErroIntegridade.h"
#include "plataforma/integridade/Integridade.h"
#include "plataforma/integridade/TNumeroIntimacao.h"
#include "plataforma/integridade/TNumeroNotificacao.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace integridade_testes {

namespace {

class IntegrityFiles : public testing::Test {
 protected:
  QString Arquivo(const QByteArray& bytes) {
    // The counter goes up before use, giving a1.DEC, a2.DEC and so on, one file per call.
    const QString caminho = m_pasta.filePath(QStringLiteral("a%1.DEC").arg(++m_n));
    EXPECT_TRUE(escreve(caminho, bytes));
    return caminho;
  }
  QTemporaryDir m_pasta;
  int m_n = 0;
};

struct CasoCrc {
  QByteArray bytes;
  const char* controle;
};

class FileCrc : public IntegrityFiles, public testing::WithParamInterface<CasoCrc> {};

// IEEE 802.3 as zlib computes it; the well-known check value of "123456789" is CBF43926.
TEST_P(FileCrc, TenDigitsOfTheIeeeCrc) {
  EXPECT_EQ(CalculaCrcArquivo(Arquivo(GetParam().bytes)), QString::fromLatin1(GetParam().controle));
}

// The CRC is written in decimal: 0xCBF43926 is 3421780262. The CRC of "abc" has nine digits, so
// one leading zero pads it to ten.
INSTANTIATE_TEST_SUITE_P(
    Samples, FileCrc,
    testing::Values(CasoCrc{"123456789", "3421780262"},
                    // The smallest declaration: header and trailer, 38 bytes.
                    CasoCrc{"TOLV|2014|2013|N||F8UCL6S|\r\nFIMTOLV|\r\n", "4171405704"},
                    // Below 1,000,000,000: leading zeros up to ten digits.
                    CasoCrc{"abc", "0891568578"}, CasoCrc{"", "0000000000"}));

TEST_F(IntegrityFiles, SampleOf38BytesHasTheMd5Digest) {
  const QByteArray amostra = "TOLV|2014|2013|N||F8UCL6S|\r\nFIMTOLV|\r\n";
  ASSERT_EQ(amostra.size(), 38);
  const QString caminho = Arquivo(amostra);
  // Hex here and base64 below spell the same sixteen bytes, so the whole-file MD5 and the combined
  // digest agree.
  EXPECT_EQ(CalculaMD5ArquivoCompleto(caminho).toHex(), "119e0a56a53dcb48253dd9e6c2667676");
  const DigestosArquivo d = CalculaDigestosArquivo(caminho);
  EXPECT_EQ(d.md5.toBase64(), "EZ4KVqU9y0glPdnmwmZ2dg==");
  EXPECT_EQ(TextoCrc(d.crc), "4171405704");
  EXPECT_EQ(d.tamanho, 38);
}

TEST_F(IntegrityFiles, TextCrcReturnsTheRegisterBeforeInversion) {
  // The receipt passes all ones and inverts the answer: the CRC-32 of the text.
  EXPECT_EQ(~CalculaCrcTexto("123456789", 0xFFFFFFFFu), 3421780262u);
  // The register carries over: two halves from the first one's register give the whole.
  const uint32_t meio = CalculaCrcTexto("12345", 0xFFFFFFFFu);
  // The first half's register is passed on uninverted; only the final answer is inverted into the
  // CRC.
  EXPECT_EQ(~CalculaCrcTexto("6789", meio), 3421780262u);
}

TEST_F(IntegrityFiles, Md5LeavesOutTheEndOfTheFile) {
  QByteArray bytes(1024, '\0');
  // A varied byte pattern, so leaving out a different number of bytes would change the digest.
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 37 + 11);
  const QString caminho = Arquivo(bytes);
  // The second argument is how many bytes to leave off the end: 0 hashes the whole file, 512 only
  // its first half.
  EXPECT_EQ(CalculaMD5Arquivo(caminho, 0), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
  EXPECT_EQ(CalculaMD5Arquivo(caminho, 512), QCryptographicHash::hash(bytes.left(512), QCryptographicHash::Md5));
  // Leaving out all 1024 bytes hashes nothing, giving the MD5 of empty input; asking for one byte
  // more than the file holds throws.
  EXPECT_EQ(CalculaMD5Arquivo(caminho, 1024).toHex(), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_THROW(CalculaMD5Arquivo(caminho, 1025), ErroIntegridade);
}

TEST_F(IntegrityFiles, DigestsInOneReadEqualTheSeparateOnesOnABigFile) {
  // Over 3 MiB with a tail of 17 bytes, so the single read is compared with the separate digests
  // on a long file of uneven size.
  QByteArray bytes(3 * 1024 * 1024 + 17, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = char((qint64(i) * 7919) % 251);
  const QString caminho = Arquivo(bytes);
  const DigestosArquivo d = CalculaDigestosArquivo(caminho);
  EXPECT_EQ(d.md5, CalculaMD5ArquivoCompleto(caminho));
  EXPECT_EQ(TextoCrc(d.crc), CalculaCrcArquivo(caminho));
  EXPECT_EQ(d.tamanho, bytes.size());
}

TEST_F(IntegrityFiles, FileThatDoesNotOpenNeverGivesADigest) {
  const QString ausente = m_pasta.filePath(QStringLiteral("nao-existe.DEC"));
  EXPECT_THROW(CalculaCrcArquivo(ausente), ErroIntegridade);
  EXPECT_THROW(CalculaMD5ArquivoCompleto(ausente), ErroIntegridade);
  EXPECT_THROW(CalculaDigestosArquivo(ausente), ErroIntegridade);
  // TamanhoArquivo answers -1 instead of throwing, both for a missing path and for a folder.
  EXPECT_EQ(TamanhoArquivo(ausente), -1);
  EXPECT_EQ(TamanhoArquivo(m_pasta.path()), -1);
  EXPECT_EQ(TamanhoArquivo(Arquivo("12345")), 5);
}

TEST(Md5ToString, OneCharacterPerByteWithZerosInPlace) {
  QByteArray digesto(16, 'a');
  digesto[3] = '\0';
  digesto[15] = char(0xFF);
  // Each byte becomes the character of the same code, zero and 0xFF included, so toLatin1 gives
  // back the digest unchanged.
  const QString texto = MD5ParaString(digesto);
  ASSERT_EQ(texto.size(), 16);
  EXPECT_EQ(texto[3].unicode(), 0);
  EXPECT_EQ(texto[15].unicode(), 0xFF);
  EXPECT_EQ(texto.toLatin1(), digesto);
}

struct CasoDv {
  const char* numero;
  const char* dv;
};

class NoticeDigits : public testing::TestWithParam<CasoDv> {};

TEST_P(NoticeDigits, NotificationAndSummonsHaveTheSameDigits) {
  const QString numero = QString::fromLatin1(GetParam().numero);
  EXPECT_EQ(TNumeroNotificacao::CalculaDVNotificacao(numero), QString::fromLatin1(GetParam().dv));
  EXPECT_EQ(TNumeroIntimacao::CalculaDVIntimacao(numero), QString::fromLatin1(GetParam().dv));
}

// Only twelve decimal digits give a result: 11 or 13 digits, a letter or an empty string give an
// empty one.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NoticeDigits,
    testing::Values(CasoDv{"123456789012", "07"}, CasoDv{"314159265358", "12"},
                    // First remainder 1 and 0: the digit is 0.
                    CasoDv{"100000000005", "04"}, CasoDv{"100000000013", "06"}, CasoDv{"000000000000", "00"},
                    CasoDv{"12345678901", ""}, CasoDv{"1234567890123", ""}, CasoDv{"12345678901A", ""},
                    CasoDv{"", ""}));

}  // namespace

}  // namespace integridade_testes
