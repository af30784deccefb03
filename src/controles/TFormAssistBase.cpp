/*
 * Runs the wizard state machine shared by both wizard forms and builds their common footer. States
 * are kept in the order added and addressed from 1. avanca hands a button's event to the current
 * state, moves to the index that state picks and executes it, repeating while the state asks to
 * continue. ExecutaEstado turns index 0, index -1 or the cancelled mark into the dialog's result.
 * Two flags stop handlers from re-entering: m_ocupado for Avançar and Concluir (also read by
 * Voltar) and m_cancelando for Cancelar.
 */
#include "controles/TFormAssistBase.h"

#include <QScopeGuard>

#include "controles/PaletaTolv.h"
#include "plataforma/gui/GuardaEventos.h"

namespace {

constexpr QRgb kLinhaRodape = 0xB9D0DE;
constexpr int kLarguraEsquerda = 120;

}  // namespace

TFormAssistBase::TFormAssistBase(QWidget* dono) : QDialog(dono) { FormCreate(); }

TFormAssistBase::~TFormAssistBase() = default;

void TFormAssistBase::criaRodape(const QString& nomeForm, const QString& nomeLinha) {
  setObjectName(nomeForm);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(PaletaTolv::arial(8));
  resize(560, 380);

  m_areaPaginas = new QWidget(this);
  m_areaPaginas->setObjectName(QStringLiteral("PnPaginas"));
  m_pnInferior = new QWidget(this);
  m_pnInferior->setObjectName(QStringLiteral("PnInferior"));
  m_linhaRodape = new QWidget(m_pnInferior);
  m_linhaRodape->setObjectName(nomeLinha);
  m_pnEsquerda = new QWidget(m_pnInferior);
  m_pnEsquerda->setObjectName(QStringLiteral("PnEsquerda"));
  m_pnDireita = new QWidget(m_pnInferior);
  m_pnDireita->setObjectName(QStringLiteral("PnDireita"));
}

void TFormAssistBase::pintaRodape() {
  PaletaTolv::pinta(m_pnInferior, PaletaTolv::kFundo);
  PaletaTolv::pinta(m_pnEsquerda, PaletaTolv::kFundo);
  PaletaTolv::pinta(m_pnDireita, PaletaTolv::kFundo);
  PaletaTolv::pinta(m_linhaRodape, kLinhaRodape);
}

// Example: a 560×380 window gives a pages area of 560×339 and a footer at y 339, 41 high. Below
// its 1-pixel line sit a left panel 120 wide and a right panel from x 220 to the edge, both 40
// high.
void TFormAssistBase::dispoeRodape() {
  const int w = width();
  const int h = height();
  m_areaPaginas->setGeometry(0, 0, w, h - kAlturaRodape);
  m_pnInferior->setGeometry(0, h - kAlturaRodape, w, kAlturaRodape);
  m_linhaRodape->setGeometry(0, 0, w, 1);
  m_pnEsquerda->setGeometry(0, 1, kLarguraEsquerda, kAlturaRodape - 1);
  m_pnDireita->setGeometry(w - kLarguraDireita, 1, kLarguraDireita, kAlturaRodape - 1);
}

void TFormAssistBase::FormCreate() {
  m_ocupado = false;
  m_cancelando = false;
}

TEstadoBase* TFormAssistBase::Estado(int indice) const {
  // Indices start at 1: Estado(1) is the first state added; 0, negative indices and anything past
  // the count give nullptr.
  if (indice < 1 || indice > QuantidadeEstados()) return nullptr;
  return m_estados[indice - 1].get();
}

void TFormAssistBase::adicionaEstado(std::unique_ptr<TEstadoBase> estado) {
  // A null state adds nothing, so the next state added takes that index.
  if (estado) m_estados.push_back(std::move(estado));
}

void TFormAssistBase::ExecutaEstado() {
  if (m_cancelado || m_indiceAtual == RotaAssistente::Cancela) {
    done(QDialog::Rejected);
    return;
  }
  if (m_indiceAtual == RotaAssistente::Conclui) {
    done(QDialog::Accepted);
    return;
  }
  if (TEstadoBase* estado = Estado(m_indiceAtual)) {
    m_estadoAtual = estado;
    estado->Executa();
  }
}

bool TFormAssistBase::PodeAvancar(int) { return true; }

void TFormAssistBase::Cancela() { m_cancelado = true; }

void TFormAssistBase::MarcaErro(bool erro) {
  if (m_estadoAtual) m_estadoAtual->SetErro(erro);
}

void TFormAssistBase::avanca(int evento) {
  if (m_ocupado) return;
  m_ocupado = true;
  // Released on every way out, a raise included, so one failed step does not leave the buttons
  // locked.
  const auto livre = qScopeGuard([this] { m_ocupado = false; });
  // Example: at index 2, state 2 answers true to event 3 and picks 3. State 3 records 2 as where
  // it came from and runs, and the loop then hands event 3 to state 3 in turn.
  do {
    if (!PodeAvancar(m_indiceAtual)) return;
    int veioDe = 0;
    if (m_indiceAtual > 0) {
      if (!m_estadoAtual) return;  // no state was executed yet: nobody to hand the event to
      m_continua = m_estadoAtual->TrataEvento(evento);
      veioDe = m_indiceAtual;
      m_indiceAtual = m_estadoAtual->GetProximo();
    }
    if (TEstadoBase* proximo = Estado(m_indiceAtual)) proximo->SetAnterior(veioDe);
    ExecutaEstado();
    // Going on past the end, a cancel or an index that names no state would repeat for ever.
    if (m_cancelado || !Estado(m_indiceAtual)) return;
  } while (m_continua);
}

void TFormAssistBase::BtnAvancarClick() { avanca(EventoAssistente::Avancar); }

void TFormAssistBase::BtnOKClick() { avanca(EventoAssistente::Concluir); }

void TFormAssistBase::BtnRetornarClick() {
  if (!m_ocupado) {
    const int anterior = m_estadoAtual ? m_estadoAtual->GetAnterior() : 0;
    TEstadoBase* estado = Estado(anterior);
    if (!estado) return;  // the first state: there is nothing to go back to
    m_indiceAtual = anterior;
    m_estadoAtual = estado;
    estado->Mostra();
  }
  // Also runs while a step is busy, when the block above is skipped, but not on the first state,
  // which returns before reaching it.
  aposVoltar();
}

void TFormAssistBase::CancelBtnClick() {
  if (m_cancelando) return;
  m_cancelando = true;
  const auto livre = qScopeGuard([this] { m_cancelando = false; });
  m_cancelado = true;
  ExecutaEstado();
  done(QDialog::Rejected);
}

void TFormAssistBase::reject() { guardado(&TFormAssistBase::CancelBtnClick); }

void TFormAssistBase::guardado(void (TFormAssistBase::*handler)()) {
  // A pointer to a virtual member still dispatches to the override, so
  // &TFormAssistBase::BtnAvancarClick reaches a derived form's BtnAvancarClick.
  GuardaEventos::executa([this, handler] { (this->*handler)(); });
}
