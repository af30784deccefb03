#pragma once

#include <utility>

namespace relatorio {

// The one guard of a report's entry point: while a run of the report goes on (its modal preview
// lets the menus and the windows' buttons through), a second request is refused and does
// nothing. The run's turn ends with it, also by an exception, so the next request always opens.
//
//   static relatorio::ExecucaoUnica execucao;  // one per report
//   const auto vez = execucao.Inicia();
//   if (!vez) return;
class ExecucaoUnica {
 public:
  // The turn of one run; false when another run held it already.
  class Vez {
   public:
    Vez(Vez&& outra) noexcept : m_dona(std::exchange(outra.m_dona, nullptr)) {}
    Vez(const Vez&) = delete;
    Vez& operator=(const Vez&) = delete;
    Vez& operator=(Vez&&) = delete;
    ~Vez() {
      if (m_dona) m_dona->m_emCurso = false;
    }
    explicit operator bool() const { return m_dona != nullptr; }

   private:
    friend class ExecucaoUnica;
    explicit Vez(ExecucaoUnica* dona) : m_dona(dona) {}
    ExecucaoUnica* m_dona;
  };

  ExecucaoUnica() = default;
  ExecucaoUnica(const ExecucaoUnica&) = delete;
  ExecucaoUnica& operator=(const ExecucaoUnica&) = delete;

  [[nodiscard]] Vez Inicia() {
    if (m_emCurso) return Vez(nullptr);
    m_emCurso = true;
    return Vez(this);
  }
  bool EmCurso() const { return m_emCurso; }

 private:
  bool m_emCurso = false;
};

}  // namespace relatorio
