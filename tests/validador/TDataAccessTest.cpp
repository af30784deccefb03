/*
 * Tests the database access object against a declaration stored through the storage fixture. It
 * probes the lookups for operators, holders, remittances and beneficiaries, and re-analyses a file
 * against stored rows. It also checks how a storing pass commits and restores forced writes, and
 * that a failed header write leaves no rows. Each lookup returns a row id or zero, and a filled
 * remittance lookup also records its id on the object.
 */
#include <gtest/gtest.h>

#include "GravacaoTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Servicos.h"
#include "validador/TAcoesContexto.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_data_access_testes {

namespace {

using namespace gravacao_teste;

// Shared by SetUp and the re-analysis test, so the second finds this operator and holder already
// stored.
const QString kOperadora = QStringLiteral("OPSE|11222333000181|OPERADORA SAUDE LTDA|123455|");
const QString kTitular = QStringLiteral("TPSE|12345678909|MARIA SOUZA|100000|");

// A declaration that holds a line, an accumulated-income item, an operator with its holder and a
// beneficiary abroad.
class DatabaseProbes : public WithStorage {
 protected:
  void SetUp() override {
    WithStorage::SetUp();
    QString brpde = QStringLiteral("BRPDE|2|105|NIF123|N|N||COMPANY LTD|");
    // Appends nine more separators (i runs 8 to 16) so the BRPDE line carries its trailing empty
    // fields.
    for (int i = 8; i <= 16; ++i) brpde += u'|';
    Importa(Declaracao({QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|11144477735|JOSE SILVA||"),
                        Mensal("RTRT", {"100"}), QStringLiteral("RRA|1||||"), QStringLiteral("IDREC|1889|"),
                        QStringLiteral("BPFRRA|98765432100|ANA ROCHA|PENSAO||"), QStringLiteral("PSE|"), kOperadora,
                        kTitular, QStringLiteral("RPDE|"), brpde}));
  }
};

TEST_F(DatabaseProbes, AnalysisQuestionsToTheDeclarationDatabase) {
  auto banco = TDataAccess::CreateBanco(kBanco);
  // Passes the first twelve digits of the operator number in kOperadora (11222333000181 gives
  // 112223330001).
  const int operadora = banco->ExisteOperadora(QStringLiteral("112223330001"));
  EXPECT_EQ(QString::number(operadora), Valor(QStringLiteral("SELECT TPO_ID FROM TB_PS_OPERADORA")));
  EXPECT_EQ(banco->ExisteOperadora(QStringLiteral("999888777000")), 0);
  // The holder is looked up by the first nine digits of 12345678909, under the operator id just
  // found.
  EXPECT_GT(banco->ExisteTitular(operadora, QStringLiteral("123456789")), 0);
  EXPECT_EQ(banco->ExisteTitular(operadora, QStringLiteral("111444777")), 0);
  // A holder belongs to its operator: the same number under another operator id gives zero.
  EXPECT_EQ(banco->ExisteTitular(operadora + 1, QStringLiteral("123456789")), 0);

  // The arguments match the second, fourth and third fields of the BRPDE line stored in SetUp.
  const int remessa = banco->BuscaRemessa(QStringLiteral("2"), QStringLiteral("NIF123"), 105);
  EXPECT_EQ(QString::number(remessa), Valor(QStringLiteral("SELECT TREM_ID FROM TB_REMESSA")));
  // A lookup that finds a remittance also records its id on the object.
  EXPECT_EQ(banco->IdRemessaExistente, remessa);
  EXPECT_EQ(banco->BuscaRemessa(QStringLiteral("1"), QStringLiteral("NIF123"), 105), 0);
  EXPECT_EQ(banco->BuscaRemessa(QStringLiteral("2"), QStringLiteral("NIF123"), 63), 0);
  // An empty NIF matches nothing, even though the other two values match.
  EXPECT_EQ(banco->BuscaRemessa(QStringLiteral("2"), QString(), 105), 0);

  EXPECT_TRUE(banco->ExisteBeneficiario(QStringLiteral("1"), QStringLiteral("11144477735")));
  // The number stored under the RRA item is not a beneficiary of receipt 0561, and the reverse
  // holds at 54.
  EXPECT_FALSE(banco->ExisteBeneficiario(QStringLiteral("1"), QStringLiteral("98765432100")));
  EXPECT_TRUE(banco->ExisteBeneficiarioRra(QStringLiteral("98765432100")));
  EXPECT_FALSE(banco->ExisteBeneficiarioRra(QStringLiteral("11144477735")));
  // A number is a value, never a piece of the statement.
  EXPECT_FALSE(banco->ExisteBeneficiarioRra(QStringLiteral("1' OR '1'='1")));
}

TEST_F(DatabaseProbes, AnalysisOfAnExistingDeclarationRefusesTheStoredHolder) {
  auto banco = TDataAccess::CreateBanco(kBanco);
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/entrada.txt");
  analise_teste::GravaArquivo(
      arquivo, Cp1252::codifica(QStringList{kCabecalho, kRespo,
                                            QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|"
                                                           "N|N|S|N|N||"),
                                            QStringLiteral("PSE|"), kOperadora, kTitular,
                                            QStringLiteral("TPSE|98765432100|ANA ROCHA|100|"), QStringLiteral("FIMTOLV|")}
                                    .join(QStringLiteral("\r\n")) +
                                QStringLiteral("\r\n")));
  TArquivoDados dados(CaminhoLog());
  dados.VersaoLeiaute = 4;
  // Marks the declaration as stored, so the analysis checks its holders against banco.
  dados.DeclaracaoExiste = true;
  TAcoesContexto acoes(dados, banco.get());
  TAnalisadorArquivo analisador(dados, &acoes);
  ASSERT_TRUE(analisador.Abre(arquivo));
  analisador.PreAnalisa();
  // The analysis runs only after a pre-analysis that did not fail.
  ASSERT_FALSE(dados.Falhou);
  analisador.Analisa();
  dados.DescarregaLog();
  // The stored holder is refused, the new one taken.
  EXPECT_FALSE(dados.LinhaImportavel(6));
  EXPECT_TRUE(dados.LinhaImportavel(7));
  EXPECT_TRUE(dados.PlanoSaudeNaoImportado);
  // A holder is counted once stored, not when the analysis takes it.
  EXPECT_EQ(dados.Contagem.TitularesAdicionados, 0);
}

// How a storing pass ends: completed, abandoned halfway (the run stopped), or failed in a
// procedure.
enum class Fim { Concluido, Abandonado, Falha };
// Lets the parameterised names print the outcome as its integer value.
void PrintTo(Fim f, std::ostream* os) { *os << int(f); }

class EndOfThePass : public WithStorage, public testing::WithParamInterface<Fim> {
 protected:
  void SetUp() override {
    WithStorage::SetUp();
    // The same database for every case: made once per run and copied by file, forced
    // writes on as the copy keeps them.
    m_pasta.copiaPreparada(QStringLiteral("fim_da_passagem"), [](PastaProgramaTemp& modelo) {
      // The template is copied once into the model folder, and each case copies the prepared
      // folder.
      modelo.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), kBanco);
      // The line of one beneficiary fails in the database, as a full disk would.
      modelo.roda(kBanco, QStringLiteral("CREATE EXCEPTION TESTE_FALHA 'falha de teste';\n"
                                         "SET TERM ^ ;\n"
                                         "CREATE TRIGGER TESTE_FALHA FOR TOLV_ITENS BEFORE INSERT AS BEGIN\n"
                                         "  IF (NEW.E_NR_PF_PJ = '123456789') THEN EXCEPTION TESTE_FALHA;\n"
                                         "END^\n"
                                         "SET TERM ; ^\n"));
      // Forced writes start on, so the check at the end proves they were restored and not merely
      // left alone.
      bd::Servicos::defineEscritaForcada(modelo.dados() + u'/' + kBanco, true);
    });
  }
  QString Arquivo() const { return m_pasta.dados() + u'/' + kBanco; }
  // Opens a fresh connection on each call, so it reads the flag stored in the file.
  bool EscritaForcada() const {
    bd::Conexao c(Arquivo());
    c.conecta();
    return c.escritaForcada();
  }
};

TEST_P(EndOfThePass, SynchronousWriteComesBackAndTheCommittedStays) {
  QStringList linhas{kCabecalho, kRespo, kDecpj, QStringLiteral("IDREC|0561|"),
                     QStringLiteral("BPFDEC|11144477735|JOSE SILVA||"), Mensal("RTRT", {"100"})};
  // Only the failing case adds a line whose number starts with 123456789, the value the trigger
  // refuses.
  if (GetParam() == Fim::Falha) linhas << QStringLiteral("BPFDEC|12345678909|MARIA SOUZA||");
  linhas << QStringLiteral("BPFDEC|98765432100|ANA ROCHA||") << QStringLiteral("FIMTOLV|");
  bool falhou = false;
  {
    // banco lives only inside this block; forced writes must be back on once it is destroyed, as
    // checked after the block.
    auto banco = TDataAccess::CreateBanco(kBanco);
    // The pass runs with forced writes off, which is confirmed on the next line.
    ASSERT_TRUE(banco->AlteraModoEscrita()) << banco->ErroModoEscrita().toStdString();
    EXPECT_FALSE(EscritaForcada());
    TobjectPersistencia persistencia(*banco, *m_dados);
    TLinhaI linha;
    try {
      for (const QString& texto : linhas) {
        linha.Define(texto);
        persistencia.Importa(linha);
        // The abandoned case stops after the first monthly line, so Conclui is never reached.
        if (GetParam() == Fim::Abandonado && linha.GetTipo() == TTipoRegistro::RTRT) break;
      }
      if (GetParam() == Fim::Concluido) persistencia.Conclui();
    } catch (const bd::ErroBanco& e) {
      falhou = true;
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("falha de teste"))) << e.what();
    }
  }
  // Only the failing case may throw, and the exception text must name the trigger's message.
  EXPECT_EQ(falhou, GetParam() == Fim::Falha);
  EXPECT_TRUE(EscritaForcada());
  // The header was committed when it was stored; the lines only at the end of a completed pass.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS")), QStringLiteral("1"));
  // A completed pass stores JOSE and ANA, two lines; abandoned and failed passes leave none.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS")),
            GetParam() == Fim::Concluido ? QStringLiteral("2") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, EndOfThePass, testing::Values(Fim::Concluido, Fim::Abandonado, Fim::Falha));

TEST_F(WithStorage, IndexFailureFailsThePassAndNothingStaysInAnyDatabase) {
  // The trigger refuses every header row in the index database, so storing the header must fail.
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("CREATE EXCEPTION TESTE_INDICE 'indice recusou';\n"
                                                          "SET TERM ^ ;\n"
                                                          "CREATE TRIGGER TESTE_INDICE FOR TOLVS BEFORE INSERT AS BEGIN\n"
                                                          "  EXCEPTION TESTE_INDICE;\n"
                                                          "END^\n"
                                                          "SET TERM ; ^\n"));
  EXPECT_THROW(Importa(Declaracao({QStringLiteral("IDREC|0561|"), QStringLiteral("BPFDEC|11144477735|JOSE SILVA||")})),
               bd::ErroBanco);
  // The failure leaves no header behind, neither in the declaration database nor in the index.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS")), QStringLiteral("0"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("0"));
}

// Checks that an import writing to the index does not close a cursor another reader holds open on
// it.
TEST_F(WithStorage, QueryOpenOnTheIndexSurvivesTheHeader) {
  // Another window reads the index, row by row, while the import stores the header.
  bd::Consulta lista(*TColecao::GetBancoIndice(), QStringLiteral("SELECT COD_RETENCAO FROM CODRET ORDER BY 1"));
  lista.abre();
  // The lookup table must have at least two rows, or the step past the first would reach the end.
  ASSERT_FALSE(lista.eof());
  const QString primeira = lista.campo(1).texto();
  Importa(Declaracao({}));
  ASSERT_TRUE(lista.aberta());
  lista.proximo();
  EXPECT_FALSE(lista.eof());
  // Rows come in ascending order, so the next code is never smaller than the first.
  EXPECT_GE(lista.campo(1).texto(), primeira);
  lista.fecha();
  // The empty declaration still stores its single header row in the index.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("1"));
}

}  // namespace

}  // namespace t_data_access_testes
