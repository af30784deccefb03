/*
 * Drives the backup wizard, whose seven pages are each a state (EstadoCS). A state's Entra runs
 * ProcessaPasso for its page, and its TrataEvento picks the next page. The route is 1 (whole
 * database or one declaration), then 7 (choose the declaration, only for one declaration), then 2
 * (archive name, checked by ConfereDestino before leaving), then 3 (floppy count, only for a
 * floppy), then 4 (compression), ending on 5 after success or 6 after a failure or cancel.
 * m_lembrados carries the remembered folders and names, which page 5 writes back for a database
 * copy.
 */
#include "copia/gui/TFormAssistCopSeg.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "controles/AreaTrabalho.h"
#include "controles/PaletaTolv.h"
#include "controles/TGradeDeclaracoes.h"
#include "controles/TTolvButton.h"
#include "controles/TZUQSaveDialogBox.h"
#include "copia/DeclaracoesCopia.h"
#include "copia/NomesCopia.h"
#include "copia/gui/PaginaCopia.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/configuracao/RegistroTolv.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Unidades.h"

namespace {

// kAjuda is set on the wizard's buttons, and kAjudaLista on the declaration list page.
constexpr int kAjuda = 11090;
constexpr int kAjudaLista = 12600;
const QString kTitulo = QStringLiteral("Gravação de cópia de segurança");
const QString kCaminhoInvalido = QStringLiteral("O caminho selecionado não é válido");

void Erro(const QString& texto) { ExibeMensagem(texto, TipoMensagem::Erro); }

// One state per page; the page number decides both what entering the page does and where each
// event leads.
class EstadoCS : public TEstadoNovo {
 public:
  EstadoCS(TFormAssistNovo* dono, int pagina, TFormAssistCopSeg* assistente)
      : TEstadoNovo(dono, pagina), m_assistente(assistente) {}

  void Entra() override {
    const bool ok = m_assistente->ProcessaPasso(Pagina());
    // A failed compression marks the error and sets page 6 as the next page, without waiting for
    // an event.
    if (Pagina() == 4 && !ok) {
      m_assistente->MarcaErro(true);
      SetProximo(6);
    }
  }

  bool TrataEvento(int evento) override {
    // Cancel always leads out through the cancel route, whatever the page.
    if (evento == EventoAssistente::Cancelar) {
      SetProximo(RotaAssistente::Cancela);
      return false;
    }
    const bool concluir = evento == EventoAssistente::Concluir;
    switch (Pagina()) {
      case 1:
        // A database copy skips the declaration list and goes from page 1 straight to 2; a
        // one-declaration copy goes to page 7 first.
        SetProximo(m_assistente->CopiaBase() ? 2 : 7);
        return concluir;
      case 7:
        SetProximo(2);
        return concluir;
      case 2:
        // The floppy page 3 comes only when the destination is a floppy; otherwise page 2 leads
        // straight to compression.
        SetProximo(m_assistente->Disquete() ? 3 : 4);
        return !(m_assistente->Disquete() && !concluir);
      case 3:
        SetProximo(4);
        return true;
      case 4:
        // Page 4 leads to the success page 5 or the error page 6, depending on whether an error
        // was marked.
        SetProximo(SemErro() ? 5 : 6);
        return false;
      case 5:
        SetProximo(RotaAssistente::Conclui);
        return false;
      default:
        // Page 6, like any page not listed, leaves by the cancel route.
        SetProximo(RotaAssistente::Cancela);
        return false;
    }
  }

 private:
  TFormAssistCopSeg* m_assistente;
};

}  // namespace

TFormAssistCopSeg::TFormAssistCopSeg(QWidget* dono) : TFormAssistNovo(dono) {
  setObjectName(QStringLiteral("FormAssistCopSeg"));
  setWindowTitle(kTitulo);
  resize(600, 420);
  criaPaginas();
  // One state for each of pages 1 to 7, created after the panels they show.
  for (int p = 1; p <= 7; ++p) CriaEstado<EstadoCS>(p, this);

  m_lembrados = NomesCopia::LeLembrados(ConfiguracoesTolv::AssistenteCopia::Copia);
  TZUQSaveDialogBox* dialogo = TZUQSaveDialogBox::Novo();
  // The save dialog starts with the remembered default file name, and the destination with the
  // default folder and name.
  dialogo->SetFileName(m_lembrados.arqDefault);
  m_destino = JuntaCaminho(m_lembrados.dirDefault, m_lembrados.arqDefault);
  DefineAjudaBotoes(kAjuda);
  // Enters the first state only once the pages, the states and the remembered names are ready.
  ExecutaEstado();
}

TFormAssistCopSeg::~TFormAssistCopSeg() = default;

void TFormAssistCopSeg::criaPaginas() {
  {
    QWidget* p = CriaPainel(1);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("Escolha a opção desejada:")));
    m_rbCopBanco = new QRadioButton(QStringLiteral("Cópia de Segurança do Banco de Dados"), p);
    m_rbCopBanco->setObjectName(QStringLiteral("RBCopBanco"));
    m_rbCopBanco->setChecked(true);
    m_rbCopDec = new QRadioButton(QStringLiteral("Cópia de Segurança de uma Declaração"), p);
    m_rbCopDec->setObjectName(QStringLiteral("RBCopDec"));
    l->addSpacing(8);
    l->addWidget(m_rbCopBanco);
    l->addWidget(m_rbCopDec);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(7);
    p->setProperty("HelpContext", kAjudaLista);
    QVBoxLayout* l = PaginaCopia::Prepara(p, QStringLiteral("Escolha a declaração"));
    auto* filtros = new QGridLayout;
    filtros->setHorizontalSpacing(8);
    // Filter edits for page 7, each limited in length: 14 characters for CPF/CNPJ, 150 for the
    // name and 4 for the year.
    auto edit = [p](const char* nome, int maximo) {
      auto* e = new QLineEdit(p);
      e->setObjectName(QString::fromLatin1(nome));
      e->setMaxLength(maximo);
      return e;
    };
    m_edtCPFCNPJ = edit("edtCPFCNPJ", 14);
    m_edtNome = edit("edtNome", 150);
    m_edtAnoCalendario = edit("edtAnoCalendario", 4);
    // One digits-only validator, owned by the panel, is shared by the CPF/CNPJ edit and the year
    // edit.
    const auto* digitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), p);
    m_edtCPFCNPJ->setValidator(digitos);
    m_edtAnoCalendario->setValidator(digitos);
    filtros->addWidget(new QLabel(QStringLiteral("CPF/CNPJ"), p), 0, 0);
    filtros->addWidget(new QLabel(QStringLiteral("Nome/Nome empresarial"), p), 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Ano"), p), 0, 2);
    filtros->addWidget(m_edtCPFCNPJ, 1, 0);
    filtros->addWidget(m_edtNome, 1, 1);
    filtros->addWidget(m_edtAnoCalendario, 1, 2);
    filtros->setColumnStretch(1, 1);
    m_edtCPFCNPJ->setFixedWidth(130);
    m_edtAnoCalendario->setFixedWidth(50);
    l->addLayout(filtros);
    m_grade = new TGradeDeclaracoes(p);
    l->addWidget(m_grade, 1);
    // Each filter edit tells FiltraDeclaracoes which field changed: 0 for CPF/CNPJ, 1 for the
    // name, 2 for the year.
    connect(m_edtCPFCNPJ, &QLineEdit::textEdited, this, [this] { GuardaEventos::executa([this] { FiltraDeclaracoes(0); }); });
    connect(m_edtNome, &QLineEdit::textEdited, this, [this] { GuardaEventos::executa([this] { FiltraDeclaracoes(1); }); });
    connect(m_edtAnoCalendario, &QLineEdit::textEdited, this, [this] { GuardaEventos::executa([this] { FiltraDeclaracoes(2); }); });
    // A double click on a row acts as Avançar.
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { guardado(&TFormAssistBase::BtnAvancarClick); });
  }
  {
    QWidget* p = CriaPainel(2);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    const PaginaCopia::LinhaArquivo arquivo = PaginaCopia::Arquivo(p, l);
    m_edArquivo = arquivo.edit;
    m_btnProcurar = arquivo.procurar;
    // While page 2 shows, Avançar follows the edit: it is on only when the trimmed text is not
    // empty, so text of only spaces keeps it off.
    connect(m_edArquivo, &QLineEdit::textChanged, this,
            [this](const QString& t) { if (PaginaAtual() == 2) HabilitaAvancar(!t.trimmed().isEmpty()); });
    connect(m_btnProcurar, &TTolvButton::clicked, this, [this] { GuardaEventos::executa([this] { BtnProcurarClick(); }); });
  }
  {
    QWidget* p = CriaPainel(3);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    m_rotuloDisquetes = PaginaCopia::Texto(p, QString(), "Label5");
    l->addWidget(m_rotuloDisquetes);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(4);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    l->addWidget(PaginaCopia::Texto(p, QStringLiteral("Progresso da compressão")));
    m_gaugeTotal = PaginaCopia::Progresso(p, "GaugeTotal");
    l->addWidget(m_gaugeTotal);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(5);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    m_rotuloSucesso = PaginaCopia::Texto(p, QString(), "Label7");
    l->addWidget(m_rotuloSucesso);
    l->addStretch(1);
  }
  {
    QWidget* p = CriaPainel(6);
    QVBoxLayout* l = PaginaCopia::Prepara(p, kTitulo);
    m_rotuloErro = PaginaCopia::Texto(p, QStringLiteral("Houve um erro na geração de sua cópia de segurança."), "Label1");
    l->addWidget(m_rotuloErro);
    l->addStretch(1);
  }
}

bool TFormAssistCopSeg::CopiaBase() const { return m_rbCopBanco->isChecked(); }

const LinhaDeclaracao* TFormAssistCopSeg::DeclaracaoEscolhida() const { return m_grade->Selecionada(); }

QString TFormAssistCopSeg::NomePadraoDeclaracao() const {
  const LinhaDeclaracao* d = DeclaracaoEscolhida();
  return d ? NomesCopia::NomeCopiaDeclaracao(d->numeroBase, d->ano) : QString();
}

void TFormAssistCopSeg::MostraPagina(int pagina) {
  MostraPainel(pagina);
  switch (pagina) {
    case 1:
      HabilitaVoltar(false);
      HabilitaAvancar(true);
      HabilitaConcluir(false);
      HabilitaCancelar(true);
      setWindowTitle(kTitulo);
      // Focus goes to the checked option on the next pass of the event loop, after the page is
      // shown.
      QTimer::singleShot(0, this, [this] { (m_rbCopBanco->isChecked() ? m_rbCopBanco : m_rbCopDec)->setFocus(); });
      break;
    case 2:
      HabilitaVoltar(true);
      HabilitaAvancar(!m_edArquivo->text().trimmed().isEmpty());
      HabilitaConcluir(false);
      HabilitaCancelar(true);
      m_edArquivo->setFocus();
      break;
    case 3: {
      HabilitaVoltar(true);
      HabilitaCancelar(true);
      // The count comes from the total size of the files listed when page 2 was entered.
      const int disquetes = NomesCopia::QuantidadeDisquetes(m_tamanhoTotal);
      // Exactly one floppy gets the singular text; any other count gets the plural text with the
      // number.
      m_rotuloDisquetes->setText(disquetes == 1
                                    ? QStringLiteral("Você precisará aproximadamente de um disquete vazio para efetuar a cópia de "
                                                     "segurança. Certifique-se de que o mesmo esteja inserido na unidade selecionada")
                                    : QStringLiteral("Você precisará aproximadamente de até %1 disquetes vazios para efetuar a cópia "
                                                     "de segurança. Insira o primeiro na unidade selecionada")
                                          .arg(disquetes));
      break;
    }
    case 4:
      HabilitaVoltar(false);
      HabilitaAvancar(false);
      HabilitaConcluir(false);
      HabilitaCancelar(true);
      break;
    case 5:
      HabilitaVoltar(false);
      HabilitaAvancar(false);
      HabilitaConcluir(true);
      HabilitaCancelar(false);
      // A floppy copy asks the user to label the disks; any other copy shows the destination path
      // with native separators.
      m_rotuloSucesso->setText(m_disquete ? QStringLiteral("Cópia de segurança efetuada com sucesso. Etiquete o(s) disquete(s) e "
                                                          "guarde-o(s) em lugar seguro.")
                                         : QStringLiteral("Cópia de segurança efetuada com sucesso.\n\n\nA cópia de segurança "
                                                          "foi gravada em:\n") +
                                               QDir::toNativeSeparators(m_destino));
      break;
    case 6:
      // A cancel shows its own text. A failure shows the generic text, followed by the reason when
      // there is one.
      if (m_codigo == compressao::Cancelado) {
        m_rotuloErro->setText(QStringLiteral("A geração da cópia de segurança foi cancelada."));
      } else {
        QString texto = QStringLiteral("Houve um erro na geração de sua cópia de segurança.");
        if (!m_motivo.isEmpty()) texto += QStringLiteral("\n\n") + m_motivo;
        m_rotuloErro->setText(texto);
        // A plain failure code also tells the user that the path is not valid, and builds the file
        // list again.
        if (m_codigo == compressao::Falhou) {
          Erro(kCaminhoInvalido + u'.');
          PassoLista();
        }
      }
      // After the list: filling the file name would offer Avançar again.
      HabilitaVoltar(false);
      HabilitaAvancar(false);
      HabilitaConcluir(true);
      HabilitaCancelar(false);
      break;
    case 7:
      HabilitaVoltar(true);
      HabilitaAvancar(true);
      HabilitaConcluir(false);
      HabilitaCancelar(true);
      // On re-entry, a CPF/CNPJ typed earlier filters the list again.
      if (!m_edtCPFCNPJ->text().isEmpty()) FiltraDeclaracoes(0);
      break;
  }
}

// Moving forward from page 2 requires the destination to be accepted; every other page may
// advance.
bool TFormAssistCopSeg::PodeAvancar(int indice) { return indice != 2 || ConfereDestino(); }

bool TFormAssistCopSeg::ProcessaPasso(int passo) {
  switch (passo) {
    // On entry, page 2 lists the files, page 4 compresses (its result decides the route), page 5
    // saves the remembered names and page 7 loads the declarations; the other pages do nothing.
    case 2: PassoLista(); return true;
    case 4: return PassoCompressao();
    case 5: PassoConfiguracoes(); return true;
    case 7: PassoDeclaracoes(); return true;
  }
  return true;
}

void TFormAssistCopSeg::CancelBtnClick() {
  TFormAssistNovo::CancelBtnClick();
  // The running compression is asked to stop after the base class has handled the cancel.
  m_compressor.CancelarCompressao();
}

void TFormAssistCopSeg::PassoLista() {
  // A one-declaration copy with no row chosen gets an empty list, whose size is 0.
  m_lista = CopiaBase() ? CopiaSeguranca::ListaBase()
                        : DeclaracaoEscolhida() ? CopiaSeguranca::ListaDeclaracao(DeclaracaoEscolhida()->numeroBase,
                                                                                   DeclaracaoEscolhida()->ano)
                                                : CopiaSeguranca::Lista{};
  m_tamanhoTotal = m_lista.tamanhoTotal;
  const QString texto = m_edArquivo->text().trimmed();
  const QString extensao = CopiaBase() ? NomesCopia::kExtensaoBase : NomesCopia::kExtensaoDeclaracao;
  // A name typed earlier for this kind of archive stays; otherwise the last folder is proposed.
  if (texto.isEmpty() || !NomesCopia::TemExtensao(texto, extensao))
    m_edArquivo->setText(JuntaCaminho(m_lembrados.dirUltimo, CopiaBase() ? m_lembrados.arqUltimo : NomePadraoDeclaracao()));
  // Reset to the last remembered path; ConfereDestino sets the final one when the page is left.
  m_destino = JuntaCaminho(m_lembrados.dirUltimo, m_lembrados.arqUltimo);
  CopiaSeguranca::LiberaConexoes();
  // The save dialog proposes only the file-name part of what the edit now holds.
  TZUQSaveDialogBox::Instancia()->SetFileName(NomesCopia::SeparaCaminho(m_edArquivo->text().trimmed()).second);
  HabilitaAvancar(!m_edArquivo->text().trimmed().isEmpty());
}

void TFormAssistCopSeg::BtnProcurarClick() {
  // Browsing starts in the backup folder inside the program folder, created when it is absent; a
  // warning is shown when CriaPasta reports that something was replaced.
  const QString pasta = JuntaCaminho(DiretorioPrograma(), NomesCopia::kPastaCopias);
  // In the program folder: made one folder at a time, never through a link.
  if (QString substituida; PastaSegura::CriaPasta(pasta, nullptr, &substituida) && !substituida.isEmpty())
    ExibeMensagem(substituida, TipoMensagem::Aviso);
  TZUQSaveDialogBox* dialogo = TZUQSaveDialogBox::Instancia();
  dialogo->SetConfirmaSubstituicao(false);  // the wizard asks itself, once the name is final
  dialogo->SetFileName(JuntaCaminho(pasta, CopiaBase() ? m_lembrados.arqDefault : NomePadraoDeclaracao()));
  if (dialogo->Execute()) {
    QString nome = dialogo->FileName();
    // The extension is appended when it is missing: as defined for a database copy, and in upper
    // case for a declaration copy.
    if (CopiaBase() && !NomesCopia::TemExtensao(nome, NomesCopia::kExtensaoBase)) nome += NomesCopia::kExtensaoBase;
    if (!CopiaBase() && !NomesCopia::TemExtensao(nome, NomesCopia::kExtensaoDeclaracao))
      nome += NomesCopia::kExtensaoDeclaracao.toUpper();
    m_edArquivo->setText(nome);
  }
  // The dialog's root goes back to the default drive whether or not a file was chosen.
  dialogo->SetRaiz(AreaTrabalho::unidadePadrao());
}

bool TFormAssistCopSeg::ConfereDestino() {
  const CopiaSeguranca::Destino d = CopiaSeguranca::ConfereDestino(m_edArquivo->text(), CopiaBase(), NomePadraoDeclaracao());
  // The floppy flag changes only when the check could tell the drive type.
  if (d.disquete) m_disquete = *d.disquete;
  if (!d.recusa.isEmpty()) {
    // A blocking refusal also turns Avançar and Concluir off; editing the name turns Avançar back
    // on through textChanged.
    if (d.bloqueia) {
      HabilitaAvancar(false);
      HabilitaConcluir(false);
    }
    Erro(d.recusa);
    return false;
  }
  // Once accepted, the folder and name become both the last and the default remembered ones, and
  // the edit shows the full path the check built.
  m_lembrados.dirDefault = m_lembrados.dirUltimo = d.pasta;
  m_lembrados.arqDefault = m_lembrados.arqUltimo = d.nome;
  m_destino = d.caminho();
  m_edArquivo->setText(m_destino);
  // An existing file prompts before it is overwritten; declining marks the wizard as cancelled,
  // yet the page is still accepted.
  if (PastaSegura::ExisteArquivo(m_destino) &&
      ExibeMensagem(QStringLiteral("Esta cópia já foi gravada, deseja sobrescrevê-la?"), TipoMensagem::Confirmacao) !=
          ResultadoMensagem::Sim)
    SetCancelado(true);
  HabilitaAvancar(true);
  HabilitaConcluir(false);
  return true;
}

void TFormAssistCopSeg::Progresso(int percentual) {
  m_gaugeTotal->setValue(percentual);
  // Pumps events on every progress step, so the gauge paints and Cancel can be clicked.
  PaginaCopia::ProcessaEventos();
}

bool TFormAssistCopSeg::PassoCompressao() {
  m_gaugeTotal->setRange(0, 100);
  m_gaugeTotal->setValue(0);
  m_codigo = compressao::Falhou;
  m_motivo.clear();
  // The floppy flag follows the destination's drive when that drive can be found.
  if (const auto unidade = UnidadeDoCaminho(m_destino)) m_disquete = unidade->tipo == TipoUnidade::Disquete;
  // The declaration list's reader is closed before the files are copied.
  m_declaracoes.Fecha();
  // Listed again: a database may have gone since page 2.
  m_lista = CopiaBase() ? CopiaSeguranca::ListaBase()
                        : DeclaracaoEscolhida() ? CopiaSeguranca::ListaDeclaracao(DeclaracaoEscolhida()->numeroBase,
                                                                                   DeclaracaoEscolhida()->ano)
                                                : CopiaSeguranca::Lista{};
  m_tamanhoTotal = m_lista.tamanhoTotal;
  CopiaSeguranca::Resultado r;
  try {
    r = CopiaSeguranca::Grava(m_lista, m_destino, m_compressor, [this](int p) { Progresso(p); });
  } catch (const std::exception& e) {
    // An exception is caught, so the wizard still reaches page 6 with the exception's text as the
    // reason.
    r.mensagem = QString::fromLocal8Bit(e.what());
  }
  m_codigo = r.codigo;
  m_motivo = r.mensagem;
  // The gauge ends full whether the copy succeeded or not.
  m_gaugeTotal->setValue(100);
  // Only Concluido counts as success. A cancel also returns false, and page 6 tells the two apart
  // by the code.
  return m_codigo == compressao::Concluido;
}

void TFormAssistCopSeg::PassoConfiguracoes() {
  // Only a database copy remembers its paths.
  if (!CopiaBase()) return;
  const auto unidade = UnidadeDoCaminho(m_lembrados.dirDefault);
  const TipoUnidade tipo = unidade ? unidade->tipo : TipoUnidade::Fixa;
  // For example, a CD destination saves nothing. A removable or floppy drive saves only the last
  // folder and name. A fixed drive, or one that cannot be found, also saves the defaults in the
  // settings and through RegistroTolv.
  if (tipo == TipoUnidade::CD) return;
  ConfiguracoesTolv::GravaDirCsUltimo(m_lembrados.dirUltimo);
  ConfiguracoesTolv::GravaArqCsUltimo(m_lembrados.arqUltimo);
  if (tipo == TipoUnidade::Removivel || tipo == TipoUnidade::Disquete) return;
  ConfiguracoesTolv::GravaDirCsDefault(m_lembrados.dirDefault);
  ConfiguracoesTolv::GravaArqCsDefault(m_lembrados.arqDefault);
  RegistroTolv::GravaDirCsDefault(m_lembrados.dirDefault);
}

void TFormAssistCopSeg::PassoDeclaracoes() {
  m_edtCPFCNPJ->setFocus();
  DeclaracoesCopia::Leitura lista = m_declaracoes.Lista();
  m_grade->Mostra(std::move(lista.linhas));
  if (!lista.ok()) Erro(lista.falha);
  // Avançar needs at least one row; a read failure shows its message along with whatever rows came
  // back.
  HabilitaAvancar(m_grade->Modelo().rowCount() > 0);
  HabilitaConcluir(false);
}

void TFormAssistCopSeg::FiltraDeclaracoes(int origem) {
  HabilitaAvancar(true);
  if (origem == 0 && NomesCopia::DigitoVerificadorConfere(m_edtCPFCNPJ->text())) return;
  // The shown rows and the selection are saved first, so that a failed or empty filter can put
  // them back.
  std::vector<LinhaDeclaracao> anteriores = m_grade->Modelo().Linhas();
  const int selecionada = m_grade->currentIndex().row();
  DeclaracoesCopia::Leitura lista = m_declaracoes.Lista({m_edtCPFCNPJ->text(), m_edtNome->text(), m_edtAnoCalendario->text()});
  if (!lista.ok()) {
    m_grade->Mostra(std::move(anteriores));
    Erro(lista.falha);
    return;
  }
  m_grade->Mostra(std::move(lista.linhas));
  // A non-empty result stays, with Avançar left on.
  if (m_grade->Modelo().rowCount() > 0) return;
  // Nothing matches: the list the user saw comes back.
  m_grade->Mostra(std::move(anteriores));
  // The selection returns to the row selected before, or to the first row when none was selected
  // (row -1).
  m_grade->Seleciona(std::max(0, selecionada));
  HabilitaAvancar(false);
  AvisaDeclaracaoInexistente(origem);
}

bool ExecutaCopiaSeguranca(QWidget* dono) {
  TFormAssistCopSeg assistente(dono);
  // True only when the wizard ends accepted.
  return assistente.exec() == QDialog::Accepted;
}
