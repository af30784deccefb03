/*
 * Turns a beneficiary line (BPF/BPJ with DEC, FCI or PROC) and its value lines into an item row
 * (INCLUI_ATU_TOLV_ITEM). Two optional child rows follow it: suspended and compensation amounts
 * (INCLUI_ATU_JUDICIAL) and exempt amounts (INCLUI_ATU_ISENTO), both keyed by the item's key.
 * Preenche only sets inputs. Grava runs the item call and reads RESULTADO: a non-zero result leads
 * to the child rows and the counters. A result of 0 with DecisaoTodos 0 goes to ResolveDuplicata,
 * which rebuilds the stored and imported lines, asks DecideConflitoBeneficiario, and reruns with
 * the chosen action. Each Grava ends with a reset.
 */
#include "validador/TRegistroTolvItem.h"

#include <QFileInfo>

#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Valor.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Consulta.h"
#include "validador/TArquivoDados.h"
#include "validador/TDataAccess.h"
#include "validador/TLinhaI.h"
#include "validador/ValoresImportacao.h"

using enum TTipoRegistro;

namespace {

// Stems of the taxable series in SerieItem order. VL_DEDUCAO receives the running sum of the four
// deduction kinds, not values of its own.
constexpr const char* kNomesItem[TRegistroTolvItem::kSeriesItem] = {
    "VL_RENDIME", "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_RETIDO", "VL_MOLESTIA"};
// By name, not by place: previous years' compensation (CJAA) goes to VL_ANOANTERIOR, the calendar
// year's (CJAC) to VL_ANOATUAL.
constexpr const char* kNomesJudicial[TRegistroTolvItem::kSeriesJudicial] = {
    "VL_RENDIME", "VL_DEDUCAO", "VL_DEDUCAO_PO", "VL_DEDUCAO_PP", "VL_DEDUCAO_DP", "VL_DEDUCAO_PA", "VL_RETIDO",
    "VL_DEPOSITO", "VL_ANOANTERIOR", "VL_ANOATUAL"};
// Stems of the exempt monthly series. MontaLinhaImportada casts the index straight to
// TRendimentosIsentos::Serie, so this order must match that enum.
constexpr const char* kNomesIsento[TRegistroTolvItem::kSeriesIsento] = {"VL_RIP65", "VL_BOLSA", "VL_DAC",
                                                                          "VL_PDV",   "VL_AP",    "VL_COPA"};

// Resolves 13 columns per stem: months 1 to 12 at indices 0 to 11, and a thirteenth value at 12,
// which PreencheMeses reads from item 13.
template <size_t N>
void ResolveSeries(const bd::Procedimento& p, const char* const (&nomes)[N], std::array<std::array<int, 13>, N>& series) {
  for (size_t s = 0; s < N; ++s)
    for (size_t m = 0; m < 13; ++m)
      series[s][m] = p.posicaoEntrada(ColunaMes(QString::fromLatin1(nomes[s]), m));
}

// Reads an input back as a Valor, in the ten-thousandths it was set with.
Valor Quantia(const bd::Procedimento& p, int posicao) { return Valor::deDezMilesimos(p.valorParametro(posicao).comoDezMilesimos()); }

void CopiaSerie(const bd::Procedimento& p, const std::array<int, 13>& serie, TSerieMensal& destino) {
  // Month m of the target takes index m − 1, for m from 1 to 13.
  for (int m = 1; m <= 13; ++m) destino.Mes(m).SetValorMonetario(Quantia(p, serie[size_t(m - 1)]));
}

}  // namespace

TRegistroTolvItem::TRegistroTolvItem(TDataAccess& banco, TArquivoDados& dados) : TRegistroTransferObject(banco, dados) {
  m_proc1 = Prepara("INCLUI_ATU_TOLV_ITEM");
  m_proc2 = Prepara("INCLUI_ATU_JUDICIAL");
  m_proc3 = Prepara("INCLUI_ATU_ISENTO");
  static constexpr const char* kNomes[kCampos] = {"TOLV_ITEM_DK", "E_FONTE_DK", "TRIB_TRIBU", "E_IN_PF_PJ", "E_NR_PF_PJ",
                                                  "NM_NM_EMPR",   "ACAO",       "DATA_LAUDO", "IN_MOLESTIA"};
  m_campo = Entradas(*m_proc1, kNomes);
  ResolveSeries(*m_proc1, kNomesItem, m_serieItem);
  ResolveSeries(*m_proc2, kNomesJudicial, m_serieJudicial);
  ResolveSeries(*m_proc3, kNomesIsento, m_serieIsento);
  // RESULTADO is compared in Conta with kIncluida, kAlterada and kSomada, and 0 leads to
  // ResolveDuplicata. TOLV_ITEM_DK_OUT is the row's key, used for the child rows and for the
  // look-up of the stored line.
  m_resultado = Saida(*m_proc1, "RESULTADO");
  m_chaveSaida = Saida(*m_proc1, "TOLV_ITEM_DK_OUT");
  static constexpr const char* kNomesFilho[kCamposFilho] = {"E_TOLV_ITEM_DK", "ACAO", "EXCLUIR"};
  // Both child calls take the same three inputs: the item key, the action and an exclude flag.
  m_judicial = Entradas(*m_proc2, kNomesFilho);
  m_isento = Entradas(*m_proc3, kNomesFilho);
  static constexpr const char* kNomesAnuais[kAnuais] = {"VL_ANUAL_OUTRO", "VL_ANUAL_DESCOUTRO", "VL_ANUAL_LUCDIV",
                                                        "VL_ANUAL_TITSOC"};
  // The annual exempt values exist only on the exempt call.
  m_anual = Entradas(*m_proc3, kNomesAnuais);
  // A line without report stores the date that stands for none.
  Inicial(*m_proc1, m_campo[kDataLaudo], ValoresImportacao::kSemData);
  SetTiposRegistro(TiposDe({BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, RTRT, RTPO, RTPP, RTDP, RTPA, RTIRF,
                            CJAA, CJAC, ESRT, ESPO, ESPP, ESDP, ESPA, ESIR, ESDJ, RIP65, RIBMR, RIDAC, RIIRP, RIAP,
                            RIVC, RIMOG, RIL96, RIPTS, RIO}));
  ReiniciaParametros();
}

// The look-up goes before the procedures' transaction is touched by the base.
TRegistroTolvItem::~TRegistroTolvItem() { m_armazenada.reset(); }

void TRegistroTolvItem::ReiniciaParametros() {
  TRegistroTransferObject::ReiniciaParametros();
  // The deduction sums restart at 0 for each beneficiary, so totals never mix two lines.
  m_somaDeducao.fill(0);
  m_somaDeducaoJudicial.fill(0);
  m_temBeneficiario = false;
}

void TRegistroTolvItem::Preenche(const TLinhaI& linha) {
  bd::Procedimento& p1 = *m_proc1;
  bd::Procedimento& p2 = *m_proc2;
  bd::Procedimento& p3 = *m_proc3;
  switch (linha.GetTipo()) {
    case BPFDEC: case BPFFCI: case BPFPROC:
      PreencheBeneficiario(linha, true);
      break;
    case BPJDEC: case BPJFCI: case BPJPROC:
      PreencheBeneficiario(linha, false);
      break;
    case RTRT: PreencheMeses(linha, p1, m_serieItem[kRendimento], nullptr, nullptr); break;
    // Each deduction kind adds into m_somaDeducao, and VL_DEDUCAO gets the running total. For
    // example, RTPO 100 and RTPA 50 in January leave 150 in VL_DEDUCAO for January.
    case RTPO: PreencheMeses(linha, p1, m_serieItem[kDeducaoPO], &m_somaDeducao, &m_serieItem[kDeducao]); break;
    case RTPP: PreencheMeses(linha, p1, m_serieItem[kDeducaoPP], &m_somaDeducao, &m_serieItem[kDeducao]); break;
    case RTDP: PreencheMeses(linha, p1, m_serieItem[kDeducaoDP], &m_somaDeducao, &m_serieItem[kDeducao]); break;
    case RTPA: PreencheMeses(linha, p1, m_serieItem[kDeducaoPA], &m_somaDeducao, &m_serieItem[kDeducao]); break;
    case RTIRF: PreencheMeses(linha, p1, m_serieItem[kRetido], nullptr, nullptr); break;
    case RIMOG:
      PreencheMeses(linha, p1, m_serieItem[kMolestia], nullptr, nullptr);
      p1.defineTexto(m_campo[kInMolestia], u"S");
      break;
    case ESRT: case ESPO: case ESPP: case ESDP: case ESPA: case ESIR: case ESDJ: case CJAA: case CJAC: {
      // Marks the judicial row for GravaFilhos and gives it the run's action before its series is
      // read.
      MarcaJudicial();
      const TTipoRegistro t = linha.GetTipo();
      const bool deducao = t == ESPO || t == ESPP || t == ESDP || t == ESPA;
      // CJAA and CJAC go to the previous and current year's compensation, and ESDJ goes to
      // deposits. Only the four ES deduction kinds add into the judicial deduction total.
      const SerieJudicial serie = t == ESRT ? kJRendimento : t == ESPO ? kJDeducaoPO : t == ESPP ? kJDeducaoPP
                                : t == ESDP ? kJDeducaoDP : t == ESPA ? kJDeducaoPA : t == ESIR ? kJRetido
                                : t == ESDJ ? kJDeposito : t == CJAA ? kJAnoAnterior : kJAnoAtual;
      PreencheMeses(linha, p2, m_serieJudicial[serie], deducao ? &m_somaDeducaoJudicial : nullptr,
                    deducao ? &m_serieJudicial[kJDeducao] : nullptr);
      break;
    }
    case RIP65: MarcaIsento(); PreencheMeses(linha, p3, m_serieIsento[kRip65], nullptr, nullptr); break;
    case RIBMR: MarcaIsento(); PreencheMeses(linha, p3, m_serieIsento[kBolsa], nullptr, nullptr); break;
    case RIDAC: MarcaIsento(); PreencheMeses(linha, p3, m_serieIsento[kDac], nullptr, nullptr); break;
    case RIIRP: MarcaIsento(); PreencheMeses(linha, p3, m_serieIsento[kPdv], nullptr, nullptr); break;
    case RIAP: MarcaIsento(); PreencheMeses(linha, p3, m_serieIsento[kAp], nullptr, nullptr); break;
    case RIVC: MarcaIsento(); PreencheMeses(linha, p3, m_serieIsento[kCopa], nullptr, nullptr); break;
    // Annual exempt lines carry one value in item 1. RIO also carries a description in item 2.
    case RIO:
      MarcaIsento();
      p3.defineDezMilesimos(m_anual[kAnualOutro], ValoresImportacao::Valor(linha.Item(1)));
      p3.defineTexto(m_anual[kAnualDescricao], linha.Item(2));
      break;
    case RIL96:
      MarcaIsento();
      p3.defineDezMilesimos(m_anual[kAnualLucros], ValoresImportacao::Valor(linha.Item(1)));
      break;
    case RIPTS:
      MarcaIsento();
      p3.defineDezMilesimos(m_anual[kAnualTitular], ValoresImportacao::Valor(linha.Item(1)));
      break;
    default:
      break;
  }
}

void TRegistroTolvItem::PreencheBeneficiario(const TLinhaI& linha, bool pessoa) {
  bd::Procedimento& p = *m_proc1;
  m_temBeneficiario = true;
  // The text of FonteDK is rebuilt only when the key differs from the one last used.
  if (m_fonteDoTexto != m_banco.FonteDK) {
    m_fonteDoTexto = m_banco.FonteDK;
    m_textoFonte = QString::number(m_fonteDoTexto);
  }
  p.defineTexto(m_campo[kFonte], m_textoFonte);
  p.defineTexto(m_campo[kCodigo], m_banco.CodigoRetencao);
  p.defineTexto(m_campo[kTipo], pessoa ? u"1" : u"2");
  p.defineTexto(m_campo[kNumero], ValoresImportacao::Base(linha.Item(1), pessoa));
  p.defineTexto(m_campo[kNome], linha.Item(2).trimmed());
  // DecisaoTodos is sent as the action. With it at 0, Grava sends a duplicate to ResolveDuplicata.
  p.defineInteiro(m_campo[kAcao], m_dados.DecisaoTodos);
  // Only a person's line carries a report date, in item 3. A company line always gets N.
  const QStringView laudo = pessoa ? linha.Item(3) : QStringView();
  if (!laudo.isEmpty()) {
    p.defineData(m_campo[kDataLaudo], ValoresImportacao::Data(laudo));
    p.defineTexto(m_campo[kInMolestia], u"S");
  } else {
    p.defineTexto(m_campo[kInMolestia], u"N");
  }
  // Kept in m_dados as the text read, untrimmed and not reduced to its base.
  m_dados.BeneficiarioAtual = linha.Item(1).toString();
}

void TRegistroTolvItem::PreencheMeses(const TLinhaI& linha, bd::Procedimento& p, const Serie& serie,
                                      std::array<int64_t, 13>* soma, const Serie* total) {
  // After the month of a special situation's event nothing is read: those months stay 0.
  const int mesEvento = m_dados.MesEvento;
  // A MesEvento from 1 to 11 stops after that month, and any other value reads all 12. For
  // example, MesEvento 5 reads items 1 to 5 and skips 6 to 12. Item 13 is read in every case.
  const int meses = mesEvento >= 1 && mesEvento <= 11 ? mesEvento : 12;
  auto le = [&](int campo, size_t indice) {
    const QStringView texto = linha.Item(campo);
    // An empty item sets nothing, so the input keeps its reset value and the sum is not changed.
    if (texto.isEmpty()) return;
    const int64_t valor = ValoresImportacao::Valor(texto);
    p.defineDezMilesimos(serie[indice], valor);
    if (soma) {
      (*soma)[indice] += valor;
      // The total is rewritten after each addition, so it always holds the sum so far for that
      // month.
      p.defineDezMilesimos((*total)[indice], (*soma)[indice]);
    }
  };
  for (int m = 1; m <= meses; ++m) le(m, size_t(m - 1));
  le(13, 12);
}

void TRegistroTolvItem::MarcaJudicial() {
  m_pendente2 = true;
  m_proc2->defineInteiro(m_judicial[kFilhoAcao], m_dados.DecisaoTodos);
}

// Marks the exempt row for GravaFilhos and gives it the run's action.
void TRegistroTolvItem::MarcaIsento() {
  m_pendente3 = true;
  m_proc3->defineInteiro(m_isento[kFilhoAcao], m_dados.DecisaoTodos);
}

// Used after a decision, so the item and both child rows are sent with the chosen action.
void TRegistroTolvItem::DefineAcao(int acao) {
  m_proc1->defineInteiro(m_campo[kAcao], acao);
  m_proc2->defineInteiro(m_judicial[kFilhoAcao], acao);
  m_proc3->defineInteiro(m_isento[kFilhoAcao], acao);
}

void TRegistroTolvItem::Grava() {
  // Value records without their beneficiary make no line.
  if (m_temBeneficiario) {
    m_proc1->executa();
    const int64_t resultado = m_proc1->saida(m_resultado).inteiro64();
    const int64_t chave = m_proc1->saida(m_chaveSaida).inteiro64();
    if (resultado != 0) {
      GravaFilhos(chave, resultado);
      Conta(resultado);
    } else if (m_dados.DecisaoTodos == 0) {
      ResolveDuplicata(chave);
    }
  }
  // The next line starts clean: no child row of this one is sent with it.
  ReiniciaParametros();
}

void TRegistroTolvItem::GravaFilhos(int64_t chave, int64_t resultado) {
  const QString texto = QString::number(chave);
  // A marked child row is stored under the new key. An unmarked one is sent with EXCLUIR 1 only
  // after a replacement. Otherwise nothing is sent.
  auto filho = [&](bd::Procedimento& p, bool pendente, int posicaoChave, int posicaoExcluir) {
    if (pendente) {
      p.defineTexto(posicaoChave, texto);
      p.executa();
    } else if (resultado == TColecaoTolvItem::kAlterada) {
      // A line that replaces a stored one replaces its suspended and exempt amounts too, also
      // when it has none.
      p.defineTexto(posicaoChave, texto);
      p.defineInteiro(posicaoExcluir, 1);
      p.executa();
    }
  };
  filho(*m_proc2, m_pendente2, m_judicial[kFilhoChave], m_judicial[kFilhoExcluir]);
  filho(*m_proc3, m_pendente3, m_isento[kFilhoChave], m_isento[kFilhoExcluir]);
  // Cleared so the next beneficiary starts unmarked.
  m_pendente2 = m_pendente3 = false;
}

void TRegistroTolvItem::Conta(int64_t resultado) {
  TArquivoDados::Contadores& c = m_dados.Contagem;
  // Any other non-zero result stores rows but raises no counter.
  if (resultado == TColecaoTolvItem::kIncluida) ++c.BeneficiariosAdicionados;
  if (resultado == TColecaoTolvItem::kAlterada) ++c.BeneficiariosSubstituidos;
  if (resultado == TColecaoTolvItem::kSomada) ++c.BeneficiariosConsolidados;
}

void TRegistroTolvItem::ResolveDuplicata(int64_t chave) {
  // Without anyone to answer, the stored line stays as it is.
  if (!m_dados.DecideConflitoBeneficiario) return;
  TTolv& tolv = m_dados.Tolv();
  const QString arquivo = QFileInfo(m_banco.ArquivoBanco()).fileName();
  // File names are compared without case, to tell whether the in-memory TTolv belongs to the
  // database this pass writes to.
  auto mesmaDeclaracao = [&] { return tolv.GetNomeBancoDeclaracao().compare(arquivo, Qt::CaseInsensitive) == 0; };
  if (!mesmaDeclaracao()) {
    // Otherwise the in-memory declaration gets the run's declarant and calendar year before the
    // lines are built.
    tolv.GetContribuinte().SetTipo(m_dados.TipoDeclarante);
    tolv.GetContribuinte().SetNiComErro(m_dados.NiDeclarante);
    if (!m_dados.AnoCalendario.isEmpty()) tolv.CarregaAnoCalendario(m_dados.AnoCalendario);
  }
  // Never another declaration's database: without its own, the stored line is shown empty.
  const bool leArmazenada = mesmaDeclaracao();

  std::unique_ptr<TAnexoFC> fundo;
  TTolvAnexo* anexo = &tolv;
  // Source key 1 is the declaration itself. Any other key is a fund annex, loaded by key only when
  // the stored line can be read.
  if (m_banco.FonteDK == 1) {
    tolv.SetFonteDK(QStringLiteral("1"));
  } else {
    fundo = std::make_unique<TAnexoFC>(tolv);
    fundo->SetFonteDK(QString::number(m_banco.FonteDK));
    if (leArmazenada) TColecaoAnexo(tolv).BuscaPorChave(*fundo);
    anexo = fundo.get();
  }
  // Three lines on the same annex: the stored one (left empty when not read), the imported one
  // built from the call's inputs, and the one the decision may fill as their sum.
  TTolvItem armazenada(tolv, *anexo);
  TTolvItem importada(tolv, *anexo);
  TTolvItem soma(tolv, *anexo);
  if (leArmazenada) {
    // Read on the pass's own transaction, which sees what the pass stored and has not committed,
    // by the line's key: no commit and no new statement per duplicate.
    const auto linhas = TColecaoTolvItem::CreateVerificacao(tolv, *anexo);
    // Prepared on the first duplicate and reused for each later one with a new key.
    if (!m_armazenada) {
      m_armazenada = std::make_unique<bd::Consulta>(
          m_banco.Transacao(), QStringLiteral("SELECT * FROM TOLV_ITENS_COMPLETOS WHERE TOLV_ITEM_DK = :TOLV_ITEM_DK"));
      m_armazenada->prepara();
    }
    bd::Consulta& consulta = *m_armazenada;
    // Closed before the key is bound again.
    consulta.fecha();
    consulta.param(QStringLiteral("TOLV_ITEM_DK"), chave);
    consulta.abre();
    // When no row has the key, the stored line stays empty.
    if (!consulta.eof()) linhas->CarregaLinha(armazenada, consulta);
    consulta.fecha();
  }
  MontaLinhaImportada(importada);
  // Without an answer the stored line stays as it is.
  importada.SetAcao(TTolvItem::kMantem);
  m_dados.DecideConflitoBeneficiario(armazenada, importada, m_dados.DecisaoTodos, soma);
  // Only a substitute or sum answer reruns the item call. kMantem or any other answer stores
  // nothing more.
  const uint8_t acao = importada.GetAcao();
  if (acao == TTolvItem::kSubstitui || acao == TTolvItem::kSoma) {
    DefineAcao(acao);
    m_proc1->executa();
    const int64_t resultado = m_proc1->saida(m_resultado).inteiro64();
    // As in Grava, the new result decides the child rows and the counter.
    GravaFilhos(m_proc1->saida(m_chaveSaida).inteiro64(), resultado);
    Conta(resultado);
  }
}

void TRegistroTolvItem::MontaLinhaImportada(TTolvItem& linha) {
  const bd::Procedimento& p1 = *m_proc1;
  const bd::Procedimento& p2 = *m_proc2;
  const bd::Procedimento& p3 = *m_proc3;
  TBeneficiarioTolv& beneficiario = linha.GetBeneficiario();
  // The line is rebuilt from the call's inputs, so it shows what would be stored. Kind 1 is a
  // person, and anything else is 2.
  beneficiario.SetTipo(p1.valorParametro(m_campo[kTipo]).comoTexto() == u"1" ? 1 : 2);
  beneficiario.SetNiPelaBaseComErro(p1.valorParametro(m_campo[kNumero]).comoTexto());
  beneficiario.GetNome().SetNomeComErro(p1.valorParametro(m_campo[kNome]).comoTexto());
  const QString codigo = p1.valorParametro(m_campo[kCodigo]).comoTexto();
  beneficiario.SetCodigoRetencao(codigo);
  linha.GetCodigoRetencao().SetCodigo(codigo);
  linha.GetInMolestia().SetValor(p1.valorParametro(m_campo[kInMolestia]).comoTexto());
  const QDate laudo = p1.valorParametro(m_campo[kDataLaudo]).comoData();
  // A report date that was never set shows as the no-date value, formatted dd/MM/yyyy.
  linha.GetDataLaudo().SetValor((laudo.isValid() ? laudo : ValoresImportacao::kSemData).toString(QStringLiteral("dd/MM/yyyy")));

  using R = TRendimentosTributaveis;
  // Maps SerieItem order onto the taxable series, so the two orders must stay in step.
  static constexpr R::Serie kTributaveis[kSeriesItem] = {R::kRendimento, R::kDeducao,   R::kDeducaoPO, R::kDeducaoPP,
                                                         R::kDeducaoDP,  R::kDeducaoPA, R::kRetido,    R::kMolestia};
  for (int s = 0; s < kSeriesItem; ++s)
    CopiaSerie(p1, m_serieItem[size_t(s)], linha.GetTributaveis().GetSerie(kTributaveis[s]));
  // The first kJDeposito judicial series map to suspended series. Deposits and the two
  // compensation series are copied separately below.
  static constexpr R::Serie kSuspensas[kJDeposito] = {R::kRendimento, R::kDeducao,   R::kDeducaoPO, R::kDeducaoPP,
                                                      R::kDeducaoDP,  R::kDeducaoPA, R::kRetido};
  for (int s = 0; s < kJDeposito; ++s)
    CopiaSerie(p2, m_serieJudicial[size_t(s)], linha.GetSubJudice().GetSerie(kSuspensas[s]));
  CopiaSerie(p2, m_serieJudicial[kJDeposito], linha.GetSubJudice().GetDepositos());
  CopiaSerie(p2, m_serieJudicial[kJAnoAnterior], linha.GetCompensacao().GetSerieAnoAnterior());
  CopiaSerie(p2, m_serieJudicial[kJAnoAtual], linha.GetCompensacao().GetSerieAnoAtual());

  TRendimentosIsentos& isentos = linha.GetIsentos();
  for (int s = 0; s < kSeriesIsento; ++s)
    CopiaSerie(p3, m_serieIsento[size_t(s)], isentos.GetSerie(TRendimentosIsentos::Serie(s)));
  // The annual exempt amounts and the description are read back from the exempt call's inputs.
  isentos.GetAnualOutros().SetValorMonetario(Quantia(p3, m_anual[kAnualOutro]));
  isentos.GetAnualEspecificarOutros().SetValor(p3.valorParametro(m_anual[kAnualDescricao]).comoTexto());
  isentos.GetAnualLucrosDiv96().SetValorMonetario(Quantia(p3, m_anual[kAnualLucros]));
  isentos.GetAnualTitularSocio().SetValorMonetario(Quantia(p3, m_anual[kAnualTitular]));
}
