// Files another user leaves under the names of the user's own records (the mark of a new
// declaration, the copy an import keeps aside and its working name, the record of an import with no
// copy, a number change's record), in a data folder both may write with the sticky bit: the user's
// start, import command and import wizard act on none of them, keep the user's declaration whole
// (its file, its owner, its index row), change nothing of what the other user left, wait on nothing,
// and tell each once, naming its owner and what to do. Where the other user's file holds a name the
// user's import needs, the import keeps its record in a folder of its own and leaves nothing there.
// In a folder without the sticky bit (which the start and the command refuse) the same holds of the
// records' own functions.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSet>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "ComandoImportacao.h"
#include "ImportacaoTeste.h"
#include "OutroUsuario.h"
#include "RegistrosAlheios.h"
#include "nucleo/ReposicaoInstalada.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/MudancaNomeBanco.h"
#include "plataforma/sistema/Confianca.h"

// Its own scope: the test programs are built several files to a unit.
namespace registros_alheios_testes {

namespace {

using namespace importacao_teste;
using namespace registros_alheios;

// The declaration every case that keeps one starts from: three beneficiaries, made once per run.
void PreparaExistente(PastaProgramaTemp& pasta) {
  ImportaNaPasta(pasta, QStringLiteral("tres.txt"), ConteudoArquivo(Declaracao(Beneficiarios(3))));
}

struct Caso {
  const char* nome;
  Registro registro;
  bool existente;  // the user's declaration is there before the import
  mode_t pasta;    // DADOS's mode, the folder root's, of the user's group
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

const Caso kCasos[] = {
    {"MarkNamingAnExistingDeclaration", Registro::Marca, true, 03775},
    {"MarkWhereANewDeclarationIsMade", Registro::Marca, false, 03777},
    {"CopyKeptAside", Registro::Copia, true, 03777},
    {"CopyBeingMade", Registro::CopiaParcial, true, 03775},
    {"RecordOfAnImportWithNoCopy", Registro::SemCopia, true, 03777},
    {"RecordOfANumberChange", Registro::Troca, true, 03775},
};

class AnotherUsersRecord : public ComImportacao, public testing::WithParamInterface<Caso> {
 protected:
  void Prepara() {
    if (GetParam().existente) m_pasta.copiaPreparada(QStringLiteral("declaracao_tres_beneficiarios"), PreparaExistente);
    ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/TEMP")));
    Escreve(Declaracao(Beneficiarios(3)));
  }
  // The user's declaration whole: listed once, its three lines, its file the one it was (its inode and
  // owner), where it existed.
  void ConfereDeclaracao(const std::optional<Estado>& antes, uid_t dono) {
    const QString banco = m_pasta.dados() + u'/' + kBanco;
    const std::optional<Estado> depois = Le(banco);
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->dono, dono);
    if (antes) {
      EXPECT_EQ(depois->inode, antes->inode);
    }
    // Read here by this process, which attaches no database of another user's: the command's user
    // gives them over once their files were judged.
    if (dono != ::getuid()) {
      for (const QString& arquivo : {banco, m_pasta.dados() + QStringLiteral("/Tolv.FDB")}) {
        ASSERT_EQ(::lchown(QFile::encodeName(arquivo).constData(), ::getuid(), ::getgid()), 0);
      }
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS WHERE NR_PF_PJ = '114447770001'"), QStringLiteral("Tolv.FDB")),
              QStringLiteral("1"));
    EXPECT_EQ(Linhas(), 3);
  }
};

// Through the command, run as the user (the second uid) in a data folder of root's that the user's
// group may write, sticky; the other user is root.
TEST_P(AnotherUsersRecord, IsNeitherActedOnNorInTheWayOfTheCommand) {
  if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const Caso& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  const Plantado plantado(m_pasta.dados(), c.registro, 0);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  outro_usuario::AmbienteDoOutro(ambiente, m_pasta.caminho());
  ASSERT_TRUE(outro_usuario::CedePasta(m_pasta.caminho(), plantado.Caminho()));
  const QByteArray dados = QFile::encodeName(m_pasta.dados());
  ASSERT_EQ(::lchown(dados.constData(), 0, outro_usuario::kOutroUsuario), 0);
  ASSERT_EQ(::chmod(dados.constData(), c.pasta), 0);
  const std::optional<Estado> declaracao = c.existente ? Le(m_pasta.dados() + u'/' + kBanco) : std::nullopt;
  QSet<QString> nomes = Nomes(m_pasta.dados());

  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho(), ambiente, [] {
    ::umask(022);
    outro_usuario::TornaOutroUsuario();
  });
  const QString tudo = r.saida + r.erro;
  EXPECT_EQ(r.status, 0) << tudo.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << tudo.toStdString();
  // Told once, whose it is and what to do; nothing said of an import of the user's that did not end.
  EXPECT_EQ(tudo.count(plantado.Frase(0)), 1) << tudo.toStdString();
  EXPECT_TRUE(tudo.contains(QStringLiteral("peça a ele ou a um administrador que exclua o arquivo"))) << tudo.toStdString();
  for (const char* dito : {"não pôde ser excluída", "desfeit", "não terminou", "interrompida"})
    EXPECT_FALSE(tudo.contains(QString::fromUtf8(dito))) << dito << '\n' << tudo.toStdString();

  plantado.ConfereIntacto();
  ConfereDeclaracao(declaracao, outro_usuario::kOutroUsuario);
  // Nothing else left in the folder: no folder of the run, no record of the user's.
  if (!c.existente) nomes << kBanco;
  EXPECT_EQ(Nomes(m_pasta.dados()), nomes);
}

INSTANTIATE_TEST_SUITE_P(Records, AnotherUsersRecord, testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// Through what the program does at its start and then the run of an import the wizard makes, in this
// process (root, who may remove any file: the rule, not the folder, keeps the records), the other user
// being the second uid; the folder of root's, sticky and writable by all.
TEST_P(AnotherUsersRecord, IsNeitherActedOnNorInTheWayOfTheStartAndTheImportsRun) {
  const Caso& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.dados()).constData(), 01777), 0);
  const Plantado plantado(m_pasta.dados(), c.registro, outro_usuario::kOutroUsuario);
  const std::optional<Estado> declaracao = c.existente ? Le(m_pasta.dados() + u'/' + kBanco) : std::nullopt;
  QSet<QString> nomes = Nomes(m_pasta.dados());

  QString ditos;
  {
    const ReposicaoInstalada avisos;
    ditos = ImportacaoInacabada::Recupera();
    TColecao::FechaConexoes();
    EXPECT_EQ(ImportaArquivo(Arquivo()), TExecucaoImportacao::Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
    m_sessao.reset();
    TColecao::FechaConexoes();
    ditos += u'\n' + avisos.Avisos();
    for (const auto& chamada : m_caixa.chamadas()) ditos += u'\n' + chamada.texto;
  }
  EXPECT_EQ(ditos.count(plantado.Frase(outro_usuario::kOutroUsuario)), 1) << ditos.toStdString();
  for (const char* dito : {"não pôde ser excluída", "desfeit", "não terminou", "interrompida"})
    EXPECT_FALSE(ditos.contains(QString::fromUtf8(dito))) << dito << '\n' << ditos.toStdString();
  plantado.ConfereIntacto();
  ConfereDeclaracao(declaracao, 0);
  if (!c.existente) nomes << kBanco;
  EXPECT_EQ(Nomes(m_pasta.dados()), nomes);
}

// In a folder without the sticky bit, the records' own functions: the start's settling and the use of
// the declaration act on no record of another user's nor refuse the declaration; a record this user's
// import needs goes to a folder of the run's own, found as the user's and gone with it.
class AnotherUsersRecordInAFolderWithoutTheStickyBit : public AnotherUsersRecord {};

TEST_P(AnotherUsersRecordInAFolderWithoutTheStickyBit, IsNeitherActedOnNorInTheWay) {
  const Caso& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepara());
  ASSERT_EQ(::chmod(QFile::encodeName(m_pasta.dados()).constData(), 02775), 0);
  const Plantado plantado(m_pasta.dados(), c.registro, outro_usuario::kOutroUsuario);
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  const std::optional<Estado> declaracao = c.existente ? Le(banco) : std::nullopt;
  const QSet<QString> nomes = Nomes(m_pasta.dados());
  const QString frase = plantado.Frase(outro_usuario::kOutroUsuario);

  const ReposicaoInstalada avisos;
  const QString inicio = ImportacaoInacabada::Recupera();
  EXPECT_EQ(inicio.count(frase), 1) << inicio.toStdString();
  EXPECT_TRUE(ImportacaoInacabada::Recupera().isEmpty());
  EXPECT_FALSE(ImportacaoInacabada::Marcada(kChave));
  EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco));
  EXPECT_TRUE(ImportacaoInacabada::LiberaUso(banco).isEmpty());
  EXPECT_TRUE(MudancaNomeBanco::TrocasRegistradas().empty());
  QString erro;
  // Each record this user's import makes, made where it can be, and gone with it.
  const auto ConfereLugar = [&](const QString& nome) {
    const QStringList privadas = PastasDaExecucao(m_pasta.dados());
    ASSERT_EQ(privadas.size(), 1);
    EXPECT_TRUE(QFileInfo(privadas.first() + u'/' + nome).isFile()) << nome.toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(privadas.first()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, mode_t(0700));
  };
  switch (c.registro) {
    case Registro::Marca:
      ASSERT_TRUE(ImportacaoInacabada::Marca(kChave, erro)) << erro.toStdString();
      ConfereLugar(QFileInfo(plantado.Caminho()).fileName());
      EXPECT_TRUE(ImportacaoInacabada::Marcada(kChave));
      EXPECT_TRUE(ImportacaoInacabada::Desmarca(kChave, erro)) << erro.toStdString();
      EXPECT_FALSE(ImportacaoInacabada::Marcada(kChave));
      break;
    case Registro::Copia:
    case Registro::CopiaParcial:
      ASSERT_TRUE(ImportacaoInacabada::Guarda(banco, erro)) << erro.toStdString();
      ConfereLugar(kBanco + QStringLiteral(".antes-da-importacao"));
      EXPECT_TRUE(ImportacaoInacabada::CopiaPendente(banco));
      EXPECT_TRUE(ImportacaoInacabada::Descarta(banco, erro)) << erro.toStdString();
      EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco));
      break;
    case Registro::SemCopia:
      ASSERT_TRUE(ImportacaoInacabada::RegistraSemCopia(banco, Arquivo(), 13, erro)) << erro.toStdString();
      ConfereLugar(QFileInfo(plantado.Caminho()).fileName());
      EXPECT_TRUE(ImportacaoInacabada::DescartaSemCopia(banco, &erro)) << erro.toStdString();
      break;
    case Registro::Troca: {
      // A change of this user's to that number cannot be recorded under the other user's file: it is
      // refused, naming whose it is, and nothing changes.
      QString motivo;
      EXPECT_FALSE(MudancaNomeBanco::RegistraTroca({kBanco, QStringLiteral("TOLV2014114447770002422013.FDB")}, &motivo));
      EXPECT_TRUE(motivo.contains(QStringLiteral("existe com esse nome um arquivo do usuário %1")
                                      .arg(Confianca::NomeUsuario(outro_usuario::kOutroUsuario))))
          << motivo.toStdString();
      // The index's first collection settles the changes recorded: this one is nobody's to follow.
      { TColecaoTolv indice; }
      TColecao::FechaConexoes();
      break;
    }
  }
  TColecao::FechaConexoes();
  EXPECT_EQ(avisos.Avisos().count(frase), 0) << avisos.Avisos().toStdString();
  plantado.ConfereIntacto();
  if (c.existente) ConfereDeclaracao(declaracao, 0);
  EXPECT_EQ(Nomes(m_pasta.dados()), nomes);
}

INSTANTIATE_TEST_SUITE_P(Records, AnotherUsersRecordInAFolderWithoutTheStickyBit, testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace registros_alheios_testes
