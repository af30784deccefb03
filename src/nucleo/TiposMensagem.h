#pragma once

// The kinds of a message and the answers of the box, in the program's message-box numbering; apart
// from the box itself so that the cores can name them without reaching it.
namespace TipoMensagem {
inline constexpr int Aviso = 0;
inline constexpr int Erro = 1;
inline constexpr int Informacao = 2;
inline constexpr int Confirmacao = 3;
}  // namespace TipoMensagem

namespace ResultadoMensagem {
inline constexpr int Nenhum = 0;
inline constexpr int Ok = 1;
inline constexpr int Sim = 6;
inline constexpr int Nao = 7;
}  // namespace ResultadoMensagem
