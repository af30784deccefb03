/*
 * Tests the writing-folder checks of LocalGravacao against fake drives backed by temporary
 * folders. Drives builds UnidadesFalsas over five temporary directories, and KindOfDrive shows
 * that LocalGravacao then lists exactly those roots. Parameter rows name paths by a drive tag, so
 * they stay valid wherever the temporary directories land. The covered behaviour is ValidaPasta's
 * refusal texts and folder creation, UnidadeDigitada's drive lookup and CD refusal, the drive-kind
 * queries, typed-text normalisation and the file dialog's starting folder. Each test builds its
 * own Drives, so every case starts from fresh, empty folders.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "entrega/LocalGravacao.h"
#include "nucleo/configuracao/Diretorios.h"
#include "suporte/UnidadesFalsas.h"

// Its own scope: the test programs are built several files to a unit.
namespace local_gravacao_testes {

namespace {

// Expected refusal for a CD drive, substituted wherever a ChoosesDrive row writes the marker "cd".
const QString kCD = QStringLiteral(
    "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente no disco rígido.");
const QString kInvalido = QStringLiteral("O caminho selecionado não é válido");
const QString kSemUnidade = QStringLiteral("A unidade selecionada não existe.");

// The drives of a test: a fixed home drive, a ready CD, an unready removable drive, an unready
// fixed drive and a diskette. A case's folder starts with the drive's tag ("casa:/a").
class Drives {
 public:
  Drives()
      : m_unidades{{Unidade{m_casa.path(), TipoUnidade::Fixa, QStringLiteral("casa"), true},
                    Unidade{m_cd.path(), TipoUnidade::CD, QStringLiteral("cd"), true},
                    Unidade{m_usb.path(), TipoUnidade::Removivel, QStringLiteral("usb"), false},
                    Unidade{m_rede.path(), TipoUnidade::Fixa, QStringLiteral("rede"), false},
                    Unidade{m_disquete.path(), TipoUnidade::Disquete, QStringLiteral("a"), true}}} {}

  // Replaces a leading tag with its directory's path: "casa:/a" becomes "<casa path>/a" and
  // "casa:" becomes the bare path. Text without a tag comes back unchanged, so "relativo/pasta"
  // and "/outra/unidade" reach the code under test as typed.
  QString caminho(const QString& texto) const {
    for (const auto& [tag, dir] : {std::pair{QStringLiteral("casa:"), &m_casa}, std::pair{QStringLiteral("cd:"), &m_cd},
                                   std::pair{QStringLiteral("usb:"), &m_usb}, std::pair{QStringLiteral("rede:"), &m_rede},
                                   std::pair{QStringLiteral("disquete:"), &m_disquete}})
      if (texto.startsWith(tag)) return dir->path() + texto.mid(tag.size());
    return texto;
  }

 private:
  // Declared before m_unidades so that the directories exist, with their paths, when the
  // constructor's initializer reads them.
  QTemporaryDir m_casa, m_cd, m_usb, m_rede, m_disquete;
  UnidadesFalsas m_unidades;
};

struct CasoPasta {
  const char* pasta;     // a drive's tag stands for its root
  const char* recusa;    // empty: accepted and the folder exists; "!" stands for the unready fixed drive's text
  // Test-name suffix, returned by the name generator of the instantiation below.
  const char* nome;
};

class ValidatesFolder : public ::testing::TestWithParam<CasoPasta> {};

TEST_P(ValidatesFolder, RefusesOrMakesTheFolder) {
  Drives drives;
  const CasoPasta& c = GetParam();
  const QString pasta = drives.caminho(QString::fromUtf8(c.pasta));
  QString esperada = QString::fromUtf8(c.recusa);
  // "!" expands to the unready-drive text, which ends with the folder upper-cased and one trailing
  // slash dropped. For example, "rede:/x" with rede at /tmp/t expects "...Verifique a unidade
  // /TMP/T/X".
  if (esperada == u"!")
    esperada = QStringLiteral("Mídia não está pronta para gravação. Verifique a unidade ") +
               (pasta.size() > 1 && pasta.endsWith(u'/') ? pasta.chopped(1) : pasta).toUpper();
  // A plain file is placed where the AFileStandsThere row points, so ValidaPasta meets a file
  // instead of a folder; the other rows never touch it.
  QFile arquivo(drives.caminho(QStringLiteral("casa:/arquivo")));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  EXPECT_EQ(LocalGravacao::ValidaPasta(pasta), esperada);
  // An accepted folder must exist afterwards, so ValidaPasta creates missing ones such as
  // casa:/nova/pasta. A refused one must not exist, except for the empty path and the file row,
  // where something legitimately stands.
  if (esperada.isEmpty()) {
    EXPECT_TRUE(QFileInfo(pasta).isDir());
  } else if (!pasta.isEmpty() && !pasta.endsWith(QStringLiteral("arquivo"))) {
    EXPECT_FALSE(QFileInfo::exists(pasta)) << "a refused folder leaves nothing behind";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidatesFolder,
    ::testing::Values(CasoPasta{"", "O nome completo do arquivo deverá ser especificado.", "Empty"},
                      CasoPasta{"relativo/pasta", "A unidade selecionada não existe.", "Relative"},
                      CasoPasta{"/outra/unidade", "A unidade selecionada não existe.", "OnNoListedDrive"},
                      CasoPasta{"casa:/a//b", "O caminho selecionado não é válido", "DoubleSlash"},
                      CasoPasta{"casa:/a/../b", "O caminho selecionado não é válido", "DotDot"},
                      CasoPasta{"casa:/a/./b", "O caminho selecionado não é válido", "Dot"},
                      CasoPasta{"casa:/arquivo", "O caminho selecionado não é válido", "AFileStandsThere"},
                      CasoPasta{"casa:", "", "DriveRoot"},
                      CasoPasta{"casa:/", "", "DriveRootWithSlash"},
                      CasoPasta{"casa:/nova/pasta", "", "NewFolderIsMade"},
                      CasoPasta{"casa:/nova/pasta/", "", "NewFolderWithSlash"},
                      CasoPasta{"cd:/x", "", "ReadyCDIsLeftToTheDriveCheck"},
                      CasoPasta{"usb:/x", "Mídia não está pronta para gravação.", "UnreadyRemovable"},
                      CasoPasta{"rede:/x", "!", "UnreadyFixedNamesTheFolder"},
                      CasoPasta{"disquete:", "", "Diskette"}),
    [](const auto& info) { return std::string(info.param.nome); });

struct CasoUnidade {
  const char* pasta;
  const char* raiz;    // tag of the drive found, empty: none
  const char* recusa;
  const char* nome;
};

class ChoosesDrive : public ::testing::TestWithParam<CasoUnidade> {};

TEST_P(ChoosesDrive, FindsTheDriveAndRefusesCD) {
  Drives drives;
  const CasoUnidade& c = GetParam();
  const LocalGravacao::UnidadeEscolhida escolhida = LocalGravacao::UnidadeDigitada(drives.caminho(QString::fromUtf8(c.pasta)));
  // An empty tag means no drive should be found for the text.
  if (*c.raiz) {
    ASSERT_TRUE(escolhida.unidade.has_value());
    EXPECT_EQ(escolhida.unidade->raiz, drives.caminho(QString::fromUtf8(c.raiz)));
  } else {
    EXPECT_FALSE(escolhida.unidade.has_value());
  }
  const QString recusa = QString::fromUtf8(c.recusa);
  // The marker "cd" stands for the long CD refusal; any other row text is compared as written.
  EXPECT_EQ(escolhida.recusa, recusa == u"cd" ? kCD : recusa);
}

INSTANTIATE_TEST_SUITE_P(Cases, ChoosesDrive,
                         ::testing::Values(CasoUnidade{"", "", "", "EmptyRefusesNothing"},
                                           CasoUnidade{"relativo/", "", "Unidade selecionada não existe.", "Relative"},
                                           CasoUnidade{"/outra/", "", "Unidade selecionada não existe.", "OnNoListedDrive"},
                                           CasoUnidade{"casa:/a/", "casa:", "", "HomeDrive"},
                                           CasoUnidade{"cd:/a/", "cd:", "cd", "CD"},
                                           CasoUnidade{"usb:/a/", "usb:", "", "UnreadyIsLeftToTheFolderCheck"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Disquete holds only for the diskette's root, not its subfolders. DiscoRigido holds for fixed
// drives even when unready ("rede"), and fails for removable drives and paths on no listed drive.
// UnidadesDisponiveis must list the roots in the order given to UnidadesFalsas.
TEST(WritingFolder, KindOfDrive) {
  Drives drives;
  const QString disquete = drives.caminho(QStringLiteral("disquete:"));
  EXPECT_TRUE(LocalGravacao::Disquete(disquete));
  EXPECT_FALSE(LocalGravacao::Disquete(disquete + QStringLiteral("/sub"))) << "only the diskette's root";
  EXPECT_FALSE(LocalGravacao::Disquete(drives.caminho(QStringLiteral("casa:"))));
  EXPECT_TRUE(LocalGravacao::DiscoRigido(drives.caminho(QStringLiteral("casa:/x"))));
  EXPECT_TRUE(LocalGravacao::DiscoRigido(drives.caminho(QStringLiteral("rede:"))));
  EXPECT_FALSE(LocalGravacao::DiscoRigido(drives.caminho(QStringLiteral("usb:"))));
  EXPECT_FALSE(LocalGravacao::DiscoRigido(QStringLiteral("/outra")));
  EXPECT_EQ(LocalGravacao::UnidadesDisponiveis(),
            (QStringList{drives.caminho(QStringLiteral("casa:")), drives.caminho(QStringLiteral("cd:")),
                         drives.caminho(QStringLiteral("usb:")), drives.caminho(QStringLiteral("rede:")), disquete}));
}

TEST(WritingFolder, TypedTextAndFilePath) {
  const QString casa = QDir::homePath();
  struct Caso {
    QString texto, pasta, comBarra;
  };
  // PastaDigitada trims surrounding blanks and expands a lone "~" or a "~/" prefix to the home
  // folder. "~x" is left alone, and blank text becomes empty. ComBarraFinal adds a slash only when
  // one is missing and keeps empty text empty.
  for (const Caso& c : {Caso{QStringLiteral("  /a/b  "), QStringLiteral("/a/b"), QStringLiteral("/a/b/")},
                        Caso{QStringLiteral("~"), casa, casa + u'/'},
                        Caso{QStringLiteral("~/x/"), casa + QStringLiteral("/x/"), casa + QStringLiteral("/x/")},
                        Caso{QStringLiteral("~x"), QStringLiteral("~x"), QStringLiteral("~x/")},
                        Caso{QStringLiteral("   "), QString(), QString()}}) {
    EXPECT_EQ(LocalGravacao::PastaDigitada(c.texto), c.pasta) << c.texto.toStdString();
    EXPECT_EQ(ComBarraFinal(LocalGravacao::PastaDigitada(c.texto)), c.comBarra) << c.texto.toStdString();
  }
  // JuntaCaminho inserts a separator only when the folder lacks a trailing slash, so both forms
  // give one slash.
  EXPECT_EQ(JuntaCaminho(QStringLiteral("/a/b"), QStringLiteral("X.DEC")), QStringLiteral("/a/b/X.DEC"));
  EXPECT_EQ(JuntaCaminho(QStringLiteral("/a/b/"), QStringLiteral("X.DEC")), QStringLiteral("/a/b/X.DEC"));
}

TEST(WritingFolder, DialogStartsInTheTypedFolderOnlyWhenItExists) {
  QTemporaryDir pasta;
  const QString padrao = QStringLiteral("/padrao/");
  // The typed folder is used only when it exists; a missing folder, a relative name and empty text
  // all fall back to the default.
  EXPECT_EQ(LocalGravacao::PastaInicial(pasta.path(), padrao), pasta.path());
  EXPECT_EQ(LocalGravacao::PastaInicial(pasta.path() + QStringLiteral("/falta"), padrao), padrao);
  EXPECT_EQ(LocalGravacao::PastaInicial(QStringLiteral("relativa"), padrao), padrao);
  EXPECT_EQ(LocalGravacao::PastaInicial(QString(), padrao), padrao);
}

}  // namespace

}  // namespace local_gravacao_testes
