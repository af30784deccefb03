#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "nucleo/configuracao/TArquivoIni.h"
#include "plataforma/relatorio/FonteRelatorio.h"
#include "plataforma/relatorio/PaginasRelatorio.h"
#include "plataforma/relatorio/Relatorio.h"
#include "controles/ExibicaoErros.h"
#include "plataforma/integridade/TNumeroIntimacao.h"
#include "plataforma/integridade/TNumeroNotificacao.h"
#include "relatorios/ReciboTeste.h"
#include "plataforma/relatorio/SaidaRelatorio.h"
#include "relatorios/recibo/RelatorioRecibo.h"
#include "relatorios/recibo/TextosRecibo.h"
#include "suporte/ConferenciaImpressao.h"
#include "suporte/LeitorPaginas.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/VigiaTextos.h"

// Its own scope: the test programs are built several files to a unit.
namespace impressao_recibo_testes {

using namespace recibo_teste;
// The program's own Aviso may sit in the same unit.
using recibo_teste::Aviso;

namespace {

// The last message of every run in these tests, shown even when a file fails or the list is empty.
const QString kFim = QStringLiteral("Fim da Impressão.");
// Taken from the program's own message table, so the expectation follows any change to that text.
const QString kCorrompido = MensagemRecibo(EstadoRecibo::ReciboCorrompido);

// The printer: every job kept with its pages, as prepared.
class Impressora : public ISaidaRelatorio {
 public:
  // One printed job: lines per page for text checks, placed texts per page for position checks.
  struct Trabalho {
    QString titulo;
    std::vector<QStringList> linhas;
    std::vector<std::vector<LeitorPaginas::Texto>> textos;
    // Joins each page's lines with newlines and ends each page with one, so a search runs across
    // all pages of the job.
    QString Tudo() const {
      QString t;
      for (const QStringList& p : linhas) t += p.join(u'\n') + u'\n';
      return t;
    }
  };
  // Keeps the output that was installed before and puts it back on destruction, so fixtures can
  // nest without leaving this printer behind.
  Impressora() : m_anterior(InstalaSaidaRelatorio(this)) {}
  ~Impressora() override { InstalaSaidaRelatorio(m_anterior); }
  // The printing path must only call `Imprime`, so any preview fails the test at once.
  void Visualiza(relatorio::Relatorio&) override { ADD_FAILURE() << "the receipt is never previewed"; }
  // The watch is created before `preparaTudo` so it sees the whole layout, and `Verifica` runs
  // after it. A text wider than its box, or two texts that touch, fails the test before the job is
  // kept.
  bool Imprime(relatorio::Relatorio& rel) override {
    relatorio::PaginasRelatorio paginas(1000);
    relatorios_teste::VigiaSobreposicao vigia;
    rel.preparaTudo(paginas);
    vigia.Verifica();
    // Off by default, because this check is only wanted by the paper test.
    if (confereNoPapel) ConferenciaImpressao::Confere(paginas, rel.tituloDocumento(), 4);
    Trabalho t;
    t.titulo = rel.tituloDocumento();
    t.linhas = LeitorPaginas::LinhasDasPaginas(paginas);
    for (int p = 1; p <= paginas.quantidade(); ++p) t.textos.push_back(LeitorPaginas::Textos(paginas.pagina(p)));
    trabalhos.push_back(std::move(t));
    // The job just pushed has index `trabalhos.size() - 1`, so `aceita = {true, false}` lets the
    // receipt print and refuses the second job.
    return aceita.empty() || aceita[trabalhos.size() - 1];
  }
  QImage Logo() const override { return {}; }

  std::vector<Trabalho> trabalhos;
  // Indexed by job order; set it before printing and give it an entry for every job that will
  // come.
  std::vector<bool> aceita;  // per job; empty: every job prints
  // Each job also as a printer and a PDF file have it (ConferenciaImpressao).
  bool confereNoPapel = false;

 private:
  // Whatever `InstalaSaidaRelatorio` returned when this printer was installed.
  ISaidaRelatorio* m_anterior;
};

// Declared after `m_programa`, `m_impressora` is destroyed first, so the previous output is back
// before the temporary program folder goes.
class ReceiptPrinting : public ReceiptFolder {
 protected:
  void SetUp() override {
    // `ASSERT_TRUE` ends the test here if the INI value cannot be written, since no receipt could
    // be signed or read without it.
    ASSERT_TRUE(TArquivoIni::GravaString("Recibo", "BibliotecaAssinatura", CaminhoConstrucao(TOLV_VORSAK_FALSA)));
  }
  // Writes the default declaration and the given receipt, then prints the one declaration as a
  // list call (`false`, no name), the same way most tests here do.
  void Imprime(const Recibo& recibo) {
    GravaDeclaracao();
    GravaRecibo(recibo.Bytes());
    ImprimirRecibos({Declaracao()}, false, QString(), ExibeAviso);
  }
  // Texts of every message box shown so far, in the order shown; titles are read from `m_caixa`
  // directly where needed.
  QStringList Mensagens() const {
    QStringList r;
    for (const auto& c : m_caixa.chamadas()) r << c.texto;
    return r;
  }

  PastaProgramaTemp m_programa;
  Impressora m_impressora;
};

// The receipt of a declaration whose yearly totals are as wide as a line's amounts add up to and
// whose name is as long as the file holds: the printer's watch fails on a text wider than its box
// or two texts that touch.
TEST_F(ReceiptPrinting, TheWidestTotalsAndNameFitTheirBoxes) {
  // Grows the name 28 characters at a time, from 7 to 147 and then 175, cuts it to 150 and drops
  // any trailing space the cut leaves.
  QByteArray nome = "PADARIA";
  while (nome.size() < 150) nome += " DA SILVA PEREIRA DOS SANTOS";
  nome = nome.left(150).trimmed();
  const QByteArray maximo = "9999999999999|";
  QByteArray rendimentos = "RTRT|", retidos = "RTIRF|";
  for (int m = 0; m < 13; ++m) {
    rendimentos += maximo;
    retidos += maximo;
  }
  // The field after the company name in `DECPJ` is the nature, `0` here, which `ReceiptNature`
  // varies.
  GravaDeclaracao(Linhas({"TOLV|2014|2013|N||F8UCL6S|", "RESPO|22233344405|MARIA|61|33334444|||MARIA@PADARIA.COM.BR|",
                          ("DECPJ|11444777000161|" + nome + "|0|11144477735|N|S|S|S|S|S|N||").constData(), "IDREC|0561|",
                          ("BPFDEC|01234567890|" + nome + "|20130510|").constData(), rendimentos.constData(),
                          retidos.constData(), "FIMTOLV|"}));
  GravaRecibo(Recibo().Bytes());
  ImprimirRecibos({Declaracao()}, false, QString(), ExibeAviso);
  // Asserted rather than expected, so indexing the first job below never runs on an empty list.
  ASSERT_FALSE(m_impressora.trabalhos.empty());
  const QString texto = m_impressora.trabalhos[0].Tudo();
  EXPECT_TRUE(texto.contains(QStringLiteral("1.299.999.999.999,87"))) << texto.toStdString();
}

// Builds a notice line of the given type. The cases below use type 1 for a fine alone, 4 for a
// summons alone and 6 for both.
QByteArray ComAviso(char tipo, const QByteArray& marcador = "<V01>") {
  recibo_teste::Aviso a;
  a.tipo = tipo;
  a.marcador = marcador;
  return a.Linha();
}

// The receipt of the widest totals and longest name, with a notice, a summons and pending years,
// and its payment form, as a printer and a PDF file have them: every text at its font's size
// and within its box there.
TEST_F(ReceiptPrinting, TextsKeepTheirSizeAndBoxesOnPaper) {
  QByteArray nome = "PADARIA";
  while (nome.size() < 150) nome += " DA SILVA PEREIRA DOS SANTOS";
  nome = nome.left(150).trimmed();
  QByteArray rendimentos = "RTRT|", retidos = "RTIRF|";
  for (int m = 0; m < 13; ++m) {
    rendimentos += "9999999999999|";
    retidos += "9999999999999|";
  }
  GravaDeclaracao(Linhas({"TOLV|2014|2013|N||F8UCL6S|", "RESPO|22233344405|MARIA|61|33334444|||MARIA@PADARIA.COM.BR|",
                          ("DECPJ|11444777000161|" + nome + "|0|11144477735|N|S|S|S|S|S|N||").constData(), "IDREC|0561|",
                          ("BPFDEC|01234567890|" + nome + "|20130510|").constData(), rendimentos.constData(),
                          retidos.constData(), "FIMTOLV|"}));
  Recibo recibo;
  // Type 6 gives both a notice and a summons, and `vc` adds pending years, so every optional block
  // is on the pages at once.
  recibo.nc = ComAviso('6');
  recibo.vc = QByteArray("VC 220102011;12009;220082007;");
  GravaRecibo(recibo.Bytes());
  // Set before printing, so both jobs go through `ConferenciaImpressao` as well as the overlap
  // watch.
  m_impressora.confereNoPapel = true;
  ImprimirRecibos({Declaracao()}, false, QString(), ExibeAviso);
  // The notice brings the payment form as a second job after the receipt.
  ASSERT_EQ(m_impressora.trabalhos.size(), 2u);
}

// One printing case. A `CasoImpressao` with an empty `ajusta` prints the default receipt, and a
// non-empty `jorb` list expects a second job holding the payment form.
struct CasoImpressao {
  const char* nome;
  std::function<void(Recibo&)> ajusta;
  QStringList trabalhos;     // the jobs' titles, in order
  QStringList contem;        // texts of the receipt's pages
  QStringList naoContem;     // texts no page of the receipt holds
  QStringList jorb;          // texts of the payment form
};

class PrintedReceipt : public ReceiptPrinting, public testing::WithParamInterface<CasoImpressao> {};

// Each case prints through `Imprime` and must end with only the final message, so no case may
// raise an error box.
TEST_P(PrintedReceipt, PagesAndJobs) {
  const CasoImpressao& c = GetParam();
  Recibo recibo;
  if (c.ajusta) c.ajusta(recibo);
  Imprime(recibo);
  EXPECT_EQ(Mensagens(), QStringList{kFim});
  QStringList titulos;
  for (const auto& t : m_impressora.trabalhos) titulos << t.titulo;
  // Asserted, so the `[0]` and `[1]` reads below are in range: every case lists the receipt job,
  // and each case with form texts also lists `kJorbJob`.
  ASSERT_EQ(titulos, c.trabalhos);
  // Lines joined: a wrapped paragraph reads as one.
  const QString recibos = m_impressora.trabalhos[0].Tudo().replace(u'\n', u' ');
  for (const QString& t : c.contem) EXPECT_TRUE(recibos.contains(t)) << t.toStdString() << "\n" << recibos.toStdString();
  for (const QString& t : c.naoContem) EXPECT_FALSE(recibos.contains(t)) << t.toStdString();
  // The form is only read when texts are expected of it; a case with an empty list gives no check
  // of a second job.
  if (!c.jorb.isEmpty()) {
    const QString jorb = m_impressora.trabalhos[1].Tudo();
    for (const QString& t : c.jorb) EXPECT_TRUE(jorb.contains(t)) << t.toStdString() << "\n" << jorb.toStdString();
  }
}

const QString kReciboJob = QStringLiteral("Recibo de Entrega Tolv");
const QString kJorbJob = QStringLiteral("Jorb");

// The name lambda turns each case's `nome` into the test's name suffix. In the pending cases the
// groups of `vc` map as the expected texts show. The first group, `220102011`, gives Tolv x Jorb
// for 2010 and 2011, and the second, `12009`, gives ZEFRO x Tolv for 2009. The third, `220082007`,
// gives the rejected years 2008 and 2007, while `12011` alone yields the singular wording.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintedReceipt,
    testing::Values(
        CasoImpressao{"WithoutNotice", {}, {kReciboJob},
                      {"DECLARAÇÃO DO IMPOSTO RETIDO NA FONTE - Tolv 2014", "RECIBO DE ENTREGA", "Exercício: 2014",
                       "Ano-Calendário: 2013", "Tipo: Original", "CNPJ: 11.444.777/0001-61",
                       "Nome empresarial: PADARIA PAO D'AGUA LTDA", "01. Beneficiários PF   1", "02. Beneficiários PJ   0",
                       "03. Rendimentos tributáveis   R$ 2.500,01", "25. Imposto retido R$  0,00", "26. Beneficiários PF", "Nome: MARIA",
                       "CPF: 222.333.444-05", "DDD: (61) Telefone: 33334-444",
                       "em 15/03/2014 às 10:20:30", "Q1W2E3R4T5",
                       "O NÚMERO DO RECIBO desta declaração apresentada em 15/03/2014 às 10:20:30 é:",
                       "22.70.75.95.98-", "A partir de 22/03/2014, consulte o resultado", "Q1W2E3R4T5 Página: 1 de "},
                      {"PENDÊNCIAS:", "NOTIFICAÇÃO", "INTIMAÇÃO"},
                      {}},
        // The notice prints whenever the receipt carries one, pending years or not.
        CasoImpressao{"FineNoticeWithoutPendingYears", [](Recibo& r) { r.nc = ComAviso('1'); }, {kReciboJob, kJorbJob},
                      {"NOTIFICAÇÃO DE LANÇAMENTO- Tolv 2014", "MULTA (ICD x NM x 2% x 50%) 10.000,00 x 3 x 2% x 50%  ",
                       "IMPOSTO E CONTRIBUIÇÕES DECLARADOS - (ICD) R$ 10.000,00",
                       "PRAZO FINAL DA ENTREGA 30/04/2014", "DATA DA ENTREGA DA DECLARAÇÃO 15/03/2014",
                       "MULTA POR ATRASO NA ENTREGA DA DECLARAÇÃO A PAGAR R$ 123,45", "Código da receita: 2170",
                       "JOÃO DA SILVA - MATRIC. 123456", "AUDITOR-FISCAL DA BRENVALD - DELEGACIA DA BRENVALD",
                       "a importância de R$ 123,45"},
                      {"PENDÊNCIAS:", "INTIMAÇÃO - Tolv"},
                      {"PADARIA PAO D'AGUA LTDA", "10/04/2014", "11.444.777/0001-61", "2170", "15/04/2014", "61,73",
                       "0,00", "Tolv 2014", "Os valores constantes nos campos 07, 08, 09 e 10  estão expressos em Real."}},
        CasoImpressao{"SummonsOnly", [](Recibo& r) { r.nc = ComAviso('4'); }, {kReciboJob},
                      {"INTIMAÇÃO - Tolv 2014", "1 - IDENTIFICAÇÃO DO CONTRIBUINTE", "Nº INTIMAÇÃO",
                       "Quant. de beneficiários informados no ano-calendário 2009", "000000120",
                       "5 - INTIMAÇÃO", "Nome: JOÃO DA SILVA", "Matrícula: 123456", "https://www.bvd.gov.br/tolv2014 - "},
                      {"NOTIFICAÇÃO DE LANÇAMENTO"},
                      {}},
        CasoImpressao{"NoticeAndSummons", [](Recibo& r) { r.nc = ComAviso('6'); }, {kReciboJob, kJorbJob},
                      {"NOTIFICAÇÃO DE LANÇAMENTO- Tolv 2014", "MULTA (ICD x NM x 2% x 75%)", "INTIMAÇÃO - Tolv 2014",
                       "redução  de vinte  e cinco por cento"},
                      {},
                      {"2170", "61,73"}},
        CasoImpressao{"LateNoticeWithoutReduction", [](Recibo& r) { r.nc = ComAviso('3'); }, {kReciboJob, kJorbJob},
                      {"MULTA (ICD x NM x 2%)"},
                      {"redução  de vinte", "redução de cinqüenta"},
                      {"2170"}},
        CasoImpressao{"IncorrectInformation", [](Recibo& r) { r.nc = ComAviso('8'); }, {kReciboJob, kJorbJob},
                      {"DEMONSTRATIVO DE APURAÇÃO DA MULTA POR APRESENTAR DECLARAÇÃO INCORRETA",
                       "QTDE. DE INFORMAÇÕES OMITIDAS NA TOLV ORIGINAL 20",
                       "QTDE. DE GRUPOS DE 10 INFORMAÇÕES INCORRETAS (QG) 000002", "MULTA (QG * R$ 20,00)",
                       "DATA DA ENTREGA DA DECLARAÇÃO RETIFICADORA", "Código da receita: 0381"},
                      {"PRAZO FINAL DA ENTREGA", "30/04/2014"},
                      {"0381", "Os valores constantes nos campos 07, 08, 09 e 10  estão expressos em Real."}},
        CasoImpressao{"OneRejectedYear", [](Recibo& r) { r.vc = QByteArray("VC 0;0;12011;"); }, {kReciboJob},
                      {"PENDÊNCIAS:", "As seguintes pendências constam para o CNPJ 11.444.777/0001-61:",
                       "- declaração rejeitada para o ano-calendário: 2011;",
                       "Para regularizar as pendências acima indicadas"},
                      {"anos-calendário"},
                      {}},
        CasoImpressao{"SeveralYearsInEachGroup",
                      [](Recibo& r) { r.vc = QByteArray("VC 220102011;12009;220082007;"); }, {kReciboJob},
                      {"- declaração rejeitada para os anos-calendário: 2008, 2007;",
                       "- incidência no batimento Tolv x Jorb nos anos-calendário: 2010, 2011;",
                       "- incidência no batimento ZEFRO x Tolv no ano-calendário: 2009;"},
                      {},
                      {}}),
    [](const testing::TestParamInfo<CasoImpressao>& i) { return i.param.nome; });

// The funds block and the fund list print for the natures that administer funds only; a name of
// more than 70 characters goes on in a second line of the header.
struct CasoNatureza {
  // Test name suffix.
  const char* nome;
  // Written into `DECPJ` after the company name.
  QByteArray natureza;
  // Whether the funds block and the fund's CNPJ are expected on the pages.
  bool fundos;
};

class ReceiptNature : public ReceiptPrinting, public testing::WithParamInterface<CasoNatureza> {};

// The name is 88 characters, and the 70th falls inside "NORTE", so the header splits it mid-word:
// "...REGIOES NOR", then "TE E NORDESTE LTDA" on the next line.
TEST_P(ReceiptNature, FundsBlockAndLongName) {
  const QByteArray nome = "PADARIA E CONFEITARIA PAO D'AGUA DO PLANALTO CENTRAL E DAS REGIOES NORTE E NORDESTE LTDA";
  // The `FCI` and `BPFFCI` records give a fund whose CNPJ prints as 11.222.333/0001-81 when the
  // block prints at all.
  GravaDeclaracao(Linhas({"TOLV|2014|2013|N||F8UCL6S|", "RESPO|22233344405|MARIA|61|33334444|||M@P.COM.BR|",
                          QByteArray("DECPJ|11444777000161|" + nome + "|" + GetParam().natureza +
                                     "|11144477735|N|S|S|S|S|S|N||")
                              .constData(),
                          "FCI|11222333000181|", "BPFFCI|01234567890|ANA|", "FIMTOLV|"}));
  GravaRecibo(Recibo{}.Bytes());
  ImprimirRecibos({Declaracao()}, false, QString(), ExibeAviso);
  // Without a notice there is no payment form, so exactly one job.
  ASSERT_EQ(m_impressora.trabalhos.size(), 1u);
  const QString paginas = m_impressora.trabalhos[0].Tudo();
  EXPECT_EQ(paginas.contains(QStringLiteral("Fundos ou Clubes de Investimentos")), GetParam().fundos);
  EXPECT_EQ(paginas.contains(QStringLiteral("11.222.333/0001-81")), GetParam().fundos);
  // The header is looked for on the first page only.
  const QStringList primeira = m_impressora.trabalhos[0].linhas[0];
  const qsizetype i = primeira.indexOf(QStringLiteral("Nome empresarial: ") + QString::fromLatin1(nome.left(70)));
  ASSERT_GE(i, 0) << primeira.join(u'\n').toStdString();
  // Safe to read `i + 1` only because a header line must be followed by the rest of the name; the
  // assert above ensures `i` was found.
  EXPECT_EQ(primeira[i + 1], QString::fromLatin1(nome.mid(70)));
}

INSTANTIATE_TEST_SUITE_P(Natures, ReceiptNature,
                         testing::Values(CasoNatureza{"Nature0", "0", true}, CasoNatureza{"Nature1", "1", false},
                                         CasoNatureza{"Nature2", "2", false}, CasoNatureza{"Nature3", "3", true},
                                         CasoNatureza{"Nature8", "8", true}),
                         [](const testing::TestParamInfo<CasoNatureza>& i) { return i.param.nome; });

// With a notice the footer counts the pages less one and the last page has none.
TEST_F(ReceiptPrinting, FooterWithANoticeLeavesOutTheLastPage) {
  Recibo recibo;
  // Type 5 puts the summons on a page of its own after the notice, which is the page left out of
  // the count.
  recibo.nc = ComAviso('5');
  Imprime(recibo);
  ASSERT_FALSE(m_impressora.trabalhos.empty());
  const auto& paginas = m_impressora.trabalhos[0].linhas;
  const int total = int(paginas.size());
  // At least two numbered pages and the unnumbered last one, so the loop below checks more than
  // one footer.
  ASSERT_GE(total, 3);
  // With 4 pages, pages 1 to 3 read "Página: 1 de 3" to "Página: 3 de 3", and the 4th has no
  // footer.
  for (int p = 1; p < total; ++p)
    EXPECT_TRUE(paginas[size_t(p - 1)].join(u'\n').contains(QStringLiteral("Página: %1 de %2").arg(p).arg(total - 1)))
        << p;
  EXPECT_FALSE(paginas.back().join(u'\n').contains(QStringLiteral("Página:")));
  // The summons begins a page of its own, after the notice.
  EXPECT_TRUE(paginas.back().join(u'\n').contains(QStringLiteral("INTIMAÇÃO - Tolv 2014")));
}

// Where things stand: the header at the top, the receipt number centred, the officer's lines at
// their fixed places under the notice, the footer at the bottom.
TEST_F(ReceiptPrinting, PlacesOnThePage) {
  Recibo recibo;
  recibo.nc = ComAviso('1');
  Imprime(recibo);
  ASSERT_FALSE(m_impressora.trabalhos.empty());
  // Positions are the text baselines in page units; `Mm` turns millimetres into them.
  const auto& textos = m_impressora.trabalhos[0].textos;
  using relatorio::Mm;
  const auto* vantor = LeitorPaginas::Procura(textos[0], QStringLiteral("VANTOR"));
  ASSERT_TRUE(vantor);
  EXPECT_NEAR(vantor->base.x(), Mm(10), 2);
  EXPECT_LT(vantor->base.y(), Mm(16));
  // Keeps the first page that holds the receipt number, in case a later page repeats it.
  const LeitorPaginas::Texto* numero = nullptr;
  for (const auto& p : textos)
    if (!numero) numero = LeitorPaginas::Procura(p, QStringLiteral("22.70.75.95.98-"));
  ASSERT_TRUE(numero);
  // Between 70 and 90 mm from the left edge, which is how centring is checked without the text's
  // width.
  EXPECT_GT(numero->base.x(), Mm(70));
  EXPECT_LT(numero->base.x(), Mm(90));
  const auto* rodape = LeitorPaginas::Procura(textos[0], QStringLiteral("Página:"));
  ASSERT_TRUE(rodape);
  EXPECT_GT(rodape->base.y(), Mm(280));
  // The loop keeps the last page that holds the notice title, and the officer's lines are looked
  // for there.
  const std::vector<LeitorPaginas::Texto>* aviso = nullptr;
  for (const auto& p : textos)
    if (LeitorPaginas::Procura(p, QStringLiteral("NOTIFICAÇÃO DE LANÇAMENTO"))) aviso = &p;
  ASSERT_TRUE(aviso);
  const auto* titulo = LeitorPaginas::Procura(*aviso, QStringLiteral("Vantor"));
  const auto* auditor = LeitorPaginas::Procura(*aviso, QStringLiteral("JOÃO DA SILVA - MATRIC."));
  const auto* cargo = LeitorPaginas::Procura(*aviso, QStringLiteral("AUDITOR-FISCAL DA BRENVALD -"));
  ASSERT_TRUE(titulo && auditor && cargo);
  // Both officer lines start 21.2 mm right of the 10 mm margin.
  EXPECT_NEAR(auditor->base.x(), Mm(10 + 21.2), 2);
  EXPECT_NEAR(cargo->base.x(), Mm(10 + 21.2), 2);
  // Fixed distances on the notice page: 185.2 mm from the title down to the officer's name, then
  // 5.3 mm to the office line.
  EXPECT_NEAR(auditor->base.y() - titulo->base.y(), Mm(185.2), Mm(1.5));
  EXPECT_NEAR(cargo->base.y() - auditor->base.y(), Mm(5.3), Mm(1));
}

// A file without its receipt prints nothing: the failure's message, no question, then the end.
TEST_F(ReceiptPrinting, NoReceiptFilePrintsNothing) {
  // Only the declaration is written, so reading the receipt fails.
  GravaDeclaracao();
  ImprimirRecibos({Declaracao()}, false, QString(), ExibeAviso);
  EXPECT_TRUE(m_impressora.trabalhos.empty());
  // The failure shows the corrupt-receipt message and then the final one, with nothing in between.
  EXPECT_EQ(Mensagens(), (QStringList{kCorrompido, kFim}));
  // The failure box carries the error title, not an informational one.
  EXPECT_EQ(m_caixa.chamadas()[0].titulo, QStringLiteral("Erro"));
}

TEST_F(ReceiptPrinting, EmptyListOnlyEnds) {
  // An empty list prints nothing and shows only the final message.
  ImprimirRecibos({}, false, QString(), ExibeAviso);
  EXPECT_TRUE(m_impressora.trabalhos.empty());
  EXPECT_EQ(Mensagens(), QStringList{kFim});
}

// A failed file does not stop the next one; the single-file call takes the name given.
TEST_F(ReceiptPrinting, EachFileItsOwnTurn) {
  GravaDeclaracao();
  GravaRecibo(Recibo{}.Bytes());
  // Never written, so this entry fails while the next one still prints.
  const QString outra = m_pasta.filePath(QStringLiteral("OUTRA.DEC"));
  // Two messages: one for the failed entry and the final one.
  ImprimirRecibos({outra, ReciboArquivo()}, false, QString(), ExibeAviso);
  EXPECT_EQ(m_impressora.trabalhos.size(), 1u);
  EXPECT_EQ(Mensagens().size(), 2);
  EXPECT_EQ(Mensagens().last(), kFim);
  // Both records are cleared so the second call is judged alone.
  m_caixa.limpa();
  m_impressora.trabalhos.clear();
  // With `true` the name given is printed, not the listed path, so the missing file raises no
  // error.
  ImprimirRecibos({outra}, true, Declaracao(), ExibeAviso);
  EXPECT_EQ(m_impressora.trabalhos.size(), 1u);
  EXPECT_EQ(Mensagens(), QStringList{kFim});
}

TEST_F(ReceiptPrinting, PaymentFormThatDoesNotPrintIsTold) {
  // The receipt prints and the payment form, the second job, is refused.
  m_impressora.aceita = {true, false};
  Recibo recibo;
  recibo.nc = ComAviso('2');
  Imprime(recibo);
  EXPECT_EQ(m_impressora.trabalhos.size(), 2u);
  // The refusal is told once, before the final message, and both jobs were still prepared.
  EXPECT_EQ(Mensagens(), (QStringList{TextosRecibo::kErroJorb, kFim}));
}

TEST(TextosRecibo, NoticeAndSummonsNumbers) {
  // Digits 5, 2, 10, 1, 7, 3, 6, 9, 4, 8 of the receipt number, then a digit of the tax number.
  const QString notificacao = TextosRecibo::NumeroNotificacao(QStringLiteral("12.34.56.78.90-12"),
                                                              QStringLiteral("11444777000161"));
  // Twelve base digits plus the check digits make 14 characters, so `CalculaDVNotificacao` adds
  // two. The two numbers differ only in the digit taken from the tax number: 6 from the CNPJ, 5
  // from the CPF.
  EXPECT_EQ(notificacao, QStringLiteral("152017369486") +
                             TNumeroNotificacao::CalculaDVNotificacao(QStringLiteral("152017369486")));
  const QString intimacao =
      TextosRecibo::NumeroIntimacao(QStringLiteral("12.34.56.78.90-12"), QStringLiteral("111.444.777-35"));
  EXPECT_EQ(intimacao, QStringLiteral("152017369485") +
                           TNumeroIntimacao::CalculaDVIntimacao(QStringLiteral("152017369485")));
  EXPECT_EQ(notificacao.size(), 14);
}

TEST(TextosRecibo, PendingItemsSentenceByNumberKind) {
  // The sentence names CNPJ or CPF according to how the given number is formatted.
  EXPECT_EQ(TextosRecibo::TituloPendencias(QStringLiteral("11.444.777/0001-61")),
            QStringLiteral("As seguintes pendências constam para o CNPJ 11.444.777/0001-61:"));
  EXPECT_EQ(TextosRecibo::TituloPendencias(QStringLiteral("111.444.777-35")),
            QStringLiteral("As seguintes pendências constam para o CPF 111.444.777-35:"));
  // With no pending years in any group the block has no text at all.
  EXPECT_TRUE(TextosRecibo::Pendencias({}, {}, {}).isEmpty());
  // An eight-digit number splits after its fifth digit; an empty one gives empty text.
  EXPECT_EQ(TextosRecibo::Telefone(QStringLiteral("33334444")), QStringLiteral("33334-444"));
  EXPECT_TRUE(TextosRecibo::Telefone({}).isEmpty());
}

}  // namespace

}  // namespace impressao_recibo_testes
