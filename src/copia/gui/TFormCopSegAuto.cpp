/*
 * Shows a small progress window while the index and declaration databases are listed and
 * compressed into the automatic archive. GravaCopiaAutomatica drives the whole run: it makes the
 * copies folder, lists the databases, then hands the list to CopiaSeguranca::Grava. The progress
 * callback moves the gauge and runs pending events, so the cancel button, the keys and closing the
 * window can reach BotaoCancelarClick while the writing runs. Cancelling sets m_cancelar and asks
 * the shared compressor to stop; the callback repeats that request on each step.
 */
#include "copia/gui/TFormCopSegAuto.h"

#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/gui/PaginaCopia.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/RegistroTolv.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {

const QString kFalhou = QStringLiteral("A cópia de segurança automática falhou.");

// An empty reason shows only the fixed failure sentence; any other reason follows it after a blank
// line.
void AvisaFalha(const QString& motivo) {
  ExibeMensagem(motivo.isEmpty() ? kFalhou : kFalhou + QStringLiteral("\n\n") + motivo, TipoMensagem::Erro);
}

}  // namespace

TFormCopSegAuto::TFormCopSegAuto(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("FormCopSegAuto"));
  setWindowTitle(QStringLiteral("Cópia de segurança automática"));
  // The title bar carries no close button; a close still arrives through reject.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  resize(420, 130);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 14);
  layout->setSpacing(10);
  m_lbDiretorio = PaginaCopia::Texto(this, QStringLiteral("Gravando em..."), "LbDiretorio");
  m_gaugeTotal = PaginaCopia::Progresso(this, "GaugeTotal");
  m_botaoCancelar = new TTolvButton(QStringLiteral("&Cancelar"), this);
  m_botaoCancelar->setObjectName(QStringLiteral("BotaoCancelar"));
  m_botaoCancelar->setFixedSize(90, 25);
  layout->addWidget(m_lbDiretorio);
  layout->addWidget(m_gaugeTotal);
  layout->addWidget(m_botaoCancelar, 0, Qt::AlignHCenter);
  connect(m_botaoCancelar, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { BotaoCancelarClick(); }); });
}

TFormCopSegAuto::~TFormCopSegAuto() = default;

QString TFormCopSegAuto::PastaCopias() { return Pastas::programa() + u'/' + NomesCopia::kPastaCopias; }

QString TFormCopSegAuto::Arquivo() { return PastaCopias() + u'/' + NomesCopia::kArquivoAutomatico; }

void TFormCopSegAuto::BotaoCancelarClick() {
  // The flag alone stops a run that has not started writing yet; the compressor call stops a
  // compression under way.
  m_cancelar = true;
  m_compressor.CancelarCompressao();
}

void TFormCopSegAuto::keyPressEvent(QKeyEvent* evento) {
  // Enter and Esc would otherwise accept or reject the dialog; here these four keys only cancel,
  // and every other key goes to QDialog.
  switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Space:
      BotaoCancelarClick();
      return;
  }
  QDialog::keyPressEvent(evento);
}

// Closing the window asks the work to stop; the window goes once the work returned.
void TFormCopSegAuto::reject() { BotaoCancelarClick(); }

int TFormCopSegAuto::GravaCopiaAutomatica() {
  // Reset so that a cancel left over from an earlier run does not stop this one.
  m_cancelar = false;
  show();
  const QString pasta = PastaCopias();
  // In the program folder: made one folder at a time, never through a link (a failure shows when
  // the archive is written); a link replaced is told once the archive is.
  QString substituida;
  PastaSegura::CriaPasta(pasta, nullptr, &substituida);
  // The guard shows the replaced-link warning on every return path, after any failure message.
  const auto avisa = qScopeGuard([&substituida] {
    if (!substituida.isEmpty()) ExibeMensagem(substituida, TipoMensagem::Aviso);
  });
  m_lbDiretorio->setText(QStringLiteral("Gravando em ") + QDir::toNativeSeparators(pasta) + QStringLiteral("..."));
  m_gaugeTotal->setRange(0, 100);
  m_gaugeTotal->setValue(0);
  // Lets the label and the empty gauge paint before the listing, which may take a while.
  PaginaCopia::ProcessaEventos();

  const CopiaSeguranca::Lista lista = CopiaSeguranca::ListaBase();
  // Kept even when the listing fails, so TamanhoTotal still reports it.
  m_total = lista.tamanhoTotal;
  if (!lista.valida()) {
    AvisaFalha(lista.falha);
    return compressao::Falhou;
  }
  // A cancel pressed during the listing returns before anything is written, so the previous
  // archive stays.
  if (m_cancelar) return compressao::Cancelado;
  CopiaSeguranca::Resultado r;
  try {
    r = CopiaSeguranca::Grava(lista, Arquivo(), m_compressor, [this](int p) {
      m_gaugeTotal->setValue(p);
      PaginaCopia::ProcessaEventos();
      // A cancel asked before the writing began counts too.
      if (m_cancelar) m_compressor.CancelarCompressao();
    });
  } catch (const std::exception& e) {
    // The exception's text becomes the result message, told below when the code is a failure.
    r.mensagem = QString::fromLocal8Bit(e.what());
  }
  if (r.codigo == compressao::Concluido) {
    m_gaugeTotal->setValue(100);
    // Only a finished writing updates DirCsDefault; a cancel returns without any message.
    RegistroTolv::GravaDirCsDefault(pasta);
  } else if (r.codigo == compressao::Falhou) {
    AvisaFalha(r.mensagem);
  }
  return r.codigo;
}

void ExecutaCopiaAutomatica(QWidget* dono) {
  TFormCopSegAuto janela(dono);
  // The result code is dropped; the window is destroyed when this function returns.
  janela.GravaCopiaAutomatica();
}
