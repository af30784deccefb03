#include "nucleo/colecoes/ResponsaveisIndice.h"

#include "nucleo/valores/Cpf.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

std::vector<LinhaResponsavel> ListaResponsaveis(bd::Conexao& indice) {
  bd::Transacao transacao(indice, bd::OpcoesTransacao::leituraEscrita());
  bd::Consulta consulta(transacao, QStringLiteral("select * from RESPONSAVEIS\norder by nr_pf"));
  consulta.abre();
  std::vector<LinhaResponsavel> lista;
  for (; !consulta.eof(); consulta.proximo()) {
    LinhaResponsavel l;
    l.nrPf = consulta.campo(QStringLiteral("NR_PF")).texto().trimmed();
    l.cpf = TCpf::FormataCpf(l.nrPf + TCpf::CalculaDVCpf(l.nrPf));
    l.nome = consulta.campo(QStringLiteral("NM_RESP")).texto();
    l.ddd = consulta.campo(QStringLiteral("ED_DDD")).texto().trimmed();
    l.telefone = consulta.campo(QStringLiteral("ED_TELEFONE")).texto().trimmed();
    l.ramal = consulta.campo(QStringLiteral("ED_RAMAL")).texto().trimmed();
    l.fax = consulta.campo(QStringLiteral("ED_FAX")).texto().trimmed();
    l.email = consulta.campo(QStringLiteral("ED_EMAIL")).texto().trimmed();
    lista.push_back(l);
  }
  consulta.fecha();
  transacao.commit();
  return lista;
}
