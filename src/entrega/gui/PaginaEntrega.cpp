/*
 * Builds the pieces shared by the delivery wizard pages: a vertical layout with fixed margins and
 * an optional styled title, plain-text labels that wrap, and the site link. The link's colour
 * follows the mouse through an event filter that belongs to the label, and a click opens the site.
 */
#include "entrega/gui/PaginaEntrega.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "controles/PaletaTolv.h"
#include "nucleo/configuracao/UtilSistema.h"

namespace PaginaEntrega {

QVBoxLayout* Prepara(QWidget* painel, const QString& titulo) {
  auto* layout = new QVBoxLayout(painel);
  layout->setContentsMargins(24, 18, 24, 12);
  layout->setSpacing(8);
  // With an empty title the page gets only the layout, with no title label and no spacing after
  // it.
  if (!titulo.isEmpty()) {
    auto* rotulo = new QLabel(titulo, painel);
    rotulo->setObjectName(QStringLiteral("LbTitulo"));
    rotulo->setFont(PaletaTolv::arial(11, true));
    rotulo->setWordWrap(true);
    PaletaTolv::pinta(rotulo, PaletaTolv::kFundo, PaletaTolv::kAnoRetencao);
    layout->addWidget(rotulo);
    layout->addSpacing(4);
  }
  return layout;
}

QLabel* Texto(QWidget* pai, const QString& texto, const char* nome) {
  auto* rotulo = new QLabel(texto, pai);
  if (nome) rotulo->setObjectName(QString::fromLatin1(nome));
  // Plain text, so text that contains markup characters is shown as written and not read as rich
  // text.
  rotulo->setTextFormat(Qt::PlainText);
  rotulo->setWordWrap(true);
  return rotulo;
}

namespace {

constexpr QRgb kAzul = 0x0000FF;
constexpr QRgb kMarinho = 0x000080;

class ComportamentoLink : public QObject {
 public:
  // The filter is the label's child, so it is destroyed along with the label.
  ComportamentoLink(QLabel* link, QRgb fundo) : QObject(link), m_link(link), m_fundo(fundo) {}

  bool eventFilter(QObject*, QEvent* evento) override {
    switch (evento->type()) {
      case QEvent::Enter: PaletaTolv::pinta(m_link, m_fundo, kAzul); break;
      case QEvent::Leave: PaletaTolv::pinta(m_link, m_fundo, kMarinho); break;
      // Returning true consumes the release, so the label does nothing else with the click; every
      // other event goes on to the label.
      case QEvent::MouseButtonRelease: AbreSiteInternet(true); return true;
      default: break;
    }
    return false;
  }

 private:
  QLabel* m_link;
  QRgb m_fundo;
};

}  // namespace

QLabel* LinkSite(QWidget* pai, QRgb fundo) {
  auto* link = new QLabel(kSiteInternet, pai);
  link->setObjectName(QStringLiteral("LbSite"));
  QFont fonte = PaletaTolv::arial(9, true);
  fonte.setUnderline(true);
  link->setFont(fonte);
  link->setCursor(Qt::PointingHandCursor);
  PaletaTolv::pinta(link, fundo, kMarinho);
  // The link starts navy; entering and leaving switch it between blue and navy on the same
  // background.
  link->installEventFilter(new ComportamentoLink(link, fundo));
  return link;
}

}  // namespace PaginaEntrega
