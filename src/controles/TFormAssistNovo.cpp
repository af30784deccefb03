/*
 * Builds the newer wizard form: a footer of four twin buttons (one widget for the enabled look,
 * one for the disabled look, at the same place) and one panel per page in the pages area. Enabling
 * a button raises one twin over the other. An application-wide key filter catches Enter and Esc
 * and runs Avançar and Cancelar through the same guard as the clicks. Showing a page hides the
 * previous page's panel and shows the new one, and every resize refits the footer and all panels.
 */
#include "controles/TFormAssistNovo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

#include "controles/ArteAssistente.h"
#include "controles/BotaoGemeo.h"
#include "controles/PaletaTolv.h"

namespace {

constexpr int kMargemBotao = 15;
constexpr int kMargemDireita = 25;

struct Nomes {
  const char* sufixo;
  const char* caption;
  ArteAssistente::Glifo glifo;
};

// One entry per twin button, in the order Cancelar, Voltar, Avançar, Concluir. A button's place in
// this table is its index in m_pares, which par reads through the Botao value and the connections
// below use directly.
constexpr Nomes kNomes[] = {
    {"Cancel", "Cancelar", ArteAssistente::Glifo::Cancelar},
    {"Prior", "Voltar", ArteAssistente::Glifo::Voltar},
    {"Next", "Avançar", ArteAssistente::Glifo::Avancar},
    {"Finish", "Concluir", ArteAssistente::Glifo::Concluir},
};

}  // namespace

TFormAssistNovo::TFormAssistNovo(QWidget* dono) : TFormAssistBase(dono), m_pares(new BotaoGemeo[4]) {
  criaRodape(QStringLiteral("FormAssistNovo"), QStringLiteral("LinhaRodape"));

  for (int i = 0; i < 4; ++i) {
    const Nomes& n = kNomes[i];
    QWidget* dono = i == 0 ? m_pnEsquerda : m_pnDireita;
    // Cancelar alone sits in the left panel. The others go along the right panel: Voltar at x 25,
    // Avançar at 25 plus kPassoBotoes, Concluir one step further.
    const QPoint pos = i == 0 ? QPoint(kMargemBotao, 7) : QPoint(kMargemDireita + (i - 1) * kPassoBotoes, 7);
    BotaoGemeo& b = m_pares[i];
    b = CriaBotaoGemeo(dono, QLatin1String(n.sufixo), QString::fromUtf8(n.caption),
                                        QSize(kLarguraBotao, kAlturaBotao), 16, [&n](bool ativo) {
                                          return QPixmap::fromImage(ArteAssistente::glifo(n.glifo, ativo));
                                        });
    b.painel->move(pos);
    b.inativo->move(pos);
  }
  connect(m_pares[0].speed, &QToolButton::clicked, this, [this] { guardado(&TFormAssistBase::CancelBtnClick); });
  connect(m_pares[1].speed, &QToolButton::clicked, this, [this] { guardado(&TFormAssistBase::BtnRetornarClick); });
  connect(m_pares[2].speed, &QToolButton::clicked, this, [this] { guardado(&TFormAssistBase::BtnAvancarClick); });
  connect(m_pares[3].speed, &QToolButton::clicked, this, [this] { guardado(&TFormAssistBase::BtnOKClick); });

  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  pintaRodape();

  // Key preview: the form sees Enter and Esc before whatever control has the focus.
  qApp->installEventFilter(this);
  dispoe();
}

TFormAssistNovo::~TFormAssistNovo() = default;

void TFormAssistNovo::AdicionaEstado(std::unique_ptr<TEstadoNovo> estado) { adicionaEstado(std::move(estado)); }

BotaoGemeo& TFormAssistNovo::par(Botao botao) const { return m_pares[int(botao)]; }

QWidget* TFormAssistNovo::PainelBotao(Botao botao) const { return par(botao).painel; }
QWidget* TFormAssistNovo::PainelInativo(Botao botao) const { return par(botao).inativo; }
QToolButton* TFormAssistNovo::SpeedBtn(Botao botao) const { return par(botao).speed; }

void TFormAssistNovo::DefineAjudaBotoes(int contexto) {
  for (Botao b : {Botao::Cancelar, Botao::Voltar, Botao::Avancar, Botao::Concluir})
    SpeedBtn(b)->setProperty("HelpContext", contexto);
}

void TFormAssistNovo::habilita(Botao botao, bool habilita) {
  BotaoGemeo& p = par(botao);
  p.painel->setEnabled(habilita);
  // The inactive twin is never enabled; it only shows the disabled glyph while it lies over the
  // panel.
  p.inativo->setEnabled(false);
  if (habilita)
    p.painel->raise();
  else
    p.inativo->raise();
}

void TFormAssistNovo::HabilitaCancelar(bool h) { habilita(Botao::Cancelar, h); }
void TFormAssistNovo::HabilitaVoltar(bool h) { habilita(Botao::Voltar, h); }
void TFormAssistNovo::HabilitaConcluir(bool h) { habilita(Botao::Concluir, h); }

void TFormAssistNovo::HabilitaAvancar(bool h) {
  // Kept because Enter reaches BtnAvancarClick through FormKeyDown even while the button is
  // disabled; the override below checks it.
  m_avancarHabilitado = h;
  habilita(Botao::Avancar, h);
}

void TFormAssistNovo::BtnAvancarClick() {
  if (!m_avancarHabilitado) return;
  TFormAssistBase::BtnAvancarClick();
}

// Avançar is enabled again after Voltar, whichever page is then shown.
void TFormAssistNovo::aposVoltar() { HabilitaAvancar(true); }

bool TFormAssistNovo::FormKeyDown(int tecla) {
  if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
    guardado(&TFormAssistBase::BtnAvancarClick);
    return true;
  }
  if (tecla == Qt::Key_Escape) {
    guardado(&TFormAssistBase::CancelBtnClick);
    return true;
  }
  return false;
}

bool TFormAssistNovo::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
      static_cast<QWidget*>(objeto)->window() == this && isVisible()) {
    if (!FormKeyDown(static_cast<QKeyEvent*>(evento)->key())) return false;
    // A key that arrives unaccepted goes on to every parent of its control, each time through
    // this filter: taken here, it ends here, or one Enter would step several pages.
    evento->accept();
    return true;
  }
  return TFormAssistBase::eventFilter(objeto, evento);
}

QWidget* TFormAssistNovo::CriaPainel(int pagina) {
  auto* painel = new QWidget(m_areaPaginas);
  painel->setObjectName(QStringLiteral("PnPagina%1").arg(pagina));
  painel->setGeometry(m_areaPaginas->rect());
  painel->hide();
  // A second panel for the same page replaces the first, which is deleted; for a new page Painel
  // gives nullptr and nothing is deleted.
  delete Painel(pagina);
  m_paineis[pagina] = painel;
  return painel;
}

QWidget* TFormAssistNovo::Painel(int pagina) const {
  const auto it = m_paineis.find(pagina);
  return it == m_paineis.end() ? nullptr : it->second;
}

void TFormAssistNovo::MostraPainel(int pagina) {
  // Example: going from page 2 to page 3 hides panel 2 and shows panel 3. Asking for the page
  // already shown keeps its panel visible. A page without a panel is still recorded as current.
  if (QWidget* anterior = Painel(PaginaAtual()); anterior && PaginaAtual() != pagina) anterior->hide();
  if (QWidget* painel = Painel(pagina)) painel->show();
  SetPaginaAtual(pagina);
}

void TFormAssistNovo::resizeEvent(QResizeEvent* evento) {
  TFormAssistBase::resizeEvent(evento);
  dispoe();
}

void TFormAssistNovo::dispoe() {
  dispoeRodape();
  for (const auto& [pagina, painel] : m_paineis) painel->setGeometry(m_areaPaginas->rect());
}
