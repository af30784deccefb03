// The records' small rules without a database: numbers, amounts, value records, texts the
// layout cannot carry, the output and the file's name.

#include <QDate>
#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

#include "DiscoCheio.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/ErroGravacao.h"
#include "entrega/EstadoGravacao.h"
#include "entrega/IDestinoBytes.h"
#include "entrega/LinhaRegistro.h"
#include "entrega/RotinasGravacao.h"
#include "entrega/SaidaDeclaracao.h"
#include "entrega/TCompositorRegistros.h"
#include "nucleo/modelo/TTolv.h"
#include "suporte/QtGtest.h"
#include "suporte/UnidadesFalsas.h"

// Its own scope: the test programs are built several files to a unit.
namespace registros_arquivo_testes {

namespace {

// Keeps what it is given; refuses everything beyond `limite` bytes as a full disk would.
class DestinoMemoria : public IDestinoBytes {
 public:
  // A negative limite, the default, keeps everything. Any value of zero or more caps the total
  // bytes kept.
  explicit DestinoMemoria(qint64 limite = -1) : m_limite(limite) {}
  bool Grava(const char* dados, qint64 tamanho) override {
    // A write that would pass the cap is refused whole and nothing of it is appended. With limite
    // 30 and 22 bytes held, a 20-byte write fails and m_bytes stays at 22 bytes.
    if (m_limite >= 0 && m_bytes.size() + tamanho > m_limite) return false;
    m_bytes.append(dados, tamanho);
    return true;
  }
  bool Conclui() override { return true; }
  // The fixed text is what the SaidaDeclaracao test looks for inside the ErroGravacao message.
  QString Erro() const override { return QStringLiteral("No space left on device"); }
  QByteArray m_bytes;

 private:
  qint64 m_limite;
};

struct CasoNumero {
  const char* base;
  const char* numero;
};

class CpfNumber : public testing::TestWithParam<CasoNumero> {};
// The cases show that a base of eight or nine characters is left-padded with zeros to nine and
// then gets two digits appended: "12345678" becomes "012345678", then "01234567890". An empty base
// gives eleven zeros. Ten digits, or a base with a letter, come back unchanged.
TEST_P(CpfNumber, PadsWithZerosAndAppendsTheDigits) {
  EXPECT_EQ(GeraCPF(QString::fromLatin1(GetParam().base)), QString::fromLatin1(GetParam().numero));
}
INSTANTIATE_TEST_SUITE_P(Bases, CpfNumber,
                         testing::Values(CasoNumero{"012345678", "01234567890"}, CasoNumero{"12345678", "01234567890"},
                                         CasoNumero{"", "00000000000"}, CasoNumero{"1234567890", "1234567890"},
                                         CasoNumero{"12345678A", "12345678A"}));

class CnpjNumber : public testing::TestWithParam<CasoNumero> {};
// A twelve-digit base gets two digits appended. Eleven digits or an empty base come back
// unchanged, with no zeros added.
TEST_P(CnpjNumber, AppendsTheDigitsWithoutPadding) {
  EXPECT_EQ(GeraCNPJ(QString::fromLatin1(GetParam().base)), QString::fromLatin1(GetParam().numero));
}
INSTANTIATE_TEST_SUITE_P(Bases, CnpjNumber,
                         testing::Values(CasoNumero{"114447770001", "11444777000161"},
                                         CasoNumero{"14447770001", "14447770001"}, CasoNumero{"", ""}));

TEST(WritingRoutines, ReplacesUntilNoneIsLeftAndRoundsCents) {
  // Substituistring repeats the replacement until no match is left. The first pass turns
  // "X|0|0|0|" into "X||0||", and only the second pass reaches "X||||".
  EXPECT_EQ(Substituistring("X|0|0|0|", "|0|", "||"), "X||||");
  EXPECT_EQ(Substituistring("BRPDE| | |", "| |", "||"), "BRPDE|||");
  // Blanks are added up to the width, but a longer text is never cut.
  EXPECT_EQ(CompletaBrancos("12", 5), "12   ");
  EXPECT_EQ(CompletaBrancos("123456", 5), "123456");
  EXPECT_TRUE(testapoderjudicial("T"));
  EXPECT_FALSE(testapoderjudicial("F"));
  // Only an upper-case "T" counts as true.
  EXPECT_FALSE(testapoderjudicial("t"));
  // Ten-thousandths to cents, halves away from zero, exactly for any size.
  EXPECT_EQ(CentavosDe(50), 1);
  EXPECT_EQ(CentavosDe(49), 0);
  EXPECT_EQ(CentavosDe(-50), -1);
  EXPECT_EQ(CentavosDe(1000), 10);
  EXPECT_EQ(CentavosDe(12345678900), 123456789);
  EXPECT_EQ(CentavosDe(999999999999990000), 9999999999999900);
  // AcrescentaInteiro appends the decimal text with no separator, so 0 followed by -1200 reads
  // "0-1200".
  QByteArray b;
  AcrescentaInteiro(b, 0);
  AcrescentaInteiro(b, -1200);
  EXPECT_EQ(b, "0-1200");
  // A field of a line normalised as a whole: nothing trimmed, blank runs cut to one.
  EXPECT_EQ(NormalizaCampoLinha(u" Main  street ", false), " MAIN STREET ");
  EXPECT_EQ(NormalizaCampoLinha(u"   ", false), " ");
  // With true, the apostrophe becomes a blank. With false, as the next case shows, it is kept.
  EXPECT_EQ(NormalizaCampoLinha(u"Jean d'Arc", true), "JEAN D ARC");
  EXPECT_EQ(NormalizaCampoLinha(u"Acme's", false), "ACME'S");
  EXPECT_EQ(NormalizaCampoLinha(u"", false), "");
  // DecimosDe divides by 1000 and rounds halves away from zero. 15500 is 15.5 and gives 16; 14999
  // is 14.999 and gives 15.
  EXPECT_EQ(DecimosDe(15500), 16);
  EXPECT_EQ(DecimosDe(-15500), -16);
  EXPECT_EQ(DecimosDe(14999), 15);
  // A null date and 1899-12-30 both count as empty, while the next day does not.
  EXPECT_TRUE(DataVazia(QDate()));
  EXPECT_TRUE(DataVazia(QDate(1899, 12, 30)));
  EXPECT_FALSE(DataVazia(QDate(1899, 12, 31)));
}

// Value records through the composer, as their file lines (empty: not written).
struct CasoValor {
  const char* descricao;
  std::function<void(TCompositorRegistros&)> compoe;
  // The expected bytes of the whole output. An empty string means the composer wrote no record.
  const char* linhas;
};

// Months are 1-based and 13 is the thirteenth slot. Months not listed stay zero because s is
// value-initialised.
SerieArquivo Serie(std::initializer_list<std::pair<int, int64_t>> meses) {
  SerieArquivo s{};
  for (auto [mes, valor] : meses) s[mes - 1] = valor;
  return s;
}

class AmountsRecord : public testing::TestWithParam<CasoValor> {};

TEST_P(AmountsRecord, WrittenOnlyWithAPositiveSumInCents) {
  DestinoMemoria destino;
  SaidaDeclaracao saida(destino);
  EstadoGravacao estado;
  TCompositorRegistros compositor(saida, estado);
  GetParam().compoe(compositor);
  // Descarrega pushes out what SaidaDeclaracao still holds in its buffer. Without it, short
  // records would not yet be in destino.
  saida.Descarrega();
  EXPECT_EQ(destino.m_bytes, QByteArray(GetParam().linhas)) << GetParam().descricao;
}

// Monthly values in ten-thousandths become cents, so 120000 is written as 1200. A record is
// written only when the sum of the counted months is positive, which is why 100000 and -100000
// produce nothing. With the third argument 12, only twelve months count and the thirteenth field
// is left blank.
INSTANTIATE_TEST_SUITE_P(
    Records, AmountsRecord,
    testing::Values(
        CasoValor{"12,00 em janeiro", [](auto& c) { c.Mensal("RTRT", Serie({{1, 120000}})); }, "RTRT|1200|||||||||||||\r\n"},
        CasoValor{"0,10 e 12,34 no décimo terceiro",
                  [](auto& c) { c.Mensal("RTPO", Serie({{3, 1000}, {13, 123400}})); }, "RTPO|||10||||||||||1234|\r\n"},
        CasoValor{"meses que se anulam", [](auto& c) { c.Mensal("RTRT", Serie({{1, 100000}, {2, -100000}})); }, ""},
        CasoValor{"tudo zero", [](auto& c) { c.Mensal("RTRT", SerieArquivo{}); }, ""},
        CasoValor{"voluntário da copa em dezembro; o décimo terceiro não conta",
                  [](auto& c) { c.Mensal("RIVC", Serie({{12, 120000}, {13, 990000}}), 12); }, "RIVC||||||||||||1200||\r\n"},
        CasoValor{"só o décimo terceiro da copa", [](auto& c) { c.Mensal("RIVC", Serie({{13, 990000}}), 12); }, ""},
        CasoValor{"anual", [](auto& c) { c.Anual("RIL96", 70000000); }, "RIL96|700000|\r\n"},
        CasoValor{"anual zero", [](auto& c) { c.Anual("RIPTS", 0); }, ""},
        CasoValor{"outros sem descrição", [](auto& c) { c.Outros(100000, QString()); }, "RIO|1000||\r\n"},
        CasoValor{"outros com apóstrofo", [](auto& c) { c.Outros(100000, QStringLiteral(" Doação d'água ")); },
                  "RIO|1000|DOACAO D'AGUA|\r\n"},
        CasoValor{"grupo judicial só com compensação do ano",
                  [](auto& c) {
                    SeriesJudiciais j;
                    // Existe set to true is what lets the judicial group be written. The last case
                    // shows the same series with Existe unset writes nothing.
                    j.Existe = true;
                    j.AnoAtual = Serie({{13, 131300}});
                    c.GrupoJudicial(j);
                  },
                  "CJAC|||||||||||||1313|\r\n"},
        CasoValor{"doze meses, o décimo terceiro sempre vazio",
                  [](auto& c) { c.Mensal("RTRT", Serie({{1, 10000000}, {12, 10000}, {13, 990000}}), 12); },
                  "RTRT|100000|||||||||||100||\r\n"},
        CasoValor{"meses em décimos: doze campos, metades para longe do zero",
                  [](auto& c) { c.Decimos("QTMESES", Serie({{1, 120000}, {2, 15500}, {3, 14999}, {13, 990000}})); },
                  "QTMESES|120|16|15||||||||||\r\n"},
        CasoValor{"meses em décimos só no décimo terceiro", [](auto& c) { c.Decimos("QTMESES", Serie({{13, 10000}})); }, ""},
        CasoValor{"grupo judicial de uma linha sem ele",
                  [](auto& c) {
                    // Existe is left at its default, and the expected output is empty.
                    SeriesJudiciais j;
                    j.AnoAtual = Serie({{13, 131300}});
                    c.GrupoJudicial(j);
                  },
                  ""}));

TEST(RecordComposer, EnvelopeTotalsAreSumsOfTheWrittenCents) {
  DestinoMemoria destino;
  SaidaDeclaracao saida(destino);
  EstadoGravacao estado;
  TCompositorRegistros c(saida, estado);
  c.IDREC("0561");
  // The CPF base 12345678 is padded to 01234567890. The name is upper-cased, with its accents
  // dropped and its apostrophe turned into a blank, and the date is written as YYYYMMDD. For the
  // PJ name, the apostrophe is kept.
  c.BeneficiarioPF("BPFDEC", "12345678", QStringLiteral("José D'Ávila"), QDate(2013, 5, 10));
  c.BeneficiarioPJ("BPJDEC", "114447770001", QStringLiteral("Pão D'Água"));
  // 0,005 + 0,005 are two cents in the file: the total is what the file says, not one cent.
  c.Irrf(Serie({{1, 50}, {2, 50}}));
  SeriesJudiciais j;
  j.Existe = true;
  // 1234567 ten-thousandths is 12345.67 cents, rounded to 12346. That rounded value is what is
  // written in ESIR and what goes into TotalIrrfSuspenso.
  j.Retido = Serie({{1, 1234567}});
  c.GrupoJudicial(j);
  saida.Descarrega();
  // Each of the two 50s rounds to 1 cent on its own, and the total adds those written cents.
  EXPECT_EQ(estado.TotalIrrf, 2);
  EXPECT_EQ(estado.TotalIrrfSuspenso, 12346);
  // Each beneficiary record counts once, by its kind.
  EXPECT_EQ(estado.QtdBeneficiariosPF, 1);
  EXPECT_EQ(estado.QtdBeneficiariosPJ, 1);
  EXPECT_EQ(destino.m_bytes,
            "IDREC|0561|\r\n"
            "BPFDEC|01234567890|JOSE D AVILA|20130510|\r\n"
            "BPJDEC|11444777000161|PAO D'AGUA|\r\n"
            "RTIRF|1|1||||||||||||\r\n"
            "ESIR|12346|||||||||||||\r\n");
}

struct CasoTexto {
  QString texto;
  // motivo is a fragment that the error message must contain.
  const char* motivo;
};

class RefusedText : public testing::TestWithParam<CasoTexto> {};

TEST_P(RefusedText, FailsNamingRecordAndField) {
  LinhaRegistro r;
  // The second argument of Inicia is the context that the error message quotes in parentheses
  // after the record name.
  r.Inicia("BPFDEC", QStringLiteral("CPF 01234567890, código 0561"));
  try {
    r.Texto("Nome", GetParam().texto);
    // Reaching this line means Texto accepted the text instead of throwing.
    FAIL() << "aceitou " << GetParam().texto.toStdString();
  } catch (const ErroGravacao& e) {
    EXPECT_TRUE(e.esperado());
    EXPECT_TRUE(e.mensagem().contains(QStringLiteral("\"Nome\" do registro BPFDEC (CPF 01234567890, código 0561)")))
        << e.mensagem().toStdString();
    EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(GetParam().motivo))) << e.mensagem().toStdString();
  }
}

// The refused texts are the field separator, line breaks, a character outside Windows-1252, and
// the markers controle_bvd and "id valor=".
INSTANTIATE_TEST_SUITE_P(
    Texts, RefusedText,
    testing::Values(CasoTexto{QStringLiteral("ANA|PRATES"), "separador de campos \"|\""},
                    CasoTexto{QStringLiteral("ANA\r\nPRATES"), "quebra de linha"},
                    CasoTexto{QStringLiteral("ANA\nPRATES"), "quebra de linha"},
                    CasoTexto{QStringLiteral("ŁUKASZ"), "caractere \"Ł\""},
                    CasoTexto{QStringLiteral("a controle_bvd b"), "controle_bvd"},
                    CasoTexto{QStringLiteral("x id valor=1"), "id valor="}));

TEST(LinhaRegistro, CodePageTextsPassInWindows1252) {
  // Each call appends its value and a "|". Centavos(0) writes an empty field, Texto keeps the
  // accents and encodes them in Windows-1252 (so € becomes 0x80), and Ascii appends its text as
  // given.
  LinhaRegistro r;
  r.Inicia("RIO");
  r.Inteiro(0);
  r.Centavos(0);
  r.Texto("Descrição", QStringLiteral("ÄÑº€"));
  r.Ascii("S");
  EXPECT_EQ(r.Bytes(), QByteArray("RIO|0||\xC4\xD1\xBA\x80|S|"));
}

TEST(SaidaDeclaracao, LinesInCrLfAndAWriteFailureStops) {
  // The first line, 12 bytes with CRLF, fits in the 16-byte buffer. The second line, 10 bytes
  // more, brings both to the destination. The third, 20 bytes, would take the destination past 30,
  // so it is refused and the refusal surfaces as EInOutError.
  DestinoMemoria destino(30);
  SaidaDeclaracao saida(destino, 16);
  saida.Grava("TOLV|2014|");
  EXPECT_EQ(destino.m_bytes, QByteArray());  // still in the buffer
  saida.Grava("RESPO|1|");
  EXPECT_EQ(destino.m_bytes, "TOLV|2014|\r\nRESPO|1|\r\n");
  try {
    saida.Grava("DECPF|11144477735|");
    FAIL() << "disco cheio não interrompeu";
  } catch (const ErroGravacao& e) {
    EXPECT_EQ(e.classe(), "EInOutError");
    EXPECT_TRUE(e.mensagem().contains("No space left on device"));
  }
  // The lines written before the failure remain, and nothing of the refused line is added.
  EXPECT_EQ(destino.m_bytes, "TOLV|2014|\r\nRESPO|1|\r\n");
}

// The file's own destination on a full disk tells why in the user's words, whether its write or
// its last flush meets the disk, and whatever the system's code becomes afterwards.
class FileDestinationOnAFullDisk : public testing::TestWithParam<qint64> {};

TEST_P(FileDestinationOnAFullDisk, GivesTheSystemsReasonInPortuguese) {
  // /dev/full fails every write for lack of space. The test is skipped when disco_cheio::Falta
  // gives a reason.
  if (const QString falta = disco_cheio::Falta(); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
  QFile cheio(QStringLiteral("/dev/full"));
  ASSERT_TRUE(cheio.open(QIODevice::WriteOnly | QIODevice::Append));
  DestinoArquivo destino(cheio);
  const QByteArray bytes(GetParam(), 'x');
  // Conclui runs only when Grava succeeded. With 12 bytes, the data waits in the buffer and the
  // flush in Conclui fails; with 1 MiB, Grava itself fails.
  EXPECT_FALSE(destino.Grava(bytes.constData(), bytes.size()) && destino.Conclui());
  // errno is overwritten after the failure, so Erro must report the reason captured when the write
  // failed, not the current errno.
  errno = EACCES;
  EXPECT_EQ(destino.Erro(), QStringLiteral("não há espaço livre no disco"));
}

INSTANTIATE_TEST_SUITE_P(Writes, FileDestinationOnAFullDisk, testing::Values(qint64(12), qint64(1) << 20),
                         [](const testing::TestParamInfo<qint64>& i) {
                           // The names split the two sizes at 4096 bytes: 12 bytes is held until
                           // the flush, while 1048576 bytes goes past the buffer.
                           return std::string(i.param < 4096 ? "HeldUntilTheFlush" : "PastTheBuffer");
                         });

struct CasoNome {
  const char* ni;
  const char* tipo;
  int situacao;
  const char* nome;
};

class FileName : public testing::TestWithParam<CasoNome> {};

// Calendar year 2013 gives "TOLV-2014-2013". Tipo "O" or "R" gives ORIGI or RETIF. Situacao 0
// gives NORMAL, while 1 gives ESPOLIOSAIDA for the eleven-digit NI and EXTINCAO for the
// fourteen-digit one.
TEST_P(FileName, FollowsKindAndSituation) {
  TTolv tolv;
  tolv.GetContribuinte().SetNi(QString::fromLatin1(GetParam().ni));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  tolv.SetTipoDeclaracao(QString::fromLatin1(GetParam().tipo));
  tolv.SetSituacaoEspecial(uint8_t(GetParam().situacao));
  EXPECT_EQ(ArquivoDeclaracao::Nome(tolv), QString::fromLatin1(GetParam().nome));
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, FileName,
    testing::Values(CasoNome{"11144477735", "O", 0, "11144477735-TOLV-2014-2013-ORIGI-NORMAL.DEC"},
                    CasoNome{"11144477735", "R", 1, "11144477735-TOLV-2014-2013-RETIF-ESPOLIOSAIDA.DEC"},
                    CasoNome{"11444777000161", "O", 1, "11444777000161-TOLV-2014-2013-ORIGI-EXTINCAO.DEC"},
                    CasoNome{"11444777000161", "R", 0, "11444777000161-TOLV-2014-2013-RETIF-NORMAL.DEC"}));

TEST(ArquivoDeclaracao, DefaultFolderAtHomeOrOnTheGivenDrive) {
  // The single fixed drive, /home/contador, is what PastaPadrao uses when no drive is given.
  UnidadesFalsas unidades({Unidade{QStringLiteral("/home/contador"), TipoUnidade::Fixa, QStringLiteral("casa"), true}});
  TTolv tolv;
  tolv.GetContribuinte().SetNi(QStringLiteral("11444777000161"));
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  EXPECT_EQ(ArquivoDeclaracao::PastaPadrao(tolv),
            "/home/contador/Declaracoes Gravadas BVD/Tolv2014/11444777000161/2013/");
  EXPECT_EQ(ArquivoDeclaracao::PastaPadrao(tolv, "/media/pen/"),
            "/media/pen/Declaracoes Gravadas BVD/Tolv2014/11444777000161/2013/");
  // A drive of "/" gives a path from the root without a doubled slash.
  EXPECT_EQ(ArquivoDeclaracao::PastaPadrao(tolv, "/"), "/Declaracoes Gravadas BVD/Tolv2014/11444777000161/2013/");
  // The extension is replaced by exactly the text given, case included.
  EXPECT_EQ(ArquivoDeclaracao::TrocaExtensao("/a/X.dec", "DEC"), "/a/X.DEC");
  EXPECT_EQ(ArquivoDeclaracao::TrocaExtensao("/a/X.DEC", "TXT"), "/a/X.TXT");
}

}  // namespace

}  // namespace registros_arquivo_testes
