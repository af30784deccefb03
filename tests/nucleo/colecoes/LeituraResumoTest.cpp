/*
 * Checks LeituraResumo against the fund administrator's declaration that resumo_teste::Prepara
 * stores with judicial totals. The tests cover which sources it lists for each choice of funds and
 * processes, how it formats numbers and scales amounts, the distinct retention codes, and that
 * Renova picks up rows written since. They also check ContaComprovantes on the same connection.
 * The fixture opens its own connection, builds the reader on it, and tears them down in the
 * reverse order.
 */
#include <gtest/gtest.h>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/ResumoTeste.h"
#include "nucleo/colecoes/LeituraResumo.h"
#include "nucleo/comprovantes/ContagemComprovantes.h"
#include "plataforma/bd/Conexao.h"

// Its own scope: the test programs are built several files to a unit.
namespace leitura_resumo_testes {

namespace {

struct CasoFontes {
  bool fundos, processos;
  std::vector<int> tipos;  // IN_TIPO of each source, in order; the first is the declarant
  const char* nome;
};

class ReadsSummary : public declaracao_teste::ComBancos, public ::testing::WithParamInterface<CasoFontes> {
 protected:
  void SetUp() override {
    ComBancos::SetUp();
    resumo_teste::Prepara(m_pasta, m_tolv, true);
    m_banco = m_tolv.GetNomeBancoDeclaracao();
    // Connected before the reader is built on it.
    m_conexao = std::make_unique<bd::Conexao>(m_pasta.dados() + u'/' + m_banco);
    m_conexao->conecta();
    m_leitura = std::make_unique<LeituraResumo>(*m_conexao);
  }
  void TearDown() override {
    // The reader goes first, since it was built on the connection released next.
    m_leitura.reset();
    m_conexao.reset();
    m_tolv.LiberaItens();
    ComBancos::TearDown();
  }

  TTolv m_tolv;
  QString m_banco;
  std::unique_ptr<bd::Conexao> m_conexao;
  std::unique_ptr<LeituraResumo> m_leitura;
};

TEST_P(ReadsSummary, ListsTheSourcesAsked) {
  const CasoFontes& c = GetParam();
  std::optional<bd::ErroBanco> falha;
  const auto fontes = m_leitura->Fontes(c.fundos, c.processos, falha);
  EXPECT_FALSE(falha.has_value());
  std::vector<int> tipos;
  for (const auto& f : fontes) tipos.push_back(f.tipo);
  EXPECT_EQ(tipos, c.tipos);
  ASSERT_FALSE(fontes.empty());
  EXPECT_TRUE(fontes[0].declarante);
  for (size_t i = 1; i < fontes.size(); ++i) EXPECT_FALSE(fontes[i].declarante);
}

// Source 1 is the declarant with kind 0; source 2 is the fund, also kind 0; source 3 is the
// process, kind 1.
INSTANTIATE_TEST_SUITE_P(Cases, ReadsSummary,
                         ::testing::Values(CasoFontes{true, true, {0, 0, 1}, "FundsAndProcesses"},
                                           CasoFontes{true, false, {0, 0}, "FundsOnly"},
                                           CasoFontes{false, true, {0, 1}, "ProcessesOnly"},
                                           CasoFontes{false, false, {0}, "DeclarantOnly"}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ReadsSummary, FormatsNumbersAndReadsEveryAmount) {
  std::optional<bd::ErroBanco> falha;
  const auto fontes = m_leitura->Fontes(true, true, falha);
  ASSERT_EQ(fontes.size(), 3u);
  EXPECT_EQ(fontes[0].beneficiarios, 2);
  ASSERT_EQ(fontes[0].valores.size(), std::size(LeituraResumo::kCamposValores));
  // Amounts in ten-thousandths: 7500 becomes 75,000,000, 350.5 becomes 3,505,000 and 1125.75
  // becomes 11,257,500. Both 12,345,600 entries are the judicial 1234.56.
  const std::vector<int64_t> declarante{75000000, 3505000, 11257500, 12345600, 0, 0, 0, 0, 12345600};
  EXPECT_EQ(fontes[0].valores, declarante);
  // The stored twelve-digit base with its check digits is shown in CNPJ form.
  EXPECT_EQ(fontes[1].numero, QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(fontes[1].nome, QStringLiteral("FUNDO DE INVESTIMENTO RENDA FIXA"));
  // Neither a CPF nor a CNPJ: the stored number as it is.
  EXPECT_EQ(fontes[2].numero, QStringLiteral("00012345620134010001"));
  // 1800 stored in the process's summary becomes 18,000,000, in the same place as the declarant's
  // 1125.75.
  EXPECT_EQ(fontes[2].valores[2], 18000000);
}

TEST_F(ReadsSummary, CodesOnceEach) {
  std::optional<bd::ErroBanco> falha;
  const auto codigos = m_leitura->Codigos(falha);
  EXPECT_FALSE(falha.has_value());
  QStringList lidos;
  for (const auto& c : codigos) lidos << c.codigo;
  // The four stored lines carry four distinct codes, listed in ascending order.
  EXPECT_EQ(lidos, (QStringList{QStringLiteral("0561"), QStringLiteral("0588"), QStringLiteral("3208"),
                                QStringLiteral("5936")}));
}

TEST_F(ReadsSummary, RenewingSeesWhatWasStoredSince) {
  std::optional<bd::ErroBanco> falha;
  // Without processes, only the declarant and the fund are listed.
  ASSERT_EQ(m_leitura->Fontes(true, false, falha).size(), 2u);
  m_pasta.roda(m_banco, QStringLiteral(
      "INSERT INTO FONTES (FONTE_DK, IN_TIPO, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES (4, 0, '2', '334445550001', 'FUNDO DOIS');"
      "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, TOT_DED, TOT_IRRF, OK) VALUES (4, 1, 10, 0, 1, 1);"));
  // The new fund, committed through another connection, is read only after Renova.
  m_leitura->Renova();
  EXPECT_EQ(m_leitura->Fontes(true, false, falha).size(), 3u);
  EXPECT_FALSE(falha.has_value());
}

}  // namespace

namespace {

TEST_F(ReadsSummary, CountsReceiptsOfSummariesAndAccumulatedIncome) {
  // 4 matches the sum of TOT_BENEF over the three summaries: 2 + 1 + 1.
  EXPECT_EQ(ContaComprovantes(*m_conexao), 4);
  m_pasta.roda(m_banco, QStringLiteral("DELETE FROM RESUMOS;"));
  EXPECT_EQ(ContaComprovantes(*m_conexao), 0) << "no summary: a null sum counts nothing";
}

}  // namespace

}  // namespace leitura_resumo_testes
