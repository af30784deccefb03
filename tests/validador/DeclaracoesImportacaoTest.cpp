#include <QStringList>

#include <gtest/gtest.h>

#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Erros.h"
#include "plataforma/bd/Conexao.h"
#include "suporte/IndiceTemp.h"
#include "validador/DeclaracoesImportacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace declaracoes_importacao_testes {

namespace {

// An index with declarations on both sides of calendar year 2004, keyed out of list order.
class ImportTargets : public ComIndiceTemp {
 protected:
  void SetUp() override {
    ComIndiceTemp::SetUp();
    // The same index for every case: stored once per run and copied by file.
    m_pasta.copiaPreparada(QStringLiteral("alvos_importacao"), [](PastaProgramaTemp& modelo) {
      QString sql;
      for (const char* valores : {"'2', '114447770001', '2013', 'EMPRESA'", "'1', '529982247', '2003', 'ANTIGA'",
                                  "'1', '123456789', '2004', 'MARIA'", "'1', '111444777', '2014', 'ANA'",
                                  "'2', '112220000000', '1999', 'VELHA'"})
        sql += QStringLiteral("INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR) "
                              "VALUES (NEXT VALUE FOR GEN_TOLV_DK, %1);\n")
                   .arg(QString::fromLatin1(valores));
      modelo.roda(QStringLiteral("Tolv.FDB"), sql);
    });
  }
};

TEST_F(ImportTargets, ListsTheYearsFrom2004InKindAndNumberOrder) {
  const auto linhas = DeclaracoesImportacao::Le(Indice());
  ASSERT_TRUE(linhas);
  QStringList lidas;
  for (const LinhaDeclaracao& l : *linhas) lidas << l.tipo + u'/' + l.numeroBase + u'/' + l.ano + u'/' + l.nome;
  EXPECT_EQ(lidas, QStringList({"1/111444777/2014/ANA", "1/123456789/2004/MARIA", "2/114447770001/2013/EMPRESA"}));
  for (const LinhaDeclaracao& l : *linhas) EXPECT_GT(l.chave, 0);
  EXPECT_FALSE(FalhasBanco::Indice());
}

TEST_F(ImportTargets, AnIndexAlreadyFailedListsNothing) {
  TColecaoTolv& indice = Indice();
  FalhasBanco::DefineIndice(true);
  EXPECT_FALSE(DeclaracoesImportacao::Le(indice));
}

TEST_F(ImportTargets, AReadableIndexPassesTheCheck) {
  Indice();
  EXPECT_EQ(DeclaracoesImportacao::ConfereIndice(TColecao::GetBancoIndice()), QString());
}

TEST_F(ImportTargets, AnIndexThatCannotBeReadGivesTheDatabaseMessage) {
  bd::Conexao ausente(m_pasta.dados() + QStringLiteral("/NAO_EXISTE.FDB"));
  EXPECT_FALSE(DeclaracoesImportacao::ConfereIndice(&ausente).isEmpty());
}

}  // namespace

}  // namespace declaracoes_importacao_testes
