/*
 * Imports a declaration text file, in one of the layouts this edition reads, through four pages:
 * page 1 takes the file and reads its first line to find the layout version, page 4 pre-analyses
 * it and shows the declarant and its indicators, page 6 runs the analysis and the import under two
 * progress bars, and page 7 shows the counters and offers the report. Each page is one
 * EstadoImportacao, whose TrataEvento leads 1 to 4 to 6 to 7 and whose Entra starts the work of
 * pages 4 and 6. The session owns the data (TArquivoDados) and the run (TExecucaoImportacao); the
 * constructor hooks progress, event pumping, warnings and the beneficiary-conflict question into
 * them, and the destructor unhooks them. While a pass runs, m_trabalhando turns Cancelar and
 * closing into a request to the run, and the wizard closes once the pass has returned.
 * ExecutaAssistenteImportacao makes the session, runs the wizard modally and closes the log.
 */
#include "validador/gui/TFoAssistImportacao2010.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/PreencheNaturezas.h"
#include "controles/TEditData.h"
#include "controles/TEstadoNovo.h"
#include "controles/TTolvEdit.h"
#include "controles/TZUQOpenDialogBox.h"
#include "entrega/gui/PaginaEntrega.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TNatureza.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "validador/ConflitoBeneficiario.h"
#include "validador/DeclaracoesImportacao.h"
#include "validador/RelatorioImportacao.h"
#include "validador/TAnalisadorArquivo.h"
#include "validador/TArquivo.h"
#include "validador/TArquivoDados.h"
#include "validador/TExecucaoImportacao.h"
#include "validador/TImportacao.h"
#include "validador/TSessaoImportacao.h"

namespace {

const QString kTitulo = QStringLiteral("Importação de arquivos");
// The settings section where the open dialog's filter index ("Mascara") and the chosen folder
// ("Diretorio") are kept between runs.
const QString kSecao = QStringLiteral("Importacao");
// Text colour of page 1's notice when a layout was found; kCorErro is used for a file outside
// every layout.
constexpr QRgb kCorAviso = 0x525252;
constexpr QRgb kCorErro = 0xFF0000;
// The progress bars count in thousandths: a file above 2 GB does not fit their range in bytes.
constexpr int kEscala = 1000;
// Rows of page 4's indicators get this height less 6, so each row is at least 24 pixels tall.
constexpr int kAlturaLinhaIndicador = 30;

// Opens page 4's heading when a declaration of the declarant already exists for the year.
const QString kJaExiste = QStringLiteral("Já existe Tolv para o declarante no ano-calendário.");
const QString kDadosImportacao = QStringLiteral("Dados da declaração para importação:");
const QString kForaDoLeiaute = QStringLiteral("O arquivo não obedece o leiaute definido pela BVD.");
// The pause in typing after which the typed file is read.
constexpr int kPausaDigitacao = 700;  // ms
// Shown on page 7 by MostraErroPagina7 only when the report can be opened and the run counted
// errors or warnings.
const QString kMensagemErro = QStringLiteral(
    "Foram encontrado(s) erro(s) conforme resumo     apresentado,     verifique    o relatório de erro(s) e faça as "
    "correções necessárias.");
// Asked during the run through confirmaRra; a "No" ends the run as RraRecusado, which
// EntraAnaliseImportacao treats as the user's Cancelar.
const QString kPerguntaRra = QStringLiteral(
    "Já constam informações de Rendimentos Recebidos Acumuladamente - RRA na base de dados. O programa gerador não "
    "verifica a duplicidade desses registros.\n\nDeseja continuar?");

// The four pages, their states in that order (a state's index is its place in the list).
enum IndiceEstado { kEstado1 = 1, kEstado4 = 2, kEstado6 = 3, kEstado7 = 4 };

// One class serves all four states and branches on its page number; the work of each page lives in
// the wizard, which it calls back.
class EstadoImportacao : public TEstadoNovo {
 public:
  EstadoImportacao(TFormAssistNovo* dono, int pagina, TFoAssistImportacao2010* assistente)
      : TEstadoNovo(dono, pagina), m_assistente(assistente) {}

  // Only pages 4 and 6 do work on entry; pages 1 and 7 are just shown by MostraPagina.
  void Entra() override {
    if (Pagina() == 4) m_assistente->EntraPreAnalise();
    if (Pagina() == 6) m_assistente->EntraAnaliseImportacao();
  }

  // Cancelar leads to the cancel route from any of the four pages, before the page is looked at.
  bool TrataEvento(int evento) override {
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    // Page 4 is the only case that answers true; every other branch answers false after setting
    // where the state goes next.
    switch (Pagina()) {
      case 1:
        // Takes the trimmed name and clears the "apply to all" decision before page 4's
        // pre-analysis reads the file.
        m_assistente->SaiPagina1();
        SetProximo(kEstado4);
        return false;
      case 4:
        SetProximo(kEstado6);
        return true;
      case 6:
        // A question still on screen when the pass ended is hidden, so page 7 is not drawn under
        // the conflict panel.
        if (m_assistente->PainelConflitoVisivel()) m_assistente->EscondePainelConflito();
        SetProximo(kEstado7);
        return false;
      default:
        // Page 7, and any page not listed, ends the wizard.
        SetProximo(RotaAssistente::Conclui);
        return false;
    }
  }

 private:
  TFoAssistImportacao2010* m_assistente;
};

// The object name is set only when one is given; unnamed labels keep Qt's empty name.
QLabel* Rotulo(QWidget* pai, const QString& texto, const char* nome = nullptr) {
  auto* r = new QLabel(texto, pai);
  if (nome) r->setObjectName(QString::fromLatin1(nome));
  return r;
}

// Every bar counts 0 to kEscala, so MostraProgresso gives it thousandths and never raw byte
// positions.
QProgressBar* Barra(QWidget* pai, const char* nome) {
  auto* barra = new QProgressBar(pai);
  barra->setObjectName(QString::fromLatin1(nome));
  barra->setRange(0, kEscala);
  barra->setValue(0);
  barra->setTextVisible(true);
  return barra;
}

// A tab of the conflict panel: its caption and the headers of its columns, one cell column per
// header.
struct Aba {
  const char* titulo;
  std::vector<const char*> colunas;
};

// The tabs of the question and their columns, in the order of the series the cells show.
const std::vector<Aba>& Abas() {
  // Built once; the tabs have 7, 2, 7 and 9 columns, the same counts TotaisDaAba returns for tabs
  // 0 to 3, so each cell has a total to show.
  static const std::vector<Aba> abas = {
      {"Rendimentos Tributáveis",
       {"Rendimento\nTributável", "Previdência\nOficial", "Imposto\nRetido", "Previdência\nPriv e Fapi",
        "Dependentes", "Pensão\nAlimentícia", "Pensão, Aposent. ou\nMoléstia Grave"}},
      {"Compensação de Imposto por Decisão Judicial", {"Ano-calendário", "Anos Anteriores"}},
      {"Tributação com Exigibilidade Suspensa",
       {"Rendimentos", "Previdência\nOficial", "IRRF", "Depósito", "Previdência\nPriv e Fapi", "Dependentes",
        "Pensão\nAlimentícia"}},
      {"Rendimentos Isentos",
       {"Parcela Isenta\n65 Anos", "Bolsa Médico-\nResidente", "Diária e Ajuda\nde Custo", "Ind. e Rescisão\nde Contrato",
        "Abono\nPecuniário", "Voluntário\nCopa", "Lucros e\nDividendos", "Valores Pagos a\nTitular ou Sócio", "Outros"}},
  };
  return abas;
}

// The annual totals a tab's cells show of a line, column by column.
std::vector<TDadoBasico*> TotaisDaAba(int aba, TTolvItem& linha) {
  using R = TRendimentosTributaveis;
  // The line's three groups are taken once, before the switch picks which of them a tab reads.
  TRendimentosTributaveis& t = linha.GetTributaveis();
  TSubJudice& s = linha.GetSubJudice();
  TRendimentosIsentos& i = linha.GetIsentos();
  switch (aba) {
    case 0:
      return {&t.GetTotalRendimento(), &t.GetTotalDeducaoPO(), &t.GetTotalRetido(), &t.GetTotalDeducaoPP(),
              &t.GetTotalDeducaoDP(),  &t.GetTotalDeducaoPA(), &t.GetTotalMolestia()};
    // Tab 1 reads the compensation of the calendar year, then that of earlier years, in the order
    // of its two headers.
    case 1: return {&linha.GetCompensacao().GetTotalAnoAtual(), &linha.GetCompensacao().GetTotalAnoAnterior()};
    case 2:
      // Tab 2 reads the suspended series by the same indexes as the taxable ones, with the deposit
      // total placed fourth to match its headers.
      return {&s.GetSerie(R::kRendimento).Total(), &s.GetSerie(R::kDeducaoPO).Total(), &s.GetSerie(R::kRetido).Total(),
              &s.GetTotalDeposito(),                &s.GetSerie(R::kDeducaoPP).Total(), &s.GetSerie(R::kDeducaoDP).Total(),
              &s.GetSerie(R::kDeducaoPA).Total()};
    // Tab 3, and any higher index, reads the exempt totals: six series totals followed by three
    // annual values.
    default:
      return {&i.GetTotal(TRendimentosIsentos::kRip65), &i.GetTotal(TRendimentosIsentos::kBolsa),
              &i.GetTotal(TRendimentosIsentos::kDac),   &i.GetTotal(TRendimentosIsentos::kPdv),
              &i.GetTotal(TRendimentosIsentos::kAp),    &i.GetTotal(TRendimentosIsentos::kCopa),
              &i.GetAnualLucrosDiv96(),                 &i.GetAnualTitularSocio(),
              &i.GetAnualOutros()};
  }
}

// The tabs drawn as the form draws them: the active one filled and captioned in its colours.
const QString kEstiloAbas = QStringLiteral(
    "QTabBar::tab { background: rgb(242,242,242); color: rgb(82,82,82); padding: 4px 8px 4px 5px; "
    "border: 1px solid rgb(200,200,200); border-bottom: none; }"
    "QTabBar::tab:selected { background: rgb(223,232,237); color: rgb(87,134,159); }");

// The wizard open now; ExecutaAssistenteImportacao refuses to start a second one while it is set.
TFoAssistImportacao2010* g_aberto = nullptr;
// The session outlives the wizard, so others can reach its data after exec returns through
// SessaoImportacao, until LiberaSessaoImportacao or the next run frees it.
std::unique_ptr<TSessaoImportacao> g_sessao;

}  // namespace

// The data and the run are references into the session, so what the wizard changes stays in the
// session after the wizard is gone.
TFoAssistImportacao2010::TFoAssistImportacao2010(TSessaoImportacao& sessao, TColecaoTolv& indice, QWidget* dono)
    : TFormAssistNovo(dono),
      m_sessao(sessao),
      m_dados(sessao.Dados()),
      m_execucao(sessao.Execucao()),
      m_indice(indice) {
  // Builds the pages before the states, since a state only names the page it shows; panel 13 is
  // the conflict panel and has no state of its own.
  setObjectName(QStringLiteral("FoAssistImportacao2010"));
  setWindowTitle(kTitulo);
  setProperty("HelpContext", kAjuda);
  resize(780, 500);
  criaPagina1();
  criaPagina4();
  criaPagina6();
  criaPagina7();
  criaPainelConflito();
  CriaEstado<EstadoImportacao>(1, this);
  CriaEstado<EstadoImportacao>(4, this);
  CriaEstado<EstadoImportacao>(6, this);
  CriaEstado<EstadoImportacao>(7, this);
  DefineAjudaBotoes(kAjuda);
  // The callbacks only record which bar and how far; nothing is drawn here, MostraProgresso draws
  // it each time the run pumps events. The first callback is the analysis phase's, the second the
  // import phase's.
  m_execucao.DefineProgresso(
      [this](int64_t posicao, int64_t maximo) {
        m_barraAtual = m_barraAnalise;
        m_posicao = posicao;
        m_maximo = maximo;
      },
      [this](int64_t posicao, int64_t maximo) {
        m_barraAtual = m_barraImportacao;
        m_posicao = posicao;
        m_maximo = maximo;
      });
  // The run calls this during long passes, to keep the window answering, the bars moving and
  // Cancelar clickable.
  m_dados.SetProcessaEventos([this] { ProcessaEventos(); });
  m_dados.SetMostraAviso(ExibeAviso);
  // Called by the data for each beneficiary line that is already stored; it does not return until
  // the user has chosen or the run is interrupted.
  m_dados.DecideConflitoBeneficiario = [this](TTolvItem& armazenada, TTolvItem& importada, uint8_t& escolhaTodos,
                                              TTolvItem& soma) {
    DecideConflitoBeneficiario(armazenada, importada, escolhaTodos, soma);
  };
  // Starts the state machine at its first state, page 1.
  ExecutaEstado();
}

// The callbacks capture this wizard while the session outlives it, so they are cleared before the
// wizard goes away.
TFoAssistImportacao2010::~TFoAssistImportacao2010() {
  m_dados.SetProcessaEventos({});
  m_dados.SetMostraAviso({});
  m_dados.DecideConflitoBeneficiario = nullptr;
  m_execucao.DefineProgresso({}, {});
}

void TFoAssistImportacao2010::criaPagina1() {
  QWidget* p = CriaPainel(1);
  p->setObjectName(QStringLiteral("Panel1"));
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("O programa permite a importação da declaração ou de arquivo "
                                                      "texto conforme leiaute definido pela BVD.")));
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Para ver as instruções sobre o leiaute selecione Consultas na "
                                                      "internet - Leiaute do arquivo da declaração. ")));
  l->addSpacing(12);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Selecione ou digite o caminho e nome do arquivo que deseja "
                                                      "importar")));
  auto* linha = new QHBoxLayout;
  m_edArquivo = new QLineEdit(p);
  m_edArquivo->setObjectName(QStringLiteral("EdArquivo"));
  m_edArquivo->setFont(PaletaTolv::arial(8));
  // Every change of the text, typed or pasted, goes through EdArquivoChange, which restarts the
  // typing timer.
  connect(m_edArquivo, &QLineEdit::textChanged, this, [this] { EdArquivoChange(); });
  // Single-shot and restarted by each change, so the name is checked once, kPausaDigitacao after
  // the last key, and not at each letter.
  m_relogioDigitacao = new QTimer(this);
  m_relogioDigitacao->setObjectName(QStringLiteral("RelogioDigitacao"));
  m_relogioDigitacao->setSingleShot(true);
  m_relogioDigitacao->setInterval(kPausaDigitacao);
  connect(m_relogioDigitacao, &QTimer::timeout, this, [this] { ConfereArquivoDigitado(); });
  m_edArquivo->installEventFilter(this);
  linha->addWidget(m_edArquivo, 1);
  auto* localizar = new QToolButton(p);
  localizar->setObjectName(QStringLiteral("btLocalizar"));
  localizar->setText(QStringLiteral("Localizar..."));
  connect(localizar, &QToolButton::clicked, this, [this] { btLocalizarClick(); });
  linha->addWidget(localizar);
  l->addLayout(linha);
  l->addSpacing(12);
  // The notice box stays hidden until a layout check has something to tell; MostraAviso fills and
  // shows it.
  m_bgAnaliseInicial = new QWidget(p);
  m_bgAnaliseInicial->setObjectName(QStringLiteral("bgAnaliseInicial"));
  auto* la = new QVBoxLayout(m_bgAnaliseInicial);
  la->setContentsMargins(8, 8, 8, 8);
  m_lbAnaliseInicial = PaginaEntrega::Texto(m_bgAnaliseInicial, QString(), "lbAnaliseInicial");
  m_lbAnaliseInicial->setFont(PaletaTolv::arial(8, true));
  la->addWidget(m_lbAnaliseInicial);
  m_bgAnaliseInicial->setAutoFillBackground(true);
  m_bgAnaliseInicial->hide();
  l->addWidget(m_bgAnaliseInicial);
  l->addStretch(1);
}

void TFoAssistImportacao2010::criaPagina4() {
  QWidget* p = CriaPainel(4);
  p->setObjectName(QStringLiteral("Panel4"));
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  m_lAlteracaoDados = PaginaEntrega::Texto(p, kDadosImportacao, "LAlteracaoDados");
  m_lAlteracaoDados->setFont(PaletaTolv::arial(9, true));
  l->addWidget(m_lAlteracaoDados);
  auto* grade = new QGridLayout;
  grade->setHorizontalSpacing(8);
  m_lbNome = Rotulo(p, QStringLiteral("Nome/Nome empresarial:"), "LbNome");
  m_deNome = new QLineEdit(p);
  m_deNome->setObjectName(QStringLiteral("DENome"));
  // The declarant's name is shown read-only and cut at 60 characters.
  m_deNome->setMaxLength(60);
  grade->addWidget(m_lbNome, 0, 0);
  grade->addWidget(m_deNome, 0, 1, 1, 3);
  grade->addWidget(Rotulo(p, QStringLiteral("Ano-calendário:")), 1, 0);
  m_cbAnoCalendario = new QComboBox(p);
  m_cbAnoCalendario->setObjectName(QStringLiteral("CbAnoCalendario"));
  m_cbAnoCalendario->setProperty("HelpContext", 11005);
  // Year changes go to CbAnoCalendarioChange, which acts only on page 4 and only while events are
  // not suppressed.
  connect(m_cbAnoCalendario, &QComboBox::currentIndexChanged, this, [this] { CbAnoCalendarioChange(); });
  grade->addWidget(m_cbAnoCalendario, 1, 1);
  grade->addWidget(Rotulo(p, QStringLiteral("Natureza do declarante:")), 2, 0);
  m_cbTipoDeclar = new QComboBox(p);
  m_cbTipoDeclar->setObjectName(QStringLiteral("CbTipoDeclar"));
  grade->addWidget(m_cbTipoDeclar, 2, 1, 1, 3);
  grade->setColumnStretch(3, 1);
  l->addLayout(grade);
  l->addSpacing(6);

  struct Linha {
    const char* painel;
    const char* caixa;
    const char* texto;
  };
  // Eight rows in the order of the row indexes used below (kNotoriais, kPse, ... kEspecial);
  // m_linhas and the values in MostraDadosDeclaracao rely on this order.
  static const Linha kLinhas[kIndicadores] = {
      {"pnlNotoriais", "chkNotoriais", "Titular de serviços notariais e de registros."},
      {"pnlPSE", "chkPSE", "Efetuou pagamentos a plano privado de assistência à saúde - coletivo empresarial."},
      {"pnlFC", "chkFC", "Administrador ou intermediador de fundo ou clube de investimentos."},
      {"pnlDepositario", "chkDepositario",
       "Instituição financeira que na condição de depositária de crédito efetuou pagamentos de rendimentos "
       "decorrentes de decisão da justiça do trabalho/federal/estadual e do Distrito Federal."},
      {"pnlRemessa", "chkRemessa", "Efetuou pagamentos a residentes ou domiciliados no exterior."},
      {"pnlSocioOstensivo", "chkSocioOstensivo", "Sócio ostensivo de sociedade em conta de participação."},
      {"pnlCopa", "chkCopa",
       "Efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa do Mundo Fifa 2014."},
      {"pnlEspecial", "chkEspecial", "Declaração de situação especial."},
  };
  // Each row holds a hidden view (caption with a Sim/Não label) and a check box;
  // PreparaAnoCalendario hides the view and shows the box.
  for (int i = 0; i < kIndicadores; ++i) {
    LinhaIndicador& li = m_linhas[size_t(i)];
    li.painel = new QWidget(p);
    li.painel->setObjectName(QString::fromLatin1(kLinhas[i].painel));
    li.painel->setMinimumHeight(kAlturaLinhaIndicador - 6);
    auto* lh = new QHBoxLayout(li.painel);
    lh->setContentsMargins(0, 0, 0, 0);
    // The question with its answer, kept for the pages that only show them.
    li.visao = new QWidget(li.painel);
    li.visao->setObjectName(QString::fromLatin1(kLinhas[i].painel) + QStringLiteral("Visao"));
    auto* lv = new QHBoxLayout(li.visao);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->addWidget(PaginaEntrega::Texto(li.visao, QString::fromUtf8(kLinhas[i].texto)), 1);
    li.simNao = Rotulo(li.visao, QString());
    lv->addWidget(li.simNao);
    li.visao->hide();
    lh->addWidget(li.visao, 1);
    li.caixa = new QCheckBox(QString::fromUtf8(kLinhas[i].texto), li.painel);
    li.caixa->setObjectName(QString::fromLatin1(kLinhas[i].caixa));
    // Any toggle copies every indicator back into the data through CheckOpcoes.
    connect(li.caixa, &QCheckBox::toggled, this, [this] { CheckOpcoes(); });
    lh->addWidget(li.caixa, 1);
    l->addWidget(li.painel);
  }
  // The long caption of the depositary wraps: a check box does not, so the row shows it beside.
  {
    // The depositary's box keeps no text of its own: its caption goes to a tooltip and to a label
    // that takes the stretch, while the box keeps stretch 0.
    LinhaIndicador& deposito = m_linhas[kDepositario];
    deposito.caixa->setText(QString());
    deposito.caixa->setToolTip(QString::fromUtf8(kLinhas[kDepositario].texto));
    auto* rotulo = PaginaEntrega::Texto(deposito.painel, QString::fromUtf8(kLinhas[kDepositario].texto), "LbDepositario");
    static_cast<QHBoxLayout*>(deposito.painel->layout())->setStretchFactor(deposito.caixa, 0);
    static_cast<QHBoxLayout*>(deposito.painel->layout())->addWidget(rotulo, 1);
  }
  LinhaIndicador& especial = m_linhas[kEspecial];
  // The special-situation box is never editable: its value comes from the file, and
  // PreparaAnoCalendario keeps it disabled too.
  especial.caixa->setEnabled(false);
  m_pnlEvento = new QWidget(especial.painel);
  m_pnlEvento->setObjectName(QStringLiteral("pnlEvento"));
  auto* le = new QHBoxLayout(m_pnlEvento);
  le->setContentsMargins(0, 0, 0, 0);
  m_cbTipoEvento = new QComboBox(m_pnlEvento);
  m_cbTipoEvento->setObjectName(QStringLiteral("CbTipoEvento"));
  // Index 0 is a blank item; the two events follow at indexes 1 and 2.
  m_cbTipoEvento->addItems({QStringLiteral(" "), QStringLiteral("Encerramento de Espólio"),
                            QStringLiteral("Saída definitiva do país")});
  le->addWidget(m_cbTipoEvento);
  m_edDataEvento = new TEditData(m_pnlEvento);
  m_edDataEvento->setObjectName(QStringLiteral("EdDataEvento"));
  le->addWidget(m_edDataEvento);
  static_cast<QHBoxLayout*>(especial.painel->layout())->addWidget(m_pnlEvento);
  // Hidden until MostraDadosDeclaracao finds a special situation with a valid event date.
  m_pnlEvento->hide();
  l->addStretch(1);
}

void TFoAssistImportacao2010::criaPagina6() {
  QWidget* p = CriaPainel(6);
  p->setObjectName(QStringLiteral("Panel6"));
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addSpacing(20);
  l->addWidget(Rotulo(p, QStringLiteral("Análise do arquivo...")));
  // The analysis bar and the import bar are the two targets the progress callbacks choose between.
  m_barraAnalise = Barra(p, "Gauge1");
  l->addWidget(m_barraAnalise);
  l->addSpacing(16);
  l->addWidget(Rotulo(p, QStringLiteral("Importação do arquivo...")));
  m_barraImportacao = Barra(p, "Gauge4");
  l->addWidget(m_barraImportacao);
  // Holds the number of the line being read, set by MostraProgresso, but stays hidden.
  m_rotuloLinhaAtual = Rotulo(p, QString(), "Label27");
  m_rotuloLinhaAtual->hide();
  l->addWidget(m_rotuloLinhaAtual);
  l->addStretch(1);
}

void TFoAssistImportacao2010::criaPagina7() {
  QWidget* p = CriaPainel(7);
  p->setObjectName(QStringLiteral("Panel7"));
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  auto* grade = new QGridLayout;
  grade->setVerticalSpacing(2);
  grade->setHorizontalSpacing(12);
  // Asked with empty totals only for the legends and their count; one value label per counter is
  // added, in the order MostraTotaisImportacao later writes them.
  const auto contadores = RelatorioImportacao::ContadoresAssistente({});
  for (size_t i = 0; i < contadores.size(); ++i) {
    grade->addWidget(Rotulo(p, contadores[i].legenda), int(i), 0);
    auto* numero = Rotulo(p, QStringLiteral("0"));
    numero->setObjectName(QStringLiteral("LbTotal%1").arg(i + 1));
    numero->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    numero->setMinimumWidth(60);
    grade->addWidget(numero, int(i), 1);
    m_totais.push_back(numero);
  }
  grade->setColumnStretch(2, 1);
  l->addLayout(grade);
  l->addSpacing(8);
  m_lbGravacao = PaginaEntrega::Texto(p, QString(), "LbGravacao");
  m_lbGravacao->setFont(PaletaTolv::arial(8, true));
  m_lbGravacao->hide();
  l->addWidget(m_lbGravacao);
  m_lblMnsErro = PaginaEntrega::Texto(p, kMensagemErro, "lblMnsErro");
  m_lblMnsErro->setFont(PaletaTolv::arial(8, true));
  m_lblMnsErro->hide();
  l->addWidget(m_lblMnsErro);
  m_checkMostrRel = new QCheckBox(QStringLiteral("Mostrar relatório de erro(s)/aviso(s)"), p);
  m_checkMostrRel->setObjectName(QStringLiteral("CheckMostrRel"));
  // Ticked by default, so a report, once shown, is offered unless the user unticks it.
  m_checkMostrRel->setChecked(true);
  // Shown with the findings' text, when there is something to report.
  m_checkMostrRel->hide();
  l->addWidget(m_checkMostrRel);
  m_labelTempo = Rotulo(p, QString(), "labelTempo");
  m_labelTempo->hide();
  l->addWidget(m_labelTempo);
  l->addStretch(1);
}

void TFoAssistImportacao2010::criaPainelConflito() {
  // Panel 13 is shown in place of page 6 while the import waits on a choice; it is not a state of
  // the wizard.
  m_painelConflito = CriaPainel(13);
  m_painelConflito->setObjectName(QStringLiteral("Panel13"));
  QVBoxLayout* l = PaginaEntrega::Prepara(m_painelConflito, kTitulo);
  m_lbBenefJaConsta = PaginaEntrega::Texto(m_painelConflito, QString(), "LbBenefJaConsta");
  m_lbBenefJaConsta->setFont(PaletaTolv::arial(9, true));
  l->addWidget(m_lbBenefJaConsta);
  l->addWidget(Rotulo(m_painelConflito, QStringLiteral("Você deseja:")));
  // One exclusive group, so one choice at most; each click lets Avançar on once a choice exists.
  auto* grupo = new QButtonGroup(m_painelConflito);
  m_rbManter = new QRadioButton(QStringLiteral("Manter o atual"), m_painelConflito);
  m_rbManter->setObjectName(QStringLiteral("RBManter"));
  m_rbSubstitui = new QRadioButton(QStringLiteral("Substituir pelo importado"), m_painelConflito);
  m_rbSubstitui->setObjectName(QStringLiteral("RBSubstitui"));
  m_rbComplementa = new QRadioButton(QStringLiteral("Substituir pela soma dos dois"), m_painelConflito);
  m_rbComplementa->setObjectName(QStringLiteral("RBComplementa"));
  for (QRadioButton* r : {m_rbManter, m_rbSubstitui, m_rbComplementa}) {
    grupo->addButton(r);
    connect(r, &QRadioButton::clicked, this, [this] { RBDecideAcaoClick(); });
    l->addWidget(r);
  }
  m_cbTodosReg = new QCheckBox(QStringLiteral("Aplicar a todos os registros que estiverem nesta situação"), m_painelConflito);
  m_cbTodosReg->setObjectName(QStringLiteral("CBTodosReg"));
  l->addWidget(m_cbTodosReg);
  m_abas = new QTabWidget(m_painelConflito);
  m_abas->setObjectName(QStringLiteral("PageControl1"));
  m_abas->tabBar()->setStyleSheet(kEstiloAbas);
  m_abas->tabBar()->setFont(PaletaTolv::arial(8));
  m_abas->setUsesScrollButtons(true);
  // The three rows are the stored, the imported and the summed line, in the order
  // DecideConflitoBeneficiario binds them.
  static const char* const kLinhas[3] = {"Base (Atual)", "Arquivo (Importado)", "Consolidados (Soma)"};
  for (const Aba& aba : Abas()) {
    auto* pagina = new QWidget(m_abas);
    auto* grade = new QGridLayout(pagina);
    grade->setContentsMargins(6, 6, 6, 6);
    grade->setHorizontalSpacing(4);
    grade->setVerticalSpacing(3);
    // Each tab's cells are kept by row, then column, so m_celulas[tab][row][column] reaches one
    // cell.
    std::array<std::vector<TTolvEdit*>, 3> celulas;
    for (size_t c = 0; c < aba.colunas.size(); ++c) {
      auto* cabecalho = Rotulo(pagina, QString::fromUtf8(aba.colunas[c]));
      cabecalho->setFont(PaletaTolv::arial(7));
      cabecalho->setAlignment(Qt::AlignCenter);
      grade->addWidget(cabecalho, 0, int(c) + 1);
    }
    for (int r = 0; r < 3; ++r) {
      auto* rotulo = Rotulo(pagina, QString::fromLatin1(kLinhas[r]));
      rotulo->setFont(PaletaTolv::arial(7, true));
      grade->addWidget(rotulo, r + 1, 0);
      for (size_t c = 0; c < aba.colunas.size(); ++c) {
        auto* e = new TTolvEdit(pagina);
        // The cells only show totals: they are read-only and take no focus.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->SetAlignment(Qt::AlignRight);
        e->setFont(PaletaTolv::arial(7));
        e->setMinimumWidth(40);
        grade->addWidget(e, r + 1, int(c) + 1);
        celulas[size_t(r)].push_back(e);
      }
    }
    grade->setRowStretch(4, 1);
    m_celulas.push_back(std::move(celulas));
    m_abas->addTab(pagina, QString::fromUtf8(aba.titulo));
  }
  // Kept to 170 pixels high so the radio buttons above stay in view.
  m_abas->setMaximumHeight(170);
  l->addWidget(m_abas);
  l->addStretch(1);
}

void TFoAssistImportacao2010::showEvent(QShowEvent* evento) {
  TFormAssistNovo::showEvent(evento);
  // Placed only on the first show; later shows keep where the user left the window.
  if (m_posicionado) return;
  m_posicionado = true;
  // Centred on the owner's client area.
  if (QWidget* dono = parentWidget()) {
    // For example, with an owner area 1000 wide and the wizard 780 wide, the wizard's left edge
    // sits 110 pixels right of the owner's frame.
    const QRect area = dono->geometry();
    const QRect moldura = dono->frameGeometry();
    const int esquerda = moldura.left() + (area.width() - width()) / 2;
    // The frame's height less the area's is the title bar and borders; with a frame 730 high, an
    // area 700 high and the wizard 500, the top sits 30 + 100 = 130 below the frame.
    const int topo = moldura.top() + (moldura.height() - area.height()) + (area.height() - height()) / 2;
    move(esquerda, topo);
  }
}

void TFoAssistImportacao2010::closeEvent(QCloseEvent* evento) {
  // Closing the window is Cancelar: while a pass runs it stops it and waits for it.
  if (m_trabalhando) {
    evento->ignore();
    CancelBtnClick();
    return;
  }
  TFormAssistNovo::closeEvent(evento);
}

// Page 1.

void TFoAssistImportacao2010::MostraAviso(const QString& texto, bool erro) {
  // A found layout paints the notice in kCorAviso, a file outside every layout in kCorErro.
  m_lbAnaliseInicial->setText(texto);
  PaletaTolv::pinta(m_lbAnaliseInicial, PaletaTolv::kFundo, erro ? kCorErro : kCorAviso);
  m_bgAnaliseInicial->show();
}

QString TFoAssistImportacao2010::TextoAnaliseInicial() const {
  // Empty whenever the notice is hidden; visibility is tested against page 1, so the answer holds
  // even while the page itself is not on screen.
  return m_bgAnaliseInicial->isVisibleTo(Painel(1)) ? m_lbAnaliseInicial->text() : QString();
}

void TFoAssistImportacao2010::EdArquivoChange() {
  // What the notice told was of the text before this change.
  m_relogioDigitacao->stop();
  m_bgAnaliseInicial->hide();
  const QString nome = m_edArquivo->text();
  // An empty name, or one holding the mask character '*', cannot be read, so Avançar is turned
  // off.
  if (nome.isEmpty() || nome.contains(u'*')) {
    HabilitaAvancar(false);
    return;
  }
  // Read once typing stops or the user goes on: on the way to a file the text names folders.
  HabilitaAvancar(true);
  m_relogioDigitacao->start();
}

bool TFoAssistImportacao2010::ConfereArquivoDigitado() {
  // Also run from the timer and from Avançar; either way the pending timer is stopped so the name
  // is not checked twice.
  m_relogioDigitacao->stop();
  const QString nome = m_edArquivo->text();
  if (nome.isEmpty() || nome.contains(u'*')) {
    HabilitaAvancar(false);
    return false;
  }
  // The comparison is on the lower-cased suffix, so "X.CMP" and "x.cmp" are both refused with a
  // message and Avançar off.
  const QString extensao = QFileInfo(nome).suffix().toLower();
  if (extensao == u"cmp" || extensao == u"dbk") {
    HabilitaAvancar(false);
    const QString texto = extensao == u"cmp" ? TErro::FormataMensagem(Mensagens::kArquivoEhCopia, nome)
                                             : TErro::TextoMensagem(Mensagens::kExtensaoDbk);
    ExibeMensagem(texto, TipoMensagem::Erro);
    return false;
  }
  m_arquivo = nome;
  // The filter index is saved only when it is not negative, that is after the dialog has given
  // one.
  if (m_mascara >= 0) TArquivoIni::GravaInteiro(kSecao, QStringLiteral("Mascara"), m_mascara);
  return DetectaLeiaute();
}

void TFoAssistImportacao2010::btLocalizarClick() {
  // Stops a pending check, hides the notice and turns Avançar off until the chosen file has been
  // read.
  m_relogioDigitacao->stop();
  m_bgAnaliseInicial->hide();
  HabilitaAvancar(false);
  TZUQOpenDialogBox* dialogo = TZUQOpenDialogBox::Instancia();
  // The dialog is shared: the existing instance is reused and one is created only when none
  // exists.
  if (!dialogo) dialogo = TZUQOpenDialogBox::Novo();
  dialogo->SetFileName(QString());
  {
    // Cleared under a signal blocker, so no EdArquivoChange fires and no timer starts; a dialog
    // closed without a file leaves the field empty and Avançar off.
    const QSignalBlocker bloqueio(m_edArquivo);
    m_edArquivo->clear();
  }
  dialogo->SetFilter(QStringLiteral("Tolv original (*.dec)"));
  // The starting folder is the settings' "Diretorio", or the program's folder, used only when the
  // dialog has none yet.
  if (dialogo->InitialDir().isEmpty())
    dialogo->SetInitialDir(TArquivoIni::LeString(kSecao, QStringLiteral("Diretorio"), DiretorioPrograma()));
  dialogo->SetFilterIndex(TArquivoIni::LeInteiro(kSecao, QStringLiteral("Mascara"), 0));
  if (!dialogo->Execute()) return;
  m_arquivo = dialogo->FileName();
  // Kept for ExecutaAssistenteImportacao, which writes it to the settings once the wizard closes.
  m_diretorioEscolhido = QFileInfo(m_arquivo).absolutePath();
  dialogo->SetInitialDir(m_diretorioEscolhido);
  {
    const QSignalBlocker bloqueio(m_edArquivo);
    // Set silently too, so the chosen name is read once, by DetectaLeiaute below, and not again by
    // the timer.
    m_edArquivo->setText(m_arquivo);
  }
  m_mascara = dialogo->FilterIndex();
  TArquivoIni::GravaInteiro(kSecao, QStringLiteral("Mascara"), m_mascara);
  DetectaLeiaute();
}

bool TFoAssistImportacao2010::DetectaLeiaute() {
  m_primeiraLinha.clear();
  // A folder, or a name of nothing yet: there is no line to read, and going on asks again.
  if (!QFileInfo(m_arquivo).isFile()) {
    m_primeiraLinhaVazia = true;
    m_bgAnaliseInicial->hide();
    return true;
  }
  TArquivo::LePrimeiraLinha(m_arquivo, m_primeiraLinha, m_dados.Avisa());
  // Upper-cased before the layout is looked up, so the case of the file does not matter.
  m_primeiraLinha = m_primeiraLinha.toUpper();
  if (m_primeiraLinha.isEmpty()) {
    // A file that opens and whose first line is empty (an empty file) names no layout, as a binary one.
    if (QFile arquivo(m_arquivo); arquivo.open(QIODevice::ReadOnly)) {
      m_primeiraLinhaVazia = false;
      m_versao = 0;
      m_dados.VersaoLeiaute = 0;
      MostraAviso(kForaDoLeiaute, true);
      HabilitaAvancar(false);
      return false;
    }
    m_primeiraLinhaVazia = true;
    m_bgAnaliseInicial->hide();
    return true;
  }
  m_primeiraLinhaVazia = false;
  // The version is also written to the data, which the import reads; 4, 3 and 2 are the layouts
  // read here, any other value is refused.
  m_versao = TAnalisadorArquivo::VersaoLeiaute(m_primeiraLinha);
  m_dados.VersaoLeiaute = m_versao;
  switch (m_versao) {
    case 4:
      MostraAviso(QStringLiteral("Encontrado código F8UCL6S na primeira linha, importação conforme leiaute 2014. "
                                 "Primeira linha aparenta ser registro Tolv."),
                  false);
      break;
    case 3:
      MostraAviso(QStringLiteral("Encontrado código 7C2DE7J na primeira linha, importação conforme leiaute 2013. "
                                 "Primeira linha aparenta ser registro Tolv."),
                  false);
      break;
    case 2:
      MostraAviso(QStringLiteral("Encontrado código 1A4MA1R na primeira linha, importação conforme leiaute 2011/2012. "
                                 "Primeira linha aparenta ser registro Tolv."),
                  false);
      break;
    default:
      MostraAviso(kForaDoLeiaute, true);
      HabilitaAvancar(false);
      return false;
  }
  HabilitaAvancar(true);
  return true;
}

bool TFoAssistImportacao2010::PodeAvancar(int indice) {
  // Only page 1's state checks; every other state goes on.
  if (indice != kEstado1) return true;
  const QString nome = m_edArquivo->text().trimmed();
  if (nome.isEmpty()) return false;
  m_arquivo = nome;
  // Loops until the file opens with a non-empty first line (true) or the user stops retrying
  // (false, staying on page 1).
  for (;;) {
    // What the import refuses is told before anything opens it: a pipe would hold the window in
    // its opening for good, a device would be read without end.
    const QString recusa = TExecucaoImportacao::RecusaArquivo(m_arquivo);
    if (recusa.isEmpty()) {
      QFile arquivo(m_arquivo);
      if (arquivo.open(QIODevice::ReadOnly)) {
        QString primeira;
        TArquivo::LePrimeiraLinha(m_arquivo, primeira, m_dados.Avisa());
        if (!primeira.isEmpty()) return true;
      }
    }
    // The refusal starts with a capital and ends with a full stop on its own line; a refusal "abc"
    // adds "\nAbc.". A file that opens but reads empty gets no reason.
    const QString motivo = recusa.isEmpty() ? QString() : u'\n' + recusa.left(1).toUpper() + recusa.mid(1) + u'.';
    if (MostraMensagem(QStringLiteral("Não foi possível abrir o arquivo.\n") + m_arquivo + motivo +
                           QStringLiteral("\nTentar novamente?"),
                       QStringLiteral("Abrir Arquivo"), 16 | 4) != ResultadoMensagem::Sim)
      return false;
  }
}

void TFoAssistImportacao2010::SaiPagina1() {
  // The "apply to all" decision of a previous pass is cleared, so each import asks its first
  // conflict afresh.
  m_dados.DecisaoTodos = 0;
  m_arquivo = m_edArquivo->text().trimmed();
}

// Pages and buttons.

void TFoAssistImportacao2010::MostraPagina(int pagina) {
  // Going back to page 1 between passes closes the analysis, so a new file starts from nothing.
  if (pagina == 1 && !m_trabalhando) m_execucao.FechaAnalise();
  m_painelConflito->hide();
  MostraPainel(pagina);
  // Every page starts with Voltar, Avançar and Concluir off and Cancelar on; the cases below let
  // on what that page allows.
  HabilitaVoltar(false);
  HabilitaAvancar(false);
  HabilitaConcluir(false);
  HabilitaCancelar(true);
  switch (pagina) {
    case 1: {
      const QString nome = m_edArquivo->text();
      const QString extensao = QFileInfo(nome).suffix().toLower();
      // Avançar on page 1 needs a readable name that is not a copy or a backup and either a known
      // layout version or a name not yet read.
      HabilitaAvancar(!nome.isEmpty() && !nome.contains(u'*') && extensao != u"cmp" && extensao != u"dbk" &&
                      (m_versao != 0 || m_primeiraLinhaVazia));
      break;
    }
    case 4:
      // The log is restarted each time page 4 is shown, so going back and forth does not pile up
      // findings.
      m_dados.ReiniciaLog();
      HabilitaVoltar(true);
      HabilitaAvancar(true);
      break;
    case 7:
      // Page 7 can only be concluded: the import is over and Cancelar has nothing left to stop.
      HabilitaCancelar(false);
      HabilitaConcluir(true);
      break;
    default:
      break;
  }
}

bool TFoAssistImportacao2010::ProcessaPasso(int) { return true; }

void TFoAssistImportacao2010::ExecutaEstado() {
  // A cancelled wizard tells the data to stop before the state runs, so an entry such as
  // EntraAnaliseImportacao finds the data already stopped.
  if (Cancelado()) m_dados.Interrompe();
  TFormAssistNovo::ExecutaEstado();
}

void TFoAssistImportacao2010::BtnAvancarClick() {
  // A name typed just now is read before going on.
  if (PaginaAtual() == 1 && m_relogioDigitacao->isActive()) ConfereArquivoDigitado();
  // While the conflict panel is up, Avançar only takes the choice: hiding the panel clears
  // m_aguardandoDecisao, which ends the wait in DecideConflitoBeneficiario.
  if (PainelConflitoVisivel()) {
    if (!m_rbManter->isChecked() && !m_rbSubstitui->isChecked() && !m_rbComplementa->isChecked()) {
      ExibeMensagem(QStringLiteral("Uma das opções de importação deve ser selecionada."), TipoMensagem::Informacao);
      return;
    }
    EscondePainelConflito();
    return;
  }
  // Leaving page 4 fixes the year and the key, which is the declarant's number followed by the
  // year, then loads that year's declaration.
  if (PaginaAtual() == 4 && !Ocupado() && AvancarHabilitado()) {
    const QString ano = m_cbAnoCalendario->currentText();
    m_dados.AnoCalendario = ano;
    m_dados.ChaveBanco = m_dados.NiDeclarante + ano;
    m_dados.DeclaracaoExiste = m_execucao.CarregaDeclaracaoDoAno(ano, m_dados.SituacaoEspecial);
    // With no declaration of the year, an existing one of another establishment keeps the user on
    // page 4 with an error.
    if (!m_dados.DeclaracaoExiste && m_execucao.CalculaOutroEstabelecimento()) {
      ExibeMensagem(
          TErro::FormataMensagem(Mensagens::kOutroEstabelecimento, m_execucao.Tolv().GetContribuinte().GetNiFormatado()),
          TipoMensagem::Erro);
      return;
    }
  }
  TFormAssistNovo::BtnAvancarClick();
}

void TFoAssistImportacao2010::CancelBtnClick() {
  if (m_trabalhando) {
    // The pass, or the question it waits on, ends first; the wizard closes once it returned.
    m_paradoNaAnalise = m_execucao.GetFase() == TExecucaoImportacao::Fase::Analise;
    m_execucao.Cancela();
    m_fechaAoTerminar = true;
    // A pending question is hidden so its wait loop can return to the stopping run.
    if (PainelConflitoVisivel()) EscondePainelConflito();
    return;
  }
  Encerra();
}

void TFoAssistImportacao2010::Encerra() {
  m_fechaAoTerminar = false;
  // Stopped in the analysis, page 7's totals and report choice are refreshed before closing; in
  // any other phase the layout version is cleared unless the data was interrupted.
  if (m_execucao.GetFase() == TExecucaoImportacao::Fase::Analise) {
    m_execucao.Abandona();
    MostraTotaisImportacao();
    MostraErroPagina7();
  } else {
    m_execucao.Abandona();
    if (!m_dados.Interrompido) m_dados.VersaoLeiaute = 0;
  }
  TFormAssistNovo::CancelBtnClick();
}

// Page 4.

void TFoAssistImportacao2010::EntraPreAnalise() {
  // The pre-analysis runs with m_trabalhando set, so Cancelar and closing only ask it to stop, and
  // with events suppressed, so controls it changes do not call their handlers.
  m_trabalhando = true;
  m_suprimeEventos = true;
  m_barraAnalise->setValue(0);
  m_barraImportacao->setValue(0);
  m_execucao.PreAnalisa(m_arquivo);
  m_trabalhando = false;
  m_suprimeEventos = false;
  // A Cancelar asked during the pre-analysis closes the wizard now that it has returned.
  if (m_fechaAoTerminar) {
    Encerra();
    return;
  }
  // A failed pre-analysis tells the run's error, or else the log's, and jumps from page 4 straight
  // to page 7 with its totals and the report choice.
  if (m_dados.Falhou) {
    if (!m_execucao.Erro().isEmpty()) ExibeMensagem(m_execucao.Erro(), TipoMensagem::Erro);
    else DizFalhaLog();
    Painel(4)->hide();
    MostraPainel(7);
    MostraTotaisImportacao();
    HabilitaAvancar(false);
    SetContinua(true);
    MostraErroPagina7();
    return;
  }
  m_suprimeEventos = true;
  MostraDadosDeclaracao();
  m_suprimeEventos = false;
  // An existing declaration of type "O" meeting a file marked as rectifying gets a warning, worded
  // for a person (TipoDeclarante 1) or a company.
  if (m_dados.DeclaracaoExiste && m_execucao.Tolv().GetTipoDeclaracao() == u"O" && m_dados.Retificadora)
    ExibeMensagem(TErro::TextoMensagem(m_dados.TipoDeclarante == 1 ? Mensagens::kRetificadoraPessoa
                                                                   : Mensagens::kRetificadoraEmpresa),
                  TipoMensagem::Aviso);
  HabilitaAvancar(true);
}

void TFoAssistImportacao2010::PreparaAnoCalendario(bool editavel) {
  // Blocked, because clearing and refilling the list would fire currentIndexChanged and load a
  // year.
  const QSignalBlocker bloqueio(m_cbAnoCalendario);
  m_cbAnoCalendario->clear();
  m_cbAnoCalendario->addItems({QStringLiteral("2013"), QStringLiteral("2014")});
  // Only two years are offered; a special situation starts on the second ("2014"), any other file
  // on the first ("2013").
  m_cbAnoCalendario->setCurrentIndex(m_dados.SituacaoEspecial ? 1 : 0);
  for (int i = 0; i < kIndicadores; ++i) {
    m_linhas[size_t(i)].visao->hide();
    m_linhas[size_t(i)].caixa->show();
    // Boxes are editable only when no declaration exists, and the special-situation box never is.
    m_linhas[size_t(i)].caixa->setEnabled(editavel && i != kEspecial);
  }
  m_cbAnoCalendario->show();
}

QString TFoAssistImportacao2010::SimNao(bool sim) { return sim ? QStringLiteral("Sim") : QStringLiteral("Não"); }

void TFoAssistImportacao2010::MostraDadosDeclaracao() {
  TArquivoDados& d = m_dados;
  // The suppression flag is saved and restored, so this can run from inside EntraPreAnalise and
  // CbAnoCalendarioChange without letting their handlers loose early.
  const bool anterior = m_suprimeEventos;
  m_suprimeEventos = true;
  // An existing declaration locks the indicators: PreparaAnoCalendario gets false and
  // AdotaIndicadores takes the declaration's values into the data.
  PreparaAnoCalendario(!d.DeclaracaoExiste);
  if (d.DeclaracaoExiste) {
    // Only the indicators are kept from the declaration (locked below): what the page shows of the
    // declarant is what the import stores, and the sentence says so.
    m_lAlteracaoDados->setText(kJaExiste +
                               QStringLiteral(" Os indicadores do arquivo serão desconsiderados: a declaração mantém "
                                              "os seus, mostrados abaixo. Serão gravados na declaração, do cabeçalho do "
                                              "arquivo, ") +
                               RelatorioImportacao::CabecalhoDoArquivo(d.TipoDeclarante == 1) + u'.');
    m_execucao.AdotaIndicadores();
  } else {
    m_lAlteracaoDados->setText(kDadosImportacao);
  }
  m_deNome->setText(d.NomeDeclarante);
  {
    const QSignalBlocker bloqueio(m_cbAnoCalendario);
    // The file's year is picked when it is in the list; otherwise the year chosen by
    // PreparaAnoCalendario stays.
    const int indice = m_cbAnoCalendario->findText(d.AnoCalendario);
    if (indice >= 0) m_cbAnoCalendario->setCurrentIndex(indice);
  }
  TTolv& tolv = m_execucao.Tolv();
  // The nature is set on the declaration before the combo is filled, so PreencheNaturezas can show
  // the current one.
  tolv.SetCodigoNatureza(d.NaturezaDeclarante);
  PreencheNaturezas(*m_cbTipoDeclar, tolv);
  // The values in the rows' order, so each index matches both its view label and its check box.
  const bool valores[kIndicadores] = {d.IndServicosNotariais, d.IndPlanoSaude, d.IndFundo,  d.IndProcesso,
                                      d.IndExterior,          d.IndSocioOstensivo, d.IndCopa, d.SituacaoEspecial};
  for (int i = 0; i < kIndicadores; ++i) m_linhas[size_t(i)].simNao->setText(SimNao(valores[i]));
  // The year stays open while no declaration of it exists: the user may move the import to the
  // other year.
  m_deNome->setEnabled(false);
  m_cbAnoCalendario->setEnabled(!d.DeclaracaoExiste);
  m_cbTipoDeclar->setEnabled(false);
  m_pnlEvento->hide();
  const bool pessoa = d.TipoDeclarante == 1;
  m_lbNome->setText(pessoa ? QStringLiteral("Nome") : QStringLiteral("Nome Empresarial"));
  if (d.SituacaoEspecial && d.DataEvento.isValid()) {
    m_edDataEvento->SetData(d.DataEvento);
    // The event type is shown only for a person and only when it is a valid index; any other case
    // leaves the combo with no selection.
    m_cbTipoEvento->setCurrentIndex(pessoa && d.TipoEvento >= 0 && d.TipoEvento < m_cbTipoEvento->count() ? d.TipoEvento
                                                                                                          : -1);
    m_cbTipoEvento->setVisible(pessoa);
    m_cbTipoEvento->setEnabled(false);
    m_edDataEvento->setEnabled(false);
    m_pnlEvento->show();
  }
  for (int i = 0; i < kIndicadores; ++i) m_linhas[size_t(i)].caixa->setChecked(valores[i]);
  // For a person, health-plan payments go with notarial services: without them the indicator is
  // cleared in the data and on the page.
  if (pessoa && !d.IndServicosNotariais) {
    d.IndPlanoSaude = false;
    m_linhas[kPse].caixa->setChecked(false);
  }
  if (pessoa)
    m_linhas[kPse].caixa->setEnabled(d.IndServicosNotariais && m_linhas[kNotoriais].caixa->isEnabled());
  const TNatureza* natureza = tolv.GetNatureza();
  static constexpr TNatureza::Indicador kDaNatureza[kEspecial] = {
      TNatureza::ServicoNotarial, TNatureza::PlanoSaude, TNatureza::FundoClube, TNatureza::Depositario,
      TNatureza::Exterior,        TNatureza::SocioOstensivo, TNatureza::Copa};
  // A row shows only when the nature admits its indicator; with no nature every row but the
  // special one is hidden.
  for (int i = 0; i < kEspecial; ++i) m_linhas[size_t(i)].painel->setVisible(natureza && natureza->Admite(kDaNatureza[i]));
  // A company whose nature is neither 0 nor 8 never shows the Copa row.
  if (!pessoa && d.NaturezaDeclarante != 0 && d.NaturezaDeclarante != 8) m_linhas[kCopa].painel->hide();
  m_linhas[kEspecial].painel->show();
  m_suprimeEventos = anterior;
}

void TFoAssistImportacao2010::CheckOpcoes() {
  // Ignored while the code itself fills the page, so only the user's ticks reach the data.
  if (m_suprimeEventos) return;
  TArquivoDados& d = m_dados;
  if (d.TipoDeclarante == 1) {
    // For a person the health-plan box follows the notarial one, cleared and disabled without it;
    // the blocker keeps that change from calling this handler again.
    const QSignalBlocker bloqueio(m_linhas[kPse].caixa);
    if (!m_linhas[kNotoriais].caixa->isChecked()) m_linhas[kPse].caixa->setChecked(false);
    m_linhas[kPse].caixa->setEnabled(m_linhas[kNotoriais].caixa->isChecked());
  }
  // Every box is copied each time, so the data always matches the page; the special situation is
  // never copied back.
  d.IndServicosNotariais = m_linhas[kNotoriais].caixa->isChecked();
  d.IndPlanoSaude = m_linhas[kPse].caixa->isChecked();
  d.IndFundo = m_linhas[kFc].caixa->isChecked();
  d.IndProcesso = m_linhas[kDepositario].caixa->isChecked();
  d.IndExterior = m_linhas[kRemessa].caixa->isChecked();
  d.IndSocioOstensivo = m_linhas[kSocioOstensivo].caixa->isChecked();
  d.IndCopa = m_linhas[kCopa].caixa->isChecked();
  // The data's declaration takes the Copa indicator as 1 or 0.
  d.Tolv().SetInCopa(d.IndCopa ? 1 : 0);
}

void TFoAssistImportacao2010::CarregaDeclaracaoDoAno(const QString& ano, bool especial) {
  m_dados.DeclaracaoExiste = m_execucao.CarregaDeclaracaoDoAno(ano, especial);
}

void TFoAssistImportacao2010::CbAnoCalendarioChange() {
  // Acts only on page 4 and only on the user's change, not on the page's own filling.
  if (m_suprimeEventos || PaginaAtual() != 4) return;
  TArquivoDados& d = m_dados;
  const QString ano = m_cbAnoCalendario->currentText();
  // Both the run's and the data's declarations load the year before the early return, so choosing
  // the file's year again reloads it too.
  m_execucao.Tolv().CarregaAnoCalendario(ano);
  d.Tolv().CarregaAnoCalendario(ano);
  if (ano == d.AnoCalendario) return;
  // The second item is the special year; its declarations are loaded as special.
  const bool especial = m_cbAnoCalendario->currentIndex() == 1;
  // The chosen year already has a declaration: "Sim" moves the import into it, while "Não" loads
  // the file's year again, and MostraDadosDeclaracao then reselects the year the data holds.
  if (m_execucao.CarregaDeclaracaoDoAno(ano, especial)) {
    if (MostraMensagem(TErro::TextoMensagem(Mensagens::kDecpjDesconsiderado), QStringLiteral("Alterar ano-calendário"),
                       32 | 4) == ResultadoMensagem::Sim) {
      m_execucao.DefineAno(ano, especial, true);
    } else {
      // The import stays in the year it had.
      m_execucao.CarregaDeclaracaoDoAno(d.AnoCalendario, d.SituacaoEspecial);
    }
  } else {
    m_execucao.CalculaOutroEstabelecimento();
    m_execucao.DefineAno(ano, especial, false);
  }
  MostraDadosDeclaracao();
}

// Page 6.

void TFoAssistImportacao2010::ProcessaEventos() {
  // Draws the progress before pumping events, so the bar moves even when the pass only calls back
  // here.
  MostraProgresso();
  QCoreApplication::processEvents();
}

void TFoAssistImportacao2010::MostraProgresso() {
  // Skipped while the maximum is zero. Example: position 1,500,000,000 of 3,000,000,000 bytes
  // gives 1.5e12 / 3e9 = 500; the 64-bit product does not overflow and the result is held at
  // kEscala.
  if (m_barraAtual && m_maximo > 0)
    m_barraAtual->setValue(int(std::min<int64_t>(kEscala, m_posicao * kEscala / m_maximo)));
  m_rotuloLinhaAtual->setText(QString::number(m_dados.LinhaAtual()));
}

void TFoAssistImportacao2010::EntraAnaliseImportacao() {
  TArquivoDados& d = m_dados;
  // Nothing runs when the pre-analysis already failed and was stopped.
  if (d.Falhou && d.Interrompido) return;
  m_trabalhando = true;
  // The run tells its own failures; should anything else escape it, the wizard can still be left.
  auto livre = qScopeGuard([this] { m_trabalhando = false; });
  // Pumps pending events first, so the window is drawn before the question takes it over.
  const auto confirmaRra = [this] {
    QCoreApplication::processEvents();
    return MostraMensagem(kPerguntaRra, QStringLiteral("Aviso de Importação de RRA"), 32 | 4) == ResultadoMensagem::Sim;
  };
  const TExecucaoImportacao::Fim fim = m_execucao.AnalisaEImporta(confirmaRra);
  // The guard is only for a run that does not return; after a return the flag is cleared on the
  // next line.
  livre.dismiss();
  m_trabalhando = false;
  MostraProgresso();
  m_labelTempo->setText(m_execucao.TempoDecorrido());
  // A Cancelar during the run, or a refusal of the accumulated-income question, ends here with the
  // totals shown.
  if (m_fechaAoTerminar || fim == TExecucaoImportacao::Fim::RraRecusado) {
    // A refusal of the question is the user's Cancelar.
    if (fim == TExecucaoImportacao::Fim::RraRecusado) d.Interrompe();
    MostraTotaisImportacao();
    const bool naAnalise = m_fechaAoTerminar && m_paradoNaAnalise;
    const bool naGravacao = m_fechaAoTerminar && !m_paradoNaAnalise && fim != TExecucaoImportacao::Fim::RraRecusado;
    m_fechaAoTerminar = false;
    // Stopped while storing into a declaration that keeps what was stored: the wizard stays on
    // page 7 with neither Avançar nor Concluir, and the report is offered.
    if (naGravacao && !d.NadaGravado) {
      // Stopped while it stored into a declaration that keeps what was stored: the summary tells
      // what this run stored and that the rest stays, and the report is offered.
      HabilitaAvancar(false);
      HabilitaConcluir(false);
      SetContinua(true);
      MostraErroPagina7();
      return;
    }
    // Stopped in the analysis, it ends as a stop between the pages: the report of the stop is offered.
    if (naAnalise) MostraErroPagina7();
    // Stopped while it stored a new declaration: the user learns that nothing stayed before the window goes.
    if (naGravacao)
      if (const QString gravacao = RelatorioImportacao::TextoGravacao(RelatorioImportacao::TotaisDe(d));
          !gravacao.isEmpty())
        ExibeMensagem(gravacao, TipoMensagem::Informacao);
    // Stopped in the analysis, stopped while storing a new declaration, or the question refused:
    // the wizard closes.
    TFormAssistNovo::CancelBtnClick();
    return;
  }
  // On a normal end a failure of the log is told at most once, then the counters are shown.
  DizFalhaLog();
  MostraTotaisImportacao();
  if (fim == TExecucaoImportacao::Fim::Concluido) {
    if (d.Contagem.Erros > 0 || d.Contagem.Avisos > 0 || d.Falhou) {
      MostraErroPagina7();
    } else {
      // A clean run hides the report choice and unticks it, so MostraRelatorio answers false.
      m_lblMnsErro->hide();
      m_checkMostrRel->hide();
      m_checkMostrRel->setEnabled(false);
      m_checkMostrRel->setChecked(false);
    }
  } else {
    // Any other end stays on page 7 with neither Avançar nor Concluir, and the report is offered.
    HabilitaAvancar(false);
    HabilitaConcluir(false);
    SetContinua(true);
    MostraErroPagina7();
  }
}

// Tested against the page area, so it is true while the panel is set to show, even if the window
// is not on screen.
bool TFoAssistImportacao2010::PainelConflitoVisivel() const { return m_painelConflito->isVisibleTo(AreaPaginas()); }

void TFoAssistImportacao2010::EscondePainelConflito() {
  m_painelConflito->hide();
  // Page 6 comes back only while it is the current page; the cleared flag ends
  // DecideConflitoBeneficiario's wait.
  if (QWidget* pagina = Painel(6); pagina && PaginaAtual() == 6) pagina->show();
  m_aguardandoDecisao = false;
}

void TFoAssistImportacao2010::RBDecideAcaoClick() {
  HabilitaAvancar(m_rbManter->isChecked() || m_rbSubstitui->isChecked() || m_rbComplementa->isChecked());
}

void TFoAssistImportacao2010::DecideConflitoBeneficiario(TTolvItem& armazenada, TTolvItem& importada,
                                                         uint8_t& escolhaTodos, TTolvItem& soma) {
  // The sum is made before the cells are bound, so the third row shows it.
  ConflitoBeneficiario::Soma(armazenada, importada, soma);
  TTolvItem* linhas[3] = {&armazenada, &importada, &soma};
  for (size_t aba = 0; aba < m_celulas.size(); ++aba)
    for (size_t r = 0; r < 3; ++r) {
      const std::vector<TDadoBasico*> totais = TotaisDaAba(int(aba), *linhas[r]);
      // Bound up to the shorter of the cells and the totals; with 7, 2, 7 and 9 on both sides
      // every cell gets one.
      for (size_t c = 0; c < m_celulas[aba][r].size() && c < totais.size(); ++c) m_celulas[aba][r][c]->AssociaDado(totais[c]);
    }
  m_lbBenefJaConsta->setText(ConflitoBeneficiario::Texto(importada));
  HabilitaAvancar(false);
  {
    auto* grupo = m_rbManter->group();
    // An exclusive group will not leave every button unticked, so exclusivity is turned off while
    // the three are cleared and then turned on again.
    if (grupo) grupo->setExclusive(false);
    for (QRadioButton* r : {m_rbManter, m_rbSubstitui, m_rbComplementa}) r->setChecked(false);
    if (grupo) grupo->setExclusive(true);
  }
  m_cbTodosReg->setChecked(false);
  if (QWidget* pagina = Painel(6)) pagina->hide();
  m_painelConflito->show();
  m_aguardandoDecisao = true;
  // The pass waits here, the window answering, until Avançar or Cancelar hides the question.
  while (m_aguardandoDecisao && !m_dados.Interrompido) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  m_aguardandoDecisao = false;
  // The lines go with the pass that made them.
  for (auto& aba : m_celulas)
    for (auto& linha : aba)
      for (TTolvEdit* e : linha) e->AssociaDado(nullptr);
  // An interrupted wait keeps the stored line, and the "apply to all" decision keeps the rest too.
  if (m_dados.Interrompido) {
    importada.SetAcao(TTolvItem::kMantem);
    m_dados.DecisaoTodos = TTolvItem::kMantem;
  } else {
    // With no button ticked the chain gives keep.
    const uint8_t acao = m_rbSubstitui->isChecked()     ? TTolvItem::kSubstitui
                         : m_rbComplementa->isChecked() ? TTolvItem::kSoma
                                                        : TTolvItem::kMantem;
    importada.SetAcao(acao);
    // Ticked, the choice goes back through escolhaTodos and into the data, so later lines in the
    // same situation are not asked again.
    if (m_cbTodosReg->isChecked()) {
      escolhaTodos = acao;
      m_dados.DecisaoTodos = acao;
    }
  }
  EscondePainelConflito();
  HabilitaAvancar(false);
}

// Page 7.

void TFoAssistImportacao2010::MostraTotaisImportacao() {
  // A run that failed has its counts of what was stored set by the run: none before it stored,
  // what stayed after.
  const RelatorioImportacao::Totais totais = RelatorioImportacao::TotaisDe(m_dados);
  const auto contadores = RelatorioImportacao::ContadoresAssistente(totais);
  // Written up to the shorter of the counters and the labels, in the order criaPagina7 made them.
  for (size_t i = 0; i < contadores.size() && i < m_totais.size(); ++i)
    m_totais[i]->setText(QString::number(contadores[i].valor));
  // A run that stopped says why, and one that did not end whole what it left in the declaration.
  // What failed comes first: a findings log that could not be written, with the system's reason,
  // then the run's own failure, unless it is the log's or the summaries' that the end's text tells.
  QStringList textos;
  // What the findings log replaced was done first; it is told whatever came after.
  if (!m_dados.SubstituicaoLog().isEmpty()) textos << m_dados.SubstituicaoLog();
  const QString& log = m_dados.ErroLog();
  const QString& erro = m_execucao.Erro();
  if (!log.isEmpty()) textos << log;
  // The run's error is left out when the summaries were not redone, or when it already holds the
  // log's text, which was added just before.
  if (!erro.isEmpty() && !totais.resumosNaoRefeitos && (log.isEmpty() || !erro.contains(log))) textos << erro;
  if (const QString fim = RelatorioImportacao::TextoResumo(totais); !fim.isEmpty()) textos << fim;
  // The lines are joined one per line, and the label is hidden when there is none.
  m_lbGravacao->setText(textos.join(u'\n'));
  m_lbGravacao->setVisible(!textos.isEmpty());
}

bool TFoAssistImportacao2010::RelatorioAbre() const {
  const TArquivoDados& d = m_dados;
  // A log that is not whole is no list of the findings; one that holds no finding is removed as
  // the wizard closes, unless a stop or the note on accumulated income keeps it for the report.
  if (!d.ErroLog().isEmpty()) return false;
  // Otherwise the log is kept for a finding, a stop reason, or accumulated income found both in
  // the base and in the file, and it must also hold something to show.
  const bool logFica = d.Contagem.Erros > 0 || d.Contagem.Avisos > 0 ||
                       d.MotivoInterrupcao != TArquivoDados::kSemMotivo || (d.RraNaBase && d.ExisteRra);
  return logFica && RelatorioImportacao::TemConteudo(RelatorioImportacao::TotaisDe(d));
}

void TFoAssistImportacao2010::MostraErroPagina7() {
  // The text on errors only when the run found some (a Cancelar, a failure of the disk found none);
  // the report only when there is one to open.
  // The text sends the user to the report: never without it.
  const bool relatorio = RelatorioAbre();
  // The error text needs an openable report and at least one error or warning.
  const bool achados = relatorio && (m_dados.Contagem.Erros > 0 || m_dados.Contagem.Avisos > 0);
  m_lblMnsErro->setVisible(achados);
  m_lblMnsErro->setEnabled(achados);
  m_checkMostrRel->setVisible(relatorio);
  m_checkMostrRel->setEnabled(relatorio);
  // The box is ticked exactly when it is shown, so a report that can open is offered by default.
  m_checkMostrRel->setChecked(relatorio);
}

void TFoAssistImportacao2010::DizFalhaLog() {
  // Told at most once in the wizard's life, and never when the log has no error.
  if (m_falhaLogDita || m_dados.ErroLog().isEmpty()) return;
  m_falhaLogDita = true;
  // A pass that failed for the log has said it in its own message.
  if (m_execucao.Erro().contains(m_dados.ErroLog())) return;
  ExibeMensagem(m_dados.ErroLog(), TipoMensagem::Erro);
}

bool TFoAssistImportacao2010::MostraRelatorio() const {
  // Visibility is tested against page 7, so the answer holds after the wizard has been hidden.
  return m_checkMostrRel->isVisibleTo(Painel(7)) && m_checkMostrRel->isChecked();
}

// The entry.

TSessaoImportacao* SessaoImportacao() { return g_sessao.get(); }

// Frees the session and its data; SessaoImportacao then returns null until the next run.
void LiberaSessaoImportacao() { g_sessao.reset(); }

bool ExecutaAssistenteImportacao(QString& texto, TColecaoTolv& indice, bool& mostraRelatorio, int& quantidade,
                                 QWidget* dono) {
  Q_UNUSED(texto);
  // The outputs are cleared first, so a refused call reports nothing imported and no report.
  mostraRelatorio = false;
  quantidade = 0;
  if (g_aberto) return false;
  // The declarations of the index must be readable before anything starts.
  if (const QString falha = DeclaracoesImportacao::ConfereIndice(TColecao::GetBancoIndice()); !falha.isEmpty()) {
    ExibeMensagem(falha, TipoMensagem::Erro);
    return false;
  }
  // The old session goes before the new one is made, so one session at most holds the log in the
  // data folder's TEMP at a time.
  g_sessao.reset();
  g_sessao = std::make_unique<TSessaoImportacao>(DiretorioDados() + QStringLiteral("/TEMP/dec.log"), &indice);
  TArquivoDados& dados = g_sessao->Dados();
  bool importou = false;
  {
    // The shared open dialog is created before the wizard, which finds it by Instancia, and
    // released once the wizard is gone.
    TZUQOpenDialogBox::Novo();
    TFoAssistImportacao2010 assistente(*g_sessao, indice, dono);
    g_aberto = &assistente;
    // Clears g_aberto when this block ends, however the wizard ends.
    struct Fim {
      ~Fim() { g_aberto = nullptr; }
    } fim;
    assistente.exec();
    if (!assistente.DiretorioEscolhido().isEmpty())
      TArquivoIni::GravaString(kSecao, QStringLiteral("Diretorio"), assistente.DiretorioEscolhido());
    // Rejected records and warnings count together in `quantidade`.
    quantidade = dados.Contagem.RegistrosRejeitados + dados.Contagem.Avisos;
    mostraRelatorio = assistente.MostraRelatorio();
    // Imported means the run neither failed nor was interrupted.
    importou = !dados.Falhou && !dados.Interrompido;
  }
  TZUQOpenDialogBox::Libera();
  // The wizard told a failure of the log that it met; one met only now is told here, and the
  // report of a log that is not whole is not shown.
  const bool falhaDita = !dados.ErroLog().isEmpty();
  if (!dados.FechaLog()) {
    if (!falhaDita) ExibeMensagem(dados.ErroLog(), TipoMensagem::Erro);
    // A log that did not close whole is not offered as a report.
    mostraRelatorio = false;
  }
  // The current folder goes back to the program's folder before returning.
  QDir::setCurrent(DiretorioPrograma());
  return importou;
}
