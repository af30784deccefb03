/*
 * The transmission wizard asks whether to sign with a certificate, shows a certificate notice when
 * asked to, searches a folder for declarations and hands the chosen ones to TFrResultTrans for
 * transmission. Each page has one state; on entering its page a state calls ProcessaPasso, and its
 * Proximo picks the next page, so the path is 1 → (4) → 2 → 3. Page 2's folder edit and search
 * frame share m_pastaAlterada to decide when to search again. On closing, done offers to print the
 * receipts of the transmitted files before clearing the selection and the result frame.
 */
#include "entrega/gui/TFoAssistTransmissao.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/PontosEntrada.h"
#include "controles/TEstadoNovo.h"
#include "controles/TZUQFolderDialogBox.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/gui/PaginaEntrega.h"
#include "entrega/gui/TFrPesquisaDeclaracoes.h"
#include "entrega/gui/TFrResultTrans.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"

namespace {

const QString kTitulo = QStringLiteral("Transmissão de declaração");
const QString kProcurar = QStringLiteral("Procurar Declaração");
// OR-ed together as the style of the two MostraMensagem questions, whose answer is compared with
// ResultadoMensagem::Sim.
constexpr int kSimNao = 4;
constexpr int kPergunta = 32;

// The four states, one per page: 1 → (4) → 2 → 3 → end.
class EstadoTransmissao : public TEstadoNovo {
 public:
  // m_assistente points to the wizard that creates the state, so Entra and Proximo can reach its
  // pages and controls.
  EstadoTransmissao(TFormAssistNovo* dono, int pagina, TFoAssistTransmissao* assistente)
      : TEstadoNovo(dono, pagina), m_assistente(assistente) {}

  // Page 2 runs the search and page 3 the hand-over; pages 1 and 4 do nothing here.
  void Entra() override { m_assistente->ProcessaPasso(Pagina()); }

  // Cancelar routes to RotaAssistente::Cancela; every other event takes the route of the
  // subclass's Proximo().
  bool TrataEvento(int evento) override {
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    SetProximo(Proximo());
    return false;
  }

 protected:
  virtual int Proximo() const = 0;
  TFoAssistTransmissao* m_assistente;
};

class TEstadoTrans1 : public EstadoTransmissao {
 public:
  using EstadoTransmissao::EstadoTransmissao;
  int Proximo() const override {
    // The choice is stored program-wide as 1 or 0 before routing: checked goes to notice page 4
    // and then 2, unchecked goes straight to 2.
    TFrResultTrans::SetCertificado(m_assistente->CertificadoMarcado() ? 1 : 0);
    return m_assistente->CertificadoMarcado() ? 4 : 2;
  }
};
class TEstadoTrans2 : public EstadoTransmissao {
 public:
  using EstadoTransmissao::EstadoTransmissao;
  int Proximo() const override { return 3; }
};
class TEstadoTrans3 : public EstadoTransmissao {
 public:
  using EstadoTransmissao::EstadoTransmissao;
  // Leaving the result page ends the wizard.
  int Proximo() const override { return RotaAssistente::Conclui; }
};
class TEstadoTrans4 : public EstadoTransmissao {
 public:
  using EstadoTransmissao::EstadoTransmissao;
  int Proximo() const override { return 2; }
};

}  // namespace

// The pages are built before the states, and ExecutaEstado comes only after all four states exist.
TFoAssistTransmissao::TFoAssistTransmissao(QWidget* dono) : TFormAssistNovo(dono) {
  setObjectName(QStringLiteral("FoAssistTransmissao"));
  setWindowTitle(kTitulo);
  setProperty("HelpContext", kAjuda);
  resize(720, 470);
  criaPaginas();
  CriaEstado<TEstadoTrans1>(1, this);
  CriaEstado<TEstadoTrans2>(2, this);
  CriaEstado<TEstadoTrans3>(3, this);
  CriaEstado<TEstadoTrans4>(4, this);
  DefineAjudaBotoes(kAjuda);
  ExecutaEstado();
}

TFoAssistTransmissao::~TFoAssistTransmissao() = default;

void TFoAssistTransmissao::criaPaginas() {
  {
    QWidget* p = CriaPainel(1);
    p->setObjectName(QStringLiteral("Panel1"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("A declaração é transmitida à BVD pelo Kalvorin, o programa de transmissão, que deve estar "
                          "instalado no seu computador. Este assistente localiza as declarações gravadas e ainda não "
                          "transmitidas e as entrega ao Kalvorin, uma a uma.")));
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("O Kalvorin pode ser copiado da página da Brenvald na Internet:")));
    m_lbSite = PaginaEntrega::LinkSite(p, PaletaTolv::kFundo);
    l->addWidget(m_lbSite);
    l->addSpacing(12);
    // Read by CertificadoMarcado when leaving page 1.
    m_checkCertDigi = new QCheckBox(QStringLiteral("Transmitir Utilizando Certificação Digital."), p);
    m_checkCertDigi->setObjectName(QStringLiteral("CheckCertDigi"));
    l->addWidget(m_checkCertDigi);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(2);
    p->setObjectName(QStringLiteral("Panel2"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
    l->setContentsMargins(0, 18, 0, 6);
    m_pnPasta = new QWidget(p);
    m_pnPasta->setObjectName(QStringLiteral("PnPasta"));
    auto* lp = new QVBoxLayout(m_pnPasta);
    lp->setContentsMargins(22, 0, 22, 0);
    lp->addWidget(PaginaEntrega::Texto(m_pnPasta, QStringLiteral("Informe o local onde está a declaração:")));
    auto* linha = new QHBoxLayout;
    m_edArquivo = new QLineEdit(m_pnPasta);
    m_edArquivo->setObjectName(QStringLiteral("EdArquivo"));
    // Starts on the search frame's default folder, which PodeAvancar may create.
    m_edArquivo->setText(TFrPesquisaDeclaracoes::PastaPadrao());
    linha->addWidget(m_edArquivo, 1);
    m_btnPasta = new QToolButton(m_pnPasta);
    m_btnPasta->setObjectName(QStringLiteral("BtnPasta"));
    m_btnPasta->setText(QStringLiteral("..."));
    m_btnPasta->setToolTip(QStringLiteral("Procurar pasta"));
    linha->addWidget(m_btnPasta);
    lp->addLayout(linha);
    l->addWidget(m_pnPasta);
    m_pesquisa = new TFrPesquisaDeclaracoes(p);
    l->addWidget(m_pesquisa, 1);
    // Re-layout the title's margins: the page's controls take the whole width.
    if (QWidget* titulo = p->findChild<QWidget*>(QStringLiteral("LbTitulo"))) titulo->setContentsMargins(24, 0, 24, 0);
    // Typing only flags the change; the search reruns when editing ends, through AtualizaPesquisa,
    // which does nothing outside page 2.
    connect(m_edArquivo, &QLineEdit::textEdited, this, [this] { EdArquivoChange(); });
    connect(m_edArquivo, &QLineEdit::editingFinished, this, [this] { AtualizaPesquisa(); });
    connect(m_btnPasta, &QToolButton::clicked, this, [this] { BtnPastaClick(); });
    // Avançar follows the selection: at least one selected declaration is needed to go to page 3.
    m_pesquisa->OnChangeSelection = [this](QObject*) {
      HabilitaAvancar(m_pesquisa->QuantidadeSelecionada > 0);
    };
  }
  {
    QWidget* p = CriaPainel(3);
    p->setObjectName(QStringLiteral("Panel3"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, kTitulo);
    // The hand-over frame; its file list is filled by the search of Procura and its lines are read
    // by PerguntaRecibos.
    m_resultado = new TFrResultTrans(p);
    l->addWidget(m_resultado, 1);
  }
  {
    QWidget* p = CriaPainel(4);
    p->setObjectName(QStringLiteral("Panel4"));
    QVBoxLayout* l = PaginaEntrega::Prepara(p, QStringLiteral("IMPORTANTE"));
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("Para transmissão da Tolv das pessoas jurídicas, exceto para as optantes pelo Regime Especial "
                          "Unificado de Arrecadação de Tributos e Contribuições devidos pelas Microempresas e Empresas "
                          "de Pequeno Porte (Simples Nacional), é obrigatória a assinatura digital da declaração "
                          "mediante utilização de certificado digital válido, inclusive no caso de pessoas jurídicas "
                          "de direito público.")));
    l->addSpacing(8);
    l->addWidget(PaginaEntrega::Texto(
        p, QStringLiteral("Para mais informações sobre o certificado digital, consulte a página da BVD na Internet: "
                          "www.bvd.gov.br.")));
    l->addStretch(1);
  }
}

bool TFoAssistTransmissao::CertificadoMarcado() const { return m_checkCertDigi->isChecked(); }

// All four buttons are reset first and each page then enables its own. On page 3, Voltar stays
// enabled only while the frame has no files, and Cancelar is disabled.
void TFoAssistTransmissao::MostraPagina(int pagina) {
  MostraPainel(pagina);
  SetPaginaAtual(pagina);
  HabilitaVoltar(false);
  HabilitaAvancar(false);
  HabilitaConcluir(false);
  HabilitaCancelar(true);
  switch (pagina) {
    case 1:
      HabilitaAvancar(true);
      setWindowTitle(kTitulo);
      break;
    case 2:
      HabilitaVoltar(true);
      // Back from the result page, the selection still stands.
      HabilitaAvancar(m_pesquisa->QuantidadeSelecionada > 0);
      break;
    case 4:
      HabilitaVoltar(true);
      HabilitaAvancar(true);
      break;
    case 3:
      m_pesquisa->ArquivosSelecionados();
      HabilitaVoltar(m_resultado->GetArquivos().isEmpty());
      HabilitaConcluir(true);
      HabilitaCancelar(false);
      break;
    default: break;
  }
}

// Only leaving page 1 is checked. An empty folder asks the user and goes on only on Sim; a missing
// folder is created only when, after cleanPath, it is the default one; any other missing folder
// shows a notice and keeps the page.
bool TFoAssistTransmissao::PodeAvancar(int indice) {
  if (indice != 1) return true;
  const QString pasta = m_edArquivo->text().trimmed();
  if (pasta.isEmpty())
    return MostraMensagem(TErro::TextoMensagem(Mensagens::kNenhumLocal), kProcurar, kSimNao | kPergunta) ==
           ResultadoMensagem::Sim;
  if (QDir(pasta).exists()) return true;
  if (QDir::cleanPath(pasta) == QDir::cleanPath(TFrPesquisaDeclaracoes::PastaPadrao())) {
    QDir().mkpath(pasta);
    return true;
  }
  ExibeMensagem(TErro::TextoMensagem(Mensagens::kLocalInvalido), TipoMensagem::Informacao);
  return false;
}

bool TFoAssistTransmissao::ProcessaPasso(int passo) {
  switch (passo) {
    case 2:
      Procura();
      return true;
    case 3:
      // The hand-over runs on entering page 3, so the buttons are set again afterwards from its
      // outcome.
      m_resultado->Transmite();
      // The hand-over ran: the result page's buttons stand as MostraPagina left them.
      HabilitaVoltar(m_resultado->GetArquivos().isEmpty());
      HabilitaConcluir(true);
      HabilitaCancelar(false);
      return true;
    default: return true;
  }
}

// Voltar is off while searching and back on afterwards. The search is type 0 without receipts, and
// its results go into the result frame's file list. When nothing ends selected, Avançar and
// Concluir stay off.
void TFoAssistTransmissao::Procura() {
  HabilitaVoltar(false);
  m_pesquisa->Pasta = m_edArquivo->text().trimmed();
  m_pesquisa->SetTipoPesquisa(0);
  m_pesquisa->ComRecibo = false;
  m_pesquisa->ProcuraDeclaracoes(&m_resultado->GetArquivos());
  // The folder just searched counts as unchanged until it is edited again.
  m_pastaAlterada = false;
  m_pesquisa->SetMostraRecibo(false);
  if (m_pesquisa->QuantidadeSelecionada == 0) {
    HabilitaAvancar(false);
    HabilitaConcluir(false);
  }
  m_pesquisa->Grade()->setFocus();
  HabilitaVoltar(true);
}

void TFoAssistTransmissao::EdArquivoChange() { m_pastaAlterada = true; }

void TFoAssistTransmissao::BtnPastaClick() {
  QString escolhida;
  // A cancelled dialog or an empty choice clears the flag, so AtualizaPesquisa searches again only
  // when it falls back to the default folder.
  if (TZUQFolderDialogBox::Execute(m_edArquivo->text().trimmed(), escolhida) && !escolhida.isEmpty()) {
    m_edArquivo->setText(escolhida);
    m_pastaAlterada = true;
  } else {
    m_pastaAlterada = false;
  }
  AtualizaPesquisa();
}

// A missing or empty folder offers the default one, which counts as a change. The search reruns
// only when the folder changed and differs from the one last searched, both sides compared after
// ComBarraFinal.
void TFoAssistTransmissao::AtualizaPesquisa() {
  if (PaginaAtual() != 2) return;
  const QString pasta = m_edArquivo->text().trimmed();
  if ((pasta.isEmpty() || !QDir(pasta).exists()) &&
      MostraMensagem(QStringLiteral("Local inválido ou não informado. Procurar no local padrão do sistema?"), kProcurar,
                     kSimNao | kPergunta) == ResultadoMensagem::Sim) {
    m_edArquivo->setText(TFrPesquisaDeclaracoes::PastaPadrao());
    m_pastaAlterada = true;
  }
  if (m_pastaAlterada && ComBarraFinal(m_edArquivo->text().trimmed()) != ComBarraFinal(m_pesquisa->Pasta.trimmed())) {
    Procura();
  }
  m_pastaAlterada = false;
}

// The receipts are offered before the frame is cleared, since PerguntaRecibos reads the frame's
// lines.
void TFoAssistTransmissao::done(int resultado) {
  PerguntaRecibos();
  m_pesquisa->LimpaSelecao();
  m_resultado->Limpa();
  TFormAssistNovo::done(resultado);
}

void TFoAssistTransmissao::PerguntaRecibos() {
  // Asked once per wizard, and only when the frame reports receipts to print.
  if (m_perguntou || !m_resultado->ImprimeRecibos()) return;
  m_perguntou = true;
  if (ExibeMensagem(QStringLiteral("Deseja imprimir o(s) recibo(s) de entrega?"), TipoMensagem::Confirmacao) !=
      ResultadoMensagem::Sim)
    return;
  // The receipts that the transmission program wrote beside the files it took.
  QStringList recibos;
  for (const QString& linha : m_resultado->Linhas()) {
    // Only lines starting with "20" or "40" are used, and the two-character prefix is dropped to
    // get the path, e.g. "20D:/decl/a.dec" gives "D:/decl/a.dec".
    if (!linha.startsWith(u"20") && !linha.startsWith(u"40")) continue;
    const QString recibo = ArquivoDeclaracao::ReciboAoLado(linha.mid(2));
    if (!recibo.isEmpty()) recibos << recibo;
  }
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  // When the program has no receipt entry point, the user gets an unavailability notice instead.
  if (entradas.recibos) entradas.recibos(recibos, false, QString(), ExibeAviso);
  else AvisaIndisponivel(QStringLiteral("Recibo de entrega"));
}

void TFoAssistTransmissao::showEvent(QShowEvent* evento) {
  TFormAssistNovo::showEvent(evento);
  FormShow();
}

// Centred over the owner on the first show only, so later shows keep wherever the user moved it.
void TFoAssistTransmissao::FormShow() {
  if (m_posicionado) return;
  m_posicionado = true;
  if (QWidget* dono = parentWidget()) {
    const QPoint centro = dono->mapToGlobal(dono->rect().center());
    move(centro - QPoint(width() / 2, height() / 2));
  }
}

// Runs modally; the wizard lives on the stack and is destroyed when exec returns.
void ExecutaTransmissao(QWidget* dono) {
  TFoAssistTransmissao assistente(dono);
  assistente.exec();
}
