/*
 * Lists the beneficiaries abroad that a search finds, reading batches of 100 rows through
 * ModeloConsultaLotes. Pesquisa runs the query and reads the first batch. Each fetchMore reads
 * another. After each read, the query's Confirma is called once its last row is in. Fecha calls
 * Confirma right away and keeps the rows already read.
 */
#include "secoes/gui/TModeloPesquisaRemessa.h"

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"

TModeloPesquisaRemessa::TModeloPesquisaRemessa(QObject* pai) : ModeloConsultaLotes(pai, kLote, false) {}

TModeloPesquisaRemessa::~TModeloPesquisaRemessa() = default;

void TModeloPesquisaRemessa::Pesquisa(const CriteriosPesquisaRemessa& criterios) {
  bd::Conexao* conexao = TColecao::GetBancoDeclaracao();
  // Without a connected declaration database the list is emptied and no query runs.
  if (!conexao || !conexao->conectada()) {
    Reinicia(nullptr);
    return;
  }
  // The query object is built once and then reused for each new search.
  if (!m_consulta) m_consulta = std::make_unique<ConsultaPesquisaRemessa>(*conexao);
  m_consulta->Executa(criterios);
  Reinicia(m_consulta.get());
  // A search that fits in its first batch is already finished, so Confirma is called here.
  confirmaSeTerminou();
}

void TModeloPesquisaRemessa::fetchMore(const QModelIndex& pai) {
  ModeloConsultaLotes::fetchMore(pai);
  confirmaSeTerminou();
}

void TModeloPesquisaRemessa::confirmaSeTerminou() {
  if (m_consulta && m_consulta->Terminada()) m_consulta->Confirma();
}

void TModeloPesquisaRemessa::Fecha() {
  if (m_consulta) m_consulta->Confirma();
}

// Open while the search shown has rows left to read.
bool TModeloPesquisaRemessa::CursorAberto() const { return canFetchMore({}); }

int TModeloPesquisaRemessa::Id(int linha) const {
  const LinhaPesquisaRemessa* l = Registro(linha);
  return l ? l->id : 0;
}

// A flat list: an item under another item has no columns.
int TModeloPesquisaRemessa::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : QuantidadeColunas; }

QVariant TModeloPesquisaRemessa::data(const QModelIndex& indice, int papel) const {
  const LinhaPesquisaRemessa* l = indice.isValid() ? Registro(indice.row()) : nullptr;
  // Only display text is given; any other role, or a row not yet read, gets an empty value.
  if (!l || papel != Qt::DisplayRole) return {};
  switch (indice.column()) {
    case ColTipo: return l->tipo;
    case ColPais: return l->pais;
    case ColNif: return l->nif;
    case ColNi: return l->ni;
    case ColNome: return l->nome;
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
