/*
 * Runs the import's database work on one transaction over the declaration connection. It adopts or
 * opens that connection, prepares each probe procedure or query once on first use, and reuses it
 * afterwards. AlteraModoEscrita enlarges the cache and, when asked, turns off forced writes,
 * keeping the earlier values so that RestauraModoEscrita or the destructor can put them back. Each
 * commit first marks the summaries out of date when ResumoDesatualizado is set, then calls
 * AoConfirmar.
 */
#include "validador/TDataAccess.h"

#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "validador/IServicosSecoes.h"
#include "validador/ValoresImportacao.h"

namespace {

// Built once on the first call; every later transaction gets the same read-write options.
const QStringList& Parametros() {
  static const QStringList p = bd::OpcoesTransacao::leituraEscrita();
  return p;
}

// Fewer pages of cache than this make every procedure call of the import read the disk again.
constexpr int kBuffersImportacao = 512;

}  // namespace

// With no declaration database open yet, the transaction starts without a connection, and
// ConectaTransacao attaches one before a probe runs.
TDataAccess::TDataAccess() : m_transacao(Parametros()) {
  if (bd::Conexao* declaracao = GetBancoDeclaracao()) m_transacao.defineConexao(declaracao);
}

std::unique_ptr<TDataAccess> TDataAccess::CreateBanco(const QString& arquivo) {
  auto dados = std::make_unique<TDataAccess>();
  dados->AbreBanco(arquivo, false);
  return dados;
}

TDataAccess::~TDataAccess() {
  // The statements go before their transaction; what was not confirmed is undone.
  m_operadora.reset();
  m_titular.reset();
  m_beneficiario.reset();
  m_remessa.reset();
  m_rra.reset();
  m_algumRra.reset();
  m_rraExiste.reset();
  m_desatualiza.reset();
  try {
    if (m_transacao.ativa()) m_transacao.rollback();
  } catch (const bd::ErroBanco&) {
    // A connection that is gone took the transaction with it.
  }
  try {
    RestauraModoEscrita();
  } catch (const bd::ErroBanco&) {
    // A destructor has no one to tell: the pass that ends normally restores the mode itself and
    // reports a failure there.
  }
}

void TDataAccess::AbreBanco(const QString& arquivo, bool forcaCopia) {
  // Whatever was not confirmed on the previous database is undone before the transaction is
  // pointed at the newly opened one.
  if (m_transacao.ativa()) m_transacao.rollback();
  AbrirBancoDeclaracao(arquivo, forcaCopia);
  m_transacao.defineConexao(m_bancoDeclaracao);
}

QString TDataAccess::ArquivoBanco() const {
  // Prefers the database this object opened itself, and otherwise uses the shared declaration
  // connection.
  const bd::Conexao* conexao = m_bancoDeclaracao ? m_bancoDeclaracao : GetBancoDeclaracao();
  return conexao ? conexao->arquivo() : QString();
}

bool TDataAccess::AlteraModoEscrita(bool assincrona) {
  m_erroModoEscrita.clear();
  // The error text is cleared even on a repeated call, so a later success never reports an earlier
  // failure.
  if (m_modoAlterado) return true;
  const QString arquivo = ArquivoBanco();
  bd::Conexao* conexao = m_bancoDeclaracao ? m_bancoDeclaracao : GetBancoDeclaracao();
  try {
    if (!conexao || !conexao->conectada()) throw bd::ErroBanco(QStringLiteral("O banco de dados não está aberto."));
    // What the pass switches off, it switches on again.
    m_desligaEscritaForcada = assincrona && conexao->escritaForcada();
    m_buffersAntes = conexao->buffersPagina();
    // The restore uses the file name captured here, not whatever the connection points at by then.
    m_arquivoModo = arquivo;
    // Marked first: a switch that fails halfway is still put back.
    m_modoAlterado = true;
    DefineArquivoEmLote(arquivo);
    // A larger cache than the engine's default already is left alone: lowering it would slow
    // the import down and stay in the file.
    if (m_buffersAntes < kBuffersImportacao) bd::Servicos::defineBuffersPagina(arquivo, kBuffersImportacao);
    if (m_desligaEscritaForcada) bd::Servicos::defineEscritaForcada(arquivo, false);
    return true;
  } catch (const bd::ErroBanco& e) {
    m_erroModoEscrita =
        QStringLiteral("Não foi possível alterar o modo de escrita do banco. Mensagem retornada: ") + e.mensagem();
    try {
      RestauraModoEscrita();
    } catch (const bd::ErroBanco&) {
      // The first failure is the one told.
    }
    return false;
  }
}

void TDataAccess::RestauraModoEscrita() {
  if (!m_modoAlterado) return;
  // Cleared before the engine calls, so a restore that throws halfway is not repeated by a later
  // call.
  m_modoAlterado = false;
  DefineArquivoEmLote(QString());
  if (m_desligaEscritaForcada) bd::Servicos::defineEscritaForcada(m_arquivoModo, true);
  // This uses the same test as the switch. A database at 256 pages was raised to 512 and is set
  // back to 256, while one at 2048 was never touched.
  if (m_buffersAntes < kBuffersImportacao) bd::Servicos::defineBuffersPagina(m_arquivoModo, m_buffersAntes);
}

void TDataAccess::MarcaResumoDesatualizado() {
  // The update runs only inside an active transaction, so it commits together with the stored
  // rows. It is prepared once and executed again on each commit.
  if (!ResumoDesatualizado || !m_transacao.ativa()) return;
  if (!m_desatualiza) {
    m_desatualiza = std::make_unique<bd::Consulta>(m_transacao, QStringLiteral("UPDATE RESUMOS SET OK = 0"));
    m_desatualiza->prepara();
  }
  m_desatualiza->executa();
}

void TDataAccess::Confirma() {
  MarcaResumoDesatualizado();
  if (m_transacao.ativa()) m_transacao.commit();
  // Runs even when no transaction was active.
  if (AoConfirmar) AoConfirmar();
}

void TDataAccess::ConfirmaRetendo() {
  MarcaResumoDesatualizado();
  if (m_transacao.ativa()) m_transacao.commitRetendo();
  if (AoConfirmar) AoConfirmar();
}

void TDataAccess::Desfaz() {
  if (m_transacao.ativa()) m_transacao.rollback();
}

void TDataAccess::ConectaTransacao() {
  // A connection is attached only once, and later calls leave an existing one alone.
  if (!m_transacao.temConexao()) {
    if (bd::Conexao* declaracao = GetBancoDeclaracao()) m_transacao.defineConexao(declaracao);
  }
}

// Parameters are cleared on every call so that no value from an earlier probe carries into the
// next one.
bd::Procedimento& TDataAccess::Sonda(std::unique_ptr<bd::Procedimento>& sonda, const char* nome) {
  ConectaTransacao();
  if (!sonda) {
    auto nova = std::make_unique<bd::Procedimento>(m_transacao, QString::fromLatin1(nome));
    nova->prepara();
    // The slot is filled only after prepara succeeds; a failure leaves it empty, and the next call
    // prepares again.
    sonda = std::move(nova);
  }
  sonda->limpaParametros();
  return *sonda;
}

int TDataAccess::ExisteOperadora(const QString& cnpjBase) {
  bd::Procedimento& p = Sonda(m_operadora, "CONSULT_PS_OPERADORA_JA_EXISTE");
  p.defineTexto(p.posicaoEntrada(QStringLiteral("TPO_NR_PF_PJ")), cnpjBase);
  // The kind is fixed: "2" with the CNPJ base here, and "1" with the CPF base in ExisteTitular.
  p.defineTexto(p.posicaoEntrada(QStringLiteral("TPO_IN_PF_PJ")), u"2");
  p.executa();
  return int(p.saida(QStringLiteral("TPO_ID_R")).inteiro64());
}

int TDataAccess::ExisteTitular(int operadora, const QString& cpfBase) {
  bd::Procedimento& p = Sonda(m_titular, "CONSULT_PS_TITULAR_JA_EXISTE");
  p.defineInteiro(p.posicaoEntrada(QStringLiteral("TPT_TPO_ID")), operadora);
  p.defineTexto(p.posicaoEntrada(QStringLiteral("TPT_NR_PF_PJ")), cpfBase);
  p.defineTexto(p.posicaoEntrada(QStringLiteral("TPT_IN_PF_PJ")), u"1");
  p.executa();
  return int(p.saida(QStringLiteral("TPT_ID_R")).inteiro64());
}

int TDataAccess::BuscaRemessa(const QString& tipo, const QString& nif, int pais) {
  bd::Procedimento& p = Sonda(m_remessa, "BUSCA_REMESSA");
  p.defineTexto(p.posicaoEntrada(QStringLiteral("TREM_IN_PF_PJ")), tipo);
  p.defineInteiro(p.posicaoEntrada(QStringLiteral("TREM_CD_PAIS")), pais);
  const int posicaoNif = p.posicaoEntrada(QStringLiteral("TREM_NIF"));
  // An empty NIF is sent as null rather than as empty text.
  if (nif.isEmpty())
    p.defineNulo(posicaoNif);
  else
    p.defineTexto(posicaoNif, nif);
  p.executa();
  IdRemessaExistente = int(p.saida(QStringLiteral("TREM_IDO")).inteiro64());
  return IdRemessaExistente;
}

bool TDataAccess::ExisteBeneficiario(const QString& tipo, const QString& ni) {
  bd::Procedimento& p = Sonda(m_beneficiario, "BUSCA_BENEFICIARIO");
  // Only the first nine characters are used, so a full number and its base find the same line. For
  // 12345678901, the base 123456789 is searched and must come back exactly.
  const QString base = ni.left(9);
  p.defineTexto(p.posicaoEntrada(QStringLiteral("IN_PF_PJ_IN")), tipo);
  p.defineTexto(p.posicaoEntrada(QStringLiteral("NR_PF_PJ_IN")), base);
  p.defineInteiro(p.posicaoEntrada(QStringLiteral("QUANTIDADE")), 0);
  p.executa();
  const bd::Campo saida = p.saida(QStringLiteral("NR_PF_PJ"));
  return !saida.nulo() && saida.texto() == base;
}

bool TDataAccess::ExisteBeneficiarioRra(const QString& cpf) {
  ConectaTransacao();
  if (!m_rra) {
    m_rra = std::make_unique<bd::Consulta>(
        m_transacao, QStringLiteral("SELECT 1 FROM RRA_ITEM WHERE RRA_ITEM.IN_PF_PJ = '1' AND RRA_ITEM.NR_PF_PJ = :NR_PF_PJ"));
    m_rra->prepara();
  }
  // Closed before binding in case a failed call left it open, and closed again after reading so
  // that no cursor stays open on the transaction.
  m_rra->fecha();
  m_rra->param(QStringLiteral("NR_PF_PJ"), cpf.left(9));
  m_rra->abre();
  const bool existe = !m_rra->eof();
  m_rra->fecha();
  return existe;
}

SomasDeclaracao TDataAccess::SomasArmazenadas() {
  ConectaTransacao();
  return SomasDeclaracao::Le(m_transacao);
}

SomasDeclaracao::ParcelasQuadros TDataAccess::QuadrosArmazenados(const QString& cpf,
                                                                 const SomasDeclaracao::Regime& regime) {
  ConectaTransacao();
  return SomasDeclaracao::LeQuadros(m_transacao, cpf, regime);
}

bool TDataAccess::ExisteRra() {
  ConectaTransacao();
  if (!m_algumRra) {
    // FIRST 1 stops at one row, because only existence is asked.
    m_algumRra = std::make_unique<bd::Consulta>(m_transacao, QStringLiteral("SELECT FIRST 1 RRA_ITEM_ID FROM RRA_ITEM"));
    m_algumRra->prepara();
  }
  m_algumRra->fecha();
  m_algumRra->abre();
  const bool existe = !m_algumRra->eof();
  m_algumRra->fecha();
  return existe;
}

bool TDataAccess::RraJaExiste(const DadosRra& item) {
  bd::Procedimento& p = Sonda(m_rraExiste, "RRA_ITEM_EXISTE");
  auto textoOuNulo = [&p](const char* nome, QStringView texto) {
    const int posicao = p.posicaoEntrada(QString::fromLatin1(nome));
    if (texto.isEmpty())
      p.defineNulo(posicao);
    else
      p.defineTexto(posicao, texto);
  };
  // Null on every call, so the lookup rests only on the fields set below.
  p.defineNulo(p.posicaoEntrada(QStringLiteral("RRA_ITEM_ID_E")));
  // Any tipo other than 1 is sent as "2".
  p.defineTexto(p.posicaoEntrada(QStringLiteral("IN_TIPO_RRA_E")), item.tipo == 1 ? u"1" : u"2");
  p.defineTexto(p.posicaoEntrada(QStringLiteral("IN_PF_PJ_E")), u"1");
  p.defineTexto(p.posicaoEntrada(QStringLiteral("NR_PF_PJ_E")), ValoresImportacao::Base(item.cpfBeneficiario, true));
  textoOuNulo("NATUREZA_E", QStringView(item.natureza).trimmed());
  textoOuNulo("RRA_PROCESSO_E", QStringView(item.processo).trimmed());
  const QStringView advogado = QStringView(item.niAdvogado).trimmed();
  // An empty or "0" lawyer number counts as no lawyer, and both lawyer fields go as null.
  if (advogado.isEmpty() || advogado == u"0") {
    p.defineNulo(p.posicaoEntrada(QStringLiteral("IN_PF_PJ_ADVOGADO_E")));
    p.defineNulo(p.posicaoEntrada(QStringLiteral("NR_ADVOGADO_E")));
  } else {
    // Up to 11 characters is taken as a natural person and longer as a legal one. So 12345678901
    // goes as kind "1", and a 14-character number goes as "2".
    const bool pessoa = advogado.size() <= 11;
    p.defineTexto(p.posicaoEntrada(QStringLiteral("IN_PF_PJ_ADVOGADO_E")), pessoa ? u"1" : u"2");
    p.defineTexto(p.posicaoEntrada(QStringLiteral("NR_ADVOGADO_E")), ValoresImportacao::Base(advogado, pessoa));
  }
  p.executa();
  const bd::Campo saida = p.saida(QStringLiteral("EXISTE"));
  // A null output means no match, and any other text except "0" counts as existing.
  return !saida.nulo() && saida.texto() != u"0";
}
