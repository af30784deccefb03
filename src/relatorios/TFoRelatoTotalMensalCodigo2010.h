#pragma once

#include <QString>

#include <array>
#include <vector>

#include "nucleo/Valor.h"
#include "relatorios/TRelatorioDeclaracao.h"

// "Total mensal por código": for each source (the declarant's lines, each fund or club, each
// judicial process, the income received cumulatively, the payments abroad) and each revenue code,
// the amounts month by month with their total and, for some codes, the thirteenth salary; under
// each code the income under suspended exigibility of that source and code and the exempt income
// of the code. Everything is read before the report is laid out, one ordered statement per table,
// and merged by key as the rows print.
class TFoRelatoTotalMensalCodigo2010 : public TRelatorioDeclaracao {
 public:
  using Meses = std::array<Valor, 13>;  // January to December, then the thirteenth salary

  // A row of the report: one source and code with the eight taxable series.
  struct LinhaCodigo {
    int tipo = 0;  // 0 declarant, 1 fund or club, 2 process, 3 accumulated income, 4 abroad
    QString codigo, pfPjAmbos, numero, nome;
    // VL_RENDIME, VL_DEDUCAO, VL_RETIDO, VL_DEDUCAO_PO, _PP, _DP, _PA, VL_MOLESTIA
    std::array<Meses, 8> series{};
  };
  // Suspended exigibility and compensation of one source and code.
  struct LinhaJudicial {
    int tipo = 0;
    QString codigo, numero;  // the source's whole number, processes of any length included
    // VL_RENDIME, VL_DEDUCAO, _PO, _PP, _DP, _PA, VL_RETIDO, VL_DEPOSITO, VL_ANOATUAL, VL_ANOANTERIOR
    std::array<Meses, 10> series{};
  };
  // Exempt income of one code over every source.
  struct LinhaIsenta {
    QString codigo;
    // VL_RIP65, VL_DAC, VL_PDV, VL_AP, VL_BOLSA, VL_COPA (no thirteenth)
    std::array<Meses, 6> series{};
    Valor outro, lucrosDividendos, titularSocio;
  };
  // Payments abroad of one code: income and tax by month, the totals.
  struct LinhaExterior {
    QString codigo, descricao;
    Meses rendimento{}, imposto{};  // months 1 to 12 only
    Valor totalRendimento, totalImposto;
  };
  // Income received cumulatively of one kind, seven series of twelve months.
  struct LinhaRra {
    QString tipo;
    // rendime, molestia, deducao_po, deducao_pa, retido, custas, qtde_meses
    std::array<Meses, 7> series{};
  };
  struct Advogado {
    QString processo, tipo, numero, nome;
  };

  explicit TFoRelatoTotalMensalCodigo2010(TColecaoTolv& indice);

  void Monta() override;

  // The report's statement of the code rows, for the calendar year given as its parameter ANO.
  static QString SqlRelatorio();
  static QString SqlJudiciais();
  static QString SqlIsentos();
  static QString SqlRra();

  const std::vector<LinhaCodigo>& Linhas() const { return m_linhas; }

 protected:
  void Reinicia() override;

 private:
  void LeDados();
  void MontaBandas();
  const LinhaJudicial* Judicial() const;
  const LinhaIsenta* Isenta() const;
  const LinhaExterior* Exterior() const;
  const LinhaCodigo& Atual() const { return m_linhas[size_t(m_atual)]; }
  QString Resumo(const QString& codigo) const;

  std::vector<LinhaCodigo> m_linhas;
  std::vector<LinhaJudicial> m_judiciais;   // by kind, code, number
  std::vector<LinhaIsenta> m_isentos;       // by code
  std::vector<LinhaExterior> m_exterior;    // by code
  std::vector<LinhaRra> m_rra;              // by kind
  std::vector<Advogado> m_advogados;        // by process number
  std::vector<std::pair<QString, QString>> m_resumos;  // code and RESUMO, by code
  bool m_copa = false;

  // The walk.
  int m_atual = -1;
  int m_rraAtual = -1;
  QString m_tituloRra;
  // The source whose heading repeats on its pages.
  int m_tipoFonte = 0;
  QString m_numeroFonte, m_nomeFonte;
  Advogado m_advogadoFonte;
};
