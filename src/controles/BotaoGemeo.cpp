/*
 * Builds a footer button as two stacked panels on the same owner: an active one and a disabled
 * twin, each a painted rounded background holding a flat tool button and a picture. The caller
 * gets pointers to both panels and to the active flat button, and chooses which panel is in front.
 */
#include "controles/BotaoGemeo.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "controles/AparenciaDialogo.h"
#include "controles/PaletaTolv.h"

namespace {

class FundoBotao : public QWidget {
 public:
  FundoBotao(bool ativo, QWidget* pai) : QWidget(pai), m_ativo(ativo) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The active panel gets the frame colour and a white fill; the twin gets fixed colours of its
    // own.
    p.setPen(QColor(m_ativo ? PaletaTolv::kMoldura : 0xD6D6D6));
    p.setBrush(QColor(m_ativo ? 0xFFFFFF : 0xF7F7F7));
    // The half-pixel inset puts the antialiased one-pixel border on pixel centres, so the widget's
    // edge does not clip it.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  }

 private:
  bool m_ativo;
};

// Sets both text roles in all three colour groups, so the colour holds while the button is
// disabled, as the twin's is, or its window is inactive.
void pintaTexto(QToolButton* b, QRgb cor) {
  QPalette p = b->palette();
  for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(grupo, QPalette::ButtonText, PaletaTolv::cor(cor));
    p.setColor(grupo, QPalette::WindowText, PaletaTolv::cor(cor));
  }
  b->setPalette(p);
}

}  // namespace

BotaoGemeo CriaBotaoGemeo(QWidget* dono, const QString& sufixo, const QString& caption, QSize tamanho, int recuo,
                          const std::function<QPixmap(bool ativo)>& glifo) {
  BotaoGemeo b;
  // The twin first, so that the active panel starts in front.
  for (bool ativo : {false, true}) {
    // For example, a `sufixo` of "Avancar" names the panels btnAvancar and btnAvancarInativo.
    const QString nome = sufixo + (ativo ? QString() : QStringLiteral("Inativo"));
    auto* painel = new FundoBotao(ativo, dono);
    painel->setObjectName(QStringLiteral("btn") + nome);
    painel->resize(tamanho);
    auto* speed = new QToolButton(painel);
    speed->setObjectName(QStringLiteral("SpeedBtn") + nome);
    speed->setText(caption);
    speed->setAutoRaise(true);
    speed->setFocusPolicy(Qt::NoFocus);
    speed->setFont(PaletaTolv::arial(8));
    // The one-pixel inset on each side keeps the panel's rounded border visible around the flat
    // button.
    speed->setGeometry(1, 1, tamanho.width() - 2, tamanho.height() - 2);
    speed->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding-left: %1px; }"
                                        "QToolButton:hover { text-decoration: underline; }")
                             .arg(recuo));
    pintaTexto(speed, ativo ? AparenciaDialogo::kTextoBotao : AparenciaDialogo::kTextoInativo);
    // The picture lets the clicks through to the button under it.
    auto* imagem = new QLabel(painel);
    imagem->setObjectName(QStringLiteral("Img") + nome);
    imagem->setPixmap(glifo(ativo));
    // The picture sits 6 pixels in and is centred vertically; a height of 24 gives y = (24-16)/2 =
    // 4.
    imagem->setGeometry(6, (tamanho.height() - 16) / 2, 16, 16);
    imagem->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (ativo) {
      b.painel = painel;
      b.speed = speed;
    } else {
      b.inativo = painel;
      // Disabling the panel also disables its children in Qt, so the twin's flat button never
      // reacts.
      painel->setEnabled(false);
    }
  }
  return b;
}
