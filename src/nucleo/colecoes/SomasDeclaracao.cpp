#include "nucleo/colecoes/SomasDeclaracao.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <vector>

#include "nucleo/colecoes/ColunasMeses.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

namespace {

using Soma = SomasDeclaracao::Soma;

// A year of a series' columns: January to December, and the thirteenth when `meses` is 13.
QString Ano(const char* serie, int meses = 13) {
  QStringList termos;
  for (int m = 0; m < meses; ++m) termos << ColunaMes(QString::fromLatin1(serie), m);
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

__int128 Serie(const TSerieMensal& serie) {
  __int128 s = 0;
  for (int m = 1; m <= TSerieMensal::kMeses; ++m) s += serie.Mes(m).GetValorMonetario().dezMilesimos();
  return s;
}

__int128 Deducoes(const TRendimentosTributaveis& r) {
  using R = TRendimentosTributaveis;
  const __int128 tipos =
      Serie(r.GetSerie(R::kDeducaoPO)) + Serie(r.GetSerie(R::kDeducaoPP)) + Serie(r.GetSerie(R::kDeducaoDP)) +
      Serie(r.GetSerie(R::kDeducaoPA));
  return std::max(Serie(r.GetSerie(R::kDeducao)), tipos);
}

int64_t Limita(__int128 v) { return v > INT64_MAX ? INT64_MAX : v < -INT64_MAX ? -INT64_MAX : int64_t(v); }

// Every source has its row in RESUMOS and every row is up to date: the summaries then hold what
// the lines add up to.
bool ResumosEmDia(bd::Transacao& t) {
  bd::Consulta c(t, QStringLiteral("SELECT COUNT(*), MIN(OK) FROM RESUMOS"));
  c.abre();
  return !c.eof() && c.campo(1).inteiro64() > 0 && !c.campo(2).nulo() && c.campo(2).inteiro64() == 1;
}

}  // namespace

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
}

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

bool SomasDeclaracao::Estouro(const bd::ErroBanco& erro) { return erro.sqlstate() == QLatin1String("22003"); }

SomasDeclaracao::Parcelas SomasDeclaracao::DaLinha(TTolvItem& linha) {
  using R = TRendimentosTributaveis;
  const TRendimentosTributaveis& t = linha.GetTributaveis();
  const TSubJudice& sj = linha.GetSubJudice();
  const TCompensacao& c = linha.GetCompensacao();
  TRendimentosIsentos& i = linha.GetIsentos();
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
