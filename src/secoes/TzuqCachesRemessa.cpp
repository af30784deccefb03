/*
 * Builds, on first request, one process-wide in-memory copy of the reference tables the
 * payment-abroad rules look up: country codes, source-beneficiary relation codes, revenue codes
 * with their attributes, taxation forms and income types. Instancia creates the object, fills it
 * through Le on a read-only transaction of a freshly created template connection, and only then
 * publishes it; Descarta drops it so that the next Instancia reloads. Each table is read through
 * LeitorModelo, whose rows go to a lambda that inserts into a member set or map. The lookups only
 * read those filled containers.
 */
#include "secoes/TzuqCachesRemessa.h"

#include <memory>

#include "nucleo/colecoes/TColecao.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

namespace {

// The single instance: empty until the first Instancia, and again after Descarta.
std::unique_ptr<TzuqCachesRemessa> g_caches;

// Reads the template under the collections' failure policy.
class LeitorModelo : public TColecao {
 public:
  explicit LeitorModelo(bd::Transacao& transacao) : m_transacao(transacao) {}

  template <class F>
  void Le(const QString& sql, F&& linha) {
    bd::Consulta consulta(m_transacao, sql);
    // A query AbreDataSet refuses leaves its container empty; Le then goes on with the next table.
    if (!AbreDataSet(consulta)) return;
    for (; !consulta.eof(); consulta.proximo()) linha(consulta);
    consulta.fecha();
  }

 protected:
  // Nothing to prepare here, since Le builds each query with its SQL and transaction itself.
  void AbreConsulta(bd::Consulta&) override {}

 private:
  bd::Transacao& m_transacao;
};

}  // namespace

TzuqCachesRemessa& TzuqCachesRemessa::Instancia() {
  if (!g_caches) {
    // Filled before it is stored in g_caches: if Le throws, g_caches stays empty and the next call
    // loads again instead of handing out a half-filled cache.
    auto caches = std::unique_ptr<TzuqCachesRemessa>(new TzuqCachesRemessa());
    caches->Le();
    g_caches = std::move(caches);
  }
  return *g_caches;
}

// Any reference obtained from Instancia before this call no longer refers to a live object; the
// next Instancia reads the database again.
void TzuqCachesRemessa::Descarta() { g_caches.reset(); }

void TzuqCachesRemessa::Le() {
  std::unique_ptr<bd::Conexao> conexao = TColecao::CriaConexaoModelo();
  {
    // Scoped so that the transaction ends before the connection is disconnected at the end of Le.
    bd::Transacao transacao(*conexao, bd::OpcoesTransacao::somenteLeitura());
    LeitorModelo leitor(transacao);
    leitor.Le(QStringLiteral("SELECT * FROM CONSULT_TODOS_PAISES"),
              [this](bd::Consulta& q) { m_paises.insert(q.campo(QStringLiteral("TPAI_CD")).inteiro()); });
    leitor.Le(QStringLiteral("SELECT TRFB_CD FROM TB_REL_FONTE_BENEFICIARIO"),
              [this](bd::Consulta& q) { m_relacoes.insert(q.campo(QStringLiteral("TRFB_CD")).texto()); });
    leitor.Le(QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR ORDER BY TCRR_CD_RETENCAO"), [this](bd::Consulta& q) {
      m_codigos.insert(q.campo(QStringLiteral("TCRR_CD_RETENCAO")).texto(),
                       CodigoRetencao{q.campo(QStringLiteral("TCRR_DESCRICAO")).texto(),
                                      q.campo(QStringLiteral("TCRR_IN_FUNDO_CLUBE")).texto(),
                                      q.campo(QStringLiteral("TCRR_TP_BENEFICIARIO")).texto(),
                                      q.campo(QStringLiteral("TCRR_NATUREZAS_VALIDAS")).texto()});
    });
    leitor.Le(QStringLiteral("SELECT * FROM CONSULT_TODOS_TFOT ORDER BY TFOT_CD_FORMA_TRIBUTACAO"),
              [this](bd::Consulta& q) {
                TzuqFormaTributacao forma{q.campo(QStringLiteral("TFOT_CD_FORMA_TRIBUTACAO")).inteiro(),
                                          q.campo(QStringLiteral("TFOT_IN_ZERO")).texto(),
                                          q.campo(QStringLiteral("TFOT_DESCRICAO")).texto(),
                                          q.campo(QStringLiteral("TFOT_IN_NAO_ZERO")).texto()};
                m_formas.insert(forma.codigo, forma);
              });
    leitor.Le(QStringLiteral("SELECT * FROM TB_TIPO_RENDIMENTO"), [this](bd::Consulta& q) {
      m_tiposRendimento.insert(q.campo(QStringLiteral("TTIR_CD_TIPO_RENDIMENTO")).inteiro());
    });
    if (transacao.ativa()) transacao.commit();
  }
  conexao->desconecta();
}

// On a hit, destino takes the cached attributes, the fund-or-club flag going into its annex field;
// on a miss destino is left untouched and false is returned.
bool TzuqCachesRemessa::BuscaCodigoRetencao(const QString& codigo, TCodigoRetencao& destino) const {
  const auto achado = m_codigos.constFind(codigo);
  if (achado == m_codigos.constEnd()) return false;
  destino.SetCodigo(codigo);
  destino.SetResumo(achado->descricao);
  destino.SetAnexo(achado->fundoClube);
  destino.SetPfPjAmbos(achado->tipoBeneficiario);
  destino.SetNaturezas(achado->naturezas);
  return true;
}

// Returns the cached form by value, or nullopt for an unknown code.
std::optional<TzuqFormaTributacao> TzuqCachesRemessa::BuscaFormaTributacao(int codigo) const {
  const auto achada = m_formas.constFind(codigo);
  if (achada == m_formas.constEnd()) return std::nullopt;
  return *achada;
}
