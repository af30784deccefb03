/*
 * Drives the statement page and its search window through their widgets, found by object name,
 * against a declaration whose database the fixture fills with two persons and one company. Each
 * test allows or forbids generation, shows a record, then clicks navigation buttons, types into
 * memos or runs searches. It then checks the number shown, the visible page, which buttons are
 * enabled, what reached the message box and what was written to the database. The search window is
 * either opened from the page's search button, where locating moves the page, or built on its own
 * with a callback that does nothing.
 */
#include <QLabel>
#include <QComboBox>
#include <QStackedWidget>
#include <QImage>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "controles/TTolvButton.h"
#include "controles/TTolvEdit.h"
#include "controles/TTolvMemo.h"
#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "relatorios/gui/TFrComprovante.h"
#include "relatorios/gui/TFrmPesquisarComprovante.h"
#include "suporte/JanelaAtiva.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fr_comprovante_testes {

namespace {

// Fixture: a declaration with three items whose stored numbers lack their last two digits, which
// the page shows formatted with them; the page is initialized on it before each test.
class StatementPage : public declaracao_teste::ComDeclaracao {
 protected:
  void SetUp() override {
    ComDeclaracao::SetUp();
    m_tolv.SetTolvDK(QStringLiteral("1"));
    QStringList linhas;
    // The item key counts up from 1 because the list size is read before each row is appended, so
    // the rows get keys 1, 2 and 3 in the order listed.
    for (const auto& [tipo, base, nome, codigo] :
         {std::tuple{"1", "111444777", "ANA", "0561"}, std::tuple{"1", "529982247", "BRUNO", "0561"},
          std::tuple{"2", "112223330001", "EMPRESA SA", "1708"}})
      linhas << QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, "
                               "NM_NM_EMPR, VL_RENDIME_JAN) VALUES (%1, 1, '%2', '%3', '%4', '%5', 100)")
                    .arg(linhas.size() + 1)
                    .arg(QLatin1String(codigo), QLatin1String(tipo), QLatin1String(base), QLatin1String(nome));
    // All rows run as one script on the declaration's database before the page is initialized and
    // reads it.
    m_pasta.roda(kBanco, linhas.join(QStringLiteral(";\n")));
    TContextoPagina contexto;
    contexto.declaracao = &m_tolv;
    m_pagina.Inicializa(contexto);
  }
  void TearDown() override {
    // The page is finalized while the declaration and database set up by the base fixture still
    // exist.
    m_pagina.Finaliza();
    ComDeclaracao::TearDown();
  }
  // Looks a child widget up by object name; the helpers below dereference the result, so each name
  // they pass must exist on the page.
  template <class W>
  W* Filho(const char* nome) {
    return m_pagina.findChild<W*>(QString::fromLatin1(nome));
  }
  // The beneficiary number as displayed, with punctuation and check digits.
  QString Ni() { return Filho<TTolvEdit>("edtNiBenef")->text(); }
  bool Habilitado(const char* nome) { return Filho<TTolvButton>(nome)->isEnabled(); }

  // A member of the fixture, so each test gets a fresh page.
  TFrComprovante m_pagina;
};

TEST_F(StatementPage, BeforeGenerationOnlyTheNoticeShowsAndNothingMoves) {
  // With generation forbidden, the page shows the empty notice even though a record is requested.
  m_pagina.PermiteGeracao(false);
  m_pagina.MostraFicha(700);
  EXPECT_EQ(Filho<QStackedWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("ComprovanteVazio"));
  for (const char* b : {"BbFirst", "BbPrior", "BbNext", "BbLast", "BbCancel"}) EXPECT_FALSE(Habilitado(b)) << b;
}

TEST_F(StatementPage, BrowsesPersonsFirstThenCompaniesWithTheEndsDisabled) {
  m_pagina.PermiteGeracao(true);
  m_pagina.MostraFicha(700);
  EXPECT_EQ(Ni(), QStringLiteral("111.444.777-35"));
  // A person's record shows the taxable-income page; the company's, further down, switches to
  // another page.
  EXPECT_EQ(Filho<QStackedWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("RendTributaveis"));
  // At the first record the backward buttons are off, while forward and printing are on.
  EXPECT_FALSE(Habilitado("BbFirst"));
  EXPECT_FALSE(Habilitado("BbPrior"));
  EXPECT_TRUE(Habilitado("BbNext"));
  EXPECT_TRUE(Habilitado("btnImprimirComprovante"));
  m_pagina.BbNextClick();
  EXPECT_EQ(Ni(), QStringLiteral("529.982.247-25"));
  // Jumping to the last record lands on the company, which also disables the forward buttons.
  m_pagina.BbLastClick();
  EXPECT_EQ(Ni(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(Filho<QStackedWidget>("PageControl1")->currentWidget()->objectName(), QStringLiteral("NaturezaPJ"));
  EXPECT_FALSE(Habilitado("BbNext"));
  EXPECT_FALSE(Habilitado("BbLast"));
  m_pagina.BbFirstClick();
  EXPECT_EQ(Ni(), QStringLiteral("111.444.777-35"));
}

TEST_F(StatementPage, TheRememberedBeneficiaryGoesWithTheDeclaration) {
  m_pagina.PermiteGeracao(true);
  // The number is passed whole, with check digits and no punctuation, and takes effect at the next
  // show.
  m_pagina.PosicionarBeneficiario(QStringLiteral("52998224725"));
  m_pagina.MostraFicha(700);
  EXPECT_EQ(Ni(), QStringLiteral("529.982.247-25"));
  m_pagina.Finaliza();
  // The remembered number is a static member, so it outlives the page unless finalizing clears it.
  EXPECT_TRUE(TFrComprovante::NiPosicionado.isEmpty());
  TContextoPagina contexto;
  contexto.declaracao = &m_tolv;
  // Re-initializing on the same declaration now starts again at the first record.
  m_pagina.Inicializa(contexto);
  m_pagina.PermiteGeracao(true);
  m_pagina.MostraFicha(700);
  EXPECT_EQ(Ni(), QStringLiteral("111.444.777-35"));
}

TEST_F(StatementPage, TheSearchWindowFindsAndPositionsThePageAndStaysOpen) {
  m_pagina.PermiteGeracao(true);
  m_pagina.MostraFicha(700);
  // The button opens the search window as a child of the page, which is why findChild on the page
  // reaches it.
  Filho<TTolvButton>("btnPesqBen")->click();
  auto* pesquisa = m_pagina.findChild<TFrmPesquisarComprovante*>();
  ASSERT_NE(pesquisa, nullptr);
  // Lower-case text still matches the company's upper-case name.
  pesquisa->findChild<QComboBox*>(QStringLiteral("DbcbNome"))->setCurrentText(QStringLiteral("empresa"));
  pesquisa->TbExecutarClick();
  auto* grade = pesquisa->findChild<QTableWidget*>(QStringLiteral("DbgTolvItem"));
  ASSERT_EQ(grade->rowCount(), 1);
  EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("11.222.333/0001-81"));
  // Locating moves the page to the grid's row and leaves the window open for further searches.
  pesquisa->TbLocalizarClick();
  EXPECT_EQ(Ni(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_TRUE(pesquisa->isVisible());

  // A search with no match empties the grid and reports through the message box.
  pesquisa->findChild<QComboBox*>(QStringLiteral("DbcbNome"))->setCurrentText(QStringLiteral("ninguem"));
  pesquisa->TbExecutarClick();
  EXPECT_EQ(grade->rowCount(), 0);
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Nenhum registro encontrado para o critério de pesquisa informado."));
}

TEST_F(StatementPage, TheSearchWindowOffersWhatWasTypedBeforeAndKeepsItInTheSettings) {
  // Each call builds and discards its own window, so only the saved history links the searches.
  const auto pesquisa = [](const QString& ni, const QString& nome) {
    TFrmPesquisarComprovante janela([](const QString&, const QString&) {});
    janela.findChild<QComboBox*>(QStringLiteral("CbCriteriosCPFCNPJ"))->setCurrentIndex(1);
    janela.findChild<QComboBox*>(QStringLiteral("DbcbCPFCNPJ"))->setCurrentText(ni);
    janela.findChild<QComboBox*>(QStringLiteral("DbcbNome"))->setCurrentText(nome);
    janela.TbExecutarClick();
  };
  // Numbers typed: 111, 5299, 111; names: " ana ", empty, "bru". The repeated number moves to the
  // front instead of appearing twice.
  pesquisa(QStringLiteral("111"), QStringLiteral(" ana "));
  pesquisa(QStringLiteral("5299"), QString());
  pesquisa(QStringLiteral("111"), QStringLiteral("bru"));

  // A new window reads the history back from the settings.
  TFrmPesquisarComprovante nova([](const QString&, const QString&) {});
  const auto itens = [&nova](const char* nome) {
    auto* caixa = nova.findChild<QComboBox*>(QString::fromLatin1(nome));
    QStringList r;
    for (int i = 0; i < caixa->count(); ++i) r << caixa->itemText(i);
    // The history is offered in each box, but nothing is preselected.
    EXPECT_TRUE(caixa->currentText().isEmpty()) << nome;
    return r;
  };
  // The most recent first, each once, trimmed; an empty box adds nothing.
  EXPECT_EQ(itens("DbcbCPFCNPJ"), QStringList({QStringLiteral("111"), QStringLiteral("5299")}));
  EXPECT_EQ(itens("DbcbNome"), QStringList({QStringLiteral("bru"), QStringLiteral("ana")}));
  // The name history in the settings is the same list the box offers.
  EXPECT_EQ(ConfiguracoesTolv::HistoricoPesquisa(ConfiguracoesTolv::kPesquisasNome),
            QStringList({QStringLiteral("bru"), QStringLiteral("ana")}));
}

// Leaving a memo stores the statement even when nothing was typed: the person's, then the company's.
TEST_F(StatementPage, LeavingEitherMemoStoresTheStatementEvenWhenNothingWasTyped) {
  m_pagina.PermiteGeracao(true);
  m_pagina.MostraFicha(700);
  // Focus changes are delivered within an active window, so the page is activated before moving
  // focus.
  ASSERT_TRUE(AtivaJanela(&m_pagina));
  // Focusing the memo and then the number field, with events processed after each, makes the memo
  // lose focus, which triggers the save.
  const auto saiDe = [this](const char* memo) {
    Filho<TTolvMemo>(memo)->setFocus();
    QCoreApplication::processEvents();
    Filho<TTolvEdit>("edtNiBenef")->setFocus();
    QCoreApplication::processEvents();
  };
  // Counts the rows of a table in the declaration's database.
  const auto guardados = [this](const char* tabela) {
    return m_pasta.le(kBanco, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)));
  };
  ASSERT_EQ(guardados("COMPROVANTES_PF"), QStringLiteral("0"));
  saiDe("edtInfComplPF");
  // The person's row holds the stored nine-digit number, not the formatted one.
  EXPECT_EQ(m_pasta.le(kBanco, QStringLiteral("SELECT NR_PF FROM COMPROVANTES_PF")), QStringLiteral("111444777"));
  m_pagina.BbLastClick();
  ASSERT_EQ(Ni(), QStringLiteral("11.222.333/0001-81"));
  ASSERT_EQ(guardados("COMPROVANTES_PJ_COMPL"), QStringLiteral("0"));
  saiDe("edtInfComplPJ");
  EXPECT_EQ(m_pasta.le(kBanco, QStringLiteral("SELECT NR_PJ FROM COMPROVANTES_PJ_COMPL")), QStringLiteral("112223330001"));
  // Neither save showed a message, although both memos were empty.
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

// The person's memo takes a key until its text is longer than 200 characters; at the limit
// Backspace and Delete still shorten it. The company's memo stops at 200.
TEST_F(StatementPage, TheMemosCharacterLimitsRefuseOnlyKeysThatAdd) {
  m_pagina.PermiteGeracao(true);
  m_pagina.MostraFicha(700);
  ASSERT_TRUE(AtivaJanela(&m_pagina));
  // Fills the memo directly, puts the cursor at the end and clears the message count, so later
  // checks count only what the keys cause.
  const auto digita = [this](TTolvMemo* memo, int tamanho) {
    memo->setFocus();
    memo->setPlainText(QString(tamanho, u'a'));
    memo->moveCursor(QTextCursor::End);
    m_caixa.limpa();
  };
  auto* pessoa = Filho<TTolvMemo>("edtInfComplPF");
  digita(pessoa, 200);
  // At 200 characters a further key is still taken, reaching 201.
  QTest::keyClick(pessoa, Qt::Key_B);
  EXPECT_EQ(pessoa->toPlainText().size(), 201);
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // At 201 the next key is refused, and the refusal shows one message.
  QTest::keyClick(pessoa, Qt::Key_C);
  EXPECT_EQ(pessoa->toPlainText().size(), 201);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Limite de caracteres ultrapassado."));
  QTest::keyClick(pessoa, Qt::Key_Backspace);
  EXPECT_EQ(pessoa->toPlainText().size(), 200);
  QTest::keyClick(pessoa, Qt::Key_B);
  // Delete at the start removes from the front, bringing 201 back to 200, still with only the one
  // earlier message.
  pessoa->moveCursor(QTextCursor::Start);
  QTest::keyClick(pessoa, Qt::Key_Delete);
  EXPECT_EQ(pessoa->toPlainText().size(), 200);
  EXPECT_EQ(m_caixa.chamadas().size(), 1u);
  // The 201 characters are what is stored.
  QTest::keyClick(pessoa, Qt::Key_B);
  // Moving focus away saves the memo.
  Filho<TTolvEdit>("edtNiBenef")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(m_pasta.le(kBanco, QStringLiteral("SELECT CHAR_LENGTH(INFO_COMPL) FROM COMPROVANTES_PF")), QStringLiteral("201"));

  m_pagina.BbLastClick();
  auto* empresa = Filho<TTolvMemo>("edtInfComplPJ");
  digita(empresa, 200);
  // The company's memo refuses the key already at 200; this refusal is the one message counted
  // since the count was cleared.
  QTest::keyClick(empresa, Qt::Key_B);
  EXPECT_EQ(empresa->toPlainText().size(), 200);
  EXPECT_EQ(m_caixa.chamadas().size(), 1u);
  // Backspace still shortens the full company memo.
  QTest::keyClick(empresa, Qt::Key_Backspace);
  EXPECT_EQ(empresa->toPlainText().size(), 199);
}

TEST_F(StatementPage, TheSearchWindowPaintsItsRowsInTheGridsAlternatingBlues) {
  // Built alone with a callback that does nothing, then shown at a fixed size so the grid is
  // actually painted.
  TFrmPesquisarComprovante janela([](const QString&, const QString&) {});
  janela.resize(640, 420);
  janela.show();
  // The criterion at index 3, with nothing typed, returns the two rows checked here.
  janela.findChild<QComboBox*>(QStringLiteral("CbCriteriosCPFCNPJ"))->setCurrentIndex(3);
  janela.TbExecutarClick();
  auto* grade = janela.findChild<QTableWidget*>(QStringLiteral("DbgTolvItem"));
  ASSERT_EQ(grade->rowCount(), 2);
  ASSERT_EQ(grade->currentRow(), 0);
  // Captures what the viewport painted, in device pixels.
  const QImage imagem = grade->viewport()->grab().toImage();
  // The selected first row keeps its own blue: the selection shows in the font only.
  for (const auto& [linha, cor] : {std::pair{0, qRgb(209, 220, 226)}, std::pair{1, qRgb(220, 229, 236)}}) {
    const QRect celula = grade->visualRect(grade->model()->index(linha, 1));
    const qreal escala = imagem.devicePixelRatio();
    // Samples near the right edge, just below the top of the cell in column 1, scaling logical
    // coordinates by the image's pixel ratio so high-density screens hit the same spot.
    const QPoint ponto((celula.right() - 2) * escala, (celula.top() + 1) * escala);
    EXPECT_EQ(QColor(imagem.pixel(ponto)).name(), QColor(cor).name()) << "row " << linha;
  }
}

}  // namespace

}  // namespace t_fr_comprovante_testes
