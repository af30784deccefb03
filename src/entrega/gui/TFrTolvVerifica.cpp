/*
 * Builds the pendency-check frame: a table over TModeloVerificacao fed by a TVerificacaoPendencias
 * that the frame owns, and a bottom panel with three counters, the "Mostrar avisos" box and three
 * twin buttons (stop, go-to, report). The verification object's row and counter signals only arm a
 * single-shot timer, so a burst of them ends in one Atualiza that publishes the rows and refreshes
 * the counters. State signals go straight to AtualizaBotoes, which picks each button or its
 * inactive twin and then re-lays everything out through Dispoe. Dispoe computes all geometry by
 * hand from the frame's width and height, so it runs again after every resize and every button
 * change. Button, timer and box handlers run inside GuardaEventos::executa.
 */
#include "entrega/gui/TFrTolvVerifica.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <utility>

#include "logica/IServicosVerificacao.h"
#include "controles/BotaoGemeo.h"
#include "controles/PaletaTolv.h"
#include "entrega/gui/ArteVerificacao.h"
#include "entrega/gui/TModeloVerificacao.h"
#include "entrega/TVerificacaoPendencias.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/Impressoras.h"

namespace {

// Stored only as the frame's "contextoAjuda" property.
constexpr int kAjuda = 11050;
// Delay between the first change signal and Atualiza; any further signals inside this window join
// the same refresh.
constexpr int kIntervaloTelaMs = 100;
// Used both by the delegate's sizeHint and by the header's fixed section size; the two must stay
// equal or rows and painting drift apart.
constexpr int kAlturaLinha = 18;
// Bottom panel height in the full layout; kAlturaCompacta is used when neither stop nor go-to is
// offered.
constexpr int kAlturaInferior = 75;
constexpr int kAlturaCompacta = 45;
constexpr int kLarguraBotao = 122;
constexpr int kAlturaBotao = 26;
constexpr int kMargem = 8;
// Preferred counter width; Dispoe shrinks it down to kLarguraContadoresMinima, and then the
// buttons down to kLarguraBotaoMinima, when the frame is narrow.
constexpr int kLarguraContadores = 150;
constexpr int kLarguraContadoresMinima = 110;
constexpr int kLarguraBotaoMinima = 104;

// Colours in 0xRRGGBB form, turned into QColor by PaletaTolv::cor.
constexpr QRgb kAzul = 0x0000FF;
constexpr QRgb kVerdeAzulado = 0x008080;
constexpr QRgb kPreto = 0x000000;
constexpr QRgb kMarinho = 0x000080;
constexpr QRgb kTextoParada = 0xB0201A;

// How the result rows look, by their kind.
class DelegadoLinhas : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // The row's kind comes from PapelTipo and selects the icon, text colour, font and indent. Any
  // kind not listed gets only the background fill before the painter is restored. The icon is
  // centred vertically and the text starts 4 px after it, elided on the right.
  void paint(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    const QString tipo = indice.data(TModeloVerificacao::PapelTipo).toString();
    const QString texto = indice.data(Qt::DisplayRole).toString();
    const bool selecionada = opcao.state & QStyle::State_Selected;
    p->save();
    p->fillRect(opcao.rect, selecionada ? PaletaTolv::cor(kMarinho) : PaletaTolv::cor(PaletaTolv::kCaixa));

    int recuo = 2;
    QRgb cor = PaletaTolv::kTexto;
    QFont fonte = PaletaTolv::arial(9, true);
    QPixmap icone;
    if (tipo == u"08") {
      icone = ArteVerificacao::icone(ArteVerificacao::Icone::Declaracao);
      cor = kAzul;
    } else if (tipo == u"09") {
      // Fund headers and the payments-abroad title alike.
      icone = ArteVerificacao::icone(ArteVerificacao::Icone::Clipes);
      cor = kVerdeAzulado;
    } else if (tipo == u"11") {
      icone = ArteVerificacao::icone(ArteVerificacao::Icone::Processo);
      cor = kVerdeAzulado;
    } else if (tipo == u"30") {
      icone = ArteVerificacao::icone(ArteVerificacao::Icone::PlanoSaude);
      cor = kVerdeAzulado;
    } else if (tipo == u"10") {
      cor = kPreto;
    } else if (tipo == u"13") {
      cor = kPreto;
      // Kind "13" has no icon, only a deeper indent of 25 px.
      recuo = 25;
    } else if (tipo == u"20") {
      icone = ArteVerificacao::icone(ArteVerificacao::Icone::Ok);
      cor = kPreto;
    } else if (tipo == u"01" || tipo == u"00") {
      icone = ArteVerificacao::icone(tipo == u"01" ? ArteVerificacao::Icone::Erro : ArteVerificacao::Icone::Aviso);
      cor = kPreto;
      fonte = PaletaTolv::arial(7);
      // Findings are indented 50 px, or 75 px when the hidden QuemEh column reads "Dependente", so
      // a dependant's findings sit under the holder's.
      recuo = indice.siblingAtColumn(TModeloVerificacao::QuemEh).data().toString() == u"Dependente" ? 75 : 50;
    } else {
      p->restore();
      return;
    }
    int x = opcao.rect.left() + recuo;
    if (!icone.isNull()) {
      p->drawPixmap(x, opcao.rect.top() + (opcao.rect.height() - icone.height()) / 2, icone);
      x += icone.width() + 4;
    }
    p->setFont(fonte);
    // Selected rows are drawn white on navy; the fill above uses the same selection test.
    p->setPen(selecionada ? QColor(Qt::white) : PaletaTolv::cor(cor));
    // The text area runs to 2 px short of the right edge. Example: a row 0..639 wide with indent 2
    // and a 16 px icon gives x = 22 and a width of 615.
    const QRect area(x, opcao.rect.top(), opcao.rect.right() - x - 2, opcao.rect.height());
    p->drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
                QFontMetrics(fonte).elidedText(texto, Qt::ElideRight, area.width()));
    p->restore();
  }

  // Only the height is fixed; the width stays whatever the base delegate computes.
  QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    return {QStyledItemDelegate::sizeHint(opcao, indice).width(), kAlturaLinha};
  }
};

// The bottom panel: the frame's background with the shapes' line on top.
class PainelInferior : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // A one-pixel frame-coloured line along the top edge separates the panel from the grid above.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), PaletaTolv::cor(PaletaTolv::kFundo));
    p.setPen(PaletaTolv::cor(PaletaTolv::kMoldura));
    p.drawLine(0, 0, width(), 0);
  }
};

// A button and its twin: the twin shows where the button is not available; neither when not offered.
void Mostra(QWidget* botao, QWidget* inativo, bool oferecido, bool disponivel) {
  // Example: oferecido false hides both widgets; oferecido true and disponivel false shows only
  // the inactive twin.
  botao->setVisible(oferecido && disponivel);
  inativo->setVisible(oferecido && !disponivel);
}

}  // namespace

// Each twin is built on the bottom panel at full button width, with the glyph drawn active or
// inactive as the flag says. Both the tool button and its panel carry the hint, so hovering either
// one shows it.
BotaoGemeo TFrTolvVerifica::CriaBotao(const char* sufixo, const QString& caption, int glifo,
                                                 const QString& dica) {
  BotaoGemeo g = CriaBotaoGemeo(m_pnInferior, QLatin1String(sufixo), caption, QSize(kLarguraBotao, kAlturaBotao),
                                      18, [glifo](bool ativo) {
                                        return ArteVerificacao::glifo(ArteVerificacao::Glifo(glifo), ativo);
                                      });
  g.speed->setToolTip(dica);
  g.painel->setToolTip(dica);
  return g;
}

// The order of steps matters: the verification object and the model exist before the grid takes
// the model, and m_pnInferior exists before the counters and CriaBotao use it as parent. The
// closing calls need every widget built.
TFrTolvVerifica::TFrTolvVerifica(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("FrTolvVerifica"));
  setProperty("contextoAjuda", kAjuda);
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);

  m_verificacao = new TVerificacaoPendencias(this);
  m_modelo = new TModeloVerificacao(*m_verificacao, this);

  m_grade = new QTableView(this);
  m_grade->setObjectName(QStringLiteral("DbgErrosEncontrados"));
  m_grade->setModel(m_modelo);
  m_grade->setItemDelegate(new DelegadoLinhas(m_grade));
  m_grade->horizontalHeader()->hide();
  m_grade->verticalHeader()->hide();
  m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  m_grade->verticalHeader()->setDefaultSectionSize(kAlturaLinha);
  m_grade->horizontalHeader()->setStretchLastSection(true);
  // Only the columns before AQuemPertence stay visible; the delegate still reads the hidden QuemEh
  // column through siblingAtColumn.
  for (int c = TModeloVerificacao::AQuemPertence; c < TModeloVerificacao::kColunas; ++c) m_grade->setColumnHidden(c, true);
  m_grade->setShowGrid(false);
  m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grade->setWordWrap(false);
  m_grade->setFont(PaletaTolv::arial(9));
  m_grade->setFrameShape(QFrame::Box);
  PaletaTolv::pinta(m_grade->viewport(), PaletaTolv::kCaixa);
  {
    QPalette p = m_grade->palette();
    p.setColor(QPalette::Base, PaletaTolv::cor(PaletaTolv::kCaixa));
    p.setColor(QPalette::Text, PaletaTolv::cor(PaletaTolv::kTexto));
    m_grade->setPalette(p);
  }
  // The filter below swallows Esc on the grid.
  m_grade->installEventFilter(this);

  m_pnInferior = new PainelInferior(this);
  m_pnInferior->setObjectName(QStringLiteral("PnInferior"));
  auto contador = [this](const char* nome, const QString& dica) {
    auto* l = new QLabel(m_pnInferior);
    l->setObjectName(QLatin1String(nome));
    l->setToolTip(dica);
    l->setFont(PaletaTolv::arial(8, true));
    PaletaTolv::pinta(l, PaletaTolv::kFundo);
    return l;
  };
  m_pnVerificados = contador("PnVerificados", QStringLiteral("Número de beneficiários já verificados."));
  m_panelNumErros = contador("PanelNumErros", QStringLiteral("Número de erros.  Erros impedem a gravação da declaração."));
  m_panelNumAvisos =
      contador("PanelNumAvisos", QStringLiteral("Número de avisos. Avisos não impedem a gravação da declaração."));

  m_pnEspaco = new QWidget(m_pnInferior);
  m_pnEspaco->setObjectName(QStringLiteral("PnEspaco"));
  PaletaTolv::pinta(m_pnEspaco, PaletaTolv::kMoldura);

  m_labelMens = new QLabel(
      QStringLiteral("Os ERROS impedem a gravação da declaração para entrega à BVD, enquanto os AVISOS são apenas "
                     "alertas de pendências que não impedem a gravação da mesma."),
      this);
  m_labelMens->setObjectName(QStringLiteral("LabelMens"));
  m_labelMens->setWordWrap(true);
  m_labelMens->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PaletaTolv::pinta(m_labelMens, PaletaTolv::kFundo);
  m_labelStop = new QLabel(this);
  m_labelStop->setObjectName(QStringLiteral("LabelStop"));
  m_labelStop->setWordWrap(true);
  m_labelStop->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_labelStop->setFont(PaletaTolv::arial(8, true));
  PaletaTolv::pinta(m_labelStop, PaletaTolv::kFundo, kTextoParada);
  m_labelStop->hide();
  m_labelTempo = new QLabel(m_pnInferior);
  m_labelTempo->setObjectName(QStringLiteral("labelTempo"));
  m_labelTempo->hide();

  m_pnAvisos = new QWidget(m_pnInferior);
  m_pnAvisos->setObjectName(QStringLiteral("PnAvisos"));
  PaletaTolv::pinta(m_pnAvisos, PaletaTolv::kFundo);
  m_ckbAvisos = new QCheckBox(QStringLiteral("&Mostrar avisos"), m_pnAvisos);
  m_ckbAvisos->setObjectName(QStringLiteral("CkbAvisos"));
  m_ckbAvisos->setToolTip(QStringLiteral("Mostra os avisos durante a verificação de pendências"));
  m_ckbAvisos->setFocusPolicy(Qt::NoFocus);
  m_ckbAvisos->move(0, 0);
  // The stored choice reaches the verification object before any run; later toggles go through
  // CkbAvisosClick, which stores and forwards them.
  m_ckbAvisos->setChecked(ConfiguracoesTolv::ExibirAvisos());
  m_verificacao->SetMostrarAvisos(m_ckbAvisos->isChecked());

  const BotaoGemeo parar = CriaBotao("Stop", QStringLiteral("Parar verificação"), int(ArteVerificacao::Glifo::Parar),
                                QStringLiteral("Cancela a verificação de pendências."));
  const BotaoGemeo posicionar = CriaBotao("Point", QStringLiteral("Posicionar"), int(ArteVerificacao::Glifo::Posicionar),
                                     QStringLiteral("Localiza erros ou avisos na declaração."));
  const BotaoGemeo relatorio = CriaBotao("Print", QStringLiteral("Relatório"), int(ArteVerificacao::Glifo::Relatorio),
                                    QStringLiteral("Visualiza a impressão da verificação de pendências."));
  m_btnStop = parar.painel;
  m_btnStopInativo = parar.inativo;
  m_speedBtnStop = parar.speed;
  m_btnPoint = posicionar.painel;
  m_btnPointInativo = posicionar.inativo;
  m_speedBtnPoint = posicionar.speed;
  m_btnPrint = relatorio.painel;
  m_btnPrintInativo = relatorio.inativo;
  m_speedBtnPrint = relatorio.speed;

  // Single-shot, and AgendaAtualizacao starts it only when idle, so at most one refresh waits at a
  // time.
  m_atualizacao = new QTimer(this);
  m_atualizacao->setSingleShot(true);
  m_atualizacao->setInterval(kIntervaloTelaMs);
  connect(m_atualizacao, &QTimer::timeout, this, [this] { GuardaEventos::executa([this] { Atualiza(); }); });

  connect(m_speedBtnStop, &QToolButton::clicked, this, [this] { GuardaEventos::executa([this] { BbStopClick(); }); });
  connect(m_speedBtnPoint, &QToolButton::clicked, this,
          [this] { GuardaEventos::executa([this] { DbgErrosEncontradosDblClick(); }); });
  connect(m_speedBtnPrint, &QToolButton::clicked, this, [this] { GuardaEventos::executa([this] { BbImprimirClick(); }); });
  connect(m_ckbAvisos, &QCheckBox::toggled, this,
          [this](bool marcado) { GuardaEventos::executa([&] { CkbAvisosClick(marcado); }); });
  connect(m_grade, &QAbstractItemView::doubleClicked, this,
          [this] { GuardaEventos::executa([this] { DbgErrosEncontradosDblClick(); }); });
  // The hint is cleared when the go-to is not allowed, so no stale text lingers.
  connect(m_grade, &QAbstractItemView::clicked, this, [this](const QModelIndex& indice) {
    // The hint of a finding is its whole text.
    m_grade->setToolTip(m_podePosicionar ? indice.siblingAtColumn(0).data().toString() : QString());
  });
  // Every move of the current row recomputes whether the go-to applies to it.
  connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { MudouLinhaAtual(); });

  connect(m_verificacao, &TVerificacaoPendencias::LinhasMudaram, this, &TFrTolvVerifica::AgendaAtualizacao);
  connect(m_verificacao, &TVerificacaoPendencias::ContadoresMudaram, this, &TFrTolvVerifica::AgendaAtualizacao);
  // State changes update the buttons at once, without waiting for the timer.
  connect(m_verificacao, &TVerificacaoPendencias::EstadoMudou, this, &TFrTolvVerifica::AtualizaBotoes);
  // After a restart the go-to stays off until a row that leads to a field becomes current again.
  connect(m_verificacao, &TVerificacaoPendencias::Reiniciada, this, [this] {
    m_podePosicionar = false;
    AtualizaContadores();
  });

  // Gives Dispoe a usable size before the host sizes the frame.
  resize(640, 360);
  AtualizaContadores();
  AtualizaBotoes();
  Dispoe();
}

TFrTolvVerifica::~TFrTolvVerifica() = default;

void TFrTolvVerifica::SetDeclaracoes(const QStringList& declaracoes) { m_verificacao->SetDeclaracoes(declaracoes); }

bool TFrTolvVerifica::SemPendencias() const { return m_verificacao->SemPendencias(); }

bool TFrTolvVerifica::GetInOstensivo() const { return m_verificacao->GetInOstensivo(); }

void TFrTolvVerifica::SetServicos(IServicosVerificacao* servicos) {
  m_servicos = servicos;
  m_verificacao->SetServicos(servicos);
}

// Sets both the offer and the current permission; MudouLinhaAtual later changes only the
// permission, one row at a time.
void TFrTolvVerifica::SetPodePosicionar(bool pode) {
  m_oferecePosicionar = pode;
  m_podePosicionar = pode;
  AtualizaBotoes();
}

void TFrTolvVerifica::SetMostraParar(bool mostra) {
  m_mostraParar = mostra;
  AtualizaBotoes();
}

void TFrTolvVerifica::SetVerificados(int quantidade) { m_verificacao->SetVerificados(quantidade); }
void TFrTolvVerifica::SetInterrompido(bool interrompido) { m_verificacao->SetInterrompido(interrompido); }
void TFrTolvVerifica::SetOcioso(bool ocioso) { m_verificacao->SetOcioso(ocioso); }

// The compact layout is decided here from the current flags, so SetPodePosicionar and
// SetMostraParar must be called before the run. AoFim runs on both returns, after any error
// message has been shown: it publishes the rows still waiting, makes the last row current and
// re-evaluates the go-to for it.
bool TFrTolvVerifica::ExecutarVerificacao(int& contador) {
  m_grade->setToolTip({});
  // Without the stop button and the go-to, the bottom panel keeps only the counters and the report.
  m_compacto = !m_oferecePosicionar && !m_mostraParar;
  Dispoe();
  struct AoFim {
    TFrTolvVerifica* f;
    ~AoFim() {
      f->Atualiza();
      const int ultima = f->m_modelo->rowCount() - 1;
      if (ultima >= 0) f->m_grade->setCurrentIndex(f->m_modelo->index(ultima, 0));
      f->MudouLinhaAtual();
    }
  } aoFim{this};
  if (m_verificacao->ExecutarVerificacao(contador)) return true;
  // A failed run with an empty failure text shows nothing.
  if (!m_verificacao->FalhaLista().isEmpty()) ExibeMensagem(m_verificacao->FalhaLista(), TipoMensagem::Erro);
  return false;
}

void TFrTolvVerifica::AgendaAtualizacao() {
  if (!m_atualizacao->isActive()) m_atualizacao->start();
}

// Stopping the timer lets a direct call stand in for a tick that is already scheduled.
void TFrTolvVerifica::Atualiza() {
  m_atualizacao->stop();
  if (m_modelo->Pendente()) {
    m_modelo->Publica();
    // While the run works the grid follows the last row, as the run's cursor does.
    if (m_verificacao->EmExecucao() && m_modelo->rowCount() > 0) {
      m_grade->setCurrentIndex(m_modelo->index(m_modelo->rowCount() - 1, 0));
      m_grade->scrollToBottom();
    }
  }
  AtualizaContadores();
}

void TFrTolvVerifica::AtualizaContadores() {
  m_pnVerificados->setText(QStringLiteral("Verificados: %1").arg(m_verificacao->GetVerificados()));
  m_panelNumErros->setText(QStringLiteral("Erros: %1").arg(m_verificacao->GetNumErros()));
  m_panelNumAvisos->setText(QStringLiteral("Avisos: %1").arg(m_verificacao->GetNumAvisos()));
  m_labelTempo->setText(m_verificacao->GetTempo());
}

// Stop is available while the run is neither idle nor interrupted. The report is active whenever
// stop is not both shown and available, so with stop offered the two alternate, and without it the
// report is always active. The go-to needs an idle state with no run under way and a current row
// that allows it.
void TFrTolvVerifica::AtualizaBotoes() {
  const TVerificacaoPendencias& v = *m_verificacao;
  const bool parado = v.GetInterrompido();
  const bool pararDisponivel = !v.GetOcioso() && !parado;
  Mostra(m_btnStop, m_btnStopInativo, m_mostraParar, pararDisponivel);
  const bool relatorio = !(m_mostraParar && pararDisponivel);
  Mostra(m_btnPrint, m_btnPrintInativo, true, relatorio);
  Mostra(m_btnPoint, m_btnPointInativo, m_oferecePosicionar, v.GetOcioso() && !v.EmExecucao() && m_podePosicionar);
  m_labelStop->setText(v.GetTextoParada());
  // The stop text and the usual notice share the same place, so exactly one of them is shown.
  m_labelStop->setVisible(parado);
  m_labelMens->setVisible(!parado);
  Dispoe();
}

void TFrTolvVerifica::MudouLinhaAtual() {
  const QModelIndex atual = m_grade->currentIndex();
  // An invalid current index (empty list) turns the go-to off.
  m_podePosicionar = atual.isValid() && m_modelo->Linha(atual.row()).LevaAoCampo();
  AtualizaBotoes();
}

// Counts as offered any button whose panel or twin is visible, so AtualizaBotoes must have set
// visibility first. Worked example of sobra: width 640, full layout, box 100+6, three buttons:
// 640-16-150-16-106-3*128 = -32, so the counters shrink to max(110, 118) = 118 and sobra becomes
// 0, which leaves the buttons at 122.
void TFrTolvVerifica::Dispoe() {
  const int altura = m_compacto ? kAlturaCompacta : kAlturaInferior;
  const int topoPainel = height() - altura;

  const std::initializer_list<std::pair<QWidget*, QWidget*>> botoes{
      {m_btnPrint, m_btnPrintInativo}, {m_btnPoint, m_btnPointInativo}, {m_btnStop, m_btnStopInativo}};
  int oferecidos = 0;
  for (auto [botao, inativo] : botoes)
    if (!botao->isHidden() || !inativo->isHidden()) ++oferecidos;
  // A narrow host (the pendency window) gives up room of the counters and the buttons before
  // the box "Mostrar avisos" is cut.
  const int larguraCaixa = m_compacto ? 0 : m_ckbAvisos->sizeHint().width() + 6;
  const auto sobra = [&](int contadores, int botao) {
    return width() - 2 * kMargem - contadores - 16 - larguraCaixa - oferecidos * (botao + 6);
  };
  int contadores = kLarguraContadores;
  if (const int falta = sobra(contadores, kLarguraBotao); falta < 0)
    contadores = std::max(kLarguraContadoresMinima, contadores + falta);
  int larguraBotao = kLarguraBotao;
  // A remaining shortfall is split evenly among the offered buttons, never going below 104 px
  // each.
  if (oferecidos > 0 && sobra(contadores, larguraBotao) < 0)
    larguraBotao = std::max(kLarguraBotaoMinima, larguraBotao + sobra(contadores, larguraBotao) / oferecidos);

  // Counters stack as three rows, 12 px apart in the compact panel and 20 px apart in the full
  // one.
  if (m_compacto) {
    m_pnVerificados->setGeometry(kMargem, 1, contadores, 12);
    m_panelNumErros->setGeometry(kMargem, 13, contadores, 12);
    m_panelNumAvisos->setGeometry(kMargem, 25, contadores, 12);
  } else {
    m_pnVerificados->setGeometry(kMargem, 9, contadores, 16);
    m_panelNumErros->setGeometry(kMargem, 29, contadores, 16);
    m_panelNumAvisos->setGeometry(kMargem, 49, contadores, 16);
  }
  m_pnAvisos->setVisible(!m_compacto);
  m_pnEspaco->setVisible(!m_compacto);

  // The buttons from the right edge: only those offered take room.
  int direita = width() - kMargem;
  // Example: compact gives (45-26)/2 = 9, centring the buttons; full gives 75-26-7 = 42, near the
  // bottom.
  const int topoBotao = m_compacto ? (altura - kAlturaBotao) / 2 : altura - kAlturaBotao - 7;
  for (auto [botao, inativo] : botoes) {
    if (botao->isHidden() && inativo->isHidden()) continue;
    direita -= larguraBotao;
    for (QWidget* painel : {botao, inativo}) {
      painel->setGeometry(direita, topoBotao, larguraBotao, kAlturaBotao);
      // The tool button inside a panel is inset by 1 px on every side.
      if (auto* speed = painel->findChild<QToolButton*>()) speed->setGeometry(1, 1, larguraBotao - 2, kAlturaBotao - 2);
    }
    direita -= 6;
  }

  // The separator stands 6 px right of the counters, and the notice text starts 10 px right of it.
  const int esquerda = kMargem + contadores + 6;
  m_pnEspaco->setGeometry(esquerda, 8, 1, altura - 16);
  const int xTexto = esquerda + 10;
  // The notice above the buttons; in the small panel of the wizards, on a strip of its own above it.
  const QRect texto = m_compacto ? QRect(kMargem, 0, width() - 2 * kMargem, 0)
                                 : QRect(xTexto, topoPainel + 5, std::max(40, width() - kMargem - xTexto), 30);
  for (QLabel* l : {m_labelMens, m_labelStop}) {
    l->setFont(PaletaTolv::arial(8, l == m_labelStop));
    // Falls back to 7 pt when the wrapped 8 pt text would be taller than the 30 px box.
    if (!m_compacto && l->heightForWidth(texto.width()) > texto.height()) l->setFont(PaletaTolv::arial(7, l == m_labelStop));
  }
  // In compact mode the strip is as tall as the taller of the two wrapped labels plus 8 px and is
  // taken from the grid's bottom; in the full layout it is 0.
  int faixa = 0;
  if (m_compacto)
    faixa = std::max(m_labelMens->heightForWidth(texto.width()), m_labelStop->heightForWidth(texto.width())) + 8;
  m_grade->setGeometry(0, 0, width(), std::max(0, topoPainel - faixa));
  m_pnInferior->setGeometry(0, topoPainel, width(), altura);
  for (QLabel* l : {m_labelMens, m_labelStop}) {
    // raise keeps the labels above the grid and the bottom panel, which are their siblings.
    l->setGeometry(m_compacto ? QRect(texto.x(), topoPainel - faixa + 4, texto.width(), faixa - 8) : texto);
    l->raise();
  }
  // The box panel is at least 160 px or the box's own width, but it ends before the leftmost
  // button and never goes negative; in compact mode it is hidden anyway.
  const int larguraAvisos = std::max(0, std::min(std::max(160, larguraCaixa), direita - xTexto));
  m_pnAvisos->setGeometry(xTexto, altura - 27, larguraAvisos, 20);
  m_ckbAvisos->resize(m_ckbAvisos->sizeHint());
}

void TFrTolvVerifica::resizeEvent(QResizeEvent* evento) {
  QWidget::resizeEvent(evento);
  Dispoe();
}

// Scrolls to rows that were selected while the frame was hidden, which only come into view once it
// is shown.
void TFrTolvVerifica::showEvent(QShowEvent* evento) {
  QWidget::showEvent(evento);
  // The current row is in sight when the host shows the list made while it was hidden.
  if (m_grade->currentIndex().isValid()) m_grade->scrollTo(m_grade->currentIndex());
}

bool TFrTolvVerifica::eventFilter(QObject* objeto, QEvent* evento) {
  // The grid swallows Esc: it never closes the window around it.
  if (objeto == m_grade && evento->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape)
    return true;
  return QWidget::eventFilter(objeto, evento);
}

// After asking the run to stop, pending events are processed before the handler returns.
void TFrTolvVerifica::BbStopClick() {
  m_verificacao->Para();
  QCoreApplication::processEvents();
}

// The choice is stored in the settings as well as passed on, so the next frame starts with it.
void TFrTolvVerifica::CkbAvisosClick(bool marcado) {
  ConfiguracoesTolv::GravaExibirAvisos(marcado);
  m_verificacao->SetMostrarAvisos(marcado);
}

// The go-to also does nothing in read-only mode, while the stop button is visible, or without a
// parent widget.
void TFrTolvVerifica::DbgErrosEncontradosDblClick() {
  // Nothing while a run is under way: its processing of events must start nothing else.
  if (m_somenteConsulta || m_verificacao->EmExecucao() || !m_btnStop->isHidden() || !parentWidget()) return;
  if (!m_podePosicionar || !m_oferecePosicionar) return;
  const QModelIndex atual = m_grade->currentIndex();
  if (!atual.isValid()) return;
  // A posicionador set by the host wins; otherwise the set services, or the current ones, are
  // asked to go to the pendency, and with neither there is nothing to do.
  Posicionador posiciona = m_aoPosicionar;
  if (!posiciona) {
    IServicosVerificacao* servicos = m_servicos ? m_servicos : ServicosVerificacao::Atuais();
    if (!servicos) return;
    posiciona = [servicos](const QString& dono, const QString& objeto, int secao) {
      servicos->IrParaPendencia(dono, objeto, secao);
    };
  }
  // The row is copied before the window hides and events are processed, so the values passed on do
  // not depend on the model afterwards.
  const LinhaVerificacao linha = m_modelo->Linha(atual.row());
  // The window that holds the list gives way by hiding: a window manager may take the main window
  // along when a window that belongs to it is minimized. The list comes back with the next run.
  window()->hide();
  QCoreApplication::processEvents();
  posiciona(linha.aQuemPertence, linha.quemEh, linha.objeto);
}

// m_imprimindo blocks re-entry from events processed during printing, and Fim clears it on every
// return. The signal blocker keeps MudouLinhaAtual from running for the rest of the handler.
void TFrTolvVerifica::BbImprimirClick() {
  if (m_verificacao->EmExecucao() || m_imprimindo) return;
  m_imprimindo = true;
  // The row changes while the report walks the list do not touch the buttons.
  const QSignalBlocker bloqueio(m_grade->selectionModel());
  struct Fim {
    bool& f;
    ~Fim() { f = false; }
  } fim{m_imprimindo};
  // Printing needs both a printer list and a default printer name; otherwise only an information
  // message is shown.
  if (!ListaImpressoras().empty() && !ImpressoraPadrao().isEmpty()) {
    // An unavailable printer only adds a warning; the report is still requested.
    if (ImpressoraIndisponivel())
      ExibeMensagem(TErro::TextoMensagem(Mensagens::kImpressoraIndisponivel), TipoMensagem::Aviso);
    if (m_impressao) m_impressao(m_visualizar);
  } else {
    ExibeMensagem(TErro::FormataMensagem(Mensagens::kSemImpressora, {}), TipoMensagem::Informacao);
  }
}
