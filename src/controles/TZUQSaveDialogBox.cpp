/*
 * Shows the program's save dialog. On showing, it places the tree at InitialDir, or at PastaCopSeg
 * when that fails, and loads a proposed FileName into the name box and type list. Salvar takes the
 * typed name, then the list's selection. Each chosen path ends in conclui, which opens folders,
 * asks before replacing an existing file and otherwise sets FileName and accepts.
 */
#include "controles/TZUQSaveDialogBox.h"

#include <QFileInfo>
#include <QLineEdit>

#include "controles/ArvorePastas.h"
#include "controles/ListaArquivos.h"
#include "controles/CaixaMensagem.h"

TZUQSaveDialogBox::TZUQSaveDialogBox(QWidget* dono)
    : TZUQDialogoUnico(QStringLiteral("Salvar arquivo"), QStringLiteral("Salvar"),
                       {QStringLiteral("Todos os arquivos (*.*)"),
                        QStringLiteral("Cópia de Segurança de Banco de Dados (*.cmp)"),
                        QStringLiteral("Cópia de Segurança de Declaração (*.dbk)")},
                       dono) {
  setObjectName(QStringLiteral("ZUQSaveDialogBox"));
}

TZUQSaveDialogBox::~TZUQSaveDialogBox() = default;

void TZUQSaveDialogBox::FormShow() {
  // When VaiPara returns false, for example for a folder that no longer exists, the tree falls
  // back to PastaCopSeg.
  if (!InitialDir().isEmpty() && !m_arvore->VaiPara(InitialDir())) m_arvore->VaiPara(PastaCopSeg());
  if (!FileName().isEmpty()) {
    const QFileInfo proposto(FileName());
    // A bare name keeps the tree where it is: it names no folder that could be missing.
    if (FileName().contains('/')) {
      const QString pasta = proposto.path();
      if (QFileInfo(pasta).isDir()) {
        if (!m_arvore->VaiPara(pasta)) m_arvore->VaiPara(PastaCopSeg());
      } else {
        ExibeMensagem(QStringLiteral("Diretório não localizado, será selecionado o diretório padrão."),
                      TipoMensagem::Erro);
        m_arvore->VaiPara(PastaCopSeg());
      }
    }
    m_edit->setText(proposto.fileName());
    const QString extensao = proposto.suffix().toUpper();
    // The suffix is compared upper-cased, so "copia.Cmp" selects type 1 just as "copia.CMP" does;
    // any other suffix leaves the type as it was.
    if (extensao == QLatin1String("CMP")) selecionaTipo(1);
    if (extensao == QLatin1String("DBK")) selecionaTipo(2);
  }
  if (!Filter().isEmpty()) refazTipos();
  m_edit->setFocus(Qt::OtherFocusReason);
}

void TZUQSaveDialogBox::aoClicarLista(const QString& caminho) {
  // A read-only name box keeps its text; otherwise any clicked path, folder or file, puts its bare
  // name there.
  if (m_edit->isReadOnly()) return;
  m_edit->setText(caminho.isEmpty() ? QString() : QFileInfo(caminho).fileName());
}

void TZUQSaveDialogBox::SpeedButton2Click() {
  // The typed name wins over the list's selection; with neither, pedeArquivo is called and nothing
  // is accepted.
  if (!m_edit->text().trimmed().isEmpty()) {
    conclui(caminhoDigitado());
    return;
  }
  const QString selecionado = m_lista->CaminhoSelecionado();
  if (!selecionado.isEmpty()) {
    conclui(selecionado);
    return;
  }
  pedeArquivo();
}

void TZUQSaveDialogBox::tomaArquivo(const QString& caminho) { conclui(caminho); }

void TZUQSaveDialogBox::conclui(const QString& caminho) {
  const QFileInfo info(caminho);
  if (info.isDir()) {
    // A folder is no place to save in: open it and let the name be typed.
    m_arvore->VaiPara(caminho);
    m_edit->clear();
    m_edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  // With m_confirmaSubstituicao off, an existing file is taken without asking; any answer but Sim
  // keeps the dialog open.
  if (info.exists() && m_confirmaSubstituicao &&
      ExibeMensagem(QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(caminho),
                    TipoMensagem::Confirmacao) != ResultadoMensagem::Sim) {
    m_edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  SetFileName(caminho);
  accept();
}
