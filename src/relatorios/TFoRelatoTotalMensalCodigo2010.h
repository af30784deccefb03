#pragma once

#include <QString>

#include <functional>
#include <memory>

#include "nucleo/valores/Valor.h"
#include "relatorios/LeituraTotalMensal.h"
#include "relatorios/TRelatorioDeclaracao.h"

// "Total mensal por código": for each source (the declarant's lines, each fund or club, each
// judicial process, the income received cumulatively, the payments abroad) and each revenue code,
// the amounts month by month with their total and, for some codes, the thirteenth salary; under
// each code the income under suspended exigibility of that source and code and the exempt income
// of the code. The rows come one at a time from LeituraTotalMensal, which looks up what hangs
// under each by key.
class TFoRelatoTotalMensalCodigo2010 : public TRelatorioDeclaracao {
 public:
  using Meses = LeituraTotalMensal::Meses;
  using LinhaCodigo = LeituraTotalMensal::LinhaCodigo;
  using LinhaJudicial = LeituraTotalMensal::LinhaJudicial;
  using LinhaIsenta = LeituraTotalMensal::LinhaIsenta;
  using LinhaExterior = LeituraTotalMensal::LinhaExterior;
  using Advogado = LeituraTotalMensal::Advogado;

  explicit TFoRelatoTotalMensalCodigo2010(TColecaoTolv& indice);
  ~TFoRelatoTotalMensalCodigo2010() override;

  void Monta() override;

 protected:
  void Reinicia() override;

 private:
  using Valores = std::function<const Meses*()>;
  void MontaBandas();
  void MontaCabecalhoFonte();
  void MontaQuebraFonte();
  void MontaCodigo(relatorio::Banda& detalhe);
  void MontaSuspensa(relatorio::Banda& detalhe);
  void MontaIsentos(relatorio::Banda& detalhe);
  void MontaRra();
  void TitulosMeses(relatorio::Banda& banda, qreal y, std::function<bool()> comTreze, std::function<bool()> comMeses);
  relatorio::Banda& LinhaMeses(relatorio::Banda& pai, const QString& titulo, Valores valores, std::function<bool()> mostra,
                               std::function<bool()> treze, std::function<Valor()> total = {});
  // The width of a month's column, and where column `i` starts.
  qreal Coluna();
  qreal X(int i);
  bool Treze() const;
  bool Deducoes() const;
  Valores SerieJudicial(int s);
  // Series `s` of the accumulated-income kind being printed.
  const Meses& SerieRra(int s) const;
  const LinhaJudicial* Judicial() const;
  const LinhaIsenta* Isenta() const;
  const LinhaExterior* Exterior() const;
  const LinhaCodigo& Atual() const { return m_linha; }
  QString Resumo(const QString& codigo) const;

  std::unique_ptr<LeituraTotalMensal> m_leitor;
  bool m_copa = false;

  // The walk: the row read last.
  LinhaCodigo m_linha;
  int m_rraAtual = -1;
  QString m_tituloRra;
  // The source whose heading repeats on its pages.
  int m_tipoFonte = 0;
  QString m_numeroFonte, m_nomeFonte;
  Advogado m_advogadoFonte;
};
