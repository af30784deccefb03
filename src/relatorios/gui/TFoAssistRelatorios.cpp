/*
 * A wizard dialog that gathers what a print run needs before a report runs: preview or printer
 * and, as the print type's catalogue row asks, a declaration from the list, the receipts found in
 * a folder or a beneficiary. Each page is a state: entering it runs its setup, PodeAvancar checks
 * the page before leaving it, and Executa turns the choices into the print type's code.
 * ExecutaAssistenteRelatorios is the entry point. It allows one wizard at a time, applies the
 * saved choices before showing the dialog, and on every exit clears the searches, saves the
 * choices once they were read and restores the program's directory. The chosen declaration is
 * loaded into the caller's TTolv; receipts and the beneficiary go back through the caller's
 * references.
 */
#include "relatorios/gui/TFoAssistRelatorios.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

#include "controles/AparenciaDialogo.h"
#include "controles/ArteTolv.h"
#include "controles/IServicosPrincipal.h"
#include "controles/MolduraTolv.h"
#include "controles/PaletaTolv.h"
#include "controles/TEstadoNovo.h"
#include "controles/TListaDeclaracoes.h"
#include "controles/TModeloListaDeclaracoes.h"
#include "controles/TZUQFolderDialogBox.h"
#include "entrega/gui/PaginaEntrega.h"
#include "entrega/gui/TFrPesquisaDeclaracoes.h"
#include "logica/CatalogoRelatorios.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/relatorio/ExecucaoUnica.h"
#include "secoes/gui/TFrPesquisarTolv.h"

namespace {

// The two message flags that VerificaLocal combines for its yes/no question.
constexpr int kSimNao = 4;
constexpr int kPergunta = 32;

// One state of the wizard: its page, the work on entering it and where Avançar leads.
class EstadoRelatorios : public TEstadoNovo {
 public:
  // proximo is the state every event other than Cancelar leads to; entra runs on each entry into
  // the state and is empty for pages that need no setup.
  EstadoRelatorios(TFormAssistNovo* dono, int pagina, int proximo, std::function<void()> entra = {})
      : TEstadoNovo(dono, pagina), m_proximo(proximo), m_entra(std::move(entra)) {}

  void Entra() override {
    if (m_entra) m_entra();
  }
  bool TrataEvento(int evento) override {
    SetProximo(evento == EventoAssistente::Cancelar ? RotaAssistente::Cancela : m_proximo);
    return false;
  }

 private:
  int m_proximo;
  std::function<void()> m_entra;
};

QString comPonto(int codigo) { return TErro::TextoMensagem(codigo) + u'.'; }

}  // namespace

// m_linha is null when the catalogue has no row for the type; pergunta() then reads Nada and
// Inicia runs no state.
TFoAssistRelatorios::TFoAssistRelatorios(int tipoImpressao, bool declaracaoAberta, TTolv& tolv, TColecaoTolv& indice,
                                         QWidget* dono)
    : TFormAssistNovo(dono),
      m_tipo(tipoImpressao),
      m_linha(CatalogoRelatorios::doPrograma().PorTipo(tipoImpressao)),
      m_aberta(declaracaoAberta),
      m_tolv(tolv),
      m_indice(indice) {
  setObjectName(QStringLiteral("FoAssistRelatorios"));
  setWindowTitle(EscolhasImpressao::Legenda({}));
  resize(720, 470);
  criaPaginas();
  // States 1 to 7; state 5 is the error page and 7 has none: neither is reached in a run.
  CriaEstado<EstadoRelatorios>(1, RotaAssistente::Conclui);
  CriaEstado<EstadoRelatorios>(2, RotaAssistente::Conclui, [this] { EntraLista(); });
  CriaEstado<EstadoRelatorios>(3, RotaAssistente::Conclui, [this] { EntraRecibos(); });
  CriaEstado<EstadoRelatorios>(4, RotaAssistente::Conclui, [this] { EntraBeneficiario(); });
  CriaEstado<EstadoRelatorios>(5, RotaAssistente::Conclui);
  // The folder page leads to the receipt search rather than to the end, so receipts go folder,
  // search, conclude.
  CriaEstado<EstadoRelatorios>(6, 3);
  CriaEstado<EstadoRelatorios>(0, RotaAssistente::Conclui);
  // A help context of zero counts as none and falls back to the default.
  const int ajuda = EscolhasImpressao::Ajuda(m_tipo) ? EscolhasImpressao::Ajuda(m_tipo) : kAjudaPadrao;
  setProperty("HelpContext", ajuda);
  DefineAjudaBotoes(ajuda);
  // The Avançar button marks itself enabled before it runs.
  QToolButton* avancar = SpeedBtn(Botao::Avancar);
  // This drops every connection from the button to this dialog, so a click reaches
  // BotaoAvancarOnClick only through the guarded handler below.
  avancar->disconnect(this);
  connect(avancar, &QToolButton::clicked, this, [this] { GuardaEventos::executa([this] { BotaoAvancarOnClick(); }); });
  if (pergunta() == Pergunta::Recibos) m_pesquisa->ComRecibo = true;
  // Only toggles made after this point update m_escolhas.visualizar; DefineEscolhas sets both the
  // radio buttons and m_escolhas.
  m_rbVisualizar->setChecked(true);
  connect(m_rbVisualizar, &QRadioButton::toggled, this, [this](bool marcado) { m_escolhas.visualizar = marcado; });
}

Pergunta TFoAssistRelatorios::pergunta() const { return m_linha ? m_linha->pergunta : Pergunta::Nada; }

// Checking one radio button unchecks the other, and the toggle handler writes the same visualizar
// value back into m_escolhas.
void TFoAssistRelatorios::DefineEscolhas(const EscolhasImpressao::Escolhas& escolhas) {
  m_escolhas = escolhas;
  (escolhas.visualizar ? m_rbVisualizar : m_rbImprimir)->setChecked(true);
}

TFoAssistRelatorios::~TFoAssistRelatorios() = default;

// The panels are numbered as the states: 1 output choice, 2 declaration list, 3 receipt search, 4
// beneficiary, 5 error, 6 folder.
void TFoAssistRelatorios::criaPaginas() {
  const QString titulo = QStringLiteral("Impressão");
  {
    QWidget* p = CriaPainel(1);
    p->setObjectName(QStringLiteral("Panel5"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, titulo);
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("Escolha abaixo a forma como quer que o relatório seja apresentado e clique em 'Concluir'.")));
    l->addSpacing(8);
    m_rbVisualizar = new QRadioButton(QStringLiteral("Visualizar a impressão na tela"), p);
    m_rbVisualizar->setObjectName(QStringLiteral("RBVisualizar"));
    m_rbImprimir = new QRadioButton(QStringLiteral("Imprimir"), p);
    m_rbImprimir->setObjectName(QStringLiteral("RBImprimir"));
    for (QRadioButton* r : {m_rbVisualizar, m_rbImprimir}) {
      AparenciaDialogo::PintaTexto(r);
      l->addWidget(r);
    }
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(2);
    p->setObjectName(QStringLiteral("Panel7"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, {});
    QLabel* cabecalho = PaginaEntrega::Texto(p, QStringLiteral("Selecione a declaração que deseja imprimir:"),
                                             "LbSelecione");
    cabecalho->setFont(PaletaTolv::arial(10, true));
    PaletaTolv::pinta(cabecalho, PaletaTolv::kFundo, PaletaTolv::kRotuloGrupo);
    l->addWidget(cabecalho);
    MolduraTolv* moldura = AparenciaDialogo::Moldura(p, QStringLiteral("Shape1"));
    m_lista = new TListaDeclaracoes(TListaDeclaracoes::Modo::Impressao, m_indice, moldura);
    moldura->layoutInterno(8)->addWidget(m_lista);
    l->addWidget(moldura, 1);
    // The list enables Avançar as it has a usable row, and a row it reports as chosen advances
    // exactly like the button.
    connect(m_lista, &TListaDeclaracoes::HabilitaOk, this, [this](bool habilita) { HabilitaAvancar(habilita); });
    connect(m_lista, &TListaDeclaracoes::Escolhida, this,
            [this] { GuardaEventos::executa([this] { BotaoAvancarOnClick(); }); });
  }
  {
    QWidget* p = CriaPainel(3);
    p->setObjectName(QStringLiteral("Panel8"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, titulo);
    m_pesquisa = new TFrPesquisaDeclaracoes(p);
    m_pesquisa->setObjectName(QStringLiteral("FrPesquisaDeclaracoes1"));
    l->addWidget(m_pesquisa, 1);
    // With nothing selected, both Avançar and Concluir go off, so the wizard cannot finish with an
    // empty selection.
    m_pesquisa->OnChangeSelection = [this](QObject*) {
      if (m_pesquisa->QuantidadeSelecionada > 0) {
        HabilitaAvancar(true);
      } else {
        HabilitaAvancar(false);
        HabilitaConcluir(false);
      }
    };
  }
  {
    QWidget* p = CriaPainel(4);
    p->setObjectName(QStringLiteral("Panel10"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, QStringLiteral("Selecione o beneficiário"));
    m_pesquisaBeneficiario = new TFrPesquisarTolv(p);
    m_pesquisaBeneficiario->setObjectName(QStringLiteral("FrPesquisarTolv"));
    m_pesquisaBeneficiario->SetSelBeneficiario(true);
    l->addWidget(m_pesquisaBeneficiario, 1);
    connect(m_pesquisaBeneficiario, &TFrPesquisarTolv::GridDblClick, this,
            [this] { GuardaEventos::executa([this] { BotaoAvancarOnClick(); }); });
  }
  {
    QWidget* p = CriaPainel(5);
    p->setObjectName(QStringLiteral("Panel11"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, titulo);
    auto* linha = new QHBoxLayout;
    auto* figura = new QLabel(p);
    figura->setObjectName(QStringLiteral("Image1"));
    figura->setPixmap(ArteTolv::icone(ArteTolv::Icone::Erro, 32));
    figura->setAlignment(Qt::AlignTop);
    linha->addWidget(figura);
    m_lbErro = PaginaEntrega::Texto(p, {}, "LbErroComprovRecibo");
    linha->addWidget(m_lbErro, 1);
    l->addLayout(linha);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(6);
    p->setObjectName(QStringLiteral("Panel13"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, titulo);
    l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Informe o local onde está a declaração:")));
    auto* linha = new QHBoxLayout;
    m_edArquivo = new QLineEdit(p);
    m_edArquivo->setObjectName(QStringLiteral("EdArquivo"));
    m_edArquivo->setText(TFrPesquisaDeclaracoes::PastaPadrao());
    linha->addWidget(m_edArquivo, 1);
    m_botaoProcurarPasta = new QToolButton(p);
    m_botaoProcurarPasta->setObjectName(QStringLiteral("SpeedButton1"));
    m_botaoProcurarPasta->setText(QStringLiteral("..."));
    m_botaoProcurarPasta->setToolTip(QStringLiteral("Procurar pasta"));
    linha->addWidget(m_botaoProcurarPasta);
    l->addLayout(linha);
    l->addSpacing(8);
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("O assistente irá pesquisar no local informado por declarações já gravadas e transmitidas.")));
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("Se  o  recibo  a ser impresso for relativo a declaração gravada em disco removível, "
                          "certifique-se  que  o  mesmo  esteja  inserido  na unidade, antes de avançar.")));
    l->addStretch(1);
    connect(m_botaoProcurarPasta, &QToolButton::clicked, this,
            [this] { GuardaEventos::executa([this] { SpeedButton1Click(); }); });
  }
}

// The catalogue row's page becomes the starting page only when the row's state applies, given
// whether a declaration is open. The list is opened in every case; if that fails, the call returns
// false before any state runs.
bool TFoAssistRelatorios::Inicia() {
  const bool executa = m_linha && Acontece(m_linha->estado, m_aberta);
  if (executa) SetIndiceAtual(m_linha->pagina);
  if (!m_lista->Abre()) return false;
  if (executa) ExecutaEstado();
  return true;
}

// The window is shown only when the print type asks for it; otherwise the saved choices stand.
// Zero means nothing to print: the dialog was rejected or cancelled, or, for receipts, m_recibos
// is still empty after ArquivosSelecionados.
int TFoAssistRelatorios::Executa() {
  if (EscolhasImpressao::MostraJanela(m_tipo, m_aberta) && exec() != QDialog::Accepted) return 0;
  if (Cancelado()) return 0;
  if (pergunta() == Pergunta::Recibos) {
    m_pesquisa->ArquivosSelecionados();
    if (m_recibos.isEmpty()) return 0;
  }
  return EscolhasImpressao::Codigo(m_tipo, m_escolhas.visualizar);
}

void TFoAssistRelatorios::MostraPagina(int pagina) {
  MostraPainel(pagina);
  SetPaginaAtual(pagina);
  HabilitaCancelar(true);
  bool voltar = false, avancar = false, concluir = false;
  switch (pagina) {
    case 1:
      // Example: with a declaration open and the question Recibos, Voltar is off; with the
      // question Beneficiario it stays on.
      voltar = !((m_aberta || (m_linha && m_linha->todasDeclaracoes)) && pergunta() != Pergunta::Beneficiario);
      concluir = true;
      break;
    case 3: voltar = avancar = true; break;
    case 2:
    case 4:
    case 6: avancar = true; break;
    case 5: concluir = true; break;
    default: break;
  }
  HabilitaVoltar(voltar);
  HabilitaAvancar(avancar);
  HabilitaConcluir(concluir);
}

// Avançar is switched on first; the page's own check may then refuse, show a message or switch it
// off again.
bool TFoAssistRelatorios::PodeAvancar(int indice) {
  HabilitaAvancar(true);
  switch (indice) {
    case 2: return CarregaDeclaracao();
    case 3: return m_pesquisa->QuantidadeSelecionada > 0;
    case 4: return TomaBeneficiario();
    case 6: return VerificaLocal();
    default: return true;
  }
}

bool TFoAssistRelatorios::ProcessaPasso(int) { return true; }

// The filter boxes are blocked while they are cleared, so their change signals stay silent. The
// list is reopened unfiltered, and an empty list leaves neither Avançar nor Concluir available.
void TFoAssistRelatorios::EntraLista() {
  for (QLineEdit* caixa : {m_lista->edtCPFCNPJ(), m_lista->edtNome(), m_lista->edtAnoCalendario()}) {
    const QSignalBlocker bloqueio(caixa);
    caixa->clear();
  }
  m_lista->Abre();
  const bool vazia = m_lista->Vazia();
  HabilitaAvancar(!vazia);
  if (vazia) HabilitaConcluir(false);
  m_lista->Grade()->setFocus();
}

// Voltar is off during the search. The search uses the folder typed on page 6, trimmed, and fills
// m_recibos.
void TFoAssistRelatorios::EntraRecibos() {
  HabilitaVoltar(false);
  m_pesquisa->SetTipoPesquisa(1);
  m_pesquisa->Pasta = m_edArquivo->text().trimmed();
  m_pesquisa->ProcuraDeclaracoes(&m_recibos);
  if (m_pesquisa->QuantidadeSelecionada == 0) {
    HabilitaAvancar(false);
    HabilitaConcluir(false);
  }
  HabilitaVoltar(true);
}

void TFoAssistRelatorios::EntraBeneficiario() { m_pesquisaBeneficiario->Inicializa(&m_tolv, {}); }

void TFoAssistRelatorios::BotaoAvancarOnClick() {
  HabilitaAvancar(true);
  BtnAvancarClick();
}

// An empty list, no current row (-1) or a failed read shows the "no declaration" message and keeps
// the wizard on the page. The caller's TTolv is cleared before the key, number and year of the
// chosen row are set.
bool TFoAssistRelatorios::CarregaDeclaracao() {
  const int linha = m_lista->LinhaAtual();
  if (m_lista->Vazia() || linha < 0) {
    ExibeMensagem(comPonto(Mensagens::kNenhumaDeclaracao), TipoMensagem::Informacao);
    return false;
  }
  const TModeloListaDeclaracoes::Linha& escolhida = m_lista->Modelo().LinhaEm(linha);
  m_tolv.Limpar();
  m_tolv.SetTolvDK(QString::number(escolhida.chave));
  m_tolv.GetContribuinte().SetNiPelaBaseComErro(escolhida.numero);
  m_tolv.CarregaAnoCalendario(escolhida.ano);
  // Read only: the shared declaration connection stays where it is.
  if (!m_indice.LeTolv(m_tolv)) {
    ExibeMensagem(comPonto(Mensagens::kNenhumaDeclaracao), TipoMensagem::Informacao);
    return false;
  }
  return true;
}

// A selection of blanks counts as none. The message appears only when the grid has rows; an empty
// grid just switches Avançar off.
bool TFoAssistRelatorios::TomaBeneficiario() {
  m_beneficiario = m_pesquisaBeneficiario->CpfCnpjSelecionado();
  if (!m_beneficiario.trimmed().isEmpty()) return true;
  if (m_pesquisaBeneficiario->QuantidadeLinhas() > 0)
    ExibeMensagem(comPonto(Mensagens::kNenhumBeneficiario), TipoMensagem::Informacao);
  HabilitaAvancar(false);
  return false;
}

// An existing folder passes and a missing one shows a message. An empty field asks whether to
// search the default folder: Sim fills it in and goes on, any other answer stays.
bool TFoAssistRelatorios::VerificaLocal() {
  const QString pasta = m_edArquivo->text().trimmed();
  if (!pasta.isEmpty()) {
    if (QDir(pasta).exists()) return true;
    ExibeMensagem(comPonto(Mensagens::kLocalInvalido), TipoMensagem::Informacao);
    return false;
  }
  if (MostraMensagem(TErro::TextoMensagem(Mensagens::kNenhumLocal), QStringLiteral("Procurar Declaração"),
                     kSimNao | kPergunta) != ResultadoMensagem::Sim)
    return false;
  m_edArquivo->setText(TFrPesquisaDeclaracoes::PastaPadrao());
  return true;
}

// Cancelling the dialog or choosing nothing leaves the field as it was.
void TFoAssistRelatorios::SpeedButton1Click() {
  QString escolhida;
  if (TZUQFolderDialogBox::Execute(m_edArquivo->text().trimmed(), escolhida) && !escolhida.isEmpty())
    m_edArquivo->setText(escolhida);
}

void TFoAssistRelatorios::Finaliza() {
  m_pesquisaBeneficiario->Finaliza();
  m_pesquisa->LimpaSelecao();
}

// The filter is application-wide only while the wizard is visible, so keys typed elsewhere are
// never read once it hides.
void TFoAssistRelatorios::showEvent(QShowEvent* evento) {
  TFormAssistNovo::showEvent(evento);
  qApp->installEventFilter(this);
}

void TFoAssistRelatorios::hideEvent(QHideEvent* evento) {
  qApp->removeEventFilter(this);
  TFormAssistNovo::hideEvent(evento);
}

bool TFoAssistRelatorios::eventFilter(QObject* objeto, QEvent* evento) {
  // Type-ahead: on page 2 every character typed in the wizard feeds the list's search, once (a
  // key that a widget lets through reaches the filter again at its parent).
  if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() && PaginaAtual() == 2) {
    auto* alvo = static_cast<QWidget*>(objeto);
    QWidget* foco = QApplication::focusWidget();
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    // A key counts only when its target is in this wizard and either no widget of the wizard has
    // focus or the target is the focused widget. Keys without text, such as arrows, add nothing.
    // The event always goes on to the base filter.
    if (alvo->window() == this && (!foco || foco->window() != this || alvo == foco) && !tecla->text().isEmpty())
      for (QChar c : tecla->text()) m_lista->RegistraTecla(c);
  }
  return TFormAssistNovo::eventFilter(objeto, evento);
}

int ExecutaAssistenteRelatorios(QWidget* dono, int tipo, QStringList& recibos, TTolv& tolv, TColecaoTolv& indice,
                                const QString& sufixo, QString& beneficiario) {
  // While one wizard runs, a second call returns 0 at once.
  static relatorio::ExecucaoUnica execucao;
  const auto vez = execucao.Inicia();
  if (!vez) return 0;
  const bool aberta = ServicosPrincipal() && ServicosPrincipal()->DeclaracaoAberta();
  TFoAssistRelatorios assistente(tipo, aberta, tolv, indice, dono ? dono : JanelaDona());
  assistente.setWindowTitle(EscolhasImpressao::Legenda(sufixo));
  const QString arquivoIni = EscolhasImpressao::Arquivo();
  // Its destructor runs on every return after this line, including a failed Inicia. gravar is set
  // only after the saved choices were read, so a failed start saves nothing.
  struct Encerra {
    TFoAssistRelatorios& assistente;
    const QString& arquivoIni;
    int tipo;
    bool gravar = false;
    ~Encerra() {
      assistente.Finaliza();
      if (gravar) EscolhasImpressao::Grava(arquivoIni, assistente.Escolhas(), tipo);
      QDir::setCurrent(DiretorioPrograma());
    }
  } encerra{assistente, arquivoIni, tipo};
  if (!assistente.Inicia()) return 0;
  assistente.DefineEscolhas(EscolhasImpressao::Le(arquivoIni, assistente.Escolhas()));
  encerra.gravar = true;
  const int codigo = assistente.Executa();
  // Receipts are appended to what the caller's list already holds; the beneficiary is replaced.
  if (codigo != 0 && assistente.pergunta() == Pergunta::Recibos) recibos += assistente.Recibos();
  if (codigo != 0 && assistente.pergunta() == Pergunta::Beneficiario) beneficiario = assistente.Beneficiario();
  return codigo;
}
