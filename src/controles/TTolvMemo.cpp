/*
 * A multi-line edit bound to a TTexto that it observes, and registered with the shared focus
 * tracker for entry and exit. On entry, an unmodified memo reloads the bound text and selects all
 * of it. On exit, the lines are cleaned, a modified text is stored, and the stored value is shown
 * back. The document's modified flag marks what the user edited, and defineTexto clears it on
 * every load by code.
 */
#include "controles/TTolvMemo.h"

#include "controles/ExibicaoErros.h"
#include "controles/TRastreadorFoco.h"
#include "controles/TTolvCustomEdit.h"
#include "controles/VinculoObservador.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/valores/Texto.h"

TTolvMemo::TTolvMemo(QWidget* pai) : QPlainTextEdit(pai) {
  setTabChangesFocus(true);
  m_rastreador = &TRastreadorFoco::instancia();
  m_rastreador->registra(
      this, [this](QWidget*) { return aoSair(); }, [this](QWidget*) { aoEntrar(); });
}

TTolvMemo::~TTolvMemo() {
  // The QPointer is null if the tracker is already gone, and then esquece is skipped.
  if (m_rastreador) m_rastreador->esquece(this);
  if (m_texto) m_texto->RemoveObservador(this);
}

void TTolvMemo::Associa(TTexto* texto) {
  TrocaObservado<TTexto>(this, m_texto, texto);
  Reexibe();
}

void TTolvMemo::Reexibe() { defineTexto(m_texto ? m_texto->GetValor() : QString()); }

void TTolvMemo::Alterado(IObservavel*) { Reexibe(); }

void TTolvMemo::Liberado(IObservavel* observavel) { EsqueceObservado(m_texto, observavel); }

QString TTolvMemo::LimpaLinhas(const QString& texto) {
  QStringList linhas = texto.split(u'\n');
  // The walk goes backwards so removeAt never shifts a line not yet visited. For example, "a|b\n
  // \nc" becomes "ab\nc".
  for (qsizetype i = linhas.size() - 1; i >= 0; --i) {
    if (linhas[i].trimmed().isEmpty())
      linhas.removeAt(i);
    else
      linhas[i].remove(u'|');
  }
  return linhas.join(u'\n');
}

bool TTolvMemo::ConfirmaValor() {
  // Nothing is stored when unbound, when unedited, or while the cancel button is active.
  if (!m_texto || !document()->isModified() || TTolvCustomEdit::BotaoCancelarAtivo(this))
    return true;
  try {
    m_texto->SetValor(toPlainText());
  } catch (const TErro& erro) {
    // The focus returns before the message, so the refused text stays where the user can fix it.
    setFocus(Qt::OtherFocusReason);
    MostraErro(erro);
    return false;
  }
  return true;
}

void TTolvMemo::defineTexto(const QString& texto) {
  // setPlainText runs only on a real change, since it resets the cursor and the undo history.
  if (texto != toPlainText()) setPlainText(texto);
  document()->setModified(false);
}

void TTolvMemo::aoEntrar() {
  // A modified text survives re-entry and is not overwritten by the stored value.
  if (document()->isModified() || !m_texto) return;
  defineTexto(m_texto->GetValor());
  selectAll();
}

bool TTolvMemo::aoSair() {
  const QString limpo = LimpaLinhas(toPlainText());
  if (limpo != toPlainText()) {
    // Cleaning is no keying: what was typed stays to be stored, and nothing more.
    const bool modificado = document()->isModified();
    setPlainText(limpo);
    document()->setModified(modificado);
  }
  if (!ConfirmaValor()) return false;
  // After storing, the memo shows the value's own form of the text.
  if (m_texto) defineTexto(m_texto->GetValor());
  return true;
}
