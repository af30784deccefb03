/*
 * Shows the program's open dialog. On showing, it moves the folder tree and the type list to the
 * caller's settings. Clicks in the list or the tree fill or empty the name box. Abrir then accepts
 * an existing file with FileName set, opens a typed folder, or reports the name as missing and
 * stays open.
 */
#include "controles/TZUQOpenDialogBox.h"

#include <QFileInfo>
#include <QLineEdit>

#include "controles/ArvorePastas.h"
#include "controles/CaixaMensagem.h"

TZUQOpenDialogBox::TZUQOpenDialogBox(QWidget* dono)
    : TZUQDialogoUnico(QStringLiteral("Abrir arquivo"), QStringLiteral("Abrir"),
                       {QStringLiteral("Todos os arquivos (*.*)"), QStringLiteral("Texto (*.txt)"),
                        QStringLiteral("Declaração (*.dec)")},
                       dono) {
  setObjectName(QStringLiteral("ZUQOpenDialogBox"));
}

TZUQOpenDialogBox::~TZUQOpenDialogBox() = default;

void TZUQOpenDialogBox::FormShow() {
  if (!InitialDir().isEmpty()) m_arvore->VaiPara(InitialDir());
  if (!Filter().isEmpty()) refazTipos();
  // This runs after the refill, so FilterIndex selects from the list that Filter just built.
  selecionaTipo(FilterIndex());
  m_edit->setFocus(Qt::OtherFocusReason);
}

void TZUQOpenDialogBox::aoClicarLista(const QString& caminho) {
  // Only an existing file puts its name in the box; an empty path or a folder clears it.
  m_edit->setText(!caminho.isEmpty() && QFileInfo(caminho).isFile() ? QFileInfo(caminho).fileName() : QString());
}

void TZUQOpenDialogBox::ShellTreeView1Click() { m_edit->clear(); }

void TZUQOpenDialogBox::SpeedButton2Click() {
  if (m_edit->text().trimmed().isEmpty()) {
    pedeArquivo();
    return;
  }
  const QString caminho = caminhoDigitado();
  const QFileInfo info(caminho);
  if (info.isFile()) {
    tomaArquivo(caminho);
    return;
  }
  if (info.isDir()) {
    m_arvore->VaiPara(caminho);
    m_edit->clear();
    m_edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  // Only a file that is there can be opened: the caller would fail on it later.
  m_edit->setFocus(Qt::OtherFocusReason);
  m_edit->selectAll();
  MostraMensagem(QStringLiteral("O arquivo %1 não foi encontrado.").arg(caminho), QStringLiteral("Erro"), 16);
}

void TZUQOpenDialogBox::tomaArquivo(const QString& caminho) {
  // FileName is set before accept, so the caller reads it as soon as the dialog ends.
  SetFileName(caminho);
  accept();
}
