/*
 * Keeps at most one pendency window alive, tracked by a guarded pointer, and wires it into the
 * shared verification hooks. The constructor registers the window as in view and registers its
 * close query. Both are cleared again whenever the window goes. Showing it through
 * MostraPendencias starts a single-shot timer that launches the frame's run. A close during a run
 * is refused, and a repeating timer polls until the run stops and then closes again.
 * FechaPendencias and an accepted closeEvent both drop the pointer before forgetting the hooks, so
 * the destructor leaves them alone.
 */
#include "entrega/gui/TFoPendencias.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "entrega/gui/RelatorioPendencias.h"
#include "entrega/TVerificacaoPendencias.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"

namespace {

// Becomes null by itself once the widget is destroyed, so every free function tests it instead of
// keeping its own flag.
QPointer<TFoPendencias> g_janela;

// The window is gone, or going: out of view and no close request.
void EsqueceJanela() {
  TVerificacaoEmCurso& verificacao = TVerificacaoEmCurso::instancia();
  verificacao.DefineJanelaEmVista(false);
  verificacao.DefinePedidoFechamento({});
}

}  // namespace

TFoPendencias::TFoPendencias(QWidget* principal, TTolv& declaracao)
    : QWidget(principal, Qt::Tool | Qt::WindowStaysOnTopHint), m_declaracao(declaracao) {
  setObjectName(QStringLiteral("FoPendencias"));
  setWindowTitle(QStringLiteral("Verificação de pendências"));
  // With this attribute an accepted close deletes the widget, so closeEvent must finish all of its
  // bookkeeping before returning.
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("contextoAjuda", 11050);
  resize(610, 500);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  m_frame = new TFrTolvVerifica(this);
  m_frame->setObjectName(QStringLiteral("FrTolvVerifica"));
  layout->addWidget(m_frame);
  // The print hook always reports on the frame's current verification, whichever run filled it.
  m_frame->SetImpressao([this](bool visualizar) { ImprimeRelPendencias(visualizar, m_frame->Verificacao()); });

  // Single-shot: each start from MostraPendencias gives exactly one run, 100 ms after the show,
  // once the window has been painted.
  m_relogioInicio = new QTimer(this);
  m_relogioInicio->setObjectName(QStringLiteral("Timer1"));
  m_relogioInicio->setInterval(100);
  m_relogioInicio->setSingleShot(true);
  connect(m_relogioInicio, &QTimer::timeout, this, &TFoPendencias::Timer1Timer);
  // Repeating on purpose: it keeps polling every 100 ms until the run has stopped.
  m_relogioFechamento = new QTimer(this);
  m_relogioFechamento->setObjectName(QStringLiteral("Timer2"));
  m_relogioFechamento->setInterval(100);
  connect(m_relogioFechamento, &QTimer::timeout, this, &TFoPendencias::Timer2Timer);

  // Registration happens here, so a window is current from construction on, before
  // MostraPendencias shows it.
  g_janela = this;
  TVerificacaoEmCurso& verificacao = TVerificacaoEmCurso::instancia();
  verificacao.DefineJanelaEmVista(true);
  // The main window calls this through the shared hook; false means the window will close by
  // itself later.
  verificacao.DefinePedidoFechamento([this] { return FormCloseQuery(); });
}

TFoPendencias::~TFoPendencias() {
  // Only the current window, or a window when none is registered, clears the hooks; a stale window
  // deleted late leaves a newer window's hooks intact.
  if (g_janela == this || !g_janela) EsqueceJanela();
}

TFoPendencias* TFoPendencias::Atual() { return g_janela; }

void TFoPendencias::Timer1Timer() {
  m_relogioInicio->stop();
  const QString base = m_declaracao.GetContribuinte().GetBase();
  // The frame gets one entry made of the calendar year followed by the taxpayer's base, with no
  // separator between them.
  m_frame->SetDeclaracoes({m_declaracao.GetAnoCalendario() + base});
  int contador = 0;
  // The main window holds its actions through the run's services while the run works.
  m_frame->ExecutarVerificacao(contador);
}

bool TFoPendencias::FormCloseQuery() {
  // Set first, so a running verification is told to stop even when the close has to wait.
  m_frame->SetInterrompido(true);
  if (!m_frame->Verificacao().EmExecucao()) {
    m_frame->Encerra();
    m_relogioInicio->stop();
    m_relogioFechamento->stop();
    // FechaPendencias hides the window and defers its deletion, so the caller may still touch it
    // on return.
    FechaPendencias();
    return true;
  }
  m_relogioFechamento->start();
  return false;
}

void TFoPendencias::Timer2Timer() {
  // Keeps polling while the item under way finishes.
  if (m_frame->Verificacao().EmExecucao()) return;
  m_relogioFechamento->stop();
  // Re-enters closeEvent, which now finds no run and accepts.
  close();
}

void TFoPendencias::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  TVerificacaoEmCurso::instancia().DefineJanelaEmVista(true);
  if (QWidget* principal = parentWidget()) {
    const QRect p = principal->frameGeometry();
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    // Centred horizontally and bottom-aligned, 12 px above the main window's bottom at 96 DPI,
    // scaled with the screen. For example, at 144 DPI the gap is 18 px, and over a 1000 px main
    // window at x=100 a 610 px window starts at x=295.
    move(p.left() + (p.width() - frameGeometry().width()) / 2,
         p.top() + p.height() - frameGeometry().height() - qRound(dpi / 96.0 * 12));
  }
}

void TFoPendencias::hideEvent(QHideEvent* evento) {
  QWidget::hideEvent(evento);
  // Out of sight (given way to a finding's field) the message box speaks again: what is keyed
  // there is checked with its messages.
  if (g_janela == this) TVerificacaoEmCurso::instancia().DefineJanelaEmVista(false);
}

void TFoPendencias::closeEvent(QCloseEvent* evento) {
  // FormCloseQuery frees the window when it agrees; a refusal closes it later by itself.
  m_frame->SetInterrompido(true);
  if (m_frame->Verificacao().EmExecucao()) {
    // The refused close is retried by the polling timer, not by the user.
    m_relogioFechamento->start();
    evento->ignore();
    return;
  }
  m_frame->Encerra();
  evento->accept();
  // Cleared before EsqueceJanela, so the destructor that follows the deletion finds no current
  // window and clears nothing else.
  g_janela = nullptr;
  EsqueceJanela();
}

void TFoPendencias::keyPressEvent(QKeyEvent* evento) {
  // The menu accelerators of the window below do not reach through it.
  if ((evento->modifiers() & Qt::AltModifier) && evento->key() != Qt::Key_F4) return;
  if (evento->key() == Qt::Key_Alt) return;
  QWidget::keyPressEvent(evento);
}

void MostraPendencias(TTolv& declaracao, TFrTolvVerifica::Posicionador irPara, QWidget* principal) {
  // The constructor stores itself in g_janela, so the line after this one never reads null.
  if (!g_janela) new TFoPendencias(principal, declaracao);
  TFoPendencias* janela = g_janela;
  janela->FrTolvVerifica().SetAoPosicionar(std::move(irPara));
  janela->setWindowState(Qt::WindowNoState);
  janela->show();
  janela->raise();
  // Looked up by object name; starting it again on an existing window repeats the run.
  QTimer* relogioInicio = janela->findChild<QTimer*>(QStringLiteral("Timer1"));
  if (relogioInicio) relogioInicio->start();
}

void FechaPendencias() {
  TFoPendencias* janela = g_janela;
  if (!janela) return;
  // Dropped first, so hideEvent and the later destructor see no current window.
  g_janela = nullptr;
  EsqueceJanela();
  janela->hide();
  janela->deleteLater();
}

void RelatorioPendencias(bool visualizar) {
  TFoPendencias* janela = g_janela;
  if (!janela) return;
  // The flag must be set before the click handler reads it.
  janela->FrTolvVerifica().SetVisualizar(visualizar);
  janela->FrTolvVerifica().BbImprimirClick();
}
