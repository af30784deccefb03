#pragma once

#include <QAbstractTableModel>

#include <memory>
#include <vector>

#include "secoes/ConsultaPesquisaRemessa.h"

// The beneficiaries abroad that a search found, read as the view asks for them: a batch of rows
// at a time from a cursor kept open, never all at once. The rows come in the database's order.
class TModeloPesquisaRemessa : public QAbstractTableModel {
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

  int rowCount(const QModelIndex& pai = {}) const override;
  int columnCount(const QModelIndex& pai = {}) const override;
  QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
  QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;
  bool canFetchMore(const QModelIndex& pai) const override;
  void fetchMore(const QModelIndex& pai) override;

 private:
  std::vector<LinhaPesquisaRemessa> le(int quantidade);

  std::unique_ptr<ConsultaPesquisaRemessa> m_consulta;
  std::vector<LinhaPesquisaRemessa> m_linhas;
  bool m_fim = true;
};
