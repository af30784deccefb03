// Loaded before the C library (linked so into the test that checks the names below the program
// folder, preloaded by scripts/nomes-compartilhados into every process of the suite), it writes
// down every name below a folder that a process opens, creates, renames, removes, links, makes or
// removes as a folder, changes the mode of, looks at (stat, access, readlink) or lists: one line
// per act, "act<TAB>absolute name<TAB>program<TAB>way<TAB>owner<TAB>caller", appended to a log,
// for the names below the folder. The way is how the name was reached: "caminho" by a path (absolute
// or relative to the current folder), "pasta" relative to a folder's descriptor, "descritor" on a
// descriptor already open; the owner is the uid of what stood under the name before the act (a link
// itself), "proprio" when it was the process's user's, "-" when nothing stood there; the caller is the file of the library or program whose code made
// the call (the engine's, the toolkit's, the program's). The log and the folder come from
// TOLV_RASTRO and TOLV_RASTRO_RAIZ as the process starts, or from tolv_rastro() while it runs; the
// processes a traced one starts take them from their environment (the engine's tools get this
// library beside plataforma/carga/BuscaIcuCurta.cpp). With TOLV_RASTRO_PILHA set (or from
// tolv_rastro_pilha() on), each line ends
// with the return addresses of the main program's frames ("0x<offset in its file>", innermost
// first), for the script to tell a test's own files from the program's. Nothing here allocates on
// the way of a call: the engine's threads come through it.

#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <sys/auxv.h>
#include <sys/socket.h>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kCaminho = 4096;

// What is traced: the log and the folder.
struct Raiz {
  char registro[kCaminho];
  char dada[kCaminho];  // the folder as the caller named it
  size_t tamanhoDada;
  char real[kCaminho];  // with its links resolved: names read back from /proc/self/fd come so
  size_t tamanhoReal;
};

// Two, so that a change fills one while calls in flight read the other.
Raiz g_raizes[2];
std::atomic<Raiz*> g_raiz{nullptr};
// The main program, whose frames the stack keeps: where the loader placed it, and the bias that
// takes an address back to the file's.
const void* g_programa = nullptr;
uintptr_t g_vies = 0;
std::atomic<bool> g_pilha{false};
std::atomic<int> g_iniciado{0};

size_t Copia(char* destino, const char* origem, size_t limite) {
  size_t n = 0;
  while (origem[n] && n + 1 < limite) {
    destino[n] = origem[n];
    ++n;
  }
  destino[n] = 0;
  return n;
}

void DefineRaiz(const char* registro, const char* pasta) {
  if (!registro || !*registro || !pasta || !*pasta) {
    g_raiz.store(nullptr);
    return;
  }
  Raiz* atual = g_raiz.load();
  Raiz* livre = atual == &g_raizes[0] ? &g_raizes[1] : &g_raizes[0];
  Copia(livre->registro, registro, kCaminho);
  livre->tamanhoDada = Copia(livre->dada, pasta, kCaminho);
  while (livre->tamanhoDada > 1 && livre->dada[livre->tamanhoDada - 1] == '/') livre->dada[--livre->tamanhoDada] = 0;
  // The C library's own: this library's would wait for the start it is part of.
  using Resolve = char* (*)(const char*, char*);
  const auto resolve = reinterpret_cast<Resolve>(dlsym(RTLD_NEXT, "realpath"));
  if (!resolve || !resolve(livre->dada, livre->real)) Copia(livre->real, livre->dada, kCaminho);
  livre->tamanhoReal = std::strlen(livre->real);
  g_raiz.store(livre);
}

// The stack kept from now on: the main program's place found.
void IniciaPilha() {
  if (g_pilha) return;
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(getauxval(AT_PHDR)), &info)) g_programa = info.dli_fbase;
  dl_iterate_phdr(
      [](dl_phdr_info* programa, size_t, void*) {
        g_vies = programa->dlpi_addr;
        return 1;  // the first is the main program
      },
      nullptr);
  // Its first call loads the unwinder, which allocates: here, not inside a traced call.
  void* quadros[2];
  backtrace(quadros, 2);
  g_pilha = true;
}

void Inicia() {
  int esperado = 0;
  if (!g_iniciado.compare_exchange_strong(esperado, 1)) {
    while (g_iniciado.load() != 2) {
    }
    return;
  }
  if (std::getenv("TOLV_RASTRO_PILHA")) IniciaPilha();
  DefineRaiz(std::getenv("TOLV_RASTRO"), std::getenv("TOLV_RASTRO_RAIZ"));
  g_iniciado.store(2);
}

[[gnu::constructor]] void IniciaAoCarregar() { Inicia(); }

// Whether anything is traced: the cheap test every call makes first.
bool Ativo() {
  if (g_iniciado.load(std::memory_order_acquire) != 2) Inicia();
  return g_raiz.load() != nullptr;
}

// The absolute name `caminho` stands for, relative to the folder descriptor `pasta`, written into
// `saida`, with "." and ".." taken away as the text reads. False when it cannot be told.
bool Absoluto(int pasta, const char* caminho, char* saida) {
  if (!caminho) return false;
  char base[kCaminho];
  size_t n = 0;
  if (caminho[0] != '/') {
    if (pasta == AT_FDCWD) {
      if (syscall(SYS_getcwd, base, kCaminho) <= 0) return false;
      n = std::strlen(base);
    } else {
      char link[64];
      std::snprintf(link, sizeof link, "/proc/self/fd/%d", pasta);
      const ssize_t lidos = syscall(SYS_readlinkat, AT_FDCWD, link, base, kCaminho - 1);
      if (lidos <= 0) return false;
      n = size_t(lidos);
      base[n] = 0;
    }
  }
  char junto[2 * kCaminho];
  size_t t = 0;
  for (size_t i = 0; i < n; ++i) junto[t++] = base[i];
  if (n) junto[t++] = '/';
  for (const char* c = caminho; *c && t + 1 < sizeof junto; ++c) junto[t++] = *c;
  junto[t] = 0;
  // One part at a time: "" and "." go, ".." takes the last part off.
  size_t s = 0;
  for (const char* c = junto; *c;) {
    while (*c == '/') ++c;
    const char* fim = c;
    while (*fim && *fim != '/') ++fim;
    const size_t parte = size_t(fim - c);
    if (parte == 0 || (parte == 1 && c[0] == '.')) {
    } else if (parte == 2 && c[0] == '.' && c[1] == '.') {
      while (s > 0 && saida[s - 1] != '/') --s;
      if (s > 0) --s;
    } else {
      if (s + 1 + parte + 1 > kCaminho) return false;
      saida[s++] = '/';
      std::memcpy(saida + s, c, parte);
      s += parte;
    }
    c = fim;
  }
  if (s == 0) saida[s++] = '/';
  saida[s] = 0;
  return true;
}

// `nome` below the folder traced, written with the folder as the caller named it; false when it
// is not below it.
bool AbaixoDaRaiz(const Raiz& raiz, const char* nome, char* saida) {
  const char* resto = nullptr;
  if (std::strncmp(nome, raiz.dada, raiz.tamanhoDada) == 0 && nome[raiz.tamanhoDada] == '/')
    resto = nome + raiz.tamanhoDada;
  else if (std::strncmp(nome, raiz.real, raiz.tamanhoReal) == 0 && nome[raiz.tamanhoReal] == '/')
    resto = nome + raiz.tamanhoReal;
  if (!resto || !resto[1]) return false;
  size_t n = Copia(saida, raiz.dada, kCaminho);
  n += Copia(saida + n, resto, kCaminho - n);
  return true;
}

void Acrescenta(char* linha, size_t& n, size_t limite, const char* texto) {
  for (const char* c = texto; *c && n + 2 < limite; ++c) linha[n++] = (*c == '\t' || *c == '\n') ? '?' : *c;
}

// One line for the act, written whole in one call so that lines of several threads and processes
// never mix.
[[gnu::noinline]] void Registra(const char* ato, int pasta, const char* caminho, const void* chamada,
                                const char* via = nullptr) {
  const int erro = errno;
  // A name given as /proc/self/fd/<folder>/<name> (how libzip is handed a folder's descriptor) is
  // that folder's name, reached from its descriptor.
  if (caminho && std::strncmp(caminho, "/proc/self/fd/", 14) == 0) {
    const char* c = caminho + 14;
    int fd = 0;
    while (*c >= '0' && *c <= '9' && fd < 1000000) fd = fd * 10 + (*c++ - '0');
    if (c > caminho + 14 && *c == '/' && c[1]) {
      pasta = fd;
      caminho = c + 1;
    }
  }
  const Raiz* raiz = g_raiz.load();
  char absoluto[kCaminho], nome[kCaminho];
  if (raiz && Absoluto(pasta, caminho, absoluto) && AbaixoDaRaiz(*raiz, absoluto, nome)) {
    char linha[3 * kCaminho];
    size_t n = 0;
    Acrescenta(linha, n, sizeof linha, ato);
    linha[n++] = '\t';
    Acrescenta(linha, n, sizeof linha, nome);
    linha[n++] = '\t';
    Acrescenta(linha, n, sizeof linha, program_invocation_short_name);
    linha[n++] = '\t';
    Acrescenta(linha, n, sizeof linha, via ? via : (caminho[0] == '/' || pasta == AT_FDCWD) ? "caminho" : "pasta");
    linha[n++] = '\t';
    // Whose it was, as the act found it: the name itself, never what a link leads to.
    struct stat info {};
    if (syscall(SYS_newfstatat, AT_FDCWD, absoluto, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      char uid[24];
      std::snprintf(uid, sizeof uid, "%u", unsigned(info.st_uid));
      Acrescenta(linha, n, sizeof linha, info.st_uid == geteuid() ? "proprio" : uid);
    } else {
      Acrescenta(linha, n, sizeof linha, "-");
    }
    linha[n++] = '\t';
    Dl_info info2{};
    const char* arquivo = chamada && dladdr(chamada, &info2) && info2.dli_fname ? info2.dli_fname : "?";
    const char* base = std::strrchr(arquivo, '/');
    // Under the sanitizers their runtime's interceptor stands between the caller and this file: the
    // caller is the first frame past it.
    if (std::strstr(base ? base : arquivo, "san.so")) {
      void* quadros[32];
      const int total = backtrace(quadros, 32);
      bool passou = false;
      for (int i = 1; i < total; ++i) {
        Dl_info q{};
        if (!dladdr(quadros[i], &q) || !q.dli_fname) continue;
        const char* b = std::strrchr(q.dli_fname, '/');
        const bool sanitizador = std::strstr(b ? b : q.dli_fname, "san.so") != nullptr;
        if (sanitizador) passou = true;
        else if (passou) {
          arquivo = q.dli_fname;
          base = b;
          break;
        }
      }
    }
    Acrescenta(linha, n, sizeof linha, base ? base + 1 : arquivo);
    if (g_pilha) {
      linha[n++] = '\t';
      void* quadros[64];
      const int total = backtrace(quadros, 64);
      int guardados = 0;
      for (int i = 1; i < total && guardados < 16; ++i) {
        Dl_info info{};
        if (!g_programa || !dladdr(quadros[i], &info) || info.dli_fbase != g_programa) continue;
        char quadro[40];
        std::snprintf(quadro, sizeof quadro, "%s0x%zx", guardados ? " " : "",
                      size_t(reinterpret_cast<uintptr_t>(quadros[i]) - g_vies));
        Acrescenta(linha, n, sizeof linha, quadro);
        ++guardados;
      }
    }
    linha[n++] = '\n';
    const int fd = int(syscall(SYS_openat, AT_FDCWD, raiz->registro, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600));
    if (fd >= 0) {
      for (size_t escritos = 0; escritos < n;) {
        const ssize_t r = write(fd, linha + escritos, n - escritos);
        if (r <= 0) break;
        escritos += size_t(r);
      }
      syscall(SYS_close, fd);
    }
  }
  errno = erro;
}

// The name a descriptor was opened under.
void RegistraDescritor(const char* ato, int fd, const void* chamada) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char nome[kCaminho];
  const ssize_t n = syscall(SYS_readlinkat, AT_FDCWD, link, nome, kCaminho - 1);
  if (n <= 0) return;
  nome[n] = 0;
  Registra(ato, AT_FDCWD, nome, chamada, "descritor");
}

const char* AtoAbertura(int flags) {
  if ((flags & O_TMPFILE) == O_TMPFILE) return "create-unnamed";
  if (flags & O_CREAT) return "create";
  if (flags & O_TRUNC) return "truncate";
  if (flags & (O_WRONLY | O_RDWR)) return "write";
  return "open";
}

const char* AtoModo(const char* modo) {
  if (!modo) return "open";
  if (modo[0] == 'w' || modo[0] == 'a') return "create";
  if (std::strchr(modo, '+')) return "write";
  return "open";
}

bool PedeModo(int flags) { return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE; }

// The C library's own function of that name, found once.
template <class F>
F Proprio(std::atomic<void*>& guardado, const char* nome) {
  void* f = guardado.load(std::memory_order_relaxed);
  if (!f) {
    f = dlsym(RTLD_NEXT, nome);
    guardado.store(f, std::memory_order_relaxed);
  }
  return reinterpret_cast<F>(f);
}
#define PROPRIO(nome)                       \
  static std::atomic<void*> proprio_##nome; \
  const auto proprio = Proprio<decltype(&nome)>(proprio_##nome, #nome)

}  // namespace

#define EXPORTA extern "C" __attribute__((visibility("default"), noinline))
// The code that called the function being run: the caller of an act.
#define CHAMADA __builtin_return_address(0)

// The log and the folder traced from now on in this process (either empty: nothing); the processes
// it starts take them from their environment.
EXPORTA void tolv_rastro(const char* registro, const char* pasta) {
  if (g_iniciado.load() != 2) Inicia();
  DefineRaiz(registro, pasta);
}

// The main program's frames written down from now on, as TOLV_RASTRO_PILHA asks of a process as it
// starts.
EXPORTA void tolv_rastro_pilha() {
  if (g_iniciado.load() != 2) Inicia();
  IniciaPilha();
}

// A call on one name, `ato` an expression of its arguments: written down, then the C library's own.
#define UM_NOME(Tipo, nome, ato, pasta, caminho, parametros, argumentos) \
  EXPORTA Tipo nome parametros {                                         \
    PROPRIO(nome);                                                       \
    if (Ativo()) Registra(ato, pasta, caminho, CHAMADA); \
    return proprio argumentos;                                           \
  }

// An open, with the mode that follows the flags when the call creates.
#define ABRE(nome, pasta, parametros, argumentos)                \
  EXPORTA int nome parametros {                                  \
    mode_t modo = 0;                                             \
    if (PedeModo(flags)) {                                       \
      va_list a;                                                 \
      va_start(a, flags);                                        \
      modo = mode_t(va_arg(a, int));                             \
      va_end(a);                                                 \
    }                                                            \
    PROPRIO(nome);                                               \
    if (Ativo()) Registra(AtoAbertura(flags), pasta, caminho, CHAMADA); \
    return proprio argumentos;                                   \
  }
ABRE(open, AT_FDCWD, (const char* caminho, int flags, ...), (caminho, flags, modo))
ABRE(open64, AT_FDCWD, (const char* caminho, int flags, ...), (caminho, flags, modo))
ABRE(openat, pasta, (int pasta, const char* caminho, int flags, ...), (pasta, caminho, flags, modo))
ABRE(openat64, pasta, (int pasta, const char* caminho, int flags, ...), (pasta, caminho, flags, modo))
// What the checked builds of the C library call in place of an open that creates nothing.
UM_NOME(int, __open_2, AtoAbertura(f), AT_FDCWD, c, (const char* c, int f), (c, f))
UM_NOME(int, __open64_2, AtoAbertura(f), AT_FDCWD, c, (const char* c, int f), (c, f))
UM_NOME(int, __openat_2, AtoAbertura(f), p, c, (int p, const char* c, int f), (p, c, f))
UM_NOME(int, __openat64_2, AtoAbertura(f), p, c, (int p, const char* c, int f), (p, c, f))

UM_NOME(int, creat, "create", AT_FDCWD, c, (const char* c, mode_t m), (c, m))
UM_NOME(int, creat64, "create", AT_FDCWD, c, (const char* c, mode_t m), (c, m))
UM_NOME(FILE*, fopen, AtoModo(m), AT_FDCWD, c, (const char* c, const char* m), (c, m))
UM_NOME(FILE*, fopen64, AtoModo(m), AT_FDCWD, c, (const char* c, const char* m), (c, m))
UM_NOME(int, unlink, "remove", AT_FDCWD, c, (const char* c), (c))
UM_NOME(int, unlinkat, (o & AT_REMOVEDIR) ? "rmdir" : "remove", p, c, (int p, const char* c, int o), (p, c, o))
UM_NOME(int, remove, "remove", AT_FDCWD, c, (const char* c), (c))
UM_NOME(int, mkdir, "mkdir", AT_FDCWD, c, (const char* c, mode_t m), (c, m))
UM_NOME(int, mkdirat, "mkdir", p, c, (int p, const char* c, mode_t m), (p, c, m))
UM_NOME(int, rmdir, "rmdir", AT_FDCWD, c, (const char* c), (c))
UM_NOME(int, symlink, "symlink", AT_FDCWD, c, (const char* alvo, const char* c), (alvo, c))
UM_NOME(int, symlinkat, "symlink", p, c, (const char* alvo, int p, const char* c), (alvo, p, c))
UM_NOME(int, chmod, "chmod", AT_FDCWD, c, (const char* c, mode_t m), (c, m))
UM_NOME(int, fchmodat, "chmod", p, c, (int p, const char* c, mode_t m, int o), (p, c, m, o))
UM_NOME(int, chown, "chown", AT_FDCWD, c, (const char* c, uid_t u, gid_t g), (c, u, g))
UM_NOME(int, lchown, "chown", AT_FDCWD, c, (const char* c, uid_t u, gid_t g), (c, u, g))
UM_NOME(int, fchownat, "chown", p, c, (int p, const char* c, uid_t u, gid_t g, int o), (p, c, u, g, o))
UM_NOME(int, truncate, "truncate", AT_FDCWD, c, (const char* c, off_t t), (c, t))
UM_NOME(int, truncate64, "truncate", AT_FDCWD, c, (const char* c, off64_t t), (c, t))
UM_NOME(int, mknod, "mknod", AT_FDCWD, c, (const char* c, mode_t m, dev_t d), (c, m, d))
UM_NOME(int, mknodat, "mknod", p, c, (int p, const char* c, mode_t m, dev_t d), (p, c, m, d))
UM_NOME(int, mkfifo, "mknod", AT_FDCWD, c, (const char* c, mode_t m), (c, m))
UM_NOME(int, mkfifoat, "mknod", p, c, (int p, const char* c, mode_t m), (p, c, m))

// A look at a name: what stands there, whether it may be reached, where a link leads, the disk it
// lies on, the folder it lists. A look at a descriptor itself (an empty name with AT_EMPTY_PATH)
// reaches no name.
bool DaPropria(const char* c, int o) { return (o & AT_EMPTY_PATH) && c && !*c; }
UM_NOME(int, stat, "stat", AT_FDCWD, c, (const char* c, struct stat* i), (c, i))
UM_NOME(int, stat64, "stat", AT_FDCWD, c, (const char* c, struct stat64* i), (c, i))
UM_NOME(int, lstat, "stat", AT_FDCWD, c, (const char* c, struct stat* i), (c, i))
UM_NOME(int, lstat64, "stat", AT_FDCWD, c, (const char* c, struct stat64* i), (c, i))
UM_NOME(int, access, "stat", AT_FDCWD, c, (const char* c, int m), (c, m))
UM_NOME(int, eaccess, "stat", AT_FDCWD, c, (const char* c, int m), (c, m))
UM_NOME(int, euidaccess, "stat", AT_FDCWD, c, (const char* c, int m), (c, m))
UM_NOME(int, faccessat, "stat", p, c, (int p, const char* c, int m, int o), (p, c, m, o))
UM_NOME(ssize_t, readlink, "stat", AT_FDCWD, c, (const char* c, char* b, size_t t), (c, b, t))
UM_NOME(ssize_t, readlinkat, "stat", p, c, (int p, const char* c, char* b, size_t t), (p, c, b, t))
UM_NOME(int, statfs, "stat", AT_FDCWD, c, (const char* c, struct statfs* i), (c, i))
UM_NOME(int, statfs64, "stat", AT_FDCWD, c, (const char* c, struct statfs64* i), (c, i))
UM_NOME(int, statvfs, "stat", AT_FDCWD, c, (const char* c, struct statvfs* i), (c, i))
UM_NOME(int, statvfs64, "stat", AT_FDCWD, c, (const char* c, struct statvfs64* i), (c, i))
UM_NOME(char*, realpath, "stat", AT_FDCWD, c, (const char* c, char* r), (c, r))
UM_NOME(char*, canonicalize_file_name, "stat", AT_FDCWD, c, (const char* c), (c))
UM_NOME(DIR*, opendir, "list", AT_FDCWD, c, (const char* c), (c))

#define NA_PASTA_OU_PROPRIA(Tipo, nome, parametros, argumentos)                                   \
  EXPORTA Tipo nome parametros {                                                                 \
    PROPRIO(nome);                                                                               \
    if (Ativo() && !DaPropria(c, o)) Registra("stat", p, c, CHAMADA);                            \
    return proprio argumentos;                                                                   \
  }
NA_PASTA_OU_PROPRIA(int, fstatat, (int p, const char* c, struct stat* i, int o), (p, c, i, o))
NA_PASTA_OU_PROPRIA(int, fstatat64, (int p, const char* c, struct stat64* i, int o), (p, c, i, o))
NA_PASTA_OU_PROPRIA(int, statx, (int p, const char* c, int o, unsigned int m, struct statx* i), (p, c, o, m, i))

// The same on a descriptor: the name it was opened under.
#define NO_DESCRITOR(nome, ato, parametros, argumentos) \
  EXPORTA int nome parametros {                         \
    PROPRIO(nome);                                      \
    if (Ativo()) RegistraDescritor(ato, fd, CHAMADA);   \
    return proprio argumentos;                          \
  }
NO_DESCRITOR(fchmod, "chmod", (int fd, mode_t m), (fd, m))
NO_DESCRITOR(fchown, "chown", (int fd, uid_t u, gid_t g), (fd, u, g))

EXPORTA DIR* fdopendir(int fd) {
  PROPRIO(fdopendir);
  if (Ativo()) RegistraDescritor("list", fd, CHAMADA);
  return proprio(fd);
}

// A stream opened again under a name; none keeps the stream's own.
EXPORTA FILE* freopen(const char* c, const char* m, FILE* f) {
  PROPRIO(freopen);
  if (c && Ativo()) Registra(AtoModo(m), AT_FDCWD, c, CHAMADA);
  return proprio(c, m, f);
}
EXPORTA FILE* freopen64(const char* c, const char* m, FILE* f) {
  PROPRIO(freopen64);
  if (c && Ativo()) Registra(AtoModo(m), AT_FDCWD, c, CHAMADA);
  return proprio(c, m, f);
}

// A call on two names: the one it takes and the one it gives.
#define DOIS_NOMES(nome, de, para, pastaDe, caminhoDe, pastaPara, caminhoPara, parametros, argumentos) \
  EXPORTA int nome parametros {                                                                        \
    PROPRIO(nome);                                                                                     \
    if (Ativo()) {                                                                                     \
      Registra(de, pastaDe, caminhoDe, CHAMADA); \
      Registra(para, pastaPara, caminhoPara, CHAMADA); \
    }                                                                                                  \
    return proprio argumentos;                                                                         \
  }
DOIS_NOMES(rename, "rename-from", "rename-to", AT_FDCWD, a, AT_FDCWD, b, (const char* a, const char* b), (a, b))
DOIS_NOMES(renameat, "rename-from", "rename-to", pa, a, pb, b, (int pa, const char* a, int pb, const char* b),
           (pa, a, pb, b))
DOIS_NOMES(renameat2, "rename-from", "rename-to", pa, a, pb, b,
           (int pa, const char* a, int pb, const char* b, unsigned int o), (pa, a, pb, b, o))
DOIS_NOMES(link, "link-from", "link-to", AT_FDCWD, a, AT_FDCWD, b, (const char* a, const char* b), (a, b))

// The name given may be the descriptor's own (AT_EMPTY_PATH).
EXPORTA int linkat(int pa, const char* a, int pb, const char* b, int o) {
  PROPRIO(linkat);
  if (Ativo()) {
    if ((o & AT_EMPTY_PATH) && !*a)
      RegistraDescritor("link-from", pa, CHAMADA);
    else
      Registra("link-from", pa, a, CHAMADA);
    Registra("link-to", pb, b, CHAMADA);
  }
  return proprio(pa, a, pb, b, o);
}

EXPORTA char* mkdtemp(char* modelo) {
  PROPRIO(mkdtemp);
  char* feito = proprio(modelo);
  if (feito && Ativo()) Registra("mkdir", AT_FDCWD, feito, CHAMADA);
  return feito;
}

// A file made under a name the call chooses: written down once it is made.
#define CRIA_TEMPORARIO(nome, ...)                                \
  {                                                               \
    PROPRIO(nome);                                                \
    const int fd = proprio(__VA_ARGS__);                          \
    if (fd >= 0 && Ativo()) Registra("create", AT_FDCWD, modelo, CHAMADA); \
    return fd;                                                    \
  }
EXPORTA int mkstemp(char* modelo) CRIA_TEMPORARIO(mkstemp, modelo) EXPORTA int mkstemp64(char* modelo)
    CRIA_TEMPORARIO(mkstemp64, modelo) EXPORTA int mkostemp(char* modelo, int flags)
        CRIA_TEMPORARIO(mkostemp, modelo, flags) EXPORTA int mkostemp64(char* modelo, int flags)
            CRIA_TEMPORARIO(mkostemp64, modelo, flags) EXPORTA int mkstemps(char* modelo, int sufixo)
                CRIA_TEMPORARIO(mkstemps, modelo, sufixo) EXPORTA int mkostemps(char* modelo, int sufixo, int flags)
                    CRIA_TEMPORARIO(mkostemps, modelo, sufixo, flags)

    // A local socket's name is a file.
    EXPORTA int bind(int fd, const struct sockaddr* endereco, socklen_t tamanho) {
  PROPRIO(bind);
  if (endereco && endereco->sa_family == AF_UNIX && tamanho > socklen_t(offsetof(sockaddr_un, sun_path)) && Ativo()) {
    const auto* local = reinterpret_cast<const sockaddr_un*>(endereco);
    if (local->sun_path[0]) {
      char nome[sizeof local->sun_path + 1];
      const size_t n = std::min(sizeof local->sun_path, size_t(tamanho) - offsetof(sockaddr_un, sun_path));
      std::memcpy(nome, local->sun_path, n);
      nome[n] = 0;
      Registra("bind", AT_FDCWD, nome, CHAMADA);
    }
  }
  return proprio(fd, endereco, tamanho);
}
