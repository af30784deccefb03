/*
 * Answers revenue-code lookups for one owner of lines from in-memory copies of the index
 * database's CODRET rows, and reopens callers' queries with the codes a form lists. The
 * constructor prepares a sequential query that reads one year's rows and a per-code query ordered
 * by year descending. LinhasDoAno and LinhaDeOutroAno fill one cache each from those queries,
 * counting every run in m_leituras. BuscaCodigo first reuses the last row found, then tries the
 * year's cache and then the per-code cache, recording which one answered in m_origem. The static
 * Abre functions share Prepara and ParametrosCodigos and keep no state.
 */
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"

#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Transacao.h"

namespace {

// The statement has no order clause, so each caller appends its own filters and then its own order
// by.
const QString kCodigosDoAno = QStringLiteral(
    "Select * from CODRET\n"
    "where ANO = :ANO\n"
    "AND ANEXO = :ANEXO\n"
    "AND NAT_DECLARANTE LIKE :NAT_DECLARANTE\n");

// The query runs on the index database: the caller's transaction, or the index connection's own.
void Prepara(bd::Consulta& consulta, const QString& sql) {
  // Closes before the statement is redefined. A query that already has a transaction keeps it.
  consulta.fecha();
  if (!consulta.temTransacao()) consulta.defineTransacao(&TColecao::GetBancoIndice()->transacaoPadrao());
  consulta.defineSql(sql);
}

// The nature is matched as a substring of NAT_DECLARANTE: nature 3 gives the pattern '%3%'.
void ParametrosCodigos(TTolv& declaracao, bd::Consulta& consulta, const QString& anexo, int processo) {
  consulta.param(QStringLiteral("ANO"), declaracao.GetAnoCalendario());
  consulta.param(QStringLiteral("ANEXO"), processo == 1 ? QStringLiteral("2") : anexo);
  consulta.param(QStringLiteral("NAT_DECLARANTE"), u'%' + QString::number(declaracao.GetCodigoNatureza()) + u'%');
}

}  // namespace

TColecaoCodigoRetencao::TColecaoCodigoRetencao(TTolvAnexo& dono) : m_dono(&dono) {
  ConectarBancoIndice();
  // After a failure, m_porCodigo stays null, and LinhasDoAno and LinhaDeOutroAno test it to answer
  // nothing.
  if (FalhasBanco::Declaracao()) return;
  m_ano = dono.GetDeclaracao().GetAnoCalendario();
  m_filtroAnexo = dono.EhAnexoFC() ? QStringLiteral("1") : QStringLiteral("0");
  // Every annex kind of the year at once: a fund annex's search locates its own kind, which is
  // what filtering by it would give.
  m_consultaLista.defineModo(bd::Consulta::Modo::Sequencial);
  m_consultaLista.defineTransacao(m_transacaoIndice.get());
  m_consultaLista.defineSql(QStringLiteral("Select * from CODRET\nwhere ANO = :ANO\norder by cod_retencao, ANEXO"));
  // Ordering by ANO desc puts the code's latest year first, and LinhaDeOutroAno keeps only that
  // first row.
  m_porCodigo = std::make_unique<bd::Consulta>(
      *m_transacaoIndice,
      QStringLiteral("Select * from CODRET\nwhere COD_RETENCAO = :COD_RETENCAO\norder by ANO desc, ANEXO"));
}

TColecaoCodigoRetencao::~TColecaoCodigoRetencao() = default;

void TColecaoCodigoRetencao::AbreConsulta(bd::Consulta& consulta) {
  // Closing first lets a query that is already open run again with its current parameters.
  consulta.fecha();
  AbreDataSet(consulta);
}

uint8_t TColecaoCodigoRetencao::Natureza() const { return m_dono->GetDeclaracao().GetCodigoNatureza(); }

TCodigoRetencao::Colunas TColecaoCodigoRetencao::LeColunas(const bd::Consulta& dados) {
  auto t = [&dados](const char* campo) { return dados.campo(QString::fromLatin1(campo)).texto(); };
  // The three key columns are trimmed so that padding in the stored values cannot defeat the key
  // comparisons in BuscaCodigo.
  return {t("ANO").trimmed(),
          t("COD_RETENCAO").trimmed(),
          t("PF_PJ_AMBOS"),
          t("RESUMO"),
          t("REGIME"),
          t("COMPROVANTE"),
          t("ANEXO").trimmed(),
          t("DEDUCAO"),
          t("RENDIMENTOS_ISENTOS"),
          t("IN4"),
          t("SUBJUDICE"),
          t("NAT_DECLARANTE"),
          t("DECIMO_TERCEIRO")};
}

const TColecaoCodigoRetencao::Linhas* TColecaoCodigoRetencao::LinhasDoAno(const QString& ano) {
  if (const auto it = m_anos.find(ano); it != m_anos.end()) return &it->second;
  if (!m_porCodigo) return nullptr;  // nothing prepared after a failure of the run
  m_consultaLista.fecha();
  m_consultaLista.param(QStringLiteral("ANO"), ano);
  if (!AbreDataSet(m_consultaLista)) return nullptr;  // not kept: tried again next time
  ++m_leituras;
  Linhas linhas;
  // For a duplicate (code, annex kind) key, emplace keeps the first row read and drops the later
  // ones.
  for (; !m_consultaLista.eof(); m_consultaLista.proximo()) {
    TCodigoRetencao::Colunas colunas = LeColunas(m_consultaLista);
    Chave chave{colunas.codRetencao, colunas.anexo};
    linhas.emplace(std::move(chave), std::move(colunas));
  }
  m_consultaLista.fecha();
  // The returned pointer stays valid across later inserts, because std::map nodes do not move.
  return &m_anos.emplace(ano, std::move(linhas)).first->second;
}

const TCodigoRetencao::Colunas* TColecaoCodigoRetencao::LinhaDeOutroAno(const QString& codigo) {
  // Misses are cached as an empty optional, so a code found in no year is not queried again.
  if (const auto it = m_outrosAnos.find(codigo); it != m_outrosAnos.end()) return it->second ? &*it->second : nullptr;
  if (!m_porCodigo) return nullptr;
  m_porCodigo->fecha();
  m_porCodigo->param(QStringLiteral("COD_RETENCAO"), codigo);
  if (!AbreDataSet(*m_porCodigo)) return nullptr;
  ++m_leituras;
  std::optional<TCodigoRetencao::Colunas> linha;
  if (!m_porCodigo->eof()) linha = LeColunas(*m_porCodigo);
  m_porCodigo->fecha();
  const auto& guardada = m_outrosAnos.emplace(codigo, std::move(linha)).first->second;
  return guardada ? &*guardada : nullptr;
}

void TColecaoCodigoRetencao::CarregaLinha(TCodigoRetencao& codigo, const bd::Consulta& dados) {
  // Keeping the row as m_ultimo lets an immediate BuscaCodigo for the same year, annex kind, code
  // and nature answer without a map lookup.
  codigo.CarregaColunas(LeColunas(dados), Natureza());
  m_ultimo = codigo;
  m_naturezaUltimo = Natureza();
}

bool TColecaoCodigoRetencao::BuscaCodigo(TCodigoRetencao& codigo) {
  const uint8_t natureza = Natureza();
  // The nature is part of the match because CarregaColunas receives it, so the same row can load
  // differently for another nature.
  if (m_ultimo && m_naturezaUltimo == natureza && m_ultimo->GetAno() == codigo.GetAno() &&
      m_ultimo->GetAnexo() == codigo.GetAnexo() && m_ultimo->GetCodigo() == codigo.GetCodigo()) {
    m_ultimo->CopiaPara(codigo);
    return true;
  }
  const TCodigoRetencao::Colunas* linha = nullptr;
  m_origem = kNenhuma;
  if (const Linhas* doAno = LinhasDoAno(codigo.GetAno())) {
    if (const auto it = doAno->find({codigo.GetCodigo(), codigo.GetAnexo()}); it != doAno->end()) {
      linha = &it->second;
      m_origem = kAno;
    } else if (const auto outro = doAno->lower_bound({codigo.GetCodigo(), QString()});
               outro != doAno->end() && outro->first.first == codigo.GetCodigo()) {
      linha = &outro->second;
      m_origem = kAnoCodigo;
    }
  }
  // Reached when the year has no row for the code, or when the year's rows could not be read.
  if (!linha && (linha = LinhaDeOutroAno(codigo.GetCodigo()))) m_origem = kCodigo;
  // On a miss the object is left untouched and m_origem stays kNenhuma.
  if (!linha) return false;
  codigo.CarregaColunas(*linha, natureza);
  m_ultimo = codigo;
  m_naturezaUltimo = natureza;
  return true;
}

QString TColecaoCodigoRetencao::Regime(const QString& codigo, const QString& ano, SecaoLinha secao) {
  TCodigoRetencao c;
  c.SetCodigo(codigo);
  c.SetAno(ano);
  c.SetAnexo(AnexoDoCodigo(secao));
  // Going through BuscaCodigo means this lookup both uses and replaces the last-found row.
  return BuscaCodigo(c) ? c.GetRegime() : QString();
}

void TColecaoCodigoRetencao::AbreCodigos(TTolv& declaracao, bd::Consulta& consulta, const QString& anexo,
                                         int processo) {
  // On an index failure the caller's query is returned as it was, neither closed nor redefined.
  if (FalhasBanco::Indice()) return;
  Prepara(consulta, kCodigosDoAno + QStringLiteral("order by cod_retencao"));
  ParametrosCodigos(declaracao, consulta, anexo, processo);
  consulta.abre();
}

void TColecaoCodigoRetencao::AbreCodigosPfPj(TTolv& declaracao, bd::Consulta& consulta, const QString& anexo,
                                             int processo, const QString& pfPj) {
  if (FalhasBanco::Indice()) return;
  Prepara(consulta, kCodigosDoAno + QStringLiteral("AND (PF_PJ_AMBOS = :AMBOS\n"
                                                   " OR PF_PJ_AMBOS = :PF_PJ)\n"
                                                   "order by cod_retencao"));
  ParametrosCodigos(declaracao, consulta, anexo, processo);
  consulta.param(QStringLiteral("AMBOS"), QStringLiteral("A"));
  consulta.param(QStringLiteral("PF_PJ"), pfPj);
  consulta.abre();
}

void TColecaoCodigoRetencao::AbreCodigosFaixa(TTolv& declaracao, bd::Consulta& consulta, const QString& anexo,
                                              int processo, const QString& menor, const QString& maior) {
  if (FalhasBanco::Indice()) return;
  Prepara(consulta, kCodigosDoAno + QStringLiteral("AND COD_RETENCAO >= :MENOR_COD\n"
                                                   "AND COD_RETENCAO <= :MAIOR_COD\n"
                                                   "order by cod_retencao"));
  ParametrosCodigos(declaracao, consulta, anexo, processo);
  consulta.param(QStringLiteral("MENOR_COD"), menor);
  consulta.param(QStringLiteral("MAIOR_COD"), maior);
  consulta.abre();
}

void TColecaoCodigoRetencao::AbreListaCodigos(TTolv& declaracao, bd::Consulta& consulta) {
  if (FalhasBanco::Indice()) return;
  // There is no annex filter here, so codes of every annex kind in the year are listed, each
  // distinct combination of code, person kind and summary once.
  Prepara(consulta, QStringLiteral("Select distinct cod_retencao, PF_PJ_AMBOS, RESUMO from CODRET \n"
                                   "where ANO = :ANO \n"
                                   "and NAT_DECLARANTE like :NAT \n"
                                   "order by cod_retencao, ANEXO "));
  consulta.param(QStringLiteral("ANO"), declaracao.GetAnoCalendario());
  consulta.param(QStringLiteral("NAT"), u'%' + QString::number(declaracao.GetCodigoNatureza()) + u'%');
  consulta.abre();
}
