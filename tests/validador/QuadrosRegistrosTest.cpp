#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "ImportacaoTeste.h"
#include "nucleo/Quadro3Teste.h"
#include "nucleo/colecoes/SomasDeclaracao.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"
#include "validador/TArquivoDados.h"
#include "validador/TRegistro.h"

// Its own scope: the test programs are built several files to a unit.
namespace quadros_registros_testes {

namespace {

using S = SomasDeclaracao;
using R = TRendimentosTributaveis;

// A value record of a person's line and the month of the line it fills.
struct Registro {
  const char* tipo;
  std::function<TMonetario&(TTolvItem&, int mes)> mes;
};

const Registro kRegistros[] = {
    {"RTRT", [](TTolvItem& l, int m) -> TMonetario& { return l.GetTributaveis().GetSerie(R::kRendimento).Mes(m); }},
    {"RTPO", [](TTolvItem& l, int m) -> TMonetario& { return l.GetTributaveis().GetSerie(R::kDeducaoPO).Mes(m); }},
    {"RTPP", [](TTolvItem& l, int m) -> TMonetario& { return l.GetTributaveis().GetSerie(R::kDeducaoPP).Mes(m); }},
    {"RTDP", [](TTolvItem& l, int m) -> TMonetario& { return l.GetTributaveis().GetSerie(R::kDeducaoDP).Mes(m); }},
    {"RTPA", [](TTolvItem& l, int m) -> TMonetario& { return l.GetTributaveis().GetSerie(R::kDeducaoPA).Mes(m); }},
    {"RTIRF", [](TTolvItem& l, int m) -> TMonetario& { return l.GetTributaveis().GetSerie(R::kRetido).Mes(m); }},
    {"CJAA", [](TTolvItem& l, int m) -> TMonetario& { return l.GetCompensacao().GetAnoAnterior(m); }},
    {"CJAC", [](TTolvItem& l, int m) -> TMonetario& { return l.GetCompensacao().GetAnoAtual(m); }},
    {"ESRT", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetSerie(R::kRendimento).Mes(m); }},
    {"ESPO", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetSerie(R::kDeducaoPO).Mes(m); }},
    {"ESPP", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetSerie(R::kDeducaoPP).Mes(m); }},
    {"ESDP", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetSerie(R::kDeducaoDP).Mes(m); }},
    {"ESPA", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetSerie(R::kDeducaoPA).Mes(m); }},
    {"ESIR", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetSerie(R::kRetido).Mes(m); }},
    {"ESDJ", [](TTolvItem& l, int m) -> TMonetario& { return l.GetSubJudice().GetDeposito(m); }},
};

// A person's line of code 0561 with every value record of a line, each month its own amount,
// under each regime the code may have in the index: what the import counts of the records for
// the person's box 3 is the statement's own box 3 of a line of those amounts (a partly taxable
// line's amounts moved there whole).
class ImportedRecordsBoxThree : public analise_teste::WithAnalysis, public testing::WithParamInterface<const char*> {};

TEST_P(ImportedRecordsBoxThree, IsTheStatementsOwnBoxThreeForEveryRegime) {
  const QString regime = QString::fromLatin1(GetParam());
  m_pasta.roda(QStringLiteral("Tolv.FDB"),
               QStringLiteral("UPDATE CODRET SET REGIME = '%1' WHERE ANO = '2013' AND COD_RETENCAO = '0561'").arg(regime));
  TArquivoDados dados(CaminhoLog());
  dados.AnoCalendario = QStringLiteral("2013");
  TTolvItem linha(dados.Tolv(), dados.Tolv());
  const QString cpf = importacao_teste::Cpf(1);
  QStringList arquivo{QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|%1|MARIA SOUZA||").arg(cpf)};
  int ordem = 0;
  for (const Registro& r : kRegistros) {
    ++ordem;
    QStringList meses;
    for (int m = 1; m <= 13; ++m) {
      const int64_t centavos = 1000000 * ordem + 1001 * m;
      meses << QString::number(centavos);
      r.mes(linha, m).SetValorMonetario(Valor::deCentavos(centavos));
    }
    arquivo << importacao_teste::Mensal(QString::fromLatin1(r.tipo), meses);
  }
  const QString caminho = m_pasta.caminho() + QStringLiteral("/registros.txt");
  analise_teste::GravaArquivo(caminho, Cp1252::codifica(arquivo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  // Every line taken by the analysis, none of its fields refused.
  for (int i = 1; i <= arquivo.size(); ++i) dados.Flags().Marca(i, true);
  S::ParcelasQuadros importados{};
  ASSERT_TRUE(TRegistro::RepeteQuadros(dados, caminho, arquivo.size() + 1,
                                       [&](uint32_t pessoa, const S::ParcelasQuadros& parcelas) {
                                         EXPECT_EQ(pessoa, S::NumeroCpf(cpf));
                                         for (size_t q = 0; q < parcelas.size(); ++q) importados[q] += parcelas[q];
                                       }));

  linha.GetCodigoRetencao().SetRegime(regime);
  const S::ParcelasQuadros doComprovante = quadro3_teste::DoComprovante(dados.Tolv(), cpf, linha);
  EXPECT_EQ(importados, doComprovante);
  EXPECT_EQ(doComprovante[S::kQ3L5] > 0, regime == u"C" || regime == u"P");
  if (regime == u"C") {
    for (int64_t parte : doComprovante) EXPECT_GT(parte, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Regimes, ImportedRecordsBoxThree, testing::Values("C", "E", "P", "F", "N", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return *info.param ? std::string(info.param) : std::string("None");
                         });

// Which records open a person's statement and which close it, as the analysis keeps them: P's
// statement is open when each row's records come, between two of her records of tax withheld
// (1,00, then 10,00). A person beneficiary of the declarant, a fund or a process opens Q's, which
// the second record then feeds; every other beneficiary and the heads of accumulated income,
// health plans and payments abroad close P's, and the second record feeds no one. The codes all
// bring the tax to box 3 (the fund's code made to for it).
struct Mudanca {
  const char* nome;
  QStringList linhas;
  bool abre;
};
void PrintTo(const Mudanca& m, std::ostream* os) { *os << m.nome; }

const QString kFundo = QStringLiteral("FCI|11222333000181|FUNDO UM|");
const QString kProcesso = QStringLiteral("PROC|2|00000015620138260100||||");
const QString kEmpresa = QStringLiteral("11222333000181|EMPRESA UM|");

class ImportedRecordsBoxThreeByOpener : public analise_teste::WithAnalysis, public testing::WithParamInterface<Mudanca> {};

TEST_P(ImportedRecordsBoxThreeByOpener, FeedTheStatementItOpens) {
  const Mudanca& caso = GetParam();
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("UPDATE CODRET SET REGIME = 'C' WHERE COD_RETENCAO = '6800'"));
  TArquivoDados dados(CaminhoLog());
  dados.AnoCalendario = QStringLiteral("2013");
  const QString p = importacao_teste::Cpf(0);
  const QString q = importacao_teste::Cpf(1);
  QStringList arquivo{QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|%1|MARIA SOUZA||").arg(p),
                      importacao_teste::Mensal(QStringLiteral("RTIRF"), {QStringLiteral("100")})};
  for (const QString& l : caso.linhas) arquivo << QString(l).replace(QStringLiteral("<Q>"), q);
  arquivo << importacao_teste::Mensal(QStringLiteral("RTIRF"), {QStringLiteral("1000")});
  const QString caminho = m_pasta.caminho() + QStringLiteral("/registros.txt");
  analise_teste::GravaArquivo(caminho, Cp1252::codifica(arquivo.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
  for (int i = 1; i <= arquivo.size(); ++i) dados.Flags().Marca(i, true);
  std::map<uint32_t, S::ParcelasQuadros> pessoas;
  ASSERT_TRUE(TRegistro::RepeteQuadros(dados, caminho, arquivo.size() + 1, [&](uint32_t pessoa, const S::ParcelasQuadros& parcelas) {
    for (size_t i = 0; i < parcelas.size(); ++i) pessoas[pessoa][i] += parcelas[i];
  }));
  std::map<uint32_t, S::ParcelasQuadros> esperadas{{S::NumeroCpf(p), {0, 0, 0, 10000}}};
  if (caso.abre) esperadas[S::NumeroCpf(q)] = {0, 0, 0, 100000};
  EXPECT_EQ(pessoas, esperadas);
}

INSTANTIATE_TEST_SUITE_P(
    Openers, ImportedRecordsBoxThreeByOpener,
    testing::Values(
        Mudanca{"BPFDEC", {QStringLiteral("IDREC|0588|"), QStringLiteral("BPFDEC|<Q>|JOAO SOUZA||")}, true},
        Mudanca{"BPFFCI", {kFundo, QStringLiteral("IDREC|6800|"), QStringLiteral("BPFFCI|<Q>|JOAO SOUZA||")}, true},
        Mudanca{"BPFPROC", {kProcesso, QStringLiteral("IDREC|5936|"), QStringLiteral("BPFPROC|<Q>|JOAO SOUZA||")}, true},
        Mudanca{"BPJDEC", {QStringLiteral("IDREC|1708|"), QStringLiteral("BPJDEC|") + kEmpresa}, false},
        Mudanca{"BPJFCI", {kFundo, QStringLiteral("IDREC|6800|"), QStringLiteral("BPJFCI|") + kEmpresa}, false},
        Mudanca{"BPJPROC", {kProcesso, QStringLiteral("IDREC|5936|"), QStringLiteral("BPJPROC|") + kEmpresa}, false},
        // Without its head, which closes the statement on its own.
        Mudanca{"BPFRRA", {QStringLiteral("IDREC|1889|"), QStringLiteral("BPFRRA|<Q>|JOAO SOUZA|APOSENTADORIA||")}, false},
        Mudanca{"RRA", {QStringLiteral("RRA|1|||||")}, false},
        Mudanca{"PSE", {QStringLiteral("PSE|")}, false},
        Mudanca{"RPDE", {QStringLiteral("RPDE|")}, false}),
    [](const testing::TestParamInfo<Mudanca>& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace quadros_registros_testes
