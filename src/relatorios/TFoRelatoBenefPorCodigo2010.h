#pragma once

#include <QString>

#include <array>
#include <memory>
#include <vector>

#include "nucleo/Valor.h"
#include "relatorios/TRelatorioDeclaracao.h"

namespace bd {
class Consulta;
}

// "Totais por código", analytic (every beneficiary line with its amounts, then the code's totals)
// or synthetic (the totals only): the declarant's lines, each fund, club or process annex, the
// income received cumulatively (code 1889, by kind) and the payments abroad, each section code by
// code. The lines of a section come in one list ordered by code, each with its child values; the
// sums are fixed point rounded to the cent.
class TFoRelatoBenefPorCodigo2010 : public TRelatorioDeclaracao {
 public:
  // The 25 amounts of a line and of a code's totals, in print order.
  enum Quantia {
    kTributaveis, kPO, kPP, kDP, kPA, kRetido, kMolestia,
    kAnoAtual, kAnosAnteriores,
    kSjRendimento, kSjPO, kSjPP, kSjDP, kSjPA, kSjRetido, kSjDeposito,
    kRip65, kBolsa, kDac, kPdv, kAp, kLucros, kTitular, kCopa, kOutros,
    kQuantias
  };
  enum class Secao { Declarante, Anexo, Rra, Exterior };
  using Quantias = std::array<Valor, kQuantias>;
  // The seven RRA amounts: taxable, serious illness, official security, alimony, withheld, costs, months.
  using QuantiasRra = std::array<Valor, 7>;

  TFoRelatoBenefPorCodigo2010(TColecaoTolv& indice, bool analitico);
  ~TFoRelatoBenefPorCodigo2010() override;

  void Monta() override;
  bool SemDados() override;

  // What one record of the walk is: a line (of the declarant, an annex or abroad) or an RRA row.
  struct Registro {
    Secao secao = Secao::Declarante;
    QString chaveSecao;  // the section's identity: a new one starts a page
    QString codigo, descricao, beneficiario, outrosDescricao;
    bool empresa = false;
    Quantias q{};
    // RRA
    QString tipoRra, processo, tipoAdvogado, advogado, nomeAdvogado, natureza, cpf, nome;
    QuantiasRra rra{};
    Valor quantidade;  // items of a synthetic RRA row
  };
  // The section's heading.
  struct Cabecalho {
    Secao secao = Secao::Declarante;
    int tipoAnexo = 0;
    QString numero, nome, tipoAdvogado, advogado, nomeAdvogado, tipoRra;
  };

 protected:
  void Reinicia() override;

 private:
  bool Proximo();
  bool ProximaLinha();
  void LeLinha(TTolvItem& linha, Secao secao);
  void AbreLinhas(int fonte);
  bool AbreProximoAnexo();
  bool CodigoExterior(const QString& codigo) const;
  bool CodigoSoEmpresas(const QString& codigo) const;
  void Acumula();
  void MontaBandas();

  bool m_analitico;
  // The walk.
  int m_etapa = 0;  // 0 declarant lines, 1 annexes, 2 RRA, 3 abroad, 4 end
  std::unique_ptr<bd::Consulta> m_linhas, m_anexos, m_rra, m_exterior;
  std::unique_ptr<TAnexoFC> m_anexoAtual;
  std::unique_ptr<TTolvItem> m_linhaAnexo;
  Cabecalho m_anexoLido;
  Registro m_reg;
  Cabecalho m_cabecalho;
  bool m_notaPagina = true;  // the footer's note on the thirteenth salary
  // The code being totalled.
  Registro m_grupo;
  Quantias m_totais{};
  QuantiasRra m_totaisRra{};
  Valor m_contagem;
  std::vector<QString> m_codigosExterior;
  std::vector<QString> m_codigosEmpresas;
};
