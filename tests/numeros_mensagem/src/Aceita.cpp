#include <cstdint>
#include <memory>

#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/mensagens/Pendencia.h"
#include "secoes/gui/ServicosEditor.h"

// The catalogue's names, codes passed on, and numbers that are no message: left alone.
namespace {
constexpr int kLinhas = 13;
enum : uint16_t { kLote = 100 };
}  // namespace

void Aceita(const QString& texto) { throw TErro(Mensagens::kNenhumRegistro, texto); }
QString Texto() { return TErro::TextoMensagem(Mensagens::kCpfInvalido) + QString::number(35); }
void Escolhe(int tipo) {
  throw TErro(tipo == 1 ? Mensagens::kNenhumRegistro : Mensagens::kCpfInvalido, QString::number(kLinhas));
}
void Repassa(TErros& erros, int codigo) {
  AdicionaPendencia<TErro>(erros, uint16_t(codigo), QString::number(kLote), 1, {}, {}, 2);
  erros.Adiciona(std::make_unique<TErro>(TErro::CreateCompleto(uint16_t(codigo), {}, 1, TErro::kBotaoOk, 0)));
}
TErro Declara(uint16_t codigo, int contextoAjuda = 0);
// No message at all, by its name; a helper's name outside its own file is another function's.
void Recusa() { ServicosEditor::RecusaEntrada(Mensagens::kSemErro); }
bool recusa(int coluna);
bool Foca() { return recusa(3) && Opera(nullptr, 1, nullptr, {}, 0); }
