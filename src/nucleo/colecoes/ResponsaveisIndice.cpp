/*
 * Reads every RESPONSAVEIS row of the index in one transaction. It trims every text but the name
 * and builds the formatted CPF by appending computed check digits to the stored nine digits.
 */
#include "nucleo/colecoes/ResponsaveisIndice.h"

#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/valores/Cpf.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

std::vector<LinhaResponsavel> ListaResponsaveis(bd::Conexao& indice) {
  using L = LinhaTolvs;
  bd::Transacao transacao(indice, bd::OpcoesTransacao::leituraEscrita());
  bd::Consulta consulta(transacao, QStringLiteral("select * from RESPONSAVEIS\norder by nr_pf"));
  consulta.abre();
  std::vector<LinhaResponsavel> lista;
  for (; !consulta.eof(); consulta.proximo()) {
    LinhaResponsavel l{{}, {}, L::Le(consulta, L::kResponsaveis)};
    // Blanks a row may carry (an import keeps its fields as they came) are not the person's.
    for (L::Coluna c : L::Colunas(L::kResponsaveis))
      if (c != L::kNmResp) l.linha.Define(c, l.linha.Texto(c).trimmed());
    l.nrPf = l.linha.Texto(L::kRespPf);
    // The check digits are computed from nrPf, never read from the row.
    l.cpf = TCpf::FormataCpf(l.nrPf + TCpf::CalculaDVCpf(l.nrPf));
    lista.push_back(l);
  }
  consulta.fecha();
  transacao.commit();
  return lista;
}
