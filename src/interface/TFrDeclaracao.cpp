/*
 * The declaration's page container: a stacked widget holds one tab per place, and each tab gets
 * its page from a factory registered beforehand. AbrePaginas makes the pages and binds the initial
 * ones to the declaration, and FechaPaginas unbinds them and deletes them. Tree node codes are
 * mapped to places by PaginaDoCodigo. MostraPagina asks the current page whether it may be left
 * before it switches tabs and hands the node to the new page. The per-place state in m_lugares
 * (tab, page, enabled, bound) is shared by every method, and the tab indices must match the Pagina
 * values.
 */
#include "interface/TFrDeclaracao.h"

#include <QApplication>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

#include "controles/ControleDados.h"
#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/comprovantes/ContagemComprovantes.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"

// Set by MostraPagina to every node code it receives, even a code that maps to no page, because it
// is assigned before the lookup.
int NoCorrente = 0;

namespace {

// The fixed layout of one place: the tab's object name, its caption (with an & mnemonic), whether
// it starts enabled, and whether its tab is visible.
struct Desenho {
  const char* nome;
  const char* legenda;
  bool habilitada;
  bool abaVisivel;
};

// The places in page order, as the form lays them out.
constexpr Desenho kDesenho[TFrDeclaracao::kPaginas] = {
    {"TsInformacoes", "&Informações", true, true},
    {"tsResponsavel", "Responsável", true, true},
    {"TsBeneficiariosTolv", "&Beneficiários", true, true},
    {"TsFundos", "F&undos ou Clubes", false, true},
    {"TsAdvogado", "&Just Trab./Fed.", false, true},
    {"TsResumo", "&Resumo", true, true},
    {"TsComprovante", "&Comprovante de Rendimentos", false, false},
    {"tsRemessa", "Remessa", true, true},
    {"tsPlanoSaude", "PlanoSaude", true, true},
    {"tsRraDeclarante", "RraDeclarante", true, true},
    {"tsRraJustica", "RraJustica", true, true},
};

// Above this many statements to generate the user is asked first.
constexpr qint64 kComprovantesSemAviso = 50000;
// The help context given to the stack at construction, and again on each opening when Informacoes
// is shown first.
constexpr int kAjudaInformacoes = 12000;

// Does not require Tab focus. FechaPaginas' chain walk, which needs it, adds that test itself.
bool podeFocar(const QWidget* w) {
  return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

}  // namespace

// The tabs are added in kDesenho order, so stack index i is place Pagina(i). PaginaAtual depends
// on this. The whole frame starts disabled.
TFrDeclaracao::TFrDeclaracao(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("FrDeclaracao"));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_pg = new QStackedWidget(this);
  m_pg->setObjectName(QStringLiteral("PgDeclaracao"));
  m_pg->setProperty("contextoAjuda", kAjudaInformacoes);
  layout->addWidget(m_pg);
  for (int i = 0; i < kPaginas; ++i) {
    Lugar& lugar = m_lugares[i];
    lugar.aba = new QWidget(m_pg);
    lugar.aba->setObjectName(QString::fromLatin1(kDesenho[i].nome));
    lugar.aba->setWindowTitle(QString::fromUtf8(kDesenho[i].legenda));
    auto* conteudo = new QVBoxLayout(lugar.aba);
    conteudo->setContentsMargins(0, 0, 0, 0);
    lugar.abaVisivel = kDesenho[i].abaVisivel;
    m_pg->addWidget(lugar.aba);
    // Fundos, Advogado and Comprovante start disabled and stay so until alternaPagina shows them.
    habilita(Pagina(i), kDesenho[i].habilitada);
  }
  // Every tab change emits OnChange, including the switches to Informacoes made by exibe during
  // closing and hiding.
  connect(m_pg, &QStackedWidget::currentChanged, this, [this] { emit OnChange(); });
  m_pg->setEnabled(false);
  setEnabled(false);
}

TFrDeclaracao::~TFrDeclaracao() = default;

// A later registration replaces the factory. criaPaginas only uses it for a place that holds no
// page, so in practice the new factory applies after FechaPaginas.
void TFrDeclaracao::RegistraPagina(Pagina pagina, FabricaPagina fabrica) {
  m_lugares[pagina].fabrica = std::move(fabrica);
}

// Codes that map to no place, such as 404 or 500, throw instead of being ignored.
void TFrDeclaracao::RegistraPagina(int codigoNo, FabricaPagina fabrica) {
  const auto pagina = PaginaDoCodigo(codigoNo);
  if (!pagina) throw std::invalid_argument("O código " + std::to_string(codigoNo) + " não mostra página.");
  RegistraPagina(*pagina, std::move(fabrica));
}

// Examples: 101 gives Informacoes, 205 gives BeneficiariosTolv, 404 gives nullopt (the Advogado
// range skips it), and 703 gives Comprovante.
std::optional<TFrDeclaracao::Pagina> TFrDeclaracao::PaginaDoCodigo(int codigo) {
  switch (codigo) {
    case 100:
    case 101:
      return Informacoes;
    case 102:
      return Responsavel;
    case 150:
      return RraDeclarante;
    case 450:
      return RraJustica;
    case 600:
    case 601:
    case 602:
      return Remessa;
    case 800:
    case 801:
      return PlanoSaude;
    default:
      break;
  }
  if (codigo >= 201 && codigo <= 206) return BeneficiariosTolv;
  if (codigo >= 300 && codigo <= 306) return Fundos;
  if (codigo >= 400 && codigo <= 406 && codigo != 404) return Advogado;
  if (codigo >= 700 && codigo <= 707) return Comprovante;
  return std::nullopt;
}

void TFrDeclaracao::SetDeclaracao(TTolv* declaracao) { m_declaracao = declaracao; }

void TFrDeclaracao::SetColecaoTolv(TColecaoTolv* colecao) { m_colecaoTolv = colecao; }

// A place with no factory, or one that already has a page, is skipped. A factory that returns null
// leaves the place empty, and inicializa, finaliza and PaginaDe all accept that.
void TFrDeclaracao::criaPaginas() {
  for (int i = 0; i < kPaginas; ++i) {
    Lugar& lugar = m_lugares[i];
    if (!lugar.fabrica || lugar.pagina) continue;
    TPaginaDeclaracao* pagina = lugar.fabrica(lugar.aba);
    if (!pagina) continue;
    lugar.pagina = pagina;
    lugar.aba->layout()->addWidget(pagina);
    const Pagina qual = Pagina(i);
    if (qual == Remessa || qual == PlanoSaude || qual == RraDeclarante || qual == RraJustica)
      PaletaTolv::pinta(pagina, PaletaTolv::kFundo);
    pagina->show();
    // The focus tracker calls Entra only while the place is bound. After finaliza clears the flag,
    // focus entering a page that is about to be deleted does nothing.
    TRastreadorFoco::instancia().registra(
        pagina, [](QWidget*) { return true; },
        [this, qual](QWidget*) {
          if (m_lugares[qual].inicializada) m_lugares[qual].pagina->Entra();
        });
  }
}

// Returns at once if the place is already bound, so a repeated call does nothing. The context is
// built from the stored declaration and collection, so SetDeclaracao and SetColecaoTolv must be
// called before AbrePaginas.
void TFrDeclaracao::inicializa(Pagina pagina) {
  Lugar& lugar = m_lugares[pagina];
  if (!lugar.pagina || lugar.inicializada) return;
  TContextoPagina contexto;
  contexto.declaracao = m_declaracao;
  contexto.colecaoTolv = m_colecaoTolv;
  contexto.irParaCampo = m_irParaCampo;
  contexto.janelaPrincipal = m_janelaPrincipal;
  contexto.conteiner = this;
  lugar.pagina->Inicializa(contexto);
  lugar.inicializada = true;
}

// The flag is cleared before Finaliza runs. A call that reaches here again while Finaliza is still
// running therefore returns at once.
void TFrDeclaracao::finaliza(Pagina pagina) {
  Lugar& lugar = m_lugares[pagina];
  if (!lugar.pagina || !lugar.inicializada) return;
  lugar.inicializada = false;
  lugar.pagina->Finaliza();
}

void TFrDeclaracao::habilita(Pagina pagina, bool habilitada) {
  m_lugares[pagina].habilitada = habilitada;
  m_lugares[pagina].aba->setEnabled(habilitada);
}

// Before the pages exist, Mostra*(true) can only set the flags, because inicializa has no page to
// bind yet. The optional places are bound here from those flags, after Informacoes has been shown
// and bound.
void TFrDeclaracao::AbrePaginas(IrParaCampo irParaCampo, QWidget* janelaPrincipal) {
  m_irParaCampo = std::move(irParaCampo);
  m_janelaPrincipal = janelaPrincipal;
  criaPaginas();
  exibe(Informacoes);
  m_pg->setProperty("contextoAjuda", kAjudaInformacoes);
  inicializa(Informacoes);
  if (m_comprovanteMostrado) inicializa(Comprovante);
  inicializa(BeneficiariosTolv);
  if (m_fundosMostrados) inicializa(Fundos);
  if (m_processosMostrados) inicializa(Advogado);
  inicializa(Resumo);
  for (const Pagina pagina : {Remessa, PlanoSaude, RraDeclarante, RraJustica, Responsavel}) inicializa(pagina);
  // Cached at opening. QuantidadeComprovantes reads the database only while this flag is set.
  m_comBancoDeclaracao = TColecao::GetBancoDeclaracao() != nullptr;
  m_abertas = true;
}

// The three main pages are finalized first. The optional places go through Mostra*(false), which
// also shows Informacoes and disables their tabs. In the loop, finaliza is a no-op for the places
// already finalized.
void TFrDeclaracao::FechaPaginas() {
  finaliza(Informacoes);
  finaliza(BeneficiariosTolv);
  finaliza(Resumo);
  MostraFundos(false);
  MostraProcessos(false);
  MostraComprovante(false);
  // No page outlives the declaration it was bound to: the next opening makes them anew.
  for (int i = 0; i < kPaginas; ++i) {
    Lugar& lugar = m_lugares[i];
    finaliza(Pagina(i));
    if (!lugar.pagina) continue;
    TPaginaDeclaracao* pagina = lugar.pagina;
    lugar.pagina = nullptr;
    pagina->hide();
    // Closing may run inside an event of one of the page's controls.
    pagina->deleteLater();
  }
  hide();
  setEnabled(false);
  m_pg->setEnabled(false);
  m_comBancoDeclaracao = false;
  m_irParaCampo = {};
  m_abertas = false;
}

// Only the visibility flags change. Enabled state and binding are untouched, and the flags are
// read only through AbaVisivel.
void TFrDeclaracao::OcultaAbas() {
  for (Lugar& lugar : m_lugares) lugar.abaVisivel = false;
  exibe(Informacoes);
}

void TFrDeclaracao::exibe(Pagina pagina) { m_pg->setCurrentWidget(m_lugares[pagina].aba); }

// Only leaving Informacoes can be refused, and only for a CNPJ contributor whose nature is missing
// or has an empty description. The user is then told to choose one.
bool TFrDeclaracao::PodeMudarDePagina() {
  if (PaginaAtual() != Informacoes || !m_declaracao) return true;
  const bool semNatureza = !m_declaracao->GetNatureza() || m_declaracao->GetNatureza()->GetDescricao().isEmpty();
  if (m_declaracao->GetContribuinte().GetTipo() != kNiCnpj || !semNatureza) return true;
  MostraTextoErro(TErro::FormataMensagem(Mensagens::kSelecioneNatureza, {}), TipoMensagem::Informacao);
  return false;
}

// For example, going from Remessa to Resumo: Remessa keeps keyed data, so if it is bound and its
// PodeSair refuses, the tab does not change.
bool TFrDeclaracao::AtivaPagina(Pagina pagina) {
  if (PaginaAtual() == pagina) return true;
  if (!PodeMudarDePagina()) return false;
  // A page that holds keyed data keeps it: stored now, asked, or the user stays on it with the
  // message.
  const Pagina atual = PaginaAtual();
  if (GuardaDigitado(atual) && m_lugares[atual].inicializada && !m_lugares[atual].pagina->PodeSair()) return false;
  exibe(pagina);
  return true;
}

bool TFrDeclaracao::GuardaDigitado(Pagina pagina) {
  switch (pagina) {
    case BeneficiariosTolv:
    case Fundos:
    case Advogado:
    case Remessa:
    case PlanoSaude:
    case RraDeclarante:
    case RraJustica:
      return true;
    default:
      return false;
  }
}

// Valid only because the stack indices follow the Pagina enum.
TFrDeclaracao::Pagina TFrDeclaracao::PaginaAtual() const { return Pagina(m_pg->currentIndex()); }

TPaginaDeclaracao* TFrDeclaracao::PaginaDe(Pagina pagina) const { return m_lugares[pagina].pagina; }

QWidget* TFrDeclaracao::Aba(Pagina pagina) const { return m_lugares[pagina].aba; }

QString TFrDeclaracao::Legenda(Pagina pagina) const { return m_lugares[pagina].aba->windowTitle(); }

bool TFrDeclaracao::AbaVisivel(Pagina pagina) const { return m_lugares[pagina].abaVisivel; }

bool TFrDeclaracao::Habilitada(Pagina pagina) const { return m_lugares[pagina].habilitada; }

void TFrDeclaracao::MostraPagina(int codigo) {
  NoCorrente = codigo;
  const auto pagina = PaginaDoCodigo(codigo);
  if (!pagina) return;
  if (*pagina == Comprovante) {
    MostraComprovantes(codigo);
    return;
  }
  if (!AtivaPagina(*pagina)) return;
  // Nodes for places that are not bound are dropped silently.
  const auto ficha = [this, codigo](Pagina p) {
    if (m_lugares[p].inicializada) m_lugares[p].pagina->MostraFicha(codigo);
  };
  // The accumulated-income nodes also tell the declarant's lines page where the tree stands.
  if (codigo == 150 || codigo == 450) ficha(BeneficiariosTolv);
  ficha(*pagina);
}

// The page is focused before the question is asked. A count of 50001 asks the user, and generation
// is allowed only on Sim. A count of 50000 or less is allowed without asking.
void TFrDeclaracao::MostraComprovantes(int codigo) {
  if (!AtivaPagina(Comprovante)) return;
  const Lugar& lugar = m_lugares[Comprovante];
  if (!lugar.inicializada) return;
  if (podeFocar(lugar.pagina)) lugar.pagina->setFocus(Qt::OtherFocusReason);
  bool permitida = true;
  if (QuantidadeComprovantes() > kComprovantesSemAviso)
    permitida = MostraMensagem(QStringLiteral("A geração de comprovante pode demorar vários minutos. Deseja continuar?"),
                               QStringLiteral("Geração de Comprovante"), 4 | 32) == ResultadoMensagem::Sim;
  lugar.pagina->PermiteGeracao(permitida);
  lugar.pagina->MostraFicha(codigo);
}

// Zero whenever no database was present at opening, so the question is never asked in that case.
qint64 TFrDeclaracao::QuantidadeComprovantes() {
  bd::Conexao* conexao = m_comBancoDeclaracao ? TColecao::GetBancoDeclaracao() : nullptr;
  return conexao ? ContaComprovantes(*conexao) : 0;
}

// Showing only acts on a disabled place, so a repeated show does not rebind it. Hiding always
// moves to Informacoes first, so the stack never rests on a disabled tab. `mostrada` records the
// request either way.
void TFrDeclaracao::alternaPagina(Pagina pagina, bool mostra, bool& mostrada, bool comAba) {
  if (mostra) {
    if (!m_lugares[pagina].habilitada) {
      habilita(pagina, true);
      if (comAba) m_lugares[pagina].abaVisivel = true;
      inicializa(pagina);
    }
  } else {
    exibe(Informacoes);
    finaliza(pagina);
    m_lugares[pagina].abaVisivel = false;
    habilita(pagina, false);
  }
  mostrada = mostra;
}

void TFrDeclaracao::MostraFundos(bool mostra) { alternaPagina(Fundos, mostra, m_fundosMostrados, true); }

void TFrDeclaracao::MostraProcessos(bool mostra) {
  // This compares strings, not numbers: "2004" is less than "2005" and gets the labour-court
  // caption, while "2005" and later get the combined one.
  if (m_declaracao)
    m_lugares[Advogado].aba->setWindowTitle(m_declaracao->GetAnoCalendario() < QStringLiteral("2005")
                                                ? QStringLiteral("&Justiça do Trabalho")
                                                : QStringLiteral("&Just. Trab./Fed"));
  alternaPagina(Advogado, mostra, m_processosMostrados, true);
}

// Its tab stays hidden: the statements are reached through the tree only.
void TFrDeclaracao::MostraComprovante(bool mostra) {
  alternaPagina(Comprovante, mostra, m_comprovanteMostrado, false);
}

// The active control is confirmed first. Pages are then asked in a fixed order, and the first
// refusal stops the check, so later pages are never asked. RraJustica is asked only while the
// process page is shown.
bool TFrDeclaracao::PodeSair() {
  if (!ConfirmaControleDados(ControleAtivo())) return false;
  const auto concorda = [this](Pagina p) {
    return !m_lugares[p].inicializada || m_lugares[p].pagina->PodeSair();
  };
  if (!concorda(Informacoes) || !concorda(RraDeclarante) || !concorda(BeneficiariosTolv)) return false;
  if (m_fundosMostrados && !concorda(Fundos)) return false;
  if (m_processosMostrados && (!concorda(Advogado) || !concorda(RraJustica))) return false;
  // The supplementary editors store on their own exits, which a closing never runs: what they
  // hold would be lost.
  return concorda(Remessa) && concorda(PlanoSaude);
}

// Unlike PodeSair, only the current page is asked. A place with no page, or one not bound, agrees.
bool TFrDeclaracao::ConfirmaPaginaAtual() {
  if (!ConfirmaControleDados(ControleAtivo())) return false;
  // The income-statement page has its own way with a go-to (NavegacaoCampo).
  if (PaginaAtual() == Comprovante) return true;
  const Lugar& atual = m_lugares[PaginaAtual()];
  return !atual.inicializada || !atual.pagina || atual.pagina->PodeSair();
}

// Uses the main window's focus widget when one was given at opening, and this widget's own window
// otherwise.
QWidget* TFrDeclaracao::ControleAtivo() const {
  const QWidget* janela = m_janelaPrincipal ? m_janelaPrincipal : window();
  return janela->focusWidget();
}

// The page itself is focused if it can take focus. Otherwise the first Tab-focusable descendant in
// the focus chain is used. The walk stops once it returns to the page.
bool TFrDeclaracao::FocaPaginaAtiva() {
  QWidget* aba = m_pg->currentWidget();
  if (!aba || !aba->isVisible() || !aba->isEnabled()) return false;
  QWidget* pagina = m_lugares[PaginaAtual()].pagina ? static_cast<QWidget*>(m_lugares[PaginaAtual()].pagina) : aba;
  QWidget* alvo = podeFocar(pagina) ? pagina : nullptr;
  for (QWidget* w = pagina->nextInFocusChain(); !alvo && w && w != pagina; w = w->nextInFocusChain())
    if (pagina->isAncestorOf(w) && podeFocar(w) && (w->focusPolicy() & Qt::TabFocus)) alvo = w;
  if (!alvo) return false;
  alvo->setFocus(Qt::OtherFocusReason);
  return true;
}

// Qt moves the focus off a control being hidden (a page or a sub-page giving way to another) on
// to the window's next control, which wraps round to the tree, whose entry shows its own node's
// page. The focus waits instead on the nearest container still shown, where the page or sub-page
// shown next takes it.
bool TFrDeclaracao::focusNextPrevChild(bool next) {
  QWidget* foco = window()->focusWidget();
  // Qt's default handling is used unless the focused control is hidden, lies inside this frame,
  // and the frame itself is shown.
  if (!foco || foco->isVisible() || !isVisible() || !isAncestorOf(foco)) return QWidget::focusNextPrevChild(next);
  QWidget* abrigo = foco->parentWidget();
  // Climbs to the nearest ancestor that is visible, enabled and has no focus proxy, stopping at
  // this frame.
  while (abrigo != this && !(abrigo->isVisible() && abrigo->isEnabled() && !abrigo->focusProxy()))
    abrigo = abrigo->parentWidget();
  // Only reached when the climb stopped at this frame and the frame is disabled.
  if (!abrigo->isEnabled()) return QWidget::focusNextPrevChild(next);
  abrigo->setFocus(Qt::OtherFocusReason);
  return true;
}

void TFrDeclaracao::PosicionarRemessa(const QString& dono, const QString& secao, const QString& objeto) {
  if (m_lugares[Remessa].inicializada) m_lugares[Remessa].pagina->Posiciona(dono, objeto, secao.toInt());
}

void TFrDeclaracao::PosicionarPlanoSaude(const QString& dono, const QString& secao, const QString& objeto) {
  if (m_lugares[PlanoSaude].inicializada) m_lugares[PlanoSaude].pagina->Posiciona(dono, objeto, secao.toInt());
}

void TFrDeclaracao::PosicionarRra(const QString& dono, const QString& objeto, int secao) {
  // Section 57 goes to the declarant's accumulated-income editor. Every other section goes to the
  // court one.
  const Pagina pagina = secao == 57 ? RraDeclarante : RraJustica;
  if (m_lugares[pagina].inicializada) m_lugares[pagina].pagina->Posiciona(dono, objeto, secao);
}

// Only these three editors are reloaded, and only those that are bound.
void TFrDeclaracao::RecarregaEditores() {
  for (const Pagina pagina : {Remessa, RraDeclarante, RraJustica})
    if (m_lugares[pagina].inicializada) m_lugares[pagina].pagina->Recarrega();
}
