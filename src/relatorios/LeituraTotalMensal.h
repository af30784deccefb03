#pragma once

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "nucleo/valores/Valor.h"

namespace bd {
class Consulta;
class Transacao;
}  // namespace bd

// What "Total mensal por código" prints: its rows, one source and code each, come one at a time
// in report order (kind of source, source, code) from one statement, and beside them, in the same
// order, each source and code's suspended income and each process's lawyer; what hangs under a
// code is read once into small tables by code (exempt income, payments abroad, summaries) and
// the accumulated income by kind. Nothing is kept of a row once the next is read. Reads on the
// report's read-only snapshot.
class LeituraTotalMensal {
 public:
  using Meses = std::array<Valor, 13>;  // January to December, then the thirteenth salary
  // The twelve months' total; the thirteenth stands apart.
  static Valor Total(const Meses& meses);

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

  // The calendar year chooses the codes' rows and summaries.
  LeituraTotalMensal(bd::Transacao& leitura, const QString& ano);
  ~LeituraTotalMensal();
  LeituraTotalMensal(const LeituraTotalMensal&) = delete;
  LeituraTotalMensal& operator=(const LeituraTotalMensal&) = delete;

  // The statement of the code rows, for the calendar year given as its parameter ANO, and those
  // of the tables by key.
  static QString SqlRelatorio();
  static QString SqlJudiciais();
  static QString SqlIsentos();
  static QString SqlRra();

  // Reads the tables by key; once, before the rows.
  void LeTabelas();
  // The next row into `linha`; false at the end. Starts over after Reinicia.
  bool Proxima(LinhaCodigo& linha);
  void Reinicia();

  // The suspended income and compensation of the row read last (its source and code), and the
  // lawyer of its process; null when there is none. They stream beside the rows, in their order.
  const LinhaJudicial* JudicialDaLinha() const;
  const Advogado* AdvogadoDaLinha() const;
  // What hangs under a code; null when there is none.
  const LinhaIsenta* Isenta(const QString& codigo) const;
  const LinhaExterior* Exterior(const QString& codigo) const;
  // The code's RESUMO of the year; empty for an unknown code.
  QString Resumo(const QString& codigo) const;
  const std::vector<LinhaRra>& Rra() const { return m_rra; }

 private:
  bd::Transacao& m_leitura;
  QString m_ano;
  void LeJudicial();
  void LeAdvogado();

  std::unique_ptr<bd::Consulta> m_linhas, m_judiciais, m_advogados;
  LinhaJudicial m_judicial;  // the judicial row read last
  Advogado m_advogado;       // the process lawyer read last
  bool m_judicialLido = false, m_advogadoLido = false;
  bool m_temJudicial = false, m_temAdvogado = false;  // of the row read last
  std::vector<LinhaIsenta> m_isentos;       // by code
  std::vector<LinhaExterior> m_exterior;    // by code
  std::vector<LinhaRra> m_rra;              // by kind
  std::vector<std::pair<QString, QString>> m_resumos;  // code and RESUMO, by code
};
