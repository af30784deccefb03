/*
 * Builders shared by the backup windows' pages. Each one creates its widgets with the given panel
 * as parent, so the panel owns and deletes them, and returns only what the caller still has to
 * connect or fill.
 */
#include "copia/gui/PaginaCopia.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "controles/PaletaTolv.h"
#include "controles/TTolvButton.h"

namespace PaginaCopia {

// Returns the page's vertical layout with the title already in it and a gap below, so that the
// caller's controls come after the title.
QVBoxLayout* Prepara(QWidget* painel, const QString& titulo) {
  auto* layout = new QVBoxLayout(painel);
  layout->setContentsMargins(28, 22, 28, 14);
  layout->setSpacing(10);
  auto* rotulo = new QLabel(titulo, painel);
  rotulo->setObjectName(QStringLiteral("LbTitulo"));
  rotulo->setFont(PaletaTolv::arial(11, true));
  PaletaTolv::pinta(rotulo, PaletaTolv::kFundo, PaletaTolv::kAnoRetencao);
  layout->addWidget(rotulo);
  layout->addSpacing(6);
  return layout;
}

QLabel* Texto(QWidget* painel, const QString& texto, const char* nome) {
  auto* rotulo = new QLabel(texto, painel);
  if (nome) rotulo->setObjectName(QString::fromLatin1(nome));
  rotulo->setWordWrap(true);
  rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return rotulo;
}

// The stretch is added last, which keeps the question and the edit row at the top of the page.
LinhaArquivo Arquivo(QWidget* painel, QVBoxLayout* layout) {
  layout->addWidget(Texto(painel, QStringLiteral("Selecione ou digite o nome completo do arquivo de cópia de segurança")));
  auto* linha = new QHBoxLayout;
  LinhaArquivo r;
  r.edit = new QLineEdit(painel);
  r.edit->setObjectName(QStringLiteral("EdArquivo"));
  r.procurar = new TTolvButton(QStringLiteral("Procurar..."), painel);
  r.procurar->setObjectName(QStringLiteral("BtnProcurar"));
  r.procurar->setFixedSize(90, 23);
  linha->addWidget(r.edit, 1);
  linha->addWidget(r.procurar);
  layout->addLayout(linha);
  layout->addStretch(1);
  return r;
}

QProgressBar* Progresso(QWidget* painel, const char* nome) {
  auto* barra = new QProgressBar(painel);
  barra->setObjectName(QString::fromLatin1(nome));
  barra->setRange(0, 100);
  barra->setValue(0);
  barra->setTextVisible(true);
  return barra;
}

// Handles pending events for at most 50 ms, so a progress callback that calls this on every step
// gets back to the work quickly.
void ProcessaEventos() { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); }

}  // namespace PaginaCopia
