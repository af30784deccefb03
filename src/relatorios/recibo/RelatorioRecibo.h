#pragma once

#include <QStringList>

#include <memory>

#include "logica/Aviso.h"
#include "relatorios/recibo/ConferenciaRecibo.h"

namespace relatorio {
class Banda;
class Relatorio;
}  // namespace relatorio

// The printed delivery receipt of one checked declaration file: the extract, the reception, the
// receipt number, the pending items and, whenever the receipt carries them, the fine notice and
// the summons. A4 portrait in millimetres, its pages counted for the footer.
class TFoRelatoRecibo {
 public:
  explicit TFoRelatoRecibo(const ResultadoRecibo& resultado);
  ~TFoRelatoRecibo();
  TFoRelatoRecibo(const TFoRelatoRecibo&) = delete;
  TFoRelatoRecibo& operator=(const TFoRelatoRecibo&) = delete;

  relatorio::Relatorio& Relatorio() { return *m_relatorio; }

 private:
  void Monta();
  void MontaCabecalho();
  void MontaExtrato();
  void MontaResumo();
  void MontaAviso(relatorio::Banda& banda);
  void MontaIntimacao(relatorio::Banda& banda);
  qreal Identificacao(relatorio::Banda& banda, qreal y);

  const ResultadoRecibo& m_r;
  std::unique_ptr<relatorio::Relatorio> m_relatorio;
  bool m_cabecalho = true;
  bool m_fundosEmCurso = false;
  size_t m_linhaFundos = 0;
};

// The payment form of a fine, drawn on one page from its 17 values in their order.
class FormularioJorb {
 public:
  explicit FormularioJorb(QStringList valores);
  ~FormularioJorb();
  relatorio::Relatorio& Relatorio() { return *m_relatorio; }

 private:
  QStringList m_valores;
  std::unique_ptr<relatorio::Relatorio> m_relatorio;
};

// Prints the payment form on the current printer as a job of its own: 1 when it printed.
int JorbPreto(const QStringList& valores);

// Prints the delivery receipts of the files listed (or, with `unico`, of `arquivo`) straight to
// the current printer: each file checked, its receipt printed or its failure told, then
// "Fim da Impressão."; told through `aviso`, the calling window's. A call while a run is under
// way does nothing.
void ImprimirRecibos(const QStringList& arquivos, bool unico, const QString& arquivo, const MostraAviso& aviso);
