// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) in the free
// texts of a declaration file, through the import as the wizard runs it: each is a finding on its
// line and field, and the storing pass, which could not write them, never meets one.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "ImportacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace bytes_indefinidos_testes {

namespace {

using namespace importacao_teste;
using Fim = TExecucaoImportacao::Fim;

constexpr char kIndefinidos[] = {'\x81', '\x8D', '\x8F', '\x90', '\x9D'};
// Stands for the undefined byte in the text of a line.
constexpr char kMarca = '\x01';

const QString kFormato = QStringLiteral("Campo contém  caracteres não permitidos");

// A finding expected on a line of the file.
struct Achado {
  int linha;
  int campo;  // its position in the line, the identifier being 1
  QString mensagem;
  QString descricao;  // what the line was
};

// A declaration file written line by line, as bytes.
class ArquivoCasos {
 public:
  void Linha(const QString& texto) {
    m_bytes += texto.toLatin1() + "\r\n";
    ++m_linhas;
  }
  // A line whose field holds the undefined byte where the text holds kMarca.
  void Caso(const QString& texto, char byte, int campo, const QString& mensagem = kFormato) {
    m_bytes += texto.toLatin1().replace(kMarca, byte) + "\r\n";
    ++m_linhas;
    m_achados.push_back({m_linhas, campo, mensagem,
                         texto.section(u'|', 0, 0) + QStringLiteral(" campo %1 byte %2").arg(campo).arg(uint8_t(byte), 0, 16)});
  }
  const QByteArray& Bytes() const { return m_bytes; }
  const std::vector<Achado>& Achados() const { return m_achados; }

 private:
  QByteArray m_bytes;
  int m_linhas = 0;
  std::vector<Achado> m_achados;
};

// A payee abroad whose fields are all filled; `nif` keeps them in the order the layout asks.
QStringList Remessa(int nif) {
  return QStringLiteral("BRPDE|2|249|US%1|N|N||ACME CORP LTD|900|MAIN STREET|12|SALA 1|CENTRO|90210|LOS ANGELES|CA|"
                        "15550100|")
      .arg(nif, 3, 10, QChar(u'0'))
      .split(u'|');
}

// The positions of the payee's free texts: name, street, number, complement, district, city, state.
constexpr int kCamposRemessa[] = {8, 10, 11, 12, 13, 15, 16};

struct Leiaute {
  const char* nome;
  const char16_t* cabecalho;
  const char16_t* declarante;  // pays abroad
};

void PrintTo(const Leiaute& l, std::ostream* os) { *os << l.nome; }

// Every free text of the layout, each with each undefined byte: the other exempt income's
// description, the accumulated income's nature, the payee's name and address, the complementary
// information. Beside them the lines that hold none, which are stored, and a name, which keeps the
// finding of its own rule.
ArquivoCasos Casos(const Leiaute& leiaute) {
  ArquivoCasos a;
  a.Linha(QString::fromUtf16(leiaute.cabecalho));
  a.Linha(kRespo);
  a.Linha(QString::fromUtf16(leiaute.declarante));
  a.Linha(QStringLiteral("IDREC|0561|"));
  for (int i = 0; i <= 5; ++i) {
    a.Linha(QStringLiteral("BPFDEC|%1|BENEFICIARIO %2||").arg(Cpf(i)).arg(QChar(u'A' + i)));
    a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
    if (i < 5)
      a.Caso(QStringLiteral("RIO|80000|PREMIO %1 LOTERIA|").arg(QChar(kMarca)), kIndefinidos[i], 3);
    else
      a.Linha(QStringLiteral("RIO|80000|PREMIO DE LOTERIA|"));
  }
  a.Caso(QStringLiteral("BPFDEC|%1|BENEFICIARIO G%2||").arg(Cpf(6)).arg(QChar(kMarca)), kIndefinidos[0], 3,
         QStringLiteral("Nome inválido"));
  a.Linha(QStringLiteral("RRA|1|||||"));
  a.Linha(QStringLiteral("IDREC|1889|"));
  for (int i = 0; i < 5; ++i) {
    a.Caso(QStringLiteral("BPFRRA|%1|PESSOA %2|APOSENTADORIA%3||").arg(Cpf(10 + i)).arg(QChar(u'A' + i)).arg(QChar(kMarca)),
           kIndefinidos[i], 4);
    a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
  }
  a.Linha(QStringLiteral("RPDE|"));
  int nif = 0;
  for (int campo : kCamposRemessa) {
    for (char byte : kIndefinidos) {
      QStringList remessa = Remessa(++nif);
      remessa[campo - 1] = QStringLiteral("AB%1C").arg(QChar(kMarca));
      a.Caso(remessa.join(u'|'), byte, campo);
      a.Linha(QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"));
    }
  }
  a.Linha(Remessa(++nif).join(u'|'));
  a.Linha(QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"));
  for (int i = 0; i < 5; ++i)
    a.Caso(QStringLiteral("INF|%1|INFORMACAO %2 UTIL|").arg(Cpf(i)).arg(QChar(kMarca)), kIndefinidos[i], 3);
  a.Linha(QStringLiteral("INF|%1|INFORMACAO UTIL|").arg(Cpf(5)));
  a.Linha(QStringLiteral("FIMTOLV|"));
  return a;
}

class UndefinedBytes : public ComImportacao {
 protected:
  TExecucaoImportacao::Fim ImportaBytes(const QByteArray& bytes) {
    analise_teste::GravaArquivo(Arquivo(), bytes);
    return ImportaArquivo(Arquivo());
  }

  // Each expected finding is in the log, on its line and field.
  void ConfereAchados(const std::vector<Achado>& achados) {
    const QStringList log = Log();
    for (const Achado& a : achados) {
      const QString linha = QStringLiteral("Linha: ") + (a.linha <= 9 ? QStringLiteral("0") : QString()) +
                            QString::number(a.linha) + u' ';
      const QString campo = QStringLiteral(" Campo: %1 ").arg(a.campo);
      const bool achou = std::any_of(log.begin(), log.end(), [&](const QString& l) {
        return l.startsWith(linha) && l.contains(campo) && l.contains(a.mensagem);
      });
      EXPECT_TRUE(achou) << a.descricao.toStdString() << "\n" << log.join(u'\n').toStdString();
    }
  }

  // No text with an undefined byte was stored, and the lines without one were.
  void ConfereGravados(int remessas) {
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ISENTOS WHERE VL_ANUAL_DESCOUTRO <> ''")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RRA_ITEM")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA")), QString::number(remessas));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_NOME LIKE 'AB%' OR TREM_LOGRADOURO "
                                   "LIKE 'AB%' OR TREM_NUMERO LIKE 'AB%' OR TREM_COMPLEMENTO LIKE 'AB%' OR TREM_BAIRRO "
                                   "LIKE 'AB%' OR TREM_CIDADE LIKE 'AB%' OR TREM_ESTADO LIKE 'AB%'")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM COMPROVANTES_PF WHERE INFO_COMPL <> ''")), QStringLiteral("1"));
  }
};

class EveryLayout : public UndefinedBytes, public testing::WithParamInterface<Leiaute> {};

TEST_P(EveryLayout, EachFreeTextWithAnUndefinedByteIsAFindingOnItsLineAndNothingOfItIsStored) {
  const ArquivoCasos arquivo = Casos(GetParam());
  ASSERT_EQ(ImportaBytes(arquivo.Bytes()), Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  EXPECT_FALSE(Dados().Falhou);
  EXPECT_TRUE(m_sessao->Execucao().Erro().isEmpty()) << m_sessao->Execucao().Erro().toStdString();
  ConfereAchados(arquivo.Achados());
  // The payees are stored with the texts that held the byte left blank.
  ConfereGravados(36);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_LOGRADOURO = 'MAIN STREET'")),
            QStringLiteral("31"));
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, EveryLayout,
    testing::Values(Leiaute{"F8UCL6S", u"TOLV|2014|2013|N||F8UCL6S|",
                            u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|N|N|N||"},
                    Leiaute{"7C2DE7J", u"TOLV|2013|2013|N||7C2DE7J|",
                            u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|N|N|N||"},
                    Leiaute{"1A4MA1R", u"TOLV|2012|2012|N||1A4MA1R|",
                            u"DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|N|N||"}),
    [](const testing::TestParamInfo<Leiaute>& info) { return std::string(info.param.nome); });

// A file written as UTF-8 by mistake carries the undefined bytes in ordinary words: "Á" is C3 81,
// "Í" is C3 8D.
TEST_F(UndefinedBytes, AFileWrittenAsUtf8IsImportedWithAFindingOnEachTextThatCannotBeStored) {
  const QStringList linhas{
      kCabecalho,
      kRespo,
      QStringLiteral("DECPJ|11444777000161|EMPRESA EXEMPLO LTDA|0|11144477735|N|N|N|S|N|N|N||"),
      QStringLiteral("IDREC|0561|"),
      QStringLiteral("BPFDEC|%1|MARIA SOUZA||").arg(Cpf(0)),
      Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}),
      QStringLiteral("RIO|80000|AUXÍLIO MORADIA|"),
      QStringLiteral("BPFDEC|%1|JOAO SOUZA||").arg(Cpf(1)),
      Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}),
      QStringLiteral("RIO|80000|PREMIO DE LOTERIA|"),
      QStringLiteral("RRA|1|||||"),
      QStringLiteral("IDREC|1889|"),
      QStringLiteral("BPFRRA|%1|ANA LIMA|PENSÃO ALIMENTÍCIA||").arg(Cpf(2)),
      Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}),
      QStringLiteral("RPDE|"),
      QStringLiteral("BRPDE|2|249|US001|N|N||ÁFRICA TRADING LTD|900|MAIN STREET|12|||90210|LOS ANGELES|CA|15550100|"),
      QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"),
      QStringLiteral("BRPDE|2|249|US002|N|N||ACME CORP LTD|900|RUA DO ÍNDIO|12|||90210|LOS ANGELES|CA|15550100|"),
      QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"),
      QStringLiteral("INF|%1|ÁREA DE SAÚDE|").arg(Cpf(0)),
      QStringLiteral("INF|%1|SEM ACENTO|").arg(Cpf(1)),
      QStringLiteral("FIMTOLV|")};
  ASSERT_EQ(ImportaBytes((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8()), Fim::Concluido)
      << m_sessao->Execucao().Erro().toStdString();
  EXPECT_FALSE(Dados().Falhou);
  ConfereAchados({{7, 3, kFormato, QStringLiteral("RIO")},
                  {13, 4, kFormato, QStringLiteral("BPFRRA")},
                  {16, 8, kFormato, QStringLiteral("BRPDE nome")},
                  {18, 10, kFormato, QStringLiteral("BRPDE logradouro")},
                  {20, 3, kFormato, QStringLiteral("INF")}});
  ConfereGravados(2);
}

}  // namespace

}  // namespace bytes_indefinidos_testes
