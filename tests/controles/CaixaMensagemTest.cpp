#include "controles/CaixaMensagem.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "controles/ExibicaoErros.h"
#include "nucleo/ganchos/TVerificacaoEmCurso.h"
#include "nucleo/configuracao/UtilArquivos.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "suporte/CaixaMensagemFalsa.h"

// Its own scope: the test programs are built several files to a unit.
namespace caixa_mensagem_testes {

namespace {

TEST(ShowsText, KindsCaptionsAndSilenceWhileVerifying) {
  CaixaMensagemFalsa caixa(ResultadoMensagem::Ok);
  int chamadasGancho = 0;
  DefineCallbackErro([&] { ++chamadasGancho; });
  EXPECT_EQ(MostraErro(TErro(Mensagens::kNomeInvalido)), 1);
  EXPECT_EQ(caixa.ultima().titulo, "Erro");
  EXPECT_EQ(caixa.ultima().flags, 16);
  EXPECT_EQ(chamadasGancho, 1);
  caixa.responde(ResultadoMensagem::Sim);
  EXPECT_EQ(MostraTextoErro("?", 3), 6);
  EXPECT_EQ(caixa.ultima().titulo, "Confirmação");
  EXPECT_EQ(caixa.ultima().flags, 36);
  TVerificacaoEmCurso::instancia().DefineJanelaEmVista(true);
  EXPECT_EQ(MostraTextoErro("x", 1), 0);
  TVerificacaoEmCurso::instancia().DefineJanelaEmVista(false);
  EXPECT_EQ(caixa.chamadas().size(), 2u);
  DefineCallbackErro({});
}

// The search window is minimized before any message, also while the verification keeps
// messages silent; the error hook runs only for a shown error.
TEST(ShowsText, SearchWindowMinimizedAndHookOnlyForShownErrors) {
  CaixaMensagemFalsa caixa;
  int minimizada = 0;
  int gancho = 0;
  JanelasMensagem::DefineMinimizaPesquisa([&] { ++minimizada; });
  DefineCallbackErro([&] { ++gancho; });
  MostraTextoErro("aviso", 0);
  EXPECT_EQ(gancho, 0);
  TVerificacaoEmCurso::instancia().DefineJanelaEmVista(true);
  EXPECT_EQ(MostraTextoErro("erro", 1), 0);
  EXPECT_EQ(gancho, 0);
  TVerificacaoEmCurso::instancia().DefineJanelaEmVista(false);
  EXPECT_EQ(minimizada, 2);
  EXPECT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().titulo, "Aviso");
  EXPECT_EQ(caixa.ultima().flags, 64);
  JanelasMensagem::DefineMinimizaPesquisa({});
  DefineCallbackErro({});
}

// A TErro shows its own text, kind, help and buttons, as the text of that kind would.
TEST(ShowsText, ATErroShowsItsFormattedTextAndKind) {
  CaixaMensagemFalsa caixa;
  MostraErro(TErro::CreateCompleto(Mensagens::kCpfInvalido, "X", TipoMensagem::Informacao, TErro::kBotaoOk, 3));
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, "CPF inválido: X.");
  EXPECT_EQ(caixa.ultima().titulo, "Informação");
  EXPECT_EQ(caixa.ultima().flags, 64);
}

TEST(WarnsMissingDeclaration, FillsWithoutCatalogueFormatting) {
  CaixaMensagemFalsa caixa;
  AvisaDeclaracaoInexistente(2);
  EXPECT_EQ(caixa.ultima().texto, "Não consta declaração para este ano-calendário.");
  EXPECT_EQ(caixa.ultima().titulo, "Aviso");
  EXPECT_EQ(caixa.ultima().flags, 64);
}

struct CasoPergunta {
  const char* nome;
  int resposta;
  int perguntas;  // how often the box is asked before the opening gives up
};

class FileQuestionInTheBox : public testing::TestWithParam<CasoPergunta> {};

// Once installed, the box asks the file routines' question: "Sim" tries again, "Não" or a box
// closed without an answer gives up.
TEST_P(FileQuestionInTheBox, OnlySimTriesAgain) {
  QTemporaryDir dir;
  CaixaMensagemFalsa caixa(GetParam().resposta);
  // After a "Sim" the file is still missing: the second question says "Não".
  if (GetParam().resposta == ResultadoMensagem::Sim) {
    caixa.responde(ResultadoMensagem::Sim);
    caixa.responde(ResultadoMensagem::Nao);
  }
  const QString nome = dir.path() + "/falta.txt";
  ArquivoTexto arquivo;
  EXPECT_FALSE(AbreArquivoLeitura(arquivo, nome));
  ASSERT_EQ(int(caixa.chamadas().size()), GetParam().perguntas);
  EXPECT_EQ(caixa.ultima().texto, "Não foi possível abrir o arquivo " + nome + ". Tentar Novamente?");
  EXPECT_EQ(caixa.ultima().titulo, "Abrir Arquivo");
  EXPECT_EQ(caixa.ultima().flags, 36);
}

INSTANTIATE_TEST_SUITE_P(Answers, FileQuestionInTheBox,
                         testing::Values(CasoPergunta{"Sim", ResultadoMensagem::Sim, 2},
                                         CasoPergunta{"Nao", ResultadoMensagem::Nao, 1},
                                         CasoPergunta{"Closed", ResultadoMensagem::Nenhum, 1}),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace

}  // namespace caixa_mensagem_testes
