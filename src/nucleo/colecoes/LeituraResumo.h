#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "nucleo/modelo/TResumo.h"
#include "plataforma/bd/ErroBanco.h"

namespace bd {
class Conexao;
class Consulta;
class Transacao;
}  // namespace bd

// The summary page's readings of the open declaration's database. One transaction lives as long
// as the page holds the declaration; each entry renews it so that what the recalculation and the
// lines pages stored since is seen.
class LeituraResumo {
 public:
  // The amounts of a source, in the order of the columns of BUSCA_RESUMOS: the stored totals
  // after the count of beneficiaries.
  static constexpr std::span<const char* const> kCamposValores = std::span(TResumo::kColunas).subspan<1>();

  // One source of the summary by source.
  struct Fonte {
    int tipo = 0;             // IN_TIPO: 0 the declarant or a fund, 1 a court
    bool declarante = false;  // the declarant itself (its number and name are the declaration's)
    QString numero;           // formatted with its check digits when it is a whole CPF or CNPJ base
    QString nome;
    int64_t beneficiarios = 0;
    std::vector<int64_t> valores;  // ten-thousandths, one per kCamposValores
  };
  struct Codigo {
    QString codigo;
    QString resumo;
  };

  explicit LeituraResumo(bd::Conexao& conexao);
  ~LeituraResumo();
  LeituraResumo(const LeituraResumo&) = delete;
  LeituraResumo& operator=(const LeituraResumo&) = delete;

  // Commits what was stored since the last entry, keeping the transaction. Throws bd::ErroBanco.
  void Renova();
  // The sources: the declarant (or, with fundos, every fund), and the courts with processos. The
  // rows read before a failure are kept and the failure is given in falha.
  std::vector<Fonte> Fontes(bool fundos, bool processos, std::optional<bd::ErroBanco>& falha);
  // The codes of receipt of the declaration with their summaries, as Fontes reads.
  std::vector<Codigo> Codigos(std::optional<bd::ErroBanco>& falha);

 private:
  std::unique_ptr<bd::Transacao> m_transacao;
  std::unique_ptr<bd::Consulta> m_codigos;
  std::unique_ptr<bd::Consulta> m_detalhe;
};
