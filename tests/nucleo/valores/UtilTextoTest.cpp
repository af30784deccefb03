/*
 * Checks the text helpers used to build declaration-file fields, split names into words, test for
 * digits, pad and align, cut paths, read amounts in cents, round sums and name months. Each test
 * feeds literal inputs and compares them with the exact expected output.
 */
#include <gtest/gtest.h>

#include "nucleo/valores/UtilTexto.h"
#include "nucleo/valores/Valor.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace util_texto_testes {

namespace {

// Text is trimmed, runs of blanks shrink to one, tabs are kept, the control character is dropped,
// and letters are upper-cased with accents stripped. "ñ" and "è" pass through untouched. With true
// the apostrophe becomes a blank, so "D' Ávila" ends with a single blank.
TEST(TextUtilities, NormalizaTextoArquivoForTheDeclarationFile) {
  EXPECT_EQ(NormalizaTextoArquivo(u"  ação   ÚNICA  pôr\tfim ", false), "ACAO UNICA POR\tFIM");
  EXPECT_EQ(NormalizaTextoArquivo(u"\x01 ñandú èlan ü ç ", false), "ñANDU èLAN U C");
  EXPECT_EQ(NormalizaTextoArquivo(u"Ação D'Água", true), "ACAO D AGUA");
  EXPECT_EQ(NormalizaTextoArquivo(u"Ação D'Água", false), "ACAO D'AGUA");
  EXPECT_EQ(NormalizaTextoArquivo(u"D' Ávila", true), "D AVILA");
}

// Accented letters come out upper-case and bare. Æ, ß and € become blanks, giving six blanks with
// the spaces between them. Each of the two characters in "日本" becomes one blank.
TEST(TextUtilities, RemoveAcentosMapsTheUpperHalf) {
  EXPECT_EQ(RemoveAcentos(u"ñandú Èlan ÿŸý çà Æ ß €-1"), "NANDU ELAN YYY CA" + QString(6, u' ') + "-1");
  EXPECT_EQ(RemoveAcentos(u"São Paulo, 123"), "SAO PAULO, 123");
  EXPECT_EQ(RemoveAcentos(u"日本"), "  ");
}

// Words are split at runs of blanks, and asking for a missing word gives empty text.
// PalavraCapitalizada leaves "da" in lower case but capitalizes other words, including accented
// first letters and one-letter words.
TEST(TextUtilities, Words) {
  EXPECT_EQ(ContaPalavras(u"  maria  da   silva "), 3);
  EXPECT_EQ(ContaPalavras(u""), 0);
  EXPECT_EQ(PalavraN(u"  maria  da   silva ", 3), "silva");
  EXPECT_EQ(PalavraN(u"maria da", 3), "");
  EXPECT_EQ(PalavraCapitalizada(u"maria da silva", 2), "da");
  EXPECT_EQ(PalavraCapitalizada(u"maria da silva", 3), "Silva");
  EXPECT_EQ(PalavraCapitalizada(u"MARIA DA SILVA", 1), "Maria");
  EXPECT_EQ(PalavraCapitalizada(u"joão é ótimo", 3), "Ótimo");
  EXPECT_EQ(PalavraCapitalizada(u"joão é", 2), "É");
}

// With true, the particles "DA" and "dos" are dropped. Apostrophe, hyphen, slash, dot, colon,
// semicolon and comma all end a word.
TEST(TextUtilities, SeparaPalavrasAtBlanksAndSeparators) {
  EXPECT_EQ(SeparaPalavras(u"MARIA DA SILVA", true), (QStringList{"MARIA", "SILVA"}));
  EXPECT_EQ(SeparaPalavras(u"MARIA DA SILVA", false), (QStringList{"MARIA", "DA", "SILVA"}));
  EXPECT_EQ(SeparaPalavras(u"d'avila-souza/ltda.:x;y,dos", true), (QStringList{"d", "avila", "souza", "ltda", "x", "y"}));
  // Nothing collected between two separators: an empty word, kept only with the particles.
  EXPECT_EQ(SeparaPalavras(u"A, -B", false), (QStringList{"A", "", "B"}));
  EXPECT_EQ(SeparaPalavras(u"A, -B", true), (QStringList{"A", "B"}));
  EXPECT_TRUE(SeparaPalavras(u"", false).isEmpty());
}

// SomenteNumerosMascara also accepts dots, hyphens and slashes, but not commas. On empty text,
// PossuiDigito returns its second argument.
TEST(TextUtilities, DigitTests) {
  EXPECT_TRUE(SomenteNumeros(u""));
  EXPECT_TRUE(SomenteNumeros(u"0123"));
  EXPECT_FALSE(SomenteNumeros(u"01 23"));
  EXPECT_TRUE(SomenteNumerosMascara(u"111.444.777-35"));
  EXPECT_TRUE(SomenteNumerosMascara(u"11.222/0001"));
  EXPECT_FALSE(SomenteNumerosMascara(u"111,444"));
  EXPECT_TRUE(SomenteZeros(u""));
  EXPECT_TRUE(SomenteZeros(u"000"));
  EXPECT_FALSE(SomenteZeros(u"010"));
  EXPECT_TRUE(PossuiDigito(u"ab1", false));
  EXPECT_FALSE(PossuiDigito(u"abc", true));
  EXPECT_TRUE(PossuiDigito(u"", true));
  EXPECT_FALSE(PossuiDigito(u"", false));
}

// The width in NumeroComZeros counts the minus sign, and a longer number is not cut. PreencheZeros
// trims before padding. AlinhaTexto cuts a longer text to its first characters even when aligning
// right.
TEST(TextUtilities, PaddingAndAlignment) {
  EXPECT_EQ(NumeroComZeros(42, 5), "00042");
  EXPECT_EQ(NumeroComZeros(123456, 3), "123456");
  EXPECT_EQ(NumeroComZeros(-42, 5), "-0042");
  EXPECT_EQ(PreencheZeros(u" 123 ", 6), "000123");
  EXPECT_EQ(PreencheZeros(u"1234567", 6), "1234567");
  EXPECT_EQ(AlinhaTexto(u"ab", 5, u'*', true), "***ab");
  EXPECT_EQ(AlinhaTexto(u"ab", 5, u' ', false), "ab   ");
  EXPECT_EQ(AlinhaTexto(u"abcdef", 4, u' ', true), "abcd");
}

// Without the delimiter, the part before it is empty and the part after it is the whole text. A
// 120-character name comes back whole. NomeArquivoBanco accepts both slash and backslash paths.
TEST(TextUtilities, PathPieces) {
  EXPECT_EQ(CopiaAteUltimoDelimitador(u"/home/u/Tolv/arq.DEC", u'/'), "/home/u/Tolv/");
  EXPECT_EQ(CopiaAteUltimoDelimitador(u"arq.DEC", u'/'), "");
  EXPECT_EQ(CopiaAposUltimoDelimitador(u"/home/u/Tolv/arq.DEC", u'/'), "arq.DEC");
  EXPECT_EQ(CopiaAposUltimoDelimitador(u"arq.DEC", u'/'), "arq.DEC");
  const QString longo = QString(120, u'x');
  EXPECT_EQ(CopiaAposUltimoDelimitador(QStringLiteral("/p/") + longo, u'/'), longo);
  EXPECT_EQ(NomeArquivoBanco(u"/opt/tolv/DADOS/TOLV20141114447773520130.FDB"), "TOLV20141114447773520130.FDB");
  EXPECT_EQ(NomeArquivoBanco(u"/home/dados/tolv/DADOS/TOLV2014112223330001812013.FDB"),
            "TOLV2014112223330001812013.FDB");
  EXPECT_EQ(NomeArquivoBanco(u"C:\\Tolv\\Dados\\TOLV.FDB"), "TOLV.FDB");
  EXPECT_EQ(NomeArquivoBanco(u"/tmp/outro/TOLV.FDB"), "TOLV.FDB");
}

// The field starts at position 3, counting from 1, and has the given length, so "000000000012345"
// is read as 12345 cents, 123,45. A field containing blanks comes back as read. A field cut short
// by the end of the text is read as far as it goes, so "5" gives 0,05. A start past the end gives
// empty text.
TEST(TextUtilities, ExtraiValorCentavos) {
  EXPECT_EQ(ExtraiValorCentavos(u"AB000000000012345CD", 3, 15), "123,45");
  EXPECT_EQ(ExtraiValorCentavos(u"AB0000000000000XY", 3, 13), "0,00");
  EXPECT_EQ(ExtraiValorCentavos(u"AB  12345", 3, 7), "  12345");
  EXPECT_EQ(ExtraiValorCentavos(u"AB99999999999999999", 3, 20), "9999999999999,99");
  EXPECT_EQ(ExtraiValorCentavos(u"AB5", 3, 15), "0,05");
  EXPECT_EQ(ExtraiValorCentavos(u"AB", 3, 15), "");
}

// 1,005 + 2,0000 = 3,005 rounds half away from zero to 3,01 at two decimals, and the negatives
// give -3,01. Four decimals keep 3,005. Going past the largest amount, or asking for zero
// significant digits, throws std::runtime_error.
TEST(TextUtilities, SomaArredondada) {
  const Valor a = Valor::deTexto(u"1,005");
  const Valor b = Valor::deTexto(u"2,0000");
  EXPECT_EQ(SomaArredondada(15, 2, a, b), Valor::deTexto(u"3,01"));
  EXPECT_EQ(SomaArredondada(15, 2, -a, -b), Valor::deTexto(u"-3,01"));
  EXPECT_EQ(SomaArredondada(15, 4, a, b), Valor::deTexto(u"3,005"));
  // Three significant digits: the coarser rounding wins.
  EXPECT_EQ(SomaArredondada(3, 2, Valor::deTexto(u"1234,56"), Valor()), Valor::deTexto(u"1230"));
  EXPECT_EQ(SomaArredondada(2, 2, Valor::deTexto(u"0,0456"), Valor()), Valor::deTexto(u"0,05"));
  EXPECT_THROW(SomaArredondada(15, 2, Valor::maximo(), Valor::deDezMilesimos(1)), std::runtime_error);
  try {
    SomaArredondada(0, 2, a, b);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Erro na totalização dos valores.");
  }
}

// Month 13 is "13º", and 0 or 14 give empty text.
TEST(TextUtilities, MonthNames) {
  EXPECT_EQ(NomeMes(1), "Janeiro");
  EXPECT_EQ(NomeMes(3), "Março");
  EXPECT_EQ(NomeMes(13), "13º");
  EXPECT_EQ(NomeMes(0), "");
  EXPECT_EQ(NomeMes(14), "");
}

// Blanks and control characters are trimmed from both ends, but the no-break space is kept.
TEST(TextUtilities, AparaRemovesBlanksAndControlCharacters) {
  EXPECT_EQ(Apara(u"\t\r\n a b \x01"), "a b");
  EXPECT_EQ(Apara(u"\u00A0x\u00A0"), "\u00A0x\u00A0");
}

}  // namespace

}  // namespace util_texto_testes
