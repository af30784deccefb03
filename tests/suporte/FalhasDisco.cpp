// Preloaded into a process (LD_PRELOAD), makes the disk fail below everything the process runs (the
// engine's page writes too): exactly one write of one file, as a failing or full disk would once,
//
//   TOLV_FALHA_ESCRITA_ARQUIVO  the file whose write fails (its path; compared by the file itself)
//   TOLV_FALHA_ESCRITA_GATILHO  a file whose presence arms the failure: the first write of the file
//                               above while it exists removes it and fails
//   TOLV_FALHA_ESCRITA_ERRO     the errno of the failure: "EIO" (the default) or "ENOSPC"
//   TOLV_FALHA_ESCRITA_DURA     set: the failure lasts, every write of the file failing while the
//                               trigger is there (the trigger stays)
//
// each told on stderr ("falha de escrita simulada", once); and every second name of a file (link, linkat),
// as a disk of the FAT family or some network shares refuse it,
//
//   TOLV_RECUSA_LIGACAO         the errno of the refusal: "EPERM" or "EOPNOTSUPP"
//
// Without the variables nothing fails.

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename F>
F Original(const char* nome) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

// Whether this write of `fd` is the one that fails: the file named, the trigger present and taken.
bool Falha(int fd) {
  const char* arquivo = std::getenv("TOLV_FALHA_ESCRITA_ARQUIVO");
  const char* gatilho = std::getenv("TOLV_FALHA_ESCRITA_GATILHO");
  if (!arquivo || !gatilho) return false;
  const int salvo = errno;
  const bool dura = std::getenv("TOLV_FALHA_ESCRITA_DURA") != nullptr;
  struct stat g {}, a {}, f {};
  const bool falha = ::stat(gatilho, &g) == 0 && ::stat(arquivo, &a) == 0 && ::fstat(fd, &f) == 0 &&
                     a.st_dev == f.st_dev && a.st_ino == f.st_ino && (dura || ::unlink(gatilho) == 0);
  errno = salvo;
  if (!falha) return false;
  const char* erro = std::getenv("TOLV_FALHA_ESCRITA_ERRO");
  const int codigo = erro && std::strcmp(erro, "ENOSPC") == 0 ? ENOSPC : EIO;
  static bool contada = false;
  if (!contada) std::fprintf(stderr, "falha de escrita simulada: %s (%s)\n", arquivo, std::strerror(codigo));
  contada = dura;
  errno = codigo;
  return true;
}

// The errno the refusal of a second name stands for; 0: none refused.
int RecusaLigacao() {
  const char* erro = std::getenv("TOLV_RECUSA_LIGACAO");
  if (!erro) return 0;
  return std::strcmp(erro, "EOPNOTSUPP") == 0 ? EOPNOTSUPP : EPERM;
}

}  // namespace

extern "C" {

int link(const char* de, const char* para) {
  static const auto original = Original<int (*)(const char*, const char*)>("link");
  if (const int codigo = RecusaLigacao()) {
    errno = codigo;
    return -1;
  }
  return original(de, para);
}

int linkat(int pastaDe, const char* de, int pastaPara, const char* para, int opcoes) {
  static const auto original = Original<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (const int codigo = RecusaLigacao()) {
    errno = codigo;
    return -1;
  }
  return original(pastaDe, de, pastaPara, para, opcoes);
}

ssize_t write(int fd, const void* dados, size_t tamanho) {
  static const auto original = Original<ssize_t (*)(int, const void*, size_t)>("write");
  if (Falha(fd)) return -1;
  return original(fd, dados, tamanho);
}

ssize_t pwrite(int fd, const void* dados, size_t tamanho, off_t posicao) {
  static const auto original = Original<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (Falha(fd)) return -1;
  return original(fd, dados, tamanho, posicao);
}

ssize_t pwrite64(int fd, const void* dados, size_t tamanho, off64_t posicao) {
  static const auto original = Original<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  if (Falha(fd)) return -1;
  return original(fd, dados, tamanho, posicao);
}

ssize_t writev(int fd, const struct iovec* partes, int quantas) {
  static const auto original = Original<ssize_t (*)(int, const struct iovec*, int)>("writev");
  if (Falha(fd)) return -1;
  return original(fd, partes, quantas);
}

}  // extern "C"
