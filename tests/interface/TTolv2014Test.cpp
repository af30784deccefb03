/*
 * Tests the main window's start-up and shut-down. This covers the date format check, the
 * Firebird.conf file, the large-fonts warning, settings from the ini file, and index checks. It
 * also covers the closing confirmation, automatic backup on exit, the backup notice and the news
 * dialog. Each window is built from the environment ambiente and the counted steps in contados.
 * Tests steer start-up through their fields, then read the counters and the calls recorded by
 * caixa. The fixture clears the global AcaoEmAndamento when it is destroyed, so a test that sets
 * it does not leave it set for the next.
 */
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include "interface/InicioFalso.h"
#include "nucleo/mensagens/Mensagens.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

#include "interface/TTolv2014.h"
#include "nucleo/configuracao/RegistroTolv.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/mensagens/Erros.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_tolv2014_testes {

namespace {

class MainWindow : public testing::Test {
 protected:
  // Otherwise, closing the last window would quit the application the tests run in.
  MainWindow() { QApplication::setQuitOnLastWindowClosed(false); }
  ~MainWindow() override { AcaoEmAndamento = false; }

  // Every window a test creates shares the same contados, so its counters add up across them.
  std::unique_ptr<TTolv2014> cria() { return std::make_unique<TTolv2014>(ambiente, contados.passos); }
  void configura(const char* secao, const char* chave, const char* valor) {
    TArquivoIni::GravaString(secao, chave, valor);
  }
  QByteArray arquivo(const QString& nome) {
    QFile f(pasta.caminho() + '/' + nome);
    // A missing file reads as "<ausente>", so comparing it against expected contents fails and
    // shows that the file is missing.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
  }
  void criaCopia(const QString& pastaCopias, const QString& nome, const QDateTime& quando) {
    QFile f(pastaCopias + '/' + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("zip");
    f.flush();  // a later flush would stamp the file again
    // The time is set after the final write, so the notice shows this chosen time.
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
  }

  PastaProgramaTemp pasta;
  CaixaMensagemFalsa caixa;
  AmbienteFalso ambiente;
  PassosContados contados;
};

// One date format, and whether start-up should accept it.
struct CasoFormato {
  const char* formato;
  bool aceito;
};

class DateFormat : public MainWindow, public testing::WithParamInterface<CasoFormato> {};

}  // namespace

TEST_P(DateFormat, OnlyDayMonthYearWithSlashesIsAccepted) {
  ambiente.formato = QString::fromLatin1(GetParam().formato);
  const auto janela = cria();
  EXPECT_EQ(janela->formatoDataRecusado(), !GetParam().aceito);
  // A refused format also marks the run as failed.
  EXPECT_EQ(contados.passos.falhaBanco(), !GetParam().aceito);
  if (GetParam().aceito) {
    EXPECT_TRUE(caixa.chamadas().empty());
    // When the format is accepted, start-up goes on and opens the index once.
    EXPECT_EQ(contados.abreIndice, 1);
  } else {
    ASSERT_EQ(caixa.chamadas().size(), 1u);
    EXPECT_EQ(caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kFormatoData, {}));
    EXPECT_EQ(caixa.ultima().titulo, "Erro");
    EXPECT_EQ(caixa.ultima().flags, 16);
    EXPECT_EQ(contados.abreIndice, 0);  // nothing after the refusal runs
  }
}

// The accepted cases are dd/MM/yyyy, DD/MM/YYYY and dd/mm/yyyy. The refused ones have a
// single-digit day or month, a two-digit year, another separator, the year first, or the month
// first.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateFormat,
    testing::Values(CasoFormato{"dd/MM/yyyy", true}, CasoFormato{"DD/MM/YYYY", true}, CasoFormato{"dd/mm/yyyy", true},
                    CasoFormato{"d/M/yyyy", false}, CasoFormato{"dd/MM/yy", false}, CasoFormato{"yyyy-MM-dd", false},
                    CasoFormato{"M/d/yy", false}, CasoFormato{"dd.MM.yyyy", false}, CasoFormato{"MM/dd/yyyy", false}));

TEST_F(MainWindow, WritesFirebirdConfOverAnyEarlierOne) {
  QFile velho(pasta.caminho() + "/Firebird.conf");
  ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
  velho.write("RootDirectory = C:\\antigo\r\nOutraChave = 1\r\n");
  velho.close();
  const auto janela = cria();
  // The old keys are gone. The file holds only the root directory, set to the program folder,
  // followed by a blank CRLF line.
  EXPECT_EQ(arquivo("Firebird.conf"), "RootDirectory = " + pasta.caminho().toUtf8() + "\r\n\r\n");
}

TEST_F(MainWindow, LargeFontsOnlyWarn) {
  // At a resolution of 120 the large-fonts warning appears, but start-up carries on: the date
  // check passes and the index opens.
  ambiente.resolucao = 120;
  const auto janela = cria();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, TErro::FormataMensagem(Mensagens::kFontesGrandes, {}));
  EXPECT_EQ(caixa.ultima().titulo, "Aviso");
  EXPECT_FALSE(janela->formatoDataRecusado());
  EXPECT_EQ(contados.abreIndice, 1);
}

TEST_F(MainWindow, NeverSmallerThan800By600) {
  const auto janela = cria();
  janela->show();
  // A request for 300 by 200 is held at 800 by 600 or more.
  janela->resize(300, 200);
  EXPECT_GE(janela->width(), 800);
  EXPECT_GE(janela->height(), 600);
  EXPECT_EQ(janela->windowTitle(), "Tolv 2014 - Versão 1.5");
}

TEST_F(MainWindow, ReadsItsSettings) {
  // These values go into the ini file before the window is created.
  configura("Analisador", "exibe", "1");
  configura("Copia de Seguranca", "automatica", "sim");
  const auto janela = cria();
  EXPECT_TRUE(janela->findChild<QAction*>("actHabilitarAnalisador")->isChecked());
  EXPECT_TRUE(janela->findChild<QAction*>("actAnalisarGravar")->isVisible());
  // The value "sim" does not turn automatic backup on, while a missing ini file does, as the
  // second window shows.
  EXPECT_FALSE(janela->findChild<QAction*>("MiCopiaAuto")->isChecked());
  EXPECT_TRUE(janela->findChild<QAction*>("MiSincronizar")->isChecked());

  // The comma operator deletes the ini file before the second window is built, so that window
  // starts from its defaults.
  const auto padrao = (QFile::remove(TArquivoIni::Caminho()), cria());
  EXPECT_FALSE(padrao->findChild<QAction*>("actAnalisarGravar")->isVisible());
  EXPECT_TRUE(padrao->findChild<QAction*>("MiCopiaAuto")->isChecked());
}

TEST_F(MainWindow, OrphanDatabasesAreLookedForOnlyWithAnEmptyUsableIndex) {
  const auto vazio = cria();
  // The index is empty by default, so the orphan check runs once.
  EXPECT_EQ(contados.verificaBancos, 1);
  contados.indiceVazio = false;
  const auto cheio = cria();
  // With a full index, the count stays at 1.
  EXPECT_EQ(contados.verificaBancos, 1);
  contados.indiceVazio = true;
  contados.falhaIndiceAoAbrir = true;
  const auto falho = cria();
  // An empty index that fails to open does not add a check either.
  EXPECT_EQ(contados.verificaBancos, 1);
}

TEST_F(MainWindow, UnusableIndexLeavesOnlyTheWindowsThatNeedNoIndex) {
  contados.falhaIndiceAoAbrir = true;
  const auto janela = cria();
  EXPECT_FALSE(janela->PodeAbrirForm("FoNovidade"));
  EXPECT_FALSE(janela->PodeAbrirForm("FoInicial"));
  // Refusing a form closes no collections.
  EXPECT_EQ(contados.fecharColecoes, 0);
  EXPECT_TRUE(janela->PodeAbrirForm("FormAssistCopSeg"));
  EXPECT_TRUE(janela->PodeAbrirForm("FoCalcula"));
  // The two allowed forms bring the count of collection closings to two.
  EXPECT_EQ(contados.fecharColecoes, 2);
}

TEST_F(MainWindow, ClosingAsksAndNoKeepsTheWindowOpen) {
  const auto janela = cria();
  janela->show();
  // The answer is set before close asks the question.
  caixa.responde(ResultadoMensagem::Nao);
  janela->close();
  EXPECT_TRUE(janela->isVisible());
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, "Confirma sair do programa?");
  EXPECT_EQ(caixa.ultima().titulo, "Sair do programa");
  EXPECT_EQ(caixa.ultima().flags, 36);
  EXPECT_EQ(contados.fecharColecoes, 0);
  EXPECT_FALSE(AcaoEmAndamento);

  contados.fecharDeclaracao = false;  // the page holds an invalid value
  caixa.responde(ResultadoMensagem::Sim);
  janela->close();
  // Answering Yes is not enough while closing the declaration fails.
  EXPECT_TRUE(janela->isVisible());

  contados.fecharDeclaracao = true;
  caixa.responde(ResultadoMensagem::Sim);
  janela->close();
  EXPECT_FALSE(janela->isVisible());
  // With Yes and a declaration that can close, the window hides and the collections are closed
  // once.
  EXPECT_EQ(contados.fecharColecoes, 1);
}

TEST_F(MainWindow, ClosingWhileAnActionRunsDoesNothing) {
  const auto janela = cria();
  janela->show();
  // While an action runs, closing neither asks nor closes.
  AcaoEmAndamento = true;
  caixa.responde(ResultadoMensagem::Sim);
  janela->close();
  EXPECT_TRUE(janela->isVisible());
  EXPECT_TRUE(caixa.chamadas().empty());
}

TEST_F(MainWindow, AutomaticBackupOnExitOnlyWhenThereIsSomethingToSave) {
  struct Caso {
    bool indiceVazio;
    const char* automatica;
    bool falhaBanco;
    bool falhaIndice;
    int fecharColecoes;
    int copia;
  };
  // Each row gives the index state, the backup setting, the failures set after show, and the
  // expected counts of collection closings and backups.
  const Caso casos[] = {
      {false, "1", false, false, 1, 1},  // declarations listed, backup on
      {true, "1", false, false, 1, 0},   // empty index: no backup
      {false, "0", false, false, 1, 0},  // backup off
      {false, "1", true, false, 0, 0},   // the run failed: nothing more
      {false, "1", false, true, 1, 0},   // the index is unusable
  };
  // Each case has its own counters and a window on the stack, so every count starts at zero.
  for (const Caso& c : casos) {
    configura("Copia de Seguranca", "automatica", c.automatica);
    PassosContados passos;
    passos.indiceVazio = c.indiceVazio;
    TTolv2014 janela(ambiente, passos.passos);
    janela.show();
    // The failures are set after the window is shown, so they only affect closing.
    passos.passos.defineFalhaBanco(c.falhaBanco);
    passos.passos.defineFalhaBancoIndice(c.falhaIndice);
    caixa.responde(ResultadoMensagem::Sim);
    janela.close();
    EXPECT_FALSE(janela.isVisible());
    // Adds the case's inputs to the failure message.
    EXPECT_EQ(passos.fecharColecoes, c.fecharColecoes) << c.indiceVazio << c.automatica << c.falhaBanco << c.falhaIndice;
    EXPECT_EQ(passos.copiaAutomatica, c.copia) << c.indiceVazio << c.automatica << c.falhaBanco << c.falhaIndice;
  }
}

TEST_F(MainWindow, BackupNoticeListsTheArchivesOfTheDefaultFolder) {
  const QString copias = pasta.caminho() + "/CopSeg";
  QDir().mkpath(copias);
  // The default backup folder is recorded before the window exists.
  RegistroTolv::GravaDirCsDefault(copias);
  const auto janela = cria();

  janela->VerificaCopiaDeSeguranca();
  EXPECT_TRUE(caixa.chamadas().empty());  // no archive, no notice

  criaCopia(copias, "CopSeg.cmp", QDateTime(QDate(2014, 2, 3), QTime(9, 5, 7)));
  // Only the archive is listed; leiame.txt never appears. ANTIGA.CMP below shows that the
  // extension is matched in either letter case.
  criaCopia(copias, "leiame.txt", QDateTime::currentDateTime());
  janela->VerificaCopiaDeSeguranca();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().titulo, "Informação");
  EXPECT_EQ(caixa.ultima().flags, 64);
  // A single archive gets the singular wording. Lines are joined with a bare CR, and the date is
  // written as dd/MM/yyyy hh:mm:ss.
  EXPECT_EQ(caixa.ultima().texto,
            "Um arquivo de cópia de segurança foi encontrado no diretório " + copias + ":\r" +
                "  - CopSeg.cmp de 03/02/2014 09:05:07\r\r" +
                "Se desejar restaurá-lo utilize a opção Ferramentas/Cópia de segurança/Restaurar.");

  criaCopia(copias, "ANTIGA.CMP", QDateTime(QDate(2013, 12, 31), QTime(23, 59, 0)));
  janela->VerificaCopiaDeSeguranca();
  // Two archives get the plural wording, an extra blank line before the list, and one line per
  // archive.
  EXPECT_EQ(caixa.ultima().texto,
            "Os seguintes arquivos de cópia de segurança foram encontrados no diretório " + copias + ":\r\r" +
                "  - ANTIGA.CMP de 31/12/2013 23:59:00\r" + "  - CopSeg.cmp de 03/02/2014 09:05:07\r\r" +
                "Se desejar restaurar algum arquivo utilize a opção Ferramentas/Cópia de segurança/Restaurar.");
}

TEST_F(MainWindow, NewsAndNoticeOpenBeforeTheInitialDialogUntilAskedNotTo) {
  const QString copias = pasta.caminho() + "/CopSeg";
  QDir().mkpath(copias);
  RegistroTolv::GravaDirCsDefault(copias);
  criaCopia(copias, "CopSeg.cmp", QDateTime::currentDateTime());
  const auto janela = cria();
  janela->show();

  QString novidades;
  // The news dialog is modal, so AbrirDialogoInicial blocks. A zero-delay timer fires inside the
  // dialog's event loop, records which dialog is open, and closes it.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    novidades = modal->objectName();
    modal->close();
  });
  janela->AbrirDialogoInicial();
  EXPECT_EQ(novidades, "FoNovidade");
  ASSERT_EQ(caixa.chamadas().size(), 1u);  // the backup notice
  EXPECT_EQ(contados.dialogoInicial, 1);
  EXPECT_EQ(contados.atualizaIndice, 1);
  // The global flag is cleared again once the initial dialog is done.
  EXPECT_FALSE(AcaoEmAndamento);

  // With JahMostrou set, the notice no longer appears, yet the initial dialog still opens.
  configura("Geral", "JahMostrou", "1");
  caixa.limpa();
  janela->AbrirDialogoInicial();
  EXPECT_TRUE(caixa.chamadas().empty());
  EXPECT_EQ(contados.dialogoInicial, 2);
}

}  // namespace t_tolv2014_testes
