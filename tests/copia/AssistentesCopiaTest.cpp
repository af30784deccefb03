/*
 * Tests the backup wizard, the restore wizard and the automatic backup window. They run against a
 * test folder that has fake drives and a scripted message box, m_caixa. Each wizard test moves
 * through the pages by calling BtnAvancarClick and checks PaginaAtual. It reads widgets by their
 * object names, then checks the recorded messages, the archive left on disk, and the saved folder
 * settings. The restore tests first build archives with CopiaSeguranca::Grava or as hand-made
 * zips, and compare the data files before and after. The automatic backup tests cover
 * copsegauto.cmp being overwritten, failures and cancels that keep the previous archive, and items
 * planted where CopSeg should be.
 */
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

#include "CopiaTeste.h"
#include "controles/TGradeDeclaracoes.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/gui/TFormAssistCopSeg.h"
#include "copia/gui/TFormAssistRestCopSeg.h"
#include "copia/gui/TFormCopSegAuto.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/configuracao/RegistroTolv.h"
#include "plataforma/compressao/ZipTeste.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/LimiteTempo.h"
#include "suporte/QtGtest.h"
#include "suporte/UnidadesFalsas.h"

// Its own scope: the test programs are built several files to a unit.
namespace assistentes_copia_testes {

namespace {

using namespace copia_teste;

// A digest of the file's bytes (a failure prints it, not the archive).
QByteArray Conteudo(const QString& caminho) {
  // Returns the MD5 hex of the file, or "<ausente>" when the file cannot be opened. A missing file
  // therefore shows up as a readable mismatch.
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Md5).toHex()
                                     : QByteArray("<ausente>");
}

// The base with drives of every kind under the test's folder; the whole file system is fixed.
class BackupWizard : public BaseCopia {
 protected:
  void SetUp() override {
    BaseCopia::SetUp();
    // Folders exist for the ready drives only. The "ausente" drive has no folder and is marked
    // false, which the "mídia ausente" case relies on.
    for (const char* p : {"pen", "cd", "disquete"}) QDir().mkpath(Raiz() + '/' + p);
    // The fixed root comes first, then one drive of each kind the destination check handles
    // differently: removable, CD and diskette.
    m_unidades = std::make_unique<UnidadesFalsas>(std::vector<Unidade>{
        {"/", TipoUnidade::Fixa, "disco", true},
        {Raiz() + "/pen", TipoUnidade::Removivel, "pen", true},
        {Raiz() + "/cd", TipoUnidade::CD, "cd", true},
        {Raiz() + "/disquete", TipoUnidade::Disquete, "disquete", true},
        {Raiz() + "/ausente", TipoUnidade::Removivel, "ausente", false}});
  }
  void TearDown() override {
    // The fake drives are released before the base teardown, the reverse of the order used in
    // SetUp.
    m_unidades.reset();
    BaseCopia::TearDown();
  }
  QString Raiz() const { return m_pasta.caminho(); }
  template <class T>
  static T* Filho(QWidget& w, const char* nome) {
    // A missing widget is reported with a non-fatal EXPECT that names it, and the function returns
    // null.
    T* f = w.findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(f, nullptr) << nome;
    return f;
  }
  // Collects the text of every message box shown. It is printed when a destination the test
  // expects to be accepted is refused.
  QStringList Mensagens() const {
    QStringList r;
    for (const auto& c : m_caixa.chamadas()) r << c.texto;
    return r;
  }

  std::unique_ptr<UnidadesFalsas> m_unidades;
};

// The destination typed on page 2 and what the wizard makes of it.
struct CasoDestino {
  const char* descricao;
  // true means a backup of the whole base. false means a declaration backup, which passes through
  // the list on page 7 before reaching page 2.
  bool base;
  const char* digitado;  // "@" stands for the test's folder
  const char* mensagem;  // the error shown, or empty when the page may be left
  const char* destino;   // the archive's path when accepted
};

class BackupWizardDestination : public BackupWizard, public testing::WithParamInterface<CasoDestino> {};

// Replaces each '@' with the test folder. For example, "@/cd/x.cmp" with root /t becomes
// "/t/cd/x.cmp".
QString Troca(const char* texto, const QString& raiz) { return QString::fromUtf8(texto).replace(u'@', raiz); }

TEST_P(BackupWizardDestination, ChecksBeforeLeavingPage2) {
  const CasoDestino& caso = GetParam();
  TFormAssistCopSeg a;
  a.show();
  // A declaration backup goes from page 1 to the list on page 7, then on to page 2. A base backup
  // goes from page 1 straight to page 2.
  if (!caso.base) Filho<QRadioButton>(a, "RBCopDec")->setChecked(true);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), caso.base ? 2 : 7);
  if (!caso.base) a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 2);
  Filho<QLineEdit>(a, "EdArquivo")->setText(Troca(caso.digitado, Raiz()));
  // Clears earlier messages so that exactly one call from ConfereDestino can be counted.
  m_caixa.limpa();
  const bool sai = a.ConfereDestino();
  // A non-empty message means the destination must be refused, with that text shown under the
  // title "Erro".
  if (*caso.mensagem) {
    EXPECT_FALSE(sai);
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().texto, Troca(caso.mensagem, Raiz()));
    EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  } else {
    EXPECT_TRUE(sai) << Mensagens().join(" / ").toStdString();
    EXPECT_EQ(a.CaminhoDestino(), Troca(caso.destino, Raiz()));
  }
}

// An accepted base destination gets ".cmp" added only when it has no extension, and an uppercase
// ".CMP" is kept. A declaration gets ".dbk" added even after ".CMP", but an uppercase ".DBK" is
// kept. A bare folder receives a default declaration file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupWizardDestination,
    testing::Values(
        CasoDestino{"vazio", true, "  ", "O nome completo do arquivo deverá ser especificado.", ""},
        CasoDestino{"sem pasta", true, "CopSeg.cmp", "A unidade selecionada não existe.", ""},
        CasoDestino{"barra dupla", true, "@//CopSeg/x.cmp", "O caminho selecionado não é válido", ""},
        CasoDestino{"barra invertida", true, "@/Cop\\Seg/x.cmp", "O caminho selecionado não é válido", ""},
        CasoDestino{"cd", true, "@/cd/x.cmp",
                    "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente no disco rígido.", ""},
        CasoDestino{"mídia ausente", true, "@/ausente/x.cmp", "Mídia não está pronta para gravação.", ""},
        CasoDestino{"sem extensão", true, "@/Copias/base", "", "@/Copias/base.cmp"},
        CasoDestino{"extensão em maiúsculas", true, "@/Copias/BASE.CMP", "", "@/Copias/BASE.CMP"},
        CasoDestino{"cmp numa declaração", false, "@/Copias/X.CMP", "", "@/Copias/X.CMP.dbk"},
        CasoDestino{"dbk em maiúsculas", false, "@/Copias/X.DBK", "", "@/Copias/X.DBK"},
        CasoDestino{"só a pasta", false, "@/Copias/", "", "@/Copias/TOLV2014123456789092013.dbk"}));

TEST_F(BackupWizard, BackupOfTheBaseWritesTheArchiveAndTheSettings) {
  // The registry starts out pointing elsewhere, so the assertion below shows that a base backup
  // overwrites it.
  RegistroTolv::GravaDirCsDefault("/outra/pasta");
  TFormAssistCopSeg a;
  a.show();
  EXPECT_EQ(a.windowTitle(), "Gravação de cópia de segurança");
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 2);
  auto* ed = Filho<QLineEdit>(a, "EdArquivo");
  // The field is prefilled with the last folder and file name used.
  EXPECT_EQ(ed->text(), Raiz() + "/CopSeg/CopSeg.cmp") << "a última pasta e o último nome";
  EXPECT_GT(a.TamanhoTotal(), 0);
  // The size estimate must be positive and a multiple of 128.
  EXPECT_EQ(a.TamanhoTotal() % 128, 0);
  ed->setText(Raiz() + "/Copias/Base");
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 5) << a.MotivoFalha().toStdString();
  const QString arquivo = Raiz() + "/Copias/Base.cmp";
  EXPECT_TRUE(Filho<QLabel>(a, "Label7")->text().endsWith("A cópia de segurança foi gravada em:\n" + arquivo));
  EXPECT_EQ(Filho<QProgressBar>(a, "GaugeTotal")->value(), 100);
  // The archive must unzip and hold four entries, and no ".tmp" file may be left beside it.
  EXPECT_TRUE(zip_teste::UnzipAceita(arquivo));
  EXPECT_EQ(zip_teste::NomesUnzip(arquivo).size(), 4);
  EXPECT_FALSE(QFile::exists(arquivo + ".tmp"));
  using ConfiguracoesTolv::AssistenteCopia;
  // After a base backup to a fixed drive, the default folder, the last folder and the registry all
  // point to the new folder.
  EXPECT_EQ(ConfiguracoesTolv::DirCsDefault(AssistenteCopia::Copia), Raiz() + "/Copias");
  EXPECT_EQ(ConfiguracoesTolv::DirCsUltimo(AssistenteCopia::Copia), Raiz() + "/Copias");
  EXPECT_EQ(ConfiguracoesTolv::ArqCsDefault(AssistenteCopia::Copia), "Base.cmp");
  EXPECT_EQ(RegistroTolv::DirCsDefault(), Raiz() + "/Copias");
  a.BtnOKClick();
  EXPECT_EQ(a.result(), QDialog::Accepted);
}

// On a removable drive, only the last folder and last name are stored. The default folder stays at
// CopSeg, and the registry stays empty.
TEST_F(BackupWizard, BackupOnARemovableDriveOnlyKeepsTheLastFolder) {
  TFormAssistCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(Raiz() + "/pen/base.cmp");
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 5);
  using ConfiguracoesTolv::AssistenteCopia;
  EXPECT_EQ(ConfiguracoesTolv::DirCsUltimo(AssistenteCopia::Copia), Raiz() + "/pen");
  EXPECT_EQ(ConfiguracoesTolv::ArqCsUltimo(AssistenteCopia::Copia), "base.cmp");
  EXPECT_EQ(ConfiguracoesTolv::DirCsDefault(AssistenteCopia::Copia), Raiz() + "/CopSeg");
  EXPECT_EQ(RegistroTolv::DirCsDefault(), "");
}

// The inner block destroys the first wizard before the second one is created.
TEST_F(BackupWizard, ExistingBackupIsOverwrittenOnlyWithSim) {
  const QString arquivo = Raiz() + "/Copias/base.cmp";
  QDir().mkpath(Raiz() + "/Copias");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("anterior");
  f.close();
  {
    TFormAssistCopSeg a;
    a.show();
    a.BtnAvancarClick();
    Filho<QLineEdit>(a, "EdArquivo")->setText(arquivo);
    // Answering "Não" closes the wizard as rejected and leaves the old bytes untouched. Answering
    // "Sim" below overwrites the file and reaches page 5.
    m_caixa.responde(ResultadoMensagem::Nao);
    a.BtnAvancarClick();
    EXPECT_EQ(m_caixa.ultima().texto, "Esta cópia já foi gravada, deseja sobrescrevê-la?");
    EXPECT_FALSE(a.isVisible());
    EXPECT_EQ(a.result(), QDialog::Rejected);
    EXPECT_EQ(Conteudo(arquivo), QCryptographicHash::hash("anterior", QCryptographicHash::Md5).toHex());
  }
  TFormAssistCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(arquivo);
  m_caixa.responde(ResultadoMensagem::Sim);
  a.BtnAvancarClick();
  EXPECT_EQ(a.PaginaAtual(), 5);
  EXPECT_TRUE(zip_teste::UnzipAceita(arquivo));
}

// Removing the branch database makes the backup fail. The wizard goes to page 6 with a message
// naming the database, with Advance disabled, no file in Copias (hidden ones included), and the
// last folder unchanged.
TEST_F(BackupWizard, UnreadableDatabaseLeadsToPage6WithoutArchiveOrSetting) {
  ASSERT_TRUE(QFile::remove(Dados(Banco(kFilial))));
  TFormAssistCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(Raiz() + "/Copias/base.cmp");
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 6);
  ASSERT_FALSE(m_caixa.chamadas().empty());
  EXPECT_EQ(m_caixa.ultima().texto, "O caminho selecionado não é válido.");
  EXPECT_EQ(m_caixa.ultima().titulo, "Erro");
  EXPECT_FALSE(a.AvancarHabilitado());
  const QString texto = Filho<QLabel>(a, "Label1")->text();
  EXPECT_TRUE(texto.startsWith("Houve um erro na geração de sua cópia de segurança."));
  EXPECT_TRUE(texto.contains(Banco(kFilial))) << texto.toStdString();
  EXPECT_TRUE(QDir(Raiz() + "/Copias").entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_EQ(ConfiguracoesTolv::DirCsUltimo(ConfiguracoesTolv::AssistenteCopia::Copia), Raiz() + "/CopSeg");
  a.BtnOKClick();
  EXPECT_EQ(a.result(), QDialog::Rejected);
}

TEST_F(BackupWizard, BackupThatCannotReplaceTheTargetFailsWithoutTouchingIt) {
  // A folder in the archive's place: the archive is written, but cannot be put there.
  const QString alvo = Raiz() + "/Copias/base.cmp";
  // A non-empty folder sits at the target path. The failure must leave its contents in place and
  // remove the ".tmp" file, and neither setting may change.
  QDir().mkpath(alvo);
  QFile dentro(alvo + "/guardado.txt");
  ASSERT_TRUE(dentro.open(QIODevice::WriteOnly));
  dentro.write("x");
  dentro.close();
  TFormAssistCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(alvo);
  m_caixa.responde(ResultadoMensagem::Sim);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 6);
  EXPECT_TRUE(Filho<QLabel>(a, "Label1")->text().contains("Não foi possível substituir o arquivo")) << a.MotivoFalha().toStdString();
  EXPECT_TRUE(QFile::exists(alvo + "/guardado.txt"));
  EXPECT_FALSE(QFile::exists(alvo + ".tmp"));
  EXPECT_EQ(ConfiguracoesTolv::DirCsUltimo(ConfiguracoesTolv::AssistenteCopia::Copia), Raiz() + "/CopSeg");
  EXPECT_EQ(RegistroTolv::DirCsDefault(), "");
}

TEST_F(BackupWizard, BackupOfADeclarationChosenInTheList) {
  TFormAssistCopSeg a;
  a.show();
  Filho<QRadioButton>(a, "RBCopDec")->setChecked(true);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 7);
  auto* grade = Filho<TGradeDeclaracoes>(a, "DBGrDeclaracao");
  ASSERT_EQ(grade->Modelo().rowCount(), 3);
  // People come before companies in the list order.
  EXPECT_EQ(grade->Modelo().index(0, 0).data().toString(), "123.456.789-09") << "pessoas antes de empresas";
  EXPECT_TRUE(a.AvancarHabilitado());

  auto* cpf = Filho<QLineEdit>(a, "edtCPFCNPJ");
  cpf->setText("999");
  // The argument selects the filter: 0 filters by CPF/CNPJ and 1 by name. When nothing matches,
  // the wizard shows a warning, disables Advance and restores the previous rows.
  a.FiltraDeclaracoes(0);
  EXPECT_EQ(m_caixa.ultima().texto, "Não consta declaração para este CPF/CNPJ.");
  EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
  EXPECT_FALSE(a.AvancarHabilitado());
  EXPECT_EQ(grade->Modelo().rowCount(), 3) << "a lista de antes volta";
  auto* nome = Filho<QLineEdit>(a, "edtNome");
  cpf->clear();
  nome->setText("%");
  a.FiltraDeclaracoes(1);
  // "%" is matched literally, and an apostrophe in "empresa d'" still finds two rows.
  EXPECT_EQ(m_caixa.ultima().texto, "Não consta declaração para este nome/nome empresarial.") << "% não é curinga";
  nome->setText("empresa d'");
  a.FiltraDeclaracoes(1);
  EXPECT_EQ(grade->Modelo().rowCount(), 2);
  nome->clear();
  // Going by the assertions, 8 and 12 digits refilter the list, giving 2 rows and then 1. Entries
  // of 13 and 14 digits leave the list as it already was.
  cpf->setText("11444777");
  a.FiltraDeclaracoes(0);
  EXPECT_EQ(grade->Modelo().rowCount(), 2);
  cpf->setText("1144477700024");
  a.FiltraDeclaracoes(0);
  EXPECT_EQ(grade->Modelo().rowCount(), 2) << "um dígito verificador certo não refaz a busca";
  cpf->setText("114447770002");
  a.FiltraDeclaracoes(0);
  ASSERT_EQ(grade->Modelo().rowCount(), 1);
  cpf->setText("11444777000242");
  a.FiltraDeclaracoes(0);
  EXPECT_EQ(grade->Modelo().rowCount(), 1) << "os dígitos verificadores não refazem a busca";
  EXPECT_TRUE(a.AvancarHabilitado());

  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 2);
  auto* ed = Filho<QLineEdit>(a, "EdArquivo");
  // The default file name contains the digits of the declaration that was filtered to, with ".dbk"
  // as its extension.
  EXPECT_EQ(ed->text(), Raiz() + "/CopSeg/TOLV2014114447770002422013.dbk");
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 5) << a.MotivoFalha().toStdString();
  // A declaration archive holds only that declaration's database.
  EXPECT_EQ(zip_teste::NomesUnzip(Raiz() + "/CopSeg/TOLV2014114447770002422013.dbk"), QStringList{Banco(kFilial)});
  EXPECT_EQ(RegistroTolv::DirCsDefault(), "") << "uma declaração não grava configurações";
}

TEST_F(BackupWizard, ListWithoutDeclarationDoesNotLetGoOn) {
  // With the index emptied, the list page shows nothing to select, so Advance stays disabled.
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS");
  TFormAssistCopSeg a;
  a.show();
  Filho<QRadioButton>(a, "RBCopDec")->setChecked(true);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 7);
  EXPECT_FALSE(a.AvancarHabilitado());
}

TEST_F(BackupWizard, BackupOnDisketteShowsTheNotice) {
  TFormAssistCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(Raiz() + "/disquete/base.cmp");
  a.BtnAvancarClick();
  // A diskette target adds a notice on page 3 before the backup runs, and the final page shows a
  // diskette-specific text.
  ASSERT_EQ(a.PaginaAtual(), 3);
  EXPECT_TRUE(Filho<QLabel>(a, "Label5")->text().startsWith("Você precisará aproximadamente de até "));
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 5);
  EXPECT_EQ(Filho<QLabel>(a, "Label7")->text(),
            "Cópia de segurança efetuada com sucesso. Etiquete o(s) disquete(s) e guarde-o(s) em lugar seguro.");
}

TEST_F(BackupWizard, CancelDuringCompressionLeavesNoArchive) {
  TFormAssistCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(Raiz() + "/Copias/base.cmp");
  // Clicked while the archive is being written: the progress lets the click through.
  QTimer::singleShot(0, &a, [&a] { a.CancelBtnClick(); });
  a.BtnAvancarClick();
  EXPECT_EQ(a.result(), QDialog::Rejected);
  EXPECT_EQ(a.CodigoResultado(), compressao::Cancelado);
  // A cancelled backup leaves no file in Copias, hidden temporary files included.
  EXPECT_TRUE(QDir(Raiz() + "/Copias").entryList(QDir::Files | QDir::Hidden).isEmpty());
}

class RestoreWizard : public BackupWizard {
 protected:
  // Writes a base archive to CopSeg/CopSeg.cmp and expects it to complete. CopSeg(QString()) is
  // the folder itself, created first.
  QString GravaBase() {
    QDir().mkpath(CopSeg(QString()));
    compressao::Compressor c;
    EXPECT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), CopSeg("CopSeg.cmp"), c, {}).codigo, compressao::Concluido);
    return CopSeg("CopSeg.cmp");
  }
  // Writes a one-declaration archive for the given base and "2013" under the given name in CopSeg.
  QString GravaDeclaracao(const QString& base, const QString& nome) {
    QDir().mkpath(CopSeg(QString()));
    compressao::Compressor c;
    EXPECT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao(base, "2013"), CopSeg(nome), c, {}).codigo,
              compressao::Concluido);
    return CopSeg(nome);
  }
};

TEST_F(RestoreWizard, BaseWithThreeOverBaseWithOneAsksForConfirmation) {
  // The snapshot is taken while the index lists three declarations. The DELETE then leaves one, so
  // restoring the three-declaration backup must ask first.
  const QString arquivo = GravaBase();
  const auto antes = RetratoBase(Dados());
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS WHERE IN_PF_PJ = '2'");
  TFormAssistRestCopSeg a;
  a.show();
  EXPECT_EQ(a.windowTitle(), "Restauração de cópia de segurança");
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 2);
  Filho<QLineEdit>(a, "EdArquivo")->setText(arquivo);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 6) << a.MotivoFalha().toStdString();
  // The confirmation text is built from the current count and the archive's count, 1 and 3.
  EXPECT_EQ(Filho<QLabel>(a, "Label9")->text(), NomesCopia::TextoConfirmacao(1, 3));
  EXPECT_TRUE(Filho<QLabel>(a, "Label9")->text().contains("contém uma declaração."));
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 4) << a.MotivoFalha().toStdString();
  a.BtnOKClick();
  EXPECT_EQ(a.result(), QDialog::Accepted);
  // Connections are closed before the data files are read back.
  TColecao::FechaConexoes();
  EXPECT_EQ(RetratoBase(Dados()), antes);
}

TEST_F(RestoreWizard, BaseOverAnEmptyIndexRestoresWithoutAsking) {
  const QString arquivo = GravaBase();
  // With an empty index, the restore skips the confirmation page and goes straight to page 4.
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS");
  TFormAssistRestCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(arquivo);
  a.BtnAvancarClick();
  EXPECT_EQ(a.PaginaAtual(), 4) << a.MotivoFalha().toStdString();
  TColecao::FechaConexoes();
  EXPECT_EQ(LeIndice("SELECT COUNT(*) FROM TOLVS"), "3");
}

TEST_F(RestoreWizard, DeclarationAlreadyListedAsksFirst) {
  const QString arquivo = GravaDeclaracao("123456789", "tolv2014123456789092013.DBK");
  m_pasta.roda(Banco(kPessoa), "DELETE FROM BENEFICIARIOS");
  TFormAssistRestCopSeg a;
  a.show();
  Filho<QRadioButton>(a, "RBCopDec")->setChecked(true);
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(arquivo);
  // "Não" keeps the wizard on page 2. "Sim" then restores the declaration, bringing back the three
  // deleted beneficiaries.
  m_caixa.responde(ResultadoMensagem::Nao);
  a.BtnAvancarClick();
  EXPECT_EQ(m_caixa.ultima().texto, "Esta declaração já consta no banco, deseja sobrescrevê-la?");
  EXPECT_EQ(m_caixa.ultima().titulo, "Restaurar");
  EXPECT_EQ(a.PaginaAtual(), 2);
  m_caixa.responde(ResultadoMensagem::Sim);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 4) << a.MotivoFalha().toStdString();
  TColecao::FechaConexoes();
  EXPECT_EQ(m_pasta.le(Banco(kPessoa), "SELECT COUNT(*) FROM BENEFICIARIOS"), "3");
}

TEST_F(RestoreWizard, HostileArchiveEndsOnPage5WithTheReason) {
  const QString arquivo = CopSeg("hostil.cmp");
  QDir().mkpath(CopSeg(QString()));
  QFile indice(Dados("Tolv.FDB"));
  ASSERT_TRUE(indice.open(QIODevice::ReadOnly));
  // The archive's second entry climbs out of the extraction folder. Restoring it must end on page
  // 5 with that entry's name in the text and every data file unchanged.
  ASSERT_TRUE(zip_teste::EscreveZip(arquivo, {{"Tolv.FDB", indice.readAll()}, {"../../Tolv.FDB", "x"}}));
  const auto antes = ArquivosDados(Dados());
  TFormAssistRestCopSeg a;
  a.show();
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(arquivo);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 5);
  const QString texto = Filho<QLabel>(a, "Label4")->text();
  EXPECT_TRUE(texto.startsWith("Houve um erro na descompressão do arquivo de cópia de segurança.")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("../../Tolv.FDB"));
  EXPECT_EQ(Filho<QLabel>(a, "Label3")->text(), "Nome do arquivo: " + arquivo);
  a.BtnOKClick();
  // Unlike a failed backup, closing this error page returns Accepted.
  EXPECT_EQ(a.result(), QDialog::Accepted);
  TColecao::FechaConexoes();
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}

// A one-declaration archive that holds other than one database: the restore's error page, and no
// temporary folder left.
TEST_F(RestoreWizard, DeclarationBackupWithoutASingleDatabaseEndsOnTheErrorPage) {
  const QString dois = GravaDeclaracao("123456789", "TOLV2014529982247252013.dbk");
  QFile empresa(Dados(Banco(kEmpresa)));
  ASSERT_TRUE(empresa.open(QIODevice::ReadOnly));
  QFile pessoa(Dados(Banco(kPessoa)));
  ASSERT_TRUE(pessoa.open(QIODevice::ReadOnly));
  // Two databases are zipped under a declaration archive name. The restore must reject it, remove
  // its restore folder, and leave the data files as they were.
  ASSERT_TRUE(zip_teste::EscreveZip(
      dois, {{Banco(kPessoa).toLatin1(), pessoa.readAll()}, {Banco(kEmpresa).toLatin1(), empresa.readAll()}}));
  const auto antes = ArquivosDados(Dados());
  TFormAssistRestCopSeg a;
  a.show();
  Filho<QRadioButton>(a, "RBCopDec")->setChecked(true);
  a.BtnAvancarClick();
  Filho<QLineEdit>(a, "EdArquivo")->setText(dois);
  a.BtnAvancarClick();
  ASSERT_EQ(a.PaginaAtual(), 5);
  const QString texto = Filho<QLabel>(a, "Label4")->text();
  EXPECT_TRUE(texto.startsWith("Houve um erro na restauração de cópia de segurança.")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("um único banco de dados")) << texto.toStdString();
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
  a.BtnOKClick();
  TColecao::FechaConexoes();
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}

TEST_F(RestoreWizard, MissingFileOrFolderDoNotLeavePage2) {
  TFormAssistRestCopSeg a;
  a.show();
  a.BtnAvancarClick();
  auto* ed = Filho<QLineEdit>(a, "EdArquivo");
  // A missing file, a folder, and a relative name each keep the wizard on page 2 with the same
  // single message.
  for (const QString& t : {Raiz() + "/nao-existe.cmp", Raiz(), QString("CopSeg.cmp")}) {
    ed->setText(t);
    m_caixa.limpa();
    a.BtnAvancarClick();
    EXPECT_EQ(a.PaginaAtual(), 2) << t.toStdString();
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().texto, "Informe o arquivo para restauração de cópia de segurança.");
  }
}

TEST_F(RestoreWizard, UnusableIndexOnlyAllowsTheWholeBase) {
  // With the index unusable, the declaration option is disabled and the whole-base option is
  // preselected. The global failure flag is cleared at the end so later tests see a working index.
  FalhasBanco::DefineIndice(true);
  TFormAssistRestCopSeg a;
  a.show();
  EXPECT_FALSE(Filho<QRadioButton>(a, "RBCopDec")->isEnabled());
  EXPECT_TRUE(Filho<QRadioButton>(a, "RBCopBanco")->isChecked());
  FalhasBanco::DefineIndice(false);
}

class AutomaticBackup : public BaseCopia {};

TEST_F(AutomaticBackup, WritesOverThePreviousOneAndPointsTheRegistry) {
  // The registry starts out pointing elsewhere, and each automatic backup repoints it to CopSeg.
  RegistroTolv::GravaDirCsDefault("/outra/pasta");
  TFormCopSegAuto janela;
  EXPECT_EQ(janela.GravaCopiaAutomatica(), compressao::Concluido);
  const QString arquivo = m_pasta.caminho() + "/CopSeg/copsegauto.cmp";
  EXPECT_EQ(TFormCopSegAuto::Arquivo(), arquivo);
  EXPECT_TRUE(zip_teste::UnzipAceita(arquivo));
  EXPECT_EQ(janela.findChild<QLabel*>("LbDiretorio")->text(), "Gravando em " + m_pasta.caminho() + "/CopSeg...");
  EXPECT_EQ(RegistroTolv::DirCsDefault(), m_pasta.caminho() + "/CopSeg");
  EXPECT_TRUE(m_caixa.chamadas().empty());
  const QByteArray primeira = Conteudo(arquivo);
  m_pasta.roda(Banco(kPessoa), "DELETE FROM BENEFICIARIOS");
  EXPECT_EQ(janela.GravaCopiaAutomatica(), compressao::Concluido);
  // A second run after changing the data overwrites the archive. Only copsegauto.cmp remains in
  // the folder afterwards.
  EXPECT_NE(Conteudo(arquivo), primeira);
  EXPECT_EQ(QDir(m_pasta.caminho() + "/CopSeg").entryList(QDir::Files | QDir::Hidden), QStringList{"copsegauto.cmp"});
}

TEST_F(AutomaticBackup, UnreadableDatabaseWarnsAndKeepsThePreviousOne) {
  TFormCopSegAuto janela;
  ASSERT_EQ(janela.GravaCopiaAutomatica(), compressao::Concluido);
  const QByteArray anterior = Conteudo(TFormCopSegAuto::Arquivo());
  // With the company database gone, the run returns Falhou and shows one message naming that
  // database. The previous archive's bytes stay as they were.
  ASSERT_TRUE(QFile::remove(Dados(Banco(kEmpresa))));
  EXPECT_EQ(janela.GravaCopiaAutomatica(), compressao::Falhou);
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_TRUE(m_caixa.ultima().texto.startsWith("A cópia de segurança automática falhou."));
  EXPECT_TRUE(m_caixa.ultima().texto.contains(Banco(kEmpresa)));
  EXPECT_EQ(Conteudo(TFormCopSegAuto::Arquivo()), anterior);
}

TEST_F(AutomaticBackup, EscCancelsWithoutNoticeAndKeepsThePreviousOne) {
  TFormCopSegAuto janela;
  ASSERT_EQ(janela.GravaCopiaAutomatica(), compressao::Concluido);
  const QByteArray anterior = Conteudo(TFormCopSegAuto::Arquivo());
  // Esc is queued to arrive while the archive is being written. The run returns Cancelado with no
  // message, and the previous archive is the only file left.
  QTimer::singleShot(0, &janela, [&janela] { QTest::keyClick(&janela, Qt::Key_Escape); });
  EXPECT_EQ(janela.GravaCopiaAutomatica(), compressao::Cancelado);
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_EQ(Conteudo(TFormCopSegAuto::Arquivo()), anterior);
  EXPECT_EQ(QDir(m_pasta.caminho() + "/CopSeg").entryList(QDir::Files | QDir::Hidden), QStringList{"copsegauto.cmp"});
}

// Something planted where the automatic backup keeps its archive, CopSeg (the program folder is
// every user's): a link goes itself and the archive is written in a folder of the program's own, and
// the user is told once the archive is; a file or a pipe stays and the backup fails saying what
// stands there. Nothing is written where the link leads, and nothing waits on a pipe.
class PlantedAsTheBackupFolder : public AutomaticBackup,
                                 public testing::WithParamInterface<arquivos_plantados::CasoPasta> {};

TEST_P(PlantedAsTheBackupFolder, NothingIsWrittenThroughIt) {
  // The time limit is held for the whole test scope.
  const LimiteTempo limite(std::chrono::seconds(12));
  const arquivos_plantados::TipoPasta tipo = GetParam().tipo;
  const QString pasta = m_pasta.caminho() + "/CopSeg";
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(tipo, pasta);
  TFormCopSegAuto janela;
  const int r = janela.GravaCopiaAutomatica();
  // A link in CopSeg's place is replaced by a real folder, the archive is written there, and a
  // single warning is shown. Any other planted item stays where it is, and the failure message
  // names the ".tmp" path.
  if (tipo == arquivos_plantados::TipoPasta::LinkParaPasta) {
    EXPECT_EQ(r, compressao::Concluido);
    EXPECT_TRUE(QFileInfo(pasta).isDir() && !QFileInfo(pasta).isSymLink());
    EXPECT_TRUE(zip_teste::UnzipAceita(pasta + "/copsegauto.cmp"));
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
    EXPECT_EQ(m_caixa.ultima().texto, "No lugar da pasta " + pasta +
                                          " havia um link simbólico, que foi excluído para que a pasta fosse criada de novo.");
  } else {
    EXPECT_EQ(r, compressao::Falhou);
    ASSERT_EQ(m_caixa.chamadas().size(), 1u);
    EXPECT_TRUE(m_caixa.ultima().texto.startsWith("A cópia de segurança automática falhou."));
    EXPECT_TRUE(m_caixa.ultima().texto.contains(pasta + "/copsegauto.cmp.tmp: ")) << m_caixa.ultima().texto.toStdString();
    EXPECT_TRUE(m_caixa.ultima().texto.endsWith("e tente novamente")) << m_caixa.ultima().texto.toStdString();
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, pasta);
  }
  // In every case, whatever the planted item leads to must be left intact.
  alvo.ConfereIntacto();
}

// Each planted kind comes from kCasosPasta and is named by NomeCasoPasta.
INSTANTIATE_TEST_SUITE_P(Folders, PlantedAsTheBackupFolder, testing::ValuesIn(arquivos_plantados::kCasosPasta),
                         arquivos_plantados::NomeCasoPasta);

}  // namespace

}  // namespace assistentes_copia_testes
