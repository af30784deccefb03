#pragma once

#include <cstdint>

namespace bd {
class Conexao;
}

// How many receipts the open declaration's database would print: one per beneficiary of its
// summaries and one per accumulated-income item. Read in a transaction of its own, committed at
// once. Throws bd::ErroBanco.
int64_t ContaComprovantes(bd::Conexao& declaracao);
