#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include "ImportacaoTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/sistema/Cp1252.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace somas_importacao_testes {

namespace {

using namespace importacao_teste;
using Fim = TExecucaoImportacao::Fim;

const QString kTexto = QStringLiteral(
    "Registro não importado: a soma dos rendimentos tributáveis da declaração passaria de 922.337.203.685.477,58, o "
    "maior valor que o programa comporta.");

// A person of code 0561 with its taxable income and tax withheld in January (cents).
QStringList Pessoa(int i, const QString& rendimento, const QString& retido) {
  return {QStringLiteral("BPFDEC|%1|BENEFICIARIO %2||").arg(Cpf(i)).arg(QChar(u'A' + i % 26)),
          Mensal(QStringLiteral("RTRT"), {rendimento}), Mensal(QStringLiteral("RTIRF"), {retido})};
}

// The declaration of two persons the cases start from, imported once per run.
void PreparaDuas(PastaProgramaTemp& pasta) {
  ImportaNaPasta(pasta, QStringLiteral("duas.txt"), ConteudoArquivo(Declaracao(Beneficiarios(2))));
}

// A declaration whose two stored lines hold, between them, `reais` of taxable income: what the
// import adds to it goes on from there.
class DeclarationNearTheLimit : public ComImportacao {
 protected:
  void Prepara(const QString& reais) {
    ASSERT_NO_FATAL_FAILURE(Duas());
    m_pasta.roda(kBanco, QStringLiteral("UPDATE TOLV_ITENS SET VL_RENDIME_JAN = %1 / 2").arg(reais));
  }
  void Duas() {
    m_pasta.copiaPreparada(QStringLiteral("duas_pessoas"), PreparaDuas);
    ASSERT_TRUE(BancoExiste());
  }
  QString Log() const {
    QFile log(CaminhoLog());
    return log.open(QIODevice::ReadOnly) ? Cp1252::decodifica(log.readAll()) : QString();
  }
};

// 85.477,58 to go: the second person's 50.000,00 would pass the limit after the first's. Its line is
// refused as any finding is (its line, the rule's text, an error and a rejected record counted);
// its tax withheld and the third person's smaller income go in, and the summaries are rebuilt.
TEST_F(DeclarationNearTheLimit, TheRecordThatWouldPassTheLargestSumIsRefusedOnItsLine) {
  ASSERT_NO_FATAL_FAILURE(Prepara(QStringLiteral("922337203600000")));
  QStringList corpo{QStringLiteral("IDREC|0561|")};
  corpo << Pessoa(10, QStringLiteral("5000000"), QStringLiteral("100")) << Pessoa(11, QStringLiteral("5000000"),
                                                                                 QStringLiteral("100"))
        << Pessoa(12, QStringLiteral("1000000"), QStringLiteral("100"));
  EXPECT_EQ(Importa(Declaracao(corpo)), Fim::Concluido);
  EXPECT_FALSE(Dados().Falhou);
  EXPECT_EQ(Dados().Contagem.Erros, 1);
  EXPECT_EQ(Dados().Contagem.RegistrosRejeitados, 1);
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 3);
  EXPECT_TRUE(m_sessao->Execucao().Erro().isEmpty());
  // Line 9: the header's three, IDREC, then three a person.
  const QString log = Log();
  EXPECT_TRUE(log.contains(QStringLiteral("Linha: 09  Registro: RTRT"))) << log.toStdString();
  EXPECT_TRUE(log.contains(kTexto)) << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("Linha: ")), 1) << log.toStdString();
  EXPECT_EQ(Linhas(), 5);
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM TOLV_ITENS")), QStringLiteral("922337203660000"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RETIDO_JAN) FROM TOLV_ITENS")), QStringLiteral("3,3"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(TOT_REND) FROM RESUMOS")), QStringLiteral("922337203660000"));
}

// Already past the limit (pushed there from outside): nothing that adds to that sum goes in, and
// the summaries that cannot be rebuilt are a failure told, never "importação concluída".
TEST_F(DeclarationNearTheLimit, ADeclarationPastTheLimitEndsItsImportAsAFailureItTells) {
  ASSERT_NO_FATAL_FAILURE(Prepara(QStringLiteral("1800000000000000")));
  QStringList corpo{QStringLiteral("IDREC|0561|")};
  corpo << Pessoa(10, QStringLiteral("100"), QStringLiteral("100"));
  std::vector<Aviso> avisos;
  EXPECT_EQ(Importa(Declaracao(corpo),
                    [&avisos](TSessaoImportacao& sessao) {
                      sessao.Dados().SetMostraAviso([&avisos](const Aviso& aviso) {
                        avisos.push_back(aviso);
                        return RespostaAviso::Nenhum;
                      });
                    }),
            Fim::Falhou);
  EXPECT_EQ(Dados().Contagem.Erros, 1);
  EXPECT_TRUE(Log().contains(kTexto));
  const QString erro = m_sessao->Execucao().Erro();
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A importação não pôde ser concluída: os resumos da declaração não puderam "
                                             "ser refeitos.")))
      << erro.toStdString();
  EXPECT_TRUE(erro.endsWith(QStringLiteral("Os dados importados permanecem na declaração."))) << erro.toStdString();
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].tipo, TipoAviso::Erro);
  EXPECT_EQ(avisos[0].texto, erro);
  // Its tax withheld went in; its income did not.
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RETIDO_JAN) FROM TOLV_ITENS")), QStringLiteral("1,3"));
}

// The command says so too, by its words and its status.
TEST_F(DeclarationNearTheLimit, TheCommandEndsAFailedImportWithStatusOne) {
  ASSERT_NO_FATAL_FAILURE(Prepara(QStringLiteral("1800000000000000")));
  m_sessao.reset();
  TColecao::FechaConexoes();
  QStringList corpo{QStringLiteral("IDREC|0561|")};
  corpo << Pessoa(10, QStringLiteral("100"), QStringLiteral("100"));
  Escreve(Declaracao(corpo));
  QProcess p;
  p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {Arquivo(), m_pasta.caminho()});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString saida = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(p.exitCode(), 1) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("Quantidade de erro(s): 1"))) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("os resumos da declaração não puderam ser refeitos"))) << saida.toStdString();
  EXPECT_TRUE(saida.endsWith(QStringLiteral("importação não concluída\n"))) << saida.toStdString();
}

// Each kind of record that carries amounts adds to its own sum: the record that would take it past
// the largest amount, after as many as fit of the largest figure a field holds, is the one refused
// on its line, as an error naming that sum. The analysis alone shows it, over a new declaration.
struct CasoRegistros {
  const char* nome;
  QStringList (*corpo)();
  int linha;           // of the record refused
  const char* tipo;    // its identifier
  const char* soma;    // the sum it names
};
void PrintTo(const CasoRegistros& c, std::ostream* os) { *os << c.nome; }

const QString kMaior = QStringLiteral("9999999999999");
const QString kDecpjSecoes = QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|S|N|N||");

// 709 persons' thirteen months fit; the 710th's taxable income does not.
QStringList LinhasDoDeclarante() {
  QStringList l{QStringLiteral("IDREC|0561|")};
  for (int i = 0; i < 710; ++i)
    l << QStringLiteral("BPFDEC|%1|BENEFICIARIO %2||").arg(Cpf(i)).arg(QChar(u'A' + i % 26))
      << Mensal(QStringLiteral("RTRT"), QStringList(13, kMaior));
  return l;
}
// An item's twelve months of taxable income (no thirteenth): 768 fit.
QStringList RendimentosAcumulados() {
  QStringList l{QStringLiteral("RRA|1|||||"), QStringLiteral("IDREC|1889|")};
  for (int i = 0; i < 769; ++i)
    l << QStringLiteral("BPFRRA|%1|BENEFICIARIO %2|APOSENTADORIA||").arg(Cpf(i)).arg(QChar(u'A' + i % 26))
      << Mensal(QStringLiteral("RTRT"), QStringList(12, kMaior)) << QStringLiteral("QTMESES|120") + QString(12, u'|');
  return l;
}
// One payment each: 9.223 fit.
QStringList PagamentosAoExterior() {
  QStringList l{QStringLiteral("RPDE|"),
                QStringLiteral("BRPDE|2|249|US123|N|N||ACME CORP LTD|900|MAIN STREET|12|||90210|LOS ANGELES|CA|15550100|")};
  for (int i = 0; i < 9224; ++i) l << QStringLiteral("VRPDE|20130115|0473|110|%1|0|40|").arg(kMaior);
  return l;
}
// One holder each: 9.223 fit.
QStringList PlanoDeSaude() {
  QStringList l{QStringLiteral("PSE|"),
                QStringLiteral("OPSE|%1|SAUDE DOURO LTDA|123455|").arg(Cnpj(QStringLiteral("998887770001")))};
  for (int i = 0; i < 9224; ++i)
    l << QStringLiteral("TPSE|%1|TITULAR %2|%3|").arg(Cpf(i)).arg(QChar(u'A' + i % 26)).arg(kMaior);
  return l;
}

class RecordsPastTheLargestSum : public analise_teste::WithAnalysis,
                                 public testing::WithParamInterface<CasoRegistros> {};

TEST_P(RecordsPastTheLargestSum, AreRefusedOnTheirLine) {
  const CasoRegistros& caso = GetParam();
  Analisa(Declaracao(caso.corpo(), kDecpjSecoes));
  QStringList achados;
  for (const QString& l : Log())
    if (l.contains(QStringLiteral("da declaração passaria de 922.337.203.685.477,58"))) achados << l;
  ASSERT_EQ(achados.size(), 1) << achados.join(u'\n').toStdString();
  const QString& achado = achados.front();
  EXPECT_TRUE(achado.startsWith(QStringLiteral("Linha: %1  Registro: %2 ").arg(caso.linha).arg(QLatin1String(caso.tipo))))
      << achado.toStdString();
  EXPECT_TRUE(achado.contains(QStringLiteral(" Erro: Registro não importado: a soma ") + QString::fromUtf8(caso.soma) +
                              QStringLiteral(" da declaração")))
      << achado.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RecordsPastTheLargestSum,
    testing::Values(CasoRegistros{"DeclarantsLines", LinhasDoDeclarante, 4 + 709 * 2 + 2, "RTRT",
                                  "dos rendimentos tributáveis"},
                    CasoRegistros{"AccumulatedIncome", RendimentosAcumulados, 5 + 768 * 3 + 2, "RTRT",
                                  "dos rendimentos tributáveis"},
                    CasoRegistros{"PaymentsAbroad", PagamentosAoExterior, 5 + 9223 + 1, "VRPDE",
                                  "dos rendimentos pagos a residentes ou domiciliados no exterior"},
                    CasoRegistros{"HealthPlan", PlanoDeSaude, 5 + 9223 + 1, "TPSE", "dos valores pagos a planos de saúde"}),
    [](const testing::TestParamInfo<CasoRegistros>& info) { return std::string(info.param.nome); });

// A person's income statement adds, in box 3's lines 02 to 05, amounts of two of the declaration's
// sums. The person's stored line under 0561 holds one of them 477,5807 short of the largest amount;
// the file brings the person under two more codes, each line with one record of the other sum in
// January: the first's 477,58 reaches the limit and goes in, the second's cent would take the box
// past it and is refused on its line, naming the box. The declaration's own sums stay far from it.
struct CasoQuadro {
  const char* nome;
  const char* armazenada;  // SET clause of the stored line
  const char* codigos[2];  // of the file's two lines of the person
  const char* registro;    // the record of both
  const char* quadro;      // what the refusal names; null: nothing refused
  const char* conferida;   // the stored amounts that reach the limit
};
void PrintTo(const CasoQuadro& c, std::ostream* os) { *os << c.nome; }

class StatementBoxesPastTheLargestAmount : public DeclarationNearTheLimit,
                                           public testing::WithParamInterface<CasoQuadro> {};

TEST_P(StatementBoxesPastTheLargestAmount, TheRecordThatWouldPassABoxIsRefusedOnItsLine) {
  const CasoQuadro& caso = GetParam();
  ASSERT_NO_FATAL_FAILURE(Duas());
  m_pasta.roda(kBanco, QStringLiteral("UPDATE TOLV_ITENS SET %1 WHERE E_NR_PF_PJ = '100000000'").arg(QLatin1String(caso.armazenada)));
  QStringList corpo;
  for (int i = 0; i < 2; ++i)
    corpo << QStringLiteral("IDREC|%1|").arg(QLatin1String(caso.codigos[i]))
          << QStringLiteral("BPFDEC|%1|BENEFICIARIO A||").arg(Cpf(0))
          << Mensal(QLatin1String(caso.registro), {i == 0 ? QStringLiteral("47758") : QStringLiteral("1")});
  EXPECT_EQ(Importa(Declaracao(corpo)), Fim::Concluido);
  const QString log = Log();
  EXPECT_EQ(Linhas(), 4);
  if (!caso.quadro) {
    EXPECT_EQ(Dados().Contagem.Erros, 0) << log.toStdString();
    return;
  }
  EXPECT_EQ(Dados().Contagem.Erros, 1);
  EXPECT_EQ(Dados().Contagem.RegistrosRejeitados, 1);
  // Line 9: the header's three, then three a line.
  EXPECT_TRUE(log.contains(QStringLiteral("Linha: 09  Registro: %1").arg(QLatin1String(caso.registro)))) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("Registro não importado: a soma %1 do comprovante de rendimentos do beneficiário "
                                          "da declaração passaria de 922.337.203.685.477,58, o maior valor que o programa "
                                          "comporta.")
                               .arg(QString::fromUtf8(caso.quadro))))
      << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("Linha: ")), 1) << log.toStdString();
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(%1) FROM TOLV_ITENS I LEFT JOIN JUDICIAIS J ON J.E_TOLV_ITEM_DK = "
                                 "I.TOLV_ITEM_DK WHERE I.E_NR_PF_PJ = '100000000'")
                      .arg(QLatin1String(caso.conferida))),
            QStringLiteral("922337203685477,58"));
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, StatementBoxesPastTheLargestAmount,
    testing::Values(
        // Official social security and the same under suspended exigibility: box 3, line 02.
        CasoQuadro{"OfficialSocialSecurity", "VL_DEDUCAO_PO_JAN = 922337203685000, VL_DEDUCAO_JAN = 922337203685000",
                   {"0588", "3533"}, "ESPO", "da linha 02 do quadro 3",
                   "I.VL_DEDUCAO_PO_JAN + COALESCE(J.VL_DEDUCAO_PO_JAN, 0)"},
        CasoQuadro{"PrivatePension", "VL_DEDUCAO_PP_JAN = 922337203685000, VL_DEDUCAO_JAN = 922337203685000",
                   {"0588", "3533"}, "ESPP", "da linha 03 do quadro 3",
                   "I.VL_DEDUCAO_PP_JAN + COALESCE(J.VL_DEDUCAO_PP_JAN, 0)"},
        CasoQuadro{"Alimony", "VL_DEDUCAO_PA_JAN = 922337203685000, VL_DEDUCAO_JAN = 922337203685000",
                   {"0588", "3533"}, "ESPA", "da linha 04 do quadro 3",
                   "I.VL_DEDUCAO_PA_JAN + COALESCE(J.VL_DEDUCAO_PA_JAN, 0)"},
        // Tax withheld and tax compensated by court decision: box 3, line 05.
        CasoQuadro{"TaxWithheldAndCompensated", "VL_RETIDO_JAN = 922337203685000", {"0588", "3533"}, "CJAC",
                   "da linha 05 do quadro 3", "I.VL_RETIDO_JAN + COALESCE(J.VL_ANOATUAL_JAN, 0)"},
        // Income taxed only at source is in box 5: its compensated tax adds nothing to box 3.
        CasoQuadro{"TaxedOnlyAtSourceStaysOutOfBoxThree", "VL_RETIDO_JAN = 922337203685000", {"3426", "5706"}, "CJAC",
                   nullptr, nullptr}),
    [](const testing::TestParamInfo<CasoQuadro>& info) { return std::string(info.param.nome); });

// With nothing stored, two persons under many processes, each with official social security and
// the same under suspended exigibility at the most a field holds in twelve months. The first
// person's 384 processes fit box 3, line 02; the second's 200 fit it too, though both persons'
// together pass the largest amount; the first person's 385th process would pass it and is
// refused. Each of the declaration's two sums holds less than the limit throughout.
TEST_F(DeclarationNearTheLimit, ManyProcessesTakeEachPersonsBoxToItsLimitAndNoFurther) {
  QStringList corpo;
  const QStringList maximos(12, kMaior);
  int processo = 0;
  const auto processos = [&](int pessoa, int quantos, bool ultimoSoSuspenso) {
    for (int i = 1; i <= quantos; ++i) {
      corpo << QStringLiteral("PROC|2|%1||||").arg(QStringLiteral("%1").arg(++processo, 7, 10, QChar(u'0')) +
                                                  QStringLiteral("5620138260100"))
            << QStringLiteral("IDREC|5936|") << QStringLiteral("BPFPROC|%1|BENEFICIARIO %2||").arg(Cpf(pessoa)).arg(QChar(u'A' + pessoa));
      if (!(ultimoSoSuspenso && i == quantos)) corpo << Mensal(QStringLiteral("RTPO"), maximos);
      corpo << Mensal(QStringLiteral("ESPO"), maximos);
    }
  };
  processos(0, 200, false);
  processos(1, 200, false);
  processos(0, 185, true);
  Analisa(Declaracao(corpo, QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|S|N|N|N|N|N||")));
  const QStringList log = analise_teste::WithAnalysis::Log();
  ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
  EXPECT_TRUE(log.front().startsWith(QStringLiteral("Linha: %1  Registro: ESPO ").arg(3 + 584 * 5 + 4))) << log.front().toStdString();
  EXPECT_TRUE(log.front().contains(QStringLiteral("a soma da linha 02 do quadro 3 do comprovante de rendimentos do beneficiário")))
      << log.front().toStdString();
}

}  // namespace

}  // namespace somas_importacao_testes
