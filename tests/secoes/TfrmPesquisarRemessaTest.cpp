#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include "controles/TTolvButton.h"
#include "SecoesTeste.h"
#include "secoes/ConsultaPesquisaRemessa.h"
#include "secoes/RemessaBancoTeste.h"
#include "secoes/gui/TModeloPesquisaRemessa.h"
#include "secoes/gui/TfrmPesquisarRemessa.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace tfrm_pesquisar_remessa_testes {

namespace {

using remessa_teste::ComBancoRemessa;

// Five beneficiaries: a person with a CPF stored as its base, a company with a CNPJ stored whole
// (its check digits wrong), one with an apostrophe in the name, one without a matching country
// and one in Argentina.
class PaymentsAbroadSearch : public ComBancoRemessa {
 protected:
  void SetUp() override {
    ComBancoRemessa::SetUp();
    // One script: each connection of its own loads the database again.
    Roda(QStringList{Insere(1, "1", 586, "PY-100", "12345678909", "Maria Souza"),
                     Insere(2, "2", 586, "PY-200", "11444777000100", "Empresa Guarani SA"),
                     Insere(3, "1", 586, "AR-300", "", "Joana D'Arc"),
                     Insere(4, "1", 999, "PY-400", "", "Sem País"),
                     Insere(5, "2", 63, "py-500", "11444777000161", "Empresa Porteña")}
             .join(QStringLiteral(";\n")));
  }
  static QString Insere(int id, const char* tipo, int pais, const char* nif, const char* ni, const char* nome) {
    return QStringLiteral("insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais, trem_nif, trem_ni, "
                          "trem_nome) values (%1, '%2', %3, '%4', nullif('%5', ''), '%6')")
        .arg(id)
        .arg(QString::fromLatin1(tipo))
        .arg(pais)
        .arg(QString::fromUtf8(nif), QString::fromUtf8(ni), QString::fromUtf8(nome).replace('\'', "''"));
  }
};

struct CasoPesquisa {
  const char* nome;
  CriteriosPesquisaRemessa criterios;
  QSet<int> achados;
};

class PaymentsAbroadSearchCriteria : public PaymentsAbroadSearch, public testing::WithParamInterface<CasoPesquisa> {};

TEST_P(PaymentsAbroadSearchCriteria, FindsTheBeneficiariesOfTheCriterion) {
  ConsultaPesquisaRemessa consulta(*TColecao::GetBancoDeclaracao());
  consulta.Executa(GetParam().criterios);
  std::vector<LinhaPesquisaRemessa> linhas;
  while (consulta.Le(2, linhas)) {
  }
  QSet<int> achados;
  for (const LinhaPesquisaRemessa& l : linhas) achados.insert(l.id);
  EXPECT_EQ(achados, GetParam().achados);
}

CriteriosPesquisaRemessa Criterios(const char* tipo, std::optional<int> pais, const char* nif, const char* ni,
                                   const char* nome) {
  return {QString::fromLatin1(tipo), pais, QString::fromUtf8(nif), QString::fromUtf8(ni), QString::fromUtf8(nome)};
}

INSTANTIATE_TEST_SUITE_P(
    PaymentsAbroad, PaymentsAbroadSearchCriteria,
    testing::Values(
        // The country must exist: the one in country 999 is never listed.
        CasoPesquisa{"NoCriteria", Criterios("", {}, "", "", ""), {1, 2, 3, 5}},
        CasoPesquisa{"Persons", Criterios("1", {}, "", "", ""), {1, 3}},
        CasoPesquisa{"Companies", Criterios("2", {}, "", "", ""), {2, 5}},
        CasoPesquisa{"ByCountry", Criterios("", 63, "", "", ""), {5}},
        // The start of the NIF, case as stored: "PY" neither matches "py-500" nor the middle of others.
        CasoPesquisa{"NifBeginning", Criterios("", {}, "PY", "", ""), {1, 2}},
        CasoPesquisa{"NifInTheMiddle", Criterios("", {}, "-100", "", ""), {}},
        // A CPF typed whole, or formatted, finds its stored base; the base or its start finds it too.
        CasoPesquisa{"WholeCpfFindsTheBase", Criterios("", {}, "", "12345678909", ""), {1}},
        CasoPesquisa{"CpfFormatted", Criterios("", {}, "", "123.456.789-09", ""), {1}},
        CasoPesquisa{"CpfBeginning", Criterios("", {}, "", "1234", ""), {1}},
        CasoPesquisa{"CpfWithOtherDigits", Criterios("", {}, "", "12345678900", ""), {}},
        // A CNPJ stored whole is found typed whole; a valid one stored as a base as well.
        CasoPesquisa{"CnpjStoredWhole", Criterios("", {}, "", "11.444.777/0001-00", ""), {2}},
        CasoPesquisa{"CnpjStoredAsBase", Criterios("", {}, "", "11444777000161", ""), {5}},
        CasoPesquisa{"CnpjRoot", Criterios("", {}, "", "11444777", ""), {2, 5}},
        CasoPesquisa{"NameWithApostrophe", Criterios("", {}, "", "", "Joana D'"), {3}},
        CasoPesquisa{"NameBeginning", Criterios("2", {}, "", "", "Empresa"), {2, 5}},
        CasoPesquisa{"NameWithWildcard", Criterios("", {}, "", "", "%"), {}},
        CasoPesquisa{"AllCriteria", Criterios("2", 586, "PY-2", "1144", "Empresa G"), {2}}),
    [](const testing::TestParamInfo<CasoPesquisa>& info) { return std::string(info.param.nome); });

TEST_F(PaymentsAbroadSearch, EndsItsReadWhereItsUserSays) {
  secoes_teste::ChecaFimDaLeitura<ConsultaPesquisaRemessa, LinhaPesquisaRemessa>(CriteriosPesquisaRemessa{});
}

// The model ends the read once the last row is in, and when its window says so.
TEST_F(PaymentsAbroadSearch, ModelEndsTheReadAtTheLastRowAndOnClosing) {
  const int antes = secoes_teste::TransacoesAbertas();
  TModeloPesquisaRemessa modelo;
  modelo.Pesquisa(CriteriosPesquisaRemessa{});
  EXPECT_FALSE(modelo.CursorAberto());
  EXPECT_EQ(secoes_teste::TransacoesAbertas(), antes);
  QString sql;
  for (int i = 10; i < 10 + TModeloPesquisaRemessa::kLote + 5; ++i)
    sql += QStringLiteral("insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais, trem_nif) "
                          "values (%1, '1', 586, 'LOTE');\n")
               .arg(i);
  Roda(sql);
  modelo.Pesquisa(Criterios("", {}, "LOTE", "", ""));
  EXPECT_TRUE(modelo.CursorAberto());
  EXPECT_EQ(secoes_teste::TransacoesAbertas(), antes + 1);
  modelo.Fecha();
  EXPECT_EQ(secoes_teste::TransacoesAbertas(), antes);
  EXPECT_EQ(modelo.rowCount(), TModeloPesquisaRemessa::kLote);
}

TEST_F(PaymentsAbroadSearch, ReadsTheResultsInBatches) {
  QString sql;
  for (int i = 10; i < 10 + 2 * TModeloPesquisaRemessa::kLote + 5; ++i)
    sql += QStringLiteral("insert into tb_remessa (trem_id, trem_in_tipo_beneficiario, trem_cd_pais, trem_nif) "
                          "values (%1, '1', 586, 'LOTE');\n")
               .arg(i);
  Roda(sql);
  TModeloPesquisaRemessa modelo;
  modelo.Pesquisa(Criterios("", {}, "LOTE", "", ""));
  EXPECT_EQ(modelo.rowCount(), TModeloPesquisaRemessa::kLote);
  ASSERT_TRUE(modelo.canFetchMore({}));
  modelo.fetchMore({});
  EXPECT_EQ(modelo.rowCount(), 2 * TModeloPesquisaRemessa::kLote);
  modelo.fetchMore({});
  EXPECT_EQ(modelo.rowCount(), 2 * TModeloPesquisaRemessa::kLote + 5);
  EXPECT_FALSE(modelo.canFetchMore({}));
  EXPECT_FALSE(modelo.CursorAberto());
}

TEST_F(PaymentsAbroadSearch, WindowShowsTheFindingsAndPositionsOnTheChosenOne) {
  TfrmPesquisarRemessa janela;
  janela.LimpaPaises();
  janela.AdicionaPais(QStringLiteral("ARGENTINA"), QStringLiteral("63"));
  janela.AdicionaPais(QStringLiteral("PARAGUAI"), QStringLiteral("586"));
  int escolhido = 0;
  janela.SetAoPosicionar([&](int id) { escolhido = id; });
  janela.show();
  EXPECT_FALSE(janela.BotaoPosicionar()->isEnabled());

  // Nothing found: the notice, and nothing to position on.
  janela.Nome()->setText(QStringLiteral("Ninguém"));
  QTest::mouseClick(janela.BotaoExecutar(), Qt::LeftButton);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, "Nenhum registro encontrado para o critério de pesquisa informado");
  EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
  EXPECT_FALSE(janela.BotaoPosicionar()->isEnabled());

  janela.Nome()->clear();
  janela.Pais()->setCurrentIndex(2);
  janela.Tipo()->setCurrentIndex(2);
  QTest::mouseClick(janela.BotaoExecutar(), Qt::LeftButton);
  ASSERT_EQ(janela.Modelo().rowCount(), 1);
  EXPECT_TRUE(janela.BotaoPosicionar()->isEnabled());
  const auto celula = [&](int coluna) { return janela.Modelo().index(0, coluna).data().toString(); };
  EXPECT_EQ(celula(TModeloPesquisaRemessa::ColTipo), "Pessoa Jurídica");
  EXPECT_EQ(celula(TModeloPesquisaRemessa::ColPais), "PARAGUAI");
  EXPECT_EQ(celula(TModeloPesquisaRemessa::ColNi), "11.444.777/0001-00");

  // Clearing the criteria leaves the results.
  QTest::mouseClick(janela.BotaoLimpar(), Qt::LeftButton);
  EXPECT_EQ(janela.Tipo()->currentIndex(), 0);
  EXPECT_EQ(janela.Pais()->currentText(), "");
  EXPECT_EQ(janela.Modelo().rowCount(), 1);

  QTest::mouseClick(janela.BotaoPosicionar(), Qt::LeftButton);
  EXPECT_EQ(escolhido, 2);
  EXPECT_FALSE(janela.isVisible());
}

}  // namespace

}  // namespace tfrm_pesquisar_remessa_testes
