// The previous-years wizard driven offscreen: its page routes with each page's buttons, the
// decompression library absent, failing, cancelled, succeeding (the test's stand-in) and refused,
// what it writes kept off the data folder, the declarant record of the older layout, the hand-over
// that stores nothing, and the income-statement pages that no page leads to.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <memory>

#include <sys/stat.h>

#include "../AnosAnterioresTeste.h"
#include "controles/TGradeDeclaracoes.h"
#include "controles/TTolvEdit.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/modelo/TTolvItem.h"
#include "validador/ImportacaoAnosAnteriores.h"
#include "validador/TArqComprovante.h"
#include "validador/gui/TFoAssistImportacao.h"
#include "validador/gui/TTolvGridAmostra.h"
#include "suporte/ArquivosTeste.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace t_fo_assist_importacao_testes {

namespace {

using namespace anos_anteriores_teste;

const QString kAntiga = QStringLiteral("11222333000181");

// What the footer offers: Voltar, Avançar, Concluir, Cancelar and Concluir's caption.
struct Botoes {
  // Enabled state of each footer button, in the order Estado reads them.
  bool voltar, avancar, concluir, cancelar;
  // Estado gives "Fechar" only when BtnOK's text is exactly "&Fechar"; any other caption is
  // reported as "Concluir".
  const char* legenda;
  // Defaulted, so EXPECT_EQ compares all five members, and the operator<< below lets a failing
  // check print both sides.
  bool operator==(const Botoes&) const = default;
};

// Writes the four flags as 0 or 1 and then the caption; for example, {true, false, false, true,
// "Concluir"} prints "1001 Concluir".
std::ostream& operator<<(std::ostream& s, const Botoes& b) {
  return s << b.voltar << b.avancar << b.concluir << b.cancelar << ' ' << b.legenda;
}

// Each test gets a fresh, shown wizard over a new TColecaoTolv, on top of ComDeclaracoes, which
// supplies m_pasta, m_caixa and m_indice.
class PreviousYearsWizard : public ComDeclaracoes {
 protected:
  void SetUp() override {
    ComDeclaracoes::SetUp();
    // The collection is created before the wizard because the wizard is built from a reference to
    // it.
    m_indice = std::make_unique<TColecaoTolv>();
    m_assistente = std::make_unique<TFoAssistImportacao>(*m_indice);
    // Shown, so the isVisible checks (ImgFechar on the summary, the wizard hidden after Cancelar)
    // test something.
    m_assistente->show();
  }
  void TearDown() override {
    // The wizard goes first, so it is destroyed before ComDeclaracoes::TearDown runs and never
    // outlives what the base fixture clears.
    m_assistente.reset();
    ComDeclaracoes::TearDown();
  }

  TFoAssistImportacao& A() { return *m_assistente; }
  template <class W>
  W* Acha(const char* nome) {
    // Looks the child up by object name. On a miss it records a non-fatal failure naming the
    // widget and returns null.
    W* w = A().findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << nome;
    return w;
  }
  Botoes Estado() {
    return {A().BtnRetornar()->isEnabled(), A().BtnAvancar()->isEnabled(), A().BtnOK()->isEnabled(),
            A().CancelBtn()->isEnabled(), A().BtnOK()->text() == u"&Fechar" ? "Fechar" : "Concluir"};
  }
  // A real click, so the wizard's own slots and page checks run as they would for a user.
  void Avanca() { A().BtnAvancar()->click(); }
  void Conclui() { A().BtnOK()->click(); }

  // An older-layout text file of a company that has no declaration yet.
  QString ArquivoAntigo(const QString& ano = QStringLiteral("2008"), bool cabecalho = true) {
    QStringList linhas;
    // With cabecalho false the declarant record is the first line, as in the WithoutHeader case.
    if (cabecalho) linhas << Registro(60, {{1, QStringLiteral("TOLV")}, {37, QStringLiteral("2008")}});
    // Ana's values 123456 and 7890 show in the sample as 1234,56 and 78,90. Only the two
    // beneficiary lines become sample rows, numbered 00000003 and 00000005.
    linhas << Declarante(kAntiga, ano, QStringLiteral("EMPRESA ANTIGA LTDA"))
           << Beneficiario(3, kAntiga, kAna, QStringLiteral("ANA DE SOUZA"), 123456, 7890)
           << Registro(30, {{1, QStringLiteral("00000004")}, {9, QStringLiteral("3")}})
           << Beneficiario(5, kAntiga, kBia, QStringLiteral("BIA DE SOUZA"), 100, 0);
    // Writes the lines to antiga.txt and returns the path, which Escrita reads back.
    return Arquivo(linhas, QStringLiteral("antiga.txt"));
  }
  // A written declaration of an earlier year, as the stand-in library knows it.
  QString Escrita(const QByteArray& inicio) {
    // The first line, inicio, selects the library's behaviour in these cases: "TOLVCMP"
    // decompresses, "FALHA" fails, and "LENTO" delays long enough for Cancelar.
    QByteArray conteudo = inicio;
    const QString texto = ArquivoAntigo();
    QFile f(texto);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only compile in functions returning
    // void.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    conteudo += f.readAll();
    const QString arquivo = m_pasta.caminho() + QStringLiteral("/antiga.D10");
    QFile d(arquivo);
    EXPECT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(conteudo);
    return arquivo;
  }
  void ComBiblioteca() {
    // Section Compressao, key Biblioteca. Without this entry the decompression ends on page 12, as
    // in the Missing case.
    TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), CaminhoConstrucao(TOLV_VEVIVAV_FALSA));
  }
  void VaiAoArquivo(const QString& arquivo) {
    Avanca();
    // setText emits textChanged, which is what the wizard uses to enable or disable Avançar and
    // Concluir on page 2.
    Acha<QLineEdit>("EdArquivo")->setText(arquivo);
  }
  void EscolheAno(int indice) {
    QComboBox* ano = Acha<QComboBox>("CbAnoRet");
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to make the
    // wizard react as to a user's pick. Index 0 is "2011"; index 1 leads to calendar year 2010.
    ano->setCurrentIndex(indice);
    emit ano->activated(indice);
  }

  // Protected, so WizardStatements can destroy and rebuild it.
  std::unique_ptr<TFoAssistImportacao> m_assistente;
};

TEST_F(PreviousYearsWizard, FirstPagesButtons) {
  EXPECT_EQ(A().windowTitle(), QStringLiteral("Assistente de análise/importação de arquivos"));
  EXPECT_EQ(A().PaginaAtual(), 1);
  // Page 1 offers only Avançar and Cancelar.
  EXPECT_EQ(Estado(), (Botoes{false, true, false, true, "Concluir"}));
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 2);
  EXPECT_EQ(Estado(), (Botoes{true, false, false, true, "Concluir"}));
}

// Page 2 lets the user on only with a file name; a backup archive is refused with its message.
struct CasoNome {
  const char* nome;
  // segue: Avançar and Concluir are expected enabled. avisa: exactly one error box is expected.
  bool segue;
  bool avisa;
};

class FileName : public PreviousYearsWizard, public testing::WithParamInterface<CasoNome> {};

TEST_P(FileName, EnablesAvancarAndConcluir) {
  Avanca();
  // Clears what the page change produced, so only messages caused by setText are counted.
  m_caixa.limpa();
  Acha<QLineEdit>("EdArquivo")->setText(QString::fromUtf8(GetParam().nome));
  EXPECT_EQ(Estado(), (Botoes{true, GetParam().segue, GetParam().segue, true, "Concluir"}));
  // ASSERT, so ultima() is never read when no box was shown.
  ASSERT_EQ(m_caixa.chamadas().size(), GetParam().avisa ? 1u : 0u);
  if (GetParam().avisa) {
    EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
    EXPECT_TRUE(m_caixa.ultima().texto.startsWith(QStringLiteral("O arquivo selecionado é uma cópia de segurança.")));
    EXPECT_TRUE(m_caixa.ultima().texto.contains(QString::fromUtf8(GetParam().nome)));
  }
}

// An empty name and a wildcard keep both buttons off; CopSeg.CMP is refused with the backup
// message; a .txt or .DEC name lets the user on.
INSTANTIATE_TEST_SUITE_P(Names, FileName,
                         testing::Values(CasoNome{"", false, false}, CasoNome{"/tmp/*.txt", false, false},
                                         CasoNome{"/tmp/CopSeg.CMP", false, true}, CasoNome{"/tmp/a.txt", true, false},
                                         CasoNome{"/tmp/a.DEC", true, false}));

TEST_F(PreviousYearsWizard, AFileThatCannotBeReadKeepsPageTwo) {
  VaiAoArquivo(m_pasta.caminho() + QStringLiteral("/nao-existe.txt"));
  // Sets the answer for any question the wizard asks about the unreadable file; with Nao the
  // wizard stays on page 2.
  m_caixa.responde(ResultadoMensagem::Nao);
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 2);
}

TEST_F(PreviousYearsWizard, ATextFileGoesToTheDeclarantWhoseRecordFillsThePage) {
  VaiAoArquivo(ArquivoAntigo());
  // A plain text file skips page 3, which is the decompression, and lands on page 4.
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Estado(), (Botoes{true, true, true, true, "Concluir"}));
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(Acha<QLabel>("LAlteracaoDados")->text(),
            QStringLiteral("Altere, se for o caso, o Nome/nome empresarial e indique o ano-calendário para a importação."));
  EXPECT_EQ(Acha<TTolvEdit>("DENome")->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
  QComboBox* ano = Acha<QComboBox>("CbAnoRet");
  // Two years are offered and none is selected, so the user must pick one;
  // ThePagesChecksKeepTheUserOnPageFour shows the refusal until then.
  EXPECT_EQ(ano->count(), 2);
  EXPECT_EQ(ano->itemText(0), QStringLiteral("2011"));
  EXPECT_EQ(ano->currentIndex(), -1);
  EXPECT_TRUE(Acha<QRadioButton>("RBAdSim")->isChecked());
  EXPECT_EQ(A().Declaracao().GetContribuinte().GetNiDigitos(), kAntiga);
  // The file's own year, 2008, is kept apart from the year chosen for the import, which
  // TheImportStoresNothing checks as 2010.
  EXPECT_EQ(A().Declaracao().GetAnoCalendarioArquivo(), QStringLiteral("2008"));
  // The sample of page 5, read as the records' layout says.
  TTolvGridImpDecl* amostra = Acha<TTolvGridImpDecl>("grdImpDecl");
  // Celula takes the column, then the row; row 0 holds the headers.
  EXPECT_EQ(amostra->Celula(0, 0), QStringLiteral("Ordem"));
  EXPECT_EQ(amostra->Celula(46, 0), QStringLiteral("688"));
  EXPECT_EQ(amostra->Celula(0, 1), QStringLiteral("00000003"));
  EXPECT_EQ(amostra->Celula(1, 1), QStringLiteral("2"));
  EXPECT_EQ(amostra->Celula(5, 1), kAna);
  EXPECT_EQ(amostra->Celula(6, 1).trimmed(), QStringLiteral("ANA DE SOUZA"));
  // Cents are shown with two decimals after a comma: 123456 becomes 1234,56.
  EXPECT_EQ(amostra->Celula(7, 1), QStringLiteral("1234,56"));
  EXPECT_EQ(amostra->Celula(8, 1), QStringLiteral("78,90"));
  EXPECT_EQ(amostra->Celula(0, 2), QStringLiteral("00000005"));
  // Row 3 is empty: the header, the declarant and the record 30 take no sample row.
  EXPECT_EQ(amostra->Celula(0, 3), QString());
}

TEST_F(PreviousYearsWizard, ThePagesChecksKeepTheUserOnPageFour) {
  VaiAoArquivo(ArquivoAntigo());
  Avanca();
  TTolvEdit* nome = Acha<TTolvEdit>("DENome");
  // The name is checked before the year, so an empty name is reported first.
  nome->setText(QString());
  // Cleared, so the single expected box is the one from this click.
  m_caixa.limpa();
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 4);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Nome inválido."));
  EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Informação"));
  // With the name valid again, the next check to stop Avançar is the missing year.
  nome->setText(QStringLiteral("EMPRESA ANTIGA LTDA"));
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Ano-calendário inválido."));
}

TEST_F(PreviousYearsWizard, TheImportStoresNothingAndTheSummaryShowsNineZeros) {
  VaiAoArquivo(ArquivoAntigo());
  Avanca();
  // Index 1 makes the declaration's calendar year 2010 (checked below).
  EscolheAno(1);
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 5);
  EXPECT_EQ(Estado(), (Botoes{true, true, true, true, "Concluir"}));
  // From page 5 the wizard goes straight to page 7, the summary.
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 7);
  // The summary allows only Fechar; Voltar and Cancelar are off.
  EXPECT_EQ(Estado(), (Botoes{false, false, true, false, "Fechar"}));
  EXPECT_TRUE(A().ImgFechar()->isVisible());
  for (const char* nome : {"LbTotDecImp", "LbTotBenefAdic", "LbTotBenefSubs", "LbTotBenefConsol", "LbDescartados",
                           "LbTotRej", "LbAnexosAdic", "LbAdvAdic", "LbAvisos"})
    EXPECT_EQ(Acha<QLabel>(nome)->text(), QStringLiteral("0")) << nome;
  EXPECT_TRUE(Acha<QLabel>("LbTotDecImp")->isHidden());
  EXPECT_TRUE(Acha<QCheckBox>("CheckMostrRel")->isHidden());
  EXPECT_FALSE(A().MostraRelatorio());
  EXPECT_EQ(A().Declaracao().GetAnoCalendario(), QStringLiteral("2010"));
  EXPECT_EQ(A().Declaracao().GetEstadoImportacao(), 1);
  // Nothing reached the index.
  EXPECT_EQ(m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT COUNT(*) FROM TOLVS")), QStringLiteral("0"));
  Conclui();
  // Fechar ends the dialog as accepted.
  EXPECT_EQ(A().result(), QDialog::Accepted);
}

TEST_F(PreviousYearsWizard, ConcluirRunsThroughThePagesUntilACheckStopsIt) {
  VaiAoArquivo(ArquivoAntigo());
  // Concluir from page 2 steps through the pages' checks. The first stop is page 4's year check;
  // after a year is chosen, it runs on to the summary on page 7.
  Conclui();
  EXPECT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Ano-calendário inválido."));
  EscolheAno(0);
  Conclui();
  EXPECT_EQ(A().PaginaAtual(), 7);
}

// The declarant record is looked for from the second line when the first is a header, and a
// file without one is refused with its layout message.
struct CasoDeclarante {
  const char* nome;
  bool cabecalho;
  const char* ano;
  bool declarante;
  // "%1" in the text is replaced by the file's path before comparing.
  const char* aviso;  // the notice or error shown, empty for none
};

class DeclarantRecord : public PreviousYearsWizard, public testing::WithParamInterface<CasoDeclarante> {};

TEST_P(DeclarantRecord, IsReadOrRefused) {
  const CasoDeclarante& caso = GetParam();
  QString arquivo;
  if (caso.declarante) {
    arquivo = ArquivoAntigo(QString::fromLatin1(caso.ano), caso.cabecalho);
  } else {
    // A header and one beneficiary line, with no declarant record anywhere.
    arquivo = Arquivo({Registro(60, {{1, QStringLiteral("TOLV")}}), Beneficiario(3, kAntiga, kAna, QStringLiteral("ANA"), 1, 1)},
                      QStringLiteral("sem.txt"));
  }
  VaiAoArquivo(arquivo);
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 4);
  const QString aviso = QString::fromUtf8(caso.aviso);
  if (aviso.isEmpty()) {
    EXPECT_TRUE(m_caixa.chamadas().empty());
  } else {
    ASSERT_FALSE(m_caixa.chamadas().empty());
    // The first box is compared: the missing-declarant message names the file, while the
    // out-of-layout one names the year, 2011.
    EXPECT_EQ(m_caixa.chamadas().front().texto, aviso.contains(QStringLiteral("%1")) ? aviso.arg(arquivo) : aviso);
  }
  EXPECT_EQ(Acha<TTolvEdit>("DENome")->text(), caso.declarante ? QStringLiteral("EMPRESA ANTIGA LTDA") : QString());
  // With no declarant read, the page stays on 4 with Avançar and Concluir disabled.
  EXPECT_EQ(A().BtnAvancar()->isEnabled(), caso.declarante);
  EXPECT_EQ(A().BtnOK()->isEnabled(), caso.declarante);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DeclarantRecord,
    testing::Values(CasoDeclarante{"WithHeader", true, "2008", true, ""},
                    CasoDeclarante{"WithoutHeader", false, "2008", true, ""},
                    CasoDeclarante{"YearOutsideTheLayout", true, "2011", true,
                                   "O arquivo não obedece o leiaute definido pela BVD: 2011."},
                    CasoDeclarante{"WithoutDeclarant", true, "", false,
                                   "O arquivo não obedece o leiaute definido pela BVD: %1."}),
    [](const testing::TestParamInfo<CasoDeclarante>& info) { return std::string(info.param.nome); });

// A written declaration goes through the outside library: absent or failing it ends on page 12
// with its text; succeeding it leads to the declarant's page with one click.
struct CasoDescompressao {
  const char* nome;
  bool biblioteca;
  // The first line of the written file, read as in Escrita.
  const char* inicio;
  int pagina;
  const char* texto;
};

class Decompression : public PreviousYearsWizard, public testing::WithParamInterface<CasoDescompressao> {};

TEST_P(Decompression, EndsWhereTheResultSays) {
  const CasoDescompressao& caso = GetParam();
  if (caso.biblioteca) ComBiblioteca();
  VaiAoArquivo(Escrita(caso.inicio));
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), caso.pagina);
  // Page 12 is the error page: only Fechar and Cancelar are enabled, and Fechar accepts.
  if (caso.pagina == 12) {
    EXPECT_EQ(Acha<QLabel>("LErro")->text(), QString::fromUtf8(caso.texto));
    EXPECT_EQ(Estado(), (Botoes{false, false, true, true, "Fechar"}));
    Conclui();
    EXPECT_EQ(A().result(), QDialog::Accepted);
  } else {
    // Read from the folder of the run's own that the library wrote into, which is gone.
    EXPECT_FALSE(A().Importacao().Arquivo().startsWith(m_pasta.caminho())) << A().Importacao().Arquivo().toStdString();
    EXPECT_EQ(Acha<TTolvEdit>("DENome")->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
  }
  // In every case, failure included, nothing is left in the data folder: no declar.txt, and
  // nothing in TEMP, hidden entries counted.
  EXPECT_FALSE(QFileInfo::exists(m_pasta.dados() + QStringLiteral("/declar.txt")));
  EXPECT_EQ(QDir(m_pasta.dados() + QStringLiteral("/TEMP")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList());
}

// The first line of page 12's text; when the library is refused, its reasons follow after a
// newline.
const char* const kFalhaDescompressao =
    "A declaração não pôde ser importada, pois apresentou problemas na descompactação do arquivo gerado.";

INSTANTIATE_TEST_SUITE_P(
    Library, Decompression,
    testing::Values(CasoDescompressao{"Missing", false, "TOLVCMP\n", 12, kFalhaDescompressao},
                    CasoDescompressao{"Failure", true, "FALHA\n", 12, kFalhaDescompressao},
                    CasoDescompressao{"Success", true, "TOLVCMP\n", 4, ""}),
    [](const testing::TestParamInfo<CasoDescompressao>& info) { return std::string(info.param.nome); });

// A link another user put under the name the library writes, in the data folder: the library writes
// elsewhere, the file the link leads to stays as it was, and the declaration is read all the same.
TEST_F(PreviousYearsWizard, ALinkPlantedAsTheDecompressedTextLeavesWhatItLeadsToAlone) {
  ComBiblioteca();
  const QString alvo = m_pasta.caminho() + QStringLiteral("/alvo.txt");
  {
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("do usuário");
  }
  const QString atalho = m_pasta.dados() + QStringLiteral("/declar.txt");
  // A symbolic link on Unix, made before the wizard runs.
  ASSERT_TRUE(QFile::link(alvo, atalho));
  VaiAoArquivo(Escrita("TOLVCMP\n"));
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 4);
  EXPECT_EQ(Acha<TTolvEdit>("DENome")->text(), QStringLiteral("EMPRESA ANTIGA LTDA"));
  QFile f(alvo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The target's bytes are unchanged.
  EXPECT_EQ(f.readAll(), QByteArray("do usuário"));
  // The link itself is neither removed nor redirected.
  EXPECT_EQ(QFileInfo(atalho).symLinkTarget(), alvo);
}

// A library in a folder any user may write without the sticky bit is not loaded: the wizard ends as
// without one, and says which file and why.
TEST_F(PreviousYearsWizard, ALibraryOthersCouldHavePutIsRefusedAndTold) {
  const QString pasta = m_pasta.caminho() + QStringLiteral("/aberta");
  ASSERT_TRUE(QDir().mkpath(pasta));
  // Copied under this name, so the expected messages name that path.
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_VEVIVAV_FALSA), pasta + QStringLiteral("/vevivav10.dll")));
  // 0777 makes the folder writable by all users without the sticky bit (01000). chmod returns 0 on
  // success.
  ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 0777), 0);
  TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"), pasta + QStringLiteral("/vevivav10.dll"));
  VaiAoArquivo(Escrita("TOLVCMP\n"));
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 12);
  const QString texto = Acha<QLabel>("LErro")->text();
  // The general failure text comes first, then the library's name and the reason on later lines.
  EXPECT_TRUE(texto.startsWith(QString::fromUtf8(kFalhaDescompressao) + u'\n')) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("A biblioteca %1/vevivav10.dll não foi carregada").arg(pasta)))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(pasta)))
      << texto.toStdString();
}

TEST_F(PreviousYearsWizard, CancelDuringTheDecompressionStopsTheLibraryAndClosesTheWizard) {
  ComBiblioteca();
  VaiAoArquivo(Escrita("LENTO\nTOLVCMP\n"));
  // The test runs no event loop of its own, so this timer can only fire while the wizard processes
  // events inside the Avançar below, during the slow decompression on page 3.
  QTimer::singleShot(100, &A(), [this] {
    EXPECT_EQ(A().PaginaAtual(), 3);
    // During the decompression only Cancelar is enabled.
    EXPECT_EQ(Estado(), (Botoes{false, false, false, true, "Concluir"}));
    A().CancelBtn()->click();
  });
  Avanca();
  // The value the library's result holds after the cancel.
  EXPECT_EQ(A().Importacao().ResultadoDescompressao(), 2);
  EXPECT_EQ(A().result(), QDialog::Rejected);
  EXPECT_FALSE(A().isVisible());
  // The cancel stops the run before the declarant's page.
  EXPECT_NE(A().PaginaAtual(), 4);
}

// Pages 8 to 11, which no page leads to: a declaration of the index takes an income-statement
// file.
class WizardStatements : public PreviousYearsWizard {
 protected:
  void SetUp() override {
    PreviousYearsWizard::SetUp();
    // Making declarations ends the connections: no collection may live across it.
    m_assistente.reset();
    m_indice.reset();
    Cria();
    // Built after Cria, so the new collection and wizard see the declarations it made.
    m_indice = std::make_unique<TColecaoTolv>();
    m_assistente = std::make_unique<TFoAssistImportacao>(*m_indice);
    m_assistente->show();
  }
};

TEST_F(WizardStatements, ImportsTheFileIntoTheChosenDeclaration) {
  // Loads the declarations into the grid that page 8 shows; without this the grid has no rows.
  ASSERT_TRUE(A().AbreDeclaracoes());
  // Three lines that are not blank plus one blank line; the summary below counts two imported and
  // one refused.
  A().Importacao().DefineArquivo(Arquivo({Linha(kAna, {Centavos(123456)}), QString(), Linha(kFora), Linha(kBia)}));
  // No page leads to page 8, so the test enters it directly.
  A().EntraNoEstado(8);
  EXPECT_EQ(A().PaginaAtual(), 8);
  EXPECT_EQ(Estado(), (Botoes{true, true, true, true, "Concluir"}));
  TGradeDeclaracoes* grade = Acha<TGradeDeclaracoes>("DBGrDeclaracao");
  ASSERT_EQ(grade->Modelo().rowCount(), 1);
  // A partial, punctuated number is enough to select the row.
  A().Localiza(QStringLiteral("11.444"));
  ASSERT_NE(grade->Selecionada(), nullptr);
  // Page 8 leads to 9 and loads the chosen declaration, the one of kMatriz.
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 9);
  EXPECT_EQ(A().Declaracao().GetContribuinte().GetNiDigitos(), kMatriz);
  TTolvGridImpCompr* amostra = Acha<TTolvGridImpCompr>("grdImpCompr");
  // Three lines that are not blank, in rows 1 to 3; the fields not read are hidden.
  EXPECT_EQ(amostra->Modelo().RowCount(), 4);
  EXPECT_EQ(amostra->Celula(0, 1), kAna);
  EXPECT_EQ(amostra->Celula(4, 1), QStringLiteral("1234,56"));
  EXPECT_EQ(amostra->Celula(0, 2), kFora);
  EXPECT_TRUE(amostra->ColunaEscondida(1) && amostra->ColunaEscondida(3));
  EXPECT_FALSE(amostra->ColunaEscondida(4));
  // From page 9 the wizard goes straight to the statement summary on page 11.
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 11);
  EXPECT_EQ(Estado(), (Botoes{false, false, true, true, "Fechar"}));
  EXPECT_EQ(Acha<QLabel>("lblComprImportados")->text(), QStringLiteral("2"));
  EXPECT_EQ(Acha<QLabel>("lblComprRejeitados")->text(), QStringLiteral("1"));
  EXPECT_FALSE(Acha<QCheckBox>("MostraRelErroCompr")->isHidden());
  EXPECT_TRUE(A().MostraRelatorioComprovante());
  // The log's name is the declaration's number, "_" and its year.
  EXPECT_EQ(A().RaizLogComprovante(), QStringLiteral("11444777000161_2013"));
  EXPECT_EQ(A().RejeitadosComprovante(), 1);
  // Ana's value lands in the chosen declaration; NR_PF holds kAna without its last two digits (it
  // is shown as 529.982.247-25 below).
  EXPECT_EQ(Le(kMatriz, "2013", "SELECT Q4L1 FROM COMPROVANTES_PF WHERE NR_PF = '529982247'"), QStringLiteral("1234,56"));
  Conclui();
  EXPECT_EQ(A().result(), QDialog::Accepted);
}

// The sample shows the lines as the import reads them: a DOS end-of-file mark is no line, and a
// line holding a control byte where no field reads it is shown and then refused on its own number.
TEST_F(WizardStatements, TheSampleAndTheImportReadTheLinesAlike) {
  ASSERT_TRUE(A().AbreDeclaracoes());
  const QString arquivo = m_pasta.caminho() + QStringLiteral("/comprovantes.txt");
  // Encoded as bytes in CP1252, so single bytes can be changed.
  QByteArray bia = Cp1252::codifica(Linha(kBia, {Centavos(200)}));
  // Index 29 is column 30 of Bia's line, the position MensagemByte(0, 30) reports below.
  bia[29] = '\0';
  // Lines end in CR LF, and the last is followed by the DOS end-of-file byte 0x1A.
  ASSERT_TRUE(escreve(arquivo, Cp1252::codifica(Linha(kAna, {Centavos(100)})) + "\r\n" + bia + "\r\n" +
                                   Cp1252::codifica(Linha(kCaio, {Centavos(700)})) + "\r\n\x1A"));
  A().Importacao().DefineArquivo(arquivo);
  A().EntraNoEstado(8);
  A().Localiza(QStringLiteral("11.444"));
  Avanca();
  ASSERT_EQ(A().PaginaAtual(), 9);
  TTolvGridImpCompr* amostra = Acha<TTolvGridImpCompr>("grdImpCompr");
  // A header row and three line rows, so the 0x1A mark made no row.
  EXPECT_EQ(amostra->Modelo().RowCount(), 4);
  EXPECT_EQ(amostra->Celula(0, 2), kBia);
  EXPECT_EQ(amostra->Celula(0, 3), kCaio);
  Avanca();
  EXPECT_EQ(A().PaginaAtual(), 11);
  EXPECT_EQ(Acha<QLabel>("lblComprImportados")->text(), QStringLiteral("2"));
  EXPECT_EQ(Acha<QLabel>("lblComprRejeitados")->text(), QStringLiteral("1"));
  // Refused lines are logged under ErroImp with the same root as RaizLogComprovante and a .dsc
  // extension.
  QFile log(m_pasta.dados() + QStringLiteral("/ErroImp/11444777000161_2013.dsc"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(Cp1252::decodifica(log.readAll()),
            QStringLiteral("Linha: 2 - ") + TArqComprovante::MensagemByte(0, 30) + QStringLiteral("\r\n"));
}

TEST_F(WizardStatements, TypeAheadFindsTheDeclarationByItsNumber) {
  // Rebuilt once more so that Cria can also make a declaration for a second number, giving two
  // grid rows.
  m_assistente.reset();
  m_indice.reset();
  Cria(QStringLiteral("52998224725"));
  m_indice = std::make_unique<TColecaoTolv>();
  m_assistente = std::make_unique<TFoAssistImportacao>(*m_indice);
  ASSERT_TRUE(A().AbreDeclaracoes());
  TGradeDeclaracoes* grade = Acha<TGradeDeclaracoes>("DBGrDeclaracao");
  ASSERT_EQ(grade->Modelo().rowCount(), 2);
  // A digit prefix selects the matching row: 114447 gives type 2 and 5299 gives type 1; punctuated
  // text finds the same row as its digits.
  A().Localiza(QStringLiteral("114447"));
  EXPECT_EQ(grade->Selecionada()->tipo, QStringLiteral("2"));
  A().Localiza(QStringLiteral("5299"));
  EXPECT_EQ(grade->Selecionada()->tipo, QStringLiteral("1"));
  A().Localiza(QStringLiteral("11.444.777/0001-6"));
  EXPECT_EQ(grade->Selecionada()->tipo, QStringLiteral("2"));
}

// The decision for a beneficiary line that is stored already: the panel shows the three lines'
// totals and wants a choice before Avançar lets it go.
TEST_F(PreviousYearsWizard, TheConflictPanelAsksUntilAChoiceIsMade) {
  TTolv tolv;
  tolv.SetAnoCalendario(QStringLiteral("2013"));
  // All three items hang on the same tolv of year 2013.
  TTolvItem base(tolv, tolv), importado(tolv, tolv), soma(tolv, tolv);
  importado.GetBeneficiario().SetNi(kAna);
  importado.GetCodigoRetencao().SetCodigo(QStringLiteral("0561"));
  // The current line holds 1.000,00 and the imported one 500,00, so the consolidated field shows
  // 1.500,00. The deposit of 7,00 shows as its consolidated value.
  base.GetTributaveis().GetRendimento(1).SetValorMonetario(Valor::deCentavos(100000));
  importado.GetTributaveis().GetRendimento(1).SetValorMonetario(Valor::deCentavos(50000));
  importado.GetSubJudice().GetDeposito(13).SetValorMonetario(Valor::deCentavos(700));
  // Receives the all-records choice; it starts at 0.
  uint8_t todos = 0;
  int passo = 0;
  // Polled by the timer below: it does nothing until Panel13 is visible, and passo makes it answer
  // only once.
  std::function<void()> responde = [&] {
    if (A().findChild<QWidget*>(QStringLiteral("Panel13"))->isHidden()) return;
    if (passo++ == 0) {
      EXPECT_EQ(Acha<QLabel>("LbBenefJaConsta")->text(),
                QStringLiteral("O beneficiário CPF 529.982.247-25 para código 0561 está sendo importado e já consta na base."));
      EXPECT_EQ(Acha<QLineEdit>("DeRendAtual")->text(), QStringLiteral("1.000,00"));
      EXPECT_EQ(Acha<QLineEdit>("DeRendImport")->text(), QStringLiteral("500,00"));
      EXPECT_EQ(Acha<QLineEdit>("DeRendConsol")->text(), QStringLiteral("1.500,00"));
      EXPECT_EQ(Acha<QLineEdit>("DeSJDepConsol")->text(), QStringLiteral("7,00"));
      // Avançar with no option chosen is refused with a message, and the panel stays open.
      A().BtnAvancar()->click();
      EXPECT_EQ(m_caixa.ultima().texto, QStringLiteral("Uma das opções de importação deve ser selecionada."));
      Acha<QRadioButton>("RBComplementa")->setChecked(true);
      Acha<QCheckBox>("CBTodosReg")->setChecked(true);
      // With RBComplementa and CBTodosReg ticked, this click lets the panel go.
      A().BtnAvancar()->click();
    }
  };
  QTimer relogio;
  QObject::connect(&relogio, &QTimer::timeout, &A(), responde);
  // Ticks every 10 ms while DecideAcaoTolvItem waits for the panel's answer, processing events.
  relogio.start(10);
  EXPECT_EQ(A().DecideAcaoTolvItem(base, importado, soma, todos), 3);
  EXPECT_EQ(todos, 3);
  // soma holds the sum of the base and the imported income, 150000 cents.
  EXPECT_EQ(soma.GetTributaveis().GetRendimento(1).GetValorMonetario(), Valor::deCentavos(150000));
  EXPECT_TRUE(A().findChild<QWidget*>(QStringLiteral("Panel13"))->isHidden());
}

TEST_F(PreviousYearsWizard, TheEntryOpensOneWizardAtATime) {
  QString log;
  bool mostra = true;
  int quantidade = -1;
  bool segundo = true;
  // Fires once the first call below is showing its wizard and processing events.
  QTimer::singleShot(0, [&] {
    QString outroLog;
    bool outroMostra = false;
    int outraQuantidade = 0;
    // A second call while a wizard is already open returns false.
    segundo = ExecutaAssistenteImportacaoAnosAnteriores(outroLog, *m_indice, outroMostra, outraQuantidade);
    // Cancels the wizard opened by the outer call, the one that is not the fixture's own.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == u"FoAssistImportacao" && w->isVisible() && w != &A())
        static_cast<TFoAssistImportacao*>(w)->CancelBtn()->click();
  });
  // After that cancel, the outer call returns false with mostra false and quantidade 0.
  EXPECT_FALSE(ExecutaAssistenteImportacaoAnosAnteriores(log, *m_indice, mostra, quantidade));
  EXPECT_FALSE(segundo);
  EXPECT_FALSE(mostra);
  EXPECT_EQ(quantidade, 0);
}

}  // namespace

}  // namespace t_fo_assist_importacao_testes
