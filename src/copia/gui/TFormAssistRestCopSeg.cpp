/*
 * Runs the restore wizard: the user picks the whole database or one declaration, names a backup
 * archive, and the wizard extracts it, may ask before replacing existing declarations, then
 * updates the data files. Each page gets an EstadoRCS whose Entra runs ProcessaPasso for that page
 * and marks an error when it returns false; its TrataEvento then picks the next page from the page
 * and that error flag. The pages run 1 choice, 2 file, 3 extraction, 6 confirmation, 7 update, and
 * end on 4 success or 5 failure. The RestauracaoCopia built in step 3 carries the extracted
 * archive to step 7, and m_codigo with m_motivo carry the outcome to page 5's text.
 */
#include "copia/gui/TFormAssistRestCopSeg.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include <sys/stat.h>

#include "controles/TTolvButton.h"
#include "controles/TZUQOpenDialogBox.h"
#include "copia/NomesCopia.h"
#include "copia/gui/PaginaCopia.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

// Help context of the wizard's buttons; kAjudaArquivo goes on page 2's edit as its HelpContext
// property.
constexpr int kAjuda = 11090;
constexpr int kAjudaArquivo = 11091;
const QString kTitulo = QStringLiteral("Restauração de cópia de segurança");

// Looked at from its folder's descriptor, as the backups' folder is every user's: what stands under
// the name itself, never what a link leads to.
bool EhPasta(const QString& caminho) { return !caminho.isEmpty() && PastaSegura(caminho).Aberta(); }
// True only for a regular file: the final name is looked up through its parent folder, so a
// folder, a missing name or an empty path gives false.
bool ArquivoComum(const QString& caminho) {
  if (caminho.isEmpty()) return false;
  const std::optional<struct stat> info = PastaSegura(PastaSegura::PastaDe(caminho)).Estado(PastaSegura::NomeDe(caminho));
  return info && S_ISREG(info->st_mode);
}

// The state behind each page: it runs that page's step on entry and chooses the following page
// when an event arrives.
class EstadoRCS : public TEstadoNovo {
 public:
  EstadoRCS(TFormAssistNovo* dono, int pagina, TFormAssistRestCopSeg* assistente)
      : TEstadoNovo(dono, pagina), m_assistente(assistente) {}

  // A false step sets the error flag that SemErro reads in TrataEvento, which sends pages 3 and 7
  // to the failure page 5.
  void Entra() override {
    if (m_assistente->ProcessaPasso(Pagina())) return;
    m_assistente->MarcaErro(true);
  }

  bool TrataEvento(int evento) override {
    // Cancelar always routes to cancellation, whatever the page.
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    switch (Pagina()) {
      case 1:
        SetProximo(2);
        return evento == EventoAssistente::Concluir;
      case 2:
        SetProximo(3);
        return true;
      // After extraction: an error goes to 5; with FalhasBanco::Declaracao() the wizard goes
      // straight to the update page 7; a whole-database restore over a non-empty database stops
      // first at confirmation page 6.
      case 3:
        if (!SemErro()) {
          SetProximo(5);
          return false;
        }
        if (FalhasBanco::Declaracao()) {
          SetProximo(7);
          return false;
        }
        if (m_assistente->RestauraBase() && m_assistente->QuantidadeAtual() > 0) {
          SetProximo(6);
          return false;
        }
        SetProximo(7);
        return true;
      case 6:
        SetProximo(7);
        return true;
      case 7:
        // Ends on success page 4, or on failure page 5 when the update step returned false.
        SetProximo(SemErro() ? 4 : 5);
        return false;
      // Pages 4 and 5 close the wizard.
      default:
        SetProximo(RotaAssistente::Conclui);
        return false;
    }
  }

 private:
  TFormAssistRestCopSeg* m_assistente;
};

}  // namespace

// criaPaginas runs before the states are made because every step reaches the widgets it creates.
TFormAssistRestCopSeg::TFormAssistRestCopSeg(QWidget* dono) : TFormAssistNovo(dono) {
  setObjectName(QStringLiteral("FormAssistRestCopSeg"));
  setWindowTitle(kTitulo);
  resize(600, 420);
  criaPaginas();
  // One state for each of the seven pages.
  for (int p = 1; p <= 7; ++p) CriaEstado<EstadoRCS>(p, this);
  m_lembrados = NomesCopia::LeLembrados(ConfiguracoesTolv::AssistenteCopia::Restauracao);
  // Only the name part of the remembered archive is handed to the open dialog.
  TZUQOpenDialogBox::Novo()->SetFileName(NomesCopia::SeparaCaminho(m_lembrados.arqDefault).second);
  DefineAjudaBotoes(kAjuda);
  ExecutaEstado();
}

TFormAssistRestCopSeg::~TFormAssistRestCopSeg() = default;

// Panels are built in the order 1, 2, 3, 6, 7, 4, 5; the panel number, not the order, is what
// MostraPagina and the states use.
void TFormAssistRestCopSeg::criaPaginas() {
  {
    QWidget* p = CriaPainel(1);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("A restauração substitui os dados anteriores.")));
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("Não utilize cópia de segurança gravada pelos programas de anos anteriores.")));
    l->addSpacing(6);
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("Escolha a opção desejada:")));
    m_rbCopBanco = new QRadioButton(QStringLiteral("Restauração de Cópia de Segurança do Banco de Dados"), p);
    m_rbCopBanco->setObjectName(QStringLiteral("RBCopBanco"));
    m_rbCopBanco->setChecked(true);
    m_rbCopDec = new QRadioButton(QStringLiteral("Restauração de Cópia de Segurança de uma Declaração"), p);
    m_rbCopDec->setObjectName(QStringLiteral("RBCopDec"));
    l->addWidget(m_rbCopBanco);
    l->addWidget(m_rbCopDec);
    l->addStretch(1);
    for (QRadioButton* rb : {m_rbCopBanco, m_rbCopDec})
      connect(rb, &QRadioButton::clicked, this, [this] { HabilitaAvancar(true); });
  }
  {
    QWidget* p = CriaPainel(2);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    const PaginaCopia::LinhaArquivo arquivo = PaginaCopia::Arquivo(p, l);
    m_edArquivo = arquivo.edit;
    m_btnProcurar = arquivo.procurar;
    m_edArquivo->setProperty("HelpContext", kAjudaArquivo);
    // Typing enables Avançar only while page 2 is shown, and only for a non-empty name.
    connect(m_edArquivo, &QLineEdit::textChanged, this, [this](const QString& t) {
      if (PaginaAtual() == 2) HabilitaAvancar(!t.isEmpty());
    });
    // Keeps the file name on failure page 5 in step with what was typed.
    connect(m_edArquivo, &QLineEdit::editingFinished, this, [this] { DefineNomeArquivo(); });
    connect(m_btnProcurar, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { BtnProcurarClick(); }); });
  }
  {
    QWidget* p = CriaPainel(3);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    m_rotuloDescompressao = PaginaCopia::Texto(p, QString(), "Label2");
    l->addWidget(m_rotuloDescompressao);
    m_gaugeTotal = PaginaCopia::Progresso(p, "GaugeTotal");
    l->addWidget(m_gaugeTotal);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(6);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    m_rotuloConfirmacao = PaginaCopia::Texto(p, QString(), "Label9");
    l->addWidget(m_rotuloConfirmacao);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(7);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("Atualizando arquivos de dados...")));
    m_barraAtualizacao = PaginaCopia::Progresso(p, "Gauge2");
    l->addWidget(m_barraAtualizacao);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(4);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("Restauração de cópia de segurança efetuada com sucesso.")));
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(5);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    m_rotuloFalha = PaginaCopia::Texto(p, QString(), "Label4");
    m_rotuloArquivo = PaginaCopia::Texto(p, QString(), "Label3");
    l->addWidget(m_rotuloFalha);
    l->addSpacing(8);
    l->addWidget(m_rotuloArquivo);
    l->addStretch(1);
  }
}

bool TFormAssistRestCopSeg::RestauraBase() const { return m_rbCopBanco->isChecked(); }

// Page 5's second label; PassoRestauracao overwrites it with the message of a conflict.
void TFormAssistRestCopSeg::DefineNomeArquivo() {
  m_rotuloArquivo->setText(QStringLiteral("Nome do arquivo: ") + m_edArquivo->text());
}

void TFormAssistRestCopSeg::VerificaIndice() {
  // Over an unusable index only the whole database can come back.
  const bool usavel = !FalhasBanco::Indice();
  m_rbCopDec->setEnabled(usavel);
  if (!usavel) m_rbCopBanco->setChecked(true);
}

// Every page starts with only Cancelar enabled; each case then turns on the buttons it needs.
void TFormAssistRestCopSeg::MostraPagina(int pagina) {
  MostraPainel(pagina);
  HabilitaCancelar(true);
  HabilitaVoltar(false);
  HabilitaAvancar(false);
  HabilitaConcluir(false);
  switch (pagina) {
    case 1:
      VerificaIndice();
      HabilitaAvancar(true);
      setWindowTitle(kTitulo);
      break;
    case 2:
      m_edArquivo->setFocus();
      HabilitaVoltar(true);
      HabilitaAvancar(!m_edArquivo->text().isEmpty());
      break;
    case 4:
      HabilitaCancelar(false);
      HabilitaConcluir(true);
      break;
    case 5: {
      HabilitaCancelar(false);
      HabilitaConcluir(true);
      // The first match wins: a missing archive, then code 0 from extraction, 1 from restoration,
      // any other code as cancelled. Example: code 1 with reason "x" gives the restoration error,
      // a blank line, then "x".
      QString texto;
      if (!ArquivoComum(m_arquivo))
        texto = QStringLiteral("Cópia de segurança não localizada, verifique o diretório e o nome informados");
      else if (m_codigo == 0)
        texto = QStringLiteral("Houve um erro na descompressão do arquivo de cópia de segurança.");
      else if (m_codigo == 1)
        texto = QStringLiteral("Houve um erro na restauração de cópia de segurança.");
      else
        texto = QStringLiteral("Restauração da cópia de segurança cancelada.");
      // A conflict's reason is left out here because PassoRestauracao already put it in the file
      // label below.
      if (!m_motivo.isEmpty() && m_codigo != RestauracaoCopia::kConflito) texto += QStringLiteral("\n\n") + m_motivo;
      m_rotuloFalha->setText(texto);
      break;
    }
    case 6:
      m_rotuloConfirmacao->setText(NomesCopia::TextoConfirmacao(m_quantidadeAtual, m_quantidadeArquivo));
      HabilitaAvancar(true);
      break;
  }
}

bool TFormAssistRestCopSeg::PodeAvancar(int indice) {
  // Only leaving page 2 is checked; every other page may always advance.
  if (indice != 2) return true;
  if (!ConfereArquivoCopia()) return false;
  DefineNomeArquivo();
  // For one declaration already in the database, the user must answer Sim to go on.
  if (!RestauraBase() && RestauracaoCopia::DeclaracaoJaConsta(m_arquivo))
    return MostraMensagem(QStringLiteral("Esta declaração já consta no banco, deseja sobrescrevê-la?"),
                          QStringLiteral("Restaurar"), 36) == ResultadoMensagem::Sim;
  return true;
}

bool TFormAssistRestCopSeg::ConfereArquivoCopia() {
  const RestauracaoCopia::Arquivo a = RestauracaoCopia::ConfereArquivo(m_edArquivo->text());
  // An empty name is refused silently, only by disabling Avançar.
  if (a.vazio) {
    HabilitaAvancar(false);
    return false;
  }
  if (!a.aceito()) {
    ExibeMensagem(a.recusa, TipoMensagem::Erro);
    // A missing folder clears the edit and brings the remembered folder back to its saved setting.
    if (a.pastaFalta) {
      m_edArquivo->clear();
      m_lembrados.dirDefault = NomesCopia::LeLembrados(ConfiguracoesTolv::AssistenteCopia::Restauracao).dirDefault;
    }
    return false;
  }
  // An accepted archive sets m_arquivo, the path that extraction and page 5 use.
  m_lembrados.dirDefault = RemoveBarraFinal(a.pasta);
  m_arquivo = a.caminho;
  return true;
}

void TFormAssistRestCopSeg::BtnProcurarClick() {
  TZUQOpenDialogBox* dialogo = TZUQOpenDialogBox::Instancia();
  const QString texto = m_edArquivo->text().trimmed();
  // Typed text that is a folder is used whole; otherwise its folder part is taken. Example:
  // "/a/b/c.cmp" gives "/a/b".
  const QString pastaTexto = EhPasta(texto) ? texto : NomesCopia::SeparaCaminho(texto).first;
  // Initial folder in order of preference: the typed folder, the remembered folder, the program's
  // folder.
  dialogo->SetInitialDir(!texto.isEmpty() && EhPasta(pastaTexto) ? pastaTexto
                         : EhPasta(m_lembrados.dirDefault)        ? m_lembrados.dirDefault
                                                                  : DiretorioPrograma());
  dialogo->SetFilter(RestauraBase() ? QStringLiteral("Cópias de segurança da base de dados (*.cmp)")
                                    : QStringLiteral("Cópias de segurança de declaração (*.dbk)"));
  dialogo->SetFilterIndex(1);
  // A typed folder leaves the file name empty; otherwise its name part is proposed.
  dialogo->SetFileName(EhPasta(texto) ? QString() : NomesCopia::SeparaCaminho(texto).second);
  if (dialogo->Execute()) m_edArquivo->setText(dialogo->FileName());
  // Runs even when the dialog was cancelled, so a name typed before is still remembered and shown.
  if (!m_edArquivo->text().isEmpty()) {
    const auto [pasta, nome] = NomesCopia::SeparaCaminho(m_edArquivo->text());
    m_lembrados.dirDefault = RemoveBarraFinal(pasta);
    m_lembrados.arqDefault = nome;
    DefineNomeArquivo();
    if (PaginaAtual() == 2) HabilitaAvancar(true);
  }
}

// Steps 4, 5 and 6 have no work and always succeed.
bool TFormAssistRestCopSeg::ProcessaPasso(int passo) {
  switch (passo) {
    case 1:
      VerificaIndice();
      // Going back to page 1 drops the name typed for the earlier choice.
      m_edArquivo->clear();
      return true;
    case 2:
      PassoArquivo();
      return true;
    case 3:
      return PassoExtracao();
    case 7:
      return PassoRestauracao();
  }
  return true;
}

void TFormAssistRestCopSeg::PassoArquivo() {
  VerificaIndice();
  TZUQOpenDialogBox* dialogo = TZUQOpenDialogBox::Instancia();
  const QString texto = m_edArquivo->text().trimmed();
  // A proposal is made for one declaration, for an empty name, or when the typed text holds the
  // declaration extension without its first character, which does not suit a whole-database
  // restore.
  const bool propoe = !RestauraBase() || texto.isEmpty() || texto.contains(NomesCopia::kExtensaoDeclaracao.mid(1), Qt::CaseInsensitive);
  if (propoe) {
    if (!RestauraBase()) dialogo->SetFileName(QString());
    if (!m_lembrados.dirUltimo.isEmpty()) {
      dialogo->SetFileName(m_lembrados.arqUltimo);
      m_arquivo = JuntaCaminho(m_lembrados.dirUltimo, m_lembrados.arqUltimo);
      // One declaration: the folder only; the user picks the declaration's archive in it.
      m_edArquivo->setText(RestauraBase() ? m_arquivo : m_lembrados.dirUltimo);
    }
  }
  // A remembered folder that is no longer a folder clears both it and the edit.
  if (!EhPasta(m_lembrados.dirDefault)) {
    m_edArquivo->clear();
    m_lembrados.dirDefault.clear();
  }
  HabilitaAvancar(!m_edArquivo->text().isEmpty());
}

bool TFormAssistRestCopSeg::PassoExtracao() {
  m_gaugeTotal->setRange(0, 100);
  m_gaugeTotal->setValue(0);
  m_rotuloDescompressao->setText(QStringLiteral("Descompactando cópia de segurança..."));
  // Reset so a new attempt after going back does not show the previous outcome.
  m_codigo = 0;
  m_motivo.clear();
  // A fresh restoration of the chosen kind replaces any from an earlier pass.
  m_restauracao = std::make_unique<RestauracaoCopia>(RestauraBase() ? RestauracaoCopia::Tipo::Base
                                                                    : RestauracaoCopia::Tipo::Declaracao);
  RestauracaoCopia::Resultado r;
  try {
    // Processing events during the progress lets Cancelar reach CancelBtnClick while extraction
    // runs.
    r = m_restauracao->Extrai(m_arquivo, [this](int p) {
      m_gaugeTotal->setValue(p);
      PaginaCopia::ProcessaEventos();
    });
  } catch (const std::exception& e) {
    m_restauracao->Limpa();
    // An exception counts as code 0, so page 5 reports a decompression error with the exception
    // text.
    r = {0, false, QString::fromLocal8Bit(e.what())};
  }
  m_codigo = r.codigo;
  m_motivo = r.mensagem;
  if (!r.ok) return false;
  m_gaugeTotal->setValue(100);
  // The two counts feed page 6's text and the routing to it; they are read only for a
  // whole-database restore.
  if (RestauraBase()) {
    m_quantidadeAtual = RestauracaoCopia::QuantidadeAtual();
    m_quantidadeArquivo = m_restauracao->QuantidadeArquivo();
  }
  return true;
}

bool TFormAssistRestCopSeg::PassoRestauracao() {
  if (!m_restauracao) return false;
  // One more than the file count, at least 1. Example: 3 files give 0..4; 0 files give 0..1, not a
  // 0..0 range.
  m_barraAtualizacao->setRange(0, std::max(1, m_restauracao->QuantidadeArquivo() + 1));
  m_barraAtualizacao->setValue(0);
  RestauracaoCopia::Resultado r;
  try {
    r = RestauraBase() ? m_restauracao->RestauraBase([this] {
                           m_barraAtualizacao->setValue(m_barraAtualizacao->value() + 1);
                           PaginaCopia::ProcessaEventos();
                         })
                       : m_restauracao->RestauraDeclaracao();
  } catch (const std::exception& e) {
    m_restauracao->Limpa();
    // An exception counts as code 1, reported on page 5 as a restoration error.
    r = {1, false, QString::fromLocal8Bit(e.what())};
  }
  m_codigo = r.codigo;
  m_motivo = r.mensagem;
  if (r.codigo == RestauracaoCopia::kConflito) m_rotuloArquivo->setText(r.mensagem);
  // Filled to the end whatever the outcome.
  m_barraAtualizacao->setValue(m_barraAtualizacao->maximum());
  return r.ok;
}

void TFormAssistRestCopSeg::CancelBtnClick() {
  // Only while index 3 is current is the running restoration asked to stop; the base class then
  // closes as cancelled.
  if (IndiceAtual() == 3 && m_restauracao) m_restauracao->Cancela();
  TFormAssistNovo::CancelBtnClick();
}

// Runs the wizard modally over `dono`; true only when it ends accepted.
bool ExecutaRestauracaoCopia(QWidget* dono) {
  TFormAssistRestCopSeg assistente(dono);
  return assistente.exec() == QDialog::Accepted;
}
