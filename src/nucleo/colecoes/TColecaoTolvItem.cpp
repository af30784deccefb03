/*
 * Keeps the lines of one source of a declaration: the rows of TOLV_ITENS with their judicial and
 * exempt child rows, all read and written on the declaration side's transaction. LeLinha turns a
 * row of TOLV_ITENS_COMPLETOS into a TTolvItem, judging each series by the flags of its
 * withholding code, and takes the child values from their own tables or from the same row.
 * Browsing runs in one of two modes chosen by SetModoLista: a single sequential list in a chosen
 * order, or four key windows driven by NavegacaoJanelas. The lookup query swaps roles between the
 * two modes. Grava fills INCLUI_ATU_TOLV_ITEM, checks the declaration's sums first when
 * interactive, then stores the child rows, updates the summaries and commits by counter. Prepared
 * statements and work lines can pass from one collection to the next through PreparoLinhas
 * (EntregaPreparo, then the constructor that takes one), so a new source does not prepare
 * everything again.
 */
#include "nucleo/colecoes/TColecaoTolvItem.h"

#include <QDate>
#include <QtGlobal>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/SomasDeclaracao.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoResumo.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/NiContribuinte.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

namespace {

using Serie = TRendimentosTributaveis::Serie;

// The key column's name, also the name of the key parameter of the procedures and the field read
// by the lookups and by PosicionaNaVista.
const QString kChave = QStringLiteral("TOLV_ITEM_DK");
// Parameter name of the source key, set by AbreConsulta on every list and window and on the total
// query.
const QString kFonte = QStringLiteral("FONTE_DK");
const QString kNumReg = QStringLiteral("NumReg");
// The kind of a source, read by SecaoDe and kept per source in m_secoes.
const QString kTipoFonte = QStringLiteral("SELECT IN_TIPO FROM FONTES WHERE FONTE_DK = :FONTE_DK");

// Window statements of browsing by key. The first and last take only the source. The previous and
// next also take :NumReg, which LigacaoJanelas' posiciona fills with the key of the current
// position.
const QString kJanelaInicio = QStringLiteral("Select * from BUSCA_TOLV_ITEM_INI(:FONTE_DK)");
const QString kJanelaAnterior = QStringLiteral("Select * from BUSCA_TOLV_ITEM_ANT(:NumReg, :FONTE_DK)\norder by TOLV_ITEM_DK");
const QString kJanelaProxima = QStringLiteral("Select * from BUSCA_TOLV_ITEM_PROX(:NumReg, :FONTE_DK)");
const QString kJanelaFim = QStringLiteral("Select * from BUSCA_TOLV_ITEM_FIM(:FONTE_DK)\norder by TOLV_ITEM_DK");
// Lookup of a line either by key (:NumReg) or, when the key is null, by code, beneficiary kind and
// number, process, court and municipality within the source. Localiza and LinhaComIdentidade fill
// every parameter.
const QString kBusca = QStringLiteral(
    "Select * from BUSCA_TOLV_ITEM(:NumReg, :FONTE_DK, :TRIB_TRIBU_IN, :E_IN_PF_PJ_IN , :E_NR_PF_PJ_IN, "
    ":E_PROCESSO_IN, :E_VARA_IN, :E_MUNICIPIO_IN)");
// Appended to kBusca for the window-mode lookup and for LinhaComIdentidade, so that the first row
// returned is the lowest key.
const QString kOrdemChave = QStringLiteral("\norder by TOLV_ITEM_DK");
// The lists read the lines with their child values straight from the view, in the order of each
// list, walking an index of the section: no procedure stands between the rows and the reader.
const QString kListaPorChave = QStringLiteral(
    "SELECT C.* FROM TOLV_ITENS_COMPLETOS C\n"
    "WHERE C.E_FONTE_DK = :FONTE_DK\n"
    "PLAN JOIN (JOIN (C I ORDER PK_TOLV_ITENS, C J INDEX (PK_JUDICIAIS)), C S INDEX (PK_ISENTOS))\n"
    "ORDER BY C.E_FONTE_DK, C.TOLV_ITEM_DK");
// Every line in beneficiary order, for the statements printed for all: the line's own columns
// only, in the layout's places. The child values, on few lines, are read from their tables when a
// line has them (1); the engine's cost goes with the columns of a row, and a row with the child
// columns has nearly three hundred, almost all empty.
const QString kLinhasEmOrdem = [] {
  // The five identity columns come first, so the monthly groups start at column 6. They land on
  // the same 1-based places as the constants below use for the full view: rendimento 6, dedução
  // 19, the four kinds from 32, retido 84, moléstia 97.
  QStringList colunas{QStringLiteral("C.TOLV_ITEM_DK"), QStringLiteral("C.E_FONTE_DK"), QStringLiteral("C.TRIB_TRIBU"),
                      QStringLiteral("C.E_IN_PF_PJ"), QStringLiteral("C.E_NR_PF_PJ")};
  // Eight groups of thirteen columns each: 104 columns from 6 to 109, in the order of
  // kGruposLinha. The nine named columns after them take 110 to 118.
  for (const char* serie : {"VL_RENDIME", "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA",
                            "VL_RETIDO", "VL_MOLESTIA"})
    for (int mes = 0; mes < TSerieMensal::kMeses; ++mes)
      colunas << QStringLiteral("C.") + ColunaMes(QString::fromLatin1(serie), mes);
  // The two IIF columns turn any non-zero flag into 1. A line read from this statement therefore
  // never takes the "values in this row" branch (2) of LeLinha and reads its child values from
  // JUDICIAIS and ISENTOS.
  colunas << QStringLiteral("C.NM_NM_EMPR") << QStringLiteral("C.E_PROCESSO") << QStringLiteral("C.E_VARA")
          << QStringLiteral("C.E_MUNICIPIO") << QStringLiteral("C.IN_MOLESTIA") << QStringLiteral("C.DATA_LAUDO")
          << QStringLiteral("C.DEDUCAO_ESPECIALIZADA")
          << QStringLiteral("IIF(C.TEM_SUBJUDICE = 0, 0, 1) AS TEM_SUBJUDICE")
          << QStringLiteral("IIF(C.TEM_ISENTO = 0, 0, 1) AS TEM_ISENTO");
  // Ordered by beneficiary kind and number first, so that LeituraPorBeneficiario can walk each
  // beneficiary's lines as one consecutive run.
  return QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
         QStringLiteral("\nFROM TOLV_ITENS_COMPLETOS C\nORDER BY C.E_IN_PF_PJ, C.E_NR_PF_PJ, C.E_FONTE_DK, C.TOLV_ITEM_DK");
}();
// The same rows as kListaPorChave, ordered by beneficiary and then by code, through the
// beneficiary index of the section.
const QString kListaPorBeneficiario = QStringLiteral(
    "SELECT C.* FROM TOLV_ITENS_COMPLETOS C\n"
    "WHERE C.E_FONTE_DK = :FONTE_DK\n"
    "PLAN JOIN (JOIN (C I ORDER TOLV_ITENS_CODIGO_BENEF, C J INDEX (PK_JUDICIAIS)), C S INDEX (PK_ISENTOS))\n"
    "ORDER BY C.E_FONTE_DK, C.E_IN_PF_PJ, C.E_NR_PF_PJ, C.TRIB_TRIBU");
// Every line of a beneficiary, of every source: the income statement.
const QString kLinhasDoBeneficiario = QStringLiteral(
    "SELECT C.* FROM TOLV_ITENS_COMPLETOS C\n"
    "WHERE C.E_IN_PF_PJ = :E_IN_PF_PJ_IN AND C.E_NR_PF_PJ = :E_NR_PF_PJ_IN\n"
    "PLAN SORT (JOIN (JOIN (C I INDEX (TOLV_ITENS_BENEF), C J INDEX (PK_JUDICIAIS)), C S INDEX (PK_ISENTOS)))\n"
    "ORDER BY C.E_FONTE_DK, C.TOLV_ITEM_DK");

// 1-based columns of a row of lines (TOLV_ITENS_COMPLETOS): each group holds January to December,
// then the thirteenth salary.
constexpr int kColRendimento = 6;
// Each group is thirteen columns after the one before: 6 + 13 = 19, 19 + 13 = 32.
constexpr int kColDeducao = 19;
constexpr int kColDeducaoPO = 32;
// The four deduction kinds PO, PP, DP and PA take 32, 45, 58 and 71, so retido starts at 32 + 4 ×
// 13 = 84, and moléstia at 84 + 13 = 97.
constexpr int kColRetido = 84;
constexpr int kColMolestia = 97;
// The judicial block starts at 119, after the nine named columns (110 to 118), and takes 130
// columns (its last group starts at offset 117). The exempt block therefore starts at 119 + 130 =
// 249.
constexpr int kColJudiciais = 119;
constexpr int kColIsentos = 249;
// The child tables hold the same groups from their column 2.
constexpr int kColFilhos = 2;
// Groups inside the judicial values, from their first column.
constexpr int kJudRendimento = 0;
// The offsets follow the same thirteen-column stride. The four deduction kinds take 26, 39, 52 and
// 65; retido, depósito and the two compensation years follow them.
constexpr int kJudDeducao = 13;
constexpr int kJudDeducaoPO = 26;
constexpr int kJudRetido = 78;
constexpr int kJudDeposito = 91;
constexpr int kJudAnoAtual = 104;
constexpr int kJudAnoAnterior = 117;
// Inside the exempt values: six series, then the annual amounts and the description.
constexpr int kIseOutros = 78;
constexpr int kIseDescricao = 79;
constexpr int kIseLucros = 80;
constexpr int kIseTitular = 81;
// The amounts of INCLUI_ATU_TOLV_ITEM stand two places after their columns.
constexpr int kDeslocamentoProcedimento = 2;

constexpr int kMeses = TSerieMensal::kMeses;
// The four deduction kinds in column order. The total deduction of each month is stored as their
// sum, never read from the line as typed.
const std::array<Serie, 4> kDeducoes = {Serie::kDeducaoPO, Serie::kDeducaoPP, Serie::kDeducaoDP, Serie::kDeducaoPA};
// The eight groups of a line in column order.
const std::array<Serie, 8> kGruposLinha = {Serie::kRendimento, Serie::kDeducao,   Serie::kDeducaoPO, Serie::kDeducaoPP,
                                           Serie::kDeducaoDP,  Serie::kDeducaoPA, Serie::kRetido,    Serie::kMolestia};

// The value a line holds for "no date": a null or invalid stored date is shown as it, and an empty
// laudo text is stored as it.
const QDate kDataZero(1899, 12, 30);

// File-wide and shared by every collection of this type. It is read by Proximo in list mode and by
// ConfirmaGravacao in batch saves, and changed only through DefineIntervaloConfirmacao.
int g_intervaloConfirmacao = 50000;

// A query counts as having rows only while it is open and not empty. A closed query gives false
// without being asked about its rows.
bool TemLinhas(const bd::Consulta& consulta) { return consulta.aberta() && !consulta.vazia(); }

// A statement of the collection on its transaction, prepared: one handed over keeps its preparation.
void DefineNaTransacao(bd::Consulta& consulta, bd::Transacao& transacao, const QString& sql) {
  // The transaction is bound before the statement is set and prepared, so the preparation is made
  // on the collection's own transaction.
  consulta.defineTransacao(&transacao);
  consulta.redefineSql(sql);
  consulta.prepara();
}

// Closed, without rows or values.
void Esvazia(bd::Consulta& consulta) {
  consulta.fecha();
  consulta.limpaParametros();
}

// The amount passes as an integer count of ten-thousandths in both directions, here and in
// Quantia, so no rounding enters between the database and the line.
Valor Le(const bd::Consulta& dados, int coluna) { return Valor::deDezMilesimos(dados.campo(coluna).dezMilesimos()); }

bd::Dado Quantia(const TMonetario& m) { return bd::DezMilesimos{m.GetValorMonetario().dezMilesimos()}; }

// Thirteen months from a column, decoded at once; the thirteenth as 0 when the code admits none,
// everything 0 when the series may not be read.
void LeSerie(TSerieMensal& serie, const bd::Consulta& dados, int coluna, bool le, bool semDecimo) {
  // Zero-filled, so a series that may not be read ends with all thirteen months at zero.
  std::array<int64_t, kMeses> valores{};
  // One call decodes thirteen consecutive columns from `coluna`. For example, coluna 6 reads
  // columns 6 to 18.
  if (le) dados.dezMilesimos(coluna, kMeses, valores.data());
  // The thirteenth month is cleared after reading, so a stored value there is ignored when the
  // code admits no thirteenth salary.
  if (semDecimo) valores[kMeses - 1] = 0;
  for (int mes = 1; mes <= kMeses; ++mes) serie.Mes(mes).SetValorMonetario(Valor::deDezMilesimos(valores[size_t(mes - 1)]));
}

// Only the four deduction kinds depend on the code. Every other series, including the total
// deduction, counts as admitted.
bool AdmiteDeducao(const TCodigoRetencao& codigo, Serie serie) {
  switch (serie) {
    case Serie::kDeducaoPO: return codigo.GetDeducaoPO();
    case Serie::kDeducaoPP: return codigo.GetDeducaoPP();
    case Serie::kDeducaoDP: return codigo.GetDeducaoDP();
    case Serie::kDeducaoPA: return codigo.GetDeducaoPA();
    default: return true;
  }
}

bool EhEmpresa(const TTolvItem& linha) { return linha.GetBeneficiario().GetTipo() == kNiCnpj; }

// The stored date as the line keeps it; no date reads as the date zero.
QString TextoData(const bd::Campo& campo) {
  const QDate data = campo.nulo() ? QDate() : campo.data();
  return (data.isValid() ? data : kDataZero).toString(QStringLiteral("dd/MM/yyyy"));
}

// Both an empty text and the bare mask of the date field mean "no date" and give kDataZero.
QDate DataDoLaudo(const QString& texto) {
  if (texto.trimmed().isEmpty() || texto == u"  /  /    ") return kDataZero;
  QDate data = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
  // A day or month written with a single digit is taken on the second try.
  if (!data.isValid()) data = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
  // Any other text throws. Grava calls this before it sets any parameter, so a bad date leaves the
  // procedure and the line untouched.
  if (!data.isValid()) throw EDataInvalida(texto);
  return data;
}

// The same key, the same code and the same formatted beneficiary number. Grava compares the line
// with the copy made when it was loaded, to tell a change of identity from a change of amounts.
bool MesmaIdentidade(const TTolvItem& a, const TTolvItem& b) {
  return a.GetTolvItemDK() == b.GetTolvItemDK() && a.GetCodigoRetencao().GetCodigo() == b.GetCodigoRetencao().GetCodigo() &&
         a.GetBeneficiario().GetNiFormatado() == b.GetBeneficiario().GetNiFormatado();
}

// Every judicial value of the line is zero, each series judged by its total and its thirteenth.
bool JudiciaisZerados(const TTolvItem& linha) {
  const TSubJudice& s = linha.GetSubJudice();
  const TCompensacao& c = linha.GetCompensacao();
  return c.SemAnoAtual() && c.SemAnoAnterior() && s.SemDeposito() && s.SemRetido() && s.SemRendimento() &&
         s.SemDeducao();
}

}  // namespace

// Exposed for readers that run the ordered statement on a connection of their own.
QString TColecaoTolvItem::SqlLinhasEmOrdem() { return kLinhasEmOrdem; }

QString TColecaoTolvItem::SqlTotalBeneficiarios() {
  // The source's beneficiary count as kept in RESUMOS, read through the ID_FONTE parameter.
  return QStringLiteral("SELECT TOT_BENEF As Total FROM RESUMOS\nWHERE (E_FONTE_DK = :ID_FONTE)");
}

// kTodas, kPorChave and kVerificacao share the key order. Any other `ordem` gives an empty
// statement, which AbreConsulta leaves unopened.
QString TColecaoTolvItem::SqlLista(uint8_t ordem) {
  switch (ordem) {
    case kTodas:
    case kPorChave:
    case kVerificacao: return kListaPorChave;
    case kPorBeneficiario: return kListaPorBeneficiario;
    default: return {};
  }
}

int TColecaoTolvItem::IntervaloConfirmacao() { return g_intervaloConfirmacao; }

// Returns the previous interval so that a caller can set it back after a run.
int TColecaoTolvItem::DefineIntervaloConfirmacao(int intervalo) {
  const int anterior = g_intervaloConfirmacao;
  g_intervaloConfirmacao = intervalo;
  return anterior;
}

EDataInvalida::EDataInvalida(const QString& texto)
    : std::runtime_error(QStringLiteral("'%1' não é uma data válida").arg(texto).toStdString()) {}

// Both public constructors build the read side first, through the SoLeitura one.
TColecaoTolvItem::TColecaoTolvItem(TTolv& declaracao, TTolvAnexo& anexo)
    : TColecaoTolvItem(declaracao, anexo, std::unique_ptr<PreparoLinhas>()) {}

// The write procedures are prepared only when the connection succeeded. Otherwise m_gravacao stays
// false and Grava, Exclui and the child saves return at once.
TColecaoTolvItem::TColecaoTolvItem(TTolv& declaracao, TTolvAnexo& anexo, std::unique_ptr<PreparoLinhas> herdado)
    : TColecaoTolvItem(declaracao, anexo, SoLeitura{}, std::move(herdado)) {
  if (m_pronta) PreparaGravacao();
}

// Read side only: this collection never prepares the write procedures, so it stores nothing and
// EntregaPreparo returns nullptr.
std::unique_ptr<TColecaoTolvItem> TColecaoTolvItem::CreateVerificacao(TTolv& declaracao, TTolvAnexo& anexo) {
  return std::unique_ptr<TColecaoTolvItem>(new TColecaoTolvItem(declaracao, anexo, SoLeitura{}));
}

TColecaoTolvItem::TColecaoTolvItem(TTolv& declaracao, TTolvAnexo& anexo, SoLeitura, std::unique_ptr<PreparoLinhas> herdado)
    : m_declaracao(&declaracao), m_anexo(&anexo), m_janelas(m_navegacao, m_consultaAtual, LigacaoJanelas()) {
  // Every collection starts interactive. SetInterativo(false) turns a collection into a batch one.
  m_interativo = true;
  // On failure the constructor returns before m_pronta is set true. Every reader then returns
  // early or gives 0, and m_total is 0.
  if (!Conecta()) {
    m_total = 0;
    return;
  }
  m_herdado = std::move(herdado);
  // "1" for an FC annex and "0" otherwise. This is the annex text under which codes are looked up,
  // both when loading in navigation and when saving.
  m_textoAnexo = anexo.EhAnexoFC() ? QStringLiteral("1") : QStringLiteral("0");
  PreparoLinhas* h = m_herdado.get();
  // The three work lines come from the inheritance when it has them. LinhaDeTrabalho keeps one
  // only if it belongs to this declaration and annex.
  m_carregada = LinhaDeTrabalho(h ? std::move(h->carregada) : nullptr);
  m_verificacao = LinhaDeTrabalho(h ? std::move(h->verificacao) : nullptr);
  m_armazenada = LinhaDeTrabalho(h ? std::move(h->armazenada) : nullptr);
  m_codigos = &anexo.GetColecaoCodigoRetencao();
  PreparaLeitura();
  m_pronta = true;
}

PreparoLinhas::PreparoLinhas() = default;
PreparoLinhas::~PreparoLinhas() = default;

// Builds a fresh line when none was handed over or when the one handed over was made for another
// annex or declaration. Otherwise Recomeca resets it for reuse.
std::unique_ptr<TTolvItem> TColecaoTolvItem::LinhaDeTrabalho(std::unique_ptr<TTolvItem> herdada) {
  // A line is built of hundreds of amounts: the owner's next source takes the ones it had.
  if (!herdada || &herdada->GetAnexo() != m_anexo || &herdada->GetDeclaracao() != m_declaracao)
    return std::make_unique<TTolvItem>(*m_declaracao, *m_anexo);
  herdada->Recomeca();
  return herdada;
}

bool TColecaoTolvItem::Conecta() {
  // The declaration's own transaction must be set before the database is opened, since every
  // statement prepared afterwards binds to it.
  DefineTransacao(&m_declaracao->GetTransacaoDeclaracao());
  AbrirBancoDeclaracao(m_declaracao->GetNomeBancoDeclaracao(), false);
  // Success is judged by the failure registry after the opening, not by a return value of
  // AbrirBancoDeclaracao.
  return !FalhasBanco::Alguma();
}

void TColecaoTolvItem::PreparaLeitura() {
  bd::Transacao& tr = *GetTransacao();
  PreparoLinhas* herdado = m_herdado.get();
  // Reuses an inherited query object when there is one, otherwise builds a sequential one. In both
  // cases it is rebound to this collection's transaction and prepared again.
  auto prepara = [&tr](std::unique_ptr<bd::Consulta> consulta, const QString& sql) {
    if (!consulta) consulta = std::make_unique<bd::Consulta>(bd::Consulta::Modo::Sequencial);
    DefineNaTransacao(*consulta, tr, sql);
    return consulta;
  };
  m_judiciais = prepara(herdado ? std::move(herdado->judiciais) : nullptr,
                        QStringLiteral("SELECT * FROM JUDICIAIS\nWHERE E_TOLV_ITEM_DK = :E_TOLV_ITEM_DK"));
  m_isentos = prepara(herdado ? std::move(herdado->isentos) : nullptr,
                      QStringLiteral("SELECT * FROM ISENTOS\nWHERE E_TOLV_ITEM_DK = :E_TOLV_ITEM_DK"));
  m_beneficiario = prepara(herdado ? std::move(herdado->beneficiario) : nullptr, kLinhasDoBeneficiario);
  // The beneficiary count is moved as it stands and is rebound at its next use by
  // TotalBeneficiarios. The source-kind query is rebound here. The source-to-section cache moves
  // along with them.
  if (herdado) {
    m_totalBeneficiarios = std::move(herdado->beneficiarios);
    m_tipoFonte = std::move(herdado->tipoFonte);
    if (m_tipoFonte) DefineNaTransacao(*m_tipoFonte, tr, kTipoFonte);
    m_secoes = std::move(herdado->secoes);
    // The exchange leaves a fresh cached query in the inheritance, so EntregaPreparo can fill it
    // again without meeting a moved-from object.
    m_consultaTotal = std::exchange(herdado->total, bd::Consulta(bd::Consulta::Modo::Cache));
  }
  // The key given as a parameter, never as text in the statement.
  DefineNaTransacao(m_consultaTotal, tr, QStringLiteral("Select TOTAL FROM TOTAL_TOLV_ITENS(:FONTE_DK)"));
  // An empty source key becomes a null parameter, which a count of a source with no key matches as
  // no rows.
  m_consultaTotal.param(kFonte, m_anexo->GetFonteDK().isEmpty() ? bd::Dado() : bd::Dado(m_anexo->GetFonteDK().toInt()));
}

void TColecaoTolvItem::PreparaGravacao() {
  bd::Transacao& tr = *GetTransacao();
  PreparoLinhas* herdado = m_herdado.get();
  // A procedure is bound to the transaction it was made on.
  auto procedimento = [&tr](std::unique_ptr<bd::Procedimento> p, const QString& nome) {
    // An inherited procedure is kept only if it runs on this transaction and has the expected
    // name. Otherwise a new one is made. Either way it is prepared before use.
    if (!p || !p->usaTransacao(tr) || p->nome() != nome) p = std::make_unique<bd::Procedimento>(tr, nome);
    p->prepara();
    return p;
  };
  m_procedimento = procedimento(herdado ? std::move(herdado->linha) : nullptr, QStringLiteral("INCLUI_ATU_TOLV_ITEM"));
  m_procJudiciais =
      procedimento(herdado ? std::move(herdado->procJudiciais) : nullptr, QStringLiteral("INCLUI_ATU_JUDICIAL"));
  m_procIsentos = procedimento(herdado ? std::move(herdado->procIsentos) : nullptr, QStringLiteral("INCLUI_ATU_ISENTO"));
  m_procedimentoExclusao =
      procedimento(herdado ? std::move(herdado->exclusao) : nullptr, QStringLiteral("EXCLUI_TOLV_ITEM"));
  // Set last, so a failure while preparing leaves the collection unable to store anything.
  m_gravacao = true;
}

std::unique_ptr<PreparoLinhas> TColecaoTolvItem::EntregaPreparo() {
  // Only a collection that can write hands its preparation over. A read-only one keeps nothing to
  // pass on.
  if (!m_gravacao) return nullptr;
  // When the inheritance is still held, it is refilled. Parts this collection never made, such as
  // a source-kind query or a beneficiary count, then pass on as they were inherited.
  std::unique_ptr<PreparoLinhas> p = m_herdado ? std::move(m_herdado) : std::make_unique<PreparoLinhas>();
  for (size_t i = 0; i < m_navegacao.size(); ++i)
    if (m_navegacao[i]) p->janelas[i] = std::move(m_navegacao[i]);
  // The list query passes only once it was given a statement, that is, after SetModoLista.
  if (!m_consultaLista.sql().isEmpty()) p->lista = std::exchange(m_consultaLista, bd::Consulta(bd::Consulta::Modo::Cache));
  p->total = std::exchange(m_consultaTotal, bd::Consulta(bd::Consulta::Modo::Cache));
  p->judiciais = std::move(m_judiciais);
  p->isentos = std::move(m_isentos);
  p->beneficiario = std::move(m_beneficiario);
  if (m_totalBeneficiarios) p->beneficiarios = std::move(m_totalBeneficiarios);
  if (m_tipoFonte) p->tipoFonte = std::move(m_tipoFonte);
  p->secoes = std::move(m_secoes);
  p->linha = std::move(m_procedimento);
  p->procJudiciais = std::move(m_procJudiciais);
  p->procIsentos = std::move(m_procIsentos);
  p->exclusao = std::move(m_procedimentoExclusao);
  p->carregada = std::move(m_carregada);
  p->verificacao = std::move(m_verificacao);
  p->armazenada = std::move(m_armazenada);
  // Nothing of this owner travels on: no cursor, no row, no value.
  for (auto& janela : p->janelas)
    if (janela) Esvazia(*janela);
  for (bd::Consulta* c : {&p->lista, &p->total, p->judiciais.get(), p->isentos.get(), p->beneficiario.get(),
                          p->beneficiarios.get(), p->tipoFonte.get()})
    if (c) Esvazia(*c);
  for (bd::Procedimento* proc : {p->linha.get(), p->procJudiciais.get(), p->procIsentos.get(), p->exclusao.get()})
    if (proc) proc->limpaParametros();
  // After the handover this collection can neither read nor write: m_pronta and m_gravacao are
  // false and the windows forget their queries.
  m_janelas.EsqueceTudo();
  m_consultaAtual = nullptr;
  m_pronta = m_gravacao = false;
  return p;
}

TColecaoTolvItem::~TColecaoTolvItem() {
  // Undoes what the transaction still holds before deciding on the summaries.
  DesfazPendente(!m_modoLista);
  // The totals kept in memory took in saves of a batch that never ended: they wait for a
  // recalculation.
  if (!m_lotePendente) return;
  // Both the annex's summary and the declaration's general summary are marked as needing a
  // recalculation.
  m_anexo->GetResumo().SetOk(0);
  m_declaracao->GetResumoGeral().SetOk(0);
}

void TColecaoTolvItem::Confirma() {
  // In list mode the transaction is ended outright. In window mode it is committed while keeping
  // its context, so the open windows keep their rows.
  if (m_modoLista)
    ConfirmaTransacao();
  else
    ConfirmaTransacaoRetendo();
  // Interactive collections and read-only ones stop here. Only a writable batch collection reaches
  // the batch end.
  if (!m_gravacao || m_interativo) return;
  // The end of a batch: the import's table emptied, the owner's summary stored. A refusal the
  // statements' policy did not see (a prepare, a value the database refuses) fails as a commit.
  try {
    // The import table is emptied, then the commit is repeated, then the summary is stored. If any
    // step throws, m_lotePendente stays true, and the destructor then marks the summaries for
    // recalculation.
    bd::Consulta limpa(*GetTransacao(), QStringLiteral("DELETE FROM IMPITENS"));
    ExecutaConsulta(limpa);
    ConfirmaTransacaoRetendo();
    GravaResumoDoAnexo();
  } catch (const bd::ErroBanco& e) {
    throw EFalhaBanco(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: ") + e.mensagem(),
                      EFalhaBanco::Lado::Declaracao);
  }
  m_lotePendente = false;
}

// ---------------------------------------------------------------------------------------------
// Modes

void TColecaoTolvItem::SetModoLista(bool modoLista) {
  // Pending work is committed before the queries are rebuilt, because the statements below are
  // redefined on the same transaction.
  ConfirmaTransacaoRetendo();
  m_modoLista = modoLista;
  // -1 means "not known": CarregaPrimeiro or a save fills it again.
  m_temLinhas = -1;
  // Without a connection only the mode is recorded.
  if (!m_pronta) return;
  m_janelas.EsqueceTudo();
  bd::Transacao* tr = GetTransacao();
  // Only window mode takes the inherited windows and list query. In list mode they would be
  // dropped anyway.
  if (m_herdado && !modoLista) {
    // The browsing takes the windows and the lookup the owner's collection before this one used.
    for (size_t i = 0; i < m_navegacao.size(); ++i)
      if (!m_navegacao[i]) m_navegacao[i] = std::move(m_herdado->janelas[i]);
    m_consultaLista = std::exchange(m_herdado->lista, bd::Consulta(bd::Consulta::Modo::Cache));
  }
  // The inheritance is released in both modes, so a later EntregaPreparo builds a new
  // PreparoLinhas.
  m_herdado.reset();
  if (modoLista) {
    // List mode keeps only the first navigation query, and that one is rebuilt below as the
    // lookup. The windows from kAnterior to kUltima are dropped.
    for (int i = NavegacaoJanelas::kAnterior; i <= NavegacaoJanelas::kUltima; ++i) m_navegacao[size_t(i)].reset();
    m_consultaLista.defineModo(bd::Consulta::Modo::Sequencial);
    m_consultaLista.defineTransacao(tr);
    m_consultaLista.defineSql(SqlLista(m_ordem));
    m_consultaAtual = &m_consultaLista;
    // In list mode the first navigation query holds the lookup of batch saves.
    m_navegacao[NavegacaoJanelas::kPrimeira] = std::make_unique<bd::Consulta>(*tr, kBusca, bd::Consulta::Modo::Sequencial);
    return;
  }
  // Window mode: the four window statements are set in the order the windows are numbered.
  m_janelas.Define(tr, {kJanelaInicio, kJanelaAnterior, kJanelaProxima, kJanelaFim}, false);
  m_consultaLista.defineModo(bd::Consulta::Modo::Cache);
  m_consultaLista.defineTransacao(tr);
  m_consultaLista.redefineSql(kBusca + kOrdemChave);
  m_consultaAtual = &m_janelas.JanelaDe(NavegacaoJanelas::kPrimeira);
}

// Leaving interactive mode stores the annex's summary first, so the batch starts from the stored
// totals. Duplicate control becomes 1 unless an import is running.
void TColecaoTolvItem::SetInterativo(bool interativo) {
  TColecao::SetInterativo(interativo);
  if (interativo) return;
  GravaResumoDoAnexo();
  if (!GetModoImportacao()) m_controleDuplicatas = 1;
}

void TColecaoTolvItem::SetModoImportacao(bool modo) {
  // Entering an import sets duplicate control to 0. Leaving one in a batch collection sets it to
  // 1. Leaving one in an interactive collection leaves it as it was.
  if (modo || !m_interativo) m_controleDuplicatas = modo ? 0 : 1;
  // GetModoImportacao still gives the previous mode, since the base class records the new one
  // last. So this block runs only when an import ends, in a writable batch collection.
  if (GetModoImportacao() && !modo && !m_interativo && m_gravacao) {
    bd::Procedimento insere(*GetTransacao(), QStringLiteral("INSERE_IMPITENS"));
    // The index is turned back on only after INSERE_IMPITENS ran and the index side reports no
    // failure.
    if (ExecutaComando(insere) && !FalhasBanco::Indice()) {
      // Rebuilding an index that nobody turned off gains nothing, and the engine refuses it while
      // a procedure of this connection uses the table: it is tried only on an inactive index, and
      // a refusal leaves the index as it was.
      try {
        bd::Consulta inativo(*GetTransacao(), QStringLiteral("SELECT RDB$INDEX_INACTIVE FROM RDB$INDICES "
                                                              "WHERE RDB$INDEX_NAME = 'IMPITENS_IDX1'"));
        inativo.abre();
        // Only an index the catalogue marks inactive is rebuilt. An index that is already active
        // is left alone.
        if (!inativo.eof() && inativo.campo(1).inteiro() == 1) {
          inativo.fecha();
          bd::Consulta(*GetTransacao(), QStringLiteral("alter index IMPITENS_IDX1 active")).executa();
        }
      } catch (const bd::ErroBanco& e) {
        qWarning("IMPITENS_IDX1 continua como estava: %s", e.what());
      }
    }
    // Commits INSERE_IMPITENS and any index change, keeping the transaction's context.
    ConfirmaTransacaoRetendo();
  }
  TColecao::SetModoImportacao(modo);
}

// ---------------------------------------------------------------------------------------------
// Reading a row

void TColecaoTolvItem::AbreConsulta(bd::Consulta& consulta) {
  // Unprepared collections and queries without a statement are left closed. This covers the empty
  // statement SqlLista gives for an unknown order.
  if (!m_pronta || consulta.sql().isEmpty()) return;
  // Committing before reopening gives the query the transaction's current state, including this
  // collection's own saves.
  ConfirmaTransacaoRetendo();
  CursorEspera espera;
  consulta.fecha();
  const QString& fonte = m_anexo->GetFonteDK();
  const bd::Dado chave = fonte.isEmpty() ? bd::Dado() : bd::Dado(fonte.toInt());
  // The same key goes to the total query, so the count always follows the source being browsed.
  consulta.param(kFonte, chave);
  m_consultaTotal.param(kFonte, chave);
  // In window mode every row is fetched into the cache, which lets PosicionaNaVista find a key
  // inside the window. In list mode the query stays sequential.
  if (AbreDataSet(consulta) && !m_modoLista) consulta.buscaTodas();
}

void TColecaoTolvItem::CarregaObjeto(TTolvItem& linha, bd::Consulta& dados) {
  // An empty collection clears both the caller's line and the loaded copy, so a later save sees no
  // previous identity.
  if (Vazia()) {
    linha.Limpa();
    m_carregada->Limpa();
    return;
  }
  LeLinha(linha, dados, Leitura::Navegacao);
  // A freshly loaded line counts as unchanged, beneficiary included, until the user edits it.
  linha.SetModificado(false);
  linha.GetBeneficiario().SetModificado(false);
  // The stored line is read again by every save and delete before they look at it.
  TNotificacaoAdiada adiada;
  // m_carregada is the reference Grava compares with. It detects changes of identity
  // (MesmaIdentidade) and supplies the previous beneficiary.
  linha.CopiaPara(*m_carregada);
}

void TColecaoTolvItem::CarregaLinha(TTolvItem& linha, bd::Consulta& dados) {
  // Statement and process reads do nothing on an unprepared collection and, unlike CarregaObjeto,
  // keep the loaded copy and the current key as they are.
  if (m_pronta) LeLinha(linha, dados, Leitura::Linha);
}

void TColecaoTolvItem::CarregaItemProcesso(TTolvItem& linha, bd::Consulta& dados) {
  if (m_pronta) LeLinha(linha, dados, Leitura::Processo);
}

const TColecaoTolvItem::Colunas& TColecaoTolvItem::ColunasDe(const bd::Consulta& dados) {
  ColunasResolvidas& c = m_colunas;
  // The column positions are kept per query object and per preparation. A preparation number of 0
  // is never trusted, so such a query resolves its columns every time.
  if (c.consulta == &dados && c.preparo == dados.preparo() && c.preparo != 0) return c.colunas;
  static const char* const nomes[kColunasNomeadas] = {
      "TOLV_ITEM_DK", "E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ",  "E_NR_PF_PJ",            "NM_NM_EMPR",    "E_PROCESSO",
      "E_VARA",       "E_MUNICIPIO", "IN_MOLESTIA", "DATA_LAUDO", "DEDUCAO_ESPECIALIZADA", "TEM_SUBJUDICE", "TEM_ISENTO"};
  for (int i = 0; i < kColunasNomeadas; ++i) {
    const QString nome = QString::fromLatin1(nomes[i]);
    const int indice = dados.indiceCampo(nome);
    // A row without one of them fails as reading it by name would.
    if (indice <= 0) dados.campo(nome);
    c.colunas[size_t(i)] = indice;
  }
  c.consulta = &dados;
  c.preparo = dados.preparo();
  return c.colunas;
}

QString TColecaoTolvItem::TextoDaData(const bd::Campo& campo) {
  const QDate data = campo.nulo() ? QDate() : campo.data();
  // A walk meets the same few dates over and over.
  if (data != m_ultimaData || m_textoUltimaData.isEmpty()) {
    m_ultimaData = data;
    m_textoUltimaData = (data.isValid() ? data : kDataZero).toString(QStringLiteral("dd/MM/yyyy"));
  }
  return m_textoUltimaData;
}

void TColecaoTolvItem::LeLinha(TTolvItem& linha, bd::Consulta& dados, Leitura leitura) {
  const Colunas& col = ColunasDe(dados);
  auto campo = [&dados, &col](ColunaNomeada c) { return dados.campo(col[c]); };
  // The line's observers hear of the load once, when it is over.
  TNotificacaoAdiada adiada;
  const int chave = campo(kCampoChave).inteiro();
  // Statement reads (Leitura::Linha) leave the browsing position alone. Only navigation and
  // process reads move m_chaveAtual.
  if (leitura != Leitura::Linha) m_chaveAtual = chave;
  linha.SetTolvItemDK(QString::number(chave));
  // Statement reads serve every source. A line whose source key is 2 or more is marked as an annex
  // line, and one of source 1 is not.
  if (leitura == Leitura::Linha)
    linha.SetIndicadorAnexo(campo(kCampoFonte).inteiro() >= 2 ? QStringLiteral("1") : QStringLiteral("0"));

  const QString codigoTexto = campo(kCampoCodigo).texto();
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  beneficiario.SetCodigoRetencao(codigoTexto);
  linha.GetProcesso().SetValor(campo(kCampoProcesso).texto());
  linha.GetVara().SetValor(campo(kCampoVara).texto());
  linha.GetMunicipio().SetValor(campo(kCampoMunicipio).texto());
  const QString molestia = campo(kCampoMolestia).texto();
  linha.GetInMolestia().SetValor(molestia);
  linha.GetDataLaudo().SetValor(TextoDaData(campo(kCampoLaudo)));
  // Any stored value other than "F" reads as true.
  linha.SetDeducaoEspecializada(!campo(kCampoEspecializada).igual(QLatin1StringView("F")));

  // The code's row; a code found nowhere leaves every flag clear.
  TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  QString anexoCodigo = m_textoAnexo;
  // The annex text that picks the code's row. Process reads use the process section. Statement
  // reads use the section of the row's own source. Navigation uses this annex's text, except for
  // the one case of declaration and contributor indicators that maps to "2".
  if (leitura == Leitura::Processo)
    anexoCodigo = AnexoDoCodigo(SecaoLinha::kProcesso);
  else if (leitura == Leitura::Linha)
    anexoCodigo = AnexoDoCodigo(SecaoDe(campo(kCampoFonte).inteiro()));
  else if (m_declaracao->GetInAdvogado() == 1 && m_anexo->GetContribuinte().GetTipoIdentificacao() == 1)
    anexoCodigo = QStringLiteral("2");
  // The code is cleared before the lookup, so flags of the previous line cannot survive a code
  // that is not found.
  codigo.Limpar();
  codigo.SetCodigo(codigoTexto);
  codigo.SetAno(m_declaracao->GetAnoCalendario());
  codigo.SetAnexo(anexoCodigo);
  m_codigos->BuscaCodigo(codigo);

  // The number without check digits as stored: 9 characters of a CPF, 12 of a CNPJ, all 20 of a
  // process number used as a beneficiary.
  const bd::Campo tipo = campo(kCampoTipo);
  const qsizetype corte = tipo.igual(QLatin1StringView("1")) ? 9 : tipo.igual(QLatin1StringView("3")) ? 20 : 12;
  beneficiario.SetNiPelaBaseComErro(campo(kCampoNumero).texto().left(corte));
  beneficiario.GetNome().SetNomeComErro(campo(kCampoNome).texto());

  const bool semDecimo = !codigo.GetDecimoTerceiro();
  const bool empresa = EhEmpresa(linha);
  TRendimentosTributaveis& t = linha.GetTributaveis();
  // The income, retido and deduction series drop the thirteenth month when the code has none. The
  // total deduction never does.
  LeSerie(t.GetSerie(Serie::kRendimento), dados, kColRendimento, true, semDecimo);
  LeSerie(t.GetSerie(Serie::kDeducao), dados, kColDeducao, true, false);
  // Each deduction kind is read only when the code admits it and the beneficiary is not a company.
  // For example, DP (i = 2) is read from column 32 + 26 = 58.
  for (size_t i = 0; i < kDeducoes.size(); ++i)
    LeSerie(t.GetSerie(kDeducoes[i]), dados, kColDeducaoPO + 13 * int(i), AdmiteDeducao(codigo, kDeducoes[i]) && !empresa,
            semDecimo);
  LeSerie(t.GetSerie(Serie::kRetido), dados, kColRetido, true, semDecimo);
  // Statement reads take moléstia amounts only for a line whose IN_MOLESTIA is "S". Navigation and
  // process reads always take them.
  LeSerie(t.GetSerie(Serie::kMolestia), dados, kColMolestia, leitura != Leitura::Linha || molestia == u"S", false);

  // Child values: 1 in their own table, 2 in this row.
  const int temJudicial = campo(kCampoTemJudicial).inteiro();
  // Statement reads skip judicial values for codes without sub judice. The other reads take
  // whatever is stored.
  const bool leJudicial = leitura != Leitura::Linha || codigo.GetSubJudice();
  if (leJudicial && temJudicial == 1) {
    // Flag 1 sends the read to JUDICIAIS. In statement reads the income there is taken only when
    // the code admits it.
    CarregaJudiciais(linha, leitura == Leitura::Linha);
  } else if (leJudicial && temJudicial == 2) {
    try {
      CarregaJudiciaisDaLinha(linha, dados);
    } catch (const bd::ErroBanco& e) {
      // A row that cannot be read leaves the values cleared, as a line without them.
      qWarning("valores judiciais da linha %d ilegíveis: %s", chave, e.what());
      linha.GetSubJudice().ZeraValores();
      linha.GetCompensacao().ZeraValores();
    }
  } else {
    linha.GetSubJudice().ZeraValores();
    linha.GetCompensacao().ZeraValores();
  }
  const int temIsento = campo(kCampoTemIsento).inteiro();
  // Exempt values are read only for a code that admits them. Otherwise they are zeroed, whatever
  // the row holds.
  if (codigo.GetAdmiteIsentos() && temIsento == 1)
    CarregaIsentos(linha);
  else if (codigo.GetAdmiteIsentos() && temIsento == 2)
    CarregaIsentosDaLinha(linha, dados);
  else
    linha.GetIsentos().ZeraValores();
}

namespace {

// The judicial values from their first column: a JUDICIAIS row (column 2) or a row of lines
// (column 119). The income of a row of lines is read under the same condition as the rest.
void LeJudiciais(TTolvItem& linha, const bd::Consulta& dados, int base, bool rendimentoCondicional) {
  // Every series except the total deduction and the deposits is read only when the code admits sub
  // judice and the beneficiary is not a company. The two that are read regardless still drop their
  // thirteenth month as the code says.
  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  const bool semDecimo = !codigo.GetDecimoTerceiro();
  const bool admite = codigo.GetSubJudice() && !EhEmpresa(linha);
  TSubJudice& s = linha.GetSubJudice();
  TCompensacao& c = linha.GetCompensacao();
  // With `rendimentoCondicional` false, the income is read whatever the code says.
  // CarregaJudiciaisDaLinha always passes true.
  LeSerie(s.GetSerie(Serie::kRendimento), dados, base + kJudRendimento, !rendimentoCondicional || admite, semDecimo);
  LeSerie(s.GetSerie(Serie::kDeducao), dados, base + kJudDeducao, true, false);
  for (size_t i = 0; i < kDeducoes.size(); ++i)
    LeSerie(s.GetSerie(kDeducoes[i]), dados, base + kJudDeducaoPO + 13 * int(i),
            admite && AdmiteDeducao(codigo, kDeducoes[i]), semDecimo);
  LeSerie(s.GetSerie(Serie::kRetido), dados, base + kJudRetido, admite, semDecimo);
  LeSerie(s.GetDepositos(), dados, base + kJudDeposito, true, semDecimo);
  LeSerie(c.GetSerieAnoAtual(), dados, base + kJudAnoAtual, admite, semDecimo);
  LeSerie(c.GetSerieAnoAnterior(), dados, base + kJudAnoAnterior, admite, semDecimo);
}

// The exempt values from their first column: an ISENTOS row (column 2) or a row of lines (249).
void LeIsentos(TTolvItem& linha, const bd::Consulta& dados, int base) {
  TRendimentosIsentos& isentos = linha.GetIsentos();
  // The six monthly series in order, thirteen columns apart from `base`. The annual fields follow
  // at offsets 78 to 81.
  for (int serie = 0; serie < TRendimentosIsentos::kSeries; ++serie)
    LeSerie(isentos.GetSerie(TRendimentosIsentos::Serie(serie)), dados, base + 13 * serie, true, false);
  isentos.GetAnualOutros().SetValorMonetario(Le(dados, base + kIseOutros));
  isentos.GetAnualEspecificarOutros().SetValor(dados.campo(base + kIseDescricao).texto());
  isentos.GetAnualLucrosDiv96().SetValorMonetario(Le(dados, base + kIseLucros));
  isentos.GetAnualTitularSocio().SetValorMonetario(Le(dados, base + kIseTitular));
}

}  // namespace

void TColecaoTolvItem::CarregaJudiciais(TTolvItem& linha, bool rendimentoCondicional) {
  // Cleared first, so a line whose JUDICIAIS row is missing ends with zeros rather than the
  // previous line's values.
  linha.GetSubJudice().ZeraValores();
  linha.GetCompensacao().ZeraValores();
  bd::Consulta& q = *m_judiciais;
  q.fecha();
  q.param(QStringLiteral("E_TOLV_ITEM_DK"), linha.GetTolvItemDK().toInt());
  // Only the first row for the key is read. The query is closed again afterwards, so the prepared
  // statement is ready for the next line.
  if (AbreDataSet(q) && !q.eof()) LeJudiciais(linha, q, kColFilhos, rendimentoCondicional);
  q.fecha();
}

void TColecaoTolvItem::CarregaJudiciaisDaLinha(TTolvItem& linha, bd::Consulta& dados) {
  linha.GetSubJudice().ZeraValores();
  linha.GetCompensacao().ZeraValores();
  LeJudiciais(linha, dados, kColJudiciais, true);
}

void TColecaoTolvItem::CarregaIsentos(TTolvItem& linha) {
  linha.GetIsentos().ZeraValores();
  bd::Consulta& q = *m_isentos;
  q.fecha();
  q.param(QStringLiteral("E_TOLV_ITEM_DK"), linha.GetTolvItemDK().toInt());
  // Unlike LeLinha's branch, this read checks again that the code admits exempt values, so a line
  // with a stored ISENTOS row and a code without them stays zeroed.
  if (AbreDataSet(q) && !q.eof() && linha.GetCodigoRetencao().GetAdmiteIsentos()) LeIsentos(linha, q, kColFilhos);
  q.fecha();
}

void TColecaoTolvItem::CarregaIsentosDaLinha(TTolvItem& linha, bd::Consulta& dados) {
  linha.GetIsentos().ZeraValores();
  LeIsentos(linha, dados, kColIsentos);
}

// ---------------------------------------------------------------------------------------------
// Lookup

bool TColecaoTolvItem::Localiza(TTolvItem& linha) {
  if (!m_pronta) return false;
  // The lookup query of the current mode (see SetModoLista). Without one, nothing can be located.
  bd::Consulta* busca = m_modoLista ? m_navegacao[NavegacaoJanelas::kPrimeira].get() : &m_consultaLista;
  if (!busca) return false;
  busca->fecha();
  const int chave = linha.GetTolvItemDK().toInt();
  const TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  // A line without a positive key is searched by its identity, since the procedure gets a null
  // key.
  busca->param(kNumReg, chave > 0 ? bd::Dado(chave) : bd::Dado());
  busca->param(QStringLiteral("TRIB_TRIBU_IN"), linha.GetCodigoRetencao().GetCodigo().trimmed());
  busca->param(QStringLiteral("E_IN_PF_PJ_IN"), QString::number(beneficiario.GetTipo()));
  busca->param(QStringLiteral("E_NR_PF_PJ_IN"), beneficiario.GetBase());
  busca->param(QStringLiteral("E_PROCESSO_IN"), linha.GetProcesso().GetValor());
  busca->param(QStringLiteral("E_VARA_IN"), linha.GetVara().GetValor());
  busca->param(QStringLiteral("E_MUNICIPIO_IN"), linha.GetMunicipio().GetValor());
  // AbreConsulta sets the source parameter, which the lines above leave out, and in window mode
  // fetches every row.
  AbreConsulta(*busca);
  m_janelas.Esquece(*busca);
  if (!TemLinhas(*busca)) return false;
  // A positive key means the line itself was found. A row without one only carries what the other
  // lines of the source say about the beneficiary, and the answer stays false.
  if (busca->campo(kChave).inteiro() > 0) return true;
  if (m_interativo && linha.GetBeneficiario().GetNome().GetValor().isEmpty()) {
    // A new line of a beneficiary the declaration knows: what the other lines say of it.
    linha.GetBeneficiario().GetNome().SetNomeComErro(busca->campo(QStringLiteral("NM_NM_EMPR")).texto());
    const QString processo = busca->campo(QStringLiteral("E_PROCESSO")).texto();
    const QString vara = busca->campo(QStringLiteral("E_VARA")).texto();
    const QString municipio = busca->campo(QStringLiteral("E_MUNICIPIO")).texto();
    // The process, court and municipality are taken only as a set, and only when the other lines
    // give at least one of them, so a new line's own entries are not wiped by three empty texts.
    if (!processo.isEmpty() || !vara.isEmpty() || !municipio.isEmpty()) {
      linha.GetProcesso().SetValor(processo);
      linha.GetVara().SetValor(vara);
      linha.GetMunicipio().SetValor(municipio);
    }
    linha.GetInMolestia().SetValor(busca->campo(QStringLiteral("IN_MOLESTIA")).texto());
    linha.GetDataLaudo().SetValor(TextoData(busca->campo(QStringLiteral("DATA_LAUDO"))));
  }
  return false;
}

bool TColecaoTolvItem::Busca(TTolvItem& linha) {
  // Localiza already opened the lookup on the line's row, so the load below reads that row.
  if (!Localiza(linha)) return false;
  bd::Consulta& busca = m_modoLista ? *m_navegacao[NavegacaoJanelas::kPrimeira] : m_consultaLista;
  CarregaObjeto(linha, busca);
  if (m_interativo) {
    // A line reached by lookup is both the first and the last as far as the navigation flags know.
    // In window mode it also becomes the current query, which CarregaAtual and the saves then
    // read.
    m_noInicio = m_noFim = Vazia();
    if (!m_modoLista) m_consultaAtual = &busca;
  }
  return true;
}

bool TColecaoTolvItem::ExisteOutraLinha(TTolvItem& linha) { return LinhaComIdentidade(linha) > 0; }

bool TColecaoTolvItem::RegravaCodigo(const QString& codigo, const Progresso& progresso) {
  // The source key must be present and numeric, because the statements below bind it as an
  // integer.
  if (!m_gravacao || m_anexo->GetFonteDK().isEmpty()) return false;
  bool ok = false;
  const int fonte = m_anexo->GetFonteDK().toInt(&ok);
  if (!ok) return false;
  // What was saved before stays saved (committed here); from here on nothing is committed until
  // every line carries the new code.
  IniciaTransacao();
  bd::Transacao& transacao = *GetTransacao();
  {
    // All the source's lines will share the new code, so two lines of one beneficiary with the
    // same process, court and municipality would become duplicates. The first such beneficiary
    // refuses the change before any line is touched.
    bd::Consulta repetida(transacao,
                          QStringLiteral("SELECT FIRST 1 E_IN_PF_PJ, E_NR_PF_PJ FROM TOLV_ITENS WHERE E_FONTE_DK = :F "
                                         "GROUP BY E_IN_PF_PJ, E_NR_PF_PJ, E_PROCESSO, E_VARA, E_MUNICIPIO "
                                         "HAVING COUNT(*) > 1"));
    repetida.param(QStringLiteral("F"), fonte);
    if (!AbreDataSet(repetida)) return false;
    if (!repetida.eof()) {
      const QString base = repetida.campo(QStringLiteral("E_NR_PF_PJ")).texto().trimmed();
      // The message shows the formatted number, built from the stored base plus its computed check
      // digits, followed by the code after a semicolon.
      const QString numero = TNiContribuinte::FormataNi(base + TNiContribuinte::CalculaDVNi(base));
      throw EColecaoError::CreateCompleto(Mensagens::kBeneficiarioJaNoCodigo, numero + u';' + codigo, 1, TErro::kBotaoOk, 0);
    }
  }
  // The keys are collected first and the update runs key by key afterwards, so the update never
  // runs under an open cursor over the same table.
  std::vector<int> chaves;
  {
    bd::Consulta lista(transacao, QStringLiteral("SELECT TOLV_ITEM_DK FROM TOLV_ITENS WHERE E_FONTE_DK = :F "
                                                 "ORDER BY TOLV_ITEM_DK"));
    lista.param(QStringLiteral("F"), fonte);
    if (!AbreDataSet(lista)) return false;
    for (; !lista.eof(); lista.proximo()) chaves.push_back(lista.campo(1).inteiro());
  }
  const int total = int(chaves.size());
  bd::Consulta muda(transacao, QStringLiteral("UPDATE TOLV_ITENS SET TRIB_TRIBU = :C WHERE TOLV_ITEM_DK = :K"));
  muda.prepara();
  muda.param(QStringLiteral("C"), codigo.trimmed());
  // The caller is asked once before the first update, so a refusal there changes nothing.
  if (progresso && !progresso(0, total)) {
    DesfazTransacaoRetendo();
    return false;
  }
  for (int i = 0; i < total; ++i) {
    muda.param(QStringLiteral("K"), chaves[size_t(i)]);
    if (!ExecutaConsulta(muda)) return false;
    // A few hundred lines between two reports keep the window alive without slowing the work.
    if (progresso && ((i + 1) % 256 == 0 || i + 1 == total) && !progresso(i + 1, total)) {
      DesfazTransacaoRetendo();
      return false;
    }
  }
  ConfirmaTransacaoRetendo();
  // The first and last windows no longer match the stored lines after the update.
  m_janelas.FechaExtremos();
  return true;
}

int TColecaoTolvItem::LinhaComIdentidade(TTolvItem& linha) {
  // Batch collections and unprepared ones give 0, which ExisteOutraLinha reads as "no other line".
  if (!m_interativo || !m_pronta) return 0;
  bd::Consulta busca(*GetTransacao(), kBusca + kOrdemChave, bd::Consulta::Modo::Sequencial);
  const TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  busca.param(kNumReg, bd::Dado());
  busca.param(kFonte, m_anexo->GetFonteDK().toInt());
  busca.param(QStringLiteral("TRIB_TRIBU_IN"), linha.GetCodigoRetencao().GetCodigo().trimmed());
  busca.param(QStringLiteral("E_IN_PF_PJ_IN"), QString::number(beneficiario.GetTipo()));
  busca.param(QStringLiteral("E_NR_PF_PJ_IN"), beneficiario.GetBase());
  // The process, municipality and court are searched as empty, so the identity checked is the code
  // plus the beneficiary within this source.
  for (const char* texto : {"E_PROCESSO_IN", "E_MUNICIPIO_IN", "E_VARA_IN"}) busca.param(QString::fromLatin1(texto), QString());
  if (!AbreDataSet(busca) || busca.eof()) return 0;
  // A non-positive key, which stands for the "beneficiary known" row of the lookup, reads as 0.
  return std::max(busca.campo(kChave).inteiro(), 0);
}

// ---------------------------------------------------------------------------------------------
// Browsing

NavegacaoJanelas::Ligacao TColecaoTolvItem::LigacaoJanelas() {
  NavegacaoJanelas::Ligacao l;
  l.abre = [this](bd::Consulta& consulta) { AbreConsulta(consulta); };
  l.posiciona = [this](bd::Consulta& janela, NavegacaoJanelas::Janela qual, const bd::Consulta* atual) {
    // The first and last windows take only the source, which every opening sets.
    if (qual == NavegacaoJanelas::kAnterior || qual == NavegacaoJanelas::kProxima)
      janela.param(kNumReg, ChaveDaPosicao(atual));
  };
  // There is no position when no key was ever loaded and the current query holds no row.
  l.semPosicao = [this] { return m_chaveAtual == -1 && !AtualTemLinhas(); };
  l.total = [this] { return m_total; };
  return l;
}

int TColecaoTolvItem::ChaveDaPosicao(const bd::Consulta* consulta) const {
  // Only a query that is open, has rows and stands on one (a position greater than 0) gives its
  // row's key.
  if (consulta && TemLinhas(*consulta) && consulta->posicao() > 0) return consulta->campo(kChave).inteiro();
  return m_chaveAtual;
}

bool TColecaoTolvItem::AbreBusca(int chave) {
  m_consultaLista.param(kNumReg, chave);
  AbreConsulta(m_consultaLista);
  m_janelas.Esquece(m_consultaLista);
  return TemLinhas(m_consultaLista);
}

void TColecaoTolvItem::Primeiro() {
  // List mode restarts by opening the list again. The sequential list cannot go back to its start
  // any other way.
  if (m_modoLista) {
    AbreConsulta(m_consultaLista);
    m_consultaAtual = &m_consultaLista;
    return;
  }
  if (m_pronta) m_janelas.Primeiro();
}

void TColecaoTolvItem::Ultimo() {
  if (m_modoLista) {
    while (m_consultaLista.aberta() && !m_consultaLista.eof()) m_consultaLista.proximo();
    return;
  }
  if (m_pronta) m_janelas.Ultimo();
}

void TColecaoTolvItem::Anterior() {
  // List mode has no way back. Anterior does nothing there, and CarregaAnterior reads whatever the
  // list stands on.
  if (!m_modoLista && m_pronta) m_janelas.Anterior();
}

void TColecaoTolvItem::Proximo() {
  if (m_modoLista) {
    if (!m_consultaLista.aberta()) return;
    m_consultaLista.proximo();
    // A long read does not keep one transaction context for ever.
    if (m_contador <= g_intervaloConfirmacao) {
      ++m_contador;
    } else {
      m_contador = 0;
      ConfirmaTransacaoRetendo();
    }
    return;
  }
  if (m_pronta) m_janelas.Proximo();
}

void TColecaoTolvItem::Reposiciona() {
  // A current query with rows needs nothing. Otherwise the lookup is opened again on the last key
  // known and becomes the current query if it finds the row.
  if (AtualTemLinhas()) return;
  m_consultaLista.fecha();
  if (AbreBusca(m_chaveAtual)) {
    m_consultaLista.primeiro();
    m_consultaAtual = &m_consultaLista;
  }
}

std::function<void(bd::Consulta&)> TColecaoTolvItem::Carregador(TTolvItem& linha) {
  return [this, &linha](bd::Consulta& dados) { CarregaObjeto(linha, dados); };
}

bool TColecaoTolvItem::CarregaPrimeiro(TTolvItem& linha) {
  Primeiro();
  if (m_modoLista) {
    // A walk over the list: its first row says whether there is anything, with no count of
    // every line.
    const bool vazia = !TemLinhas(m_consultaLista);
    // The "has lines" answer is recorded only while the total is unknown (-1). A known total
    // already answers it.
    if (m_total == -1) m_temLinhas = vazia ? 0 : 1;
    // Loaded even when the list is empty, so that CarregaObjeto clears the line.
    CarregaObjeto(linha, m_consultaLista);
    m_noInicio = true;
    m_noFim = vazia;
    return vazia;
  }
  bd::Consulta& dados = *m_consultaAtual;
  // On an empty collection CarregaObjeto clears the line. On a current query without rows, in a
  // collection that is not empty, the line is left as it was.
  if (TemLinhas(dados) || Vazia()) CarregaObjeto(linha, dados);
  m_noInicio = true;
  m_noFim = Vazia();
  return Vazia();
}

bool TColecaoTolvItem::CarregaAnterior(TTolvItem& linha) {
  if (!m_modoLista) Anterior();
  // CarregaVoltando and CarregaAvancando set the position flags. Carregador gives them the same
  // load as every other move.
  return CarregaVoltando(Carregador(linha));
}

bool TColecaoTolvItem::CarregaProximo(TTolvItem& linha) {
  Proximo();
  return CarregaAvancando(Carregador(linha));
}

bool TColecaoTolvItem::CarregaUltimo(TTolvItem& linha) {
  Ultimo();
  // As CarregaPrimeiro does: the line is loaded from the current rows, or cleared on an empty
  // collection.
  if (AtualTemLinhas() || Vazia()) CarregaObjeto(linha, *m_consultaAtual);
  m_noFim = true;
  m_noInicio = Vazia();
  return Vazia();
}

void TColecaoTolvItem::CarregaAtual(TTolvItem& linha) {
  if (m_modoLista) {
    // List mode reads the row the list stands on, with no repositioning.
    if (TemLinhas(m_consultaLista)) CarregaObjeto(linha, m_consultaLista);
    return;
  }
  Reposiciona();
  if (AtualTemLinhas()) CarregaObjeto(linha, *m_consultaAtual);
}

// ---------------------------------------------------------------------------------------------
// Counts

namespace {

int Conta(TColecao& colecao, bd::Consulta& consulta) {
  // Gives 0 when the count cannot be opened or returns no row.
  if (!colecao.AbreDataSet(consulta) || consulta.eof()) return 0;
  return consulta.campo(QStringLiteral("Total")).inteiro();
}

}  // namespace

int TColecaoTolvItem::TotalItens() {
  if (!m_pronta) return 0;
  // Counts every line of the database, of every source, not only this collection's source.
  bd::Consulta total(*GetTransacao(), QStringLiteral("Select count(*) As Total from TOLV_ITENS"));
  return Conta(*this, total);
}

int TColecaoTolvItem::TotalBeneficiarios(const QString& fonte) {
  if (!m_pronta) return 0;
  // Asked at every switch of owner and every move: prepared once.
  if (!m_totalBeneficiarios) m_totalBeneficiarios = std::make_unique<bd::Consulta>(bd::Consulta::Modo::Sequencial);
  bd::Consulta& total = *m_totalBeneficiarios;
  DefineNaTransacao(total, *GetTransacao(), SqlTotalBeneficiarios());
  total.param(QStringLiteral("ID_FONTE"), fonte.toInt());
  const int n = Conta(*this, total);
  // Closed after reading, so the next owner's count starts from a closed query.
  total.fecha();
  return n;
}

int TColecaoTolvItem::PosicaoItem(const QString& fonte, const QString& item) {
  if (!m_pronta) return 0;
  const int chave = item.toInt();
  // The item is the row in view only when it is of this source, in window mode, with the current
  // query standing on a row with the same key.
  const bool atual = fonte == m_anexo->GetFonteDK() && !m_modoLista && AtualTemLinhas() &&
                     m_consultaAtual->posicao() > 0 && m_consultaAtual->campo(kChave).inteiro() == chave;
  // When the windows already know the position of the row in view, no count runs.
  if (atual && m_janelas.PosicaoAtual() > 0) return m_janelas.PosicaoAtual();
  // The position in key order, counted from 1: with keys 3, 7 and 12, the item with key 12 stands
  // at 3.
  bd::Consulta total(*GetTransacao(), QStringLiteral("SELECT COUNT(*) As Total FROM TOLV_ITENS\n"
                                                      "WHERE (E_FONTE_DK = :ID_FONTE) AND (TOLV_ITEM_DK <= :ID_ITEM)\n"
                                                      "PLAN (TOLV_ITENS INDEX (PK_TOLV_ITENS))"));
  total.param(QStringLiteral("ID_FONTE"), fonte.toInt());
  total.param(QStringLiteral("ID_ITEM"), chave);
  const int posicao = Conta(*this, total);
  // The window that holds the line now knows where it stands: the next moves are not counted.
  if (atual && posicao > 0) m_janelas.ConhecePosicao(posicao);
  return posicao;
}

void TColecaoTolvItem::CarregaComprovante(const TBeneficiarioTolv& beneficiario,
                                          const std::function<void(TTolvItem&)>& adiciona) {
  if (!m_pronta) return;
  // Lines are built on the beneficiary's own declaration when it has one, otherwise on this
  // collection's declaration.
  TTolv& declaracao = beneficiario.GetDeclaracao() ? *beneficiario.GetDeclaracao() : *m_declaracao;
  if (m_ordenada) {
    // A walk over every beneficiary: building a line costs more than reading one, so one line
    // serves the whole walk, as it serves every row of a statement.
    if (!m_linhaOrdenada || m_declaracaoOrdenada != &declaracao) {
      m_linhaOrdenada = std::make_unique<TTolvItem>(declaracao, declaracao);
      m_declaracaoOrdenada = &declaracao;
    }
    TTolvItem& linha = *m_linhaOrdenada;
    const QString tipo = QString::number(beneficiario.GetTipo());
    // `adiciona` receives the same line object for every row, refilled each time, so it must copy
    // whatever it keeps. The unordered path below does the same with its local line.
    m_ordenada->ParaCada(tipo, beneficiario.GetBase(), [&](bd::Consulta& q) {
      CarregaLinha(linha, q);
      adiciona(linha);
    });
    return;
  }
  TTolvItem linha(declaracao, declaracao);
  bd::Consulta& q = *m_beneficiario;
  // The prepared beneficiary query reads every line of the beneficiary, of every source, ordered
  // by source and key.
  q.fecha();
  q.param(QStringLiteral("E_IN_PF_PJ_IN"), QString::number(beneficiario.GetTipo()));
  q.param(QStringLiteral("E_NR_PF_PJ_IN"), beneficiario.GetBase());
  if (AbreDataSet(q)) {
    for (; !q.eof(); q.proximo()) {
      CarregaLinha(linha, q);
      adiciona(linha);
    }
  }
  q.fecha();
}

void TColecaoTolvItem::SetLeituraOrdenada(bool ordenada) {
  // Turning the ordered read off drops the walker and its shared line. The next ordered read then
  // builds both again.
  if (!ordenada) {
    m_ordenada.reset();
    m_linhaOrdenada.reset();
    m_declaracaoOrdenada = nullptr;
    return;
  }
  // Turning it on does nothing when the collection is unprepared or the walker already exists, so
  // repeated calls keep the walk's position.
  if (!m_pronta || m_ordenada) return;
  m_ordenada = std::make_unique<LeituraPorBeneficiario>(QStringLiteral("E_IN_PF_PJ"), QStringLiteral("E_NR_PF_PJ"));
  m_ordenada->Consulta().defineTransacao(GetTransacao());
  m_ordenada->Consulta().defineSql(kLinhasEmOrdem);
  m_ordenada->Consulta().prepara();
}

// ---------------------------------------------------------------------------------------------
// Saving

void TColecaoTolvItem::DefineParametrosLinha(TTolvItem& linha) {
  bd::Procedimento& p = *m_procedimento;
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  p.param(QStringLiteral("E_FONTE_DK"), m_anexo->GetFonteDK());
  p.param(QStringLiteral("TRIB_TRIBU"), codigo.GetCodigo().trimmed());
  p.param(QStringLiteral("E_IN_PF_PJ"), QString::number(beneficiario.GetTipo()));
  p.param(QStringLiteral("E_NR_PF_PJ"), beneficiario.GetBase());
  p.param(QStringLiteral("NM_NM_EMPR"), beneficiario.GetNome().GetValor());
  p.param(QStringLiteral("E_PROCESSO"), linha.GetProcesso().GetValor());
  p.param(QStringLiteral("E_VARA"), linha.GetVara().GetValor());
  p.param(QStringLiteral("E_MUNICIPIO"), linha.GetMunicipio().GetValor());
  // The code's rules decide what is stored: its row is read again.
  if (codigo.GetAno().isEmpty()) codigo.SetAno(m_declaracao->GetAnoCalendario());
  if (codigo.GetAnexo().isEmpty()) codigo.SetAnexo(m_textoAnexo);
  m_codigos->BuscaCodigo(codigo);
  p.param(QStringLiteral("IN_MOLESTIA"), linha.GetInMolestia().GetValor());
  // The flag comes from the declaration, not from the line: every save writes the declaration's
  // current setting.
  p.param(QStringLiteral("DEDUCAO_ESPECIALIZADA"),
          m_declaracao->GetPossuiDeducoes() ? QStringLiteral("T") : QStringLiteral("F"));

  // What the code does not admit is zeroed in the line and stored as 0; the total deduction is
  // the sum of its four kinds.
  const bool semDecimo = !codigo.GetDecimoTerceiro();
  const bool empresa = EhEmpresa(linha);
  TRendimentosTributaveis& t = linha.GetTributaveis();
  for (int mes = 1; mes <= kMeses; ++mes) {
    // Only the thirteenth month of a code without a thirteenth salary is barred. It loses its
    // income, all four deduction kinds, the total and the retido.
    const bool decimo = semDecimo && mes == kMeses;
    if (decimo) t.GetRendimento(mes).SetValorMonetario(Valor());
    Valor soma;
    for (Serie deducao : kDeducoes) {
      TMonetario& valor = t.GetSerie(deducao).Mes(mes);
      // Barred kinds are zeroed in the line itself as well as in what is stored. Example: PO 100,
      // PP 50, a barred DP 30 and PA 0 store a total deduction of 150, with DP cleared to 0.
      if (decimo || empresa || !AdmiteDeducao(codigo, deducao)) valor.SetValorMonetario(Valor());
      soma += valor.GetValorMonetario();
    }
    t.GetDeducao(mes).SetValorMonetario(soma);
    if (decimo) t.GetRetido(mes).SetValorMonetario(Valor());
    // Each month sends the eight groups to their parameters: column + 2, as
    // kDeslocamentoProcedimento says.
    for (size_t g = 0; g < kGruposLinha.size(); ++g)
      p.param(kColRendimento + 13 * int(g) + mes - 1 + kDeslocamentoProcedimento, Quantia(t.GetSerie(kGruposLinha[g]).Mes(mes)));
  }
}

uint8_t TColecaoTolvItem::Grava(TTolvItem& linha) {
  // Nothing is stored without the write procedures, or without the declaration's key, the source's
  // key, a code or a beneficiary number.
  if (!m_gravacao) return kNadaGravado;
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  if (m_declaracao->GetTolvDK().isEmpty() || linha.GetAnexo().GetFonteDK().isEmpty() ||
      linha.GetCodigoRetencao().GetCodigo().trimmed().isEmpty() || beneficiario.GetNiFormatado().isEmpty())
    return kNadaGravado;
  // A date that is not one refuses the save before anything changes.
  const QDate laudo = DataDoLaudo(linha.GetDataLaudo().GetValor());

  bd::Procedimento& p = *m_procedimento;
  p.param(QStringLiteral("ACAO"), int(linha.GetAcao()));
  // 0 during an import, 1 after one in a batch collection (see SetModoImportacao). Interactive
  // collections keep whatever was last set.
  p.param(QStringLiteral("CONTROLA_DUPLICATAS"), int(m_controleDuplicatas));
  // The previous beneficiary stays null unless the line's beneficiary changed since it was loaded.
  p.param(QStringLiteral("E_IN_PF_PJ_ANT"), bd::Dado());
  p.param(QStringLiteral("E_NR_PF_PJ_ANT"), bd::Dado());
  bool inclusao = true;
  // A batch save never looks the line up. The key goes as null and the procedure decides from its
  // action and CONTROLA_DUPLICATAS.
  if (!m_interativo) {
    LimpaArmazenada();
    p.param(kChave, bd::Dado());
  } else if (Localiza(linha)) {
    inclusao = false;
    // The stored row is read as a statement read into m_armazenada. That copy holds the amounts
    // the summaries and the sum check subtract.
    CarregaLinha(*m_armazenada, m_modoLista ? *m_navegacao[NavegacaoJanelas::kPrimeira] : m_consultaLista);
    m_armazenadaLimpa = false;
    const TTolvItem& carregada = *m_carregada;
    if (!carregada.GetTolvItemDK().isEmpty() && !MesmaIdentidade(linha, carregada)) {
      // The line takes a code and beneficiary of its own: another stored line may hold them.
      linha.CopiaPara(*m_verificacao);
      m_verificacao->SetTolvItemDK({});
      const int outra = LinhaComIdentidade(*m_verificacao);
      // A line is never a duplicate of itself.
      if (outra > 0 && !linha.GetTolvItemDK().isEmpty() && outra != linha.GetTolvItemDK().toInt())
        throw EColecaoError::CreateCompleto(
            Mensagens::kBeneficiarioJaNoCodigo,
            beneficiario.GetNiFormatado() + u';' + linha.GetCodigoRetencao().GetCodigo(), 1, TErro::kBotaoOk, 0);
    }
    // The key sent is the one of the stored row found by the lookup, which matters for a line
    // whose identity changed.
    p.param(kChave, m_armazenada->GetTolvItemDK().toInt());
    if (beneficiario.GetNiFormatado() != carregada.GetBeneficiario().GetNiFormatado()) {
      p.param(QStringLiteral("E_IN_PF_PJ_ANT"), QString::number(carregada.GetBeneficiario().GetTipo()));
      p.param(QStringLiteral("E_NR_PF_PJ_ANT"), carregada.GetBeneficiario().GetBase());
    }
  } else {
    LimpaArmazenada();
    p.param(kChave, bd::Dado());
    linha.CopiaPara(*m_carregada);
  }
  DefineParametrosLinha(linha);
  p.param(QStringLiteral("DATA_LAUDO"), laudo);

  // An interactive save starts a new transaction each time. A batch save starts one only when none
  // is active, so the batch stays in one transaction between commits.
  if (m_interativo || !GetTransacao()->ativa()) IniciaTransacao();
  // The sums are checked before the procedure runs, so an exceeded sum stores nothing.
  if (m_interativo) VerificaSomas(linha, inclusao);
  // Nothing ran (the index database is unusable): nothing was stored, and the line says so.
  if (!ExecutaProcedure(p)) return kNadaGravado;
  ++m_contador;
  // A batch now holds saves that Confirma has not yet closed. The destructor relies on this flag.
  if (!m_interativo) m_lotePendente = m_alterou = true;
  if (!m_modoLista) m_janelas.FechaExtremos();
  // The result is one of kIncluida, kAlterada, kSomada or another answer of the procedure. Only
  // the first three store child values and touch the summaries below.
  const int resultado = p.saida(QStringLiteral("RESULTADO")).inteiro();
  const bd::Campo saida = p.saida(QStringLiteral("TOLV_ITEM_DK_OUT"));
  // Without key only for a line the procedure refused outright.
  const int chave = saida.nulo() ? -1 : saida.inteiro();

  // Whatever the answer, the line and the collection stand on the stored line it names.
  if (resultado == kIncluida && m_total >= 0) ++m_total;
  if (resultado == kIncluida && m_temLinhas >= 0) m_temLinhas = 1;
  if (chave > 0) {
    // A new line takes the key it was stored under. A line that had a key keeps it.
    if (linha.GetTolvItemDK().isEmpty()) linha.SetTolvItemDK(QString::number(chave));
    m_chaveAtual = chave;
    // Only an interactive window whose current query is open shows the stored row at once.
    if (m_interativo && !m_modoLista && m_consultaAtual && m_consultaAtual->aberta()) AcompanhaGravacao(linha, inclusao);
  }
  TTolvItem& carregada = *m_carregada;
  linha.GetProcesso().CopiaPara(carregada.GetProcesso());
  linha.GetVara().CopiaPara(carregada.GetVara());
  linha.GetMunicipio().CopiaPara(carregada.GetMunicipio());
  const QString& nome = linha.GetBeneficiario().GetNome().GetValor();
  // When an interactive save changes the name of a beneficiary that had one, the loaded copy takes
  // the new name, moléstia and laudo, and the transaction is committed at once.
  if (m_interativo && !carregada.GetBeneficiario().GetNome().GetValor().isEmpty() &&
      nome != carregada.GetBeneficiario().GetNome().GetValor()) {
    carregada.GetBeneficiario().GetNome().SetNomeComErro(nome);
    linha.GetInMolestia().CopiaPara(carregada.GetInMolestia());
    linha.GetDataLaudo().CopiaPara(carregada.GetDataLaudo());
    ConfirmaTransacao();
  }

  if (resultado == kIncluida || resultado == kAlterada || resultado == kSomada) {
    // The text of the calendar year is compared, which for four-digit years gives the same answer
    // as comparing numbers.
    if (m_declaracao->GetAnoCalendario() >= u"2000") {
      const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
      const bool judiciaisAlterados = linha.GetCompensacao().GetModificado() || linha.GetSubJudice().GetModificado();
      // With the identity unchanged, a child row is rewritten only when the code admits it and its
      // values changed.
      if (MesmaIdentidade(linha, carregada)) {
        if (codigo.GetSubJudice() && judiciaisAlterados) GravaJudiciais(linha, JudiciaisZerados(linha));
        if (codigo.GetAdmiteIsentos() && linha.GetIsentos().GetModificado()) GravaIsentos(linha, false);
      } else {
        // With a new code or beneficiary, the judicial values of a code without sub judice, or of
        // a company beneficiary, are cleared and their row deleted.
        if (!codigo.GetSubJudice() || EhEmpresa(linha)) {
          linha.GetCompensacao().ZeraValores();
          linha.GetSubJudice().ZeraValores();
          linha.GetCompensacao().SetModificado(true);
          linha.GetSubJudice().SetModificado(true);
          GravaJudiciais(linha, true);
        } else if (judiciaisAlterados) {
          GravaJudiciais(linha, JudiciaisZerados(linha));
        }
        // Exempt values that the new code does not admit are cleared and their row deleted.
        // Admitted ones are stored only when changed.
        if (!codigo.GetAdmiteIsentos()) {
          linha.GetIsentos().ZeraValores();
          GravaIsentos(linha, true);
        } else if (linha.GetIsentos().GetModificado()) {
          GravaIsentos(linha, false);
        }
      }
    }

    TResumo& resumo = m_anexo->GetResumo();
    if (m_interativo) {
      // In interactive saves the summaries move from the stored row's amounts to the line's, but
      // only while they are valid. The loaded copy then takes the saved line.
      if (resumo.GetOk()) AtualizaResumos(*m_armazenada, linha, false);
      linha.CopiaPara(carregada);
      linha.SetModificado(false);
    } else if (resumo.GetOk()) {
      // A batch replacement does not know the replaced amounts, because m_armazenada was cleared.
      // The summaries are marked invalid and stored that way.
      if (resultado == kAlterada) {
        // The replaced amounts are not known here: the totals wait for a recalculation.
        resumo.SetOk(0);
        m_declaracao->GetResumoGeral().SetOk(0);
        m_declaracao->GetColecaoResumo().GravaResumo(resumo);
      } else {
        // A batch inclusion or sum adds the line to the summaries, measured against the cleared
        // stored line.
        AtualizaResumos(*m_armazenada, linha, resultado == kSomada);
      }
    }
  }
  // Commits and stores the summary as ConfirmaGravacao decides: every time when interactive, by
  // counter in a batch.
  ConfirmaGravacao();
  return uint8_t(resultado);
}

namespace {

SomasDeclaracao::Linha SeriesDa(TTolvItem& linha) {
  return {linha.GetTributaveis(), linha.GetSubJudice(), linha.GetCompensacao(), linha.GetIsentos()};
}

// The CPF of a person beneficiary's line as a number; 0 for any other.
uint32_t CpfDa(const TTolvItem& linha) {
  const TBeneficiarioTolv& b = linha.GetBeneficiario();
  // Only a person beneficiary (kind 1) has a CPF here. Companies and process numbers give 0, which
  // excludes them from the per-person checks of VerificaSomas.
  return b.GetTipo() == 1 ? SomasDeclaracao::NumeroCpf(b.GetBase()) : 0;
}

}  // namespace

SecaoLinha TColecaoTolvItem::SecaoDe(int fonte) {
  // Source 1 is the declarant's section without a query. Other sources are read once and then
  // answered from m_secoes.
  if (fonte == 1) return SecaoLinha::kDeclarante;
  if (const auto it = m_secoes.find(fonte); it != m_secoes.end()) return it->second;
  if (!m_tipoFonte) {
    m_tipoFonte = std::make_unique<bd::Consulta>(bd::Consulta::Modo::Sequencial);
    // The source-kind query is made on first use on this collection's transaction, and kept for
    // the sources that follow.
    DefineNaTransacao(*m_tipoFonte, *GetTransacao(), kTipoFonte);
  }
  bd::Consulta& tipo = *m_tipoFonte;
  tipo.fecha();
  tipo.param(kFonte, fonte);
  // A source without its row reads as a fund's, as the stored boxes' sums read it.
  if (!AbreDataSet(tipo)) return SecaoLinha::kFundo;
  // A source without its row, or with a null kind, is judged as kind 0.
  const SecaoLinha secao = SecaoDaFonte(false, tipo.eof() || tipo.campo(1).nulo() ? 0 : tipo.campo(1).inteiro());
  tipo.fecha();
  return m_secoes.emplace(fonte, secao).first->second;
}

QString TColecaoTolvItem::RegimeDa(const TTolvItem& linha) {
  // The regime of the line's code in the declaration's year, under the section of this
  // collection's source.
  return m_codigos->Regime(linha.GetCodigoRetencao().GetCodigo().trimmed(), m_declaracao->GetAnoCalendario(),
                           SecaoDe(m_anexo->GetFonteDK().toInt()));
}

void TColecaoTolvItem::VerificaSomas(TTolvItem& linha, bool inclusao) {
  using S = SomasDeclaracao;
  // The line's contribution to each declaration-wide sum, and, for a person, to the boxes of that
  // person's statement.
  S::Parcelas parcelas = S::DaLinha(SeriesDa(linha));
  // The line and its stored self, of the owner's section, each by its own code.
  const auto quadrosDa = [this](TTolvItem& l) {
    return CpfDa(l) == 0 ? S::ParcelasQuadros{} : S::Quadros(RegimeDa(l), S::ValoresDaLinha(SeriesDa(l)));
  };
  S::ParcelasQuadros quadros = quadrosDa(linha);
  const uint32_t cpf = CpfDa(linha);
  // A line that replaces its stored self adds only the difference.
  if (!inclusao && linha.GetAcao() != TTolvItem::kSoma) {
    const S::Parcelas antes = S::DaLinha(SeriesDa(*m_armazenada));
    for (size_t s = 0; s < parcelas.size(); ++s) parcelas[s] -= antes[s];
    // The statement boxes are reduced by the stored line only when it belongs to the same person.
    // A line moved to another CPF adds its whole amounts to the new person.
    if (cpf != 0 && CpfDa(*m_armazenada) == cpf) {
      const S::ParcelasQuadros quadrosAntes = quadrosDa(*m_armazenada);
      for (size_t q = 0; q < quadros.size(); ++q) quadros[q] -= quadrosAntes[q];
    }
  }
  // Only the sums the line raises are read: the rest cannot pass the limit through it. A part of
  // the person's statement it raises is held against the sums it draws from first.
  S::Quais quais{};
  bool alguma = false;
  // Only the sums the line raises (a part greater than 0) are read from the database.
  for (size_t s = 0; s < parcelas.size(); ++s) alguma |= quais[s] = parcelas[s] > 0;
  const bool deducoes = quadros[S::kQ3L2] > 0 || quadros[S::kQ3L3] > 0 || quadros[S::kQ3L4] > 0;
  const bool algumQuadro = deducoes || quadros[S::kQ3L5] > 0;
  // Raising boxes Q3L2 to Q3L4 also reads the deduction sums, and raising Q3L5 reads the retido
  // and compensation sums. Both are checked before the statement boxes.
  if (deducoes) quais[S::kDeducoes] = quais[S::kSuspensoDeducoes] = true;
  if (quadros[S::kQ3L5] > 0) quais[S::kRetido] = quais[S::kCompensacaoAno] = quais[S::kCompensacaoAnteriores] = true;
  // A line that raises nothing, or an index side already failed, skips the check and the save goes
  // on.
  if ((!alguma && !algumQuadro) || FalhasBanco::Indice()) return;
  S::Soma excedida = S::kSomas;
  S::Quadro quadro = S::kQuadros;
  try {
    // Excede gives the first sum the line would push over its limit, or kSomas when none.
    S somas = S::Le(*GetTransacao(), quais, true);
    excedida = somas.Excede(parcelas);
    if (excedida == S::kSomas && algumQuadro) {
      const QString ano = m_declaracao->GetAnoCalendario();
      // The statement boxes are read only when the sums pass and some box rises. They are then
      // read for this beneficiary, with each code's regime judged by its own section.
      somas.DefineLeituraQuadros([&](uint32_t) {
        return S::LeQuadros(*GetTransacao(), linha.GetBeneficiario().GetBase(), [&](const QString& codigo, SecaoLinha secao) {
          return m_codigos->Regime(codigo, ano, secao);
        });
      });
      quadro = somas.ExcedeQuadros(cpf, quadros);
    }
  } catch (const bd::ErroBanco& e) {
    // A database failure during the check becomes a failure of the declaration side, with the
    // opening's message.
    throw EFalhaBanco(FalhaAberturaConsulta(e.mensagem()), EFalhaBanco::Lado::Declaracao);
  }
  // The refusal names the exceeded sum. The declaration-wide sums are checked first, then the
  // statement boxes.
  if (excedida != S::kSomas)
    throw EColecaoError::CreateCompleto(Mensagens::kSomaDeclaracaoExcedida, S::Nome(excedida), 1, TErro::kBotaoOk, 0);
  if (quadro != S::kQuadros)
    throw EColecaoError::CreateCompleto(Mensagens::kSomaDeclaracaoExcedida, S::Nome(quadro), 1, TErro::kBotaoOk, 0);
}

void TColecaoTolvItem::LimpaArmazenada() {
  // A batch clears it before every save: once is enough while nothing fills it.
  if (m_armazenadaLimpa) return;
  m_armazenada->Limpa();
  m_armazenadaLimpa = true;
}

void TColecaoTolvItem::ConfirmaGravacao() {
  // A batch commits every 50,001 saves.
  if (!m_interativo && m_contador <= g_intervaloConfirmacao) return;
  m_contador = 0;
  ConfirmaTransacaoRetendo();
  // Each commit also stores the annex's summary while it is valid, so the stored totals follow the
  // committed lines.
  if (m_anexo->GetResumo().GetOk()) GravaResumoDoAnexo();
}

void TColecaoTolvItem::AtualizaResumos(TTolvItem& anterior, TTolvItem& nova, bool soma) {
  // The summary is told the key, the action, the deduction flag, the year and the series of each
  // side. The series are passed by pointer and read from the lines themselves.
  auto resumida = [this](TTolvItem& l, int acao) {
    TResumo::Linha r;
    r.chave = l.GetTolvItemDK();
    r.acao = acao;
    r.deducaoEspecializada = l.GetDeducaoEspecializada();
    r.anoCalendario = m_declaracao->GetAnoCalendario();
    r.tributaveis = &l.GetTributaveis();
    r.compensacao = &l.GetCompensacao();
    r.subJudice = &l.GetSubJudice();
    return r;
  };
  // The previous side is always taken as replaced. The new side is summed on kSomada, so its
  // amounts add to what is there.
  const TResumo::Linha a = resumida(anterior, TTolvItem::kSubstitui);
  const TResumo::Linha n = resumida(nova, soma ? TTolvItem::kSoma : TTolvItem::kSubstitui);
  m_anexo->GetResumo().AtualizaComItem(a, n);
  TResumo& geral = m_declaracao->GetResumoGeral();
  // When the annex's summary is the general one, it is updated once, not twice.
  if (&geral != &m_anexo->GetResumo()) geral.AtualizaComItem(a, n);
}

void TColecaoTolvItem::GravaResumoDoAnexo() { m_declaracao->GetColecaoResumo().GravaResumo(m_anexo->GetResumo()); }

bool TColecaoTolvItem::PosicionaNaVista(int chave) {
  bd::Consulta& q = *m_consultaAtual;
  // Only a cached window can move to a key. A sequential query, or one without rows, answers
  // false.
  if (!TemLinhas(q) || q.modo() != bd::Consulta::Modo::Cache) return false;
  // The row in view is checked before the search of the cache.
  if (q.posicao() > 0 && q.campo(kChave).inteiro() == chave) return true;
  return q.localiza(kChave, {chave});
}

void TColecaoTolvItem::AcompanhaGravacao(TTolvItem& linha, bool inclusao) {
  const int chave = m_chaveAtual;
  if (inclusao) {
    // A new line goes after the last row. It is appended in place when the last window is the
    // current one. Otherwise the last window is opened and must already show the line, or nothing
    // is shown.
    bd::Consulta& ultima = m_janelas.JanelaDe(NavegacaoJanelas::kUltima);
    if (m_consultaAtual == &ultima) {
      ultima.acrescenta();
    } else {
      Ultimo();
      if (!PosicionaNaVista(chave)) return;
    }
    m_noInicio = m_noFim = false;
  } else if (!PosicionaNaVista(chave)) {
    return;
  }
  // The row shows what was stored, without reading it again.
  bd::Consulta& q = *m_consultaAtual;
  // Column 1 takes the key. The named fields take the values just sent to the procedure, which
  // were already zeroed where the code barred them.
  q.campo(1).define(chave);
  for (const char* nome : {"E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ", "NM_NM_EMPR", "E_PROCESSO", "E_VARA",
                           "E_MUNICIPIO", "IN_MOLESTIA", "DATA_LAUDO"}) {
    const QString n = QString::fromLatin1(nome);
    q.campo(n).define(m_procedimento->valorParametro(n));
  }
  TRendimentosTributaveis& t = linha.GetTributaveis();
  // The amounts go to the same columns as in the full view (6 onwards), from the line as stored.
  for (size_t g = 0; g < kGruposLinha.size(); ++g)
    for (int mes = 1; mes <= kMeses; ++mes)
      q.campo(kColRendimento + 13 * int(g) + mes - 1).define(Quantia(t.GetSerie(kGruposLinha[g]).Mes(mes)));
}

bool TColecaoTolvItem::PreparaFilho(bd::Procedimento& p, TTolvItem& linha, bool exclui, const QString& marca) {
  // A batch never deletes a child row and answers false. Interactive deletions and saves of either
  // kind go on.
  if (exclui && !m_interativo) return false;
  p.param(QStringLiteral("ACAO"), int(linha.GetAcao()));
  p.param(QStringLiteral("Excluir"), exclui ? 1 : 0);
  // The row in view keeps its TEM_ flag in step with the save. A deletion for a row whose flag is
  // already 0 is skipped, since it has no child row to delete.
  if (m_interativo && !m_modoLista && m_consultaAtual && PosicionaNaVista(linha.GetTolvItemDK().toInt())) {
    const bd::Campo tem = m_consultaAtual->campo(marca);
    if (exclui && tem.inteiro() == 0) return false;
    tem.define(exclui ? 0 : 1);
  }
  p.param(QStringLiteral("E_TOLV_ITEM_DK"), linha.GetTolvItemDK());
  return true;
}

void TColecaoTolvItem::GravaJudiciais(TTolvItem& linha, bool exclui) {
  if (!m_gravacao) return;
  bd::Procedimento& p = *m_procJudiciais;
  if (!PreparaFilho(p, linha, exclui, QStringLiteral("TEM_SUBJUDICE"))) return;

  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  const bool semDecimo = !codigo.GetDecimoTerceiro();
  const bool admite = codigo.GetSubJudice() && !EhEmpresa(linha);
  TSubJudice& s = linha.GetSubJudice();
  TCompensacao& c = linha.GetCompensacao();
  // A barred value is zeroed in the line before it is sent, so the line shows what was stored.
  auto envia = [&p](int posicao, TMonetario& valor, bool permitido) {
    if (!permitido) valor.SetValorMonetario(Valor());
    p.param(posicao, Quantia(valor));
  };
  for (int mes = 1; mes <= kMeses; ++mes) {
    // ok is false only for the thirteenth month of a code without a thirteenth salary. That month
    // sends zeros for every judicial series.
    const bool ok = !(semDecimo && mes == kMeses);
    envia(kColFilhos + kJudRendimento + mes - 1, s.GetRendimento(mes), admite && ok);
    Valor soma;
    for (size_t i = 0; i < kDeducoes.size(); ++i) {
      TMonetario& valor = s.GetSerie(kDeducoes[i]).Mes(mes);
      // Each deduction kind goes to 2 + 26 + 13·i + month − 1. PO of January, for example, is
      // parameter 28.
      envia(kColFilhos + kJudDeducaoPO + 13 * int(i) + mes - 1, valor, admite && ok && AdmiteDeducao(codigo, kDeducoes[i]));
      soma += valor.GetValorMonetario();
    }
    // The stored total deduction is the sum of its kinds; a stored row leaves the line saying the
    // same, so that the totals kept line by line agree with the database.
    if (!exclui || !ok) s.GetDeducao(mes).SetValorMonetario(soma);
    p.param(kColFilhos + kJudDeducao + mes - 1, bd::DezMilesimos{soma.dezMilesimos()});
    envia(kColFilhos + kJudRetido + mes - 1, s.GetRetido(mes), admite && ok);
    envia(kColFilhos + kJudDeposito + mes - 1, s.GetDeposito(mes), admite && ok);
    envia(kColFilhos + kJudAnoAtual + mes - 1, c.GetAnoAtual(mes), admite && ok);
    envia(kColFilhos + kJudAnoAnterior + mes - 1, c.GetAnoAnterior(mes), admite && ok);
  }
  ExecutaProcedure(p);
}

void TColecaoTolvItem::GravaIsentos(TTolvItem& linha, bool exclui) {
  if (!m_gravacao) return;
  bd::Procedimento& p = *m_procIsentos;
  if (!PreparaFilho(p, linha, exclui, QStringLiteral("TEM_ISENTO"))) return;

  const TCodigoRetencao& codigo = linha.GetCodigoRetencao();
  const bool empresa = EhEmpresa(linha);
  TRendimentosIsentos& isentos = linha.GetIsentos();
  using I = TRendimentosIsentos;
  // Indexed by series number, so its order is the order of TRendimentosIsentos::Serie. Bolsa and
  // Copa values are barred for company beneficiaries.
  const std::array<bool, I::kSeries> admite = {codigo.GetIsentoRip65(), codigo.GetIsentoBolsa() && !empresa,
                                               codigo.GetIsentoDac(),   codigo.GetIsentoPdv(),
                                               codigo.GetIsentoAp(),    codigo.GetIsentoCopa() && !empresa};
  for (int serie = 0; serie < I::kSeries; ++serie) {
    TSerieMensal& s = isentos.GetSerie(I::Serie(serie));
    for (int mes = 1; mes <= kMeses; ++mes) {
      if (!admite[size_t(serie)]) s.Mes(mes).SetValorMonetario(Valor());
      p.param(kColFilhos + 13 * serie + mes - 1, Quantia(s.Mes(mes)));
    }
  }
  // The annual values come in pairs: "other" with its description, and lucros with titular/sócio.
  // Each pair is cleared when the code does not admit it.
  if (!codigo.GetIsentoOutros()) {
    isentos.GetAnualOutros().SetValorMonetario(Valor());
    isentos.GetAnualEspecificarOutros().SetValor(QString());
  }
  if (!codigo.GetIsentoLucroTitular()) {
    isentos.GetAnualLucrosDiv96().SetValorMonetario(Valor());
    isentos.GetAnualTitularSocio().SetValorMonetario(Valor());
  }
  p.param(kColFilhos + kIseOutros, Quantia(isentos.GetAnualOutros()));
  p.param(kColFilhos + kIseDescricao, isentos.GetAnualEspecificarOutros().GetValor());
  p.param(kColFilhos + kIseLucros, Quantia(isentos.GetAnualLucrosDiv96()));
  p.param(kColFilhos + kIseTitular, Quantia(isentos.GetAnualTitularSocio()));
  ExecutaProcedure(p);
}

// ---------------------------------------------------------------------------------------------
// Deleting

void TColecaoTolvItem::Exclui(TTolvItem& linha) {
  if (!m_gravacao) return;
  const QString chaveTexto = linha.GetTolvItemDK();
  const int chave = chaveTexto.toInt();
  // The row leaves the window before the procedure runs, when the window stands on it or can find
  // it.
  if (!m_modoLista && m_consultaAtual && PosicionaNaVista(chave)) m_consultaAtual->exclui();
  const TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  bd::Procedimento& exclusao = *m_procedimentoExclusao;
  exclusao.param(kFonte, m_anexo->GetFonteDK().toInt());
  // A line never stored sends a null key. Its deletion goes by source and beneficiary alone.
  exclusao.param(kChave, chaveTexto.isEmpty() ? bd::Dado() : bd::Dado(chave));
  exclusao.param(QStringLiteral("E_IN_PF_PJ"), QString::number(beneficiario.GetTipo()));
  exclusao.param(QStringLiteral("E_NR_PF_PJ"), beneficiario.GetBase());
  bool rodou;
  {
    CursorEspera espera;
    rodou = ExecutaComando(exclusao);
  }
  // When the procedure did not run, the count, the totals and the line are left as they were.
  if (!rodou) return;
  ConfirmaTransacaoRetendo();
  if (!m_modoLista) m_janelas.FechaExtremos();
  // After the clear, m_armazenada is an empty line. Passing it as the new side below takes the
  // deleted line's amounts out of the summaries.
  LimpaArmazenada();
  // A line never stored takes nothing out of the count or the totals.
  if (!chaveTexto.isEmpty()) {
    if (m_total > 0) --m_total;
    // Whether lines remain is unknown after a deletion, even when the count is known.
    m_temLinhas = -1;
    AtualizaResumos(linha, *m_armazenada, false);
    GravaResumoDoAnexo();
  }
  // With the deleted row gone from view, the line moves to the previous one. When a current row is
  // still there, it is reloaded, and a collection left empty clears the line.
  if (!AtualTemLinhas())
    CarregaAnterior(linha);
  else
    CarregaAtual(linha);
  if (!AtualTemLinhas()) linha.Limpa();
}
