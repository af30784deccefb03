/*
 * Tests the search for accumulated-income items. ConsultaPesquisaRra turns a CriterioPesquisaRra
 * into a SQL condition with parameters, runs it on the declaration database and is read in
 * batches. TfrmPesquisarRra puts the same search in a dialog and reports the chosen item through a
 * callback. The ComItensRra fixture stores four items and keeps their ids in kItens order, so each
 * row read back is traced to its item by id. The parameter cases try each criterion field alone,
 * and the plain tests cover prefix cutting, rejection of bad numbers and the passing of typed text
 * as parameters.
 */
#include <QComboBox>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "SecoesTeste.h"
#include "controles/TTolvButton.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/ConsultaPesquisaRra.h"
#include "secoes/gui/TfrmPesquisarRra.h"
#include "secoes/TzuqRra.h"
#include "secoes/TzuqRraDAO.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace pesquisa_rra_testes {

namespace {

using C = CriterioPesquisaRra;

// Each helper appends the computed check digits to a base, so the numbers stored by the fixture
// are valid.
QString Cpf(const char* base) { return QString::fromLatin1(base) + TCpf::CalculaDVCpf(QString::fromLatin1(base)); }
QString Cnpj(const char* base) { return QString::fromLatin1(base) + TCnpj::CalculaDVCnpj(QString::fromLatin1(base)); }

// The stored items, by name: the declarant's JOSE, ANA and JOSEFA, the court's JOSE.
struct Item {
  const char* nome;
  // tipo is passed to the TzuqRra constructor. The cases show that tipo 1 items are found with
  // modo 0 and tipo 2 items with modo 1.
  uint8_t tipo;
  const char* cpf;       // base
  const char* processo;  // "" none
  const char* advogado;  // base of 9 (CPF) or 12 (CNPJ) digits, "" none
  const char* nomeAdvogado;
};
// The two JOSE DA SILVA items share a CPF and differ only in tipo, which is why results are keyed
// as "nome/tipo".
const Item kItens[] = {
    {"JOSE DA SILVA", 1, "111222333", "ABC12345", "444555666", "MARIA SOUZA"},
    {"ANA MARIA SILVA", 1, "111222444", "", "112223330001", "SOUZA E REIS ADVOGADOS"},
    {"JOSEFA D'AVILA", 1, "555666777", "98765", "", ""},
    {"JOSE DA SILVA", 2, "111222333", "00012345620135010001", "112223330001", "SOUZA E REIS ADVOGADOS"},
};

struct Caso {
  const char* nome;
  C criterio;
  std::vector<const char*> achados;  // "nome/tipo" in key order
};
// Makes gtest print a failing case by its name.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// Only modo is set, and every other field keeps its default. Each Por* helper then fills one field
// and its matching mode, so every case exercises a single criterion.
C Criterio(int modo) {
  C c;
  c.modo = modo;
  return c;
}
C PorCpf(int modo, QString cpf, C::Ni como) {
  C c = Criterio(modo);
  c.cpf = std::move(cpf);
  c.criterioCpf = como;
  return c;
}
C PorNome(int modo, const char* nome, C::Nome como) {
  C c = Criterio(modo);
  c.nome = QString::fromUtf8(nome);
  c.criterioNome = como;
  return c;
}
C PorProcesso(int modo, const char* processo) {
  C c = Criterio(modo);
  c.processo = QString::fromLatin1(processo);
  return c;
}
C PorAdvogado(int modo, QString ni, C::Ni como) {
  C c = Criterio(modo);
  c.niAdvogado = std::move(ni);
  c.criterioNiAdvogado = como;
  return c;
}
C PorNomeAdvogado(int modo, const char* nome, C::Nome como) {
  C c = Criterio(modo);
  c.nomeAdvogado = QString::fromUtf8(nome);
  c.criterioNomeAdvogado = como;
  return c;
}

class ComItensRra : public secoes_teste::ComDeclaracaoAberta {
 protected:
  void SetUp() override {
    ComDeclaracaoAberta::SetUp();
    for (const Item& i : kItens) {
      TzuqRra item(&m_tolv, i.tipo);
      item.GetBeneficiario().SetNi(Cpf(i.cpf));
      // Stored as given: the search must cope with whatever names the table holds.
      item.GetBeneficiario().GetNome().SetNomeComErro(QString::fromUtf8(i.nome));
      // The empty-string test leaves the process unset for items that have none.
      if (*i.processo) item.GetProcesso().SetValor(QString::fromLatin1(i.processo));
      if (*i.advogado) {
        const QString base = QString::fromLatin1(i.advogado);
        // A 9-digit base becomes a CPF, and any other length, here 12, becomes a CNPJ.
        item.GetAdvogado().SetNi(base.size() == 9 ? Cpf(i.advogado) : Cnpj(i.advogado));
        item.GetAdvogado().GetNome().SetValor(QString::fromUtf8(i.nomeAdvogado));
      }
      // Each item gets an income of 10 before Salva is called.
      item.GetValores().GetRendimento(1).SetValorMonetario(Valor::deTexto(QStringLiteral("10")));
      TzuqRraDAO::DaDeclaracao(m_tolv).Salva(item);
      // ids keeps kItens order, and the tests below rely on this to find an item by its position.
      ids.push_back(item.GetId());
    }
  }
  std::vector<int> ids;
};

class AccumulatedIncomeSearchCriteria : public ComItensRra, public testing::WithParamInterface<Caso> {};

TEST_P(AccumulatedIncomeSearchCriteria, FindsTheExpectedItems) {
  ConsultaPesquisaRra consulta(*TColecao::GetBancoDeclaracao());
  consulta.Executa(GetParam().criterio);
  std::vector<LinhaPesquisaRra> linhas;
  // Le is called with 2 as its batch size until it returns false. The loop body is empty, so every
  // result has to arrive in linhas through those calls.
  while (consulta.Le(2, linhas)) {
  }
  QStringList achados;
  for (const LinhaPesquisaRra& l : linhas) {
    // A row whose id is not one of the stored ids fails the test. Otherwise its position in ids
    // picks its kItens entry.
    const auto it = std::find(ids.begin(), ids.end(), l.id);
    ASSERT_NE(it, ids.end());
    const Item& item = kItens[it - ids.begin()];
    achados << QString::fromUtf8(item.nome) + u'/' + QString::number(item.tipo);
    EXPECT_EQ(l.nome, QString::fromUtf8(item.nome));
    // The CPF column comes back formatted, not as bare digits.
    EXPECT_EQ(l.cpf, TNiContribuinte::FormataNi(Cpf(item.cpf)));
  }
  QStringList esperados;
  for (const char* a : GetParam().achados) esperados << QString::fromUtf8(a);
  EXPECT_EQ(achados, esperados);
}

// In "CpfBeginningWhole" the formatted full CPF is cut to its first nine digits, 111222444, so ANA
// is found and JOSE, with 111222333, is not. "NameBeginning" shows that names ignore case here,
// since "Jose" finds JOSE and JOSEFA. "PersonsOnlyIgnoresTheNumber" finds the person lawyer even
// though "999" begins no number.
INSTANTIATE_TEST_SUITE_P(
    Cases, AccumulatedIncomeSearchCriteria,
    testing::Values(
        Caso{"NoCriteriaAllOfTheKind", Criterio(0), {"JOSE DA SILVA/1", "ANA MARIA SILVA/1", "JOSEFA D'AVILA/1"}},
        Caso{"NoCriteriaOfTheCourt", Criterio(1), {"JOSE DA SILVA/2"}},
        Caso{"WholeCpfFormatted", PorCpf(0, TNiContribuinte::FormataNi(Cpf("111222333")), C::Completo),
             {"JOSE DA SILVA/1"}},
        Caso{"CpfBeginning", PorCpf(0, QStringLiteral("111.222"), C::ParteInicialCpf),
             {"JOSE DA SILVA/1", "ANA MARIA SILVA/1"}},
        // A whole formatted CPF as a start: its first nine digits.
        Caso{"CpfBeginningWhole", PorCpf(0, TNiContribuinte::FormataNi(Cpf("111222444")), C::ParteInicialCpf),
             {"ANA MARIA SILVA/1"}},
        Caso{"ExactName", PorNome(0, "jose da silva", C::ExatamenteIgual), {"JOSE DA SILVA/1"}},
        Caso{"NameBeginning", PorNome(0, "Jose", C::ParteInicial), {"JOSE DA SILVA/1", "JOSEFA D'AVILA/1"}},
        // Each word anywhere, in any order.
        Caso{"AllWords", PorNome(0, "silva  maria", C::TodasAsPalavras), {"ANA MARIA SILVA/1"}},
        Caso{"AllWordsWithOneWord", PorNome(0, "SILVA", C::TodasAsPalavras), {"JOSE DA SILVA/1", "ANA MARIA SILVA/1"}},
        // The typed text is data, never SQL nor a pattern.
        Caso{"UnderscoreIsALetter", PorNome(0, "JOS_", C::ParteInicial), {}},
        Caso{"PercentIsALetter", PorNome(0, "%SILVA", C::TodasAsPalavras), {}},
        Caso{"Apostrophe", PorNome(0, "josefa d'a", C::ParteInicial), {"JOSEFA D'AVILA/1"}},
        Caso{"Injection", PorNome(0, "' OR '1'='1", C::ExatamenteIgual), {}},
        Caso{"ExactProcess", PorProcesso(0, "ABC12345"), {"JOSE DA SILVA/1"}},
        Caso{"ProcessWithoutBeginning", PorProcesso(0, "ABC"), {}},
        Caso{"WholeLawyer", PorAdvogado(1, Cnpj("112223330001"), C::Completo), {"JOSE DA SILVA/2"}},
        Caso{"LawyerCpfBeginning", PorAdvogado(0, QStringLiteral("444"), C::ParteInicialCpf), {"JOSE DA SILVA/1"}},
        Caso{"LawyerCnpjBeginning", PorAdvogado(0, QStringLiteral("11.222"), C::ParteInicialCnpj), {"ANA MARIA SILVA/1"}},
        // The start of a number is matched only against lawyers of that kind.
        Caso{"LawyerBeginningOfAnotherKind", PorAdvogado(0, QStringLiteral("444"), C::ParteInicialCnpj), {}},
        Caso{"CompaniesOnly", PorAdvogado(0, QString(), C::SomentePJ), {"ANA MARIA SILVA/1"}},
        Caso{"PersonsOnlyIgnoresTheNumber", PorAdvogado(0, QStringLiteral("999"), C::SomentePF), {"JOSE DA SILVA/1"}},
        Caso{"LawyersName", PorNomeAdvogado(0, "reis souza", C::TodasAsPalavras), {"ANA MARIA SILVA/1"}},
        Caso{"LawyersNameBeginning", PorNomeAdvogado(0, "souza", C::ParteInicial), {"ANA MARIA SILVA/1"}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Punctuation is dropped and a whole number loses its check digits: a formatted CPF keeps 9 digits
// and a formatted CNPJ keeps 12. Short input such as "1112" passes through unchanged.
TEST(AccumulatedIncomeSearchCriterion, NumberPrefixCutsTheCheckDigits) {
  EXPECT_EQ(ConsultaPesquisaRra::PreparaPrefixoNi(QStringLiteral("111.222.333-96")), u"111222333");
  EXPECT_EQ(ConsultaPesquisaRra::PreparaPrefixoNi(QStringLiteral("11.222.333/0001-81")), u"112223330001");
  EXPECT_EQ(ConsultaPesquisaRra::PreparaPrefixoNi(QStringLiteral("1112")), u"1112");
}

// A complete CPF with wrong check digits makes MontaCriterio throw a TErro with a nonzero code,
// and FAIL catches the case where nothing is thrown.
TEST(AccumulatedIncomeSearchCriterion, InvalidCompleteNumberRaisesItsMessage) {
  try {
    ConsultaPesquisaRra::MontaCriterio(PorCpf(0, QStringLiteral("12345678900"), C::Completo));
    FAIL();
  } catch (const TErro& e) {
    EXPECT_NE(e.Codigo(), 0);
  }
}

// "A'B C" splits into two words, and with the kind and the process that makes four parameters.
// Neither text appears in the SQL.
TEST(AccumulatedIncomeSearchCriterion, TextsGoAsParameters) {
  C c = PorNome(0, "A'B C", C::TodasAsPalavras);
  c.processo = QStringLiteral("X'Y");
  const auto condicao = ConsultaPesquisaRra::MontaCriterio(c);
  EXPECT_FALSE(condicao.texto.contains(QStringLiteral("A'B")));
  EXPECT_FALSE(condicao.texto.contains(QStringLiteral("X'Y")));
  EXPECT_EQ(condicao.parametros.size(), 4u);  // the type, two words, the process
}

TEST_F(ComItensRra, EndsItsReadWhereItsUserSays) {
  secoes_teste::ChecaFimDaLeitura<ConsultaPesquisaRra, LinhaPesquisaRra>(Criterio(0));
}

// The dialog, shown without blocking.
class SearchDialog : public ComItensRra {
 protected:
  // The callback collects each positioned id. The dialog is shown without blocking, so the test
  // can go on driving it.
  std::unique_ptr<TfrmPesquisarRra> Abre(int modo) {
    auto d = std::make_unique<TfrmPesquisarRra>(modo, [this](const QString& id) { posicionados << id; });
    d->show();
    return d;
  }
  // Widgets are looked up by object name, so these lookups break if a widget is renamed.
  QComboBox* caixa(TfrmPesquisarRra& d, const char* nome) { return d.findChild<QComboBox*>(QString::fromLatin1(nome)); }
  TTolvButton* botao(TfrmPesquisarRra& d, const char* nome) {
    return d.findChild<TTolvButton*>(QString::fromLatin1(nome));
  }
  QStringList posicionados;
};

TEST_F(SearchDialog, FoundTakesTheEditorToTheItemAndTheHistoryKeepsTheText) {
  auto d = Abre(0);
  EXPECT_EQ(d->windowTitle(), u"Pesquisar beneficiário de rendimentos recebidos acumuladamente");
  EXPECT_FALSE(botao(*d, "btnPosicionar")->isEnabled());
  caixa(*d, "cbbNome")->setEditText(QStringLiteral("ana"));
  botao(*d, "btnExecutar")->click();
  EXPECT_TRUE(m_caixa.chamadas().empty());
  ASSERT_EQ(d->QuantidadeLinhas(), 1);
  ASSERT_TRUE(botao(*d, "btnPosicionar")->isEnabled());
  botao(*d, "btnPosicionar")->click();
  // ids[1] is ANA MARIA SILVA, the only item matching "ana". The dialog stays open after
  // positioning.
  EXPECT_EQ(posicionados, QStringList{QString::number(ids[1])});
  EXPECT_TRUE(d->isVisible());
  // The searched name text is saved to the name search history.
  EXPECT_EQ(ConfiguracoesTolv::HistoricoPesquisa(ConfiguracoesTolv::kPesquisasNome), QStringList{"ana"});
  // Limpar empties the boxes and the choices return to their start.
  caixa(*d, "cbbCriterioNome")->setCurrentIndex(0);
  botao(*d, "btnLimpar")->click();
  EXPECT_TRUE(caixa(*d, "cbbNome")->currentText().isEmpty());
  EXPECT_EQ(caixa(*d, "cbbCriterioNome")->currentText(), u"Igual a parte inicial do Nome");
  EXPECT_FALSE(botao(*d, "btnPosicionar")->isEnabled());
}

TEST_F(SearchDialog, WithoutResultWarnsAndPositionStaysOff) {
  // Mode 1 searches court items, and ABC12345 belongs only to a declarant item, so the search
  // finds nothing.
  auto d = Abre(1);
  // Before any search, the process column carries the combined label.
  EXPECT_EQ(d->findChild<QTableView*>(QStringLiteral("gridResultado"))->model()->headerData(2, Qt::Horizontal),
            QVariant(QStringLiteral("Processo/Requerimento")));
  caixa(*d, "cbbProcesso")->setEditText(QStringLiteral("ABC12345"));
  botao(*d, "btnExecutar")->click();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, u"Nenhum registro encontrado para o critério de pesquisa informado");
  EXPECT_EQ(m_caixa.ultima().titulo, u"Aviso");
  EXPECT_FALSE(botao(*d, "btnPosicionar")->isEnabled());
  // Calling Posicionar directly while the button is off does not reach the callback.
  d->Posicionar();
  EXPECT_TRUE(posicionados.isEmpty());
  // The process column takes the label of the court's search.
  EXPECT_EQ(d->findChild<QTableView*>(QStringLiteral("gridResultado"))->model()->headerData(2, Qt::Horizontal),
            QVariant(QStringLiteral("Processo")));
}

TEST_F(SearchDialog, InvalidCompleteNumberShowsTheMessageAndDoesNotSearch) {
  auto d = Abre(0);
  // This CPF fails its check digits, so the dialog shows an "Erro" box and runs no search.
  caixa(*d, "cbbCPF")->setEditText(QStringLiteral("123.456.789-00"));
  botao(*d, "btnExecutar")->click();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, u"Erro");
  EXPECT_EQ(d->QuantidadeLinhas(), 0);
  EXPECT_FALSE(botao(*d, "btnPosicionar")->isEnabled());
}

}  // namespace

}  // namespace pesquisa_rra_testes
