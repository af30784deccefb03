#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "RelatoriosTeste.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"

// Its own scope: the test programs are built several files to a unit.
namespace headings_at_a_page_end_testes {

using namespace relatorios_teste;

namespace {

const QString kCnpj = QStringLiteral("11444777000161");

class HeadingsAtAPageEnd;

// A report over a declaration made so that its headings come to a page's end (pages that end at
// ever other points of its rows, or variants of it that shift the page ends a little), and the
// lines that are its headings: a block's title, its column titles.
struct Caso {
  const char* nome;
  void (HeadingsAtAPageEnd::*percorre)();
  QStringList titulos;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class HeadingsAtAPageEnd : public ComDeclaracoes, public testing::WithParamInterface<Caso> {
 public:
  // After each preparation: no page but the last ends with a heading, the row it heads being on
  // the next page. Counts the pages that open with a heading, as one pushed there does.
  void Confere() {
    ++m_preparacoes;
    const std::vector<QStringList> paginas = LeitorPaginas::LinhasDasPaginas(m_saida.paginas);
    ASSERT_GE(paginas.size(), 2u) << m_preparacoes;
    // The lines every page starts with: the page heading.
    qsizetype cabecalho = paginas[0].size();
    for (const QStringList& p : paginas) {
      qsizetype i = 0;
      while (i < std::min(cabecalho, p.size()) && p[i] == paginas[0][i]) ++i;
      cabecalho = i;
    }
    const auto titulo = [](const QString& linha) {
      const QStringList& titulos = GetParam().titulos;
      return std::any_of(titulos.begin(), titulos.end(), [&](const QString& t) { return linha.startsWith(t); });
    };
    for (size_t n = 0; n < paginas.size(); ++n) {
      const QStringList& p = paginas[n];
      qsizetype fim = cabecalho;
      while (fim < p.size() && !p[fim].startsWith(QStringLiteral("Data: "))) ++fim;
      if (fim == cabecalho) continue;
      if (n > 0 && titulo(p[cabecalho])) ++m_abertas;
      if (n + 1 < paginas.size()) {
        EXPECT_FALSE(titulo(p[fim - 1])) << "variante " << m_preparacoes << ", página " << n + 1 << " termina com \""
                                         << p[fim - 1].toStdString() << "\":\n"
                                         << p.join(u'\n').toStdString() << "\n--- página " << n + 2 << ":\n"
                                         << paginas[n + 1].join(u'\n').toStdString();
      }
    }
  }

  void Resumo();
  void Completa();
  void Lista();
  void TotaisPorCodigo();
  void TotalMensal();
  void Gerencial();

 protected:
  void Roda(const TTolv& t, const QString& sql) { m_pasta.roda(t.GetNomeBancoDeclaracao(), sql); }

  int m_preparacoes = 0;
  int m_abertas = 0;
};

TEST_P(HeadingsAtAPageEnd, NeverEndAPageWithoutTheirFirstRow) {
  (this->*GetParam().percorre)();
  // The variants did bring a heading to a page's end: it opens the next page.
  EXPECT_GT(m_abertas, 0);
}

// Lines of the declarant from `de` to `ate`, `valores` giving the columns and values each line
// adds (":I" its key).
QString Linhas(int de, int ate, const QString& colunas, const QString& valores) {
  return Repete(de, ate,
                QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, %1) VALUES (:I, 1, %2);").arg(colunas, valores));
}

// A person's summary: payments abroad to a person and a company and a health plan below the
// revenue codes, which grow by about a line of the codes' list from one variant to the next.
void HeadingsAtAPageEnd::Resumo() {
  TTolv& t = Cria(QStringLiteral("11144477735"), QStringLiteral("JOSE DA SILVA"));
  Roda(t, QStringLiteral(
              "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) VALUES "
              "(1, 'N1', 249, '1', 'JOHN');\n"
              "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NOME) VALUES "
              "(2, 'N2', 249, '2', 'ACME');\n"
              "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO) VALUES "
              "(1, 1, '0473', 10);\n"
              "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO) VALUES "
              "(2, 2, '0473', 20);\n"
              "INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES "
              "(1, '2', '660000000001', '123456');\n"
              "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES "
              "(1, 1, '1', '500000000', 100);\n"));
  const QString colunas = QStringLiteral("TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ");
  const QString valores = QStringLiteral("LPAD(:I, 4, '0'), '1', '111444777'");
  constexpr int kPrimeiros = 823, kPorLinha = 23;
  Roda(t, Linhas(1, kPrimeiros, colunas, valores));
  for (int v = 0; v < 9; ++v) {
    Roda(t, Linhas(kPrimeiros + v * kPorLinha + 1, kPrimeiros + (v + 1) * kPorLinha, colunas, valores));
    ExecutaRelatorio<TFoRelatoResumo>(t, Indice(), true);
    Confere();
  }
}


// A person's complete declaration: lines of a code whose only exempt income is "Outros", the one
// row under its block's heading; some with it, some with judicial compensation or suspended income
// too, mixed at random (a fixed draw) so that page after page ends at another point of a line.
void HeadingsAtAPageEnd::Completa() {
  TTolv& t = Cria(QStringLiteral("11144477735"), QStringLiteral("JOSE DA SILVA"));
  // Three bits of a draw per line: compensation, suspended income, exempt income.
  const QString sorteio = QStringLiteral("MOD(MOD(%1 * %1 * 17 + %1 * 3, 29), 8)");
  const QString i = sorteio.arg(QStringLiteral(":I")), k = sorteio.arg(QStringLiteral("TOLV_ITEM_DK"));
  Roda(t, Linhas(1, 150,
                 QStringLiteral("TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN, TEM_SUBJUDICE, TEM_ISENTO"),
                 QStringLiteral("'3223', '1', LPAD(:I, 9, '0'), 100, IIF(BIN_AND(%1, 3) > 0, 1, 0), "
                                "IIF(BIN_AND(%1, 4) > 0, 1, 0)")
                     .arg(i)) +
              QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOATUAL_JAN, VL_RENDIME_FEV) "
                             "SELECT TOLV_ITEM_DK, BIN_AND(%1, 1), BIN_AND(%1, 2) FROM TOLV_ITENS WHERE TEM_SUBJUDICE = 1;\n"
                             "INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_ANUAL_OUTRO) "
                             "SELECT TOLV_ITEM_DK, 5 FROM TOLV_ITENS WHERE TEM_ISENTO = 1;\n")
                  .arg(k));
  ExecutaRelatorio<TFoRelatoDeclaracaoDed>(t, Indice(), true);
  Confere();
}

// A company's list: a fund's lines, accumulated income of both kinds and payees abroad, each
// over several pages.
void HeadingsAtAPageEnd::Lista() {
  TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  Roda(t, QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                         "'999888777000', 'FUNDO ALFA', 0);\n") +
              Repete(1, 60,
                     QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                                    " VL_RENDIME_JAN) VALUES (:I, IIF(:I <= 20, 1, 2), IIF(:I <= 20, '0561', '6800'),"
                                    " '1', LPAD(:I, 9, '0'), 10);\n"
                                    "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO,"
                                    " VL_RENDIME_JAN) VALUES (:I, IIF(:I <= 30, '1', '2'), LPAD(:I, 9, '0'), 'SALARIOS',"
                                    " 'P' || MOD(:I, 4), 10);\n"
                                    "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO,"
                                    " TREM_NOME) VALUES (:I, 'NIF' || :I, 249, '2', 'PAYEE ' || :I);")));
  ExecutaRelatorio<TFoRelatoListBenef2010>(t, Indice(), true);
  Confere();
}

// The analytic totals per code: many beneficiaries under three codes, names of one line and of
// two.
void HeadingsAtAPageEnd::TotaisPorCodigo() {
  TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  Roda(t, Linhas(1, 160,
                 QStringLiteral("TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN, VL_RETIDO_JAN"),
                 QStringLiteral("IIF(:I <= 70, '0561', IIF(:I <= 110, '3208', '1708')), '1', LPAD(:I, 9, '0'), "
                                "'BENEFICIARIO ' || :I || RPAD('', MOD(:I * 37, 130), ' NOME'), 1000, 100")));
  ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(t, Indice(), true, true);
  Confere();
}

// The monthly totals: many codes, some with compensation and suspended income, some with exempt
// income.
void HeadingsAtAPageEnd::TotalMensal() {
  TTolv& t = Cria(kCnpj, QStringLiteral("EMPRESA DE TESTE LTDA"));
  const QStringList codigos =
      QStringLiteral("0561 0588 1708 3208 3223 3277 3426 3533 3540 3556 3562 3579 3746 3770 4085 4397 4407 4409 5204 5557 "
                     "5565 5706 5936 5952 5960 5979 5987 6147 6175 6188 6190 6228 6230 6243 6256 6891 6904 8045 8468 8739 "
                     "8767 8850 8863 9060 9385")
          .split(u' ');
  QString sql;
  for (int i = 0; i < codigos.size(); ++i) {
    sql += QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                          "VL_RENDIME_JAN, VL_RETIDO_JAN) VALUES (%1, 1, '%2', '1', '%3', 100, 10);\n")
               .arg(i + 1)
               .arg(codigos[i])
               .arg(700000000 + i);
    if (i % 3 == 0)
      sql += QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_FEV, VL_ANOATUAL_FEV) VALUES (%1, 50, 5);\n")
                 .arg(i + 1);
    if (i % 5 == 2 && i % 3 != 0)
      sql += QStringLiteral("INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_ABR) VALUES (%1, 20);\n").arg(i + 1);
    if (i % 4 == 1)
      sql += QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_MAR, VL_ANUAL_OUTRO) VALUES (%1, 30, 3);\n")
                 .arg(i + 1);
  }
  Roda(t, sql);
  ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(t, Indice(), true);
  Confere();
}

// The management report over companies with every block and persons with few, names of one line
// and of two.
void HeadingsAtAPageEnd::Gerencial() {
  const QString longo = QStringLiteral(" DE ABASTECIMENTO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS E BEBIDAS DO PLANALTO "
                                       "CENTRAL E DAS REGIOES NORTE E NORDESTE SA");
  const char* const cnpjs[] = {"11444777000161", "33000167000101", "11222333000181", "60701190000104", "00000000000191"};
  for (int i = 0; i < 5; ++i) {
    TTolv& t = Cria(QString::fromLatin1(cnpjs[i]), QStringLiteral("EMPRESA %1").arg(i) + (i % 2 ? longo : QString()),
                    [i](TTolv& tolv) {
                      tolv.SetInRemessa(i % 3 != 1);
                      tolv.SetInPlanoSaude(i % 2);
                    });
    Roda(t, Linhas(1, 3 + i, QStringLiteral("TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, VL_RENDIME_JAN"),
                   QStringLiteral("IIF(MOD(:I, 2) = 0, '0561', '3208'), '1', LPAD(:I, 9, '0'), 10")));
  }
  Cria(QStringLiteral("11144477735"), QStringLiteral("PRIMEIRA PESSOA"));
  Cria(QStringLiteral("52998224725"), QStringLiteral("SEGUNDA PESSOA"));
  ExecutaRelatorio<TFoRelatoGerencial>(TTolv(), Indice(), true);
  Confere();
}

INSTANTIATE_TEST_SUITE_P(
    EveryReport, HeadingsAtAPageEnd,
    testing::Values(
        Caso{"Resumo", &HeadingsAtAPageEnd::Resumo,
             {QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"),
              QStringLiteral("Beneficiário Quantidade Valor pago IRRF"),
              QStringLiteral("Plano privado de assistência à saúde - coletivo empresarial")}},
        Caso{"Completa", &HeadingsAtAPageEnd::Completa,
             {QStringLiteral("Rendimentos isentos"), QStringLiteral("Jan Fev Mar")}},
        Caso{"Lista", &HeadingsAtAPageEnd::Lista,
             {QStringLiteral("Fundo ou Clube de Investimento:"), QStringLiteral("CNPJ: "),
              QStringLiteral("Rendimentos recebidos acumuladamente - RRA - "), QStringLiteral("Número do processo"),
              QStringLiteral("Rendimentos pagos a residentes ou domiciliados no exterior"), QStringLiteral("NIF Nome")}},
        Caso{"TotaisPorCodigo", &HeadingsAtAPageEnd::TotaisPorCodigo,
             {QStringLiteral("Código de receita:"), QStringLiteral("Rendimentos Beneficiário:")}},
        Caso{"TotalMensal", &HeadingsAtAPageEnd::TotalMensal,
             {QStringLiteral("Código receita"), QStringLiteral("Compensação judicial"),
              QStringLiteral("Tributação com exigibilidade suspensa"), QStringLiteral("Rendimentos isentos"),
              QStringLiteral("Jan Fev Mar")}},
        Caso{"Gerencial", &HeadingsAtAPageEnd::Gerencial,
             {QStringLiteral("CNPJ:"), QStringLiteral("CPF:"), QStringLiteral("Nome empresarial:"),
              QStringLiteral("Nome:")}}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace headings_at_a_page_end_testes
