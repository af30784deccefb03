/*
 * Checks the save-file dialog with a fixture built like the open dialog's, where ligaFim stores
 * the code passed to finished in fim. The tests cover the window's captions and types, how a
 * proposed name picks the folder and the type, the fallback to CopSeg, JuntaPasta's joining rule
 * and where typed names end up. They also cover the question asked before replacing an existing
 * file, folder names typed as names, list clicks and Enter, rebuilt filters and the program-wide
 * instance from Novo.
 */
#include "controles/TZUQSaveDialogBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogosTeste.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_save_dialog_box_testes {

namespace {

class SaveFile : public DialogosTeste {
 protected:
  void SetUp() override {
    DialogosTeste::SetUp();
    d = std::make_unique<TZUQSaveDialogBox>();
    edit = d->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    tipos = d->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    lista = d->findChild<ListaArquivos*>(QStringLiteral("ShellListView1"));
    arvore = d->findChild<ArvorePastas*>(QStringLiteral("ShellTreeView1"));
    ASSERT_TRUE(edit && tipos && lista && arvore);
    ligaFim();
  }
  // fim stays -1 until the dialog closes with accept or reject.
  void ligaFim() {
    QObject::connect(d.get(), &QDialog::finished, [this](int r) { fim = r; });
  }

  std::unique_ptr<TZUQSaveDialogBox> d;
  QLineEdit* edit = nullptr;
  QComboBox* tipos = nullptr;
  ListaArquivos* lista = nullptr;
  ArvorePastas* arvore = nullptr;
  int fim = -1;
};

TEST_F(SaveFile, LayoutOfTheWindow) {
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Salvar arquivo"));
  EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("SpeedButton2"))->property("text"), QStringLiteral("Salvar"));
  EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("SpeedButton3"))->property("text"), QStringLiteral("Cancelar"));
  ASSERT_EQ(tipos->count(), 3);
  EXPECT_EQ(tipos->itemText(0), QStringLiteral("Todos os arquivos (*.*)"));
  EXPECT_EQ(tipos->itemText(1), QStringLiteral("Cópia de Segurança de Banco de Dados (*.cmp)"));
  EXPECT_EQ(tipos->itemText(2), QStringLiteral("Cópia de Segurança de Declaração (*.dbk)"));
}

// A proposed name in an existing folder opens there, with the bare name and its type selected;
// the type shows the folders and the files of its extension in any case.
TEST_F(SaveFile, ProposedNameChoosesTheType) {
  // The folder of the proposed name opens in the tree and its bare name fills the edit. The .dbk
  // extension selects type 2, whose list matches B.DBK as well as c.dbk, regardless of case.
  d->SetFileName(caminho("Copias/novo.dbk"));
  d->show();
  EXPECT_EQ(d->PastaArvore(), caminho("Copias"));
  EXPECT_EQ(edit->text(), QStringLiteral("novo.dbk"));
  EXPECT_EQ(tipos->currentIndex(), 2);
  EXPECT_TRUE(listaMostra(lista, {"Sub", "B.DBK", "c.dbk"})) << lista->Nomes().join(',').toStdString();
  EXPECT_TRUE(caixa.chamadas().empty());

  // Changing the type filters the list again; index 0 brings back every entry.
  tipos->setCurrentIndex(1);
  EXPECT_TRUE(listaMostra(lista, {"Sub", "a.cmp"})) << lista->Nomes().join(',').toStdString();
  tipos->setCurrentIndex(0);
  EXPECT_TRUE(listaMostra(lista, {"Sub", "a.cmp", "B.DBK", "c.dbk", "LEIAME", "nota.txt"}))
      << lista->Nomes().join(',').toStdString();
}

// The extension match ignores case, so .CMP picks type 1.
TEST_F(SaveFile, CmpNameInUpperCase) {
  d->SetFileName(caminho("Copias/NOVO.CMP"));
  d->show();
  EXPECT_EQ(tipos->currentIndex(), 1);
}

// A missing folder in the proposed name gives one Erro message, flags 16, then falls back to
// CopSeg and keeps the bare name.
TEST_F(SaveFile, FolderOfTheNameMissing) {
  d->SetFileName(caminho("Sumiu/novo.cmp"));
  d->show();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("Diretório não localizado, será selecionado o diretório padrão."));
  EXPECT_EQ(caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(caixa.ultima().flags, 16);
  EXPECT_EQ(d->PastaArvore(), caminho("CopSeg"));
  EXPECT_EQ(edit->text(), QStringLiteral("novo.cmp"));
}

// Unlike a missing folder in a proposed name, a missing initial folder falls back to CopSeg
// without any message.
TEST_F(SaveFile, MissingInitialFolderGoesToCopSeg) {
  d->SetInitialDir(caminho("Sumiu"));
  d->show();
  EXPECT_EQ(d->PastaArvore(), caminho("CopSeg"));
  EXPECT_TRUE(caixa.chamadas().empty());
}

struct CasoJunta {
  const char *pasta, *nome, *esperado;
};
class JoinFolder : public testing::TestWithParam<CasoJunta> {};
// JuntaPasta adds a slash only when the folder does not already end with one: "/" and "a.cmp" give
// "/a.cmp", and "/home/u/" gives "/home/u/a.cmp".
TEST_P(JoinFolder, OneSlashOnly) {
  EXPECT_EQ(TZUQDialogoArquivo::JuntaPasta(GetParam().pasta, GetParam().nome), QString(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Dialogs, JoinFolder,
                         testing::Values(CasoJunta{"/", "a.cmp", "/a.cmp"}, CasoJunta{"/home/u", "a.cmp", "/home/u/a.cmp"},
                                         CasoJunta{"/home/u/", "a.cmp", "/home/u/a.cmp"}));

// A bare name goes into the folder the tree shows.
TEST_F(SaveFile, TypedNameGoesToTheTreesFolder) {
  d->SetInitialDir(caminho("Copias/Sub"));
  d->show();
  edit->setText(QStringLiteral("copia.cmp"));
  d->SpeedButton2Click();
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Copias/Sub/copia.cmp"));
}

TEST_F(SaveFile, AtTheTreesRootWithoutADoubleSlash) {
  d->show();
  // At the tree's root the joined name has a single slash between the root and the name.
  ASSERT_TRUE(arvore->VaiPara(raiz()));
  edit->setText(QStringLiteral("copia.cmp"));
  d->SpeedButton2Click();
  EXPECT_EQ(d->FileName(), raiz() + QStringLiteral("/copia.cmp"));
}

TEST_F(SaveFile, NameWithFolderStaysAsTyped) {
  d->SetInitialDir(caminho("Copias"));
  d->show();
  // A name that holds a folder is kept as typed, not joined to the tree's Copias.
  edit->setText(caminho("Vazia/outra.dbk"));
  d->SpeedButton2Click();
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Vazia/outra.dbk"));
}

TEST_F(SaveFile, WithoutNameOrChoiceAsksForAFile) {
  ASSERT_TRUE(AtivaJanela(d.get()));
  // With no name, Salvar shows an Erro message and moves focus to the list; the dialog stays open.
  d->SpeedButton2Click();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("Selecione um arquivo."));
  EXPECT_EQ(caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(caixa.ultima().flags, 16);
  EXPECT_TRUE(lista->hasFocus());
  EXPECT_EQ(fim, -1);
  EXPECT_TRUE(d->isVisible());
}

// Saving over a file that is there asks first; Não keeps the dialog open.
TEST_F(SaveFile, AsksBeforeReplacing) {
  d->SetFileName(caminho("Copias/a.cmp"));
  d->show();
  // The fake box answers Não, so the replace question keeps the dialog open. The question has
  // title Confirmação and flags 36.
  caixa.responde(ResultadoMensagem::Nao);
  d->SpeedButton2Click();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("O arquivo %1 já existe. Deseja substituí-lo?").arg(caminho("Copias/a.cmp")));
  EXPECT_EQ(caixa.ultima().titulo, QStringLiteral("Confirmação"));
  EXPECT_EQ(caixa.ultima().flags, 36);
  EXPECT_EQ(fim, -1);

  // The answer is set again before the second try; Sim accepts with the existing file's path.
  caixa.responde(ResultadoMensagem::Sim);
  d->SpeedButton2Click();
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Copias/a.cmp"));
}

TEST_F(SaveFile, NoQuestionWhenSwitchedOff) {
  // With replacing unconfirmed, an existing name is accepted without any question.
  d->SetConfirmaSubstituicao(false);
  d->SetFileName(caminho("Copias/a.cmp"));
  d->show();
  d->SpeedButton2Click();
  EXPECT_TRUE(caixa.chamadas().empty());
  EXPECT_EQ(fim, QDialog::Accepted);
}

// The name of a folder opens it: a folder is no file to save.
TEST_F(SaveFile, FolderNameOpensTheFolder) {
  d->SetInitialDir(caminho("Copias"));
  d->show();
  edit->setText(QStringLiteral("Sub"));
  // A typed folder name opens that folder in the tree, clears the edit and does not close the
  // dialog.
  d->SpeedButton2Click();
  EXPECT_EQ(fim, -1);
  EXPECT_EQ(d->PastaArvore(), caminho("Copias/Sub"));
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST_F(SaveFile, ClickAndDoubleClick) {
  d->SetInitialDir(caminho("Copias"));
  ASSERT_TRUE(AtivaJanela(d.get()));
  ASSERT_TRUE(listaMostra(lista, {"Sub", "a.cmp", "B.DBK", "c.dbk", "LEIAME", "nota.txt"}));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("c.dbk")));
  EXPECT_EQ(edit->text(), QStringLiteral("c.dbk"));
  // A click off the entries empties the box.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, QPoint(5, lista->viewport()->height() - 3));
  EXPECT_TRUE(edit->text().isEmpty());
  // While the edit is read-only, clicking a file does not fill it.
  edit->setReadOnly(true);
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("a.cmp")));
  EXPECT_TRUE(edit->text().isEmpty());
  edit->setReadOnly(false);

  // Double click: a folder opens in the tree, a file is taken as with Salvar.
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("Sub")));
  EXPECT_EQ(d->PastaArvore(), caminho("Copias/Sub"));
  EXPECT_EQ(fim, -1);
  ASSERT_TRUE(arvore->VaiPara(caminho("Copias")));
  ASSERT_TRUE(listaMostra(lista, {"Sub", "a.cmp", "B.DBK", "c.dbk", "LEIAME", "nota.txt"}));
  // nota.txt exists, so the double click goes through the same replace question as Salvar; Sim
  // lets it accept.
  caixa.responde(ResultadoMensagem::Sim);
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("nota.txt")));
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Copias/nota.txt"));
}

TEST_F(SaveFile, EnterOnTheNameSaves) {
  d->SetInitialDir(caminho("Vazia"));
  ASSERT_TRUE(AtivaJanela(d.get()));
  // The name edit holds focus once the window is active, and Enter there saves as Salvar does.
  ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
  QTest::keyClicks(edit, QStringLiteral("nova.cmp"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Vazia/nova.cmp"));
}

TEST_F(SaveFile, FilterRebuildsTheTypes) {
  d->SetFilter(QStringLiteral("Texto (*.txt)|*.txt"));
  d->SetFilterIndex(1);
  d->SetInitialDir(caminho("Copias"));
  d->show();
  // One pair rebuilds the types to the all-files entry plus "Texto (*.txt)", two in all.
  ASSERT_EQ(tipos->count(), 2);
  EXPECT_EQ(tipos->itemText(1), QStringLiteral("Texto (*.txt)"));
  EXPECT_EQ(tipos->currentIndex(), 1);
  EXPECT_TRUE(listaMostra(lista, {"Sub", "nota.txt"})) << lista->Nomes().join(',').toStdString();
}

// The program-wide instance: a new one starts from the initial values.
TEST(SaveFileInstance, NewOneStartsFromScratch) {
  // Settings made on the first instance must not carry over. The second Novo gives an instance
  // with an empty name, filter index 0 and no dialog running, and Libera frees it.
  TZUQSaveDialogBox* a = TZUQSaveDialogBox::Novo();
  a->SetFileName(QStringLiteral("/x/y.cmp"));
  a->SetFilterIndex(2);
  EXPECT_EQ(TZUQSaveDialogBox::Instancia(), a);
  TZUQSaveDialogBox* b = TZUQSaveDialogBox::Novo();
  EXPECT_TRUE(b->FileName().isEmpty());
  EXPECT_EQ(b->FilterIndex(), 0);
  EXPECT_FALSE(b->Executando());
  TZUQSaveDialogBox::Libera();
}

}  // namespace

}  // namespace tzuq_save_dialog_box_testes
