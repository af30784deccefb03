/*
 * Tests the beneficiary collection of a declaration against rows the fixture writes straight into
 * the declaration's database. Lines go to TOLV_ITENS, accumulated-income items go to RRA_ITEM, and
 * names go through the INCLUI_ATU_BENEFICIARIO procedure, each write committed on a connection of
 * the fixture's own. The collection then reads these rows back through a TBeneficiarioTolv.
 * Percorre walks the collection forward and backward, and each test compares the result with Benef
 * lists sorted by kind, then number. Colecao switches list mode off before browsing, and the
 * list-mode test switches it on explicitly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

#include "nucleo/DeclaracaoTeste.h"
#include "nucleo/colecoes/TColecaoBeneficiario.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Procedimento.h"
#include "plataforma/bd/Transacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_colecao_beneficiario_testes {

namespace {

using namespace declaracao_teste;

// A beneficiary as the collection gives it: kind, number without check digits, name.
struct Benef {
  QString tipo;
  QString base;
  QString nome;
  // Orders by kind, then number, and ignores the name. Kind "1" sorts before "2", so persons come
  // before companies. Numbers are zero-padded to a fixed width, so string order within a kind
  // matches numeric order.
  bool operator<(const Benef& o) const { return std::tie(tipo, base) < std::tie(o.tipo, o.base); }
  // Equality includes the name, so a beneficiary read back with the wrong name fails the
  // comparison.
  bool operator==(const Benef& o) const { return tipo == o.tipo && base == o.base && nome == o.nome; }
};

// Lets gtest print a Benef in failure messages as kind/number/name.
void PrintTo(const Benef& b, std::ostream* os) {
  *os << b.tipo.toStdString() << '/' << b.base.toStdString() << '/' << b.nome.toStdString();
}

// A name of letters only, different for every number.
QString Nome(const QString& base) {
  QString letras;
  // Maps each digit 0 to 9 onto A to J, so distinct digit strings give distinct names. For
  // example, "100000037" gives "BAAAAAADH". It assumes the base holds only digits.
  for (QChar c : base) letras += QChar(u'A' + (c.unicode() - u'0'));
  return QStringLiteral("Nome ") + letras;
}

Benef Pessoa(int base) {
  // Persons take nine digits: Pessoa(1) gives "000000001".
  const QString b = QString::number(base).rightJustified(9, u'0');
  return {QStringLiteral("1"), b, Nome(b)};
}

Benef Empresa(qint64 base) {
  // Companies take twelve digits: Empresa(1) gives "000000000001".
  const QString b = QString::number(base).rightJustified(12, u'0');
  return {QStringLiteral("2"), b, Nome(b)};
}

Benef Lido(const TContribuinte& b) {
  // Turns what the collection loaded back into a Benef, with the kind as a decimal string, so it
  // compares against the expected values.
  return {QString::number(b.GetTipo()), b.GetBase(), b.GetNome().GetValor()};
}

class BeneficiaryCollection : public ComDeclaracao {
 protected:
  // Stores lines (one per code given) and accumulated-income items straight into their tables,
  // through a connection of the test's own.
  void Insere(const std::vector<Benef>& linhas, const std::vector<Benef>& rra = {},
              const QStringList& codigos = {QStringLiteral("0561")}) {
    // Commits on a separate connection before the collection reads, so the rows are not pending in
    // an open transaction.
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    bd::Consulta linha(t, QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, "
                                         "E_NR_PF_PJ, NM_NM_EMPR) VALUES (:K, 1, :C, :T, :N, :NOME)"));
    for (const Benef& b : linhas) {
      for (const QString& codigo : codigos) {
        // m_chave keeps growing across both inserts and every call within a test, so keys never
        // repeat. Each code gives a separate row, so a beneficiary with two codes has two rows.
        linha.param(QStringLiteral("K"), ++m_chave);
        linha.param(QStringLiteral("C"), codigo);
        linha.param(QStringLiteral("T"), b.tipo);
        linha.param(QStringLiteral("N"), b.base);
        linha.param(QStringLiteral("NOME"), b.nome);
        linha.executa();
      }
    }
    bd::Consulta item(t, QStringLiteral("INSERT INTO RRA_ITEM (RRA_ITEM_ID, IN_TIPO_RRA, IN_PF_PJ, NR_PF_PJ) "
                                        "VALUES (:K, '1', :T, :N)"));
    // Items are inserted without a name, and their names are written afterwards through the
    // procedure.
    bd::Procedimento nome(t, QStringLiteral("INCLUI_ATU_BENEFICIARIO"));
    for (const Benef& b : rra) {
      item.param(QStringLiteral("K"), ++m_chave);
      item.param(QStringLiteral("T"), b.tipo);
      item.param(QStringLiteral("N"), b.base);
      item.executa();
      NomeDe(nome, b);
    }
    t.commit();
  }

  // Keeps a name without any line or item, as the health plans do.
  void SoNome(const Benef& b) {
    bd::Conexao c(ArquivoBanco());
    c.conecta();
    bd::Transacao t(c);
    bd::Procedimento nome(t, QStringLiteral("INCLUI_ATU_BENEFICIARIO"));
    NomeDe(nome, b);
    t.commit();
  }

  // Binds kind, number and name, then executes. The same procedure object can be reused for
  // several beneficiaries.
  static void NomeDe(bd::Procedimento& nome, const Benef& b) {
    nome.param(QStringLiteral("IN_PF_PJ"), b.tipo);
    nome.param(QStringLiteral("NR_PF_PJ"), b.base);
    nome.param(QStringLiteral("NM_NM_EMPR"), b.nome);
    nome.executa();
  }

  TColecaoBeneficiario& Colecao() {
    TColecaoBeneficiario& colecao = m_tolv.GetColecaoBeneficiario();
    // List mode off selects the windowed browsing that Percorre checks; the list-mode test turns
    // it on itself.
    colecao.SetModoLista(false);
    return colecao;
  }

  // Every beneficiary from the first on, then from the last back; no window holds more than
  // about a hundred rows.
  std::pair<std::vector<Benef>, std::vector<Benef>> Percorre(TColecaoBeneficiario& colecao) {
    TBeneficiarioTolv b(&m_tolv);
    std::vector<Benef> adiante, atras;
    // CarregaPrimeiro returns true when there is nothing to load, and then both vectors stay
    // empty.
    if (colecao.CarregaPrimeiro(b)) return {};
    adiante.push_back(Lido(b));
    while (true) {
      // Loads first and checks NoFim afterwards, so the call that runs past the end is not
      // recorded. Every step checks that the current window holds at most 100 rows.
      colecao.CarregaProximo(b);
      EXPECT_LE(colecao.GetConsultaAtual()->quantidade(), 100);
      if (colecao.NoFim()) break;
      adiante.push_back(Lido(b));
    }
    colecao.CarregaUltimo(b);
    atras.push_back(Lido(b));
    while (true) {
      colecao.CarregaAnterior(b);
      EXPECT_LE(colecao.GetConsultaAtual()->quantidade(), 100);
      if (colecao.NoInicio()) break;
      atras.push_back(Lido(b));
    }
    // Reversed so that both walks are in ascending order and compare against the same list.
    std::reverse(atras.begin(), atras.end());
    return {adiante, atras};
  }

  int m_chave = 0;
};

// On an empty declaration, loading clears the number and name already set on the beneficiary, both
// ends report true and the count is zero.
TEST_F(BeneficiaryCollection, AnEmptyDeclarationClearsTheBeneficiary) {
  TColecaoBeneficiario& colecao = Colecao();
  TBeneficiarioTolv b(&m_tolv);
  b.SetNi(QStringLiteral("12345678909"));
  b.GetNome().SetValor(QStringLiteral("Ana Souza"));
  EXPECT_TRUE(colecao.CarregaPrimeiro(b));
  EXPECT_TRUE(b.GetNiDigitos().isEmpty());
  EXPECT_TRUE(b.GetNome().GetValor().isEmpty());
  EXPECT_TRUE(colecao.NoInicio());
  EXPECT_TRUE(colecao.NoFim());
  EXPECT_EQ(colecao.GetTotalAtual(), 0);
  EXPECT_TRUE(colecao.CarregaUltimo(b));
  EXPECT_TRUE(colecao.PrimeiroRra(b));
  EXPECT_TRUE(colecao.GetNiLimite(true).isEmpty());
  EXPECT_TRUE(colecao.GetNiLimite(false).isEmpty());
}

TEST_F(BeneficiaryCollection, WalksTheLinesBeneficiariesBothWaysAcrossWindows) {
  std::vector<Benef> linhas;
  // Persons are spaced 37 apart and companies 1000 apart. This gives 255 beneficiaries, more than
  // two windows of 100 rows.
  for (int i = 0; i < 230; ++i) linhas.push_back(Pessoa(100000000 + 37 * i));
  for (int i = 0; i < 25; ++i) linhas.push_back(Empresa(110000000000LL + 1000 * i));
  std::vector<Benef> esperado = linhas;
  std::sort(esperado.begin(), esperado.end());
  // The fixed seed makes the insertion order differ from the expected order while repeating the
  // same way on every run.
  std::shuffle(linhas.begin(), linhas.end(), std::mt19937(7));
  // Two codes for every beneficiary: each still comes once.
  Insere(linhas, {Pessoa(100000001)}, {QStringLiteral("0561"), QStringLiteral("0588")});
  // A name with no line is not expected in either walk.
  SoNome(Pessoa(100000002));

  TColecaoBeneficiario& colecao = Colecao();
  const auto [adiante, atras] = Percorre(colecao);
  EXPECT_EQ(adiante, esperado);
  EXPECT_EQ(atras, esperado);
  // The count covers the numbers of the lines and of the accumulated-income items.
  EXPECT_EQ(colecao.GetTotalAtual(), 256);
}

// A found Busca returns true and leaves the cursor mid-collection, so CarregaProximo continues
// from the stored neighbour.
TEST_F(BeneficiaryCollection, SearchLoadsAStoredBeneficiaryAndGoesOnFromIt) {
  Insere({Pessoa(123123123), Pessoa(234234234), Pessoa(345345345)}, {Pessoa(150000000)});
  TColecaoBeneficiario& colecao = Colecao();

  TBeneficiarioTolv b(&m_tolv);
  b.SetNiPelaBase(QStringLiteral("234234234"));
  EXPECT_TRUE(colecao.Busca(b));
  EXPECT_EQ(Lido(b), Pessoa(234234234));
  EXPECT_FALSE(colecao.NoInicio());
  colecao.CarregaProximo(b);
  EXPECT_EQ(Lido(b), Pessoa(345345345));

  // Not stored (or known only from accumulated income): the name goes, the number stays.
  for (int base : {456456456, 150000000}) {
    b.SetNiPelaBase(QString::number(base));
    b.GetNome().SetValor(QStringLiteral("Ana Souza"));
    EXPECT_FALSE(colecao.Busca(b));
    EXPECT_EQ(b.GetBase(), QString::number(base));
    EXPECT_TRUE(b.GetNome().GetValor().isEmpty());
  }
  // The question of income is about the number asked for.
  EXPECT_TRUE(colecao.PossuiRendimentos());
  // After a search for a number with no rows, PossuiRendimentos turns false. Just before, it was
  // true for the item-only number 150000000.
  b.SetNiPelaBase(QStringLiteral("456456456"));
  colecao.Busca(b);
  EXPECT_FALSE(colecao.PossuiRendimentos());
}

// 150 rows span two windows. Positioning at 120 and stepping both ways checks the cursor around
// that row.
TEST_F(BeneficiaryCollection, PositioningPutsTheCursorOnTheBeneficiary) {
  std::vector<Benef> linhas;
  for (int i = 1; i <= 150; ++i) linhas.push_back(Pessoa(100000000 + i));
  Insere(linhas);
  TColecaoBeneficiario& colecao = Colecao();
  TBeneficiarioTolv b(&m_tolv);
  colecao.CarregaPrimeiro(b);

  b.SetNiPelaBase(QStringLiteral("100000120"));
  EXPECT_TRUE(colecao.Posiciona(b));
  EXPECT_EQ(Lido(b), Pessoa(100000120));
  colecao.CarregaProximo(b);
  EXPECT_EQ(Lido(b), Pessoa(100000121));
  colecao.CarregaAnterior(b);
  colecao.CarregaAnterior(b);
  EXPECT_EQ(Lido(b), Pessoa(100000119));

  // Not stored: the number gets its check digits and the name stays.
  TBeneficiarioTolv outro(&m_tolv);
  // The number is set without check digits; a failed Posiciona gives it check digits "00" and
  // keeps the typed name.
  outro.SetNiComErro(QStringLiteral("987654321"));
  outro.GetNome().SetValor(QStringLiteral("Fulano de Tal"));
  EXPECT_FALSE(colecao.Posiciona(outro));
  EXPECT_EQ(outro.GetNiDigitos(), QStringLiteral("98765432100"));
  EXPECT_EQ(outro.GetNome().GetValor(), u"Fulano de Tal");
}

TEST_F(BeneficiaryCollection, TheCombinedOrderTakesInAccumulatedIncome) {
  std::vector<Benef> linhas, rra;
  // There are 80 even numbers from lines and 70 odd numbers from items. Pessoa(200000000) is in
  // both, and the company is added, so the combined order holds 80 + 1 + 70 = 151 beneficiaries.
  for (int i = 0; i < 80; ++i) linhas.push_back(Pessoa(200000000 + 2 * i));
  for (int i = 0; i < 70; ++i) rra.push_back(Pessoa(200000001 + 2 * i));
  rra.push_back(Pessoa(200000000));  // also a beneficiary of lines
  linhas.push_back(Empresa(123456780001LL));
  Insere(linhas, rra);
  SoNome(Pessoa(300000000));
  std::vector<Benef> esperado = linhas;
  // The final rra entry is left out because it duplicates a line beneficiary.
  esperado.insert(esperado.end(), rra.begin(), rra.end() - 1);
  std::sort(esperado.begin(), esperado.end());

  TColecaoBeneficiario& colecao = Colecao();
  TBeneficiarioTolv b(&m_tolv);
  std::vector<Benef> adiante;
  // PrimeiroRra, like CarregaPrimeiro, returns false when it did load someone.
  EXPECT_FALSE(colecao.PrimeiroRra(b));
  adiante.push_back(Lido(b));
  for (colecao.ProximoRra(b); !colecao.NoFim(); colecao.ProximoRra(b)) adiante.push_back(Lido(b));
  EXPECT_EQ(adiante, esperado);

  std::vector<Benef> atras;
  colecao.UltimoRra(b);
  atras.push_back(Lido(b));
  for (colecao.AnteriorRra(b); !colecao.NoInicio(); colecao.AnteriorRra(b)) {
    EXPECT_LE(colecao.GetConsultaAtual()->quantidade(), 100);
    atras.push_back(Lido(b));
  }
  std::reverse(atras.begin(), atras.end());
  EXPECT_EQ(atras, esperado);

  EXPECT_EQ(colecao.Reconta(), int(esperado.size()));
  // The limits are the lowest person and the highest number overall. The company is highest
  // because kind "2" sorts after every person.
  EXPECT_EQ(colecao.GetNiLimite(true), u"200000000");
  EXPECT_EQ(colecao.GetNiLimite(false), u"123456780001");

  // From a typed number: the beneficiary itself when it exists, else the next one.
  b.SetNiPelaBase(QStringLiteral("200000003"));
  colecao.LocalizaRra(b);
  EXPECT_EQ(Lido(b), Pessoa(200000003));
  EXPECT_TRUE(colecao.PossuiRendimentos());
  // 250000000 is above every stored person (at most 200000158), so the next one is the company.
  // The name-only 300000000 is not part of the order.
  b.SetNiPelaBase(QStringLiteral("250000000"));
  colecao.LocalizaRra(b);
  EXPECT_EQ(Lido(b), Empresa(123456780001LL));
  // Sets the number on the collection's own current beneficiary; PossuiRendimentos then answers
  // for that number.
  colecao.GetBeneficiarioAtual().SetNiPelaBase(QStringLiteral("300000000"));
  EXPECT_FALSE(colecao.PossuiRendimentos());  // a name without income
}

TEST_F(BeneficiaryCollection, LocatingTheLowestNumberStartsBelowIt) {
  Insere({Pessoa(1), Pessoa(5)});
  TColecaoBeneficiario& colecao = Colecao();
  TBeneficiarioTolv b(&m_tolv);
  // The lowest stored number must be landed on itself, not skipped by starting after it.
  b.SetNiPelaBaseComErro(QStringLiteral("000000001"));
  colecao.LocalizaRra(b);
  EXPECT_EQ(Lido(b), Pessoa(1));
  colecao.ProximoRra(b);
  EXPECT_EQ(Lido(b), Pessoa(5));
}

// In list mode, the number order puts persons before the company, and the name order is "Aaa" <
// "Abel" < "Bruna". The item-only 500000000 is not expected in either list.
TEST_F(BeneficiaryCollection, ListModeReadsEveryBeneficiaryByNumberOrByName) {
  const Benef ze{QStringLiteral("1"), QStringLiteral("900000000"), QStringLiteral("Abel Zuma")};
  const Benef ana{QStringLiteral("1"), QStringLiteral("100000000"), QStringLiteral("Bruna Lima")};
  const Benef firma{QStringLiteral("2"), QStringLiteral("100000000001"), QStringLiteral("Aaa Comercio Ltda")};
  Insere({ze, ana, firma}, {Pessoa(500000000)});

  TColecaoBeneficiario& colecao = m_tolv.GetColecaoBeneficiario();
  for (const auto& [ordem, esperado] : {std::pair{TColecaoBeneficiario::kPorNumero, std::vector{ana, ze, firma}},
                                        std::pair{TColecaoBeneficiario::kPorNome, std::vector{firma, ze, ana}}}) {
    colecao.SetOrdem(ordem);
    colecao.SetModoLista(true);
    TBeneficiarioTolv b(&m_tolv);
    std::vector<Benef> lidos;
    colecao.CarregaPrimeiro(b);
    lidos.push_back(Lido(b));
    for (colecao.CarregaProximo(b); !colecao.NoFim(); colecao.CarregaProximo(b)) lidos.push_back(Lido(b));
    EXPECT_EQ(lidos, esperado);
  }
}

TEST_F(BeneficiaryCollection, BadStoredValuesAreListedAndStillLoaded) {
  // The name holds a character the check rejects, and the number has no check digits. Loading must
  // not throw, and it keeps the name, computes digits "09" and records at least one error.
  Insere({Benef{QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("J@ao")}});
  TErros erros;
  m_tolv.SetErros(&erros);
  TColecaoBeneficiario& colecao = Colecao();
  TBeneficiarioTolv b(&m_tolv);
  EXPECT_NO_THROW(colecao.CarregaPrimeiro(b));
  EXPECT_EQ(b.GetNome().GetValor(), u"J@ao");
  EXPECT_EQ(b.GetNiDigitos(), QStringLiteral("12345678909"));
  EXPECT_GE(erros.GetQuantidade(), 1);
  // Unsets the error sink so the declaration does not keep a pointer to the local erros after the
  // test.
  m_tolv.SetErros(nullptr);
}

TEST_F(BeneficiaryCollection, TheDeclarationKeepsOneCollection) {
  Insere({Pessoa(123456789)});
  TColecaoBeneficiario& primeira = m_tolv.GetColecaoBeneficiario();
  // Each call returns the same object.
  EXPECT_EQ(&primeira, &m_tolv.GetColecaoBeneficiario());
  primeira.SetModoLista(false);
  TBeneficiarioTolv b(&m_tolv);
  EXPECT_FALSE(primeira.CarregaPrimeiro(b));
  EXPECT_EQ(Lido(b), Pessoa(123456789));
  // Freed with the declaration's other collections; the next one starts afresh.
  m_tolv.LiberaItens();
  TColecaoBeneficiario& segunda = m_tolv.GetColecaoBeneficiario();
  // LiberaItens replaces the collection, and a new one needs list mode switched off again.
  segunda.SetModoLista(false);
  // b still holds 123456789 from the first collection.
  EXPECT_TRUE(segunda.Busca(b));
}

// What the writers of lines and names rely on in the declaration's database.
TEST_F(BeneficiaryCollection, NamesFollowTheLinesAndAreNeverEmptied) {
  Insere({Benef{QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("José Ávila")}},
         {Benef{QStringLiteral("1"), QStringLiteral("222222222"), QString()}});
  bd::Conexao c(ArquivoBanco());
  c.conecta();
  bd::Transacao t(c);
  // Returns the stored name and its NM_NM_EMPR_CV form, or an empty list when there is no row for
  // that number.
  auto nome = [&t](const char* numero) {
    bd::Consulta q(t, QStringLiteral("SELECT NM_NM_EMPR, NM_NM_EMPR_CV FROM BENEFICIARIOS WHERE IN_PF_PJ = '1' AND "
                                     "NR_PF_PJ = :N"));
    q.param(QStringLiteral("N"), QString::fromLatin1(numero));
    q.abre();
    if (q.vazia()) return QStringList{};
    return QStringList{q.campo(1).texto(), q.campo(2).texto()};
  };
  // The second column is the name uppercased with the accents removed.
  EXPECT_EQ(nome("123456789"), (QStringList{QStringLiteral("José Ávila"), QStringLiteral("JOSE AVILA")}));
  // An item of accumulated income without a name still has its row.
  EXPECT_EQ(nome("222222222"), (QStringList{QString(), QString()}));

  // Renaming the line changes the beneficiary row and its converted form.
  bd::Consulta renomeia(t, QStringLiteral("UPDATE TOLV_ITENS SET NM_NM_EMPR = :NOME"));
  renomeia.param(QStringLiteral("NOME"), QStringLiteral("Ana Cecília Luz"));
  renomeia.executa();
  EXPECT_EQ(nome("123456789"), (QStringList{QStringLiteral("Ana Cecília Luz"), QStringLiteral("ANA CECILIA LUZ")}));

  bd::Procedimento escreve(t, QStringLiteral("INCLUI_ATU_BENEFICIARIO"));
  // A blank name sent through the procedure leaves the stored name as it was.
  NomeDe(escreve, Benef{QStringLiteral("1"), QStringLiteral("123456789"), QStringLiteral("  ")});
  EXPECT_EQ(nome("123456789").value(0), u"Ana Cecília Luz");

  // A number whose lines are gone keeps its name but is no longer browsed.
  bd::Consulta apaga(t, QStringLiteral("DELETE FROM TOLV_ITENS"));
  apaga.executa();
  t.commit();
  EXPECT_EQ(nome("123456789").value(0), u"Ana Cecília Luz");
  TBeneficiarioTolv b(&m_tolv);
  // Called to switch list mode off on the same collection before loading.
  Colecao();
  EXPECT_FALSE(m_tolv.GetColecaoBeneficiario().CarregaPrimeiro(b));  // the accumulated-income item counts
  EXPECT_TRUE(b.GetNiDigitos().isEmpty());
}

}  // namespace

}  // namespace t_colecao_beneficiario_testes
