#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

// A case that could wait for good (a pipe opened for reading, a tool that never ends): past the
// limit the process ends as a failure that names the case, instead of holding the run until
// ctest gives up on it.
class LimiteTempo {
 public:
  explicit LimiteTempo(std::chrono::seconds limite) {
    const testing::TestInfo* caso = testing::UnitTest::GetInstance()->current_test_info();
    m_caso = caso ? std::string(caso->test_suite_name()) + '.' + caso->name() : std::string("?");
    m_vigia = std::thread([this, limite] {
      std::unique_lock<std::mutex> trava(m_mutex);
      if (m_condicao.wait_for(trava, limite, [this] { return m_fim; })) return;
      std::fprintf(stderr, "%s: não terminou em %lld s (esperou por algo que não vem)\n", m_caso.c_str(),
                   static_cast<long long>(limite.count()));
      std::fflush(stderr);
      ::_exit(1);
    });
  }
  ~LimiteTempo() {
    {
      const std::lock_guard<std::mutex> trava(m_mutex);
      m_fim = true;
    }
    m_condicao.notify_one();
    m_vigia.join();
  }
  LimiteTempo(const LimiteTempo&) = delete;
  LimiteTempo& operator=(const LimiteTempo&) = delete;

 private:
  std::string m_caso;
  std::mutex m_mutex;
  std::condition_variable m_condicao;
  bool m_fim = false;
  std::thread m_vigia;
};
