/*
 * Builds the older wizard form's footer out of ordinary push buttons and wires each one to the
 * shared state machine's handlers. The constructor builds the window and footer panels first, puts
 * the buttons on them, then paints and fits the footer; each resize fits it again.
 */
#include "controles/TFormAssist.h"

#include <QLabel>
#include <QPushButton>

#include "controles/ArteAssistente.h"
#include "controles/PaletaTolv.h"
#include "controles/TFormAssistNovo.h"

namespace {

// A push button with an object name, caption and glyph icon, sized like the buttons of the new
// wizard form so that both footers share one layout.
QPushButton* botao(const QString& nome, const QString& caption, ArteAssistente::Glifo glifo, QWidget* pai) {
  auto* b = new QPushButton(caption, pai);
  b->setObjectName(nome);
  b->setIcon(QIcon(QPixmap::fromImage(ArteAssistente::glifo(glifo))));
  b->resize(TFormAssistNovo::kLarguraBotao, TFormAssistNovo::kAlturaBotao);
  return b;
}

}  // namespace

TFormAssist::TFormAssist(QWidget* dono) : TFormAssistBase(dono) {
  // Must run before the buttons are made: it creates the two panels they are placed on.
  criaRodape(QStringLiteral("FormAssist"), QStringLiteral("Shape2"));

  using G = ArteAssistente::Glifo;
  m_cancelBtn = botao(QStringLiteral("CancelBtn"), QStringLiteral("&Cancelar"), G::Cancelar, m_pnEsquerda);
  m_cancelBtn->move(15, 7);
  m_btnRetornar = botao(QStringLiteral("BtnRetornar"), QStringLiteral("&Voltar"), G::Voltar, m_pnDireita);
  m_btnRetornar->move(25, 7);
  m_btnRetornar->setEnabled(false);
  m_btnAvancar = botao(QStringLiteral("BtnAvancar"), QStringLiteral("&Avançar"), G::Avancar, m_pnDireita);
  m_btnAvancar->move(125, 7);
  m_btnAvancar->setDefault(true);
  m_btnOK = botao(QStringLiteral("BtnOK"), QStringLiteral("C&oncluir"), G::Concluir, m_pnDireita);
  m_btnOK->move(225, 7);
  // A child of BtnOK, so it moves and shows with it; it is centred vertically near the button's
  // left edge and lets mouse clicks through to the button underneath.
  m_imgFechar = new QLabel(m_btnOK);
  m_imgFechar->setObjectName(QStringLiteral("ImgFechar"));
  m_imgFechar->setPixmap(QPixmap::fromImage(ArteAssistente::glifo(G::Fechar)));
  m_imgFechar->setGeometry(6, (TFormAssistNovo::kAlturaBotao - 16) / 2, 16, 16);
  m_imgFechar->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_imgFechar->hide();

  connect(m_cancelBtn, &QPushButton::clicked, this, [this] { guardado(&TFormAssistBase::CancelBtnClick); });
  connect(m_btnRetornar, &QPushButton::clicked, this, [this] { guardado(&TFormAssistBase::BtnRetornarClick); });
  connect(m_btnAvancar, &QPushButton::clicked, this, [this] { guardado(&TFormAssistBase::BtnAvancarClick); });
  connect(m_btnOK, &QPushButton::clicked, this, [this] { guardado(&TFormAssistBase::BtnOKClick); });

  pintaRodape();
  dispoeRodape();
}

TFormAssist::~TFormAssist() = default;

void TFormAssist::AdicionaEstado(std::unique_ptr<TEstado> estado) { adicionaEstado(std::move(estado)); }

void TFormAssist::resizeEvent(QResizeEvent* evento) {
  TFormAssistBase::resizeEvent(evento);
  dispoeRodape();
}
