/*
 * Exercises the operator, holder and dependant stores and the relation list against a real
 * database opened by the ComDeclaracaoAberta fixture. Raw rows go in with Roda and single values
 * come back with Le. Each test starts from an operator that Operadora stores lazily, and the
 * holders made by Titular point at it. The checks pin several behaviours: numbers are stored
 * without their last two digits and rebuilt on reading, reads come back ordered, deletes cascade,
 * loads tolerate rows that break rules, and database failures surface as exception codes.
 */
#include <gtest/gtest.h>

#include "SecoesTeste.h"
#include "nucleo/mensagens/EColecaoError.h"
#include "nucleo/mensagens/Erros.h"
#include "plataforma/bd/ConjuntoMemoria.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "secoes/TzuqDependentePlanoSaude.h"
#include "secoes/TzuqDependentePlanoSaudeDAO.h"
#include "secoes/TzuqPlanoSaude.h"
#include "secoes/TzuqPlanoSaudeDAO.h"
#include "secoes/TzuqRelacaoDependenciaDAO.h"
#include "secoes/TzuqTitularPlanoSaude.h"
#include "secoes/TzuqTitularPlanoSaudeDAO.h"

// Its own scope: the test programs are built several files to a unit.
namespace plano_saude_dao_testes {

namespace {

using secoes_teste::ComDeclaracaoAberta;

const QString kCnpjOperadora = QStringLiteral("11222333000181");
const QString kCpfAna = QStringLiteral("52998224725");
const QString kCpfBruno = QStringLiteral("11144477735");
const QString kCpfCarla = QStringLiteral("12345678909");

// Builds a Valor from text with a decimal comma; values compare by amount, so V("1200,50") and
// V("1200,5") are equal in the holder round trip.
Valor V(const char* texto) { return Valor::deTexto(QString::fromUtf8(texto)); }

class PlanoSaudeDAO : public ComDeclaracaoAberta {
 protected:
  // A stored operator of the declaration.
  TzuqPlanoSaude& Operadora() {
    // Created and stored on the first call only, so later calls in the same test return the same
    // object and id; read-back records are compared against its address.
    if (!m_operadora) {
      m_operadora = std::make_unique<TzuqPlanoSaude>(m_tolv);
      m_operadora->GetContribuinte().SetNi(kCnpjOperadora);
      m_operadora->GetContribuinte().GetNome().SetValor(QStringLiteral("SAUDE BOA LTDA"));
      m_operadora->GetRegistroAns().SetValor(QStringLiteral("12345-5"));
      TzuqPlanoSaudeDAO().Inclui(*m_operadora);
    }
    return *m_operadora;
  }
  // Builds an unsaved holder of the shared operator, storing the operator first if nothing has
  // yet; the caller must Inclui it to give it an id.
  std::unique_ptr<TzuqTitularPlanoSaude> Titular(const QString& cpf, const char* nome, const char* valor) {
    auto titular = std::make_unique<TzuqTitularPlanoSaude>(Operadora());
    titular->GetContribuinte().SetNi(cpf);
    titular->GetContribuinte().GetNome().SetValor(QString::fromUtf8(nome));
    titular->GetValorPago().SetValorMonetario(V(valor));
    return titular;
  }

  std::unique_ptr<TzuqPlanoSaude> m_operadora;
};

TEST_F(PlanoSaudeDAO, AnOperatorIsStoredByItsBaseAndReadsBackWhole) {
  TzuqPlanoSaudeDAO dao;
  // A fresh declaration has no operator rows, and both listings answer empty rather than failing.
  EXPECT_EQ(dao.QuantidadeRegistros(), 0);
  EXPECT_TRUE(dao.ConsultaTodas().empty());
  EXPECT_TRUE(dao.ConsultaTodasPorCnpj().empty());

  TzuqPlanoSaude& operadora = Operadora();
  EXPECT_GT(operadora.GetId(), 0);
  // The CNPJ is stored as its first twelve digits, with kind 2 beside it and the registry without
  // its mask: "12345-5" becomes "123455".
  EXPECT_EQ(Le("SELECT TPO_NR_PF_PJ || '|' || TPO_IN_PF_PJ || '|' || TPO_REGISTRO_ANS FROM TB_PS_OPERADORA"),
            "112223330001|2|123455");
  // JaExiste answers the stored id of a matching operator, or 0 when none matches, as with outra
  // below.
  EXPECT_EQ(dao.JaExiste(operadora), operadora.GetId());
  EXPECT_EQ(dao.QuantidadeRegistros(), 1);
  // BuscaNome accepts the number with or without its two final digits, together with the kind; the
  // same lookup asked as kind 1 finds nothing and answers an empty string.
  EXPECT_EQ(dao.BuscaNome(kCnpjOperadora, 2), "SAUDE BOA LTDA");
  EXPECT_EQ(dao.BuscaNome(QStringLiteral("112223330001"), 2), "SAUDE BOA LTDA");
  EXPECT_EQ(dao.BuscaNome(kCpfAna, 1), "");

  operadora.GetContribuinte().GetNome().SetValor(QStringLiteral("SAUDE MELHOR LTDA"));
  operadora.GetRegistroAns().SetValor(QStringLiteral("000060"));
  dao.Atualiza(operadora);
  // ConsultaTodas rebuilds the full 14-digit CNPJ from the stored twelve digits and leaves the
  // read record without a declaration.
  const auto todas = dao.ConsultaTodas();
  ASSERT_EQ(todas.size(), 1u);
  EXPECT_EQ(todas[0]->GetId(), operadora.GetId());
  EXPECT_EQ(todas[0]->GetContribuinte().GetNiDigitos(), kCnpjOperadora);
  EXPECT_EQ(todas[0]->GetContribuinte().GetNome().GetValor(), "SAUDE MELHOR LTDA");
  EXPECT_EQ(todas[0]->GetRegistroAns().GetValor(), "000060");
  EXPECT_EQ(todas[0]->GetDeclaracao(), nullptr);

  TzuqPlanoSaude outra(m_tolv);
  outra.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  EXPECT_EQ(dao.JaExiste(outra), 0);
  outra.GetContribuinte().GetNome().SetValor(QStringLiteral("ALFA SAUDE SA"));
  dao.Inclui(outra);
  // Ordered by CNPJ: 11222333000181 comes before 11444777000161, and the operator stored without a
  // registry reads back an empty one.
  const auto porCnpj = dao.ConsultaTodasPorCnpj();
  ASSERT_EQ(porCnpj.size(), 2u);
  EXPECT_EQ(porCnpj[0]->GetContribuinte().GetNiDigitos(), "11222333000181");
  EXPECT_EQ(porCnpj[1]->GetContribuinte().GetNiDigitos(), "11444777000161");
  EXPECT_TRUE(porCnpj[1]->GetRegistroAns().GetValor().isEmpty());
}

TEST_F(PlanoSaudeDAO, AFundOfTheSameRootIsFoundButNotTheDeclarantItself) {
  TzuqPlanoSaudeDAO dao;
  // A match needs a source row with the same root as the CNPJ other than FONTE_DK 1. The
  // declarant's own row is ignored, another row with root 11222333 and IN_TIPO 0 matches, a
  // different root does not, and IN_TIPO 1 stops the match.
  EXPECT_FALSE(dao.CnpjUsadoPorFundo(kCnpjOperadora));
  Roda(QStringLiteral("UPDATE FONTES SET IN_PF_PJ = '2', NR_PF_PJ = '112223330001' WHERE FONTE_DK = 1;"));
  EXPECT_FALSE(dao.CnpjUsadoPorFundo(kCnpjOperadora));
  Roda(QStringLiteral("INSERT INTO FONTES (FONTE_DK, IN_PF_PJ, NR_PF_PJ, IN_TIPO) VALUES (2, '2', '112223330002', 0);"));
  EXPECT_TRUE(dao.CnpjUsadoPorFundo(kCnpjOperadora));
  EXPECT_FALSE(dao.CnpjUsadoPorFundo(QStringLiteral("11444777000161")));
  Roda(QStringLiteral("UPDATE FONTES SET IN_TIPO = 1 WHERE FONTE_DK = 2;"));
  EXPECT_FALSE(dao.CnpjUsadoPorFundo(kCnpjOperadora));
}

TEST_F(PlanoSaudeDAO, HoldersAndDependantsRoundTripEveryColumn) {
  TzuqTitularPlanoSaudeDAO titulares;
  TzuqDependentePlanoSaudeDAO dependentes;
  // Stored Bruno first, then Ana; ConsultaPorOperadora later reads them back ordered by CPF,
  // whatever the insertion order.
  auto bruno = Titular(kCpfBruno, "BRUNO LIMA", "1200,50");
  auto ana = Titular(kCpfAna, "ANA SOUZA", "0,01");
  titulares.Inclui(*bruno);
  titulares.Inclui(*ana);
  EXPECT_EQ(titulares.JaExiste(*ana), ana->GetId());
  // ConsultaOperadoraDoTitular takes the holder id as text and answers 0 for an id with no row.
  EXPECT_EQ(titulares.ConsultaOperadoraDoTitular(QString::number(ana->GetId())), Operadora().GetId());
  EXPECT_EQ(titulares.ConsultaOperadoraDoTitular(QStringLiteral("999")), 0);

  TzuqDependentePlanoSaude filho(*ana);
  filho.GetContribuinte().SetNi(kCpfCarla);
  filho.GetContribuinte().GetNome().SetValor(QStringLiteral("CARLA SOUZA"));
  filho.SetDataNascimento(QStringLiteral("100315"));  // a two-digit year: 2010 for 2013
  filho.SetCdRelacaoDependencia(QStringLiteral("04"));
  filho.GetValorPago().SetValorMonetario(V("300"));
  dependentes.Inclui(filho);
  // A dependant without a CPF: number, kind, birth date and relation stay null in its row, and
  // only its own name column is filled.
  TzuqDependentePlanoSaude semCpf(*ana);
  semCpf.GetContribuinte().GetNome().SetValor(QStringLiteral("DIEGO SOUZA"));
  semCpf.GetValorPago().SetValorMonetario(V("12,34"));
  dependentes.Inclui(semCpf);
  EXPECT_EQ(Le(QStringLiteral("SELECT COALESCE(TPD_IN_PF_PJ, 'nulo') || COALESCE(TPD_NR_PF_PJ, 'nulo') || "
                              "COALESCE(TPD_DT_NASC, 'nulo') || COALESCE(TPD_TPRD_CD, 'nulo') || TPD_NOME "
                              "FROM TB_PS_DEPENDENTE WHERE TPD_ID = ") +
               QString::number(semCpf.GetId())),
            "nulonulonulonuloDIEGO SOUZA");
  // With a CPF the name column stays null, and the six-digit date 100315 was widened to 20100315
  // before storing.
  EXPECT_EQ(Le(QStringLiteral("SELECT TPD_DT_NASC || COALESCE(TPD_NOME, 'nulo') FROM TB_PS_DEPENDENTE WHERE TPD_ID = ") +
               QString::number(filho.GetId())),
            "20100315nulo");
  // Dependants are found by the nine stored digits and the holder together, so the same number
  // under Bruno answers 0.
  EXPECT_EQ(dependentes.JaExiste(QStringLiteral("123456789"), ana->GetId()), filho.GetId());
  EXPECT_EQ(dependentes.JaExiste(QStringLiteral("123456789"), bruno->GetId()), 0);
  // The pair is (operator id, holder id); an unknown dependant gives (0, 0).
  EXPECT_EQ(dependentes.ConsultaTitularDoDependente(filho.GetId()), std::make_pair(Operadora().GetId(), ana->GetId()));
  EXPECT_EQ(dependentes.ConsultaTitularDoDependente(999), std::make_pair(0, 0));

  const auto lidos = titulares.ConsultaPorOperadora(Operadora());
  ASSERT_EQ(lidos.size(), 2u);
  EXPECT_EQ(lidos[0]->GetContribuinte().GetNiDigitos(), kCpfBruno);  // 111... before 529...
  EXPECT_EQ(lidos[0]->GetContribuinte().GetNome().GetValor(), "BRUNO LIMA");
  EXPECT_EQ(lidos[0]->GetValorPago().GetValorMonetario(), V("1200,5"));
  // Read holders refer to the very operator object passed in, just as each read dependant refers
  // to the holder passed to ConsultaPorTitular.
  EXPECT_EQ(&lidos[1]->GetPlanoSaude(), &Operadora());
  EXPECT_EQ(lidos[1]->GetId(), ana->GetId());

  // Ordered by CPF, a dependant without one first.
  const auto deps = dependentes.ConsultaPorTitular(*lidos[1]);
  ASSERT_EQ(deps.size(), 2u);
  EXPECT_TRUE(deps[0]->GetContribuinte().GetNiDigitos().isEmpty());
  EXPECT_EQ(deps[0]->GetContribuinte().GetNome().GetValor(), "DIEGO SOUZA");
  EXPECT_TRUE(deps[0]->GetDataNascimento().isEmpty());
  EXPECT_TRUE(deps[0]->GetCdRelacaoDependencia().isEmpty());
  EXPECT_EQ(deps[0]->GetValorPago().GetValorMonetario(), V("12,34"));
  EXPECT_EQ(deps[1]->GetId(), filho.GetId());
  EXPECT_EQ(deps[1]->GetContribuinte().GetNiDigitos(), kCpfCarla);
  EXPECT_EQ(deps[1]->GetContribuinte().GetNome().GetValor(), "CARLA SOUZA");
  // The date reads back in its stored eight-digit form, not as it was typed.
  EXPECT_EQ(deps[1]->GetDataNascimento(), "20100315");
  EXPECT_EQ(deps[1]->GetCdRelacaoDependencia(), "04");
  EXPECT_EQ(deps[1]->GetValorPago().GetValorMonetario(), V("300"));
  EXPECT_EQ(&deps[1]->GetTitular(), lidos[1].get());

  // A dependant gets a CPF: its own name column empties and the number's name is read.
  semCpf.GetContribuinte().SetNi(QStringLiteral("98765432100"));
  semCpf.SetDataNascimento(QStringLiteral("19991231"));
  dependentes.Atualiza(semCpf);
  // TPD_NR_PF_PJ holds the first nine digits, so 98765432100 shows as 987654321 followed by the
  // date.
  EXPECT_EQ(Le(QStringLiteral("SELECT TPD_NR_PF_PJ || TPD_DT_NASC || COALESCE(TPD_NOME, 'nulo') FROM "
                              "TB_PS_DEPENDENTE WHERE TPD_ID = ") +
               QString::number(semCpf.GetId())),
            "98765432119991231nulo");
  bruno->GetValorPago().SetValorMonetario(V("1"));
  titulares.Atualiza(*bruno);
  // Bruno's CPF sorts first, so index 0 is his updated row.
  EXPECT_EQ(titulares.ConsultaPorOperadora(Operadora())[0]->GetValorPago().GetValorMonetario(), V("1"));
}

TEST_F(PlanoSaudeDAO, DeletingAHolderTakesItsDependantsAndAnOperatorEverything) {
  TzuqTitularPlanoSaudeDAO titulares;
  TzuqDependentePlanoSaudeDAO dependentes;
  auto ana = Titular(kCpfAna, "ANA SOUZA", "10");
  auto bruno = Titular(kCpfBruno, "BRUNO LIMA", "10");
  titulares.Inclui(*ana);
  titulares.Inclui(*bruno);
  // Two dependants for Ana and one for Bruno, all without a CPF.
  for (auto* titular : {ana.get(), ana.get(), bruno.get()}) {
    TzuqDependentePlanoSaude d(*titular);
    d.GetContribuinte().GetNome().SetValor(QStringLiteral("FILHO SEM CPF"));
    dependentes.Inclui(d);
  }
  // Removing Ana also removes her two dependants, leaving only Bruno's.
  titulares.Exclui(*ana);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TB_PS_TITULAR"), "1");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), "1");
  EXPECT_TRUE(dependentes.ConsultaPorTitular(*ana).empty());

  TzuqPlanoSaudeDAO().Exclui(Operadora());
  // Deleting the operator cascades through the holders to the dependants; the three counts,
  // concatenated, must read "000".
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TB_PS_OPERADORA") + Le("SELECT COUNT(*) FROM TB_PS_TITULAR") +
                Le("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"),
            "000");
}

TEST_F(PlanoSaudeDAO, HoldersGoIntoATableBeforeItsCurrentRow) {
  TzuqTitularPlanoSaudeDAO titulares;
  // Three holders, stored in the order Ana, Bruno, Carla.
  for (const QString& cpf : {kCpfAna, kCpfBruno, kCpfCarla}) titulares.Inclui(*Titular(cpf, "NOME DO TITULAR", "5"));
  // Columns by position: 0 operator id, 1 id, 2 CPF, 3 name, 4 value. cpfs reads column 2 of every
  // row, counting rows from 0.
  bd::ConjuntoMemoria tabela({{QStringLiteral("Operadora_Id"), bd::ConjuntoMemoria::Tipo::Inteiro},
                              {QStringLiteral("Id"), bd::ConjuntoMemoria::Tipo::Inteiro},
                              {QStringLiteral("CPF"), bd::ConjuntoMemoria::Tipo::Texto, 11},
                              {QStringLiteral("Nome"), bd::ConjuntoMemoria::Tipo::Texto, 150},
                              {QStringLiteral("Valor"), bd::ConjuntoMemoria::Tipo::DezMilesimos}});
  auto cpfs = [&] {
    QStringList lista;
    for (int l = 0; l < tabela.quantidade(); ++l) lista << tabela.valor(l, 2).comoTexto();
    return lista.join(u' ');
  };
  // The holders come in the order of their CPF and each goes before the previous one.
  titulares.CarregaPorOperadora(Operadora().GetId(), tabela);
  // Sorted by CPF, the load sees Bruno (111...), Carla (123...) and Ana (529...). Each insert at
  // the current row pushes the earlier ones down, so the table reads Ana, Carla, Bruno.
  const QString invertidos = kCpfAna + u' ' + kCpfCarla + u' ' + kCpfBruno;
  EXPECT_EQ(cpfs(), invertidos);
  // The current row ends on the last inserted row, at the position the load started from. That row
  // carries the operator id and the value 5 expressed in ten-thousandths.
  EXPECT_EQ(tabela.posicao(), 1);
  EXPECT_EQ(tabela.valor(QStringLiteral("Operadora_Id")).comoInteiro(), Operadora().GetId());
  EXPECT_EQ(tabela.valor(QStringLiteral("Valor")).comoDezMilesimos(), V("5").dezMilesimos());

  // Starting from row 2 of three, the new rows take positions 2 to 4, the old rows 2 and 3 move to
  // 5 and 6, and the current row stays at 2.
  tabela.vaiPara(2);
  titulares.CarregaPorOperadora(Operadora().GetId(), tabela);
  EXPECT_EQ(tabela.quantidade(), 6);
  EXPECT_EQ(cpfs().split(u' ').mid(1, 3).join(u' '), invertidos);
  EXPECT_EQ(tabela.posicao(), 2);
}

// A stored row that breaks a rule still loads whole; what is wrong is collected, not raised.
TEST_F(PlanoSaudeDAO, StoredRowsThatBreakTheirRulesLoadWholeWithTheirFindings) {
  // Rows that break rules: a three-digit operator number, a registry with a leading space, and a
  // holder with a nine-digit number and no name of its own, whose name sits in BENEFICIARIOS.
  Roda(QStringLiteral("INSERT INTO TB_PS_OPERADORA (TPO_ID, TPO_NR_PF_PJ, TPO_REGISTRO_ANS) VALUES (50, '123', ' 12345');"
                      "INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ, TPT_VL_PAGO) VALUES (60, 50, "
                      "'111111111', 7.5);"
                      "INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', '111111111', 'JOAO 2');"));
  TErros achados;
  TzuqPlanoSaudeDAO operadoras;
  operadoras.SetErros(&achados);
  // With SetErros set, findings go into achados instead of being thrown, and the row still comes
  // back.
  auto lista = operadoras.ConsultaTodas();
  ASSERT_EQ(lista.size(), 1u);
  EXPECT_EQ(lista[0]->GetContribuinte().GetNiDigitos(), "123");
  // ConsultaTodas answers the registry without the leading space, while ConsultaTodasPorCnpj keeps
  // the stored text as it is.
  EXPECT_EQ(lista[0]->GetRegistroAns().GetValor(), "12345");
  EXPECT_EQ(operadoras.ConsultaTodasPorCnpj()[0]->GetRegistroAns().GetValor(), " 12345");
  TzuqTitularPlanoSaudeDAO titulares;
  titulares.SetErros(&achados);
  const auto lidos = titulares.ConsultaPorOperadora(*lista[0]);
  ASSERT_EQ(lidos.size(), 1u);
  // The stored nine digits gain two computed final digits, and the name is taken from
  // BENEFICIARIOS by that number.
  EXPECT_EQ(lidos[0]->GetContribuinte().GetNiDigitos(), "11111111111");
  EXPECT_EQ(lidos[0]->GetContribuinte().GetNome().GetValor(), "JOAO 2");
  EXPECT_EQ(lidos[0]->GetValorPago().GetValorMonetario(), V("7,5"));
  // At least three findings across both reads; the exact count is left open.
  EXPECT_GE(achados.GetQuantidade(), 3);
}

TEST_F(PlanoSaudeDAO, WorkThatCouldNotRunIsNeverAnsweredAsDone) {
  TzuqPlanoSaude& operadora = Operadora();
  TzuqTitularPlanoSaudeDAO titulares;
  auto ana = Titular(kCpfAna, "ANA SOUZA", "10");
  // From here on every database call fails, so each kind of work is checked for the exception code
  // it raises.
  FalhasBanco::DefineIndice(true);
  // Runs a call and answers the EColecaoError code it threw, or 0 if it returned normally; a 0
  // would mean a failed call passed as done.
  auto codigo = [](auto&& chamada) {
    try {
      chamada();
    } catch (const EColecaoError& e) {
      return int(e.Codigo());
    }
    return 0;
  };
  // Writes report code 96 and reads report 97; the failed insert leaves the holder's id at 0.
  EXPECT_EQ(codigo([&] { titulares.Inclui(*ana); }), 96);
  EXPECT_EQ(ana->GetId(), 0);
  EXPECT_EQ(codigo([&] { titulares.JaExiste(*ana); }), 97);
  EXPECT_EQ(codigo([&] { TzuqPlanoSaudeDAO().QuantidadeRegistros(); }), 97);
  EXPECT_EQ(codigo([&] { TzuqPlanoSaudeDAO().ConsultaTodas(); }), 97);
  EXPECT_EQ(codigo([&] { TzuqPlanoSaudeDAO().Exclui(operadora); }), 96);
  // With failures off again, the failed insert has left no holder row and the failed delete has
  // left the operator in place.
  FalhasBanco::DefineIndice(false);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TB_PS_TITULAR"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM TB_PS_OPERADORA"), "1");
}

// Read-committed: a question sees what another transaction committed after this one started.
TEST_F(PlanoSaudeDAO, QuestionsSeeWhatOthersCommittedMeanwhile) {
  TzuqTitularPlanoSaudeDAO titulares;
  auto ana = Titular(kCpfAna, "ANA SOUZA", "10");
  EXPECT_EQ(titulares.JaExiste(*ana), 0);
  Roda(QStringLiteral("INSERT INTO TB_PS_TITULAR (TPT_ID, TPT_TPO_ID, TPT_NR_PF_PJ) VALUES (77, ") +
       QString::number(Operadora().GetId()) + QStringLiteral(", '529982247');"));
  // The holder is matched by its nine stored digits, and the row Roda committed between the two
  // calls is seen.
  EXPECT_EQ(titulares.JaExiste(*ana), 77);
}

// No-wait: a row another transaction holds is a failure at once, never a frozen program.
TEST_F(PlanoSaudeDAO, AWriteOnARowHeldElsewhereFailsAtOnce) {
  TzuqTitularPlanoSaudeDAO titulares;
  auto ana = Titular(kCpfAna, "ANA SOUZA", "10");
  titulares.Inclui(*ana);
  // A second connection to the same database file, with its own transaction.
  bd::Conexao outra(m_pasta.dados() + u'/' + kBanco);
  outra.conecta();
  bd::Transacao segura(outra);
  // Updates every holder row without committing, so this transaction holds Ana's row.
  bd::Consulta(segura, QStringLiteral("UPDATE TB_PS_TITULAR SET TPT_VL_PAGO = 1")).executa();
  ana->GetValorPago().SetValorMonetario(V("20"));
  // Atualiza does not wait for the lock: it fails at once with a fatal EFalhaBanco naming the
  // procedure it ran.
  const EFalhaBanco falha = FalhaDe([&] { titulares.Atualiza(*ana); });
  EXPECT_TRUE(falha.Fatal());
  EXPECT_TRUE(falha.Mensagem().startsWith(QStringLiteral("Não foi possível executar a procedure ATUALIZAR_PS_TITULAR")))
      << falha.Mensagem().toStdString();
  // Releases the rows this transaction holds.
  segura.rollback();
}

TEST_F(PlanoSaudeDAO, RelationsAreTheFiveCodesWithTheirDescriptions) {
  const auto relacoes = TzuqRelacaoDependenciaDAO().ConsultaTodas();
  QStringList codigos;
  for (const auto& r : relacoes) {
    codigos << r.Codigo;
    EXPECT_FALSE(r.Descricao.isEmpty());
  }
  // The five codes come back in ascending order.
  EXPECT_EQ(codigos.join(u','), "03,04,06,08,10");
}

}  // namespace

}  // namespace plano_saude_dao_testes
