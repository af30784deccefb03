/*
 * Checks CopiaSeguranca::ConfereDestino against a table of typed paths. Each case runs in a fresh
 * temporary folder holding pen, cd and disquete subfolders and an empty file, with six fake drives
 * over them. It then compares the refusal text, the blocking flag, the diskette answer and, when
 * accepted, the archive path and its folder's existence. "@" in the typed and expected texts
 * becomes that temporary folder before comparing.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "copia/CopiaSeguranca.h"
#include "suporte/UnidadesFalsas.h"

// Its own scope: the test programs are built several files to a unit.
namespace destino_copia_testes {

namespace {

// The archive's path typed on the backup wizard's name page, over drives of every kind under a
// temporary folder; "@" stands for that folder.
struct DestinationCase {
  const char* nome;
  // Passed as ConfereDestino's second argument; in the cases, true takes ".cmp" and the default
  // name CopSeg.cmp, while false takes ".dbk" and the declaration's file name.
  bool base;
  const char* digitado;
  const char* recusa;  // empty when accepted
  // In the cases, a blank name, a CD and an unready drive block; a missing drive and an invalid
  // path refuse without blocking.
  bool bloqueia;
  int disquete;        // -1 not known, 0 no, 1 yes
  const char* caminho;  // the archive's path when accepted
};

class BackupDestination : public testing::TestWithParam<DestinationCase> {
 protected:
  void SetUp() override {
    // The "ausente" and "fixo" drives get no folder, so their paths do not exist on disk.
    for (const char* p : {"pen", "cd", "disquete"}) QDir().mkpath(Raiz() + '/' + p);
    // Opening for writing creates the empty file that FileInPlaceOfTheFolder finds where a folder
    // is expected.
    QFile arquivo(Raiz() + QStringLiteral("/arquivo"));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    m_unidades = std::make_unique<UnidadesFalsas>(std::vector<Unidade>{
        {"/", TipoUnidade::Fixa, "disco", true},
        {Raiz() + "/pen", TipoUnidade::Removivel, "pen", true},
        {Raiz() + "/cd", TipoUnidade::CD, "cd", true},
        {Raiz() + "/disquete", TipoUnidade::Disquete, "disquete", true},
        {Raiz() + "/ausente", TipoUnidade::Removivel, "ausente", false},
        {Raiz() + "/fixo", TipoUnidade::Fixa, "fixo", false}});
  }
  QString Raiz() const { return m_pasta.path(); }
  // "@@" stands for the folder upper-cased, as a message names a fixed drive's folder.
  QString Troca(const char* texto) const {
    // "@@" must be replaced before "@", or it would become the folder twice; with the folder
    // /tmp/x, "@@/FIXO" becomes "/TMP/X/FIXO".
    return QString::fromUtf8(texto).replace(QStringLiteral("@@"), Raiz().toUpper()).replace(u'@', Raiz());
  }

  QTemporaryDir m_pasta;
  std::unique_ptr<UnidadesFalsas> m_unidades;
};

TEST_P(BackupDestination, AcceptsOrRefusesBeforeTheNamePageIsLeft) {
  const DestinationCase& c = GetParam();
  const CopiaSeguranca::Destino d =
      CopiaSeguranca::ConfereDestino(Troca(c.digitado), c.base, QStringLiteral("TOLV2014123456789092013.dbk"));
  EXPECT_EQ(d.recusa, Troca(c.recusa));
  EXPECT_EQ(d.bloqueia, c.bloqueia);
  // Whether a diskette answer exists must match the case; its value is compared only when both
  // sides have one.
  EXPECT_EQ(d.disquete.has_value(), c.disquete >= 0);
  if (d.disquete && c.disquete >= 0) {
    EXPECT_EQ(*d.disquete, c.disquete == 1);
  }
  // An empty expected refusal marks acceptance, as with Diskette or NoExtension.
  if (!*c.recusa) {
    EXPECT_EQ(d.caminho(), Troca(c.caminho));
    // For "@/Copias/base" the Copias folder does not exist beforehand.
    EXPECT_TRUE(QFileInfo(d.pasta).isDir()) << "the missing folder is made";
  }
}

// Shared by the doubled-slash, backslash and file-as-folder cases.
const char* const kInvalido = "O caminho selecionado não é válido";

// The last argument names each instantiated test after its case's nome.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupDestination,
    testing::Values(
        DestinationCase{"Blank", true, "  ", "O nome completo do arquivo deverá ser especificado.", true, -1, ""},
        DestinationCase{"NoFolder", true, "CopSeg.cmp", "A unidade selecionada não existe.", false, -1, ""},
        DestinationCase{"DoubledSlash", true, "@//CopSeg/x.cmp", kInvalido, false, 0, ""},
        DestinationCase{"Backslash", true, "@/Cop\\Seg/x.cmp", kInvalido, false, 0, ""},
        DestinationCase{"FileInPlaceOfTheFolder", true, "@/arquivo/x.cmp", kInvalido, false, 0, ""},
        DestinationCase{"Cd", true, "@/cd/x.cmp",
                        "A declaração não pode ser gravada diretamente em CD, deverá ser gravada primeiramente no disco "
                        "rígido.",
                        true, 0, ""},
        DestinationCase{"RemovableNotReady", true, "@/ausente/x.cmp", "Mídia não está pronta para gravação.", true, 0, ""},
        DestinationCase{"FixedNotReady", true, "@/fixo/copias/x.cmp",
                        "Mídia não está pronta para gravação. Verifique a unidade @@/FIXO/COPIAS", true, 0, ""},
        DestinationCase{"Diskette", true, "@/disquete/x.cmp", "", false, 1, "@/disquete/x.cmp"},
        DestinationCase{"NoExtension", true, " @/Copias/base ", "", false, 0, "@/Copias/base.cmp"},
        DestinationCase{"UpperCaseExtension", true, "@/Copias/BASE.CMP", "", false, 0, "@/Copias/BASE.CMP"},
        DestinationCase{"FolderOnlyForTheBase", true, "@/Copias/", "", false, 0, "@/Copias/CopSeg.cmp"},
        DestinationCase{"CmpForADeclaration", false, "@/Copias/X.CMP", "", false, 0, "@/Copias/X.CMP.dbk"},
        DestinationCase{"UpperCaseDbk", false, "@/Copias/X.DBK", "", false, 0, "@/Copias/X.DBK"},
        DestinationCase{"FolderOnlyForADeclaration", false, "@/pen/Copias/", "", false, 0,
                        "@/pen/Copias/TOLV2014123456789092013.dbk"}),
    [](const testing::TestParamInfo<DestinationCase>& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace destino_copia_testes
