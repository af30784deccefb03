/*
 * Builds two company declarations for report tests by writing rows straight into a declaration's
 * database with SQL INSERT statements. DeclaracaoMaxima::Monta creates the declaration through
 * Cria, which is given Cabecalho for the header, then runs its statements one at a time.
 * DeclaracaoEnorme instead builds a copy once through Prepara, which copiaPreparada receives.
 * SetUp then reads that copy's key and keeps it in m_enorme. Both classes share Nome, Cabecalho,
 * kDeclarante and kNomeEmpresa, so the two declarations carry the same declarant and header.
 */
#pragma once

// A company declaration whose every amount column prints a figure of eleven integer digits (the
// widest a declaration's amount takes: "99.999.999.999,99"), with sums that stay within twelve:
// the declarant's lines (a person with every series, a company, a person paid every month), a
// fund, a process of each court, accumulated income of both kinds (two equivalent items of the
// declarant among them), payments abroad to a person and a company and a health plan; names,
// descriptions and numbers as long as the database keeps them.

#include <QString>
#include <QStringList>

#include "RelatoriosTeste.h"
#include "nucleo/valores/Responsavel.h"
#include "suporte/GuardaPrograma.h"

namespace relatorios_teste {

class DeclaracaoMaxima : public ComDeclaracoes {
 protected:
  // One amount of eleven integer digits.
  static inline const QString kW = QStringLiteral("50000000000.00");
  // Used both by Monta through Cria and by Prepara, where it is set as the contributor's name.
  static inline const QString kNomeEmpresa =
      QStringLiteral("COMPANHIA BRASILEIRA DE ABASTECIMENTO E DISTRIBUICAO DE PRODUTOS ALIMENTICIOS BEBIDAS E "
                     "MATERIAIS DE CONSTRUCAO DO PLANALTO CENTRAL E REGIOES VIZINHAS");
  // A nature of the 100 characters the database keeps.
  static inline const QString kNatureza =
      QStringLiteral("DIFERENCAS SALARIAIS HORAS EXTRAS ADICIONAL NOTURNO E REFLEXOS EM FERIAS DECIMO TERCEIRO E FGTS DO ")
          .left(100);
  // A name of the 150 characters the database keeps.
  static QString Nome(const QString& inicio) {
    // If inicio already has 150 characters or more, nothing is appended and the text is only cut.
    QString nome = inicio;
    while (nome.size() < 150) nome += QStringLiteral(" DA SILVA PEREIRA DOS SANTOS OLIVEIRA");
    // trimmed() drops a trailing space when the cut at 150 lands just after one, so a result can
    // be 149 characters long. Each name starts with its own prefix, so names stay distinct even
    // when padded.
    return nome.left(150).trimmed();
  }

  // The fourteen-digit number is set as the contributor's number, and in Prepara also as the
  // responsible establishment's number.
  static inline const QString kDeclarante = QStringLiteral("11444777000161");
  // Every section and the longest texts of the header.
  static void Cabecalho(TTolv& d) {
    // A plain static function, so Monta can pass it to Cria and Prepara can call it on its own
    // TTolv. Both declarations therefore get an identical header.
    d.SetTipoDeclaracao(QStringLiteral("R"));
    // Each In* flag set to 1 switches on one section that the SQL below fills (remittances abroad,
    // health plan, lawyers and so on).
    d.SetInCopa(1);
    d.SetInRemessa(1);
    d.SetInPlanoSaude(1);
    d.SetInAdmFC(1);
    d.SetInAdvogado(1);
    d.GetRespCnpj().SetNi(QStringLiteral("11144477735"));
    TResponsavel& r = d.GetResponsavel();
    r.SetNi(QStringLiteral("52998224725"));
    r.GetNome().SetValor(QStringLiteral("MARIA DA CONCEICAO APARECIDA DE ALBUQUERQUE CAVALCANTI SILVA"));
    r.GetFone().GetDDD().SetValor(QStringLiteral("61"));
    r.GetFone().GetNumero().SetValor(QStringLiteral("333344445"));
    r.GetFone().GetRamal().SetValor(QStringLiteral("123456"));
    r.GetFax().GetNumero().SetValor(QStringLiteral("333355556"));
    r.GetEmail().SetValor(QStringLiteral("CAMILA.CAVALCANTI@EXEMPLO.COM.BR"));
  }

  // Returns the reference Cria gives. The rows are written straight into that declaration's
  // database, not through the TTolv object.
  TTolv& Monta() {
    TTolv& t = Cria(kDeclarante, kNomeEmpresa, Cabecalho);
    // Local copy of kW, which insere captures by reference as its default value.
    const QString w = kW;
    const auto meses = [](const QString& serie, const QString& valor, bool todos) {
      QStringList colunas, valores;
      for (const char* mes : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ", "13"}) {
        colunas << serie + u'_' + QString::fromLatin1(mes);
        valores << valor;
        if (!todos) break;
      }
      return std::make_pair(colunas.join(u','), valores.join(u','));
    };
    // A row of `tabela` with the January value `w` in each series of `series`, and fixed columns.
    const auto insere = [&](const QString& tabela, const QString& fixas, const QString& valoresFixos,
                            const QStringList& series, bool todos = false, const QString& valor = QString()) {
      // fixas and valoresFixos are already comma-separated text, so they go in as single entries
      // ahead of the series pairs.
      QStringList c{fixas}, v{valoresFixos};
      for (const QString& s : series) {
        // An empty valor means kW. Only the monthly line passes its own figure.
        const auto par = meses(s, valor.isEmpty() ? w : valor, todos);
        c << par.first;
        v << par.second;
      }
      // The three-string arg substitutes %1 to %3 in one pass, so a % inside a name or value is
      // not substituted again.
      return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, c.join(u','), v.join(u','));
    };
    const QStringList tributaveis{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO_PO"),
                                  QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("VL_DEDUCAO_DP"),
                                  QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_RETIDO"),
                                  QStringLiteral("VL_MOLESTIA")};
    const QStringList rendimentoRetido{QStringLiteral("VL_RENDIME"), QStringLiteral("VL_RETIDO")};
    // Nine columns, matched in order by the nine values valoresLinha builds. Its last one is
    // always 'S' for IN_MOLESTIA.
    const QString linha = QStringLiteral("TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR, "
                                         "TEM_SUBJUDICE, TEM_ISENTO, IN_MOLESTIA");
    // Each int arg replaces the lowest %n still left. So chave fills %1, fonte fills %2, the four
    // strings fill %3 to %6, and then judiciais and isentos fill %7 and %8.
    const auto valoresLinha = [](int chave, int fonte, const char* codigo, const char* tipo, const char* numero,
                                 const QString& nome, int judiciais, int isentos) {
      return QStringLiteral("%1, %2, '%3', '%4', '%5', '%6', %7, %8, 'S'")
          .arg(chave)
          .arg(fonte)
          .arg(QLatin1String(codigo), QLatin1String(tipo), QLatin1String(numero), nome)
          .arg(judiciais)
          .arg(isentos);
    };
    const QStringList judiciais{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO_PO"),
                                QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("VL_DEDUCAO_DP"),
                                QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_RETIDO"),
                                QStringLiteral("VL_DEPOSITO"),   QStringLiteral("VL_ANOATUAL"),
                                QStringLiteral("VL_ANOANTERIOR")};
    const QString processo = QStringLiteral("FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, "
                                            "NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO");
    const QStringList sql = {
        // The declarant's lines.
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(1, 1, "0588", "1", "111222333", Nome(QStringLiteral("BENEFICIARIO PESSOA FISICA")), 1, 1),
               tributaveis),
        insere(QStringLiteral("JUDICIAIS"), QStringLiteral("E_TOLV_ITEM_DK"), QStringLiteral("1"), judiciais),
        insere(QStringLiteral("ISENTOS"), QStringLiteral("E_TOLV_ITEM_DK, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO, "
                                                         "VL_ANUAL_LUCDIV, VL_ANUAL_TITSOC"),
               QStringLiteral("1, %1, 'OUTROS RENDIMENTOS ISENTOS DESCRITOS COM TODAS AS LETRAS POS', %1, %1").arg(w),
               {QStringLiteral("VL_RIP65"), QStringLiteral("VL_BOLSA"), QStringLiteral("VL_DAC"), QStringLiteral("VL_PDV"),
                QStringLiteral("VL_AP"), QStringLiteral("VL_COPA")}),
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(2, 1, "1708", "2", "114447770001", Nome(QStringLiteral("EMPRESA BENEFICIARIA")), 0, 0),
               rendimentoRetido),
        // Every month of the year: each month's figure as wide as the year's.
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(3, 1, "0561", "1", "529982247", Nome(QStringLiteral("EMPREGADO MENSAL")), 0, 0),
               rendimentoRetido, true, QStringLiteral("10000000000.00")),
        // A fund.
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                       "'999888777000', '%1', 0)")
            .arg(Nome(QStringLiteral("FUNDO DE INVESTIMENTO EM ACOES E RENDA FIXA DE LONGO PRAZO"))),
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(4, 2, "6800", "1", "222333444", Nome(QStringLiteral("COTISTA DO FUNDO")), 1, 1),
               {QStringLiteral("VL_RENDIME"), QStringLiteral("VL_RETIDO"), QStringLiteral("VL_MOLESTIA")}),
        insere(QStringLiteral("JUDICIAIS"), QStringLiteral("E_TOLV_ITEM_DK"), QStringLiteral("4"),
               {QStringLiteral("VL_RENDIME"), QStringLiteral("VL_RETIDO"), QStringLiteral("VL_DEPOSITO"),
                QStringLiteral("VL_ANOATUAL"), QStringLiteral("VL_ANOANTERIOR")}),
        QStringLiteral("INSERT INTO ISENTOS (E_TOLV_ITEM_DK, VL_ANUAL_OUTRO) VALUES (4, %1)").arg(w),
        // A process of each court: a lawyer, a law office, none.
        QStringLiteral("INSERT INTO FONTES (%1) VALUES (3, '3', '00012345620134010000', '', 1, '1', '529982247', '%2', '1')")
            .arg(processo, Nome(QStringLiteral("ADVOGADO DO PROCESSO FEDERAL"))),
        QStringLiteral("INSERT INTO FONTES (%1) VALUES (4, '3', '00098765420135020000', '', 1, '2', '114447770001', '%2', "
                       "'2')")
            .arg(processo, Nome(QStringLiteral("ESCRITORIO DE ADVOCACIA TRABALHISTA"))),
        QStringLiteral("INSERT INTO FONTES (%1) VALUES (5, '3', '00055555520138260100', '', 1, NULL, NULL, NULL, '3')")
            .arg(processo),
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(5, 3, "5928", "1", "333444555", Nome(QStringLiteral("AUTOR DO PROCESSO FEDERAL")), 1, 0),
               rendimentoRetido),
        insere(QStringLiteral("JUDICIAIS"), QStringLiteral("E_TOLV_ITEM_DK"), QStringLiteral("5"), judiciais),
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(6, 4, "5936", "1", "444555666", Nome(QStringLiteral("RECLAMANTE TRABALHISTA")), 0, 0),
               tributaveis),
        insere(QStringLiteral("TOLV_ITENS"), linha,
               valoresLinha(7, 5, "1895", "2", "114447770001", Nome(QStringLiteral("EMPRESA AUTORA")), 0, 0),
               rendimentoRetido),
        // Accumulated income: two equivalent items of the declarant, one by court order.
        QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '555666777', '%1')")
            .arg(Nome(QStringLiteral("BENEFICIARIO DE RENDIMENTOS ACUMULADOS"))),
        insere(QStringLiteral("RRA_ITEM"),
               QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, QTDE_MESES_JAN"),
               QStringLiteral("1, '1', '555666777', '%1', '', 120").arg(kNatureza),
               {QStringLiteral("VL_RENDIME"), QStringLiteral("VL_RETIDO"), QStringLiteral("VL_DEDUCAO_PO"),
                QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_MOLESTIA"), QStringLiteral("VL_CUSTAS")}),
        insere(QStringLiteral("RRA_ITEM"),
               QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, QTDE_MESES_JAN"),
               QStringLiteral("2, '1', '555666777', '%1', '', 120").arg(kNatureza),
               {QStringLiteral("VL_RENDIME"), QStringLiteral("VL_RETIDO")}),
        insere(QStringLiteral("RRA_ITEM"),
               QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, IN_PF_PJ_ADVOGADO, "
                              "NR_ADVOGADO, QTDE_MESES_JAN"),
               QStringLiteral("3, '2', '555666777', 'PENSAO', '00012345620134010000', '1', '529982247', 999"),
               {QStringLiteral("VL_RENDIME"), QStringLiteral("VL_RETIDO"), QStringLiteral("VL_DEDUCAO_PO"),
                QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_MOLESTIA"), QStringLiteral("VL_CUSTAS")}),
        // Payments abroad to a person and to a company.
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                       "TREM_NOME) VALUES (1, '%1', 249, '1', '111222333', '%2')")
            .arg(QString(30, u'9'), Nome(QStringLiteral("JOHN FOREIGN PERSON"))),
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                       "TREM_NOME) VALUES (2, '%1', 249, '2', '114447770001', '%2')")
            .arg(QString(30, u'8'), Nome(QStringLiteral("FOREIGN SOFTWARE CORPORATION"))),
        QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, '2013-03-10', '0473', %1, %1)")
            .arg(w),
        QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (2, 2, '2013-04-10', '0473', %1, %1)")
            .arg(w),
        // A health plan.
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES "
                       "(1, '2', '660000000001', '123456')"),
        QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                       "VALUES (1, 1, '1', '500000000', %1)")
            .arg(w),
        QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                       "TPD_VL_PAGO) VALUES (1, 1, 'DEPENDENTE', '20050412', '04', %1)")
            .arg(w),
    };
    // Each statement runs as its own call on the declaration's database, in list order.
    for (const QString& s : sql) m_pasta.roda(t.GetNomeBancoDeclaracao(), s);
    return t;
  }
};

// The largest amounts everywhere: a company declaration whose kLinhas lines of the declarant (a
// person each), fund line, line of each court, accumulated-income items of both kinds and payees
// abroad carry the largest amount a value keeps in every month of every series, the thirteenth
// included (a line's year 13 x 99.999.999.999,99), so that its sums pass 10^14 and print with the
// fifteen integer digits of the widest amount the program holds. Made once per run, copied for
// each test.
class DeclaracaoEnorme : public DeclaracaoMaxima {
 protected:
  // 80 person lines of source 1. Prepara adds four more, keys 81 to 84, for the fund and the three
  // courts.
  static constexpr int kLinhas = 80;
  // Eleven integer digits. Thirteen months give 1.299.999.999.999,87, and 80 such lines give
  // 103.999.999.999.989,60, which has fifteen integer digits.
  static inline const QString kMaior = QStringLiteral("99999999999.99");

  // The copy is made from Prepara under the name "declaracao_enorme", and the key is read from its
  // Tolv.FDB. The inherited SetUp runs after both steps.
  void SetUp() override {
    m_pasta.copiaPreparada(QStringLiteral("declaracao_enorme"), Prepara);
    // Its key as the copied index keeps it.
    const QString chave = m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT TOLV_DK FROM TOLVS"));
    // If the read gives "<nenhuma>", the test stops here, before the base SetUp and before
    // m_enorme gets a key.
    ASSERT_NE(chave, QStringLiteral("<nenhuma>"));
    DeclaracaoMaxima::SetUp();
    // m_enorme receives only the key; no other field of it is set here.
    m_enorme.SetTolvDK(chave);
  }

  // `n` times the largest amount, as the reports print it.
  static QString Vezes(int n) {
    Valor v;
    for (int i = 0; i < n; ++i) v += Valor::deTexto(u"99.999.999.999,99");
    return v.formata(2, true);
  }

  // The declaration's key in the index: the reports read nothing else of their caller's copy.
  TTolv m_enorme;

 private:
  // "<serie>_JAN, ..." and the value repeated, over the first `meses` months (13: the thirteenth).
  static std::pair<QString, QString> Meses(const QString& serie, int meses) {
    // meses must lie between 0 and 13, the number of entries in nomes. For example,
    // Meses("VL_RETIDO", 12) covers JAN to DEZ without _13, and every value is kMaior.
    QStringList colunas, valores;
    const char* const nomes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL",
                                 "AGO", "SET", "OUT", "NOV", "DEZ", "13"};
    for (int m = 0; m < meses; ++m) {
      colunas << serie + u'_' + QString::fromLatin1(nomes[m]);
      valores << kMaior;
    }
    return {colunas.join(u','), valores.join(u',')};
  }
  // Same as Monta's insere, except that the month count is chosen and the value is always kMaior.
  static QString Insere(const QString& tabela, const QString& fixas, const QString& valoresFixos,
                        const QStringList& series, int meses) {
    QStringList c{fixas}, v{valoresFixos};
    for (const QString& s : series) {
      const auto par = Meses(s, meses);
      c << par.first;
      v << par.second;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, c.join(u','), v.join(u','));
  }

  // Creates and indexes an empty declaration with the shared header, then closes the connections.
  // It then writes every row through modelo in a single call.
  static void Prepara(PastaProgramaTemp& modelo) {
    GuardaPrograma guarda;
    TErros erros;
    TTolv t;
    // erros is declared before t, so it is destroyed after it, and the pointer stays valid for all
    // of t's life.
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(kDeclarante);
    t.GetContribuinte().GetNome().SetValor(kNomeEmpresa);
    t.GetEstabelecimentoResponsavel().SetNi(kDeclarante);
    // The declaration takes the nature found for 0.
    t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
    Cabecalho(t);
    {
      // The inner block ends the collection's life before TColecao::FechaConexoes runs.
      TColecaoTolv indice;
      indice.Inclui(t);
      t.LiberaItens();
      indice.Atualiza();
    }
    // The database name is read from t before the connections close, and it is the target of the
    // final modelo.roda.
    const QString banco = t.GetNomeBancoDeclaracao();
    TColecao::FechaConexoes();

    const QStringList tributaveis{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO_PO"),
                                  QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("VL_DEDUCAO_DP"),
                                  QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_RETIDO"),
                                  QStringLiteral("VL_MOLESTIA")};
    const QStringList judiciais{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_DEDUCAO_PO"),
                                QStringLiteral("VL_DEDUCAO_PP"), QStringLiteral("VL_DEDUCAO_DP"),
                                QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_RETIDO"),
                                QStringLiteral("VL_DEPOSITO"),   QStringLiteral("VL_ANOATUAL"),
                                QStringLiteral("VL_ANOANTERIOR")};
    const QStringList isentos{QStringLiteral("VL_RIP65"), QStringLiteral("VL_BOLSA"), QStringLiteral("VL_DAC"),
                              QStringLiteral("VL_PDV"),   QStringLiteral("VL_AP"),    QStringLiteral("VL_COPA")};
    const QString colunasLinha = QStringLiteral("TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                                                "NM_NM_EMPR, TEM_SUBJUDICE, TEM_ISENTO, IN_MOLESTIA");
    QStringList sql;
    // A person's line of `fonte` with every series, its judicial and exempt rows.
    const auto linha = [&](int chave, int fonte, const char* codigo) {
      // A nine-digit number unique to each line: chave 1 gives "100000001" and chave 84 gives
      // "100000084".
      const QString numero = QString::number(100000000 + chave);
      sql << Insere(QStringLiteral("TOLV_ITENS"), colunasLinha,
                    QStringLiteral("%1, %2, '%3', '1', '%4', '%5', 1, 1, 'S'")
                        .arg(chave)
                        .arg(fonte)
                        .arg(QLatin1String(codigo), numero, Nome(QStringLiteral("BENEFICIARIO %1").arg(chave))),
                    tributaveis, 13)
          << Insere(QStringLiteral("JUDICIAIS"), QStringLiteral("E_TOLV_ITEM_DK"), QString::number(chave), judiciais, 13)
          << Insere(QStringLiteral("ISENTOS"),
                    QStringLiteral("E_TOLV_ITEM_DK, VL_ANUAL_OUTRO, VL_ANUAL_DESCOUTRO, VL_ANUAL_LUCDIV, "
                                   "VL_ANUAL_TITSOC"),
                    QStringLiteral("%1, %2, 'OUTROS RENDIMENTOS ISENTOS', %2, %2").arg(chave).arg(kMaior), isentos, 13);
    };
    // Keys 1 to kLinhas, all on source 1 under 0561.
    for (int i = 1; i <= kLinhas; ++i) linha(i, 1, "0561");
    const QString processo = QStringLiteral("FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO, IN_PF_PJ_ADVOGADO, "
                                            "NR_ADVOGADO, NM_ADVOGADO, TIPO_PROCESSO");
    // Sources 2 to 5 are added here, before the lines that reference them.
    sql << QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                          "'999888777000', 'FUNDO DE INVESTIMENTO', 0)")
        << QStringLiteral("INSERT INTO FONTES (%1) VALUES (3, '3', '00012345620134010000', '', 1, '1', '529982247', "
                          "'ADVOGADO', '1')")
               .arg(processo)
        << QStringLiteral("INSERT INTO FONTES (%1) VALUES (4, '3', '00098765420135020000', '', 1, '2', '114447770001', "
                          "'ESCRITORIO', '2')")
               .arg(processo)
        << QStringLiteral("INSERT INTO FONTES (%1) VALUES (5, '3', '00055555520138260100', '', 1, NULL, NULL, NULL, '3')")
               .arg(processo);
    // Keys kLinhas+1 to kLinhas+4 go to sources 2 to 5 in turn; for example, 83 goes to source 4
    // under 5936.
    linha(kLinhas + 1, 2, "6800");
    linha(kLinhas + 2, 3, "5928");
    linha(kLinhas + 3, 4, "5936");
    linha(kLinhas + 4, 5, "1895");
    // Accumulated income of both kinds, every month.
    sql << QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '555666777', "
                          "'BENEFICIARIO DE RENDIMENTOS ACUMULADOS')");
    const QStringList rra{QStringLiteral("VL_RENDIME"),    QStringLiteral("VL_RETIDO"),   QStringLiteral("VL_DEDUCAO_PO"),
                          QStringLiteral("VL_DEDUCAO_PA"), QStringLiteral("VL_MOLESTIA"), QStringLiteral("VL_CUSTAS")};
    // Both accumulated-income items fill twelve months with no _13 column, each with
    // QTDE_MESES_JAN 999. Item 2 is kind '2' with a process number and a lawyer.
    sql << Insere(QStringLiteral("RRA_ITEM"),
                  QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, QTDE_MESES_JAN"),
                  QStringLiteral("1, '1', '555666777', 'SALARIOS', '', 999"), rra, 12)
        << Insere(QStringLiteral("RRA_ITEM"),
                  QStringLiteral("RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, IN_PF_PJ_ADVOGADO, "
                                 "NR_ADVOGADO, QTDE_MESES_JAN"),
                  QStringLiteral("2, '2', '555666777', 'PENSAO', '00012345620134010000', '1', '529982247', 999"), rra, 12);
    // Payees abroad, a person and a company, each paid the largest amount every month.
    sql << QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                          "TREM_NOME) VALUES (1, '%1', 249, '1', '111222333', 'JOHN FOREIGN PERSON')")
               .arg(QString(30, u'9'))
        << QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                          "TREM_NOME) VALUES (2, '%1', 249, '2', '114447770001', 'FOREIGN SOFTWARE CORPORATION')")
               .arg(QString(30, u'8'));
    // 24 rows. TVRE_ID is beneficiario*100+mes, unique because mes never reaches 100. For example,
    // beneficiary 2 in July gets 207 with the date 2013-07-10, since the month is padded to two
    // digits.
    for (int beneficiario = 1; beneficiario <= 2; ++beneficiario)
      for (int mes = 1; mes <= 12; ++mes)
        sql << QStringLiteral("INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                              "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (%1, %2, '2013-%3-10', '0473', %4, %4)")
                   .arg(beneficiario * 100 + mes)
                   .arg(beneficiario)
                   .arg(mes, 2, 10, QChar(u'0'))
                   .arg(kMaior);
    // A health plan: holders and dependants paid the largest amount.
    sql << QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES "
                          "(1, '2', '660000000001', '123456')");
    // Twelve holders with numbers 500000001 to 500000012. The dependant text uses %1 twice, so
    // dependant i hangs from holder i.
    for (int i = 1; i <= 12; ++i)
      sql << QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) "
                            "VALUES (%1, 1, '1', '%2', %3)")
                 .arg(i)
                 .arg(500000000 + i)
                 .arg(kMaior)
          << QStringLiteral("INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                            "TPD_VL_PAGO) VALUES (%1, %1, 'DEPENDENTE', '20050412', '04', %2)")
                 .arg(i)
                 .arg(kMaior);
    // Every statement goes in one call, separated by ";\n" and ending with ';'. Monta, by
    // contrast, runs one call per statement.
    modelo.roda(banco, sql.join(QStringLiteral(";\n")) + u';');
  }
};

}  // namespace relatorios_teste
