/*
 * Tests the context actions the analyser runs on each record. Fake database probes check that a
 * health-plan holder or a payment abroad already stored is refused and logged. A further case logs
 * a person after a company within one income code as out of order, and another shows how a BRPDE
 * record fills the last-payment-abroad keys. Probes runs write the lines as a CP1252 file with
 * CRLF endings, pre-analyse and then analyse, and flush the log before it is read.
 */
#include <gtest/gtest.h>

#include "AnaliseArquivoTeste.h"
#include "validador/ISondasBanco.h"
#include "validador/TAcoesContexto.h"
#include "validador/TDeclaracao.h"
#include "validador/TLinha.h"
#include "validador/TRegistro.h"
#include "validador/TobjectPool.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_acoes_contexto_testes {

namespace {

using analise_teste::WithAnalysis;

// A database that already holds an operator, its holder and a payment abroad.
class SondasFalsas : public ISondasBanco {
 public:
  // Records each operator base asked about and answers 7; the holder probe then receives that 7 as
  // its operator.
  int ExisteOperadora(const QString& cnpjBase) override {
    operadoras << cnpjBase;
    return 7;
  }
  // Records "operator/cpfBase" and answers 9, which the analysis takes as a holder already stored,
  // so the TPSE line is refused.
  int ExisteTitular(int operadora, const QString& cpfBase) override {
    titulares << QString::number(operadora) + u'/' + cpfBase;
    return 9;
  }
  // Records "type/NIF/country" and answers 5, taken as a payment already stored, so the BRPDE line
  // is refused.
  int BuscaRemessa(const QString& tipo, const QString& nif, int pais) override {
    remessas << tipo + u'/' + nif + u'/' + QString::number(pais);
    return 5;
  }
  // The probes' arguments in call order, compared whole by the tests.
  QStringList operadoras, titulares, remessas;
};

const QString kCabecalho = QStringLiteral("TOLV|2014|2013|N||F8UCL6S|");
const QString kRespo = QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444||||");

class Probes : public WithAnalysis {
 protected:
  // Analyses the lines for a declaration that exists already.
  void AnalisaExistente(const QStringList& linhas) {
    // Every line, the last included, ends in CRLF.
    const QString arquivo = m_pasta.caminho() + QStringLiteral("/entrada.txt");
    analise_teste::GravaArquivo(arquivo, Cp1252::codifica(linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    // A new TArquivoDados per call; it outlives the analysis so the tests can read its flags and
    // counts.
    m_dados = std::make_unique<TArquivoDados>(CaminhoLog());
    m_dados->VersaoLeiaute = 4;
    m_dados->DeclaracaoExiste = true;
    // The actions hold the fake probes by pointer; actions and analyser live only for this call.
    TAcoesContexto acoes(*m_dados, &m_sondas);
    TAnalisadorArquivo analisador(*m_dados, &acoes);
    // A failed ASSERT only leaves this helper; the test's own expectations still run.
    ASSERT_TRUE(analisador.Abre(arquivo));
    // Pre-analysis must come first; the full pass is skipped if it already failed the run.
    analisador.PreAnalisa();
    ASSERT_FALSE(m_dados->Falhou);
    analisador.Analisa();
    // Flushes the findings so Log() can read them from the file.
    m_dados->DescarregaLog();
  }

  SondasFalsas m_sondas;
  std::unique_ptr<TArquivoDados> m_dados;
};

TEST_F(Probes, HolderAlreadyStoredIsRefusedAndThePlanStaysAsItWas) {
  AnalisaExistente({kCabecalho, kRespo,
                    QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|S|N|N||"),
                    QStringLiteral("PSE|"), QStringLiteral("OPSE|11222333000181|OPERADORA SAUDE LTDA|123455|"),
                    QStringLiteral("TPSE|12345678909|MARIA SOUZA|100000|"),
                    QStringLiteral("DTPSE|98765432100|20000101|JOAO SOUZA|03|50000|"), QStringLiteral("FIMTOLV|")});
  // The operator is asked by its CNPJ's first twelve digits: 11222333000181 gives 112223330001.
  EXPECT_EQ(m_sondas.operadoras, QStringList{QStringLiteral("112223330001")});
  // The holder is asked by its CPF's first nine digits after the operator's answer: 7 and
  // 12345678909 give "7/123456789".
  EXPECT_EQ(m_sondas.titulares, QStringList{QStringLiteral("7/123456789")});
  EXPECT_TRUE(m_dados->PlanoSaudeNaoImportado);
  EXPECT_EQ(m_dados->SituacaoImportacao(), 3);
  EXPECT_EQ(m_dados->Contagem.TitularesRejeitados, 1);
  EXPECT_EQ(m_dados->Contagem.TitularesAdicionados, 0);
  const QStringList log = Log();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0], QStringLiteral("Linha: 06  Registro: TPSE    Campo: XXXXX Valor: XXXXX      Erro: Titular já "
                                   "existente para a operadora 11222333000181."));
  EXPECT_TRUE(log[1].startsWith(QStringLiteral("Linha: 07  Registro: DTPSE ")));
}

TEST_F(Probes, PaymentAbroadAlreadyStoredIsRefused) {
  QString brpde = QStringLiteral("BRPDE|2|105|NIF123|N|N||COMPANY LTD|");
  // Nine more separators, so the record ends in empty fields.
  for (int i = 8; i <= 16; ++i) brpde += u'|';
  AnalisaExistente({kCabecalho, kRespo,
                    QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|N|N|N||"),
                    QStringLiteral("RPDE|"), brpde, QStringLiteral("FIMTOLV|")});
  EXPECT_EQ(m_sondas.remessas, QStringList{QStringLiteral("2/NIF123/105")});
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 05  Registro: BRPDE   Campo: 4 Valor: NIF123      Erro: Remessa já "
                                              "existente na base para o NIF informado.")});
}

TEST_F(WithAnalysis, PersonAfterCompanyInTheSameCodeIsOutOfOrder) {
  const auto r = Analisa({kCabecalho, kRespo,
                          QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||"),
                          QStringLiteral("IDREC|3426|"), QStringLiteral("BPJDEC|11222333000181|EMPRESA DOIS LTDA|"),
                          QStringLiteral("BPFDEC|12345678909|MARIA SOUZA||"), QStringLiteral("IDREC|3533|"),
                          QStringLiteral("BPFDEC|12345678909|MARIA SOUZA||"), QStringLiteral("FIMTOLV|")});
  EXPECT_TRUE(r.concluido);
  // The second code starts the order again.
  EXPECT_EQ(Log(), QStringList{QStringLiteral("Linha: 06  Registro: BPFDEC  Campo: XXXXX Valor: XXXXX      Erro: "
                                              "Registro fora de ordem para beneficiário do declarante.")});
}

// Calls AtualizaContexto directly on the pool's BRPDE prototype, filled field by field from the
// validated line.
TEST(TAcoesContexto, PaymentAbroadWithATwoDigitCountry) {
  QTemporaryDir pasta;
  CaixaMensagemFalsa caixa;
  TArquivoDados dados(pasta.path() + QStringLiteral("/dec.log"));
  dados.VersaoLeiaute = 4;
  TDeclaracao declaracao(dados);
  TLinha linha(dados);
  QString brpde = QStringLiteral("BRPDE|1|23|NIF9|N|N||JOHN SMITH|");
  for (int i = 8; i <= 16; ++i) brpde += u'|';
  linha.Define(brpde);
  linha.Valida();
  TRegistro& registro = *declaracao.Pool().Prototipo(TTipoRegistro::BRPDE);
  registro.SetLinha(&linha);
  for (int i = 0; i < registro.QuantidadeCampos(); ++i) registro.Campo(i).DefineValor(linha.Campo(i), i == 0);
  // Set non-empty beforehand to show that AtualizaContexto clears it.
  dados.UltimoValorRemessa = QStringLiteral("x");
  TAcoesContexto acoes(dados);
  acoes.AtualizaContexto(registro);
  // Type 1, country 23 written as 023, then the NIF: "1023NIF9"; without the NIF, "1023".
  EXPECT_EQ(dados.UltimaRemessa, QStringLiteral("1023NIF9"));
  EXPECT_EQ(dados.UltimaRemessaSemNif, QStringLiteral("1023"));
  EXPECT_TRUE(dados.UltimoValorRemessa.isEmpty());
  // Closes the log while the temporary folder still exists.
  dados.FechaLog();
}

}  // namespace

}  // namespace t_acoes_contexto_testes
