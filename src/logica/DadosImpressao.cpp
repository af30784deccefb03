/*
 * Answers the print dispatch's emptiness questions with one EXISTS query each, on a short
 * read-only transaction, so no rows are loaded.
 */
#include "logica/DadosImpressao.h"

#include <QString>

#include <optional>

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

namespace {

// Without a connected connection the answer is false. The query selects one row from RDB$DATABASE
// only when its condition holds, so any row means the data exists.
bool existe(bd::Conexao* conexao, const QString& sql) {
  if (!conexao || !conexao->conectada()) return false;
  bd::Transacao leitura(*conexao, bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta consulta(leitura, sql);
  consulta.abre();
  const bool tem = !consulta.eof();
  consulta.fecha();
  leitura.commit();
  return tem;
}

}  // namespace

bool ExistemDadosDeclaracao(const QString& arquivo) {
  const QString caminho = Pastas::dados() + u'/' + arquivo;
  bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
  std::optional<bd::Conexao> propria;
  // The open declaration connection is used only when it stands on this very file, compared
  // case-insensitively; otherwise a connection of its own is opened, and only if the file exists.
  if (!conexao || !conexao->conectada() || conexao->arquivo().compare(caminho, Qt::CaseInsensitive) != 0) {
    if (arquivo.isEmpty() || !PastaSegura::ExisteArquivo(caminho)) return false;
    propria.emplace(caminho);
    propria->conecta();
    conexao = &*propria;
  }
  // Source 1 is the declarant itself: annexes start at 2.
  return existe(conexao,
                QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE\n"
                               "  EXISTS (SELECT 1 FROM TOLV_ITENS)\n"
                               "  OR EXISTS (SELECT 1 FROM TB_REMESSA)\n"
                               "  OR EXISTS (SELECT 1 FROM FONTES WHERE FONTE_DK > 1)\n"
                               "  OR EXISTS (SELECT 1 FROM TB_PS_OPERADORA)\n"
                               "  OR EXISTS (SELECT 1 FROM RRA_ITEM WHERE IN_TIPO_RRA IN ('1', '2'))"));
}

bool ExistemDeclaracoes() {
  // The index connection may be absent or disconnected; existe then answers false.
  return existe(TColecao::GetBancoIndice(), QStringLiteral("SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM TOLVS)"));
}
