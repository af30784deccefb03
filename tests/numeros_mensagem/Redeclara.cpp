#include <cstdint>

namespace {

// The catalogue's names given their numbers again: refused.
constexpr int kNenhumRegistro = 292;
enum : uint16_t { kCpfInvalido = 35, kLote = 100 };

// Numbers that are no message, under names of their own: left alone.
constexpr int kLinhas = 13;

}  // namespace
