#include "nucleo/colecoes/SomasDeclaracao.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/comprovantes/RegraQuadro3.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/RendimentosIsentos.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

namespace {

using Soma = SomasDeclaracao::Soma;

// A year of a series' columns: January to December, and the thirteenth when `meses` is 13; of the
// table of that alias when one is given.
QString Ano(const char* serie, int meses = 13, const char* alias = nullptr) {
  const QString prefixo = alias ? QLatin1String(alias) + u'.' : QString();
  QStringList termos;
  for (int m = 0; m < meses; ++m) termos << prefixo + ColunaMes(QString::fromLatin1(serie), m);
  return u'(' + termos.join(u'+') + u')';
}

// A line's deductions as any sum counts them: its total column or its four kinds, the larger.
QString Deducoes() {
  return QStringLiteral("MAXVALUE(%1, %2+%3+%4+%5)")
      .arg(Ano("VL_DEDUCAO"), Ano("VL_DEDUCAO_PO"), Ano("VL_DEDUCAO_PP"), Ano("VL_DEDUCAO_DP"), Ano("VL_DEDUCAO_PA"));
}

struct Termo {
  Soma soma;
  QString expressao;  // of one row
  // The column of RESUMOS that keeps this term over every source, added up as the lines are
  // saved; none for a term the summaries do not keep.
  const char* resumo = nullptr;
};
struct Tabela {
  const char* nome;
  std::vector<Termo> termos;
};

const std::vector<Tabela>& Tabelas() {
  using S = SomasDeclaracao;
  static const std::vector<Tabela> tabelas = {
      {"TOLV_ITENS",
       {{S::kRendimentos, Ano("VL_RENDIME"), "TOT_REND"},
        {S::kDeducoes, Deducoes(), "TOT_DED"},
        {S::kRetido, Ano("VL_RETIDO"), "TOT_IRRF"},
        {S::kIsentos, Ano("VL_MOLESTIA")}}},
      {"JUDICIAIS",
       {{S::kSuspensoRendimentos, Ano("VL_RENDIME"), "TOT_REND_SUBJUD"},
        {S::kSuspensoDeducoes, Deducoes(), "TOT_DED_SUBJUD"},
        {S::kSuspensoRetido, Ano("VL_RETIDO"), "TOT_IRRF_SUBJUD"},
        {S::kDepositos, Ano("VL_DEPOSITO"), "TOT_DEP_SUBJUD"},
        {S::kCompensacaoAno, Ano("VL_ANOATUAL"), "TOT_ANO_ATU"},
        {S::kCompensacaoAnteriores, Ano("VL_ANOANTERIOR"), "TOT_ANO_ANT"}}},
      {"ISENTOS",
       {{S::kIsentos, QStringLiteral("%1+%2+%3+%4+%5+%6+VL_ANUAL_OUTRO+VL_ANUAL_LUCDIV+VL_ANUAL_TITSOC")
                          .arg(Ano("VL_RIP65"), Ano("VL_BOLSA"), Ano("VL_DAC"), Ano("VL_PDV"), Ano("VL_AP"),
                               Ano("VL_COPA"))}}},
      // An accumulated-income item has twelve months.
      {"RRA_ITEM",
       {{S::kRendimentos, Ano("VL_RENDIME", 12)},
        {S::kDeducoes, Ano("VL_DEDUCAO_PO", 12) + u'+' + Ano("VL_DEDUCAO_PA", 12)},
        {S::kRetido, Ano("VL_RETIDO", 12)},
        {S::kIsentos, Ano("VL_MOLESTIA", 12)},
        {S::kCustas, Ano("VL_CUSTAS", 12)}}},
      {"TB_VALOR_REMESSA",
       {{S::kExterior, QStringLiteral("TVRE_VL_RENDIMENTO_PAGO")}, {S::kRetidoExterior, QStringLiteral("TVRE_VL_IRRF")}}},
      {"TB_PS_TITULAR", {{S::kSaude, QStringLiteral("TPT_VL_PAGO")}}},
      {"TB_PS_DEPENDENTE", {{S::kSaude, QStringLiteral("TPD_VL_PAGO")}}},
  };
  return tabelas;
}

// The sums of `termos` over the table's rows; one the engine cannot add up is empty.
std::vector<std::optional<int64_t>> SomaTermos(bd::Transacao& t, const char* tabela, const std::vector<const Termo*>& termos) {
  auto consulta = [&](const std::vector<const Termo*>& quais) {
    QStringList somas;
    for (const Termo* termo : quais) somas << QStringLiteral("SUM(%1)").arg(termo->expressao);
    bd::Consulta c(t, QStringLiteral("SELECT %1 FROM %2").arg(somas.join(u','), QLatin1String(tabela)));
    c.abre();
    std::vector<std::optional<int64_t>> r;
    for (int i = 1; i <= int(quais.size()); ++i)
      r.push_back(c.eof() || c.campo(i).nulo() ? 0 : c.campo(i).dezMilesimos());
    c.fecha();
    return r;
  };
  try {
    return consulta(termos);
  } catch (const bd::ErroBanco& e) {
    if (!SomasDeclaracao::Estouro(e)) throw;
  }
  // One of them passes the largest amount: each on its own tells which.
  std::vector<std::optional<int64_t>> r;
  for (const Termo* termo : termos) {
    try {
      r.push_back(consulta({termo}).front());
    } catch (const bd::ErroBanco& e) {
      if (!SomasDeclaracao::Estouro(e)) throw;
      r.push_back(std::nullopt);
    }
  }
  return r;
}

// Months `de` to `ate` of a series (the thirteenth is month 13).
__int128 Serie(const TSerieMensal& serie, int de = 1, int ate = TSerieMensal::kMeses) {
  __int128 s = 0;
  for (int m = de; m <= ate; ++m) s += serie.Mes(m).GetValorMonetario().dezMilesimos();
  return s;
}

__int128 Deducoes(const TRendimentosTributaveis& r) {
  using R = TRendimentosTributaveis;
  const __int128 tipos =
      Serie(r.GetSerie(R::kDeducaoPO)) + Serie(r.GetSerie(R::kDeducaoPP)) + Serie(r.GetSerie(R::kDeducaoDP)) +
      Serie(r.GetSerie(R::kDeducaoPA));
  return std::max(Serie(r.GetSerie(R::kDeducao)), tipos);
}

// The statement's amounts and boxes as the box's rule names them: each amount on its own line,
// lines 02 to 05 those of the boxes kept.
constexpr RegraQuadro3::Valor ValorDaRegra(SomasDeclaracao::ValorComprovante valor) {
  return RegraQuadro3::Valor(int(valor) + 1);
}
constexpr size_t QuadroDaRegra(RegraQuadro3::Valor valor) { return size_t(RegraQuadro3::Linha(valor) - 2); }
static_assert(ValorDaRegra(SomasDeclaracao::kPrevidenciaOficial) == RegraQuadro3::kPrevidenciaOficial &&
              ValorDaRegra(SomasDeclaracao::kPrevidenciaPrivada) == RegraQuadro3::kPrevidenciaPrivada &&
              ValorDaRegra(SomasDeclaracao::kPensao) == RegraQuadro3::kPensao &&
              ValorDaRegra(SomasDeclaracao::kImposto) == RegraQuadro3::kImposto);
static_assert(QuadroDaRegra(RegraQuadro3::kPrevidenciaOficial) == SomasDeclaracao::kQ3L2 &&
              QuadroDaRegra(RegraQuadro3::kPrevidenciaPrivada) == SomasDeclaracao::kQ3L3 &&
              QuadroDaRegra(RegraQuadro3::kPensao) == SomasDeclaracao::kQ3L4 &&
              QuadroDaRegra(RegraQuadro3::kImposto) == SomasDeclaracao::kQ3L5);

int64_t Limita(__int128 v) { return v > INT64_MAX ? INT64_MAX : v < -INT64_MAX ? -INT64_MAX : int64_t(v); }

// Every source has its row in RESUMOS and every row is up to date: the summaries then hold what
// the lines add up to.
bool ResumosEmDia(bd::Transacao& t) {
  bd::Consulta c(t, QStringLiteral("SELECT COUNT(*), MIN(OK) FROM RESUMOS"));
  c.abre();
  return !c.eof() && c.campo(1).inteiro64() > 0 && !c.campo(2).nulo() && c.campo(2).inteiro64() == 1;
}

// Months 1 to 12 of a line's amounts, as the statement takes them.
SomasDeclaracao::ValoresComprovante Valores(const TRendimentosTributaveis& t, const TSubJudice& sj, const TCompensacao& c) {
  using R = TRendimentosTributaveis;
  using S = SomasDeclaracao;
  const auto ano = [](const TSerieMensal& serie) { return Serie(serie, 1, 12); };
  S::ValoresComprovante v{};
  v[S::kPrevidenciaOficial] = Limita(ano(t.GetSerie(R::kDeducaoPO)) + ano(sj.GetSerie(R::kDeducaoPO)));
  v[S::kPrevidenciaPrivada] = Limita(ano(t.GetSerie(R::kDeducaoPP)) + ano(sj.GetSerie(R::kDeducaoPP)));
  v[S::kPensao] = Limita(ano(t.GetSerie(R::kDeducaoPA)) + ano(sj.GetSerie(R::kDeducaoPA)));
  v[S::kImposto] = Limita(ano(t.GetSerie(R::kRetido)) + ano(c.GetSerieAnoAtual()) + ano(c.GetSerieAnoAnterior()));
  return v;
}

}  // namespace

// The boxes of each person met, once a box of some person could pass the largest amount.
class SomasDeclaracao::Pessoas {
 public:
  struct Estado {
    ParcelasQuadros somas{};
    bool armazenadasLidas = false;
  };
  Estado& Da(uint32_t cpf, const ParcelasQuadros& inicio) { return m_pessoas.try_emplace(cpf, Estado{inicio}).first->second; }

 private:
  std::unordered_map<uint32_t, Estado> m_pessoas;
};

SomasDeclaracao::SomasDeclaracao() = default;
SomasDeclaracao::~SomasDeclaracao() = default;
SomasDeclaracao::SomasDeclaracao(SomasDeclaracao&&) noexcept = default;
SomasDeclaracao& SomasDeclaracao::operator=(SomasDeclaracao&&) noexcept = default;

SomasDeclaracao::SomasDeclaracao(const SomasDeclaracao& outra)
    : m_somas(outra.m_somas),
      m_excedidas(outra.m_excedidas),
      m_armazenadasQuadros(outra.m_armazenadasQuadros),
      m_arquivoQuadros(outra.m_arquivoQuadros),
      m_leituraQuadros(outra.m_leituraQuadros),
      m_historicoQuadros(outra.m_historicoQuadros),
      m_pessoas(outra.m_pessoas ? std::make_unique<Pessoas>(*outra.m_pessoas) : nullptr),
      m_inicioPessoa(outra.m_inicioPessoa) {}

SomasDeclaracao& SomasDeclaracao::operator=(const SomasDeclaracao& outra) {
  if (this != &outra) *this = SomasDeclaracao(outra);
  return *this;
}

SomasDeclaracao SomasDeclaracao::Le(bd::Transacao& t) {
  Quais todas;
  todas.fill(true);
  return Le(t, todas);
}

SomasDeclaracao SomasDeclaracao::Le(bd::Transacao& t, const Quais& quais, bool usaResumos) {
  std::array<__int128, kSomas> somas{};
  SomasDeclaracao lidas;
  // The lines' part of a sum the summaries keep is read from their few rows, not from every line.
  std::vector<Termo> dosResumos;
  if (usaResumos) {
    for (const Tabela& tabela : Tabelas())
      for (const Termo& termo : tabela.termos)
        if (termo.resumo && quais[termo.soma]) dosResumos.push_back({termo.soma, QString::fromLatin1(termo.resumo)});
    if (!dosResumos.empty() && !ResumosEmDia(t)) dosResumos.clear();
  }
  const auto acrescenta = [&](const std::vector<const Termo*>& termos, const std::vector<std::optional<int64_t>>& valores) {
    for (size_t i = 0; i < termos.size(); ++i) {
      if (valores[i])
        somas[termos[i]->soma] += *valores[i];
      else
        lidas.m_excedidas[termos[i]->soma] = true;
    }
  };
  if (!dosResumos.empty()) {
    std::vector<const Termo*> termos;
    for (const Termo& termo : dosResumos) termos.push_back(&termo);
    acrescenta(termos, SomaTermos(t, "RESUMOS", termos));
  }
  for (const Tabela& tabela : Tabelas()) {
    std::vector<const Termo*> termos;
    for (const Termo& termo : tabela.termos)
      if (quais[termo.soma] && !(termo.resumo && !dosResumos.empty())) termos.push_back(&termo);
    if (termos.empty()) continue;
    acrescenta(termos, SomaTermos(t, tabela.nome, termos));
  }
  for (int s = 0; s < kSomas; ++s) {
    if (somas[size_t(s)] > INT64_MAX) lidas.m_excedidas[size_t(s)] = true;
    lidas.m_somas[size_t(s)] = lidas.m_excedidas[size_t(s)] ? INT64_MAX : Limita(somas[size_t(s)]);
  }
  // No person's stored box exceeds the sums it draws from; one not read leaves it unknown.
  const auto dasSomas = [&](std::initializer_list<Soma> de) {
    __int128 total = 0;
    for (Soma soma : de) {
      if (!quais[soma] || lidas.m_excedidas[soma]) return INT64_MAX;
      total += lidas.m_somas[soma];
    }
    return Limita(total);
  };
  ParcelasQuadros& q = lidas.m_armazenadasQuadros;
  q[kQ3L2] = q[kQ3L3] = q[kQ3L4] = dasSomas({kDeducoes, kSuspensoDeducoes});
  q[kQ3L5] = dasSomas({kRetido, kCompensacaoAno, kCompensacaoAnteriores});
  return lidas;
}

SomasDeclaracao::Soma SomasDeclaracao::Excede(const Parcelas& parcelas) const {
  for (int s = 0; s < kSomas; ++s) {
    const int64_t parcela = parcelas[size_t(s)];
    if (parcela <= 0) continue;
    if (m_excedidas[size_t(s)] || __int128(m_somas[size_t(s)]) + parcela > INT64_MAX) return Soma(s);
  }
  return kSomas;
}

SomasDeclaracao::Soma SomasDeclaracao::Excede(const ParcelasRegistro& parcelas) const {
  for (size_t i = 0; i < parcelas.soma.size(); ++i) {
    const Soma s = parcelas.soma[i];
    if (s == kSomas || parcelas.valor[i] <= 0) continue;
    if (m_excedidas[s] || __int128(m_somas[s]) + parcelas.valor[i] > INT64_MAX) return s;
  }
  return kSomas;
}

void SomasDeclaracao::Acrescenta(const ParcelasRegistro& parcelas) {
  for (size_t i = 0; i < parcelas.soma.size(); ++i) {
    const Soma s = parcelas.soma[i];
    if (s != kSomas && !m_excedidas[s]) m_somas[s] += parcelas.valor[i];
  }
  if (parcelas.cpf == 0) return;
  for (size_t q = 0; q < kQuadros; ++q) m_arquivoQuadros[q] = Limita(__int128(m_arquivoQuadros[q]) + parcelas.quadros[q]);
  if (m_pessoas) AcrescentaPessoa(parcelas.cpf, parcelas.quadros);
}

void SomasDeclaracao::AcrescentaPessoa(uint32_t cpf, const ParcelasQuadros& parcelas) {
  Pessoas::Estado& e = m_pessoas->Da(cpf, m_inicioPessoa);
  for (size_t q = 0; q < kQuadros; ++q) e.somas[q] = Limita(__int128(e.somas[q]) + parcelas[q]);
}

SomasDeclaracao::Quadro SomasDeclaracao::ExcedeQuadros(uint32_t cpf, const ParcelasQuadros& parcelas) {
  if (cpf == 0 || std::none_of(parcelas.begin(), parcelas.end(), [](int64_t p) { return p > 0; })) return kQuadros;
  if (!m_pessoas) {
    // No person's box holds more than the stored lines and the records taken so far hold for all
    // persons together: while those leave room, nothing of any person is kept.
    bool cabe = true;
    for (size_t q = 0; cabe && q < kQuadros; ++q)
      cabe = parcelas[q] <= 0 || __int128(m_armazenadasQuadros[q]) + m_arquivoQuadros[q] + parcelas[q] <= INT64_MAX;
    if (cabe) return kQuadros;
    // From here on each person's own are kept, beginning with what the records taken so far bring.
    m_pessoas = std::make_unique<Pessoas>();
    if (m_historicoQuadros &&
        !m_historicoQuadros([this](uint32_t outro, const ParcelasQuadros& p) { AcrescentaPessoa(outro, p); })) {
      m_pessoas = std::make_unique<Pessoas>();
      m_inicioPessoa = m_arquivoQuadros;
    }
  }
  Pessoas::Estado& e = m_pessoas->Da(cpf, m_inicioPessoa);
  for (size_t q = 0; q < kQuadros; ++q) {
    const int64_t parcela = parcelas[q];
    if (parcela <= 0) continue;
    // The person's stored lines are read only when the declaration's sums leave room for doubt.
    if (!e.armazenadasLidas && m_armazenadasQuadros[q] > 0 &&
        __int128(m_armazenadasQuadros[q]) + e.somas[q] + parcela > INT64_MAX) {
      const ParcelasQuadros armazenadas = m_leituraQuadros ? m_leituraQuadros(cpf) : m_armazenadasQuadros;
      for (size_t r = 0; r < kQuadros; ++r) e.somas[r] = Limita(__int128(e.somas[r]) + armazenadas[r]);
      e.armazenadasLidas = true;
    }
    if (__int128(e.somas[q]) + parcela > INT64_MAX) return Quadro(q);
  }
  return kQuadros;
}

void SomasDeclaracao::DefineLeituraQuadros(LeituraQuadros leitura) { m_leituraQuadros = std::move(leitura); }

void SomasDeclaracao::DefineHistoricoQuadros(HistoricoQuadros historico) { m_historicoQuadros = std::move(historico); }

void SomasDeclaracao::Acrescenta(const Parcelas& parcelas) {
  // They fit: no sum passes the largest amount, and one past it already stays there.
  for (int s = 0; s < kSomas; ++s)
    if (parcelas[size_t(s)] != 0 && !m_excedidas[size_t(s)]) m_somas[size_t(s)] += parcelas[size_t(s)];
}

QString SomasDeclaracao::Nome(Soma soma) {
  switch (soma) {
    case kRendimentos: return QStringLiteral("dos rendimentos tributáveis");
    case kDeducoes: return QStringLiteral("das deduções");
    case kRetido: return QStringLiteral("do imposto retido na fonte");
    case kIsentos: return QStringLiteral("dos rendimentos isentos");
    case kCompensacaoAno: return QStringLiteral("do imposto compensado por decisão judicial no ano-calendário");
    case kCompensacaoAnteriores: return QStringLiteral("do imposto compensado por decisão judicial de anos anteriores");
    case kSuspensoRendimentos: return QStringLiteral("dos rendimentos com exigibilidade suspensa");
    case kSuspensoDeducoes: return QStringLiteral("das deduções com exigibilidade suspensa");
    case kSuspensoRetido: return QStringLiteral("do imposto retido com exigibilidade suspensa");
    case kDepositos: return QStringLiteral("dos depósitos judiciais");
    case kCustas: return QStringLiteral("das despesas com ação judicial");
    case kExterior: return QStringLiteral("dos rendimentos pagos a residentes ou domiciliados no exterior");
    case kRetidoExterior: return QStringLiteral("do imposto retido sobre os pagamentos ao exterior");
    case kSaude: return QStringLiteral("dos valores pagos a planos de saúde");
    case kSomas: break;
  }
  return {};
}

QString SomasDeclaracao::Nome(Quadro quadro) {
  if (quadro == kQuadros) return {};
  return QStringLiteral("da linha 0%1 do quadro 3 do comprovante de rendimentos do beneficiário").arg(int(quadro) + 2);
}

bool SomasDeclaracao::Estouro(const bd::ErroBanco& erro) { return erro.sqlstate() == QLatin1String("22003"); }

SomasDeclaracao::Parcelas SomasDeclaracao::DaLinha(const Linha& linha) {
  using R = TRendimentosTributaveis;
  const TRendimentosTributaveis& t = linha.tributaveis;
  const TSubJudice& sj = linha.subJudice;
  const TCompensacao& c = linha.compensacao;
  TRendimentosIsentos& i = linha.isentos;
  __int128 isentos = Serie(t.GetSerie(R::kMolestia));
  for (int s = 0; s < TRendimentosIsentos::kSeries; ++s) isentos += Serie(i.GetSerie(TRendimentosIsentos::Serie(s)));
  isentos += i.GetAnualOutros().GetValorMonetario().dezMilesimos();
  isentos += i.GetAnualLucrosDiv96().GetValorMonetario().dezMilesimos();
  isentos += i.GetAnualTitularSocio().GetValorMonetario().dezMilesimos();
  Parcelas p{};
  p[kRendimentos] = Limita(Serie(t.GetSerie(R::kRendimento)));
  p[kDeducoes] = Limita(Deducoes(t));
  p[kRetido] = Limita(Serie(t.GetSerie(R::kRetido)));
  p[kIsentos] = Limita(isentos);
  p[kCompensacaoAno] = Limita(Serie(c.GetSerieAnoAtual()));
  p[kCompensacaoAnteriores] = Limita(Serie(c.GetSerieAnoAnterior()));
  p[kSuspensoRendimentos] = Limita(Serie(sj.GetSerie(R::kRendimento)));
  p[kSuspensoDeducoes] = Limita(Deducoes(sj));
  p[kSuspensoRetido] = Limita(Serie(sj.GetSerie(R::kRetido)));
  p[kDepositos] = Limita(Serie(sj.GetDepositos()));
  return p;
}

SomasDeclaracao::ValoresComprovante SomasDeclaracao::ValoresDaLinha(const Linha& linha) {
  return Valores(linha.tributaveis, linha.subJudice, linha.compensacao);
}

SomasDeclaracao::Contados SomasDeclaracao::ContadosDoRegime(QStringView regime) {
  Contados contados{};
  for (int i = 0; i < kValoresComprovante; ++i)
    contados[size_t(i)] = RegraQuadro3::ParteDe(regime, ValorDaRegra(ValorComprovante(i))) != RegraQuadro3::Parte::kNada;
  return contados;
}

SomasDeclaracao::ParcelasQuadros SomasDeclaracao::Quadros(const Contados& contados, const ValoresComprovante& v) {
  ParcelasQuadros q{};
  for (int i = 0; i < kValoresComprovante; ++i) {
    const ValorComprovante valor = ValorComprovante(i);
    // A partial amount may be all of it.
    if (contados[valor]) q[QuadroDaRegra(ValorDaRegra(valor))] += v[valor];
  }
  return q;
}

SomasDeclaracao::ParcelasQuadros SomasDeclaracao::LeQuadros(bd::Transacao& t, const QString& cpf, const Regime& regime) {
  // A line's section is told by its source: the declarant's own, or its annex's kind.
  const QString linhas = QStringLiteral(
      "FROM TOLV_ITENS I LEFT JOIN JUDICIAIS J ON J.E_TOLV_ITEM_DK = I.TOLV_ITEM_DK "
      "LEFT JOIN FONTES F ON F.FONTE_DK = I.E_FONTE_DK "
      "WHERE I.E_IN_PF_PJ = '1' AND I.E_NR_PF_PJ = :NR_PF_PJ");
  const QString propria = QStringLiteral("IIF(I.E_FONTE_DK = 1, 1, 0)");
  const QString tipoFonte = QStringLiteral("COALESCE(F.IN_TIPO, 0)");
  // Each box's amount of one line, as Valores gives it.
  const auto comJudicial = [](const char* serie) {
    return QStringLiteral("%1+COALESCE(%2, 0)").arg(Ano(serie, 12, "I"), Ano(serie, 12, "J"));
  };
  std::array<QString, kQuadros> expressoes;
  expressoes[QuadroDaRegra(ValorDaRegra(kPrevidenciaOficial))] = comJudicial("VL_DEDUCAO_PO");
  expressoes[QuadroDaRegra(ValorDaRegra(kPrevidenciaPrivada))] = comJudicial("VL_DEDUCAO_PP");
  expressoes[QuadroDaRegra(ValorDaRegra(kPensao))] = comJudicial("VL_DEDUCAO_PA");
  expressoes[QuadroDaRegra(ValorDaRegra(kImposto))] =
      QStringLiteral("%1+COALESCE(%2+%3, 0)")
          .arg(Ano("VL_RETIDO", 12, "I"), Ano("VL_ANOATUAL", 12, "J"), Ano("VL_ANOANTERIOR", 12, "J"));
  // Only the lines whose code's regime brings the box its amount count: a code whose lines stay
  // out of it (one taxed only at source) adds nothing, however large they are. A group of lines is
  // a code in one kind of source; the stored codes go as parameters, never as text.
  struct Grupo {
    QString codigo;
    int propria;
    int tipoFonte;
  };
  std::vector<Grupo> grupos;
  std::array<QStringList, kQuadros> condicoes;
  bd::Consulta codigos(t, QStringLiteral("SELECT DISTINCT I.TRIB_TRIBU, %1, %2 ").arg(propria, tipoFonte) + linhas);
  codigos.param(QStringLiteral("NR_PF_PJ"), cpf);
  for (codigos.abre(); !codigos.eof(); codigos.proximo()) {
    const Grupo grupo{codigos.campo(1).texto(), codigos.campo(2).inteiro(), codigos.campo(3).inteiro()};
    const QString regimeCodigo = regime(grupo.codigo.trimmed(), SecaoDaFonte(grupo.propria == 1, grupo.tipoFonte));
    const Contados contados = ContadosDoRegime(regimeCodigo);
    const int n = int(grupos.size());
    const QString condicao = QStringLiteral("(I.TRIB_TRIBU = :C%1 AND %2 = :P%1 AND %3 = :T%1)").arg(n).arg(propria, tipoFonte);
    bool contado = false;
    for (int i = 0; i < kValoresComprovante; ++i) {
      if (!contados[size_t(i)]) continue;
      condicoes[QuadroDaRegra(ValorDaRegra(ValorComprovante(i)))] << condicao;
      contado = true;
    }
    if (contado) grupos.push_back(grupo);
  }
  codigos.fecha();
  const auto soma = [&](const std::vector<size_t>& quadros) {
    QStringList somas;
    for (size_t q : quadros)
      somas << QStringLiteral("SUM(IIF(%1, %2, 0))").arg(condicoes[q].join(QStringLiteral(" OR ")), expressoes[q]);
    bd::Consulta c(t, QStringLiteral("SELECT %1 ").arg(somas.join(u',')) + linhas);
    c.param(QStringLiteral("NR_PF_PJ"), cpf);
    for (size_t g = 0; g < grupos.size(); ++g) {
      // A group no box of these counts is not in the statement.
      if (!c.temParametro(QStringLiteral("C%1").arg(g))) continue;
      c.param(QStringLiteral("C%1").arg(g), grupos[g].codigo);
      c.param(QStringLiteral("P%1").arg(g), grupos[g].propria);
      c.param(QStringLiteral("T%1").arg(g), grupos[g].tipoFonte);
    }
    c.abre();
    std::vector<int64_t> r;
    for (int i = 1; i <= int(quadros.size()); ++i)
      r.push_back(c.eof() || c.campo(i).nulo() ? 0 : c.campo(i).dezMilesimos());
    c.fecha();
    return r;
  };
  ParcelasQuadros q{};
  std::vector<size_t> contados;
  for (size_t i = 0; i < kQuadros; ++i)
    if (!condicoes[i].isEmpty()) contados.push_back(i);
  if (contados.empty()) return q;
  try {
    const std::vector<int64_t> somas = soma(contados);
    for (size_t i = 0; i < contados.size(); ++i) q[contados[i]] = somas[i];
    return q;
  } catch (const bd::ErroBanco& e) {
    if (!Estouro(e)) throw;
  }
  // A box pushed past the largest amount from outside: nothing more goes in it; each on its own
  // tells which.
  for (size_t i : contados) {
    try {
      q[i] = soma({i}).front();
    } catch (const bd::ErroBanco& e) {
      if (!Estouro(e)) throw;
      q[i] = INT64_MAX;
    }
  }
  return q;
}

uint32_t SomasDeclaracao::NumeroCpf(QStringView cpf) {
  if (cpf.size() != 9 && cpf.size() != 11) return 0;
  uint32_t n = 0;
  for (qsizetype i = 0; i < 9; ++i) {
    if (cpf[i] < u'0' || cpf[i] > u'9') return 0;
    n = n * 10 + uint32_t(cpf[i].unicode() - u'0');
  }
  return n;
}
