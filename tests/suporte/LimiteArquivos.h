#pragma once

#include <sys/resource.h>

#include <csignal>

// While it lives, the process's file size limit can stand for a disk that fills up: once `limita`
// ran, a write that crosses the limit writes what fits and the next one fails (EFBIG), as the last
// writes on a full disk do. The signal the system sends with it is ignored. The limit holds for
// every thread of the process, the engine's among them: set it only around what the test makes
// fail, at a size above whatever else writes meanwhile.
class LimiteArquivos {
 public:
  LimiteArquivos() : m_sinal(std::signal(SIGXFSZ, SIG_IGN)) { ::getrlimit(RLIMIT_FSIZE, &m_antes); }
  ~LimiteArquivos() {
    libera();
    std::signal(SIGXFSZ, m_sinal);
  }
  LimiteArquivos(const LimiteArquivos&) = delete;
  LimiteArquivos& operator=(const LimiteArquivos&) = delete;

  bool limita(long long bytes) {
    const rlimit limite{rlim_t(bytes), m_antes.rlim_max};
    m_limitado = ::setrlimit(RLIMIT_FSIZE, &limite) == 0;
    return m_limitado;
  }
  void libera() {
    if (m_limitado) ::setrlimit(RLIMIT_FSIZE, &m_antes);
    m_limitado = false;
  }
  bool limitado() const { return m_limitado; }

 private:
  rlimit m_antes{};
  void (*m_sinal)(int);
  bool m_limitado = false;
};
