#include "secoes/gui/TModeloPesquisaRemessa.h"

#include "nucleo/TColecao.h"
#include "plataforma/bd/Conexao.h"

TModeloPesquisaRemessa::TModeloPesquisaRemessa(QObject* pai) : QAbstractTableModel(pai) {}

TModeloPesquisaRemessa::~TModeloPesquisaRemessa() = default;

void TModeloPesquisaRemessa::Pesquisa(const CriteriosPesquisaRemessa& criterios) {
  beginResetModel();
  m_linhas.clear();
  m_fim = true;
  bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
  if (conexao && conexao->conectada()) {
    if (!m_consulta) m_consulta = std::make_unique<ConsultaPesquisaRemessa>(*conexao);
    m_consulta->Executa(criterios);
    m_fim = false;
    m_linhas = le(kLote);
  }
  endResetModel();
}

std::vector<LinhaPesquisaRemessa> TModeloPesquisaRemessa::le(int quantidade) {
  std::vector<LinhaPesquisaRemessa> lidas;
  if (!m_consulta || m_fim) return lidas;
  if (!m_consulta->Le(quantidade, lidas)) Fecha();
  return lidas;
}

void TModeloPesquisaRemessa::Fecha() {
  m_fim = true;
  if (m_consulta) m_consulta->Confirma();
}

bool TModeloPesquisaRemessa::CursorAberto() const { return !m_fim; }

int TModeloPesquisaRemessa::Id(int linha) const {
  return linha >= 0 && linha < int(m_linhas.size()) ? m_linhas[size_t(linha)].id : 0;
}

int TModeloPesquisaRemessa::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(m_linhas.size()); }

int TModeloPesquisaRemessa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : QuantidadeColunas; }

QVariant TModeloPesquisaRemessa::data(const QModelIndex& indice, int papel) const {
  if (!indice.isValid() || indice.row() >= int(m_linhas.size()) || papel != Qt::DisplayRole) return {};
  const LinhaPesquisaRemessa& l = m_linhas[size_t(indice.row())];
  switch (indice.column()) {
    case ColTipo: return l.tipo;
    case ColPais: return l.pais;
    case ColNif: return l.nif;
    case ColNi: return l.ni;
    case ColNome: return l.nome;
  }
  return {};
}

QVariant TModeloPesquisaRemessa::headerData(int secao, Qt::Orientation orientacao, int papel) const {
  if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole) return {};
  switch (secao) {
    case ColTipo: return QStringLiteral("Beneficiário");
    case ColPais: return QStringLiteral("País");
    case ColNif: return QStringLiteral("Nº Ident. Fiscal");
    case ColNi: return QStringLiteral("CPF/CNPJ");
    case ColNome: return QStringLiteral("Nome/Nome empresarial");
  }
  return {};
}

bool TModeloPesquisaRemessa::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && !m_fim; }

void TModeloPesquisaRemessa::fetchMore(const QModelIndex& pai) {
  if (pai.isValid() || m_fim) return;
  std::vector<LinhaPesquisaRemessa> lidas = le(kLote);
  if (lidas.empty()) return;
  const int antes = int(m_linhas.size());
  beginInsertRows({}, antes, antes + int(lidas.size()) - 1);
  for (LinhaPesquisaRemessa& l : lidas) m_linhas.push_back(std::move(l));
  endInsertRows();
}
