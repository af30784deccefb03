/*
 * Builds the identification band of an annex page, in one of two forms chosen by Modo: funds or
 * clubs (CNPJ and name), or court processes (number, court and a lawyer row). It also holds a
 * position counter and buttons to navigate, search, add, delete and undo. Each field gets an exit
 * check and sometimes an entry action in the focus tracker; exit checks push the typed value into
 * the collection returned by anexos(), then mostraAnexo rewrites the fields from the current annex
 * and atualizaBotoes recomputes which buttons apply. The host page, held by reference as m_pagina,
 * takes focus moves, tree codes and line-grid updates. Inicia must run after construction for each
 * opening, and every handler returns early while there is no collection.
 */
#include "interface/TFrIdentificacaoAnexo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "controles/ConstrutorPagina.h"
#include "controles/ExibicaoErros.h"
#include "controles/GuardaErros.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvButton.h"
#include "interface/ComumLinhas.h"
#include "interface/TfrmPesquisarFundo.h"
#include "interface/TfrmPesquisarProcesso.h"
#include "logica/TLogicaAnexos.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/valores/Ni.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

using ComumLinhas::botao;
using ComumLinhas::Glifo;
using ComumLinhas::podeFocar;
using ConstrutorPagina::rotulo;

// The court choices; a choice's position in this list is the box index that mostraAnexo reads from
// the annex's process type and that EscolheJustica and saiJustica pass on.
const char* const kJusticas[] = {"Federal", "Trabalho", "Estadual/Distrito Federal"};
// The court box's background while a stored process is shown; a new process gets white.
constexpr QRgb kSomenteLeitura = ConstrutorPagina::kSomenteLeitura;

// Names are kept in capitals, as typed.
void maiusculas(QLineEdit* e) {
  // textEdited fires only for the user's typing, not for setText, so the upper-casing below does
  // not call this again; the cursor is saved first because setText moves it to the end.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& texto) {
    const int cursor = e->cursorPosition();
    if (texto != texto.toUpper()) {
      e->setText(texto.toUpper());
      e->setCursorPosition(cursor);
    }
  });
}

// Both roles are set so the colour shows on an edit field (Base) and on a non-editable combo box
// (Button).
void corDeFundo(QWidget* w, QRgb cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, PaletaTolv::cor(cor));
  p.setColor(QPalette::Button, PaletaTolv::cor(cor));
  w->setPalette(p);
}

// The page redraws while the identification fills its fields: no handler acts on them.
class Redesenho {
 public:
  // The previous flag is kept so that a guard nested inside another restores true, not false, when
  // it ends.
  explicit Redesenho(TFrIdentificacaoAnexo::Pagina& pagina) : m_pagina(pagina), m_antes(pagina.Redesenhando()) {
    m_pagina.DefineRedesenhando(true);
  }
  ~Redesenho() { m_pagina.DefineRedesenhando(m_antes); }
  Redesenho(const Redesenho&) = delete;
  Redesenho& operator=(const Redesenho&) = delete;

 private:
  TFrIdentificacaoAnexo::Pagina& m_pagina;
  const bool m_antes;
};

}  // namespace

// Fields come first and buttons second because ligaEventos connects to both and ends with
// atualizaBotoes.
TFrIdentificacaoAnexo::TFrIdentificacaoAnexo(Pagina& pagina, Modo modo, QWidget* pai)
    : QWidget(pai), m_pagina(pagina), m_modo(modo) {
  setObjectName(QStringLiteral("grpAnexo"));
  auto* lGrupo = new QVBoxLayout(this);
  lGrupo->setContentsMargins(6, 0, 6, 2);
  lGrupo->setSpacing(2);
  criaCampos(lGrupo);
  criaBotoes(lGrupo);
  ligaEventos();
}

// Only one mode's widgets are created; the other mode's pointers stay null, and later code tests
// m_deCnpjFundo, m_deNomeFundo, m_cmbTipoProcesso or m_bbDeleteAdv to tell the modes apart.
void TFrIdentificacaoAnexo::criaCampos(QBoxLayout* lGrupo) {
  const bool processo = m_modo == Modo::Processo;
  // Plain edits: the annex's value objects take their text on exit, through the page's own rules.
  const auto edit = [](const char* nome, QWidget* pai, const QString& aceita, int limite) {
    // An empty pattern adds no validator, so nomeLivre gives free text bounded only by the length
    // limit.
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaxLength(limite);
    if (!aceita.isEmpty()) e->setValidator(new QRegularExpressionValidator(QRegularExpression(aceita), e));
    return e;
  };
  // A formatted CNPJ has 14 digits plus 4 separators (two dots, a slash, a hyphen), which fills
  // the 18 allowed characters.
  const QString numero = QStringLiteral("[0-9./-]{0,18}");
  const QString nomeLivre;

  auto* titulo = ConstrutorPagina::secao(processo ? QStringLiteral("  Identificação do processo judicial")
                                                  : QStringLiteral("  Identificação do fundo ou clube de investimento"),
                                         this);
  lGrupo->addWidget(titulo);

  // This frame is the unit registered last in ligaEventos: leaving it saves the identification,
  // and TeclaAlt and eventFilter act only while the focus is inside it.
  auto* quadro = new MolduraTolv(ComumLinhas::corMoldura(), ComumLinhas::corCaixa(), this);
  m_pnIdentificacao = quadro;
  m_pnIdentificacao->setObjectName(QStringLiteral("PnIdentificacaoFundo"));
  auto* lQuadro = quadro->layoutInterno(5);
  lQuadro->setSpacing(4);
  auto* linha1 = new QHBoxLayout;
  linha1->setSpacing(6);
  if (!processo) {
    linha1->addWidget(rotulo(QStringLiteral("CNPJ"), quadro));
    m_deCnpjFundo = edit("DeCnpjFundo", quadro, numero, 18);
    m_deCnpjFundo->setFixedWidth(120);
    linha1->addWidget(m_deCnpjFundo);
    linha1->addWidget(rotulo(QStringLiteral("Nome empresarial"), quadro));
    m_deNomeFundo = edit("DeNomeFundo", quadro, nomeLivre, 150);
    linha1->addWidget(m_deNomeFundo, 1);
  } else {
    linha1->addWidget(rotulo(QStringLiteral("Número do processo"), quadro));
    // A process number is up to 20 letters or digits with no separators.
    m_deNrProcesso = edit("DeNrProcesso", quadro, QStringLiteral("[0-9A-Za-z]{0,20}"), 20);
    m_deNrProcesso->setFixedWidth(150);
    linha1->addWidget(m_deNrProcesso);
    linha1->addWidget(rotulo(QStringLiteral("Justiça"), quadro));
    m_cmbTipoProcesso = new QComboBox(quadro);
    m_cmbTipoProcesso->setObjectName(QStringLiteral("cmbTipoProcesso"));
    for (const char* j : kJusticas) m_cmbTipoProcesso->addItem(QString::fromUtf8(j));
    // No court is chosen until the stored annex or the user sets one.
    m_cmbTipoProcesso->setCurrentIndex(-1);
    // The box is wide enough for its longest choice, plus room for the arrow and margins.
    m_cmbTipoProcesso->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("Estadual/Distrito Federal")) + 40);
    linha1->addWidget(m_cmbTipoProcesso);
    linha1->addStretch(1);
  }
  // The counter's width is reserved for "999999/999999" so the row does not shift as the position
  // text grows.
  m_lblContadorFC = rotulo(QString(), quadro);
  m_lblContadorFC->setObjectName(QStringLiteral("lblContadorFC"));
  m_lblContadorFC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_lblContadorFC->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("999999/999999")) + 4);
  linha1->addWidget(m_lblContadorFC);
  lQuadro->addLayout(linha1);
  if (processo) {
    // The lawyer row exists only for processes; its name field starts disabled and is enabled
    // while either lawyer field holds text.
    m_pnlAdvogado = new QWidget(quadro);
    m_pnlAdvogado->setObjectName(QStringLiteral("pnlAdvogado"));
    auto* lAdv = new QHBoxLayout(m_pnlAdvogado);
    lAdv->setContentsMargins(0, 0, 0, 0);
    lAdv->setSpacing(6);
    lAdv->addWidget(rotulo(QStringLiteral("CPF/CNPJ do advogado"), m_pnlAdvogado));
    m_deCpfCnpjAdv = edit("DeCpfCnpjAdv", m_pnlAdvogado, numero, 18);
    m_deCpfCnpjAdv->setFixedWidth(120);
    lAdv->addWidget(m_deCpfCnpjAdv);
    lAdv->addWidget(rotulo(QStringLiteral("Nome/Nome empresarial"), m_pnlAdvogado));
    m_deNomeAdv = edit("DeNomeAdv", m_pnlAdvogado, nomeLivre, 150);
    m_deNomeAdv->setEnabled(false);
    lAdv->addWidget(m_deNomeAdv, 1);
    m_bbDeleteAdv = botao("BbDeleteAdv", m_pnlAdvogado, Glifo::Exclui,
                          QStringLiteral("Exclui o advogado/escritório de advocacia"));
    m_bbDesfazerAdv = botao("BbDesfazerAdv", m_pnlAdvogado, Glifo::Desfaz,
                            QStringLiteral("Desfaz as alterações do advogado/escritório de advocacia"));
    lAdv->addWidget(m_bbDeleteAdv);
    lAdv->addWidget(m_bbDesfazerAdv);
    lQuadro->addWidget(m_pnlAdvogado);
  }
  lGrupo->addWidget(quadro);
}

// Tooltips are built from the noun of the mode; the previous-button text capitalizes its first
// letter, so "processo" gives "Processo anterior".
void TFrIdentificacaoAnexo::criaBotoes(QBoxLayout* lGrupo) {
  const bool processo = m_modo == Modo::Processo;
  m_pnlBotoesAnexo = new QWidget(this);
  m_pnlBotoesAnexo->setObjectName(QStringLiteral("pnlBotoesAnexo"));
  auto* lBotoes = new QHBoxLayout(m_pnlBotoesAnexo);
  lBotoes->setContentsMargins(0, 2, 0, 0);
  lBotoes->setSpacing(2);
  const QString nome = processo ? QStringLiteral("processo") : QStringLiteral("fundo ou clube");
  m_btnPesquisar = botao("btnPesquisar", m_pnlBotoesAnexo, Glifo::Pesquisar, QStringLiteral("Pesquisa ") + nome);
  m_btnPrimProc = botao("btnPrimProc", m_pnlBotoesAnexo, Glifo::Primeiro, QStringLiteral("Primeiro ") + nome);
  m_btnPrevProc = botao("btnPrevProc", m_pnlBotoesAnexo, Glifo::Anterior, nome.front().toUpper() + nome.mid(1) +
                                                                              QStringLiteral(" anterior"));
  m_btnNextProc = botao("btnNextProc", m_pnlBotoesAnexo, Glifo::Proximo, QStringLiteral("Próximo ") + nome);
  m_btnUltProc = botao("btnUltProc", m_pnlBotoesAnexo, Glifo::Ultimo, QStringLiteral("Último ") + nome);
  m_bbAddFundo = botao("BbAddFundo", m_pnlBotoesAnexo, Glifo::Inclui, QStringLiteral("Inclui ") + nome);
  m_bbDeleteFundo = botao("BbDeleteFundo", m_pnlBotoesAnexo, Glifo::Exclui, QStringLiteral("Exclui ") + nome);
  m_bbDesfazerFundo = botao("BbDesfazerFundo", m_pnlBotoesAnexo, Glifo::Desfaz,
                            QStringLiteral("Desfaz as últimas alterações do ") + nome);
  lBotoes->addWidget(m_btnPesquisar);
  lBotoes->addSpacing(8);
  for (TTolvButton* b : {m_btnPrimProc, m_btnPrevProc, m_btnNextProc, m_btnUltProc}) lBotoes->addWidget(b);
  lBotoes->addSpacing(8);
  for (TTolvButton* b : {m_bbAddFundo, m_bbDeleteFundo, m_bbDesfazerFundo}) lBotoes->addWidget(b);
  lBotoes->addStretch(1);
  lGrupo->addWidget(m_pnlBotoesAnexo);
}

void TFrIdentificacaoAnexo::ligaEventos() {
  const bool processo = m_modo == Modo::Processo;
  // Each handler receives the frame as an argument; connecting with this as context ends the
  // connection with the frame.
  const auto liga = [this](TTolvButton* b, auto f) {
    connect(b, &QAbstractButton::clicked, this, [this, f] { f(this); });
  };
  liga(m_btnPesquisar, [](TFrIdentificacaoAnexo* p) { p->btnPesquisarClick(); });
  // These direction words go to the collection's Move; MoveAnexo may turn PREV into ULT first.
  liga(m_btnPrimProc, [](TFrIdentificacaoAnexo* p) { p->MoveAnexo(QStringLiteral("PRI")); });
  liga(m_btnPrevProc, [](TFrIdentificacaoAnexo* p) { p->MoveAnexo(QStringLiteral("PREV")); });
  liga(m_btnNextProc, [](TFrIdentificacaoAnexo* p) { p->MoveAnexo(QStringLiteral("NEXT")); });
  liga(m_btnUltProc, [](TFrIdentificacaoAnexo* p) { p->MoveAnexo(QStringLiteral("ULT")); });
  liga(m_bbAddFundo, [](TFrIdentificacaoAnexo* p) { p->BbAddFundoClick(); });
  liga(m_bbDeleteFundo, [](TFrIdentificacaoAnexo* p) { p->BbDeleteFundoClick(); });
  liga(m_bbDesfazerFundo, [](TFrIdentificacaoAnexo* p) { p->BbDesfazerFundoClick(); });

  // registra takes a control, its exit check returning bool, and optionally an entry action.
  TRastreadorFoco& r = TRastreadorFoco::instancia();
  if (!processo) {
    r.registra(m_deCnpjFundo, [this](QWidget* d) { return saiCnpjFundo(d); });
    r.registra(m_deNomeFundo, [this](QWidget* d) { return saiNomeFundo(d); });
    // The filter handles Enter moves and shows tax numbers unformatted while they are edited.
    for (QLineEdit* e : {m_deCnpjFundo, m_deNomeFundo}) e->installEventFilter(this);
    maiusculas(m_deNomeFundo);
  } else {
    liga(m_bbDeleteAdv, [](TFrIdentificacaoAnexo* p) { p->BbDeleteAdvClick(); });
    liga(m_bbDesfazerAdv, [](TFrIdentificacaoAnexo* p) { p->BbDesfazerAdvClick(); });
    // Entering an empty process number clears the court box with its signals blocked, so activated
    // does not start a court change, makes it editable with a white background, and asks the page
    // for tree code 400.
    r.registra(
        m_deNrProcesso, [this](QWidget* d) { return saiNumeroProcesso(d); },
        [this](QWidget*) {
          if (!podeTrabalhar() || !m_deNrProcesso->text().trimmed().isEmpty()) return;
          const QSignalBlocker bloqueio(m_cmbTipoProcesso);
          m_cmbTipoProcesso->setCurrentIndex(-1);
          m_cmbTipoProcesso->setEnabled(true);
          corDeFundo(m_cmbTipoProcesso, 0xFFFFFF);
          m_pagina.MostraNo(400);
        });
    r.registra(
        m_cmbTipoProcesso, [this](QWidget* d) { return saiJustica(d); },
        [this](QWidget*) {
          if (!podeTrabalhar()) return;
          // The court held on entry is later given to MudaJustica as the court being replaced.
          m_justicaNaEntrada = m_cmbTipoProcesso->currentIndex();
          // A court cannot be chosen before a number exists, so the focus returns to the number
          // field.
          if (m_deNrProcesso->text().trimmed().isEmpty()) m_pagina.Foca(m_deNrProcesso, false);
        });
    r.registra(
        m_deCpfCnpjAdv, [this](QWidget* d) { return saiNiAdvogado(d); },
        [this](QWidget*) {
          if (!podeTrabalhar()) return;
          // The lawyer is keyed only after the process number, then the court, are filled;
          // otherwise the focus is sent to the first missing one.
          if (m_deNrProcesso->text().trimmed().isEmpty())
            m_pagina.Foca(m_deNrProcesso, false);
          else if (m_cmbTipoProcesso->currentIndex() < 0)
            m_pagina.Foca(m_cmbTipoProcesso, false);
        });
    r.registra(
        m_deNomeAdv, [this](QWidget* d) { return saiNomeAdvogado(d); }, [this](QWidget*) { entraNomeAdvogado(); });
    // activated fires only for the user's choice, not for setCurrentIndex, so the code's own
    // resets never start a court change.
    connect(m_cmbTipoProcesso, qOverload<int>(&QComboBox::activated), this,
            [this](int indice) { EscolheJustica(indice); });
    for (QLineEdit* e : {m_deCpfCnpjAdv, m_deNomeAdv}) {
      // Typing in either lawyer field marks unsaved lawyer typing, which atualizaBotoes reads to
      // enable undo; clearing both fields disables the name field again.
      connect(e, &QLineEdit::textEdited, this, [this] {
        m_digitandoAdvogado = true;
        m_deNomeAdv->setEnabled(!m_deCpfCnpjAdv->text().isEmpty() || !m_deNomeAdv->text().isEmpty());
      });
      e->installEventFilter(this);
    }
    maiusculas(m_deNomeAdv);
    m_deNrProcesso->installEventFilter(this);
    m_cmbTipoProcesso->installEventFilter(this);
  }
  // Leaving the whole frame saves the identification; entering it may start a new annex.
  r.registra(
      m_pnIdentificacao, [this](QWidget* d) { return saiIdentificacao(d); }, [this](QWidget*) { entraIdentificacao(); });
  // With no collection yet, this disables every navigation and edit button.
  atualizaBotoes();
}

// Runs for each opening: arms the automatic add on first entry, lets the court message show once
// again, and empties the number that process undo restores.
void TFrIdentificacaoAnexo::Inicia() {
  m_incluiNaEntrada = true;
  m_avisoJustica = false;
  m_digitandoAdvogado = false;
  m_numeroSalvo.clear();
  mostraAnexo();
}

// The CNPJ field exists only for funds, so its absence means the process number field.
QLineEdit* TFrIdentificacaoAnexo::CampoNumero() const { return m_deCnpjFundo ? m_deCnpjFundo : m_deNrProcesso; }

QString TFrIdentificacaoAnexo::Contador() const { return m_lblContadorFC->text(); }

// Returns false without a collection or when the owner's GetFonteDK is not empty. Otherwise asks
// TLogicaAnexos what is missing, shows its message when avisa is set and the code is nonzero, and
// focuses the missing field, defaulting to the number field; it returns true even when nothing is
// missing. In process mode the name is empty; in fund mode the court is -1.
bool TFrIdentificacaoAnexo::LevaAIdentificacao(bool avisa) {
  if (!anexos() || !anexos()->Dono().GetFonteDK().isEmpty()) return false;
  const QString numero = CampoNumero()->text();
  const QString nome = m_deNomeFundo ? m_deNomeFundo->text() : QString();
  const int justica = m_cmbTipoProcesso ? m_cmbTipoProcesso->currentIndex() : -1;
  const TLogicaAnexos::Falta falta = TLogicaAnexos::FaltaNaIdentificacao(m_modo, numero, nome, justica);
  if (avisa && falta.codigo != 0) MostraTextoErro(TErro::FormataMensagem(falta.codigo, {}), TipoMensagem::Erro);
  QWidget* alvo = CampoNumero();
  if (falta.campo == TLogicaAnexos::Campo::Nome && m_deNomeFundo) alvo = m_deNomeFundo;
  if (falta.campo == TLogicaAnexos::Campo::Justica && m_cmbTipoProcesso) alvo = m_cmbTipoProcesso;
  m_pagina.Foca(alvo, false);
  return true;
}

// Insert or keypad plus adds, Delete or keypad minus deletes, Backspace undoes, only while the
// focus is inside the frame; a mapped key counts as handled even when its button is disabled.
bool TFrIdentificacaoAnexo::TeclaAlt(int tecla, bool tecladoNumerico) {
  if (!m_pnIdentificacao->isAncestorOf(window()->focusWidget())) return false;
  TTolvButton* botao = nullptr;
  if (tecla == Qt::Key_Insert || (tecladoNumerico && tecla == Qt::Key_Plus))
    botao = m_bbAddFundo;
  else if (tecla == Qt::Key_Delete || (tecladoNumerico && tecla == Qt::Key_Minus))
    botao = m_bbDeleteFundo;
  else if (tecla == Qt::Key_Backspace)
    botao = m_bbDesfazerFundo;
  if (!botao) return false;
  if (botao->isEnabled()) botao->click();
  return true;
}

// Exit checks use this to skip validation when the focus moves to the button strip, so a
// half-typed value does not block add, undo or navigation.
bool TFrIdentificacaoAnexo::paraBotoes(QWidget* destino) const {
  return destino && m_pnlBotoesAnexo && (destino == m_pnlBotoesAnexo || m_pnlBotoesAnexo->isAncestorOf(destino));
}

// Rewrites every field from the current annex under Redesenho, so the tracker's handlers ignore
// the changes. For processes the number's modified flag is cleared so saiNumeroProcesso sees no
// user change, and a process type above 2 shows no court (3 gives index -1). The lawyer texts are
// saved for undo.
void TFrIdentificacaoAnexo::mostraAnexo() {
  if (!anexos()) {
    atualizaBotoes();
    return;
  }
  {
    const Redesenho redesenho(m_pagina);
    TAnexoFC& anexo = anexos()->Anexo();
    TContribuinte& id = anexo.GetContribuinte();
    if (m_deCnpjFundo) {
      m_deCnpjFundo->setText(id.GetNiFormatado());
      m_deNomeFundo->setText(id.GetNome().GetValor());
      m_deNomeFundo->setCursorPosition(0);
    } else {
      m_deNrProcesso->setText(id.GetNiDigitos());
      m_deNrProcesso->setModified(false);
      const QSignalBlocker bloqueio(m_cmbTipoProcesso);
      const int justica = anexo.GetTipoProcesso() <= 2 ? anexo.GetTipoProcesso() : -1;
      m_cmbTipoProcesso->setCurrentIndex(justica);
      // A stored process changes court only through the box's own choice.
      const bool livre = anexos()->AnexoNovo();
      corDeFundo(m_cmbTipoProcesso, livre ? 0xFFFFFF : kSomenteLeitura);
      const TAdvogadoAnexo& advogado = anexo.GetAdvogado();
      m_deCpfCnpjAdv->setText(advogado.GetNiFormatado());
      m_deNomeAdv->setText(advogado.GetNome().GetValor());
      m_deNomeAdv->setCursorPosition(0);
      m_deNomeAdv->setEnabled(!m_deCpfCnpjAdv->text().isEmpty() || !m_deNomeAdv->text().isEmpty());
      // The snapshot that BbDesfazerAdvClick restores while the lawyer is being typed.
      m_advogadoSalvo = m_deCpfCnpjAdv->text();
      m_nomeAdvogadoSalvo = m_deNomeAdv->text();
      m_pagina.MostraCodigoDaLinha();
    }
    m_lblContadorFC->setText(anexos()->Contador());
  }
  atualizaBotoes();
}

// With position 1 of 3, first and previous are disabled while next and last are enabled; at 3 of 3
// it is the reverse. Search needs at least one stored annex, and delete is disabled for a new
// annex.
void TFrIdentificacaoAnexo::atualizaBotoes() {
  const bool ativo = anexos() != nullptr;
  const int posicao = ativo ? anexos()->Posicao() : 0;
  const int quantidade = ativo ? anexos()->Quantidade() : 0;
  m_btnPrimProc->setEnabled(ativo && posicao > 1);
  m_btnPrevProc->setEnabled(ativo && posicao > 1);
  m_btnNextProc->setEnabled(ativo && posicao < quantidade);
  m_btnUltProc->setEnabled(ativo && posicao < quantidade);
  m_bbAddFundo->setEnabled(ativo);
  m_bbDesfazerFundo->setEnabled(ativo);
  m_bbDeleteFundo->setEnabled(ativo && !anexos()->AnexoNovo());
  m_btnPesquisar->setEnabled(ativo && quantidade > 0);
  if (m_bbDeleteAdv) {
    // Deleting the lawyer needs a lawyer number; undo also applies while lawyer typing is unsaved.
    const bool advogado = ativo && !m_deCpfCnpjAdv->text().isEmpty();
    m_bbDeleteAdv->setEnabled(advogado);
    m_bbDesfazerAdv->setEnabled(advogado || m_digitandoAdvogado);
  }
}

// Only the first entry after Inicia, on a new annex, runs the add; the flag is cleared either way,
// so later entries just send the page the tree code for the mode.
void TFrIdentificacaoAnexo::entraIdentificacao() {
  if (!anexos() || !podeTrabalhar()) return;
  if (m_incluiNaEntrada && anexos()->AnexoNovo()) {
    m_incluiNaEntrada = false;
    BbAddFundoClick();
  }
  m_incluiNaEntrada = false;
  m_pagina.MostraNo(m_modo == Modo::Processo ? 400 : 300);
}

// The value is saved whether or not the owner switched, and the fields are shown again from the
// annex; leaving the frame is never refused here.
bool TFrIdentificacaoAnexo::saiIdentificacao(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino)) return true;
  GuardaErros([this] {
    CursorEspera espera;
    if (anexos()->SalvaIdentificacao()) {
      // The owner switch moved things under the user: the focus settles where it was going.
      QTimer::singleShot(1, this, [this] {
        if (QWidget* foco = window()->focusWidget(); foco && podeFocar(foco)) foco->setFocus(Qt::OtherFocusReason);
      });
    }
    mostraAnexo();
  });
  return true;
}

// An empty number may be left unless the focus goes to the name or the lines, where the empty
// value is passed on so its error shows. On an error the warning from AvisoErroCnpj is shown and
// the exit is refused. On success the number is shown formatted, and if the current annex is then
// not new, its stored name replaces the typed one.
bool TFrIdentificacaoAnexo::saiCnpjFundo(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino)) return true;
  const QString texto = m_deCnpjFundo->text();
  const bool paraLinhas = destino && (destino == m_deNomeFundo || m_pagina.NasLinhas(destino));
  if (texto.trimmed().isEmpty() && !paraLinhas) return true;
  // The number shown is the annex's already: nothing to check again.
  if (!texto.trimmed().isEmpty() && texto == anexos()->Anexo().GetContribuinte().GetNiFormatado()) return true;
  bool aceito = true;
  GuardaEventos::executa([&] {
    try {
      anexos()->DefineCnpjFundo(texto);
    } catch (const TErro& e) {
      aceito = false;
      ExibeAviso(TLogicaAnexos::AvisoErroCnpj(e));
    }
  });
  if (!aceito) return false;
  {
    const Redesenho redesenho(m_pagina);
    TContribuinte& id = anexos()->Anexo().GetContribuinte();
    m_deCnpjFundo->setText(id.GetNiFormatado());
    if (!anexos()->AnexoNovo()) m_deNomeFundo->setText(id.GetNome().GetValor());
    m_lblContadorFC->setText(anexos()->Contador());
  }
  atualizaBotoes();
  return true;
}

// Without a CNPJ nothing is stored. A naming error clears aceito and is rethrown into GuardaErros;
// only DefineNomeFundo's errors refuse the exit, not those of the save that follows.
bool TFrIdentificacaoAnexo::saiNomeFundo(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino)) return true;
  if (m_deCnpjFundo->text().trimmed().isEmpty()) return true;
  bool aceito = true;
  GuardaErros([&] {
    try {
      anexos()->DefineNomeFundo(m_deNomeFundo->text().trimmed());
    } catch (const TErro&) {
      aceito = false;
      throw;
    }
    anexos()->SalvaIdentificacao();
    mostraAnexo();
  });
  return aceito;
}

// An unchanged, unmodified number is accepted at once. An empty number is accepted even when the
// collection rejects it; any other rejected number shows its error and refuses the exit. After
// success, a number with no court yet sends the focus to the court box unless it is already
// heading there.
bool TFrIdentificacaoAnexo::saiNumeroProcesso(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino)) return true;
  const QString texto = m_deNrProcesso->text().trimmed();
  TAnexoFC& anexo = anexos()->Anexo();
  if (texto == anexo.GetContribuinte().GetNiDigitos() && !m_deNrProcesso->isModified()) return true;
  if (m_deNrProcesso->isModified() && anexos()->AnexoNovo()) {
    const QSignalBlocker bloqueio(m_cmbTipoProcesso);
    m_cmbTipoProcesso->setEnabled(true);
    corDeFundo(m_cmbTipoProcesso, 0xFFFFFF);
  }
  if (!anexos()->AnexoNovo() && texto != anexo.GetContribuinte().GetNiDigitos()) {
    // Another number on a stored process starts a new one: the stored process keeps its number.
    anexos()->Inclui();
  }
  bool aceito = true;
  GuardaEventos::executa([&] {
    try {
      anexos()->DefineNumeroProcesso(texto, m_cmbTipoProcesso->currentIndex());
    } catch (const TErro& e) {
      if (!texto.isEmpty()) {
        aceito = false;
        MostraErro(e);
      }
    }
  });
  if (!aceito) return false;
  m_deNrProcesso->setModified(false);
  mostraAnexo();
  if (!texto.isEmpty() && m_cmbTipoProcesso->currentIndex() < 0 && destino != m_cmbTipoProcesso)
    m_pagina.Foca(m_cmbTipoProcesso, true);
  return true;
}

// An empty number puts the box back to index 0 and returns to the number field. A new annex whose
// typed number differs from the stored one gets the number defined first, with no court. The
// progress dialog starts with range 0 to 0, shows only after 400 ms, and stays open when the value
// reaches the maximum until close is called.
void TFrIdentificacaoAnexo::EscolheJustica(int indice) {
  if (!anexos()) return;
  GuardaErros([this, indice] {
    if (m_deNrProcesso->text().trimmed().isEmpty()) {
      const QSignalBlocker bloqueio(m_cmbTipoProcesso);
      m_cmbTipoProcesso->setCurrentIndex(0);
      m_pagina.Foca(m_deNrProcesso, false);
      return;
    }
    if (anexos()->AnexoNovo() && anexos()->Anexo().GetContribuinte().GetNiDigitos() != m_deNrProcesso->text().trimmed())
      anexos()->DefineNumeroProcesso(m_deNrProcesso->text().trimmed(), -1);
    QProgressDialog progresso(QStringLiteral("Alterando o código de receita dos beneficiários do processo..."),
                              QStringLiteral("Cancelar"), 0, 0, parentWidget());
    progresso.setWindowTitle(QStringLiteral("Tolv 2014"));
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(400);
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    // The callback sets the range and value, runs pending events so Cancel can be pressed, and
    // returns false to stop the change once it is pressed.
    const auto resultado = anexos()->MudaJustica(indice, m_justicaNaEntrada, [&progresso](int feitas, int total) {
      progresso.setMaximum(total);
      progresso.setValue(feitas);
      QCoreApplication::processEvents();
      return !progresso.wasCanceled();
    });
    progresso.close();
    using R = TLogicaAnexos::ResultadoJustica;
    if (resultado == R::SemNumero) {
      const QSignalBlocker bloqueio(m_cmbTipoProcesso);
      m_cmbTipoProcesso->setCurrentIndex(0);
      m_pagina.Foca(m_deNrProcesso, false);
      return;
    }
    // The chosen court becomes the one to replace next time. A refused change, or one that belongs
    // to another process, puts the box back to the annex's stored type, and an identification
    // still missing its number or court blocks new lines.
    m_justicaNaEntrada = m_cmbTipoProcesso->currentIndex();
    mostraAnexo();
    if (resultado == R::Recusada || resultado == R::OutroProcesso) {
      const QSignalBlocker bloqueio(m_cmbTipoProcesso);
      const uint8_t justica = anexos()->Anexo().GetTipoProcesso();
      m_cmbTipoProcesso->setCurrentIndex(justica <= 2 ? justica : -1);
    }
    const bool completo = m_cmbTipoProcesso->currentIndex() >= 0 && !m_deNrProcesso->text().trimmed().isEmpty();
    m_pagina.AtualizaBotoesLinhas();
    if (!completo) m_pagina.BloqueiaNovasLinhas();
  });
}

// With no court chosen, moving to the lines or the lawyer row while a number exists is refused;
// otherwise the process code is cleared here and on the page. With a court, its code is fixed, the
// information message shows once per opening, and a new annex with a number is defined again with
// that court.
bool TFrIdentificacaoAnexo::saiJustica(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino)) return true;
  const int indice = m_cmbTipoProcesso->currentIndex();
  if (indice < 0) {
    const bool paraLinhas =
        destino && (m_pagina.NasLinhas(destino) || (m_pnlAdvogado && m_pnlAdvogado->isAncestorOf(destino)));
    if (paraLinhas && !m_deNrProcesso->text().trimmed().isEmpty()) return false;
    GuardaErros([this] { anexos()->FixaCodigoProcesso({}); });
    m_pagina.MostraCodigo({});
    return true;
  }
  GuardaErros([this, indice] {
    anexos()->FixaCodigoProcesso(TLogicaAnexos::CodigoDaJustica(indice));
    if (!m_avisoJustica) {
      m_avisoJustica = true;
      MostraTextoErro(TErro::TextoMensagem(Mensagens::kCodigoMesmoAnoRecebimento), TipoMensagem::Informacao);
    }
    if (anexos()->AnexoNovo() && !m_deNrProcesso->text().trimmed().isEmpty())
      anexos()->DefineNumeroProcesso(m_deNrProcesso->text().trimmed(), indice);
    mostraAnexo();
  });
  return true;
}

// Moves inside the lawyer row, except to the name field, are not checked. An empty number moving
// to the name field sends the focus to the line number field instead. A rejected number is cleared
// and refused; an accepted one is shown formatted, and an empty name draws the focus to the name
// field unless it is already heading there.
bool TFrIdentificacaoAnexo::saiNiAdvogado(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino) ||
      (destino && m_pnlAdvogado->isAncestorOf(destino) && destino != m_deNomeAdv))
    return true;
  const QString texto = m_deCpfCnpjAdv->text().trimmed();
  if (texto.isEmpty()) {
    if (destino == m_deNomeAdv) m_pagina.Foca(m_pagina.CampoNumeroLinha(), true);
    return true;
  }
  if (texto == anexos()->Anexo().GetAdvogado().GetNiFormatado()) return true;
  bool aceito = true;
  GuardaEventos::executa([&] {
    try {
      anexos()->DefineAdvogado(texto);
    } catch (const TErro& e) {
      aceito = false;
      MostraErro(e);
    }
  });
  if (!aceito) {
    m_deCpfCnpjAdv->clear();
    return false;
  }
  m_deCpfCnpjAdv->setText(anexos()->Anexo().GetAdvogado().GetNiFormatado());
  m_deNomeAdv->setEnabled(true);
  atualizaBotoes();
  if (m_deNomeAdv->text().trimmed().isEmpty() && destino != m_deNomeAdv) m_pagina.Foca(m_deNomeAdv, true);
  return true;
}

// Without a lawyer number the focus returns to that field; an empty name is filled with the name
// the collection already knows for that number.
void TFrIdentificacaoAnexo::entraNomeAdvogado() {
  if (!anexos() || !podeTrabalhar()) return;
  if (m_deCpfCnpjAdv->text().trimmed().isEmpty()) {
    m_pagina.Foca(m_deCpfCnpjAdv, false);
    return;
  }
  if (!m_deNomeAdv->text().trimmed().isEmpty()) return;
  GuardaErros([this] {
    const QString nome = anexos()->NomeConhecidoAdvogado();
    m_deNomeAdv->setText(nome);
  });
  atualizaBotoes();
}

// Going back to the lawyer number is not checked; a lawyer number with no name is refused. A
// naming error is rethrown into GuardaErros after refusing the exit, and success updates the undo
// snapshot.
bool TFrIdentificacaoAnexo::saiNomeAdvogado(QWidget* destino) {
  if (!anexos() || !podeTrabalhar() || paraBotoes(destino) || destino == m_deCpfCnpjAdv) return true;
  const QString nome = m_deNomeAdv->text().trimmed();
  if (!m_deCpfCnpjAdv->text().trimmed().isEmpty() && nome.isEmpty()) return false;
  bool aceito = true;
  GuardaErros([&] {
    try {
      anexos()->DefineNomeAdvogado(nome);
    } catch (const TErro&) {
      aceito = false;
      throw;
    }
  });
  if (aceito) {
    m_advogadoSalvo = m_deCpfCnpjAdv->text();
    m_nomeAdvogadoSalvo = m_deNomeAdv->text();
  }
  return aceito;
}

// The fields are cleared only when the collection reports that the lawyer was deleted.
void TFrIdentificacaoAnexo::BbDeleteAdvClick() {
  if (!anexos()) return;
  GuardaErros([this] {
    if (!anexos()->ExcluiAdvogado()) return;
    m_deCpfCnpjAdv->clear();
    m_deNomeAdv->clear();
    m_deNomeAdv->setEnabled(false);
    m_digitandoAdvogado = false;
    atualizaBotoes();
    m_pagina.Foca(m_deCpfCnpjAdv, false);
  });
}

// Unsaved typing restores both fields from the last snapshot; otherwise only the number is reread
// from the annex, and the typing flag is cleared.
void TFrIdentificacaoAnexo::BbDesfazerAdvClick() {
  if (!anexos()) return;
  if (m_digitandoAdvogado) {
    m_deCpfCnpjAdv->setText(m_advogadoSalvo);
    m_deNomeAdv->setText(m_nomeAdvogadoSalvo);
  } else {
    m_deCpfCnpjAdv->setText(anexos()->Anexo().GetAdvogado().GetNiFormatado());
  }
  m_digitandoAdvogado = false;
  m_pagina.RedesenhaLinha();
  atualizaBotoes();
  m_pagina.Foca(m_deCpfCnpjAdv, false);
}

// If Inclui reports nothing was added, nothing changes. Otherwise the saved number is emptied, so
// undo on the new process clears the field. For processes the court box is emptied, enabled and
// white, and the page's code is cleared; new lines stay blocked until the identification is
// complete.
void TFrIdentificacaoAnexo::BbAddFundoClick() {
  if (!anexos()) return;
  GuardaErros([this] {
    if (!anexos()->Inclui()) return;
    m_numeroSalvo.clear();
    if (m_modo == Modo::Fundo) m_pagina.MostraTributaveis();
    mostraAnexo();
    if (m_modo == Modo::Processo) {
      const QSignalBlocker bloqueio(m_cmbTipoProcesso);
      m_cmbTipoProcesso->setEnabled(true);
      corDeFundo(m_cmbTipoProcesso, 0xFFFFFF);
      m_cmbTipoProcesso->setCurrentIndex(-1);
      m_pagina.LimpaCodigo();
    }
    m_digitandoAdvogado = m_modo == Modo::Fundo;
    m_pagina.Foca(CampoNumero(), false);
    m_pagina.RedesenhaLinha();
    m_pagina.BloqueiaNovasLinhas();
  });
}

// Only a stored annex can be deleted; AposExcluirAnexo runs after the guarded block whether or not
// it succeeded.
void TFrIdentificacaoAnexo::BbDeleteFundoClick() {
  if (!anexos() || anexos()->AnexoNovo()) return;
  GuardaErros([this] {
    CursorEspera espera;
    anexos()->Exclui();
    mostraAnexo();
  });
  m_pagina.AposExcluirAnexo();
}

// A new annex with an empty number, while stored ones exist, goes to the last stored one. A new
// process instead clears its identification and restores the number saved at the last move, which
// is empty after an add. Anything else shows the stored values again.
void TFrIdentificacaoAnexo::BbDesfazerFundoClick() {
  if (!anexos()) return;
  GuardaErros([this] {
    const bool vazio = CampoNumero()->text().trimmed().isEmpty();
    if (anexos()->Quantidade() > 0 && vazio && anexos()->AnexoNovo()) {
      MoveAnexo(QStringLiteral("ULT"));
      return;
    }
    if (m_modo == Modo::Processo && anexos()->AnexoNovo()) {
      anexos()->Anexo().GetContribuinte().Limpar();
      m_deNrProcesso->setText(m_numeroSalvo);
      m_pagina.Foca(m_deNrProcesso, false);
      return;
    }
    mostraAnexo();
    m_pagina.Foca(CampoNumero(), false);
  });
}

// PREV from an annex not fully shown (a fund without a name, a process without a number or court)
// or from a new annex becomes ULT, so Previous on a new annex shows the last stored one. The shown
// process number is kept for undo.
void TFrIdentificacaoAnexo::MoveAnexo(const QString& direcao) {
  if (!anexos()) return;
  GuardaErros([this, direcao] {
    QString sentido = direcao;
    if (sentido == u"PREV") {
      const bool mostrado = m_modo == Modo::Fundo ? !m_deNomeFundo->text().trimmed().isEmpty()
                                                  : !m_deNrProcesso->text().trimmed().isEmpty() &&
                                                        m_cmbTipoProcesso->currentIndex() >= 0;
      if (!mostrado || anexos()->AnexoNovo()) sentido = QStringLiteral("ULT");
    }
    // Many processes make each step a little slower to count.
    std::optional<CursorEspera> espera;
    // Above 80000 processes the wait cursor shows during the move.
    if (m_modo == Modo::Processo && anexos()->Quantidade() > 80000) espera.emplace();
    anexos()->Move(sentido);
    mostraAnexo();
    if (m_modo == Modo::Processo) m_numeroSalvo = m_deNrProcesso->text();
    m_pagina.Foca(CampoNumero(), false);
    m_pagina.AtualizaBotoesLinhas();
  });
}

// If the key is not found nothing changes; otherwise the automatic add on entry is cancelled so
// entering the frame does not start a new annex.
void TFrIdentificacaoAnexo::PosicionaAnexo(const QString& chave, int) {
  if (!anexos()) return;
  GuardaErros([this, &chave] {
    CursorEspera espera;
    if (!anexos()->Posiciona(chave)) return;
    m_incluiNaEntrada = false;
    mostraAnexo();
    m_pagina.Foca(CampoNumero(), false);
  });
}

void TFrIdentificacaoAnexo::FundoEscolhido(const QString& chave) { PosicionaAnexo(chave, 0); }

// A process found by search is stored, so after positioning the court box is enabled with the
// stored-process background.
void TFrIdentificacaoAnexo::ProcessoEscolhido(const QString& chave) {
  PosicionaAnexo(chave, 1);
  if (m_cmbTipoProcesso) {
    m_cmbTipoProcesso->setEnabled(true);
    corDeFundo(m_cmbTipoProcesso, kSomenteLeitura);
  }
}

// Both dialogs are modal; a chosen key comes back through the callback, which positions the
// collection on it before exec returns.
void TFrIdentificacaoAnexo::btnPesquisarClick() {
  TTolv* declaracao = m_pagina.Declaracao();
  if (!m_pagina.Anexos() || !declaracao) return;
  GuardaErros([this, declaracao] {
    if (m_modo == Modo::Processo) {
      TfrmPesquisarProcesso dialogo(*declaracao, [this](const QString& chave) { ProcessoEscolhido(chave); },
                                    parentWidget());
      dialogo.exec();
    } else {
      TfrmPesquisarFundo dialogo(*declaracao, [this](const QString& chave) { FundoEscolhido(chave); }, parentWidget());
      dialogo.exec();
    }
  });
}

// On focus the CNPJ or lawyer number shows its digits only, all selected so typing replaces them;
// the exit check formats it again. Enter moves along the chain: CNPJ to name, number to court, a
// chosen court to the lawyer number, a filled lawyer number to its name, anything else to the line
// number field, so Enter on an empty court goes to the lines. The key is consumed even when the
// target cannot take focus.
bool TFrIdentificacaoAnexo::eventFilter(QObject* objeto, QEvent* evento) {
  // A tax number of the identification is keyed as digits and shown formatted once left.
  if (evento->type() == QEvent::FocusIn && objeto && (objeto == m_deCnpjFundo || objeto == m_deCpfCnpjAdv)) {
    auto* e = static_cast<QLineEdit*>(objeto);
    const QString digitos = TNi::SemFormatacao(e->text());
    if (digitos != e->text()) {
      e->setText(digitos);
      e->selectAll();
    }
  }
  // qobject_cast gives null for a non-widget object.
  if (evento->type() == QEvent::KeyPress && m_pnIdentificacao->isAncestorOf(qobject_cast<QWidget*>(objeto))) {
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
      QWidget* proximo = m_pagina.CampoNumeroLinha();
      if (objeto == m_deCnpjFundo)
        proximo = m_deNomeFundo;
      else if (objeto == m_deNrProcesso)
        proximo = m_cmbTipoProcesso;
      else if (objeto == m_cmbTipoProcesso && m_cmbTipoProcesso->currentIndex() >= 0)
        proximo = m_deCpfCnpjAdv;
      else if (objeto == m_deCpfCnpjAdv && !m_deCpfCnpjAdv->text().trimmed().isEmpty())
        proximo = m_deNomeAdv;
      if (podeFocar(proximo)) proximo->setFocus(Qt::TabFocusReason);
      return true;
    }
  }
  return QWidget::eventFilter(objeto, evento);
}
