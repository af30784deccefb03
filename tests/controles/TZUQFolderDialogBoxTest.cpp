/*
 * Checks the folder-picking dialog over the temporary folder tree that DialogosTeste provides,
 * where caminho builds paths inside it. SetUp adds folders whose names the tree must hide, plus
 * one ordinary folder. The tests cover the initial folder, the hidden names, choosing by click,
 * what Execute returns and writes back, and the colours and captions of the two buttons. executa
 * drives the modal Execute by queuing a click that runs while the dialog is open.
 */
#include "controles/TZUQFolderDialogBox.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "DialogosTeste.h"
#include "controles/TSchemeColors.h"
#include "controles/TTolvButton.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_folder_dialog_box_testes {

namespace {

class SelectFolder : public DialogosTeste {
 protected:
  void SetUp() override {
    DialogosTeste::SetUp();
    // Of these, only Declaracoes is an ordinary folder that must show; the other four are names
    // the tree hides.
    for (const char* p : {"Lixeira", "Recycle Bin", "Painel de Controle", "meus locais de rede", "Declaracoes"})
      QDir().mkpath(caminho(p));
  }

  // Runs Execute and, once the dialog is up, clicks the named button of it (after `antes`).
  bool executa(const QString& inicial, QString& escolhida, const QString& botao,
               std::function<void(TZUQFolderDialogBox*)> antes = {}) {
    // With zero delay, the lambda runs from the event loop Execute spins while the dialog is
    // modal. The active modal widget is then this dialog.
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<TZUQFolderDialogBox*>(QApplication::activeModalWidget());
      // If no dialog is up, the failure is reported and the lambda returns without touching a null
      // pointer.
      if (!d) {
        ADD_FAILURE() << "o diálogo não abriu";
        return;
      }
      // The hook lets a test act on the open dialog before the button is clicked.
      if (antes) antes(d);
      d->findChild<TTolvButton*>(botao)->click();
    });
    return TZUQFolderDialogBox::Execute(inicial, escolhida);
  }
};

TEST_F(SelectFolder, ShowsTheInitialFolder) {
  TZUQFolderDialogBox d;
  d.SetInitialDir(caminho("Copias/Sub"));
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Pasta"));
  // After show, the initial folder is both the selected folder and the tooltip of the lbFolder
  // label.
  EXPECT_EQ(d.PastaSelecionada(), caminho("Copias/Sub"));
  EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lbFolder"))->toolTip(), caminho("Copias/Sub"));
}

// The recycle bin, the control panel and the network places never show, in any case.
TEST_F(SelectFolder, HidesTrashPanelAndNetwork) {
  TZUQFolderDialogBox d;
  d.show();
  auto* stv = d.findChild<ArvorePastas*>(QStringLiteral("stv"));
  ASSERT_NE(stv, nullptr);
  const QStringList visiveis = {"Copias", "CopSeg", "DADOS", "Declaracoes", "Vazia"};
  // The tree fills asynchronously, so this waits. On failure it prints the top-level names
  // actually shown.
  EXPECT_TRUE(QTest::qWaitFor([&] { return topo(stv) == visiveis; })) << topo(stv).join(',').toStdString();
  // VaiPara refuses a hidden folder, and the selection stays empty.
  EXPECT_FALSE(stv->VaiPara(caminho("Lixeira")));
  EXPECT_TRUE(d.PastaSelecionada().isEmpty());
}

TEST_F(SelectFolder, ClickChooses) {
  TZUQFolderDialogBox d;
  ASSERT_TRUE(AtivaJanela(&d));
  auto* stv = d.findChild<ArvorePastas*>(QStringLiteral("stv"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return topo(stv).contains("Vazia"); }));
  QTest::mouseClick(stv->viewport(), Qt::LeftButton, {}, pontoDe(stv, QStringLiteral("Vazia")));
  // A click on a tree entry selects its full path.
  EXPECT_EQ(d.PastaSelecionada(), caminho("Vazia"));
  // A folder removed behind the tree's back is no choice.
  QDir(caminho("Vazia")).removeRecursively();
  // stvClick checks the folder again, so a folder removed since the click empties the selection.
  d.stvClick();
  EXPECT_TRUE(d.PastaSelecionada().isEmpty());
}

TEST_F(SelectFolder, ExecuteReturnsTheChoice) {
  QString escolhida = QStringLiteral("antes");
  // TolvButton1 is Selecionar: Execute returns true and writes the chosen folder into escolhida.
  EXPECT_TRUE(executa(caminho("Declaracoes"), escolhida, QStringLiteral("TolvButton1")));
  EXPECT_EQ(escolhida, caminho("Declaracoes"));

  escolhida = QStringLiteral("antes");
  // TolvButton2 is Cancelar: Execute returns false and escolhida keeps its old value.
  EXPECT_FALSE(executa(caminho("Declaracoes"), escolhida, QStringLiteral("TolvButton2")));
  EXPECT_EQ(escolhida, QStringLiteral("antes"));

  // Selecionar with no folder chosen leaves the caller's folder as it was.
  EXPECT_FALSE(executa(caminho("Sumiu"), escolhida, QStringLiteral("TolvButton1")));
  // An initial folder that does not exist selects nothing, so Selecionar returns false and leaves
  // escolhida untouched.
  EXPECT_EQ(escolhida, QStringLiteral("antes"));
}

TEST_F(SelectFolder, BlueButtonsInEveryState) {
  TZUQFolderDialogBox d;
  for (const char* nome : {"TolvButton1", "TolvButton2"}) {
    auto* b = d.findChild<TTolvButton*>(QString::fromLatin1(nome));
    ASSERT_NE(b, nullptr);
    // Each of the four checked scheme indices must hold the same blue on both buttons.
    for (int i : {5, 11, 17, 23}) EXPECT_EQ(b->Scheme().Cor(i), QColor(0x336EB1)) << nome << " " << i;
  }
  EXPECT_EQ(d.findChild<TTolvButton*>(QStringLiteral("TolvButton1"))->text(), QStringLiteral("Selecionar"));
  EXPECT_EQ(d.findChild<TTolvButton*>(QStringLiteral("TolvButton2"))->text(), QStringLiteral("Cancelar"));
}

}  // namespace

}  // namespace tzuq_folder_dialog_box_testes
