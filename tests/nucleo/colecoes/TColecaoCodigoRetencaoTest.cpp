/*
 * Tests the retention-code collection against the databases that ComBancos provides. A lookup
 * falls back from the row for the requested year and annex, to that year's row of another annex,
 * to the code in any year. GetOrigem tells which of these answered, and GetLeituras counts how
 * many times the database was read. The tests show that a year is read once and answered from
 * memory, misses included, and that exemption flags follow the declarant's nature without a new
 * reading. The static Abre methods open form queries filtered by year, annex, nature, kind or code
 * range. Every test starts from year 2013 and nature 0.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_codigo_retencao_testes {

namespace {

using namespace declaracao_teste;

class CodeCollection : public ComBancos {
 protected:
  // Lookups take the year and nature from the declaration, so these must be set before any search.
  void SetUp() override {
    ComBancos::SetUp();
    m_tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
    m_tolv.SetAnoCalendario(QStringLiteral("2013"));
    m_tolv.SetCodigoNatureza(0);
  }
  void TearDown() override {
    m_tolv.LiberaItens();
    ComBancos::TearDown();
  }

  // Runs a statement on the index through a connection of its own, committed.
  void RodaNoIndice(const QString& sql) {
    // Changes the index file on its own committed connection, outside the collection's reads.
    bd::Conexao c(m_pasta.dados() + "/Tolv.FDB");
    c.conecta();
    bd::Transacao t(c);
    bd::Script(t).executa(sql);
    t.commit();
  }

  TTolv m_tolv;
};

// The requested year, annex and code, the origin expected to answer, and the year and annex of the
// row that must be found.
struct CasoBusca {
  const char* ano;
  const char* anexo;
  const char* codigo;
  TColecaoCodigoRetencao::Origem origem;
  const char* anoAchado;
  const char* anexoAchado;
};

class CodeLookup : public CodeCollection, public testing::WithParamInterface<CasoBusca> {};

TEST_P(CodeLookup, FallsBackFromTheYearsRowToAnyAnnexThenToAnyYear) {
  const auto& c = GetParam();
  TColecaoCodigoRetencao& codigos = m_tolv.GetColecaoCodigoRetencao();
  TCodigoRetencao codigo = Pedido(c.ano, c.anexo, c.codigo);
  const bool achou = codigos.BuscaCodigo(codigo);
  EXPECT_EQ(codigos.GetOrigem(), c.origem);
  // With no origin, the requested year and annex stay on the code and the summary stays empty.
  if (c.origem == TColecaoCodigoRetencao::kNenhuma) {
    EXPECT_FALSE(achou);
    EXPECT_EQ(codigo.GetAno(), QString::fromLatin1(c.ano));
    EXPECT_EQ(codigo.GetAnexo(), QString::fromLatin1(c.anexo));
    EXPECT_TRUE(codigo.GetResumo().isEmpty());
    return;
  }
  ASSERT_TRUE(achou);
  EXPECT_EQ(codigo.GetCodigo(), QString::fromLatin1(c.codigo));
  EXPECT_EQ(codigo.GetAno(), QString::fromLatin1(c.anoAchado));
  EXPECT_EQ(codigo.GetAnexo(), QString::fromLatin1(c.anexoAchado));
  EXPECT_FALSE(codigo.GetResumo().isEmpty());
  // A successful lookup leaves no calls recorded in m_caixa.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

using O = TColecaoCodigoRetencao;
// The cases cover two direct hits, the year's row of annex 0 for annex 1, two codes found only in
// earlier years, and one code of no year.
INSTANTIATE_TEST_SUITE_P(Codes, CodeLookup,
                         testing::Values(CasoBusca{"2013", "0", "0561", O::kAno, "2013", "0"},
                                         CasoBusca{"2013", "2", "5928", O::kAno, "2013", "2"},
                                         // Only the declarant's lines take salaries: the year's row of another kind.
                                         CasoBusca{"2013", "1", "0561", O::kAnoCodigo, "2013", "0"},
                                         // Lapsed codes come from the year that still had them.
                                         CasoBusca{"2013", "0", "3249", O::kCodigo, "2002", "0"},
                                         CasoBusca{"2014", "0", "6875", O::kCodigo, "2003", "0"},
                                         CasoBusca{"2013", "0", "9998", O::kNenhuma, "", ""}));

TEST_F(CodeCollection, AYearIsReadOnceAndAnsweredFromMemory) {
  TColecaoCodigoRetencao& codigos = m_tolv.GetColecaoCodigoRetencao();
  TCodigoRetencao codigo = Pedido("2013", "0", "0561");
  ASSERT_TRUE(codigos.BuscaCodigo(codigo));
  EXPECT_EQ(codigos.GetLeituras(), 1);
  // Changed in the database afterwards: the collection does not go back to it.
  RodaNoIndice(QStringLiteral("UPDATE CODRET SET RESUMO = 'Alterado' WHERE ANO = '2013'"));
  // 5000 lookups against the altered data must still see the first reading's summaries and add no
  // readings.
  for (int volta = 0; volta < 1000; ++volta) {
    for (const char* c : {"0561", "0588", "3208", "0561", "5936"}) {
      TCodigoRetencao outro = Pedido("2013", "0", c);
      ASSERT_TRUE(codigos.BuscaCodigo(outro)) << c;
      EXPECT_NE(outro.GetResumo(), "Alterado");
    }
  }
  EXPECT_EQ(codigos.GetLeituras(), 1);
  // Misses of the year are remembered too: a code of no year is asked for once.
  for (int volta = 0; volta < 3; ++volta) {
    TCodigoRetencao inexistente = Pedido("2013", "0", "9998");
    EXPECT_FALSE(codigos.BuscaCodigo(inexistente));
  }
  EXPECT_EQ(codigos.GetLeituras(), 2);
  // Another year is one more reading.
  TCodigoRetencao de2014 = Pedido("2014", "0", "0561");
  ASSERT_TRUE(codigos.BuscaCodigo(de2014));
  EXPECT_EQ(codigos.GetLeituras(), 3);
  EXPECT_EQ(de2014.GetAno(), "2014");
}

TEST_F(CodeCollection, TwoSearchesForTheSameCodeRunOneQueryAtMost) {
  TColecaoCodigoRetencao& codigos = m_tolv.GetColecaoCodigoRetencao();
  TCodigoRetencao primeiro = Pedido("2004", "2", "5928");
  TCodigoRetencao segundo = Pedido("2004", "2", "5928");
  ASSERT_TRUE(codigos.BuscaCodigo(primeiro));
  ASSERT_TRUE(codigos.BuscaCodigo(segundo));
  // At most one reading, because 2004 has not been read earlier in this test.
  EXPECT_LE(codigos.GetLeituras(), 1);
  EXPECT_EQ(segundo.GetResumo(), primeiro.GetResumo());
  EXPECT_EQ(segundo.GetClasseJustica(), 0);
}

TEST_F(CodeCollection, FlagsFollowTheDeclarantsNature) {
  TColecaoCodigoRetencao& codigos = m_tolv.GetColecaoCodigoRetencao();
  // Salaries admit profits and payments to partners (7, 8) and medical grants (A).
  struct Caso {
    int natureza;
    bool lucroTitular;
    bool bolsa;
  };
  // Each case checks the two flags for nature 3, 1, 0 and 4, and 0561 is exempt under RIP65 for
  // every nature. Changing the nature between lookups must not cause another reading.
  for (const Caso& caso : {Caso{3, true, false}, Caso{1, false, true}, Caso{0, true, true}, Caso{4, true, false}}) {
    m_tolv.SetCodigoNatureza(caso.natureza);
    TCodigoRetencao codigo = Pedido("2013", "0", "0561");
    ASSERT_TRUE(codigos.BuscaCodigo(codigo));
    EXPECT_EQ(codigo.GetIsentoLucroTitular(), caso.lucroTitular) << caso.natureza;
    EXPECT_EQ(codigo.GetIsentoBolsa(), caso.bolsa) << caso.natureza;
    EXPECT_TRUE(codigo.GetIsentoRip65());
  }
  EXPECT_EQ(codigos.GetLeituras(), 1);
}

TEST_F(CodeCollection, TheOwnerGivesYearAndAnnexFilter) {
  // The declaration's collection filters annex "0". The one reached through Anexo filters "1" and
  // takes the year the declaration has at that point, 2014.
  EXPECT_EQ(m_tolv.GetColecaoCodigoRetencao().GetFiltroAnexo(), "0");
  m_tolv.SetAnoCalendario(QStringLiteral("2014"));
  Anexo fundo(m_tolv);
  TColecaoCodigoRetencao& codigos = fundo.GetColecaoCodigoRetencao();
  EXPECT_EQ(codigos.GetFiltroAnexo(), "1");
  EXPECT_EQ(codigos.GetAno(), "2014");
  TCodigoRetencao codigo = Pedido("2014", "1", "6800");
  ASSERT_TRUE(codigos.BuscaCodigo(codigo));
  EXPECT_EQ(codigos.GetOrigem(), TColecaoCodigoRetencao::kAno);
  EXPECT_EQ(codigo.GetAnexo(), "1");
}

// Every row that a query brings, as "code annex kind natures".
QStringList Linhas(bd::Consulta& consulta) {
  QStringList linhas;
  for (; !consulta.eof(); consulta.proximo())
    linhas << consulta.campo("COD_RETENCAO").texto() + ' ' +
                  (consulta.temCampo("ANEXO") ? consulta.campo("ANEXO").texto() : QString()) + ' ' +
                  consulta.campo("PF_PJ_AMBOS").texto() + ' ' +
                  (consulta.temCampo("NAT_DECLARANTE") ? consulta.campo("NAT_DECLARANTE").texto() : QString());
  return linhas;
}

TEST_F(CodeCollection, FormsListTheCodesOfYearAnnexAndNature) {
  bd::Consulta consulta;
  m_tolv.SetCodigoNatureza(1);
  TColecaoCodigoRetencao::AbreCodigos(m_tolv, consulta, QStringLiteral("0"), 0);
  const QStringList declarante = Linhas(consulta);
  // The codes for annex 0 and nature 1 must come ordered by text, with annex 0, a nature list
  // containing 1, and 0561 exactly once.
  ASSERT_GT(declarante.size(), 20);
  QStringList ordenadas = declarante;
  ordenadas.sort();
  EXPECT_EQ(declarante, ordenadas);
  for (const QString& l : declarante) {
    EXPECT_EQ(l.section(' ', 1, 1), "0") << l.toStdString();
    EXPECT_TRUE(l.section(' ', 3, 3).contains('1')) << l.toStdString();
  }
  EXPECT_TRUE(declarante.filter(QRegularExpression("^0561 ")).size() == 1);

  // The process flag asks for the process annex's codes whatever the kind given.
  m_tolv.SetCodigoNatureza(0);
  // With the last argument 1, only annex "2" rows come back, even though annex "0" was passed.
  TColecaoCodigoRetencao::AbreCodigos(m_tolv, consulta, QStringLiteral("0"), 1);
  const QStringList processo = Linhas(consulta);
  ASSERT_FALSE(processo.isEmpty());
  for (const QString& l : processo) EXPECT_EQ(l.section(' ', 1, 1), "2") << l.toStdString();

  TColecaoCodigoRetencao::AbreCodigosPfPj(m_tolv, consulta, QStringLiteral("0"), 0, QStringLiteral("J"));
  const QStringList empresas = Linhas(consulta);
  ASSERT_FALSE(empresas.isEmpty());
  // Kind "J" gives company rows and no person-only "F" rows.
  EXPECT_FALSE(empresas.filter(QRegularExpression("^\\d{4} 0 J ")).isEmpty());
  for (const QString& l : empresas) EXPECT_NE(l.section(' ', 2, 2), "F") << l.toStdString();

  // The kind is a value, never a piece of the statement: this one is just too long.
  EXPECT_THROW(TColecaoCodigoRetencao::AbreCodigosPfPj(m_tolv, consulta, QStringLiteral("0"), 0,
                                                       QStringLiteral("F' OR PF_PJ_AMBOS = 'J")),
               bd::ErroBanco);

  TColecaoCodigoRetencao::AbreCodigosFaixa(m_tolv, consulta, QStringLiteral("0"), 0, QStringLiteral("0500"),
                                           QStringLiteral("0599"));
  const QStringList faixa = Linhas(consulta);
  ASSERT_FALSE(faixa.isEmpty());
  // The range from "0500" to "0599" returns only codes starting with "05".
  for (const QString& l : faixa) EXPECT_TRUE(l.startsWith("05")) << l.toStdString();

  m_tolv.SetCodigoNatureza(1);
  TColecaoCodigoRetencao::AbreListaCodigos(m_tolv, consulta);
  QStringList lista;
  for (; !consulta.eof(); consulta.proximo()) lista << consulta.campo("COD_RETENCAO").texto();
  ASSERT_FALSE(lista.isEmpty());
  // The plain list has no repeated code.
  EXPECT_EQ(lista.removeDuplicates(), 0);
  EXPECT_TRUE(lista.contains("0561"));
  // A court code of the depositary natures only is not listed for a federal body.
  EXPECT_FALSE(lista.contains("5928"));
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

TEST_F(CodeCollection, AnUnusableIndexOpensNothing) {
  bd::Consulta consulta;
  // Makes the index unusable; AbreCodigos must then leave the query closed without throwing.
  FalhasBanco::DefineIndice(true);
  TColecaoCodigoRetencao::AbreCodigos(m_tolv, consulta, QStringLiteral("0"), 0);
  EXPECT_FALSE(consulta.aberta());
}

}  // namespace

}  // namespace t_colecao_codigo_retencao_testes
