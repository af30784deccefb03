/*
 * Tests the new-declaration dialog logic by driving its handlers directly: leaving the number,
 * leaving the name, choosing a nature, changing the year and pressing OK. Each test builds the
 * dialog against an index prepared with four rows. It queues answers in the inherited fake message
 * box, then checks the messages recorded in order, the returned result and focus, the index row
 * count and the database files on disk. Tests that call Nova more than once rebuild the same
 * dialog object, so only the latest reference is usable.
 */
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "IndiceTeste.h"
#include "controles/ExibicaoErros.h"
#include "logica/NovaDeclaracao.h"
#include "plataforma/gui/GuardaEventos.h"
#include "suporte/LimiteArquivos.h"

// Its own scope: the test programs are built several files to a unit.
namespace nova_declaracao_testes {

namespace {

using N = NovaDeclaracao;

// One expected call of the fake message box; title and flags must match exactly, and only the text
// may be matched by its start.
struct Mensagem {
  const char* texto;  // the whole text, or its start when it ends in "…"
  const char* titulo;
  int flags;
};

// Asserts the call count first, so the per-message loop never indexes past the recorded calls. A
// trailing "…" turns the comparison into a prefix match: "CPF inválido…" accepts any text that
// starts with "CPF inválido".
void ConfereMensagens(const CaixaMensagemFalsa& caixa, const std::vector<Mensagem>& esperadas) {
  // The lambda joins every recorded text with " | " and only reaches the output when the sizes
  // differ, so the failure shows what was actually displayed.
  ASSERT_EQ(caixa.chamadas().size(), esperadas.size()) << [&] {
    std::string todas;
    for (const auto& c : caixa.chamadas()) todas += c.texto.toStdString() + " | ";
    return todas;
  }();
  for (size_t i = 0; i < esperadas.size(); ++i) {
    const auto& c = caixa.chamadas()[i];
    QString texto = QString::fromUtf8(esperadas[i].texto);
    // The ellipsis is one UTF-16 unit, so chopped(1) removes exactly it and leaves the prefix to
    // compare.
    if (texto.endsWith(u'…')) {
      EXPECT_TRUE(c.texto.startsWith(texto.chopped(1))) << c.texto.toStdString();
    } else {
      EXPECT_EQ(c.texto, texto);
    }
    EXPECT_EQ(c.titulo, QString::fromUtf8(esperadas[i].titulo));
    EXPECT_EQ(c.flags, esperadas[i].flags);
  }
}

// The index of every case: a person and a company of the regular year, a public body's first
// establishment with its indicators, and a person declared only in the year after.
class NewDeclarationDialog : public indice_teste::WithIndex {
 protected:
  void SetUp() override {
    WithIndex::SetUp();
    // Only the public body's row sets IN_REMESSA to 'S' and IN_PLANOSAUDE to 1, which the
    // establishment test later reads back through the new row as "S1".
    IndicePreparado(
        QStringLiteral("nova-declaracao"),
        {SqlLinha("1", QStringLiteral("529982247"), "2013", QStringLiteral("MARIA DAS DORES"), 9),
         SqlLinha("2", QStringLiteral("114447770001"), "2013", QStringLiteral("EMPRESA PRIVADA LTDA"), 0),
         SqlLinha("2", QStringLiteral("334455660001"), "2013", QStringLiteral("ORGAO FEDERAL"), 1, 0, {},
                  QStringLiteral("IN_REMESSA, IN_PLANOSAUDE"), QStringLiteral("'S', 1")),
         SqlLinha("1", QStringLiteral("111444777"), "2014", QStringLiteral("JOSE DA SILVA"), 9)});
  }

  // A dialog of this kind as shown: the regular year selected, the messages so far forgotten.
  N& Nova(bool pessoa) {
    // Cleared before each construction, so data from a dialog built earlier in the same test does
    // not carry over into the next one.
    m_tolv.Limpar();
    // emplace destroys the previous dialog before building the new one, so any reference returned
    // by an earlier Nova call is left dangling.
    m_nova.emplace(m_tolv, Indice());
    m_nova->SetMostraAviso(ExibeAviso);
    // The kind is set before IniciaAno, the same order used by the test that builds a dialog by
    // hand.
    pessoa ? m_nova->ConfiguraPessoaFisica() : m_nova->ConfiguraPessoaJuridica();
    m_nova->IniciaAno();
    // Cleared after IniciaAno, so messages shown while starting the year are never counted by the
    // tests.
    m_caixa.limpa();
    return *m_nova;
  }

  // Empty until the first Nova call; the optional lets each call rebuild the dialog in place.
  std::optional<N> m_nova;
};

// One OK scenario. A natureza of -1 leaves the nature unchosen, respostas are the box answers
// consumed in order, and foco is the field OK is expected to send the user back to.
struct Caso {
  const char* nome;
  bool pessoa;
  const char* numero;
  const char* declarante;
  int natureza;
  bool numeroComFoco;
  std::vector<int> respostas;
  std::vector<Mensagem> esperadas;
  bool criada;
  N::Foco foco;
};

class NewDeclarationConfirmation : public NewDeclarationDialog, public testing::WithParamInterface<Caso> {};

TEST_P(NewDeclarationConfirmation, EachCheckWithItsMessageInOrder) {
  const Caso& c = GetParam();
  N& nova = Nova(c.pessoa);
  // Negative codes skip the change, so the nature stays unset, as the CompanyWithoutNature case
  // needs.
  if (c.natureza >= 0) nova.cbbCbTipoDeclaranteChange(c.natureza);
  nova.Form().numero = QString::fromLatin1(c.numero);
  nova.Form().nome = QString::fromUtf8(c.declarante);
  // Drops any message the nature change showed (code 8 shows one), so only OK's messages are
  // compared.
  m_caixa.limpa();
  for (int r : c.respostas) m_caixa.responde(r);
  // Row count before OK; a successful creation must add exactly one row and a refusal none.
  const int antes = Linhas();

  const N::Resultado r = nova.BbOkClick(c.numeroComFoco);

  ConfereMensagens(m_caixa, c.esperadas);
  EXPECT_EQ(r.criada, c.criada);
  EXPECT_EQ(r.foco, c.foco);
  EXPECT_EQ(Linhas(), antes + (c.criada ? 1 : 0));
  // The expected file name joins "TOLV2014", the number as typed and the year "2013":
  // PersonCreated gives "TOLV2014987654321002013.FDB". The same name must be absent in every
  // refused case.
  const QString arquivo = QStringLiteral("TOLV2014") + QString::fromLatin1(c.numero) + QStringLiteral("2013.FDB");
  EXPECT_EQ(Existe(arquivo), c.criada);
  if (c.criada) {
    EXPECT_FALSE(m_tolv.GetTolvDK().isEmpty());
  }
}

constexpr int kSim = ResultadoMensagem::Sim;
constexpr int kNao = ResultadoMensagem::Nao;

// Each case stops at a single check with its one message. The cases cover an empty number, a bad
// CPF, a bad or empty name, a missing nature, a duplicate, a refused confirmation and two
// creations. Case names become test names, so they must be unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewDeclarationConfirmation,
    testing::Values(
        Caso{"EmptyNumberPerson", true, "", "", -1, true, {},
             {{"Número de inscrição no CPF obrigatório.", "Erro", 16}}, false, N::Foco::Numero},
        Caso{"EmptyNumberCompany", false, "", "", -1, true, {},
             {{"Número de inscrição no CNPJ obrigatório.", "Erro", 16}}, false, N::Foco::Numero},
        // Left already: OK only stops.
        Caso{"EmptyNumberOutsideTheNumber", true, "", "", -1, false, {}, {}, false, N::Foco::Nenhum},
        Caso{"InvalidCpf", true, "52998224726", "ANA", -1, true, {}, {{"CPF inválido…", "Erro", 16}}, false,
             N::Foco::Numero},
        Caso{"InvalidName", true, "98765432100", "JOAO 2", -1, false, {},
             {{"Não são válidos algarismos…", "Erro", 16}}, false, N::Foco::Nome},
        Caso{"EmptyNamePerson", true, "98765432100", "", -1, false, {}, {{"Nome inválido ou ausente.", "Erro", 16}},
             false, N::Foco::Nome},
        Caso{"EmptyNameCompany", false, "99887766000105", "", 0, false, {},
             {{"Nome empresarial inválido ou ausente.", "Erro", 16}}, false, N::Foco::Nome},
        Caso{"CompanyWithoutNature", false, "99887766000105", "NOVA EMPRESA LTDA", -1, false, {},
             {{"Informe natureza do declarante.", "Erro", 16}}, false, N::Foco::Natureza},
        Caso{"CpfAlreadyDeclared", true, "52998224725", "MARIA DAS DORES", -1, false, {},
             {{"Já existe declaração para o CPF 529.982.247-25 no ano-calendário 2013. Utilize a opção abrir no menu "
               "declaração ou corrija.",
               "Erro", 16}},
             false, N::Foco::Nenhum},
        Caso{"CnpjAlreadyDeclared", false, "11444777000161", "EMPRESA PRIVADA LTDA", 0, false, {},
             {{"Já existe declaração para o CNPJ 11.444.777/0001-61 no ano-calendário 2013. Utilize a opção abrir no "
               "menu declaração ou corrija.",
               "Erro", 16}},
             false, N::Foco::Nenhum},
        // The root of a private company already declared: message 238 names the establishment.
        Caso{"PrivateRoot", false, "11444777000242", "EMPRESA PRIVADA LTDA", 0, false, {},
             {{"Já existe declaração para o CNPJ 11.444.777/0001-61 no ano-calendário 2013. Utilize a opção abrir no "
               "menu declaração ou corrija.",
               "Erro", 16}},
             false, N::Foco::Nenhum},
        Caso{"ConfirmationNo", true, "98765432100", "JOSE NOVO", -1, false, {kNao},
             {{"Confirma a criação da declaração CPF: 987.654.321-00?", "Criar nova Tolv", 36}}, false,
             N::Foco::Nenhum},
        Caso{"PersonCreated", true, "98765432100", "JOSE NOVO", -1, false, {kSim},
             {{"Confirma a criação da declaração CPF: 987.654.321-00?", "Criar nova Tolv", 36}}, true,
             N::Foco::Nenhum},
        // A public body's new establishment: the number's exit takes the first one's nature.
        Caso{"PublicEstablishmentCreated", false, "33445566000267", "ORGAO FEDERAL - FILIAL", -1, true, {kSim},
             {{"Confirma a criação da declaração CNPJ: 33.445.566/0002-67?", "Criar nova Tolv", 36}}, true,
             N::Foco::Nenhum}),
    [](const auto& info) { return std::string(info.param.nome); });

// Leaving the number of a new establishment of the public body copies nature 1, the name and the
// two indicators from the first establishment. It also locks the nature box and shows no message.
TEST_F(NewDeclarationDialog, PublicEstablishmentTakesNatureAndIndicatorsOfTheFirst) {
  N& nova = Nova(false);
  nova.Form().numero = QStringLiteral("33445566000267");
  ASSERT_TRUE(nova.edtNIExit());
  EXPECT_TRUE(m_caixa.chamadas().empty());
  const N::Formulario& f = nova.Form();
  EXPECT_EQ(f.natureza, 1);
  EXPECT_FALSE(f.naturezaHabilitada);
  EXPECT_EQ(f.nome, QStringLiteral("ORGAO FEDERAL"));
  // Nature 1 shows the health plan and payments abroad, both taken from the first establishment.
  EXPECT_TRUE(f.caixas[N::PlanoSaude].visivel && f.caixas[N::PlanoSaude].marcada);
  EXPECT_TRUE(f.caixas[N::Remessa].visivel && f.caixas[N::Remessa].marcada);
  // Nature 1 hides and disables these three boxes, whatever their earlier state.
  for (N::Caixa c : {N::Fundos, N::Depositario, N::Ostensivo}) {
    EXPECT_FALSE(f.caixas[c].visivel) << c;
    EXPECT_FALSE(f.caixas[c].habilitada) << c;
  }
  // The number waits unformatted while the rule holds it.
  EXPECT_EQ(f.numero, QStringLiteral("33445566000267"));

  // The single answer is taken by the creation's confirmation.
  m_caixa.responde(kSim);
  ASSERT_TRUE(nova.BbOkClick(false).criada);
  // The index keeps the first 12 of the 14 digits: "33445566000267" is stored as '334455660002'.
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT IN_NATUREZADECLAR FROM TOLVS WHERE NR_PF_PJ = '334455660002'")),
            QStringLiteral("1"));
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT IN_REMESSA || IN_PLANOSAUDE FROM TOLVS WHERE NR_PF_PJ = '334455660002'")),
            QStringLiteral("S1"));
}

// An establishment of a private company whose first establishment is already declared is refused
// twice, once on leaving the number and again on OK.
TEST_F(NewDeclarationDialog, PrivateRootRefusedOnLeavingTheNumberAndAgainOnOk) {
  N& nova = Nova(false);
  nova.cbbCbTipoDeclaranteChange(0);
  nova.Form().numero = QStringLiteral("11444777000242");
  nova.Form().nome = QStringLiteral("FILIAL NOVA LTDA");
  // The exit tells, and lets the user go on to correct the number or the year.
  EXPECT_TRUE(nova.edtNIExit());
  // This queued answer is never used, since OK stops at the duplicate check before asking for
  // confirmation: both recorded messages are the refusal.
  m_caixa.responde(kSim);
  EXPECT_FALSE(nova.BbOkClick(false).criada);
  const QString texto = QStringLiteral(
      "Já existe declaração para o CNPJ 11.444.777/0001-61 no ano-calendário 2013. Utilize a opção abrir no menu "
      "declaração ou corrija.");
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  for (const auto& c : m_caixa.chamadas()) EXPECT_EQ(c.texto, texto);
  // Four is the row count from SetUp, so nothing was added.
  EXPECT_EQ(Linhas(), 4);
}

TEST_F(NewDeclarationDialog, LeavingTheNumberPadsZerosFormatsAndTakesTheNameFromAnotherYear) {
  N& nova = Nova(true);
  // Eleven digits for a person: the exit formats them as "111.444.777-35" and finds the name in
  // the 2014 row, although the dialog's year is 2013.
  nova.Form().numero = QStringLiteral("11144477735");
  ASSERT_TRUE(nova.edtNIExit());
  EXPECT_EQ(nova.Form().numero, QStringLiteral("111.444.777-35"));
  EXPECT_EQ(nova.Form().nome, QStringLiteral("JOSE DA SILVA"));

  // A short number is padded to the kind's length, and checked as such.
  N& empresa = Nova(false);
  empresa.Form().numero = QStringLiteral("5");
  // "5" is padded to the 14 digits of a CNPJ, then fails the check with a single error message.
  EXPECT_FALSE(empresa.edtNIExit());
  EXPECT_EQ(empresa.Form().numero, QStringLiteral("00000000000005"));
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));

  // Entering again shows the digits only, once the declarant is valid.
  N& outra = Nova(true);
  outra.Form().numero = QStringLiteral("98765432100");
  ASSERT_TRUE(outra.edtNIExit());
  outra.Form().nome = QStringLiteral("JOSE NOVO");
  ASSERT_TRUE(outra.DeNomeExit());
  // Only after the number and the name have both been accepted does entering the number box again
  // strip the formatting back to the bare digits.
  outra.edtNIEnter();
  EXPECT_EQ(outra.Form().numero, QStringLiteral("98765432100"));
}

// Leaving an empty name shows a different message for each kind, and the focus stays on the name.
TEST_F(NewDeclarationDialog, EmptyNameOnLeavingByKind) {
  N& pessoa = Nova(true);
  EXPECT_FALSE(pessoa.DeNomeExit());
  ConfereMensagens(m_caixa, {{"Nome inválido ou ausente.", "Erro", 16}});
  N& empresa = Nova(false);
  EXPECT_FALSE(empresa.DeNomeExit());
  ConfereMensagens(m_caixa, {{"Nome empresarial inválido ou ausente.", "Erro", 16}});
  // Cleared because ConfereMensagens compares the whole list, and the next message must be the
  // only one.
  m_caixa.limpa();
  empresa.Form().nome = QStringLiteral("  EMPRESA   NOVA  ");
  // Leaving the name trims it and collapses inner runs of spaces: "  EMPRESA   NOVA  " becomes
  // "EMPRESA NOVA".
  EXPECT_TRUE(empresa.DeNomeExit());
  EXPECT_EQ(empresa.Form().nome, QStringLiteral("EMPRESA NOVA"));
  // A name the rules refuse keeps the focus with its own message.
  empresa.Form().nome = QStringLiteral("AB");
  EXPECT_FALSE(empresa.DeNomeExit());
  ConfereMensagens(m_caixa, {{"Nome empresarial incompleto ou inválido…", "Erro", 16}});
}

TEST_F(NewDeclarationDialog, NextYearRequiresASpecialSituationWithTheKindsMessage) {
  N& pessoa = Nova(true);
  // Index 1 selects 2014, the year after the regular one. For a person this marks the special
  // situation, locks "no" and sends the focus to the event type.
  EXPECT_EQ(pessoa.CbAnoRetChange(1), N::Foco::TipoEvento);
  ConfereMensagens(m_caixa, {{"Declaração do ano-calendário 2014 deve ser de encerramento de espólio ou saída "
                              "definitiva do país.",
                              "Nova declaração", 32}});
  const N::Formulario& f = pessoa.Form();
  EXPECT_TRUE(f.simMarcado && f.simHabilitado);
  EXPECT_FALSE(f.naoMarcado || f.naoHabilitado);
  EXPECT_TRUE(f.tipoEventoHabilitado && f.dataEventoHabilitada);
  EXPECT_EQ(m_tolv.GetAnoCalendario(), QStringLiteral("2014"));
  EXPECT_EQ(m_tolv.GetSituacaoEspecial(), 1);

  // Date and event type are filled before returning to 2013, so the reset has values to clear.
  pessoa.DataEventoMudou(QDate(2014, 3, 5));
  pessoa.Form().tipoEvento = 2;
  // Going back to the regular year unmarks the special situation, clears the event type and date
  // and disables them. The date kept in the tolv is emptied as well.
  pessoa.CbAnoRetChange(0);
  EXPECT_TRUE(f.naoMarcado && f.naoHabilitado);
  EXPECT_FALSE(f.simMarcado || f.simHabilitado);
  EXPECT_EQ(f.tipoEvento, -1);
  EXPECT_FALSE(f.tipoEventoHabilitado || f.dataEventoHabilitada);
  EXPECT_FALSE(f.dataEvento.isValid());
  EXPECT_TRUE(m_tolv.GetDataEvento().isEmpty());

  // A company is told of extinction, whatever the number box shows yet.
  N& empresa = Nova(false);
  // A company gets the extinction message and the focus goes to the event date instead.
  EXPECT_EQ(empresa.CbAnoRetChange(1), N::Foco::DataEvento);
  ConfereMensagens(m_caixa, {{"Declaração do ano-calendário 2014 deve ser de extinção.", "Nova declaração", 32}});
}

// A nature code and the boxes it must show; every other box must be hidden.
struct CasoNatureza {
  int codigo;
  std::vector<N::Caixa> visiveis;
};

class ChosenNature : public NewDeclarationDialog, public testing::WithParamInterface<CasoNatureza> {};

TEST_P(ChosenNature, ShowsTheNaturesBoxesAndUnchecksTheHiddenOnes) {
  N& nova = Nova(false);
  // Every box starts checked, so the test can see that hiding a box also unchecks it.
  for (auto& c : nova.Form().caixas) c.marcada = true;
  nova.cbbCbTipoDeclaranteChange(GetParam().codigo);
  for (int i = 0; i < N::kCaixas; ++i) {
    bool visivel = false;
    // A box is expected visible only when it appears in the case's list.
    for (N::Caixa v : GetParam().visiveis) visivel = visivel || v == i;
    EXPECT_EQ(nova.Form().caixas[size_t(i)].visivel, visivel) << i;
    EXPECT_EQ(nova.Form().caixas[size_t(i)].marcada, visivel) << i;
  }
  EXPECT_EQ(nova.Form().natureza, GetParam().codigo);
  EXPECT_EQ(m_tolv.GetCodigoNatureza(), GetParam().codigo);
  // Only the restricted nature explains itself.
  EXPECT_EQ(m_caixa.chamadas().size(), GetParam().codigo == 8 ? 1u : 0u);
  if (GetParam().codigo == 8) {
    EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Informação"));
  }
}

// Codes 0 and 8 show all six boxes, 1 and 2 two, 3 and 4 four.
INSTANTIATE_TEST_SUITE_P(
    Natures, ChosenNature,
    testing::Values(CasoNatureza{0, {N::PlanoSaude, N::Fundos, N::Depositario, N::Remessa, N::Ostensivo, N::Copa}},
                    CasoNatureza{1, {N::PlanoSaude, N::Remessa}}, CasoNatureza{2, {N::PlanoSaude, N::Remessa}},
                    CasoNatureza{3, {N::PlanoSaude, N::Fundos, N::Depositario, N::Remessa}},
                    CasoNatureza{4, {N::PlanoSaude, N::Fundos, N::Depositario, N::Remessa}},
                    CasoNatureza{8, {N::PlanoSaude, N::Fundos, N::Depositario, N::Remessa, N::Ostensivo, N::Copa}}));

// For a person the health plan box is visible but stays disabled until the notarial box is
// checked.
TEST_F(NewDeclarationDialog, PersonsHealthPlanFollowsTheNotarialServices) {
  N& nova = Nova(true);
  auto& caixas = nova.Form().caixas;
  EXPECT_TRUE(caixas[N::ServicoNotarial].visivel && caixas[N::PlanoSaude].visivel && caixas[N::Remessa].visivel);
  EXPECT_FALSE(caixas[N::PlanoSaude].habilitada);
  // The test sets the check itself and then calls the click handler, which reads the box's new
  // state.
  caixas[N::ServicoNotarial].marcada = true;
  nova.chkServicoNotarialClick();
  EXPECT_TRUE(caixas[N::PlanoSaude].habilitada);
  caixas[N::PlanoSaude].marcada = true;
  caixas[N::ServicoNotarial].marcada = false;
  nova.chkServicoNotarialClick();
  // Unchecking the notarial services disables the health plan and also clears the check that was
  // set at 322.
  EXPECT_FALSE(caixas[N::PlanoSaude].habilitada || caixas[N::PlanoSaude].marcada);
}

TEST_F(NewDeclarationDialog, CompanysOkAsksForANature) {
  N& empresa = Nova(false);
  empresa.Form().numero = QStringLiteral("99887766000105");
  empresa.Form().nome = QStringLiteral("NOVA LTDA");
  // For a company, OK stays disabled and the nature box refuses to be left until a nature is
  // chosen. A person needs no nature.
  EXPECT_FALSE(empresa.HabilitaOk());
  EXPECT_FALSE(empresa.cbbCbTipoDeclaranteExit());
  empresa.cbbCbTipoDeclaranteChange(3);
  EXPECT_TRUE(empresa.HabilitaOk());
  EXPECT_TRUE(empresa.cbbCbTipoDeclaranteExit());
  N& pessoa = Nova(true);
  pessoa.Form().numero = QStringLiteral("98765432100");
  pessoa.Form().nome = QStringLiteral("JOSE");
  EXPECT_TRUE(pessoa.HabilitaOk());
  EXPECT_TRUE(pessoa.cbbCbTipoDeclaranteExit());
}

TEST_F(NewDeclarationDialog, PersonCreatedWithEventAndPersonNature) {
  N& nova = Nova(true);
  // Selects 2014, which marks the special situation before the declarant is filled in.
  nova.CbAnoRetChange(1);
  nova.Form().numero = QStringLiteral("98765432100");
  nova.Form().nome = QStringLiteral("ESPOLIO DE JOSE");
  nova.Form().tipoEvento = 1;
  nova.DataEventoMudou(QDate(2014, 4, 30));
  nova.Form().caixas[N::Remessa].marcada = true;
  m_caixa.responde(kSim);
  ASSERT_TRUE(nova.BbOkClick(true).criada);
  const QString onde = QStringLiteral(" FROM TOLVS WHERE NR_PF_PJ = '987654321' AND AN_RETENCA = '2014'");
  // The person's nature is stored as "9", the same value SetUp gives both person rows.
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT IN_NATUREZADECLAR") + onde), QStringLiteral("9"));
  // The three columns are joined as text: the closing flag 1, event type 1 (set above) and
  // remittance "S" give "11S".
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT IN_ENCERRA || TIPO_EVENTO || IN_REMESSA") + onde), QStringLiteral("11S"));
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT EXTRACT(DAY FROM DATA_EVENTO) || '/' || EXTRACT(MONTH FROM DATA_EVENTO)") +
                     onde),
            QStringLiteral("30/4"));
  // The year part of the file name is 2014 here, because the declaration was made for the year
  // after.
  EXPECT_TRUE(Existe(QStringLiteral("TOLV2014987654321002014.FDB")));
}

struct CasoData {
  const char* digitado;
  std::optional<const char*> corrigido;
};

class TypedDate : public testing::TestWithParam<CasoData> {};

// Traced cases: "5/01/2013" becomes "5/01/2014", and "0/01/2013" becomes "01/01/2014" with the
// zero day padded. A 2014 date, "05/01/2013", "5/1/2013" and the empty string all yield no
// correction.
TEST_P(TypedDate, EventYearCorrectedOnlyWithOneDigitDayOrMonth) {
  const auto r = N::CorrigeDataDigitada(QString::fromLatin1(GetParam().digitado));
  // Presence is asserted first, so the value is dereferenced only when both sides hold one.
  ASSERT_EQ(r.has_value(), GetParam().corrigido.has_value());
  if (r) {
    EXPECT_EQ(*r, QString::fromLatin1(*GetParam().corrigido));
  }
}

INSTANTIATE_TEST_SUITE_P(Dates, TypedDate,
                         testing::Values(CasoData{"5/01/2013", "5/01/2014"}, CasoData{"0/01/2013", "01/01/2014"},
                                         CasoData{"5/01/2014", std::nullopt}, CasoData{"05/01/2013", std::nullopt},
                                         CasoData{"5/1/2013", std::nullopt}, CasoData{"", std::nullopt}));

}  // namespace

namespace {

// Before a number is typed there is no root to look for: the first company of the year in the
// index lends nothing and nothing is told.
TEST_F(NewDeclarationDialog, WithoutNumberTheCompanyTakesNothingFromAnotherOfTheYear) {
  // Built by hand instead of with Nova, because Nova clears the box after IniciaAno and would hide
  // any message shown while starting the year.
  m_tolv.Limpar();
  N nova(m_tolv, Indice());
  nova.SetMostraAviso(ExibeAviso);
  nova.ConfiguraPessoaJuridica();
  nova.IniciaAno();
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(nova.Form().natureza, -1);
  // With no root found, the nature stays unchosen (-1) and editable, and the name stays empty in
  // both the form and the tolv.
  EXPECT_TRUE(nova.Form().naturezaHabilitada);
  EXPECT_TRUE(nova.Form().nome.isEmpty());
  EXPECT_TRUE(m_tolv.GetContribuinte().GetNome().GetValor().isEmpty());
}

// A creation that the index refuses is no creation: the dialog does not end as if it were.
TEST_F(NewDeclarationDialog, CreationTheIndexDoesNotMakeDoesNotEndTheDialog) {
  N& nova = Nova(true);
  nova.Form().numero = QStringLiteral("98765432100");
  nova.Form().nome = QStringLiteral("JOSE NOVO");
  // The failure switch is on only around OK, and is turned off again before the index and files
  // are inspected.
  FalhasBanco::DefineIndice(true);
  m_caixa.responde(kSim);
  EXPECT_FALSE(nova.BbOkClick(false).criada);
  FalhasBanco::DefineIndice(false);
  EXPECT_EQ(Linhas(), 4);
  // Neither a row nor a file may remain from the refused creation.
  EXPECT_FALSE(Existe(QStringLiteral("TOLV2014987654321002013.FDB")));
}

// Less room on the disk than the template takes: the copy that would become the new database is
// cut short. The user reads that the declaration could not be created and the system's reason; the
// program goes on, the dialog keeps what was typed, and nothing is left (no file under the
// declaration's name, no temporary file, no index row). Once there is room, OK again creates it.
TEST_F(NewDeclarationDialog, OnADiskWithLessRoomThanTheTemplateLeavesNothing) {
  N& nova = Nova(false);
  nova.cbbCbTipoDeclaranteChange(0);
  nova.Form().numero = QStringLiteral("11222333000181");
  nova.Form().nome = QStringLiteral("EMPRESA NOVA LTDA");
  // Clears anything the nature change showed, so the count at 439 holds only the confirmation and
  // the error.
  m_caixa.limpa();
  m_caixa.responde(kSim);
  const int linhas = Linhas();
  // Snapshot of the folder, hidden files included, to prove afterwards that no temporary file was
  // left behind.
  const QStringList arquivos = QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden);
  const QString nome = QStringLiteral("TOLV2014112223330001812013.FDB");
  const QString banco = m_pasta.dados() + u'/' + nome;
  std::optional<N::Resultado> r;
  {
    // The file-size limit is scoped to this block and is lifted when limite is destroyed, before
    // the second attempt.
    LimiteArquivos limite;
    // Only the template's last pages lie past it: what else the process writes goes through.
    ASSERT_TRUE(limite.limita(QFileInfo(m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB")).size() - (64 << 10)));
    GuardaEventos::executa([&] { r = nova.BbOkClick(false); });
  }
  ASSERT_TRUE(r.has_value());
  EXPECT_FALSE(r->criada);
  // Two calls: the confirmation answered yes, then the error carrying the system's reason.
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("Não foi possível criar a declaração. Mensagem retornada: Não foi possível gravar o arquivo "
                           "%1: o arquivo passaria do tamanho máximo que o sistema permite.")
                .arg(banco));
  EXPECT_EQ(m_guarda.fins(), 0);
  EXPECT_FALSE(FalhasBanco::Alguma());
  // The folder listing must equal the snapshot exactly, so neither a partial database nor a
  // temporary file is left.
  EXPECT_EQ(QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden), arquivos);
  EXPECT_EQ(Linhas(), linhas);
  // The dialog stays with what was typed.
  EXPECT_EQ(nova.Form().numero, QStringLiteral("11222333000181"));
  EXPECT_EQ(nova.Form().nome, QStringLiteral("EMPRESA NOVA LTDA"));

  m_caixa.limpa();
  m_caixa.responde(kSim);
  // The same dialog, with its typed data kept, creates the declaration once the limit is gone.
  EXPECT_TRUE(nova.BbOkClick(false).criada);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Confirma a criação da declaração CNPJ: 11.222.333/0001-81?"));
  EXPECT_EQ(Linhas(), linhas + 1);
  EXPECT_TRUE(Existe(nome));
  // The new database holds the typed company name, so the copy is complete and usable.
  EXPECT_EQ(m_pasta.le(nome, QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS")), QStringLiteral("EMPRESA NOVA LTDA"));
}

}  // namespace

}  // namespace nova_declaracao_testes
