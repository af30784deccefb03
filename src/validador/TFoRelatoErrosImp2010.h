#pragma once

#include <QDate>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

#include "validador/LeitorLinhas.h"
#include "validador/RelatorioImportacao.h"

namespace relatorio {
class Relatorio;
}

// The import report, "Relatório de importação - Tolv 2014": A4 landscape; the summary of what the
// run imported or rejected and how it ended, then one row per finding of the log (line, record,
// field, value, kind, message). The log is read as the rows print, from its first line to its
// last over every batch, never whole.
//
// In batches (the preview), a batch ends once its page 500 or a later one is filled beyond 150 mm
// from the top of the paper; the next batch goes on with the following finding, its pages
// numbered after the batch before.
class TFoRelatoErrosImp2010 {
 public:
  static constexpr int kPaginasLote = 500;

  TFoRelatoErrosImp2010(const QString& caminhoLog, const QString& ni, const QString& nome,
                        const RelatorioImportacao::Totais& totais, bool emLotes, const QImage& logo = {},
                        const QDate& data = QDate::currentDate());
  ~TFoRelatoErrosImp2010();
  TFoRelatoErrosImp2010(const TFoRelatoErrosImp2010&) = delete;
  TFoRelatoErrosImp2010& operator=(const TFoRelatoErrosImp2010&) = delete;

  relatorio::Relatorio& Relatorio() { return *m_relatorio; }

  // Whether the batch being prepared ends here; when it does, aoFimDoLote runs.
  bool LimiteLote();
  // The next batch: its pages numbered after this one's; the rows go on with the next finding.
  void ProximasPaginas();
  // Runs when a batch ended before the log did (the preview then offers the next pages).
  std::function<void()> aoFimDoLote;
  // Pages of the batches before the one being prepared.
  int DeslocamentoPaginas() const { return m_deslocamento; }
  bool LogTerminado() const { return m_fimLog; }
  // The log could not be opened or read to its end: the rows printed are not all of it.
  bool FalhaLeitura() const { return m_falhaLeitura; }

  // The footer's page text: "Página: " and the page number after the batches before.
  QString TextoPagina() const;

 private:
  void Monta();
  void MontaCabecalho();
  void MontaSumario();
  void MontaDetalhe();
  void MontaRodape();
  void MontaFim();
  bool ProximaLinha();

  QString m_caminhoLog;
  QString m_declarante;
  RelatorioImportacao::Totais m_totais;
  bool m_emLotes;
  QImage m_logo;
  QDate m_data;
  std::unique_ptr<relatorio::Relatorio> m_relatorio;
  LeitorLinhas m_leitor;
  bool m_aberto = false;
  bool m_fimLog = false;
  bool m_falhaLeitura = false;
  QString m_texto;
  RelatorioImportacao::Achado m_achado;
  int m_deslocamento = 0;
};
