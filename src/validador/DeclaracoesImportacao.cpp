/*
 * Lists the declarations of the index that an import can target, or checks that the index can
 * answer that list. The query is the same for both. Le runs on the collection's transaction, while
 * ConfereIndice runs on its own.
 */
#include "validador/DeclaracoesImportacao.h"

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

namespace DeclaracoesImportacao {

namespace {
// AN_RETENCA is compared as text against '2004'.
const QString kSql = QStringLiteral("select TOLV_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, AN_RETENCA from TOLVS\n"
                                    "where AN_RETENCA  >= '2004'\n"
                                    "order by IN_PF_PJ, NR_PF_PJ");
}  // namespace

std::optional<std::vector<LinhaDeclaracao>> Le(TColecao& colecao) {
  bd::Transacao* transacao = colecao.GetTransacaoIndice();
  if (!transacao) return std::nullopt;
  bd::Consulta consulta(*transacao, kSql);
  if (!colecao.TentaAbrirDataSet(consulta)) return std::nullopt;
  std::vector<LinhaDeclaracao> linhas = DeclaracoesIndice::Le(consulta);
  // The transaction is left open here; the collection ends it.
  consulta.fecha();
  return linhas;
}

QString ConfereIndice(bd::Conexao* indice) {
  try {
    bd::Transacao transacao(bd::OpcoesTransacao::leituraEscrita());
    transacao.defineConexao(indice);
    bd::Consulta consulta(transacao, kSql);
    consulta.abre();
    consulta.fecha();
    transacao.commit();
  } catch (const bd::ErroBanco& e) {
    return e.mensagem();
  }
  return {};
}

}  // namespace DeclaracoesImportacao
