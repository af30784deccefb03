#include "nucleo/colecoes/ConexaoDeclaracaoPropria.h"

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/PastaSegura.h"
#include "plataforma/sistema/Pastas.h"

ConexaoDeclaracaoPropria::ConexaoDeclaracaoPropria(const QString& arquivo)
    : m_conexao(Pastas::dados() + u'/' + arquivo) {
  // What an import that died left is put back first, or refuses the reader.
  if (!arquivo.isEmpty()) TColecao::AntesDeAnexar(m_conexao.arquivo());
  // The engine would make nothing of a missing file; said plainly.
  if (arquivo.isEmpty() || !PastaSegura::ExisteArquivo(m_conexao.arquivo()))
    throw bd::ErroBanco(QStringLiteral("O arquivo %1 não foi encontrado.").arg(m_conexao.arquivo()));
  m_conexao.conecta();
  TColecao::RegistraConexaoPropria(&m_conexao);
}

ConexaoDeclaracaoPropria::~ConexaoDeclaracaoPropria() { TColecao::RemoveConexaoPropria(&m_conexao); }
