#include "plataforma/sistema/CopiaDescritor.h"

#include <cerrno>
#include <cstddef>

#include <unistd.h>

#include "plataforma/sistema/ErroSistema.h"

namespace CopiaDescritor {

namespace {

// Without a caller to ask, the system copies as much as it will at once.
constexpr size_t kTudo = size_t(1) << 30;
constexpr size_t kBloco = size_t(4) << 20;

Resultado Falhou(Falha falha, int codigo) { return {falha, ErroSistema::Motivo(codigo)}; }

}  // namespace

Resultado Copia(int origem, int destino, const std::function<bool()>& para) {
  const size_t pedido = para ? kBloco : kTudo;
  for (;;) {
    if (para && para()) return {Falha::Parada, {}};
    const ssize_t n = ::copy_file_range(origem, nullptr, destino, nullptr, pedido, 0);
    if (n == 0) return {};
    if (n > 0) continue;
    if (errno == EINTR) continue;
    // Whatever the system's copy refused (another disk, a file system that copies nothing by
    // itself, a full disk): the buffer goes on from where it stopped, and a failure there says
    // which side failed.
    break;
  }
  char bloco[1 << 16];
  size_t desdeAPergunta = 0;
  for (;;) {
    if (para && desdeAPergunta >= kBloco) {
      if (para()) return {Falha::Parada, {}};
      desdeAPergunta = 0;
    }
    const ssize_t lidos = ::read(origem, bloco, sizeof bloco);
    if (lidos == 0) return {};
    if (lidos < 0) {
      if (errno == EINTR) continue;
      return Falhou(Falha::Leitura, errno);
    }
    for (ssize_t feito = 0; feito < lidos;) {
      const ssize_t n = ::write(destino, bloco + feito, size_t(lidos - feito));
      if (n < 0) {
        if (errno == EINTR) continue;
        return Falhou(Falha::Gravacao, errno);
      }
      // A write that took nothing would loop for good: the disk is full.
      if (n == 0) return Falhou(Falha::Gravacao, ENOSPC);
      feito += n;
    }
    desdeAPergunta += size_t(lidos);
  }
}

}  // namespace CopiaDescritor
