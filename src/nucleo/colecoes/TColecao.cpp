/*
 * Manages the program's two shared database connections, the index and the current declaration,
 * and the transactions a collection runs over them. ConectarBancoIndice and AbrirBancoDeclaracao
 * attach or reuse the connection held in file-scope globals. They then read the VERSAO row and run
 * any upgrade, each kept with a retaining commit. Query and command wrappers turn bd::ErroBanco
 * into EFalhaBanco, tagged with the side that failed. A successful write sets m_alterou, and only
 * then does DesfazPendente roll back the shared declaration transaction. The rest caches the row
 * count and keeps the start/end flags that navigation and loading read.
 */
#include "nucleo/colecoes/TColecao.h"

#include <QFile>
#include <QtDebug>

#include <algorithm>
#include <exception>
#include <new>
#include <vector>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Servicos.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {
// Process-wide failure marks. The execute and open wrappers below test only the index one and
// return false at once, without touching the database, while it is set.
bool g_falhaIndice = false;
bool g_falhaDeclaracao = false;
}  // namespace

bool FalhasBanco::Indice() { return g_falhaIndice; }
bool FalhasBanco::Declaracao() { return g_falhaDeclaracao; }
void FalhasBanco::DefineIndice(bool falha) { g_falhaIndice = falha; }
void FalhasBanco::DefineDeclaracao(bool falha) { g_falhaDeclaracao = falha; }

namespace {

// One of each per process, created on first use and destroyed only by FechaConexoes.
std::unique_ptr<bd::Conexao> g_indice;
std::unique_ptr<bd::Conexao> g_declaracao;
// Declaration connections replaced by ConectaBancoModelo: collections may still hold them.
std::vector<std::unique_ptr<bd::Conexao>> g_substituidas;

using Lado = EFalhaBanco::Lado;

// Raised or warned by LeVersao for a wrong year, a version below 100 or a VERSAO table that cannot
// be read.
const QString kVersaoIncompativel =
    QStringLiteral("A versão do banco de dados é incompatível com esta versão do programa.");

// The shared connections live to the end of the program: they close before the database layer's
// own state goes, whichever way the program ends.
void fechaNoFim() {
  // A function-local static is initialised once, so the close hook is registered a single time
  // however often a shared connection is created; every creation of g_indice or g_declaracao calls
  // this first.
  static const bool registrado = [] {
    bd::Conexao::fechaAoEncerrar([] { TColecao::FechaConexoes(); });
    return true;
  }();
  (void)registrado;
}

QString mensagemConexao(const QString& arquivo, const bd::ErroBanco& erro) {
  // Refused before the engine saw it, or held by another process: the database layer's own sentence
  // says what stands under the name or what holds the file, whose it is and what to do.
  if (erro.recusado() || erro.emUsoPorOutroProcesso()) return erro.mensagem();
  // Any other failure names the file and appends the engine's message.
  return QStringLiteral("Não foi possível estabelecer a conexão com o banco de dados ") + arquivo +
         QStringLiteral(". Mensagem retornada: ") + erro.mensagem();
}

// A declaration's database that could not be attached. What stood under its name and was refused
// before the engine saw it (another user's file, a link, a pipe) is no failed connection: it reaches
// the caller as a refusal it tells in its own words, the work going on, as a copy that could not be
// made does.
[[noreturn]] void falhaConexaoDeclaracao(const QString& caminho, const bd::ErroBanco& erro, Lado lado) {
  // Rethrown as the bd::ErroBanco itself, not wrapped, so it keeps its own message; every other
  // failure becomes an EFalhaBanco for the given side.
  if (erro.recusado()) throw erro;
  throw EFalhaBanco(mensagemConexao(caminho, erro), lado);
}

// Runs one upgrade statement; a failure leaves the version as it was, to be tried again at
// the next check.
bool rodaAtualizacao(bd::Transacao& transacao, const QString& sql) {
  // Returns false instead of raising, so callers skip both the version bump and the commit that
  // would follow.
  try {
    bd::Script(transacao).executa(sql);
    return true;
  } catch (const bd::ErroBanco&) {
    return false;
  }
}

QString mensagemSalvar(const QString& motivo) {
  return QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") + motivo;
}

}  // namespace

// Navigation and refresh act on whatever m_consultaAtual points at; it starts as the list query.
TColecao::TColecao() { m_consultaAtual = &m_consultaLista; }

// The destructor undoes with the retaining variant; if DesfazPendente already ran, this does
// nothing.
TColecao::~TColecao() { DesfazPendente(true); }

void TColecao::DesfazPendente(bool retendo) noexcept {
  // m_desfeita makes the undo run at most once per collection.
  if (m_desfeita) return;
  m_desfeita = true;
  // The transaction may belong to an object that is already gone.
  const auto viva = m_referenciaTransacao.lock();
  // The weak reference expires when the transaction object is destroyed; m_transacao then becomes
  // null and is left alone.
  m_transacao = viva ? *viva : nullptr;
  // The declaration-side transaction may be shared: only what this collection left is undone.
  for (bd::Transacao* tr : {m_alterou ? m_transacao : nullptr, m_transacaoIndice.get()}) {
    if (!tr || !tr->pendente()) continue;
    try {
      retendo ? tr->rollbackRetendo() : tr->rollback();
    } catch (const bd::ErroBanco& e) {
      // Nothing can be raised from here: the program's handler takes it as it takes a raised one.
      // The index collection's own transactions never end the process.
      AvisaFalhaBanco(EFalhaBanco(TErro::FormataMensagem(Mensagens::kFalhaDesfazer, e.mensagem()),
                                  tr == m_transacaoIndice.get() ? Lado::Indice : Lado::Declaracao, !EhColecaoIndice()));
    }
  }
}

// Confirms with a retaining commit, so the transaction stays open for further reads.
void TColecao::Confirma() { ConfirmaTransacaoRetendo(); }

QString TColecao::ArquivoIndice() { return Pastas::dados() + QStringLiteral("/Tolv.FDB"); }

QString TColecao::ArquivoModelo() { return Pastas::dados() + QStringLiteral("/TOLV2014PD.FDB"); }

// A connect failure leaves the unconnected object in g_indice; a later ConectarBancoIndice
// reconnects such a connection rather than creating a new one.
bd::Conexao* TColecao::GetBancoIndice() {
  if (!g_indice) {
    fechaNoFim();
    g_indice = std::make_unique<bd::Conexao>(ArquivoIndice());
    try {
      g_indice->conecta();
    } catch (const bd::ErroBanco& e) {
      throw EFalhaBanco(mensagemConexao(g_indice->arquivo(), e), Lado::Indice, true, !FalhasBanco::Indice());
    }
  }
  return g_indice.get();
}

bd::Conexao* TColecao::GetBancoDeclaracao() { return g_declaracao.get(); }

void TColecao::ConectaBancoModelo() {
  // The old connection is parked, not destroyed, because collections may still hold raw pointers
  // to it; FechaConexoes frees them all.
  if (g_declaracao) g_substituidas.push_back(std::move(g_declaracao));
  fechaNoFim();
  g_declaracao = std::make_unique<bd::Conexao>(ArquivoModelo());
  try {
    g_declaracao->conecta();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(mensagemConexao(g_declaracao->arquivo(), e), Lado::Declaracao);
  }
}

// A separate connection to the template, owned by the caller and never stored in the shared
// globals.
std::unique_ptr<bd::Conexao> TColecao::CriaConexaoModelo() {
  auto conexao = std::make_unique<bd::Conexao>(ArquivoModelo());
  try {
    conexao->conecta();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(mensagemConexao(conexao->arquivo(), e), Lado::Declaracao);
  }
  return conexao;
}

void TColecao::FechaConexoes() {
  // Runs from the hook registered by fechaNoFim, and may also be called directly; resetting clears
  // the pointers, so a later call finds nothing left to close.
  g_declaracao.reset();
  g_substituidas.clear();
  g_indice.reset();
}

void TColecao::ConectarBancoIndice() {
  // Each call replaces the collection's own index transaction, destroying the previous one.
  m_transacaoIndice = std::make_unique<bd::Transacao>();
  const QString arquivo = ArquivoIndice();
  try {
    if (!g_indice) {
      fechaNoFim();
      g_indice = std::make_unique<bd::Conexao>(arquivo);
      g_indice->conecta();
    } else if (!g_indice->conectada()) {
      g_indice->defineArquivo(arquivo);
      g_indice->conecta();
    }
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(mensagemConexao(arquivo, e), Lado::Indice, true, !FalhasBanco::Indice());
  }
  m_bancoIndice = g_indice.get();
  m_transacaoIndice->defineConexao(m_bancoIndice);
  // The version is checked only once the connection is up.
  if (m_bancoIndice->conectada()) VerificaVersaoIndice();
}

namespace {

// Function-local statics for the hooks and the list of a declaration's own connections, each built
// on first use.
std::function<bool(const QString&)>& antesDeAnexar() {
  static std::function<bool(const QString&)> antes;
  return antes;
}

std::function<void(const QString&)>& aoAbrir() {
  static std::function<void(const QString&)> aberta;
  return aberta;
}

std::vector<bd::Conexao*>& conexoesProprias() {
  static std::vector<bd::Conexao*> conexoes;
  return conexoes;
}

}  // namespace

void TColecao::DefineAntesDeAnexar(std::function<bool(const QString&)> antes) { antesDeAnexar() = std::move(antes); }

// False when no hook is set; otherwise the hook's own answer.
bool TColecao::AntesDeAnexar(const QString& caminho) { return antesDeAnexar() && antesDeAnexar()(caminho); }

void TColecao::DefineAoAbrir(std::function<void(const QString&)> aberta) { aoAbrir() = std::move(aberta); }

void TColecao::AoAbrir(const QString& caminho) {
  if (aoAbrir()) aoAbrir()(caminho);
}

// Pointers are not owned. AbrirBancoDeclaracao dereferences each registered one, so a connection
// must be removed before it is destroyed.
void TColecao::RegistraConexaoPropria(bd::Conexao* conexao) { conexoesProprias().push_back(conexao); }

void TColecao::RemoveConexaoPropria(bd::Conexao* conexao) {
  auto& c = conexoesProprias();
  c.erase(std::remove(c.begin(), c.end(), conexao), c.end());
}

void TColecao::AbrirBancoDeclaracao(const QString& arquivo, bool forcaCopia) {
  // A declaration on a connection of its own: its collections never move the shared one.
  if (m_transacao)
    for (bd::Conexao* propria : conexoesProprias())
      if (m_transacao->vinculadaA(*propria)) {
        m_bancoDeclaracao = propria;
        return;
      }
  // File names are compared case-insensitively (both upper-cased), so a name differing only in
  // case counts as the file already open.
  const QString caminho = Pastas::dados() + u'/' + arquivo;
  bool existia = false;
  if (g_declaracao && g_declaracao->arquivo().toUpper() == caminho.toUpper()) {
    // The file already open: no copy, no new check; reconnected when someone disconnected it.
    if (!g_declaracao->conectada()) {
      AntesDeAnexar(caminho);
      try {
        g_declaracao->conecta();
      } catch (const bd::ErroBanco& e) {
        falhaConexaoDeclaracao(caminho, e, Lado::Declaracao);
      }
    }
  } else {
    // Without a previous connection, a failure is tagged with no side (Lado::Nenhum) instead of
    // the declaration side.
    const bool repontando = g_declaracao != nullptr;
    try {
      if (g_declaracao) {
        // The shared connection is disconnected before being pointed at another file.
        g_declaracao->desconecta();
      } else {
        fechaNoFim();
        g_declaracao = std::make_unique<bd::Conexao>();
      }
    } catch (const bd::ErroBanco& e) {
      throw EFalhaBanco(mensagemConexao(caminho, e), repontando ? Lado::Declaracao : Lado::Nenhum);
    }
    // An import that died into it left the database as it was before, to be put back first.
    if (!forcaCopia) AntesDeAnexar(caminho);
    // A copy that could not be made (a full disk) is no failed connection: it reaches the caller as
    // a refusal it tells in its own words, and leaves nothing under the new name.
    if (forcaCopia || !PastaSegura::ExisteArquivo(caminho))
      bd::Conexao::copiaArquivo(ArquivoModelo(), caminho);
    else
      existia = true;
    try {
      g_declaracao->defineArquivo(caminho);
      g_declaracao->conecta();
    } catch (const bd::ErroBanco& e) {
      falhaConexaoDeclaracao(caminho, e, repontando ? Lado::Declaracao : Lado::Nenhum);
    }
  }
  // The collection and its transaction now point at the shared connection.
  m_bancoDeclaracao = g_declaracao.get();
  if (m_transacao) m_transacao->defineConexao(m_bancoDeclaracao);
  // Only a file that already existed gets its write mode restored and its version checked; a fresh
  // template copy and a file already open skip both.
  if (existia && m_bancoDeclaracao->conectada()) {
    RetomaEscritaForcada(*m_bancoDeclaracao);
    VerificaVersaoDeclaracao();
  }
}

void TColecao::DefineTransacao(bd::Transacao* transacao) {
  m_transacao = transacao;
  // The weak reference lets DesfazPendente tell later whether this transaction still exists.
  m_referenciaTransacao = transacao ? transacao->referencia() : std::weak_ptr<bd::Transacao* const>();
  if (m_transacao && m_bancoDeclaracao) m_transacao->defineConexao(m_bancoDeclaracao);
}

// Reads the first row of VERSAO. A year other than 2014 only warns. Example: VERSAO 90 warns,
// leaves m_versao at -1 and returns false, so no upgrade runs; VERSAO 110 sets m_versao to 110 and
// returns true.
bool TColecao::LeVersao(bd::Transacao& transacao, bool declaracao) {
  const Lado lado = declaracao ? Lado::Declaracao : Lado::Indice;
  auto marcado = [declaracao] { return declaracao ? FalhasBanco::Declaracao() : FalhasBanco::Indice(); };
  auto avisa = [&] { AvisaFalhaBanco(EFalhaBanco(kVersaoIncompativel, lado, false, !marcado())); };
  try {
    bd::Consulta versao(transacao, QStringLiteral("SELECT * FROM VERSAO"));
    versao.abre();
    if (versao.campo(QStringLiteral("ANO")).inteiro() != 2014) avisa();
    // Reset before the version check, so a rejected version never leaves an earlier value behind.
    m_versao = -1;
    const int lida = versao.campo(QStringLiteral("VERSAO")).inteiro();
    // GERACAO is read only for a declaration; for the index m_geracao keeps its value.
    const QString geracao = declaracao ? versao.campo(QStringLiteral("GERACAO")).texto() : QString();
    versao.fecha();
    if (lida < 100) {
      avisa();
      return false;
    }
    m_versao = lida;
    if (declaracao) m_geracao = geracao;
    return true;  // also after a wrong year: the row is still upgraded
  } catch (const bd::ErroBanco&) {
    // Any engine error, such as a missing table or column, becomes an incompatible-version failure
    // for that side.
    throw EFalhaBanco(kVersaoIncompativel, lado, true, !marcado());
  }
}

void TColecao::VerificaVersaoIndice() {
  if (LeVersao(*m_transacaoIndice, false)) AtualizaVersaoIndice();
}

namespace {

// The database an import is running in, in batch mode; RetomaEscritaForcada leaves it alone.
QString g_arquivoEmLote;

// The write mode the declarations are made in: the template's (it ships with forced writes; a
// folder whose template has them off chose to go without).
bool ModeloComEscritaForcada() {
  // Cached per template path; the header is read again only when ArquivoModelo changes. When the
  // header cannot be read, value_or assumes forced writes.
  static QString modelo;
  static bool forcada = true;
  const QString arquivo = TColecao::ArquivoModelo();
  if (arquivo != modelo) {
    modelo = arquivo;
    forcada = bd::Servicos::escritaForcadaNoCabecalho(arquivo).value_or(true);
  }
  return forcada;
}

}  // namespace

void TColecao::DefineArquivoEmLote(const QString& caminho) { g_arquivoEmLote = caminho; }

void TColecao::RetomaEscritaForcada(bd::Conexao& conexao) {
  const QString arquivo = conexao.arquivo();
  // The batch database is matched case-insensitively and skipped, so its batch mode stays on while
  // the import runs.
  if (!g_arquivoEmLote.isEmpty() && arquivo.compare(g_arquivoEmLote, Qt::CaseInsensitive) == 0) return;
  try {
    // An import that died left its batch mode behind: a database that a crash can corrupt.
    if (ModeloComEscritaForcada() && !conexao.escritaForcada()) bd::Servicos::defineEscritaForcada(arquivo, true);
  } catch (const bd::ErroBanco& e) {
    // Only logged: the connection still opens without forced writes.
    qWarning("Tolv 2014: não foi possível religar a escrita forçada de %s: %s", qPrintable(arquivo),
             qPrintable(e.mensagem()));
  }
}

void TColecao::VerificaVersaoDeclaracao() {
  // Without a collection transaction, a temporary one on the declaration connection runs the check
  // and upgrade; it is committed and then destroyed on return.
  std::unique_ptr<bd::Transacao> propria;
  bd::Transacao* transacao = m_transacao;
  if (!transacao) {
    propria = std::make_unique<bd::Transacao>(*m_bancoDeclaracao);
    transacao = propria.get();
  }
  if (!LeVersao(*transacao, true)) return;
  AtualizaVersaoDeclaracaoEm(*transacao);
  // Without a transaction of the collection the upgrade ran in one of its own: keep it.
  if (propria) ConfirmaAtualizacao(*propria);
}

void TColecao::ConfirmaAtualizacao(bd::Transacao& tr) {
  // Nothing to keep when the transaction is not active.
  if (!tr.ativa()) return;
  try {
    tr.commitRetendo();
  } catch (const bd::ErroBanco& e) {
    // Told, and the work goes on: an upgrade not kept runs again at the next check.
    AvisaFalhaBanco(EFalhaBanco(mensagemSalvar(e.mensagem()), Lado::Nenhum, false));
  }
}

// Rewrites two CODRET columns for the rows of two withholding codes in annex '0'; false when the
// statement fails.
bool TColecao::AtualizaCodigosRetencao(bd::Transacao& transacao) {
  return rodaAtualizacao(transacao, QStringLiteral("UPDATE CODRET c\n"
                                                   " SET c.deducao = '1;2;3;4',\n"
                                                   " c.rendimentos_isentos = '1;5;6'\n"
                                                   " WHERE (c.anexo = '0')\n"
                                                   " AND ((c.cod_retencao = '3540')\n"
                                                   " OR (c.cod_retencao = '3556'))"));
}

void TColecao::AtualizaVersaoIndice() {
  // Example: version 110 runs the code update, then sets VERSAO to 120 and ANO to 2014 and
  // commits; a version from 120 to 139 runs nothing.
  if (m_versao == 140) return;
  bd::Transacao& tr = *m_transacaoIndice;
  // The version row is changed only after the code update succeeded, and the commit happens only
  // after both succeeded.
  if (m_versao < 120 && AtualizaCodigosRetencao(tr)) {
    if (rodaAtualizacao(tr, QStringLiteral("UPDATE VERSAO\nSET VERSAO = 120,\nANO = 2014;"))) ConfirmaAtualizacao(tr);
  }
}

void TColecao::AtualizaVersaoDeclaracao() {
  // Does nothing without a collection transaction.
  if (m_transacao) AtualizaVersaoDeclaracaoEm(*m_transacao);
}

void TColecao::AtualizaVersaoDeclaracaoEm(bd::Transacao& tr) {
  // An empty generation is filled in and committed on its own, before and apart from the version
  // step. Example: version 110 with no generation runs two commits, and the version ends at 140.
  if (m_geracao.isEmpty() && rodaAtualizacao(tr, QStringLiteral("UPDATE VERSAO \nSET GERACAO = 'Versão 1.5';")))
    ConfirmaAtualizacao(tr);
  if (m_versao != 140 && m_versao < 120 && AtualizaCodigosRetencao(tr) &&
      rodaAtualizacao(tr, QStringLiteral("UPDATE VERSAO\nSET VERSAO = 140")))
    ConfirmaAtualizacao(tr);
}

bool TColecao::ExecutaProcedure(bd::Procedimento& procedimento) {
  // Unlike ExecutaAlteracao, this leaves m_alterou untouched, and its failure carries no side.
  if (FalhasBanco::Indice()) return false;
  try {
    procedimento.executa();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(QStringLiteral("Não foi possível executar a procedure ") + procedimento.nome() +
                          QStringLiteral(". Mensagem retornada: ") + e.mensagem(),
                      Lado::Nenhum);
  }
  return true;
}

template <typename Executa>
bool TColecao::ExecutaAlteracao(Executa&& executa) {
  if (FalhasBanco::Indice()) return false;
  try {
    executa();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(QStringLiteral("Não foi possível executar a consulta. Mensagem retornada: ") + e.mensagem(),
                      EhColecaoIndice() ? Lado::Indice : Lado::Declaracao);
  }
  // Set only after success; it is what makes DesfazPendente roll back the shared declaration
  // transaction.
  m_alterou = true;
  return true;
}

bool TColecao::ExecutaConsulta(bd::Consulta& consulta) {
  return ExecutaAlteracao([&] { consulta.executa(); });
}

bool TColecao::ExecutaComando(bd::Procedimento& procedimento) {
  return ExecutaAlteracao([&] { procedimento.executa(); });
}

// Returns true or raises; false only while the index failure mark is set. Both std::bad_alloc and
// the engine's own out-of-memory error get the memory message.
bool TColecao::AbreDataSet(bd::Consulta& consulta) {
  if (FalhasBanco::Indice()) return false;
  QString mensagem;
  try {
    consulta.abre();
    return true;
  } catch (const std::bad_alloc& e) {
    mensagem = QStringLiteral("Recurso de Memória insuficiente para esta operação. Esta execução do sistema está "
                              "instável.\rO programa será fechado automaticamente. Mensagem retornada: ") +
               QString::fromUtf8(e.what());
  } catch (const bd::ErroBanco& e) {
    if (e.faltaMemoria())
      mensagem = QStringLiteral("Recurso de Memória insuficiente para esta operação. Esta execução do sistema está "
                                "instável.\rO programa será fechado automaticamente. Mensagem retornada: ") +
                 e.mensagem();
    else
      mensagem = FalhaAberturaConsulta(e.mensagem()) +
                 QStringLiteral(".\rO programa será fechado automaticamente. Por favor entrar em contato com o "
                                "suporte Tolv.");
  }
  throw EFalhaBanco(mensagem, EhColecaoIndice() ? Lado::Indice : Lado::Declaracao);
}

// Same as AbreDataSet, but the failure is only warned, always on the declaration side, and false
// is returned instead of raising.
bool TColecao::TentaAbrirDataSet(bd::Consulta& consulta) {
  if (FalhasBanco::Indice()) return false;
  const QString memoria = QStringLiteral(
      "Recurso de Memória insuficiente para esta operação. Esta execução do sistema está instável. Deve-se "
      "obrigatóriamente reiniciar o programa. Mensagem retornada: ");
  QString mensagem;
  try {
    consulta.abre();
    return true;
  } catch (const std::bad_alloc& e) {
    mensagem = memoria + QString::fromUtf8(e.what());
  } catch (const bd::ErroBanco& e) {
    mensagem = e.faltaMemoria() ? memoria + e.mensagem() : FalhaAberturaConsulta(e.mensagem());
  }
  AvisaFalhaBanco(EFalhaBanco(mensagem, Lado::Declaracao, false));
  return false;
}

// The four end operations differ only in the member called and in `confirma`, which chooses the
// save or the undo message on failure.
void TColecao::ConfirmaTransacao() { EncerraDaColecao(&bd::Transacao::commit, true); }

void TColecao::ConfirmaTransacaoRetendo() { EncerraDaColecao(&bd::Transacao::commitRetendo, true); }

void TColecao::DesfazTransacao() { EncerraDaColecao(&bd::Transacao::rollback, false); }

void TColecao::DesfazTransacaoRetendo() { EncerraDaColecao(&bd::Transacao::rollbackRetendo, false); }

void TColecao::EncerraDaColecao(void (bd::Transacao::*operacao)(), bool confirma) {
  EncerraTransacao(m_transacao, operacao, confirma);
  // Cleared only when the end succeeded; a raised failure leaves m_alterou set, so a later undo
  // still runs.
  m_alterou = false;
}

void TColecao::EncerraTransacao(bd::Transacao* transacao, void (bd::Transacao::*operacao)(), bool confirma) {
  // A null or inactive transaction is left as it is.
  if (!transacao || !transacao->ativa()) return;
  try {
    (transacao->*operacao)();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(confirma ? mensagemSalvar(e.mensagem())
                               : TErro::FormataMensagem(Mensagens::kFalhaDesfazer, e.mensagem()),
                      Lado::Declaracao);
  }
}

void TColecao::IniciaTransacao() {
  if (!m_transacao) return;
  // What follows is a write of this collection.
  if (m_transacao->ativa()) {
    ConfirmaTransacaoRetendo();
    m_alterou = true;
    return;
  }
  try {
    m_transacao->inicia();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(TErro::FormataMensagem(Mensagens::kFalhaIniciarTransacao, e.mensagem()), Lado::Declaracao);
  }
  m_alterou = true;
}

int TColecao::GetTotal() {
  // -1 means the count is unknown; it is cached after one count query. While the failure mark is
  // set the query is not opened and -1 is returned.
  if (m_total == -1) {
    m_consultaTotal.fecha();
    if (AbreDataSet(m_consultaTotal)) {
      m_total = m_consultaTotal.campo(QStringLiteral("Total")).inteiro();
      m_consultaTotal.fecha();
    }
  }
  return m_total;
}

int TColecao::Reconta() {
  // Both caches are reset, so the next answer comes from a new count.
  m_total = -1;
  m_temLinhas = -1;
  return GetTotal();
}

bool TColecao::Vazia() {
  // The row cache answers without a query when the count is unknown. Example: m_total -1 and
  // m_temLinhas 3 gives false. Otherwise a count below 1, including the -1 of a failed count,
  // reads as empty.
  if (m_total == -1 && m_temLinhas >= 0) return m_temLinhas == 0;
  return GetTotal() < 1;
}

bool TColecao::NoInicio() { return m_noInicio || Vazia(); }

bool TColecao::NoFim() { return m_noFim || Vazia(); }

bd::Transacao* TColecao::TransacaoDaConsulta(const bd::Consulta& consulta) const {
  // Tells which of the collection's transactions the query runs in; null when it is neither.
  if (m_transacao && consulta.usaTransacao(*m_transacao)) return m_transacao;
  if (m_transacaoIndice && consulta.usaTransacao(*m_transacaoIndice)) return m_transacaoIndice.get();
  return nullptr;
}

void TColecao::Atualiza() {
  if (!m_consultaAtual) return;
  m_total = -1;
  m_temLinhas = -1;
  // Pending work is committed first. The rollback then ends the retained transaction and inicia
  // starts a new one, so the reopened query reads in a new transaction.
  ConfirmaTransacaoRetendo();
  m_consultaAtual->fecha();
  if (bd::Transacao* tr = TransacaoDaConsulta(*m_consultaAtual)) {
    EncerraTransacao(tr, &bd::Transacao::rollback, false);
    // m_alterou follows only the declaration transaction.
    if (tr == m_transacao) m_alterou = false;
    try {
      tr->inicia();
    } catch (const bd::ErroBanco& e) {
      throw EFalhaBanco(TErro::FormataMensagem(Mensagens::kFalhaIniciarTransacao, e.mensagem()), Lado::Declaracao);
    }
  }
  AbreDataSet(*m_consultaAtual);
}

void TColecao::Primeiro() {
  // Moves to the start by reopening the query through AbreConsulta, not by moving the cursor.
  if (m_consultaAtual) AbreConsulta(*m_consultaAtual);
}

void TColecao::Anterior() {
  if (m_consultaAtual) m_consultaAtual->anterior();
}

void TColecao::Proximo() {
  if (m_consultaAtual) m_consultaAtual->proximo();
}

void TColecao::Ultimo() {
  if (m_consultaAtual) m_consultaAtual->ultimo();
}

bool TColecao::AtualTemLinhas() const { return m_consultaAtual && m_consultaAtual->aberta() && !m_consultaAtual->vazia(); }

bool TColecao::CarregaVoltando(const std::function<void(bd::Consulta&)>& carrega) {
  // With no open rows the collection counts as at its start. Otherwise the loader runs and the
  // start flag follows the cursor's bof.
  if (!AtualTemLinhas()) {
    m_noInicio = true;
  } else {
    carrega(*m_consultaAtual);
    m_noInicio = m_consultaAtual->bof();
  }
  m_noFim = Vazia();
  return Vazia();
}

bool TColecao::CarregaAvancando(const std::function<void(bd::Consulta&)>& carrega) {
  // Mirror of CarregaVoltando: with no rows it counts as at its end, otherwise the end flag
  // follows eof; the start flag is just emptiness.
  if (!AtualTemLinhas()) {
    m_noFim = true;
  } else {
    carrega(*m_consultaAtual);
    m_noFim = m_consultaAtual->eof();
  }
  m_noInicio = Vazia();
  return Vazia();
}

bool TColecao::PosicionaParaCarga(Movimento movimento) {
  switch (movimento) {
    case Movimento::Primeiro:
      Primeiro();
      break;
    case Movimento::Anterior:
      Anterior();
      break;
    case Movimento::Proximo:
      Proximo();
      break;
    case Movimento::Ultimo:
      Ultimo();
      break;
    case Movimento::Atual:
      break;
  }
  // A missing query, or one at both bof and eof (no current row), sets both flags and tells the
  // caller there is nothing to load.
  if (!m_consultaAtual || (m_consultaAtual->bof() && m_consultaAtual->eof())) {
    m_noInicio = m_noFim = true;
    return false;
  }
  return true;
}

void TColecao::AjustaFlagsCarga(Movimento movimento) {
  // Dereferences m_consultaAtual unconditionally, so it assumes PosicionaParaCarga returned true.
  // Only the flag on the side moved toward follows the cursor (or is set outright); the opposite
  // one is just emptiness.
  const bool bof = m_consultaAtual->bof();
  const bool eof = m_consultaAtual->eof();
  const bool vazia = Vazia();
  switch (movimento) {
    case Movimento::Primeiro:
      m_noInicio = true;
      m_noFim = vazia;
      break;
    case Movimento::Anterior:
      m_noInicio = bof;
      m_noFim = vazia;
      break;
    case Movimento::Proximo:
      m_noFim = eof;
      m_noInicio = vazia;
      break;
    case Movimento::Ultimo:
      m_noFim = true;
      m_noInicio = vazia;
      break;
    case Movimento::Atual:
      m_noInicio = m_noFim = vazia;
      break;
  }
}
