#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "MoldurasTeste.h"
#include "RelatoriosTeste.h"
#include "nucleo/DeclaracaoTeste.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/relatorio/AjusteTexto.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "nucleo/comprovantes/TQuadroRRA.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "controles/ExibicaoErros.h"
#include "logica/Aviso.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvMemo.h"
#include "relatorios/gui/TFrComprovante.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/ConferenciaImpressao.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace impressao_comprovantes_testes {

namespace {

using namespace relatorios_teste;

const QString kZerada = QStringLiteral("52998224725");
const QString kPessoa = QStringLiteral("11144477735");
const QString kEmpresa = QStringLiteral("11222333000181");

// A company's declaration whose beneficiary lines are stored straight into their table.
class StatementPrinting : public declaracao_teste::ComDeclaracao {
 protected:
  void SetUp() override {
    ComDeclaracao::SetUp();
    m_tolv.SetTolvDK(QStringLiteral("1"));
    m_tolv.GetContribuinte().GetNome().SetValor(QStringLiteral("FONTE PAGADORA LTDA"));
  }

  // One line of a code with the taxable income and the tax of January to `meses`.
  void Linha(const QString& ni, const QString& nome, const QString& codigo, const QString& rendimento,
             int meses = 1) {
    const QString tipo = ni.size() == 11 ? QStringLiteral("1") : QStringLiteral("2");
    const QString base = ni.left(ni.size() == 11 ? 9 : 12);
    static const char* kMes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
    QString colunas, valores;
    for (int m = 0; m < meses; ++m) {
      colunas += QStringLiteral(", VL_RENDIME_%1, VL_RETIDO_%1").arg(QLatin1String(kMes[m]));
      valores += QStringLiteral(", %1, %2").arg(rendimento, rendimento == QStringLiteral("0") ? QStringLiteral("0")
                                                                                            : QStringLiteral("10"));
    }
    m_pasta.roda(kBanco, QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                        "E_NR_PF_PJ, NM_NM_EMPR%1) VALUES (%2, 1, '%3', '%4', '%5', '%6'%7)")
                             .arg(colunas)
                             .arg(++m_chave)
                             .arg(codigo, tipo, base, nome, valores));
  }

  // The statements in the test output, the list file closed.
  void Imprime(const QString& beneficiario = {}, int lote = 0) {
    TFoImprComprovante impressao(m_tolv);
    impressao.DefineData(QDate(2014, 2, 20));
    impressao.Inicia(beneficiario);
    if (lote > 0) {
      // Batch by batch, as the preview's next-pages button asks for them.
      impressao.Relatorio().setLotePaginas(lote);
      m_primeiroLote = impressao.Relatorio().prepara(m_saida.paginas);
      while (impressao.Relatorio().temProximoLote()) {
        ++m_lotes;
        impressao.Relatorio().preparaProximoLote(m_saida.paginas);
      }
    } else {
      m_saida.Visualiza(impressao.Relatorio());
    }
    m_termina = impressao.Termina();
    m_naoImpressos = impressao.NaoImpressos();
    m_falhaLista = impressao.FalhaLista();
  }

  QString Pagina(int n) const { return m_saida.Linhas(n).join(u'\n'); }

  // The pages of a run read the same as the statements printed alone, one beneficiary after the
  // other in the run's order.
  void EsperaComoSozinhas(const QList<QStringList>& todas, const QStringList& beneficiarios) {
    QList<QStringList> sozinhas;
    for (const QString& ni : beneficiarios) {
      m_saida.paginas.limpa();
      Imprime(ni);
      for (int i = 1; i <= m_saida.paginas.quantidade(); ++i) sozinhas << m_saida.Linhas(i);
    }
    ASSERT_EQ(todas.size(), sozinhas.size());
    for (int i = 0; i < todas.size(); ++i) EXPECT_EQ(todas[i], sozinhas[i]) << "page " << i + 1;
  }

  QString Lista() const {
    QFile f(TFoImprComprovante::ArquivoNaoImpressos());
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    return QString::fromLatin1(f.readAll());
  }

  SaidaTeste m_saida;
  int m_chave = 0;
  int m_lotes = 0;
  int m_primeiroLote = 0;
  int m_naoImpressos = -1;
  bool m_termina = false;
  QString m_falhaLista;
};

TEST_F(StatementPrinting, APersonWhoseLinesAreAllZeroIsListedAndNotPrinted) {
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  Imprime();
  ASSERT_EQ(m_saida.paginas.quantidade(), 1);
  const QString pagina = Pagina(1);
  EXPECT_TRUE(pagina.contains(QStringLiteral("FULANO DE TAL"))) << pagina.toStdString();
  EXPECT_FALSE(pagina.contains(QStringLiteral("ZERADO")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("1.000,00")));
  EXPECT_TRUE(pagina.contains(QStringLiteral("Comprovante de Rendimentos Pagos e de")));
  // Without blocks of accumulated income, one empty block.
  EXPECT_TRUE(pagina.contains(QStringLiteral("6.1")));
  EXPECT_EQ(m_naoImpressos, 1);
  EXPECT_TRUE(m_termina);
  EXPECT_EQ(Lista(), QStringLiteral("529.982.247-25;ZERADO DA SILVA\r\n"));
}

// The widest yearly amounts and the longest names: the output's watch fails the test for a text
// wider than its box or two texts that touch.
TEST_F(StatementPrinting, TheWidestAmountsAndNamesFitTheirBoxes) {
  QString nome = QStringLiteral("BENEFICIARIO");
  while (nome.size() < 150) nome += QStringLiteral(" DA SILVA PEREIRA DOS SANTOS");
  Linha(kPessoa, nome.left(150).trimmed(), QStringLiteral("0561"), QStringLiteral("50000000000.00"), 12);
  Linha(kEmpresa, nome.left(150).trimmed(), QStringLiteral("1708"), QStringLiteral("50000000000.00"), 12);
  Imprime();
  ASSERT_GE(m_saida.paginas.quantidade(), 2);
  EXPECT_TRUE(Pagina(1).contains(QStringLiteral("600.000.000.000,00"))) << Pagina(1).toStdString();
}

// The largest amount a line keeps, every month, on lines of three codes: the person's yearly
// totals add up past 999.999.999.999,99 and still print whole within their boxes.
TEST_F(StatementPrinting, YearlyTotalsOfTheLargestAmountsFitTheirBoxes) {
  const QString maior = QStringLiteral("99999999999.99");
  for (const char* codigo : {"0561", "0588", "3533"})
    Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QString::fromLatin1(codigo), maior, 12);
  Linha(kEmpresa, QStringLiteral("EMPRESA LTDA"), QStringLiteral("1708"), maior, 12);
  Imprime();
  ASSERT_GE(m_saida.paginas.quantidade(), 2);
  QString todas;
  for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) todas += Pagina(n) + u'\n';
  EXPECT_TRUE(todas.contains(QStringLiteral("3.599.999.999.999,64"))) << todas.toStdString();
  EXPECT_TRUE(todas.contains(QStringLiteral("99.999.999.999,99"))) << todas.toStdString();
}

TEST_F(StatementPrinting, TheListOfStatementsNotPrintedIsReadBackIntoItsReport) {
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, ExibeAviso, true);
  EXPECT_EQ(m_saida.chamadas, QStringList({QStringLiteral("tela"), QStringLiteral("tela")}));
  const QString lista = Pagina(1);
  EXPECT_TRUE(lista.contains(QStringLiteral("Comprovantes de rendimentos não impressos")));
  EXPECT_TRUE(lista.contains(QStringLiteral("Relação de beneficiários com os valores zerados.")));
  EXPECT_TRUE(lista.contains(QStringLiteral("529.982.247-25"))) << lista.toStdString();
  EXPECT_TRUE(lista.contains(QStringLiteral("ZERADO DA SILVA")));
}

// The run tells its notices to the caller's sink, as the caller shows them; with none it shows nothing.
TEST_F(StatementPrinting, ARunTellsItsNoticeThroughTheCallersSinkOnly) {
  std::vector<Aviso> avisos;
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, [&avisos](const Aviso& a) {
    avisos.push_back(a);
    return 1;
  }, true);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].via, Aviso::Via::Tipo);
  EXPECT_EQ(avisos[0].tipo, TipoMensagem::Aviso);
  EXPECT_TRUE(avisos[0].texto.startsWith(QStringLiteral("Não há emissão de comprovante")));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, {}, true);
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(StatementPrinting, ARunWithNothingToPrintSaysSo) {
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, ExibeAviso, true);
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não há emissão de comprovante para os rendimentos informados ou "
                                                   "somente existem rendimentos financeiros."));
}

TEST_F(StatementPrinting, ACompanyWithIn4AndOtherCodesGetsTwoStatements) {
  Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QStringLiteral("1708"), QStringLiteral("2000"));
  Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QStringLiteral("5952"), QStringLiteral("3000"));
  Imprime();
  ASSERT_EQ(m_saida.paginas.quantidade(), 2);
  const QString comum = Pagina(1), in4 = Pagina(2);
  EXPECT_TRUE(comum.contains(QStringLiteral("COMPROVANTE ANUAL DE RENDIMENTOS PAGOS OU"))) << comum.toStdString();
  EXPECT_TRUE(comum.contains(QStringLiteral("1708")));
  EXPECT_FALSE(comum.contains(QStringLiteral("5952")));
  EXPECT_TRUE(in4.contains(QStringLiteral("3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES"))) << in4.toStdString();
  EXPECT_TRUE(in4.contains(QStringLiteral("5952")));
  EXPECT_FALSE(in4.contains(QStringLiteral("1708")));
  EXPECT_TRUE(in4.contains(QStringLiteral("3.000,00")));
  EXPECT_EQ(m_naoImpressos, 0);
}

TEST_F(StatementPrinting, PageNumbersRestartForEachStatementAndContinuationPagesNameTheBeneficiary) {
  // Twelve months of many codes: the company's table runs over its first page.
  for (const char* codigo : {"1708", "3280", "1782", "1809", "3208"})
    Linha(kEmpresa, QStringLiteral("EMPRESA LONGA SA"), QString::fromLatin1(codigo), QStringLiteral("100"), 12);
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  Imprime();
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GE(paginas, 3);
  // The person comes first (kind 1), on one page; then the company over the rest.
  EXPECT_TRUE(Pagina(1).contains(QStringLiteral("Pág. 1")));
  EXPECT_FALSE(Pagina(1).contains(QStringLiteral("Beneficiário:")));
  EXPECT_TRUE(Pagina(2).contains(QStringLiteral("Pág. 1"))) << Pagina(2).toStdString();
  EXPECT_FALSE(Pagina(2).contains(QStringLiteral("Beneficiário:")));
  EXPECT_TRUE(Pagina(3).contains(QStringLiteral("Pág. 2"))) << Pagina(3).toStdString();
  EXPECT_TRUE(Pagina(3).contains(QStringLiteral("Beneficiário: 11.222.333/0001-81 EMPRESA LONGA SA")));
  EXPECT_TRUE(Pagina(3).contains(QStringLiteral("(Continuação)")));
}

// Rows that run over a page go on under the continuation header of their own table, and that
// header is never printed for the other table.
struct Continuacao {
  const char* caso;
  std::vector<const char*> codigos;
  const char* titulo;
  const char* colunas;
  const char* alheio;
};

class TableContinuation : public StatementPrinting, public ::testing::WithParamInterface<Continuacao> {};

TEST_P(TableContinuation, RowsGoOnUnderTheirTablesContinuationHeader) {
  for (const char* codigo : GetParam().codigos)
    Linha(kEmpresa, QStringLiteral("EMPRESA LONGA SA"), QString::fromLatin1(codigo), QStringLiteral("100"), 12);
  Imprime();
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GE(paginas, 2);
  const QString primeira = Pagina(1), segunda = Pagina(2);
  EXPECT_FALSE(primeira.contains(QStringLiteral("(Continuação)"))) << primeira.toStdString();
  EXPECT_TRUE(segunda.contains(QString::fromUtf8(GetParam().titulo))) << segunda.toStdString();
  EXPECT_TRUE(segunda.contains(QString::fromUtf8(GetParam().colunas))) << segunda.toStdString();
  EXPECT_FALSE(segunda.contains(QString::fromUtf8(GetParam().alheio))) << segunda.toStdString();
  EXPECT_TRUE(segunda.contains(QStringLiteral("Pág. 2")));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableContinuation,
    ::testing::Values(Continuacao{"Ordinary", {"1708", "3280", "1782", "1809", "3208"},
                                  "3. RENDIMENTO E IMPOSTO RETIDO NA FONTE (Continuação)",
                                  "Mês Código de retenção Descrição do rendimento Rendimento (R$) Imposto retido (R$)",
                                  "RELAÇÃO DE PAGAMENTOS E RETENÇÕES (Continuação)"},
                      Continuacao{"In4", {"5952", "5960", "5979", "5987", "3746"},
                                  "3. RELAÇÃO DE PAGAMENTOS E RETENÇÕES (Continuação)",
                                  "MÊS DO PAGAMENTO  CÓDIGO DA RETENÇÃO VALOR PAGO VALOR RETIDO",
                                  "RENDIMENTO E IMPOSTO RETIDO NA FONTE (Continuação)"}),
    [](const ::testing::TestParamInfo<Continuacao>& info) { return std::string(info.param.caso); });

TEST_F(StatementPrinting, AStatementThatReachesTheBatchLimitIsPrintedWholeAndTheNextOpensTheNextBatch) {
  for (const char* codigo : {"1708", "3280", "1782", "1809", "3208"})
    Linha(kEmpresa, QStringLiteral("EMPRESA LONGA SA"), QString::fromLatin1(codigo), QStringLiteral("100"), 12);
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  Linha(QStringLiteral("11222333000262"), QStringLiteral("OUTRA EMPRESA SA"), QStringLiteral("1708"), QStringLiteral("5"));
  // A batch of two pages: the company starts on the second and runs to the third.
  Imprime(QString(), 2);
  EXPECT_EQ(m_lotes, 1);
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GE(paginas, 4);
  EXPECT_EQ(m_primeiroLote, paginas - 1);
  EXPECT_TRUE(Pagina(paginas).contains(QStringLiteral("OUTRA EMPRESA SA")));
  EXPECT_TRUE(Pagina(paginas).contains(QStringLiteral("Pág. 1")));
  EXPECT_TRUE(Pagina(paginas - 1).contains(QStringLiteral("EMPRESA LONGA SA")));
}

TEST_F(StatementPrinting, OneBeneficiaryByItsNumberPrintsOnlyItsStatement) {
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QStringLiteral("1708"), QStringLiteral("2000"));
  Imprime(QStringLiteral("11.222.333/0001-81"));
  ASSERT_EQ(m_saida.paginas.quantidade(), 1);
  EXPECT_TRUE(Pagina(1).contains(QStringLiteral("EMPRESA BENEFICIARIA SA")));
}

TEST_F(StatementPrinting, AListThatCannotBeWrittenIsReportedNotSilentlyShort) {
  // A file where the folder should be: the list cannot be created; the user declines the retry.
  QDir().mkpath(m_pasta.dados());
  QFile bloqueio(m_pasta.dados() + QStringLiteral("/ErroImp"));
  ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
  bloqueio.close();
  m_caixa.responde(ResultadoMensagem::Nao);
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  Imprime();
  EXPECT_FALSE(m_termina);
  EXPECT_EQ(m_naoImpressos, 1);
  // The retry was asked; what the run tells of the list is left to its caller, which shows it.
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_TRUE(m_falhaLista.contains(QStringLiteral("está incompleta"))) << m_falhaLista.toStdString();
  EXPECT_FALSE(m_caixa.ultima().texto.contains(QStringLiteral("está incompleta")));
}

TEST_F(StatementPrinting, AListThatCouldNotBeWrittenIsToldAndItsReportSaysItIsIncomplete) {
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  // While the statements print, a folder takes the list's place: closing the list fails, as it
  // does on a full disk.
  const QString lista = TFoImprComprovante::ArquivoNaoImpressos();
  bool feito = false;
  m_saida.durante = [&] {
    if (std::exchange(feito, true)) return;
    QFile::remove(lista);
    ASSERT_TRUE(QDir().mkpath(lista + QStringLiteral("/ocupado")));
  };
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, ExibeAviso, true);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("Não foi possível gravar o arquivo ") + lista))
      << m_caixa.ultima().texto.toStdString();
  EXPECT_TRUE(m_caixa.ultima().texto.endsWith(QStringLiteral("A relação de comprovantes não impressos está incompleta.")));
  // The report follows all the same and says what it lacks.
  EXPECT_EQ(m_saida.chamadas, QStringList({QStringLiteral("tela"), QStringLiteral("tela")}));
  ASSERT_EQ(m_saida.paginas.quantidade(), 1);
  const QString relatorio = Pagina(1);
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Comprovantes de rendimentos não impressos")));
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Relação incompleta: não foi possível gravar o arquivo")))
      << relatorio.toStdString();
  EXPECT_TRUE(relatorio.contains(QStringLiteral("Beneficiários com os valores zerados: 1.")));
}

// A line of the list that cannot be written (a full disk) is told through the run's sink while
// the statements print, once, and not again when the run ends.
TEST_F(StatementPrinting, ALineOfTheListThatCannotBeWrittenIsToldWhileTheStatementsPrint) {
  Linha(kPessoa, QStringLiteral("PESSOA ANTERIOR"), QStringLiteral("0561"), QStringLiteral("1000"));
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  Linha(QStringLiteral("98765432100"), QStringLiteral("PESSOA POSTERIOR"), QStringLiteral("0561"),
        QStringLiteral("1000"));
  struct Falhas {
    Falhas()
        : gravacao(TFoImprComprovante::DefineGravacaoLista([](ArquivoTexto&, const QString&) { return false; })) {}
    ~Falhas() {
      TFoImprComprovante::DefineGravacaoLista(std::move(gravacao));
      relatorio::DefineObservadorTexto(std::move(observador));
    }
    TFoImprComprovante::GravacaoLista gravacao;
    relatorio::ObservadorTexto observador;
  } falhas;
  // Whether the statement after the one not printed was drawn yet.
  bool posteriorDesenhado = false;
  falhas.observador = relatorio::DefineObservadorTexto(
      [&](const relatorio::Relatorio& r, const QString& texto, const QRectF& caixa, const QRectF& ocupado) {
        if (falhas.observador) falhas.observador(r, texto, caixa, ocupado);
        if (texto.contains(QStringLiteral("PESSOA POSTERIOR"))) posteriorDesenhado = true;
      });
  std::vector<Aviso> avisos;
  std::vector<bool> duranteAImpressao;
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, [&](const Aviso& a) {
    avisos.push_back(a);
    duranteAImpressao.push_back(!posteriorDesenhado);
    return 1;
  }, true);
  EXPECT_TRUE(posteriorDesenhado);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_TRUE(duranteAImpressao[0]);
  EXPECT_EQ(avisos[0].tipo, TipoMensagem::Erro);
  EXPECT_EQ(avisos[0].texto, QStringLiteral("Não foi possível gravar o arquivo ") +
                                 TFoImprComprovante::ArquivoNaoImpressos() +
                                 QStringLiteral(". A relação de comprovantes não impressos está incompleta."));
  // The list of the run is not kept, and its report says what it lacks.
  EXPECT_EQ(m_saida.chamadas, QStringList({QStringLiteral("tela"), QStringLiteral("tela")}));
  EXPECT_TRUE(Pagina(1).contains(QStringLiteral("Beneficiários com os valores zerados: 1.")))
      << Pagina(1).toStdString();
  EXPECT_FALSE(Pagina(1).contains(QStringLiteral("529.982.247-25")));
}

// The disk fills after the first line of the list: the failure is told, and the complete list an
// earlier run wrote stays as it was, never replaced by the part this run could write.
TEST_F(StatementPrinting, AListThatFillsTheDiskLeavesTheEarlierListWhole) {
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  Linha(QStringLiteral("98765432100"), QStringLiteral("ZERADA POSTERIOR"), QStringLiteral("0561"), QStringLiteral("0"));
  QByteArray anterior;
  for (int i = 0; i < 15; ++i)
    anterior += QStringLiteral("111.444.777-%1;BENEFICIARIO ANTERIOR %2\r\n").arg(i, 2, 10, QChar(u'0')).arg(i).toLatin1();
  ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/ErroImp")));
  {
    QFile f(TFoImprComprovante::ArquivoNaoImpressos());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(anterior), anterior.size());
  }
  struct DiscoCheio {
    DiscoCheio()
        : disco(TFoImprComprovante::DefineGravacaoLista([this](ArquivoTexto& lista, const QString& linha) {
            // The first line reaches the disk; the next one finds it full, half written.
            if (linhas++ == 0) return disco(lista, linha);
            lista.gravaLinha(linha.left(5));
            return false;
          })) {}
    ~DiscoCheio() { TFoImprComprovante::DefineGravacaoLista(std::move(disco)); }
    TFoImprComprovante::GravacaoLista disco;
    int linhas = 0;
  } cheio;
  std::vector<Aviso> avisos;
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, [&](const Aviso& a) {
    avisos.push_back(a);
    return 1;
  }, true);
  EXPECT_EQ(cheio.linhas, 2);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_TRUE(avisos[0].texto.endsWith(QStringLiteral("A relação de comprovantes não impressos está incompleta.")));
  EXPECT_EQ(Lista().toLatin1(), anterior);
  EXPECT_EQ(QDir(m_pasta.dados() + QStringLiteral("/ErroImp")).entryList(QDir::Files), QStringList{"ImprComp.err"});
}

// Something another user planted as the list of statements not printed (in ErroImp, a folder of
// every user): the run never writes through it to the file it leads to; a link or another name is
// replaced by the run's list, a folder or a pipe stays, the list is told as not written (the retry
// declined) and its report says it is incomplete.
class PlantedStatementList : public StatementPrinting, public testing::WithParamInterface<arquivos_plantados::Caso> {};

TEST_P(PlantedStatementList, IsNeverWrittenThrough) {
  const arquivos_plantados::Tipo tipo = GetParam().tipo;
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  const QString lista = TFoImprComprovante::ArquivoNaoImpressos();
  ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/ErroImp")));
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(tipo, lista);
  m_caixa.responde(ResultadoMensagem::Nao);
  std::vector<Aviso> avisos;
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, [&](const Aviso& a) {
    avisos.push_back(a);
    return 1;
  }, true);
  if (arquivos_plantados::Removivel(tipo)) {
    EXPECT_TRUE(avisos.empty()) << avisos.front().texto.toStdString();
    alvo.ConfereSubstituido(lista);
    EXPECT_EQ(Lista(), QStringLiteral("529.982.247-25;ZERADO DA SILVA\r\n"));
  } else {
    ASSERT_FALSE(m_caixa.chamadas().empty());
    EXPECT_TRUE(m_caixa.chamadas().front().texto.contains(lista)) << m_caixa.chamadas().front().texto.toStdString();
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].texto.endsWith(QStringLiteral("A relação de comprovantes não impressos está incompleta.")))
        << avisos[0].texto.toStdString();
    // What stands there, said.
    EXPECT_TRUE(avisos[0].texto.contains(tipo == arquivos_plantados::Tipo::Pasta
                                             ? QStringLiteral("existe uma pasta com esse nome")
                                             : QStringLiteral("existe com esse nome um arquivo especial")))
        << avisos[0].texto.toStdString();
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, lista);
  }
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedStatementList, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

// A link planted in place of ErroImp, the list's folder: it goes itself, the list is written in a
// folder of the program's own, never where the link leads, and the run tells it.
TEST_F(StatementPrinting, ALinkInPlaceOfTheListsFolderIsReplacedAndTold) {
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  const QString pasta = m_pasta.dados() + QStringLiteral("/ErroImp");
  QDir(pasta).removeRecursively();
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(arquivos_plantados::TipoPasta::LinkParaPasta, pasta);
  std::vector<Aviso> avisos;
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, [&](const Aviso& a) {
    avisos.push_back(a);
    return 1;
  }, true);
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].tipo, TipoMensagem::Aviso);
  EXPECT_EQ(avisos[0].texto, QStringLiteral("No lugar da pasta %1 havia um link simbólico, que foi excluído para que a "
                                            "pasta fosse criada de novo.")
                                 .arg(pasta));
  EXPECT_TRUE(QFileInfo(pasta).isDir() && !QFileInfo(pasta).isSymLink());
  EXPECT_EQ(Lista(), QStringLiteral("529.982.247-25;ZERADO DA SILVA\r\n"));
  alvo.ConfereIntacto();
}

// The company's complementary text is typed on the statement page under the title of its codes:
// with IN4 codes the IN4 title, and it prints in box 4 of the IN4 statement.
struct CasoTextoPJ {
  const char* caso;
  std::vector<const char*> codigos;
  int paginas;
  int paginaDoTexto;
};

class CompanyText : public StatementPrinting, public ::testing::WithParamInterface<CasoTextoPJ> {};

TEST_P(CompanyText, PrintsOnTheStatementWhoseTitleItWasTypedUnder) {
  for (const char* codigo : GetParam().codigos)
    Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QString::fromLatin1(codigo), QStringLiteral("2000"));
  {
    TFrComprovante pagina;
    TContextoPagina contexto;
    contexto.declaracao = &m_tolv;
    pagina.Inicializa(contexto);
    pagina.PermiteGeracao(true);
    pagina.MostraFicha(705);
    ASSERT_TRUE(AtivaJanela(&pagina));
    auto* memo = pagina.findChild<TTolvMemo*>(QStringLiteral("edtInfComplPJ"));
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("TEXTO DIGITADO"));
    // Leaving the memo stores it.
    pagina.findChild<QLineEdit*>(QStringLiteral("edtNiBenef"))->setFocus();
    QCoreApplication::processEvents();
    pagina.Finaliza();
  }
  Imprime();
  ASSERT_EQ(m_saida.paginas.quantidade(), GetParam().paginas);
  for (int p = 1; p <= GetParam().paginas; ++p)
    EXPECT_EQ(Pagina(p).contains(QStringLiteral("TEXTO DIGITADO")), p == GetParam().paginaDoTexto) << "page " << p;
}

INSTANTIATE_TEST_SUITE_P(Codes, CompanyText,
                         ::testing::Values(CasoTextoPJ{"Ordinary", {"1708"}, 1, 1},
                                           CasoTextoPJ{"In4AndOrdinary", {"1708", "5952"}, 2, 2},
                                           CasoTextoPJ{"In4Only", {"5952"}, 1, 1}),
                         [](const ::testing::TestParamInfo<CasoTextoPJ>& info) { return std::string(info.param.caso); });

// The statement page prints as the menu's one-beneficiary statement does, whatever was printed
// before it in the session.
TEST_F(StatementPrinting, TheStatementPagePrintsTheResponsiblePersonsNameAsTheOneBeneficiaryStatement) {
  // A name keyed with an apostrophe is kept, flagged, as typed.
  m_tolv.GetResponsavel().GetNome().SetNomeComErro(QStringLiteral("ANA D'ÁVILA"));
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  TFrComprovante pagina;
  TContextoPagina contexto;
  contexto.declaracao = &m_tolv;
  pagina.Inicializa(contexto);
  pagina.PermiteGeracao(true);
  pagina.MostraFicha(700);
  const auto daPagina = [&] {
    m_saida.chamadas.clear();
    pagina.findChild<TTolvButton*>(QStringLiteral("btnImprimirComprovante"))->click();
    EXPECT_EQ(m_saida.chamadas, QStringList{QStringLiteral("tela")});
    return Pagina(1);
  };
  const QString antes = daPagina();
  EXPECT_TRUE(antes.contains(QStringLiteral("Ana D'avila"))) << antes.toStdString();
  // As the paper reads it.
  const QTemporaryDir pasta;
  const QString pdf = m_saida.TextoPdf(pasta.filePath(QStringLiteral("comprovante.pdf")));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Ana D'avila"))) << pdf.toStdString();
  // A run that turns the apostrophes into blanks, as the receipt's and the summary's rows say.
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, {}, true);
  EXPECT_TRUE(Pagina(1).contains(QStringLiteral("Ana D Avila"))) << Pagina(1).toStdString();
  EXPECT_EQ(daPagina(), antes);
  pagina.Finaliza();
}

TEST_F(StatementPrinting, PrintingTheSameBatchAgainListsNothingTwice) {
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  TFoImprComprovante impressao(m_tolv);
  impressao.Inicia(QString());
  m_saida.Visualiza(impressao.Relatorio());
  // The preview printing what it shows prepares the report again.
  m_saida.Imprime(impressao.Relatorio());
  EXPECT_EQ(m_saida.paginas.quantidade(), 1);
  EXPECT_TRUE(impressao.Termina());
  EXPECT_EQ(impressao.NaoImpressos(), 1);
  EXPECT_EQ(Lista(), QStringLiteral("529.982.247-25;ZERADO DA SILVA\r\n"));
}

// Every statement printed in one run reads the same as each printed alone: the walk reads the
// tables beside it, and each beneficiary must get its own lines, plans and blocks, no neighbour's.
TEST_F(StatementPrinting, EveryStatementOfARunReadsAsWhenPrintedAlone) {
  const QString outra = QStringLiteral("01234567890");
  Linha(kZerada, QStringLiteral("ZERADO DA SILVA"), QStringLiteral("0561"), QStringLiteral("0"));
  Linha(outra, QStringLiteral("BELTRANO SEM PLANO"), QStringLiteral("0561"), QStringLiteral("700"));
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("3533"), QStringLiteral("400"));
  Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QStringLiteral("1708"), QStringLiteral("2000"));
  Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QStringLiteral("5952"), QStringLiteral("3000"));
  const QStringList comandos = {
      // Two holdings of the person, one with two dependants, and one of a person with no line.
      QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '998877660001', 'OPERADORA UM')"),
      QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ) VALUES (1, '998877660001')"),
      QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (1, 1, '111444777', 123.45)"),
      QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (2, 1, '111444777', 50)"),
      QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (3, 1, '999888777', 75)"),
      QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) VALUES (1, 1, 'FILHA UM', 10)"),
      QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_VL_PAGO) VALUES (2, 1, 'FILHO DOIS', 20)"),
      // Two blocks of accumulated income of the person, one of another.
      QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN) "
                     "VALUES (1, '1', '111444777', 'TRABALHISTA', 'PROC-B', 900)"),
      QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN) "
                     "VALUES (2, '1', '111444777', 'PREVIDENCIARIA', 'PROC-A', 800)"),
      QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN) "
                     "VALUES (3, '1', '012345678', 'CIVIL', 'PROC-C', 600)"),
      // What was keyed on the statements: texts, a nature, a description, partial amounts.
      QStringLiteral("INSERT INTO COMPROVANTES_PF (NR_PF, Q2NT, INFO_COMPL) VALUES ('111444777', 'SALARIOS E ORDENADOS', "
                     "'TEXTO DO FULANO')"),
      QStringLiteral("INSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) VALUES ('012345678', 'TEXTO DO BELTRANO')"),
      QStringLiteral("INSERT INTO COMPENSAVEIS (NR_PF, COD_RETENCAO, REND_COMPENSAVEL, IRRF_COMPENSAVEL) "
                     "VALUES ('111444777', '3533', 150, 15)"),
      QStringLiteral("INSERT INTO COMPROVANTES_PJ (NR_PJ, COD_RETENCAO, MES, NAT_RENDIMENTO) "
                     "VALUES ('112223330001', '1708', '01', 'CONSULTORIA CONTABIL')"),
      QStringLiteral("INSERT INTO COMPROVANTES_PJ_COMPL (NR_PJ, INFO_COMPL, INFO_COMPL_IN4) "
                     "VALUES ('112223330001', 'TEXTO DA EMPRESA', 'TEXTO IN4 DA EMPRESA')")};
  m_pasta.roda(kBanco, comandos.join(QStringLiteral(";\n")));

  Imprime();
  const QList<QStringList> todas = [this] {
    QList<QStringList> paginas;
    for (int i = 1; i <= m_saida.paginas.quantidade(); ++i) paginas << m_saida.Linhas(i);
    return paginas;
  }();
  const QString tudo = [&todas] {
    QString t;
    for (const QStringList& p : todas) t += p.join(u'\n');
    return t;
  }();
  EXPECT_TRUE(tudo.contains(QStringLiteral("FILHO DOIS"))) << tudo.toStdString();
  EXPECT_TRUE(tudo.contains(QStringLiteral("PROC-A")));
  EXPECT_TRUE(tudo.contains(QStringLiteral("PROC-C")));
  for (const char* texto : {"SALARIOS E ORDENADOS", "TEXTO DO FULANO", "TEXTO DO BELTRANO", "CONSULTORIA CONTABIL",
                            "TEXTO DA EMPRESA", "TEXTO IN4 DA EMPRESA"})
    EXPECT_TRUE(tudo.contains(QString::fromLatin1(texto))) << texto;

  EsperaComoSozinhas(todas, {outra, kPessoa, kEmpresa});
}

// A run reads each line's judicial and exempt values from their own tables, where a statement
// printed alone reads them with the line: both print the same amounts and texts.
TEST_F(StatementPrinting, JudicialAndExemptValuesReadInARunAsWhenPrintedAlone) {
  const QString outra = QStringLiteral("01234567890");
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  Linha(outra, QStringLiteral("BELTRANO APOSENTADO"), QStringLiteral("3533"), QStringLiteral("700"));
  Linha(kEmpresa, QStringLiteral("EMPRESA BENEFICIARIA SA"), QStringLiteral("1708"), QStringLiteral("2000"));
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("3533"), QStringLiteral("400"));
  m_pasta.roda(
      kBanco,
      QStringList{
          QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_JAN, VL_DEDUCAO_PO_JAN, VL_RETIDO_JAN, "
                         "VL_DEPOSITO_MAR, VL_ANOATUAL_FEV, VL_ANOANTERIOR_MAI) VALUES (1, 5000, 50, 20, 30, 40, 60)"),
          QStringLiteral(
              "INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_ABR, VL_DAC_JUN, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) "
              "VALUES (1, 321.5, 12.25, 77, 'PREMIO DE TESTE')"),
          QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_JAN, VL_ANUAL_LUCDIV) VALUES (2, 654.3, 88)"),
          QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_JAN, VL_DEPOSITO_JAN) VALUES (3, 900, 90)"),
          QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_JAN) VALUES (4, 111)")}
          .join(QStringLiteral(";\n")));

  Imprime();
  QList<QStringList> todas;
  for (int i = 1; i <= m_saida.paginas.quantidade(); ++i) todas << m_saida.Linhas(i);
  QString tudo;
  for (const QStringList& p : todas) tudo += p.join(u'\n') + u'\n';
  // The person's two lines' exempt amounts add up (321,50 + 111,00); the judicial income and deposit
  // are told in the complementary text.
  for (const char* texto : {"PREMIO DE TESTE", "432,50", "12,25", "654,30", "88,00", "R$ 5.000,00", "R$ 30,00"})
    EXPECT_TRUE(tudo.contains(QString::fromLatin1(texto))) << texto << "\n" << tudo.toStdString();

  EsperaComoSozinhas(todas, {outra, kPessoa, kEmpresa});
}

TEST_F(StatementPrinting, APersonKnownOnlyFromAccumulatedIncomeIsPrintedWithItsName) {
  m_pasta.roda(kBanco, QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                                      "VL_RENDIME_JAN) VALUES (1, '1', '111444777', 'TRABALHISTA', 'PROC-1', 900)"));
  m_pasta.roda(kBanco, QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'SICRANO SO ACUMULADO' "
                                      "WHERE IN_PF_PJ = '1' AND NR_PF_PJ = '111444777'"));
  for (const QString& beneficiario : {kPessoa, QString()}) {
    m_saida.paginas.limpa();
    Imprime(beneficiario);
    ASSERT_EQ(m_saida.paginas.quantidade(), 1) << beneficiario.toStdString();
    const QString pagina = Pagina(1);
    EXPECT_TRUE(pagina.contains(QStringLiteral("SICRANO SO ACUMULADO"))) << pagina.toStdString();
    EXPECT_TRUE(pagina.contains(QStringLiteral("PROC-1")));
    EXPECT_TRUE(pagina.contains(QStringLiteral("Rendimentos recebidos acumuladamente")));
  }
}

// On paper, as in the preview: box 7's text (in pixels of the page) at its size, every caption on
// its line, a person's and a company's statement alike, and the list of those not printed.
TEST_F(StatementPrinting, TextsKeepTheirSizeAndBoxesOnPaper) {
  QString nome = QStringLiteral("BENEFICIARIO");
  while (nome.size() < 150) nome += QStringLiteral(" DA SILVA PEREIRA DOS SANTOS");
  nome = nome.left(150).trimmed();
  Linha(kZerada, nome, QStringLiteral("0561"), QStringLiteral("0"));
  Linha(kPessoa, nome, QStringLiteral("0561"), QStringLiteral("50000000000.00"), 12);
  Linha(kEmpresa, nome, QStringLiteral("1708"), QStringLiteral("2000"), 3);
  Linha(kEmpresa, nome, QStringLiteral("5952"), QStringLiteral("3000"));
  m_pasta.roda(
      kBanco,
      QStringList{
          QStringLiteral("INSERT INTO COMPROVANTES_PF (NR_PF, Q2NT, INFO_COMPL) VALUES ('111444777', 'SALARIOS', "
                         "'ONZE LETRAS')"),
          QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                         "VL_RENDIME_JAN) VALUES (1, '1', '111444777', 'TRABALHISTA', 'PROC-B', 900)"),
          QStringLiteral("INSERT INTO COMPROVANTES_PJ (NR_PJ, COD_RETENCAO, MES, NAT_RENDIMENTO) "
                         "VALUES ('112223330001', '1708', '01', 'CONSULTORIA CONTABIL E ASSESSORIA TRIBUTARIA "
                         "PRESTADA EM TODOS OS MESES DO ANO')"),
          QStringLiteral("INSERT INTO COMPROVANTES_PJ_COMPL (NR_PJ, INFO_COMPL, INFO_COMPL_IN4) "
                         "VALUES ('112223330001', 'TEXTO DA EMPRESA', 'TEXTO IN4')")}
          .join(QStringLiteral(";\n")));
  Imprime();
  ASSERT_EQ(m_saida.paginas.quantidade(), 3);
  ConferenciaImpressao::Confere(m_saida.paginas, QStringLiteral("comprovantes"));
  // The last report of a run is the list of those not printed.
  TFoImprComprovante::ImprimirComprovantes(m_tolv, QString(), true, ExibeAviso, true);
  ASSERT_TRUE(Pagina(1).contains(QStringLiteral("Comprovantes de rendimentos não impressos"))) << Pagina(1).toStdString();
  ConferenciaImpressao::Confere(m_saida.paginas, QStringLiteral("comprovantes não impressos"));
}

// The margin of the statements' paper, top and bottom (10 mm in 1/96 inch).
constexpr qreal kMargem = 10 / 25.4 * 96;

// The drawn text that starts with `inicio`, on the paper; nullptr when none.
const TextoDesenhado* TextoQueComeca(const Desenho& desenho, const QString& inicio) {
  for (const TextoDesenhado& t : desenho.textos)
    if (t.texto.startsWith(inicio)) return &t;
  return nullptr;
}

// The frame that holds a drawn text's first line, the smallest; an empty rectangle when none.
QRectF MolduraDe(const Desenho& desenho, const TextoDesenhado& texto) {
  QRectF achada;
  for (const QRectF& m : desenho.molduras)
    if (m.contains(texto.primeiraLinha.adjusted(0.5, 0.5, -0.5, -0.5)) &&
        (achada.isNull() || m.width() * m.height() < achada.width() * achada.height()))
      achada = m;
  return achada;
}

// A complementary text as typed, paragraphs between CR LF, that box 7 or box 4 draws in `linhas`
// lines: a sentence that wraps, a word without a blank wider than the box, short lines; its last
// line "FIM".
QStringList Paragrafos(int linhas) {
  QStringList p;
  int restantes = linhas;
  if (restantes >= 3) {
    QString frase;
    while (frase.size() < 150) frase += QStringLiteral("UMA FRASE QUE PASSA DA LARGURA DO QUADRO ");
    p << frase.trimmed();
    restantes -= 2;
  }
  if (restantes >= 3) {
    p << QString(170, u'W');
    restantes -= 2;
  }
  while (restantes > 1) p << QStringLiteral("LINHA %1").arg(linhas - --restantes);
  p << QStringLiteral("FIM");
  return p;
}

// The text as an SQL expression of the database's characters.
QString EmSql(const QStringList& paragrafos) {
  return u'\'' + paragrafos.join(QStringLiteral("' || ASCII_CHAR(13) || ASCII_CHAR(10) || '")) + u'\'';
}

struct Complementar {
  const char* caso;
  const char* beneficiario;
  const char* codigo;
  // The text's table and column (%1 the text, %2 the beneficiary's key in it).
  const char* tabela;
};

class ComplementaryText : public StatementPrinting, public ::testing::WithParamInterface<Complementar> {
 protected:
  // The statement printed with a text of `linhas` lines, checked.
  void Confere(int linhas) {
    SCOPED_TRACE(linhas);
    const Complementar& caso = GetParam();
    const QString ni = QString::fromLatin1(caso.beneficiario);
    const QStringList paragrafos = Paragrafos(linhas);
    // As drawn: in the box's font and width.
    QFont courier(QStringLiteral("Courier New"));
    courier.setPixelSize(11);
    const qreal largura = (215.9 - 21.0) / 25.4 * 96.0 - 8;
    {
      const QString texto = paragrafos.join(u'\n');
      const bool quebraPalavra = relatorio::QuebraTexto(courier, texto, largura).quebraPalavra;
      ASSERT_EQ(relatorio::LinhasQuebradas(courier, texto, largura, quebraPalavra).size(), linhas);
    }
    const QString tabela = QString::fromLatin1(caso.tabela);
    m_pasta.roda(kBanco, QStringLiteral("DELETE FROM ") + tabela.section(u' ', 2, 2));
    m_pasta.roda(kBanco, tabela.arg(EmSql(paragrafos), ni.left(ni.size() == 11 ? 9 : 12)));
    Imprime();
    ConfereMolduras(m_saida.paginas, QStringLiteral("comprovantes"), 0, kMargem);
    // The box whole on one page (moved to the next with the rest when the first had no room).
    Desenho desenho;
    const TextoDesenhado* texto = nullptr;
    for (int n = 1; n <= m_saida.paginas.quantidade() && !texto; ++n) {
      desenho = DesenhoDaPagina(m_saida.paginas.pagina(n));
      texto = TextoQueComeca(desenho, paragrafos.first());
    }
    ASSERT_TRUE(texto) << Pagina(1).toStdString();
    // A person's statement adds its own notes after what was typed.
    EXPECT_TRUE(texto->texto.trimmed().endsWith(QStringLiteral("FIM"))) << texto->texto.toStdString();
    const QRectF moldura = MolduraDe(desenho, *texto);
    ASSERT_FALSE(moldura.isNull());
    // Its last line whole inside, with room under it; the frame no taller than the lines need.
    EXPECT_LE(texto->ocupado.bottom(), moldura.bottom() - 3);
    if (relatorio::LinhasQuebradas(courier, texto->texto, largura, false).size() <= 3) {
      EXPECT_DOUBLE_EQ(moldura.height(), 56);
    } else {
      EXPECT_LE(moldura.height(), texto->ocupado.height() + 8 + 1);
    }
    // The next box starts under the frame, on its page or the next.
    const TextoDesenhado* responsavel = TextoQueComeca(desenho, ni.size() == 11 ? QStringLiteral("8. Responsável")
                                                                                 : QStringLiteral("5. RESPONSÁVEL"));
    if (responsavel) {
      EXPECT_GE(responsavel->ocupado.top(), moldura.bottom());
    }
  }
};

// Box 7 of a person's statement and box 4 of a company's (ordinary and IN4), with texts of 1 to 15
// lines: the frame is as tall as the text's lines, each of them inside it, nothing struck through
// by its rule; three lines or fewer keep the box of 48 pixels in its frame of 56.
TEST_P(ComplementaryText, EveryLineStaysInsideTheFrame) {
  const Complementar& caso = GetParam();
  Linha(QString::fromLatin1(caso.beneficiario), QStringLiteral("BENEFICIARIO DE TESTE"), QString::fromLatin1(caso.codigo),
        QStringLiteral("1000"));
  for (int linhas = 1; linhas <= 15; ++linhas) Confere(linhas);
}

INSTANTIATE_TEST_SUITE_P(
    OneToFifteenLines, ComplementaryText,
    ::testing::Values(Complementar{"Person", "11144477735", "0561",
                                   "INSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) VALUES ('%2', %1)"},
                      Complementar{"Company", "11222333000181", "1708",
                                   "INSERT INTO COMPROVANTES_PJ_COMPL (NR_PJ, INFO_COMPL) VALUES ('%2', %1)"},
                      Complementar{"In4", "11222333000181", "5952",
                                   "INSERT INTO COMPROVANTES_PJ_COMPL (NR_PJ, INFO_COMPL_IN4) VALUES ('%2', %1)"}),
    [](const ::testing::TestParamInfo<Complementar>& info) { return std::string(info.param.caso); });

// Health plans with many dependants make a text taller than a page: it goes on in a frame of its
// own on the next pages, never cut, never over the footer, every dependant once; the person
// responsible follows its last piece.
TEST_F(StatementPrinting, AComplementaryTextTallerThanAPageGoesOnOnTheNextPages) {
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  constexpr int kDependentes = 120;
  m_pasta.roda(
      kBanco,
      QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '660000000001', "
                     "'OPERADORA DE PLANOS DE SAUDE COM UM NOME EMPRESARIAL LONGO QUE OCUPA A LINHA TODA DO QUADRO');\n"
                     "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, "
                     "'2', '660000000001', '123456');\n"
                     "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES "
                     "(1, 1, '1', '111444777', 100);\n") +
          Repete(1, kDependentes,
                 QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                                "TPD_VL_PAGO) VALUES (:I, 1, 'DEPENDENTE ' || LPAD(:I, 3, '0'), '20050412', '04', "
                                ":I);")));
  Imprime();
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GE(paginas, 2);
  ConfereMolduras(m_saida.paginas, QStringLiteral("comprovantes"), 0, kMargem);
  QString tudo;
  int responsaveis = 0;
  for (int n = 1; n <= paginas; ++n) {
    const relatorio::PaginaRelatorio pagina = m_saida.paginas.pagina(n);
    const Desenho desenho = DesenhoDaPagina(pagina);
    // The footer: nothing of the page reaches it.
    const TextoDesenhado* rodape = TextoQueComeca(desenho, QStringLiteral("Pág. "));
    ASSERT_TRUE(rodape) << n;
    for (const TextoDesenhado& t : desenho.textos) {
      if (t.ocupado.top() >= rodape->ocupado.top() - 4) continue;
      EXPECT_LE(t.ocupado.bottom(), rodape->ocupado.top() - 2) << n << ": " << t.texto.left(60).toStdString();
      tudo += t.texto + u'\n';
      if (t.texto.startsWith(QStringLiteral("8. Responsável"))) {
        ++responsaveis;
        EXPECT_EQ(n, paginas);
      }
    }
  }
  EXPECT_EQ(responsaveis, 1);
  for (int i = 1; i <= kDependentes; ++i)
    EXPECT_EQ(tudo.count(QStringLiteral("DEPENDENTE %1 ").arg(i, 3, 10, QLatin1Char('0'))), 1) << i;
  EXPECT_EQ(tudo.count(QStringLiteral("Valor pago no ano referente ao titular")), 1);
}

// Health plans whose dependants' rows go on past a page: the column heads (under "Valor pago no ano
// referente aos dependentes:") never end a page without the first row under them, and the box that
// goes on on the next page shows them again, under "(continuação)", above its rows. Every
// dependant once, the footer never reached.
struct PlanoLongo {
  const char* caso;
  int linhasDigitadas;  // the typed text before the notes
  int dependentes;
  // The heads go to the next page with the first row; the pieces whose rows they head again.
  bool levadas;
  int repeticoes;
};

class HealthPlanDependants : public StatementPrinting, public ::testing::WithParamInterface<PlanoLongo> {};

TEST_P(HealthPlanDependants, ColumnHeadsStayWithTheirRowsAndRepeatOnTheNextPage) {
  const PlanoLongo& caso = GetParam();
  Linha(kPessoa, QStringLiteral("FULANO DE TAL"), QStringLiteral("0561"), QStringLiteral("1000"));
  QString script =
      QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', '660000000001', "
                     "'OPERADORA DE PLANOS DE SAUDE');\n"
                     "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, "
                     "'2', '660000000001', '123456');\n"
                     "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES "
                     "(1, 1, '1', '111444777', 100);\n") +
      Repete(1, caso.dependentes,
             QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                            "TPD_VL_PAGO) VALUES (:I, 1, 'DEPENDENTE ' || LPAD(:I, 3, '0'), '20050412', '04', :I);"));
  if (caso.linhasDigitadas > 0) {
    QStringList digitadas;
    for (int i = 1; i <= caso.linhasDigitadas; ++i) digitadas << QStringLiteral("NOTA %1").arg(i);
    script += QStringLiteral("\nINSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) VALUES ('111444777', %1);").arg(EmSql(digitadas));
  }
  m_pasta.roda(kBanco, script);
  Imprime();
  const int paginas = m_saida.paginas.quantidade();
  ASSERT_GE(paginas, 2);
  ConfereMolduras(m_saida.paginas, QStringLiteral("comprovantes"), 0, kMargem);
  // Where the user reads it: at a printer's resolution and in the PDF the program writes.
  ConferenciaImpressao::Confere(m_saida.paginas, QStringLiteral("comprovantes"), paginas);
  const auto cabeca = [](const QString& linha) {
    return linha.contains(QStringLiteral("referente aos dependentes")) || linha.simplified() == QStringLiteral("CPF Nome Valor");
  };
  const auto dependente = [](const QString& linha) { return linha.contains(QStringLiteral("DEPENDENTE ")); };
  QStringList todas;
  int repetidas = 0;
  bool levadas = false;
  for (int n = 1; n <= paginas; ++n) {
    SCOPED_TRACE(n);
    const Desenho desenho = DesenhoDaPagina(m_saida.paginas.pagina(n));
    const TextoDesenhado* rodape = TextoQueComeca(desenho, QStringLiteral("Pág. "));
    ASSERT_TRUE(rodape);
    const TextoDesenhado* pedaco = nullptr;
    for (const TextoDesenhado& t : desenho.textos) {
      if (t.ocupado.top() < rodape->ocupado.top() - 4) {
        EXPECT_LE(t.ocupado.bottom(), rodape->ocupado.top() - 2);
      }
      if (t.texto.contains(QStringLiteral("planos de saúde")) || t.texto.contains(QStringLiteral("DEPENDENTE ")) ||
          t.texto.startsWith(QStringLiteral("NOTA")))
        pedaco = &t;
    }
    if (!pedaco) continue;
    QStringList linhas = pedaco->texto.split(u'\n');
    while (!linhas.isEmpty() && linhas.last().trimmed().isEmpty()) linhas.removeLast();
    ASSERT_FALSE(linhas.isEmpty());
    // The heads never last on a page while rows follow.
    if (n < paginas) {
      EXPECT_FALSE(cabeca(linhas.last())) << linhas.last().toStdString();
    }
    // Rows on a later page come under the heads again, under "(continuação)".
    const auto primeiraLinha = std::find_if(linhas.begin(), linhas.end(), [](const QString& l) { return !l.trimmed().isEmpty(); });
    if (n > 1) {
      EXPECT_TRUE(cabeca(*primeiraLinha)) << "rows without their heads: " << primeiraLinha->toStdString();
    }
    if (n > 1 && cabeca(*primeiraLinha) && !todas.contains(*primeiraLinha)) levadas = true;
    if (n > 1 && cabeca(*primeiraLinha) && todas.contains(*primeiraLinha)) {
      ++repetidas;
      const TextoDesenhado* continuacao = TextoQueComeca(desenho, QStringLiteral("(continuação)"));
      ASSERT_TRUE(continuacao);
      EXPECT_LE(continuacao->ocupado.bottom(), pedaco->ocupado.top());
      linhas.erase(linhas.begin(), std::find_if(linhas.begin(), linhas.end(), dependente));
    }
    todas << linhas;
  }
  EXPECT_EQ(levadas, caso.levadas);
  EXPECT_EQ(repetidas, caso.repeticoes);
  for (int i = 1; i <= caso.dependentes; ++i)
    EXPECT_EQ(todas.filter(QStringLiteral("DEPENDENTE %1 ").arg(i, 3, 10, QLatin1Char('0'))).size(), 1) << i;
  EXPECT_EQ(todas.filter(QStringLiteral("CPF")).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, HealthPlanDependants,
    ::testing::Values(PlanoLongo{"FirstRowUnderTheHeadsAtTheFoot", 11, 55, false, 1},
                      PlanoLongo{"ColumnHeadsAtTheFoot", 13, 55, true, 0},
                      PlanoLongo{"RowsOverThreePages", 5, 120, false, 2}),
    [](const ::testing::TestParamInfo<PlanoLongo>& info) { return std::string(info.param.caso); });

// A typed text taller than what is left of the statement's first page: it starts there, under
// the boxes above it, and fills the page; each piece on a later page repeats the box's title and
// says under it that the box goes on. Every line once, in order; the person responsible follows
// the last piece.
struct TextoAlto {
  Complementar quadro;
  int linhas;
};

class TallComplementaryText : public StatementPrinting, public ::testing::WithParamInterface<TextoAlto> {};

TEST_P(TallComplementaryText, StartsOnItsPageAndEachLaterPieceSaysItContinues) {
  const TextoAlto& caso = GetParam();
  const QString ni = QString::fromLatin1(caso.quadro.beneficiario);
  const bool pessoa = ni.size() == 11;
  Linha(ni, QStringLiteral("BENEFICIARIO DE TESTE"), QString::fromLatin1(caso.quadro.codigo), QStringLiteral("1000"));
  QStringList linhas;
  for (int i = 1; i <= caso.linhas; ++i) linhas << QStringLiteral("L%1").arg(i, 3, 10, QLatin1Char('0'));
  m_pasta.roda(kBanco, QString::fromLatin1(caso.quadro.tabela).arg(EmSql(linhas), ni.left(pessoa ? 9 : 12)));
  Imprime();
  ASSERT_GE(m_saida.paginas.quantidade(), 2);
  ConfereMolduras(m_saida.paginas, QStringLiteral("comprovantes"), 0, kMargem);
  const QString titulo = pessoa ? QStringLiteral("7. Informações Complementares") : QStringLiteral("4. INFORMAÇÕES COMPLEMENTARES");
  const QString responsavel = pessoa ? QStringLiteral("8. Responsável") : QStringLiteral("5. RESPONSÁVEL");
  // One line of the box's text, in its font.
  QFont courier(QStringLiteral("Courier New"));
  courier.setPixelSize(11);
  const qreal linha = QFontMetricsF(courier, &relatorio::DispositivoMedida()).lineSpacing();
  QStringList desenhadas;
  int primeira = 0;
  int responsaveis = 0;
  for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) {
    SCOPED_TRACE(n);
    const Desenho desenho = DesenhoDaPagina(m_saida.paginas.pagina(n));
    const TextoDesenhado* pedaco = nullptr;
    for (const TextoDesenhado& t : desenho.textos)
      if (t.texto.startsWith(u'L') && linhas.contains(t.texto.section(u'\n', 0, 0))) pedaco = &t;
    if (pedaco) {
      if (!primeira) primeira = n;
      desenhadas << pedaco->texto.split(u'\n');
      const QRectF moldura = MolduraDe(desenho, *pedaco);
      ASSERT_FALSE(moldura.isNull());
      const TextoDesenhado* cabeca = TextoQueComeca(desenho, titulo);
      ASSERT_TRUE(cabeca);
      EXPECT_LE(cabeca->ocupado.bottom(), moldura.top());
      const TextoDesenhado* continuacao = TextoQueComeca(desenho, QStringLiteral("(continuação)"));
      EXPECT_EQ(continuacao == nullptr, n == 1);
      if (continuacao) {
        EXPECT_GE(continuacao->ocupado.top(), cabeca->ocupado.bottom() - 1);
        EXPECT_LE(continuacao->ocupado.bottom(), moldura.top());
      }
      // A piece the text goes on after fills its page down to the footer, less than a line short.
      const TextoDesenhado* rodape = TextoQueComeca(desenho, QStringLiteral("Pág. "));
      ASSERT_TRUE(rodape);
      EXPECT_LT(moldura.bottom(), rodape->ocupado.top());
      if (desenhadas.size() < linhas.size()) {
        EXPECT_LT(rodape->ocupado.top() - moldura.bottom(), 2 * linha);
      }
    }
    if (TextoQueComeca(desenho, responsavel)) {
      ++responsaveis;
      EXPECT_EQ(n, m_saida.paginas.quantidade());
      EXPECT_GE(desenhadas.size(), linhas.size());
    }
  }
  // On the statement's first page, under its other boxes.
  EXPECT_EQ(primeira, 1);
  EXPECT_EQ(responsaveis, 1);
  // A person's statement adds its own notes (none here but blank lines) after what was typed.
  ASSERT_GE(desenhadas.size(), linhas.size());
  EXPECT_EQ(desenhadas.mid(0, linhas.size()), linhas);
  for (const QString& resto : desenhadas.mid(linhas.size())) EXPECT_TRUE(resto.trimmed().isEmpty()) << resto.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Statements, TallComplementaryText,
    ::testing::Values(
        TextoAlto{{"PersonTallerThanTheRoomLeft", "11144477735", "0561",
                   "INSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) VALUES ('%2', %1)"}, 30},
        TextoAlto{{"PersonTallerThanAPage", "11144477735", "0561",
                   "INSERT INTO COMPROVANTES_PF (NR_PF, INFO_COMPL) VALUES ('%2', %1)"}, 150},
        TextoAlto{{"CompanyTallerThanTheRoomLeft", "11222333000181", "1708",
                   "INSERT INTO COMPROVANTES_PJ_COMPL (NR_PJ, INFO_COMPL) VALUES ('%2', %1)"}, 60},
        TextoAlto{{"In4TallerThanAPage", "11222333000181", "5952",
                   "INSERT INTO COMPROVANTES_PJ_COMPL (NR_PJ, INFO_COMPL_IN4) VALUES ('%2', %1)"}, 150}),
    [](const ::testing::TestParamInfo<TextoAlto>& info) { return std::string(info.param.quadro.caso); });

// A name of more than 75 characters takes a second line: box 1 of a person's statement grows from
// 55 to 75 pixels (its frame from 38 to 58); box 2 of a company's has a frame of 53 pixels (30
// with one line).
struct NomeLongo {
  const char* caso;
  const char* beneficiario;
  const char* codigo;
  bool declaranteLongo, beneficiarioLongo;
  qreal quadro1, quadro2;  // the frames' heights; 0: not on the statement
};

class SecondLineOfAName : public StatementPrinting, public ::testing::WithParamInterface<NomeLongo> {};

TEST_P(SecondLineOfAName, GrowsItsBoxAsTheLayoutSays) {
  const NomeLongo& c = GetParam();
  const QString longo = QStringLiteral("NOME EMPRESARIAL MUITO LONGO QUE PASSA DE SETENTA E CINCO CARACTERES E VAI "
                                       "PARA A SEGUNDA LINHA");
  // The beneficiary's own words, so that each box's name is found apart when both are long.
  const QString longoBeneficiario = QStringLiteral("BENEFICIARIO ") + longo;
  if (c.declaranteLongo) m_tolv.GetContribuinte().GetNome().SetValor(longo);
  Linha(QString::fromLatin1(c.beneficiario), c.beneficiarioLongo ? longoBeneficiario : QStringLiteral("BENEFICIARIO CURTO"),
        QString::fromLatin1(c.codigo), QStringLiteral("1000"));
  Imprime();
  ASSERT_EQ(m_saida.paginas.quantidade(), 1);
  ConfereMolduras(m_saida.paginas, QStringLiteral("comprovantes"), 0, kMargem);
  const Desenho desenho = DesenhoDaPagina(m_saida.paginas.pagina(1));
  const TextoDesenhado* nome1 = TextoQueComeca(desenho, m_tolv.GetContribuinte().GetNome().GetValor().left(20));
  ASSERT_TRUE(nome1);
  EXPECT_DOUBLE_EQ(MolduraDe(desenho, *nome1).height(), c.quadro1);
  if (c.quadro2 > 0) {
    const TextoDesenhado* nome2 =
        TextoQueComeca(desenho, c.beneficiarioLongo ? longoBeneficiario.left(20) : QStringLiteral("BENEFICIARIO CURTO"));
    ASSERT_TRUE(nome2);
    EXPECT_DOUBLE_EQ(MolduraDe(desenho, *nome2).height(), c.quadro2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SecondLineOfAName,
    ::testing::Values(NomeLongo{"PersonShortNames", "11144477735", "0561", false, false, 38, 0},
                      NomeLongo{"PersonLongDeclarant", "11144477735", "0561", true, false, 58, 0},
                      NomeLongo{"CompanyShortNames", "11222333000181", "1708", false, false, 38, 30},
                      NomeLongo{"CompanyLongDeclarant", "11222333000181", "1708", true, false, 58, 30},
                      NomeLongo{"CompanyLongBeneficiary", "11222333000181", "1708", false, true, 38, 53},
                      NomeLongo{"CompanyBothLong", "11222333000181", "1708", true, true, 58, 53},
                      // The IN4 statement prints the name whole, on its one line.
                      NomeLongo{"In4LongBeneficiary", "11222333000181", "5952", false, true, 38, 30}),
    [](const ::testing::TestParamInfo<NomeLongo>& info) { return std::string(info.param.caso); });

}  // namespace

namespace {

TEST(AccumulatedIncomeMonths, MonthsShowOneDecimalAndAreCappedAtWhatTheBoxHolds) {
  for (const auto& [meses, esperado] : {std::pair{"0", "0,0"}, std::pair{"12,5", "12,5"}, std::pair{"999,9", "999,9"},
                                        std::pair{"1000", "999,9"}, std::pair{"123456", "999,9"}}) {
    TQuadroRRA bloco;
    bloco.GetMeses().SetValor(QString::fromLatin1(meses));
    EXPECT_EQ(MesesRra(bloco), QString::fromLatin1(esperado)) << meses;
  }
}

}  // namespace

}  // namespace impressao_comprovantes_testes
