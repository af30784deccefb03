/*
 * Exercises the declaration dialogs (initial choice, new, open and delete) against an index and
 * per-declaration databases set up by the WithIndex fixture, with message boxes answered by a fake
 * and the wait form replaced by a counting one. Modal dialogs are driven through QuandoAbrir,
 * which must be armed before the blocking Executa call so that its callback runs inside the
 * dialog's own event loop. Cria builds each declaration through the same index call the program
 * uses. LinhaDe finds a row by number and year, so tests do not depend on list order. Results are
 * read back from the index, the files in the data folder and the fake box's recorded calls.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "controles/ExibicaoErros.h"
#include "IndiceTeste.h"
#include "PaginaFalsa.h"
#include "controles/TEditData.h"
#include "controles/TTolvButton.h"
#include "controles/TTolvCustomEdit.h"
#include "controles/AparenciaDialogo.h"
#include "interface/DialogosDeclaracao.h"
#include "logica/IndicePrincipal.h"
#include "interface/InicioFalso.h"
#include "interface/TFoAbreDeclaracao.h"
#include "interface/TFoExcluiDeclaracao.h"
#include "interface/TFoInicial.h"
#include "interface/TFoNovaDeclaracao.h"
#include "interface/TTolv2014.h"
#include "interface/TfrmTipoDeclarante.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/ganchos/UtilJanelas.h"
#include "plataforma/bd/Conexao.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace dialogos_declaracao_testes {

namespace {

// The wait form, counted.
class AguardeFalso : public IJanelaAguarde {
 public:
  // Installs itself as the wait form and keeps the one it replaced; the destructor puts that one
  // back, so instances must be destroyed in reverse order of creation.
  AguardeFalso() : m_anterior(InstalaJanelaAguarde(this)) {}
  ~AguardeFalso() override { InstalaJanelaAguarde(m_anterior); }
  void mostra() override { aberta = true; }
  void fecha() override { aberta = false; }
  // True between mostra and fecha; tests read it to tell whether the wait form was left open.
  bool aberta = false;

 private:
  IJanelaAguarde* m_anterior;
};

const QString kCpf = QStringLiteral("52998224725");
const QString kCnpj = QStringLiteral("11444777000161");
const QString kArquivoCpf = QStringLiteral("TOLV2014529982247252013.FDB");
const QString kArquivoCnpj = QStringLiteral("TOLV2014114447770001612013.FDB");

class DeclarationDialogs : public indice_teste::WithIndex {
 protected:
  // Clears the import assistant first, because the assistants set in tests capture test locals by
  // reference and one left installed would outlive them.
  void TearDown() override {
    DialogosDeclaracao::DefineAssistenteImportacao({});
    WithIndex::TearDown();
  }

  // A declaration created as the program creates them: its row and its database.
  void Cria(const QString& numero, const QString& nome, const QString& ano = QStringLiteral("2013")) {
    TErros erros;
    TTolv t;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(numero);
    t.GetContribuinte().GetNome().SetValor(nome);
    t.SetAnoCalendario(ano);
    // Only a 14-digit number, such as kCnpj, gets the nature from BuscaNatureza(0); an 11-digit
    // CPF goes without it.
    if (numero.size() == 14) t.SetNatureza(t.GetNaturezas().BuscaNatureza(0));
    Indice().Inclui(t);
    t.LiberaItens();
  }

  // Runs `acao` on the modal dialog once it shows.
  // Runs once a modal dialog is up: the main window processes pending events on its way there
  // (bringing its menus in line), so a plain zero timer could fire before the dialog exists.
  static void QuandoAbrir(std::function<void()> acao) {
    // Parented to qApp, so it outlives this call. Each zero-interval tick polls for a modal
    // widget, and the first tick that finds one stops the timer, schedules its deletion and runs
    // acao, so acao runs exactly once.
    auto* espera = new QTimer(qApp);
    espera->setInterval(0);
    QObject::connect(espera, &QTimer::timeout, qApp, [espera, acao = std::move(acao)] {
      if (!QApplication::activeModalWidget()) return;
      espera->stop();
      espera->deleteLater();
      acao();
    });
    espera->start();
  }

  // The row of the current list whose number (without check digits) is this.
  static int LinhaDe(TListaDeclaracoes* lista, const QString& numero, const QString& ano = QStringLiteral("2013")) {
    // Searches from row 0 and returns -1 when no row matches, which tests use to show that a row
    // left the list. The list keeps numbers without check digits: kCnpj "11444777000161" is found
    // as "114447770001".
    return lista->Modelo().Procura(0, [&](const TModeloListaDeclaracoes::Linha& l) {
      return l.numero == numero && l.ano == ano;
    });
  }

  // A fixture member, so the counting wait form is installed for the whole of each test and
  // removed after it.
  AguardeFalso aguarde;
};

TEST_F(DeclarationDialogs, InitialWithoutDeclarationsOffersTheNewOneAndDisablesTheList) {
  TFoInicial inicial(Indice());
  // Abre loads the list; with an empty index, only the "new" choice is left enabled.
  ASSERT_TRUE(inicial.Lista()->Abre());
  inicial.show();
  EXPECT_TRUE(inicial.RbNova()->isChecked());
  EXPECT_FALSE(inicial.RbAbrir()->isEnabled());
  EXPECT_FALSE(inicial.Lista()->Grade()->isEnabled());
  EXPECT_FALSE(inicial.Lista()->edtCPFCNPJ()->isEnabled());
  EXPECT_TRUE(inicial.OkHabilitado());
  EXPECT_EQ(inicial.GetEscolha(), TFoInicial::Escolha::Nova);
}

TEST_F(DeclarationDialogs, InitialOpensTheDeclarationChosenInTheList) {
  Cria(kCnpj, QStringLiteral("EMPRESA TESTE LTDA"));
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  // Armed before ExecutaInicial, which blocks in the dialog's loop until this callback picks the
  // company row and presses OK.
  QuandoAbrir([this] {
    TFoInicial* d = TFoInicial::Existente();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->RbAbrir()->isChecked());
    // Both declarations made above are read into the list.
    EXPECT_EQ(d->Lista()->Modelo().Lidas(), 2);
    d->Lista()->DefineLinhaAtual(LinhaDe(d->Lista(), QStringLiteral("114447770001")));
    d->OKBtnClick();
  });
  // On success the chosen declaration is loaded into m_tolv and its database becomes the
  // collection's open one; the dialog is gone and the wait form is closed.
  EXPECT_TRUE(ExecutaInicial(m_tolv, Indice(), nullptr));
  EXPECT_EQ(m_tolv.GetContribuinte().GetNiDigitos(), kCnpj);
  EXPECT_EQ(m_tolv.GetAnoCalendario(), QStringLiteral("2013"));
  EXPECT_EQ(m_tolv.GetContribuinte().GetNome().GetValor(), QStringLiteral("EMPRESA TESTE LTDA"));
  ASSERT_NE(TColecao::GetBancoDeclaracao(), nullptr);
  EXPECT_TRUE(TColecao::GetBancoDeclaracao()->arquivo().endsWith(kArquivoCnpj));
  EXPECT_EQ(TFoInicial::Existente(), nullptr);
  EXPECT_FALSE(aguarde.aberta);
}

TEST_F(DeclarationDialogs, InitialWithADamagedRowOpensNothingAndClosesEverything) {
  // A row written straight into the index, with no declaration made for it. With a row present the
  // dialog starts on "open", so OK below tries this row.
  Linha("1", QStringLiteral("12345"), "2013", QStringLiteral("LINHA DANIFICADA"));
  QuandoAbrir([] { TFoInicial::Existente()->OKBtnClick(); });
  EXPECT_FALSE(ExecutaInicial(m_tolv, Indice(), nullptr));
  EXPECT_EQ(TFoInicial::Existente(), nullptr);
  EXPECT_FALSE(aguarde.aberta);
  // Exactly one message, an error, reports the failure.
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
}

TEST_F(DeclarationDialogs, InitialImportSaysTheImportDoesNotExistYet) {
  QuandoAbrir([] {
    TFoInicial* d = TFoInicial::Existente();
    // No import assistant is defined in this test, so OK on import ends with an information
    // message and no declaration.
    d->RbImporta()->setChecked(true);
    EXPECT_TRUE(d->OkHabilitado());
    d->OKBtnClick();
  });
  EXPECT_FALSE(ExecutaInicial(m_tolv, Indice(), nullptr));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("A importação de dados ainda não está disponível nesta versão do programa."));
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Informação"));
}

TEST_F(DeclarationDialogs, InitialAfterAnImportOffersTheImportedDeclaration) {
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  int importacoes = 0;
  // Counts its calls. The result carries no number or year ({}, {}), yet the open dialog still
  // follows under the import title.
  DialogosDeclaracao::DefineAssistenteImportacao([&](TColecaoTolv&, QWidget*) {
    ++importacoes;
    return DialogosDeclaracao::ResultadoImportacao{true, false, {}, {}};
  });
  QString titulo;
  QuandoAbrir([&] {
    TFoInicial::Existente()->RbImporta()->setChecked(true);
    TFoInicial::Existente()->OKBtnClick();
    // Armed inside the first callback, so it waits for the open dialog that the import brings up
    // after the initial one.
    QuandoAbrir([&] {
      TFoAbreDeclaracao* abre = TFoAbreDeclaracao::Existente();
      ASSERT_NE(abre, nullptr);
      titulo = abre->windowTitle();
      abre->OKBtnClick();
    });
  });
  EXPECT_TRUE(ExecutaInicial(m_tolv, Indice(), nullptr));
  EXPECT_EQ(importacoes, 1);
  EXPECT_EQ(titulo, QStringLiteral("Importação - Abrir Declaração"));
  EXPECT_EQ(m_tolv.GetContribuinte().GetNiDigitos(), kCpf);
}

// The open dialog after an import starts on the declaration imported, wherever the list has it.
TEST_F(DeclarationDialogs, InitialAfterAnImportStartsOnTheImportedDeclaration) {
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"), QStringLiteral("2014"));
  Cria(kCnpj, QStringLiteral("EMPRESA TESTE LTDA"));
  DialogosDeclaracao::DefineAssistenteImportacao([&](TColecaoTolv&, QWidget*) {
    // This time the result names kCnpj and 2013, which the open dialog must select on entry.
    return DialogosDeclaracao::ResultadoImportacao{true, false, kCnpj, QStringLiteral("2013")};
  });
  int atual = -1;
  int esperada = -2;
  QuandoAbrir([&] {
    TFoInicial::Existente()->RbImporta()->setChecked(true);
    TFoInicial::Existente()->OKBtnClick();
    QuandoAbrir([&] {
      TFoAbreDeclaracao* abre = TFoAbreDeclaracao::Existente();
      ASSERT_NE(abre, nullptr);
      atual = abre->Lista()->LinhaAtual();
      // kCnpj.left(12) is "114447770001", the number as the list keeps it.
      esperada = LinhaDe(abre->Lista(), kCnpj.left(12));
      abre->OKBtnClick();
    });
  });
  EXPECT_TRUE(ExecutaInicial(m_tolv, Indice(), nullptr));
  // Requiring a row above 0 means the match proves the dialog moved to the imported declaration
  // rather than staying on the first row.
  EXPECT_GT(esperada, 0);
  EXPECT_EQ(atual, esperada);
  EXPECT_EQ(m_tolv.GetContribuinte().GetNiDigitos(), kCnpj);
}

TEST_F(DeclarationDialogs, NewDeclarationTypedInTheDialogCreatesRowAndDatabase) {
  TFoNovaDeclaracao nova(m_tolv, Indice());
  // Replaces the kind chooser: 1 makes a CPF form, as the label checked next shows.
  nova.DefineEscolhaTipo([](QWidget*) { return 1; });
  ASSERT_TRUE(AtivaJanela(&nova));
  // The label changes only after the kind is chosen once the dialog is active, so the test waits
  // for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return nova.lblNI()->text() == u"CPF"; }));
  EXPECT_FALSE(nova.bbOK()->Habilitado());
  nova.edtNI()->setFocus();
  QTest::keyClicks(nova.edtNI(), kCpf.left(10));
  QTest::keyClick(nova.edtNI(), Qt::Key_Tab);
  // Ten digits, "5299822472", are padded on the left to eleven.
  EXPECT_EQ(nova.edtNI()->text(), QStringLiteral("05299822472"));
  // A CPF of ten digits is padded and refused: the focus stays on it.
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(nova.edtNI()->hasFocus());
  nova.edtNI()->selectAll();
  QTest::keyClicks(nova.edtNI(), kCpf);
  QTest::keyClick(nova.edtNI(), Qt::Key_Tab);
  // All eleven digits are accepted and shown with the CPF mask, and the focus moves on to the
  // name.
  EXPECT_EQ(nova.edtNI()->text(), QStringLiteral("529.982.247-25"));
  EXPECT_TRUE(nova.DeNome()->hasFocus());
  QTest::keyClicks(nova.DeNome(), QStringLiteral("Maria das Dores"));
  EXPECT_TRUE(nova.bbOK()->Habilitado());

  m_caixa.limpa();
  // The answer is set before the click because the confirmation is asked within it.
  m_caixa.responde(ResultadoMensagem::Sim);
  nova.bbOK()->Botao()->click();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Confirma a criação da declaração CPF: 529.982.247-25?"));
  EXPECT_EQ(nova.result(), QDialog::Accepted);
  // The index stores the CPF without its check digits: 529982247 for 529.982.247-25.
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '529982247'")),
            QStringLiteral("Maria das Dores"));
  EXPECT_TRUE(Existe(kArquivoCpf));
}

TEST_F(DeclarationDialogs, NewDeclarationEndsWhenTheKindIsCancelled) {
  QuandoAbrir([] {
    QTimer::singleShot(0, qApp, [] {
      // The zero timer lets the kind dialog open first; it is the modal widget here, and it starts
      // on the company kind.
      auto* tipo = qobject_cast<TfrmTipoDeclarante*>(QApplication::activeModalWidget());
      ASSERT_NE(tipo, nullptr);
      EXPECT_TRUE(tipo->PessoaJuridica());
      tipo->bbCancel()->click();
    });
  });
  EXPECT_FALSE(ExecutaNovaDeclaracao(m_tolv, Indice(), nullptr));
  EXPECT_EQ(TFoNovaDeclaracao::Existente(), nullptr);
  // Cancelling the kind leaves no row in the index.
  EXPECT_EQ(Linhas(), 0);
}

TEST_F(DeclarationDialogs, OpenOnlyEndsWithTheDeclarationLoaded) {
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  Cria(kCnpj, QStringLiteral("EMPRESA TESTE LTDA"));
  Linha("1", QStringLiteral("12345"), "2013", QStringLiteral("LINHA DANIFICADA"));
  TFoAbreDeclaracao abre(m_tolv, Indice(), QStringLiteral("Abrir declaração"));
  ASSERT_TRUE(abre.Lista()->Abre());
  abre.show();
  EXPECT_TRUE(abre.OkHabilitado());

  // A damaged row is told; the dialog and its list stay, the wait form goes.
  abre.Lista()->DefineLinhaAtual(LinhaDe(abre.Lista(), QStringLiteral("12345")));
  abre.OKBtnClick();
  EXPECT_TRUE(abre.isVisible());
  EXPECT_NE(abre.result(), QDialog::Accepted);
  EXPECT_FALSE(aguarde.aberta);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));

  // A declaration deleted meanwhile is told too, and leaves the list.
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM TOLVS WHERE NR_PF_PJ = '114447770001'"));
  Indice().Atualiza();
  abre.Lista()->DefineLinhaAtual(LinhaDe(abre.Lista(), QStringLiteral("114447770001")));
  abre.OKBtnClick();
  EXPECT_TRUE(abre.isVisible());
  EXPECT_FALSE(aguarde.aberta);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não consta declaração para este CPF/CNPJ."));
  EXPECT_EQ(LinhaDe(abre.Lista(), QStringLiteral("114447770001")), -1);

  abre.Lista()->DefineLinhaAtual(LinhaDe(abre.Lista(), QStringLiteral("529982247")));
  abre.OKBtnClick();
  // The CPF row opens: the dialog accepts, and m_tolv holds that person's declaration.
  EXPECT_EQ(abre.result(), QDialog::Accepted);
  EXPECT_EQ(m_tolv.GetContribuinte().GetNiDigitos(), kCpf);
  EXPECT_EQ(m_tolv.GetContribuinte().GetTipo(), kNiCpf);
  // The main window closes the wait form once the declaration shows.
  EXPECT_TRUE(aguarde.aberta);
}

TEST_F(DeclarationDialogs, DeletingTwoAsksInThePluralAndDeletesRowsAndFiles) {
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  Cria(kCnpj, QStringLiteral("EMPRESA TESTE LTDA"));
  Cria(QStringLiteral("98765432100"), QStringLiteral("JOSE"));
  TFoExcluiDeclaracao exclui(Indice());
  ASSERT_TRUE(exclui.Lista()->Abre());
  exclui.show();
  // OK stays off until at least one row is marked.
  EXPECT_FALSE(exclui.OkHabilitado());
  TModeloListaDeclaracoes& m = exclui.Lista()->Modelo();
  m.DefineMarca(LinhaDe(exclui.Lista(), QStringLiteral("114447770001")), true);
  m.DefineMarca(LinhaDe(exclui.Lista(), QStringLiteral("529982247")), true);
  EXPECT_TRUE(exclui.OkHabilitado());

  // A "no" to the plural question deletes nothing and rejects the dialog, so all three rows
  // remain.
  m_caixa.responde(ResultadoMensagem::Nao);
  exclui.OKBtnClick();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Deseja excluir as 2 declarações?"));
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Confirmação"));
  EXPECT_EQ(exclui.result(), QDialog::Rejected);
  EXPECT_EQ(Linhas(), 3);

  m_caixa.responde(ResultadoMensagem::Sim);
  exclui.OKBtnClick();
  EXPECT_EQ(exclui.result(), QDialog::Accepted);
  // Three rows less the two marked leaves one; only their databases are removed, and the marks are
  // cleared.
  EXPECT_EQ(Linhas(), 1);
  EXPECT_FALSE(Existe(kArquivoCpf));
  EXPECT_FALSE(Existe(kArquivoCnpj));
  EXPECT_TRUE(Existe(QStringLiteral("TOLV2014987654321002013.FDB")));
  EXPECT_TRUE(m.Marcas().isEmpty());
}

TEST_F(DeclarationDialogs, DeleteRefusesAnOddFileAndKeepsTheOneInUseButGoesOnWithTheOthers) {
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  Cria(kCnpj, QStringLiteral("EMPRESA TESTE LTDA"));
  Cria(QStringLiteral("98765432100"), QStringLiteral("JOSE"));
  // Rows naming the index itself and a path out of the data folder.
  Linha("1", QStringLiteral("111444777"), "2013", QStringLiteral("A"), 9, 0, QStringLiteral("Tolv.FDB"));
  Linha("1", QStringLiteral("123456789"), "2013", QStringLiteral("B"), 9, 0,
        QStringLiteral("../TOLV2014123456789092013.FDB"));
  // Held connected until the test ends, so the company's database is in use when the deletion
  // reaches it.
  bd::Conexao emUso(m_pasta.dados() + u'/' + kArquivoCnpj);
  emUso.conecta();

  TFoExcluiDeclaracao exclui(Indice());
  ASSERT_TRUE(exclui.Lista()->Abre());
  TModeloListaDeclaracoes& m = exclui.Lista()->Modelo();
  for (const char* numero : {"111444777", "114447770001", "123456789", "529982247"})
    m.DefineMarca(LinhaDe(exclui.Lista(), QString::fromLatin1(numero)), true);
  m_caixa.responde(ResultadoMensagem::Sim);
  // One confirmation covers all four rows, then one error follows for each row refused; the CPF
  // row is still deleted.
  exclui.OKBtnClick();

  QStringList textos;
  for (const auto& c : m_caixa.chamadas()) textos << c.titulo + QStringLiteral(": ") + c.texto;
  ASSERT_EQ(textos.size(), 4) << textos.join(u'\n').toStdString();
  EXPECT_EQ(textos[0], QStringLiteral("Confirmação: Deseja excluir as 4 declarações?"));
  EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Erro: A declaração 111.444.777-35 não foi excluída")));
  EXPECT_EQ(textos[2], QStringLiteral("Erro: Não foi possível excluir a declaração: 11.444.777/0001-61.  Verifique se o "
                                      "arquivo está sendo utilizado por outro aplicativo."));
  EXPECT_TRUE(textos[3].contains(QStringLiteral("../TOLV2014123456789092013.FDB")));
  EXPECT_TRUE(Existe(QStringLiteral("Tolv.FDB")));
  EXPECT_TRUE(Existe(kArquivoCnpj));
  EXPECT_FALSE(Existe(kArquivoCpf));
  // Five rows before, with only the CPF row removed, leaves four; the dialog is still accepted.
  EXPECT_EQ(Linhas(), 4);
  EXPECT_EQ(exclui.result(), QDialog::Accepted);
}

struct NomeArquivo {
  const char* nome;
  bool excluivel;
};

class DeclarationFile : public testing::TestWithParam<NomeArquivo> {};

TEST_P(DeclarationFile, OnlyAPlainDeclarationDatabaseName) {
  // The table accepts a bare declaration file name in either case. It refuses the index's own
  // name, TOLV2014PD.FDB, an empty name, any name with a path of either slash kind, and a suffix
  // after .FDB.
  EXPECT_EQ(TFoExcluiDeclaracao::ArquivoExcluivel(QString::fromLatin1(GetParam().nome)), GetParam().excluivel);
}

INSTANTIATE_TEST_SUITE_P(Names, DeclarationFile,
                         testing::Values(NomeArquivo{"TOLV2014529982247252013.FDB", true},
                                         NomeArquivo{"tolv2014529982247252013.fdb", true},
                                         NomeArquivo{"Tolv.FDB", false}, NomeArquivo{"TOLV2014PD.FDB", false},
                                         NomeArquivo{"", false}, NomeArquivo{"TOLV2014/../../x/123456789012.FDB", false},
                                         NomeArquivo{"..\\TOLV2014529982247252013.FDB", false},
                                         NomeArquivo{"/tmp/TOLV2014529982247252013.FDB", false},
                                         NomeArquivo{"TOLV2014529982247252013.FDB.anterior-1", false}));

// The start of the program reaches the initial dialog, and its choice opens in the window.
TEST_F(DeclarationDialogs, AtStartTheInitialDialogOpensTheDeclarationInTheWindow) {
  Cria(kCnpj, QStringLiteral("EMPRESA TESTE LTDA"));
  ConfiguracoesTolv::GravaJahMostrou(true);
  IndicePrincipal indice;
  PassosPrincipal passos;
  indice.SetMostraAviso(ExibeAviso);
  // The index and the dialogs are connected to the same steps object that the window receives
  // below.
  indice.Conecta(passos);
  DialogosDeclaracao::Conecta(passos);
  QStringList diario;
  // Fake pages stand in for the declaration's pages and log into diario.
  passos.registraPaginas = [&](TFrDeclaracao& conteiner) { RegistraPaginasFalsas(conteiner, diario); };
  AmbienteFalso ambiente;
  {
    TTolv2014 janela(ambiente, passos);
    janela.show();
    janela.setEnabled(true);
    QuandoAbrir([] { TFoInicial::Existente()->OKBtnClick(); });
    // Blocks in the initial dialog, where the armed callback presses OK on the only row.
    janela.AbrirDialogoInicial();
    EXPECT_TRUE(janela.DeclaracaoAberta());
    EXPECT_EQ(janela.GetTolv().GetContribuinte().GetNiDigitos(), kCnpj);
    EXPECT_FALSE(aguarde.aberta);
    janela.FecharDeclaracao();
  }
  // After the window is destroyed at the end of the block, pending deferred deletions are flushed,
  // then the fixture's index and this index's collections are released, in that order.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  m_indice.reset();
  indice.FecharColecoes();
}

}  // namespace

namespace {

// The dialog sees every key first: Enter chooses while OK is on, Esc cancels.
TEST_F(DeclarationDialogs, EnterChoosesInTheListAndEscCancels) {
  Cria(kCpf, QStringLiteral("MARIA DAS DORES"));
  {
    TFoAbreDeclaracao abre(m_tolv, Indice(), QStringLiteral("Abrir declaração para gravação"));
    ASSERT_TRUE(abre.Lista()->Abre());
    ASSERT_TRUE(AtivaJanela(&abre));
    abre.Lista()->Grade()->setFocus();
    // Return pressed in the grid reaches the dialog, which accepts the current row.
    QTest::keyClick(abre.Lista()->Grade(), Qt::Key_Return);
    EXPECT_EQ(abre.result(), QDialog::Accepted);
    EXPECT_EQ(m_tolv.GetContribuinte().GetNiDigitos(), kCpf);
  }
  TFoExcluiDeclaracao exclui(Indice());
  ASSERT_TRUE(exclui.Lista()->Abre());
  ASSERT_TRUE(AtivaJanela(&exclui));
  // Nothing marked: Enter does nothing.
  QTest::keyClick(exclui.Lista()->edtNome(), Qt::Key_Return);
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_TRUE(exclui.isVisible());
  // Escape closes the dialog as rejected and leaves the single row untouched.
  QTest::keyClick(exclui.Lista()->edtNome(), Qt::Key_Escape);
  EXPECT_FALSE(exclui.isVisible());
  EXPECT_EQ(exclui.result(), QDialog::Rejected);
  EXPECT_EQ(Linhas(), 1);
}

}  // namespace

namespace {

// "Sim" and "Não" follow the year: Tab and Shift+Tab pass over them.
TEST_F(DeclarationDialogs, TheSpecialSituationButtonsPassTheFocus) {
  TFoNovaDeclaracao nova(m_tolv, Indice());
  nova.DefineEscolhaTipo([](QWidget*) { return 1; });
  ASSERT_TRUE(AtivaJanela(&nova));
  ASSERT_TRUE(QTest::qWaitFor([&] { return nova.lblNI()->text() == u"CPF"; }));
  nova.edtNI()->setFocus();
  QTest::keyClicks(nova.edtNI(), kCpf);
  QTest::keyClick(nova.edtNI(), Qt::Key_Tab);
  QTest::keyClicks(nova.DeNome(), QStringLiteral("Maria das Dores"));
  QTest::keyClick(nova.DeNome(), Qt::Key_Tab);
  // From the name, Tab lands on the year combo.
  ASSERT_EQ(QApplication::focusWidget(), nova.CbAnoRet());
  QTest::keyClick(nova.CbAnoRet(), Qt::Key_Tab);
  const auto radio = [&nova](QWidget* w) { return w == nova.rbRbSimEncerramento() || w == nova.rbRbNaoEncerramento(); };
  // Focus may pass through the radios before it settles, so the test waits until it rests outside
  // them.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !radio(QApplication::focusWidget()); }));
  QWidget* depois = QApplication::focusWidget();
  ASSERT_NE(depois, nullptr);
  EXPECT_NE(depois, nova.CbAnoRet());
  // It stays inside the dialog, on a widget past the year.
  EXPECT_TRUE(nova.isAncestorOf(depois));
  // Shift+Tab from there must come back to the year, again skipping the radios.
  QTest::keyClick(depois, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !radio(QApplication::focusWidget()); }));
  EXPECT_EQ(QApplication::focusWidget(), nova.CbAnoRet());
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// The event date typed with a one-digit day and last year's year takes the event's year.
TEST_F(DeclarationDialogs, TypedEventDateTakesTheEventsYear) {
  TFoNovaDeclaracao nova(m_tolv, Indice());
  // 2 makes it a CNPJ form.
  nova.DefineEscolhaTipo([](QWidget*) { return 2; });
  ASSERT_TRUE(AtivaJanela(&nova));
  ASSERT_TRUE(QTest::qWaitFor([&] { return nova.lblNI()->text() == u"CNPJ"; }));
  QTest::keyClicks(nova.edtNI(), QStringLiteral("99887766000105"));
  QTest::keyClick(nova.edtNI(), Qt::Key_Tab);
  QTest::keyClicks(nova.DeNome(), QStringLiteral("EMPRESA EXTINTA LTDA"));
  nova.CbAnoRet()->setFocus();
  EXPECT_TRUE(m_caixa.chamadas().empty());
  nova.CbAnoRet()->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the
  // handler is fired by hand.
  emit nova.CbAnoRet()->activated(1);
  // Index 1 is the year 2014, which requires extinction: "Sim" is forced, "Não" is disabled and
  // the focus goes to the event date.
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Declaração do ano-calendário 2014 deve ser de extinção."));
  EXPECT_TRUE(nova.rbRbSimEncerramento()->isChecked());
  EXPECT_FALSE(nova.rbRbNaoEncerramento()->isEnabled());
  QLineEdit* data = nova.edtDataEvento()->Edit();
  ASSERT_TRUE(data->hasFocus());
  QTest::keyClicks(data, QStringLiteral("5/01/2013"));
  // The typed "2013" becomes "2014", the event's year; the declaration stores the day padded, as
  // 05/01/2014.
  EXPECT_EQ(data->text(), QStringLiteral("5/01/2014"));
  EXPECT_EQ(m_tolv.GetDataEvento(), QStringLiteral("05/01/2014"));
  // Back to the regular year: no event, no date.
  nova.CbAnoRet()->setCurrentIndex(0);
  emit nova.CbAnoRet()->activated(0);
  EXPECT_TRUE(nova.rbRbNaoEncerramento()->isChecked());
  EXPECT_FALSE(nova.edtDataEvento()->isEnabled());
  // The stored date is cleared too, not only the field.
  EXPECT_TRUE(m_tolv.GetDataEvento().isEmpty());
}

}  // namespace

}  // namespace dialogos_declaracao_testes
