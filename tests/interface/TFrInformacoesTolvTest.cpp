/*
 * Tests the declaration header page by driving real Qt widgets with focus changes, key clicks and
 * mouse clicks, then checking the widgets, the edited declaration and both databases. HeaderPage
 * makes a 2013 declaration in the index with `cria`, loads it with `carrega`, and mounts the page
 * inside a TFrDeclaracao container with `mostra`. Its helpers move the focus away from a control
 * so that the control's exit checks run. The tests read `m_caixa` for the messages shown and the
 * answers given, and `m_pasta` for the database files. HeaderInTheWindow instead opens the page
 * through the main window, so that closing and reopening go through the window's own steps.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "controles/ExibicaoErros.h"
#include "IndiceTeste.h"
#include "PaginaFalsa.h"
#include "controles/TEditData.h"
#include "controles/TTolvEdit.h"
#include "interface/InicioFalso.h"
#include "logica/IndicePrincipal.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TFrInformacoesTolv.h"
#include "interface/TTolv2014.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/valores/TNrRecibo.h"
#include "nucleo/valores/NumeroRecibo.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/VigiaLimbo.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fr_informacoes_tolv_testes {

namespace {

using indice_teste::WithIndex;

const QString kCnpj = QStringLiteral("11444777000161");
const QString kCpf = QStringLiteral("11144477735");
const QString kCpfResponsavel = QStringLiteral("52998224725");

// Gives the file name of a declaration's own database; for kCnpj it yields "TOLV2014" +
// "11444777000161" + "2013.FDB".
QString Banco(const QString& numero) { return QStringLiteral("TOLV2014") + numero + QStringLiteral("2013.FDB"); }

// Returns the ten given characters followed by the check digits that TNumeroRecibo computes, so
// the result passes the receipt edit's check.
QString Recibo(const char* dez) {
  const QString base = QString::fromLatin1(dez);
  return base + TNumeroRecibo::CalculaDVRecibo(base);
}

// What a declaration holds when it is made.
struct Cabecalho {
  // True makes the declarant a person: its number is kCpf, its nature is always looked up as 9 and
  // no responsible establishment is set.
  bool pessoa = false;
  // Only used for a company; a person's value is ignored by `cria`.
  int natureza = 0;
  bool fundos = false;
  bool processos = false;
  bool remessa = false;
  bool planoSaude = false;
  bool notarial = false;
  bool ostensivo = false;
  bool copa = false;
  bool especial = false;
  // Left empty, `cria` sets no event date at all.
  QString dataEvento;
  int tipoEvento = 0;
  // The declaration type as the tests read it back: "O" for ordinary and "R" for rectifying.
  QString tipo = QStringLiteral("O");
  // Left empty, no receipt number is set.
  QString recibo;
  // Only when this is non-empty are the responsible person's number and `nomeResponsavel` written.
  QString cpfResponsavel;
  QString nomeResponsavel;
};

// The header page inside the page container, over a declaration of 2013 made in the index and
// loaded from it as the open dialog does.
class HeaderPage : public WithIndex {
 protected:
  // Closes the pages before the base teardown runs, because closing can still store the header
  // (see the test that closes without leaving the page).
  void TearDown() override {
    fecha();
    WithIndex::TearDown();
  }

  // Both the index key and the database file name (through `Banco`) depend on this number, so
  // `m_cabecalho` must be set before either is used.
  QString numero() const { return m_cabecalho.pessoa ? kCpf : kCnpj; }

  // Stores `c` first so that later calls to `numero()` and `leDeclaracao` use the same declarant.
  void cria(const Cabecalho& c) {
    m_cabecalho = c;
    // `erros` is declared before `t`, so it is destroyed after `t`, which holds its address.
    TErros erros;
    TTolv t;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(numero());
    t.SetAnoCalendario(QStringLiteral("2013"));
    t.GetContribuinte().GetNome().SetValor(c.pessoa ? QStringLiteral("JOSE DA SILVA")
                                                    : QStringLiteral("EMPRESA TESTE LTDA"));
    if (!c.pessoa) t.GetEstabelecimentoResponsavel().SetNi(kCnpj);
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(c.pessoa ? 9 : c.natureza));
    t.SetInAdmFC(c.fundos);
    t.SetInAdvogado(c.processos);
    t.SetInRemessa(c.remessa);
    t.SetInPlanoSaude(c.planoSaude);
    t.SetInServicoNotarial(c.notarial);
    t.SetInOstensivo(c.ostensivo);
    t.SetInCopa(c.copa);
    t.SetSituacaoEspecial(c.especial);
    if (!c.dataEvento.isEmpty()) t.SetDataEvento(c.dataEvento);
    t.SetTipoEvento(uint8_t(c.tipoEvento));
    t.SetTipoDeclaracao(c.tipo);
    if (!c.recibo.isEmpty()) t.GetNrRecibo().SetValor(c.recibo);
    if (!c.cpfResponsavel.isEmpty()) {
      t.GetResponsavel().SetNi(c.cpfResponsavel);
      t.GetResponsavel().GetNome().SetValor(c.nomeResponsavel);
    }
    // Writes the declaration into the index; `m_tolv` is only filled later, by `carrega`, from
    // what was stored here.
    Indice().Inclui(t);
    t.LiberaItens();
  }

  // Loads the declaration into `tolv` through the index.
  void carrega(TTolv& tolv) {
    // The number and the calendar year are the key the index loads by, so both must be set before
    // `CarregaTolv`.
    tolv.GetContribuinte().SetNi(numero());
    tolv.SetAnoCalendario(QStringLiteral("2013"));
    // A gtest ASSERT here only returns from this helper, and the calling test carries on after the
    // failure is recorded.
    ASSERT_TRUE(Indice().CarregaTolv(tolv));
  }

  // With the default header this is an ordinary 2013 company declaration of nature 0 with no
  // indicators set.
  void abre(const Cabecalho& c = {}) {
    cria(c);
    mostra();
  }

  // The page over the declaration made last.
  void mostra() {
    carrega(m_tolv);
    // Registers the page factory before the declaration and index are set, so the Informacoes page
    // exists when `AbrePaginas` builds the pages.
    m_conteiner = std::make_unique<TFrDeclaracao>();
    m_conteiner->RegistraPagina(TFrDeclaracao::Informacoes,
                                [](QWidget* pai) { return new TFrInformacoesTolv(pai); });
    m_conteiner->SetDeclaracao(&m_tolv);
    m_conteiner->SetColecaoTolv(&Indice());
    m_conteiner->setEnabled(true);
    m_conteiner->PgDeclaracao()->setEnabled(true);
    m_conteiner->resize(900, 720);
    m_conteiner->AbrePaginas({}, nullptr);
    // The window must be active for focus changes to reach the widgets; the exit checks the tests
    // depend on run on focus-out.
    ASSERT_TRUE(AtivaJanela(m_conteiner.get()));
    m_pagina = static_cast<TFrInformacoesTolv*>(m_conteiner->PaginaDe(TFrDeclaracao::Informacoes));
    ASSERT_NE(m_pagina, nullptr);
    // Drops any messages shown while opening, so each test counts only the ones its own steps
    // cause.
    m_caixa.limpa();
  }

  // Does nothing when no container is shown, which covers tests that reset `m_conteiner`
  // themselves.
  void fecha() {
    if (!m_conteiner) return;
    m_conteiner->FechaPaginas();
    // Runs pending `deleteLater` deletions from the page close before the container itself is
    // destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_conteiner.reset();
    // The page belongs to the container, so the pointer is dangling once the container is gone.
    m_pagina = nullptr;
  }

  // The stored header, read again into a declaration of its own.
  std::unique_ptr<TTolv> relido() {
    // A fresh declaration, separate from `m_tolv` that the page edits, so the checks see only what
    // reached storage.
    auto t = std::make_unique<TTolv>();
    t->SetErros(&m_erros);
    carrega(*t);
    return t;
  }

  template <typename T = QWidget>
  T* w(const char* nome) const {
    // Looks the widget up by object name among the page's descendants.
    T* achado = m_pagina->findChild<T*>(QString::fromLatin1(nome));
    // A missing name is reported with that name; the null is still returned to the caller.
    EXPECT_NE(achado, nullptr) << nome;
    return achado;
  }
  QString texto(const char* nome) const { return w<QLabel>(nome)->text(); }

  // Focuses a control and then moves on, as the Tab key does.
  void foca(QWidget* controle) {
    controle->setFocus(Qt::TabFocusReason);
    // Delivers the focus events now, so the previous control's exit handling has run before the
    // next step.
    QApplication::processEvents();
  }
  void digita(TTolvEdit* edit, const QString& novo) {
    foca(edit);
    // Selects the whole text so that the typed keys replace it instead of being inserted.
    edit->selectAll();
    QTest::keyClicks(edit, novo);
  }
  // Moves the focus to the chosen rectifying button, which types nothing.
  void sai() {
    auto* sim = w<QRadioButton>("RbSimRetificadora");
    // Takes whichever rectifying button is already checked, so moving the focus there leaves the
    // rectifying choice unchanged.
    QWidget* destino = sim->isChecked() ? sim : w("RbNaoRetificadora");
    destino->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void digitaData(const QString& data) {
    auto* picker = w<TEditData>("EdDataEvento");
    foca(picker->Edit());
    picker->Edit()->selectAll();
    // Sets the whole text in one step rather than typing it key by key.
    picker->SetTexto(data);
  }

  // Reads from the declaration's own database file, as distinct from the index database
  // `Tolv.FDB`.
  QString leDeclaracao(const QString& sql) const { return m_pasta.le(Banco(numero()), sql); }

  Cabecalho m_cabecalho;
  // Owns the page container and, through it, the page.
  std::unique_ptr<TFrDeclaracao> m_conteiner;
  TFrInformacoesTolv* m_pagina = nullptr;
};

// What the page shows for each kind of declarant and legal nature.
struct CasoLeiaute {
  // Used as the suffix of the parameterized test's name.
  const char* nome;
  bool pessoa;
  int natureza;
  bool especial;
  std::vector<const char*> paineis;  // visible indicator panels, top to bottom
  // Expected text of the number label; `rotuloNome` is the expected text of the name label.
  const char* rotuloNumero;
  const char* rotuloNome;
};

class HeaderLayout : public HeaderPage, public testing::WithParamInterface<CasoLeiaute> {};

TEST_P(HeaderLayout, ShowsThePanelsOfTheDeclarantInTheirOrder) {
  const CasoLeiaute& caso = GetParam();
  Cabecalho c;
  c.pessoa = caso.pessoa;
  c.natureza = caso.natureza;
  c.especial = caso.especial;
  // A special situation gets an event date, so the date panel has a value to show.
  if (caso.especial) c.dataEvento = QStringLiteral("15/08/2013");
  abre(c);
  // Every indicator panel in its expected top-to-bottom order; the loop checks each one whether or
  // not it is visible.
  const char* const todos[] = {"pnlServicoNotarial", "pnlPlanoSaude", "pnlFC",  "pnlDepositario",
                               "pnlRemessa",         "pnlSocioOstensivo", "pnlCopa", "pnlEspecial"};
  std::vector<std::string> visiveis;
  int y = -1;
  for (const char* nome : todos) {
    QWidget* painel = w(nome);
    if (!painel->isVisible()) continue;
    visiveis.emplace_back(nome);
    // Each visible panel must sit lower than the previous visible one, so both the set of panels
    // shown and their order are checked.
    EXPECT_GT(painel->y(), y) << nome;
    y = painel->y();
  }
  EXPECT_EQ(visiveis, std::vector<std::string>(caso.paineis.begin(), caso.paineis.end()));
  EXPECT_EQ(texto("LbCpfCgc"), QString::fromUtf8(caso.rotuloNumero));
  EXPECT_EQ(texto("LbNomeRazaoS"), QString::fromUtf8(caso.rotuloNome));
  EXPECT_EQ(w("edtNatureza")->isVisible(), !caso.pessoa);
  EXPECT_EQ(w("GbResponsavelCnpj")->isVisible(), !caso.pessoa);
  EXPECT_EQ(texto("lblEspecial"), caso.especial ? "Sim" : "Não");
  EXPECT_EQ(w("pnlDtEvento")->isVisible(), caso.especial);
  // Only a person's event has a type.
  EXPECT_EQ(w("PnTipoEvento")->isVisible(), caso.especial && caso.pessoa);
  // A person's name edit takes at most 60 characters and a company's at most 150.
  EXPECT_EQ(w<TTolvEdit>("DeNome")->LimiteTexto(), caso.pessoa ? 60 : 150);
  EXPECT_EQ(w<TTolvEdit>("DeCpfCnpj")->text(), m_tolv.GetContribuinte().GetNiFormatado());
  if (!caso.pessoa) {
    EXPECT_EQ(w<QLineEdit>("edtNatureza")->text(), m_tolv.GetNatureza()->GetDescricao());
  }
}

// For example, a person sees only the notarial, health plan, remittance and special panels, and a
// nature 1 company sees three panels.
INSTANTIATE_TEST_SUITE_P(
    Declarants, HeaderLayout,
    testing::Values(
        CasoLeiaute{"Person", true, 9, false,
                    {"pnlServicoNotarial", "pnlPlanoSaude", "pnlRemessa", "pnlEspecial"}, "CPF", "Nome"},
        CasoLeiaute{"PersonInSpecialSituation", true, 9, true,
                    {"pnlServicoNotarial", "pnlPlanoSaude", "pnlRemessa", "pnlEspecial"}, "CPF", "Nome"},
        CasoLeiaute{"PrivateCompany", false, 0, false,
                    {"pnlPlanoSaude", "pnlFC", "pnlDepositario", "pnlRemessa", "pnlSocioOstensivo", "pnlCopa",
                     "pnlEspecial"},
                    "CNPJ", "Nome empresarial"},
        CasoLeiaute{"PublicBody", false, 1, true, {"pnlPlanoSaude", "pnlRemessa", "pnlEspecial"}, "CNPJ",
                    "Nome empresarial"},
        CasoLeiaute{"Nature3", false, 3, false,
                    {"pnlPlanoSaude", "pnlFC", "pnlDepositario", "pnlRemessa", "pnlEspecial"}, "CNPJ",
                    "Nome empresarial"},
        CasoLeiaute{"Nature8", false, 8, false,
                    {"pnlPlanoSaude", "pnlFC", "pnlDepositario", "pnlRemessa", "pnlSocioOstensivo", "pnlCopa",
                     "pnlEspecial"},
                    "CNPJ", "Nome empresarial"}),
    [](const testing::TestParamInfo<CasoLeiaute>& info) { return std::string(info.param.nome); });

TEST_F(HeaderPage, IndicatorsReadSimOrNaoAndTheAnnexPagesFollowTheirs) {
  Cabecalho c;
  c.fundos = true;
  c.planoSaude = true;
  c.copa = true;
  abre(c);
  // Only the three indicators set in the header read "Sim"; the rest read "Não".
  EXPECT_EQ(texto("lblInFC"), "Sim");
  EXPECT_EQ(texto("lblPlanoSaudeSimNao"), "Sim");
  EXPECT_EQ(texto("lblCopa"), "Sim");
  EXPECT_EQ(texto("lblInDepositario"), "Não");
  EXPECT_EQ(texto("lblInRemessa"), "Não");
  EXPECT_EQ(texto("lblSocioOstensivo"), "Não");
  // The container's annex pages follow the header's fund and lawsuit indicators once the page has
  // loaded them.
  EXPECT_TRUE(m_conteiner->FundosMostrados());
  EXPECT_FALSE(m_conteiner->ProcessosMostrados());
}

TEST_F(HeaderPage, ADeclarationWithoutFundsClosesTheFundPageOfThePreviousOne) {
  // A container that is never shown, with both annex pages already on, stands for the pages left
  // over from a previous declaration.
  m_conteiner = std::make_unique<TFrDeclaracao>();
  m_conteiner->MostraFundos(true);
  m_conteiner->MostraProcessos(true);
  Cabecalho c;
  c.processos = true;
  cria(c);
  carrega(m_tolv);
  TFrInformacoesTolv pagina;
  // Initializes the page directly against that container, without `mostra`.
  pagina.Inicializa(m_tolv, Indice(), m_conteiner.get());
  // Funds are off in this header, so the fund page closes; lawsuits are on, so that page stays.
  EXPECT_FALSE(m_conteiner->FundosMostrados());
  EXPECT_TRUE(m_conteiner->ProcessosMostrados());
  // The page lives on the stack and is not owned by the container, so it is finalized by hand
  // before the container goes.
  pagina.Finaliza();
  m_conteiner.reset();
}

TEST_F(HeaderPage, ARectifyingDeclarationOpensWithoutWarningAndItsReceipt) {
  Cabecalho c;
  c.tipo = QStringLiteral("R");
  c.recibo = Recibo("1234567890");
  abre(c);
  EXPECT_TRUE(w<QRadioButton>("RbSimRetificadora")->isChecked());
  EXPECT_TRUE(w("DeNrRecibo")->isEnabled());
  QString mostrado = w<TTolvEdit>("DeNrRecibo")->text();
  // Strips the formatting the edit shows, in place, so the value can be compared with the raw
  // stored receipt.
  TNumeroRecibo::RetiraFormatacao(mostrado);
  EXPECT_EQ(mostrado, c.recibo);
  // Loading a rectifying declaration shows no warning; only clicking "Sim" does.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

constexpr const char* kAvisoRetificadora =
    "A declaração retificadora substitui INTEGRALMENTE os dados da declaração enviada anteriormente. A "
    "retificadora deverá conter informações de todos os beneficiários do declarante. Verifique e proceda a "
    "retificação com segurança.";

struct CasoRetificadora {
  bool pessoa;
  const char* aviso;
};

class RectifyingDeclaration : public HeaderPage, public testing::WithParamInterface<CasoRetificadora> {};

TEST_P(RectifyingDeclaration, SimWarnsOnEveryClickNaoEmptiesTheReceiptAndTheChoiceIsStored) {
  Cabecalho c;
  c.pessoa = GetParam().pessoa;
  abre(c);
  auto* sim = w<QRadioButton>("RbSimRetificadora");
  auto* nao = w<QRadioButton>("RbNaoRetificadora");
  auto* recibo = w<TTolvEdit>("DeNrRecibo");
  EXPECT_TRUE(nao->isChecked());
  EXPECT_FALSE(recibo->isEnabled());

  QTest::mouseClick(sim, Qt::LeftButton);
  // The first click on "Sim" shows exactly one message, the warning from the parameter.
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QString::fromUtf8(GetParam().aviso));
  EXPECT_EQ(m_tolv.GetTipoDeclaracao(), "R");
  EXPECT_TRUE(recibo->isEnabled());

  // A receipt whose check digits fail is refused by the edit and never stored.
  digita(recibo, QStringLiteral("123456789000"));
  sai();
  // The refused receipt adds a second message and keeps the focus on the receipt edit.
  EXPECT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(QApplication::focusWidget(), recibo);
  EXPECT_TRUE(m_tolv.GetNrRecibo().GetValor().isEmpty());
  digita(recibo, Recibo("1234567890"));
  sai();
  EXPECT_EQ(m_tolv.GetNrRecibo().GetValor(), Recibo("1234567890"));

  // Clicking "Não" sets the type back to "O" and empties the receipt both in the declaration and
  // in the edit.
  QTest::mouseClick(nao, Qt::LeftButton);
  EXPECT_EQ(m_tolv.GetTipoDeclaracao(), "O");
  EXPECT_TRUE(m_tolv.GetNrRecibo().GetValor().isEmpty());
  EXPECT_TRUE(recibo->text().isEmpty());
  EXPECT_FALSE(recibo->isEnabled());
  QTest::mouseClick(sim, Qt::LeftButton);
  // A third message means clicking "Sim" again warns again.
  EXPECT_EQ(m_caixa.chamadas().size(), 3u);
  digita(recibo, Recibo("9876543210"));
  sai();

  // `PodeSair` stores the header, and `relido` then reads the last choice and receipt back from
  // storage.
  ASSERT_TRUE(m_pagina->PodeSair());
  const auto t = relido();
  EXPECT_EQ(t->GetTipoDeclaracao(), "R");
  EXPECT_EQ(t->GetNrRecibo().GetValor(), Recibo("9876543210"));
}

INSTANTIATE_TEST_SUITE_P(Declarants, RectifyingDeclaration,
                         testing::Values(CasoRetificadora{false, kAvisoRetificadora}, CasoRetificadora{true, kAvisoRetificadora}),
                         [](const testing::TestParamInfo<CasoRetificadora>& info) {
                           return std::string(info.param.pessoa ? "Person" : "Company");
                         });

struct CasoNomeVazio {
  bool pessoa;
  const char* mensagem;
};

class EmptyName : public HeaderPage, public testing::WithParamInterface<CasoNomeVazio> {};

TEST_P(EmptyName, KeepsTheFocusOnTheNameWithItsMessage) {
  Cabecalho c;
  c.pessoa = GetParam().pessoa;
  abre(c);
  auto* nome = w<TTolvEdit>("DeNome");
  // Typing an empty string sends no keys, so the edit is also cleared directly to make sure it is
  // empty.
  digita(nome, QString());
  nome->clear();
  sai();
  // The message depends on the declarant: a person's and a company's empty name give different
  // texts.
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_EQ(m_caixa.ultima().texto, QString::fromUtf8(GetParam().mensagem));
  EXPECT_EQ(QApplication::focusWidget(), nome);
  // Clears the messages so the refusal from `PodeSair` is not confused with the one on leaving.
  m_caixa.limpa();
  // Leaving the page is refused while the name is still empty.
  EXPECT_FALSE(m_pagina->PodeSair());
  digita(nome, QStringLiteral("NOVO NOME"));
  sai();
  EXPECT_TRUE(m_pagina->PodeSair());
  EXPECT_EQ(relido()->GetContribuinte().GetNome().GetValor(), "NOVO NOME");
}

INSTANTIATE_TEST_SUITE_P(Declarants, EmptyName,
                         testing::Values(CasoNomeVazio{true, "Nome inválido."},
                                         CasoNomeVazio{false, "Nome empresarial incompleto ou inválido."}),
                         [](const testing::TestParamInfo<CasoNomeVazio>& info) {
                           return std::string(info.param.pessoa ? "Person" : "Company");
                         });

// A special situation of a company: a row of amounts over the year, in the declaration's database.
class SpecialSituation : public HeaderPage {
 protected:
  // The row is inserted after `cria` and before `mostra`, so the page opens on a declaration that
  // already has amounts for March, June, July and December.
  void abreComValores(const QString& dataEvento) {
    Cabecalho c;
    c.especial = true;
    c.dataEvento = dataEvento;
    cria(c);
    m_pasta.roda(Banco(kCnpj),
                 QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                "E_NR_PF_PJ, VL_RENDIME_MAR, VL_RENDIME_JUN, VL_RENDIME_JUL, VL_RENDIME_DEZ) VALUES "
                                "(1, 1, '0561', '1', '123456789', 100, 200, 300, 400)"));
    mostra();
  }
  // Joins the four monthly amounts with '|'; the database gives them with four decimals, as in
  // "100.0000".
  QString valores() const {
    return leDeclaracao(QStringLiteral("SELECT VL_RENDIME_MAR || '|' || VL_RENDIME_JUN || '|' || VL_RENDIME_JUL || "
                                       "'|' || VL_RENDIME_DEZ FROM TOLV_ITENS"));
  }
  // Returns the event date from the declaration's database and from the index, joined as
  // "declaration|index", so one check covers both.
  QString dataGuardada() const {
    return leDeclaracao(QStringLiteral("SELECT DATA_EVENTO FROM TOLVS")) + u'|' +
           LeIndice(QStringLiteral("SELECT DATA_EVENTO FROM TOLVS"));
  }
};

TEST_F(SpecialSituation, ADecemberEventIsStoredWithoutAQuestion) {
  abreComValores(QStringLiteral("10/03/2013"));
  digitaData(QStringLiteral("20/12/2013"));
  sai();
  // A December event leaves no later months, so no question is asked and the amounts stay as they
  // were.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(m_tolv.GetDataEvento(), "20/12/2013");
  EXPECT_EQ(dataGuardada(), "20/12/2013|20/12/2013");
  EXPECT_EQ(valores(), "100.0000|200.0000|300.0000|400.0000");
}

TEST_F(SpecialSituation, AJuneEventAsksAndSimZeroesTheMonthsAfterItWithTheHeader) {
  abreComValores(QStringLiteral("10/03/2013"));
  // Sets the answer the next question gets.
  m_caixa.responde(ResultadoMensagem::Sim);
  digitaData(QStringLiteral("15/06/2013"));
  sai();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, "Todos os valores posteriores ao mês junho serão excluídos. Deseja continuar?");
  // With a June event, March and June keep their amounts while July and December become zero.
  EXPECT_EQ(valores(), "100.0000|200.0000|0.0000|0.0000");
  EXPECT_EQ(dataGuardada(), "15/06/2013|15/06/2013");
  EXPECT_EQ(m_tolv.GetMesEvento(), 6);
  // Every exit from a date asks again, also unchanged; "Não" leaves it as it was.
  m_caixa.responde(ResultadoMensagem::Nao);
  // Focuses the date and leaves it unchanged, which asks the same question again.
  foca(w<TEditData>("EdDataEvento")->Edit());
  sai();
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.ultima().texto, "Todos os valores posteriores ao mês junho serão excluídos. Deseja continuar?");
  // With "Não", both the declaration and the stored dates keep the June date from before.
  EXPECT_EQ(m_tolv.GetDataEvento(), "15/06/2013");
  EXPECT_EQ(dataGuardada(), "15/06/2013|15/06/2013");
}

// A day of one digit typed with another year: the year becomes the calendar year, a day 0 the 1st.
struct CasoDataDigitada {
  const char* digitado;
  QDate data;
};
class TypedEventDate : public SpecialSituation, public testing::WithParamInterface<CasoDataDigitada> {};

// For example, "5/04/2012" becomes 5 April 2013, and "0/05/2014" becomes 1 May 2013.
TEST_P(TypedEventDate, TakesTheCalendarYear) {
  abreComValores(QStringLiteral("10/03/2013"));
  auto* picker = w<TEditData>("EdDataEvento");
  foca(picker->Edit());
  picker->Edit()->selectAll();
  QTest::keyClicks(picker->Edit(), QString::fromLatin1(GetParam().digitado));
  // The picker has already turned the typed text into its date before the focus leaves.
  EXPECT_EQ(picker->Data(), GetParam().data);
  // Each of these dates falls before December and so asks a question; "Sim" lets the date be kept.
  m_caixa.responde(ResultadoMensagem::Sim);
  sai();
  EXPECT_EQ(m_tolv.GetDataEvento(), GetParam().data.toString(QStringLiteral("dd/MM/yyyy")));
}

INSTANTIATE_TEST_SUITE_P(Dates, TypedEventDate,
                         testing::Values(CasoDataDigitada{"5/04/2012", QDate(2013, 4, 5)},
                                         CasoDataDigitada{"0/05/2014", QDate(2013, 5, 1)},
                                         CasoDataDigitada{"7/08/2013", QDate(2013, 8, 7)},
                                         CasoDataDigitada{"21/09/2013", QDate(2013, 9, 21)}));

TEST_F(SpecialSituation, AnEmptiedDateComesBackOnLeaving) {
  abreComValores(QStringLiteral("10/03/2013"));
  auto* picker = w<TEditData>("EdDataEvento");
  foca(picker->Edit());
  picker->Edit()->selectAll();
  QTest::keyClick(picker->Edit(), Qt::Key_Delete);
  // The emptied picker holds no valid date until the focus leaves.
  EXPECT_FALSE(picker->Data().isValid());
  sai();
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // Leaving an empty date asks nothing and brings back the date the header had, with the amounts
  // untouched.
  EXPECT_EQ(picker->Data(), QDate(2013, 3, 10));
  EXPECT_EQ(picker->Texto(), "10/03/2013");
  EXPECT_EQ(m_tolv.GetDataEvento(), "10/03/2013");
  EXPECT_EQ(valores(), "100.0000|200.0000|300.0000|400.0000");
}

TEST_F(SpecialSituation, NaoPutsTheRememberedDateBackAlsoOnADayBeforeThe30th) {
  abreComValores(QStringLiteral("10/03/2013"));
  m_caixa.responde(ResultadoMensagem::Nao);
  digitaData(QStringLiteral("15/06/2013"));
  sai();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  // The page keeps the date from before the change, and "Não" puts it back in the declaration, the
  // picker and both databases.
  EXPECT_EQ(m_pagina->DataLembrada(), "10/03/2013");
  EXPECT_EQ(m_tolv.GetDataEvento(), "10/03/2013");
  EXPECT_EQ(w<TEditData>("EdDataEvento")->Data(), QDate(2013, 3, 10));
  EXPECT_EQ(valores(), "100.0000|200.0000|300.0000|400.0000");
  EXPECT_EQ(dataGuardada(), "10/03/2013|10/03/2013");
}

TEST_F(SpecialSituation, AClosingThatFailsLeavesTheAmountsAndTheStoredHeaderAsTheyWere) {
  abreComValores(QStringLiteral("10/03/2013"));
  // Another attachment holds the row: the closing cannot zero it.
  bd::Conexao outra(m_pasta.dados() + u'/' + Banco(kCnpj));
  outra.conecta();
  // A nowait transaction on a second connection updates the row and holds it until the rollback,
  // so the page's own update of the amounts cannot go through.
  bd::Transacao trava(outra, {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
  bd::Consulta(trava, QStringLiteral("UPDATE TOLV_ITENS SET VL_RENDIME_MAR = 101")).executa();
  m_caixa.responde(ResultadoMensagem::Sim);
  digitaData(QStringLiteral("15/06/2013"));
  sai();
  // Rolled back only after `sai`, so the row stays held for the whole of the page's attempt.
  trava.rollback();
  outra.desconecta();
  // The 101 from the held update is rolled back, and the page's zeroing and new date are not
  // stored either.
  EXPECT_EQ(valores(), "100.0000|200.0000|300.0000|400.0000");
  EXPECT_EQ(dataGuardada(), "10/03/2013|10/03/2013");
}

TEST_F(SpecialSituation, APersonsEventTypeIsStored) {
  Cabecalho c;
  c.pessoa = true;
  c.especial = true;
  c.dataEvento = QStringLiteral("20/12/2013");
  abre(c);
  auto* tipo = w<QComboBox>("CbTipoEvento");
  EXPECT_EQ(tipo->currentIndex(), 0);
  // Changing the event type takes effect at once in the declaration, before any exit check runs.
  tipo->setCurrentIndex(2);
  EXPECT_EQ(m_tolv.GetTipoEvento(), 2);
  ASSERT_TRUE(m_pagina->PodeSair());
  EXPECT_EQ(relido()->GetTipoEvento(), 2);
}

TEST_F(HeaderPage, AHeaderThatCannotBeStoredKeepsTheUserOnThePage) {
  abre();
  // An impossible date set directly on the declaration makes storing the header fail.
  m_tolv.SetDataEvento(QStringLiteral("31/02/2013"));
  // Leaving is refused with exactly one message; once a valid date is in place, leaving succeeds.
  EXPECT_FALSE(m_pagina->PodeSair());
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  m_tolv.SetDataEvento(QStringLiteral("28/02/2013"));
  EXPECT_TRUE(m_pagina->PodeSair());
}

TEST_F(HeaderPage, TypedValuesAreStoredWhenTheDeclarationClosesWithoutLeavingThePage) {
  abre();
  // `DeRespNoCnpj` keeps the focus after typing, so no exit check has stored the value when the
  // page is closed.
  digita(w<TTolvEdit>("DeNome"), QStringLiteral("OUTRA EMPRESA LTDA"));
  digita(w<TTolvEdit>("DeRespNoCnpj"), kCpfResponsavel);
  // Still focused: the page container closes its pages.
  fecha();
  const auto t = relido();
  EXPECT_EQ(t->GetContribuinte().GetNome().GetValor(), "OUTRA EMPRESA LTDA");
  EXPECT_EQ(t->GetRespCnpj().GetNiDigitos(), kCpfResponsavel);
}

class ResponsiblePersons : public HeaderPage {
 protected:
  // Puts one responsible person into the index database before any page opens, so the list has
  // exactly one entry.
  void SetUp() override {
    HeaderPage::SetUp();
    m_pasta.roda(QStringLiteral("Tolv.FDB"),
                 QStringLiteral("INSERT INTO RESPONSAVEIS (NR_PF, NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, "
                                "ED_EMAIL) VALUES ('529982247', 'MARIA CONTADORA', '61', '33334444', '12', "
                                "'33335555', 'maria@exemplo.com.br')"));
  }
  void digitaCpf(const QString& cpf) {
    auto* combo = w<QComboBox>("DblcResponsavel");
    foca(combo);
    // Types into the combo's line edit, replacing its whole text.
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), cpf);
  }
};

TEST_F(ResponsiblePersons, ACpfOfTheListFillsThePersonAndAnotherEmptiesIt) {
  abre();
  auto* combo = w<QComboBox>("DblcResponsavel");
  EXPECT_EQ(combo->count(), 1);
  digitaCpf(kCpfResponsavel);
  sai();
  const TResponsavel& r = m_tolv.GetResponsavel();
  EXPECT_EQ(r.GetNiDigitos(), kCpfResponsavel);
  // Once the focus leaves, a CPF found in the list is shown formatted and fills in the person's
  // name, phone, extension, fax and email.
  EXPECT_EQ(combo->currentText(), "529.982.247-25");
  EXPECT_EQ(r.GetNome().GetValor(), "MARIA CONTADORA");
  EXPECT_EQ(r.GetFone().GetDDD().GetValor(), "61");
  EXPECT_EQ(r.GetFone().GetNumero().GetValor(), "33334444");
  EXPECT_EQ(r.GetFone().GetRamal().GetValor(), "12");
  EXPECT_EQ(r.GetFax().GetNumero().GetValor(), "33335555");
  EXPECT_EQ(r.GetEmail().GetValor(), "maria@exemplo.com.br");
  EXPECT_EQ(w<TTolvEdit>("DeNomeResp")->text(), "MARIA CONTADORA");
  // The name filled in from the list is also what was stored.
  EXPECT_EQ(relido()->GetResponsavel().GetNome().GetValor(), "MARIA CONTADORA");

  // A CPF not in the list keeps the number but empties the name, phone and email.
  digitaCpf(kCpf);
  sai();
  EXPECT_EQ(r.GetNiDigitos(), kCpf);
  EXPECT_TRUE(r.GetNome().GetValor().isEmpty());
  EXPECT_TRUE(r.GetFone().GetNumero().GetValor().isEmpty());
  EXPECT_TRUE(r.GetEmail().GetValor().isEmpty());
}

TEST_F(ResponsiblePersons, TheCpfBoxTakesElevenCharactersAndAPastedNumbersDigits) {
  abre();
  auto* combo = w<QComboBox>("DblcResponsavel");
  digitaCpf(kCpfResponsavel + QStringLiteral("123"));
  // Only the first eleven of the fourteen typed characters are kept.
  EXPECT_EQ(combo->currentText(), kCpfResponsavel);
  QApplication::clipboard()->setText(QStringLiteral("529.982.247-25"));
  combo->lineEdit()->selectAll();
  // Pasting a formatted number keeps only its digits.
  QTest::keySequence(combo->lineEdit(), QKeySequence::Paste);
  EXPECT_EQ(combo->currentText(), "52998224725");
  sai();
  // Left, it shows the CPF formatted in full.
  EXPECT_EQ(combo->currentText(), "529.982.247-25");
  EXPECT_EQ(m_tolv.GetResponsavel().GetNome().GetValor(), "MARIA CONTADORA");
}

TEST_F(ResponsiblePersons, AnInvalidCpfIsRefusedAndTheFocusStaysOnTheList) {
  abre();
  digitaCpf(QStringLiteral("52998224700"));
  sai();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  auto* combo = w<QComboBox>("DblcResponsavel");
  // The focus may land on the combo or on its line edit, and either one counts as staying on the
  // list.
  EXPECT_TRUE(QApplication::focusWidget() == combo || QApplication::focusWidget() == combo->lineEdit());
  // The refused number is not written into the declaration.
  EXPECT_TRUE(m_tolv.GetResponsavel().GetNiDigitos().isEmpty());
}

TEST_F(ResponsiblePersons, APersonWhoIsAlsoTheResponsibleKeepsOneName) {
  Cabecalho c;
  c.pessoa = true;
  c.cpfResponsavel = kCpf;
  c.nomeResponsavel = QStringLiteral("JOSE DA SILVA");
  abre(c);
  auto* nomeResp = w<TTolvEdit>("DeNomeResp");
  // When the declarant is the responsible person, the responsible person's name edit is read-only
  // and takes no focus.
  EXPECT_TRUE(nomeResp->isReadOnly());
  EXPECT_EQ(nomeResp->focusPolicy(), Qt::NoFocus);
  digita(w<TTolvEdit>("DeNome"), QStringLiteral("JOSE DA SILVA SAURO"));
  // That edit follows the declarant's name as it is typed, and `sai` then writes the new name as
  // the responsible person's too.
  EXPECT_EQ(nomeResp->text(), "JOSE DA SILVA SAURO");
  sai();
  EXPECT_EQ(m_tolv.GetResponsavel().GetNome().GetValor(), "JOSE DA SILVA SAURO");
  ASSERT_TRUE(m_pagina->PodeSair());
  EXPECT_EQ(relido()->GetResponsavel().GetNome().GetValor(), "JOSE DA SILVA SAURO");
}

TEST_F(ResponsiblePersons, EnterMovesOnFromTheButtonsAndTheList) {
  abre();
  auto* nao = w<QRadioButton>("RbNaoRetificadora");
  foca(nao);
  // Enter on a radio button moves the focus on and leaves the choice as it was.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), nao);
  EXPECT_TRUE(nao->isChecked());
  digitaCpf(kCpfResponsavel);
  // Enter in the list fills in the person from the list and moves the focus to the responsible
  // person's name.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w("DeNomeResp"));
  EXPECT_EQ(m_tolv.GetResponsavel().GetNome().GetValor(), "MARIA CONTADORA");
}

// The header page in the main window, with fake pages elsewhere.
class HeaderInTheWindow : public HeaderPage {
 protected:
  void SetUp() override {
    HeaderPage::SetUp();
    // Keeps the application from quitting when the declaration's windows close.
    QApplication::setQuitOnLastWindowClosed(false);
    PassosPrincipal passos;
    m_indicePrincipal.SetMostraAviso(ExibeAviso);
    m_indicePrincipal.Conecta(passos);
    // The window builds its container through this step: fake pages record into `m_diario`, and
    // only the header page is real.
    passos.registraPaginas = [this](TFrDeclaracao& conteiner) {
      RegistraPaginasFalsas(conteiner, m_diario);
      conteiner.RegistraPagina(TFrDeclaracao::Informacoes, [](QWidget* pai) { return new TFrInformacoesTolv(pai); });
    };
    m_janela = std::make_unique<TTolv2014>(m_ambiente, passos);
    m_janela->resize(1100, 760);
    ASSERT_TRUE(AtivaJanela(m_janela.get()));
    // Enabled once the start-up is over.
    m_janela->setEnabled(true);
  }
  // Destroys the window and runs its deferred deletions before the collections are closed and
  // before the base teardown.
  void TearDown() override {
    m_janela.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_indicePrincipal.FecharColecoes();
    HeaderPage::TearDown();
  }
  // Always makes a company declaration keyed by kCnpj; `c` is only kept in `m_cabecalho`, so
  // `numero()` picks the matching database file.
  void criaNaJanela(const Cabecalho& c) {
    m_cabecalho = c;
    TTolv t;
    TErros erros;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(numero());
    t.GetContribuinte().GetNome().SetValor(QStringLiteral("EMPRESA TESTE LTDA"));
    t.GetEstabelecimentoResponsavel().SetNi(kCnpj);
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
    // Stored through the window's own collection, which is the one `abreNaJanela` loads from.
    m_janela->GetColecaoTolv().Inclui(t);
    t.LiberaItens();
  }
  // Returns false when the window's collection has no 2013 declaration for kCnpj, without opening
  // anything.
  bool abreNaJanela() {
    TTolv& t = m_janela->GetTolv();
    t.GetContribuinte().SetNi(kCnpj);
    t.SetAnoCalendario(QStringLiteral("2013"));
    if (!m_janela->GetColecaoTolv().CarregaTolv(t)) return false;
    return m_janela->AbrirDeclaracao();
  }
  // Looked up again on each call, because reopening a declaration builds a new page.
  TFrInformacoesTolv* pagina() const {
    return static_cast<TFrInformacoesTolv*>(m_janela->FrDeclaracao()->PaginaDe(TFrDeclaracao::Informacoes));
  }

  AmbienteFalso m_ambiente;
  QStringList m_diario;
  IndicePrincipal m_indicePrincipal;
  std::unique_ptr<TTolv2014> m_janela;
};

TEST_F(HeaderInTheWindow, OpeningLandsOnTheNameAndTheValuesComeBackAfterReopening) {
  criaNaJanela({});
  ASSERT_TRUE(abreNaJanela());
  ASSERT_NE(pagina(), nullptr);
  auto* nome = pagina()->findChild<TTolvEdit*>("DeNome");
  // Opening puts the focus on the name edit.
  EXPECT_EQ(QApplication::focusWidget(), nome);
  EXPECT_EQ(nome->text(), "EMPRESA TESTE LTDA");

  nome->selectAll();
  QTest::keyClicks(nome, QStringLiteral("NOVA RAZAO SOCIAL SA"));
  // Clicking the button moves the focus away from the name, which stores the name and updates the
  // window title.
  QTest::mouseClick(pagina()->findChild<QRadioButton*>("RbSimRetificadora"), Qt::LeftButton);
  EXPECT_EQ(m_janela->windowTitle(), "Tolv 2014 - 11.444.777/0001-61 - NOVA RAZAO SOCIAL SA - Versão 1.5");
  ASSERT_TRUE(m_janela->FecharDeclaracao());
  // Runs the deferred deletions from closing, so the reopened declaration gets a new page.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  ASSERT_TRUE(abreNaJanela());
  EXPECT_EQ(m_janela->GetTolv().GetContribuinte().GetNome().GetValor(), "NOVA RAZAO SOCIAL SA");
  // After reopening, both the typed name and the rectifying choice come back from storage.
  EXPECT_EQ(m_janela->GetTolv().GetTipoDeclaracao(), "R");
  EXPECT_TRUE(pagina()->findChild<QRadioButton*>("RbSimRetificadora")->isChecked());
  EXPECT_EQ(pagina()->findChild<TTolvEdit*>("DeNome")->text(), "NOVA RAZAO SOCIAL SA");
  ASSERT_TRUE(m_janela->FecharDeclaracao());
}

// The declaration's last commit fails as the page stores the header on closing (a seam makes it
// fail after the index committed): the declaration is let go and attached again (never ended
// behind the attachment that prepared it), the header is kept in both databases without a word to
// the user, and the window opens it again with the name typed.
TEST_F(HeaderInTheWindow, AFailedLastCommitOnClosingKeepsTheHeaderInBothDatabases) {
  // The checks at the end expect exactly one decided case and none still followed.
  const VigiaLimbo vigia;
  criaNaJanela({});
  ASSERT_TRUE(abreNaJanela());
  auto* nome = pagina()->findChild<TTolvEdit*>("DeNome");
  nome->selectAll();
  QTest::keyClicks(nome, QStringLiteral("NOVA RAZAO SOCIAL SA"));
  // Installs a hook that throws a database error at the moment right after the index commit.
  ConfirmacaoDupla::DefineParada([](ConfirmacaoDupla::Momento m) {
    if (m == ConfirmacaoDupla::Momento::IndiceConfirmado) throw bd::ErroBanco(QStringLiteral("falha de gravação simulada"));
  });
  const bool fechou = m_janela->FecharDeclaracao();
  // The hook is removed at once, so the reopening below commits normally.
  ConfirmacaoDupla::DefineParada({});
  ASSERT_TRUE(fechou);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // The failure shows the user no message and leaves no database failure recorded.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_FALSE(FalhasBanco::Alguma());
  // The typed name is in the index database and, on the next line, in the declaration's own
  // database.
  EXPECT_EQ(m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS")), "NOVA RAZAO SOCIAL SA");
  EXPECT_EQ(leDeclaracao(QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS")), "NOVA RAZAO SOCIAL SA");
  EXPECT_EQ(vigia.decididas(), 1);
  EXPECT_TRUE(vigia.acompanhadas().isEmpty()) << vigia.acompanhadas().join(u' ').toStdString();

  // Reopening through the window shows the name that was typed before the failed commit.
  ASSERT_TRUE(abreNaJanela());
  EXPECT_EQ(pagina()->findChild<TTolvEdit*>("DeNome")->text(), "NOVA RAZAO SOCIAL SA");
  ASSERT_TRUE(m_janela->FecharDeclaracao());
}

}  // namespace

}  // namespace t_fr_informacoes_tolv_testes
