/*
 * Checks the record and field layout tables of versions 2, 3 and 4 from three sides. One test
 * builds a TDeclaracao and a TArquivoA per version and walks every record type's prototype, its
 * fields and their resolved rules. Another pins the sizes, rule lists and domains of single table
 * entries. A parameterised test splits one line with TLinha, hands it to the matching prototype
 * record, and compares the record's verdict and the single log line it produced.
 */
#include <gtest/gtest.h>

#include "AnaliseTeste.h"
#include "validador/TArquivoA.h"
#include "validador/TCampoFactory.h"
#include "validador/TDeclaracao.h"
#include "validador/TLinha.h"
#include "validador/TRegistro.h"
#include "validador/TRegistroFactory.h"
#include "validador/TobjectPool.h"

// Its own scope: the test programs are built several files to a unit.
namespace tabelas_leiaute_testes {

namespace {

using analise_teste::WithRun;

// Fails when an element has no rules, or when any rule name did not resolve to a function or to a
// catalogue entry (validator index below zero). ASSERT here only returns from this helper, so the
// caller goes on checking.
void ConfereRegras(const TPrimitivo& elemento, const std::string& onde) {
  ASSERT_FALSE(elemento.Regras().empty()) << onde;
  for (const RegraResolvida& regra : elemento.Regras()) {
    EXPECT_NE(regra.funcao, nullptr) << onde << ": " << regra.nome.toStdString();
    EXPECT_GE(regra.validador, 0) << onde << ": " << regra.nome.toStdString();
  }
}

// Every rule that the tables of the three layouts name, on records and on fields, is a rule of the
// class that runs it, with its catalogue entry.
TEST_F(WithRun, EveryRuleOfTheTablesExists) {
  // Each version gets a fresh run, and its version is set before any element is built, so the
  // elements below are expected to carry that version's tables.
  for (uint8_t versao : {2, 3, 4}) {
    NovoRun();
    Dados().VersaoLeiaute = versao;
    TDeclaracao declaracao(Dados());
    ConfereRegras(declaracao, "declaração");
    TArquivoA arquivo(Dados());
    ConfereRegras(arquivo, "arquivo");
    // The file's line element has rules of its own, checked like the others.
    ConfereRegras(arquivo.GetLinha(), "linha");
    int descritos = 0;
    // Every record type, by ordinal, must have a prototype in the declaration's pool, whether or
    // not the version's table describes it.
    for (int t = 0; t < kQuantidadeTipos; ++t) {
      const TTipoRegistro tipo = TipoDoOrdinal(t);
      TRegistro* registro = declaracao.Pool().Prototipo(tipo);
      ASSERT_NE(registro, nullptr);
      const std::string onde = std::to_string(versao) + " " + NomeValorTipo(tipo).toString().toStdString();
      EXPECT_EQ(registro->GetTipo(), tipo) << onde;
      ConfereRegras(*registro, onde);
      const auto definicao = TRegistroFactory::DefinicaoRegistro(versao, tipo);
      // descrito is a flag, so this adds 1 for each type the version's table describes.
      descritos += definicao.descrito;
      EXPECT_EQ(registro->QuantidadeCampos(), definicao.campos) << onde;
      // The record table and the field table must agree: the field factory's list for the type has
      // as many entries as the record definition's field count.
      EXPECT_EQ(int(TCampoFactory::Definicao(versao, tipo).size()), int(definicao.campos)) << onde;
      for (int c = 0; c < registro->QuantidadeCampos(); ++c) {
        ConfereRegras(registro->Campo(c), onde + " campo " + std::to_string(c));
        // Field positions are 1-based, so field c sits at position c + 1.
        EXPECT_EQ(registro->Campo(c).GetPosicao(), c + 1) << onde;
      }
    }
    // Version 2 leaves two record types undescribed, while versions 3 and 4 describe all
    // kQuantidadeTipos.
    EXPECT_EQ(descritos, versao == 2 ? kQuantidadeTipos - 2 : kQuantidadeTipos);
  }
}

// Fixed facts of single table entries: field counts, which records may appear only once, and rules
// or domain values present in one version and not another.
TEST(LayoutTables, ShapeOfTheTables) {
  using enum TTipoRegistro;
  EXPECT_EQ(TRegistroFactory::DefinicaoRegistro(4, QTMESES).campos, 13);
  EXPECT_EQ(TRegistroFactory::DefinicaoRegistro(4, RTRT).campos, 14);
  for (TTipoRegistro t : {RTOLV, RESPO, DECPF, DECPJ, PSE, RPDE, FIMTOLV})
    EXPECT_TRUE(TRegistroFactory::DefinicaoRegistro(4, t).unico) << Ordinal(t);
  EXPECT_FALSE(TRegistroFactory::DefinicaoRegistro(4, IDREC).unico);
  EXPECT_EQ(TRegistroFactory::DefinicaoRegistro(4, PSE).campos, 1);
  EXPECT_EQ(TRegistroFactory::DefinicaoRegistro(2, DECPJ).campos, 12);
  EXPECT_FALSE(TRegistroFactory::DefinicaoRegistro(2, DECPJ).regras.contains(QStringLiteral("RN_Voluntario_Copa_Valido")));
  // RN_Voluntario_Copa_Valido is on DECPJ in version 3 but not in version 2.
  EXPECT_TRUE(TRegistroFactory::DefinicaoRegistro(3, DECPJ).regras.contains(QStringLiteral("RN_Voluntario_Copa_Valido")));
  EXPECT_EQ(TRegistroFactory::DefinicaoRegistro(3, DECPF).regras,
            (QStringList{"RN_Registro_Unico", "RN_Tipo_Evento_Valido"}));
  EXPECT_EQ(TCampoFactory::Definicao(2, DECPJ)[11].nome, QStringLiteral("Data_de_evento"));
  EXPECT_EQ(TCampoFactory::Definicao(3, VRPDE)[2].regras, QStringList{"RN_Codigo_Receita_Valido"});
  EXPECT_FALSE(TCampoFactory::Definicao(2, RTRT)[0].dominio.contains(u"RIBMR"));
  EXPECT_TRUE(TCampoFactory::Definicao(3, RTRT)[0].dominio.contains(u"RIBMR"));
  // Version 0 yields an empty field list for RTRT rather than a table.
  EXPECT_TRUE(TCampoFactory::Definicao(0, RTRT).empty());
}

// One record line, the layout version it is read under, and whether the record should end valid.
struct CasoRegistro {
  uint8_t versao;
  const char16_t* linha;
  bool valido;
  const char16_t* achado;  // the one finding's line from the record piece on; empty: no finding
};

class RecordInTheLayout : public WithRun, public testing::WithParamInterface<CasoRegistro> {};

TEST_P(RecordInTheLayout, Validates) {
  const CasoRegistro& c = GetParam();
  Dados().VersaoLeiaute = c.versao;
  // The calendar year is 2013 for every row, so the TOLV year fields in the cases are judged
  // against it.
  Dados().AnoCalendario = QStringLiteral("2013");
  TDeclaracao declaracao(Dados());
  TLinha linha(Dados());
  // With the line counted from 0 here, each expected finding starts with "Linha: 01 ".
  Dados().ContaLinha(0);
  linha.Define(QString::fromUtf16(c.linha));
  linha.Valida();
  // The line itself must pass so that its type picks a prototype, because only the record's own
  // checks are under test.
  ASSERT_TRUE(linha.Valido());
  // The pool's prototype for the line's type validates this line, and no new record is made.
  TRegistro& registro = *declaracao.Pool().Prototipo(linha.GetTipo());
  registro.SetLinha(&linha);
  registro.Valida();
  EXPECT_EQ(registro.Valido(), c.valido);
  const QStringList log = Log();
  // An empty achado means the log must stay empty. Otherwise the log holds exactly one line: the
  // prefix plus the expected text.
  if (*c.achado == 0) {
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
  } else {
    ASSERT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    EXPECT_EQ(log[0], QStringLiteral("Linha: 01 ") + QString::fromUtf16(c.achado));
  }
}

// Warnings leave the record valid, errors make it invalid. Under year 2013, TOLV's third field
// must read 2013 in versions 3 and 4 but 2012 in version 2. The DECPJ line with seven N flags is a
// count error in version 2 and passes in version 3, while the one with six passes in version 2. A
// 9-digit RESPO telephone passes in version 3 but exceeds the maximum in version 2. In version 4 a
// letter in a TPSE CPF is a character error, in version 3 an invalid CPF.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RecordInTheLayout,
    testing::Values(
        CasoRegistro{4, u"TOLV|2014|2013|N||F8UCL6S|", true, u""},
        CasoRegistro{4, u"TOLV|2014|2012|N||F8UCL6S|", false,
                     u" Registro: TOLV    Campo: 3  Valor: 2012      Erro: Campo não foi preenchido com o valor previsto."},
        CasoRegistro{4, u"TOLV|2014|2013|N|12345678901|F8UCL6S|", true,
                     u" Registro: TOLV    Campo: 5  Valor: 12345678901     Aviso: Tamanho de campo menor que o esperado."},
        CasoRegistro{3, u"TOLV|2013|2013|N||7C2DE7J|", true, u""},
        CasoRegistro{3, u"TOLV|2013|2014|N||7C2DE7J|", false,
                     u" Registro: TOLV    Campo: 3  Valor: 2014      Erro: Campo não foi preenchido com o valor previsto."},
        CasoRegistro{2, u"TOLV|2012|2012|N||1A4MA1R|", true, u""},
        CasoRegistro{2, u"TOLV|2012|2013|N||1A4MA1R|", false,
                     u" Registro: TOLV    Campo: 3  Valor: 2013      Erro: Campo não foi preenchido com o valor previsto."},
        CasoRegistro{4, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|5|11144477735|N|N|N|N|N|N|N||", false,
                     u" Registro: DECPJ   Campo: 4  Valor: 5      Erro: Campo não foi preenchido com o valor previsto."},
        CasoRegistro{4, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|8|11144477735|N|N|N|N|N|N|N||", true, u""},
        CasoRegistro{4, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|1|11144477735|N|S|N|N|N|N|N||", false,
                     u" Registro: DECPJ   Campo: 7 Valor: S      Erro: Natureza do declarante não permite que a "
                     u"instituição seja depositária de crédito decorrente de decisão judicial."},
        CasoRegistro{4, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N|20130315|", false,
                     u" Registro: DECPJ   Campo:13 Valor: 20130315      Erro: Campo preenchido indevidamente."},
        // A person's own event date, field 7, is what the finding shows.
        CasoRegistro{4, u"DECPF|11144477735|JOSE DA SILVA|N|N|N|N|20130610||", false,
                     u" Registro: DECPF   Campo: 8 Valor: 20130610      Erro: Campo preenchido indevidamente."},
        CasoRegistro{3, u"DECPF|11144477735|JOSE DA SILVA|N|N|N|N|20130610||", true, u""},
        CasoRegistro{3, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||", true, u""},
        CasoRegistro{2, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N|N||", false,
                     u" Registro: DECPJ   Campo: XXXXX Valor: XXXXX      Erro: O número de campos do registro não é o "
                     u"esperado."},
        CasoRegistro{2, u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|N|N|N||", true, u""},
        CasoRegistro{3, u"RESPO|11144477735|JOSE DA SILVA|61|333344445||||", true, u""},
        CasoRegistro{2, u"RESPO|11144477735|JOSE DA SILVA|61|333344445||||", true,
                     u" Registro: RESPO   Campo: 5  Valor: 333344445     Aviso: Tamanho máximo do campo excedido."},
        CasoRegistro{3, u"RESPO|11144477735|JOSE DA SILVA|61|3333444||||", true,
                     u" Registro: RESPO   Campo: 5  Valor: 3333444     Aviso: Campo com tamanho inválido."},
        CasoRegistro{2, u"RESPO|11144477735|JOSE DA SILVA|61|3333444||||", true,
                     u" Registro: RESPO   Campo: 5  Valor: 3333444     Aviso: Tamanho de campo menor que o esperado."},
        CasoRegistro{2, u"RESPO|11144477735|JOSE DA SILVA|61|33334444||||", true, u""},
        CasoRegistro{4, u"RESPO|11144477735|JOSE DA SILVA|", false,
                     u" Registro: RESPO   Campo: XXXXX Valor: XXXXX      Erro: O número de campos do registro não é o "
                     u"esperado."},
        CasoRegistro{3, u"BPFFCI|12345678909|MARIA SOUZA||", false,
                     u" Registro: BPFFCI  Campo: XXXXX Valor: XXXXX      Erro: O número de campos do registro não é o "
                     u"esperado."},
        CasoRegistro{2, u"RIBMR|1|2|3|4|5|6|7|8|9|10|11|12||", false,
                     u" Registro: RIBMR   Campo: XXXXX Valor: XXXXX      Erro: O número de campos do registro não é o "
                     u"esperado."},
        CasoRegistro{4, u"RTRT|1|2|3|4|5|6|7|8|9|10|11|12|", false,
                     u" Registro: RTRT    Campo: XXXXX Valor: XXXXX      Erro: O número de campos do registro não é o "
                     u"esperado."},
        CasoRegistro{4, u"TPSE|1114447773A|JOSE DA SILVA|100|", false,
                     u" Registro: TPSE    Campo: 2  Valor: 1114447773A      Erro: Campo contém  caracteres não "
                     u"permitidos."},
        CasoRegistro{3, u"TPSE|1114447773A|JOSE DA SILVA|100|", false,
                     u" Registro: TPSE    Campo: 2  Valor: 1114447773A      Erro: CPF inválido."},
        CasoRegistro{4, u"BPJDEC||EMPRESA DOIS LTDA|", false,
                     u" Registro: BPJDEC  Campo: 2  Valor: XXXXX      Erro: Campo obrigatório e não informado."}));

}  // namespace

}  // namespace tabelas_leiaute_testes
