/*
 * Checks TArquivoDados, the run state that rule checks write into. It covers the findings log, the
 * counters in Contagem, the interruption and failure flags, the per-line marks that decide what
 * the import reads, and the progress and event callbacks. Most tests use the WithRun fixture and
 * reach the run through Dados(), with CaminhoLog() and Log() giving the log path and its lines.
 * The two log-failure tests build their own TArquivoDados in a temporary folder. Findings come
 * from running a named rule through Elemento.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <vector>

#include "AnaliseTeste.h"
#include "validador/TPrimitivo.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_arquivo_dados_testes {

namespace {

using analise_teste::WithRun;

// The smallest TPrimitivo over the table rules, so a test can run a named rule such as
// ER_ExisteBeneficiarioInf against a run and get one finding into its log.
class Elemento : public TPrimitivo {
 public:
  explicit Elemento(TArquivoDados& dados) : TPrimitivo(dados, TRegras::Tabela()) {}
};

// A run that found nothing has its log file from the start and removes it when FechaLog closes it.
TEST_F(WithRun, EmptyLogIsDeletedOnClosing) {
  EXPECT_TRUE(QFileInfo::exists(CaminhoLog()));
  EXPECT_TRUE(Dados().FechaLog());
  EXPECT_FALSE(QFileInfo::exists(CaminhoLog()));
}

// Interrupting the pass on its own sets the reason to kCancelado, and the empty log is then kept
// on closing.
TEST_F(WithRun, EmptyLogStaysWhenThePassStopped) {
  Dados().Interrompe();
  EXPECT_EQ(Dados().MotivoInterrupcao, TArquivoDados::kCancelado);
  EXPECT_TRUE(Dados().FechaLog());
  EXPECT_TRUE(QFileInfo::exists(CaminhoLog()));
}

TEST_F(WithRun, EmptyLogStaysWithAccumulatedIncomeInTheBaseAndInTheFile) {
  // The chained assignment sets both flags; with both true the empty log is kept.
  Dados().RraNaBase = Dados().ExisteRra = true;
  EXPECT_TRUE(Dados().FechaLog());
  EXPECT_TRUE(QFileInfo::exists(CaminhoLog()));
}

// ReiniciaLog clears the log lines as well as the counters: one finding gives one line and an
// error, and a rejected-record count of 3 is set by hand, yet all go back to empty or zero.
TEST_F(WithRun, ReiniciaLogEmptiesAndZeroesCounters) {
  Elemento e(Dados());
  e.ExecutaRegra(QStringLiteral("ER_ExisteBeneficiarioInf"));
  Dados().Contagem.RegistrosRejeitados = 3;
  ASSERT_EQ(Log().size(), 1);
  Dados().ReiniciaLog();
  EXPECT_TRUE(Log().isEmpty());
  EXPECT_EQ(Dados().Contagem.Erros, 0);
  EXPECT_EQ(Dados().Contagem.RegistrosRejeitados, 0);
}

// A log that cannot be written fails the run and says why: no finding is counted and lost.
TEST(TArquivoDados, FailureWritingTheLogFailsTheRun) {
  CaixaMensagemFalsa caixa;
  QTemporaryDir pasta;
  const QString log = pasta.path() + QStringLiteral("/dec.log");
  // A disk that takes nothing more.
  LogAchados::DefineEspacoLivre(0);
  // The free-space setting is static, so the guard restores -1 on leaving the scope, whatever the
  // checks did, and later tests write normally.
  const auto desfaz = qScopeGuard([] { LogAchados::DefineEspacoLivre(-1); });
  TArquivoDados dados(log);
  EXPECT_FALSE(dados.Falhou);
  Elemento e(dados);
  e.ExecutaRegra(QStringLiteral("ER_ExisteBeneficiarioInf"));
  // The lack of space shows when the queued finding is written out: the flush returns false, marks
  // the run failed and leaves a reason in ErroLog.
  EXPECT_FALSE(dados.DescarregaLog());
  EXPECT_TRUE(dados.Falhou);
  EXPECT_FALSE(dados.ErroLog().isEmpty());
  EXPECT_FALSE(dados.FechaLog());
  EXPECT_TRUE(QFileInfo::exists(log));
  // Preparing a new analysis does not clear the failure.
  dados.PreparaAnalise(1000);
  EXPECT_TRUE(dados.Falhou);
}

TEST(TArquivoDados, LogThatCannotBeCreatedFailsTheRun) {
  QTemporaryDir pasta;
  // A plain file named arquivo sits where the log's folder would be, so arquivo/dec.log cannot be
  // created and the run is failed from its constructor.
  analise_teste::GravaArquivo(pasta.path() + QStringLiteral("/arquivo"), "x");
  TArquivoDados dados(pasta.path() + QStringLiteral("/arquivo/dec.log"));
  EXPECT_TRUE(dados.Falhou);
  EXPECT_FALSE(dados.ErroLog().isEmpty());
}

TEST_F(WithRun, ImportStatus) {
  EXPECT_EQ(Dados().SituacaoImportacao(), 0);
  // SituacaoImportacao goes from 0 to 3 once PlanoSaudeNaoImportado is set, and to 5 after two
  // interruption reasons are set in turn.
  Dados().PlanoSaudeNaoImportado = true;
  EXPECT_EQ(Dados().SituacaoImportacao(), 3);
  Dados().SetMotivoInterrupcao(TArquivoDados::kLimiteErros);
  Dados().SetMotivoInterrupcao(TArquivoDados::kCancelado);
  EXPECT_EQ(Dados().SituacaoImportacao(), 5);
  Dados().Contagem.BeneficiariosAdicionados = 7;
  Dados().Contagem.Avisos = 2;
  // This clears import totals such as BeneficiariosAdicionados but leaves the warning count.
  Dados().ZeraTotaisImportacao();
  EXPECT_EQ(Dados().Contagem.BeneficiariosAdicionados, 0);
  EXPECT_EQ(Dados().Contagem.Avisos, 2);
}

TEST_F(WithRun, FailureDoesNotBecomeCancellation) {
  Dados().MarcaFalha();
  // After MarcaFalha, Interrompe still sets Interrompido but leaves the reason at kSemMotivo. A
  // failure marked after Conclui also clears Concluido.
  Dados().Interrompe();
  EXPECT_TRUE(Dados().Interrompido);
  EXPECT_EQ(Dados().MotivoInterrupcao, TArquivoDados::kSemMotivo);
  Dados().Conclui();
  Dados().MarcaFalha();
  EXPECT_FALSE(Dados().Concluido);
}

// Every rejected warning field of a line reaches the import, however many: a payments-abroad
// beneficiary whose fields 3 to 16 all fail keeps all fourteen.
TEST_F(WithRun, RejectedFieldsWithoutLimit) {
  Dados().PreparaAnalise(100);
  TTFlagCampo& campos = Dados().Flags().GetFlagCampo();
  for (int linha = 1; linha <= 3; ++linha) {
    Dados().ContaLinha(10);
    campos.LimpaCampos();
    if (linha == 2)
      for (int p = 3; p <= 16; ++p) campos.AdicionaCampo(p);
    Dados().MarcaLinha(linha, linha != 3);
  }
  // The second loop counts the same three lines again and reads back each one's rejected fields in
  // turn.
  Dados().SetBarraProgresso({});
  std::vector<std::vector<uint16_t>> lidos;
  for (int linha = 1; linha <= 3; ++linha) {
    Dados().ContaLinha(10);
    lidos.push_back(Dados().CamposRejeitados());
  }
  EXPECT_TRUE(lidos[0].empty());
  EXPECT_EQ(lidos[1], (std::vector<uint16_t>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_TRUE(lidos[2].empty());
  EXPECT_TRUE(Dados().LinhaImportavel(2));
  EXPECT_FALSE(Dados().LinhaImportavel(3));
  // A line past the 100 prepared for is not importable until marked, and marking it then takes
  // effect.
  EXPECT_FALSE(Dados().LinhaImportavel(100000));
  Dados().MarcaLinha(100000, true);
  EXPECT_TRUE(Dados().LinhaImportavel(100000));
}

TEST_F(WithRun, ProgressInAboutAHundredSteps) {
  std::vector<int64_t> posicoes;
  Dados().SetBarraProgresso([&](int64_t posicao, int64_t) { posicoes.push_back(posicao); });
  // 9900 lines of 10 bytes make up the 99000 announced. The callback must fire 90 to 101 times,
  // about once per 990 bytes, and Conclui then reports the full size.
  Dados().IniciaProgresso(99000);
  for (int i = 0; i < 9900; ++i) Dados().ContaLinha(10);
  EXPECT_EQ(Dados().LinhaAtual(), 9900);
  EXPECT_GE(posicoes.size(), 90u);
  EXPECT_LE(posicoes.size(), 101u);
  Dados().Conclui();
  EXPECT_EQ(posicoes.back(), 99000);
}

TEST_F(WithRun, EventsAtMostEvery50ms) {
  int vezes = 0;
  Dados().SetProcessaEventos([&] { ++vezes; });
  // A thousand calls in a tight loop take far less than 50 ms, so at most two callbacks, the first
  // call's included, get through.
  Dados().ProcessaEventos(true);
  for (int i = 0; i < 1000; ++i) Dados().ProcessaEventos();
  EXPECT_LE(vezes, 2);
}

TEST_F(WithRun, EventDateGivesTheMonth) {
  // March gives month 3, while December and an invalid date both give kSemMesEvento.
  Dados().SetDataEvento(QDate(2014, 3, 15));
  EXPECT_EQ(Dados().MesEvento, 3);
  Dados().SetDataEvento(QDate(2014, 12, 15));
  EXPECT_EQ(Dados().MesEvento, TArquivoDados::kSemMesEvento);
  Dados().SetDataEvento(QDate());
  EXPECT_EQ(Dados().MesEvento, TArquivoDados::kSemMesEvento);
}

}  // namespace

}  // namespace t_arquivo_dados_testes
