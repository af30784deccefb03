#pragma once

// A declaration for the totals reports, every amount chosen so that the printed figures can be
// worked out by hand: the declarant's lines under two codes, two judicial processes under one
// code (the first with a 20-character number, each with its own compensation), suspended income,
// exempt income, accumulated income of both kinds and payments abroad with and without a date;
// and declarations of a single source, without lines of the declarant.

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

#include "RelatoriosTeste.h"

namespace relatorios_teste {

// The single source of a declaration without lines of the declarant.
enum class SoFonte { Fundo, Processo, Rra, Exterior };

class DeclaracaoTotais : public ComDeclaracoes {
 protected:
  static inline const QString kProcessoLongo = QStringLiteral("00012345620138260100");

  TTolv& Monta() {
    TTolv& empresa = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
    const QString banco = empresa.GetNomeBancoDeclaracao();
    const QStringList sql = {
        // The declarant: two people under 0561 (one with the thirteenth salary), a company under 1708.
        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN,"
        " VL_RENDIME_FEV, VL_RETIDO_JAN, VL_DEDUCAO_PO_JAN, VL_RENDIME_13, TEM_ISENTO)"
        " VALUES (1, 1, '0561', '1', '111222333', 'ANA LIMA', 1000.10, 2000.00, 100.01, 110.00, 900.00, 1)",
        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN,"
        " VL_RETIDO_JAN) VALUES (2, 1, '0561', '1', '444555666', 'BIA COSTA', 500.00, 50.00)",
        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_MAI,"
        " VL_RETIDO_MAI) VALUES (3, 1, '1708', '2', '114447770001', 'PRESTADORA LTDA', 10000.00, 150.00)",
        "INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_RIP65_JAN, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO) VALUES (1, 300.00, 25.50, 'BOLSA')",
        // Two processes under 1895, the first with a 20-character number and a lawyer.
        "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, NM_ADVOGADO,"
        " TIPO_PROCESSO) VALUES (2, '3', '" + kProcessoLongo + "', '', 1, '1', '111444777', 'JOAO ADVOGADO', '1')",
        "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) VALUES (3, '3', '77001', '', 1, '2')",
        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_MAR,"
        " TEM_SUBJUDICE) VALUES (4, 2, '1895', '1', '777888999', 'CARLOS REIS', 3000.00, 1)",
        "INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_RENDIME_MAR, VL_RETIDO_MAR, VL_ANOATUAL_MAR) VALUES (4, 700.00, 7.00, 40.00)",
        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_ABR,"
        " TEM_SUBJUDICE) VALUES (5, 3, '1895', '1', '222333444', 'DORA MELO', 800.00, 1)",
        "INSERT INTO JUDICIAIS (E_TOLV_ITEM_DK, VL_ANOATUAL_ABR) VALUES (5, 11.00)",
        // Accumulated income: two items paid by the declarant, one by court order.
        "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '333444555', 'EVA RAMOS')",
        "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN, VL_RENDIME_FEV,"
        " QTDE_MESES_JAN) VALUES (1, '1', '333444555', 'SALARIOS', '', 100.00, 200.00, 2.5)",
        "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN, QTDE_MESES_JAN)"
        " VALUES (2, '1', '333444555', 'SALARIOS', '', 50.00, 1.5)",
        "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO,"
        " VL_RENDIME_DEZ, VL_RETIDO_DEZ) VALUES (3, '2', '333444555', 'PENSAO', '555', '1', '111444777', 70.00, 7.00)",
        // Payments abroad under 0473: March, April, and one with no date.
        "INSERT INTO TB_REMESSA (TREM_ID, TREM_NOME, TREM_NI) VALUES (1, 'JOHN SMITH', '')",
        "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF)"
        " VALUES (1, 1, '2013-03-10', '0473', 1000.00, 150.00)",
        "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF)"
        " VALUES (2, 1, '2013-04-20', '0473', 400.00, 60.00)",
        "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF)"
        " VALUES (3, 1, NULL, '0473', 200.00, 30.00)",
    };
    m_pasta.roda(banco, sql.join(QStringLiteral(";\n")));
    return empresa;
  }

  // A declaration whose declarant has no line of its own: its only source is `fonte`.
  TTolv& MontaSo(SoFonte fonte) {
    TTolv& empresa = Cria(QStringLiteral("11444777000161"), QStringLiteral("EMPRESA DE TESTE LTDA"));
    const QString linha = QStringLiteral(
        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, VL_RENDIME_JAN,"
        " VL_RETIDO_JAN) VALUES (1, 2, '%1', '1', '111222333', 'ANA LIMA', 1000.00, 100.00)");
    QStringList sql;
    switch (fonte) {
      case SoFonte::Fundo:
        sql << "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', '999888777000',"
               " 'FUNDO ALFA', 0)"
            << linha.arg(QStringLiteral("6800"));
        break;
      case SoFonte::Processo:
        sql << "INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, TIPO_PROCESSO) VALUES (2, '3',"
               " '77001', '', 1, '2')"
            << linha.arg(QStringLiteral("1895"));
        break;
      case SoFonte::Rra:
        sql << "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '333444555', 'EVA RAMOS')"
            << "INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, VL_RENDIME_JAN,"
               " QTDE_MESES_JAN) VALUES (1, '1', '333444555', 'SALARIOS', '', 100.00, 2.5)";
        break;
      case SoFonte::Exterior:
        sql << "INSERT INTO TB_REMESSA (TREM_ID, TREM_NOME, TREM_NI) VALUES (1, 'JOHN SMITH', '')"
            << "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, TVRE_VL_RENDIMENTO_PAGO,"
               " TVRE_VL_IRRF) VALUES (1, 1, '2013-03-10', '0473', 1000.00, 150.00)";
        break;
    }
    m_pasta.roda(empresa.GetNomeBancoDeclaracao(), sql.join(QStringLiteral(";\n")));
    return empresa;
  }

  // Page 1 holds the page heading (and the declarant band) alone; page 2, the last, opens with the
  // source's heading `titulo`, above its first code (a line that starts with `codigo`).
  void EsperaFonteNaSegundaPagina(const QString& titulo, const QString& codigo) const {
    ASSERT_EQ(m_saida.paginas.quantidade(), 2) << Tudo().toStdString();
    const QStringList primeira = m_saida.Linhas(1);
    const QStringList segunda = m_saida.Linhas(2);
    for (const QString& l : primeira) {
      EXPECT_FALSE(l.startsWith(codigo)) << l.toStdString();
      EXPECT_FALSE(l.contains(titulo)) << l.toStdString();
    }
    const auto indice = [&segunda](const std::function<bool(const QString&)>& e) {
      return int(std::find_if(segunda.begin(), segunda.end(), e) - segunda.begin());
    };
    const int t = indice([&](const QString& l) { return l.contains(titulo); });
    const int c = indice([&](const QString& l) { return l.startsWith(codigo); });
    EXPECT_LT(t, segunda.size()) << segunda.join(u'\n').toStdString();
    EXPECT_LT(t, c) << segunda.join(u'\n').toStdString();
  }

  // Thirty people under 3208 with amounts that have no exact binary form: 0,10 in January and
  // 0,07 in December each, 3,00 and 2,10 in all.
  void InsereCentavos(const TTolv& tolv) {
    QStringList sql;
    for (int i = 0; i < 30; ++i)
      sql << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ,"
                            " VL_RENDIME_JAN, VL_RETIDO_DEZ) VALUES (%1, 1, '3208', '1', '%2', 0.10, 0.07)")
                 .arg(100 + i)
                 .arg(500000000 + i);
    m_pasta.roda(tolv.GetNomeBancoDeclaracao(), sql.join(QStringLiteral(";\n")));
  }

  // Every page's lines, each page's joined by " | ".
  QStringList Paginas() const {
    QStringList r;
    for (int n = 1; n <= m_saida.paginas.quantidade(); ++n) r << m_saida.Linhas(n).join(QStringLiteral(" | "));
    return r;
  }
  QString Tudo() const { return Paginas().join(QStringLiteral(" || ")); }
};

}  // namespace relatorios_teste
