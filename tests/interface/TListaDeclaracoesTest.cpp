/*
 * Tests the declaration picker: a list over the index database that works in one of three modes.
 * It has name, number and year filters, an incremental search driven by typed keys and a timer,
 * and multi-row marks. Each test writes index rows first; Lista then builds a fresh list,
 * replacing any earlier one, and opens it. Nomes makes the model read every row and returns "name
 * year" strings. Warnings go to the message box m_caixa, whose recorded calls the tests count and
 * inspect.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "IndiceTeste.h"
#include "controles/TListaDeclaracoes.h"
#include "controles/TModeloListaDeclaracoes.h"
#include "suporte/JanelaAtiva.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_lista_declaracoes_testes {

namespace {

using Modo = TListaDeclaracoes::Modo;

class DeclarationList : public indice_teste::WithIndex {
 protected:
  // The list goes before the index database it reads is torn down.
  void TearDown() override {
    lista.reset();
    WithIndex::TearDown();
  }

  TListaDeclaracoes& Lista(Modo modo) {
    // Each call replaces the previous list, so one test can try several modes in turn. The result
    // of Abre is checked, but the list is returned either way.
    lista = std::make_unique<TListaDeclaracoes>(modo, Indice());
    lista->resize(560, 300);
    EXPECT_TRUE(lista->Abre());
    return *lista;
  }

  QStringList Nomes() const {
    QStringList nomes;
    TModeloListaDeclaracoes& m = lista->Modelo();
    // Asking for row 100000 makes the model keep reading until the index runs out. The names then
    // cover every matching row, not just the first page.
    m.Garante(100000);
    // Lidas is the number of rows read so far, which after Garante means all of them.
    for (int i = 0; i < m.Lidas(); ++i) nomes << m.LinhaEm(i).nome + u' ' + m.LinhaEm(i).ano;
    return nomes;
  }

  std::unique_ptr<TListaDeclaracoes> lista;
};

TEST_F(DeclarationList, NameTypedWithApostropheAndAccentsFindsItsDeclarations) {
  GravaLinhas({SqlLinha("1", QStringLiteral("123456789"), "2013", QStringLiteral("JOÃO D'ÁVILA")),
               SqlLinha("1", QStringLiteral("529982247"), "2013", QStringLiteral("JOANA SANT'ANA")),
               SqlLinha("2", QStringLiteral("114447770001"), "2013", QStringLiteral("EMPRESA 50% LTDA"))});
  TListaDeclaracoes& l = Lista(Modo::Abrir);
  l.edtNome()->setText(QStringLiteral("joão d'"));
  // Lower-case typed text finds the upper-case stored name, and the apostrophe is matched as it
  // is.
  EXPECT_EQ(Nomes(), QStringList({"JOÃO D'ÁVILA 2013"}));
  l.edtNome()->setText(QStringLiteral("empresa 50%"));
  EXPECT_EQ(Nomes(), QStringList({"EMPRESA 50% LTDA 2013"}));
  // A wildcard typed is a character like any other.
  l.edtNome()->setText(QStringLiteral("%"));
  // Only the company name contains a percent sign, so exactly one row matches.
  EXPECT_EQ(Nomes().size(), 1);
  // The quotes and percent signs in the filters did not flag a database failure.
  EXPECT_FALSE(FalhasBanco::Declaracao());
  EXPECT_EQ(m_caixa.chamadas().size(), 1u);
}

TEST_F(DeclarationList, OpenListsStopAtTheLastYearTheDeleteListShowsAll) {
  GravaLinhas({SqlLinha("1", QStringLiteral("123456789"), "2013", QStringLiteral("A")),
               SqlLinha("1", QStringLiteral("123456789"), "2014", QStringLiteral("A")),
               SqlLinha("1", QStringLiteral("123456789"), "2015", QStringLiteral("A"))});
  Lista(Modo::Abrir);
  // Open mode leaves out the 2015 row.
  EXPECT_EQ(Nomes(), QStringList({"A 2013", "A 2014"}));
  Lista(Modo::Inicial);
  EXPECT_EQ(Nomes(), QStringList({"A 2013", "A 2014"}));
  Lista(Modo::Excluir);
  // Delete mode lists the same rows plus 2015.
  EXPECT_EQ(Nomes(), QStringList({"A 2013", "A 2014", "A 2015"}));
}

TEST_F(DeclarationList, FilterWithoutResultRestoresThePreviousListDisablesOkAndWarnsByTheBox) {
  GravaLinhas({SqlLinha("1", QStringLiteral("123456789"), "2013", QStringLiteral("PEDRO")),
               SqlLinha("1", QStringLiteral("529982247"), "2013", QStringLiteral("PAULO"))});
  TListaDeclaracoes& l = Lista(Modo::Abrir);
  QSignalSpy ok(&l, &TListaDeclaracoes::HabilitaOk);
  l.edtNome()->setText(QStringLiteral("PE"));
  EXPECT_EQ(Nomes(), QStringList({"PEDRO 2013"}));
  l.edtNome()->setText(QStringLiteral("PEX"));
  // "PEX" matches nothing, so the list keeps the "PE" result instead of going empty.
  EXPECT_EQ(Nomes(), QStringList({"PEDRO 2013"}));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não consta declaração para este nome/nome empresarial."));
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Aviso"));
  EXPECT_EQ(m_caixa.ultima().flags, 64);
  ASSERT_FALSE(ok.isEmpty());
  // The last HabilitaOk signal carries false: OK stays off while the filter matches nothing.
  EXPECT_FALSE(ok.last().at(0).toBool());
  // A year with no declaration gets a warning with its own text.
  l.edtAnoCalendario()->setText(QStringLiteral("2099"));
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não consta declaração para este ano-calendário."));
  l.edtAnoCalendario()->clear();
  l.edtNome()->setText(QStringLiteral("P"));
  // Clearing the year and widening the name to "P" brings back both rows and turns OK on again.
  EXPECT_TRUE(ok.last().at(0).toBool());
  EXPECT_EQ(Nomes().size(), 2);
}

TEST_F(DeclarationList, RightCheckDigitsKeepTheBaseAndAWrongOneWarns) {
  GravaLinhas({SqlLinha("1", QStringLiteral("529982247"), "2013", QStringLiteral("MARIA")),
               SqlLinha("1", QStringLiteral("529982247"), "2014", QStringLiteral("MARIA")),
               SqlLinha("1", QStringLiteral("529982248"), "2013", QStringLiteral("OUTRA"))});
  TListaDeclaracoes& l = Lista(Modo::Abrir);
  // The window must be active for the simulated keys to reach the focused field.
  ASSERT_TRUE(AtivaJanela(&l));
  l.edtCPFCNPJ()->setFocus();
  // Nine digits: the base shared by both MARIA rows, which OUTRA's number does not match.
  QTest::keyClicks(l.edtCPFCNPJ(), QStringLiteral("529982247"));
  EXPECT_EQ(Nomes(), QStringList({"MARIA 2013", "MARIA 2014"}));
  // The check digits of the base: the list stays on the base the index holds.
  QTest::keyClicks(l.edtCPFCNPJ(), QStringLiteral("25"));
  EXPECT_EQ(Nomes(), QStringList({"MARIA 2013", "MARIA 2014"}));
  // The number is accepted, so no warning is shown.
  EXPECT_TRUE(m_caixa.chamadas().empty());
  // A wrong one finds nothing: the list stays and the box tells.
  QTest::keyClick(l.edtCPFCNPJ(), Qt::Key_Backspace);
  QTest::keyClick(l.edtCPFCNPJ(), Qt::Key_Backspace);
  // With "25" removed and "3" typed instead, the number no longer matches any row, so a warning
  // follows.
  QTest::keyClicks(l.edtCPFCNPJ(), QStringLiteral("3"));
  EXPECT_EQ(Nomes(), QStringList({"MARIA 2013", "MARIA 2014"}));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Não consta declaração para este CPF/CNPJ."));
  // Letters never reach the box.
  l.edtCPFCNPJ()->clear();
  QTest::keyClicks(l.edtCPFCNPJ(), QStringLiteral("5a2.9-"));
  // Of "5a2.9-", only the digits 5, 2 and 9 stay; the letter, dot and dash are all dropped as they
  // are typed.
  EXPECT_EQ(l.edtCPFCNPJ()->text(), QStringLiteral("529"));
  QTest::keyClicks(l.edtAnoCalendario(), QStringLiteral("2x0"));
  // The year field likewise keeps only digits.
  EXPECT_EQ(l.edtAnoCalendario()->text(), QStringLiteral("20"));
}

TEST_F(DeclarationList, ABigIndexIsReadBitByBitAsTheGridScrollsDown) {
  // One block inserts 250 rows straight into the index, all for 2013, numbered 100000000 up to
  // 100000249.
  m_pasta.roda(QStringLiteral("Tolv.FDB"),
               QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                              "  WHILE (I < 250) DO BEGIN\n"
                              "    INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR)\n"
                              "    VALUES (NEXT VALUE FOR GEN_TOLV_DK, '1', LPAD(100000000 + :I, 9, '0'), '2013', 'X');\n"
                              "    I = I + 1;\n"
                              "  END\nEND^\nSET TERM ; ^\n"));
  TListaDeclaracoes& l = Lista(Modo::Abrir);
  TModeloListaDeclaracoes& m = l.Modelo();
  // Opening reads exactly one page.
  EXPECT_EQ(m.Lidas(), TModeloListaDeclaracoes::kPagina);
  EXPECT_TRUE(m.canFetchMore({}));
  l.show();
  // Scrolling the visible grid to the bottom, then letting events run, is what makes the model
  // read more rows.
  l.Grade()->scrollToBottom();
  QCoreApplication::processEvents();
  EXPECT_GT(m.Lidas(), TModeloListaDeclaracoes::kPagina);
  // Garante takes a row index: row 249 is the 250th and last, so it succeeds and nothing is left
  // to fetch.
  EXPECT_TRUE(m.Garante(249));
  EXPECT_EQ(m.Lidas(), 250);
  EXPECT_FALSE(m.canFetchMore({}));
  // 100000000 + 249 = 100000249, which shows formatted as 100.000.249.
  EXPECT_EQ(m.LinhaEm(249).cpfCnpj.left(11), QStringLiteral("100.000.249"));
}

TEST_F(DeclarationList, IncrementalSearchPersonThenCompanyThenFormattedNumber) {
  GravaLinhas({SqlLinha("1", QStringLiteral("111444777"), "2013", QStringLiteral("P1")),  // row 0
               SqlLinha("1", QStringLiteral("123456789"), "2013", QStringLiteral("P2")),  // row 1
               SqlLinha("1", QStringLiteral("129000000"), "2013", QStringLiteral("P3")),  // row 2
               SqlLinha("2", QStringLiteral("114447770001"), "2013", QStringLiteral("E1")),  // row 3
               SqlLinha("2", QStringLiteral("334455660001"), "2013", QStringLiteral("E2"))});  // row 4
  TListaDeclaracoes& l = Lista(Modo::Abrir);
  // The cursor starts on the first row.
  EXPECT_EQ(l.LinhaAtual(), 0);
  // Feeds the keys one by one into the buffer, runs a single search, and returns the row the
  // cursor landed on.
  const auto busca = [&](const QString& teclas) {
    for (QChar c : teclas) l.RegistraTecla(c);
    l.BuscaIncremental();
    return l.LinhaAtual();
  };
  // "12" from row 0 finds row 1 (123456789).
  EXPECT_EQ(busca(QStringLiteral("12")), 1);
  // The same keys again find the next match after the current row: row 2 (129000000).
  EXPECT_EQ(busca(QStringLiteral("12")), 2);
  // No person after the current row: the companies.
  EXPECT_EQ(busca(QStringLiteral("33")), 4);
  // Nothing after it by the base: the formatted number from the first row.
  EXPECT_EQ(busca(QStringLiteral("11.")), 3);
  // Nothing matches: the cursor stays on row 3.
  EXPECT_EQ(busca(QStringLiteral("999")), 3);
  EXPECT_TRUE(l.Buffer().isEmpty());

  // The timer waits for the keys to stop.
  l.RegistraTecla(u'1');
  // A timer tick right after a key leaves the buffer untouched.
  l.Timer1Timer();
  EXPECT_EQ(l.Buffer(), QStringLiteral("1"));
  // Waits up to 3000 ms for the real timer to empty the buffer.
  EXPECT_TRUE(QTest::qWaitFor([&] { return l.Buffer().isEmpty(); }, 3000));
}

TEST_F(DeclarationList, MarksInTheOrderTheyWereMadeAndFilteringClearsThem) {
  GravaLinhas({SqlLinha("1", QStringLiteral("111444777"), "2013", QStringLiteral("A")),
               SqlLinha("1", QStringLiteral("123456789"), "2013", QStringLiteral("B")),
               SqlLinha("1", QStringLiteral("529982247"), "2013", QStringLiteral("C")),
               SqlLinha("1", QStringLiteral("987654321"), "2013", QStringLiteral("D"))});
  TListaDeclaracoes& l = Lista(Modo::Excluir);
  QSignalSpy marcas(&l, &TListaDeclaracoes::MarcasMudaram);
  TModeloListaDeclaracoes& m = l.Modelo();
  l.show();
  QCoreApplication::processEvents();
  // Clicks the centre of the row's first cell in the grid viewport, so marking goes through the
  // real mouse handling.
  const auto clica = [&](int linha, Qt::KeyboardModifiers teclas = Qt::NoModifier) {
    const QRect r = l.Grade()->visualRect(m.index(linha, 0));
    QTest::mouseClick(l.Grade()->viewport(), Qt::LeftButton, teclas, r.center());
  };
  clica(2);
  clica(0);
  // Row 2 then row 0 gives two marks, kept in click order: C first, then A.
  ASSERT_EQ(m.Marcas().size(), 2);
  EXPECT_EQ(m.LinhaDaChave(m.Marcas()[0])->nome, QStringLiteral("C"));
  EXPECT_EQ(m.LinhaDaChave(m.Marcas()[1])->nome, QStringLiteral("A"));
  // MarcasMudaram carries the current number of marks.
  EXPECT_EQ(marcas.last().at(0).toInt(), 2);
  // Clicking a marked row again unmarks it.
  clica(2);
  EXPECT_EQ(m.Marcas().size(), 1);
  // Shift marks from the row clicked last to this one.
  clica(3, Qt::ShiftModifier);
  // The last click was on row 2, so shift on row 3 marks rows 2 and 3 in addition to A: three
  // marks.
  EXPECT_EQ(m.Marcas().size(), 3);
  l.edtNome()->setText(QStringLiteral("A"));
  // Changing the name filter clears every mark and signals zero.
  EXPECT_TRUE(m.Marcas().isEmpty());
  EXPECT_EQ(marcas.last().at(0).toInt(), 0);
}

}  // namespace

}  // namespace t_lista_declaracoes_testes
