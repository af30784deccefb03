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

// A declaration whose two stored lines hold, between them, `reais` of taxable income: what the
// import adds to it goes on from there.
class DeclarationNearTheLimit : public ComImportacao {
 protected:
  void Prepara(const QString& reais) {
    ASSERT_EQ(Importa(Declaracao(Beneficiarios(2))), Fim::Concluido);
    TColecao::FechaConexoes();
    m_pasta.roda(kBanco, QStringLiteral("UPDATE TOLV_ITENS SET VL_RENDIME_JAN = %1 / 2").arg(reais));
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

}  // namespace

}  // namespace somas_importacao_testes
