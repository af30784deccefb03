/*
 * Reads the index's declarations through a connection this object owns. The connection is made on
 * the first Lista and kept until Fecha, a failed read or destruction lets it go.
 */
#include "copia/DeclaracoesCopia.h"

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"

DeclaracoesCopia::DeclaracoesCopia() = default;

DeclaracoesCopia::~DeclaracoesCopia() { Fecha(); }

DeclaracoesCopia::Leitura DeclaracoesCopia::Lista(const DeclaracoesIndice::Filtro& filtro, bool comArquivo) {
  Leitura r;
  try {
    if (!m_indice) {
      m_indice = std::make_unique<bd::Conexao>(TColecao::ArquivoIndice());
      m_indice->conecta();
    }
    r.linhas = DeclaracoesIndice::Lista(*m_indice, filtro, comArquivo);
  } catch (const bd::ErroBanco& e) {
    // A failed read drops the connection, so the next Lista connects anew instead of reusing a
    // broken one.
    Fecha();
    r.falha = FalhaAberturaConsulta(e.mensagem());
  }
  return r;
}

void DeclaracoesCopia::Fecha() {
  if (!m_indice) return;
  try {
    if (m_indice->conectada()) m_indice->desconecta();
  } catch (const bd::ErroBanco&) {
    // Nothing is written through this connection: the attachment goes with the object either way.
  }
  m_indice.reset();
}
