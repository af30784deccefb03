// A restore stopped while it replaces the files: the plan written before the first file lets the
// next start (or the next restore) complete it, so that the index and its databases come back
// together, each replaced file with the mode it had.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "copia/gui/AvisoTrabalhosInterrompidos.h"
#include "interface/ProgramaConstruido.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/LimiteTempo.h"
#include "validador/OutroUsuario.h"

// Its own scope: the test programs are built several files to a unit.
namespace restauracao_interrompida_testes {

namespace {

using namespace copia_teste;

// What a stop throws in these tests: nothing of the program catches it, as nothing survives a kill.
struct Parado {};

constexpr QFileDevice::Permissions kModoIndice = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kModoBanco = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;

// The file's mode: owner, group and others (not what this process may do with it).
QFileDevice::Permissions Modo(const QString& arquivo) {
  return QFile::permissions(arquivo) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

class InterruptedRestore : public BaseCopia {
 protected:
  void TearDown() override {
    RestauracaoCopia::DefineParada({});
    BaseCopia::TearDown();
  }

  QString Grava(const CopiaSeguranca::Lista& lista, const QString& nome) {
    QDir().mkpath(CopSeg(QString()));
    compressao::Compressor c;
    const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(lista, CopSeg(nome), c, {});
    EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    return CopSeg(nome);
  }

  // The base damaged after the backup (BaseCopia::Danifica), its index and a database kept with
  // modes of their own.
  void DanificaComModos() {
    Danifica();
    ASSERT_TRUE(QFile::setPermissions(Dados(NomesCopia::kIndice), kModoIndice));
    ASSERT_TRUE(QFile::setPermissions(Dados(Banco(kEmpresa)), kModoBanco));
  }

  // Extracts the archive and replaces the files, stopping before step `parada` (none when -1).
  RestauracaoCopia::Resultado Restaura(const QString& arquivo, RestauracaoCopia::Tipo tipo, int parada = -1) {
    RestauracaoCopia::DefineParada([parada](int passo) {
      if (passo == parada) throw Parado{};
    });
    RestauracaoCopia r(tipo);
    RestauracaoCopia::Resultado e = r.Extrai(arquivo, {});
    if (!e.ok) return e;
    RestauracaoCopia::Resultado fim;
    try {
      fim = tipo == RestauracaoCopia::Tipo::Base ? r.RestauraBase() : r.RestauraDeclaracao();
    } catch (const Parado&) {
      fim = {1, false, QStringLiteral("parado")};
    }
    RestauracaoCopia::DefineParada({});
    TColecao::FechaConexoes();
    return fim;
  }

  // The index lists exactly the declaration databases of the data folder.
  void IndiceConfereComBancos() {
    QStringList listados;
    {
      bd::Conexao c(Dados(NomesCopia::kIndice));
      c.conecta();
      bd::Transacao t(c, {QStringLiteral("read")});
      bd::Consulta q(t, QStringLiteral("SELECT TRIM(ARQUIVO) FROM TOLVS ORDER BY 1"));
      for (q.abre(); !q.eof(); q.proximo()) listados << q.campo(1).texto();
    }
    QStringList presentes = QDir(Dados()).entryList({QStringLiteral("TOLV2014?*.FDB")}, QDir::Files, QDir::Name);
    presentes.removeAll(NomesCopia::kModelo);
    EXPECT_EQ(listados, presentes);
  }
};

class InterruptedBase : public InterruptedRestore, public testing::WithParamInterface<int> {};

// Three databases moved, the index, the stray database deleted, then the plan removed: a stop
// before each step.
TEST_P(InterruptedBase, NextStartCompletesTheRestore) {
  const auto& antes = RetratoInicial();
  const QString arquivo = CopiaInicial("CopSeg.cmp");
  DanificaComModos();

  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Base, GetParam());
  ASSERT_EQ(r.mensagem, "parado");
  ASSERT_TRUE(RestauracaoCopia::HaPendente());

  AvisaTrabalhosInterrompidos();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().texto,
            "A restauração de cópia de segurança que havia sido interrompida foi concluída.");
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
  EXPECT_EQ(RetratoBase(Dados()), antes);
  IndiceConfereComBancos();
  EXPECT_EQ(Modo(Dados(NomesCopia::kIndice)), kModoIndice);
  EXPECT_EQ(Modo(Dados(Banco(kEmpresa))), kModoBanco);

  // Nothing left to complete at the start after that.
  m_caixa.limpa();
  AvisaTrabalhosInterrompidos();
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedBase, testing::Range(0, 6));

class InterruptedDeclaration : public InterruptedRestore, public testing::WithParamInterface<int> {};

// The database moved, then listed in the index, then the plan removed.
TEST_P(InterruptedDeclaration, NextStartCompletesTheRestore) {
  const auto antes = RetratoInicial().value(Banco(kPessoa));
  const QString arquivo = Grava(CopiaSeguranca::ListaDeclaracao("123456789", "2013"),
                                NomesCopia::NomeCopiaDeclaracao("123456789", "2013"));
  ASSERT_TRUE(QFile::remove(Dados(Banco(kPessoa))));
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'");
  TColecao::FechaConexoes();

  ASSERT_EQ(Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao, GetParam()).mensagem, "parado");
  ASSERT_TRUE(RestauracaoCopia::HaPendente());
  AvisaTrabalhosInterrompidos();
  TColecao::FechaConexoes();
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), antes);
  EXPECT_EQ(LeIndice("SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '123456789'"), "FULANO DE TAL");
  IndiceConfereComBancos();
}

INSTANTIATE_TEST_SUITE_P(Steps, InterruptedDeclaration, testing::Range(0, 3));

// The next restore completes the one cut short before it extracts anything.
TEST_F(InterruptedRestore, NextRestoreCompletesThePreviousOne) {
  const auto& antes = RetratoInicial();
  const QString base = CopiaInicial("CopSeg.cmp");
  const QString declaracao = Grava(CopiaSeguranca::ListaDeclaracao("123456789", "2013"),
                                   NomesCopia::NomeCopiaDeclaracao("123456789", "2013"));
  DanificaComModos();
  ASSERT_EQ(Restaura(base, RestauracaoCopia::Tipo::Base, 2).mensagem, "parado");

  const RestauracaoCopia::Resultado r = Restaura(declaracao, RestauracaoCopia::Tipo::Declaracao);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
  EXPECT_EQ(RetratoBase(Dados()), antes);
  IndiceConfereComBancos();
}

// The process killed for real in the middle of the replacement.
TEST_F(InterruptedRestore, ProcessKilledHalfWayIsCompletedAtStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  CopiaInicial("CopSeg.cmp");
  DanificaComModos();
  // The child runs this test again in a program folder of its own: it takes this one's.
  const char* kPasta = "TOLV_TESTE_RESTAURACAO_MORTA";
  if (qEnvironmentVariableIsEmpty(kPasta)) qputenv(kPasta, QFile::encodeName(m_pasta.caminho()));
  EXPECT_EXIT(
      {
        Pastas::definePrograma(qEnvironmentVariable(kPasta));
        RestauracaoCopia::DefineParada([](int passo) {
          if (passo == 2) std::raise(SIGKILL);
        });
        RestauracaoCopia r(RestauracaoCopia::Tipo::Base);
        if (r.Extrai(qEnvironmentVariable(kPasta) + "/CopSeg/CopSeg.cmp", {}).ok) r.RestauraBase();
        std::exit(0);
      },
      testing::KilledBySignal(SIGKILL), "");
  qunsetenv(kPasta);
  ASSERT_TRUE(RestauracaoCopia::HaPendente());
  AvisaTrabalhosInterrompidos();
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
  EXPECT_EQ(RetratoBase(Dados()), RetratoInicial());
  IndiceConfereComBancos();
  EXPECT_EQ(Modo(Dados(NomesCopia::kIndice)), kModoIndice);
}

// A plan that cannot be read in a restore's folder of the user's (a damaged disk) is not followed: the
// folder is set aside with it and told, and no start or restore meets it again.
TEST_F(InterruptedRestore, AnUnreadablePlanIsSetAsideWithItsFolder) {
  const QString pasta = Temp() + QStringLiteral("/.restauracao-abc123");
  ASSERT_TRUE(QDir().mkpath(pasta));
  ASSERT_TRUE(QFile::setPermissions(pasta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  QFile plano(pasta + QStringLiteral("/Restauracao.pendente"));
  ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
  const char texto[] = "TOLV2014 RESTAURACAO 1\r\nAPAGA|\0\r\n";
  plano.write(texto, sizeof texto - 1);
  plano.close();
  const auto antes = ArquivosDados(Dados());
  AvisaTrabalhosInterrompidos();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("O plano da restauração de cópia de segurança interrompida na pasta %1 não foi seguido: ele "
                           "não é um plano deste programa. A pasta foi guardada como %1.recusada.")
                .arg(pasta));
  EXPECT_EQ(PastasRestauracao(), QStringList{QStringLiteral(".restauracao-abc123.recusada")});
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral(".recusada/Restauracao.pendente")));
  EXPECT_EQ(ArquivosDados(Dados()), antes);
  m_caixa.limpa();
  AvisaTrabalhosInterrompidos();
  EXPECT_TRUE(m_caixa.chamadas().empty());
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
}

// A plan that names anything but the program's databases is set aside, not followed.
TEST_F(InterruptedRestore, ForeignPlanIsNotFollowed) {
  auto antes = ArquivosDados(Dados());
  QFile plano(Dados("Restauracao.pendente"));
  ASSERT_TRUE(plano.open(QIODevice::WriteOnly));
  plano.write("TOLV2014 RESTAURACAO 1\r\nAPAGA|" + QFile::encodeName(Dados(Banco(kEmpresa))) + "\r\n");
  plano.close();
  ASSERT_TRUE(plano.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
  antes["Restauracao.pendente.recusado"] = ArquivosDados(Dados()).value("Restauracao.pendente");
  AvisaTrabalhosInterrompidos();
  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  EXPECT_EQ(m_caixa.ultima().titulo, "Aviso");
  EXPECT_EQ(m_caixa.ultima().texto,
            QStringLiteral("O plano de uma restauração de cópia de segurança interrompida, %1, não foi seguido: ele não é "
                           "um plano deste programa. Ele foi guardado em %1.recusado.")
                .arg(Dados("Restauracao.pendente")));
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
  EXPECT_EQ(ArquivosDados(Dados()), antes);
}


QString Original(const QString& banco) { return QString(banco).replace(QStringLiteral(".FDB"), QStringLiteral(".ORI")); }

QByteArray Resumo(const QString& arquivo) {
  QFile f(arquivo);
  QCryptographicHash resumo(kResumo);
  return f.open(QIODevice::ReadOnly) && resumo.addData(&f) ? resumo.result() : QByteArray();
}

// The next start meets runs at work and what other users left: a live restore's folder and a live
// repair's (the start's own settling called from inside the repair) stay and go on; another user's
// folders, copies and half-copies are neither removed nor told; only the user's own half-copy of an
// earlier version goes.
TEST_F(InterruptedRestore, LiveRunsAndOtherUsersAreLeftAlone) {
  if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const LimiteTempo limite(std::chrono::seconds(14));
  const QString arquivo = CopiaPessoaInicial(QStringLiteral("pessoa.dbk"));
  ASSERT_TRUE(QFile::remove(Dados(Banco(kEmpresa))));
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), Dados(Banco(kEmpresa))));
  ASSERT_TRUE(QFile::setPermissions(Dados(Banco(kEmpresa)), QFile::ReadOwner | QFile::WriteOwner));
  PastaProgramaTemp::desligaEscritaForcada(Dados(Banco(kEmpresa)));
  // Another user's, each a name the program gives its own.
  const auto cede = [](const QString& caminho) {
    return ::lchown(QFile::encodeName(caminho).constData(), outro_usuario::kOutroUsuario, outro_usuario::kOutroUsuario) == 0;
  };
  const auto pastaDeOutro = [&](const QString& pasta) {
    ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0700), 0);
    QFile f(pasta + QStringLiteral("/trava"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(cede(f.fileName()) && cede(pasta));
  };
  const auto arquivoDeOutro = [&](const QString& caminho) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("de outro usuário");
    f.close();
    ASSERT_TRUE(cede(caminho));
  };
  QDir().mkpath(Temp());
  pastaDeOutro(Temp() + QStringLiteral("/.restauracao-outro1"));
  pastaDeOutro(Dados(QStringLiteral(".reparo-outro1")));
  arquivoDeOutro(Dados(Original(Banco(kPessoa))));
  arquivoDeOutro(Dados(Original(Banco(kPessoa)) + QStringLiteral(".z9y8x7")));
  const QString meia = Dados(Original(Banco(kFilial)) + QStringLiteral(".a1b2c3"));
  {
    QFile f(meia);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("meia cópia");
  }
  if (HasFatalFailure()) return;
  auto alheios = Arvore(m_pasta.caminho());
  for (auto i = alheios.begin(); i != alheios.end();)
    i = i.key().contains(QStringLiteral("outro1")) || i.key().contains(QStringLiteral(".ORI.z9y8x7")) ||
                i.key().endsWith(Original(Banco(kPessoa)))
            ? std::next(i)
            : alheios.erase(i);
  ASSERT_EQ(alheios.size(), 6);

  RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Declaracao);
  ASSERT_TRUE(restauracao.Extrai(arquivo, {}).ok);
  ReparoBanco reparo(Dados(), Banco(kEmpresa));
  QStringList durante;
  const ReparoBanco::Fim fim = reparo.Executa(
      [&](const QString& linha) {
        if (linha != QStringLiteral("Iniciando Cópia")) return;
        AvisaTrabalhosInterrompidos();
        durante = PastasRestauracao() + PastasReparo();
      },
      [] { return false; });
  TColecao::FechaConexoes();
  EXPECT_EQ(fim, ReparoBanco::Fim::Concluido) << reparo.Mensagem().toStdString();
  EXPECT_TRUE(m_caixa.chamadas().empty()) << m_caixa.ultima().texto.toStdString();
  EXPECT_EQ(durante.size(), 4) << durante.join(u' ').toStdString();
  EXPECT_FALSE(QFileInfo::exists(meia));
  const RestauracaoCopia::Resultado r = restauracao.RestauraDeclaracao();
  TColecao::FechaConexoes();
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), RetratoInicial().value(Banco(kPessoa)));
  EXPECT_EQ(PastasRestauracao(), QStringList{QStringLiteral(".restauracao-outro1")});
  EXPECT_EQ(PastasReparo(), QStringList{QStringLiteral(".reparo-outro1")});
  auto depois = Arvore(m_pasta.caminho());
  for (auto i = alheios.cbegin(); i != alheios.cend(); ++i) EXPECT_EQ(depois.value(i.key()), i.value()) << i.key().toStdString();
}

// The program as built, started over what killed runs left: a restore cut short after its database
// was put in place, and a repair's folder holding a whole copy of the original beside a half-made
// backup, with a half-copy an earlier version left. The start completes the restore, gives the copy
// its name beside the data and removes the rest, before its window waits for the user.
TEST_F(InterruptedRestore, TheProgramsStartSettlesWhatKilledRunsLeft) {
  const LimiteTempo limite(std::chrono::seconds(14));
  const auto& antes = RetratoInicial();
  const QString arquivo = CopiaPessoaInicial(QStringLiteral("pessoa.dbk"));
  ASSERT_TRUE(QFile::remove(Dados(Banco(kPessoa))));
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'"));
  TColecao::FechaConexoes();
  ASSERT_EQ(Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao, 1).mensagem, QStringLiteral("parado"));
  ASSERT_EQ(PastasRestauracao().size(), 1);
  const QString reparo = Dados(QStringLiteral(".reparo-k1l2m3"));
  const QString copia = Original(Banco(kEmpresa));
  ASSERT_EQ(::mkdir(QFile::encodeName(reparo).constData(), 0700), 0);
  ASSERT_TRUE(QFile::copy(Dados(Banco(kEmpresa)), reparo + u'/' + copia));
  {
    QFile gbk(reparo + u'/' + QString(Banco(kEmpresa)).replace(QStringLiteral(".FDB"), QStringLiteral(".GBK")));
    ASSERT_TRUE(gbk.open(QIODevice::WriteOnly));
    gbk.write("meia cópia de segurança");
  }
  const QString meia = Dados(Original(Banco(kFilial)) + QStringLiteral(".q1w2e3"));
  ASSERT_TRUE(QFile::copy(Dados(Banco(kFilial)), meia));
  const QByteArray empresa = Resumo(Dados(Banco(kEmpresa)));

  QTemporaryDir execucao;
  QProcess processo;
  processo.setProcessEnvironment(programa_construido::Ambiente(execucao.path()));
  processo.setProcessChannelMode(QProcess::MergedChannels);
  processo.start(programa_construido::Copia(m_pasta.caminho()));
  ASSERT_TRUE(processo.waitForStarted());
  const auto pronto = [&] {
    return PastasRestauracao().isEmpty() && PastasReparo().isEmpty() && QFileInfo::exists(Dados(copia)) &&
           !QFileInfo::exists(meia);
  };
  const QDeadlineTimer prazo(10000);
  while (!pronto() && !prazo.hasExpired() && processo.state() != QProcess::NotRunning) QThread::msleep(50);
  // Its notices wait for the user; the system's request to end closes them.
  ::kill(pid_t(processo.processId()), SIGTERM);
  processo.waitForFinished(10000);
  const std::string saida = processo.readAll().toStdString();
  ASSERT_TRUE(pronto()) << saida;
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), antes.value(Banco(kPessoa)));
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '123456789'")), QStringLiteral("FULANO DE TAL"));
  EXPECT_EQ(Resumo(Dados(copia)), empresa);
  EXPECT_EQ(Resumo(Dados(Banco(kEmpresa))), empresa);
}

}  // namespace

}  // namespace restauracao_interrompida_testes
