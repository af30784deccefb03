/*
 * Implements Consulta over the Firebird OO API. TextoSql turns the program's text into the
 * engine's text and parameter names. The statement is prepared on the first use that needs it, on
 * the connection of the query's transaction. Parameter values are encoded into one input buffer,
 * and output rows are fetched into byte buffers that Campo reads through the FonteCampos hooks
 * (linha, descritor). All state lives in Nucleo, which registers itself in its connection's
 * dependents: desconexao releases everything, and fimTransacao closes a cursor opened on the
 * ending transaction. A change of text, mode or transaction always closes the cursor first, and
 * preparation is redone whenever the connection or its generation differs from the one recorded.
 */
#include "plataforma/bd/Consulta.h"

#include <QHash>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>

#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Interno.h"
#include "plataforma/bd/TextoSql.h"
#include "plataforma/bd/Transacao.h"

using namespace Firebird;

namespace bd {

using interno::Descritor;
using interno::NucleoConexao;
using interno::NucleoTransacao;

namespace {

// Gives the key used by the hashes: upper case, copied only when a lower-case letter is present.
// "Valor" gives "VALOR", and "VALOR" is returned as it is.
QString chave(const QString& nome) {
  for (const QChar c : nome)
    if (c.isLower()) return nome.toUpper();
  return nome;  // already upper case: no copy
}

using Linha = std::unique_ptr<unsigned char[]>;

// The buffer is zero-filled. A statement whose outputs take 0 bytes still gets 1 byte, so a
// non-null pointer keeps meaning "there is a row" in linha().
Linha novaLinha(unsigned tamanho) { return Linha(new unsigned char[tamanho ? tamanho : 1]()); }

// Takes the pointer by reference and nulls it, so a second call does nothing. If close fails, the
// reference is dropped with release instead.
void libera(IResultSet*& cursor) noexcept {
  if (!cursor) return;
  interno::StatusSilencioso st;
  cursor->close(st.get());  // releases on success
  if (st.falhou()) cursor->release();
  cursor = nullptr;
}

}  // namespace

// Holds every piece of state of a Consulta, so that moving a Consulta only moves this pointer.
// Campo objects point straight at this object.
struct Consulta::Nucleo : interno::Dependente, interno::FonteCampos {
  // What the program gave.
  QString sqlOriginal;
  // Either TextoSql's text or, when checking is off, the raw text; UTF-8, exactly as handed to
  // prepare.
  QByteArray sqlMotor;
  // An empty entry has no name and can only be set by position.
  QStringList nomes;  // one per position
  // Each name maps to all its positions, in order. Lookups go through chave().
  QHash<QString, std::vector<int>> posicoes;
  // The program gives inputs and reads outputs by name in their order, row after row: the name
  // after the last one found is tried first, as written, without hashing. Only a name that stands
  // alone at its position (an input at no other, an output at no earlier one) is found that way.
  std::vector<char> entradaSo;
  int proximaEntrada = 0;
  std::vector<char> saidaPrimeira;
  // Mutable because const lookups such as temCampo and campo advance it.
  mutable int proximaSaida = 0;
  bool verificaParametros = true;
  Modo modo = Modo::Sequencial;
  std::shared_ptr<NucleoTransacao> transacao;
  std::vector<Dado> valores;

  // The preparation.
  std::shared_ptr<NucleoConexao> conexaoPreparo;
  // Compared with the connection's generation by garantePreparada; a difference means the
  // statement must be prepared again.
  uint64_t geracaoPreparo = 0;
  // Taken from a counter shared by every Nucleo, so places cached by name can be checked against
  // preparo().
  uint64_t idPreparo = 0;
  IStatement* stmt = nullptr;
  unsigned tipoComando = 0;
  IMessageMetadata* metaEntrada = nullptr;
  IMessageMetadata* metaSaida = nullptr;
  std::vector<Descritor> entradas;
  std::vector<Descritor> saidas;
  // Maps the upper-cased name to the first output with that name only.
  QHash<QString, int> indiceSaida;
  std::vector<unsigned char> bufEntrada;
  // The byte length of every row buffer, from the output metadata.
  unsigned tamanhoSaida = 0;

  // The rows.
  IResultSet* cursor = nullptr;
  // The transaction the cursor was opened on, compared by fimTransacao.
  NucleoTransacao* transacaoCursor = nullptr;
  bool aberta = false;
  bool bof = true;
  bool eof = true;
  // Set once the cursor reported its end and was released; from then on nothing more is fetched.
  bool todasLidas = false;
  std::vector<Linha> linhas;  // Cache
  int atual = -1;
  Linha linhaSeq;  // Sequencial: the current row and the next one read into the spare
  Linha linhaReserva;
  bool temLinhaSeq = false;
  // The count of rows fetched so far, which is also the 1-based position of linhaSeq.
  int lidasSeq = 0;
  // Lets primeiro skip the reopen when the query still stands on its first row.
  bool moveuSeq = false;
  Linha linhaExecucao;  // outputs of the last execution; they outlive the transaction

  ~Nucleo() override { desconexao(); }

  // FonteCampos
  const Descritor& descritor(int i) const override { return saidas[size_t(i)]; }

  // When open, the buffer comes from the current cached row or linhaSeq. When closed, it comes
  // from the last executa's outputs, which is null before any such execution.
  const unsigned char* linha() const override {
    if (aberta) {
      if (modo == Modo::Cache) return atual >= 0 && atual < int(linhas.size()) ? linhas[size_t(atual)].get() : nullptr;
      return temLinhaSeq ? linhaSeq.get() : nullptr;
    }
    return linhaExecucao.get();
  }

  unsigned char* linhaEditavel() const override {
    if (!aberta || modo != Modo::Cache)
      throw ErroBanco(QStringLiteral("Só uma consulta aberta em memória aceita alterações de campos."));
    if (atual < 0 || atual >= int(linhas.size())) throw ErroBanco(QStringLiteral("A consulta não tem linha corrente."));
    return linhas[size_t(atual)].get();
  }

  // Either handle may be null: no preparation yet, or no transaction.
  interno::ContextoBlob contextoBlob() const override {
    interno::ContextoBlob c;
    if (conexaoPreparo) c.att = conexaoPreparo->att;
    if (transacao) c.tra = transacao->tra;
    return c;
  }

  // Dependente
  void fimTransacao(NucleoTransacao* t) noexcept override {
    if (aberta && transacaoCursor == t) fechaSilencioso();
  }

  void desconexao() noexcept override {
    fechaSilencioso();
    liberaPreparo();
  }

  // Keeps the preparation and the spare Sequencial buffers for the next opening; only the cursor
  // and row state go.
  void fechaSilencioso() noexcept {
    libera(cursor);
    transacaoCursor = nullptr;
    aberta = false;
    bof = eof = true;
    todasLidas = false;
    linhas.clear();
    atual = -1;
    temLinhaSeq = false;
    lidasSeq = 0;
    moveuSeq = false;
  }

  void liberaPreparo() noexcept {
    interno::liberaComando(stmt, metaEntrada, metaSaida, conexaoPreparo, this);
    entradas.clear();
    saidas.clear();
    indiceSaida.clear();
    saidaPrimeira.clear();
    idPreparo = 0;
    // The rows are as long as this statement's outputs: another statement needs its own.
    linhaExecucao.reset();
    linhaSeq.reset();
    linhaReserva.reset();
  }

  // For example, with ":X … :X … :Y" read as names X, X, Y: posicoes is X→{0,1} and Y→{2}, and
  // entradaSo is 0,0,1. Only Y can be found by the ordered path.
  void defineTexto(const QString& sql) {
    fechaSilencioso();
    liberaPreparo();
    sqlOriginal = sql;
    nomes.clear();
    posicoes.clear();
    if (verificaParametros) {
      const TextoSql t = TextoSql::converte(sql);
      sqlMotor = t.sql().toUtf8();
      nomes = t.nomes();
      for (int i = 0; i < nomes.size(); ++i)
        if (!nomes[i].isEmpty()) posicoes[nomes[i]].push_back(i);
    } else {
      // Unchecked text has no names; valores is sized later, from the prepared input count.
      sqlMotor = sql.toUtf8();
    }
    entradaSo.assign(size_t(nomes.size()), 0);
    for (int i = 0; i < nomes.size(); ++i)
      entradaSo[size_t(i)] = !nomes[i].isEmpty() && posicoes[nomes[i]].size() == 1;
    proximaEntrada = 0;
    valores.assign(size_t(nomes.size()), Dado());
  }

  NucleoTransacao& exigeTransacao() const {
    if (!transacao) throw ErroBanco(QStringLiteral("A consulta não tem transação."));
    if (!transacao->conexao) throw ErroBanco(QStringLiteral("A transação da consulta não tem banco de dados."));
    transacao->conexao->exigeConectada();
    return *transacao;
  }

  // Re-prepares on a different connection or generation. The order matters: the cursor is closed
  // before the statement it belongs to is released.
  void garantePreparada() {
    NucleoTransacao& tr = exigeTransacao();
    const auto& conexao = tr.conexao;
    if (stmt && (conexaoPreparo != conexao || geracaoPreparo != conexao->geracao)) {
      fechaSilencioso();
      liberaPreparo();
    }
    if (stmt) return;
    // A blank text raises before the engine is called.
    if (sqlMotor.trimmed().isEmpty()) throw ErroBanco(QStringLiteral("A consulta não tem texto."));
    // prepare takes tr.tra, so the transaction must be running first.
    tr.garanteAtiva();
    try {
      preparaEm(tr);
    } catch (...) {
      // A half-finished preparation is released so that stmt is never left set without its
      // descriptors.
      liberaPreparo();
      throw;
    }
    entradas = interno::descreve(metaEntrada);
    saidas = interno::descreve(metaSaida);
    static uint64_t preparos = 0;
    idPreparo = ++preparos;
    // Example: outputs ID, NOME, ID give indiceSaida {ID:0, NOME:1} and saidaPrimeira 1,1,0. The
    // second ID is reachable only by position.
    saidaPrimeira.assign(saidas.size(), 0);
    for (int i = 0; i < int(saidas.size()); ++i) {
      const QString k = chave(saidas[size_t(i)].nome);
      if (indiceSaida.contains(k)) continue;
      indiceSaida.insert(k, i);
      saidaPrimeira[size_t(i)] = 1;
    }
    proximaSaida = 0;
    // Unchecked text gets its parameter count only here.
    if (valores.size() != entradas.size()) valores.resize(entradas.size());
  }

  void preparaEm(NucleoTransacao& tr) {
    const auto& conexao = tr.conexao;
    interno::protegido([&] {
      interno::Status st;
      // 3 is the SQL dialect. The prefetch flag brings the metadata back with the prepare itself.
      stmt = conexao->att->prepare(st.get(), tr.tra, unsigned(sqlMotor.size()), sqlMotor.constData(), 3,
                                   IStatement::PREPARE_PREFETCH_METADATA);
      // These are recorded right after prepare succeeds, so a failure in the calls below still
      // lets liberaPreparo release and unregister the statement.
      conexaoPreparo = conexao;
      geracaoPreparo = conexao->geracao;
      conexao->dependentes.push_back(this);
      tipoComando = stmt->getType(st.get());
      metaEntrada = stmt->getInputMetadata(st.get());
      metaSaida = stmt->getOutputMetadata(st.get());
      bufEntrada.assign(metaEntrada->getMessageLength(st.get()), 0);
      tamanhoSaida = metaSaida->getMessageLength(st.get());
    });
  }

  void preencheEntradas() {
    const interno::ContextoBlob ctx = contextoBlob();
    for (size_t i = 0; i < entradas.size(); ++i) {
      // Quem carries the name, when one is known, and the 1-based position of the input being
      // encoded.
      const interno::Quem quem{i < size_t(nomes.size()) ? &nomes[qsizetype(i)] : nullptr, int(i) + 1, false};
      interno::codifica(entradas[i], bufEntrada.data(), valores[i], ctx, quem);
    }
  }

  bool ehSelect() const {
    return tipoComando == isc_info_sql_stmt_select || tipoComando == isc_info_sql_stmt_select_for_upd;
  }

  // A statement without inputs passes null metadata and a null buffer.
  IMessageMetadata* entradaOuNada() const { return entradas.empty() ? nullptr : metaEntrada; }
  void* bufEntradaOuNada() { return entradas.empty() ? nullptr : bufEntrada.data(); }

  // Any result other than RESULT_OK ends the stream: the cursor is released at once and todasLidas
  // is set.
  bool leProxima(unsigned char* destino) {
    if (!cursor) return false;
    const int r = interno::protegido([&] {
      interno::Status st;
      return cursor->fetchNext(st.get(), destino);
    });
    if (r == IStatus::RESULT_OK) return true;
    libera(cursor);
    todasLidas = true;
    return false;
  }

  bool leProximaCache() {
    if (todasLidas) return false;
    Linha l = novaLinha(tamanhoSaida);
    if (!leProxima(l.get())) return false;
    linhas.push_back(std::move(l));
    return true;
  }

  void abre() {
    if (aberta) return;
    garantePreparada();
    if (!ehSelect()) throw ErroBanco(QStringLiteral("O comando não devolve linhas: use executa."));
    NucleoTransacao& tr = exigeTransacao();
    tr.garanteAtiva();
    preencheEntradas();
    // Outputs of an earlier executa no longer belong to what linha() should show.
    linhaExecucao.reset();
    interno::protegido([&] {
      interno::Status st;
      cursor = stmt->openCursor(st.get(), tr.tra, entradaOuNada(), bufEntradaOuNada(), metaSaida, 0);
    });
    transacaoCursor = &tr;
    aberta = true;
    todasLidas = false;
    moveuSeq = false;
    try {
      // Cache fetches the first row right away, so eof is known as soon as the query opens.
      if (modo == Modo::Cache) {
        linhas.clear();
        const bool tem = leProximaCache();
        atual = tem ? 0 : -1;
        bof = true;
        eof = !tem;
      } else {
        // The spare buffer receives each next fetch. At the end, the current row stays untouched
        // and readable while eof is set.
        if (!linhaSeq) linhaSeq = novaLinha(tamanhoSaida);
        if (!linhaReserva) linhaReserva = novaLinha(tamanhoSaida);
        temLinhaSeq = leProxima(linhaSeq.get());
        lidasSeq = temLinhaSeq ? 1 : 0;
        bof = true;
        eof = !temLinhaSeq;
      }
    } catch (...) {
      // A failed first fetch leaves the query closed, not half-open.
      fechaSilencioso();
      throw;
    }
  }

  // A SELECT given to executa is opened instead. Other statements write any outputs into
  // linhaExecucao, which stays readable after the transaction ends.
  void executa() {
    fechaSilencioso();
    garantePreparada();
    if (ehSelect()) {
      abre();
      return;
    }
    NucleoTransacao& tr = exigeTransacao();
    tr.garanteAtiva();
    preencheEntradas();
    if (saidas.empty()) {
      linhaExecucao.reset();
      interno::protegido([&] {
        interno::Status st;
        stmt->execute(st.get(), tr.tra, entradaOuNada(), bufEntradaOuNada(), nullptr, nullptr);
      });
      // Marks the transaction as changed after any execution, whatever the statement did.
      tr.alterada = true;
      return;
    }
    if (!linhaExecucao) linhaExecucao = novaLinha(tamanhoSaida);
    interno::protegido([&] {
      interno::Status st;
      stmt->execute(st.get(), tr.tra, entradaOuNada(), bufEntradaOuNada(), metaSaida, linhaExecucao.get());
    });
    tr.alterada = true;
  }

  void exigeAberta() const {
    if (!aberta) throw ErroBanco(QStringLiteral("A consulta está fechada."));
  }

  void exigeCache(const char* operacao) const {
    if (modo != Modo::Cache)
      throw ErroBanco(QStringLiteral("Uma consulta só de avanço não permite %1.").arg(QLatin1String(operacao)));
  }

  // Example: outputs ID, NOME, VALOR read in order. "ID" matches at 0 and "NOME" at 1 without
  // hashing. "nome" fails the exact comparison and falls back to the hash of "NOME". After the
  // last output, the expected index wraps to 0.
  int indiceSaidaDe(const QString& nome) const {
    const int n = int(saidas.size());
    const int vez = proximaSaida < n ? proximaSaida : 0;
    if (vez < n && saidaPrimeira[size_t(vez)] && saidas[size_t(vez)].nome == nome) {
      proximaSaida = vez + 1;
      return vez;
    }
    const auto it = indiceSaida.constFind(chave(nome));
    if (it == indiceSaida.cend()) return -1;
    proximaSaida = it.value() + 1;
    return it.value();
  }

  // The input's position when it is the one after the last found and stands alone; else -1.
  int entradaNaVez(const QString& nome) {
    const int n = int(nomes.size());
    const int vez = proximaEntrada < n ? proximaEntrada : 0;
    // A name shared by several positions always fails here, so param falls back to setting every
    // one of them.
    if (vez >= n || !entradaSo[size_t(vez)] || nomes[vez] != nome) return -1;
    proximaEntrada = vez + 1;
    return vez;
  }

  void exigeDescricao() {
    // Field names and kinds are known once prepared; asking for them prepares.
    if (!stmt) garantePreparada();
  }
};

Consulta::Consulta(Modo modo) : m(std::make_unique<Nucleo>()) { m->modo = modo; }

Consulta::Consulta(Transacao& transacao, const QString& sql, Modo modo) : Consulta(modo) {
  defineTransacao(&transacao);
  defineSql(sql);
}

// Runs on the connection's default transaction.
Consulta::Consulta(Conexao& conexao, const QString& sql, Modo modo)
    : Consulta(conexao.transacaoPadrao(), sql, modo) {}

Consulta::~Consulta() = default;
Consulta::Consulta(Consulta&&) noexcept = default;
Consulta& Consulta::operator=(Consulta&&) noexcept = default;

void Consulta::defineTransacao(Transacao* transacao) { defineTransacao(transacao ? transacao->nucleo() : nullptr); }

// The preparation is kept; garantePreparada will redo it if the new transaction's connection
// differs.
void Consulta::defineTransacao(std::shared_ptr<interno::NucleoTransacao> transacao) {
  if (transacao == m->transacao) return;
  m->fechaSilencioso();
  m->transacao = std::move(transacao);
}

std::shared_ptr<interno::NucleoTransacao> Consulta::nucleoTransacao() const { return m->transacao; }

bool Consulta::usaTransacao(const Transacao& transacao) const { return m->transacao == transacao.nucleo(); }

bool Consulta::temTransacao() const { return m->transacao != nullptr; }

void Consulta::defineSql(const QString& sql) { m->defineTexto(sql); }

// Keeps the prepared statement only when the text is the very same. The ordered name lookup
// restarts from the first input.
void Consulta::redefineSql(const QString& sql) {
  if (sql != m->sqlOriginal) {
    m->defineTexto(sql);
    return;
  }
  m->fechaSilencioso();
  m->proximaEntrada = 0;
  limpaParametros();
}

const QString& Consulta::sql() const { return m->sqlOriginal; }

void Consulta::defineModo(Modo modo) {
  m->fechaSilencioso();
  m->modo = modo;
}

Consulta::Modo Consulta::modo() const { return m->modo; }

// The text is read again under the new setting, which forgets the preparation and the values.
void Consulta::defineVerificaParametros(bool verifica) {
  if (m->verificaParametros == verifica) return;
  m->verificaParametros = verifica;
  m->defineTexto(m->sqlOriginal);
}

void Consulta::prepara() { m->garantePreparada(); }

bool Consulta::preparada() const { return m->stmt != nullptr; }

void Consulta::desprepara() {
  m->fechaSilencioso();
  m->liberaPreparo();
}

QStringList Consulta::nomesParametros() const {
  QStringList r;
  for (const QString& n : m->nomes)
    if (!n.isEmpty() && !r.contains(n)) r.append(n);
  return r;
}

// Counts positions, so a repeated name counts once for each position. Before preparation,
// unchecked text reports 0.
int Consulta::quantidadeParametros() const { return int(m->valores.size()); }

bool Consulta::temParametro(const QString& nome) const { return m->posicoes.contains(chave(nome)); }

// Example with X at 0 and 1 and Y at 2: param("X") takes the hash path, sets positions 0 and 1,
// and expects position 2 next. param("Y") is then found directly.
void Consulta::param(const QString& nome, const Dado& valor) {
  if (const int i = m->entradaNaVez(nome); i >= 0) {
    m->valores[size_t(i)] = valor;
    return;
  }
  const auto it = m->posicoes.constFind(chave(nome));
  if (it == m->posicoes.cend())
    throw ErroBanco(QStringLiteral("O parâmetro %1 não existe na consulta.").arg(nome));
  for (const int i : it.value()) m->valores[size_t(i)] = valor;
  m->proximaEntrada = it.value().back() + 1;
}

void Consulta::param(int posicao, const Dado& valor) {
  if (posicao < 1 || posicao > int(m->valores.size())) {
    if (!m->stmt && posicao >= 1) m->garantePreparada();  // positions of a text read unverified
    if (posicao < 1 || posicao > int(m->valores.size()))
      throw ErroBanco(QStringLiteral("A consulta não tem o parâmetro %1.").arg(posicao));
  }
  m->valores[size_t(posicao - 1)] = valor;
}

// A repeated name shares one value, so its first position answers for all.
Dado Consulta::valorParametro(const QString& nome) const {
  const auto it = m->posicoes.constFind(chave(nome));
  if (it == m->posicoes.cend())
    throw ErroBanco(QStringLiteral("O parâmetro %1 não existe na consulta.").arg(nome));
  return m->valores[size_t(it.value().front())];
}

Dado Consulta::valorParametro(int posicao) const {
  if (posicao < 1 || posicao > int(m->valores.size()))
    throw ErroBanco(QStringLiteral("A consulta não tem o parâmetro %1.").arg(posicao));
  return m->valores[size_t(posicao - 1)];
}

void Consulta::limpaParametros() {
  for (Dado& v : m->valores) v = Dado();
}

void Consulta::executa() { m->executa(); }

// Reports the count for the last execution of the prepared statement; 0 when nothing is prepared.
uint64_t Consulta::linhasAfetadas() {
  if (!m->stmt) return 0;
  return interno::protegido([&] {
    interno::Status st;
    return uint64_t(m->stmt->getAffectedRecords(st.get()));
  });
}

void Consulta::abre() { m->abre(); }

bool Consulta::abre(const std::function<bool()>& continua) {
  if (m->aberta) return true;
  if (!continua) {
    m->abre();
    return true;
  }
  // Transaction errors surface on the caller's thread before any thread starts. att is the handle
  // cancelOperation needs while the worker is busy.
  NucleoTransacao& tr = m->exigeTransacao();
  tr.garanteAtiva();
  Firebird::IAttachment* att = tr.conexao->att;
  std::mutex trava;
  std::condition_variable fim;
  bool pronta = false;
  std::exception_ptr falha, falhaEspera;
  // The worker records its failure and sets pronta under the lock, so the wait below cannot miss
  // the notification.
  std::thread motor([&] {
    try {
      m->abre();
    } catch (...) {
      falha = std::current_exception();
    }
    const std::lock_guard<std::mutex> guarda(trava);
    pronta = true;
    fim.notify_one();
  });
  bool parada = false;
  {
    std::unique_lock<std::mutex> espera(trava);
    // continua runs without the lock, the first time before any wait, then after each wait of up
    // to 40 ms that ends without pronta.
    do {
      espera.unlock();
      bool segue = false;
      try {
        segue = continua();
      } catch (...) {
        falhaEspera = std::current_exception();
      }
      // A false answer or an exception from continua cancels the engine's current call on the
      // connection, and the loop stops asking.
      if (!segue) {
        parada = true;
        interno::StatusSilencioso st;
        att->cancelOperation(st.get(), fb_cancel_raise);
      }
      espera.lock();
    } while (!parada && !fim.wait_for(espera, std::chrono::milliseconds(40), [&] { return pronta; }));
    // After a stop, the worker is waited for without a time limit; the statement is not closed
    // while the engine may still use it.
    fim.wait(espera, [&] { return pronta; });
  }
  motor.join();
  if (parada) {
    // Told to stop: whatever the engine answered (its work may have been done), the query stays closed.
    m->fechaSilencioso();
    // An exception from continua wins. The engine's own failure, likely the cancellation itself,
    // is dropped.
    if (falhaEspera) std::rethrow_exception(falhaEspera);
    return false;
  }
  if (falha) std::rethrow_exception(falha);
  return true;
}

void Consulta::fecha() { m->fechaSilencioso(); }

bool Consulta::aberta() const { return m->aberta; }

bool Consulta::bof() const { return m->bof; }

bool Consulta::eof() const { return m->eof; }

// Both flags are only ever set together on an open query that has no rows.
bool Consulta::vazia() const { return m->aberta && m->bof && m->eof; }

// Sequencial can only go back by running the statement again, and only after a move.
void Consulta::primeiro() {
  m->exigeAberta();
  if (m->modo == Modo::Sequencial) {
    if (m->moveuSeq) {
      m->fechaSilencioso();
      m->abre();
    }
    return;
  }
  if (m->linhas.empty()) {
    m->bof = m->eof = true;
    return;
  }
  m->atual = 0;
  m->bof = true;
  m->eof = false;
}

// Stepping back from row 0 sets bof and stays on row 0.
void Consulta::anterior() {
  m->exigeAberta();
  m->exigeCache("voltar");
  if (m->bof) return;
  m->eof = false;
  if (m->atual > 0)
    --m->atual;
  else
    m->bof = true;
}

// At the end of a Sequencial stream, the last row stays current and lidasSeq is unchanged. Cache
// moves through cached rows first and fetches only past them.
void Consulta::proximo() {
  m->exigeAberta();
  if (m->eof) return;
  m->bof = false;
  if (m->modo == Modo::Sequencial) {
    m->moveuSeq = true;
    if (m->leProxima(m->linhaReserva.get())) {
      std::swap(m->linhaSeq, m->linhaReserva);
      ++m->lidasSeq;
    } else {
      m->eof = true;
    }
    return;
  }
  if (m->atual + 1 < int(m->linhas.size()) || m->leProximaCache())
    ++m->atual;
  else
    m->eof = true;
}

// eof is set while standing on the last row, as if a move had passed the end.
void Consulta::ultimo() {
  m->exigeAberta();
  m->exigeCache("ir ao fim");
  buscaTodas();
  if (m->linhas.empty()) {
    m->bof = m->eof = true;
    return;
  }
  m->atual = int(m->linhas.size()) - 1;
  m->eof = true;
  m->bof = false;
}

void Consulta::buscaTodas() {
  m->exigeAberta();
  if (m->modo == Modo::Sequencial) return;
  while (m->leProximaCache()) {
  }
}

// Sequencial counts only the rows fetched so far; Cache fetches the rest first.
int Consulta::quantidade() {
  m->exigeAberta();
  if (m->modo == Modo::Sequencial) return m->lidasSeq;
  buscaTodas();
  return int(m->linhas.size());
}

// Sequencial reports lidasSeq, which is the position of linhaSeq.
int Consulta::posicao() const {
  if (!m->aberta) return 0;
  if (m->modo == Modo::Sequencial) return m->temLinhaSeq ? m->lidasSeq : 0;
  return m->atual + 1;
}

// Every field name is checked before any row is read. Without a match, every row ends up fetched,
// and the current row and flags are left as they were.
bool Consulta::localiza(const QString& campos, const QList<Dado>& valores, OpcoesLocaliza opcoes) {
  m->exigeAberta();
  m->exigeCache("localizar");
  std::vector<int> indices;
  for (const QString& nome : campos.split(u';', Qt::SkipEmptyParts)) {
    const QString n = nome.trimmed();
    if (n.isEmpty()) continue;
    const int i = m->indiceSaidaDe(n);
    if (i < 0) throw ErroBanco(QStringLiteral("O campo %1 não existe na consulta.").arg(n));
    indices.push_back(i);
  }
  if (indices.empty() || indices.size() != size_t(valores.size()))
    throw ErroBanco(QStringLiteral("A localização pede um valor para cada campo: %1.").arg(campos));
  const interno::ContextoBlob ctx = m->contextoBlob();
  for (int linha = 0;; ++linha) {
    // Rows past the cache are fetched one at a time, only as far as the search needs.
    if (linha >= int(m->linhas.size()) && !m->leProximaCache()) return false;
    const unsigned char* dados = m->linhas[size_t(linha)].get();
    bool confere = true;
    for (size_t k = 0; k < indices.size() && confere; ++k) {
      const Dado v = interno::decodifica(m->saidas[size_t(indices[k])], dados, ctx);
      confere = Corresponde(v, valores[qsizetype(k)], opcoes.parcial, opcoes.semCaixa);
    }
    if (confere) {
      m->atual = linha;
      m->bof = m->eof = false;
      return true;
    }
  }
}

int Consulta::quantidadeCampos() const {
  m->exigeDescricao();
  return int(m->saidas.size());
}

QString Consulta::nomeCampo(int posicao) const { return campo(posicao).nome(); }

// An absent name gives -1 + 1 = 0.
int Consulta::indiceCampo(const QString& nome) const {
  m->exigeDescricao();
  return m->indiceSaidaDe(nome) + 1;
}

bool Consulta::temCampo(const QString& nome) const {
  m->exigeDescricao();
  return m->indiceSaidaDe(nome) >= 0;
}

// The Campo points at this Nucleo and reads whatever row linha() gives at the time of reading.
Campo Consulta::campo(const QString& nome) const {
  m->exigeDescricao();
  const int i = m->indiceSaidaDe(nome);
  if (i < 0) throw ErroBanco(QStringLiteral("O campo %1 não existe na consulta.").arg(nome));
  return Campo(m.get(), i);
}

Campo Consulta::campo(int posicao) const {
  m->exigeDescricao();
  if (posicao < 1 || posicao > int(m->saidas.size()))
    throw ErroBanco(QStringLiteral("A consulta não tem o campo %1.").arg(posicao));
  return Campo(m.get(), posicao - 1);
}

// A BIGINT column with scale -4 already holds ten-thousandths, so 12.3456 is stored as 123456 and
// is copied as is, with 0 when the null indicator is set. Other columns try dezMilesimosDireto,
// then Campo, which may raise.
void Consulta::dezMilesimos(int primeira, int quantidade, int64_t* destino) const {
  m->exigeDescricao();
  if (primeira < 1 || quantidade < 0 || primeira - 1 + quantidade > int(m->saidas.size()))
    throw ErroBanco(QStringLiteral("A consulta não tem os campos %1 a %2.").arg(primeira).arg(primeira + quantidade - 1));
  const unsigned char* linha = m->linha();
  for (int i = 0; i < quantidade; ++i) {
    const int indice = primeira - 1 + i;
    const Descritor& d = m->saidas[size_t(indice)];
    if (linha && d.tipo == SQL_INT64 && d.escala == -4) {
      // The program's amounts, as stored.
      int16_t nulo;
      std::memcpy(&nulo, linha + d.deslocamentoNulo, sizeof nulo);
      destino[i] = 0;
      if (!nulo) std::memcpy(&destino[i], linha + d.deslocamento, sizeof(int64_t));
      continue;
    }
    std::optional<int64_t> v;
    if (linha) v = interno::dezMilesimosDireto(m->saidas[size_t(indice)], linha);
    destino[i] = v ? *v : Campo(m.get(), indice).dezMilesimos();
  }
}

uint64_t Consulta::preparo() const { return m->stmt ? m->idPreparo : 0; }

// The cursor's remaining rows are fetched first so they cannot land after the new row. The new row
// is marked null in every column by anula.
void Consulta::acrescenta() {
  m->exigeAberta();
  m->exigeCache("acrescentar linhas");
  buscaTodas();
  Linha l = novaLinha(m->tamanhoSaida);
  interno::anula(m->saidas, l.get());
  m->linhas.push_back(std::move(l));
  m->atual = int(m->linhas.size()) - 1;
  m->bof = m->eof = false;
}

// After the erase, the same index points at the following row. Fetching the rest first means that,
// with 3 of 10 rows cached and index 2 removed, index 2 becomes the next fetched row instead of
// being pulled back to the previous one.
void Consulta::exclui() {
  m->exigeAberta();
  m->exigeCache("excluir linhas");
  if (m->atual < 0 || m->atual >= int(m->linhas.size())) throw ErroBanco(QStringLiteral("A consulta não tem linha corrente."));
  m->linhas.erase(m->linhas.begin() + m->atual);
  buscaTodas();
  if (m->linhas.empty()) {
    m->atual = -1;
    m->bof = m->eof = true;
  } else if (m->atual >= int(m->linhas.size())) {
    m->atual = int(m->linhas.size()) - 1;
  }
}

}  // namespace bd
