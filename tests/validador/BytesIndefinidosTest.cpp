// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) and the control
// bytes (NUL, 0x01, 0x1A, 0x7F) in the free texts of a declaration file, through the import as the
// wizard runs it: each is a finding on its line and field that names the byte and its place in the
// field, and neither the database, asked about existing data or storing, nor the delivered file ever
// meets one.

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "ImportacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace bytes_indefinidos_testes {

namespace {

using namespace importacao_teste;
using Fim = TExecucaoImportacao::Fim;

constexpr char kIndefinidos[] = {'\x81', '\x8D', '\x8F', '\x90', '\x9D'};
// Below 0x20 or 0x7F, the tab aside: the engine's tools cut a text at a NUL, 0x1A ends a text file.
constexpr char kControles[] = {'\x00', '\x01', '\x1A', '\x7F'};
// Stands for the refused byte in the text of a line.
constexpr char kMarca = '\x01';

// Stands for the finding that names the refused byte and its place in the field (Recusa).
const QString kRecusa = QStringLiteral("<recusa>");

// What the finding calls a refused byte.
QString NomeDoByte(char byte) {
  switch (uint8_t(byte)) {
    case 0x00: return QStringLiteral("um caractere nulo (NUL, 0x00)");
    case 0x01: return QStringLiteral("um caractere de controle (SOH, 0x01)");
    case 0x1A: return QStringLiteral("uma marca de fim de arquivo (SUB, 0x1A)");
    case 0x7F: return QStringLiteral("um caractere de exclusão (DEL, 0x7F)");
    default: return QStringLiteral("um byte que o Windows-1252 não define");
  }
}

// The finding of a refused byte at `posicao` of its field (from 1).
QString Recusa(char byte, int posicao) {
  return QStringLiteral("Campo contém %1 na posição %2 do campo, caractere não permitido.").arg(NomeDoByte(byte)).arg(posicao);
}

// A finding expected on a line of the file.
struct Achado {
  int linha;
  int campo;  // its position in the line, the identifier being 1
  QString mensagem;   // empty: whichever rule of the field speaks first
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
  void Caso(const QString& texto, char byte, int campo, const QString& mensagem = kRecusa) {
    m_bytes += texto.toLatin1().replace(kMarca, byte) + "\r\n";
    ++m_linhas;
    const int posicao = int(texto.section(u'|', campo - 1, campo - 1).indexOf(QChar(kMarca))) + 1;
    m_achados.push_back({m_linhas, campo, mensagem == kRecusa ? Recusa(byte, posicao) : mensagem,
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

// Every free text of the layout, each with each of `bytes` (five at most): the other exempt
// income's description, the accumulated income's nature, the payee's name and address, the
// complementary information. Beside them the lines that hold none, which are stored (with a tab,
// which a text may carry), and a name, which keeps the finding of its own rule when it has one
// (`mensagemNome`).
ArquivoCasos Casos(const Leiaute& leiaute, std::span<const char> bytes, const QString& mensagemNome) {
  const int n = int(bytes.size());
  ArquivoCasos a;
  a.Linha(QString::fromUtf16(leiaute.cabecalho));
  a.Linha(kRespo);
  a.Linha(QString::fromUtf16(leiaute.declarante));
  a.Linha(QStringLiteral("IDREC|0561|"));
  for (int i = 0; i <= 5; ++i) {
    a.Linha(QStringLiteral("BPFDEC|%1|BENEFICIARIO %2||").arg(Cpf(i)).arg(QChar(u'A' + i)));
    a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
    if (i < n)
      a.Caso(QStringLiteral("RIO|80000|PREMIO %1 LOTERIA|").arg(QChar(kMarca)), bytes[size_t(i)], 3);
    else
      a.Linha(QStringLiteral("RIO|80000|PREMIO\tDE LOTERIA|"));
  }
  a.Caso(QStringLiteral("BPFDEC|%1|BENEFICIARIO G%2||").arg(Cpf(6)).arg(QChar(kMarca)), bytes[0], 3, mensagemNome);
  a.Linha(QStringLiteral("RRA|1|||||"));
  a.Linha(QStringLiteral("IDREC|1889|"));
  for (int i = 0; i < n; ++i) {
    a.Caso(QStringLiteral("BPFRRA|%1|PESSOA %2|APOSENTADORIA%3||")
               .arg(Cpf(10 + i))
               .arg(QChar(u'A' + i))
               .arg(QChar(kMarca)),
           bytes[size_t(i)], 4);
    a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
  }
  a.Linha(QStringLiteral("RPDE|"));
  int nif = 0;
  for (int campo : kCamposRemessa) {
    for (char byte : bytes) {
      QStringList remessa = Remessa(++nif);
      remessa[campo - 1] = QStringLiteral("AB%1C").arg(QChar(kMarca));
      a.Caso(remessa.join(u'|'), byte, campo);
      a.Linha(QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"));
    }
  }
  a.Linha(Remessa(++nif).join(u'|'));
  a.Linha(QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"));
  for (int i = 0; i < n; ++i)
    a.Caso(QStringLiteral("INF|%1|INFORMACAO %2 UTIL|").arg(Cpf(i)).arg(QChar(kMarca)), bytes[size_t(i)], 3);
  a.Linha(QStringLiteral("INF|%1|INFORMACAO\tUTIL|").arg(Cpf(5)));
  a.Linha(QStringLiteral("FIMTOLV|"));
  return a;
}

// A payee's field holding the byte where `valor` holds kMarca.
QString RemessaCom(int nif, int campo, const QString& valor) {
  QStringList remessa = Remessa(nif);
  remessa[campo - 1] = valor;
  return remessa.join(u'|');
}

// Every field whose value the analysis or the storing pass looks up in the database, each with each
// refused byte: the beneficiaries' CPFs, the accumulated income's process, lawyer and nature, the
// health-plan operator's CNPJ and holder's CPF, the payee abroad's kind, country and foreign tax
// number, the CPF of the complementary information. Beside each of them a line that holds none.
// The declarant pays abroad and holds a health plan.
ArquivoCasos Consultas(const Leiaute& leiaute) {
  std::vector<char> bytes(std::begin(kIndefinidos), std::end(kIndefinidos));
  bytes.insert(bytes.end(), std::begin(kControles), std::end(kControles));
  const QString marca = QString(QChar(kMarca));
  ArquivoCasos a;
  a.Linha(QString::fromUtf16(leiaute.cabecalho));
  a.Linha(kRespo);
  a.Linha(QString::fromUtf16(leiaute.declarante).replace(QStringLiteral("|N|N|N|S|N|"), QStringLiteral("|N|N|N|S|S|")));
  a.Linha(QStringLiteral("IDREC|0561|"));
  a.Linha(QStringLiteral("BPFDEC|%1|BENEFICIARIO A||").arg(Cpf(0)));
  a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
  for (char byte : bytes)
    a.Caso(QStringLiteral("BPFDEC|1000000") + marca + QStringLiteral("012|BENEFICIARIO B||"), byte, 2, QString());
  a.Linha(QStringLiteral("RRA|1|||||"));
  a.Linha(QStringLiteral("IDREC|1889|"));
  a.Linha(QStringLiteral("BPFRRA|%1|PESSOA A|APOSENTADORIA||").arg(Cpf(10)));
  a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
  for (char byte : bytes) {
    a.Caso(QStringLiteral("BPFRRA|1000000") + marca + QStringLiteral("112|PESSOA B|APOSENTADORIA||"), byte, 2,
           QString());
    a.Caso(QStringLiteral("BPFRRA|%1|PESSOA C|APOSENTADORIA%2||").arg(Cpf(11), marca), byte, 4, QString());
  }
  // A lawyer's number refused with a warning: the accumulated income goes on without it.
  for (char byte : bytes) {
    a.Caso(QStringLiteral("RRA|1||1|1114447") + marca + QStringLiteral("735|ADVOGADO A|"), byte, 5, QString());
    a.Linha(QStringLiteral("IDREC|1889|"));
    a.Linha(QStringLiteral("BPFRRA|%1|PESSOA D|APOSENTADORIA||").arg(Cpf(12)));
    a.Linha(Mensal(QStringLiteral("RTRT"), {QStringLiteral("100000")}));
  }
  for (char byte : bytes) a.Caso(QStringLiteral("RRA|1|0001234") + marca + QStringLiteral("||||"), byte, 3, QString());
  a.Linha(QStringLiteral("PSE|"));
  a.Linha(QStringLiteral("OPSE|11222333000181|OPERADORA SAUDE LTDA|123455|"));
  a.Linha(QStringLiteral("TPSE|%1|BENEFICIARIO A|100000|").arg(Cpf(0)));
  for (char byte : bytes)
    a.Caso(QStringLiteral("TPSE|1000000") + marca + QStringLiteral("112|BENEFICIARIO E|100000|"), byte, 2, QString());
  // A refused operator leaves the operators after it without their parent: last.
  for (char byte : bytes)
    a.Caso(QStringLiteral("OPSE|1122233300") + marca + QStringLiteral("181|OPERADORA B|123455|"), byte, 2, QString());
  a.Linha(QStringLiteral("RPDE|"));
  int nif = 0;
  for (char byte : bytes) {
    a.Caso(RemessaCom(++nif, 2, marca), byte, 2, QString());
    a.Caso(RemessaCom(++nif, 3, QStringLiteral("24") + marca), byte, 3, QString());
    // Refused with a warning: the payee goes on without it, and is not looked up by it.
    ++nif;
    a.Caso(RemessaCom(nif, 4, QStringLiteral("US%1%2").arg(nif, 3, 10, QChar(u'0')).arg(marca)), byte, 4, QString());
    a.Linha(QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"));
  }
  a.Linha(Remessa(++nif).join(u'|'));
  a.Linha(QStringLiteral("VRPDE|20130301|0473|110|100000|15000|10|"));
  a.Linha(QStringLiteral("INF|%1|INFORMACAO UTIL|").arg(Cpf(0)));
  for (char byte : bytes)
    a.Caso(QStringLiteral("INF|1000000") + marca + QStringLiteral("012|INFORMACAO UTIL|"), byte, 2, QString());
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
      // Field 0: a finding on the whole line.
      const QString campo = a.campo > 0 ? QStringLiteral(" Campo: %1 ").arg(a.campo) : QString();
      const bool achou = std::any_of(log.begin(), log.end(), [&](const QString& l) {
        return l.startsWith(linha) && l.contains(campo) && (a.mensagem.isEmpty() || l.contains(a.mensagem));
      });
      EXPECT_TRUE(achou) << a.descricao.toStdString() << "\n" << log.join(u'\n').toStdString();
    }
  }

  // No text with a refused byte was stored, and the lines without one were (`isentos` of the other
  // exempt income).
  void ConfereGravados(int remessas, int isentos = 1) {
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ISENTOS WHERE VL_ANUAL_DESCOUTRO <> ''")),
              QString::number(isentos));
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
  const ArquivoCasos arquivo = Casos(GetParam(), kIndefinidos, QStringLiteral("Nome inválido"));
  ASSERT_EQ(ImportaBytes(arquivo.Bytes()), Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  EXPECT_FALSE(Dados().Falhou);
  EXPECT_TRUE(m_sessao->Execucao().Erro().isEmpty()) << m_sessao->Execucao().Erro().toStdString();
  ConfereAchados(arquivo.Achados());
  // The payees are stored with the texts that held the byte left blank.
  ConfereGravados(36);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_LOGRADOURO = 'MAIN STREET'")),
            QStringLiteral("31"));
}

// A text holding a control byte would be stored cut at a NUL and written into the delivered file;
// a tab is a character a text may carry.
TEST_P(EveryLayout, EachFreeTextWithAControlByteIsAFindingOnItsLineAndATabIsStored) {
  const ArquivoCasos arquivo = Casos(GetParam(), kControles, kRecusa);
  ASSERT_EQ(ImportaBytes(arquivo.Bytes()), Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  EXPECT_FALSE(Dados().Falhou);
  EXPECT_TRUE(m_sessao->Execucao().Erro().isEmpty()) << m_sessao->Execucao().Erro().toStdString();
  ConfereAchados(arquivo.Achados());
  ConfereGravados(29, 2);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_LOGRADOURO = 'MAIN STREET'")),
            QStringLiteral("25"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ISENTOS WHERE VL_ANUAL_DESCOUTRO = 'PREMIO' || ASCII_CHAR(9) || "
                                 "'DE LOTERIA'")),
            QStringLiteral("2"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT INFO_COMPL FROM COMPROVANTES_PF WHERE INFO_COMPL <> ''")),
            QStringLiteral("INFORMACAO\tUTIL"));
}

// Into a declaration that exists the analysis asks the database about stored health plans,
// payees abroad and accumulated income: a value that failed its field is never asked about, and
// the run ends with its findings, never with the engine's text.
TEST_P(EveryLayout, IntoAnExistingDeclarationNoRefusedValueIsLookedUpAndTheRunEndsWithItsFindings) {
  const ArquivoCasos arquivo = Consultas(GetParam());
  for (const char* vez : {"new declaration", "existing declaration"}) {
    SCOPED_TRACE(vez);
    ASSERT_EQ(ImportaBytes(arquivo.Bytes()), Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
    EXPECT_FALSE(Dados().Falhou);
    EXPECT_TRUE(m_sessao->Execucao().Erro().isEmpty()) << m_sessao->Execucao().Erro().toStdString();
    ConfereAchados(arquivo.Achados());
  }
  // The payees with a refused number are stored without it, once each; the one with its number is
  // found stored by the second run.
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_NIF IS NULL OR TREM_NIF = ''")),
            QStringLiteral("18"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_REMESSA WHERE TREM_NIF <> ''")), QStringLiteral("1"));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TB_PS_TITULAR")), QStringLiteral("1"));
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
  // Each named with its place: "AUXÃ?LIO", "PENSÃƒO ALIMENTÃ?CIA", "Ã?FRICA", "RUA DO Ã?NDIO", "Ã?REA".
  ConfereAchados({{7, 3, Recusa('\x8D', 5), QStringLiteral("RIO")},
                  {13, 4, Recusa('\x8D', 17), QStringLiteral("BPFRRA")},
                  {16, 8, Recusa('\x81', 2), QStringLiteral("BRPDE nome")},
                  {18, 10, Recusa('\x8D', 9), QStringLiteral("BRPDE logradouro")},
                  {20, 3, Recusa('\x81', 2), QStringLiteral("INF")}});
  ConfereGravados(2);
}

// A text saved as UTF-8 often opens with its mark (EF BB BF), which Windows-1252 reads as "ï»¿":
// the first line says what the file is, not that "ï»¿TOLV" is an unknown record. The mark met
// anywhere else is an unknown record as any other.
TEST_F(UndefinedBytes, AFileThatStartsWithAUtf8MarkIsToldSoOnItsFirstLine) {
  const QByteArray marca = "\xEF\xBB\xBF";
  const QByteArray linhas =
      (Declaracao(Beneficiarios(1)).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
  EXPECT_EQ(ImportaBytes(marca + linhas), Fim::Falhou);
  EXPECT_TRUE(m_sessao->Execucao().Erro().isEmpty()) << m_sessao->Execucao().Erro().toStdString();
  ConfereAchados({{1, 0, QStringLiteral(" Registro: TOLV "), QStringLiteral("marca no início")},
                  {1, 0,
                   QStringLiteral(" Erro: O arquivo começa com a marca de um texto UTF-8 (BOM); o leiaute de "
                                  "importação usa a codificação Windows-1252."),
                   QStringLiteral("marca no início")}});

  QByteArray meio = linhas;
  meio.replace("IDREC|", marca + "IDREC|");
  EXPECT_EQ(ImportaBytes(meio), Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  ConfereAchados(
      {{4, 0, QStringLiteral(" Registro: \u00EF\u00BB\u00BFIDREC"), QStringLiteral("marca no meio")},
       {4, 0, QStringLiteral(" Erro: Indicador de registro não reconhecido."), QStringLiteral("marca no meio")}});
}

}  // namespace

}  // namespace bytes_indefinidos_testes
