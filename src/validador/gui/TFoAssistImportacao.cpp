/*
 * Runs a twelve-page wizard that imports either a declaration file into the collection or income
 * statements into a declaration picked from a list. Each page has a TEstadoImportacao state.
 * Entering a state calls EntraPasso, which does that page's work, and each button event asks Rota
 * for the next page and a continua flag for the base state machine. The long work is done by
 * ImportacaoAnosAnteriores and TArqComprovante, while this form draws progress and pumps events so
 * Cancelar is heard. When a beneficiary is already in the base, the form runs a nested event loop
 * on the conflict panel until Avançar or Cancelar ends it.
 * ExecutaAssistenteImportacaoAnosAnteriores keeps to one wizard at a time and hands back the log
 * name, counts and report choices.
 */
#include "validador/gui/TFoAssistImportacao.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "controles/ArteTolv.h"
#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/PreencheNaturezas.h"
#include "controles/TGradeDeclaracoes.h"
#include "controles/TTolvEdit.h"
#include "controles/TZUQOpenDialogBox.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/compressao/BibliotecaCompressao.h"
#include "plataforma/gui/Foco.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "validador/DeclaracoesImportacao.h"
#include "validador/ImportacaoAnosAnteriores.h"
#include "validador/TArqComprovante.h"
#include "validador/gui/ErrosImportComprovante.h"
#include "validador/gui/TTolvGridAmostra.h"

namespace {

// Pages are numbered 1 to 12 and m_paineis is indexed by page number, so slot 0 is never filled.
constexpr int kPaginas = 12;
// Page 6 (Importando) is the page the conflict panel stands in for while DecideAcaoTolvItem waits
// for a choice.
constexpr int kPaginaConflito = 6;
// Help context passed with the message shown when the nature code kCodigoNaturezaExcepcional is
// picked.
constexpr int kAjudaNaturezaExcepcional = 12000;
constexpr int kCodigoNaturezaExcepcional = 7;
// Keys typed on page 8 are gathered while they come closer than this.
constexpr qint64 kIntervaloTeclas = 864;  // ms
const QColor kCorPainelImagem(0xB7, 0xB7, 0xB9);

const QString kTitulo = QStringLiteral("Assistente de análise/importação de arquivos");
// Pipe-separated description|patterns pairs for the open dialog; the index kept by
// GravaMascaraImportacao selects among these pairs, so reordering them changes what a saved index
// means.
const QString kFiltro = QStringLiteral(
    "Arquivo texto (*.txt)|*.txt|Tolv original (*.dec;*.d10;*.d00;*.d90;*.rfo)|*.dec;*.d10;*.d00;*.d90;*.rfo "
    "|Tolv retificadora (*.d21;*.d11;*.d01;*.d91;*.rfr;*.dec)|*.d21;*.d11;*.d01;*.d91;*.rfr;*.dec|Todos arquivos "
    "(*.*)|*.*");

// The one wizard that may be open.
TFoAssistImportacao* g_assistente = nullptr;

// Labels wrap unless quebra is false, and nome becomes the object name only when given.
QLabel* Texto(QWidget* pai, const QString& texto, const char* nome = nullptr, bool quebra = true) {
  auto* l = new QLabel(texto, pai);
  if (nome) l->setObjectName(QString::fromLatin1(nome));
  l->setWordWrap(quebra);
  return l;
}

QLabel* Titulo(QWidget* pai, const QString& texto) {
  QLabel* l = Texto(pai, texto);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

QVBoxLayout* Coluna(QWidget* pai) {
  auto* l = new QVBoxLayout(pai);
  l->setContentsMargins(20, 16, 20, 10);
  l->setSpacing(6);
  return l;
}

// Bars start at 0..100; Progresso later sets the maximum to the step's own count.
QProgressBar* Barra(QWidget* pai, const char* nome) {
  auto* b = new QProgressBar(pai);
  b->setObjectName(QString::fromLatin1(nome));
  b->setRange(0, 100);
  b->setValue(0);
  return b;
}

// A page of a long step: its text over its progress bar (and a line of its own, when asked).
QProgressBar* PaginaProgresso(QWidget* p, const QString& texto, const char* nome, QLabel** rotulo = nullptr) {
  // When rotulo is given the extra label is handed back through it for the caller to fill;
  // stretches 1 above and 2 below place the block a little above the middle.
  QVBoxLayout* v = Coluna(p);
  v->addStretch(1);
  v->addWidget(Texto(p, texto));
  QProgressBar* barra = Barra(p, nome);
  v->addWidget(barra);
  if (rotulo) {
    *rotulo = Texto(p, QString(), "Label20");
    v->addWidget(*rotulo);
  }
  v->addStretch(2);
  return barra;
}

// A page of a sample: its text over the grid.
void PaginaAmostra(QWidget* p, const QString& texto, QWidget* grade) {
  QVBoxLayout* v = Coluna(p);
  v->addWidget(Texto(p, texto));
  v->addWidget(grade, 1);
}

QRadioButton* Radio(QWidget* pai, const QString& texto, const char* nome) {
  auto* r = new QRadioButton(texto, pai);
  r->setObjectName(QString::fromLatin1(nome));
  return r;
}

// The "Não" and "Sim" of a question, side by side on a panel of their own.
QWidget* SimNao(QWidget* pai, const char* painel, const char* nomeNao, const char* nomeSim, QRadioButton*& nao,
                QRadioButton*& sim) {
  // nao and sim are written through the references so the caller's members point at the new
  // buttons; the pair shares a parent panel, so Qt's auto-exclusion ties each Sim only to its own
  // Não.
  auto* p = new QWidget(pai);
  p->setObjectName(QString::fromLatin1(painel));
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(0, 0, 0, 0);
  nao = Radio(p, QStringLiteral("Não"), nomeNao);
  sim = Radio(p, QStringLiteral("Sim"), nomeSim);
  h->addWidget(nao);
  h->addWidget(sim);
  return p;
}

// A floppy disk, the page's picture of a file to bring in.
QPixmap Disquete() {
  // Drawn at run time on a transparent 72×72 pixmap, the same size as page 1's picture label.
  QPixmap p(72, 72);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(QColor(30, 40, 70), 2));
  g.setBrush(QColor(48, 72, 128));
  g.drawRoundedRect(QRectF(6, 6, 60, 60), 4, 4);
  g.setBrush(QColor(210, 214, 220));
  g.drawRect(QRectF(20, 8, 32, 20));
  g.setBrush(QColor(48, 72, 128));
  g.drawRect(QRectF(40, 11, 7, 14));
  g.setBrush(Qt::white);
  g.drawRect(QRectF(14, 36, 44, 28));
  g.setPen(QPen(QColor(160, 170, 190), 1));
  // Three ruled lines, at y 44, 50 and 56.
  for (int y = 44; y < 62; y += 6) g.drawLine(18, y, 54, y);
  return p;
}

QString TextoValor(const Valor& v) { return v.formata(2, true); }

// Ties each page to the form: the base state machine calls Entra on arrival and TrataEvento for
// each button event, and both defer to the form.
class TEstadoImportacao : public TEstado {
 public:
  TEstadoImportacao(TFormAssist* dono, int pagina, TFoAssistImportacao* assistente)
      : TEstado(dono, pagina), m_assistente(assistente) {}

  void Entra() override { m_assistente->EntraPasso(Pagina()); }

  bool TrataEvento(int evento) override {
    // Cancelar never reaches Rota: it routes to RotaAssistente::Cancela and does not continue.
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    bool continua = false;
    // Every other event lets Rota choose the next state and whether to continue.
    SetProximo(m_assistente->Rota(Pagina(), evento, continua));
    return continua;
  }

 private:
  TFoAssistImportacao* m_assistente;
};

}  // namespace

TFoAssistImportacao::TFoAssistImportacao(TColecaoTolv& colecao, QWidget* dono)
    : TFormAssist(dono),
      m_colecao(&colecao),
      m_erros(std::make_unique<TErros>()),
      m_tolv(std::make_unique<TTolv>()) {
  // The page widgets are built before the twelve states are created, and both exist before
  // ExecutaEstado starts the first state.
  setObjectName(QStringLiteral("FoAssistImportacao"));
  setWindowTitle(kTitulo);
  resize(600, 360);
  // The error list is attached to the declaration before ImportacaoAnosAnteriores is given that
  // declaration.
  m_tolv->SetErros(m_erros.get());
  m_importacao = std::make_unique<ImportacaoAnosAnteriores>(*m_tolv, colecao);
  for (QWidget* b : {static_cast<QWidget*>(CancelBtn()), static_cast<QWidget*>(BtnOK()),
                     static_cast<QWidget*>(BtnRetornar()), static_cast<QWidget*>(BtnAvancar())})
    b->setProperty("HelpContext", kAjuda);
  // Concluir's own icon is kept as a property so BotaoFechar can restore it after the Fechar look
  // has removed it.
  BtnOK()->setProperty("iconeConcluir", BtnOK()->icon());
  criaPaginas();
  // One state per page, with the same number as its panel, each forwarding to this form.
  for (int p = 1; p <= kPaginas; ++p) CriaEstado<TEstadoImportacao>(p, this);
  ExecutaEstado();
}

TFoAssistImportacao::~TFoAssistImportacao() {
  // The pages' widgets outlive this part of the wizard: the name edit, losing the focus as it
  // goes, would call its handler on members already gone.
  for (QObject* filho : findChildren<QObject*>()) filho->blockSignals(true);
  // The name edit observes the declaration's name: it lets go before the declaration goes.
  if (m_deNome) m_deNome->AssociaDado(nullptr);
}

QWidget* TFoAssistImportacao::Painel(int pagina) const {
  // Out-of-range numbers give null, and callers test for that instead of indexing m_paineis.
  return pagina >= 1 && pagina <= kPaginas ? m_paineis[pagina] : nullptr;
}

void TFoAssistImportacao::criaPaginas() {
  // Every panel goes hidden into one vertical layout over the page area; a hidden widget takes no
  // room in a Qt layout, so showing one panel is how a page is selected.
  QWidget* area = AreaPaginas();
  auto* pilha = new QVBoxLayout(area);
  pilha->setContentsMargins(0, 0, 0, 0);
  for (int p = 1; p <= kPaginas; ++p) {
    m_paineis[p] = new QWidget(area);
    m_paineis[p]->setObjectName(QStringLiteral("Panel%1").arg(p));
    m_paineis[p]->hide();
    pilha->addWidget(m_paineis[p]);
  }
  criaPagina1();
  criaPagina2();
  m_barraDescompressao = PaginaProgresso(m_paineis[3], QStringLiteral("Descomprimindo o arquivo ..."), "Gauge3");
  criaPagina4();
  m_grdImpDecl = new TTolvGridImpDecl(m_paineis[5]);
  PaginaAmostra(m_paineis[5],
                QStringLiteral("Veja abaixo uma amostra de como os  registros serão importados para sua declaração"),
                m_grdImpDecl);
  m_barraImportacao = PaginaProgresso(m_paineis[6], QStringLiteral("Importando ..."), "Gauge10", &m_rotuloImportando);
  // The conflict panel joins the same layout so that it can take page 6's place when shown.
  criaPainelConflito(pilha);
  criaPagina7();
  criaPagina8();
  m_grdImpCompr = new TTolvGridImpCompr(m_paineis[9]);
  PaginaAmostra(m_paineis[9], QStringLiteral("Veja abaixo uma amostra de como os  registros serão importados:"),
                m_grdImpCompr);
  m_barraComprovante = PaginaProgresso(m_paineis[10], QStringLiteral("Importando ..."), "Gauge2");
  criaPagina11();
  criaPagina12();
}

// Page 1: the picture and the words of welcome.
void TFoAssistImportacao::criaPagina1() {
  QWidget* p = m_paineis[1];
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(0, 0, 20, 0);
  auto* painelImagem = new QWidget(p);
  painelImagem->setObjectName(QStringLiteral("Panel16"));
  PaletaTolv::pinta(painelImagem, kCorPainelImagem.rgb());
  painelImagem->setFixedWidth(130);
  auto* imagem = new QLabel(painelImagem);
  imagem->setObjectName(QStringLiteral("Image2"));
  imagem->setPixmap(Disquete());
  // The picture strip has no layout, so the label is placed by hand: 29 + 72 + 29 = 130 centres it
  // in the 130 px strip.
  imagem->setGeometry(29, 40, 72, 72);
  h->addWidget(painelImagem);
  auto* v = new QVBoxLayout;
  v->setContentsMargins(16, 20, 0, 10);
  v->setSpacing(12);
  v->addWidget(Titulo(p, kTitulo));
  v->addWidget(Texto(p, QStringLiteral("O programa permite a importação/análise de declaração ou de um arquivo texto  "
                                       "conforme leiaute especificado pela BVD, e também a importação do comprovante "
                                       "de rendimentos.")));
  v->addWidget(Texto(p, QStringLiteral("Clique em Avançar para informar a localização do arquivo.")));
  v->addWidget(Texto(p, QStringLiteral("Para ver o leiaute vá em Ajuda - Leiaute do Arquivo.")));
  v->addStretch(1);
  h->addLayout(v, 1);
}

// Page 2: the file to bring in.
void TFoAssistImportacao::criaPagina2() {
  QWidget* p = m_paineis[2];
  QVBoxLayout* v = Coluna(p);
  v->addWidget(Titulo(p, QStringLiteral("Indique o que deseja importar:")));
  m_lDescrImportacao = Texto(p,
                             QStringLiteral("Você poderá importar arquivos de declarações gravadas ou ,ainda, importar "
                                            "seus dados de um arquivo texto."),
                             "LDescrImportacao");
  v->addWidget(m_lDescrImportacao);
  v->addSpacing(8);
  v->addWidget(Texto(p, QStringLiteral("Selecione ou digite o caminho e nome do arquivo que deseja importar")));
  auto* linha = new QHBoxLayout;
  m_edArquivo = new QLineEdit(p);
  m_edArquivo->setObjectName(QStringLiteral("EdArquivo"));
  auto* botao = new QPushButton(QStringLiteral("..."), p);
  botao->setObjectName(QStringLiteral("BitBtn1"));
  botao->setFixedSize(28, 23);
  m_botaoProcurar = botao;
  linha->addWidget(m_edArquivo, 1);
  linha->addWidget(botao);
  v->addLayout(linha);
  v->addStretch(1);
  // Both handlers run through GuardaEventos::executa; EdArquivoChange ignores edits made while
  // page 2 is not current.
  connect(m_edArquivo, &QLineEdit::textChanged, this, [this] { GuardaEventos::executa([this] { EdArquivoChange(); }); });
  connect(botao, &QPushButton::clicked, this, [this] { GuardaEventos::executa([this] { BitBtn1Click(); }); });
}

// Page 4: the declarant's name, year and nature, and the two questions of the older layout.
void TFoAssistImportacao::criaPagina4() {
  QWidget* p = m_paineis[4];
  QVBoxLayout* v = Coluna(p);
  v->setSpacing(4);
  m_lAlteracaoDados = Texto(p, QString(), "LAlteracaoDados");
  QFont negrito = m_lAlteracaoDados->font();
  negrito.setBold(true);
  m_lAlteracaoDados->setFont(negrito);
  v->addWidget(m_lAlteracaoDados);
  auto* grade = new QGridLayout;
  grade->setHorizontalSpacing(8);
  grade->addWidget(Texto(p, QStringLiteral("Ano-Calendário"), nullptr, false), 0, 0);
  m_cbAnoRet = new QComboBox(p);
  m_cbAnoRet->setObjectName(QStringLiteral("CbAnoRet"));
  m_cbAnoRet->setFixedWidth(80);
  grade->addWidget(m_cbAnoRet, 0, 1, Qt::AlignLeft);
  grade->addWidget(Texto(p, QStringLiteral("Nome/Nome Empresarial:"), nullptr, false), 1, 0);
  m_deNome = new TTolvEdit(p);
  m_deNome->setObjectName(QStringLiteral("DENome"));
  grade->addWidget(m_deNome, 1, 1);
  m_painelNatureza = new QWidget(p);
  m_painelNatureza->setObjectName(QStringLiteral("Panel14"));
  auto* linhaNatureza = new QHBoxLayout(m_painelNatureza);
  linhaNatureza->setContentsMargins(0, 0, 0, 0);
  m_cbTipoDeclar = new QComboBox(m_painelNatureza);
  m_cbTipoDeclar->setObjectName(QStringLiteral("CbTipoDeclar"));
  linhaNatureza->addWidget(m_cbTipoDeclar, 1);
  grade->addWidget(Texto(p, QStringLiteral("Natureza do Declarante:"), nullptr, false), 2, 0);
  grade->addWidget(m_painelNatureza, 2, 1);
  grade->setColumnStretch(1, 1);
  v->addLayout(grade);
  m_grupoJustica = new QGroupBox(QStringLiteral(" Informou Justiça do Trab.? "), p);
  m_grupoJustica->setObjectName(QStringLiteral("GroupBox1"));
  auto* g = new QGridLayout(m_grupoJustica);
  g->setContentsMargins(8, 4, 8, 4);
  g->setVerticalSpacing(2);
  g->addWidget(Texto(m_grupoJustica,
                     QStringLiteral("O declarante é instituição financeira que na condição de depositária de crédito "
                                    "efetuou\npagamentos de rendimentos decorrentes de decisão da Justiça do "
                                    "Trabalho/Federal?"),
                     nullptr, false),
               0, 0);
  // The first pair writes the declaration's InAdvogado flag and the second its InAdmFC flag (see
  // the connections below).
  g->addWidget(SimNao(m_grupoJustica, "Panel15", "RbAdNao", "RBAdSim", m_rbAdNao, m_rbAdSim), 0, 1, Qt::AlignRight);
  g->addWidget(Texto(m_grupoJustica,
                     QStringLiteral("O declarante é administrador ou intermediador de fundo ou clube de investimentos?"),
                     nullptr, false),
               1, 0);
  g->addWidget(SimNao(m_grupoJustica, "Panel17", "RBNatNao", "RBNatSim", m_rbNatNao, m_rbNatSim), 1, 1,
               Qt::AlignRight);
  v->addWidget(m_grupoJustica);
  v->addStretch(1);

  // Wraps a member handler so each signal runs it through GuardaEventos::executa.
  const auto guarda = [this](void (TFoAssistImportacao::*h)()) {
    return [this, h] { GuardaEventos::executa([this, h] { (this->*h)(); }); };
  };
  // activated fires only on a user's pick, so the setCurrentIndex calls in PassoDeclarante and
  // CbAnoRetChange do not run these handlers again.
  connect(m_cbAnoRet, &QComboBox::activated, this, guarda(&TFoAssistImportacao::CbAnoRetChange));
  connect(m_cbTipoDeclar, &QComboBox::activated, this, guarda(&TFoAssistImportacao::CbTipoDeclarChange));
  // The name is kept in m_nomeDigitado when editing ends; CbAnoRetChange writes it back when the
  // collection has no declaration for the chosen year.
  connect(m_deNome, &QLineEdit::editingFinished, this, guarda(&TFoAssistImportacao::DENomeExit));
  // Sim writes 1 and Não 0 straight into the declaration; clicked fires only on user action, so
  // AplicaPergunta's setChecked calls do not come back through here.
  connect(m_rbNatSim, &QRadioButton::clicked, this, [this] { m_tolv->SetInAdmFC(1); });
  connect(m_rbNatNao, &QRadioButton::clicked, this, [this] { m_tolv->SetInAdmFC(0); });
  connect(m_rbAdSim, &QRadioButton::clicked, this, [this] { m_tolv->SetInAdvogado(1); });
  connect(m_rbAdNao, &QRadioButton::clicked, this, [this] { m_tolv->SetInAdvogado(0); });
}

// The conflict panel takes page 6's place while a decision is asked: the amounts of both lines
// and of their sum, tab by tab, and the choice.
void TFoAssistImportacao::criaPainelConflito(QVBoxLayout* pilha) {
  m_painelConflito = new QWidget(AreaPaginas());
  m_painelConflito->setObjectName(QStringLiteral("Panel13"));
  m_painelConflito->hide();
  pilha->addWidget(m_painelConflito);
  QVBoxLayout* c = Coluna(m_painelConflito);
  c->setContentsMargins(12, 8, 12, 4);
  c->setSpacing(3);
  m_abasConflito = new QTabWidget(m_painelConflito);
  m_abasConflito->setObjectName(QStringLiteral("PageControl1"));
  struct Aba {
    const char* titulo;
    std::vector<std::pair<const char*, const char*>> linhas;  // caption, name of the row's edits
  };
  // Nine rows in all (3 + 2 + 4), filled in order into m_totais, so row r there shows the r-th of
  // the nine totals DecideAcaoTolvItem writes.
  const Aba abas[] = {
      {"Rendimentos Tributáveis", {{"Rendimentos", "Rend"}, {"Deduções", "Ded"}, {"Imposto", "Imp"}}},
      {"Compensação de Imposto por Decisão Judicial", {{"Ano Calendário", "CompAnoCal"}, {"Anos Anteriores", "CompAnoAnt"}}},
      {"Tributação com Exigibilidade Suspensa",
       {{"Rendimentos", "SJRend"}, {"Deduções", "SJDed"}, {"IRRF", "SJIrrf"}, {"Depósito", "SJDep"}}},
  };
  // Columns are base, imported and sum, in the same order as the linhas array of
  // DecideAcaoTolvItem.
  const char* const colunas[] = {"Atual", "Import", "Consol"};
  int linhaTotal = 0;
  for (const Aba& aba : abas) {
    auto* pagina = new QWidget(m_abasConflito);
    auto* g = new QGridLayout(pagina);
    g->setContentsMargins(6, 4, 6, 4);
    g->setVerticalSpacing(2);
    g->addWidget(Texto(pagina, QStringLiteral("Valores da base (Atual)"), nullptr, false), 0, 1, Qt::AlignCenter);
    g->addWidget(Texto(pagina, QStringLiteral("Valores do arquivo (Importado)"), nullptr, false), 0, 2, Qt::AlignCenter);
    g->addWidget(Texto(pagina, QStringLiteral("Valores consolidados (Soma)"), nullptr, false), 0, 3, Qt::AlignCenter);
    int r = 1;
    for (const auto& [legenda, nome] : aba.linhas) {
      g->addWidget(Texto(pagina, QString::fromUtf8(legenda), nullptr, false), r, 0);
      for (int col = 0; col < 3; ++col) {
        auto* e = new QLineEdit(pagina);
        // Names join row and column, for example DeRendAtual or DeSJDepConsol.
        e->setObjectName(QStringLiteral("De%1%2").arg(QLatin1String(nome), QLatin1String(colunas[col])));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFocusPolicy(Qt::NoFocus);
        // linhaTotal keeps counting across tabs, so the first row of the second tab is
        // m_totais[3].
        m_totais[linhaTotal][col] = e;
        g->addWidget(e, r, col + 1);
      }
      ++linhaTotal;
      ++r;
    }
    // A stretch after the last row keeps the rows of short tabs at the top.
    g->setRowStretch(r, 1);
    m_abasConflito->addTab(pagina, QString::fromUtf8(aba.titulo));
  }
  c->addWidget(m_abasConflito, 1);
  m_lbBenefJaConsta = Texto(m_painelConflito, QString(), "LbBenefJaConsta");
  c->addWidget(m_lbBenefJaConsta);
  c->addWidget(Texto(m_painelConflito, QStringLiteral("Você deseja:")));
  auto* escolhas = new QHBoxLayout;
  m_rbManter = Radio(m_painelConflito, QStringLiteral("Manter o atual"), "RBManter");
  m_rbSubstitui = Radio(m_painelConflito, QStringLiteral("Substituir pelo importado"), "RBSubstitui");
  m_rbComplementa = Radio(m_painelConflito, QStringLiteral("Substituir pela soma dos dois"), "RBComplementa");
  escolhas->addWidget(m_rbManter);
  escolhas->addWidget(m_rbSubstitui);
  escolhas->addWidget(m_rbComplementa);
  escolhas->addStretch(1);
  c->addLayout(escolhas);
  m_cbTodosReg = new QCheckBox(QStringLiteral("Aplicar a todos os registros que estiverem nesta situação"), m_painelConflito);
  m_cbTodosReg->setObjectName(QStringLiteral("CBTodosReg"));
  c->addWidget(m_cbTodosReg);
}

// Page 7: what the import brought.
void TFoAssistImportacao::criaPagina7() {
  QWidget* p = m_paineis[7];
  QVBoxLayout* v = Coluna(p);
  v->addWidget(Titulo(p, QStringLiteral("Declaração Importada contém:")));
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(10);
  g->setVerticalSpacing(3);
  struct Contador {
    const char* legenda;
    const char* nome;
  };
  // In the order of the import's counters; the declarations' one is not shown.
  const Contador contadores[] = {{"", "LbTotDecImp"},
                                 {"Beneficiário(s) Adicionado(s):", "LbTotBenefAdic"},
                                 {"Beneficiário(s) Substituído(s):", "LbTotBenefSubs"},
                                 {"Beneficiário(s) Consolidado(s):", "LbTotBenefConsol"},
                                 {"Beneficiário(s) Rejeitado(s):", "LbDescartados"},
                                 {"Registro(s) Rejeitado(s):", "LbTotRej"},
                                 {"Fundo(s) ou Clube(s):", "LbAnexosAdic"},
                                 {"Justiça do Trabalho/Federal:", "LbAdvAdic"},
                                 {"Aviso(s):", "LbAvisos"}};
  int r = 0;
  // Counter 0 is made but hidden and kept out of the grid, so grid rows start at counter 1 and
  // stay packed.
  for (int i = 0; i < 9; ++i) {
    m_contadores[i] = Texto(p, QStringLiteral("0"), contadores[i].nome, false);
    m_contadores[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (i == 0) {
      m_contadores[i]->hide();
      continue;
    }
    g->addWidget(Texto(p, QString::fromUtf8(contadores[i].legenda), nullptr, false), r, 0);
    g->addWidget(m_contadores[i], r, 1);
    ++r;
  }
  g->setColumnMinimumWidth(1, 50);
  g->setColumnStretch(2, 1);
  v->addLayout(g);
  // Stays hidden unless PassoResumo finds lines in the run's log.
  m_lblMnsErro = Texto(p, QStringLiteral("Foram encontrado(s) erro(s) conforme resumo apresentado, verifique o relatório "
                                         "de erro(s) e faça as correções necessárias."),
                       "lblMnsErro");
  m_lblMnsErro->hide();
  v->addWidget(m_lblMnsErro);
  m_checkMostrRel = new QCheckBox(QStringLiteral("Mostrar relatório de erro(s)/aviso(s)"), p);
  m_checkMostrRel->setObjectName(QStringLiteral("CheckMostrRel"));
  // Checked by default but hidden; MostraRelatorio counts it only once PassoResumo has shown it.
  m_checkMostrRel->setChecked(true);
  m_checkMostrRel->hide();
  v->addWidget(m_checkMostrRel);
  v->addStretch(1);
}

// Page 8: the declaration that takes the income statements, found by typing.
void TFoAssistImportacao::criaPagina8() {
  QWidget* p = m_paineis[8];
  QVBoxLayout* v = Coluna(p);
  v->addWidget(Texto(p, QStringLiteral("Selecione a declaração para onde os dados de comprovante serão importados.")));
  m_dbGrDeclaracao = new TGradeDeclaracoes(p);
  // The form filters the grid's keys so that typing searches the list (see eventFilter).
  m_dbGrDeclaracao->installEventFilter(this);
  v->addWidget(m_dbGrDeclaracao, 1);
  m_relogioTeclas = new QTimer(this);
  m_relogioTeclas->setObjectName(QStringLiteral("Timer1"));
  // Ticks every 10 ms while keys arrive and searches only once 864 ms have passed since the last
  // key, using all gathered keys. For example, keys at 0 and 500 ms give a single two-character
  // search soon after 1364 ms.
  m_relogioTeclas->setInterval(10);
  connect(m_relogioTeclas, &QTimer::timeout, this, [this] {
    if (QDateTime::currentMSecsSinceEpoch() - m_ultimaTecla <= kIntervaloTeclas) return;
    m_relogioTeclas->stop();
    Localiza(m_teclas);
    m_teclas.clear();
  });
}

// Page 11: what the statements' import brought.
void TFoAssistImportacao::criaPagina11() {
  QWidget* p = m_paineis[11];
  QVBoxLayout* v = Coluna(p);
  v->addWidget(Titulo(p, QStringLiteral("Importação de Comprovantes de Rendimentos Concluída.")));
  auto* g = new QGridLayout;
  g->addWidget(Texto(p, QStringLiteral("Comprovantes de Rendimentos importados:"), nullptr, false), 0, 0);
  m_lblComprImportados = Texto(p, QStringLiteral("0"), "lblComprImportados", false);
  g->addWidget(m_lblComprImportados, 0, 1);
  g->addWidget(Texto(p, QStringLiteral("Quantidade de Registros rejeitada:"), nullptr, false), 1, 0);
  m_lblComprRejeitados = Texto(p, QStringLiteral("0"), "lblComprRejeitados", false);
  g->addWidget(m_lblComprRejeitados, 1, 1);
  g->setColumnStretch(2, 1);
  v->addLayout(g);
  m_mostraRelErroCompr = new QCheckBox(QStringLiteral("Mostrar Relatório de Erros"), p);
  m_mostraRelErroCompr->setObjectName(QStringLiteral("MostraRelErroCompr"));
  // Same pattern as page 7: hidden until PassoComprovante finds rejected lines, and read by
  // MostraRelatorioComprovante only when shown.
  m_mostraRelErroCompr->setChecked(true);
  m_mostraRelErroCompr->hide();
  v->addWidget(m_mostraRelErroCompr);
  v->addStretch(1);
}

// Page 12: why the wizard cannot go on.
void TFoAssistImportacao::criaPagina12() {
  QWidget* p = m_paineis[12];
  auto* h = new QHBoxLayout(p);
  h->setContentsMargins(20, 20, 20, 10);
  h->setSpacing(16);
  auto* imagem = new QLabel(p);
  imagem->setObjectName(QStringLiteral("Image4"));
  imagem->setPixmap(ArteTolv::icone(ArteTolv::Icone::Erro, 48));
  h->addWidget(imagem, 0, Qt::AlignTop);
  // Rota sets this text before it routes to page 12.
  m_lErro = Texto(p, QString(), "LErro");
  h->addWidget(m_lErro, 1, Qt::AlignTop);
}

void TFoAssistImportacao::HabilitaBotoes(bool voltar, bool avancar, bool concluir, bool cancelar) {
  BtnRetornar()->setEnabled(voltar);
  BtnAvancar()->setEnabled(avancar);
  BtnOK()->setEnabled(concluir);
  CancelBtn()->setEnabled(cancelar);
}

void TFoAssistImportacao::BotaoFechar(bool fechar) {
  BtnOK()->setText(fechar ? QStringLiteral("&Fechar") : QStringLiteral("C&oncluir"));
  // The closing picture stands where the button's own one was.
  BtnOK()->setIcon(fechar ? QIcon() : BtnOK()->property("iconeConcluir").value<QIcon>());
  // The closing picture is shown only in Fechar mode.
  ImgFechar()->setVisible(fechar);
}

void TFoAssistImportacao::MostraPagina(int pagina) {
  // Hides the page being left and any conflict panel, then shows the new page.
  if (QWidget* anterior = Painel(PaginaAtual())) anterior->hide();
  m_painelConflito->hide();
  if (QWidget* painel = Painel(pagina)) painel->show();
  SetPaginaAtual(pagina);
  // Button sets by page: page 1 can only go forward and cancel; page 2 starts without Avançar and
  // Concluir; the progress pages 6 and 10 allow only Cancelar; page 7 allows only Fechar; pages 11
  // and 12 allow Fechar and Cancelar; every other page has all four.
  switch (pagina) {
    case 1:
      HabilitaBotoes(false, true, false, true);
      break;
    case 2: {
      HabilitaBotoes(true, false, false, true);
      // Runs after SetPaginaAtual because EdArquivoChange does nothing off page 2; it turns
      // Avançar and Concluir on again for a usable name.
      EdArquivoChange();
      break;
    }
    case 6:
    case 10:
      HabilitaBotoes(false, false, false, true);
      break;
    case 7:
      HabilitaBotoes(false, false, true, false);
      break;
    case 11:
    case 12:
      HabilitaBotoes(false, false, true, true);
      break;
    default:
      HabilitaBotoes(true, true, true, true);
  }
  // Pages 7, 11 and 12 end the wizard, so Concluir appears as Fechar there.
  BotaoFechar(pagina == 7 || pagina == 11 || pagina == 12);
  // From page 3 on, focus goes through FocaPrimeiroBotao with Avançar listed first, then Concluir,
  // Retornar and Cancelar.
  if (pagina >= 3) FocaPrimeiroBotao({BtnAvancar(), BtnOK(), BtnRetornar(), CancelBtn()});
}

void TFoAssistImportacao::EdArquivoChange() {
  if (PaginaAtual() != 2) return;
  const QString nome = m_edArquivo->text();
  bool definido = ImportacaoAnosAnteriores::NomeDefinido(nome);
  // A name that counts as defined is still refused when it is a backup copy: the error is shown,
  // focus moves to the browse button, and Avançar and Concluir stay off.
  if (definido && ImportacaoAnosAnteriores::CopiaSeguranca(nome)) {
    MostraErro(TErro(Mensagens::kArquivoEhCopia, nome));
    definido = false;
    m_botaoProcurar->setFocus();
  }
  BtnAvancar()->setEnabled(definido);
  BtnOK()->setEnabled(definido);
}

void TFoAssistImportacao::BitBtn1Click() {
  TZUQOpenDialogBox* dialogo = TZUQOpenDialogBox::Novo();
  // Falls back to the saved import folder only when the shared dialog has no folder of its own.
  if (dialogo->InitialDir().isEmpty()) dialogo->SetInitialDir(ConfiguracoesTolv::DiretorioImportacao());
  dialogo->SetFilter(kFiltro);
  dialogo->SetFilterIndex(ConfiguracoesTolv::MascaraImportacao());
  if (!dialogo->Execute()) return;
  m_edArquivo->setText(dialogo->FileName());
  // The filter index chosen is saved so the next dialog opens on the same filter.
  ConfiguracoesTolv::GravaMascaraImportacao(dialogo->FilterIndex());
  if (BtnAvancar()->isEnabled()) BtnAvancar()->setFocus();
}

QString TFoAssistImportacao::PastaArquivo() const {
  const QString arquivo = m_edArquivo->text().trimmed();
  // Only a path with a '/' yields a folder, for example "C:/dados/x.txt" gives "C:/dados"; a bare
  // name gives an empty string, which ExecutaAssistenteImportacaoAnosAnteriores treats as nothing
  // to save.
  return arquivo.contains(u'/') ? QFileInfo(arquivo).absolutePath() : QString();
}

bool TFoAssistImportacao::PodeAvancar(int indice) {
  // Leaving page 2 needs a readable file, page 4 valid declarant data, and page 8 a declaration
  // that loads; every other page may always advance.
  switch (indice) {
    case 2: return ImportacaoAnosAnteriores::PodeLer(m_edArquivo->text().trimmed());
    case 4: return PodeAvancarDeclarante();
    case 8: return PodeAvancarDeclaracao();
    default: return true;
  }
}

bool TFoAssistImportacao::PodeAvancarDeclarante() {
  // Every failing check shows an information message and returns false through this helper.
  const auto informa = [](int codigo, const QString& argumentos = {}) {
    MostraTextoErro(TErro::FormataMensagem(codigo, argumentos), TipoMensagem::Informacao);
    return false;
  };
  const QString nome = m_deNome->text().trimmed();
  // Checks run in order and stop at the first failure: name, a four-character year, a chosen
  // nature when the list has items, and nature text while its panel is enabled.
  if (nome.isEmpty()) return informa(Mensagens::kNomeInvalido, nome);
  if (m_cbAnoRet->currentText().trimmed().size() != 4) return informa(Mensagens::kAnoCalendarioInvalido);
  if (m_cbTipoDeclar->currentIndex() < 0 && m_cbTipoDeclar->count() > 0) return informa(Mensagens::kNaturezaInvalida);
  if (m_painelNatureza->isEnabled() && m_cbTipoDeclar->currentText().trimmed().isEmpty())
    return informa(Mensagens::kNaturezaInvalida);
  QString normalizado = nome;
  // ValidaNome works on a copy; a nonzero result is the message code, shown with the name as
  // typed.
  if (const int codigo = TNomeContribuinte::ValidaNome(normalizado, m_tolv->GetContribuinte().GetTipo(), false))
    return informa(codigo, nome);
  // Only when both fund radios are enabled and neither is answered, and the nature is
  // kCodigoNaturezaExcepcional, does this refuse with a layout error.
  if (m_rbNatSim->isEnabled() && m_rbNatNao->isEnabled() && !m_rbNatSim->isChecked() && !m_rbNatNao->isChecked() &&
      m_tolv->GetNatureza() && m_tolv->GetNatureza()->GetCodigo() == kCodigoNaturezaExcepcional) {
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kLeiauteInvalido, {}), TipoMensagem::Erro);
    return false;
  }
  // Another establishment of the company has a declaration: only public bodies may share the root.
  const int natureza = m_cbTipoDeclar->currentIndex();
  // The test uses the list index, not a nature code, so it depends on the order in which
  // PreencheNaturezas fills the list; an index of -1 is refused as well.
  if (m_importacao->OutroEstabelecimento() && natureza != 1 && natureza != 2) {
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kOutroEstabelecimento, m_tolv->GetContribuinte().GetNiFormatado()),
                    TipoMensagem::Erro);
    return false;
  }
  return true;
}

bool TFoAssistImportacao::PodeAvancarDeclaracao() {
  const LinhaDeclaracao* linha = m_dbGrDeclaracao->Selecionada();
  // With no row selected the page does not advance, and no message is shown.
  if (!linha) return false;
  m_tolv->SetTolvDK(QString());
  try {
    // An NI that SetNi refuses is shown and stops the page; otherwise the year is set and loading
    // from the collection decides.
    m_tolv->GetContribuinte().SetNi(linha->CpfCnpj());
  } catch (const TErro& e) {
    MostraErro(e);
    return false;
  }
  m_tolv->SetAnoCalendario(linha->ano);
  return m_colecao->CarregaTolv(*m_tolv);
}

int TFoAssistImportacao::Rota(int pagina, int evento, bool& continua) {
  const bool concluir = evento == EventoAssistente::Concluir;
  // continua starts false and is set true after page 2 for a type 1 file and after pages 5 and 9;
  // elsewhere it follows whether the event was Concluir, or stays false.
  continua = false;
  switch (pagina) {
    case 1:
      continua = concluir;
      return 2;
    case 2:
      // The file is fixed only when page 2 is left, so a later edit of the name takes effect only
      // after passing page 2 again.
      m_importacao->DefineArquivo(m_edArquivo->text().trimmed());
      // Type 1 goes through decompression on page 3; any other type goes straight to page 4.
      if (m_importacao->TipoArquivo() == 1) {
        continua = true;
        return 3;
      }
      continua = concluir;
      return 4;
    case 3:
      continua = concluir;
      // Success leads to page 4; cancellation or any other result fills page 12's text and ends
      // there.
      if (m_importacao->ResultadoDescompressao() == compressao::BibliotecaCompressao::kSucesso) return 4;
      if (m_importacao->ResultadoDescompressao() == compressao::BibliotecaCompressao::kCancelado) {
        m_lErro->setText(QStringLiteral("A importação da declaração foi cancelada."));
      } else {
        // A library refused, or a folder that could not be made, says why after the failure.
        const QString motivo = m_importacao->MotivoDescompressao();
        m_lErro->setText(QStringLiteral("A declaração não pôde ser importada, pois apresentou problemas na "
                                        "descompactação do arquivo gerado.") +
                         (motivo.isEmpty() ? QString() : u'\n' + motivo));
      }
      return 12;
    case 4:
      continua = concluir;
      return 5;
    case 5:
      continua = true;
      return 6;
    case 6:
      // Any code other than kSemErro replaces the summary with its message on page 12.
      if (m_importacao->Codigo() != Mensagens::kSemErro) {
        m_lErro->setText(TErro::TextoMensagem(m_importacao->Codigo()));
        return 12;
      }
      return 7;
    case 8:
      continua = concluir;
      return 9;
    case 9:
      continua = true;
      return 10;
    case 10:
      return 11;
    default:
      // Pages 7, 11 and 12 conclude the wizard.
      return RotaAssistente::Conclui;
  }
}

void TFoAssistImportacao::EntraPasso(int pagina) {
  // Pages 1, 2, 8, 11 and 12 have no work on arrival.
  switch (pagina) {
    case 3: PassoDescompressao(); break;
    case 4: PassoDeclarante(); break;
    case 5: PassoNomeAno(); break;
    case 6: PassoImportacao(); break;
    case 7: PassoResumo(); break;
    case 9: PassoAmostraComprovante(); break;
    case 10: PassoComprovante(); break;
    default: break;
  }
}

void TFoAssistImportacao::Progresso(QProgressBar* barra, int posicao, int maximo) {
  // The bar and the window's events at most every 50 ms: once per line would cost more than
  // the line itself on a large file; Cancelar is heard within that.
  if (m_relogio.isValid() && m_relogio.elapsed() < 50 && posicao < maximo) return;
  m_relogio.start();
  // A maximum of 0 leaves the range untouched, so page 6's busy bar (range 0..0) stays busy until
  // a real count arrives.
  if (maximo > 0 && barra->maximum() != maximo) barra->setMaximum(maximo);
  barra->setValue(posicao);
  QCoreApplication::processEvents();
}

void TFoAssistImportacao::PassoDescompressao() {
  // Only Cancelar is on while Descomprime runs; the callback gives percentages, and the bar is
  // reset to 0..100 on each entry.
  HabilitaBotoes(false, false, false, true);
  m_barraDescompressao->setRange(0, 100);
  m_barraDescompressao->setValue(0);
  m_importacao->Descomprime([this](int posicao) { Progresso(m_barraDescompressao, posicao, 100); });
}

void TFoAssistImportacao::AplicaPergunta(QRadioButton* sim, QRadioButton* nao, bool resposta, bool habilita) {
  // One answer sets both radios, so exactly one of the pair is checked, and the pair is enabled or
  // disabled together.
  sim->setChecked(resposta);
  nao->setChecked(!resposta);
  sim->setEnabled(habilita);
  nao->setEnabled(habilita);
}

void TFoAssistImportacao::PassoDeclarante() {
  // When another establishment was found, Retornar leads back to page 2 and the mark is cleared so
  // the next pass starts fresh.
  if (m_importacao->OutroEstabelecimento()) {
    EstadoAtual()->SetAnterior(2);
    m_importacao->LimpaOutroEstabelecimento();
  }
  m_deNome->setFocus();
  // The edit is bound to the declaration's name before the file is read, and the sample grid is
  // emptied.
  m_deNome->AssociaDado(&m_tolv->GetContribuinte().GetNome());
  m_grdImpDecl->Limpa();

  const ImportacaoAnosAnteriores::Declarante r = m_importacao->LeDeclarante();
  using Situacao = LeituraAnterior::Situacao;
  // An unread file leaves the page as it is; a file with no declarant turns off Avançar, Concluir
  // and the fund question and reports the layout.
  if (r.leitura.situacao == Situacao::NaoLida) return;
  if (r.leitura.situacao == Situacao::SemDeclarante) {
    BtnAvancar()->setEnabled(false);
    BtnOK()->setEnabled(false);
    m_rbNatSim->setEnabled(false);
    m_rbNatNao->setEnabled(false);
    MostraTextoErro(TErro::FormataMensagem(Mensagens::kLeiauteInvalido, m_importacao->Arquivo()), TipoMensagem::Erro);
    return;
  }
  const DeclaranteAnterior& d = *r.leitura.declarante;
  if (r.anoForaDoLeiaute) MostraTextoErro(TErro::FormataMensagem(Mensagens::kLeiauteInvalido, d.ano), TipoMensagem::Aviso);
  m_cbAnoRet->clear();
  // Only these two years are offered, and the index is cleared below, so the user must pick a
  // year, which runs CbAnoRetChange.
  m_cbAnoRet->addItems({QStringLiteral("2011"), QStringLiteral("2010")});
  PreencheNaturezas(*m_cbTipoDeclar, *m_tolv);
  if (r.mensagemNome != 0) MostraTextoErro(TErro::FormataMensagem(r.mensagemNome, d.nome.trimmed()), TipoMensagem::Aviso);
  // m_travaNatureza keeps the nature list and the fund question locked for later handlers; a
  // declaration that already exists also locks the nature panel and the name.
  m_travaNatureza = r.travaNatureza;
  m_painelNatureza->setEnabled(!r.travaNatureza && !r.existe);
  m_deNome->setEnabled(!r.existe);
  AplicaPergunta(m_rbNatSim, m_rbNatNao, m_tolv->GetInAdmFC() != 0, !r.travaNatureza);
  // The file's depositary answer is kept so CbAnoRetChange can restore it when the year and nature
  // come back to the file's.
  m_depositarioArquivo = r.depositario;
  AplicaPergunta(m_rbAdSim, m_rbAdNao, r.depositario, true);
  m_nomeDigitado = m_tolv->GetContribuinte().GetNome().GetValor();
  m_deNome->setText(m_nomeDigitado);
  m_cbAnoRet->setCurrentIndex(-1);
  m_lAlteracaoDados->setText(r.textoAlteracao);
  // A sample that cannot be read blocks advancing, though the declarant fields stay filled.
  if (r.leitura.falhaAmostra) {
    BtnAvancar()->setEnabled(false);
    BtnOK()->setEnabled(false);
    MostraTextoErro(QStringLiteral("Não foi possível ler o arquivo ") + m_importacao->Arquivo(), TipoMensagem::Erro);
    return;
  }
  // Grid rows are 1-based.
  for (size_t i = 0; i < r.leitura.amostra.size(); ++i) m_grdImpDecl->PoeCelulas(int(i) + 1, r.leitura.amostra[i]);
}

void TFoAssistImportacao::DENomeExit() { m_nomeDigitado = m_deNome->text(); }

void TFoAssistImportacao::AtualizaPerguntaFundo() {
  const QString ano = m_cbAnoRet->currentText();
  const int natureza = m_cbTipoDeclar->currentIndex();
  // Years compare as text, which orders four-digit years correctly: "2010" >= "2004" opens the
  // question, and an empty year closes it. Nature indexes 1, 2 and 5 close it too, while -1 leaves
  // it open.
  const bool aberta = ano >= QLatin1String("2004") && natureza != 1 && natureza != 2 && natureza != 5;
  if (!aberta) {
    // Closed, the question reads Não, is disabled and 0 is written; open, it keeps its answer and
    // is enabled unless the nature is locked.
    m_tolv->SetInAdmFC(0);
    AplicaPergunta(m_rbNatSim, m_rbNatNao, false, false);
  } else {
    m_rbNatSim->setEnabled(!m_travaNatureza);
    m_rbNatNao->setEnabled(!m_travaNatureza);
  }
}

void TFoAssistImportacao::CbAnoRetChange() {
  const QString ano = m_cbAnoRet->currentText();
  m_tolv->CarregaAnoCalendario(ano);
  const QString anoArquivo = m_tolv->GetAnoCalendarioArquivo();
  // A year below the file's year that is the current year needs confirmation. Sim clears the
  // special situation; any other answer switches to the first year and runs again, unless the
  // first year was already chosen, in which case the code goes on with it.
  if (ano < anoArquivo && ano == m_tolv->GetAnoCalendarioCorrente()) {
    const int resposta = ExibeMensagem(QStringLiteral("Declaração será importada para Ano-Calendário ") + ano +
                                           QStringLiteral(" em situação normal. Deseja continuar?"),
                                       TipoMensagem::Confirmacao);
    if (resposta == ResultadoMensagem::Sim) {
      m_tolv->SetSituacaoEspecial(0);
    } else if (m_cbAnoRet->currentIndex() != 0) {
      m_cbAnoRet->setCurrentIndex(0);
      CbAnoRetChange();
      return;
    }
  }
  // Whether the collection already holds a declaration for this NI and year decides the rest. An
  // existing one fills the nature and both questions from itself and locks them and the name; a
  // new one gets back the name typed earlier.
  const bool existe = m_colecao->CarregaTolv(*m_tolv);
  if (existe) {
    PreencheNaturezas(*m_cbTipoDeclar, *m_tolv);
    AplicaPergunta(m_rbAdSim, m_rbAdNao, m_tolv->GetInAdvogado() != 0, false);
    AplicaPergunta(m_rbNatSim, m_rbNatNao, m_tolv->GetInAdmFC() != 0, false);
  } else {
    m_tolv->GetContribuinte().GetNome().SetNomeComErro(m_nomeDigitado);
  }
  m_deNome->setEnabled(!existe);
  m_painelNatureza->setEnabled(!existe && !m_travaNatureza);
  m_lAlteracaoDados->setText(ImportacaoAnosAnteriores::TextoAlteracao(existe, m_importacao->RegistroLido(), true));
  if (!existe) AtualizaPerguntaFundo();
  // When year and nature match the file's again, the file's depositary answer comes back, editable
  // only for a new declaration.
  if (ano == anoArquivo && m_tolv->GetNatureza() && m_tolv->GetNatureza()->GetCodigo() == m_importacao->NaturezaArquivo())
    AplicaPergunta(m_rbAdSim, m_rbAdNao, m_depositarioArquivo, !existe);
}

void TFoAssistImportacao::CbTipoDeclarChange() {
  // The combo's item data holds the nature code.
  const int codigo = m_cbTipoDeclar->currentData().toInt();
  const TNatureza* atual = m_tolv->GetNatureza();
  // The information with its help context appears for kCodigoNaturezaExcepcional unless the
  // declaration's current nature already equals the file's.
  if (codigo == kCodigoNaturezaExcepcional && (!atual || m_importacao->NaturezaArquivo() != atual->GetCodigo()))
    MostraTextoErro(TErro::TextoMensagem(Mensagens::kNaturezaExcepcional), TipoMensagem::Informacao,
                    kAjudaNaturezaExcepcional);
  m_tolv->SetCodigoNatureza(codigo);
  const bool administrador = m_tolv->GetInAdmFC() != 0;
  // After the code is set, the fund question shows InAdmFC and is enabled only when that answer is
  // Sim and the nature is not locked; AtualizaPerguntaFundo may then close it.
  AplicaPergunta(m_rbNatSim, m_rbNatNao, administrador, administrador && !m_travaNatureza);
  AtualizaPerguntaFundo();
}

void TFoAssistImportacao::PassoNomeAno() {
  // On arrival at page 5, the name and year chosen on page 4 are written to the declaration; a
  // year SetAnoCalendario refuses is shown as an error.
  m_tolv->GetContribuinte().GetNome().SetNomeComErro(m_deNome->text().trimmed());
  try {
    m_tolv->SetAnoCalendario(m_cbAnoRet->currentText());
  } catch (const TErro& e) {
    MostraErro(e);
  }
}

void TFoAssistImportacao::PassoImportacao() {
  TContribuinte& declarante = m_tolv->GetContribuinte();
  // A declarant whose type is still undefined takes it from the nature's description: "Pessoa
  // Física" gives CPF and any other description gives CNPJ.
  if (declarante.GetTipo() == kNiIndefinido && m_tolv->GetNatureza())
    declarante.SetTipo(m_tolv->GetNatureza()->GetDescricao() == u"Pessoa Física" ? kNiCpf : kNiCnpj);
  m_tolv->AtualizaPossuiDeducoes();
  BtnAvancar()->setEnabled(false);
  // Maximum 0 shows a busy bar until the first count arrives.
  m_barraImportacao->setMaximum(0);
  m_tolv->SetEstadoImportacao(1);
  // The import runs here. It calls back for progress and, for each item already in the base, calls
  // DecideAcaoTolvItem, which blocks on the conflict panel.
  m_importacao->ImportaDeclaracao(
      [this](int posicao, int maximo) { Progresso(m_barraImportacao, posicao, maximo); },
      [this](TTolvItem& base, TTolvItem& importado, TTolvItem& soma, uint8_t& todos) {
        return DecideAcaoTolvItem(base, importado, soma, todos);
      });
  const ContadoresImportacaoAnterior& c = m_importacao->Contadores();
  // Same order as the nine labels of page 7, the first of which is hidden.
  const int valores[] = {c.declaracoes,         c.beneficiariosAdicionados, c.beneficiariosSubstituidos,
                         c.beneficiariosConsolidados, c.beneficiariosRejeitados,  c.registrosRejeitados,
                         c.fundosAdicionados,   c.processosAdicionados,     c.avisos};
  for (int i = 0; i < 9; ++i) m_contadores[i]->setText(QString::number(valores[i]));
}

void TFoAssistImportacao::PassoResumo() {
  ArquivoTexto log;
  const QString caminho = DiretorioDados() + QStringLiteral("/ErroImp/") + m_importacao->NomeLog() + QStringLiteral(".txt");
  // A log that is missing or cannot be opened leaves the message and the check hidden.
  if (!QFileInfo(caminho).isFile() || !log.abreLeituraPropria(caminho)) return;
  const auto fim = log.fim();
  // A log whose end is not reached at once holds lines; only then are the error message and the
  // report check shown.
  const bool temLinhas = fim && !*fim;
  log.fecha();
  m_checkMostrRel->setVisible(temLinhas);
  m_lblMnsErro->setVisible(temLinhas);
}

uint8_t TFoAssistImportacao::DecideAcaoTolvItem(TTolvItem& base, TTolvItem& importado, TTolvItem& soma,
                                                 uint8_t& todos) {
  // Fills the sum line from base and imported before the totals of all three are shown.
  ImportacaoAnosAnteriores::SomaLinhas(base, importado, soma);
  TTolvItem* linhas[] = {&base, &importado, &soma};
  for (int col = 0; col < 3; ++col) {
    const std::array<Valor, 9> totais = ImportacaoAnosAnteriores::TotaisConflito(*linhas[col]);
    for (int r = 0; r < 9; ++r) m_totais[r][col]->setText(TextoValor(totais[size_t(r)]));
  }
  const TBeneficiarioTolv& beneficiario = importado.GetBeneficiario();
  m_lbBenefJaConsta->setText((beneficiario.GetTipo() == kNiCnpj ? QStringLiteral("O beneficiário CNPJ ")
                                                                 : QStringLiteral("O beneficiário CPF ")) +
                             beneficiario.GetNiFormatado() + QStringLiteral(" para código ") +
                             importado.GetCodigoRetencao().GetCodigo() +
                             QStringLiteral(" está sendo importado e já consta na base."));
  // autoExclusive is switched off around setChecked(false) because Qt does not let the checked
  // button of an exclusive group be unchecked directly.
  for (QRadioButton* r : {m_rbManter, m_rbSubstitui, m_rbComplementa}) {
    r->setAutoExclusive(false);
    r->setChecked(false);
    r->setAutoExclusive(true);
  }
  m_cbTodosReg->setChecked(false);
  // The conflict panel takes page 6's place in the shared layout.
  m_paineis[kPaginaConflito]->hide();
  m_painelConflito->show();
  // Avançar takes the choice; what page 6 had is given back afterwards.
  const bool avancar = BtnAvancar()->isEnabled();
  BtnAvancar()->setEnabled(true);
  QEventLoop espera;
  m_esperaConflito = &espera;
  // The guard clears m_esperaConflito and restores Avançar on every return, so a later click
  // cannot quit a loop that has already ended.
  const auto restaura = qScopeGuard([this, avancar] {
    m_esperaConflito = nullptr;
    BtnAvancar()->setEnabled(avancar);
  });
  // The loop runs only while the panel is visible and ends when BtnAvancarClick or CancelBtnClick
  // quits it.
  if (m_painelConflito->isVisible()) espera.exec();
  // 1 keeps the base, 2 replaces it with the imported line, 3 takes the sum, and 0 means nothing
  // was chosen, as after Cancelar.
  const uint8_t acao = m_rbManter->isChecked() ? 1 : m_rbSubstitui->isChecked() ? 2 : m_rbComplementa->isChecked() ? 3 : 0;
  if (acao != 0 && m_cbTodosReg->isChecked()) todos = acao;
  return acao;
}

void TFoAssistImportacao::BtnAvancarClick() {
  // While the conflict panel is shown, Avançar confirms the choice instead of changing page; with
  // no option picked it only warns and the loop keeps waiting.
  if (m_painelConflito->isVisible()) {
    if (!m_rbManter->isChecked() && !m_rbSubstitui->isChecked() && !m_rbComplementa->isChecked()) {
      ExibeMensagem(QStringLiteral("Uma das opções de importação deve ser selecionada."), TipoMensagem::Informacao);
      return;
    }
    m_painelConflito->hide();
    m_paineis[kPaginaConflito]->show();
    if (m_esperaConflito) m_esperaConflito->quit();
    return;
  }
  TFormAssist::BtnAvancarClick();
}

void TFoAssistImportacao::CancelBtnClick() {
  // Stops every long task that may be running (decompression, import and statement reading) and
  // ends a waiting conflict loop before the base cancel.
  m_importacao->CancelaDescompressao();
  m_importacao->Para();
  if (m_painelConflito->isVisible()) {
    // Page 6 is shown again so the layout is as it was before the conflict.
    m_painelConflito->hide();
    m_paineis[kPaginaConflito]->show();
  }
  if (m_esperaConflito) m_esperaConflito->quit();
  // m_leitor is set only while PassoComprovante runs.
  if (m_leitor) m_leitor->Cancela();
  TFormAssist::CancelBtnClick();
}

bool TFoAssistImportacao::AbreDeclaracoes() {
  // A list that does not open is shown by the collection, and the wizard does not open.
  const auto declaracoes = DeclaracoesImportacao::Le(*m_colecao);
  if (!declaracoes) return false;
  // The grid gets the list before the wizard is shown.
  m_dbGrDeclaracao->Mostra(*declaracoes);
  return true;
}

void TFoAssistImportacao::Localiza(const QString& texto) {
  const auto& linhas = m_dbGrDeclaracao->Modelo().Linhas();
  // Selects the first row that matches and reports whether any row did.
  const auto procura = [&](const std::function<bool(const LinhaDeclaracao&)>& casa) {
    for (size_t i = 0; i < linhas.size(); ++i)
      if (casa(linhas[i])) {
        m_dbGrDeclaracao->Seleciona(int(i));
        return true;
      }
    return false;
  };
  // Empty text selects nothing. Otherwise the search tries rows of tipo "1" whose base number
  // starts with the text, then tipo "2", then any row whose CPF/CNPJ starts with it, stopping at
  // the first match.
  if (texto.isEmpty()) return;
  for (const QString& tipo : {QStringLiteral("1"), QStringLiteral("2")})
    if (procura([&](const LinhaDeclaracao& l) { return l.tipo == tipo && l.numeroBase.startsWith(texto); })) return;
  procura([&](const LinhaDeclaracao& l) { return l.CpfCnpj().startsWith(texto); });
}

bool TFoAssistImportacao::eventFilter(QObject* objeto, QEvent* evento) {
  // Only printable keys typed on the grid while page 8 is current are taken. They are appended,
  // their time is noted and the timer restarts, and the grid never sees them; every other event
  // goes to the base filter.
  if (objeto == m_dbGrDeclaracao && evento->type() == QEvent::KeyPress && PaginaAtual() == 8) {
    const QString texto = static_cast<QKeyEvent*>(evento)->text();
    if (!texto.isEmpty() && texto[0].isPrint()) {
      m_teclas += texto;
      m_ultimaTecla = QDateTime::currentMSecsSinceEpoch();
      m_relogioTeclas->start();
      return true;
    }
  }
  return TFormAssist::eventFilter(objeto, evento);
}

void TFoAssistImportacao::EntraNoEstado(int indice) {
  // Jumps to any state and records the current one as its previous, so Retornar comes back here;
  // an unknown index is ignored.
  TEstadoBase* estado = Estado(indice);
  if (!estado) return;
  estado->SetAnterior(IndiceAtual());
  SetIndiceAtual(indice);
  ExecutaEstado();
}

void TFoAssistImportacao::PassoAmostraComprovante() {
  // The lines as the import will read them: a DOS end-of-file mark is no line to show.
  const QStringList linhas = TArqComprovante::Amostra(m_importacao->Arquivo(), 19);
  for (int i = 0; i < linhas.size(); ++i) m_grdImpCompr->PreencheLinha(i + 1, linhas[i]);
  // Columns 1 to 3 are hidden for the statement sample.
  for (int c = 1; c <= 3; ++c) m_grdImpCompr->EscondeColuna(c, true);
}

void TFoAssistImportacao::PassoComprovante() {
  TArqComprovante leitor(*m_tolv, m_importacao->Arquivo());
  // The reader lives on the stack for the whole import; m_leitor lets CancelBtnClick reach it, and
  // the guard clears the pointer on every return.
  m_leitor = &leitor;
  const auto solta = qScopeGuard([this] { m_leitor = nullptr; });
  m_barraComprovante->setValue(0);
  leitor.Importa([this](int64_t lidos, int64_t total) {
    // Permille of the bytes: a file above 2 GB still fits the bar.
    Progresso(m_barraComprovante, total > 0 ? int(lidos * 1000 / total) : 0, 1000);
  });
  // A cancelled read leaves page 11's counts and report check as they were.
  if (leitor.Cancelado()) return;
  m_lblComprImportados->setText(QString::number(leitor.GetImportadas()));
  m_lblComprRejeitados->setText(QString::number(leitor.GetRejeitadas()));
  // The rejected count and log root are kept for ExecutaAssistenteImportacaoAnosAnteriores, which
  // shows the statement error list after the wizard closes.
  m_rejeitadosComprovante = leitor.GetRejeitadas();
  m_raizLogComprovante = leitor.GetRaizLog();
  m_mostraRelErroCompr->setVisible(leitor.GetRejeitadas() > 0);
  if (!leitor.GetFalha().isEmpty()) ExibeMensagem(leitor.GetFalha(), TipoMensagem::Erro);
  if (!leitor.GetPastaSubstituida().isEmpty()) ExibeMensagem(leitor.GetPastaSubstituida(), TipoMensagem::Aviso);
}

bool TFoAssistImportacao::MostraRelatorio() const {
  // True only when PassoResumo has shown the check and the user left it checked.
  return !m_checkMostrRel->isHidden() && m_checkMostrRel->isChecked();
}

bool TFoAssistImportacao::MostraRelatorioComprovante() const {
  return !m_mostraRelErroCompr->isHidden() && m_mostraRelErroCompr->isChecked();
}

void TFoAssistImportacao::showEvent(QShowEvent* evento) {
  TFormAssist::showEvent(evento);
  // Centred on the main window.
  if (QWidget* dono = parentWidget()) {
    const QRect area = dono->frameGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
  }
}

bool ExecutaAssistenteImportacaoAnosAnteriores(QString& arquivo, TColecaoTolv& colecao, bool& mostraRelatorio,
                                                int& quantidade, QWidget* dono) {
  // Opens the wizard modally, one at a time. arquivo goes in as the log name and comes back as the
  // name the import used; quantidade is rejected records plus warnings, and mostraRelatorio is
  // page 7's check. The result tells whether at least one declaration was imported.
  mostraRelatorio = false;
  quantidade = 0;
  // The outputs are cleared first, so an early return leaves them at false and 0.
  if (g_assistente) return false;
  TFoAssistImportacao assistente(colecao, dono);
  g_assistente = &assistente;
  // The guard frees the one-wizard slot on every return, including when the declaration list fails
  // to open.
  const auto solta = qScopeGuard([] { g_assistente = nullptr; });
  assistente.Importacao().SetNomeLog(arquivo);
  // The shared open dialog starts each wizard in the saved folder; BitBtn1Click falls back only
  // when that dialog has no folder of its own.
  TZUQOpenDialogBox::Novo()->SetInitialDir(ConfiguracoesTolv::DiretorioImportacao());
  if (!assistente.AbreDeclaracoes()) return false;
  assistente.exec();
  const QString pasta = assistente.PastaArquivo();
  // The folder is saved only when the typed path had one.
  if (!pasta.isEmpty()) ConfiguracoesTolv::GravaDiretorioImportacao(pasta);
  const ContadoresImportacaoAnterior& c = assistente.Importacao().Contadores();
  quantidade = c.registrosRejeitados + c.avisos;
  arquivo = assistente.Importacao().NomeLog();
  mostraRelatorio = assistente.MostraRelatorio();
  // The statement error list is shown here, after the wizard has closed, only when page 11's check
  // was visible and left checked.
  if (assistente.MostraRelatorioComprovante())
    MostraErrosImportComprovante(assistente.RaizLogComprovante(), assistente.RejeitadosComprovante());
  return c.declaracoes > 0;
}
