// The import command in a shared install: a folder of the program others may write without the
// sticky bit keeps it out (which folder, who may write it, what the administrator should do), one
// with the bit works as always, and the user's own gets the bit, said so; what another user left
// under the index's or the template's name, or a second name another user gave a declaration, is
// never attached nor read through: the command says what stands there, whose it is and what to do
// (never to delete a declaration's database), and the user's files keep their bytes, mode and names.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "BancosPlantados.h"
#include "ComandoImportacao.h"
#include "ImportacaoTeste.h"
#include "OutroUsuario.h"

// Its own scope: the test programs are built several files to a unit.
namespace bancos_conferidos_testes {

namespace {

using namespace importacao_teste;
using outro_usuario::kOutroUsuario;
using namespace bancos_plantados;

QByteArray Nativo(const QString& caminho) { return QFile::encodeName(caminho); }

class ComComando : public ComImportacao {
 protected:
  void SetUp() override {
    ComImportacao::SetUp();
    if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
    Escreve(Declaracao(Beneficiarios(3)));
    ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/TEMP")));
  }
  QString Dados(const QString& nome) const { return m_pasta.dados() + u'/' + nome; }
  // The lines of the declaration the other user's command made, read as the test's own (the program
  // reads no other user's declaration).
  int LinhasDoOutro() const {
    EXPECT_EQ(::chown(Nativo(Dados(kBanco)).constData(), 0, 0), 0);
    return Linhas();
  }
  int Declaracoes() const { return Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")).toInt(); }
};

// The folders of a program folder the other user runs the command in (the rest of it theirs).
enum class Fim { Recusa, Trabalha, Protegida };
struct CasoPasta {
  const char* nome;
  const char* pasta;  // below the program folder
  mode_t modo;
  bool doRoot;  // root's with the other user's group, else the other user's own
  Fim fim;
};
void PrintTo(const CasoPasta& c, std::ostream* os) { *os << c.nome; }

class SharedFolderInTheImportCommand : public ComComando, public testing::WithParamInterface<CasoPasta> {};

TEST_P(SharedFolderInTheImportCommand, IsRefusedUnlessSticky) {
  const CasoPasta& c = GetParam();
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  outro_usuario::AmbienteDoOutro(ambiente, m_pasta.caminho());
  ASSERT_TRUE(outro_usuario::CedePasta(m_pasta.caminho(), {}));
  const QString pasta = m_pasta.caminho() + u'/' + QString::fromUtf8(c.pasta);
  const QByteArray n = Nativo(pasta);
  if (c.doRoot) {
    ASSERT_EQ(::chown(n.constData(), 0, kOutroUsuario), 0);
  }
  ASSERT_EQ(::chmod(n.constData(), c.modo), 0);
  const auto antes = RetratoDaPasta(m_pasta.dados());
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho(), ambiente, [] {
    ::umask(022);
    outro_usuario::TornaOutroUsuario();
  });
  struct stat depois {};
  ASSERT_EQ(::stat(n.constData(), &depois), 0);
  switch (c.fim) {
    case Fim::Recusa:
      EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
      EXPECT_EQ(r.erro,
                RecusaDaPasta(pasta, c.modo, QStringLiteral("root")) + u'\n');
      EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
      // Nothing of the data folder attached, made or changed.
      EXPECT_EQ(RetratoDaPasta(m_pasta.dados()), antes);
      EXPECT_EQ(depois.st_mode & 07777, c.modo);
      break;
    case Fim::Trabalha:
      EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
      EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
      EXPECT_FALSE(r.saida.contains(QStringLiteral("sticky"))) << r.saida.toStdString();
      EXPECT_EQ(LinhasDoOutro(), 3);
      EXPECT_EQ(depois.st_mode & 07777, c.modo);
      break;
    case Fim::Protegida:
      EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
      EXPECT_TRUE(r.saida.startsWith(PastaProtegida(pasta, c.modo) + u'\n'))
          << r.saida.toStdString();
      EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
      EXPECT_EQ(Linhas(), 3);
      EXPECT_EQ(depois.st_mode & 07777, c.modo | S_ISVTX);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SharedFolderInTheImportCommand,
    testing::Values(CasoPasta{"DataFolderGroupWritable", "DADOS", 02775, true, Fim::Recusa},
                    CasoPasta{"DataFolderGroupWritableSticky", "DADOS", 03775, true, Fim::Trabalha},
                    CasoPasta{"DataFolderWorldWritableSticky", "DADOS", 03777, true, Fim::Trabalha},
                    CasoPasta{"UsersOwnWorldWritableTemporaryFolder", "DADOS/TEMP", 0777, false, Fim::Protegida}),
    [](const auto& i) { return std::string(i.param.nome); });


class PlantedDatabaseInTheImportCommand : public ComComando, public testing::WithParamInterface<Caso> {
 protected:
  // The database under `nome` moved to the private folder, and the planted thing in its place.
  void Planta(const QString& nome) {
    ASSERT_EQ(::mkdir(Nativo(m_privada.path() + QStringLiteral("/privada")).constData(), 0700), 0);
    ASSERT_TRUE(QFile::copy(Dados(nome), Privado()));
    ASSERT_EQ(::chmod(Nativo(Privado()).constData(), 0600), 0);
    m_privado = RetratoDe(Privado());
    const QByteArray n = Nativo(Dados(nome));
    ASSERT_TRUE(QFile::remove(Dados(nome)));
    switch (GetParam().plantado) {
      case Plantado::LinkParaPrivado: ASSERT_EQ(::symlink(Nativo(Privado()).constData(), n.constData()), 0); break;
      case Plantado::Canal: ASSERT_EQ(::mkfifo(n.constData(), 0666), 0); break;
      case Plantado::ArquivoDoOutro:
        ASSERT_TRUE(QFile::copy(Privado(), Dados(nome)));
        ASSERT_EQ(::chmod(n.constData(), 0666), 0);
        break;
    }
    ASSERT_EQ(::lchown(n.constData(), kOutroUsuario, kOutroUsuario), 0);
    m_plantado = RetratoDe(Dados(nome));
  }
  QString Privado() const { return m_privada.path() + QStringLiteral("/privada/particular.FDB"); }
  QString Recusa(const QString& nome) const {
    QString motivo = QString::fromUtf8(GetParam().motivo);
    if (motivo.contains(QStringLiteral("%1"))) motivo = motivo.arg(m_pasta.dados());
    return QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(Dados(nome), motivo);
  }
  // The private file never attached (an attachment writes the header), the planted thing as it was.
  void ConfereIntactos(const QString& nome) const {
    EXPECT_EQ(RetratoDe(Privado()), m_privado);
    EXPECT_EQ(RetratoDe(Dados(nome)), m_plantado);
  }

  QTemporaryDir m_privada{PastaProgramaTemp::modeloPastaTemporaria()};
  Retrato m_privado;
  Retrato m_plantado;
};

// The index: nothing can start, and the command says what stands under its name.
TEST_P(PlantedDatabaseInTheImportCommand, AsTheIndexNothingStarts) {
  ASSERT_NO_FATAL_FAILURE(Planta(QStringLiteral("Tolv.FDB")));
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho());
  EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
  EXPECT_EQ(r.erro, Recusa(QStringLiteral("Tolv.FDB")) + u'\n');
  EXPECT_FALSE(BancoExiste());
  ConfereIntactos(QStringLiteral("Tolv.FDB"));
}

// The template: no new declaration is made (nothing left under its name, nor in the index).
TEST_P(PlantedDatabaseInTheImportCommand, AsTheTemplateMakesNoNewDeclaration) {
  ASSERT_NO_FATAL_FAILURE(Planta(QStringLiteral("TOLV2014PD.FDB")));
  const QStringList antes = QDir(m_pasta.dados()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho());
  EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
  EXPECT_EQ(r.erro, Recusa(QStringLiteral("TOLV2014PD.FDB")) + u'\n');
  EXPECT_EQ(QDir(m_pasta.dados()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), antes);
  EXPECT_EQ(Declaracoes(), 0);
  ConfereIntactos(QStringLiteral("TOLV2014PD.FDB"));
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedDatabaseInTheImportCommand, testing::ValuesIn(kPlantados),
                         [](const auto& i) { return std::string(i.param.nome); });

// A second name of an existing declaration's database that the program did not make (outside the data
// folder, where another user may keep a way to it): the import into it says why it cannot, without
// advising to delete the declaration's database, and the declaration stays whole. (One in DADOS under a
// declaration's name goes as a number change's leftover, MudancaNomeBanco::Acerta.)
class ExistingDeclarationInTheImportCommand : public ComComando {};

TEST_F(ExistingDeclarationInTheImportCommand, ASecondNameIsToldNeverAsADeletion) {
  ASSERT_EQ(RodaComandoImportacao(Arquivo(), m_pasta.caminho()).status, 0);
  const QString outro = m_pasta.caminho() + QStringLiteral("/outro-nome.FDB");
  ASSERT_EQ(::link(Nativo(Dados(kBanco)).constData(), Nativo(outro).constData()), 0);
  const Retrato antes = RetratoDe(Dados(kBanco));
  Escreve(Declaracao(Beneficiarios(5)));
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho());
  const QString tudo = r.saida + r.erro;
  EXPECT_EQ(r.status, 1) << tudo.toStdString();
  EXPECT_TRUE(tudo.contains(QStringLiteral("o arquivo tem mais de um nome no disco (links físicos), e o programa não "
                                           "abre um banco de dados que aparece também em outro lugar. Peça a um "
                                           "administrador que remova o outro nome do arquivo, sem excluir o banco de "
                                           "dados, e tente novamente.")))
      << tudo.toStdString();
  EXPECT_FALSE(tudo.contains(QStringLiteral("Exclua o arquivo"))) << tudo.toStdString();
  EXPECT_EQ(RetratoDe(Dados(kBanco)), antes);
  ASSERT_TRUE(QFile::remove(outro));
  EXPECT_EQ(Linhas(), 3);
}

// The install's declaration (root's, in a data folder of root's that the user's group may write, with
// the sticky bit) that the user may not write: the import into it says whose it is and what to do, in
// Portuguese, not the engine's English, and the declaration stays as it was.
TEST_F(ExistingDeclarationInTheImportCommand, OneOfTheInstallsTheUserMayNotWriteIsToldWhoseItIs) {
  ASSERT_EQ(RodaComandoImportacao(Arquivo(), m_pasta.caminho()).status, 0);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  outro_usuario::AmbienteDoOutro(ambiente, m_pasta.caminho());
  ASSERT_TRUE(outro_usuario::CedePasta(m_pasta.caminho(), Dados(kBanco)));
  ASSERT_EQ(::chown(Nativo(m_pasta.dados()).constData(), 0, kOutroUsuario), 0);
  ASSERT_EQ(::chmod(Nativo(m_pasta.dados()).constData(), 03775), 0);
  ASSERT_EQ(::chmod(Nativo(Dados(kBanco)).constData(), 0644), 0);
  const Retrato antes = RetratoDe(Dados(kBanco));
  Escreve(Declaracao(Beneficiarios(5)));
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho(), ambiente, [] {
    ::umask(022);
    outro_usuario::TornaOutroUsuario();
  });
  const QString tudo = r.saida + r.erro;
  EXPECT_NE(r.status, 0) << tudo.toStdString();
  EXPECT_TRUE(tudo.contains(QStringLiteral("Não foi possível abrir o banco de dados %1 para gravação: o arquivo pertence "
                                           "ao usuário root, e você não tem permissão de gravar nele. Abra-o entrando "
                                           "no computador como o usuário root, ou peça a ele ou a um administrador que "
                                           "lhe dê permissão de gravar no arquivo, e tente novamente.")
                                .arg(Dados(kBanco))))
      << tudo.toStdString();
  EXPECT_FALSE(tudo.contains(QStringLiteral("no permission"))) << tudo.toStdString();
  EXPECT_EQ(RetratoDe(Dados(kBanco)), antes);
  EXPECT_EQ(Linhas(), 3);
}

}  // namespace

}  // namespace bancos_conferidos_testes
