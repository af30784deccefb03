/*
 * Builds and drives the main window's actions. Each Acao gets one QAction, created in the
 * constructor and wired through GuardaEventos::executa after the window's VerificaPagina agrees.
 * The same QActions fill the menu bar, the print pop-up and a hidden toolbar. Most handlers follow
 * one order: take the process-wide action guard, check that the entry point they call is present,
 * ask the window whether the form may open, close the open declaration when needed, then call
 * PassosPrincipal or PontosEntrada. Aplica, HabilitaMenus and MostraAnalisador change enabled,
 * visible and checked states from outside. Printing runs from Imprime to MiImprimirClick, which
 * builds a working TTolv and hands the wizard's answer to despacha; despacha finds the report in
 * the catalogue by code.
 */
#include <sys/stat.h>

#include "interface/AcoesPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QUrl>

#include <map>
#include <stdexcept>

#include "controles/ExibicaoErros.h"
#include "controles/PaletaTolv.h"
#include "controles/PontosEntrada.h"
#include "controles/TDialogoImpressao.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "controles/TfmSobre.h"
#include "logica/CatalogoRelatorios.h"
#include "logica/DadosImpressao.h"
#include "interface/DialogosDeclaracao.h"
#include "logica/RenomeacaoBanco.h"
#include "interface/TFrDeclaracao.h"
#include "interface/TTolv2014.h"
#include "controles/CaixaMensagem.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/Diretorios.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/configuracao/UtilSistema.h"
#include "nucleo/valores/UtilTexto.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/Impressoras.h"
#include "plataforma/sistema/Confianca.h"
#include "plataforma/sistema/PastaSegura.h"

namespace {

// Shown when the chosen report finds no data, either in the declaration's database or among all
// declarations.
const QString kSemDados = QStringLiteral("Não existem dados a serem impressos.");
const QString kSite = QStringLiteral("https://www.bvd.gov.br/");

// Holds the action guard for one action, when it was clear; an action that finds it set does
// nothing.
class Guarda {
 public:
  // The flag is taken only if it was clear, and m_tomou records that, so the destructor clears
  // only a flag this object took. An action started while another still holds the flag sees false
  // through operator bool and returns at once.
  Guarda() : m_tomou(!AcaoEmAndamento) { AcaoEmAndamento = true; }
  ~Guarda() {
    if (m_tomou) AcaoEmAndamento = false;
  }
  // Copies are deleted, so the flag is cleared at most once, by the object that took it.
  Guarda(const Guarda&) = delete;
  Guarda& operator=(const Guarda&) = delete;
  explicit operator bool() const { return m_tomou; }

 private:
  bool m_tomou;
};

// The main window disabled while a report prints from an action, enabled again in any case.
class JanelaDesabilitada {
 public:
  explicit JanelaDesabilitada(QWidget* janela) : m_janela(janela) { m_janela->setEnabled(false); }
  // Enables the window on destruction even if it was already disabled when the guard was built.
  ~JanelaDesabilitada() { m_janela->setEnabled(true); }
  JanelaDesabilitada(const JanelaDesabilitada&) = delete;
  JanelaDesabilitada& operator=(const JanelaDesabilitada&) = delete;

 private:
  QWidget* m_janela;
};

// Printing needs both a listed printer and a default one; an empty default name counts as no
// printer.
bool temImpressora() { return !ListaImpressoras().empty() && !ImpressoraPadrao().isEmpty(); }

// Formats catalogue message `codigo` with no arguments and shows it as message kind `tipo`.
void mensagemCatalogo(int codigo, int tipo) { MostraTextoErro(TErro::FormataMensagem(codigo, {}), tipo); }

// Its text ends with its own full stop: shown as it stands, never formatted.
void avisaImpressoraIndisponivel() {
  MostraTextoErro(TErro::TextoMensagem(Mensagens::kImpressoraIndisponivel), TipoMensagem::Aviso);
}

// A file of the program's folders found without regard to case (restored or copied files may
// differ in case).
QString arquivoEm(const QString& pasta, const QString& nome) {
  // Lists the folder through PastaSegura and compares each entry with `nome` ignoring case. The
  // first match that is not a directory is returned under its on-disk spelling; for example,
  // asking for Recibo.ini when RECIBO.INI exists returns pasta/RECIBO.INI.
  const PastaSegura aberta(pasta);
  for (const QString& achado : aberta.Nomes())
    if (achado.compare(nome, Qt::CaseInsensitive) == 0)
      if (const auto info = aberta.Estado(achado); info && !S_ISDIR(info->st_mode)) return pasta + u'/' + achado;
  // Empty when nothing matches, including when the only match is a directory.
  return {};
}

// The help file or the manual the install laid out: one another user of a shared install put in
// the program folder is not handed to the user's viewer.
// `recusa`: why one that is there was not, a sentence naming its owner.
QString ajudaEm(const QString& pasta, const QString& nome, QString* recusa = nullptr) {
  // Finds the name ignoring case, then reads its state again through a freshly opened folder for
  // the ownership check.
  const QString achado = arquivoEm(pasta, nome);
  if (achado.isEmpty()) return {};
  const PastaSegura aberta(pasta);
  struct stat dela {};
  const auto info = aberta.Estado(PastaSegura::NomeDe(achado));
  // Accepts only a regular file, and needs the folder's own stat through its descriptor for the
  // installation check. Any failure here returns empty without setting `recusa`, so the caller
  // reports the file as missing.
  if (!info || !S_ISREG(info->st_mode) || ::fstat(aberta.Descritor(), &dela) != 0) return {};
  // A file Confianca accepts as the user's own, or as the installation's given the folder's stat,
  // is returned; anything else is refused.
  if (Confianca::DoUsuario(*info) || Confianca::DaInstalacao(*info, dela)) return achado;
  // `recusa` is set only on this path, so a caller can tell a refused file (text set) from an
  // absent one (text empty).
  if (recusa)
    *recusa = QStringLiteral("O arquivo %1 pertence ao usuário %2, não à instalação do programa, e não foi aberto. "
                             "Peça ao administrador que o substitua pelo do programa.")
                  .arg(QDir::toNativeSeparators(achado), Confianca::NomeUsuario(info->st_uid));
  return {};
}

void removeDosDados(const QString& nome) {
  // Removes the file under whatever case it has on disk. A missing file does nothing, and a failed
  // removal only logs a warning.
  const QString arquivo = arquivoEm(DiretorioDados(), nome);
  if (!arquivo.isEmpty() && !PastaSegura::RemoveArquivo(arquivo))
    qWarning("Tolv 2014: não foi possível apagar %s", qPrintable(arquivo));
}

void desligaDeclaracao() {
  // A connection that cannot be closed cleanly is left to the next opening.
  try {
    // When no declaration database is returned, nothing is disconnected.
    if (bd::Conexao* conexao = TColecao::GetBancoDeclaracao()) conexao->desconecta();
  } catch (const std::exception& e) {
    qWarning("Tolv 2014: %s", e.what());
  }
}

}  // namespace

// Parented to the window as a QObject, so it is deleted with the window.
AcoesPrincipal::AcoesPrincipal(TTolv2014& janela) : QObject(&janela), m_janela(janela) {
  setObjectName(QStringLiteral("ActMngPrincipal"));
  // Third argument is the help context, stored as a property unless 0; the fourth is the shortcut,
  // set only when not empty.
  cria(Acao::MiNova, QStringLiteral("&Nova..."), 11005, QStringLiteral("Ctrl+N"));
  cria(Acao::MiAbrir, QStringLiteral("&Abrir..."), 11010, QStringLiteral("Ctrl+A"));
  cria(Acao::MiFecharDeclaracao, QStringLiteral("&Fechar"), 11086, QStringLiteral("Ctrl+F"));
  cria(Acao::MiExcluir, QStringLiteral("&Excluir..."), 11020);
  cria(Acao::MiImportar, QStringLiteral("I&mportar dados..."), 11030, QStringLiteral("Ctrl+I"));
  cria(Acao::MiImprimir, QStringLiteral("&Imprimir"), 12600, QStringLiteral("Ctrl+M"));
  cria(Acao::MiConfigurarImpressora, QStringLiteral("&Configurar impressora..."), 11001);
  cria(Acao::MiVerificarPendencias, QStringLiteral("&Verificar pendências..."), 11050, QStringLiteral("Ctrl+E"));
  cria(Acao::MiGravarBvd, QStringLiteral("&Gravar declaração para entrega à BVD..."), 11060, QStringLiteral("Ctrl+G"));
  cria(Acao::MiTransmitirviaInternet, QStringLiteral("&Transmitir via internet..."), 11040, QStringLiteral("Ctrl+T"));
  cria(Acao::MiSair, QStringLiteral("&Sair do programa"), 11085);
  cria(Acao::actAnalisarGravar, QStringLiteral("&Analisar arquivo..."), 0);
  cria(Acao::actGravarTolv, QStringLiteral("Gravar declaração para entrega à BVD..."), 0);
  cria(Acao::actTransmitir, QStringLiteral("&Transmitir via internet..."), 0);
  cria(Acao::actImprimirAnalise, QStringLiteral("&Imprimir..."), 0);
  cria(Acao::actImpAnDecComp, QStringLiteral("Declaração completa"), 0);
  cria(Acao::actImpAnRecibo, QStringLiteral("Recibo de entrega"), 0);
  cria(Acao::actImpAnListaCodBen, QStringLiteral("Lista de beneficiários"), 0);
  cria(Acao::actImpAnTotCodSintetico, QStringLiteral("Totais por código - Sintético"), 0);
  cria(Acao::actImpAnTotCodAnalitico, QStringLiteral("Totais por código - Analítico"), 0);
  cria(Acao::MiPesquisar, QStringLiteral("&Pesquisar beneficiário"), 11070, QStringLiteral("Ctrl+S"));
  cria(Acao::MiImportarAnosAnteriores, QStringLiteral("Importar &declaração de anos anteriores"), 0);
  cria(Acao::MiResumo, QStringLiteral("Atualizar o resumo da &declaração"), 12030);
  cria(Acao::MiCalculadora, QStringLiteral("&Calculadora"), 11080, QStringLiteral("Ctrl+L"));
  cria(Acao::MiSincronizar, QStringLiteral("&Sincronizar o comprovante de rendimentos"), 16500);
  cria(Acao::MiIndexador, QStringLiteral("&Reorganizar tabelas de dados"), 11095);
  cria(Acao::MiReparaBancodeDados, QStringLiteral("Verificação de consistência do &banco de dados"), 11095);
  cria(Acao::actHabilitarAnalisador, QStringLiteral("&Habilitar analisador"), 0);
  cria(Acao::MiGravarCopia, QStringLiteral("&Gravar..."), 11090);
  cria(Acao::MiRestaurarCopia, QStringLiteral("&Restaurar..."), 11091);
  cria(Acao::MiCopiaAuto, QStringLiteral("Cópia de segurança &automática"), 11090);
  cria(Acao::ActAltera, QStringLiteral("A&lteração de indicação de matriz do CNPJ"), 50080);
  cria(Acao::ActExtrato, QStringLiteral("Consultar declarações &recepcionadas pela BVD..."), 50010);
  cria(Acao::ActAjudaBVD, QStringLiteral("&Legislação"), 50020);
  cria(Acao::ActManualFonte, QStringLiteral("&Manual do imposto sobre a renda retido na fonte"), 50060);
  cria(Acao::ActZUQAnt, QStringLiteral("&Programas de anos anteriores"), 50070);
  cria(Acao::ActSuporte, QStringLiteral("S&uporte Tolv"), 50030);
  cria(Acao::LeiautedoArquivo1, QStringLiteral("L&eiaute do arquivo da declaração"), 18000);
  cria(Acao::ActPergResp, QStringLiteral("Per&guntas e respostas"), 50050);
  cria(Acao::ActKalvorin, QStringLiteral("&Kal-Von, o programa de transmissão"), 50040);
  cria(Acao::ActCertificacao, QStringLiteral("&Certificação digital"), 50095);
  cria(Acao::MiConteudo, QStringLiteral("&Conteúdo"), 10000);
  cria(Acao::MiManual, QStringLiteral("&Instruções de preenchimento"), 12050);
  cria(Acao::MiAjudaCampo, QStringLiteral("&Ajuda contextual                 F1"), 10000);
  cria(Acao::UsodoTeclado1, QStringLiteral("Uso do &teclado"), 15000);
  cria(Acao::Ouehdenovo1, QStringLiteral("&Novidades"), 102);
  cria(Acao::MiSobre, QStringLiteral("&Sobre a Tolv"), 0);
  // The print menu's entries: the catalogue's rows.
  for (const LinhaCatalogo& linha : CatalogoRelatorios::doPrograma().Linhas())
    if (linha.acao) cria(*linha.acao, linha.legenda, 0);
  // Every Acao from 0 to kAcoes-1 must have received a QAction from the calls above or from the
  // catalogue. The first one missing stops construction with std::logic_error naming it, so a new
  // Acao without a cria call fails at start-up.
  for (int i = 0; i < kAcoes; ++i)
    if (!m_acoes[size_t(i)]) throw std::logic_error(std::string("Ação sem QAction: ") + NomeAcao(Acao(i)));

  // These entries exist but start hidden; Aplica can show them later through EstadoMenus.
  for (Acao a : {Acao::MiImportarAnosAnteriores, Acao::MiResumo, Acao::MiSincronizar, Acao::MiIndexador,
                 Acao::actHabilitarAnalisador, Acao::ActPergResp, Acao::MiManual, Acao::MiAjudaCampo,
                 Acao::UsodoTeclado1})
    acao(a)->setVisible(false);
  // Only MiSincronizar starts checked here; the other two start unchecked.
  for (Acao a : {Acao::MiSincronizar, Acao::actHabilitarAnalisador, Acao::MiCopiaAuto}) acao(a)->setCheckable(true);
  acao(Acao::MiSincronizar)->setChecked(true);
  acao(Acao::ActAltera)->setToolTip(QStringLiteral("Alteração de CNPJ/CPF"));

  liga(Acao::MiNova, &AcoesPrincipal::MiNovaExecute);
  liga(Acao::MiAbrir, &AcoesPrincipal::MiAbrirExecute);
  liga(Acao::MiFecharDeclaracao, &AcoesPrincipal::MiFecharDeclaracaoExecute);
  liga(Acao::MiExcluir, &AcoesPrincipal::MiExcluirExecute);
  liga(Acao::MiImportar, &AcoesPrincipal::MiImportarExecute);
  liga(Acao::MiImportarAnosAnteriores, &AcoesPrincipal::MiImportarAnosAnterioresExecute);
  liga(Acao::MiImprimir, &AcoesPrincipal::MiImprimirExecute);
  liga(Acao::MiConfigurarImpressora, &AcoesPrincipal::MiConfigurarImpressoraExecute);
  liga(Acao::MiVerificarPendencias, &AcoesPrincipal::MiVerificarPendenciasExecute);
  liga(Acao::MiGravarBvd, &AcoesPrincipal::MiGravarBvdExecute);
  liga(Acao::MiTransmitirviaInternet, &AcoesPrincipal::MiTransmitirviaInternetExecute);
  liga(Acao::MiSair, &AcoesPrincipal::MiSairExecute);
  liga(Acao::MiPesquisar, &AcoesPrincipal::MiPesquisarExecute);
  liga(Acao::MiResumo, &AcoesPrincipal::MiResumoExecute);
  liga(Acao::MiCalculadora, &AcoesPrincipal::MiCalculadoraExecute);
  liga(Acao::MiIndexador, &AcoesPrincipal::MiIndexadorExecute);
  liga(Acao::MiGravarCopia, &AcoesPrincipal::MiGravarCopiaExecute);
  liga(Acao::MiRestaurarCopia, &AcoesPrincipal::MiRestaurarCopiaExecute);
  liga(Acao::actHabilitarAnalisador, &AcoesPrincipal::actHabilitarAnalisadorExecute);
  liga(Acao::MiCopiaAuto, &AcoesPrincipal::MiCopiaAutoExecute);
  liga(Acao::MiReparaBancodeDados, &AcoesPrincipal::MiReparaBancodeDadosExecute);
  liga(Acao::MiConteudo, &AcoesPrincipal::MiConteudoExecute);
  liga(Acao::MiAjudaCampo, &AcoesPrincipal::MiConteudoExecute);
  liga(Acao::MiManual, &AcoesPrincipal::MiManualExecute);
  liga(Acao::UsodoTeclado1, &AcoesPrincipal::UsodoTeclado1Execute);
  liga(Acao::Ouehdenovo1, &AcoesPrincipal::Ouehdenovo1Execute);
  liga(Acao::MiSobre, &AcoesPrincipal::MiSobreExecute);
  liga(Acao::ActAltera, &AcoesPrincipal::ActAlteraExecute);
  // The web entries share one handler keyed by the action; Endereco maps each one to its page.
  for (Acao a : {Acao::ActExtrato, Acao::ActAjudaBVD, Acao::ActManualFonte, Acao::ActZUQAnt, Acao::ActSuporte,
                 Acao::LeiautedoArquivo1, Acao::ActPergResp, Acao::ActKalvorin, Acao::ActCertificacao})
    connect(acao(a), &QAction::triggered, this, [this, a] {
      GuardaEventos::executa([this, a] {
        if (m_janela.VerificaPagina()) EnderecoExecute(a);
      });
    });
  // The report type is captured by value, so each handler prints its own catalogue row's type
  // through Imprime.
  for (const LinhaCatalogo& linha : CatalogoRelatorios::doPrograma().Linhas()) {
    if (!linha.acao) continue;
    connect(acao(*linha.acao), &QAction::triggered, this, [this, tipo = linha.tipo] {
      GuardaEventos::executa([this, tipo] {
        if (m_janela.VerificaPagina()) Imprime(tipo);
      });
    });
  }
  // The analyser's actions have no effect.

  montaMenus();
  montaBarra();
}

AcoesPrincipal::~AcoesPrincipal() = default;

QAction* AcoesPrincipal::cria(Acao a, const QString& texto, int contextoAjuda, const QString& atalho) {
  // Parented to the window, not to this object.
  auto* q = new QAction(texto, &m_janela);
  q->setObjectName(QString::fromLatin1(NomeAcao(a)));
  if (!atalho.isEmpty()) q->setShortcut(QKeySequence(atalho));
  // A help context of 0 leaves the property unset.
  if (contextoAjuda) q->setProperty("contextoAjuda", contextoAjuda);
  // The shortcuts work while the menus are closed.
  m_janela.addAction(q);
  // m_acoes is indexed by the enum's value, the same range the constructor's check scans.
  m_acoes[size_t(a)] = q;
  return q;
}

void AcoesPrincipal::liga(Acao a, Tratador tratador) {
  // Every triggered signal runs the member handler through GuardaEventos::executa, and only after
  // the window's VerificaPagina agrees.
  connect(acao(a), &QAction::triggered, this, [this, tratador] {
    GuardaEventos::executa([this, tratador] {
      // The current page must agree to be left before any action.
      if (!m_janela.VerificaPagina()) return;
      (this->*tratador)();
    });
  });
}

// Fills `menu` with the catalogue's rows in catalogue order. It is called twice, for the menu bar
// and for the pop-up, so the same QActions appear in both. A submenu is created the first time its
// name appears and reused afterwards; for example, rows with submenu X, none and X give one
// submenu X holding the first and third rows, with the second placed directly in `menu`.
QMenu* AcoesPrincipal::montaImpressao(QMenu* menu, QMenu** comprovante) {
  std::map<QString, QMenu*> submenus;
  *comprovante = nullptr;
  for (const LinhaCatalogo& linha : CatalogoRelatorios::doPrograma().Linhas()) {
    if (!linha.acao) continue;
    QMenu* onde = menu;
    if (!linha.submenu.isEmpty()) {
      // A reference into the map slot, null the first time this submenu name is seen.
      QMenu*& submenu = submenus[linha.submenu];
      if (!submenu) submenu = menu->addMenu(linha.submenu);
      onde = submenu;
      // The statements' submenu shows only where statements can be printed.
      if (linha.relatorio == IdRelatorio::Comprovantes) *comprovante = submenu;
    }
    onde->addAction(acao(*linha.acao));
  }
  // Aplica needs the statements' submenu in both menus; a catalogue without one stops construction
  // with std::logic_error.
  if (!*comprovante) throw std::logic_error("Menu de impressão sem o submenu dos comprovantes");
  return menu;
}

void AcoesPrincipal::montaMenus() {
  QMenuBar* barra = m_janela.menuBar();
  barra->setObjectName(QStringLiteral("ActionMainMenuBar1"));
  barra->setFont(PaletaTolv::arial(9));

  m_menuDeclaracao = barra->addMenu(QStringLiteral("&Declaração"));
  m_menuDeclaracao->setObjectName(QStringLiteral("MenuDeclaracao"));
  for (Acao a : {Acao::MiNova, Acao::MiAbrir, Acao::MiFecharDeclaracao, Acao::MiExcluir})
    m_menuDeclaracao->addAction(acao(a));
  m_menuDeclaracao->addSeparator();
  m_menuDeclaracao->addAction(acao(Acao::MiImportar));
  m_menuDeclaracao->addSeparator();
  // The menu bar's "Imprimir" opens the print entries; the action itself (Ctrl+M) the pop-up.
  m_menuImprimir = m_menuDeclaracao->addMenu(QStringLiteral("&Imprimir"));
  m_menuImprimir->setObjectName(QStringLiteral("MenuImprimir"));
  montaImpressao(m_menuImprimir, &m_comprovanteBarra);
  // The submenu's entry follows MiImprimir's enabled state, so disabling that action through
  // Aplica also greys the menu-bar entry.
  connect(acao(Acao::MiImprimir), &QAction::enabledChanged, m_menuImprimir->menuAction(), &QAction::setEnabled);
  m_menuDeclaracao->addAction(acao(Acao::MiConfigurarImpressora));
  m_menuDeclaracao->addSeparator();
  m_menuDeclaracao->addAction(acao(Acao::MiVerificarPendencias));
  m_menuDeclaracao->addAction(acao(Acao::MiGravarBvd));
  m_menuDeclaracao->addSeparator();
  m_menuDeclaracao->addAction(acao(Acao::MiTransmitirviaInternet));
  m_menuDeclaracao->addSeparator();
  m_menuDeclaracao->addAction(acao(Acao::MiSair));

  m_menuAnalisador = barra->addMenu(QStringLiteral("A&nalisador"));
  m_menuAnalisador->setObjectName(QStringLiteral("MenuAnalisador"));
  for (Acao a : {Acao::actAnalisarGravar, Acao::actGravarTolv, Acao::actTransmitir})
    m_menuAnalisador->addAction(acao(a));
  QMenu* analise = m_menuAnalisador->addMenu(QStringLiteral("&Imprimir..."));
  // actImprimirAnalise only carries the submenu; it is not added to any menu itself.
  acao(Acao::actImprimirAnalise)->setMenu(analise);
  for (Acao a : {Acao::actImpAnDecComp, Acao::actImpAnRecibo, Acao::actImpAnListaCodBen, Acao::actImpAnTotCodSintetico,
                 Acao::actImpAnTotCodAnalitico})
    analise->addAction(acao(a));
  // The analyser menu starts hidden; MostraAnalisador shows it.
  m_menuAnalisador->menuAction()->setVisible(false);

  m_menuFerramentas = barra->addMenu(QStringLiteral("&Ferramentas"));
  m_menuFerramentas->setObjectName(QStringLiteral("MenuFerramentas"));
  for (Acao a : {Acao::MiPesquisar, Acao::MiImportarAnosAnteriores, Acao::MiResumo, Acao::MiCalculadora,
                 Acao::MiSincronizar})
    m_menuFerramentas->addAction(acao(a));
  // Kept in a member so Aplica can show this separator together with the statements' submenus.
  m_separadorSincronizar = m_menuFerramentas->addSeparator();
  m_separadorSincronizar->setVisible(false);
  m_menuFerramentas->addAction(acao(Acao::MiReparaBancodeDados));
  m_menuFerramentas->addSeparator();
  m_menuFerramentas->addAction(acao(Acao::actHabilitarAnalisador));
  m_menuFerramentas->addSeparator()->setVisible(false);
  QMenu* copia = m_menuFerramentas->addMenu(QStringLiteral("Cóp&ia de segurança"));
  // The backup submenu's entry carries the same help context as its two entries' actions.
  copia->menuAction()->setProperty("contextoAjuda", 11090);
  copia->addAction(acao(Acao::MiGravarCopia));
  copia->addAction(acao(Acao::MiRestaurarCopia));
  m_menuFerramentas->addSeparator();
  m_menuFerramentas->addAction(acao(Acao::MiCopiaAuto));
  m_menuFerramentas->addSeparator();
  m_menuFerramentas->addAction(acao(Acao::ActAltera));

  m_menuConsultas = barra->addMenu(QStringLiteral("Consul&tas na internet"));
  m_menuConsultas->setObjectName(QStringLiteral("MenuConsultas"));
  for (Acao a : {Acao::ActExtrato, Acao::ActAjudaBVD, Acao::ActManualFonte, Acao::ActZUQAnt, Acao::ActSuporte,
                 Acao::LeiautedoArquivo1, Acao::ActPergResp, Acao::ActKalvorin, Acao::ActCertificacao})
    m_menuConsultas->addAction(acao(a));

  m_menuAjuda = barra->addMenu(QStringLiteral("&Ajuda"));
  m_menuAjuda->setObjectName(QStringLiteral("MenuAjuda"));
  for (Acao a : {Acao::MiConteudo, Acao::MiManual, Acao::MiAjudaCampo}) m_menuAjuda->addAction(acao(a));
  m_menuAjuda->addSeparator();
  m_menuAjuda->addAction(acao(Acao::UsodoTeclado1));
  m_menuAjuda->addAction(acao(Acao::Ouehdenovo1));
  m_menuAjuda->addSeparator();
  m_menuAjuda->addAction(acao(Acao::MiSobre));

  // Runs after every submenu has been added, because findChildren finds only menus that already
  // exist.
  for (QMenu* m : barra->findChildren<QMenu*>()) m->setFont(PaletaTolv::arial(9));

  // The pop-up is not in the menu bar; MiImprimirExecute opens it.
  m_pmImpressao = new QMenu(&m_janela);
  m_pmImpressao->setObjectName(QStringLiteral("pmImpressao"));
  montaImpressao(m_pmImpressao, &m_comprovantePopup);
  // The pop-up's own look: Arial, the selected item on #C6D3EF framed in #3169C6, the others on
  // #F2F2F2, the text 4 pixels from the left and 1 from the top.
  const QString estilo = QStringLiteral(
      "QMenu { background: #F2F2F2; border: 1px solid #B9D0DE; font-family: \"%1\"; font-size: 8pt; }"
      "QMenu::item { padding: 1px 24px 3px 4px; margin: 0px; border: 1px solid transparent; color: #000000; }"
      "QMenu::item:selected { background: #C6D3EF; border: 1px solid #3169C6; }"
      "QMenu::item:disabled { color: #8C8C8C; }"
      "QMenu::separator { height: 1px; background: #B9D0DE; margin: 2px 4px; }")
                             .arg(PaletaTolv::arial(8).family());
  // The style sheet is set on each submenu as well as on the pop-up itself.
  for (QMenu* m : m_pmImpressao->findChildren<QMenu*>()) m->setStyleSheet(estilo);
  m_pmImpressao->setStyleSheet(estilo);
  // Both statements' submenus start hidden; only Aplica's entradasComprovante shows them.
  for (QMenu* m : {m_comprovanteBarra, m_comprovantePopup}) m->menuAction()->setVisible(false);
}

// Built but hidden at start. It holds the same QActions as the menus, so states set through Aplica
// apply to both.
void AcoesPrincipal::montaBarra() {
  m_barra = new QToolBar(QStringLiteral("Ferramentas"), &m_janela);
  m_barra->setObjectName(QStringLiteral("ActionToolBar1"));
  m_barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
  for (Acao a : {Acao::MiNova, Acao::MiAbrir, Acao::MiFecharDeclaracao, Acao::MiImportar, Acao::MiImprimir,
                 Acao::MiVerificarPendencias, Acao::MiGravarBvd, Acao::MiTransmitirviaInternet, Acao::actAnalisarGravar,
                 Acao::MiPesquisar, Acao::MiCalculadora, Acao::MiAjudaCampo})
    m_barra->addAction(acao(a));
  m_janela.addToolBar(m_barra);
  m_barra->hide();
}

// Each EstadoAcao field is optional, and an empty field leaves that property as it is. For
// example, habilitada set to false with visivel empty disables the action and keeps its
// visibility.
void AcoesPrincipal::Aplica(const EstadoMenus& estado) {
  for (int i = 0; i < kAcoes; ++i) {
    const EstadoAcao& e = estado.acoes[size_t(i)];
    QAction* q = m_acoes[size_t(i)];
    if (e.habilitada) q->setEnabled(*e.habilitada);
    if (e.visivel) q->setVisible(*e.visivel);
  }
  if (estado.entradasComprovante) {
    // One flag drives both statements' submenus and the separator after MiSincronizar.
    for (QMenu* m : {m_comprovanteBarra, m_comprovantePopup}) m->menuAction()->setVisible(*estado.entradasComprovante);
    m_separadorSincronizar->setVisible(*estado.entradasComprovante);
  }
}

void AcoesPrincipal::HabilitaMenus(bool habilita) {
  // Only the actions listed in kAcoesHabilitaMenus change; the others keep their state.
  for (Acao a : kAcoesHabilitaMenus) acao(a)->setEnabled(habilita);
}

void AcoesPrincipal::MostraAnalisador(bool mostra) {
  // Keeps the check, the menu-bar entry and the analyser's toolbar action in step.
  acao(Acao::actHabilitarAnalisador)->setChecked(mostra);
  m_menuAnalisador->menuAction()->setVisible(mostra);
  acao(Acao::actAnalisarGravar)->setVisible(mostra);
}

void AcoesPrincipal::focaPainel() {
  // Leaving the edit makes it store (or refuse) what was typed.
  if (QWidget* painel = m_janela.PainelAno()) painel->setFocus();
  // Processing events lets the focus change, and whatever the page does on losing focus, finish
  // before paginaRecusouSaida reads the refusal flag.
  QCoreApplication::processEvents();
}

// True when moving focus off the page made it refuse; the flag is then cleared, so only this
// action stops.
bool AcoesPrincipal::paginaRecusouSaida() {
  focaPainel();
  if (!m_janela.RecusaPagina()) return false;
  // The refusal was told once by the page; the next action starts afresh.
  m_janela.LimpaRecusaPagina();
  return true;
}

template <typename F>
bool AcoesPrincipal::disponivel(const F& entrada, Acao a) {
  if (entrada) return true;
  AvisaIndisponivel(acao(a)->text());
  return false;
}

// Order: guard, availability, then form permission and closing the open declaration. A refused
// close stops before the wizard, and only a declaration the wizard created refreshes the index and
// is opened.
void AcoesPrincipal::MiNovaExecute() {
  PassosPrincipal& passos = m_janela.passos();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(passos.novaDeclaracao, Acao::MiNova)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoNovaDeclaracao")) || !passos.fecharDeclaracao()) return;
  if (passos.novaDeclaracao(&m_janela)) {
    passos.atualizaIndice();
    passos.abrirDeclaracao(&m_janela);
  }
}

void AcoesPrincipal::MiAbrirExecute() {
  PassosPrincipal& passos = m_janela.passos();
  // Menus are disabled before the guard is taken; below, they are enabled again when the entry
  // point is missing or a declaration was chosen.
  HabilitaMenus(false);
  Guarda guarda;
  if (!guarda) return;
  m_barra->setEnabled(false);
  // Re-enables the toolbar on every exit after the guard was taken, through this local object's
  // destructor.
  struct Reabilita {
    QToolBar* barra;
    ~Reabilita() { barra->setEnabled(true); }
  } reabilita{m_barra};
  if (!disponivel(passos.escolheDeclaracao, Acao::MiAbrir)) {
    HabilitaMenus(true);
    return;
  }
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoAbreDeclaracao")) || !passos.fecharDeclaracao()) return;
  // A cancelled choice leaves the declaration closed.
  if (passos.escolheDeclaracao(&m_janela, QStringLiteral("Abrir declaração"))) {
    passos.abrirDeclaracao(&m_janela);
    HabilitaMenus(true);
  }
}

void AcoesPrincipal::MiFecharDeclaracaoExecute() { m_janela.passos().fecharDeclaracao(); }

void AcoesPrincipal::MiExcluirExecute() {
  PassosPrincipal& passos = m_janela.passos();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(passos.excluiDeclaracao, Acao::MiExcluir)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoExcluiDeclaracao"))) return;
  // The declaration is deleted only if the open one closed; the index and menus are refreshed
  // either way.
  if (passos.fecharDeclaracao()) passos.excluiDeclaracao(&m_janela);
  passos.atualizaIndice();
  m_janela.atualizaMenus();
}

void AcoesPrincipal::MiImportarExecute() { importa(false); }

void AcoesPrincipal::MiImportarAnosAnterioresExecute() { importa(true); }

void AcoesPrincipal::importa(bool anosAnteriores) {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  Guarda guarda;
  if (!guarda) return;
  if (anosAnteriores && !disponivel(entradas.importacaoAnosAnteriores, Acao::MiImportarAnosAnteriores)) return;
  // Ordinary import depends on DialogosDeclaracao, which explains its absence itself, using the
  // collection.
  if (!anosAnteriores && !DialogosDeclaracao::ImportacaoDisponivel()) {
    DialogosDeclaracao::ImportacaoIndisponivel(m_janela.GetColecaoTolv(), &m_janela);
    return;
  }
  if (!m_janela.PodeAbrirForm(anosAnteriores ? QStringLiteral("FoAssistImportacao")
                                             : QStringLiteral("FoAssistImportacao2010")))
    return;
  // The open declaration is closed before either wizard, whatever fecharDeclaracao answers.
  m_janela.passos().fecharDeclaracao();
  if (anosAnteriores) {
    entradas.importacaoAnosAnteriores(&m_janela, m_janela.GetColecaoTolv());
  } else {
    // The same wizard as the initial dialog's "Importar dados" (it says so while missing).
    const DialogosDeclaracao::ResultadoImportacao resultado =
        DialogosDeclaracao::ExecutaAssistenteImportacao(m_janela.GetColecaoTolv(), &m_janela);
    // A requested import report needs a listed printer, or else a message is shown. With an
    // unavailable printer the user is warned and the report is skipped, but the year indicators
    // are still refreshed while the window is disabled.
    if (resultado.relatorio) {
      if (!temImpressora()) {
        mensagemCatalogo(Mensagens::kSemImpressora, TipoMensagem::Informacao);
      } else {
        const bool indisponivel = ImpressoraIndisponivel();
        if (indisponivel) avisaImpressoraIndisponivel();
        JanelaDesabilitada desabilitada(&m_janela);
        m_janela.GetTolv().AtualizaIndicadoresAno();
        if (!indisponivel) DialogosDeclaracao::ImprimirRelatorioImportacao(&m_janela);
      }
    }
  }
  // liberaImportacao is optional and runs after either import path.
  if (entradas.liberaImportacao) entradas.liberaImportacao();
  m_janela.passos().atualizaIndice();
  m_janela.atualizaMenus();
}

void AcoesPrincipal::MiImprimirExecute() {
  // Opens the pop-up at a fixed offset from the window's top-left corner, mapped to screen
  // coordinates.
  m_pmImpressao->popup(m_janela.mapToGlobal(QPoint(157, 55)));
}

void AcoesPrincipal::MiConfigurarImpressoraExecute() {
  Guarda guarda;
  if (!guarda) return;
  if (!temImpressora()) {
    mensagemCatalogo(Mensagens::kSistemaSemImpressora, TipoMensagem::Informacao);
    return;
  }
  // Only a printer the dialog returns becomes the current one.
  if (const auto impressora = TDialogoImpressao::ExecutaConfiguracao(&m_janela)) DefineImpressoraAtual(*impressora);
}

void AcoesPrincipal::MiVerificarPendenciasExecute() {
  // Focus leaves the page first, so a page that refuses its contents stops the verification before
  // the guard is taken.
  if (paginaRecusouSaida()) return;
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(entradas.verificacao, Acao::MiVerificarPendencias)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoPendencias"))) return;
  // Findings lead to their field through the window's IrParaPendencia, which receives the owner
  // key, the object and the section.
  entradas.verificacao(&m_janela, m_janela.GetTolv(), [this](const QString& dono, const QString& objeto, int secao) {
    m_janela.IrParaPendencia(dono, objeto, secao);
  });
}

void AcoesPrincipal::MiGravarBvdExecute() {
  if (paginaRecusouSaida()) return;
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(entradas.gravacao, Acao::MiGravarBvd)) return;
  // With no declaration open, the user chooses one once the form may open and closing succeeds.
  // Generation goes on only if a declaration ended up open.
  if (!m_janela.DeclaracaoAberta() && m_janela.PodeAbrirForm(QStringLiteral("FoAbreDeclaracao")) &&
      m_janela.passos().fecharDeclaracao()) {
    if (!disponivel(m_janela.passos().escolheDeclaracao, Acao::MiAbrir)) return;
    if (m_janela.passos().escolheDeclaracao(&m_janela, QStringLiteral("Abrir declaração para gravação")) &&
        m_janela.PodeAbrirForm(QStringLiteral("FoInformacoesTOLV")))
      m_janela.passos().abrirDeclaracao(&m_janela);
  }
  if (!m_janela.DeclaracaoAberta() || !m_janela.PodeAbrirForm(QStringLiteral("FoAssistGeracao"))) return;
  // The receipt file sits in the data folder; it and Declar.txt are removed at the end whatever
  // the wizard did.
  QString arquivo = DiretorioDados() + QStringLiteral("/Recibo.Ini");
  const bool imprimeRecibo = entradas.gravacao(&m_janela, arquivo, m_janela.GetTolv(), m_janela.GetColecaoTolv());
  if (imprimeRecibo) {
    if (temImpressora()) {
      if (ImpressoraIndisponivel()) avisaImpressoraIndisponivel();
      // Unlike the import report, the receipt still goes to print after the unavailable-printer
      // warning.
      if (disponivel(entradas.recibos, Acao::actImpRecibo)) entradas.recibos({arquivo}, true, arquivo, ExibeAviso);
    } else {
      mensagemCatalogo(Mensagens::kSemImpressora, TipoMensagem::Informacao);
    }
  }
  // Written as Recibo.Ini above and removed as Recibo.ini here; arquivoEm's case-insensitive match
  // makes both names the same file.
  removeDosDados(QStringLiteral("Recibo.ini"));
  removeDosDados(QStringLiteral("Declar.txt"));
}

// Takes no action guard; the declaration is closed before the transmission wizard whatever the
// close answers.
void AcoesPrincipal::MiTransmitirviaInternetExecute() {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  if (!disponivel(entradas.transmissao, Acao::MiTransmitirviaInternet)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoAssistTransmissao"))) return;
  m_janela.passos().fecharDeclaracao();
  entradas.transmissao(&m_janela);
}

void AcoesPrincipal::MiSairExecute() { m_janela.close(); }

void AcoesPrincipal::MiPesquisarExecute() {
  // The menu search passes scope 3 to the shared search step; pages pass their own scope through
  // PedePesquisa.
  m_janela.DefineEscopoPesquisa(3);
  MiPesquisarClick();
}

void AcoesPrincipal::PedePesquisa(int escopo) {
  m_janela.DefineEscopoPesquisa(escopo);
  // Runs through GuardaEventos like the menu actions, but without the VerificaPagina check that
  // liga adds.
  GuardaEventos::executa([this] { MiPesquisarClick(); });
}

void AcoesPrincipal::LigaPaginas(TFrDeclaracao& conteiner) {
  for (TFrDeclaracao::Pagina lugar : {TFrDeclaracao::BeneficiariosTolv, TFrDeclaracao::Fundos, TFrDeclaracao::Advogado})
    if (TPaginaDeclaracao* pagina = conteiner.PaginaDe(lugar))
      connect(pagina, &TPaginaDeclaracao::PedePesquisa, this, &AcoesPrincipal::PedePesquisa, Qt::UniqueConnection);
}

void AcoesPrincipal::MiPesquisarClick() {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(entradas.pesquisa, Acao::MiPesquisar)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoPesquisar"))) return;
  entradas.pesquisa(&m_janela, m_janela.GetTolv(), m_janela.EscopoPesquisa(),
                    [this](const QString& dono, const QString& objeto, int secao) {
                      m_janela.IrParaPendencia(dono, objeto, secao);
                    });
}

void AcoesPrincipal::MiResumoExecute() {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(entradas.calculaResumo, Acao::MiResumo)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoCalculaResumo"))) return;
  // A result of 1 switches to the summary page; any other result leaves the current page.
  if (entradas.calculaResumo(&m_janela, m_janela.GetTolv()) == 1)
    m_janela.FrDeclaracao()->AtivaPagina(TFrDeclaracao::Resumo);
}

void AcoesPrincipal::MiCalculadoraExecute() {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(entradas.calculadora, Acao::MiCalculadora)) return;
  if (m_janela.PodeAbrirForm(QStringLiteral("FoCalcula"))) entradas.calculadora(&m_janela);
}

void AcoesPrincipal::MiIndexadorExecute() {
  Guarda guarda;
  if (!guarda) return;
  // Only clears the database failure flag once the form may open.
  if (m_janela.PodeAbrirForm(QStringLiteral("FoIndexa"))) m_janela.passos().defineFalhaBanco(false);
}

void AcoesPrincipal::MiGravarCopiaExecute() {
  PassosPrincipal& passos = m_janela.passos();
  // Takes no action guard; the declaration and every collection are closed before the copy wizard,
  // whatever the close answers.
  if (!disponivel(passos.assistenteCopia, Acao::MiGravarCopia)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FormAssistCopSeg"))) return;
  passos.fecharDeclaracao();
  m_janela.FecharColecoes();
  passos.assistenteCopia(&m_janela);
}

void AcoesPrincipal::MiRestaurarCopiaExecute() {
  PassosPrincipal& passos = m_janela.passos();
  if (!disponivel(passos.assistenteRestauracao, Acao::MiRestaurarCopia)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FormAssistCopSeg"))) return;
  // Whatever happens in the restore, the index is opened again and checked below.
  try {
    passos.fecharDeclaracao();
    m_janela.FecharColecoes();
    passos.assistenteRestauracao(&m_janela);
    m_janela.FecharColecoes();
  } catch (const std::exception& e) {
    qWarning("Tolv 2014: restauração: %s", e.what());
  }
  // Both failure flags are cleared before the index is reopened, so the restored database starts
  // without the last failure.
  passos.defineFalhaBancoIndice(false);
  passos.defineFalhaBanco(false);
  passos.abreIndice();
  m_janela.atualizaMenus();
}

void AcoesPrincipal::actHabilitarAnalisadorExecute() {
  // The check has already changed when triggered fires; its new state is applied and saved.
  const bool exibe = acao(Acao::actHabilitarAnalisador)->isChecked();
  MostraAnalisador(exibe);
  ConfiguracoesTolv::GravaAnalisadorHabilitado(exibe);
}

void AcoesPrincipal::MiCopiaAutoExecute() {
  ConfiguracoesTolv::GravaCopiaAutomatica(acao(Acao::MiCopiaAuto)->isChecked());
}

void AcoesPrincipal::MiReparaBancodeDadosExecute() {
  PassosPrincipal& passos = m_janela.passos();
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(passos.repararBanco, Acao::MiReparaBancodeDados)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoRepararBanco")) || !passos.fecharDeclaracao()) return;
  m_janela.FecharColecoes();
  passos.repararBanco(&m_janela);
}

void AcoesPrincipal::MiConteudoExecute() {
  QString recusa;
  // Three messages are possible: a refused file shows the sentence in `recusa`, a missing one the
  // not-found text, and a file no viewer opens the no-reader text.
  const QString manual = ajudaEm(DiretorioPrograma(), QStringLiteral("Tolv2014.pdf"), &recusa);
  if (manual.isEmpty()) {
    MostraMensagem(recusa.isEmpty() ? QStringLiteral("Não foi encontrado o arquivo Tolv2014.pdf") : recusa,
                   QStringLiteral("Ajuda"), 16);
    return;
  }
  if (!AbreEndereco(manual))
    MostraMensagem(QStringLiteral("Não foi encontrado nenhum leitor de PDF instalado"), QStringLiteral("Ajuda"), 16);
}

void AcoesPrincipal::MiManualExecute() {
  // The help file, when installed, opens at the topic; otherwise the manual.
  const QString ajuda = ajudaEm(DiretorioPrograma(), QStringLiteral("TOLV2014.html"));
  if (ajuda.isEmpty()) return MiConteudoExecute();
  QUrl endereco = QUrl::fromLocalFile(ajuda);
  // The fragment is the action's help-context property, so a context of 12050 opens the page at
  // anchor 12050.
  endereco.setFragment(QString::number(acao(Acao::MiManual)->property("contextoAjuda").toInt()));
  AbreEndereco(endereco.toString());
}

void AcoesPrincipal::UsodoTeclado1Execute() {
  const QString ajuda = ajudaEm(DiretorioPrograma(), QStringLiteral("TOLV2014.html"));
  if (ajuda.isEmpty()) return MiConteudoExecute();
  QUrl endereco = QUrl::fromLocalFile(ajuda);
  // A fixed anchor, the same number the action's help context holds.
  endereco.setFragment(QStringLiteral("15000"));
  AbreEndereco(endereco.toString());
}

void AcoesPrincipal::Ouehdenovo1Execute() { m_janela.Ouehdenovo1Execute(); }

void AcoesPrincipal::MiSobreExecute() { TfmSobre::Executa(QStringLiteral("1.5"), &m_janela); }

// Maps each web action to its page under kSite; any other action gets an empty address.
QString AcoesPrincipal::Endereco(Acao a) {
  switch (a) {
    case Acao::ActExtrato: return kSite + QStringLiteral("tolv/declaracoes-recepcionadas");
    case Acao::ActAjudaBVD: return kSite + QStringLiteral("tolv/legislacao");
    case Acao::ActManualFonte: return kSite + QStringLiteral("tolv/manual-imposto-retido-na-fonte");
    case Acao::ActZUQAnt: return kSite + QStringLiteral("tolv/programas-anteriores");
    case Acao::ActSuporte: return kSite + QStringLiteral("tolv/suporte");
    case Acao::LeiautedoArquivo1: return kSite + QStringLiteral("tolv/leiaute-do-arquivo");
    case Acao::ActPergResp: return kSite + QStringLiteral("tolv/perguntas-e-respostas");
    case Acao::ActKalvorin: return kSite + QStringLiteral("kal-von");
    case Acao::ActCertificacao: return kSite + QStringLiteral("certificacao-digital");
    default: return {};
  }
}

void AcoesPrincipal::EnderecoExecute(Acao a) {
  const QString endereco = Endereco(a);
  // The failure message names the address that could not be opened.
  if (!AbreEndereco(endereco))
    ExibeMensagem(QStringLiteral("Não foi possível abrir o endereço %1. Verifique se há um navegador instalado.").arg(endereco),
                  TipoMensagem::Aviso);
}

void AcoesPrincipal::ActAlteraExecute() {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  if (!disponivel(entradas.alteracaoMatriz, Acao::ActAltera)) return;
  if (!m_janela.PodeAbrirForm(QStringLiteral("FoAssistAlteracao"))) return;
  m_janela.passos().fecharDeclaracao();
  TTolv& tolv = m_janela.GetTolv();
  entradas.alteracaoMatriz(&m_janela, m_janela.GetColecaoTolv(), tolv);
  // A nonzero GetNiAlterado means the wizard changed the declarant's number. The database file is
  // then renamed from the previous name to the new one, with a callback that sets the previous
  // name back and registers the database again.
  if (tolv.GetNiAlterado() != 0) {
    // The connection is dropped here only if the declaration closed.
    if (m_janela.passos().fecharDeclaracao()) desligaDeclaracao();
    const QString anterior = tolv.GetArquivoAnterior();
    const QString novo = tolv.GetArquivo();
    const ResultadoRenomeacao renomeacao = RenomeiaBancoAlterado(anterior, novo, [&] {
      tolv.SetArquivo(anterior);
      m_janela.GetColecaoTolv().RegistraBanco(tolv);
    });
    if (!renomeacao.erro.isEmpty()) ExibeMensagem(renomeacao.erro, TipoMensagem::Erro);
    // Reset even after a failed rename, so the next run of the wizard starts with the flag at 0.
    tolv.SetNiAlterado(0);
  }
  // Disconnects and closes the collections on every path, changed or not.
  desligaDeclaracao();
  m_janela.FecharColecoes();
}

void AcoesPrincipal::Imprime(int tipo) {
  // MiImprimirClick reads the type from this member rather than taking an argument.
  m_tipoImpressao = tipo;
  MiImprimirClick();
}

void AcoesPrincipal::MiImprimirClick() {
  PontosEntrada& entradas = PontosEntrada::doPrograma();
  const int tipo = m_tipoImpressao;
  // An unknown type gives no catalogue row and an empty title, and is then treated as needing
  // data.
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorTipo(tipo);
  const QString sufixo = linha ? linha->titulo : QString();
  // The statement page stores its typed texts before the page check, so the report sees them.
  if (TPaginaDeclaracao* comprovante = m_janela.FrDeclaracao()->PaginaDe(TFrDeclaracao::Comprovante))
    comprovante->GravaTextos();
  if (paginaRecusouSaida()) return;
  Guarda guarda;
  if (!guarda) return;
  if (!disponivel(entradas.assistenteRelatorios, Acao::MiImprimir)) return;
  QStringList recibos;
  TErros errosTrabalho;
  // A working declaration with its own error list. When a declaration is open, Atribui is called
  // on it with the working copy, which then takes its file name and shares its transactions.
  TTolv trabalho;
  trabalho.SetErros(&errosTrabalho);
  trabalho.TempoDecorrido();
  // On every exit from the method, the working copy drops the shared transactions and frees its
  // items before it is destroyed.
  struct Solta {
    TTolv& tolv;
    ~Solta() {
      tolv.DesligaTransacoes();
      tolv.LiberaItens();
    }
  } solta{trabalho};
  if (m_janela.DeclaracaoAberta()) {
    TTolv& aberta = m_janela.GetTolv();
    aberta.Atribui(trabalho);
    trabalho.SetArquivo(aberta.GetArquivo());
    trabalho.CompartilhaTransacoes(aberta);
  }
  if (!temImpressora()) {
    mensagemCatalogo(Mensagens::kSemImpressora, TipoMensagem::Informacao);
    return;
  }
  QString beneficiario;
  int resposta = 0;
  // The unavailable-printer warning and the stop on answer 0 apply only when the form may open;
  // otherwise the wizard's answer is used as it is.
  if (m_janela.PodeAbrirForm(QStringLiteral("FoAssistRelatorios"))) {
    if (ImpressoraIndisponivel()) avisaImpressoraIndisponivel();
    resposta = entradas.assistenteRelatorios(&m_janela, tipo, recibos, trabalho, m_janela.GetColecaoTolv(), sufixo,
                                             beneficiario);
    if (resposta == 0) return;
  } else {
    resposta = entradas.assistenteRelatorios(&m_janela, tipo, recibos, trabalho, m_janela.GetColecaoTolv(), sufixo,
                                             beneficiario);
  }
  // Example: a row with exigeDados false and todasDeclaracoes true is refused only when no
  // declaration exists.
  const bool pedeDados = !linha || linha->exigeDados;
  if ((pedeDados && !ExistemDadosDeclaracao(trabalho.GetNomeBancoDeclaracao())) ||
      (linha && linha->todasDeclaracoes && !ExistemDeclaracoes())) {
    MostraMensagem(kSemDados, QStringLiteral("Aviso"), 48);
    return;
  }
  despacha(resposta, trabalho, recibos, beneficiario);
}

void AcoesPrincipal::despacha(int resposta, TTolv& trabalho, const QStringList& recibos, const QString& beneficiario) {
  // The answer is a catalogue code; a code no row has prints nothing.
  const LinhaCatalogo* linha = CatalogoRelatorios::doPrograma().PorCodigo(resposta);
  if (!linha) return;
  // A report that needs a verification goes on only while the verification window exists.
  if (linha->exigeVerificacao && !TVerificacaoEmCurso::instancia().ExisteJanela()) return;
  const ChamadaRelatorio& entrada = PontosEntrada::doPrograma().relatorio(linha->relatorio);
  if (entrada) {
    // Only the row's preview code asks for the preview; any other code of the row prints directly.
    const bool visualiza = resposta == linha->codigoVisualizar;
    // Only the answer to the row's own question is passed, the beneficiary or the receipts list;
    // the other is empty.
    const PedidoRelatorio pedido{trabalho,
                                 m_janela.GetColecaoTolv(),
                                 visualiza,
                                 linha->analitico,
                                 linha->pergunta == Pergunta::Beneficiario ? beneficiario : QString(),
                                 linha->pergunta == Pergunta::Recibos ? recibos : QStringList(),
                                 ExibeAviso,
                                 *linha->apostrofoViraBranco};
    // A report over every declaration's database: the open one is closed before its preview.
    if (linha->todasDeclaracoes && visualiza && !trabalho.GetContribuinte().GetNiDigitos().isEmpty()) {
      // The working copy drops its shared transactions before the open declaration is closed, and
      // only when it has a declarant number.
      trabalho.DesligaTransacoes();
      m_janela.passos().fecharDeclaracao();
    }
    entrada(pedido);
  } else {
    // The user is told the row's name when its report has no entry point.
    AvisaIndisponivel(linha->nome);
  }
  // The receipts' file goes whether they printed or not.
  if (linha->pergunta == Pergunta::Recibos) removeDosDados(QStringLiteral("Recibo.ini"));
}
