#pragma once

#include <memory>

#include "secoes/ConsultaPesquisaRemessa.h"
#include "secoes/gui/PesquisaComum.h"

// The beneficiaries abroad that a search found, read as the view asks for them: a batch of rows
// at a time from a cursor kept open, never all at once. The rows come in the database's order.
class TModeloPesquisaRemessa : public ModeloConsultaLotes<LinhaPesquisaRemessa, ConsultaPesquisaRemessa> {
  Q_OBJECT
 public:
  enum Coluna { ColTipo, ColPais, ColNif, ColNi, ColNome, QuantidadeColunas };
  static constexpr int kLote = 100;

  explicit TModeloPesquisaRemessa(QObject* pai = nullptr);
  ~TModeloPesquisaRemessa() override;

  // Runs the search on the open declaration's database and reads its first batch.
  void Pesquisa(const CriteriosPesquisaRemessa& criterios);
  // Closes the cursor and ends the read; the rows read stay.
  void Fecha();
  bool CursorAberto() const;
  // TREM_ID of a row read.
  int Id(int linha) const;

  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  void fetchMore(const QModelIndex& pai) override;

 private:
  // The read is committed as soon as its last row is in.
  void confirmaSeTerminou();

  std::unique_ptr<ConsultaPesquisaRemessa> m_consulta;
};
