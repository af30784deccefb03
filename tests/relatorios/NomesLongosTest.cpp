#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "MoldurasTeste.h"
#include "RelatoriosTeste.h"
#include "ReciboTeste.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "plataforma/relatorio/EscritaPdf.h"
#include "plataforma/relatorio/PaginaRelatorio.h"
#include "plataforma/relatorio/RecursosRelatorio.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/TFoRelatoBenefPorCodigo2010.h"
#include "relatorios/TFoRelatoDeclaracaoDed.h"
#include "relatorios/TFoRelatoGerencial.h"
#include "relatorios/TFoRelatoListBenef2010.h"
#include "relatorios/TFoRelatoResumo.h"
#include "relatorios/TFoRelatoTotalMensalCodigo2010.h"
#include "relatorios/recibo/RelatorioRecibo.h"
#include "suporte/ConferenciaImpressao.h"
#include "suporte/TextosLongos.h"

// Its own scope: the test programs are built several files to a unit.
namespace nomes_longos_testes {

using namespace relatorios_teste;

namespace {

// The smallest size a name may print at: that of the smallest amounts the reports print of their
// own accord (the strips of "Totais por código", the amounts past a billion of "Declaração
// completa").
constexpr qreal kMenorNome = 7;

// Every report a run puts out, each with its own pages: the statements and then the list of those
// not printed, the receipt and then its payment form.
class Saidas : public ISaidaRelatorio {
 public:
  Saidas() : m_anterior(InstalaSaidaRelatorio(this)) {}
  ~Saidas() override { InstalaSaidaRelatorio(m_anterior); }
  Saidas(const Saidas&) = delete;
  Saidas& operator=(const Saidas&) = delete;

  void Visualiza(relatorio::Relatorio& relatorio) override { recebe(relatorio); }
  bool Imprime(relatorio::Relatorio& relatorio) override {
    recebe(relatorio);
    return true;
  }
  QImage Logo() const override { return {}; }

  struct Saida {
    QString titulo;
    std::unique_ptr<relatorio::PaginasRelatorio> paginas;
  };
  std::vector<Saida> saidas;

 private:
  void recebe(relatorio::Relatorio& relatorio) {
    auto paginas = std::make_unique<relatorio::PaginasRelatorio>(1000);
    VigiaSobreposicao vigia;
    relatorio.preparaTudo(*paginas);
    vigia.Verifica();
    saidas.push_back({relatorio.tituloDocumento(), std::move(paginas)});
  }
  ISaidaRelatorio* m_anterior;
};

struct Contexto {
  TTolv& tolv;
  TColecaoTolv& indice;
  const QString& nome;
};

struct Caso {
  const char* nome;
  std::function<void(const Contexto&)> roda;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The declarants and their names: the widest letter, then the name of a company past the paper,
// then one of the 60 letters the line page keeps.
const std::pair<const char*, QString>& Declarante(int i) {
  static const std::pair<const char*, QString> declarantes[] = {
      {"11444777000161", TextoLongo(QStringLiteral("W"), 150)},
      {"11222333000181", TextoLongo(QStringLiteral("EMPRESAWMUITOLONGA"), 135)},
      {"00000000000191", TextoLongo(QStringLiteral("EMPRESAWMUITOLONGA"), 60)}};
  return declarantes[i];
}
constexpr int kDeclarantes = 3;

// For each declarant, a company's declaration whose every name is the declarant's: a person and a
// company paid by it (the company over enough months to take a second page of its statement), a
// person whose statement is not printed, a fund and its shareholder, a process, its law office and
// its plaintiff, an accumulated-income item (its beneficiary and law office), a payee abroad, a
// health plan's operator, holder and dependant. Made once per run, copied for each case.
class LongNamesWithoutBlanks : public ComDeclaracoes, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    m_pasta.copiaPreparada(QStringLiteral("nomes_longos"), Prepara);
    ComDeclaracoes::SetUp();
  }

  // The declaration of declarant `i`, read through the index.
  TTolv& Carrega(int i) {
    auto t = std::make_unique<TTolv>();
    m_erros.push_back(std::make_unique<TErros>());
    t->SetErros(m_erros.back().get());
    t->GetContribuinte().SetNi(QString::fromLatin1(Declarante(i).first));
    t->SetAnoCalendario(QStringLiteral("2013"));
    EXPECT_TRUE(Indice().CarregaTolv(*t));
    m_declaracoes.push_back(std::move(t));
    return *m_declaracoes.back();
  }

 private:
  static void Prepara(PastaProgramaTemp& modelo) {
    GuardaPrograma guarda;
    TColecaoTolv indice;
    for (int i = 0; i < kDeclarantes; ++i) {
      const auto& [cnpj, nome] = Declarante(i);
      TErros erros;
      TTolv t;
      t.SetErros(&erros);
      t.GetContribuinte().SetNi(QString::fromLatin1(cnpj));
      t.GetContribuinte().GetNome().SetValor(nome);
      t.GetEstabelecimentoResponsavel().SetNi(QString::fromLatin1(cnpj));
      t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
      t.SetInRemessa(1);
      t.SetInPlanoSaude(1);
      t.SetInAdmFC(1);
      t.SetInAdvogado(1);
      indice.Inclui(t);
      t.LiberaItens();
      indice.Atualiza();
      modelo.roda(t.GetNomeBancoDeclaracao(), Linhas(nome));
    }
    TColecao::FechaConexoes();
  }

  // The lines, persons, fund, process, items and plan of a declaration, every name `nome`.
  static QString Linhas(const QString& nome) {
    QString meses, valores;
    for (const char* mes : {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"}) {
      meses += QStringLiteral(", VL_RENDIME_%1, VL_RETIDO_%1").arg(QLatin1String(mes));
      valores += QStringLiteral(", 1000, 10");
    }
    const auto linha = [&](int chave, int fonte, const char* codigo, const char* tipo, const char* numero, int quantos) {
      return QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                            "NM_NM_EMPR%1) VALUES (%2, %3, '%4', '%5', '%6', '%7'%8);\n")
          .arg(meses.left(meses.size() * quantos / 12))
          .arg(chave)
          .arg(fonte)
          .arg(QLatin1String(codigo), QLatin1String(tipo), QLatin1String(numero), nome,
               valores.left(valores.size() * quantos / 12));
    };
    const auto beneficiario = [&](const char* tipo, const char* numero) {
      return QStringLiteral("UPDATE OR INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('%1', '%2', "
                            "'%3') MATCHING (IN_PF_PJ, NR_PF_PJ);\n")
          .arg(QLatin1String(tipo), QLatin1String(numero), nome);
    };
    return linha(1, 1, "0561", "1", "111222333", 1) + linha(2, 1, "1708", "2", "114447770001", 12) +
        linha(3, 1, "6190", "2", "114447770001", 12) + linha(4, 1, "8045", "2", "114447770001", 12) +
        linha(5, 1, "3426", "2", "114447770001", 12) + linha(8, 1, "1708", "2", "114447770001", 12) +
        QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                       "NM_NM_EMPR) VALUES (9, 1, '0561', '1', '529982247', '%1');\n")
            .arg(nome) +
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR, IN_TIPO) VALUES (2, '2', "
                       "'999888777000', '%1', 0);\n")
            .arg(nome) +
        linha(6, 2, "6800", "1", "222333444", 1) +
        QStringLiteral("INSERT INTO FONTES (FONTE_DK, NR_PF_PJ, IN_TIPO, TIPO_PROCESSO, IN_PF_PJ_ADVOGADO, NR_ADVOGADO, "
                       "NM_ADVOGADO) VALUES (3, '00012345620134010000', 1, '1', '2', '114447770001', '%1');\n")
            .arg(nome) +
        linha(7, 3, "5928", "1", "333444555", 1) + beneficiario("1", "555666777") + beneficiario("2", "114447770001") +
        QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, NR_PF_PJ, NATUREZA, RRA_PROCESSO, "
                       "IN_PF_PJ_ADVOGADO, NR_ADVOGADO, VL_RENDIME_JAN, QTDE_MESES_JAN) VALUES (1, '2', '555666777', "
                       "'SALARIOS', '00012345620134010000', '2', '114447770001', 1000, 2);\n") +
        QStringLiteral("INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, TREM_NI, "
                       "TREM_NOME) VALUES (1, '123', 249, '2', '114447770001', '%1');\n"
                       "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                       "TVRE_VL_RENDIMENTO_PAGO, TVRE_VL_IRRF) VALUES (1, 1, '2013-03-10', '0473', 1000, 10);\n")
            .arg(nome) +
        beneficiario("2", "660000000001") + beneficiario("1", "500000000") +
        QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_IN_PF_PJ, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (1, "
                       "'2', '660000000001', '123456');\n"
                       "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_IN_PF_PJ, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES "
                       "(1, 1, '1', '500000000', 100);\n"
                       "INSERT INTO TB_PS_DEPENDENTE (TPD_ID, TPD_TPT_ID, TPD_NOME, TPD_DT_NASC, TPD_TPRD_CD, "
                       "TPD_VL_PAGO) VALUES (1, 1, '%1', '20050412', '04', 100);\n")
            .arg(nome);
  }
};

// The pages of one report (each text already within its box as laid out, AmbienteTextos): written
// to a PDF file and read back, every word within its box and the paper, at its font's size; every
// piece of the name at kMenorNome or more; the name read whole, its pieces in order.
void ConfereNome(const relatorio::PaginasRelatorio& paginas, const QString& nome, const QString& relatorio) {
  SCOPED_TRACE(relatorio.toStdString());
  ASSERT_GT(paginas.quantidade(), 0);
  std::vector<relatorio::PaginaRelatorio> lidas;
  for (int n = 1; n <= paginas.quantidade(); ++n) lidas.push_back(paginas.pagina(n));
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString pdf = pasta.filePath(QStringLiteral("nomes.pdf"));
  QString erro;
  ASSERT_TRUE(relatorio::GravaPdf(paginas, 1, paginas.quantidade(), pdf, relatorio, &erro)) << erro.toStdString();
  for (const QString& falta : ConferenciaImpressao::NoPdf(pdf, lidas)) ADD_FAILURE() << falta.toStdString();
  // Each line of a wrapped name inside the frame its first line stands in, none struck through.
  ConfereMolduras(paginas, relatorio);
  QString letras;
  for (const relatorio::PaginaRelatorio& pagina : lidas) {
    for (const relatorio::ItemPagina& item : pagina.itens()) {
      if (item.tipo != relatorio::ItemPagina::Tipo::Texto) continue;
      QString texto = item.texto;
      texto.remove(u' ');
      letras += texto;
      if (texto.size() < 10 || !(nome.contains(texto) || texto.contains(nome.left(10)))) continue;
      const QFont fonte = pagina.recursos()->fonte(item.recurso);
      const qreal pontos = fonte.pixelSize() > 0 ? fonte.pixelSize() * 0.75 : fonte.pointSizeF();
      EXPECT_GE(pontos, kMenorNome) << item.texto.toStdString();
    }
  }
  EXPECT_TRUE(letras.contains(nome));
}

// A company's name may be 150 letters without a blank (the import's layout keeps that many; the
// line page 60): every report and printed document that prints a beneficiary's, a fund's, a
// lawyer's or the declarant's name fits it in its box, at a legible size, breaking it inside the
// word where it must.
TEST_P(LongNamesWithoutBlanks, FitTheirBoxesAtALegibleSize) {
  for (int i = 0; i < kDeclarantes; ++i) {
    const QString& nome = Declarante(i).second;
    SCOPED_TRACE(nome.size());
    TTolv& t = Carrega(i);
    Saidas saidas;
    GetParam().roda({t, Indice(), nome});
    EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
    ASSERT_FALSE(saidas.saidas.empty());
    for (const Saidas::Saida& s : saidas.saidas) ConfereNome(*s.paginas, nome, s.titulo);
  }
}

// The receipt of a declaration file of the company `nome` names.
void Recibo(const Contexto& c) {
  using namespace recibo_teste;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString declaracao = pasta.filePath(QStringLiteral("11444777000161-TOLV-2014-2013-ORIGI-NORMAL.DEC"));
  const QByteArray nome = c.nome.toLatin1();
  ASSERT_TRUE(escreve(declaracao, Linhas({"TOLV|2014|2013|N||F8UCL6S|",
                                          "RESPO|22233344405|MARIA|61|33334444|||MARIA@PADARIA.COM.BR|",
                                          ("DECPJ|11444777000161|" + nome + "|0|11144477735|N|S|S|S|S|S|N||").constData(),
                                          "IDREC|0561|", "BPFDEC|01234567890|ANA|20130510|",
                                          "RTRT|100000|100001|||||||||||50000|", "FIMTOLV|"})));
  AnexaEnvelope(declaracao);
  // With a notice and a summons, which name the declarant again, and a payment form.
  recibo_teste::Recibo recibo;
  recibo.nc = recibo_teste::Aviso{'6'}.Linha();
  ASSERT_TRUE(escreve(declaracao.chopped(3) + QStringLiteral("REC"), recibo.Bytes()));
  ASSERT_TRUE(TArquivoIni::GravaString("Recibo", "BibliotecaAssinatura", CaminhoConstrucao(TOLV_VORSAK_FALSA)));
  ImprimirRecibos({declaracao}, false, QString(), {});
}

INSTANTIATE_TEST_SUITE_P(
    EveryReport, LongNamesWithoutBlanks,
    testing::Values(
        Caso{"TotalsPerCodeAnalytic",
             [](const Contexto& c) { ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(c.tolv, c.indice, true, true); }},
        Caso{"TotalsPerCodeSynthetic",
             [](const Contexto& c) { ExecutaRelatorio<TFoRelatoBenefPorCodigo2010>(c.tolv, c.indice, true, false); }},
        Caso{"BeneficiaryList", [](const Contexto& c) { ExecutaRelatorio<TFoRelatoListBenef2010>(c.tolv, c.indice, true); }},
        Caso{"Summary", [](const Contexto& c) { ExecutaRelatorio<TFoRelatoResumo>(c.tolv, c.indice, true); }},
        Caso{"CompleteDeclaration",
             [](const Contexto& c) { ExecutaRelatorio<TFoRelatoDeclaracaoDed>(c.tolv, c.indice, true); }},
        Caso{"MonthlyTotals",
             [](const Contexto& c) { ExecutaRelatorio<TFoRelatoTotalMensalCodigo2010>(c.tolv, c.indice, true); }},
        Caso{"ManagementReport",
             [](const Contexto& c) { TFoRelatoGerencial::ImprimirRelatorioGerencial(c.indice, true, {}); }},
        // The statements, then the list of the one not printed.
        Caso{"IncomeStatements",
             [](const Contexto& c) { TFoImprComprovante::ImprimirComprovantes(c.tolv, QString(), true, {}, true); }},
        // The receipt, then its payment form.
        Caso{"DeliveryReceipt", Recibo}),
    [](const testing::TestParamInfo<Caso>& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace nomes_longos_testes
