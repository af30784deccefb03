/*
 * Checks how TRendimentoMensalPJ stores a description against its retention code's own. Each case
 * may set an earlier own description, then sets a new text. It then checks the stored description,
 * whether the code's default is in use, and the modified flag.
 */
#include <gtest/gtest.h>

#include "nucleo/ComprovanteTeste.h"
#include "nucleo/comprovantes/TRendimentoMensalPJ.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_rendimento_mensal_pj_testes {

namespace {

using namespace comprovante_teste;

struct CasoDescricao {
  const char* anterior;  // own description before, or nullptr
  const char* texto;
  const char* descricao;
  bool padrao;
  bool modificado;
};

class CompanyMonthlyDescription : public testing::TestWithParam<CasoDescricao> {};

TEST_P(CompanyMonthlyDescription, TheCodesDescriptionIsNotKeptAsOwn) {
  const CasoDescricao& c = GetParam();
  Linhas linhas;
  const TCodigoRetencao codigo = Codigo("1708", "C", "Serviços profissionais");
  TTolvItem& linha = linhas.Nova(codigo);
  TRendimentoMensalPJ mensal(linha, codigo, 1);
  if (c.anterior) {
    mensal.SetDescricao(QString::fromUtf8(c.anterior));
    // Clearing the flag here makes the expectation reflect only the second SetDescricao.
    mensal.SetModificado(false);
  }
  mensal.SetDescricao(QString::fromUtf8(c.texto));
  EXPECT_EQ(mensal.GetDescricao(), QString::fromUtf8(c.descricao));
  EXPECT_EQ(mensal.UsaDescricaoPadrao(), c.padrao);
  EXPECT_EQ(mensal.GetModificado(), c.modificado);
}

// Text matching the code's description in any case and with blanks around it gives the default.
// With no own description before, nothing is modified; dropping an own description, or setting own
// text even when it is unchanged, marks the income modified.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompanyMonthlyDescription,
    testing::Values(CasoDescricao{nullptr, "  Consultoria ", "Consultoria", false, true},
                    CasoDescricao{nullptr, "SERVIÇOS PROFISSIONAIS", "Serviços profissionais", true, false},
                    CasoDescricao{"Consultoria", "serviços profissionais ", "Serviços profissionais", true, true},
                    CasoDescricao{"Consultoria", "Consultoria", "Consultoria", false, true},
                    CasoDescricao{"Consultoria", "Auditoria", "Auditoria", false, true}));

}  // namespace

}  // namespace t_rendimento_mensal_pj_testes
