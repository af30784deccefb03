#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "nucleo/colecoes/LinhaTolvs.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

namespace importacao_teste {

// The header's columns that both databases keep, as each keeps them (the key is the index's own):
// equal when they agree, and empty on a side that holds no header.
struct Cabecalhos {
  QStringList indice, declaracao;
};
inline Cabecalhos LeCabecalhos(const QString& dados, const QString& banco) {
  Cabecalhos c;
  std::vector<LinhaTolvs::Coluna> comuns;
  for (int i = 0; i < LinhaTolvs::kColunas; ++i) {
    const auto coluna = LinhaTolvs::Coluna(i);
    if (LinhaTolvs::NasDuasBases(coluna)) comuns.push_back(coluna);
  }
  const auto colunas = [&](const LinhaTolvs& linha, QStringList& lado) {
    for (const auto coluna : comuns) lado << LinhaTolvs::Nome(coluna) + u'=' + linha.Texto(coluna).trimmed();
  };
  {
    bd::Conexao conexao(dados + QStringLiteral("/Tolv.FDB"));
    conexao.conecta();
    bd::Transacao t(conexao, bd::OpcoesTransacao::somenteLeitura());
    bd::Consulta q(t, QStringLiteral("SELECT D.*, R.* FROM TOLVS D LEFT JOIN RESPONSAVEIS R ON D.RESP_PF = R.NR_PF"));
    q.abre();
    if (!q.eof()) colunas(LinhaTolvs::Le(q), c.indice);
  }
  bd::Conexao conexao(dados + u'/' + banco);
  conexao.conecta();
  bd::Transacao t(conexao, bd::OpcoesTransacao::somenteLeitura());
  if (const std::optional<LinhaTolvs> linha = LinhaTolvs::LeDeclaracao(t)) colunas(*linha, c.declaracao);
  return c;
}

}  // namespace importacao_teste
