#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "nucleo/valores/Valor.h"
#include "relatorios/LeituraTotaisPorCodigo.h"
#include "relatorios/TRelatorioDeclaracao.h"

namespace relatorio {
class GrupoRelatorio;
}

// "Totais por código", analytic (every beneficiary line with its amounts, then the code's totals)
// or synthetic (the totals only): the declarant's lines, each fund, club or process annex, the
// income received cumulatively (code 1889, by kind) and the payments abroad, each section code by
// code. The records come one at a time from LeituraTotaisPorCodigo; the sums are fixed point
// rounded to the cent.
class TFoRelatoBenefPorCodigo2010 : public TRelatorioDeclaracao {
 public:
  using Secao = LeituraTotaisPorCodigo::Secao;
  using Quantias = LeituraTotaisPorCodigo::Quantias;
  using QuantiasRra = LeituraTotaisPorCodigo::QuantiasRra;
  using Registro = LeituraTotaisPorCodigo::Registro;
  using Cabecalho = LeituraTotaisPorCodigo::Cabecalho;

  TFoRelatoBenefPorCodigo2010(TColecaoTolv& indice, bool analitico);
  ~TFoRelatoBenefPorCodigo2010() override;

  void Monta() override;
  bool SemDados() override;

 protected:
  void Reinicia() override;

 private:
  struct Coluna;
  bool CodigoExterior(const QString& codigo) const;
  bool CodigoSoEmpresas(const QString& codigo) const;
  void Acumula();
  void MontaBandas();
  void MontaCabecalhoSecao();
  relatorio::GrupoRelatorio& MontaGrupos();
  relatorio::Banda& MontaRegistro();
  void MontaRra(relatorio::Banda& registro);
  void MontaTotais(relatorio::GrupoRelatorio& codigo);
  void Faixa(relatorio::Banda& pai, std::function<QString()> titulo, std::vector<Coluna> colunas,
             std::function<const Quantias&()> valores, std::function<const Registro&()> registro,
             std::function<bool()> mostra, bool semTitulo = false, bool negrito = true);
  std::vector<Coluna> ColunasTributaveis(bool linha);
  static std::vector<Coluna> ColunasCompensacao();
  static std::vector<Coluna> ColunasSuspensa();
  std::vector<Coluna> ColunasIsentos();

  bool m_analitico;
  std::unique_ptr<LeituraTotaisPorCodigo> m_leitor;
  Registro m_reg;
  Cabecalho m_cabecalho;
  bool m_notaPagina = true;  // the footer's note on the thirteenth salary
  bool m_declaranteComLinhas = false;
  // The code being totalled.
  Registro m_grupo;
  Quantias m_totais{};
  QuantiasRra m_totaisRra{};
  Valor m_contagem;
  std::vector<QString> m_codigosExterior;
  std::vector<QString> m_codigosEmpresas;
};
