/*
 * Adds two counts from the declaration's database in one transaction. The first is the beneficiary
 * sum over the summaries; the second is the two accumulated-income totals of the first row of
 * rra_item_total.
 */
#include "nucleo/comprovantes/ContagemComprovantes.h"

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

int64_t ContaComprovantes(bd::Conexao& declaracao) {
  bd::Transacao transacao(declaracao, bd::OpcoesTransacao::leituraEscrita());
  bd::Consulta consulta(transacao, QStringLiteral("select sum(tot_benef) as total from resumos"));
  int64_t quantidade = 0;
  consulta.abre();
  if (!consulta.eof()) quantidade += consulta.campo(QStringLiteral("total")).inteiro64();
  consulta.fecha();
  // The same query object is reused, so it is closed before its SQL is replaced and then reopened.
  consulta.defineSql(QStringLiteral("select rt.rradec, rt.rrajus from rra_item_total rt"));
  consulta.abre();
  // Only the first row of the totals table counts: 3 beneficiaries with rradec 2 and rrajus 1 give
  // 6.
  if (!consulta.eof())
    quantidade += consulta.campo(QStringLiteral("rradec")).inteiro64() + consulta.campo(QStringLiteral("rrajus")).inteiro64();
  consulta.fecha();
  // Counts read a moment ago must not hold a transaction open until the next ones.
  transacao.commit();
  return quantidade;
}
