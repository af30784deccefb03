/*
 * Tests the annex logic of the funds and processes pages against the ComAnexos fixture's database,
 * with messages going to the test's box. Abre builds the two logics in the page's order: the annex
 * logic first, then a lines logic over its owner, then binding, loading and Inicia. The tests
 * cover new processes and funds, court changes that rewrite the lines' codes, deletions behind a
 * confirmation, CNPJ and lawyer checks, and browsing. Stored rows are read back through Coluna to
 * see what reached the database.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AvisoNaCaixa.h"
#include "logica/TLogicaAnexos.h"
#include "logica/TLogicaBeneficiarios.h"
#include "nucleo/AnexosTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoAnexo.h"
#include "nucleo/mensagens/EAnexoInvalido.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TAdvogadoAnexo.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TResumo.h"
#include "nucleo/modelo/TTolvItem.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_logica_anexos_testes {

namespace {

using anexos_teste::kNumeroFederal;
using anexos_teste::kNumeroTrabalho;
using Modo = TLogicaBeneficiarios::Modo;
using R = TLogicaAnexos::ResultadoJustica;

// The annex logic of a page over the fixture's two funds and two processes, with the lines logic
// bound to its owner as the page binds it.
class AnnexLogic : public anexos_teste::ComAnexos {
 protected:
  // Sets declaration key 1 and loads the fixture's funds and processes before any test opens a
  // logic.
  void SetUp() override {
    ComAnexos::SetUp();
    m_tolv.SetTolvDK(QStringLiteral("1"));
    ComFundosEProcessos();
  }
  void TearDown() override {
    // The lines logic was built over the annex logic's owner, so it is released first.
    linhas.reset();
    anexos.reset();
    ComAnexos::TearDown();
  }
  // Each test calls Abre once its database changes are made, so the logics load those rows.
  void Abre(Modo modo) {
    anexos = std::make_unique<TLogicaAnexos>(m_tolv, modo);
    anexos->SetMostraAviso(AvisoNaCaixa);
    // Built over anexos->Dono(), so the annex logic must already exist, and both logics share one
    // mode.
    linhas = std::make_unique<TLogicaBeneficiarios>(m_tolv, anexos->Dono(), modo);
    linhas->SetMostraAviso(AvisoNaCaixa);
    anexos->DefineLinhas(linhas.get());
    // Counts owner switches. The callback adds one only when antes is false, so each switch counts
    // once.
    anexos->DefineTrocouDono([this](bool antes) { trocas += antes ? 0 : 1; });
    // The lines are loaded before Inicia positions the annexes.
    linhas->CarregaItens();
    anexos->Inicia();
  }
  // The codes of a source's lines in key order, used to see whether a rewrite reached the
  // database.
  QStringList Codigos(int fonte) {
    return Coluna(QStringLiteral("SELECT TRIB_TRIBU FROM TOLV_ITENS WHERE E_FONTE_DK = %1 ORDER BY TOLV_ITEM_DK")
                      .arg(fonte));
  }
  // The TIPO_PROCESSO stored for a source. The tests show it holds the court index plus one.
  QStringList Justica(int fonte) {
    return Coluna(QStringLiteral("SELECT TIPO_PROCESSO FROM FONTES WHERE FONTE_DK = %1").arg(fonte));
  }

  std::unique_ptr<TLogicaAnexos> anexos;
  std::unique_ptr<TLogicaBeneficiarios> linhas;
  // Number of owner switches seen since Abre.
  int trocas = 0;
};

TEST_F(AnnexLogic, TheCourtFixesTheCodeOfAProcessAndANewLineTakesIt) {
  // Courts 0, 1 and 2 each have a code. A court outside them gives an empty string.
  EXPECT_EQ(TLogicaAnexos::CodigoDaJustica(0), QStringLiteral("5928"));
  EXPECT_EQ(TLogicaAnexos::CodigoDaJustica(1), QStringLiteral("5936"));
  EXPECT_EQ(TLogicaAnexos::CodigoDaJustica(2), QStringLiteral("1895"));
  EXPECT_EQ(TLogicaAnexos::CodigoDaJustica(-1), QString());
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Inclui());
  // Court 1 on a new process sets the court on both the annex and the owner, and puts court 1's
  // code on the current line.
  anexos->DefineNumeroProcesso(QStringLiteral("99988877766655544"), 1);
  EXPECT_EQ(anexos->Anexo().GetTipoProcesso(), 1);
  EXPECT_EQ(anexos->Dono().GetTipoProcesso(), 1);
  EXPECT_EQ(linhas->TextoCodigo(), QStringLiteral("5936"));
  EXPECT_EQ(linhas->Linha().GetCodigoRetencao().GetCodigo().trimmed(), QStringLiteral("5936"));
  // An empty code unsets the court (kSemJustica) and clears the line's code.
  anexos->FixaCodigoProcesso({});
  EXPECT_EQ(anexos->Anexo().GetTipoProcesso(), TAnexoFC::kSemJustica);
  EXPECT_TRUE(linhas->TextoCodigo().isEmpty());
  // Without a court the process is not stored.
  EXPECT_FALSE(anexos->SalvaIdentificacao());
  // Code 1895 selects court 2. The process then stores as the third, with TIPO_PROCESSO 3, that
  // is, 2 + 1.
  anexos->FixaCodigoProcesso(QStringLiteral("1895"));
  EXPECT_TRUE(anexos->SalvaIdentificacao());
  EXPECT_EQ(anexos->Quantidade(), 3);
  EXPECT_EQ(Justica(anexos->Anexo().GetFonteDK().toInt()), QStringList({"3"}));
}

TEST_F(AnnexLogic, ACourtChangeRewritesEveryLineOfTheProcessAndItsCourt) {
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("4")));
  EXPECT_EQ(anexos->Dono().GetFonteDK(), QStringLiteral("4"));
  EXPECT_EQ(anexos->Contador(), QStringLiteral("1/2"));
  std::vector<std::pair<int, int>> passos;
  // The callback gets lines done and lines in total. Returning true lets the rewrite go on.
  const R r = anexos->MudaJustica(1, 0, [&](int feitas, int total) {
    passos.emplace_back(feitas, total);
    return true;
  });
  EXPECT_EQ(r, R::Regravada);
  // Both lines of source 4 take court 1's code, and the row stores 2, one more than the court.
  EXPECT_EQ(Codigos(4), QStringList({"5936", "5936"}));
  EXPECT_EQ(Justica(4), QStringList({"2"}));
  // Progress runs from 0 of 2 to 2 of 2.
  EXPECT_EQ(passos.front(), std::make_pair(0, 2));
  EXPECT_EQ(passos.back(), std::make_pair(2, 2));
  EXPECT_EQ(linhas->TextoCodigo(), QStringLiteral("5936"));
  // Other sources' lines are untouched.
  EXPECT_EQ(Codigos(2), QStringList({"6800"}));
}

TEST_F(AnnexLogic, AStoppedOrRefusedRewriteLeavesEveryLineAndTheCourtAsTheyWere) {
  // One beneficiary on two lines of the process would end with one code twice.
  Roda(QStringLiteral("INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ) "
                      " VALUES (13, 4, '5936', '1', '111444777');"));
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("4")));
  // The refusal's message names the repeated beneficiary, formatted with check digits.
  EXPECT_EQ(anexos->MudaJustica(2, 0, [](int, int) { return true; }), R::Recusada);
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_TRUE(m_caixa.ultima().texto.contains(QStringLiteral("111.444.777-35"))) << m_caixa.ultima().texto.toStdString();
  // All three codes and the stored court 1 (court 0) stay as they were.
  EXPECT_EQ(Codigos(4), QStringList({"5928", "5928", "5936"}));
  EXPECT_EQ(Justica(4), QStringList({"1"}));

  Roda(QStringLiteral("DELETE FROM TOLV_ITENS WHERE TOLV_ITEM_DK = 13;"));
  // The user stops it after the first window of lines: nothing stays rewritten.
  EXPECT_EQ(anexos->MudaJustica(2, 0, [](int feitas, int) { return feitas == 0; }), R::Recusada);
  EXPECT_EQ(Codigos(4), QStringList({"5928", "5928"}));
  EXPECT_EQ(Justica(4), QStringList({"1"}));
  // Besides the database, the annex's court and the line's code shown also return to court 0.
  EXPECT_EQ(anexos->Anexo().GetTipoProcesso(), 0);
  EXPECT_EQ(linhas->TextoCodigo(), QStringLiteral("5928"));
}

TEST_F(AnnexLogic, ACourtWhereTheNumberIsStoredMovesToThatProcess) {
  // Source 6 is a stored process with court 2 stored, that is court 1, and changing process 4 to
  // court 1 lands on it.
  Roda(QStringLiteral("INSERT INTO FONTES VALUES (6, '2', '00012345620135010001', 'PROCESSO FEDERAL', 1, NULL, NULL,"
                      " NULL, '2');"));
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("4")));
  // The logic moves to source 6 instead of rewriting, and process 4's lines keep their codes.
  EXPECT_EQ(anexos->MudaJustica(1, 0, [](int, int) { return true; }), R::OutroProcesso);
  EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("6"));
  EXPECT_EQ(anexos->Dono().GetFonteDK(), QStringLiteral("6"));
  EXPECT_EQ(Codigos(4), QStringList({"5928", "5928"}));
  // Source 6 is the third of three processes.
  EXPECT_EQ(anexos->Contador(), QStringLiteral("3/3"));
}

TEST_F(AnnexLogic, ANumberAndCourtOfAStoredProcessShowIt) {
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Inclui());
  // With court 0, kNumeroTrabalho finds no stored process, so the call returns false and the annex
  // stays new.
  EXPECT_FALSE(anexos->DefineNumeroProcesso(kNumeroTrabalho, 0));
  EXPECT_TRUE(anexos->AnexoNovo());
  // With court 1 it finds source 5, loads its lawyer, and counts it second of two.
  EXPECT_TRUE(anexos->DefineNumeroProcesso(kNumeroTrabalho, 1));
  EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("5"));
  EXPECT_EQ(anexos->Anexo().GetAdvogado().GetNome().GetValor(), QStringLiteral("MARIA ADVOGADA"));
  EXPECT_EQ(anexos->Contador(), QStringLiteral("2/2"));
}

struct CasoExclusao {
  const char* ano;
  int resposta;
  bool excluido;
};
// Runs the deletion for each year with a yes and a no.
class ProcessDeletion : public AnnexLogic, public testing::WithParamInterface<CasoExclusao> {};

// Every year asks before a process goes with its lines.
TEST_P(ProcessDeletion, AlwaysAsksBeforeDeletingAProcess) {
  const CasoExclusao& caso = GetParam();
  // The declaration's database is named after its year.
  if (QString::fromLatin1(caso.ano) != u"2013") {
    ASSERT_TRUE(QFile::copy(m_pasta.dados() + u'/' + anexos_teste::kBanco,
                            m_pasta.dados() + QStringLiteral("/TOLV201411444777000161%1.FDB").arg(caso.ano)));
  }
  m_tolv.SetAnoCalendario(QString::fromLatin1(caso.ano));
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("4")));
  // Cleared so the one call counted is the confirmation. responde sets the answer the box gives.
  m_caixa.limpa();
  m_caixa.responde(caso.resposta);
  EXPECT_EQ(anexos->Exclui(), caso.excluido);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("Confirma a exclusão do processo: PROCESSO FEDERAL ( %1 )?").arg(kNumeroFederal));
  // After a yes the source's type reads 0. After a no it stays 1.
  EXPECT_EQ(anexos->Colecao().TipoDaFonte(4), caso.excluido ? 0 : 1);
  if (caso.excluido) {
    // After the deletion the logic shows process 5, the only one left.
    EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("5"));
    EXPECT_EQ(anexos->Contador(), QStringLiteral("1/1"));
  }
}

INSTANTIATE_TEST_SUITE_P(Years, ProcessDeletion,
                         testing::Values(CasoExclusao{"2005", ResultadoMensagem::Sim, true},
                                         CasoExclusao{"2005", ResultadoMensagem::Nao, false},
                                         CasoExclusao{"2013", ResultadoMensagem::Sim, true},
                                         CasoExclusao{"2013", ResultadoMensagem::Nao, false}));

TEST_F(AnnexLogic, BrowsesFundsAndSwitchesTheOwnerOnlyWhenTheAnnexChanges) {
  // Opens on a new fund, which counts after the two stored ones as 3 of 3.
  Abre(Modo::Fundo);
  EXPECT_TRUE(anexos->AnexoNovo());
  EXPECT_EQ(anexos->Contador(), QStringLiteral("3/3"));
  anexos->Move(QStringLiteral("PRI"));
  EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("2"));
  EXPECT_EQ(anexos->Contador(), QStringLiteral("1/2"));
  // Its one stored line, and the blank line after it.
  EXPECT_EQ(linhas->Contador(), QStringLiteral("2/2"));
  const int depoisDoPrimeiro = trocas;
  // PREV on the first fund stays put and switches no owner.
  anexos->Move(QStringLiteral("PREV"));
  EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("2"));
  EXPECT_EQ(trocas, depoisDoPrimeiro);
  // Moving to fund 3 switches the owner once, and fund 3 is now the last of two.
  anexos->Move(QStringLiteral("NEXT"));
  EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("3"));
  EXPECT_EQ(anexos->Anexo().GetContribuinte().GetNome().GetValor(), QStringLiteral("CLUBE BETA"));
  EXPECT_EQ(anexos->Contador(), QStringLiteral("2/2"));
  EXPECT_FALSE(anexos->PodeUltimo());
  EXPECT_TRUE(anexos->PodePrimeiro());
  EXPECT_EQ(trocas, depoisDoPrimeiro + 1);
  // Positioning on the fund shown switches nothing. A key with no fund returns false.
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("3")));
  EXPECT_EQ(trocas, depoisDoPrimeiro + 1);
  EXPECT_FALSE(anexos->Posiciona(QStringLiteral("77")));
}

TEST_F(AnnexLogic, DeletingTheOnlyFundStartsANewOne) {
  // Leaves fund 2 as the only fund.
  Roda(QStringLiteral("DELETE FROM FONTES WHERE FONTE_DK = 3;"));
  Abre(Modo::Fundo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("2")));
  m_caixa.limpa();
  m_caixa.responde(ResultadoMensagem::Sim);
  // The deletion asks with the fund's formatted CNPJ and name, then leaves a new annex with no
  // owner key. Fund 2's lines are gone.
  ASSERT_TRUE(anexos->Exclui());
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("Confirma a exclusão do fundo ou clube de investimento 12.345.678/0001-95 - FUNDO ALFA?"));
  EXPECT_TRUE(anexos->AnexoNovo());
  EXPECT_TRUE(anexos->Dono().GetFonteDK().isEmpty());
  EXPECT_EQ(anexos->Contador(), QStringLiteral("1/1"));
  EXPECT_EQ(Codigos(2), QStringList());
}

// codigo is the expected TErro code, and argumento the text of its arguments.
struct CasoCnpj {
  const char* ano;
  const char* cnpj;
  int codigo;  // 0 accepted
  const char* argumento;
};
class FundCnpj : public AnnexLogic, public testing::WithParamInterface<CasoCnpj> {};

TEST_P(FundCnpj, RefusesWhatTheYearForbids) {
  const CasoCnpj& caso = GetParam();
  if (QString::fromLatin1(caso.ano) != u"2013") {
    ASSERT_TRUE(QFile::copy(m_pasta.dados() + u'/' + anexos_teste::kBanco,
                            m_pasta.dados() + QStringLiteral("/TOLV201411444777000161%1.FDB").arg(caso.ano)));
  }
  m_tolv.SetAnoCalendario(QString::fromLatin1(caso.ano));
  Abre(Modo::Fundo);
  ASSERT_TRUE(anexos->Inclui());
  // The error is caught into an optional, so one test checks both acceptance and the code.
  std::optional<TErro> erro;
  try {
    anexos->DefineCnpjFundo(QString::fromLatin1(caso.cnpj));
  } catch (const TErro& e) {
    erro = e;
  }
  if (caso.codigo == 0) {
    EXPECT_FALSE(erro.has_value()) << erro->Codigo();
    return;
  }
  ASSERT_TRUE(erro.has_value());
  EXPECT_EQ(erro->Codigo(), caso.codigo);
  EXPECT_EQ(erro->Argumentos(), QString::fromLatin1(caso.argumento));
}

// 98.765.432 is the root of the federal process's law firm. An order other than 0001 is refused by
// the identification itself (20) before the year's checks.
INSTANTIATE_TEST_SUITE_P(Cases, FundCnpj,
                         testing::Values(CasoCnpj{"2013", "12345678000276", 20, "12.345.678/0002-76"},
                                         CasoCnpj{"2013", "12345678000100", 36, "12.345.678/0001-00"},
                                         CasoCnpj{"2013", "98765432000198", 135, "98.765.432"},
                                         CasoCnpj{"2005", "98765432000198", 0, ""},
                                         CasoCnpj{"2013", "22333444000181", 0, ""}));

TEST_F(AnnexLogic, TheRefusalsOfTheCnpjShowTheirOwnTexts) {
  // Both refusals show under the title Erro, each with its own CNPJ text.
  AvisoNaCaixa(TLogicaAnexos::AvisoErroCnpj(TErro(Mensagens::kNiObrigatorio)));
  AvisoNaCaixa(TLogicaAnexos::AvisoErroCnpj(TErro(Mensagens::kCpfCnpjInvalido)));
  ASSERT_EQ(m_caixa.chamadas().size(), 2u);
  EXPECT_EQ(m_caixa.chamadas()[0].titulo, QStringLiteral("Erro"));
  EXPECT_EQ(m_caixa.chamadas()[0].texto, QStringLiteral("CNPJ não informado"));
  EXPECT_EQ(m_caixa.chamadas()[1].texto, QStringLiteral("CNPJ inválido"));
}

TEST_F(AnnexLogic, ANewFundIsStoredWhenItsIdentificationIsLeftAndBecomesTheOwner) {
  Abre(Modo::Fundo);
  ASSERT_TRUE(anexos->Inclui());
  // A CNPJ alone does not store the fund. The name is needed too.
  anexos->DefineCnpjFundo(QStringLiteral("22333444000181"));
  EXPECT_FALSE(anexos->SalvaIdentificacao());
  anexos->DefineNomeFundo(QStringLiteral("FUNDO GAMA"));
  ASSERT_TRUE(anexos->SalvaIdentificacao());
  // The stored fund is third of three and becomes the lines' owner.
  EXPECT_EQ(anexos->Quantidade(), 3);
  EXPECT_EQ(anexos->Contador(), QStringLiteral("3/3"));
  EXPECT_EQ(anexos->Dono().GetFonteDK(), anexos->Anexo().GetFonteDK());
  // NR_PF_PJ holds twelve digits, the CNPJ without its check digits: 22333444000181 is stored as
  // 223334440001.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT NM_NM_EMPR FROM FONTES WHERE NR_PF_PJ = '223334440001'")),
            QStringList({"FUNDO GAMA"}));
  // A CNPJ of a stored fund's root loads that fund.
  ASSERT_TRUE(anexos->Inclui());
  // A new annex given stored fund 2's CNPJ loads fund 2 instead.
  anexos->DefineCnpjFundo(QStringLiteral("12345678000195"));
  EXPECT_EQ(anexos->Anexo().GetFonteDK(), QStringLiteral("2"));
  EXPECT_EQ(anexos->Anexo().GetContribuinte().GetNome().GetValor(), QStringLiteral("FUNDO ALFA"));
}

TEST_F(AnnexLogic, TheLawyerOfAProcessIsCheckedNamedStoredAndRemoved) {
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("5")));
  // A company lawyer with a fund's root.
  EXPECT_THROW(anexos->DefineAdvogado(QStringLiteral("12345678000195")), EAnexoInvalido);
  EXPECT_TRUE(anexos->Anexo().GetAdvogado().GetNiDigitos().isEmpty());
  // Root 98.765.432 has a known name. Once the name is set, the row holds the twelve digits and
  // kind 2.
  anexos->DefineAdvogado(QStringLiteral("98765432000198"));
  EXPECT_EQ(anexos->NomeConhecidoAdvogado(), QStringLiteral("ESCRITORIO GAMA"));
  anexos->DefineNomeAdvogado(QStringLiteral("ESCRITORIO GAMA"));
  EXPECT_EQ(Coluna(QStringLiteral("SELECT NR_ADVOGADO || '|' || IN_PF_PJ_ADVOGADO FROM FONTES WHERE FONTE_DK = 5")),
            QStringList({"987654320001|2"}));
  // The removal asks first, and a yes clears NR_ADVOGADO.
  m_caixa.responde(ResultadoMensagem::Sim);
  ASSERT_TRUE(anexos->ExcluiAdvogado());
  EXPECT_EQ(Coluna(QStringLiteral("SELECT COALESCE(NR_ADVOGADO, '') FROM FONTES WHERE FONTE_DK = 5")),
            QStringList({""}));
}

// Browsing annexes: each step shows the owner reached with its own lines and its own summary,
// whatever the owner before it held or read.
struct Passo {
  // The direction given to Move: PRI, PREV, NEXT or ULT.
  const char* direcao;
  // The key expected for both the annex and the owner after the step.
  const char* chave;
  int64_t rendimentoCentavos;  // the owner's summary
  // The lines counter as shown over total, where the blank line counts as one.
  const char* contadorLinhas;
  // Reads "-" for an owner without stored lines, since both keys are then empty.
  const char* linhas;  // the first and the last line's keys
};
struct CasoPassos {
  // Names the case in the test output.
  const char* nome;
  Modo modo;
  std::vector<Passo> passos;
};
void PrintTo(const CasoPassos& c, std::ostream* os) { *os << c.nome; }

class AnnexSteps : public AnnexLogic, public testing::WithParamInterface<CasoPassos> {
 protected:
  // The sequence restart makes the next new source key 7, as the last test expects.
  void SetUp() override {
    AnnexLogic::SetUp();
    // A third process with a line and a summary of its own, after one with neither.
    Roda(QStringLiteral("INSERT INTO FONTES VALUES (6, '2', '99988877766655544', 'PROCESSO ESTADUAL', 1, NULL, NULL,"
                        " NULL, '3');"
                        "ALTER SEQUENCE GEN_FONTE_DK RESTART WITH 6;"
                        "INSERT INTO RESUMOS (E_FONTE_DK, TOT_BENEF, TOT_REND, OK) VALUES (6, 1, 77.25, 1);"
                        "INSERT INTO TOLV_ITENS (TOLV_ITEM_DK, E_FONTE_DK, TRIB_TRIBU, E_IN_PF_PJ, E_NR_PF_PJ, NM_NM_EMPR) "
                        " VALUES (20, 6, '1895', '1', '111444777', 'JOSE');"));
  }
  // The first and the last of the owner's lines, as the lines page browses them.
  QString Linhas() {
    // Both moves succeed even when only the blank line is there.
    EXPECT_TRUE(linhas->Primeiro());
    const QString primeira = linhas->Linha().GetTolvItemDK();
    EXPECT_TRUE(linhas->Ultimo());
    return primeira + u'-' + linhas->Linha().GetTolvItemDK();
  }
  // A line of 10,00 in January for a new beneficiary, stored under the owner shown.
  void GuardaLinha() {
    // On failure, the box's last text is shown with the assertion.
    ASSERT_TRUE(linhas->Inclui()) << (m_caixa.chamadas().empty() ? "" : m_caixa.ultima().texto.toStdString());
    TTolvItem& l = linhas->Linha();
    l.GetBeneficiario().SetNi(QStringLiteral("52998224725"));
    l.GetBeneficiario().GetNome().SetValor(QStringLiteral("JOAO NOVO"));
    // 1000 centavos is 10,00, in the first month of the income series.
    l.GetTributaveis().GetSerie(TRendimentosTributaveis::kRendimento).Mes(1).SetValorMonetario(Valor::deCentavos(1000));
    ASSERT_TRUE(linhas->DeixaLinha()) << (m_caixa.chamadas().empty() ? "" : m_caixa.ultima().texto.toStdString());
  }
  // The statements the declaration's connection holds prepared, but for this look at them.
  static QStringList Preparadas() {
    // Reads the monitoring tables for the declaration connection's statement ids, leaving out this
    // query itself.
    bd::Transacao t(*TColecao::GetBancoDeclaracao());
    bd::Consulta q(t, QStringLiteral("SELECT MON$STATEMENT_ID FROM MON$STATEMENTS "
                                     "WHERE MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                     "AND MON$SQL_TEXT NOT CONTAINING 'MON$STATEMENTS' ORDER BY 1"));
    QStringList ids;
    for (q.abre(); !q.eof(); q.proximo()) ids << q.campo(1).texto();
    return ids;
  }
  // The summary row as beneficiaries|income.
  QStringList Resumo(const QString& fonte) {
    return Coluna(QStringLiteral("SELECT TOT_BENEF || '|' || TOT_REND FROM RESUMOS WHERE E_FONTE_DK = %1").arg(fonte));
  }
};

TEST_P(AnnexSteps, EachStepShowsTheOwnersLinesAndSummary) {
  const CasoPassos& caso = GetParam();
  Abre(caso.modo);
  for (const Passo& p : caso.passos) {
    SCOPED_TRACE(std::string(p.direcao) + " " + p.chave);
    anexos->Move(QString::fromLatin1(p.direcao));
    EXPECT_EQ(anexos->Anexo().GetFonteDK(), QString::fromLatin1(p.chave));
    EXPECT_EQ(anexos->Dono().GetFonteDK(), QString::fromLatin1(p.chave));
    EXPECT_EQ(anexos->Dono().GetResumo().GetTotRend().GetValorInterno(), Valor::deCentavos(p.rendimentoCentavos));
    EXPECT_EQ(linhas->Contador(), QString::fromLatin1(p.contadorLinhas));
    EXPECT_EQ(Linhas(), QString::fromLatin1(p.linhas));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AnnexSteps,
    testing::Values(CasoPassos{"Funds",
                               Modo::Fundo,
                               {{"PRI", "2", 10000, "2/2", "12-12"},
                                {"NEXT", "3", 0, "1/1", "-"},
                                {"PREV", "2", 10000, "2/2", "12-12"},
                                {"ULT", "3", 0, "1/1", "-"}}},
                    CasoPassos{"Processes",
                               Modo::Processo,
                               {{"PRI", "4", 25050, "3/3", "10-11"},
                                {"NEXT", "5", 0, "1/1", "-"},
                                {"NEXT", "6", 7725, "2/2", "20-20"},
                                {"PREV", "5", 0, "1/1", "-"},
                                {"PREV", "4", 25050, "3/3", "10-11"},
                                {"ULT", "6", 7725, "2/2", "20-20"}}}));

// Once the lines of an owner were browsed, stepping on and browsing the next owners' lines
// prepares no statement anew: the statements of one owner serve the next.
TEST_F(AnnexSteps, StepsAndTheirLinesPrepareNothingAnew) {
  // Two steps with their lines first, so the statements an owner needs are already prepared.
  Abre(Modo::Processo);
  for (const char* direcao : {"PRI", "NEXT"}) {
    anexos->Move(QString::fromLatin1(direcao));
    Linhas();
  }
  const QStringList antes = Preparadas();
  ASSERT_FALSE(antes.isEmpty());
  // Each later step and browse must leave the same statement ids prepared.
  for (const char* direcao : {"NEXT", "PREV", "PREV", "ULT"}) {
    anexos->Move(QString::fromLatin1(direcao));
    Linhas();
    EXPECT_EQ(Preparadas(), antes) << direcao;
  }
}

// Lines keyed after owners came and went go to the owner shown, and its summary grows from its
// own row.
TEST_F(AnnexSteps, AfterAnOwnerIsDeletedOrAddedTheLinesAndSummaryAreTheOwnersShown) {
  Abre(Modo::Processo);
  ASSERT_TRUE(anexos->Posiciona(QStringLiteral("4")));
  EXPECT_EQ(Linhas(), QStringLiteral("10-11"));
  // With process 4 deleted, the owner shown is 6 with its own 77,25.
  m_caixa.responde(ResultadoMensagem::Sim);
  ASSERT_TRUE(anexos->Exclui());
  EXPECT_EQ(anexos->Dono().GetFonteDK(), QStringLiteral("6"));
  EXPECT_EQ(anexos->Dono().GetResumo().GetTotRend().GetValorInterno(), Valor::deCentavos(7725));
  EXPECT_EQ(Linhas(), QStringLiteral("20-20"));
  GuardaLinha();
  // A 10,00 line added to process 6's 77,25 gives 2 beneficiaries and 87,25.
  EXPECT_EQ(Resumo(QStringLiteral("6")), QStringList({"2|87.2500"}));

  ASSERT_TRUE(anexos->Inclui());
  // No stored process has this number, so the call returns false, and storing makes a new one.
  EXPECT_FALSE(anexos->DefineNumeroProcesso(QStringLiteral("55566677788899900"), 2));
  ASSERT_TRUE(anexos->SalvaIdentificacao());
  const QString nova = anexos->Dono().GetFonteDK();
  EXPECT_EQ(nova, QStringLiteral("7"));
  // The new owner starts with an empty summary and only the blank line.
  EXPECT_EQ(anexos->Dono().GetResumo().GetTotRend().GetValorInterno(), Valor());
  EXPECT_EQ(linhas->Contador(), QStringLiteral("1/1"));
  GuardaLinha();
  // One beneficiary and 10,00, counted from its own row.
  EXPECT_EQ(Resumo(nova), QStringList({"1|10.0000"}));

  // Process 4 is gone, so the first is process 5. The next, 6, keeps 87,25, and the one after is
  // the new process with 10,00 and its one line.
  anexos->Move(QStringLiteral("PRI"));
  EXPECT_EQ(anexos->Dono().GetFonteDK(), QStringLiteral("5"));
  anexos->Move(QStringLiteral("NEXT"));
  EXPECT_EQ(anexos->Dono().GetResumo().GetTotRend().GetValorInterno(), Valor::deCentavos(8725));
  anexos->Move(QStringLiteral("NEXT"));
  EXPECT_EQ(anexos->Dono().GetFonteDK(), nova);
  EXPECT_EQ(anexos->Dono().GetResumo().GetTotRend().GetValorInterno(), Valor::deCentavos(1000));
  EXPECT_EQ(linhas->Contador(), QStringLiteral("2/2"));
  EXPECT_EQ(Linhas(), QStringLiteral("%1-%1").arg(Coluna(QStringLiteral("SELECT TOLV_ITEM_DK FROM TOLV_ITENS "
                                                                         "WHERE E_FONTE_DK = 7")).value(0)));
  // Source 2 holds one line, 6 holds two and 7 holds one. Process 4's lines went with it.
  EXPECT_EQ(Coluna(QStringLiteral("SELECT E_FONTE_DK || '|' || COUNT(*) FROM TOLV_ITENS GROUP BY E_FONTE_DK")),
            QStringList({"2|1", "6|2", "7|1"}));
}

}  // namespace

}  // namespace t_logica_anexos_testes
