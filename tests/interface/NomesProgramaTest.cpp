// Every name below the program folder that the program or a tool it starts touches is a row of the
// table "Names below the program folder" of ARCHITECTURE.md: each entry point runs here under the
// tracer (tests/suporte/RastroNomes.cpp) in a prepared program folder, and a case fails naming each
// act on a name the table does not list. The tracer itself is held to what it writes down, for
// each way of reaching a name, in this process and in the processes it starts.

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "EmpresaNaJanela.h"
#include "JanelaNoIndice.h"
#include "ProgramaConstruido.h"
#include "controles/ExibicaoErros.h"
#include "copia/CopiaSeguranca.h"
#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "copia/gui/TFormCopSegAuto.h"
#include "entrega/TArquivoTolv.h"
#include "entrega/TVerificacaoPendencias.h"
#include "interface/TFoExcluiDeclaracao.h"
#include "interface/AcoesPrincipal.h"
#include "interface/TTolv2014.h"
#include "logica/IndicePrincipal.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/configuracao/TArquivoIni.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/compressao/Compressor.h"
#include "plataforma/gui/GuardaEventos.h"
#include "plataforma/sistema/BuscaIcu.h"
#include "plataforma/sistema/FirebirdConf.h"
#include "plataforma/sistema/Pastas.h"
#include "plataforma/sistema/Registro.h"
#include "relatorios/EscolhasImpressao.h"
#include "relatorios/ImpressaoComprovantes.h"
#include "relatorios/RelatoriosTeste.h"
#include "suporte/CaixaMensagemFalsa.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/GuardaPrograma.h"
#include "suporte/NomesPrograma.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"
#include "suporte/RastroTeste.h"
#include "plataforma/compressao/BibliotecaCompressao.h"
#include "suporte/ShellFalso.h"
#include "validador/ComandoImportacao.h"
#include "validador/ImportacaoAnosAnteriores.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "validador/ImportacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace nomes_programa_testes {

namespace {

using nomes_programa::Ato;

using nomes_programa::Rastro;

const QList<nomes_programa::Nome>& Tabela() {
  static QString erro;
  static const QList<nomes_programa::Nome> tabela =
      nomes_programa::LeTabela(CaminhoConstrucao(TOLV_ARQUITETURA), &erro);
  EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
  return tabela;
}

// Whether `programa` touched `relativo` (below `pasta`), by any act.
bool Tocou(const QList<Ato>& atos, const QString& pasta, const QString& relativo, const QString& programa) {
  for (const Ato& a : atos)
    if (a.programa == programa && nomes_programa::Relativo(pasta, a.nome).compare(relativo, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

QString Lista(const QList<Ato>& atos) {
  QString texto;
  for (const Ato& a : atos) texto += QStringLiteral("  %1 %2 (%3)\n").arg(a.ato, a.nome, a.programa);
  return texto;
}

// A way of reaching names, for the tracer.
struct CasoAto {
  const char* nome;
  // Acts on the program folder `pasta` (its DADOS and DADOS/TEMP made) and on `fora`, which is
  // not below it.
  std::function<void(const QString& pasta, const QString& fora)> faz;
  // "act name" lines, the name relative to `pasta`, in the order they happen.
  QStringList esperados;
};
void PrintTo(const CasoAto& c, std::ostream* os) { *os << c.nome; }

QByteArray Nativo(const QString& caminho) { return QFile::encodeName(caminho); }

// A descriptor of a folder, closed when it goes.
struct Pasta {
  explicit Pasta(const QString& caminho) : fd(::open(Nativo(caminho).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    EXPECT_GE(fd, 0) << caminho.toStdString();
  }
  ~Pasta() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

void Fecha(int fd) {
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
}

// A process started as the program starts the engine's tools: the environment it has, with the
// ICU library put first.
void RodaFilho(const QString& pasta, const QString& comando) {
  QProcess p;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  BuscaIcu::aplica(ambiente);
  p.setProcessEnvironment(ambiente);
  p.setWorkingDirectory(pasta);
  p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), comando});
  EXPECT_TRUE(p.waitForFinished(10000)) << comando.toStdString();
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class TracerWritesDownEachAct : public testing::TestWithParam<CasoAto> {};

TEST_P(TracerWritesDownEachAct, WithItsNameBelowTheFolder) {
  PastaProgramaTemp pasta;
  QTemporaryDir fora;
  QList<Ato> atos;
  {
    Rastro rastro(pasta.caminho());
    GetParam().faz(pasta.caminho(), fora.path());
    atos = rastro.Atos();
  }
  QStringList vistos;
  for (const Ato& a : atos) {
    if (a.ato == QStringLiteral("load")) continue;  // the loader's searches, read apart
    const QString relativo = nomes_programa::Relativo(pasta.caminho(), a.nome);
    EXPECT_FALSE(relativo.isEmpty()) << "fora da pasta: " << a.nome.toStdString();
    vistos << a.ato + u' ' + relativo;
  }
  EXPECT_EQ(vistos, GetParam().esperados) << Lista(atos).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TracerWritesDownEachAct,
    testing::Values(
        CasoAto{"OpenCreateAndTruncateByPath",
                [](const QString& p, const QString&) {
                  Fecha(::open(Nativo(p + "/DADOS/a").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                  Fecha(::open(Nativo(p + "/DADOS/a").constData(), O_RDONLY | O_CLOEXEC));
                  Fecha(::open(Nativo(p + "/DADOS/a").constData(), O_RDWR | O_CLOEXEC));
                  Fecha(::open(Nativo(p + "/DADOS/a").constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
                  Fecha(::creat(Nativo(p + "/DADOS/b").constData(), 0600));
                  EXPECT_EQ(::truncate(Nativo(p + "/DADOS/b").constData(), 0), 0);
                },
                {"create DADOS/a", "open DADOS/a", "write DADOS/a", "truncate DADOS/a", "create DADOS/b",
                 "truncate DADOS/b"}},
        CasoAto{"RelativeToAFolderDescriptor",
                [](const QString& p, const QString&) {
                  const Pasta dados(p + "/DADOS");
                  Fecha(::openat(dados.fd, "TEMP/x", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
                  EXPECT_EQ(::mkdirat(dados.fd, "nova", 0700), 0);
                  EXPECT_EQ(::renameat(dados.fd, "TEMP/x", dados.fd, "nova/y"), 0);
                  EXPECT_EQ(::linkat(dados.fd, "nova/y", dados.fd, "z", 0), 0);
                  EXPECT_EQ(::symlinkat("z", dados.fd, "w"), 0);
                  EXPECT_EQ(::fchmodat(dados.fd, "z", 0600, 0), 0);
                  EXPECT_EQ(::unlinkat(dados.fd, "w", 0), 0);
                  EXPECT_EQ(::unlinkat(dados.fd, "nova/y", 0), 0);
                  EXPECT_EQ(::unlinkat(dados.fd, "nova", AT_REMOVEDIR), 0);
                },
                {"open DADOS", "create DADOS/TEMP/x", "mkdir DADOS/nova", "rename-from DADOS/TEMP/x",
                 "rename-to DADOS/nova/y", "link-from DADOS/nova/y", "link-to DADOS/z", "symlink DADOS/w",
                 "chmod DADOS/z", "remove DADOS/w", "remove DADOS/nova/y", "rmdir DADOS/nova"}},
        CasoAto{"ByPathAndThroughTheStandardLibrary",
                [](const QString& p, const QString&) {
                  std::FILE* f = std::fopen(Nativo(p + "/DADOS/f").constData(), "w");
                  ASSERT_NE(f, nullptr);
                  std::fclose(f);
                  EXPECT_EQ(std::rename(Nativo(p + "/DADOS/f").constData(), Nativo(p + "/DADOS/TEMP/g").constData()),
                            0);
                  EXPECT_EQ(::link(Nativo(p + "/DADOS/TEMP/g").constData(), Nativo(p + "/DADOS/h").constData()), 0);
                  EXPECT_EQ(::chmod(Nativo(p + "/DADOS/h").constData(), 0600), 0);
                  const int fd = ::open(Nativo(p + "/DADOS/h").constData(), O_RDONLY | O_CLOEXEC);
                  EXPECT_EQ(::fchmod(fd, 0600), 0);
                  Fecha(fd);
                  EXPECT_EQ(::mkfifo(Nativo(p + "/DADOS/TEMP/fila").constData(), 0600), 0);
                  EXPECT_EQ(std::remove(Nativo(p + "/DADOS/TEMP/fila").constData()), 0);
                  EXPECT_EQ(::unlink(Nativo(p + "/DADOS/h").constData()), 0);
                  EXPECT_EQ(::mkdir(Nativo(p + "/DADOS/sub").constData(), 0700), 0);
                  EXPECT_EQ(::rmdir(Nativo(p + "/DADOS/sub").constData()), 0);
                },
                {"create DADOS/f", "rename-from DADOS/f", "rename-to DADOS/TEMP/g", "link-from DADOS/TEMP/g",
                 "link-to DADOS/h", "chmod DADOS/h", "open DADOS/h", "chmod DADOS/h", "mknod DADOS/TEMP/fila",
                 "remove DADOS/TEMP/fila", "remove DADOS/h", "mkdir DADOS/sub", "rmdir DADOS/sub"}},
        CasoAto{"ThroughQt",
                [](const QString& p, const QString&) {
                  QFile f(p + QStringLiteral("/DADOS/q"));
                  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                  f.close();
                  EXPECT_TRUE(QFile::rename(p + QStringLiteral("/DADOS/q"), p + QStringLiteral("/DADOS/TEMP/r")));
                  EXPECT_TRUE(QFile::remove(p + QStringLiteral("/DADOS/TEMP/r")));
                },
                {"create DADOS/q", "stat DADOS/q", "stat DADOS/TEMP/r", "rename-from DADOS/q", "rename-to DADOS/TEMP/r",
                 "remove DADOS/TEMP/r"}},
        // A folder's descriptor named through /proc, as libzip is handed one.
        CasoAto{"ThroughAFolderDescriptorNamedInProc",
                [](const QString& p, const QString&) {
                  const Pasta dados(p + "/DADOS");
                  const QByteArray pasta = "/proc/self/fd/" + QByteArray::number(dados.fd);
                  Fecha(::open(pasta + "/x", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                  EXPECT_EQ(::rename(pasta + "/x", pasta + "/y"), 0);
                  EXPECT_EQ(::unlink(pasta + "/y"), 0);
                },
                {"open DADOS", "create DADOS/x", "rename-from DADOS/x", "rename-to DADOS/y", "remove DADOS/y"}},
        // ".." and "." are read as the text reads them, and nothing outside the folder is written down.
        CasoAto{"OnlyBelowTheFolder",
                [](const QString& p, const QString& fora) {
                  Fecha(::open(Nativo(p + "/DADOS/TEMP/../c").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                  Fecha(::open(Nativo(p + "/./DADOS//c").constData(), O_RDONLY | O_CLOEXEC));
                  Fecha(::open(Nativo(fora + "/d").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
                  Fecha(::open(Nativo(p + "/DADOS/../../" + QFileInfo(fora).fileName() + "/d").constData(),
                               O_RDONLY | O_CLOEXEC));
                  Fecha(::open(Nativo(p).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                },
                {"create DADOS/c", "open DADOS/c"}},
        // A process this one starts, as the engine's tools are started, in the folder as its
        // working folder: names relative to it.
        CasoAto{"InAProcessStartedMeanwhile",
                [](const QString& p, const QString&) {
                  RodaFilho(p, QStringLiteral("mkdir DADOS/filho && : > DADOS/filho/e && mv DADOS/filho/e DADOS/e && "
                                              "rm DADOS/e && rmdir DADOS/filho"));
                },
                {"mkdir DADOS/filho", "create DADOS/filho/e", "rename-from DADOS/filho/e", "rename-to DADOS/e",
                 "stat DADOS/e", "remove DADOS/e", "rmdir DADOS/filho"}}),
    [](const auto& i) { return std::string(i.param.nome); });

// Each look and listing, by a path or from a folder's descriptor, with the way, whose the name was
// and who called: what the check reads to tell a name reached by its path from one reached from a
// descriptor, and a record of another user's.
TEST(TracerWritesDownEachAct, LooksWithTheWayTheOwnerAndTheCaller) {
  PastaProgramaTemp pasta;
  const QString f = pasta.dados() + QStringLiteral("/f");
  Fecha(::open(Nativo(f).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
  ASSERT_EQ(::symlink("f", Nativo(pasta.dados() + QStringLiteral("/l")).constData()), 0);
  ASSERT_EQ(::lchown(Nativo(pasta.dados() + QStringLiteral("/l")).constData(), 65534, 65534), 0);
  QList<Ato> atos;
  {
    Rastro rastro(pasta.caminho());
    struct stat info {};
    struct statx x {};
    char destino[64];
    EXPECT_EQ(::stat(Nativo(f).constData(), &info), 0);
    EXPECT_EQ(::lstat(Nativo(pasta.dados() + QStringLiteral("/l")).constData(), &info), 0);
    EXPECT_EQ(::access(Nativo(f).constData(), R_OK), 0);
    EXPECT_GT(::readlink(Nativo(pasta.dados() + QStringLiteral("/l")).constData(), destino, sizeof destino), 0);
    const Pasta dados(pasta.dados());
    EXPECT_EQ(::fstatat(dados.fd, "f", &info, AT_SYMLINK_NOFOLLOW), 0);
    EXPECT_EQ(::fstatat(dados.fd, "", &info, AT_EMPTY_PATH), 0);  // the descriptor itself: no name
    EXPECT_EQ(::statx(dados.fd, "l", AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &x), 0);
    EXPECT_EQ(::faccessat(dados.fd, "f", R_OK, 0), 0);
    DIR* lista = ::opendir(Nativo(pasta.dados()).constData());
    ASSERT_NE(lista, nullptr);
    ::closedir(lista);
    DIR* listaPasta = ::fdopendir(::dup(dados.fd));
    ASSERT_NE(listaPasta, nullptr);
    ::closedir(listaPasta);
    atos = rastro.Atos();
  }
  QStringList vistos;
  for (const Ato& a : atos)
    vistos << QStringList{a.ato, nomes_programa::Relativo(pasta.caminho(), a.nome), a.via, a.dono, a.chamador}.join(u' ');
  const QString eu = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1);
  QStringList esperados{"stat DADOS/f caminho proprio",  "stat DADOS/l caminho 65534",  "stat DADOS/f caminho proprio",
                        "stat DADOS/l caminho 65534",    "open DADOS caminho proprio",    "stat DADOS/f pasta proprio",
                        "stat DADOS/l pasta 65534",      "stat DADOS/f pasta proprio",  "list DADOS caminho proprio",
                        "list DADOS descritor proprio"};
  for (QString& e : esperados) e += u' ' + eu;
  EXPECT_EQ(vistos, esperados) << Lista(atos).toStdString();
}

// A made-up entry point that touches two names the table does not list, one of them in a process
// it starts, beside names it lists: the check names those two, each with its act and program.
TEST(NamesBelowTheProgramFolder, AnUnlistedNameFailsTheCheckNamed) {
  PastaProgramaTemp pasta;
  QList<Ato> atos;
  {
    Rastro rastro(pasta.caminho());
    const Pasta dados(pasta.dados());
    Fecha(::openat(dados.fd, "TEMP/dec.log", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    Fecha(::openat(dados.fd, "esquecido.tmp", O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    EXPECT_EQ(::renameat(dados.fd, "esquecido.tmp", dados.fd, "TOLV2014114447770001612013.FDB"), 0);
    RodaFilho(pasta.caminho(), QStringLiteral("mkdir DADOS/TEMP/ninguem"));
    atos = rastro.Atos();
  }
  const QString programa = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1);
  EXPECT_EQ(nomes_programa::NaoListados(Tabela(), atos, pasta.caminho()),
            QStringList({QStringLiteral("DADOS/esquecido.tmp (create, %1)").arg(programa),
                         QStringLiteral("DADOS/esquecido.tmp (rename-from, %1)").arg(programa),
                         QStringLiteral("DADOS/TEMP/ninguem (mkdir, mkdir)")}))
      << Lista(atos).toStdString();
}

// Each entry point, driven as the rest of the suite drives it.
using importacao_teste::kBanco;
using importacao_teste::kCnpj;

const QString kNovoCnpj = QStringLiteral("11444777000242");
const QString kOutroCnpj = QStringLiteral("11222333000181");

enum class Entrada {
  Inicio,            // the program as built, started in its folder, ended by the system
  AbreEFecha,        // the main window opening the declaration and closing it
  Nova,              // Declaração > Nova, its dialog's OK
  Cabecalho,         // the header page's save
  MudancaNumero,     // the head-office change: the header saved under another number
  Exclusao,          // the delete dialog
  Adocao,            // the start's offer to adopt a database the index does not list
  Recuperacao,       // the start's recovery of imports that died: a new declaration's, an existing one's
  ImportaNova,       // the import command into a new declarant
  ImportaExistente,  // the import command into the declaration that exists
  Gravacao,          // the writer
  Verificacao,       // the pendency verification and its list
  Comprovantes,      // the income statements of every beneficiary and the list of those not printed
  Copia,             // the backup wizard's writing, to its default folder and name
  CopiaAutomatica,   // the automatic backup on exit
  Restauracao,       // the restore of the whole base
  Reparo,            // the repair
  Configuracoes,     // the settings files
  InicioRestauracao, // the program started with a restore pending, which it completes
  Ajuda,             // the manual and the help file, handed to the desktop
  AnosAnteriores,    // the previous years' import: a written declaration decompressed, its declarant read
};

struct Caso {
  const char* nome;
  Entrada entrada;
  // A name the entry point touches by then, and the program that does: the tracer reached it.
  const char* visto;
  const char* programa;  // empty: this test's own process
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

// The folder's declaration by its number and year, as the open dialog names it.
struct Declaracao {
  Declaracao() {
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetNi(kCnpj);
    tolv.SetAnoCalendario(QStringLiteral("2013"));
  }
  ~Declaracao() { tolv.LiberaItens(); }
  Declaracao(const Declaracao&) = delete;
  Declaracao& operator=(const Declaracao&) = delete;

  TErros erros;
  TTolv tolv;
};

// The declaration of the import's files, with three beneficiaries, in the prepared program folder.
class NamesBelowTheProgramFolder : public testing::TestWithParam<Caso>, protected ComJanelaNoIndice {
 protected:
  void SetUp() override { m_pasta.copiaPreparada(QStringLiteral("nomes_programa/declaracao"), Prepara); }

  static void Prepara(PastaProgramaTemp& pasta) {
    importacao_teste::ImportaNaPasta(
        pasta, QStringLiteral("entrada.txt"),
        importacao_teste::ConteudoArquivo(importacao_teste::Declaracao(importacao_teste::Beneficiarios(3))));
  }

  // `acao` under the tracer; its acts.
  void Rastreia(const std::function<void()>& acao) {
    Rastro rastro(m_pasta.caminho());
    acao();
    m_atos = rastro.Atos();
  }

  void Executa(Entrada entrada) {
    switch (entrada) {
      case Entrada::Inicio: return Inicio();
      case Entrada::AbreEFecha: return AbreEFecha();
      case Entrada::Nova: return Nova();
      case Entrada::Cabecalho: return GravaCabecalho({});
      case Entrada::MudancaNumero: return GravaCabecalho(kNovoCnpj);
      case Entrada::Exclusao: return Exclui();
      case Entrada::Adocao: return Adota();
      case Entrada::Recuperacao: return Recupera();
      case Entrada::ImportaNova: return Importa(kOutroCnpj);
      case Entrada::ImportaExistente: return Importa(kCnpj);
      case Entrada::Gravacao: return Grava();
      case Entrada::Verificacao: return Verifica();
      case Entrada::Comprovantes: return ImprimeComprovantes();
      case Entrada::Copia: return Copia();
      case Entrada::CopiaAutomatica: return CopiaAutomatica();
      case Entrada::Restauracao: return Restaura();
      case Entrada::Reparo: return Repara();
      case Entrada::Configuracoes: return GravaConfiguracoes();
      case Entrada::InicioRestauracao: return IniciaComRestauracao();
      case Entrada::Ajuda: return Ajuda();
      case Entrada::AnosAnteriores: return ImportaAnosAnteriores();
    }
  }

  // As the user starts it: from its own folder, its single-instance lock apart from any copy the
  // user runs; ended by the system once it has opened its index.
  void Inicio() {
    const QString programa = programa_construido::Copia(m_pasta.caminho());
    ASSERT_FALSE(programa.isEmpty());
    QTemporaryDir execucao;
    QProcess processo;
    Rastro rastro(m_pasta.caminho());
    // Its environment taken once the tracer is in it.
    processo.setProcessEnvironment(programa_construido::Ambiente(execucao.path()));
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.start(programa);
    ASSERT_TRUE(processo.waitForStarted());
    // The index open, what the start does around it has been done.
    const QDeadlineTimer prazo(60000);
    while (!Tocou(nomes_programa::LeAtos(rastro.Registro()), m_pasta.caminho(), QStringLiteral("DADOS/Tolv.FDB"),
                  QStringLiteral("tolv2014")) &&
           processo.state() == QProcess::Running && !prazo.hasExpired())
      QThread::msleep(50);
    QThread::msleep(1000);
    ::kill(pid_t(processo.processId()), SIGTERM);
    EXPECT_TRUE(processo.waitForFinished(20000)) << "ainda rodando";
    if (processo.state() != QProcess::NotRunning) {
      processo.kill();
      processo.waitForFinished();
    }
    m_atos = rastro.Atos();
  }

  void AbreEFecha() {
    MostraJanela();
    Rastreia([this] {
      empresa_na_janela::CarregaEmpresa(*m_janela, kCnpj);
      bool aberta = false;
      GuardaEventos::executa([&] { aberta = m_janela->AbrirDeclaracao(); });
      EXPECT_TRUE(aberta);
      EXPECT_TRUE(m_janela->FecharDeclaracao());
    });
  }

  void Nova() {
    Rastreia([this] {
      m_caixa.responde(ResultadoMensagem::Sim);
      EXPECT_TRUE(empresa_na_janela::CriaPelaNova(kOutroCnpj));
    });
  }

  // The header page's save, in a process of its own (the one the tests of a cut commit stop).
  void GravaCabecalho(const QString& novoNi) {
    Rastreia([&] {
      QStringList argumentos{m_pasta.caminho(), kCnpj, QStringLiteral("2013"), QStringLiteral("EMPRESA DEPOIS LTDA"),
                             QStringLiteral("direto")};
      if (!novoNi.isEmpty()) argumentos << novoNi;
      QProcess p;
      p.setProcessChannelMode(QProcess::MergedChannels);
      p.start(CaminhoConstrucao(TOLV_GRAVA_CABECALHO), argumentos);
      EXPECT_TRUE(p.waitForFinished(30000));
      EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    });
  }

  void Exclui() {
    Rastreia([this] {
      TColecaoTolv indice;
      TFoExcluiDeclaracao exclui(indice);
      ASSERT_TRUE(exclui.Lista()->Abre());
      exclui.Lista()->Modelo().DefineMarca(0, true);
      m_caixa.responde(ResultadoMensagem::Sim);
      exclui.OKBtnClick();
      EXPECT_EQ(exclui.result(), QDialog::Accepted);
    });
    EXPECT_FALSE(QFile::exists(m_pasta.dados() + u'/' + kBanco));
  }

  // The declaration's file under another name, its row gone from the index: the start offers it,
  // and the user says yes.
  void Adota() {
    m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM TOLVS"));
    ASSERT_TRUE(QFile::rename(m_pasta.dados() + u'/' + kBanco, m_pasta.dados() + u'/' + kBanco.toLower()));
    Rastreia([this] {
      m_principal.SetMostraAviso(ExibeAviso);
      m_caixa.responde(ResultadoMensagem::Sim);
      m_principal.VerificaExistenciaBancos();
      EXPECT_FALSE(m_principal.IndiceVazio());
    });
  }

  // What two imports that died leave: a new declaration still marked, and the copy of the
  // folder's declaration kept aside while one stored into it.
  void Recupera() {
    m_caixa.responde(ResultadoMensagem::Sim);
    ASSERT_TRUE(empresa_na_janela::CriaPelaNova(kOutroCnpj));
    TColecao::FechaConexoes();
    const QString banco = m_pasta.dados() + u'/' + kBanco;
    QFile marca(m_pasta.dados() + QStringLiteral("/TOLV2014112223330001812013.FDB.importando"));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    ASSERT_TRUE(QFile::copy(banco, banco + QStringLiteral(".antes-da-importacao")));
    Rastreia([] { EXPECT_FALSE(ImportacaoInacabada::Recupera().isEmpty()); });
    EXPECT_FALSE(QFile::exists(m_pasta.dados() + QStringLiteral("/TOLV2014112223330001812013.FDB")));
  }

  // The command on a file of the user's, outside the program folder.
  void Importa(const QString& cnpj) {
    QTemporaryDir usuario;
    const QString arquivo = usuario.path() + QStringLiteral("/declaracao.txt");
    QString declarante = importacao_teste::kDecpj;
    declarante.replace(kCnpj, cnpj);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(importacao_teste::ConteudoArquivo(
        importacao_teste::Declaracao(importacao_teste::Beneficiarios(2, 10), declarante)));
    f.close();
    Rastreia([&] {
      const importacao_teste::ResultadoComando r = importacao_teste::RodaComandoImportacao(arquivo, m_pasta.caminho());
      EXPECT_EQ(r.status, 0) << r.saida.toStdString() << r.erro.toStdString();
    });
  }

  // Into a folder of the user's.
  void Grava() {
    QTemporaryDir usuario;
    Rastreia([&] {
      Declaracao d;
      TArquivoTolv gravador;
      PedidoGravacao pedido;
      pedido.Arquivo = usuario.path() + u'/' + kCnpj + QStringLiteral(".DEC");
      pedido.Banco = m_pasta.dados() + u'/' + kBanco;
      pedido.Uf = QStringLiteral("DF");
      const ResultadoGravacao resultado = gravador.GravaArquivo(pedido, d.tolv);
      EXPECT_FALSE(resultado.Falhou()) << resultado.falha.toStdString();
    });
  }

  void Verifica() {
    Rastreia([] {
      TVerificacaoPendencias verificacao;
      verificacao.SetDeclaracoes({QStringLiteral("2013") + kCnpj.left(12)});
      int contador = 0;
      EXPECT_TRUE(verificacao.ExecutarVerificacao(contador)) << verificacao.FalhaLista().toStdString();
    });
  }

  void ImprimeComprovantes() {
    relatorios_teste::SaidaTeste saida;
    Rastreia([] {
      Declaracao d;
      TColecaoTolv indice;
      ASSERT_TRUE(indice.CarregaTolv(d.tolv));
      TFoImprComprovante::ImprimirComprovantes(d.tolv, QString(), true, ExibeAviso, true);
    });
    EXPECT_EQ(saida.chamadas, QStringList{QStringLiteral("tela")});
  }

  // As the wizard writes it by default: CopSeg.cmp in the program's CopSeg folder.
  void Copia() {
    Rastreia([this] {
      const CopiaSeguranca::Destino destino =
          CopiaSeguranca::ConfereDestino(m_pasta.caminho() + QStringLiteral("/CopSeg/CopSeg.cmp"), true, QString());
      ASSERT_TRUE(destino.recusa.isEmpty()) << destino.recusa.toStdString();
      const CopiaSeguranca::Lista lista = CopiaSeguranca::ListaBase();
      ASSERT_TRUE(lista.valida()) << lista.falha.toStdString();
      compressao::Compressor c;
      const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(lista, destino.caminho(), c, {});
      EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    });
  }

  void CopiaAutomatica() {
    Rastreia([] {
      TFormCopSegAuto copia;
      EXPECT_EQ(copia.GravaCopiaAutomatica(), 1);
    });
  }

  // A backup of the base, made first, restored over it.
  void Restaura() {
    const QString arquivo = m_pasta.caminho() + QStringLiteral("/CopSeg/CopSeg.cmp");
    QDir().mkpath(QFileInfo(arquivo).path());
    {
      compressao::Compressor c;
      const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), arquivo, c, {});
      ASSERT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    }
    Rastreia([&] {
      RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Base);
      const RestauracaoCopia::Resultado extraido = restauracao.Extrai(arquivo, {});
      ASSERT_TRUE(extraido.ok) << extraido.mensagem.toStdString();
      const RestauracaoCopia::Resultado r = restauracao.RestauraBase();
      EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    });
  }

  // On the smallest database a repair shows its work on, in the declaration's place: the engine's
  // tools then take a moment, not the template's whole structure.
  void Repara() {
    const QString banco = m_pasta.dados() + u'/' + kBanco;
    ASSERT_TRUE(QFile::remove(banco));
    ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), banco));
    ASSERT_TRUE(QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner));
    PastaProgramaTemp::desligaEscritaForcada(banco);
    Rastreia([] {
      ReparoBanco reparo(Pastas::dados(), kBanco);
      EXPECT_EQ(reparo.Executa([](const QString&) {}, [] { return false; }), ReparoBanco::Fim::Concluido)
          << reparo.Mensagem().toStdString();
    });
  }

  // A restore of the base stopped after its plan and its first file, left for the next start,
  // which completes it.
  void IniciaComRestauracao() {
    const QString arquivo = m_pasta.caminho() + QStringLiteral("/CopSeg/CopSeg.cmp");
    QDir().mkpath(QFileInfo(arquivo).path());
    {
      compressao::Compressor c;
      const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), arquivo, c, {});
      ASSERT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
      struct Parado {};
      RestauracaoCopia::DefineParada([](int passo) {
        if (passo == 1) throw Parado{};
      });
      RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Base);
      const RestauracaoCopia::Resultado extraido = restauracao.Extrai(arquivo, {});
      EXPECT_TRUE(extraido.ok) << extraido.mensagem.toStdString();
      try {
        restauracao.RestauraBase();
      } catch (const Parado&) {
      }
      RestauracaoCopia::DefineParada({});
    }
    TColecao::FechaConexoes();
    Inicio();
  }

  // The manual and the help file the install laid out, as the Help menu opens them.
  void Ajuda() {
    for (const char* nome : {"Tolv2014.pdf", "TOLV2014.html"}) {
      QFile f(m_pasta.caminho() + u'/' + QString::fromLatin1(nome));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    MostraJanela();
    ShellFalso desktop;
    Rastreia([this] {
      m_janela->Acoes().acao(Acao::MiConteudo)->trigger();
      m_janela->Acoes().acao(Acao::MiManual)->trigger();
    });
    EXPECT_EQ(desktop.abertos().size(), 2);
  }

  // A written declaration of an earlier year, in a folder of the user's, decompressed by the
  // outside library (the tests' stand-in) and its declarant read.
  void ImportaAnosAnteriores() {
    ASSERT_TRUE(TArquivoIni::GravaString(QStringLiteral("Compressao"), QStringLiteral("Biblioteca"),
                                         CaminhoConstrucao(TOLV_VEVIVAV_FALSA)));
    QTemporaryDir usuario;
    const QString arquivo = usuario.path() + QStringLiteral("/antiga.D10");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("TOLVCMP\n");
    f.close();
    Rastreia([&] {
      Declaracao d;
      TColecaoTolv indice;
      ImportacaoAnosAnteriores importacao(d.tolv, indice);
      importacao.DefineArquivo(arquivo);
      EXPECT_EQ(importacao.Descomprime({}), compressao::BibliotecaCompressao::kSucesso);
      importacao.LeDeclarante();
    });
  }

  // Each settings file as its owner writes it.
  void GravaConfiguracoes() {
    Rastreia([this] {
      EXPECT_TRUE(GravaFirebirdConf(m_pasta.caminho()));
      EXPECT_TRUE(TArquivoIni::GravaString(QStringLiteral("Tolv2014"), QStringLiteral("Teste"), QStringLiteral("1")));
      EXPECT_FALSE(TArquivoIni::LeString(QStringLiteral("Tolv2014"), QStringLiteral("Teste")).isEmpty());
      EXPECT_TRUE(Registro::grava(QStringLiteral("Software\\Tolv"), QStringLiteral("Teste"), QStringLiteral("1")));
      EXPECT_EQ(Registro::le(QStringLiteral("Software\\Tolv"), QStringLiteral("Teste")), QStringLiteral("1"));
      const EscolhasImpressao::Escolhas escolhas = EscolhasImpressao::Le(EscolhasImpressao::Arquivo());
      EXPECT_TRUE(EscolhasImpressao::Grava(EscolhasImpressao::Arquivo(), escolhas, 0));
    });
  }

  QList<Ato> m_atos;
};

TEST_P(NamesBelowTheProgramFolder, EveryNameAnEntryPointTouchesIsListed) {
  Executa(GetParam().entrada);
  if (HasFatalFailure()) return;
  const QString programa = *GetParam().programa
                               ? QString::fromLatin1(GetParam().programa)
                               : QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget().section(u'/', -1);
  EXPECT_TRUE(Tocou(m_atos, m_pasta.caminho(), QString::fromUtf8(GetParam().visto), programa))
      << GetParam().visto << " por " << programa.toStdString() << ":\n"
      << Lista(m_atos).toStdString();
  // Each program's map read once a process.
  static nomes_programa::Mapas mapas(CaminhoConstrucao(TOLV_MAPAS));
  const QStringList achados = nomes_programa::Infracoes(Tabela(), m_atos, m_pasta.caminho(), mapas);
  EXPECT_TRUE(achados.isEmpty()) << "Atos abaixo da pasta do programa que a tabela \"Names below the program folder\" "
                                    "de ARCHITECTURE.md não deixa:\n  "
                                 << achados.join(QStringLiteral("\n  ")).toStdString();
}

const auto kNomeCaso = [](const auto& i) { return std::string(i.param.nome); };

// Three suites, that each runs in a process of its own beside the others: the entry points inside
// this process, those that are programs of their own, and the repair, whose tools take longest.
INSTANTIATE_TEST_SUITE_P(
    EntryPoints, NamesBelowTheProgramFolder,
    testing::Values(Caso{"OpenAndClose", Entrada::AbreEFecha, "DADOS/TOLV2014114447770001612013.FDB", ""},
                    Caso{"NewDeclaration", Entrada::Nova, "DADOS/TOLV2014112223330001812013.FDB", ""},
                    Caso{"Delete", Entrada::Exclusao, "DADOS/TOLV2014114447770001612013.FDB", ""},
                    Caso{"Adoption", Entrada::Adocao, "DADOS/TOLV2014114447770001612013.FDB", ""},
                    Caso{"RecoveryAtTheStart", Entrada::Recuperacao, "DADOS/TOLV2014114447770001612013.FDB", ""},
                    Caso{"Writer", Entrada::Gravacao, "DADOS/TOLV2014114447770001612013.FDB", ""},
                    Caso{"Verification", Entrada::Verificacao, "DADOS/Verifica.xml", ""},
                    Caso{"IncomeStatements", Entrada::Comprovantes, "DADOS/ErroImp/ImprComp.err", ""},
                    Caso{"Backup", Entrada::Copia, "CopSeg/CopSeg.cmp", ""},
                    Caso{"AutomaticBackup", Entrada::CopiaAutomatica, "CopSeg/copsegauto.cmp", ""},
                    Caso{"Restore", Entrada::Restauracao, "DADOS/Tolv.FDB", ""},
                    Caso{"Settings", Entrada::Configuracoes, "Tolv2014.ini", ""},
                    Caso{"Help", Entrada::Ajuda, "Tolv2014.pdf", ""},
                    Caso{"PreviousYearsImport", Entrada::AnosAnteriores, "DADOS/TEMP", ""}),
    kNomeCaso);

INSTANTIATE_TEST_SUITE_P(Programs, NamesBelowTheProgramFolder,
                         testing::Values(Caso{"Start", Entrada::Inicio, "Firebird.conf", "tolv2014"},
                                         Caso{"StartWithAPendingRestore", Entrada::InicioRestauracao,
                                              "DADOS/Tolv.FDB", "tolv2014"},
                                         Caso{"HeaderSave", Entrada::Cabecalho, "DADOS/TOLV2014114447770001612013.FDB",
                                              "grava_cabecalho"},
                                         Caso{"NumberChange", Entrada::MudancaNumero,
                                              "DADOS/TOLV2014114447770002422013.FDB", "grava_cabecalho"},
                                         Caso{"ImportCommandIntoANewDeclarant", Entrada::ImportaNova,
                                              "DADOS/TOLV2014112223330001812013.FDB", "importa_declaracao"},
                                         Caso{"ImportCommandIntoTheDeclaration", Entrada::ImportaExistente,
                                              "DADOS/TOLV2014114447770001612013.FDB", "importa_declaracao"}),
                         kNomeCaso);

INSTANTIATE_TEST_SUITE_P(Tools, NamesBelowTheProgramFolder,
                         testing::Values(Caso{"Repair", Entrada::Reparo, "DADOS/TOLV2014114447770001612013.FDB",
                                              "gbak"}),
                         kNomeCaso);

}  // namespace

}  // namespace nomes_programa_testes
