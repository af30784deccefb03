/*
 * Checks the open-file dialog against the temporary tree from DialogosTeste, in which the Copias
 * folder holds the entries in kTodos. The fixture builds a fresh dialog and finds its name edit,
 * type combo, file list and folder tree by object name. It records the code passed to finished in
 * fim, so a test can tell whether and how the dialog closed. The tests cover the types and
 * filters, the type-extension rule, clicks and keys on the list and tree, the check that the file
 * exists before closing, column sorting and the limits of the tree's root.
 */
#include "controles/TZUQOpenDialogBox.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "DialogosTeste.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/UnidadesFalsas.h"

// Its own scope: the test programs are built several files to a unit.
namespace tzuq_open_dialog_box_testes {

namespace {

// The expected order is the folder first, then the files by name regardless of case ("B.DBK" comes
// between "a.cmp" and "c.dbk").
const QStringList kTodos = {"Sub", "a.cmp", "B.DBK", "c.dbk", "LEIAME", "nota.txt"};

class OpenFile : public DialogosTeste {
 protected:
  void SetUp() override {
    DialogosTeste::SetUp();
    d = std::make_unique<TZUQOpenDialogBox>();
    edit = d->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    tipos = d->findChild<QComboBox*>(QStringLiteral("ComboBox2"));
    lista = d->findChild<ListaArquivos*>(QStringLiteral("ShellListView1"));
    arvore = d->findChild<ArvorePastas*>(QStringLiteral("ShellTreeView1"));
    ASSERT_TRUE(edit && tipos && lista && arvore);
    // finished fires for both accept and reject, so fim stays -1 only while the dialog has not
    // closed.
    QObject::connect(d.get(), &QDialog::finished, [this](int r) { fim = r; });
  }

  std::unique_ptr<TZUQOpenDialogBox> d;
  QLineEdit* edit = nullptr;
  QComboBox* tipos = nullptr;
  ListaArquivos* lista = nullptr;
  ArvorePastas* arvore = nullptr;
  int fim = -1;
};

TEST_F(OpenFile, InitialFolderAndType) {
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Abrir arquivo"));
  EXPECT_EQ(d->findChild<QWidget*>(QStringLiteral("SpeedButton2"))->property("text"), QStringLiteral("Abrir"));
  // Index 0 is the all-files type, so the two described types sit at indices 1 and 2.
  ASSERT_EQ(tipos->count(), 3);
  EXPECT_EQ(tipos->itemText(1), QStringLiteral("Texto (*.txt)"));
  EXPECT_EQ(tipos->itemText(2), QStringLiteral("Declaração (*.dec)"));
  d->SetInitialDir(caminho("Copias"));
  d->SetFilterIndex(1);
  d->show();
  EXPECT_EQ(d->PastaArvore(), caminho("Copias"));
  EXPECT_EQ(tipos->currentIndex(), 1);
  // The txt type keeps the folder Sub and hides every file without the .txt extension.
  EXPECT_TRUE(listaMostra(lista, {"Sub", "nota.txt"})) << lista->Nomes().join(',').toStdString();
  EXPECT_EQ(d->FilterIndex(), 1);
}

// Callers give filters in the pairs form too: only the descriptions become types.
TEST_F(OpenFile, FilterInPairs) {
  // In the pairs form, the descriptions go after the fixed all-files entry and the patterns are
  // dropped. Filter index 2 is therefore "Tolv original (*.dec;*.cmp)", which in Copias shows only
  // Sub and a.cmp.
  d->SetFilter(QStringLiteral("Arquivo texto (*.txt)|*.txt|Tolv original (*.dec;*.cmp)|*.dec;*.cmp |Todos arquivos (*.*)|*.*"));
  d->SetFilterIndex(2);
  d->SetInitialDir(caminho("Copias"));
  d->show();
  QStringList itens;
  for (int i = 0; i < tipos->count(); ++i) itens << tipos->itemText(i);
  EXPECT_EQ(itens, (QStringList{"Todos os arquivos (*.*)", "Arquivo texto (*.txt)", "Tolv original (*.dec;*.cmp)",
                                "Todos arquivos (*.*)"}));
  EXPECT_EQ(tipos->currentIndex(), 2);
  EXPECT_TRUE(listaMostra(lista, {"Sub", "a.cmp"})) << lista->Nomes().join(',').toStdString();
}

struct CasoTipo {
  const char *entrada, *extensao;
};
class ExtensionOfTheType : public testing::TestWithParam<CasoTipo> {};
// ExtensaoDoTipo takes the four characters before the last one. "Texto (*.txt)" drops the ')' and
// gives ".txt". "x)" has only "x" before its last character, and "" gives "".
TEST_P(ExtensionOfTheType, FourBeforeTheLast) {
  EXPECT_EQ(TZUQDialogoArquivo::ExtensaoDoTipo(GetParam().entrada), QString::fromUtf8(GetParam().extensao));
}
INSTANTIATE_TEST_SUITE_P(Dialogs, ExtensionOfTheType,
                         testing::Values(CasoTipo{"Texto (*.txt)", ".txt"}, CasoTipo{"Declaração (*.dec)", ".dec"},
                                         CasoTipo{"Cópia de Segurança de Declaração (*.dbk)", ".dbk"},
                                         CasoTipo{"x)", "x"}, CasoTipo{"", ""}));

TEST_F(OpenFile, ClicksCarryTheName) {
  d->SetInitialDir(caminho("Copias"));
  ASSERT_TRUE(AtivaJanela(d.get()));
  ASSERT_TRUE(listaMostra(lista, kTodos));
  // A click on a file puts its bare name in the edit, and a click on a folder clears the edit. A
  // folder clicked in the tree also clears the edit and becomes the tree's folder.
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("nota.txt")));
  EXPECT_EQ(edit->text(), QStringLiteral("nota.txt"));
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("Sub")));
  EXPECT_TRUE(edit->text().isEmpty());
  QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("a.cmp")));
  EXPECT_EQ(edit->text(), QStringLiteral("a.cmp"));
  QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, pontoDe(arvore, QStringLiteral("Vazia")));
  EXPECT_TRUE(edit->text().isEmpty());
  EXPECT_EQ(d->PastaArvore(), caminho("Vazia"));
}

TEST_F(OpenFile, TypedNameInTheTreesFolder) {
  d->SetInitialDir(caminho("Copias"));
  d->show();
  edit->setText(QStringLiteral("nota.txt"));
  // SpeedButton2 is Abrir. A bare name is joined to the folder selected in the tree.
  d->SpeedButton2Click();
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Copias/nota.txt"));
}

TEST_F(OpenFile, NameWithFolder) {
  d->SetInitialDir(caminho("Vazia"));
  d->show();
  // A name that already holds a folder is taken as typed, whatever folder the tree shows.
  edit->setText(caminho("Copias/LEIAME"));
  d->SpeedButton2Click();
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Copias/LEIAME"));
}

// Only a file that exists ends the dialog with OK.
TEST_F(OpenFile, MissingFileDoesNotClose) {
  // A failed open keeps the earlier FileName and shows an Erro message with the name joined to the
  // tree's folder and flags 16.
  d->SetFileName(QStringLiteral("anterior"));
  d->SetInitialDir(caminho("Copias"));
  d->show();
  edit->setText(QStringLiteral("falta.txt"));
  d->SpeedButton2Click();
  EXPECT_EQ(fim, -1);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->FileName(), QStringLiteral("anterior"));
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("O arquivo %1 não foi encontrado.").arg(caminho("Copias/falta.txt")));
  EXPECT_EQ(caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(caixa.ultima().flags, 16);
}

// With no name typed and no file chosen, Abrir asks for a file and the dialog stays open.
TEST_F(OpenFile, EmptyAsksForAFile) {
  d->show();
  d->SpeedButton2Click();
  ASSERT_EQ(caixa.chamadas().size(), 1u);
  EXPECT_EQ(caixa.ultima().texto, QStringLiteral("Selecione um arquivo."));
  EXPECT_EQ(fim, -1);
}

TEST_F(OpenFile, DoubleClickAndEnterOnTheList) {
  d->SetInitialDir(caminho("Copias"));
  ASSERT_TRUE(AtivaJanela(d.get()));
  ASSERT_TRUE(listaMostra(lista, kTodos));
  // Entering the list with nothing selected selects its first entry; Enter opens that folder.
  lista->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return lista->hasFocus(); }));
  EXPECT_EQ(lista->CaminhoSelecionado(), caminho("Copias/Sub"));
  QTest::keyClick(lista, Qt::Key_Return);
  EXPECT_EQ(d->PastaArvore(), caminho("Copias/Sub"));
  ASSERT_TRUE(arvore->VaiPara(caminho("Copias")));
  ASSERT_TRUE(listaMostra(lista, kTodos));
  // A double click on an existing file accepts at once with its full path and shows no message.
  QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, pontoDe(lista, QStringLiteral("B.DBK")));
  EXPECT_EQ(fim, QDialog::Accepted);
  EXPECT_EQ(d->FileName(), caminho("Copias/B.DBK"));
  EXPECT_TRUE(caixa.chamadas().empty());
}

TEST_F(OpenFile, EscAndCancel) {
  ASSERT_TRUE(AtivaJanela(d.get()));
  // Escape in the edit rejects the dialog. The window is activated again before SpeedButton3
  // (Cancelar) is tried, and it also rejects.
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(fim, QDialog::Rejected);
  fim = -1;
  ASSERT_TRUE(AtivaJanela(d.get()));
  QTest::mouseClick(d->findChild<QWidget*>(QStringLiteral("SpeedButton3")), Qt::LeftButton);
  EXPECT_EQ(fim, QDialog::Rejected);
}

// A click on a column title sorts by it; a second click reverses.
TEST_F(OpenFile, SortsByTheColumn) {
  // The sizes are 1, 5000 and 2500 bytes. Alphabetical order already matches size-descending
  // order, so the first click may give either direction; only the second click, which must reverse
  // it, proves the sort.
  escreve("Vazia/pequeno", "1");
  escreve("Vazia/grande", QByteArray(5000, 'x'));
  escreve("Vazia/medio", QByteArray(2500, 'x'));
  d->SetInitialDir(caminho("Vazia"));
  ASSERT_TRUE(AtivaJanela(d.get()));
  ASSERT_TRUE(listaMostra(lista, {"grande", "medio", "pequeno"}));
  QHeaderView* titulos = lista->header();
  // The click lands 5 pixels into the title of column 1, halfway down the header.
  const QPoint tamanho(titulos->sectionViewportPosition(1) + 5, titulos->height() / 2);
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, tamanho);
  const QStringList crescente = {"pequeno", "medio", "grande"};
  const QStringList decrescente = {"grande", "medio", "pequeno"};
  ASSERT_TRUE(QTest::qWaitFor([&] { return lista->Nomes() == crescente || lista->Nomes() == decrescente; }));
  const QStringList primeira = lista->Nomes();
  QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, tamanho);
  EXPECT_TRUE(listaMostra(lista, primeira == crescente ? decrescente : crescente)) << lista->Nomes().join(',').toStdString();
  EXPECT_EQ(titulos->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tamanho"));
}

TEST_F(OpenFile, TreeDoesNotLeaveTheRoot) {
  d->show();
  // Declaracoes is absent here because this fixture does not create it. The tree's top level is
  // the root from DialogosTeste.
  const QStringList pastas = {"Copias", "CopSeg", "DADOS", "Vazia"};
  EXPECT_TRUE(QTest::qWaitFor([&] { return topo(arvore) == pastas; })) << topo(arvore).join(',').toStdString();
  // VaiPara refuses folders outside the root and folders that do not exist, and the tree stays at
  // the root.
  EXPECT_FALSE(arvore->VaiPara(QDir::tempPath()));
  EXPECT_FALSE(arvore->VaiPara(caminho("Sumiu")));
  EXPECT_EQ(d->PastaArvore(), raiz());
}

// F5 reads the folders again without losing the place; Enter in the tree opens its folder.
TEST_F(OpenFile, F5AndEnterOnTheTree) {
  d->SetInitialDir(caminho("Copias"));
  ASSERT_TRUE(AtivaJanela(d.get()));
  ASSERT_TRUE(listaMostra(lista, kTodos));
  arvore->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return arvore->hasFocus(); }));
  // The folder is created after the list has loaded, so only the F5 reread can show it. Being a
  // folder, Nova comes before Sub.
  QDir().mkpath(caminho("Copias/Nova"));
  QTest::keyClick(arvore, Qt::Key_F5);
  EXPECT_EQ(d->PastaArvore(), caminho("Copias"));
  EXPECT_TRUE(listaMostra(lista, QStringList{"Nova"} + kTodos)) << lista->Nomes().join(',').toStdString();
  arvore->collapse(arvore->currentIndex());
  // Enter on a collapsed tree item expands it and leaves the dialog open.
  QTest::keyClick(arvore, Qt::Key_Return);
  EXPECT_TRUE(arvore->isExpanded(arvore->currentIndex()));
  EXPECT_EQ(fim, -1);
}

// Rooted at the first drive, a dialog shows the fixed default drive.
TEST_F(OpenFile, RootOnTheDefaultDrive) {
  // The fake drive list holds one fixed drive at Copias. Rooting the dialog at unidadePadrao()
  // confines the tree to that folder, so Vazia, outside it, is refused.
  UnidadesFalsas unidades({{caminho("Copias"), TipoUnidade::Fixa, QStringLiteral("Copias"), true}});
  d->SetRaiz(AreaTrabalho::unidadePadrao());
  d->show();
  EXPECT_EQ(d->PastaArvore(), caminho("Copias"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return topo(arvore) == QStringList{"Sub"}; }))
      << topo(arvore).join(',').toStdString();
  EXPECT_FALSE(arvore->VaiPara(caminho("Vazia")));
}

}  // namespace

}  // namespace tzuq_open_dialog_box_testes
