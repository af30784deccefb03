#include <gtest/gtest.h>

#include <QStringList>

#include <utility>
#include <vector>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/LinhasTeste.h"
#include "nucleo/Quadro3Teste.h"
#include "nucleo/colecoes/SomasDeclaracao.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/colecoes/TColecaoTolvItem.h"
#include "nucleo/comprovantes/TColecaoComprovante.h"
#include "nucleo/comprovantes/TComprovantePF.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Compensacao.h"
#include "nucleo/valores/RendimentosIsentos.h"
#include "nucleo/valores/RendimentosTributaveis.h"
#include "nucleo/valores/SubJudice.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Transacao.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace somas_declaracao_testes {

namespace {

using namespace declaracao_teste;
using S = SomasDeclaracao;

constexpr int64_t kReal = 10000;

class DeclarationSums : public ComDeclaracao {
 protected:
  // The statements in one script: one attachment of the database, not one each.
  void Roda(const QStringList& sql) { m_pasta.roda(kBanco, sql.join(QStringLiteral(";\n"))); }
  SomasDeclaracao Le() {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    SomasDeclaracao somas = SomasDeclaracao::Le(t);
    t.commit();
    return somas;
  }
};

// Every sum over every table that feeds it, each month and the thirteenth counted, a line's
// deductions by its total or its four kinds, whichever is larger.
TEST_F(DeclarationSums, AddEverySourceTableAndMonth) {
  Roda({
      QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                     "'999888777000', 'FUNDO', 0)"),
      QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                     "VL_RENDIME_JAN, VL_RENDIME_13, VL_DEDUCAO_JAN, VL_DEDUCAO_PO_JAN, VL_DEDUCAO_PP_FEV, "
                     "VL_RETIDO_MAR, VL_MOLESTIA_13) VALUES (1, 1, '0561', '1', '111222333', 10, 1, 5, 1, 1, 3, 7)"),
      QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                     "VL_RENDIME_DEZ, VL_DEDUCAO_PO_JAN, VL_DEDUCAO_DP_13) VALUES (2, 2, '6800', '1', '222333444', "
                     "100, 4, 4)"),
      QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_JAN, VL_DEDUCAO_PO_JAN, VL_RETIDO_JAN, "
                     "VL_DEPOSITO_13, VL_ANOATUAL_JAN, VL_ANOANTERIOR_FEV) VALUES (1, 20, 2, 3, 4, 5, 6)"),
      QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_JAN, VL_COPA_DEZ, VL_ANUAL_OUTRO, VL_ANUAL_LUCDIV, "
                     "VL_ANUAL_TITSOC) VALUES (2, 1, 2, 3, 4, 5)"),
      QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, VL_RENDIME_JAN, VL_DEDUCAO_PO_JAN, "
                     "VL_DEDUCAO_PA_FEV, VL_RETIDO_JAN, VL_MOLESTIA_JAN, VL_CUSTAS_DEZ) VALUES (1, '1', '555666777', "
                     "1000, 10, 20, 30, 40, 50)"),
      QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                     "TREM_NOME) VALUES (1, '123', 249, '1', '111222333', 'JOHN')"),
      QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                     "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, '2013-03-10', '0473', 60, 6)"),
      QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES "
                     "(1, '2', '660000000001', '123456')"),
      QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                     "VALUES (1, 1, '1', '500000000', 70)"),
      QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                     "TPD_VL_PAGO) VALUES (1, 1, 'DEPENDENTE', '20050412', '04', 80)"),
  });
  const SomasDeclaracao somas = Le();
  const std::pair<S::Soma, int64_t> esperadas[] = {
      {S::kRendimentos, 10 + 1 + 100 + 1000}, {S::kDeducoes, 5 + 8 + 30}, {S::kRetido, 3 + 30},
      {S::kIsentos, 7 + 15 + 40},            {S::kCompensacaoAno, 5},    {S::kCompensacaoAnteriores, 6},
      {S::kSuspensoRendimentos, 20},         {S::kSuspensoDeducoes, 2},  {S::kSuspensoRetido, 3},
      {S::kDepositos, 4},                    {S::kCustas, 50},           {S::kExterior, 60},
      {S::kRetidoExterior, 6},               {S::kSaude, 150}};
  for (const auto& [soma, reais] : esperadas) {
    EXPECT_EQ(somas.Total(soma), reais * kReal) << SomasDeclaracao::Nome(soma).toStdString();
    EXPECT_FALSE(somas.Excedida(soma));
  }
}

// A database pushed past the largest amount from outside: the engine cannot add that sum up; it
// reads as past the limit, and the others as they are.
TEST_F(DeclarationSums, ASumTheEngineCannotAddUpReadsAsPastTheLimit) {
  Roda({QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                       "VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (1, 1, '0561', '1', '111222333', 900000000000000, 1)"),
        QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                       "VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (2, 1, '0561', '1', '222333444', 900000000000000, 2)")});
  const SomasDeclaracao somas = Le();
  EXPECT_TRUE(somas.Excedida(S::kRendimentos));
  EXPECT_FALSE(somas.Excedida(S::kRetido));
  EXPECT_EQ(somas.Total(S::kRetido), 3 * kReal);
  S::Parcelas parcelas{};
  parcelas[S::kRetido] = kReal;
  EXPECT_EQ(somas.Excede(parcelas), S::kSomas);
  parcelas[S::kRendimentos] = 1;
  EXPECT_EQ(somas.Excede(parcelas), S::kRendimentos);
  // A line that lowers that sum may still be stored.
  parcelas[S::kRendimentos] = -kReal;
  EXPECT_EQ(somas.Excede(parcelas), S::kSomas);
}

// A keyed save reads the lines' part of the sums the summaries keep from their rows while every
// row is up to date (the summaries' sum past the limit is past it too), and from the lines
// otherwise; what the summaries do not keep always comes from the lines.
TEST_F(DeclarationSums, AKeyedSaveTakesTheLinesPartFromUpToDateSummaries) {
  Roda({QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                       "VL_RENDIME_JAN, VL_MOLESTIA_JAN) VALUES (1, 1, '0561', '1', '111222333', 10, 3)"),
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                       "'999888777000', 'FUNDO', 0)"),
        QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_REND, OK) VALUES (1, 90, 1)"),
        QStringLiteral("INSERT INTO RESUMOS (E_FONTE_DK, TOT_REND, OK) VALUES (2, 9, 1)")});
  S::Quais quais{};
  quais[S::kRendimentos] = quais[S::kIsentos] = true;
  auto le = [&](bool usaResumos) {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    const SomasDeclaracao somas = SomasDeclaracao::Le(t, quais, usaResumos);
    t.commit();
    return somas;
  };
  EXPECT_EQ(le(true).Total(S::kRendimentos), 99 * kReal);
  EXPECT_EQ(le(true).Total(S::kIsentos), 3 * kReal);
  EXPECT_EQ(le(false).Total(S::kRendimentos), 10 * kReal);
  Roda({QStringLiteral("UPDATE RESUMOS SET TOT_REND = 500000000000000")});
  EXPECT_TRUE(le(true).Excedida(S::kRendimentos));
  Roda({QStringLiteral("UPDATE RESUMOS SET OK = 0 WHERE E_FONTE_DK = 2")});
  EXPECT_EQ(le(true).Total(S::kRendimentos), 10 * kReal);
}

// Up to the largest amount a part fits; one ten-thousandth beyond, it does not, and nothing is
// added until it fits.
TEST(DeclarationSumsLimit, ThePartThatPassesTheLargestAmountIsNamed) {
  SomasDeclaracao somas;
  S::Parcelas quase{};
  quase[S::kDeducoes] = INT64_MAX - 1;
  ASSERT_EQ(somas.Excede(quase), S::kSomas);
  somas.Acrescenta(quase);
  S::Parcelas mais{};
  mais[S::kDeducoes] = 1;
  EXPECT_EQ(somas.Excede(mais), S::kSomas);
  mais[S::kDeducoes] = 2;
  mais[S::kSaude] = 2;
  EXPECT_EQ(somas.Excede(mais), S::kDeducoes);
  EXPECT_EQ(somas.Total(S::kDeducoes), INT64_MAX - 1);
  mais[S::kDeducoes] = 0;
  EXPECT_EQ(somas.Excede(mais), S::kSomas);
  EXPECT_EQ(SomasDeclaracao::Nome(S::kDeducoes), QStringLiteral("das deduções"));
}

// A keyed line's part: each series over its thirteen months, the deductions by the larger of the
// total and the four kinds, the exempt income with the serious illness and the annual amounts.
TEST_F(DeclarationSums, ALineAddsEachOfItsSeriesOverTheYear) {
  using R = TRendimentosTributaveis;
  TTolvItem linha(m_tolv, m_tolv);
  const Valor um = Valor::deReais(1);
  TRendimentosTributaveis& t = linha.GetTributaveis();
  t.GetSerie(R::kRendimento).Mes(1).SetValorMonetario(Valor::deReais(99999999999));
  t.GetSerie(R::kRendimento).Mes(13).SetValorMonetario(um);
  t.GetSerie(R::kDeducao).Mes(2).SetValorMonetario(Valor::deReais(3));
  t.GetSerie(R::kDeducaoPO).Mes(2).SetValorMonetario(Valor::deReais(2));
  t.GetSerie(R::kDeducaoPA).Mes(13).SetValorMonetario(Valor::deReais(2));
  t.GetSerie(R::kMolestia).Mes(5).SetValorMonetario(um);
  linha.GetIsentos().GetSerie(TRendimentosIsentos::kCopa).Mes(12).SetValorMonetario(um);
  linha.GetIsentos().GetAnualLucrosDiv96().SetValorMonetario(um);
  linha.GetSubJudice().GetDepositos().Mes(13).SetValorMonetario(Valor::deReais(5));
  linha.GetCompensacao().GetSerieAnoAnterior().Mes(1).SetValorMonetario(Valor::deReais(6));
  const S::Parcelas p =
      SomasDeclaracao::DaLinha({linha.GetTributaveis(), linha.GetSubJudice(), linha.GetCompensacao(), linha.GetIsentos()});
  EXPECT_EQ(p[S::kRendimentos], 100000000000 * kReal);
  EXPECT_EQ(p[S::kDeducoes], 4 * kReal);
  EXPECT_EQ(p[S::kIsentos], 3 * kReal);
  EXPECT_EQ(p[S::kDepositos], 5 * kReal);
  EXPECT_EQ(p[S::kCompensacaoAnteriores], 6 * kReal);
  EXPECT_EQ(p[S::kRetido], 0);
}

// A box of a person's statement reaches the largest amount and not one ten-thousandth beyond,
// each person on its own. While the boxes of all persons together leave room, nothing of any person
// is asked; the first time they do not, what the records taken brought is asked once, and from
// then on each person's own sum decides: two persons each within the limit though past it together.
TEST(StatementBoxesLimit, APersonsBoxIsRefusedOnlyPastTheLargestAmount) {
  SomasDeclaracao somas;
  std::vector<std::pair<uint32_t, S::ParcelasQuadros>> tomados;
  int historicos = 0;
  somas.DefineHistoricoQuadros([&](const auto& acrescenta) {
    ++historicos;
    for (const auto& [cpf, q] : tomados) acrescenta(cpf, q);
    return true;
  });
  const auto registro = [](uint32_t cpf, S::Quadro quadro, int64_t valor) {
    S::ParcelasRegistro r;
    r.cpf = cpf;
    r.quadros[quadro] = valor;
    return r;
  };
  const auto toma = [&](const S::ParcelasRegistro& r) {
    ASSERT_EQ(somas.ExcedeQuadros(r), S::kQuadros);
    somas.Acrescenta(r);
    tomados.emplace_back(r.cpf, r.quadros);
  };
  constexpr int64_t kMetade = INT64_MAX / 2;
  toma(registro(1, S::kQ3L2, kMetade));
  toma(registro(2, S::kQ3L2, kMetade));
  toma(registro(2, S::kQ3L5, 7));
  EXPECT_EQ(historicos, 0);
  EXPECT_EQ(somas.ExcedeQuadros(registro(1, S::kQ3L2, INT64_MAX - kMetade)), S::kQuadros);
  EXPECT_EQ(historicos, 1);
  toma(registro(1, S::kQ3L2, INT64_MAX - kMetade - 1));
  EXPECT_EQ(somas.ExcedeQuadros(registro(1, S::kQ3L2, 1)), S::kQuadros);
  EXPECT_EQ(somas.ExcedeQuadros(registro(1, S::kQ3L2, 2)), S::kQ3L2);
  EXPECT_EQ(somas.ExcedeQuadros(registro(2, S::kQ3L2, kMetade + 1)), S::kQuadros);
  EXPECT_EQ(somas.ExcedeQuadros(registro(2, S::kQ3L2, kMetade + 2)), S::kQ3L2);
  EXPECT_EQ(somas.ExcedeQuadros(registro(2, S::kQ3L5, INT64_MAX - 7)), S::kQuadros);
  EXPECT_EQ(historicos, 1);
  // What lowers a box always fits; a record of no person adds to no statement.
  EXPECT_EQ(somas.ExcedeQuadros(registro(1, S::kQ3L2, -5)), S::kQuadros);
  EXPECT_EQ(somas.ExcedeQuadros(registro(0, S::kQ3L2, INT64_MAX)), S::kQuadros);
  EXPECT_EQ(SomasDeclaracao::Nome(S::kQ3L5), QStringLiteral("da linha 05 do quadro 3 do comprovante de rendimentos do beneficiário"));

  // What the records taken brought could not be told: each person counts all persons' then.
  SomasDeclaracao semHistorico;
  semHistorico.DefineHistoricoQuadros([](const auto&) { return false; });
  semHistorico.Acrescenta(registro(1, S::kQ3L2, kMetade));
  semHistorico.Acrescenta(registro(2, S::kQ3L2, kMetade));
  EXPECT_EQ(semHistorico.ExcedeQuadros(registro(3, S::kQ3L2, 2)), S::kQ3L2);
  EXPECT_EQ(semHistorico.ExcedeQuadros(registro(3, S::kQ3L2, 1)), S::kQuadros);
}

// A person's stored boxes, read over every line of the person whatever its code's regime, are
// the statement's box 3 built from the same lines.
class StoredStatementBoxes : public linhas_teste::ComLinhas {
 protected:
  void Guarda(const QString& numero, const char* codigo, int semente) {
    TTolvItem l(m_tolv, m_tolv);
    linhas_teste::Identifica(l, numero, QStringLiteral("NOME"), QString::fromLatin1(codigo));
    linhas_teste::PreencheTudo(l, semente);
    TColecaoTolvItem& itens = m_tolv.GetItens();
    itens.SetModoLista(false);
    ASSERT_EQ(itens.Grava(l), TColecaoTolvItem::kIncluida);
  }
};

TEST_F(StoredStatementBoxes, AreTheStatementsOwnBoxThree) {
  const QString maria = QStringLiteral("52998224725");
  ASSERT_NO_FATAL_FAILURE(Guarda(maria, "0561", 0));
  ASSERT_NO_FATAL_FAILURE(Guarda(maria, "0588", 1));
  ASSERT_NO_FATAL_FAILURE(Guarda(maria, "3562", 2));
  ASSERT_NO_FATAL_FAILURE(Guarda(QStringLiteral("11144477735"), "0561", 3));
  // A process's line of the person, whose code is of the process annexes alone.
  Roda(QStringLiteral("INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES (2, '00000011120134010000', 1, "
                      "'1')"));
  Roda(QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN, "
                      "VL_DEDUCAO_PO_JAN, VL_DEDUCAO_JAN, VL_RETIDO_FEV) VALUES (90, 2, '1895', '1', '529982247', 100, 7, 7, 5)"));
  S::ParcelasQuadros partes{};
  {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    partes = S::LeQuadros(t, QStringLiteral("529982247"), [this](const QString& codigo, SecaoLinha secao) {
      return m_tolv.GetColecaoCodigoRetencao().Regime(codigo, QStringLiteral("2013"), secao);
    });
    t.commit();
  }
  TBeneficiarioTolv pessoa(&m_tolv);
  pessoa.SetNi(maria);
  TComprovantePF comprovante(pessoa);
  ASSERT_TRUE(m_tolv.GetColecaoComprovante().CarregaComprovante(comprovante));
  TQuadroRendTributaveis& q3 = comprovante.GetQuadro3();
  const auto v = [](const TMonetario& m) { return m.GetValorInterno().dezMilesimos(); };
  EXPECT_EQ(partes[S::kQ3L2], v(q3.GetTotalQ3L2()));
  EXPECT_EQ(partes[S::kQ3L3], v(q3.GetTotalQ3L3()));
  EXPECT_EQ(partes[S::kQ3L4], v(q3.GetTotalQ3L4()));
  EXPECT_EQ(partes[S::kQ3L5], v(q3.GetTotalQ3L5()));
  for (int64_t parte : partes) EXPECT_GT(parte, 0);
}

// A stored code is a value to the person's stored boxes, whatever it holds: quotes, a
// comment's dashes, what reads as a parameter. Each counts by its own regime in its section.
TEST_F(StoredStatementBoxes, StoredCodesAreReadAsValuesNeverAsStatements) {
  // One script: one attachment of the database.
  QStringList sql{QStringLiteral("INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO) VALUES (2, "
                                 "'00000011120134010000', 1, '1')")};
  const char* codigos[] = {"0'1'", "--", ":C0", "0561"};
  int chave = 90;
  for (const char* codigo : codigos) {
    for (int fonte : {1, 2}) {
      sql << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                            "VL_RETIDO_JAN) VALUES (%1, %2, '%3', '1', '529982247', %4)")
                 .arg(chave)
                 .arg(fonte)
                 .arg(QString::fromLatin1(codigo).replace(u'\'', QStringLiteral("''")))
                 .arg(chave - 89);
      ++chave;
    }
  }
  Roda(sql.join(QStringLiteral(";\n")));
  // The odd codes count in the process's lines alone, 0561 in the declarant's.
  bd::Conexao c(ArquivoBanco());
  c.conecta();
  bd::Transacao t(c);
  std::vector<std::pair<QString, SecaoLinha>> perguntados;
  const S::ParcelasQuadros partes = S::LeQuadros(t, QStringLiteral("529982247"), [&](const QString& codigo, SecaoLinha secao) {
    perguntados.emplace_back(codigo, secao);
    return (codigo == u"0561") == (secao == SecaoLinha::kDeclarante) ? QStringLiteral("C") : QStringLiteral("E");
  });
  t.commit();
  EXPECT_EQ(partes[S::kQ3L5], (2 + 4 + 6 + 7) * kReal);
  EXPECT_EQ(perguntados.size(), 8u);
}

// A person's line under a code taxed only at source holds box-3 amounts the engine cannot add
// up; box 3 does not count that code's lines, so they never refuse a line: one that raises the
// person's box 3 by a cent goes in, and only one that takes the box past the largest amount
// through the person's own lines under codes it counts is refused, naming the box.
TEST_F(StoredStatementBoxes, LinesOfACodeBoxThreeDoesNotCountNeverRefuseALine) {
  Roda(QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                      "VL_DEDUCAO_PO_JAN, VL_RETIDO_JAN) VALUES (90, 1, '3426', '1', '529982247', 500000000000000, "
                      "500000000000000)"));
  Roda(QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_DEDUCAO_PO_JAN, VL_ANOATUAL_JAN) VALUES (90, "
                      "500000000000000, 500000000000000)"));
  // Under a code box 3 counts, 0,0107 short of the largest amount in line 05.
  Roda(QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                      "VL_RENDIME_JAN) VALUES (91, 1, '0561', '1', '529982247', 1)"));
  Roda(QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOANTERIOR_JAN) VALUES (91, 922337203685477.57)"));
  // The summaries do not hold those lines: the sums are read from the lines.
  Roda(QStringLiteral("UPDATE RESUMOS SET OK = 0"));
  using R = TRendimentosTributaveis;
  const auto linha = [this](TTolvItem& l, R::Serie serie, int64_t centavos) {
    linhas_teste::Identifica(l, QStringLiteral("52998224725"), QStringLiteral("NOME"), QStringLiteral("0588"));
    l.GetTributaveis().GetSerie(R::kRendimento).Mes(1).SetValorMonetario(Valor::deReais(1));
    l.GetTributaveis().GetSerie(serie).Mes(1).SetValorMonetario(Valor::deCentavos(centavos));
    m_tolv.GetItens().SetModoLista(false);
  };
  TTolvItem l(m_tolv, m_tolv);
  linha(l, R::kRetido, 2);
  try {
    m_tolv.GetItens().Grava(l);
    ADD_FAILURE() << "no refusal";
  } catch (const EColecaoError& e) {
    EXPECT_EQ(e.Codigo(), Mensagens::kSomaDeclaracaoExcedida);
    EXPECT_EQ(e.Argumentos(), S::Nome(S::kQ3L5));
  }
  linha(l, R::kRetido, 1);
  EXPECT_EQ(m_tolv.GetItens().Grava(l), TColecaoTolvItem::kIncluida);
  // Line 02: nothing of the person's that box 3 counts is near the limit.
  TTolvItem outra(m_tolv, m_tolv);
  linha(outra, R::kDeducaoPO, 1);
  outra.GetCodigoRetencao().SetCodigo(QStringLiteral("3533"));
  EXPECT_EQ(m_tolv.GetItens().Grava(outra), TColecaoTolvItem::kIncluida);
  EXPECT_EQ(Le(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_NR_PF_PJ = '529982247'")), QStringLiteral("4"));
}

// Box 3 of a person's statement by the regime of the line's code, for every regime: the
// statement's own box (a partly taxable line's amounts moved there whole), what the guard counts
// of the keyed line and the person's stored boxes as the guard reads them are the same.
class BoxThreeByRegime : public StoredStatementBoxes, public testing::WithParamInterface<const char*> {};

TEST_P(BoxThreeByRegime, TheStatementTheGuardAndTheStoredLinesAgree) {
  const QString regime = QString::fromLatin1(GetParam());
  TTolvItem l(m_tolv, m_tolv);
  linhas_teste::Identifica(l, QStringLiteral("52998224725"), QStringLiteral("NOME"), QStringLiteral("0561"));
  linhas_teste::PreencheTudo(l, 4);
  l.GetCodigoRetencao().SetRegime(regime);

  const S::ParcelasQuadros doComprovante = quadro3_teste::DoComprovante(m_tolv, QStringLiteral("52998224725"), l);

  const S::ParcelasQuadros daGuarda =
      S::Quadros(regime, S::ValoresDaLinha({l.GetTributaveis(), l.GetSubJudice(), l.GetCompensacao(), l.GetIsentos()}));

  m_tolv.GetItens().SetModoLista(false);
  ASSERT_EQ(m_tolv.GetItens().Grava(l), TColecaoTolvItem::kIncluida);
  S::ParcelasQuadros armazenados{};
  {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    armazenados = S::LeQuadros(t, QStringLiteral("529982247"), [&](const QString&, SecaoLinha) { return regime; });
    t.commit();
  }
  EXPECT_EQ(daGuarda, doComprovante);
  EXPECT_EQ(armazenados, doComprovante);
  // The regimes that bring the box amounts bring some.
  const bool conta = regime == u"C" || regime == u"P";
  EXPECT_EQ(doComprovante[S::kQ3L5] > 0, conta);
  if (regime == u"C") {
    for (int64_t parte : doComprovante) EXPECT_GT(parte, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Regimes, BoxThreeByRegime, testing::Values("C", "E", "P", "F", "N", ""),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return *info.param ? std::string(info.param) : std::string("None");
                         });

}  // namespace

}  // namespace somas_declaracao_testes
