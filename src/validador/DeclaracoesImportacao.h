#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "nucleo/colecoes/DeclaracoesIndice.h"

class TColecao;
namespace bd {
class Conexao;
}  // namespace bd

// The declarations of the index an import may go into: calendar years from 2004 on, in the order
// of kind and number.
namespace DeclaracoesImportacao {

// Read on the collection's index transaction, which stays the collection's to end. Nothing when
// it has none or the list does not open: the collection reports that failure (the run is marked).
std::optional<std::vector<LinhaDeclaracao>> Le(TColecao& colecao);

// Whether the index answers the list, on a read-write transaction of its own that commits: the
// database's message when it does not, empty when it does.
QString ConfereIndice(bd::Conexao* indice);

}  // namespace DeclaracoesImportacao
