// A library another user of a shared install plants where the loader might look: if a program of
// the user's ever loads it, its constructor writes the file TOLV_MARCA_PLANTADA names.

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace {

[[gnu::constructor]] void Carregada() {
  const char* marca = std::getenv("TOLV_MARCA_PLANTADA");
  if (!marca || !*marca) return;
  const int fd = ::open(marca, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd >= 0) ::close(fd);
}

}  // namespace
