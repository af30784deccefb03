/*
 * Factory helpers that create each widget with its parent, so Qt's parent ownership frees it. They
 * set the objectName when one is given and apply the shared palette or data settings before
 * returning the widget.
 */
#include "controles/ConstrutorPagina.h"

#include <QLabel>

#include "controles/TTolvEdit.h"

namespace ConstrutorPagina {

QLabel* rotulo(const QString& texto, QWidget* pai, const char* nome) {
  auto* l = new QLabel(texto, pai);
  if (nome) l->setObjectName(QString::fromLatin1(nome));
  // The palette carries the box colour, but with autofill off only the text colour shows and the
  // parent's background stays visible.
  PaletaTolv::pinta(l, PaletaTolv::kCaixa, PaletaTolv::kTexto);
  l->setAutoFillBackground(false);
  return l;
}

QLabel* rotulo(const QString& texto, QWidget* pai, const QFont& fonte) {
  auto* l = new QLabel(texto, pai);
  l->setFont(fonte);
  PaletaTolv::pinta(l, PaletaTolv::kCaixa, PaletaTolv::kTexto);
  l->setAutoFillBackground(false);
  return l;
}

QLabel* secao(const QString& texto, QWidget* pai, const char* nome, QRgb cor, bool preenche) {
  auto* l = new QLabel(texto, pai);
  if (nome) l->setObjectName(QString::fromLatin1(nome));
  l->setFont(PaletaTolv::arial(8, true));
  PaletaTolv::pinta(l, PaletaTolv::kFundo, cor);
  // Only when `preenche` is set does the label paint the page's background behind its bold text.
  l->setAutoFillBackground(preenche);
  return l;
}

TTolvEdit* edit(const char* nome, QWidget* pai, TTipoDeDado tipo, int limite, bool avanca) {
  auto* e = new TTolvEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  e->SetTipoDeDado(tipo);
  e->SetLimiteTexto(limite);
  e->SetAutoAvanco(avanca);
  return e;
}

TTolvEdit* valor(const char* nome, QWidget* pai) {
  auto* e = new TTolvEdit(pai);
  e->setObjectName(QString::fromLatin1(nome));
  // Read-only and right-aligned, so the shown amount can be read but not keyed.
  e->setReadOnly(true);
  e->setAlignment(Qt::AlignRight);
  return e;
}

// Changes only the Base colour of the edit area; it does not make the widget read-only itself.
void somenteLeitura(QWidget* w, QRgb fundo) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, PaletaTolv::cor(fundo));
  w->setPalette(p);
}

}  // namespace ConstrutorPagina
