/*
 * Builds the print dialog: a printer list from ListaImpressoras, and page choices of all pages,
 * the current page, or a typed range held in two CaixaPagina boxes. Page numbers are offset by the
 * batches before, so m_primeira to m_ultima are the report's own numbers. keyPressEvent turns
 * Enter into a click on OK. accept checks the range once and, when it fails, warns and keeps the
 * dialog open. escolha then reads the printer's data and the pages. Executa and
 * ExecutaConfiguracao build, run and read a dialog on the stack.
 */
#include "controles/TDialogoImpressao.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

#include "controles/CaixaMensagem.h"
#include "controles/PaletaTolv.h"
#include "controles/TSchemeColors.h"
#include "controles/TTolvButton.h"
#include "plataforma/sistema/Impressoras.h"

namespace {

// A fixed 75 by 25 button in the Tolv scheme, with the palette's text colour in its normal, hover
// and pressed states.
TTolvButton* botao(const QString& nome, const QString& legenda, QWidget* pai) {
  auto* b = new TTolvButton(legenda, pai);
  b->setObjectName(nome);
  b->Scheme().SetSchemeColor(TSchemeColor::scTolv);
  for (int i : {TSchemeColors::ColorText, TSchemeColors::OverColorText, TSchemeColors::DownColorText})
    b->Scheme().SetCor(i, PaletaTolv::cor(PaletaTolv::kTexto));
  b->setFixedSize(75, 25);
  return b;
}

}  // namespace

// A page number as typed: digits only, as many as typed. A box with a range cuts a number past
// its last page to fewer digits while it is typed; this one keeps it for OK to judge. The arrows
// step within the pages.
class CaixaPagina : public QAbstractSpinBox {
 public:
  CaixaPagina(int primeira, int ultima, QWidget* pai) : QAbstractSpinBox(pai), m_primeira(primeira), m_ultima(ultima) {
    // The arrows' state follows the number.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] { update(); });
  }

  // Writes through the line edit, so the text-changed update runs as if the number were typed.
  void define(qint64 numero) { lineEdit()->setText(QString::number(numero)); }
  // Nothing when empty; a number too long to read stands past every page.
  std::optional<qint64> numero() const {
    if (text().isEmpty()) return std::nullopt;
    bool ok = false;
    // Since validate lets only digits in, a failed read here means more digits than a qint64
    // holds.
    const qint64 n = text().toLongLong(&ok);
    return ok ? n : std::numeric_limits<qint64>::max();
  }
  bool disponivel() const {
    const auto n = numero();
    // With pages 3 to 10, 3 and 10 are available, 2 and 11 are not, and neither is an empty box.
    return n && *n >= m_primeira && *n <= m_ultima;
  }

  QValidator::State validate(QString& texto, int&) const override {
    for (QChar c : texto)
      if (c < u'0' || c > u'9') return QValidator::Invalid;
    // Empty is Intermediate: allowed while typing, but numero() then reports nothing and OK
    // refuses it.
    return texto.isEmpty() ? QValidator::Intermediate : QValidator::Acceptable;
  }
  void stepBy(int passos) override {
    const auto n = numero();
    if (!n) {
      // From an empty box, up starts at the first page and down at the last.
      define(passos > 0 ? m_primeira : m_ultima);
    } else {
      // A number far past the pages comes back to them without overflowing.
      const qint64 perto = std::clamp(*n, qint64(m_primeira) - 1, qint64(m_ultima) + 1);
      // With pages 1 to 10, a typed 99999 is pulled to 11 and one step down gives 10; a typed 0
      // with one step up gives 1.
      define(std::clamp(perto + passos, qint64(m_primeira), qint64(m_ultima)));
    }
    selectAll();
  }
  QSize sizeHint() const override {
    // As wide as the last page, as a box with a range is.
    ensurePolished();
    QStyleOptionSpinBox opcao;
    initStyleOption(&opcao);
    // The last page's digits plus a space and 2 pixels, at the line edit's height, are grown by
    // the style to a whole spin box.
    const QSize texto(fontMetrics().horizontalAdvance(QString::number(m_ultima) + u' ') + 2,
                      lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &opcao, texto, this);
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  StepEnabled stepEnabled() const override {
    if (isReadOnly()) return StepNone;
    const auto n = numero();
    StepEnabled passos = StepNone;
    // An empty box enables both arrows; otherwise a number past the last page keeps only the down
    // arrow, and one before the first keeps only the up arrow.
    if (!n || *n > m_primeira) passos |= StepDownEnabled;
    if (!n || *n < m_ultima) passos |= StepUpEnabled;
    return passos;
  }

 private:
  int m_primeira;
  int m_ultima;
};

// A negative anteriores counts as 0, and atual and total below 1 count as 1: atual 2, total 5 and
// anteriores 10 give page 12 on screen and pages 11 to 15.
TDialogoImpressao::TDialogoImpressao(int atual, int total, QWidget* dono, int anteriores)
    : QDialog(dono, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_paginaAtual(std::max(0, anteriores) + std::max(1, atual)),
      m_primeira(std::max(0, anteriores) + 1),
      m_ultima(std::max(0, anteriores) + std::max(1, total)) {
  // A total of 0 or less makes the printer set-up, which hides the page group.
  const bool configuracao = total <= 0;
  setObjectName(configuracao ? QStringLiteral("PrinterSetupDialog1") : QStringLiteral("PrintDialog1"));
  setWindowTitle(configuracao ? QStringLiteral("Configurar impressora") : QStringLiteral("Imprimir"));
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);

  auto* coluna = new QVBoxLayout(this);
  auto* caixaImpressora = new QGroupBox(QStringLiteral("Impressora"), this);
  auto* linhaImpressora = new QHBoxLayout(caixaImpressora);
  auto* rotulo = new QLabel(QStringLiteral("&Nome:"), caixaImpressora);
  m_impressora = new QComboBox(caixaImpressora);
  m_impressora->setObjectName(QStringLiteral("CbImpressora"));
  m_impressora->setMinimumWidth(260);
  rotulo->setBuddy(m_impressora);
  const QString corrente = ImpressoraAtual();
  for (const InfoImpressora& info : ListaImpressoras()) {
    // The PDF printer gets a describing caption, but its data stays the real name, which escolha
    // returns.
    const QString texto = info.nome == kImpressoraPdf ? QStringLiteral("PDF (gravar em arquivo)") : info.nome;
    m_impressora->addItem(texto, info.nome);
  }
  // An unknown current printer selects the first entry: findData's -1 becomes 0.
  m_impressora->setCurrentIndex(std::max(0, m_impressora->findData(corrente)));
  linhaImpressora->addWidget(rotulo);
  linhaImpressora->addWidget(m_impressora, 1);
  coluna->addWidget(caixaImpressora);

  auto* caixaPaginas = new QGroupBox(QStringLiteral("Páginas"), this);
  auto* grade = new QGridLayout(caixaPaginas);
  // A later batch's pages by their numbers: the first ones are not among them.
  m_todas = new QRadioButton(m_primeira == 1 ? QStringLiteral("&Todas (%1)").arg(m_ultima)
                                             : QStringLiteral("&Todas (%1 a %2)").arg(m_primeira).arg(m_ultima),
                             caixaPaginas);
  m_todas->setObjectName(QStringLiteral("RbTodas"));
  m_atual = new QRadioButton(QStringLiteral("Página &atual (%1)").arg(m_paginaAtual), caixaPaginas);
  m_atual->setObjectName(QStringLiteral("RbPaginaAtual"));
  m_paginas = new QRadioButton(QStringLiteral("&Páginas de"), caixaPaginas);
  m_paginas->setObjectName(QStringLiteral("RbPaginas"));
  m_de = new CaixaPagina(m_primeira, m_ultima, caixaPaginas);
  m_de->setObjectName(QStringLiteral("SeDe"));
  m_ate = new CaixaPagina(m_primeira, m_ultima, caixaPaginas);
  m_ate->setObjectName(QStringLiteral("SeAte"));
  // The range boxes start disabled and hold the whole range; only the Páginas option enables them.
  for (CaixaPagina* s : {m_de, m_ate}) s->setEnabled(false);
  m_de->define(m_primeira);
  m_ate->define(m_ultima);
  m_todas->setChecked(true);
  connect(m_paginas, &QRadioButton::toggled, this, [this](bool marcado) {
    m_de->setEnabled(marcado);
    m_ate->setEnabled(marcado);
  });
  grade->addWidget(m_todas, 0, 0, 1, 4);
  grade->addWidget(m_atual, 1, 0, 1, 4);
  grade->addWidget(m_paginas, 2, 0);
  grade->addWidget(m_de, 2, 1);
  grade->addWidget(new QLabel(QStringLiteral("a"), caixaPaginas), 2, 2);
  grade->addWidget(m_ate, 2, 3);
  // The spare fifth column takes the extra width, so the boxes keep their hinted size.
  grade->setColumnStretch(4, 1);
  coluna->addWidget(caixaPaginas);
  caixaPaginas->setVisible(!configuracao);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  m_ok = botao(QStringLiteral("BtnOK"), QStringLiteral("OK"), this);
  TTolvButton* cancelar = botao(QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"), this);
  cancelar->SetCancel(true);
  connect(m_ok, &TTolvButton::clicked, this, &QDialog::accept);
  connect(cancelar, &TTolvButton::clicked, this, &QDialog::reject);
  botoes->addWidget(m_ok);
  botoes->addWidget(cancelar);
  coluna->addLayout(botoes);
  m_impressora->setFocus();
}

void TDialogoImpressao::keyPressEvent(QKeyEvent* evento) {
  // OK is no QPushButton, so the dialog has no default button of its own. The boxes let Enter
  // through once they have taken what was typed; a focused button clicks itself.
  const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
  // Enter with no modifier other than the keypad's clicks OK, which runs accept and its checks;
  // other keys and combinations go to the default handling.
  if (enter && !(evento->modifiers() & ~Qt::KeypadModifier)) {
    m_ok->click();
    return;
  }
  QDialog::keyPressEvent(evento);
}

QAbstractSpinBox* TDialogoImpressao::SeDe() const { return m_de; }

QAbstractSpinBox* TDialogoImpressao::SeAte() const { return m_ate; }

// Always answers false after the warning; the wrong box gets the focus and its text is selected,
// so the next keys replace it.
bool TDialogoImpressao::recusa(CaixaPagina* caixa, const QString& motivo) {
  ExibeMensagem(motivo + QStringLiteral(" Informe as páginas de %1 a %2, a inicial menor ou igual à final.")
                             .arg(m_primeira)
                             .arg(m_ultima),
                TipoMensagem::Aviso);
  caixa->setFocus();
  caixa->selectAll();
  return false;
}

void TDialogoImpressao::accept() {
  // The boxes never move each other while typed into: each key of a number passes through
  // smaller ones. The range is judged once, as it stands.
  if (m_paginas->isChecked()) {
    // The initial box is checked before the final one, so the message names the first wrong box.
    for (CaixaPagina* caixa : {m_de, m_ate}) {
      const QString qual = caixa == m_de ? QStringLiteral("inicial") : QStringLiteral("final");
      if (!caixa->numero()) {
        recusa(caixa, QStringLiteral("A página %1 não foi informada.").arg(qual));
        return;
      }
      if (!caixa->disponivel()) {
        recusa(caixa, QStringLiteral("A página %1 (%2) não está entre as disponíveis para impressão.")
                          .arg(qual, caixa->text()));
        return;
      }
    }
    // Reached only when both boxes hold available numbers, so both have values.
    if (*m_de->numero() > *m_ate->numero()) {
      recusa(m_de, QStringLiteral("A página inicial (%1) é maior que a final (%2).").arg(*m_de->numero()).arg(*m_ate->numero()));
      return;
    }
  }
  QDialog::accept();
}

// The checked option decides the pages; a Páginas choice whose boxes are not both available falls
// back to the whole range.
TDialogoImpressao::Escolha TDialogoImpressao::escolha() const {
  Escolha e;
  e.impressora = m_impressora->currentData().toString();
  if (m_atual->isChecked()) {
    e.de = e.ate = m_paginaAtual;
  } else if (m_paginas->isChecked() && m_de->disponivel() && m_ate->disponivel()) {
    // Both numbers lie between m_primeira and m_ultima, so the cast to int keeps them.
    e.de = int(*m_de->numero());
    e.ate = int(*m_ate->numero());
  } else {
    e.de = m_primeira;
    e.ate = m_ultima;
  }
  return e;
}

std::optional<TDialogoImpressao::Escolha> TDialogoImpressao::Executa(int atual, int total, QWidget* dono,
                                                                    int anteriores) {
  TDialogoImpressao dialogo(atual, total, dono, anteriores);
  // The dialog lives on the stack and is read after exec returns, before it is destroyed.
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.escolha();
}

std::optional<QString> TDialogoImpressao::ExecutaConfiguracao(QWidget* dono) {
  // Zero pages selects the set-up mode, and only the printer's name is returned.
  TDialogoImpressao dialogo(0, 0, dono);
  if (dialogo.exec() != QDialog::Accepted) return std::nullopt;
  return dialogo.escolha().impressora;
}
