// Preloaded into the test processes (and the programs they start) under ctest. The database engine
// looks for the ICU it converts with by trying some 900 library names, version after version, before
// the one the process already holds. Every name that is not there costs the dynamic loader a mapping
// and an unmapping of its cache, and an unmapping in a process with threads costs every processor it
// runs on: two test processes on two processors spend seconds on it. A name of these libraries that
// no loaded library bears and no system folder holds is answered here as the loader would answer
// it: not found.

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

// Whether a loaded library's file is named `nome`; and the folder of the C library, where the
// system's libraries are.
bool Carregada(const char* nome, std::string* pastaSistema = nullptr) {
  struct Busca {
    const char* nome;
    bool achada;
    std::string* pasta;
  } busca{nome, false, pastaSistema};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* dado) {
        auto* b = static_cast<Busca*>(dado);
        const char* base = info->dlpi_name ? std::strrchr(info->dlpi_name, '/') : nullptr;
        if (!base) return 0;
        if (std::strcmp(base + 1, b->nome) == 0) b->achada = true;
        if (b->pasta && std::strcmp(base + 1, "libc.so.6") == 0) b->pasta->assign(info->dlpi_name, base);
        return 0;
      },
      &busca);
  return busca.achada;
}

// Whether the system holds a library file named `nome`: a look at a few folders, where the
// loader's search would map its cache.
bool NoSistema(const char* nome) {
  std::string libc;
  Carregada("", &libc);
  std::string pastas[] = {libc, "/usr" + libc, "/lib", "/usr/lib", "/usr/local/lib"};
  for (const std::string& pasta : pastas)
    if (!pasta.empty() && access((pasta + '/' + nome).c_str(), F_OK) == 0) return true;
  return false;
}

bool DaIcu(const char* nome) {
  return std::strncmp(nome, "libicuuc.so.", 12) == 0 || std::strncmp(nome, "libicui18n.so.", 14) == 0;
}

}  // namespace

extern "C" void* dlopen(const char* nome, int modo) {
  using Abre = void* (*)(const char*, int);
  static const Abre proprio = reinterpret_cast<Abre>(dlsym(RTLD_NEXT, "dlopen"));
  if (nome && std::strchr(nome, '/') == nullptr && DaIcu(nome) && !Carregada(nome) && !NoSistema(nome))
    return nullptr;
  return proprio(nome, modo);
}
