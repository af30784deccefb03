// The income-statement import over a real declaration database: the stored statements, the log
// pair and the report of rejected lines read back from its PDF.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AnosAnterioresTeste.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/Relatorio.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/TextoPdf.h"
#include "validador/RelatorioErrosComprovante.h"
#include "validador/LeitorLinhas.h"
#include "validador/TArqComprovante.h"
#include "validador/TLogErros.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_arq_comprovante_testes {

namespace {

using namespace anos_anteriores_teste;

const QString kRaiz = QStringLiteral("11444777000161_2013");

QStringList LinhasDe(const QString& arquivo) {
  const QString texto = Cp1252::decodifica(conteudo(arquivo));
  QStringList linhas = texto.split(QStringLiteral("\r\n"));
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

QString SemBrancosFinais(QString texto) {
  while (texto.endsWith(u' ')) texto.chop(1);
  return texto;
}

class StatementImport : public ComDeclaracoes {
 protected:
  void SetUp() override {
    ComDeclaracoes::SetUp();
    CriaCopia();
  }

  // The file of the fixture: a good line, an empty one, short ones, bad amounts, a beneficiary
  // unknown to the declaration, a CPF with wrong check digits, a duplicate, a beneficiary whose
  // lines reach no statement, and a line of exactly 221 characters.
  QStringList Fixture() const {
    const QString boa = Linha(kAna, {Centavos(123456), Centavos(500), QString(), QString(), QString(), QString(), Centavos(9900)},
                              QStringLiteral("BOLSA DE ESTUDOS"), QStringLiteral("Informação útil ao beneficiário"));
    return {
        boa,
        QString(),
        QStringLiteral("52998224725 LINHA CURTA     "),
        Linha(kBia, {QString(15, u' '), QStringLiteral("00000000012A345")}),
        Linha(kCaio, {QString(), QString(), QString(), QStringLiteral("999999999999999")}),
        Linha(kFora),
        Linha(QStringLiteral("52998224726")),
        Linha(kAna, {Centavos(1)}),
        Linha(kFinanceiro),
        Linha(kCaio, {Centavos(700)}),
        Linha(kBia).left(220),
    };
  }
};

TEST_F(StatementImport, StoresTheRightLinesAndLogsEveryRejectedOneWithItsReason) {
  TTolv& tolv = Abre();
  const QStringList linhas = Fixture();
  TArqComprovante leitor(tolv, Arquivo(linhas));
  leitor.Importa();

  EXPECT_EQ(leitor.GetLidas(), 11);
  EXPECT_EQ(leitor.GetImportadas(), 2);
  EXPECT_EQ(leitor.GetRejeitadas(), 8);
  EXPECT_EQ(leitor.GetRaizLog(), kRaiz);
  EXPECT_EQ(leitor.GetFalha(), QString());
  EXPECT_TRUE(m_caixa.chamadas().empty());

  const QString ana = QStringLiteral(" FROM COMPROVANTES_PF WHERE NR_PF = '529982247'");
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L1" + ana), QStringLiteral("1234,56"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L2" + ana), QStringLiteral("5"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L8" + ana), QStringLiteral("99"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L8DESCR" + ana), QStringLiteral("BOLSA DE ESTUDOS"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT INFO_COMPL" + ana), QStringLiteral("Informação útil ao beneficiário"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L1 FROM COMPROVANTES_PF WHERE NR_PF = '123456789'"), QStringLiteral("7"));
  // Rejected lines store nothing, not even their valid amounts.
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT COUNT(*) FROM COMPROVANTES_PF"), QStringLiteral("2"));

  const QStringList mensagens = LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc"));
  EXPECT_EQ(mensagens, (QStringList{
                           QStringLiteral("Linha: 3 - Tamanho de Linha Inválido: 23"),
                           QStringLiteral("Linha: 4 - Aposentadoria: Valor inválido; Diarias: Valor inválido"),
                           QStringLiteral("Linha: 5 - Lucro de PJ: Valor excede o máximo permitido pelo programa: "
                                          "99.999.999.999,99"),
                           QStringLiteral("Linha: 6 - Beneficiário não consta da Tolv."),
                           QStringLiteral("Linha: 7 - CPF inválido: 529.982.247-26."),
                           QStringLiteral("Linha: 8 - Beneficiário duplicado no arquivo."),
                           QStringLiteral("Linha: 9 - ") + TArqComprovante::kSoFinanceiros,
                           QStringLiteral("Linha: 11 - Tamanho de Linha Inválido: 220"),
                       }));
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".txt")),
            (QStringList{SemBrancosFinais(linhas[2]), SemBrancosFinais(linhas[3]), SemBrancosFinais(linhas[4]),
                         SemBrancosFinais(linhas[5]), SemBrancosFinais(linhas[6]), SemBrancosFinais(linhas[7]),
                         SemBrancosFinais(linhas[8]), linhas[10]}));
  // The work files took their final names.
  EXPECT_FALSE(QFile::exists(ErroImp() + TLogErros::kArquivoMensagens));
  EXPECT_FALSE(QFile::exists(ErroImp() + TLogErros::kArquivoLinhas));
}

TEST_F(StatementImport, TheReportPrintsEveryRejectedLineAndDeletesTheLog) {
  TTolv& tolv = Abre();
  TArqComprovante leitor(tolv, Arquivo(Fixture()));
  leitor.Importa();

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("erros.pdf"));
  QString falha;
  ASSERT_TRUE(ExecutaErrosImportComprovante(
      leitor.GetRaizLog(), leitor.GetRejeitadas(),
      [&](relatorio::Relatorio& rel) {
        QString erro;
        EXPECT_TRUE(relatorio::EscrevePdf(rel, pdf, &erro)) << erro.toStdString();
      },
      &falha));
  EXPECT_EQ(falha, QString());
  const QString texto = TextoPdf(pdf);
  for (const QString& esperado :
       {QStringLiteral("Relatório de Erros de Importação do Comprovante de Rendimentos"),
        QStringLiteral("Arquivo: ") + QFileInfo(ErroImp() + kRaiz + QStringLiteral(".dsc")).absoluteFilePath(),
        QStringLiteral("Descrição do erro:"), QStringLiteral("Linha: 3 - Tamanho de Linha Inválido: 23"),
        QStringLiteral("Linha: 4 - Aposentadoria: Valor inválido; Diarias: Valor inválido"),
        QStringLiteral("Linha: 6 - Beneficiário não consta da Tolv."),
        QStringLiteral("Linha: 8 - Beneficiário duplicado no arquivo."),
        QStringLiteral("Linha: 9 - Beneficiário possui apenas rendimentos financeiros."),
        QStringLiteral("Titular Microempr."), QStringLiteral("Descrição de Outros Rendimentos Isentos"),
        QStringLiteral("00000000012A345"), QStringLiteral("999999999999999"), QStringLiteral("22233344405"),
        QStringLiteral("Informações Complementares:"), QStringLiteral("Instruções:"),
        RelatorioErrosComprovante::Instrucoes()[0], RelatorioErrosComprovante::Instrucoes()[2],
        QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")),
        QStringLiteral("Página 1")})
    EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
  EXPECT_FALSE(QFile::exists(ErroImp() + kRaiz + QStringLiteral(".dsc")));
  EXPECT_FALSE(QFile::exists(ErroImp() + kRaiz + QStringLiteral(".txt")));
}

// Over several pages each rejected line prints whole on one page: the reason, the fields under
// their captions and the complementary information, never a reason at the foot of a page with its
// fields on the next. Read back from the PDF, page by page.
TEST_F(StatementImport, TheReportNeverSplitsARejectedLineBetweenPages) {
  TTolv& tolv = Abre();
  QStringList linhas;
  for (int i = 0; i < 40; ++i) linhas << QStringLiteral("52998224725 LINHA CURTA %1").arg(i, 3, 10, QChar(u'0'));
  TArqComprovante leitor(tolv, Arquivo(linhas));
  leitor.Importa();
  ASSERT_EQ(leitor.GetRejeitadas(), 40);

  QTemporaryDir pasta;
  const QString pdf = pasta.filePath(QStringLiteral("erros.pdf"));
  ASSERT_TRUE(ExecutaErrosImportComprovante(leitor.GetRaizLog(), leitor.GetRejeitadas(), [&](relatorio::Relatorio& rel) {
    QString erro;
    EXPECT_TRUE(relatorio::EscrevePdf(rel, pdf, &erro)) << erro.toStdString();
  }));
  QStringList paginas = TextoPdf(pdf).split(u'\f');
  if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty()) paginas.removeLast();
  ASSERT_GE(paginas.size(), 3);
  int razoes = 0;
  for (qsizetype i = 0; i < paginas.size(); ++i) {
    const QString& pagina = paginas[i];
    const qsizetype naPagina = pagina.count(QStringLiteral("Descrição do erro:"));
    razoes += int(naPagina);
    EXPECT_EQ(pagina.count(QStringLiteral("Titular Microempr.")), naPagina) << "página " << i + 1 << "\n" << pagina.toStdString();
    EXPECT_EQ(pagina.count(QStringLiteral("52998224725")), naPagina) << "página " << i + 1;
    EXPECT_EQ(pagina.count(QStringLiteral("Informações Complementares:")), naPagina) << "página " << i + 1;
  }
  EXPECT_EQ(razoes, 40);
}

// A link planted in place of ErroImp, the log's folder: it goes itself, the log is written in a
// folder of the program's own, never where the link leads, and the run tells it.
TEST_F(StatementImport, ALinkInPlaceOfTheLogsFolderIsReplacedAndTold) {
  TTolv& tolv = Abre();
  const QString pasta = m_pasta.dados() + QStringLiteral("/ErroImp");
  QDir(pasta).removeRecursively();
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(arquivos_plantados::TipoPasta::LinkParaPasta, pasta);
  TArqComprovante leitor(tolv, Arquivo({Linha(kFora)}));
  leitor.Importa();
  EXPECT_EQ(leitor.GetRejeitadas(), 1);
  EXPECT_EQ(leitor.GetFalha(), QString());
  EXPECT_EQ(leitor.GetPastaSubstituida(),
            QStringLiteral("No lugar da pasta %1 havia um link simbólico, que foi excluído para que a pasta fosse criada "
                           "de novo.")
                .arg(pasta));
  EXPECT_TRUE(QFileInfo(pasta).isDir() && !QFileInfo(pasta).isSymLink());
  EXPECT_TRUE(QFile::exists(ErroImp() + kRaiz + QStringLiteral(".dsc")));
  alvo.ConfereIntacto();
}

TEST_F(StatementImport, WithNoRejectedLineTheReportPrintsNothingAndLeavesTheLog) {
  TTolv& tolv = Abre();
  TArqComprovante leitor(tolv, Arquivo({}));
  leitor.Importa();
  EXPECT_EQ(leitor.GetLidas(), 0);
  EXPECT_EQ(leitor.GetImportadas(), 0);
  EXPECT_EQ(leitor.GetRejeitadas(), 0);
  // An empty file gives an empty pair.
  EXPECT_EQ(QFileInfo(ErroImp() + kRaiz + QStringLiteral(".dsc")).size(), 0);
  EXPECT_EQ(QFileInfo(ErroImp() + kRaiz + QStringLiteral(".txt")).size(), 0);
  bool mostrou = false;
  EXPECT_FALSE(ExecutaErrosImportComprovante(kRaiz, 0, [&](relatorio::Relatorio&) { mostrou = true; }));
  EXPECT_FALSE(ExecutaErrosImportComprovante(QStringLiteral("  "), 3, [&](relatorio::Relatorio&) { mostrou = true; }));
  EXPECT_FALSE(mostrou);
  EXPECT_TRUE(QFile::exists(ErroImp() + kRaiz + QStringLiteral(".dsc")));
  // With a count but an empty pair nothing prints either, and the pair goes.
  EXPECT_TRUE(ExecutaErrosImportComprovante(kRaiz, 2, [&](relatorio::Relatorio&) { mostrou = true; }));
  EXPECT_FALSE(mostrou);
  EXPECT_FALSE(QFile::exists(ErroImp() + kRaiz + QStringLiteral(".dsc")));
}

TEST_F(StatementImport, AFileThatCannotBeOpenedStopsBeforeAnythingAndWritesNoLog) {
  TTolv& tolv = Abre();
  m_caixa.responde(ResultadoMensagem::Nao);
  TArqComprovante leitor(tolv, m_pasta.caminho() + QStringLiteral("/nao-existe.txt"));
  leitor.Importa();
  EXPECT_EQ(leitor.GetLidas(), 0);
  EXPECT_EQ(leitor.GetImportadas() + leitor.GetRejeitadas(), 0);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(m_caixa.ultima().texto.endsWith(QStringLiteral("nao-existe.txt. Tentar Novamente?")));
  EXPECT_TRUE(QDir(ErroImp()).entryList(QDir::Files).isEmpty());
}

TEST_F(StatementImport, CancelStopsAfterTheLineInHand) {
  TTolv& tolv = Abre();
  TArqComprovante leitor(tolv, Arquivo({Linha(kAna, {Centavos(100)}), Linha(kBia, {Centavos(200)}), Linha(kCaio)}));
  leitor.Importa([&](int64_t lidos, int64_t total) {
    if (lidos < total) leitor.Cancela();
  });
  EXPECT_EQ(leitor.GetLidas(), 1);
  EXPECT_EQ(leitor.GetImportadas(), 1);
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT COUNT(*) FROM COMPROVANTES_PF"), QStringLiteral("1"));
}

// A line of megabytes is judged by its fields as any other, and only its start is kept.
TEST_F(StatementImport, AVeryLongLineIsJudgedByItsFieldsAndKeptOnlyAsFarAsTheLimit) {
  TTolv& tolv = Abre();
  const QString cauda(256 * 1024, u'X');
  TArqComprovante leitor(tolv, Arquivo({Linha(kAna, {Centavos(100)}) + cauda, Linha(kFora) + cauda, Linha(kBia)}));
  leitor.Importa();
  EXPECT_EQ(leitor.GetLidas(), 3);
  EXPECT_EQ(leitor.GetImportadas(), 2);
  EXPECT_EQ(leitor.GetRejeitadas(), 1);
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L1 FROM COMPROVANTES_PF WHERE NR_PF = '529982247'"), QStringLiteral("1"));
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc")),
            QStringList{QStringLiteral("Linha: 2 - ") + TArqComprovante::kNaoConsta});
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".txt")),
            QStringList{(Linha(kFora) + cauda).left(TArqComprovante::kLimiteLinha)});
}

// The five bytes that Windows-1252 leaves undefined cannot be stored: a free text holding one
// refuses its line with the reason, beside any refused amount, and the run goes on.
TEST_F(StatementImport, AFreeTextWithAnUndefinedByteRefusesItsLineAndTheRunGoesOn) {
  TTolv& tolv = Abre();
  const auto descricao = [](int posicao) {
    return TArqComprovante::MensagemByteNoCampo(QStringLiteral("Descrição de Outros Rendimentos Isentos"),
                                                QChar::ReplacementCharacter, posicao);
  };
  const auto informacoes = [](int posicao) {
    return TArqComprovante::MensagemByteNoCampo(QStringLiteral("Informações Complementares"),
                                                QChar::ReplacementCharacter, posicao);
  };
  QByteArray bytes;
  QStringList esperadas;
  for (const char byte : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
    for (const bool naDescricao : {true, false}) {
      const QString linha = Linha(kAna, {Centavos(100)}, naDescricao ? QStringLiteral("BOLSA \x01 ESTUDOS") : QString(),
                                  naDescricao ? QString() : QStringLiteral("INFORMACAO \x01 UTIL"));
      bytes += Cp1252::codifica(linha).replace('\x01', byte) + "\r\n";
      // The byte follows "BOLSA " in the description (from 147), "INFORMACAO " in the information (from 222).
      esperadas << QStringLiteral("Linha: %1 - ").arg(esperadas.size() + 1) + (naDescricao ? descricao(153) : informacoes(233));
    }
  }
  bytes += Cp1252::codifica(Linha(kBia, {QStringLiteral("0000000000001X0")}, QStringLiteral("A\x01"),
                                  QStringLiteral("B\x01")))
               .replace('\x01', '\x81') +
           "\r\n";
  esperadas << QStringLiteral("Linha: 11 - Aposentadoria: Valor inválido; ") + descricao(148) + QStringLiteral("; ") +
                   informacoes(223);
  bytes += Cp1252::codifica(Linha(kCaio, {Centavos(700)}, QStringLiteral("BOLSA"), QStringLiteral("Informação útil"))) + "\r\n";
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  ASSERT_TRUE(escreve(arquivo, bytes));

  TArqComprovante leitor(tolv, arquivo);
  ASSERT_NO_THROW(leitor.Importa());
  EXPECT_EQ(leitor.GetImportadas(), 1);
  EXPECT_EQ(leitor.GetRejeitadas(), 11);
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc")), esperadas);
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT COUNT(*) FROM COMPROVANTES_PF"), QStringLiteral("1"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE NR_PF = '123456789'"),
            QStringLiteral("Informação útil"));
}

// A control byte would be stored (the engine's tools show the text cut at a NUL) and printed: a
// free text holding one refuses its line as an undefined byte does, the tab as any other, and the
// refusal names the byte and where it stands.
TEST_F(StatementImport, AFreeTextWithAControlByteOrATabRefusesItsLine) {
  TTolv& tolv = Abre();
  QByteArray bytes;
  QStringList esperadas;
  for (const char byte : {'\x00', '\x01', '\t', '\x1A', '\x7F'}) {
    for (const bool naDescricao : {true, false}) {
      const QString linha = Linha(kAna, {Centavos(100)}, naDescricao ? QStringLiteral("BOLSA # ESTUDOS") : QString(),
                                  naDescricao ? QString() : QStringLiteral("INFORMACAO # UTIL"));
      bytes += Cp1252::codifica(linha).replace('#', byte) + "\r\n";
      esperadas << QStringLiteral("Linha: %1 - ").arg(esperadas.size() + 1) +
                       (naDescricao ? TArqComprovante::MensagemByteNoCampo(
                                          QStringLiteral("Descrição de Outros Rendimentos Isentos"), char16_t(byte), 153)
                                    : TArqComprovante::MensagemByteNoCampo(QStringLiteral("Informações Complementares"),
                                                                           char16_t(byte), 233));
    }
  }
  bytes += Cp1252::codifica(
               Linha(kCaio, {Centavos(700)}, QStringLiteral("BOLSA DE ESTUDOS"), QStringLiteral("Informação útil"))) +
           "\r\n";
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  ASSERT_TRUE(escreve(arquivo, bytes));

  TArqComprovante leitor(tolv, arquivo);
  ASSERT_NO_THROW(leitor.Importa());
  EXPECT_EQ(leitor.GetImportadas(), 1);
  EXPECT_EQ(leitor.GetRejeitadas(), 10);
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc")), esperadas);
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT COUNT(*) FROM COMPROVANTES_PF"), QStringLiteral("1"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE NR_PF = '123456789'"),
            QStringLiteral("Informação útil"));
}

// A CR not followed by LF is a control byte of its line: the line is refused whole, under its own
// number, with the reason of the field that holds it (or of the line, where no field reads it), and
// nothing of it is stored; the lines around it are read as they are. A CR LF split by the reader's
// blocks, and a CR that ends the file, end their lines.
struct CasoRetorno {
  const char* nome;
  QString (*bia)();     // the second line, Bia's
  const char* fimBia;   // its end
  const char* fimCaio;  // the end of the last line, Caio's
  bool noFimDoBloco;    // the first CR from Bia's line on falls on the last byte of the reader's first block
  const char* motivo;   // why Bia's line is refused; null: it is stored
};
void PrintTo(const CasoRetorno& c, std::ostream* os) { *os << c.nome; }

const QString kInfoBia = QStringLiteral("INFORMACAO DA BIA");

QString LinhaBia(const QString& descricao, const QString& informacoes) {
  return Linha(kBia, {Centavos(200)}, descricao, informacoes);
}
QString BiaComum() { return LinhaBia(QStringLiteral("BOLSA"), kInfoBia); }
QString BiaPartida() { return LinhaBia(QStringLiteral("BOLSA"), QStringLiteral("PRIMEIRA PARTE\rSEGUNDA PARTE")); }

const CasoRetorno kRetornos[] = {
    {"InTheComplementaryText", BiaPartida, "\r\n", "\r\n", false,
     "Informações Complementares: campo contém um retorno de carro (CR, 0x0D) na posição 236, caractere não "
     "permitido."},
    {"InTheDescription", [] { return LinhaBia(QStringLiteral("BOLSA\rDE ESTUDOS"), kInfoBia); }, "\r\n", "\r\n", false,
     "Descrição de Outros Rendimentos Isentos: campo contém um retorno de carro (CR, 0x0D) na posição 152, caractere "
     "não permitido."},
    {"InAnAmount", [] { return Linha(kBia, {QStringLiteral("000000000000\r20")}, QStringLiteral("BOLSA"), kInfoBia); },
     "\r\n", "\r\n", false,
     "Aposentadoria: campo contém um retorno de carro (CR, 0x0D) na posição 69, caractere não permitido."},
    {"InTheFieldsNotRead", [] { return BiaComum().replace(20, 1, u'\r'); }, "\r\n", "\r\n", false,
     "Linha contém um retorno de carro (CR, 0x0D) na posição 21, caractere não permitido."},
    {"AfterTheLastFieldBeforeCrLf", BiaComum, "\r\r\n", "\r\n", false,
     "Linha contém um retorno de carro (CR, 0x0D) na posição 422, caractere não permitido."},
    {"InTheComplementaryTextAtABlockEnd", BiaPartida, "\r\n", "\r\n", true,
     "Informações Complementares: campo contém um retorno de carro (CR, 0x0D) na posição 236, caractere não "
     "permitido."},
    {"CrLfEndsTheLine", BiaComum, "\r\n", "\r\n", false, nullptr},
    {"LfEndsTheLine", BiaComum, "\n", "\n", false, nullptr},
    {"CrLfAcrossABlockEnd", BiaComum, "\r\n", "\r\n", true, nullptr},
    {"CrEndsTheFile", BiaComum, "\r\n", "\r", false, nullptr},
};

class LoneCarriageReturn : public StatementImport, public testing::WithParamInterface<CasoRetorno> {};

TEST_P(LoneCarriageReturn, RefusesItsLineWhole) {
  const CasoRetorno& c = GetParam();
  constexpr qsizetype kBloco = 1 << 20;
  TTolv& tolv = Abre();
  QByteArray ana =
      Cp1252::codifica(Linha(kAna, {Centavos(100)}, QStringLiteral("BOLSA"), QStringLiteral("INFORMACAO DA ANA")));
  const QString bia = c.bia();
  const QByteArray biaBytes = Cp1252::codifica(bia) + c.fimBia;
  if (c.noFimDoBloco) {
    // Fields end at 421: what comes after them on Ana's line is not read.
    ana += QByteArray(kBloco - 1 - (ana.size() + 2) - biaBytes.indexOf('\r'), 'X');
    ASSERT_EQ(ana.size() + 2 + biaBytes.indexOf('\r'), kBloco - 1);
  }
  const QByteArray caio =
      Cp1252::codifica(Linha(kCaio, {Centavos(700)}, QStringLiteral("BOLSA"), QStringLiteral("INFORMACAO DO CAIO")));
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  ASSERT_TRUE(escreve(arquivo, ana + "\r\n" + biaBytes + caio + c.fimCaio));

  TArqComprovante leitor(tolv, arquivo);
  leitor.Importa();
  EXPECT_EQ(leitor.GetLidas(), 3);
  EXPECT_EQ(leitor.GetImportadas(), c.motivo ? 2 : 3);
  EXPECT_EQ(leitor.GetRejeitadas(), c.motivo ? 1 : 0);
  // The line as the log keeps it: whole, its lone CR in it.
  QString lida = bia + QString::fromLatin1(c.fimBia);
  lida.chop(1);
  if (lida.endsWith(u'\r')) lida.chop(1);
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc")),
            c.motivo ? QStringList{QStringLiteral("Linha: 2 - ") + QString::fromUtf8(c.motivo)} : QStringList{});
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".txt")),
            c.motivo ? QStringList{SemBrancosFinais(lida)} : QStringList{});

  const auto info = [&](const char* nr) {
    return Le(kMatriz, "2013",
              QStringLiteral("SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE NR_PF = '%1'").arg(QLatin1String(nr)));
  };
  EXPECT_EQ(info("529982247"), QStringLiteral("INFORMACAO DA ANA"));
  EXPECT_EQ(info("123456789"), QStringLiteral("INFORMACAO DO CAIO"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT COUNT(*) FROM COMPROVANTES_PF WHERE NR_PF = '111444777'"),
            c.motivo ? QStringLiteral("0") : QStringLiteral("1"));
  if (!c.motivo) {
    EXPECT_EQ(info("111444777"), kInfoBia);
  }
}

INSTANTIATE_TEST_SUITE_P(Places, LoneCarriageReturn, testing::ValuesIn(kRetornos),
                         [](const auto& i) { return std::string(i.param.nome); });

// A suite of its own: the statement import's suite is long already.
class StatementBytes : public StatementImport {};

// Every byte that no text may carry (a control byte, the tab included, or one that Windows-1252
// leaves undefined) refuses its line on its own number wherever it stands, and the refusal names it
// and where it stands: in a field that reads it, under that field's name (never a bare "Valor
// inválido" nor the number's own reason, which would not say where to look); where none does
// (between the CPF and the first amount, past the last field, past the part of a long line that is
// kept), as a byte of the line. Nothing of a refused line is stored; the lines around it are.
TEST_F(StatementBytes, EveryByteNoTextMayCarryRefusesItsLineWhereverItStands) {
  // The sentence names the byte as an editor would show it, and where it stands.
  const struct {
    const char* campo;  // null: a byte of the line
    char16_t c;
    int posicao;
    const char* frase;
  } frases[] = {
      {nullptr, 0x00, 30, "Linha contém um caractere nulo (NUL, 0x00) na posição 30, caractere não permitido."},
      {nullptr, 0x01, 12, "Linha contém um caractere de controle (SOH, 0x01) na posição 12, caractere não permitido."},
      {nullptr, 0x09, 40, "Linha contém uma tabulação (HT, 0x09) na posição 40, caractere não permitido."},
      {nullptr, 0x0D, 422, "Linha contém um retorno de carro (CR, 0x0D) na posição 422, caractere não permitido."},
      {nullptr, 0x1A, 1, "Linha contém uma marca de fim de arquivo (SUB, 0x1A) na posição 1, caractere não permitido."},
      {nullptr, 0x1F, 56, "Linha contém um caractere de controle (US, 0x1F) na posição 56, caractere não permitido."},
      {nullptr, 0x7F, 5000, "Linha contém um caractere de exclusão (DEL, 0x7F) na posição 5000, caractere não permitido."},
      {nullptr, 0xFFFD, 40, "Linha contém um byte que o Windows-1252 não define na posição 40, caractere não permitido."},
      {"Informações Complementares", 0x09, 230,
       "Informações Complementares: campo contém uma tabulação (HT, 0x09) na posição 230, caractere não permitido."},
      {"Aposentadoria", 0x00, 60,
       "Aposentadoria: campo contém um caractere nulo (NUL, 0x00) na posição 60, caractere não permitido."},
  };
  for (const auto& f : frases)
    EXPECT_EQ(f.campo ? TArqComprovante::MensagemByteNoCampo(QString::fromUtf8(f.campo), f.c, f.posicao)
                      : TArqComprovante::MensagemByte(f.c, f.posicao),
              QString::fromUtf8(f.frase));

  TTolv& tolv = Abre();
  // Where the byte stands in Bia's line, and the field that reads it there; none: the line's.
  const struct {
    int posicao;
    const char* campo;
  } lugares[] = {
      {5, "CPF do beneficiário"},
      {12, nullptr},
      {30, nullptr},
      {56, nullptr},
      {60, "Aposentadoria"},
      {221, "Outros"},
      {150, "Descrição de Outros Rendimentos Isentos"},
      {421, "Informações Complementares"},
      {422, nullptr},
      {TArqComprovante::kLimiteLinha + 900, nullptr},
  };
  std::vector<uint8_t> recusados;
  for (int b = 0; b < 256; ++b)
    if (b != '\n' && (b == '\t' || LeitorLinhas::ByteRecusado(uint8_t(b)))) recusados.push_back(uint8_t(b));
  ASSERT_EQ(recusados.size(), 37u);

  const QString bia = Linha(kBia, {Centavos(200)}, QStringLiteral("BOLSA"), QStringLiteral("INFORMACAO DA BIA"));
  QByteArray bytes = Cp1252::codifica(Linha(kAna, {Centavos(100)}, QStringLiteral("BOLSA"), QStringLiteral("DA ANA"))) + "\r\n";
  QStringList esperadas;
  int numero = 1;
  for (const uint8_t byte : recusados) {
    const char16_t c = Cp1252::deByte(byte).unicode();
    for (const auto& l : lugares) {
      QByteArray linha = Cp1252::codifica(bia);
      if (l.posicao > linha.size()) linha += QByteArray(l.posicao - linha.size(), 'X');
      linha[l.posicao - 1] = char(byte);
      bytes += linha + "\r\n";
      esperadas << QStringLiteral("Linha: %1 - ").arg(++numero) +
                       (l.campo ? TArqComprovante::MensagemByteNoCampo(QString::fromUtf8(l.campo), c, l.posicao)
                                : TArqComprovante::MensagemByte(c, l.posicao));
    }
  }
  // A 0x1A that is not the file's last byte is a line of its own, and the lines after it are read.
  bytes += "\x1A\r\n";
  esperadas << QStringLiteral("Linha: %1 - Tamanho de Linha Inválido: 1; ").arg(++numero) +
                   TArqComprovante::MensagemByte(0x1A, 1);
  // Bytes that Windows-1252 gives a character are what a line may carry, in a text or where no
  // field reads them.
  QByteArray caio = Cp1252::codifica(Linha(kCaio, {Centavos(700)}, QStringLiteral("BOLSA DE ESTUDOS"),
                                           QStringLiteral("INFORMACAO DO CAIO \u20AC")));
  caio[39] = '\x80';
  caio[49] = '\xA0';
  caio[55] = '\x9F';
  bytes += caio + "\xE9\r\n";
  ++numero;
  // The file ends as DOS ended it.
  bytes += "\x1A";
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  ASSERT_TRUE(escreve(arquivo, bytes));

  TArqComprovante leitor(tolv, arquivo);
  leitor.Importa();
  EXPECT_EQ(leitor.GetLidas(), numero);
  EXPECT_EQ(leitor.GetImportadas(), 2);
  EXPECT_EQ(leitor.GetRejeitadas(), esperadas.size());
  const QStringList mensagens = LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc"));
  ASSERT_EQ(mensagens.size(), esperadas.size());
  for (qsizetype i = 0; i < esperadas.size(); ++i) EXPECT_EQ(mensagens[i], esperadas[i]);
  // Each rejected line is logged as it was read.
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".txt")).size(), esperadas.size());
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT COUNT(*) FROM COMPROVANTES_PF WHERE NR_PF = '111444777'"), QStringLiteral("0"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE NR_PF = '529982247'"), QStringLiteral("DA ANA"));
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L8DESCR FROM COMPROVANTES_PF WHERE NR_PF = '123456789'"),
            QStringLiteral("BOLSA DE ESTUDOS"));
}

// A 0x1A alone at the end of the file, after the last line's end or without one, is the end of
// the file as DOS marked it, not a line to refuse; a 0x1A anywhere else is a byte of its line.
TEST_F(StatementBytes, ADosEndMarkIsTheEndOfTheFile) {
  TTolv& tolv = Abre();
  const QByteArray ana = Cp1252::codifica(Linha(kAna, {Centavos(100)})), caio = Cp1252::codifica(Linha(kCaio, {Centavos(700)}));
  const QString marca = QStringLiteral("Tamanho de Linha Inválido: 1; ") + TArqComprovante::MensagemByte(0x1A, 1);
  const struct {
    const char* nome;
    QByteArray conteudo;
    int lidas;
    int importadas;
    QStringList rejeitadas;
  } casos[] = {
      {"AfterTheLastLineEnd", ana + "\r\n" + caio + "\r\n\x1A", 2, 2, {}},
      {"WithoutALineEnd", ana + "\r\n" + caio + "\x1A", 2, 2, {}},
      {"AloneInTheFile", "\x1A", 0, 0, {}},
      {"TwoMarks", ana + "\r\n" + caio + "\r\n\x1A\x1A", 3, 2, {QStringLiteral("Linha: 3 - ") + marca}},
      {"FollowedByALineEnd", ana + "\r\n" + caio + "\r\n\x1A\r\n", 3, 2, {QStringLiteral("Linha: 3 - ") + marca}},
      {"InTheMiddle", ana + "\r\n\x1A\r\n" + caio + "\r\n", 3, 2, {QStringLiteral("Linha: 2 - ") + marca}},
      {"AtTheEndOfALineInTheMiddle", ana + "\x1A\r\n" + caio + "\r\n", 2, 1,
       {QStringLiteral("Linha: 1 - ") + TArqComprovante::MensagemByte(0x1A, 422)}},
  };
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(escreve(arquivo, c.conteudo));
    TArqComprovante leitor(tolv, arquivo);
    leitor.Importa();
    EXPECT_EQ(leitor.GetLidas(), c.lidas);
    EXPECT_EQ(leitor.GetImportadas(), c.importadas);
    EXPECT_EQ(leitor.GetRejeitadas(), c.rejeitadas.size());
    EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc")), c.rejeitadas);
  }
}

// A file written as UTF-8 by mistake: "Á" is C3 81, "Í" C3 8D.
TEST_F(StatementImport, AFileWrittenAsUtf8RefusesTheLinesItCannotStore) {
  TTolv& tolv = Abre();
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  ASSERT_TRUE(escreve(arquivo, (Linha(kAna, {Centavos(100)}, QString(), QStringLiteral("ÁREA DE SAÚDE")) +
                                QStringLiteral("\r\n") + Linha(kBia, {Centavos(200)}, QString(), QStringLiteral("SEM ACENTO")) +
                                QStringLiteral("\r\n"))
                                   .toUtf8()));
  TArqComprovante leitor(tolv, arquivo);
  ASSERT_NO_THROW(leitor.Importa());
  EXPECT_EQ(leitor.GetImportadas(), 1);
  EXPECT_EQ(LinhasDe(ErroImp() + kRaiz + QStringLiteral(".dsc")),
            QStringList{QStringLiteral("Linha: 1 - Informações Complementares: campo contém um byte que o Windows-1252 não "
                                       "define na posição 223, caractere não permitido.")});
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT INFO_COMPL FROM COMPROVANTES_PF"), QStringLiteral("SEM ACENTO"));
}

// Establishments and years of one company keep logs of their own.
TEST_F(StatementImport, LogsOfOtherEstablishmentsAndYearsAreNeverOverwritten) {
  Cria(kFilial);
  Cria(kMatriz, QStringLiteral("2012"));
  const QString arquivo = Arquivo({Linha(kFora)});
  QStringList raizes;
  for (const auto& [ni, ano] : {std::pair{kMatriz, QStringLiteral("2013")}, std::pair{kFilial, QStringLiteral("2013")},
                                std::pair{kMatriz, QStringLiteral("2012")}}) {
    TTolv& tolv = Abre(ni, ano);
    TArqComprovante leitor(tolv, arquivo);
    leitor.Importa();
    EXPECT_EQ(leitor.GetRejeitadas(), 1);
    raizes << leitor.GetRaizLog();
    m_tolv.reset();
    m_indice.reset();
  }
  EXPECT_EQ(raizes, (QStringList{kRaiz, QStringLiteral("11444777000242_2013"), QStringLiteral("11444777000161_2012")}));
  for (const QString& raiz : raizes) {
    EXPECT_EQ(LinhasDe(ErroImp() + raiz + QStringLiteral(".dsc")),
              QStringList{QStringLiteral("Linha: 1 - Beneficiário não consta da Tolv.")})
        << raiz.toStdString();
  }
}

// A log that cannot be written, renamed or deleted is told, not lost in silence; the statements
// are stored all the same.
struct CasoFalha {
  const char* nome;
  const char* obstaculo;  // a folder put where the log wants a file
  const char* falha;
};

class LogFailure : public StatementImport, public testing::WithParamInterface<CasoFalha> {};

TEST_P(LogFailure, IsReported) {
  const CasoFalha& caso = GetParam();
  ASSERT_TRUE(QDir().mkpath(ErroImp() + QString::fromLatin1(caso.obstaculo) + QStringLiteral("/dentro")));
  TTolv& tolv = Abre();
  TArqComprovante leitor(tolv, Arquivo({Linha(kAna, {Centavos(100)}), Linha(kFora)}));
  leitor.Importa();
  EXPECT_EQ(leitor.GetImportadas(), 1);
  EXPECT_TRUE(leitor.GetFalha().startsWith(QString::fromUtf8(caso.falha))) << leitor.GetFalha().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Files, LogFailure,
    testing::Values(CasoFalha{"Creation", "Erros.txt", "Não foi possível criar o arquivo "},
                    CasoFalha{"Renaming", "11444777000161_2013.txt", "Não foi possível renomear "}),
    [](const testing::TestParamInfo<CasoFalha>& info) { return std::string(info.param.nome); });

TEST_F(StatementImport, AReportWhoseLogCannotBeDeletedSaysSo) {
  ASSERT_TRUE(QDir().mkpath(ErroImp() + kRaiz + QStringLiteral(".txt/dentro")));
  ASSERT_TRUE(escreve(ErroImp() + kRaiz + QStringLiteral(".dsc"), "Linha: 1 - erro\r\n"));
  QString falha;
  EXPECT_TRUE(ExecutaErrosImportComprovante(kRaiz, 1, [](relatorio::Relatorio&) {}, &falha));
  EXPECT_TRUE(falha.contains(QStringLiteral("Não foi possível apagar o arquivo ") + ErroImp() + kRaiz +
                             QStringLiteral(".txt")))
      << falha.toStdString();
}

}  // namespace

}  // namespace t_arq_comprovante_testes
