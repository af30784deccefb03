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
    const L linha = L::Le(consulta, L::kResponsaveis);
    LinhaResponsavel l;
    l.nrPf = linha.Texto(L::kRespPf).trimmed();
    l.cpf = TCpf::FormataCpf(l.nrPf + TCpf::CalculaDVCpf(l.nrPf));
    l.nome = linha.Texto(L::kNmResp);
    l.ddd = linha.Texto(L::kEdDdd).trimmed();
    l.telefone = linha.Texto(L::kEdTelefone).trimmed();
    l.ramal = linha.Texto(L::kEdRamal).trimmed();
    l.fax = linha.Texto(L::kEdFax).trimmed();
    l.email = linha.Texto(L::kEdEmail).trimmed();
    lista.push_back(l);
  }
  consulta.fecha();
  transacao.commit();
  return lista;
}
