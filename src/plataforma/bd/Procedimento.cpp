/*
 * Runs a stored procedure as an EXECUTE PROCEDURE statement with one placeholder per input; the
 * input names are read from RDB$PROCEDURE_PARAMETERS and cached in the connection. Nucleo owns the
 * prepared statement, its metadata and buffers, and is registered with the connection as a
 * Dependente, so a disconnection frees the statement. As a FonteCampos it lets Campo handles read
 * the outputs of the last run from bufSaida. Inputs are written straight into the engine buffer by
 * the define* methods, or kept as Dado by param and encoded at each run. Preparation is lazy:
 * executa prepares again whenever the connection's generation has moved on.
 */
#include "plataforma/bd/Procedimento.h"

#include <QHash>

#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Interno.h"
#include "plataforma/bd/Transacao.h"

using namespace Firebird;

namespace bd {

using interno::Descritor;

// On a miss this asks only for input parameters (type 0) of procedures outside packages, in their
// declared order. It caches the result even when it is empty, so a procedure without inputs is not
// queried again on the same connection.
QStringList interno::entradasProcedimento(const std::shared_ptr<NucleoTransacao>& transacao, const QString& nome) {
  const auto& conexao = transacao->conexao;
  auto it = conexao->entradasProcedimentos.find(nome);
  if (it == conexao->entradasProcedimentos.end()) {
    Consulta c;
    c.defineTransacao(transacao);
    c.defineSql(QStringLiteral("SELECT TRIM(RDB$PARAMETER_NAME) FROM RDB$PROCEDURE_PARAMETERS "
                               "WHERE RDB$PROCEDURE_NAME = :NOME AND RDB$PARAMETER_TYPE = 0 "
                               "AND RDB$PACKAGE_NAME IS NULL ORDER BY RDB$PARAMETER_NUMBER"));
    c.param(QStringLiteral("NOME"), nome);
    c.abre();
    QStringList nomes;
    for (; !c.eof(); c.proximo()) nomes.append(c.campo(1).texto());
    it = conexao->entradasProcedimentos.insert(nome, nomes);
  }
  return it.value();
}

namespace {

// Key for the name indexes, so that "valor" and "VALOR" find the same input or output.
QString chaveDe(const QString& nome) {
  for (const QChar c : nome)
    if (c.isLower()) return nome.toUpper();
  return nome;  // already upper case: no copy
}

// Rescales to the column's scale and stores the result as T. It returns false when rescaling fails
// or the result leaves T's range: 40000 at scale 0 into a SMALLINT fails, and the bytes stay as
// they were. memcpy writes without assuming the offset is aligned for T.
template <class T>
bool gravaEscalado(unsigned char* p, int64_t valor, int escalaOrigem, int escalaDestino) {
  const std::optional<int64_t> r = Decimal::reescala(valor, escalaOrigem, escalaDestino);
  if (!r || *r < std::numeric_limits<T>::min() || *r > std::numeric_limits<T>::max()) return false;
  const T x = T(*r);
  std::memcpy(p, &x, sizeof x);
  return true;
}

// Values of the short null indicator at deslocamentoNulo.
const short kPresente = 0;
const short kNulo = -1;

}  // namespace

struct Procedimento::Nucleo : interno::Dependente, interno::FonteCampos {
  QString nome;   // as the program gave it, for messages
  QString chave;  // as the database keeps it
  std::shared_ptr<interno::NucleoTransacao> transacao;

  // The preparation.
  std::shared_ptr<interno::NucleoConexao> conexao;
  // Connection generation at preparation; a reconnection raises the connection's count, and
  // prepara then prepares again.
  uint64_t geracao = 0;
  IStatement* stmt = nullptr;
  IMessageMetadata* metaEntrada = nullptr;
  IMessageMetadata* metaSaida = nullptr;
  QStringList nomesEntradas;
  std::vector<Descritor> entradas;
  std::vector<Descritor> saidas;
  QHash<QString, int> indiceEntrada;
  QHash<QString, int> indiceSaida;
  // The program gives inputs and reads outputs by name in their order, call after call: the name
  // after the last one found is tried first, as written, without hashing.
  int proximaEntrada = 0;
  int proximaSaida = 0;

  // The inputs: the buffer sent to the engine, the same with every input null, and the values
  // given to param, converted into the buffer at each run.
  std::vector<unsigned char> buffer;
  // Template copied over buffer by limpaParametros and by a preparation whose inputs changed.
  std::vector<unsigned char> nulos;
  std::vector<Dado> dados;
  // Per input, 1 when its value comes from dados (given to param) rather than from bytes already
  // in buffer. quantosPorDado counts the ones, so the loops are skipped when it is zero.
  std::vector<char> porDado;
  int quantosPorDado = 0;

  std::vector<unsigned char> bufSaida;
  // Set only after a successful execute, so no output row is seen before the first run, after a
  // failed one or after a release.
  bool executada = false;

  ~Nucleo() override { libera(); }

  // Dependente: the outputs outlive the transaction; a disconnection takes the statement.
  void fimTransacao(interno::NucleoTransacao*) noexcept override {}
  void desconexao() noexcept override { libera(); }

  // FonteCampos: the outputs of the last run.
  const Descritor& descritor(int i) const override { return saidas[size_t(i)]; }
  const unsigned char* linha() const override { return executada ? bufSaida.data() : nullptr; }
  // Output fields are read-only, so any write through a Campo raises here.
  unsigned char* linhaEditavel() const override {
    throw ErroBanco(QStringLiteral("As saídas do procedimento %1 não se alteram.").arg(nome));
  }
  interno::ContextoBlob contextoBlob() const override {
    interno::ContextoBlob c;
    if (conexao) c.att = conexao->att;
    if (transacao) c.tra = transacao->tra;
    return c;
  }

  // Names, descriptors and buffers survive a release, so the values given come back at the next
  // preparation.
  void libera() noexcept {
    interno::liberaComando(stmt, metaEntrada, metaSaida, conexao, this);
    executada = false;
  }

  // Identifies input i in messages by its name and its 1-based position.
  interno::Quem quem(int i) const { return {&nomesEntradas[i], i + 1, false}; }

  void esquecePorDado() {
    if (quantosPorDado == 0) return;
    for (size_t i = 0; i < porDado.size(); ++i)
      if (porDado[i]) {
        porDado[i] = 0;
        dados[i] = Dado();
      }
    quantosPorDado = 0;
  }

  void prepara() {
    if (!transacao) throw ErroBanco(QStringLiteral("O procedimento %1 não tem transação.").arg(nome));
    const auto c = transacao->conexao;
    if (!c) throw ErroBanco(QStringLiteral("A transação do procedimento %1 não tem banco de dados.").arg(nome));
    c->exigeConectada();
    // The same connection object at the same generation means the statement is still valid, so
    // nothing is done.
    if (stmt && conexao == c && geracao == c->geracao) return;
    libera();
    const QStringList nomes = interno::entradasProcedimento(transacao, chave);
    // Two inputs give "EXECUTE PROCEDURE P(?, ?)"; with no inputs the parentheses are left out.
    QByteArray sql = "EXECUTE PROCEDURE " + chave.toUtf8();
    if (!nomes.isEmpty()) {
      sql += '(';
      for (int i = 0; i < nomes.size(); ++i) sql += i ? ", ?" : "?";
      sql += ')';
    }
    // The prepare call takes the transaction handle, so the transaction must be active first.
    transacao->garanteAtiva();
    // The old buffer is kept so that the values given can survive when the inputs come back
    // unchanged, and so it can be restored if the preparation fails.
    std::vector<unsigned char> anterior = std::move(buffer);
    try {
      interno::protegido([&] {
        interno::Status st;
        stmt = c->att->prepare(st.get(), transacao->tra, unsigned(sql.size()), sql.constData(), 3,
                               IStatement::PREPARE_PREFETCH_METADATA);
        conexao = c;
        geracao = c->geracao;
        // The registration comes right after prepare, so that the libera in the catch also takes
        // the statement off the connection's list.
        c->dependentes.push_back(this);
        metaEntrada = stmt->getInputMetadata(st.get());
        metaSaida = stmt->getOutputMetadata(st.get());
        buffer.assign(metaEntrada->getMessageLength(st.get()), 0);
        bufSaida.assign(metaSaida->getMessageLength(st.get()), 0);
      });
    } catch (...) {
      libera();
      buffer = std::move(anterior);
      throw;
    }
    std::vector<Descritor> novas = interno::descreve(metaEntrada);
    saidas = interno::descreve(metaSaida);
    indiceSaida.clear();
    for (int i = 0; i < int(saidas.size()); ++i) indiceSaida.insert(chaveDe(saidas[size_t(i)].nome), i);
    proximaSaida = 0;
    // Prepared again after a reconnection: the values given stay while the inputs are the same.
    const bool mesmas = nomes == nomesEntradas && anterior.size() == buffer.size();
    nomesEntradas = nomes;
    entradas = std::move(novas);
    indiceEntrada.clear();
    for (int i = 0; i < nomesEntradas.size(); ++i) indiceEntrada.insert(chaveDe(nomesEntradas[i]), i);
    proximaEntrada = 0;
    // anula marks every input null in a zeroed buffer, which gives the all-null image.
    nulos.assign(buffer.size(), 0);
    interno::anula(entradas, nulos.data());
    // For unchanged inputs the old bytes and the param values stay. Otherwise every input becomes
    // null, and dados and porDado are resized to the new number of inputs.
    if (mesmas) {
      buffer = std::move(anterior);
    } else {
      buffer = nulos;
      esquecePorDado();
      dados.assign(entradas.size(), Dado());
      porDado.assign(entradas.size(), 0);
    }
  }

  void exigePreparada() {
    // A statement that a disconnection took keeps its inputs' layout: the next run prepares it.
    if (!stmt && entradas.empty() && nomesEntradas.isEmpty()) prepara();
  }

  // 0-based index of an input, -1 when there is none.
  int indiceDeEntrada(const QString& nomeEntrada) {
    exigePreparada();
    const int n = int(nomesEntradas.size());
    // After the last name the search wraps to the first one. With inputs A, B, C, once A is found,
    // asking for "B" matches slot 1 by exact comparison. Asking for "b" fails that comparison and
    // falls back to the hash under the key "B".
    const int vez = proximaEntrada < n ? proximaEntrada : 0;
    if (vez < n && nomesEntradas[vez] == nomeEntrada) {
      proximaEntrada = vez + 1;
      return vez;
    }
    const auto it = indiceEntrada.constFind(chaveDe(nomeEntrada));
    if (it == indiceEntrada.cend()) return -1;
    proximaEntrada = it.value() + 1;
    return it.value();
  }

  // The same scheme over the output aliases; the fast path compares with the alias exactly as the
  // engine reports it.
  int indiceDeSaida(const QString& nomeSaida) {
    exigePreparada();
    const int n = int(saidas.size());
    const int vez = proximaSaida < n ? proximaSaida : 0;
    if (vez < n && saidas[size_t(vez)].nome == nomeSaida) {
      proximaSaida = vez + 1;
      return vez;
    }
    const auto it = indiceSaida.constFind(chaveDe(nomeSaida));
    if (it == indiceSaida.cend()) return -1;
    proximaSaida = it.value() + 1;
    return it.value();
  }

  // Maps a 1-based position to an index, raising outside 1..number of inputs; it prepares first so
  // that the count is known.
  int exigeIndice(int posicao) {
    exigePreparada();
    if (posicao < 1 || posicao > int(entradas.size()))
      throw ErroBanco(QStringLiteral("O procedimento %1 não tem a entrada %2.").arg(nome).arg(posicao));
    return posicao - 1;
  }

  // The input at that position is written in place: a value given to param before no longer counts.
  const Descritor& noBuffer(int posicao) {
    const int i = exigeIndice(posicao);
    // The param value has to be dropped here; otherwise executa would encode it over the bytes
    // just written.
    if (porDado[size_t(i)]) {
      porDado[size_t(i)] = 0;
      dados[size_t(i)] = Dado();
      --quantosPorDado;
    }
    return entradas[size_t(i)];
  }

  // Only stores the value; it is converted into the buffer at each executa, which has the blob
  // context at hand.
  void defineDado(int i, const Dado& valor) {
    dados[size_t(i)] = valor;
    if (!porDado[size_t(i)]) {
      porDado[size_t(i)] = 1;
      ++quantosPorDado;
    }
  }

  // Integer columns are rescaled in place. For example, defineDezMilesimos(p, 15000) on a column
  // of scale -2 stores 150. Other kinds go through codifica with a plain integer or a
  // DezMilesimos.
  void escreveEscalado(int posicao, int64_t valor, int escala) {
    const Descritor& d = noBuffer(posicao);
    const int i = posicao - 1;
    unsigned char* p = buffer.data() + d.deslocamento;
    bool cabe = true;
    switch (d.tipo) {
      case SQL_SHORT:
        cabe = gravaEscalado<int16_t>(p, valor, escala, d.escala);
        break;
      case SQL_LONG:
        cabe = gravaEscalado<int32_t>(p, valor, escala, d.escala);
        break;
      case SQL_INT64:
        cabe = gravaEscalado<int64_t>(p, valor, escala, d.escala);
        break;
      default:
        interno::codifica(d, buffer.data(), escala == 0 ? Dado(valor) : Dado(DezMilesimos{valor}), {}, quem(i));
        return;
    }
    if (!cabe)
      throw ErroBanco(QStringLiteral("O valor %1 não cabe em %2.")
                          .arg(escala == 0 ? QString::number(valor) : Decimal::texto(valor, escala), quem(i).texto()));
    // Reached only when the value fit, so a failure leaves both the old value and the old null
    // state in the buffer.
    std::memcpy(buffer.data() + d.deslocamentoNulo, &kPresente, sizeof kPresente);
  }

  // The values given to param are encoded into the buffer at every run. The flag alterada is set,
  // since the procedure may change data. When there are no inputs or outputs, null metadata and
  // buffers go to the engine.
  void executa() {
    prepara();
    interno::NucleoTransacao& tr = *transacao;
    tr.garanteAtiva();
    if (quantosPorDado > 0) {
      const interno::ContextoBlob ctx = contextoBlob();
      for (size_t i = 0; i < entradas.size(); ++i)
        if (porDado[i]) interno::codifica(entradas[i], buffer.data(), dados[i], ctx, quem(int(i)));
    }
    // Cleared before the call, so a failed execute leaves no output row to read.
    executada = false;
    interno::protegido([&] {
      interno::Status st;
      stmt->execute(st.get(), tr.tra, entradas.empty() ? nullptr : metaEntrada,
                    entradas.empty() ? nullptr : buffer.data(), saidas.empty() ? nullptr : metaSaida,
                    saidas.empty() ? nullptr : bufSaida.data());
    });
    tr.alterada = true;
    executada = true;
  }
};

// The name is trimmed, and its upper case becomes the key used in the SQL and the catalog query.
// The transaction core is shared, so it stays alive as long as the procedure does.
Procedimento::Procedimento(Transacao& transacao, const QString& nome) : m(std::make_unique<Nucleo>()) {
  m->nome = nome.trimmed();
  m->chave = m->nome.toUpper();
  m->transacao = transacao.nucleo();
}

Procedimento::~Procedimento() = default;
Procedimento::Procedimento(Procedimento&&) noexcept = default;
Procedimento& Procedimento::operator=(Procedimento&&) noexcept = default;

const QString& Procedimento::nome() const { return m->nome; }

// True only when both share the same transaction core.
bool Procedimento::usaTransacao(const Transacao& transacao) const { return m->transacao == transacao.nucleo(); }

void Procedimento::prepara() { m->prepara(); }

// False after a disconnection, even though the input layout is kept.
bool Procedimento::preparada() const { return m->stmt != nullptr; }

QStringList Procedimento::entradas() const {
  m->exigePreparada();
  return m->nomesEntradas;
}

// Returns 0 when there is no such input.
int Procedimento::procuraEntrada(const QString& nome) const { return m->indiceDeEntrada(nome) + 1; }

int Procedimento::posicaoEntrada(const QString& nome) const {
  const int i = m->indiceDeEntrada(nome);
  if (i < 0) throw ErroBanco(QStringLiteral("O procedimento %1 não tem o parâmetro %2.").arg(m->nome, nome));
  return i + 1;
}

int Procedimento::posicaoSaida(const QString& nome) const {
  const int i = m->indiceDeSaida(nome);
  if (i < 0) throw ErroBanco(QStringLiteral("O procedimento %1 não tem a saída %2.").arg(m->nome, nome));
  return i + 1;
}

// An unknown name raises through posicaoEntrada.
void Procedimento::param(const QString& nome, const Dado& valor) { m->defineDado(posicaoEntrada(nome) - 1, valor); }

void Procedimento::param(int posicao, const Dado& valor) { m->defineDado(m->exigeIndice(posicao), valor); }

// Only the indicator changes; the value bytes stay as they were.
void Procedimento::defineNulo(int posicao) {
  const Descritor& d = m->noBuffer(posicao);
  std::memcpy(m->buffer.data() + d.deslocamentoNulo, &kNulo, sizeof kNulo);
}

// Text columns are encoded in the column's character set. Any other kind takes the text through a
// Dado, which codifica converts.
void Procedimento::defineTexto(int posicao, QStringView texto) {
  const Descritor& d = m->noBuffer(posicao);
  if (d.tipo == SQL_VARYING || d.tipo == SQL_TEXT)
    interno::codificaTexto(d, m->buffer.data(), texto, m->quem(posicao - 1));
  else
    interno::codifica(d, m->buffer.data(), Dado(texto.toString()), {}, m->quem(posicao - 1));
}

void Procedimento::defineInteiro(int posicao, int64_t valor) { m->escreveEscalado(posicao, valor, 0); }

void Procedimento::defineDezMilesimos(int posicao, int64_t valor) { m->escreveEscalado(posicao, valor, -4); }

void Procedimento::defineData(int posicao, const QDate& data) {
  const Descritor& d = m->noBuffer(posicao);
  interno::codifica(d, m->buffer.data(), Dado(data), {}, m->quem(posicao - 1));
}

Dado Procedimento::valorParametro(const QString& nome) const { return valorParametro(posicaoEntrada(nome)); }

// A param value is returned as given. Otherwise the value is decoded from the buffer, so it shows
// what a define* call stored after conversion.
Dado Procedimento::valorParametro(int posicao) const {
  const int i = m->exigeIndice(posicao);
  if (m->porDado[size_t(i)]) return m->dados[size_t(i)];
  return interno::decodifica(m->entradas[size_t(i)], m->buffer.data(), m->contextoBlob());
}

// Sets every input back to null; buffer is empty when there are no inputs.
void Procedimento::limpaParametros() {
  m->esquecePorDado();
  if (!m->buffer.empty()) std::memcpy(m->buffer.data(), m->nulos.data(), m->buffer.size());
}

void Procedimento::executa() { m->executa(); }

int Procedimento::quantidadeSaidas() const {
  m->exigePreparada();
  return int(m->saidas.size());
}

// The Campo keeps the Nucleo and a 0-based index, so it reads the outputs of the latest run.
Campo Procedimento::saida(const QString& nome) const { return Campo(m.get(), posicaoSaida(nome) - 1); }

// The outputs are known only after preparation, so the range check prepares first.
Campo Procedimento::saida(int posicao) const {
  m->exigePreparada();
  if (posicao < 1 || posicao > int(m->saidas.size()))
    throw ErroBanco(QStringLiteral("O procedimento %1 não tem a saída %2.").arg(m->nome).arg(posicao));
  return Campo(m.get(), posicao - 1);
}

}  // namespace bd
