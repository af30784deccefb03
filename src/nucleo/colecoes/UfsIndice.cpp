/*
 * Reads every row of the index's state table into a list of abbreviation and name pairs, trimming
 * both and upper-casing the abbreviation, in the order the query returns them.
 */
#include "nucleo/colecoes/UfsIndice.h"

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

std::vector<UfIndice> ListaUfs(bd::Conexao& indice) {
  bd::Transacao transacao(indice, bd::OpcoesTransacao::leituraEscrita());
  bd::Consulta ufs(transacao, QStringLiteral("Select * from TABUF"));
  std::vector<UfIndice> lista;
  // An empty table gives an empty list.
  for (ufs.abre(); !ufs.eof(); ufs.proximo())
    lista.push_back({ufs.campo(QStringLiteral("SG_UF")).texto().trimmed().toUpper(),
                     ufs.campo(QStringLiteral("NM_UF")).texto().trimmed()});
  return lista;
}
