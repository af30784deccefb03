#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AnaliseTeste.h"
#include "plataforma/sistema/Cp1252.h"
#include "validador/LeitorLinhas.h"
#include "validador/ValorArquivo.h"

// Its own scope: the test programs are built several files to a unit.
namespace leitor_linhas_testes {

namespace {

QStringList LeTudo(const QString& caminho, std::vector<int64_t>* tamanhos = nullptr,
                   LeitorLinhas::FimDeLinha fim = LeitorLinhas::FimDeLinha::CrOuLf, bool marcaDeFim = false) {
  LeitorLinhas leitor;
  leitor.DefineFimDeLinha(fim);
  leitor.DefineMarcaDeFim(marcaDeFim);
  EXPECT_TRUE(leitor.Abre(caminho));
  QStringList linhas;
  QString linha;
  int64_t bytes = 0;
  while (leitor.Le(linha, bytes)) {
    linhas << linha;
    if (tamanhos) tamanhos->push_back(bytes);
  }
  EXPECT_FALSE(leitor.Erro());
  return linhas;
}

TEST(LeitorLinhas, LineEndsAndLastLineWithoutEnd) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  analise_teste::GravaArquivo(caminho, "TOLV|2014|\r\nRESPO|\nDECPF|\r\rIDREC|0561");
  std::vector<int64_t> tamanhos;
  EXPECT_EQ(LeTudo(caminho, &tamanhos),
            (QStringList{"TOLV|2014|", "RESPO|", "DECPF|", "", "IDREC|0561"}));
  EXPECT_EQ(tamanhos, (std::vector<int64_t>{10, 6, 6, 0, 10}));
  analise_teste::GravaArquivo(caminho, "A|\r\nB|\r\n");
  EXPECT_EQ(LeTudo(caminho), (QStringList{"A|", "B|"}));
  analise_teste::GravaArquivo(caminho, "");
  EXPECT_TRUE(LeTudo(caminho).isEmpty());
}

TEST(LeitorLinhas, DecodesWindows1252) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  analise_teste::GravaArquivo(caminho, "BPFDEC|Jo\xe3o Concei\xe7\xe3o|\x80|\r\n");
  EXPECT_EQ(LeTudo(caminho), QStringList{QStringLiteral("BPFDEC|João Conceição|€|")});
}

// Every byte value at every place of a line longer than two runs of eight and a tail: decoded as
// Windows-1252 decodes it, and the line tells a refused one (undefined in Windows-1252, or a control
// byte other than the tab), wherever it falls.
TEST(LeitorLinhas, EveryByteAnywhereIsDecodedAndARefusedOneIsTold) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  const QByteArray base = "RIO|80000|PREMIO DE LOTERIA|";
  QByteArray bytes;
  std::vector<bool> esperados;
  for (int b = 0; b < 256; ++b) {
    if (b == '\r' || b == '\n') continue;
    for (qsizetype onde : {qsizetype(0), qsizetype(7), qsizetype(8), qsizetype(15), qsizetype(16), base.size() - 1}) {
      QByteArray linha = base;
      linha[onde] = char(b);
      bytes += linha + "\r\n";
      const bool indefinido = Cp1252::deByte(uint8_t(b)) == QChar::ReplacementCharacter;
      esperados.push_back(indefinido || (b < 0x20 && b != '\t') || b == 0x7F);
    }
  }
  analise_teste::GravaArquivo(caminho, bytes);
  LeitorLinhas leitor;
  ASSERT_TRUE(leitor.Abre(caminho));
  const QList<QByteArray> linhas = bytes.split('\n');
  QString linha;
  int64_t tamanho = 0;
  for (size_t i = 0; i < esperados.size(); ++i) {
    ASSERT_TRUE(leitor.Le(linha, tamanho)) << i;
    const QByteArray lida = linhas[qsizetype(i)].chopped(1);
    EXPECT_EQ(linha, Cp1252::decodifica(lida)) << i;
    EXPECT_EQ(leitor.Recusados(), esperados[i]) << lida.toHex().toStdString();
  }
  EXPECT_FALSE(leitor.Le(linha, tamanho));
}

TEST(LeitorLinhas, LinesAcrossBlocks) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/grande.txt");
  QByteArray conteudo;
  QStringList esperado;
  // Lines of varying length well beyond one read block, one of them longer than a block, and
  // CR LF pairs that fall on every possible offset.
  for (int i = 0; conteudo.size() < 3 * (1 << 20); ++i) {
    const QByteArray linha = "RTRT|" + QByteArray::number(i) + '|' + QByteArray(i % 37, 'x') + '|';
    conteudo += linha + "\r\n";
    esperado << QString::fromLatin1(linha);
    if (i == 5000) {
      const QByteArray longa(1500000, 'y');
      conteudo += longa + "\r\n";
      esperado << QString::fromLatin1(longa);
    }
  }
  analise_teste::GravaArquivo(caminho, conteudo);
  EXPECT_EQ(LeTudo(caminho), esperado);
  // Without a CR alone, ending only at LF reads the same lines.
  EXPECT_EQ(LeTudo(caminho, nullptr, LeitorLinhas::FimDeLinha::Lf), esperado);
}

// A limit of 8 bytes: a longer line keeps its first 8 and is passed over to its end, whatever its
// line end and however many blocks it spans; the lines after it are read as usual.
TEST(LeitorLinhas, LinesPastTheLimitKeepOnlyTheirStart) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/longa.txt");
  constexpr qsizetype kBloco = 1 << 20;
  const struct {
    QByteArray linha;
    const char* fim;
    bool longa;
  } casos[] = {
      {"ABCDEFG|", "\r\n", false},
      {"ABCDEFGH|", "\n", true},
      {"", "\r\n", false},
      {"IDREC|" + QByteArray(3 * kBloco, '|'), "\r", true},
      {"AB|", "\r\n", false},
      {QByteArray(5 * kBloco, '\0'), "\n", true},
      {"FIMTOLV|", "", false},
  };
  QByteArray conteudo;
  for (const auto& c : casos) conteudo += c.linha + c.fim;
  analise_teste::GravaArquivo(caminho, conteudo);

  LeitorLinhas leitor;
  leitor.DefineLimite(8);
  int64_t pulados = 0;
  leitor.DefineAoPular([&](int64_t bytes) { pulados += bytes; });
  ASSERT_TRUE(leitor.Abre(caminho));
  QString linha;
  int64_t bytes = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linha.left(12).toStdString());
    pulados = 0;
    ASSERT_TRUE(leitor.Le(linha, bytes));
    // Compared by their starts and sizes: a failure does not print megabytes.
    EXPECT_EQ(linha.left(9), QString::fromLatin1(c.linha.left(8)));
    EXPECT_LE(linha.size(), 8);
    EXPECT_EQ(leitor.Longa(), c.longa);
    EXPECT_EQ(bytes, c.linha.size());
    // What was passed over block by block is told as it goes, never more than the line.
    EXPECT_LE(pulados, bytes);
    if (c.linha.size() > kBloco) {
      EXPECT_GE(pulados, kBloco);
    }
    EXPECT_LE(linha.capacity(), kBloco);
  }
  EXPECT_FALSE(leitor.Le(linha, bytes));
  EXPECT_FALSE(leitor.Erro());
}

// A long line whose CR ends the first block and whose LF opens the next is one line.
TEST(LeitorLinhas, LongLineWhoseEndSpansTwoBlocks) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/longa.txt");
  constexpr qsizetype kBloco = 1 << 20;
  analise_teste::GravaArquivo(caminho, QByteArray(kBloco - 1, 'x') + "\r\nAB|\r\n");
  LeitorLinhas leitor;
  leitor.DefineLimite(4);
  ASSERT_TRUE(leitor.Abre(caminho));
  QString linha;
  int64_t bytes = 0;
  ASSERT_TRUE(leitor.Le(linha, bytes));
  EXPECT_TRUE(leitor.Longa());
  EXPECT_EQ(bytes, kBloco - 1);
  ASSERT_TRUE(leitor.Le(linha, bytes));
  EXPECT_EQ(linha.left(4), QStringLiteral("AB|"));
  EXPECT_FALSE(leitor.Le(linha, bytes));
}

// Lines that end at LF or CR LF only: a CR followed by anything else is a byte of its line, told as a
// refused one, wherever it falls against the reader's blocks; a CR that ends the file ends its last
// line, and a CR LF split by a block's end is one line end.
TEST(LeitorLinhas, EndingOnlyAtLfALoneCrIsAByteOfItsLine) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  constexpr qsizetype kBloco = 1 << 20;
  struct Linha {
    QByteArray texto;
    bool retorno;
  };
  const struct {
    const char* nome;
    QByteArray conteudo;
    std::vector<Linha> linhas;
  } casos[] = {
      {"Ends", "A|\r\nB|\nC|", {{"A|", false}, {"B|", false}, {"C|", false}}},
      {"Inside", "A\rB|\r\n\rC|\n", {{"A\rB|", true}, {"\rC|", true}}},
      {"BeforeCrLf", "A|\r\r\nB|\r\n", {{"A|\r", true}, {"B|", false}}},
      {"EndOfTheFile", "A|\r\nB|\r", {{"A|", false}, {"B|", false}}},
      {"OnlyACr", "\r", {{"", false}}},
      {"CrLfAcrossBlocks", QByteArray(kBloco - 1, 'x') + "\r\nB|\r\n",
       {{QByteArray(kBloco - 1, 'x'), false}, {"B|", false}}},
      {"CrAloneAtABlockEnd", QByteArray(kBloco - 1, 'x') + "\rB|\r\nC|",
       {{QByteArray(kBloco - 1, 'x') + "\rB|", true}, {"C|", false}}},
      {"CrAtABlockEndAndTheFilesEnd", QByteArray(kBloco - 1, 'x') + "\r", {{QByteArray(kBloco - 1, 'x'), false}}},
      {"CrLfAfterALoneCrAcrossBlocks", QByteArray(kBloco - 2, 'x') + "\r\r\nB|",
       {{QByteArray(kBloco - 2, 'x') + "\r", true}, {"B|", false}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    analise_teste::GravaArquivo(caminho, c.conteudo);
    LeitorLinhas leitor;
    leitor.DefineFimDeLinha(LeitorLinhas::FimDeLinha::Lf);
    ASSERT_TRUE(leitor.Abre(caminho));
    QString linha;
    int64_t bytes = 0;
    for (const Linha& esperada : c.linhas) {
      ASSERT_TRUE(leitor.Le(linha, bytes));
      EXPECT_TRUE(linha == QString::fromLatin1(esperada.texto)) << linha.left(8).toStdString();
      EXPECT_EQ(bytes, esperada.texto.size());
      EXPECT_EQ(linha.contains(u'\r'), esperada.retorno);
      EXPECT_EQ(leitor.Recusados(), esperada.retorno);
    }
    EXPECT_FALSE(leitor.Le(linha, bytes));
    EXPECT_FALSE(leitor.Erro());
  }
}

// Past the limit a CR alone is told all the same, though the text does not hold it.
TEST(LeitorLinhas, ALoneCrPastTheLimitIsTold) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  constexpr qsizetype kBloco = 1 << 20;
  analise_teste::GravaArquivo(caminho, "AB|" + QByteArray(2 * kBloco, 'x') + "\rC|\r\nD|\r\n");
  LeitorLinhas leitor;
  leitor.DefineFimDeLinha(LeitorLinhas::FimDeLinha::Lf);
  leitor.DefineLimite(8);
  leitor.DefineJulgaAlemDoLimite(true);
  ASSERT_TRUE(leitor.Abre(caminho));
  QString linha;
  int64_t bytes = 0;
  ASSERT_TRUE(leitor.Le(linha, bytes));
  EXPECT_TRUE(leitor.Longa());
  EXPECT_EQ(leitor.RecusadoAlem().posicao, 2 * kBloco + 4);
  EXPECT_EQ(leitor.RecusadoAlem().byte, '\r');
  EXPECT_FALSE(leitor.Recusados());
  EXPECT_EQ(bytes, 2 * kBloco + 6);
  ASSERT_TRUE(leitor.Le(linha, bytes));
  EXPECT_EQ(linha, QStringLiteral("D|"));
  EXPECT_EQ(leitor.RecusadoAlem().posicao, 0);
  EXPECT_FALSE(leitor.Le(linha, bytes));
}

// Past the limit every byte is judged as the text's are: the first refused one is told with its
// position in the line, whatever the byte, however far (a later block), and only when asked.
TEST(LeitorLinhas, TheFirstRefusedBytePastTheLimitIsTold) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  constexpr qsizetype kBloco = 1 << 20;
  struct Esperada {
    int64_t posicao;
    uint8_t byte;
    bool noTexto = false;
  };
  QByteArray conteudo;
  std::vector<Esperada> esperadas;
  // Each byte past the limit of 4, before a NUL: the byte when it is refused, else the NUL.
  for (int b = 0; b < 256; ++b) {
    if (b == '\n') continue;
    conteudo += "ABCDx" + QByteArray(1, char(b)) + "y" + QByteArray(1, '\0') + "\n";
    const bool recusado = Cp1252::deByte(uint8_t(b)) == QChar::ReplacementCharacter || (b < 0x20 && b != '\t') || b == 0x7F;
    EXPECT_EQ(LeitorLinhas::ByteRecusado(uint8_t(b)), recusado) << b;
    esperadas.push_back(recusado ? Esperada{6, uint8_t(b)} : Esperada{8, 0});
  }
  // One within the limit is the text's; none past it.
  conteudo += "A\x1A" "CDxyz\r\n";
  esperadas.push_back({0, 0, true});
  // Two blocks away.
  conteudo += "AB|" + QByteArray(2 * kBloco, 'x') + "\x81" + "\x7F\r\n";
  esperadas.push_back({2 * kBloco + 4, 0x81});
  analise_teste::GravaArquivo(caminho, conteudo);
  for (const bool julga : {true, false}) {
    SCOPED_TRACE(julga);
    LeitorLinhas leitor;
    leitor.DefineFimDeLinha(LeitorLinhas::FimDeLinha::Lf);
    leitor.DefineLimite(4);
    leitor.DefineJulgaAlemDoLimite(julga);
    ASSERT_TRUE(leitor.Abre(caminho));
    QString linha;
    int64_t bytes = 0;
    for (const Esperada& e : esperadas) {
      ASSERT_TRUE(leitor.Le(linha, bytes));
      EXPECT_EQ(leitor.RecusadoAlem().posicao, julga ? e.posicao : 0) << linha.toStdString();
      EXPECT_EQ(leitor.RecusadoAlem().byte, julga ? e.byte : 0) << linha.toStdString();
      EXPECT_EQ(leitor.Recusados(), e.noTexto) << linha.toStdString();
    }
    EXPECT_FALSE(leitor.Le(linha, bytes));
  }
}

// A 0x1A that is the file's last byte ends the file, as DOS marked it: not a line, nor a byte of
// the last one, after a line end or without one, wherever the blocks fall. Anywhere else it is a
// byte of its line; and without the mark asked for, a byte as any other.
TEST(LeitorLinhas, ADosEndMarkEndsTheFile) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  constexpr qsizetype kBloco = 1 << 20;
  using Fim = LeitorLinhas::FimDeLinha;
  const QString x = QString(kBloco, u'x');
  const struct {
    const char* nome;
    QByteArray conteudo;
    bool marca;
    Fim fim;
    QStringList linhas;
  } casos[] = {
      {"AfterTheLastLineEnd", "A|\r\nB|\r\n\x1A", true, Fim::Lf, {"A|", "B|"}},
      {"NotAsked", "A|\r\nB|\r\n\x1A", false, Fim::Lf, {"A|", "B|", "\x1A"}},
      {"WithoutALineEnd", "A|\r\nB|\x1A", true, Fim::Lf, {"A|", "B|"}},
      {"AfterACr", "A|\r\x1A", true, Fim::Lf, {"A|"}},
      {"AfterACrEndingAtCr", "A|\r\x1A", true, Fim::CrOuLf, {"A|"}},
      {"Alone", "\x1A", true, Fim::Lf, {}},
      {"Empty", "", true, Fim::Lf, {}},
      {"TwoMarks", "A|\r\n\x1A\x1A", true, Fim::Lf, {"A|", "\x1A"}},
      {"FollowedByALineEnd", "A|\r\n\x1A\r\n", true, Fim::Lf, {"A|", "\x1A"}},
      {"InTheMiddle", "A|\x1A" "B|\r\nC|\r\n", true, Fim::Lf, {"A|\x1A" "B|", "C|"}},
      {"AtTheHeadOfABlock", QByteArray(kBloco, 'x') + "\x1A", true, Fim::Lf, {x}},
      {"AfterACrLfAcrossBlocks", QByteArray(kBloco - 1, 'x') + "\r\n\x1A", true, Fim::Lf, {x.left(kBloco - 1)}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    analise_teste::GravaArquivo(caminho, c.conteudo);
    EXPECT_TRUE(LeTudo(caminho, nullptr, c.fim, c.marca) == c.linhas);
  }
}

// The first line's start: at most the limit is taken, the rest is not read.
TEST(LeitorLinhas, StartOfTheFirstLine) {
  QTemporaryDir pasta;
  const QString caminho = pasta.path() + QStringLiteral("/a.txt");
  const struct {
    QByteArray conteudo;
    const char* texto;
    bool longa;
  } casos[] = {
      {"TOLV|2014|\r\nRESPO|\r\n", "TOLV|2014|", false},
      {"TOLV|2014|", "TOLV|2014|", false},
      {"TOLV|2014|2013|N||F8UCL6S|" + QByteArray(3 << 20, 'x') + "\r\nRESPO|", "TOLV|2014|2013|N||F8", true},
      {"", "", false},
  };
  for (const auto& c : casos) {
    analise_teste::GravaArquivo(caminho, c.conteudo);
    QString texto;
    bool longa = false;
    QString erro;
    EXPECT_TRUE(LeitorLinhas::LeInicio(caminho, 20, texto, longa, erro));
    EXPECT_EQ(texto.left(21), QString::fromLatin1(c.texto));
    EXPECT_LE(texto.size(), 20);
    EXPECT_EQ(longa, c.longa);
    EXPECT_TRUE(erro.isEmpty());
  }
  QString texto = QStringLiteral("x");
  bool longa = true;
  QString erro;
  EXPECT_TRUE(LeitorLinhas::LeInicio(pasta.path() + QStringLiteral("/nao-existe.txt"), 20, texto, longa, erro));
  EXPECT_TRUE(texto.isEmpty());
  EXPECT_FALSE(longa);
  EXPECT_FALSE(LeitorLinhas::LeInicio(pasta.path(), 20, texto, longa, erro));
  EXPECT_FALSE(erro.isEmpty());
}

struct CasoValor {
  const char16_t* texto;
  std::optional<int64_t> centavos;
};

class FileValue : public testing::TestWithParam<CasoValor> {};

TEST_P(FileValue, Exact) {
  const auto v = ValorArquivo::DeCentavos(QStringView(GetParam().texto));
  ASSERT_EQ(v.has_value(), GetParam().centavos.has_value());
  if (v) {
    EXPECT_EQ(v->dezMilesimos(), *GetParam().centavos * 100);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, FileValue,
                         testing::Values(CasoValor{u"", 0}, CasoValor{u"0", 0}, CasoValor{u"5", 5},
                                         CasoValor{u"29", 29}, CasoValor{u"123456", 123456},
                                         CasoValor{u"9999999999999", 9999999999999}, CasoValor{u"0000000000001", 1},
                                         CasoValor{u"12,50", std::nullopt}, CasoValor{u"-5", std::nullopt},
                                         CasoValor{u"99999999999999999999", std::nullopt}));

TEST(ValorArquivo, MonthsWithOneDecimal) {
  EXPECT_EQ(ValorArquivo::DeDecimos(u"125")->formata(1, false), QStringLiteral("12,5"));
  EXPECT_EQ(ValorArquivo::DeDecimos(u"7")->formata(1, false), QStringLiteral("0,7"));
  EXPECT_FALSE(ValorArquivo::DeDecimos(u"1,5").has_value());
}

}  // namespace

}  // namespace leitor_linhas_testes
