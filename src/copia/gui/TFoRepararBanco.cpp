/*
 * Runs the repair dialog. The grid lists the index's declarations. Iniciar, a double click or
 * Enter asks for confirmation and then runs a ReparoBanco on the chosen database, writing each log
 * line into the memo. The flags m_executando and m_perguntando gate every entry point, so a click,
 * Enter, Esc or the close box that arrives while the question is open, or while the repair's
 * callback pumps events, either does nothing or becomes Parar. Parar only sets m_pararPedido,
 * which the repair polls through its callback.
 */
#include "copia/gui/TFoRepararBanco.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "controles/ArteAssistente.h"
#include "controles/PaletaTolv.h"
#include "controles/TGradeDeclaracoes.h"
#include "controles/TTolvButton.h"
#include "copia/CopiaSeguranca.h"
#include "copia/DeclaracoesCopia.h"
#include "copia/gui/PaginaCopia.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/Pastas.h"

namespace {

// The help context set on the grid, the memo and every button.
constexpr int kAjuda = 11095;
constexpr int kSimNaoPergunta = 4 | 32;
const QString kTituloPergunta = QStringLiteral("Verificação de consistência");

const QString kConfirmacao = QStringLiteral(
    "Esta opção deve ser utilizada nos casos em que o programa não consegue abrir a base de dados por algum problema "
    "ocorrido anteriormente (queda de luz, término anormal da aplicação, etc.), ou se, devido à continuidade de uso "
    "(inclusões, exclusões, etc.) a base de dados assumir um volume de dados maior que o necessário. No primeiro "
    "caso, a rotina tentará recuperar a declaração selecionada na base. Ocorrendo insucesso na operação, será "
    "necessário restaurar a última cópia de segurança ou reimportar os dados. No segundo caso, o programa realizará "
    "uma verificação de consistência e otimização da base através de rotinas internas de desfragmentação e "
    "reindexação dos dados.\n\n"
    "Atenção: Esta opção poderá demorar para ser concluída em função do tamanho do banco de dados, não podendo ser "
    "interrompida sob pena de perda permanente de dados. Certifique-se que tenha uma cópia de segurança atualizada "
    "em local seguro.\n\n"
    "Confirma verificação de consistência do banco?\n\n");

const QString kConfirmaParada = QStringLiteral(
    "O cancelamento da verificação de consistência\npoderá ocasionar a perda permanente de dados.\n"
    "Confirma o cancelamento da verificação?");

TTolvButton* Botao(const QString& nome, const QString& texto, QWidget* pai) {
  auto* b = new TTolvButton(texto, pai);
  b->setObjectName(nome);
  b->setFixedSize(90, 25);
  return b;
}

// The pointer while the engine's tools run; the window still takes Parar.
class PonteiroEspera {
 public:
  PonteiroEspera() { QApplication::setOverrideCursor(Qt::BusyCursor); }
  ~PonteiroEspera() { QApplication::restoreOverrideCursor(); }
  PonteiroEspera(const PonteiroEspera&) = delete;
  PonteiroEspera& operator=(const PonteiroEspera&) = delete;
};

// Set only while ExecutaRepararBanco's window exists; a second call is refused while it is set.
TFoRepararBanco* g_janela = nullptr;

}  // namespace

TFoRepararBanco::TFoRepararBanco(QWidget* dono) : QDialog(dono) {
  setObjectName(QStringLiteral("FoRepararBanco"));
  setWindowTitle(QStringLiteral("Verificação de consistência do banco de dados"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(PaletaTolv::arial(8));
  PaletaTolv::pinta(this, PaletaTolv::kFundo);
  resize(660, 500);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(6);
  auto* titulo = new QLabel(QStringLiteral("Selecione o banco de dados para verificação."), this);
  titulo->setObjectName(QStringLiteral("LbTitulo"));
  titulo->setFont(PaletaTolv::arial(9, true));
  PaletaTolv::pinta(titulo, PaletaTolv::kFundo, PaletaTolv::kAnoRetencao);
  layout->addWidget(titulo);

  m_grade = new TGradeDeclaracoes(this);
  m_grade->setToolTip(QStringLiteral("Selecione o banco de dados para verificação."));
  m_grade->setProperty("HelpContext", kAjuda);
  // The year's column is as wide as its title, so that it reads whole.
  m_grade->DefineColunas({{TModeloDeclaracoes::ColCpfCnpj, QStringLiteral("CPF/CNPJ"), 17},
                          {TModeloDeclaracoes::ColAno, QStringLiteral("Ano-calendário"), 14},
                          {TModeloDeclaracoes::ColNome, QStringLiteral("Nome/Nome empresarial"), 0}});
  layout->addWidget(m_grade, 1);

  auto* rotuloLog = new QLabel(QStringLiteral("Andamento:"), this);
  rotuloLog->setObjectName(QStringLiteral("LbAndamento"));
  layout->addSpacing(4);
  layout->addWidget(rotuloLog);
  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("Memo1"));
  m_memo->setReadOnly(true);
  m_memo->setProperty("HelpContext", kAjuda);
  m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  layout->addWidget(m_memo, 1);

  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(8);
  botoes->addStretch(1);
  m_okBtn = Botao(QStringLiteral("OKBtn"), QStringLiteral("&Iniciar"), this);
  m_okBtn->SetGlyph(ArteAssistente::glifo(ArteAssistente::Glifo::Concluir));
  m_okBtnInabilitado = Botao(QStringLiteral("okbtninabilitado"), QStringLiteral("&Iniciar"), this);
  m_okBtnInabilitado->SetGlyph(ArteAssistente::glifo(ArteAssistente::Glifo::Concluir, false));
  m_okBtnInabilitado->setEnabled(false);
  m_okBtnInabilitado->hide();
  m_cancelar = Botao(QStringLiteral("BitBtn2"), QStringLiteral("&Cancelar"), this);
  m_cancelar->SetGlyph(ArteAssistente::glifo(ArteAssistente::Glifo::Cancelar));
  m_parar = Botao(QStringLiteral("SpeedButton1"), QStringLiteral("&Parar"), this);
  m_parar->hide();
  // All four buttons share one row, and only their visibility changes between states: while the
  // question is open or a repair runs, Iniciar is swapped for its disabled copy.
  for (TTolvButton* b : {m_okBtn, m_okBtnInabilitado, m_cancelar, m_parar}) {
    b->setProperty("HelpContext", kAjuda);
    botoes->addWidget(b);
  }
  layout->addLayout(botoes);

  connect(m_okBtn, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { OKBtnClick(); }); });
  connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { GuardaEventos::executa([this] { OKBtnClick(); }); });
  // Cancelar only closes the window; closeEvent turns that into Parar, or into nothing, while a
  // repair runs or a question is open.
  connect(m_cancelar, &TTolvButton::clicked, this, [this] { close(); });
  connect(m_parar, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { SpeedButton1Click(); }); });
}

TFoRepararBanco::~TFoRepararBanco() = default;

bool TFoRepararBanco::AbreDeclaracoes() {
  // While FalhasBanco::Indice() is set, nothing is listed and the window is not opened.
  if (FalhasBanco::Indice()) return false;
  DeclaracoesCopia::Leitura lista = DeclaracoesCopia().Lista({}, true);
  if (!lista.ok()) {
    ExibeMensagem(lista.falha, TipoMensagem::Erro);
    return false;
  }
  MostraDeclaracoes(std::move(lista.linhas));
  return true;
}

void TFoRepararBanco::MostraDeclaracoes(std::vector<LinhaDeclaracao> linhas) {
  m_grade->Mostra(std::move(linhas));
  // Iniciar is enabled only when the filled grid has a selected row, so an empty list leaves it
  // off.
  m_okBtn->setEnabled(m_grade->Selecionada() != nullptr);
}

QString TFoRepararBanco::Log() const { return m_memo->toPlainText(); }

void TFoRepararBanco::OKBtnClick() {
  // Enter or a double click can arrive through the event pumping while a question is open or a
  // repair runs; such calls do nothing. The visibility check also makes Enter inert after a
  // completion, when Iniciar stays hidden.
  if (m_executando || m_perguntando || !m_okBtn->isVisible() || !m_okBtn->isEnabled()) return;
  const LinhaDeclaracao* selecionada = m_grade->Selecionada();
  if (!selecionada) return;
  // The row is copied, so the repair works on this row even if the grid changes during the
  // question's own event loop.
  const LinhaDeclaracao linha = *selecionada;
  m_pararPedido = false;
  // The buttons take their running look before the question, so Iniciar cannot be pressed again
  // while the question is open.
  m_okBtn->hide();
  m_okBtnInabilitado->show();
  m_cancelar->hide();
  m_parar->show();
  m_perguntando = true;
  const bool sim = MostraMensagem(kConfirmacao, kTituloPergunta, kSimNaoPergunta) == ResultadoMensagem::Sim;
  m_perguntando = false;
  // Declining returns the window to idle: with m_naoConcluido set, MostraBotoes brings Iniciar
  // back.
  if (!sim) {
    m_naoConcluido = true;
    MostraBotoes();
    return;
  }
  Iniciar(linha);
}

void TFoRepararBanco::Iniciar(const LinhaDeclaracao& linha) {
  m_naoConcluido = false;
  m_executando = true;
  m_memo->clear();
  ReparoBanco reparo(Pastas::dados(), linha.arquivo);
  // A substitution is passed only when one was set; otherwise the repair keeps its own renames.
  if (m_substitui) reparo.DefineSubstituicao(m_substitui);
  {
    // The busy pointer covers only the repair and is restored before the result's message box
    // appears.
    PonteiroEspera ponteiro;
    // The first callback appends each log line. The second pumps events so that the window paints
    // and Parar can be clicked, then reports whether a stop was confirmed.
    m_fim = reparo.Executa([this](const QString& texto) { m_memo->appendPlainText(texto); },
                           [this] {
                             PaginaCopia::ProcessaEventos();
                             return m_pararPedido;
                           });
  }
  m_executando = false;
  // Only a stopped repair returns the window to idle; a completed or failed one leaves Iniciar off
  // and turns Cancelar into Fechar.
  m_naoConcluido = m_fim == ReparoBanco::Fim::Parado;
  MostraBotoes();
  if (!reparo.Mensagem().isEmpty())
    ExibeMensagem(reparo.Mensagem(), m_fim == ReparoBanco::Fim::Falhou ? TipoMensagem::Erro : TipoMensagem::Aviso);
}

void TFoRepararBanco::MostraBotoes() {
  if (m_naoConcluido) {
    m_okBtnInabilitado->hide();
    m_okBtn->show();
  } else {
    m_cancelar->SetGlyph(QImage());
    m_cancelar->setText(QStringLiteral("&Fechar"));
  }
  m_parar->hide();
  m_cancelar->show();
}

void TFoRepararBanco::SpeedButton1Click() {
  // Ignored outside a run, and ignored once a stop has been requested, so repeated Esc or
  // close-box presses ask only once.
  if (!m_parar->isVisible() || m_pararPedido) return;
  if (MostraMensagem(kConfirmaParada, kTituloPergunta, kSimNaoPergunta) == ResultadoMensagem::Sim) m_pararPedido = true;
}

void TFoRepararBanco::keyPressEvent(QKeyEvent* evento) {
  // Enter always goes to OKBtnClick, which decides by the window's state; the dialog's
  // default-button handling never sees it.
  if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
    GuardaEventos::executa([this] { OKBtnClick(); });
    return;
  }
  QDialog::keyPressEvent(evento);  // Esc goes to reject()
}

// Esc and the window's close box: Parar while a repair runs, else Cancelar (Fechar).
void TFoRepararBanco::reject() {
  if (m_executando) {
    GuardaEventos::executa([this] { SpeedButton1Click(); });
    return;
  }
  // While the question is open, Esc does nothing here.
  if (m_perguntando) return;
  QDialog::reject();
}

void TFoRepararBanco::closeEvent(QCloseEvent* evento) {
  // The close box never closes the window during a run or an open question; during a run it asks
  // to stop instead.
  if (m_executando || m_perguntando) {
    evento->ignore();
    if (m_executando) GuardaEventos::executa([this] { SpeedButton1Click(); });
    return;
  }
  QDialog::closeEvent(evento);
}

bool ExecutaRepararBanco(QWidget* dono) {
  if (g_janela) return false;
  TFoRepararBanco janela(dono);
  g_janela = &janela;
  // Clears g_janela on every return, including the early one taken when the list cannot be read.
  struct Libera {
    ~Libera() { g_janela = nullptr; }
  } libera;
  if (!janela.AbreDeclaracoes()) return false;
  // The engine's tools open the file themselves: this process must not hold it.
  CopiaSeguranca::LiberaBancoDeclaracao();
  janela.exec();
  return false;
}
