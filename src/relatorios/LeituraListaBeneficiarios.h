#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bd {
class Consulta;
class Transacao;
}  // namespace bd
class TTolv;

// The beneficiary list's rows, streamed: every beneficiary line of the declaration in the list's
// order (its judicial and exempt rows joined in), then the accumulated-income rows grouped as the
// analytic totals per code group them, then the payees abroad with their sums. One row of one
// statement is held at a time, whatever the declaration's size.
class LeituraListaBeneficiarios {
 public:
  enum class Fase { Linhas, Rra, Exterior, Fim };

  // A beneficiary line; amounts in ten-thousandths, a missing one zero.
  struct Linha {
    QString secao;  // "-1" the declarant's own, "0" a fund or club, "1" to "3" the kind of process
    QString codigo;
    QString tipoBeneficiario, numeroBeneficiario, nomeBeneficiario;
    // The fund or process the line belongs to, with the process's lawyer.
    QString tipoFundo, numeroFundo, nomeFundo, tipoAdvogado, niAdvogado, nomeAdvogado;
    // The taxable series (income, official and private pension, dependants, alimony, tax
    // withheld, serious illness), the judicial ones (this year's and earlier years'
    // compensation, the suspended income, pensions, dependants, alimony, tax and deposit) and
    // the exempt ones (65 and over, residents' grant, allowances, PDV, cash bonus, profits,
    // holder, cup volunteers, others), in that order.
    std::array<int64_t, 25> valores{};
    QString descricaoOutros;
    // A fund's line: whether its revenue code admits exempt income.
    bool codigoComIsentos = false;
  };
  // An accumulated-income row.
  struct Rra {
    QString tipo, processo, advogado, nomeAdvogado, cpf, nome, natureza;
    int64_t rendimento = 0, molestia = 0, previdencia = 0, pensao = 0, custas = 0, retido = 0;
    int64_t meses = 0;  // in ten-thousandths
  };
  // A payee abroad.
  struct Exterior {
    QString nif, nome, pais, tipo, ni;
    int64_t valor = 0, irrf = 0;
  };

  // The statements on the report's snapshot; `tolv` answers the revenue codes' exempt income.
  LeituraListaBeneficiarios(bd::Transacao& t, TTolv& tolv);
  ~LeituraListaBeneficiarios();
  LeituraListaBeneficiarios(const LeituraListaBeneficiarios&) = delete;
  LeituraListaBeneficiarios& operator=(const LeituraListaBeneficiarios&) = delete;

  // Back to the first line. The lines come sorted, every one of them before the first: while the
  // database sorts them, `continua` is asked on (Consulta::abre); told to stop, nothing is listed.
  void Reinicia(const std::function<bool()>& continua = {});
  // The next row, moving on to the next phase at the end of one; false after the last payee.
  bool Proximo();
  Fase GetFase() const { return m_fase; }
  // The row Proximo stands on, of the phase it is in.
  const Linha& GetLinha() const { return m_linha; }
  const Rra& GetRra() const { return m_rra; }
  const Exterior& GetExterior() const { return m_exterior; }

  // The statement of the lines.
  QString SqlLinhas() const;

 private:
  void LeLinha();
  void LeRra();
  void LeExterior();
  bool CodigoComIsentos(const QString& codigo);

  TTolv& m_tolv;
  std::unique_ptr<bd::Consulta> m_linhas, m_rras, m_exteriores;
  Fase m_fase = Fase::Linhas;
  bool m_lida = false;  // the current statement stands on a row already given
  Linha m_linha;
  Rra m_rra;
  Exterior m_exterior;
  QHash<QString, bool> m_codigos;
  // The positions of the lines' fields: texts, then amounts.
  std::vector<int> m_camposLinha;
};
