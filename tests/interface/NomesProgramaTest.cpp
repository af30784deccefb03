// Every name below the program folder that the program or a tool it starts touches is a row of the
// table "Names below the program folder" of ARCHITECTURE.md: each entry point runs here under the
// tracer (tests/suporte/RastroNomes.cpp) in a prepared program folder, and a case fails naming each
// act on a name the table does not list. The tracer itself is held to what it writes down, for
// each way of reaching a name, in this process and in the processes it starts.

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

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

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
#include "validador/ComandoImportacao.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "validador/ImportacaoTeste.h"

// Its own scope: the test programs are built several files to a unit.
namespace nomes_programa_testes {

namespace {

using nomes_programa::Ato;

// What the environment of this process says of the tracer as it started: a run of
// scripts/nomes-compartilhados traces every process, and a case's acts go to its log too.
struct AmbienteInicial {
  QByteArray registro, raiz, preload, asan;
};

const AmbienteInicial& Inicial() {
  static const AmbienteInicial inicial{qgetenv("TOLV_RASTRO"), qgetenv("TOLV_RASTRO_RAIZ"), qgetenv("LD_PRELOAD"),
                                       qgetenv("ASAN_OPTIONS")};
  return inicial;
}

// Each variable a case changes is set before the first thread: afterwards a change replaces its
// value and never moves the environment that another thread may be reading.
[[maybe_unused]] const bool kAmbientePronto = [] {
  Inicial();
  for (const char* v : {"TOLV_RASTRO", "TOLV_RASTRO_RAIZ", "LD_PRELOAD", "ASAN_OPTIONS"})
    if (!qEnvironmentVariableIsSet(v)) qputenv(v, QByteArray());
  return true;
}();

using DefineRastro = void (*)(const char* registro, const char* pasta);

DefineRastro Rastreador() {
  static const auto f = reinterpret_cast<DefineRastro>(dlsym(RTLD_DEFAULT, "tolv_rastro"));
  return f;
}

// The tracer's library file, as this process loaded it.
QByteArray BibliotecaRastro() {
  Dl_info info{};
  if (!Rastreador() || !dladdr(reinterpret_cast<const void*>(Rastreador()), &info) || !info.dli_fname) return {};
  return info.dli_fname;
}

// The acts below `pasta` while it lives, of this process and of the processes started meanwhile,
// which find the library, the log and the folder in their environment (the sanitizers' runtime
// told to accept a library loaded before it).
class Rastro {
 public:
  explicit Rastro(const QString& pasta) : m_registro(m_dir.path() + QStringLiteral("/atos")) {
    if (!Rastreador()) {
      ADD_FAILURE() << "o rastreador não está carregado neste programa";
      return;
    }
    const AmbienteInicial& a = Inicial();
    const QByteArray registro = QFile::encodeName(m_registro), raiz = QFile::encodeName(pasta);
    qputenv("TOLV_RASTRO", registro);
    qputenv("TOLV_RASTRO_RAIZ", raiz);
    qputenv("LD_PRELOAD", a.preload.isEmpty() ? BibliotecaRastro() : BibliotecaRastro() + ':' + a.preload);
    qputenv("ASAN_OPTIONS",
            a.asan.isEmpty() ? QByteArray("verify_asan_link_order=0") : a.asan + ":verify_asan_link_order=0");
    Rastreador()(registro.constData(), raiz.constData());
  }
  ~Rastro() { Para(); }
  Rastro(const Rastro&) = delete;
  Rastro& operator=(const Rastro&) = delete;

  // Stops writing down; what was.
  QList<Ato> Atos() {
    Para();
    return nomes_programa::LeAtos(m_registro);
  }
  QString Registro() const { return m_registro; }

 private:
  void Para() {
    if (!m_ativo || !Rastreador()) return;
    m_ativo = false;
    const AmbienteInicial& a = Inicial();
    Rastreador()(a.registro.constData(), a.raiz.constData());
    qputenv("TOLV_RASTRO", a.registro);
    qputenv("TOLV_RASTRO_RAIZ", a.raiz);
    qputenv("LD_PRELOAD", a.preload);
    qputenv("ASAN_OPTIONS", a.asan);
    if (a.registro.isEmpty()) return;
    QFile de(m_registro), para(QFile::decodeName(a.registro));
    if (de.open(QIODevice::ReadOnly) && para.open(QIODevice::Append)) para.write(de.readAll());
  }

  QTemporaryDir m_dir;  // outside the folder traced
  QString m_registro;
  bool m_ativo = true;
};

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
                {"create DADOS/q", "rename-from DADOS/q", "rename-to DADOS/TEMP/r", "remove DADOS/TEMP/r"}},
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
                 "remove DADOS/e", "rmdir DADOS/filho"}}),
    [](const auto& i) { return std::string(i.param.nome); });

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
  const QStringList fora = nomes_programa::NaoListados(Tabela(), m_atos, m_pasta.caminho());
  EXPECT_TRUE(fora.isEmpty()) << "Nomes abaixo da pasta do programa que a tabela \"Names below the program folder\" de "
                                 "ARCHITECTURE.md não lista:\n  "
                              << fora.join(QStringLiteral("\n  ")).toStdString();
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
                    Caso{"Settings", Entrada::Configuracoes, "Tolv2014.ini", ""}),
    kNomeCaso);

INSTANTIATE_TEST_SUITE_P(Programs, NamesBelowTheProgramFolder,
                         testing::Values(Caso{"Start", Entrada::Inicio, "Firebird.conf", "tolv2014"},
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
