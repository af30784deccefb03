// Linked into every program that starts the database engine (the program, the commands, the test
// programs), its dlopen exported so that it answers before the C library's for every library of the
// process; built too as a library of the install, put first in the environment of the engine's tools
// that they start (plataforma/sistema/BuscaIcu.h). The engine looks for the ICU it converts with by
// trying some 900 library names, version after version, before the one the process holds or the
// system has. Every name that is not there costs the dynamic loader a mapping and an unmapping of
// its cache, and an unmapping in a process with threads costs every processor it runs on: about a
// second at each start. A name of these libraries that no loaded library bears and no folder of the
// loader's search holds is answered here as the loader would answer it, without the search.

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The folders the loader searches for a bare name, as the process started: those of
// LD_LIBRARY_PATH, the C library's and the system's.
const std::vector<std::string>& Pastas() {
  static const std::vector<std::string> pastas = [] {
    std::vector<std::string> p;
    if (const char* caminho = std::getenv("LD_LIBRARY_PATH")) {
      for (const char* c = caminho; *c;) {
        const char* fim = std::strchr(c, ':');
        const std::string pasta = fim ? std::string(c, fim) : std::string(c);
        if (!pasta.empty()) p.push_back(pasta);
        if (!fim) break;
        c = fim + 1;
      }
    }
    std::string libc;
    Carregada("", &libc);
    if (!libc.empty()) {
      p.push_back(libc);
      p.push_back("/usr" + libc);
    }
    for (const char* pasta : {"/lib", "/usr/lib", "/usr/local/lib"}) p.push_back(pasta);
    return p;
  }();
  return pastas;
}

bool DaIcu(const char* nome) {
  return std::strncmp(nome, "libicuuc.so.", 12) == 0 || std::strncmp(nome, "libicui18n.so.", 14) == 0;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void* dlopen(const char* nome, int modo) {
  using Abre = void* (*)(const char*, int);
  static const Abre proprio = reinterpret_cast<Abre>(dlsym(RTLD_NEXT, "dlopen"));
  if (nome && std::strchr(nome, '/') == nullptr && DaIcu(nome) && !Carregada(nome)) {
    const std::vector<std::string>& pastas = Pastas();
    bool existe = false;
    for (const std::string& pasta : pastas)
      if ((existe = access((pasta + '/' + nome).c_str(), F_OK) == 0)) break;
    // Not there: the loader's own refusal of a path where it is not, which reads no cache and
    // leaves the loader's error text for dlerror.
    if (!existe) return proprio((pastas.back() + '/' + nome).c_str(), modo);
  }
  return proprio(nome, modo);
}
