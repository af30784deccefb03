/*
 * Checks how failures that escape an event handler reach the user. The ErrorDisplay fixture
 * installs the program's error display, throws through GuardaEventos::executa and reads the calls
 * the CaixaMensagemFalsa member logged. A TErro keeps its own kind as the box title, a
 * std::exception shows its what() under "Erro", anything else gets a generic sentence, and a
 * database error has a sentence of the program's placed before the engine's words. The
 * database-failure tests also check which side FalhasBanco marks and how many process ends
 * GuardaPrograma counts. A death test checks the real exit with status 1. Each fixture clears the
 * hooks or flags it set, so no test sees another's state.
 */
#include "controles/ExibicaoErros.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

#include "nucleo/colecoes/EFalhaBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/gui/GuardaEventos.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace exibicao_erros_testes {

namespace {

class ErrorDisplay : public testing::Test {
 protected:
  // caixa is a member, so it is built before this body installs the display, and every box shown
  // during the test is logged.
  ErrorDisplay() { InstalaExibicaoErros(); }
  // Empties the display, the fatal handler and the database-failure handler, so tests that run
  // later in the same program start without them.
  ~ErrorDisplay() override {
    GuardaEventos::defineExibidor({});
    GuardaEventos::defineFatal({});
    DefineTratadorFalhaBanco({});
  }
  CaixaMensagemFalsa caixa;
};

// Four throws give four box calls, logged in the order thrown.
TEST_F(ErrorDisplay, ATErroKeepsItsKindAndAnyOtherIsAnError) {
  GuardaEventos::executa(
      [] { throw TErro::CreateCompleto(Mensagens::kNomeNaoInformado, {}, TipoMensagem::Aviso, TErro::kBotaoOk, 0); });
  GuardaEventos::executa([] { throw std::runtime_error("Não foi possível ler \"Tolv.FDB\""); });
  // An int is no std::exception, so there is no text to show; it gets the generic sentence at
  // index 2.
  GuardaEventos::executa([] { throw 7; });
  // The engine's own words come only after a sentence of the program's.
  GuardaEventos::executa([] { throw bd::ErroBanco(QStringLiteral("lock conflict on no wait transaction"), -901); });
  // ASSERT, not EXPECT, so the indexing below stays within the four logged calls.
  ASSERT_EQ(caixa.chamadas().size(), 4u);
  EXPECT_EQ(caixa.chamadas()[0].titulo, "Aviso");
  EXPECT_EQ(caixa.chamadas()[0].texto, TErro(Mensagens::kNomeNaoInformado).GetMensagem());
  EXPECT_EQ(caixa.chamadas()[1].titulo, "Erro");
  EXPECT_EQ(caixa.chamadas()[1].texto, "Não foi possível ler \"Tolv.FDB\"");
  EXPECT_EQ(caixa.chamadas()[2].texto, "Ocorreu um erro inesperado.");
  EXPECT_EQ(caixa.chamadas()[3].titulo, "Erro");
  // The engine's message comes after "Mensagem retornada:" with a final period added. The code
  // -901 does not appear in the text.
  EXPECT_EQ(caixa.chamadas()[3].texto, "Não foi possível concluir a operação no banco de dados. Mensagem retornada: lock "
                                       "conflict on no wait transaction.");
}

using Lado = EFalhaBanco::Lado;

// The program's guard over the database's failures, with the end of the process counted.
class DatabaseFailureGuard : public testing::Test {
 protected:
  // Clears the side flags before and after, so a side marked by one parameterised case cannot leak
  // into the next.
  DatabaseFailureGuard() { FalhasBanco::Limpa(); }
  ~DatabaseFailureGuard() override { FalhasBanco::Limpa(); }

  CaixaMensagemFalsa caixa;
  // Counts each end of the process in fins(), so a fatal case can be checked without the test
  // program exiting.
  GuardaPrograma guarda;
};

// One database failure: the side it belongs to, whether it ends the process, whether it is shown,
// and how it reaches the guard.
struct CasoFalha {
  const char* nome;
  Lado lado;
  bool fatal;
  bool exibe;
  bool levantada;  // raised through an event; else reported (AvisaFalhaBanco) where it cannot be
};

// Each CasoFalha runs with a fresh box, guard and cleared side flags from DatabaseFailureGuard.
class SingleFailureGuard : public DatabaseFailureGuard, public testing::WithParamInterface<CasoFalha> {};

TEST_P(SingleFailureGuard, MarksItsSideShowsItAndEndsOnlyAFatalOne) {
  const CasoFalha& c = GetParam();
  const EFalhaBanco falha(QStringLiteral("Não foi possível executar a consulta. Mensagem retornada: disco cheio"), c.lado,
                          c.fatal, c.exibe);
  if (c.levantada) {
    // Through executa the failure is handled inside, and executa returns false whether the case is
    // fatal or not.
    EXPECT_FALSE(GuardaEventos::executa([&] { throw falha; }));
  } else {
    // Called directly, a fatal failure leaves AvisaFalhaBanco as a GuardaPrograma::FimDoProcesso
    // exception, and a survived one just returns.
    try {
      AvisaFalhaBanco(falha);
      // Reached only when AvisaFalhaBanco returned, which only a non-fatal case may do.
      EXPECT_FALSE(c.fatal) << "a fatal failure returned";
    } catch (const GuardaPrograma::FimDoProcesso&) {
      EXPECT_TRUE(c.fatal);
    }
  }
  // At most one side flag is set, and it follows the case. Lado::Nenhum leaves both false.
  EXPECT_EQ(FalhasBanco::Indice(), c.lado == Lado::Indice);
  EXPECT_EQ(FalhasBanco::Declaracao(), c.lado == Lado::Declaracao);
  EXPECT_EQ(guarda.fins(), c.fatal ? 1 : 0);
  // ASSERT so that ultima() is only read when a box was shown.
  ASSERT_EQ(caixa.chamadas().size(), c.exibe ? 1u : 0u);
  if (!c.exibe) return;
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_EQ(caixa.ultima().flags, 16);
  EXPECT_EQ(caixa.ultima().texto, falha.Mensagem());
}

// The lambda names each case after its nome field. FatalAlreadyCounted has exibe false, so it ends
// the process with no box, and FatalInADestructor is fatal on the reported path.
INSTANTIATE_TEST_SUITE_P(
    Failures, SingleFailureGuard,
    testing::Values(CasoFalha{"FatalOfTheIndex", Lado::Indice, true, true, true},
                    CasoFalha{"FatalOfTheDeclaration", Lado::Declaracao, true, true, true},
                    CasoFalha{"FatalWithoutSide", Lado::Nenhum, true, true, true},
                    CasoFalha{"FatalAlreadyCounted", Lado::Indice, true, false, true},
                    CasoFalha{"FatalInADestructor", Lado::Declaracao, true, true, false},
                    CasoFalha{"SurvivedOfTheIndex", Lado::Indice, false, true, false},
                    CasoFalha{"SurvivedOfTheDeclaration", Lado::Declaracao, false, true, false}),
    [](const auto& info) { return std::string(info.param.nome); });

// A handler that catches std::exception inside the event does not take a fatal EFalhaBanco away
// from the guard: tomada stays false, the end is counted and the declaration side is marked.
TEST_F(DatabaseFailureGuard, AHandlerForOrdinaryFailuresDoesNotTakeAFatalOne) {
  bool tomada = false;
  GuardaEventos::executa([&] {
    try {
      // Built with only a message and a side, this failure is treated as fatal, since fins()
      // becomes 1.
      throw EFalhaBanco(QStringLiteral("Não foi possível salvar as alterações. Mensagem retornada: x"), Lado::Declaracao);
    } catch (const std::exception&) {
      tomada = true;
    }
  });
  EXPECT_FALSE(tomada);
  EXPECT_EQ(guarda.fins(), 1);
  EXPECT_TRUE(FalhasBanco::Declaracao());
}

// A failure met while another message is on screen (a repaint behind the box, say) still ends
// the process: it is never left at a log line.
TEST_F(DatabaseFailureGuard, AFatalFailureBehindAnOpenMessageStillEndsTheProcess) {
  // On its first call, while the first box is still inside MostraMensagem, it raises a second,
  // fatal failure through executa, as a repaint behind an open box would.
  class CaixaQueRepinta : public CaixaMensagemFalsa {
   public:
    int MostraMensagem(const QString& texto, const QString& titulo, int flags) override {
      const int r = CaixaMensagemFalsa::MostraMensagem(texto, titulo, flags);
      if (chamadas().size() == 1)
        GuardaEventos::executa([] { throw EFalhaBanco(QStringLiteral("segunda"), Lado::Declaracao); });
      return r;
    }
  } caixaQueRepinta;
  GuardaEventos::executa([] { throw std::runtime_error("primeira"); });
  // Two calls: the nested fatal failure gets its own box, and it ends the process once.
  ASSERT_EQ(caixaQueRepinta.chamadas().size(), 2u);
  EXPECT_EQ(caixaQueRepinta.chamadas()[1].texto, "segunda");
  EXPECT_EQ(guarda.fins(), 1);
}

// What the user meets: the database's message, then the end of the process with status 1.
TEST(FatalFailureGuard, ShowsTheMessageAndEndsWithStatusOne) {
  // The threadsafe style runs the death test in a freshly started copy of the test program instead
  // of a plain fork, which a process that already runs Qt needs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Writes "title: text" to stderr so that EXPECT_EXIT can match the box the user would see.
  class CaixaNaSaida : public ICaixaMensagem {
   public:
    int MostraMensagem(const QString& texto, const QString& titulo, int) override {
      std::fprintf(stderr, "%s: %s\n", qPrintable(titulo), qPrintable(texto));
      return ResultadoMensagem::Ok;
    }
  };
  // The child has to exit with code 1 and its stderr has to end with the box's line. Printing
  // "seguiu" and exiting with 0 would mean the fatal failure returned to the caller.
  EXPECT_EXIT(
      {
        CaixaNaSaida caixa;
        InstalaCaixaMensagem(&caixa);
        InstalaExibicaoErros();
        GuardaEventos::executa([] {
          throw EFalhaBanco(QStringLiteral("Não foi possível executar a procedure X. Mensagem retornada: y"),
                            Lado::Declaracao);
        });
        std::fprintf(stderr, "seguiu\n");
        std::_Exit(0);
      },
      testing::ExitedWithCode(1), "Erro: Não foi possível executar a procedure X. Mensagem retornada: y\n$");
}

}  // namespace

}  // namespace exibicao_erros_testes
