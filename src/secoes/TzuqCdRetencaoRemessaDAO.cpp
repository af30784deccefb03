/*
 * Reads the revenue codes for payments abroad. ConsultaTodos and ConsultaPorNatureza run queries
 * on the object's transaction through the base class's Percorre, turning each row into a
 * TCodigoRetencao with Codigo. Carrega fills one object from the process-wide TzuqCachesRemessa
 * instead of the database.
 */
#include "secoes/TzuqCdRetencaoRemessaDAO.h"

#include "plataforma/bd/PadraoLike.h"
#include "plataforma/bd/Consulta.h"
#include "secoes/TzuqCachesRemessa.h"

namespace {

const QString kTodos = QStringLiteral("SELECT * FROM CONSULT_TODOS_TCRR");
const QString kOrdem = QStringLiteral("ORDER BY TCRR_CD_RETENCAO");

// Maps one row's columns into a new object; the fund-or-club flag goes into the annex field.
TCodigoRetencao Codigo(const bd::Consulta& linha) {
  TCodigoRetencao codigo;
  codigo.SetCodigo(linha.campo(QStringLiteral("TCRR_CD_RETENCAO")).texto());
  codigo.SetResumo(linha.campo(QStringLiteral("TCRR_DESCRICAO")).texto());
  codigo.SetNaturezas(linha.campo(QStringLiteral("TCRR_NATUREZAS_VALIDAS")).texto());
  codigo.SetPfPjAmbos(linha.campo(QStringLiteral("TCRR_TP_BENEFICIARIO")).texto());
  codigo.SetAnexo(linha.campo(QStringLiteral("TCRR_IN_FUNDO_CLUBE")).texto());
  return codigo;
}

// '%' and '_' of the nature match themselves.
QString Padrao(const QString& texto) { return bd::PadraoLikeContem(texto); }

}  // namespace

TzuqCdRetencaoRemessaDAO::TzuqCdRetencaoRemessaDAO() = default;
TzuqCdRetencaoRemessaDAO::~TzuqCdRetencaoRemessaDAO() = default;

std::vector<TCodigoRetencao> TzuqCdRetencaoRemessaDAO::ConsultaTodos() {
  std::vector<TCodigoRetencao> codigos;
  bd::Consulta consulta(bd::Consulta::Modo::Sequencial);
  consulta.defineSql(kTodos + u'\n' + kOrdem);
  // When the object is not connected, Percorre returns at once and the vector comes back empty.
  Percorre(consulta, [&codigos](bd::Consulta& linha) { codigos.push_back(Codigo(linha)); });
  return codigos;
}

std::vector<TCodigoRetencao> TzuqCdRetencaoRemessaDAO::ConsultaPorNatureza(const QString& natureza) {
  std::vector<TCodigoRetencao> codigos;
  bd::Consulta consulta(bd::Consulta::Modo::Sequencial);
  consulta.defineSql(kTodos + QStringLiteral("\nWHERE ") +
                     bd::CondicaoLike(QStringLiteral("tcrr_naturezas_validas"), QStringLiteral(":NATUREZA")) + u'\n' + kOrdem);
  // The nature is bound as a parameter rather than spliced into the SQL, and Padrao turns it into
  // a contains pattern, so "3" selects a code whose natures read "135".
  consulta.param(QStringLiteral("NATUREZA"), Padrao(natureza));
  Percorre(consulta, [&codigos](bd::Consulta& linha) { codigos.push_back(Codigo(linha)); });
  return codigos;
}

void TzuqCdRetencaoRemessaDAO::Carrega(TCodigoRetencao& codigo) {
  // Instancia loads the whole cache on first use, so the first Carrega in a process reads the
  // database.
  if (!TzuqCachesRemessa::Instancia().BuscaCodigoRetencao(codigo.GetCodigo(), codigo)) codigo.Limpar();
}
