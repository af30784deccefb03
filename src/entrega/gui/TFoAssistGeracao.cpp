/*
 * Runs a ten-page modal wizard that checks one declaration, writes its file to a chosen folder and
 * can then hand it on for transmission. Each page gets an EstadoGeracao: its Entra runs the
 * wizard's Entra* step for that page, and its TrataEvento asks the matching Decide* method for the
 * next page. The usual path is page 1 (unit), 2 (verification), 3 (folder), 4 (writing), 8
 * (transmit question), optionally 10 (certificate notice) and 7 (transmission), ending on 5
 * (success) or 6 (failure). m_verificando and m_gravando mark the long runs; cancelling during one
 * only sets flags, and the wizard closes after the run returns.
 */
#include "entrega/gui/TFoAssistGeracao.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/TEstadoNovo.h"
#include "controles/TZUQSaveDialogBox.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/LocalGravacao.h"
#include "entrega/gui/PaginaEntrega.h"
#include "entrega/TArquivoTolv.h"
#include "entrega/gui/TFrResultTrans.h"
#include "entrega/gui/TFrTolvVerifica.h"
#include "entrega/TVerificacaoPendencias.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/NumeroRecibo.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/colecoes/UfsIndice.h"
#include "nucleo/configuracao/UtilSistema.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/Unidades.h"

namespace {

// Serves as both the window title and the heading of most pages.
const QString kTitulo = QStringLiteral("Gravação da declaração");
// AssistG keeps the last unit and folder; Geracao keeps the disk that DCBDiscoChange does not
// write but GravaDadosIni does.
const QString kSecaoAssist = QStringLiteral("AssistG");
const QString kSecaoGeracao = QStringLiteral("Geracao");

// The 27 two-letter codes that UfValida accepts; page 1's Avançar stays off until the combo text
// equals one of them exactly.
const QString kUfs[] = {QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                        QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                        QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                        QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
                        QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                        QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                        QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO")};

const QString kErrosVerificacao = QStringLiteral("A declaração apresentou erros e não pode ser gravada.");
const QString kVerificacaoCancelada =
    QStringLiteral("Verificação de pendências cancelada. A declaração não pode ser gravada.");
const QString kAtencaoRecibo = QStringLiteral(
    "Atenção :  Caso  ainda  necessite  imprimir  o recibo, salve antes os arquivos - declaração e recibo,em local "
    "seguro.");
const QString kReciboExiste = QStringLiteral(
    "Existe  recibo  de  entrega  na  pasta  C:\\Declaracoes Gravadas BVD, indicando que a declaração já foi "
    "transmitida à BVD. Para regravar a declaração  apague   o  recibo  de  entrega,  ou  caso  ainda  precise "
    "imprimir o recibo, salve antes os arquivos - declaração e  recibo, em local seguro.");
const QString kAvisoCertificado = QStringLiteral(
    "Para transmissão  da  Tolv  das pessoas jurídicas, exceto para as optantes  pelo  Regime Especial Unificado de "
    "Arrecadação de Tributos e Contribuições devidos  pelas  Microempresas e Empresas de Pequeno Porte (Simples "
    "Nacional), é obrigatória a  assinatura  digital  da  declaração  mediante utilização de certificado digital "
    "válido, inclusive no caso de pessoas jurídicas de direito público.");

// Case-sensitive exact match, so an empty or one-letter text is false; the combo's edit handler
// uppercases typed text before this is reached, so "sp" is checked as "SP".
bool UfValida(const QString& uf) {
  for (const QString& u : kUfs)
    if (u == uf) return true;
  return false;
}

// The pages' states: each runs its page's step on entering and hands the decision to the wizard.
class EstadoGeracao : public TEstadoNovo {
 public:
  // One state per page, 1 to 10, all sharing the same wizard pointer.
  EstadoGeracao(TFormAssistNovo* dono, int pagina, TFoAssistGeracao* assistente)
      : TEstadoNovo(dono, pagina), m_assistente(assistente) {}

  // Pages 1, 5, 6, 8 and 10 run nothing on entering: their widgets were already filled by an
  // earlier Decide step.
  void Entra() override {
    switch (Pagina()) {
      case 2: m_assistente->EntraVerificacao(); break;
      case 3: m_assistente->EntraLocal(); break;
      case 4: m_assistente->EntraGravacao(); break;
      case 7: m_assistente->EntraTransmissao(); break;
      case 9: m_assistente->EntraRecibo(); break;
      default: break;
    }
  }

  // Returns true only from page 3, and from page 9 for a Concluir whose next page is not page 9
  // itself; every other path returns false.
  bool TrataEvento(int evento) override {
    // Cancel is handled before any page rule, so no Decide method runs for it.
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    switch (Pagina()) {
      case 1:
        // Concluir never gets enabled here: it would lead to the receipt number of a rectifying one.
        SetProximo(evento == EventoAssistente::Concluir ? 9 : 2);
        return false;
      case 2: SetProximo(m_assistente->DecideVerificacao()); return false;
      // Page 3 always leads to the writing page; whether it may be left at all was settled earlier
      // by PodeAvancar.
      case 3: SetProximo(4); return true;
      case 4: SetProximo(m_assistente->DecideGravacao()); return false;
      case 5:
      case 6: SetProximo(RotaAssistente::Conclui); return false;
      case 7: SetProximo(m_assistente->DecideTransmissao()); return false;
      case 8: SetProximo(m_assistente->DecideTransmitir()); return false;
      // Example: an invalid receipt makes DecideRecibo return 9, equal to Pagina(), so the state
      // answers false and the page stays.
      case 9: {
        const int proximo = m_assistente->DecideRecibo();
        SetProximo(proximo);
        return proximo != Pagina() && evento == EventoAssistente::Concluir;
      }
      // Page 10 is reached only with "Sim" chosen, so DecideCertificado sends it on to the
      // transmission page.
      case 10: SetProximo(m_assistente->DecideCertificado()); return false;
      default: SetProximo(RotaAssistente::Conclui); return false;
    }
  }

 private:
  TFoAssistGeracao* m_assistente;
};

// A bar from 0 to 100 whose object name lets it be found by name.
QProgressBar* Barra(QWidget* pai, const char* nome) {
  auto* barra = new QProgressBar(pai);
  barra->setObjectName(QString::fromLatin1(nome));
  barra->setRange(0, 100);
  barra->setValue(0);
  return barra;
}

// The wizard open now: one at a time.
TFoAssistGeracao* g_aberto = nullptr;

}  // namespace

// Pages are built before the ini values are read, because BuscaInformacaoIni fills m_dcbDisco
// through selecionaUnidade; the states for pages 1 to 10 exist before ExecutaEstado starts the
// first one.
TFoAssistGeracao::TFoAssistGeracao(QWidget* dono, TTolv& tolv, TColecaoTolv& colecao)
    : TFormAssistNovo(dono), m_tolv(tolv), m_colecao(colecao), m_driver(std::make_unique<TArquivoTolv>()) {
  setObjectName(QStringLiteral("FoAssistGeracao"));
  setWindowTitle(kTitulo);
  setProperty("HelpContext", kAjuda);
  resize(600, 420);
  criaPaginas();
  // "x" is the default when the key is absent; it, like unit "A", makes the Geracao section's disk
  // be consulted instead.
  m_unidade = TArquivoIni::LeString(kSecaoAssist, QStringLiteral("unidade"), QStringLiteral("x"));
  // Cut to 100 characters, the same limit DCBDiscoChange uses when it stores the folder.
  m_diretorio = TArquivoIni::LeString(kSecaoAssist, QStringLiteral("diretorio"), QStringLiteral("x")).left(100);
  if (m_unidade == u"x" || m_unidade == u"A") BuscaInformacaoIni();
  for (int pagina = 1; pagina <= 10; ++pagina) CriaEstado<EstadoGeracao>(pagina, this);
  DefineAjudaBotoes(kAjuda);
  // Filled before ExecutaEstado so page 1 opens with the list of codes.
  abreUfs();
  ExecutaEstado();
}

TFoAssistGeracao::~TFoAssistGeracao() = default;

void TFoAssistGeracao::criaPaginas() {
  criaPaginaUnidade();
  criaPaginaVerificacao();
  criaPaginaLocal();
  criaPaginaGravacao();
  criaPaginaSucesso();
  criaPaginaFalha();
  criaPaginaTransmissao();
  criaPaginaTransmitir();
  criaPaginaRecibo();
  criaPaginaCertificado();
}

// Page 1: the federative unit of transmission, typed or picked in an editable combo that inserts
// nothing new.
void TFoAssistGeracao::criaPaginaUnidade() {
  QWidget* p = CriaPainel(1);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Será efetuada a gravação da declaração para entrega à BVD.\n"
                                       "Certifique-se que haja espaço suficiente para a gravação na unidade desejada.")));
  l->addSpacing(12);
  auto* linha = new QHBoxLayout;
  linha->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Local de Transmissão:")));
  m_dblcUf = new QComboBox(p);
  m_dblcUf->setObjectName(QStringLiteral("DBLCUF"));
  m_dblcUf->setEditable(true);
  m_dblcUf->setInsertPolicy(QComboBox::NoInsert);
  m_dblcUf->setFixedWidth(70);
  // With the validator, at most two letters from the set of code initials reach the text.
  m_dblcUf->lineEdit()->setMaxLength(2);
  // Backspace and the letters that begin a federative unit's code get through.
  m_dblcUf->lineEdit()->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[A-GIJLMNOPRSTa-gijlmnoprst]{0,2}")), m_dblcUf));
  // Uppercases while keeping the cursor; setText re-enters this handler with the uppercased text,
  // so DBLCUFChange always sees uppercase letters.
  connect(m_dblcUf, &QComboBox::editTextChanged, this, [this](const QString& texto) {
    const QString maiusculo = texto.toUpper();
    if (maiusculo != texto) {
      const int cursor = m_dblcUf->lineEdit()->cursorPosition();
      m_dblcUf->lineEdit()->setText(maiusculo);
      m_dblcUf->lineEdit()->setCursorPosition(cursor);
    }
    DBLCUFChange();
  });
  linha->addWidget(m_dblcUf);
  linha->addStretch(1);
  l->addLayout(linha);
  l->addStretch(1);
}

// Page 2 only hosts the verification frame; EntraVerificacao configures and runs it.
void TFoAssistGeracao::criaPaginaVerificacao() {
  QWidget* p = CriaPainel(2);
  auto* l = new QVBoxLayout(p);
  l->setContentsMargins(4, 4, 4, 4);
  m_frVerifica = new TFrTolvVerifica(p);
  m_frVerifica->setObjectName(QStringLiteral("FrTolvVerifica"));
  l->addWidget(m_frVerifica);
}

// Page 3: the destination folder, typed or chosen with Localizar; the file name itself comes from
// m_nomeArquivo.
void TFoAssistGeracao::criaPaginaLocal() {
  QWidget* p = CriaPainel(3);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Indique o local desejado para gravar a declaração:")));
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral(
                            "A gravação poderá ser efetuada em disco rígido, unidade de rede ou unidade removível.")));
  auto* linha = new QHBoxLayout;
  m_edArquivo = new QLineEdit(p);
  m_edArquivo->setObjectName(QStringLiteral("EdArquivo"));
  m_edArquivo->setFont(PaletaTolv::arial(8));
  connect(m_edArquivo, &QLineEdit::textEdited, this, [this] { EdArquivoChange(); });
  linha->addWidget(m_edArquivo, 1);
  m_btnLocalizar = new QToolButton(p);
  m_btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
  m_btnLocalizar->setText(QStringLiteral("Localizar..."));
  connect(m_btnLocalizar, &QToolButton::clicked, this, [this] { btnLocalizarClick(); });
  linha->addWidget(m_btnLocalizar);
  l->addLayout(linha);
  // Hidden list of unit roots whose current item is the chosen unit; m_preenchendoDisco keeps a
  // refill from counting as a user change.
  m_dcbDisco = new QComboBox(p);
  m_dcbDisco->setObjectName(QStringLiteral("DCBDisco"));
  m_dcbDisco->hide();
  connect(m_dcbDisco, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_preenchendoDisco) DCBDiscoChange();
  });
  // The text copy is offered by the writer but not asked here: always "Não".
  m_pnTexto = new QWidget(p);
  m_pnTexto->setObjectName(QStringLiteral("PnTexto"));
  auto* lt = new QVBoxLayout(m_pnTexto);
  lt->setContentsMargins(0, 0, 0, 0);
  lt->addWidget(PaginaEntrega::Texto(m_pnTexto, QStringLiteral("Deseja gravar declaração também em formato texto?")));
  lt->addWidget(PaginaEntrega::Texto(m_pnTexto, QStringLiteral("A gravação em formato texto é opcional, utilizada para eventuais "
                                                "correções, e será gravada no mesmo local da declaração.")));
  // "Não" starts checked, so CopiaTexto in the request is false unless "Sim" is set elsewhere.
  m_rbGravaTxtSim = new QRadioButton(QStringLiteral("Sim"), m_pnTexto);
  m_rbGravaTxtSim->setObjectName(QStringLiteral("RbGravaTxtSim"));
  m_rbGravaTxtNao = new QRadioButton(QStringLiteral("Não"), m_pnTexto);
  m_rbGravaTxtNao->setObjectName(QStringLiteral("RbGravaTxtNao"));
  m_rbGravaTxtNao->setChecked(true);
  lt->addWidget(m_rbGravaTxtSim);
  lt->addWidget(m_rbGravaTxtNao);
  m_pnTexto->hide();
  l->addWidget(m_pnTexto);
  l->addStretch(1);
}

// Page 4: only m_barraGravacao is shown; the reserve bar, text label and text bar are created
// hidden.
void TFoAssistGeracao::criaPaginaGravacao() {
  QWidget* p = CriaPainel(4);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addSpacing(30);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Gravando a Declaração ...")));
  m_barraGravacao = Barra(p, "GaugeGravando1");
  l->addWidget(m_barraGravacao);
  m_barraReserva = Barra(p, "GaugeGravando2");
  m_lbGravandoTexto = PaginaEntrega::Texto(p, QStringLiteral("Gravando a Declaração em formato texto..."), "LbGravandoTexto");
  m_barraTexto = Barra(p, "GaugeGravando3");
  for (QWidget* w : {static_cast<QWidget*>(m_lbGravandoTexto), static_cast<QWidget*>(m_barraReserva),
                     static_cast<QWidget*>(m_barraTexto)}) {
    l->addWidget(w);
    w->hide();
  }
  // Receives the elapsed time after each write but is never shown by this code.
  m_lbTempo = PaginaEntrega::Texto(p, QString(), "LbTempo");
  m_lbTempo->hide();
  l->addWidget(m_lbTempo);
  l->addStretch(1);
}

// Page 5: the success text is filled by DecideGravacao before the transmit question is asked.
void TFoAssistGeracao::criaPaginaSucesso() {
  QWidget* p = CriaPainel(5);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  m_rotuloSucesso = PaginaEntrega::Texto(p, QString(), "Label16");
  m_rotuloSucesso->setFont(PaletaTolv::arial(9, true));
  l->addWidget(m_rotuloSucesso);
  l->addSpacing(8);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral(
                            "ATENÇÃO : a declaração transmitida fora do prazo está sujeita a cobrança de multa por "
                            "atraso.")));
  // Its visibility and check are set by DecideTransmissao and cleared by DecideTransmitir on
  // "Não"; ImprimeRecibo reads it after the wizard closes.
  m_cbRecibo = new QCheckBox(QStringLiteral("Imprimir Recibo"), p);
  m_cbRecibo->setObjectName(QStringLiteral("CBRecibo"));
  l->addWidget(m_cbRecibo);
  l->addStretch(1);
}

// Page 6 has two labels and each failure path shows one and hides the other; TextoErro and
// ReciboExistenteVisivel tell them apart by which is visible.
void TFoAssistGeracao::criaPaginaFalha() {
  QWidget* p = CriaPainel(6);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addStretch(1);
  // Starts with the receipt warning but hidden; every failure path that shows it first replaces
  // its text.
  m_lErro = PaginaEntrega::Texto(p, kAtencaoRecibo, "LErro");
  m_lErro->setFont(PaletaTolv::arial(9, true));
  m_lErro->setAlignment(Qt::AlignCenter);
  m_lErro->hide();
  l->addWidget(m_lErro);
  m_lbPrimeiraParteErro = PaginaEntrega::Texto(p, kReciboExiste, "LbPrimeiraParteErro");
  m_lbPrimeiraParteErro->setFont(PaletaTolv::arial(9, true));
  l->addWidget(m_lbPrimeiraParteErro);
  l->addStretch(2);
}

void TFoAssistGeracao::criaPaginaTransmissao() {
  QWidget* p = CriaPainel(7);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  m_frResultTrans = new TFrResultTrans(p);
  l->addWidget(m_frResultTrans, 1);
}

// Page 8: the button group keeps Sim and Não exclusive; "Não" is checked first, so MostraPagina
// enables Concluir rather than Avançar.
void TFoAssistGeracao::criaPaginaTransmitir() {
  QWidget* p = CriaPainel(8);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("A declaração gravada deverá ser transmitida à BVD com o programa de "
                                       "transmissão Kalvorin, que pode ser obtido na página da BVD na Internet:")));
  l->addWidget(PaginaEntrega::LinkSite(p, PaletaTolv::kFundo));
  l->addSpacing(10);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Deseja transmitir a declaração agora?")));
  auto* grupo = new QButtonGroup(p);
  m_rbSim = new QRadioButton(QStringLiteral("Sim"), p);
  m_rbSim->setObjectName(QStringLiteral("RBSim"));
  m_rbNao = new QRadioButton(QStringLiteral("Não"), p);
  m_rbNao->setObjectName(QStringLiteral("RBNao"));
  grupo->addButton(m_rbSim);
  grupo->addButton(m_rbNao);
  m_rbNao->setChecked(true);
  connect(m_rbSim, &QRadioButton::clicked, this, [this] { RBSimClick(); });
  connect(m_rbNao, &QRadioButton::clicked, this, [this] { RBNaoClick(); });
  l->addWidget(m_rbSim);
  l->addWidget(m_rbNao);
  m_checkCertDigi = new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital."), p);
  m_checkCertDigi->setObjectName(QStringLiteral("CheckCertDigi"));
  // Only "Sim" enables it; "Não" also unchecks it.
  m_checkCertDigi->setEnabled(false);
  l->addWidget(m_checkCertDigi);
  l->addStretch(1);
}

void TFoAssistGeracao::criaPaginaRecibo() {
  QWidget* p = CriaPainel(9);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Informe abaixo o número do recibo da última declaração entregue. ")));
  auto* linha = new QHBoxLayout;
  linha->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Número do Recibo:")));
  m_meNumRec = new QLineEdit(p);
  m_meNumRec->setObjectName(QStringLiteral("MENumRec"));
  // Twelve digits in six pairs; DecideRecibo strips dots, dash and the blank character before
  // checking the length.
  m_meNumRec->setInputMask(QStringLiteral("99.99.99.99.99-99;_"));
  m_meNumRec->setFixedWidth(140);
  linha->addWidget(m_meNumRec);
  linha->addStretch(1);
  l->addLayout(linha);
  l->addStretch(1);
}

// Page 10 is a notice only; its next page is chosen by DecideCertificado.
void TFoAssistGeracao::criaPaginaCertificado() {
  QWidget* p = CriaPainel(10);
  QVBoxLayout* l = PaginaEntrega::Prepara(p, QStringLiteral("IMPORTANTE"));
  l->addWidget(PaginaEntrega::Texto(p, kAvisoCertificado));
  l->addSpacing(8);
  l->addWidget(PaginaEntrega::Texto(p, QStringLiteral("Para mais informações, consulte o sítio da BVD na Internet:")));
  l->addWidget(PaginaEntrega::LinkSite(p, PaletaTolv::kFundo));
  l->addStretch(1);
}

// Skipped when there is no index database or FalhasBanco reports it; each item shows the code and
// carries the name as data.
void TFoAssistGeracao::abreUfs() {
  bd::Conexao* indice = TColecao::GetBancoIndice();
  if (!indice || FalhasBanco::Indice()) return;
  try {
    for (const UfIndice& uf : ListaUfs(*indice)) m_dblcUf->addItem(uf.sigla, uf.nome);
  } catch (const bd::ErroBanco& e) {
    // The codes can still be typed: the list is a convenience.
    qWarning("TABUF não lida: %s", qPrintable(e.mensagem()));
  }
  // No item selected and an empty text, so page 1 opens with Avançar off until a code is typed or
  // picked.
  m_dblcUf->setCurrentIndex(-1);
  m_dblcUf->setEditText(QString());
}

// Every button is disabled first, then each page enables its own; page 4 offers only Cancelar,
// pages 5 and 6 only Concluir, page 7 only Avançar.
void TFoAssistGeracao::MostraPagina(int pagina) {
  MostraPainel(pagina);
  HabilitaCancelar(false);
  HabilitaVoltar(false);
  HabilitaAvancar(false);
  HabilitaConcluir(false);
  switch (pagina) {
    case 1:
      HabilitaCancelar(true);
      HabilitaAvancar(UfValida(m_dblcUf->currentText()));
      m_dblcUf->setFocus();
      break;
    case 2:
      HabilitaCancelar(true);
      // While the verification runs, neither Voltar nor Avançar may be used; EntraVerificacao
      // re-enables them when it ends.
      HabilitaVoltar(!m_verificando);
      HabilitaAvancar(!m_verificando);
      break;
    case 3:
      HabilitaCancelar(true);
      HabilitaVoltar(true);
      HabilitaAvancar(!m_edArquivo->text().trimmed().isEmpty());
      break;
    case 4: HabilitaCancelar(true); break;
    case 5:
    case 6: HabilitaConcluir(true); break;
    case 7: HabilitaAvancar(true); break;
    case 8:
      HabilitaCancelar(true);
      HabilitaConcluir(!m_rbSim->isChecked());
      HabilitaAvancar(m_rbSim->isChecked());
      break;
    case 9:
    case 10:
      HabilitaVoltar(true);
      HabilitaAvancar(true);
      break;
    default: break;
  }
}

// Page steps run in the states' Entra and Decide calls, so nothing is refused here.
bool TFoAssistGeracao::ProcessaPasso(int) { return true; }

QString TFoAssistGeracao::pastaDigitada() const { return LocalGravacao::PastaDigitada(m_edArquivo->text()); }

// Page 1 needs a known code of exactly two letters. Page 3 rewrites the folder with a trailing
// separator, selects its unit, and refuses a rejected unit or folder; other pages always pass.
bool TFoAssistGeracao::PodeAvancar(int indice) {
  if (indice == 1) return UfValida(m_dblcUf->currentText()) && m_dblcUf->currentText().size() == 2;
  if (indice != 3) return true;
  const QString texto = ComBarraFinal(pastaDigitada());
  m_edArquivo->setText(texto);
  const LocalGravacao::UnidadeEscolhida escolhida = LocalGravacao::UnidadeDigitada(texto);
  if (escolhida.unidade) selecionaUnidade(escolhida.unidade->raiz);
  if (!escolhida.recusa.isEmpty()) {
    MostraTextoErro(escolhida.recusa, TipoMensagem::Erro);
    return false;
  }
  if (!ValidaLocalGravacao()) {
    m_edArquivo->setFocus();
    return false;
  }
  return true;
}

// Also keeps Avançar in step with the result and turns Concluir off either way; a refusal is shown
// in a message box.
bool TFoAssistGeracao::ValidaLocalGravacao() {
  const QString recusa = LocalGravacao::ValidaPasta(pastaDigitada());
  HabilitaAvancar(recusa.isEmpty());
  HabilitaConcluir(false);
  if (recusa.isEmpty()) return true;
  ExibeMensagem(recusa, TipoMensagem::Erro);
  return false;
}

QStringList TFoAssistGeracao::UnidadesDisponiveis() const { return LocalGravacao::UnidadesDisponiveis(); }

// When the root is not listed, the list is rebuilt from the available units with the guard on, so
// clearing and refilling do not reach DCBDiscoChange; a root still absent leaves the choice
// unchanged.
void TFoAssistGeracao::selecionaUnidade(const QString& raiz) {
  int indice = m_dcbDisco->findText(raiz);
  if (indice < 0) {
    m_preenchendoDisco = true;
    m_dcbDisco->clear();
    for (const QString& r : UnidadesDisponiveis()) m_dcbDisco->addItem(r);
    m_dcbDisco->setCurrentIndex(-1);
    m_preenchendoDisco = false;
    indice = m_dcbDisco->findText(raiz);
    if (indice < 0) return;
  }
  // Changing the index outside the guard fires currentIndexChanged, which runs DCBDiscoChange.
  if (indice != m_dcbDisco->currentIndex())
    m_dcbDisco->setCurrentIndex(indice);  // DCBDiscoChange follows
}

void TFoAssistGeracao::BuscaInformacaoIni() {
  // Reads the Geracao section's disk, "c" when the key is absent.
  const QString disco = TArquivoIni::LeString(kSecaoGeracao, QStringLiteral("Disco"), QStringLiteral("c"));
  // A drive of this machine; the Windows default "c" names none.
  if (disco.size() > 1 && UnidadesDisponiveis().contains(disco)) selecionaUnidade(disco);
}

// Nothing is stored while no unit is selected.
void TFoAssistGeracao::GravaDadosIni() {
  if (m_dcbDisco->currentIndex() >= 0)
    TArquivoIni::GravaString(kSecaoGeracao, QStringLiteral("Disco"), m_dcbDisco->currentText());
}

bool TFoAssistGeracao::MudaDrive() const { return LocalGravacao::Disquete(m_dcbDisco->currentText()); }

bool TFoAssistGeracao::DiscoRigido() const { return LocalGravacao::DiscoRigido(m_dcbDisco->currentText()); }

// Stores the chosen unit; on a removable unit the folder becomes the unit itself. Both are written
// to the AssistG section at once, not only when the wizard closes.
void TFoAssistGeracao::DCBDiscoChange() {
  m_unidade = m_dcbDisco->currentText();
  m_disquete = MudaDrive();
  if (m_disquete) m_diretorio = m_unidade;
  TArquivoIni::GravaString(kSecaoAssist, QStringLiteral("unidade"), m_unidade);
  TArquivoIni::GravaString(kSecaoAssist, QStringLiteral("diretorio"), m_diretorio.left(100));
  // A removable unit that is not a hard disk gets no text copy: "Não" is forced and both choices
  // disabled.
  const bool semTexto = m_disquete && !DiscoRigido();
  if (semTexto) {
    m_rbGravaTxtNao->setChecked(true);
    m_barraTexto->hide();
    m_lbGravandoTexto->hide();
  }
  m_rbGravaTxtSim->setEnabled(!semTexto);
  m_rbGravaTxtNao->setEnabled(!semTexto);
}

// Pages other than 1 ignore code changes; MostraPagina sets Avançar again on return.
void TFoAssistGeracao::DBLCUFChange() {
  if (PaginaAtual() == 1) HabilitaAvancar(UfValida(m_dblcUf->currentText()));
}

// Any typed text enables Avançar; whether the folder is usable is checked only by PodeAvancar.
void TFoAssistGeracao::EdArquivoChange() {
  HabilitaAvancar(!m_edArquivo->text().trimmed().isEmpty());
  HabilitaConcluir(false);
}

void TFoAssistGeracao::RBSimClick() {
  m_checkCertDigi->setEnabled(true);
  HabilitaAvancar(true);
  HabilitaConcluir(false);
}

void TFoAssistGeracao::RBNaoClick() {
  m_checkCertDigi->setEnabled(false);
  m_checkCertDigi->setChecked(false);
  HabilitaAvancar(false);
  HabilitaConcluir(true);
}

// Creates the default folder so the dialog can start in it, and offers the declaration's file
// name. On acceptance only the chosen folder, with a trailing '/', is kept; the file written is
// still named by m_nomeArquivo.
void TFoAssistGeracao::btnLocalizarClick() {
  const QString padrao = ArquivoDeclaracao::PastaPadrao(m_tolv);
  QDir().mkpath(padrao);
  TZUQSaveDialogBox* dialogo = TZUQSaveDialogBox::Novo();
  dialogo->SetConfirmaSubstituicao(false);  // the writer asks before it replaces a file
  dialogo->SetRaiz(QString());
  // Checking the typed folder must not speak up here: the dialog starts elsewhere instead.
  const QString inicio = LocalGravacao::PastaInicial(pastaDigitada(), padrao);
  dialogo->SetInitialDir(inicio);
  dialogo->SetFileName(TZUQDialogoArquivo::JuntaPasta(inicio, m_nomeArquivo.isEmpty() ? ArquivoDeclaracao::Nome(m_tolv)
                                                                                       : m_nomeArquivo));
  if (dialogo->Execute()) {
    m_edArquivo->setText(QFileInfo(dialogo->FileName()).absolutePath() + u'/');
    EdArquivoChange();
  }
}

void TFoAssistGeracao::EntraVerificacao() {
  // Going on (or back) before the run ends would judge a list that is not complete yet.
  HabilitaAvancar(false);
  HabilitaVoltar(false);
  // One entry, the calendar year followed by the taxpayer base, so the frame checks only this
  // declaration, read-only and without positioning.
  m_declaracoes = {m_tolv.GetAnoCalendario() + m_tolv.GetContribuinte().GetBase()};
  m_frVerifica->SetPodePosicionar(false);
  m_frVerifica->SetMostraParar(false);
  m_frVerifica->SetSomenteConsulta(true);
  m_frVerifica->SetDeclaracoes(m_declaracoes);
  m_verificando = true;
  m_itensVerificados = 0;
  {
    // Clears m_verificando on leaving the block even when ExecutarVerificacao throws, so
    // emExecucao cannot stay true.
    struct Fim {
      bool& verificando;
      ~Fim() { verificando = false; }
    } fim{m_verificando};
    // Fills m_itensVerificados, which the writing request passes on later.
    m_frVerifica->ExecutarVerificacao(m_itensVerificados);
  }
  HabilitaAvancar(true);
  HabilitaVoltar(true);
  // A cancel or Escape during the run only set m_fechaAoTerminar; the close happens now that the
  // run has returned.
  if (m_fechaAoTerminar) encerra();
}

// No pending items leads to page 3; otherwise the failure text says, in this order of preference,
// why the list could not be made, that errors were found, or that the run was cancelled.
int TFoAssistGeracao::DecideVerificacao() {
  if (m_frVerifica->SemPendencias()) return 3;
  m_lbPrimeiraParteErro->hide();
  const TVerificacaoPendencias& verificacao = m_frVerifica->Verificacao();
  // A run that could not be made says why, not that it was cancelled.
  const QString texto = !verificacao.FalhaLista().isEmpty()
                            ? verificacao.FalhaLista() + QStringLiteral("\nA declaração não pode ser gravada.")
                        : verificacao.GetNumErros() > 0 ? kErrosVerificacao
                                                        : kVerificacaoCancelada;
  m_lErro->setText(texto);
  m_lErro->show();
  return 6;
}

// Runs on every entry to page 3, so a folder typed earlier is replaced by the declaration's
// default folder.
void TFoAssistGeracao::EntraLocal() {
  m_nomeArquivo = ArquivoDeclaracao::Nome(m_tolv);
  const QString padrao = ArquivoDeclaracao::PastaPadrao(m_tolv);
  m_edArquivo->setText(padrao);
  if (const auto u = UnidadeDoCaminho(padrao)) selecionaUnidade(u->raiz);
  HabilitaAvancar(true);
  m_edArquivo->setFocus();
}

void TFoAssistGeracao::EntraGravacao() {
  m_cancelaGravacao = false;
  // Its result here is dropped; the later call's text goes to m_lbTempo.
  m_tolv.TempoDecorrido();
  m_caminhoCompleto = JuntaCaminho(m_edArquivo->text(), m_nomeArquivo);
  m_barraGravacao->setValue(0);

  TfoGravacao::Ganchos& ganchos = m_driver->GetGanchos();
  // Example: posicao 250 of maximo 1000 gives 25; the 64-bit product comes before the division so
  // small ratios do not round to 0, and maximo 0 shows 100.
  ganchos.Progresso = [this](int64_t posicao, int64_t maximo) {
    m_barraGravacao->setValue(maximo > 0 ? int(posicao * 100 / maximo) : 100);
    QCoreApplication::processEvents();
  };
  // Cancelar and Escape are heard from the first row on, before any progress is shown.
  QElapsedTimer eventos;
  // Events are processed at most once every 50 ms; the timer is a local captured by reference,
  // which is why the hook is cleared before this method returns.
  ganchos.Cancelado = [this, &eventos] {
    if (!eventos.isValid() || eventos.elapsed() >= 50) {
      QCoreApplication::processEvents();
      eventos.start();
    }
    return m_cancelaGravacao;
  };
  // A confirmation already installed on the driver is kept.
  if (!ganchos.ConfirmaSobrescrita)
    ganchos.ConfirmaSobrescrita = [](const QString& pergunta) {
      return ExibeMensagem(pergunta, TipoMensagem::Confirmacao) == ResultadoMensagem::Sim;
    };

  PedidoGravacao pedido;
  pedido.Arquivo = m_caminhoCompleto;
  pedido.Uf = m_dblcUf->currentText();
  pedido.Unidade = m_unidade;
  pedido.ItensVerificados = m_itensVerificados;
  pedido.CopiaTexto = m_rbGravaTxtSim->isChecked();
  m_gravando = true;
  {
    // Clears m_gravando even when the writer throws, so a deferred close is not lost.
    struct Fim {
      bool& gravando;
      ~Fim() { gravando = false; }
    } fim{m_gravando};
    m_gravacao = m_driver->GravaArquivo(pedido, m_tolv);
    m_resultado = m_gravacao.Codigo();
  }
  ganchos.Cancelado = nullptr;
  // The path is read back from the request after the call, and DecideGravacao later rebuilds it
  // from its file name.
  m_caminhoCompleto = pedido.Arquivo;
  m_lbTempo->setText(m_tolv.TempoDecorrido());
  m_declaracoes.clear();
  if (m_fechaAoTerminar) {
    encerra();
    return;
  }
}

// A writer failure is shown first; then the path is rebuilt, and an existing receipt is looked for
// only after a clean write on a real unit. Any remaining nonzero code is formatted as an error;
// success prepares page 5's text and asks the transmit question.
int TFoAssistGeracao::DecideGravacao() {
  if (m_gravacao.Falhou()) {
    m_lbPrimeiraParteErro->hide();
    m_lErro->setText(m_gravacao.falha);
    m_lErro->show();
    return 6;
  }
  // On a removable unit the file is named under the unit root; otherwise under the folder typed on
  // page 3.
  m_caminhoCompleto = JuntaCaminho(m_disquete ? m_unidade + u'/' : m_edArquivo->text(),
                                                    QFileInfo(m_caminhoCompleto).fileName());
  if (m_resultado == 0 && !m_unidade.isEmpty() && m_unidade != u"x" && m_driver->ExisteRecibo(m_tolv, m_unidade))
    m_resultado = Mensagens::kExisteRecibo;
  if (m_resultado == Mensagens::kExisteRecibo) {
    m_lErro->hide();
    m_lbPrimeiraParteErro->setText(kReciboExiste + QStringLiteral("\n\n") + QFileInfo(m_caminhoCompleto).absolutePath());
    m_lbPrimeiraParteErro->show();
    return 6;
  }
  if (m_resultado != 0) {
    m_lbPrimeiraParteErro->hide();
    m_lErro->setText(TErro::FormataMensagem(m_resultado, QString()));
    m_lErro->show();
    return 6;
  }
  // The success page is ready before the question: "Não" goes straight to it.
  const QString pastaFinal = QFileInfo(m_caminhoCompleto).absolutePath() + u'/';
  QStringList linhas{QStringLiteral("Declaração gravada com sucesso."),
                     QStringLiteral("      Tolv 2014   Ano-calendário: ") + m_tolv.GetAnoCalendario(),
                     QStringLiteral("      ") + m_tolv.GetContribuinte().GetNiFormatado(),
                     QStringLiteral("      ") + m_tolv.GetContribuinte().GetNome().GetValor(), QStringLiteral("    ")};
  if (m_disquete) {
    linhas << QStringLiteral(" No disquete gravado, cole uma etiqueta com as informações") << QStringLiteral(" acima.");
  } else {
    linhas << QStringLiteral("A declaração foi gravada em: ") + pastaFinal;
  }
  m_rotuloSucesso->setText(linhas.join(u'\n'));
  return 8;
}

// The declaration's status is set to 1 only after a clean write; the frame then transmits the
// single written file.
void TFoAssistGeracao::EntraTransmissao() {
  if (m_resultado == 0) AtualizaStatusTolv(m_colecao, m_tolv, 1);
  m_frResultTrans->SetArquivoGravado(m_caminhoCompleto);
  m_frResultTrans->GetArquivos() = {m_caminhoCompleto};
  m_frResultTrans->Transmite();
}

int TFoAssistGeracao::DecideTransmissao() {
  // The writer refuses to write beside an old receipt, so one found now is the hand-over's.
  const bool recibo = !ArquivoDeclaracao::ReciboAoLado(m_caminhoCompleto).isEmpty();
  // Shown and checked together, so a receipt found beside the file is printed unless the user
  // unchecks it.
  m_cbRecibo->setVisible(recibo);
  m_cbRecibo->setChecked(recibo);
  return 5;
}

// "Sim" leads to the certificate notice when the box is checked and to transmission otherwise,
// storing the choice on TFrResultTrans; "Não" goes to page 5 with receipt printing off.
int TFoAssistGeracao::DecideTransmitir() {
  if (m_rbSim->isChecked()) {
    TFrResultTrans::SetCertificado(m_checkCertDigi->isChecked() ? 1 : 0);
    return m_checkCertDigi->isChecked() ? 10 : 7;
  }
  m_cbRecibo->hide();
  m_cbRecibo->setChecked(false);
  m_checkCertDigi->setChecked(false);
  TFrResultTrans::SetCertificado(0);
  return 5;
}

// Answers 7 on any non-cancel event while "Sim" is checked, which holds whenever page 10 is shown.
int TFoAssistGeracao::DecideCertificado() { return m_rbSim->isChecked() ? 7 : 5; }

void TFoAssistGeracao::EntraRecibo() {
  m_meNumRec->setText(m_tolv.GetNrRecibo().GetValor());
  m_meNumRec->setFocus();
}

// Example: "12.34.56.78.90-12" becomes "123456789012", twelve characters, and passes when
// ValidaRecibo returns 0; an empty box also goes on to page 2. Anything else is refused, cleared,
// and keeps page 9.
int TFoAssistGeracao::DecideRecibo() {
  const QString texto = m_meNumRec->text().remove(u'.').remove(u'-').remove(u'_').trimmed();
  if (texto.isEmpty() || (texto.size() == 12 && TNumeroRecibo::ValidaRecibo(texto) == 0)) return 2;
  MostraTextoErro(TErro::TextoMensagem(Mensagens::kReciboInvalido), TipoMensagem::Erro);
  m_meNumRec->clear();
  m_meNumRec->setFocus();
  return 9;
}

bool TFoAssistGeracao::emExecucao() const { return m_gravando || m_verificando; }

// While a run is in progress the close is only recorded; the Entra step that ran it calls this
// again when it returns.
void TFoAssistGeracao::encerra() {
  if (emExecucao()) {
    m_fechaAoTerminar = true;
    return;
  }
  m_fechaAoTerminar = false;
  m_frVerifica->Encerra();
  TFormAssistNovo::CancelBtnClick();
}

// Pages 1, 7 and 8 close without asking; elsewhere a confirmation is required, worded for an
// interrupted write while page 4 is writing. Once confirmed, both runs are told to stop; a
// verification is left to finish and show its result page.
void TFoAssistGeracao::CancelBtnClick() {
  const int pagina = PaginaAtual();
  if (pagina != 1 && pagina != 8 && pagina != 7) {
    const QString pergunta = pagina == 4 && m_gravando ? TErro::TextoMensagem(Mensagens::kCancelarGravacao)
                                                       : QStringLiteral("Tem certeza de que deseja cancelar a gravação?");
    if (MostraMensagem(pergunta, QStringLiteral("Cancelar"), 32 | 4) != ResultadoMensagem::Sim) return;
  }
  m_frVerifica->SetInterrompido(true);
  m_cancelaGravacao = true;
  // A confirmed cancel only stops the verification: its result page tells what happened.
  if (m_verificando) return;
  encerra();
}

// Escape on any widget of this window is consumed here: it stops whatever runs and closes,
// deferring the close until the run returns.
bool TFoAssistGeracao::eventFilter(QObject* objeto, QEvent* evento) {
  if (evento->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(evento)->key() == Qt::Key_Escape &&
      objeto->isWidgetType() && static_cast<QWidget*>(objeto)->window() == this && isVisible()) {
    // Escape asks nothing; what runs is stopped and the wizard closes once it has returned.
    if (emExecucao()) {
      m_frVerifica->SetInterrompido(true);
      m_cancelaGravacao = true;
    }
    encerra();
    return true;
  }
  return TFormAssistNovo::eventFilter(objeto, evento);
}

// Centred over the owner only on the first show, so a later show keeps any position the user
// chose.
void TFoAssistGeracao::showEvent(QShowEvent* evento) {
  TFormAssistNovo::showEvent(evento);
  if (m_posicionado) return;
  m_posicionado = true;
  if (QWidget* dono = parentWidget()) {
    const QPoint centro = dono->mapToGlobal(dono->rect().center());
    move(centro - QPoint(width() / 2, height() / 2));
  }
}

// False after a cancel or a failed write even when the box is checked.
bool TFoAssistGeracao::ImprimeRecibo() const { return !Cancelado() && m_resultado == 0 && m_cbRecibo->isChecked(); }

QString TFoAssistGeracao::TextoSucesso() const { return m_rotuloSucesso->text(); }

// Whichever of the two failure labels is visible on page 6; the receipt notice when the error
// label is hidden.
QString TFoAssistGeracao::TextoErro() const {
  return m_lErro->isVisibleTo(Painel(6)) ? m_lErro->text() : m_lbPrimeiraParteErro->text();
}

bool TFoAssistGeracao::ReciboExistenteVisivel() const { return m_lbPrimeiraParteErro->isVisibleTo(Painel(6)); }

// Returns false without opening when another wizard is up; g_aberto is cleared when this returns,
// even on an exception. The unit is stored and the path handed back whether or not the wizard was
// cancelled.
bool ExecutaAssistenteGeracao(QWidget* dono, QString& caminho, TTolv& tolv, TColecaoTolv& colecao) {
  if (g_aberto) return false;
  TFoAssistGeracao assistente(dono, tolv, colecao);
  g_aberto = &assistente;
  struct Fim {
    ~Fim() { g_aberto = nullptr; }
  } fim;
  assistente.exec();
  assistente.GravaDadosIni();
  caminho = assistente.CaminhoCompleto();
  return assistente.ImprimeRecibo();
}
