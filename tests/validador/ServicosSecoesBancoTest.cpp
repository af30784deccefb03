// A payment abroad imported from a file is judged as the verification judges the same payment once
// stored: the import refuses what the verification would list, with the verification's text.

#include <gtest/gtest.h>

#include "ImportacaoTeste.h"
#include "entrega/TVerificacaoPendencias.h"
#include "logica/IServicosVerificacao.h"
#include "nucleo/colecoes/TColecao.h"

// Its own scope: the test programs are built several files to a unit.
namespace servicos_secoes_banco_testes {

namespace {

using namespace importacao_teste;

// One beneficiary abroad and one payment to it, as the file gives them.
struct CasoRemessa {
  const char* nome;
  const char* tipo;  // of beneficiary: "1" person, "2" company
  const char* pais;
  const char* relacao;
  const char* codigo;
  const char* rendimento;  // income type
  const char* irrf;        // cents
  const char* forma;
  const char* copa;        // the declarant's cup-payments indicator
  bool pagamentoGuardado;  // the import stores the payment
  const char* texto;       // the verification's finding; empty: none
};

void PrintTo(const CasoRemessa& c, std::ostream* os) { *os << c.nome; }

class SemJanela : public IServicosVerificacao {
 public:
  void IrParaPendencia(const QString&, const QString&, int) override {}
  void VerificacaoEmExecucao(bool) override {}
};

class PaymentAbroadImported : public ComImportacao, public testing::WithParamInterface<CasoRemessa> {
 protected:
  // The findings' texts of the import's log on the payments-abroad records.
  QStringList AchadosImportacao() const {
    QStringList textos;
    for (const QString& linha : analise_teste::LinhasLog(CaminhoLog())) {
      if (!linha.contains(QStringLiteral("Registro: BRPDE")) && !linha.contains(QStringLiteral("Registro: VRPDE")))
        continue;
      for (const QString& marca : {QStringLiteral(" Erro: "), QStringLiteral("Aviso: ")})
        if (const qsizetype i = linha.indexOf(marca); i >= 0) textos << linha.mid(i + marca.size());
    }
    return textos;
  }

  // The findings' texts of the verification of the imported declaration, its payments abroad
  // replaced by the same beneficiary and payment stored by hand.
  QStringList AchadosVerificacao(const CasoRemessa& c) {
    const QString relacao = *c.relacao ? QStringLiteral("'%1'").arg(QLatin1String(c.relacao)) : QStringLiteral("NULL");
    m_pasta.roda(kBanco, QStringLiteral(
                             "DELETE FROM TB_VALOR_REMESSA;\n"
                             "DELETE FROM TB_REMESSA;\n"
                             "INSERT INTO TB_REMESSA (TREM_ID, TREM_NIF, TREM_CD_PAIS, TREM_IN_TIPO_BENEFICIARIO, "
                             "TREM_IN_BENEF_DISPENSA_NIF, TREM_IN_PAIS_DISPENSA_NIF, TREM_NOME, "
                             "TREM_CD_REL_FONTE_BENEFICIARIO) VALUES (1, 'NIF1', %1, '%2', 'N', 'N', "
                             "'BENEFICIARIO EXTERIOR', %3);\n"
                             "INSERT INTO TB_VALOR_REMESSA (TVRE_ID, TREM_ID, TVRE_DATA, TVRE_CD_RETENCAO, "
                             "TVRE_CD_TIPO_RENDIMENTO, TVRE_CD_FORMA_TRIBUTACAO, TVRE_VL_RENDIMENTO_PAGO, "
                             "TVRE_VL_IRRF) VALUES (1, 1, '2013-03-01', '%4', %5, %6, 1000, %7);")
                             .arg(QLatin1String(c.pais), QLatin1String(c.tipo), relacao, QLatin1String(c.codigo),
                                  QLatin1String(c.rendimento), QLatin1String(c.forma))
                             .arg(QString::number(QByteArray(c.irrf).toInt() / 100.0, 'f', 2)));
    SemJanela janela;
    TVerificacaoPendencias verificacao;
    verificacao.SetServicos(&janela);
    verificacao.SetDeclaracoes({QStringLiteral("2013") + kCnpj.left(12)});
    int contador = 0;
    EXPECT_TRUE(verificacao.ExecutarVerificacao(contador));
    QStringList textos;
    for (const LinhaVerificacao& linha : verificacao.GetLinhas())
      if (linha.EhPendencia()) textos << linha.Texto();
    TColecao::FechaConexoes();
    return textos;
  }
};

TEST_P(PaymentAbroadImported, RefusedWithTheVerificationsText) {
  const CasoRemessa& c = GetParam();
  // A declaration the verification finds nothing in but the payments abroad.
  QStringList linhas{kCabecalho, QStringLiteral("RESPO|11144477735|JOSE DA SILVA|61|33334444|||JOSE@EXEMPLO.COM|"),
                     QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|N|%1|N||")
                         .arg(QLatin1String(c.copa))};
  linhas << Beneficiarios(1) << QStringLiteral("RPDE|")
         << QStringLiteral("BRPDE|%1|%2|NIF1|N|N||BENEFICIARIO EXTERIOR|%3|||||||||")
                .arg(QLatin1String(c.tipo), QLatin1String(c.pais), QLatin1String(c.relacao))
         << QStringLiteral("VRPDE|20130301|%1|%2|100000|%3|%4|")
                .arg(QLatin1String(c.codigo), QLatin1String(c.rendimento), QLatin1String(c.irrf),
                     QLatin1String(c.forma))
         << QStringLiteral("FIMTOLV|");
  Importa(linhas);
  ASSERT_TRUE(Dados().Concluido) << m_sessao->Execucao().Erro().toStdString();
  const QStringList importacao = AchadosImportacao();
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_VALOR_REMESSA")), c.pagamentoGuardado ? "1" : "0")
      << importacao.join(u'\n').toStdString();
  m_sessao.reset();
  TColecao::FechaConexoes();

  const QStringList verificacao = AchadosVerificacao(c);
  const QString texto = QString::fromUtf8(c.texto);
  EXPECT_EQ(verificacao, texto.isEmpty() ? QStringList() : QStringList{texto});
  if (texto.isEmpty())
    EXPECT_EQ(importacao, QStringList());
  else
    EXPECT_TRUE(importacao.contains(texto)) << importacao.join(u'\n').toStdString();
}

const auto kNome = [](const testing::TestParamInfo<CasoRemessa>& info) { return std::string(info.param.nome); };

INSTANTIATE_TEST_SUITE_P(
    Beneficiaries, PaymentAbroadImported,
    testing::Values(CasoRemessa{"Admitted", "2", "249", "900", "0473", "110", "15000", "10", "N", true, ""},
                    CasoRemessa{"UnknownCountry", "2", "999", "900", "0473", "110", "15000", "10", "N", false,
                                "Código de país não existe."},
                    // A warning: the beneficiary is kept without the code, and its payment with it.
                    CasoRemessa{"UnknownRelation", "2", "249", "011", "0473", "110", "15000", "10", "N", true,
                                "Relação fonte pagadora/beneficiário inválida."}),
    kNome);

INSTANTIATE_TEST_SUITE_P(
    CodesAndForms, PaymentAbroadImported,
    testing::Values(CasoRemessa{"UnknownRevenueCode", "2", "249", "900", "0422", "110", "15000", "10", "N", false,
                                "O código de receita não é válido ou não deve ser informado na Tolv."},
                    CasoRemessa{"CodeNotForTheCountry", "1", "249", "", "0610", "110", "0", "40", "N", false,
                                "Código de receita não permitido para o país informado."},
                    CasoRemessa{"UnknownTaxationForm", "2", "249", "900", "0473", "110", "15000", "11", "N", false,
                                "Forma de tributação não permitida para IRRF diferente de R$ 0,00."}),
    kNome);

INSTANTIATE_TEST_SUITE_P(
    IncomeTypes, PaymentAbroadImported,
    testing::Values(CasoRemessa{"UnknownIncomeType", "2", "249", "900", "0473", "120", "15000", "10", "N", false,
                                "Tipo de rendimento não existe."},
                    CasoRemessa{"CupIncomeOfACompany", "2", "249", "900", "0473", "240", "15000", "10", "S", false,
                                "Esse tipo de rendimento só pode ser utilizado para Beneficiário Pessoa Física."},
                    CasoRemessa{"IncomeTypeNotForTheCode", "1", "586", "", "0610", "240", "0", "40", "S", false,
                                "Tipo de rendimento não permitido para o código informado."}),
    kNome);

}  // namespace

}  // namespace servicos_secoes_banco_testes
