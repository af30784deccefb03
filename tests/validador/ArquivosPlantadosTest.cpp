// What another user who may write the program's folders leaves under the names the import uses
// there (the folder's lock, the mark of an unfinished import, the findings log), through the import
// command: the file it leads to keeps its bytes and its mode, the command says what stands in the
// way and what to do, and no declaration is deleted.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "ComandoImportacao.h"
#include "ImportacaoTeste.h"
#include "OutroUsuario.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/CaminhosConstrucao.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"

// Its own scope: the test programs are built several files to a unit.
namespace arquivos_plantados_testes {

namespace {

using namespace importacao_teste;
using arquivos_plantados::AlvoDoUsuario;
using arquivos_plantados::Tipo;

const QString kDeclarante = QStringLiteral("11.444.777/0001-61");

// The declaration the cases that keep one start from: three beneficiaries, made once per run.
void PreparaExistente(PastaProgramaTemp& pasta) {
  ImportaNaPasta(pasta, QStringLiteral("tres.txt"), ConteudoArquivo(Declaracao(Beneficiarios(3))));
}

// A program folder and the import command run on it.
class ComComando : public ComImportacao {
 protected:
  using Resultado = ResultadoComando;
  Resultado Roda(const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
                 const std::function<void()>& noFilho = {}) {
    return RodaComandoImportacao(Arquivo(), m_pasta.caminho(), ambiente, noFilho);
  }

  // The file the command imports: the existing declaration's own lines.
  void Prepara(bool existente) {
    if (existente) m_pasta.copiaPreparada(QStringLiteral("declaracao_tres_beneficiarios"), PreparaExistente);
    Escreve(Declaracao(Beneficiarios(3)));
    ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/TEMP")));
  }
  QString Temp() const { return m_pasta.dados() + QStringLiteral("/TEMP"); }
  QString Trava() const { return Temp() + QStringLiteral("/importacao.lck"); }
  QString Marca() const { return ImportacaoInacabada::CaminhoMarca(kCnpj + QStringLiteral("2013")); }
  int Declaracoes() const { return Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")).toInt(); }
  // The existing declaration whole: listed, its database there, its three lines.
  void ConfereDeclaracao() {
    EXPECT_EQ(Declaracoes(), 1);
    ASSERT_TRUE(BancoExiste());
    EXPECT_EQ(Linhas(), 3);
  }
};

class PlantedFile : public ComComando, public testing::WithParamInterface<arquivos_plantados::Caso> {
 protected:
  void Planta(const QString& nome) { m_alvo.Planta(GetParam().tipo, nome); }
  // What the platform says of the planted thing.
  QString Motivo() const {
    switch (GetParam().tipo) {
      case Tipo::LinkParaArquivo:
      case Tipo::LinkQuebrado: return QStringLiteral("existe com esse nome um link simbólico (atalho)");
      case Tipo::Pasta: return QStringLiteral("existe uma pasta com esse nome");
      case Tipo::Canal: return QStringLiteral("existe com esse nome um arquivo especial (um canal ou um dispositivo)");
      case Tipo::LinkFisico: return QStringLiteral("o arquivo tem mais de um nome no disco (links físicos)");
    }
    return {};
  }

  AlvoDoUsuario m_alvo{m_pasta.caminho()};
};

using PlantedAsTheLock = PlantedFile;
using PlantedAsTheMarkOfANewDeclaration = PlantedFile;
using PlantedAsTheMarkOfAnExistingDeclaration = PlantedFile;
using PlantedAsTheFindingsLog = PlantedFile;
using PlantedAsTheKeptAsideCopy = PlantedFile;

// Nothing is opened through it nor taken away: no import starts in the folder, and the user is told
// which file, what it is and what to do.
TEST_P(PlantedAsTheLock, KeepsTheCommandOutAndIsToldWithWhatToDo) {
  ASSERT_NO_FATAL_FAILURE(Prepara(true));
  Planta(Trava());
  const Resultado r = Roda();
  EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
  EXPECT_TRUE(r.erro.startsWith(QStringLiteral("não foi possível usar %1, o arquivo que impede duas importações ao "
                                               "mesmo tempo na pasta do programa: %2")
                                    .arg(Trava(), Motivo())))
      << r.erro.toStdString();
  EXPECT_TRUE(r.erro.contains(QStringLiteral("Nenhuma importação pode começar nesta pasta enquanto ele estiver lá. "
                                             "Exclua ")))
      << r.erro.toStdString();
  EXPECT_TRUE(r.saida.isEmpty()) << r.saida.toStdString();
  m_alvo.ConfereIntacto();
  AlvoDoUsuario::ConfereNoLugar(GetParam().tipo, Trava());
  ConfereDeclaracao();
}

// The import of a new declaration stops before it stores anything, saying why; the start's check
// tells the planted thing apart from a mark and deletes nothing.
TEST_P(PlantedAsTheMarkOfANewDeclaration, StopsTheImportBeforeAnythingIsStored) {
  ASSERT_NO_FATAL_FAILURE(Prepara(false));
  Planta(Marca());
  const Resultado r = Roda();
  EXPECT_EQ(r.status, 1) << r.saida.toStdString() << r.erro.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("Com o nome da marca de uma importação da declaração de %1, "
                                              "ano-calendário 2013, há o arquivo %2, que nenhuma importação deixou: %3")
                                   .arg(kDeclarante, Marca(), Motivo())))
      << r.saida.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("Nada foi excluído."))) << r.saida.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("Não foi possível usar o arquivo %1, que marca uma importação desta "
                                              "declaração: %2")
                                   .arg(Marca(), Motivo())))
      << r.saida.toStdString();
  EXPECT_EQ(r.saida.count(QStringLiteral("Nenhuma linha do arquivo foi importada.")), 1) << r.saida.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("importação não concluída"))) << r.saida.toStdString();
  m_alvo.ConfereIntacto();
  AlvoDoUsuario::ConfereNoLugar(GetParam().tipo, Marca());
  EXPECT_EQ(Declaracoes(), 0);
  EXPECT_FALSE(BancoExiste());
}

// No import left it, so the declaration it names is not taken for a half-made one by the check the
// command makes first, as the program's start does: it stays whole, and the import into it goes on
// as without it.
TEST_P(PlantedAsTheMarkOfAnExistingDeclaration, DeletesNoDeclaration) {
  ASSERT_NO_FATAL_FAILURE(Prepara(true));
  Planta(Marca());
  const Resultado r = Roda();
  EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("há o arquivo %1, que nenhuma importação deixou: %2").arg(Marca(), Motivo())))
      << r.saida.toStdString();
  EXPECT_FALSE(r.saida.contains(QStringLiteral("não terminou"))) << r.saida.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
  m_alvo.ConfereIntacto();
  AlvoDoUsuario::ConfereNoLugar(GetParam().tipo, Marca());
  ConfereDeclaracao();
}

// A link or another name under the log's name goes (not the file it leads to) and the log is made
// anew, said so; a folder or a pipe stays, and the command says what to do before it imports.
TEST_P(PlantedAsTheFindingsLog, IsReplacedOrToldNeverWrittenThrough) {
  ASSERT_NO_FATAL_FAILURE(Prepara(true));
  const QString log = CaminhoLog();
  Planta(log);
  const Resultado r = Roda();
  if (arquivos_plantados::Removivel(GetParam().tipo)) {
    EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("No lugar do arquivo %1 havia um ").arg(log))) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
    // An empty log goes at the end of a run without findings.
    if (QFileInfo::exists(log) || QFileInfo(log).isSymLink()) m_alvo.ConfereSubstituido(log);
  } else {
    EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(log, Motivo())))
        << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral(" e tente novamente."))) << r.erro.toStdString();
    AlvoDoUsuario::ConfereNoLugar(GetParam().tipo, log);
  }
  m_alvo.ConfereIntacto();
  ConfereDeclaracao();
}

// Under the names of the copy an import into an existing declaration keeps of it (whole, or being
// made), nothing planted is taken for one: the start's check and the import neither hang on a pipe
// nor put it in the declaration's place, nor open through it, and the import goes on without the
// copy.
TEST_P(PlantedAsTheKeptAsideCopy, IsNeverPutBackNorWaitedOn) {
  ASSERT_NO_FATAL_FAILURE(Prepara(true));
  const QString copia = ImportacaoInacabada::CaminhoCopia(m_pasta.dados() + u'/' + kBanco);
  for (const QString& nome : {copia, copia + QStringLiteral(".parcial")}) {
    SCOPED_TRACE(nome.toStdString());
    Planta(nome);
    const Resultado r = Roda();
    EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
    EXPECT_FALSE(r.saida.contains(QStringLiteral("não terminou"))) << r.saida.toStdString();
    m_alvo.ConfereIntacto();
    ConfereDeclaracao();
    // What stands under the copy's name stays; under its working name, where a copy is made, only
    // a folder, which is never removed.
    if (nome == copia || GetParam().tipo == Tipo::Pasta) AlvoDoUsuario::ConfereNoLugar(GetParam().tipo, nome);
    QDir(nome).removeRecursively();
    QFile::remove(nome);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedAsTheLock, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);
INSTANTIATE_TEST_SUITE_P(Files, PlantedAsTheMarkOfANewDeclaration, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);
INSTANTIATE_TEST_SUITE_P(Files, PlantedAsTheMarkOfAnExistingDeclaration, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);
INSTANTIATE_TEST_SUITE_P(Files, PlantedAsTheFindingsLog, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);
INSTANTIATE_TEST_SUITE_P(Files, PlantedAsTheKeptAsideCopy, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

// What another user planted in place of the folder of the import's files, DADOS/TEMP (a restore
// removes it at its end, so the name is often free): a link goes itself, said as the command starts,
// and the import makes its lock and its log in a folder of its own there, never where the link
// leads; a file or a pipe stays and keeps the import out, saying what stands there and what to do.
// Nothing waits on a pipe.
class PlantedAsTheTemporaryFolder : public ComComando,
                                    public testing::WithParamInterface<arquivos_plantados::CasoPasta> {
 protected:
  AlvoDoUsuario m_alvo{m_pasta.caminho()};
};

TEST_P(PlantedAsTheTemporaryFolder, NothingOfTheImportGoesWhereItLeads) {
  const arquivos_plantados::TipoPasta tipo = GetParam().tipo;
  ASSERT_NO_FATAL_FAILURE(Prepara(true));
  ASSERT_TRUE(QDir(Temp()).removeRecursively());
  m_alvo.Planta(tipo, Temp());
  const Resultado r = Roda();
  if (tipo == arquivos_plantados::TipoPasta::LinkParaPasta) {
    EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_TRUE(r.saida.startsWith(QStringLiteral("No lugar da pasta %1 havia um link simbólico, que foi excluído para "
                                                  "que a pasta fosse criada de novo.\n")
                                       .arg(Temp())))
        << r.saida.toStdString();
    EXPECT_EQ(r.saida.count(QStringLiteral("No lugar da pasta")), 1) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
    EXPECT_TRUE(QFileInfo(Temp()).isDir() && !QFileInfo(Temp()).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(Trava()));
  } else {
    EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_TRUE(r.erro.startsWith(QStringLiteral("não foi possível criar %1: ").arg(Temp()))) << r.erro.toStdString();
    EXPECT_TRUE(r.erro.contains(QStringLiteral(" e tente novamente"))) << r.erro.toStdString();
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, Temp());
  }
  m_alvo.ConfereIntacto();
  ConfereDeclaracao();
}

INSTANTIATE_TEST_SUITE_P(Folders, PlantedAsTheTemporaryFolder, testing::ValuesIn(arquivos_plantados::kCasosPasta),
                         arquivos_plantados::NomeCasoPasta);

// The findings log another user's import left (its own, readable by others or not): replaced where
// the folder lets the next user remove it, as a folder of that user's own does, sticky or not; where the
// folder keeps it (another's, sticky), left as it is, and the command says whose it is and what to do.
// (A folder shared by all without the sticky bit keeps the command out before it: SharedFolderInTheImportCommand.)
struct LogAlheio {
  const char* nome;
  mode_t pasta;    // DADOS/TEMP's mode
  bool pastaRoot;  // DADOS/TEMP root's, else the user's
  mode_t arquivo;  // the log's, root's
  bool substituido;
};
void PrintTo(const LogAlheio& c, std::ostream* os) { *os << c.nome; }

const LogAlheio kLogsAlheios[] = {
    {"InAFolderOfTheUsersOwn", 01777, false, 0600, true},
    {"InAFolderWhoseStickyBitKeepsIt", 01777, true, 0644, false},
};

class AnotherUsersFindingsLog : public ComComando, public testing::WithParamInterface<LogAlheio> {};

TEST_P(AnotherUsersFindingsLog, IsReplacedWhereTheFolderLetsIt) {
  if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const LogAlheio& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Prepara(true));
  const QString log = CaminhoLog();
  const QByteArray alheio = QByteArrayLiteral("Linha: 12  Registro: BPFDEC  de outro usuário\r\n");
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(alheio), alheio.size());
  }
  ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), c.arquivo), 0);
  // The other user gets the program folder, but the log (and DADOS/TEMP, where the case says so) stay root's.
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  outro_usuario::AmbienteDoOutro(ambiente, m_pasta.caminho());
  ASSERT_TRUE(outro_usuario::CedePasta(m_pasta.caminho(), log));
  if (c.pastaRoot) {
    ASSERT_EQ(::lchown(QFile::encodeName(Temp()).constData(), 0, 0), 0);
  }
  ASSERT_EQ(::chmod(QFile::encodeName(Temp()).constData(), c.pasta), 0);
  const Resultado r = Roda(ambiente, [] {
    ::umask(022);
    outro_usuario::TornaOutroUsuario();
  });
  struct stat info {};
  if (c.substituido) {
    EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_TRUE(r.saida.startsWith(
        QStringLiteral("No lugar do arquivo %1 havia um arquivo do usuário root, que foi excluído para que o arquivo "
                       "fosse criado de novo.")
            .arg(log)))
        << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << r.saida.toStdString();
    // Its own now, or gone with a run without findings.
    if (::lstat(QFile::encodeName(log).constData(), &info) == 0) {
      EXPECT_EQ(info.st_uid, outro_usuario::kOutroUsuario);
    }
  } else {
    EXPECT_EQ(r.status, 2) << r.saida.toStdString() << r.erro.toStdString();
    EXPECT_EQ(r.erro, QStringLiteral("Não foi possível criar o arquivo %1: o usuário não tem permissão de acesso ao "
                                     "arquivo ou à pasta (o arquivo pertence ao usuário root). Peça ao usuário root ou "
                                     "a um administrador que o exclua e tente novamente.\n")
                          .arg(log));
    ASSERT_EQ(::lstat(QFile::encodeName(log).constData(), &info), 0);
    EXPECT_EQ(info.st_uid, 0u);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), alheio);
  }
  ConfereDeclaracao();
}

INSTANTIATE_TEST_SUITE_P(Folders, AnotherUsersFindingsLog, testing::ValuesIn(kLogsAlheios),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace arquivos_plantados_testes
