#include "nucleo/colecoes/TColecaoTolv.h"

// A helper of this file alone takes its code in its fifth argument: a bare number there is
// refused, after a text that holds a comma and a bracket.
void TColecaoTolv::ConfirmaTransacao() {
  Opera(m_transacaoIndice.get(), Lado::Indice, &bd::Transacao::commit,
        QStringLiteral("Não foi possível salvar (banco Tolv), mensagem: "), 0);
}
