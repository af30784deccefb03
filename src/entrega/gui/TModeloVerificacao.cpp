/*
 * Exposes a verification run's rows as a flat table model. The model shows only `m_publicadas`
 * rows, which can lag behind the run's row vector until Publica is called. The constructor shows
 * whatever the run already holds, and each Reiniciada signal resets the model to the run's current
 * size. Publica turns later growth or shrinkage into a single insert or remove notice. data and
 * Linha read straight from the run's vector, and data refuses rows at or past `m_publicadas`.
 */
#include "entrega/gui/TModeloVerificacao.h"

#include "entrega/TVerificacaoPendencias.h"

TModeloVerificacao::TModeloVerificacao(const TVerificacaoPendencias& verificacao, QObject* pai)
    : QAbstractTableModel(pai), m_verificacao(&verificacao) {
  // Rows the run holds when the model is built are shown at once, so a model over a finished run
  // needs no Publica.
  m_publicadas = int(verificacao.GetLinhas().size());
  // A reset replaces the whole count in one step, because a restart can drop old rows and add new
  // ones together; views then drop every index they held.
  connect(&verificacao, &TVerificacaoPendencias::Reiniciada, this, [this] {
    beginResetModel();
    m_publicadas = int(m_verificacao->GetLinhas().size());
    endResetModel();
  });
}

// Flat table: only the invisible root has children, so a valid parent gets 0 rows and 0 columns.
int TModeloVerificacao::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : m_publicadas; }

int TModeloVerificacao::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : kColunas; }

// at() throws std::out_of_range for a row outside the run's vector; data checks the row against
// `m_publicadas` before calling this.
const LinhaVerificacao& TModeloVerificacao::Linha(int linha) const { return m_verificacao->GetLinhas().at(size_t(linha)); }

QVariant TModeloVerificacao::data(const QModelIndex& indice, int papel) const {
  // Rows the run appended but not yet published are refused, so data agrees with rowCount.
  if (!indice.isValid() || indice.row() >= m_publicadas) return {};
  const LinhaVerificacao& l = Linha(indice.row());
  switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      switch (indice.column()) {
        case Descricao: return l.Texto();
        case AQuemPertence: return l.aQuemPertence;
        case QuemEh: return l.quemEh;
        case Gravidade: return l.gravidade;
        case Objeto: return l.objeto;
        default: return {};
      }
    // Only a pendency row's description gets a tooltip; the other rows and columns get none.
    case Qt::ToolTipRole: return indice.column() == Descricao && l.EhPendencia() ? QVariant(l.Texto()) : QVariant();
    case PapelTipo: return l.Tipo();
    case PapelDescricao: return l.descricao;
    case PapelPendencia: return l.EhPendencia();
    case PapelLevaAoCampo: return l.LevaAoCampo();
    default: return {};
  }
}

QVariant TModeloVerificacao::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
  static const char* const kNomes[] = {"DESCRICAO", "A_QUEM_PERTENCE", "QUEM_EH", "GRAVIDADE", "OBJETO"};
  return secao >= 0 && secao < kColunas ? QVariant(QString::fromLatin1(kNomes[secao])) : QVariant();
}

// Any difference counts, whether the run grew or shrank since the last Publica.
bool TModeloVerificacao::Pendente() const { return int(m_verificacao->GetLinhas().size()) != m_publicadas; }

void TModeloVerificacao::Publica() {
  const int total = int(m_verificacao->GetLinhas().size());
  // Example: with 10 rows published and the run at 14, rows 10 to 13 are announced in one
  // insertion and the count becomes 14.
  if (total > m_publicadas) {
    beginInsertRows({}, m_publicadas, total - 1);
    m_publicadas = total;
    endInsertRows();
  } else if (total < m_publicadas) {
    // Example: with 14 rows published and the run down to 9, rows 9 to 13 go in one removal.
    beginRemoveRows({}, total, m_publicadas - 1);
    m_publicadas = total;
    endRemoveRows();
  }
}
