/*
 * Binds a line edit to a TDadoBasico that it observes, and moves amounts between edits by drag and
 * drop. AssociaDado swaps the observed value and shows it again. Alterado shows the value again on
 * each change, and Liberado drops the pointer when the value goes away. A Shift plus left press on
 * a Numerico edit arms a start point, and a move past kLimiarArrasto starts a copy drag of the
 * text. A drop is taken only by a writable Numerico edit, through RecebeValor.
 */
#include "controles/TTolvEdit.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>

#include <cstdlib>

#include "controles/ExibicaoErros.h"
#include "controles/VinculoObservador.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/DadoBasico.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/valores/Monetario.h"
#include "plataforma/gui/GuardaEventos.h"

TTolvEdit::TTolvEdit(QWidget* pai) : TTolvCustomEdit(pai) { setAcceptDrops(true); }

TTolvEdit::~TTolvEdit() {
  // The edit stops observing here, so the value never calls back into a destroyed widget.
  if (m_dado) m_dado->RemoveObservador(this);
}

void TTolvEdit::AssociaDado(TDadoBasico* dado) {
  TrocaObservado<TDadoBasico>(this, m_dado, dado);
  // This runs after the swap, so the text shown comes from the new value, or is empty when
  // unbound.
  Reexibe();
}

QString TTolvEdit::GetValorDado(bool formatado) const {
  // When unbound, the edit reads as an empty string.
  if (!m_dado) return {};
  return formatado ? m_dado->GetFormatado() : m_dado->GetValor();
}

void TTolvEdit::SetValorDado(const QString& texto) {
  // When unbound, the typed text is stored nowhere.
  if (m_dado) m_dado->SetValor(texto);
}

void TTolvEdit::Alterado(IObservavel*) { Reexibe(); }

void TTolvEdit::Liberado(IObservavel* observavel) { EsqueceObservado(m_dado, observavel); }

std::unique_ptr<TDragMonetario> TTolvEdit::CriaDragMonetario() const {
  return std::make_unique<TDragMonetario>(text());
}

void TTolvEdit::RecebeValor(Valor valor) {
  TMonetario monetario;
  monetario.SetValorMonetario(valor);
  // The amount goes through TMonetario so that the edit gets the same text form as a typed amount.
  setText(monetario.GetValor());
  // Marking the text as modified makes the confirmation treat it as typed input. The flag is
  // cleared once the confirmation has run.
  setModified(true);
  GuardaEventos::executa([this] { ConfirmaValor(); });
  setModified(false);
}

void TTolvEdit::mousePressEvent(QMouseEvent* evento) {
  // Every press clears an earlier start, so only a press that qualifies now arms a drag.
  m_inicioArrasto.reset();
  if (evento->button() == Qt::LeftButton && (evento->modifiers() & Qt::ShiftModifier) &&
      TipoDeDado() == TTipoDeDado::Numerico)
    m_inicioArrasto = evento->position().toPoint();
  TTolvCustomEdit::mousePressEvent(evento);
}

void TTolvEdit::mouseMoveEvent(QMouseEvent* evento) {
  // With no armed press, or with the left button no longer held, the move goes to the base edit as
  // usual.
  if (!m_inicioArrasto || !(evento->buttons() & Qt::LeftButton)) {
    m_inicioArrasto.reset();
    TTolvCustomEdit::mouseMoveEvent(evento);
    return;
  }
  const QPoint d = evento->position().toPoint() - *m_inicioArrasto;
  // For a start at (10,10) and a move to (25,31), dx is 15 and dy is 21, and 21 >= 20 starts the
  // drag. Smaller armed moves are swallowed and never reach the base.
  if (std::abs(d.x()) >= kLimiarArrasto || std::abs(d.y()) >= kLimiarArrasto) {
    // The start is cleared first, so later moves cannot start a second drag.
    m_inicioArrasto.reset();
    arrasta();
  }
}

void TTolvEdit::mouseReleaseEvent(QMouseEvent* evento) {
  m_inicioArrasto.reset();
  TTolvCustomEdit::mouseReleaseEvent(evento);
}

void TTolvEdit::arrasta() {
  std::unique_ptr<TDragMonetario> dados;
  try {
    // The call raises TErro when the text is no amount. The message is shown and no drag starts.
    dados = CriaDragMonetario();
  } catch (const TErro& erro) {
    MostraErro(erro);
    return;
  }
  auto* arrasto = new QDrag(this);
  // The QDrag takes ownership of the mime data, hence release.
  arrasto->setMimeData(dados.release());
  arrasto->exec(Qt::CopyAction);
}

std::optional<Valor> TTolvEdit::valorAceito(const QMimeData* dados) const {
  // A read-only or non-numeric edit refuses without reading the mime data.
  if (TipoDeDado() != TTipoDeDado::Numerico || isReadOnly()) return std::nullopt;
  return TDragMonetario::ValorDe(dados);
}

// Enter applies the same test as move, so the copy cursor shows from the start.
void TTolvEdit::dragEnterEvent(QDragEnterEvent* evento) { dragMoveEvent(evento); }

void TTolvEdit::dragMoveEvent(QDragMoveEvent* evento) {
  if (valorAceito(evento->mimeData())) {
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
  } else {
    evento->ignore();
  }
}

void TTolvEdit::dropEvent(QDropEvent* evento) {
  const std::optional<Valor> valor = valorAceito(evento->mimeData());
  if (!valor) {
    evento->ignore();
    return;
  }
  evento->setDropAction(Qt::CopyAction);
  evento->accept();
  RecebeValor(*valor);
}
