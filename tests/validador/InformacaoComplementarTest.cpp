#include <QStringList>

#include <gtest/gtest.h>

#include "ImportacaoTeste.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/sistema/Cp1252.h"

// Its own scope: the test programs are built several files to a unit.
namespace informacao_complementar_testes {

namespace {

using namespace importacao_teste;
using Fim = TExecucaoImportacao::Fim;

// The person the complementary information is for: the file's last beneficiary, whose group is
// the one still being filled when the information lines begin (unless a block comes between).
constexpr int kUltima = 12;
const QString kTextoUltima = QStringLiteral("PAGO EM DUAS PARCELAS NO MES DE MARCO");

enum class Fonte { Declarante, Fundo, Processo, Rra };
enum class Bloco { Nenhum, PlanoSaude, Remessas };
enum class Antes { Nada, RecusadaNaBase, RecusadaNaAnalise, Aceita };

struct CasoInf {
  const char* nome;
  Fonte fonte;   // whose beneficiary the last person is
  Bloco bloco;   // a block between the beneficiaries and the information lines
  Antes antes;   // the information line before the last person's
  bool existente;
};
void PrintTo(const CasoInf& c, std::ostream* os) { *os << c.nome; }

QString SimNao(bool sim) { return sim ? QStringLiteral("S") : QStringLiteral("N"); }

// A beneficiary of the record given, with its income and tax withheld in January.
QStringList Pessoa(const QString& registro, int i) {
  return {QStringLiteral("%1|%2|BENEFICIARIO %3||").arg(registro, Cpf(i)).arg(QChar(u'A' + i % 26)),
          Mensal(QStringLiteral("RTRT"), {QString::number(1000 * (i + 1))}),
          Mensal(QStringLiteral("RTIRF"), {QString::number(100 * (i + 1))})};
}

// Persons 10 and 11 of the declarant, then the last person under the case's source, the case's
// block and its information lines.
QStringList ArquivoDoCaso(const CasoInf& c) {
  const QString decpj = QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|%1|%2|%3|%4|N|N||")
                            .arg(SimNao(c.fonte == Fonte::Processo), SimNao(c.fonte == Fonte::Fundo),
                                 SimNao(c.bloco == Bloco::Remessas), SimNao(c.bloco == Bloco::PlanoSaude));
  QStringList corpo{QStringLiteral("IDREC|0561|")};
  corpo << Pessoa(QStringLiteral("BPFDEC"), 10) << Pessoa(QStringLiteral("BPFDEC"), 11);
  switch (c.fonte) {
    case Fonte::Declarante:
      corpo << Pessoa(QStringLiteral("BPFDEC"), kUltima);
      break;
    case Fonte::Fundo:
      corpo << QStringLiteral("FCI|%1|FUNDO A|").arg(Cnpj(QStringLiteral("334445550001"))) << QStringLiteral("IDREC|6800|")
            << Pessoa(QStringLiteral("BPFFCI"), kUltima);
      break;
    case Fonte::Processo:
      corpo << QStringLiteral("PROC|1|00000011120134010000||||") << QStringLiteral("IDREC|5928|")
            << Pessoa(QStringLiteral("BPFPROC"), kUltima);
      break;
    case Fonte::Rra:
      corpo << QStringLiteral("RRA|1|||||") << QStringLiteral("IDREC|1889|")
            << QStringLiteral("BPFRRA|%1|BENEFICIARIO M|APOSENTADORIA||").arg(Cpf(kUltima))
            << Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")})
            // Twelve months: an item has no thirteenth.
            << QStringLiteral("QTMESES|120") + QString(12, u'|');
      break;
  }
  switch (c.bloco) {
    case Bloco::Nenhum:
      break;
    case Bloco::PlanoSaude:
      corpo << QStringLiteral("PSE|") << QStringLiteral("OPSE|%1|SAUDE DOURO LTDA|123455|").arg(Cnpj(QStringLiteral("998887770001")))
            << QStringLiteral("TPSE|%1|TITULAR DO PLANO|150000|").arg(Cpf(20));
      break;
    case Bloco::Remessas:
      corpo << QStringLiteral("RPDE|")
            << QStringLiteral("BRPDE|2|249|US123|N|N||ACME CORP LTD|900|MAIN STREET|12|||90210|LOS ANGELES|CA|15550100|")
            << QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|");
      break;
  }
  // In ascending order, as the analysis requires: person 3 has no line anywhere, and a number
  // with wrong check digits never reaches the storing pass.
  if (c.antes == Antes::RecusadaNaBase) corpo << QStringLiteral("INF|%1|NINGUEM COM ESTE CPF|").arg(Cpf(3));
  if (c.antes == Antes::RecusadaNaAnalise) corpo << QStringLiteral("INF|%1|CPF ERRADO|").arg(Cpf(3).left(9) + QStringLiteral("00"));
  if (c.antes == Antes::Aceita) corpo << QStringLiteral("INF|%1|PRIMEIRA PESSOA|").arg(Cpf(10));
  corpo << QStringLiteral("INF|%1|%2|").arg(Cpf(kUltima), kTextoUltima);
  return Declaracao(corpo, decpj);
}

// A declaration of the same company holding persons 0 and 1 only, imported once per run. An
// import into it keeps its indicators: every block of the cases is expected.
void PreparaExistente(PastaProgramaTemp& pasta) {
  ImportaNaPasta(pasta, QStringLiteral("existente.txt"),
                 ConteudoArquivo(Declaracao(Beneficiarios(2), QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|"
                                                                             "11144477735|N|S|S|S|S|N|N||"))));
}

class ComplementaryInformation : public ComImportacao, public testing::WithParamInterface<CasoInf> {
 protected:
  QString Informacao(int pessoa) const {
    return Valor(QStringLiteral("SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE NR_PF = '%1'").arg(Cpf(pessoa).left(9)));
  }
};

TEST_P(ComplementaryInformation, OfTheLastPersonBeneficiaryIsStored) {
  const CasoInf& c = GetParam();
  if (c.existente) {
    m_pasta.copiaPreparada(QStringLiteral("informacao_existente"), PreparaExistente);
    ASSERT_TRUE(BancoExiste());
  }
  ASSERT_EQ(Importa(ArquivoDoCaso(c)), Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  QStringList recusas;
  for (const QString& linha : analise_teste::LinhasLog(CaminhoLog()))
    if (linha.contains(QStringLiteral("Beneficiário não consta na base"))) recusas << linha;
  // Only the person the declaration holds nowhere is refused for it.
  ASSERT_EQ(recusas.size(), c.antes == Antes::RecusadaNaBase ? 1 : 0) << recusas.join(u'\n').toStdString();
  if (!recusas.isEmpty()) {
    EXPECT_TRUE(recusas.front().contains(Cpf(3))) << recusas.front().toStdString();
  }
  const bool recusada = c.antes == Antes::RecusadaNaBase || c.antes == Antes::RecusadaNaAnalise;
  EXPECT_EQ(Dados().Contagem.Erros, recusada ? 1 : 0)
      << analise_teste::LinhasLog(CaminhoLog()).join(u'\n').toStdString();

  EXPECT_EQ(Informacao(kUltima), kTextoUltima);
  if (c.antes == Antes::Aceita) {
    EXPECT_EQ(Informacao(10), QStringLiteral("PRIMEIRA PESSOA"));
  }
  if (recusada) {
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPROVANTES_PF WHERE NR_PF = '%1'").arg(Cpf(3).left(9))),
              QStringLiteral("0"));
  }
  // The last person's own values went in once, as before.
  const QString tabela = c.fonte == Fonte::Rra ? QStringLiteral("RRA_ITEM WHERE NR_PF_PJ")
                                                : QStringLiteral("TOLV_ITENS WHERE E_NR_PF_PJ");
  const QString base = Cpf(kUltima).left(9);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM %1 = '%2'").arg(tabela, base)), QStringLiteral("1"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT SUM(VL_RENDIME_JAN) FROM %1 = '%2'").arg(tabela, base)),
            c.fonte == Fonte::Rra ? QStringLiteral("1000") : QStringLiteral("130"));
  EXPECT_EQ(Linhas(), (c.existente ? 2 : 0) + (c.fonte == Fonte::Rra ? 2 : 3));
}

INSTANTIATE_TEST_SUITE_P(
    LastBeneficiary, ComplementaryInformation,
    testing::Values(
        CasoInf{"declarante_so_ela_nova", Fonte::Declarante, Bloco::Nenhum, Antes::Nada, false},
        CasoInf{"declarante_so_ela_existente", Fonte::Declarante, Bloco::Nenhum, Antes::Nada, true},
        CasoInf{"declarante_apos_recusada_na_analise_nova", Fonte::Declarante, Bloco::Nenhum, Antes::RecusadaNaAnalise,
                false},
        CasoInf{"declarante_apos_recusada_na_base_existente", Fonte::Declarante, Bloco::Nenhum, Antes::RecusadaNaBase,
                true},
        CasoInf{"declarante_apos_aceita_nova", Fonte::Declarante, Bloco::Nenhum, Antes::Aceita, false},
        CasoInf{"declarante_plano_so_ela_existente", Fonte::Declarante, Bloco::PlanoSaude, Antes::Nada, true},
        CasoInf{"fundo_so_ela_existente", Fonte::Fundo, Bloco::Nenhum, Antes::Nada, true},
        CasoInf{"fundo_plano_apos_aceita_nova", Fonte::Fundo, Bloco::PlanoSaude, Antes::Aceita, false},
        CasoInf{"processo_so_ela_nova", Fonte::Processo, Bloco::Nenhum, Antes::Nada, false},
        CasoInf{"processo_remessas_apos_recusada_na_base_existente", Fonte::Processo, Bloco::Remessas,
                Antes::RecusadaNaBase, true},
        CasoInf{"acumulados_so_ela_nova", Fonte::Rra, Bloco::Nenhum, Antes::Nada, false},
        CasoInf{"acumulados_apos_recusada_na_analise_existente", Fonte::Rra, Bloco::Nenhum, Antes::RecusadaNaAnalise,
                true}));

}  // namespace

}  // namespace informacao_complementar_testes
