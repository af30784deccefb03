// An import that its process does not finish: ended with kill -9 or SIGTERM at several moments of
// the storing pass, then the program starts again (or, after SIGTERM, the declaration is opened). No
// part of a new declaration stays listed, an existing one keeps exactly its earlier lines, as it was
// before the import, with its summaries rebuilt or marked out of date, the user is told, forced
// writes are on, and the same import run again gives what an uninterrupted one gives.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QScopeGuard>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ComandoImportacao.h"
#include "ImportacaoTeste.h"
#include "LogsCheios.h"
#include "OutroUsuario.h"
#include "nucleo/ImportacaoCortada.h"
#include "PastasInutilizaveis.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Servicos.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace importacao_interrompida_testes {

namespace {

using namespace importacao_teste;

// The child commits every 501 groups (TOLV_LIMITE_OBJETOS), so the file holds five commits of
// its pass; the moments below fall after the first, the second and the third.
constexpr int kLimiteObjetos = 500;
constexpr int kBeneficiarios = 3000;
// What the existing declaration holds before: the first lines of the same file, the same values.
constexpr int kExistentes = 450;

QString Centavos(int64_t n) { return QString::number(n); }
// Income of January is 1.00 (i + 1), tax withheld 0.10 (i + 1), over i < n.
QString SomaRendimento(int n) { return Centavos(int64_t(n) * (n + 1) / 2 * 100); }
QString SomaRetido(int n) { return Centavos(int64_t(n) * (n + 1) / 2 * 10); }

// A declaration file of `beneficiarios` lines, as the import reads it.
QByteArray Conteudo(int beneficiarios) {
  return ConteudoArquivo(Declaracao(Beneficiarios(beneficiarios)));
}

// The file every case imports, made once.
const QByteArray& ArquivoImportado() {
  static const QByteArray bytes = Conteudo(kBeneficiarios);
  return bytes;
}

// The declaration the existing cases start from, imported once per run as the wizard would,
// from a template with forced writes on.
void PreparaExistente(PastaProgramaTemp& pasta) {
  bd::Servicos::defineEscritaForcada(pasta.dados() + QStringLiteral("/TOLV2014PD.FDB"), true);
  ImportaNaPasta(pasta, QStringLiteral("existente.txt"), Conteudo(kExistentes));
}

enum class Fim { Kill, Term };

struct Caso {
  const char* nome;
  bool existente;
  const char* pausa;  // TOLV_PAUSA_IMPORTACAO
  Fim fim;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

enum class Usuario { Este, Outro };
using outro_usuario::CedePasta;
using outro_usuario::kOutroUsuario;
using outro_usuario::SemOutroUsuario;
using outro_usuario::TornaOutroUsuario;

// A program folder whose template has forced writes on, and the importing child.
class ComFilho : public ComImportacao {
 protected:
  void SetUp() override {
    ComImportacao::SetUp();
    // The declarations are made with forced writes, as the shipped template has them.
    bd::Servicos::defineEscritaForcada(m_pasta.dados() + QStringLiteral("/TOLV2014PD.FDB"), true);
  }

  QString ArquivoGrande() const { return m_pasta.caminho() + QStringLiteral("/grande.txt"); }
  // Run in the importing child before the command.
  std::function<void()> m_noFilho;

  // The importing child, stopped at its pause and ended there; its exit status and output.
  struct Filho {
    int status = -1;
    bool normal = false;
    QByteArray saida;
  };
  // `naPausa` runs while the child waits, before it is ended.
  Filho Interrompe(const char* pausa, Fim fim, const std::function<void()>& naPausa = {}) {
    TColecao::FechaConexoes();
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QString::fromLatin1(pausa));
    ambiente.insert(QStringLiteral("TOLV_LIMITE_OBJETOS"), QString::number(kLimiteObjetos));
    p.setProcessEnvironment(ambiente);
    if (m_noFilho) p.setChildProcessModifier(m_noFilho);
    p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoGrande(), m_pasta.caminho()});
    Filho f;
    if (!p.waitForStarted(5000)) {
      ADD_FAILURE() << "the child did not start";
      return f;
    }
    while (!f.saida.contains("pausa\n") && p.state() == QProcess::Running) {
      p.waitForReadyRead(200);
      f.saida += p.readAllStandardOutput();
    }
    EXPECT_TRUE(f.saida.contains("pausa\n")) << f.saida.toStdString() << p.readAllStandardError().toStdString();
    if (naPausa) naPausa();
    if (fim == Fim::Kill)
      p.kill();
    else
      ::kill(pid_t(p.processId()), SIGTERM);
    EXPECT_TRUE(p.waitForFinished(10000));
    f.saida += p.readAllStandardOutput() + p.readAllStandardError();
    f.normal = p.exitStatus() == QProcess::NormalExit;
    f.status = p.exitCode();
    return f;
  }

  int Declaracoes() { return Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")).toInt(); }
  QString Soma(const char* coluna) {
    return Valor(QStringLiteral("SELECT CAST(SUM(%1) * 100 AS BIGINT) FROM TOLV_ITENS").arg(QString::fromLatin1(coluna)));
  }
  // The summaries agree with the lines, or wait for their rebuild.
  void ConfereResumo() {
    if (Valor(QStringLiteral("SELECT COALESCE(MIN(OK), 0) FROM RESUMOS")) == u"0") return;
    EXPECT_EQ(Valor(QStringLiteral("SELECT TOT_BENEF FROM RESUMOS WHERE E_FONTE_DK = 1")).toInt(), Linhas());
  }
  // Opened as the program opens it: its forced writes are on afterwards.
  void ConfereAbertura() {
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(2);
    tolv.GetContribuinte().SetNiComErro(kCnpj);
    tolv.CarregaAnoCalendario(QStringLiteral("2013"));
    {
      TColecaoTolv indice;
      ASSERT_TRUE(indice.CarregaTolv(tolv));
    }
    TColecao::FechaConexoes();
    EXPECT_EQ(bd::Servicos::escritaForcadaNoCabecalho(m_pasta.dados() + u'/' + kBanco), std::optional<bool>(true));
  }
  // The whole file, as an uninterrupted import leaves it.
  void ConfereCompleta() {
    EXPECT_EQ(Declaracoes(), 1);
    EXPECT_EQ(Linhas(), kBeneficiarios);
    EXPECT_EQ(Soma("VL_RENDIME_JAN"), SomaRendimento(kBeneficiarios));
    EXPECT_EQ(Soma("VL_RETIDO_JAN"), SomaRetido(kBeneficiarios));
    EXPECT_EQ(Valor(QStringLiteral("SELECT MIN(OK) FROM RESUMOS")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT TOT_BENEF FROM RESUMOS WHERE E_FONTE_DK = 1")).toInt(), kBeneficiarios);
  }
};

class InterruptedImport : public ComFilho, public testing::WithParamInterface<Caso> {};

TEST_P(InterruptedImport, LeavesWhatWasThereOrTheWholeImport) {
  const Caso& c = GetParam();
  if (c.existente) {
    m_pasta.copiaPreparada(QStringLiteral("declaracao_existente"), PreparaExistente);
    ASSERT_TRUE(BancoExiste());
  }
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  const Filho filho = Interrompe(c.pausa, c.fim);
  if (c.fim == Fim::Term) {
    // Its own end: a message and a status that says so, never an abort.
    EXPECT_TRUE(filho.normal);
    EXPECT_EQ(filho.status, 1) << filho.saida.toStdString();
    // Told once, on either output.
    EXPECT_EQ(QString::fromUtf8(filho.saida).count(QStringLiteral("pedido de término")), 1) << filho.saida.toStdString();
    // The system's request is not the user's.
    EXPECT_FALSE(filho.saida.contains("cancelada pelo usuário")) << filho.saida.toStdString();
    // Undone as after a kill: what stands for the unfinished storing stays, let go, for the next
    // start or use to settle and tell.
    if (c.existente) {
      EXPECT_TRUE(ImportacaoInacabada::CopiaPendente(m_pasta.dados() + u'/' + kBanco));
      EXPECT_TRUE(filho.saida.contains(QStringLiteral("O que ela gravou será desfeito: a declaração voltará a ser como "
                                                      "era antes dela, com as linhas e o cabeçalho que tinha, na próxima "
                                                      "vez que for aberta")
                                           .toUtf8()))
          << filho.saida.toStdString();
      EXPECT_FALSE(filho.saida.contains("permanecem")) << filho.saida.toStdString();
      // Said once (the log's copy of the sentence aside).
      const QStringList ditas = QString::fromUtf8(filho.saida).split(u'\n').filter(QStringLiteral("será desfeito"));
      EXPECT_EQ(ditas.size() - ditas.filter(QRegularExpression(QStringLiteral("^Tolv 2014: "))).size(), 1)
          << filho.saida.toStdString();
    } else {
      EXPECT_TRUE(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")));
      EXPECT_FALSE(BancoExiste());
      EXPECT_EQ(Declaracoes(), 0);
    }
  }

  // The program starts again; a declaration that existed, stopped by the system, is opened instead.
  QString aviso;
  if (c.fim == Fim::Term && c.existente) {
    const ReposicaoInstalada reposicao;
    ASSERT_NO_FATAL_FAILURE(ConfereAbertura());
    aviso = reposicao.Avisos();
  } else {
    aviso = ImportacaoInacabada::Recupera();
  }
  TColecao::FechaConexoes();
  EXPECT_FALSE(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")));
  const bool completa = QByteArray(c.pausa) == "armazenado";
  if (!c.existente && !completa) {
    EXPECT_EQ(Declaracoes(), 0);
    EXPECT_FALSE(BancoExiste());
    EXPECT_TRUE(aviso.contains(QStringLiteral("11.444.777/0001-61, ano-calendário 2013, não terminou"))) << aviso.toStdString();
  } else {
    // Killed or ended by the system while it stored into a declaration that existed, the import
    // leaves it as it was before, and the next start or open says so.
    if (c.existente && !completa) {
      EXPECT_TRUE(aviso.contains(QStringLiteral("11.444.777/0001-61, ano-calendário 2013, não terminou")))
          << aviso.toStdString();
      EXPECT_EQ(Linhas(), kExistentes);
    } else {
      EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
    }
    EXPECT_EQ(Declaracoes(), 1);
    const int antes = c.existente ? kExistentes : 0;
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS WHERE E_NR_PF_PJ < '%1'").arg(100000000 + kExistentes))
                  .toInt(),
              completa ? kExistentes : antes);
    EXPECT_GE(Linhas(), antes);
    if (completa) {
      EXPECT_EQ(Linhas(), kBeneficiarios);
    }
    ConfereResumo();
    ASSERT_NO_FATAL_FAILURE(ConfereAbertura());
  }

  // The same import again: what an uninterrupted one gives.
  ASSERT_EQ(ImportaArquivo(ArquivoGrande()), TExecucaoImportacao::Fim::Concluido) << m_sessao->Execucao().Erro().toStdString();
  ConfereCompleta();
  EXPECT_EQ(bd::Servicos::escritaForcadaNoCabecalho(m_pasta.dados() + u'/' + kBanco), std::optional<bool>(true));
}

// Each moment is a suite of its own: a case runs a child process and two imports, and the
// moments need not wait for one another.
std::vector<Caso> NovaEExistente(const char* pausa, Fim fim) {
  return {Caso{"New", false, pausa, fim}, Caso{"Existing", true, pausa, fim}};
}
std::string NomeCaso(const testing::TestParamInfo<Caso>& i) { return i.param.nome; }

INSTANTIATE_TEST_SUITE_P(KilledAfterTheFirstBatch, InterruptedImport,
                         testing::ValuesIn(NovaEExistente("lote:1", Fim::Kill)), NomeCaso);
INSTANTIATE_TEST_SUITE_P(KilledInTheMiddle, InterruptedImport,
                         testing::ValuesIn(NovaEExistente("lote:1400", Fim::Kill)), NomeCaso);
INSTANTIATE_TEST_SUITE_P(KilledBeforeTheSummaries, InterruptedImport,
                         testing::ValuesIn(NovaEExistente("armazenado", Fim::Kill)), NomeCaso);
INSTANTIATE_TEST_SUITE_P(TerminatedInTheMiddle, InterruptedImport,
                         testing::ValuesIn(NovaEExistente("aviso:900", Fim::Term)), NomeCaso);

// No room on the disk for the copy an import keeps aside of a declaration that existed (a disk really
// full, a small file system of its own; where none can be made, a folder under the copy's working
// name, which refuses it the same way): the import stores with forced writes, and the system's
// request to end (a logout) stops it part way. The next start, and the next open of the declaration,
// tell that it was stopped with nothing to undo it and what the declaration holds: the file's header
// and its lines up to the last stored, of its total. The open removes that word, and a later one says
// nothing; the same import again completes the declaration.
class TerminatedWithNoRoomForItsCopy : public ComFilho {
 protected:
  void TearDown() override {
    if (m_montado) {
      TColecao::FechaConexoes();
      ::umount2(QFile::encodeName(m_pasta.dados()).constData(), MNT_DETACH);
    }
    ComFilho::TearDown();
  }
  // DADOS on a file system of its own with room for what it holds and half the declaration more;
  // false when this system cannot make one.
  bool EnchePasta() {
    TColecao::FechaConexoes();
    const QString dados = m_pasta.dados();
    const QString fora = m_pasta.caminho() + QStringLiteral("/DADOS.fora");
    if (!QDir().rename(dados, fora) || !QDir().mkdir(dados)) return false;
    qint64 ocupado = 0;
    QDirIterator it(fora, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) ocupado += QFileInfo(it.next()).size();
    const qint64 livre = QFileInfo(fora + u'/' + kBanco).size() / 2;
    const QByteArray opcoes = "size=" + QByteArray::number(ocupado + livre + 256 * 1024);
    if (::mount("tmpfs", QFile::encodeName(dados).constData(), "tmpfs", 0, opcoes.constData()) != 0) {
      QDir().rmdir(dados);
      QDir().rename(fora, dados);
      return false;
    }
    m_montado = true;
    QDirIterator copia(fora, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (copia.hasNext()) {
      const QString de = copia.next();
      const QString para = dados + de.mid(fora.size());
      if (QFileInfo(de).isDir()) {
        EXPECT_TRUE(QDir().mkpath(para));
      } else {
        EXPECT_TRUE(QFile::copy(de, para)) << para.toStdString();
      }
    }
    QDir(fora).removeRecursively();
    return true;
  }

  bool m_montado = false;
};

TEST_F(TerminatedWithNoRoomForItsCopy, IsToldAtTheNextStartAndOpenWithWhatTheDeclarationHolds) {
  m_pasta.copiaPreparada(QStringLiteral("declaracao_existente"), PreparaExistente);
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  if (!EnchePasta()) {
    ASSERT_TRUE(QDir().mkdir(ImportacaoInacabada::CaminhoCopia(banco) + QStringLiteral(".parcial")));
  }
  const Filho filho = Interrompe("lote:1", Fim::Term);
  EXPECT_EQ(filho.status, 1) << filho.saida.toStdString();
  EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco)) << filho.saida.toStdString();
  // A disk too full for the copy is told by a write that fails, if one does, and never twice.
  EXPECT_LE(QString::fromUtf8(filho.saida).count(QStringLiteral("não há espaço livre no disco")), 1)
      << filho.saida.toStdString();
  ASSERT_TRUE(QFileInfo::exists(ImportacaoInacabada::CaminhoSemCopia(banco))) << filho.saida.toStdString();

  // What the declaration holds: the lines before the import are the file's first ones.
  const int linhas = Linhas();
  ASSERT_GT(linhas, kExistentes);
  ASSERT_LT(linhas, kBeneficiarios);
  // The file's header, a code, then three records a beneficiary, and its trailer.
  const int total = 3 + 1 + 3 * kBeneficiarios + 1;
  const QLocale local(QLocale::Portuguese, QLocale::Brazil);
  const QString dito =
      QStringLiteral("A importação do arquivo %1 na declaração de 11.444.777/0001-61, ano-calendário 2013, foi "
                     "interrompida antes de terminar, e não havia uma cópia da declaração para desfazê-la: a declaração "
                     "ficou com o cabeçalho que o arquivo traz (nome, responsável e os demais dados da declaração) e as "
                     "linhas do arquivo até a linha %2 de %3. Importe o arquivo novamente para completá-la, ou restaure "
                     "uma cópia de segurança feita antes da importação.")
          .arg(ArquivoGrande(), local.toString(3 + 1 + 3 * linhas), local.toString(total));

  // The program starts: told, and told again at the open, which takes the record away.
  const QString inicio = ImportacaoInacabada::Recupera();
  TColecao::FechaConexoes();
  EXPECT_EQ(inicio, dito);
  EXPECT_TRUE(QFileInfo::exists(ImportacaoInacabada::CaminhoSemCopia(banco)));
  for (const bool primeira : {true, false}) {
    const ReposicaoInstalada reposicao;
    ASSERT_NO_FATAL_FAILURE(ConfereAbertura());
    EXPECT_EQ(reposicao.Avisos(), primeira ? dito : QString());
  }
  EXPECT_FALSE(QFileInfo::exists(ImportacaoInacabada::CaminhoSemCopia(banco)));
  EXPECT_TRUE(ImportacaoInacabada::Recupera().isEmpty());
  TColecao::FechaConexoes();
  EXPECT_EQ(Linhas(), linhas);
}

// The system's request to end while the command waits (as the program waits on a question, or in a
// long call of the engine) ends it within seconds at each of its pauses, as a request that comes
// while it works does: never a process left spinning in the engine as it lets the declaration go.
// The child has 10 s to end, far more than it needs.
struct CasoEspera {
  const char* nome;
  bool existente;
  const char* pausa;
  bool concluida;  // the storing was complete when the request came
};
void PrintTo(const CasoEspera& c, std::ostream* os) { *os << c.nome; }

const CasoEspera kEsperas[] = {
    {"NewAfterTheFirstBatch", false, "lote:1", false},
    {"ExistingAfterTheFirstBatch", true, "lote:1", false},
    {"ExistingAtTheHeadersCommit", true, "indice", false},
    {"ExistingBeforeTheSummaries", true, "armazenado", true},
};

class TerminatedWhileItWaits : public ComFilho, public testing::WithParamInterface<CasoEspera> {};

TEST_P(TerminatedWhileItWaits, EndsWithinSeconds) {
  const CasoEspera& c = GetParam();
  if (c.existente) m_pasta.copiaPreparada(QStringLiteral("declaracao_existente"), PreparaExistente);
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  const Filho filho = Interrompe(c.pausa, Fim::Term);
  const QString saida = QString::fromUtf8(filho.saida);
  EXPECT_TRUE(filho.normal);
  EXPECT_EQ(filho.status, 1) << saida.toStdString();
  if (c.concluida) {
    EXPECT_TRUE(saida.endsWith(QStringLiteral("importação concluída\n"))) << saida.toStdString();
  } else {
    EXPECT_EQ(saida.count(QStringLiteral("A importação foi interrompida por um pedido de término do sistema.")), 1)
        << saida.toStdString();
    EXPECT_TRUE(saida.endsWith(QStringLiteral("importação não concluída\n"))) << saida.toStdString();
  }
  // Undone as after a kill: a new declaration's mark, or an existing one's copy, stays for the next
  // start to settle and tell.
  EXPECT_EQ(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")), !c.existente && !c.concluida);
  EXPECT_EQ(ImportacaoInacabada::CopiaPendente(m_pasta.dados() + u'/' + kBanco), c.existente && !c.concluida);
  EXPECT_EQ(Declaracoes(), c.existente || c.concluida ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pauses, TerminatedWhileItWaits, testing::ValuesIn(kEsperas),
                         [](const auto& i) { return std::string(i.param.nome); });

// Killed while it stored a new declaration, then the same file imported again before the program
// started: by the command, which first does what the program does at its start, or by a run of a
// process that did not. Either import completes, and the program's next start keeps it whole.
class ImportedAgainAfterAKill : public ComFilho, public testing::WithParamInterface<bool> {};

TEST_P(ImportedAgainAfterAKill, TheNextStartKeepsTheWholeDeclaration) {
  const bool peloComando = GetParam();
  const QString chave = kCnpj + QStringLiteral("2013");
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  Interrompe("lote:1", Fim::Kill);
  ASSERT_TRUE(ImportacaoInacabada::Marcada(chave));
  ASSERT_TRUE(BancoExiste());
  if (peloComando) {
    QProcess p;
    p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoGrande(), m_pasta.caminho()});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QByteArray saida = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
    // The half-made declaration went first, and the user is told as at the program's start.
    EXPECT_TRUE(saida.contains("11.444.777/0001-61, ano-calendário 2013, não terminou")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("importação concluída")) << saida.toStdString();
  } else {
    ASSERT_EQ(ImportaArquivo(ArquivoGrande()), TExecucaoImportacao::Fim::Concluido)
        << m_sessao->Execucao().Erro().toStdString();
    TColecao::FechaConexoes();
  }
  EXPECT_FALSE(ImportacaoInacabada::Marcada(chave));

  // The program starts.
  const QString aviso = ImportacaoInacabada::Recupera();
  TColecao::FechaConexoes();
  EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
  ConfereCompleta();
}

// The program starting while another process imports a new declaration: its mark is of an import
// that is alive, and the declaration being made stays.
using ImportInAnotherProcess = ComFilho;

TEST_F(ImportInAnotherProcess, AStartOfTheProgramLeavesItAlone) {
  const QString chave = kCnpj + QStringLiteral("2013");
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  QString aviso;
  bool marcadaDurante = false;
  bool bancoDurante = false;
  mode_t modoMarca = 0;
  // The user's alone whatever the umask: no other user's start acts on it, and none may hold it or
  // write into it.
  m_noFilho = [] { ::umask(0); };
  Interrompe("lote:1", Fim::Kill, [&] {
    aviso = ImportacaoInacabada::Recupera();
    TColecao::FechaConexoes();
    marcadaDurante = ImportacaoInacabada::Marcada(chave);
    bancoDurante = BancoExiste();
    struct stat info {};
    if (::stat(QFile::encodeName(ImportacaoInacabada::CaminhoMarca(chave)).constData(), &info) == 0)
      modoMarca = info.st_mode & 0777;
  });
  EXPECT_TRUE(aviso.isEmpty()) << aviso.toStdString();
  EXPECT_TRUE(marcadaDurante);
  EXPECT_TRUE(bancoDurante);
  EXPECT_EQ(modoMarca, mode_t(0600));
  // Once that process is gone, its half-made declaration goes at the next start.
  EXPECT_FALSE(ImportacaoInacabada::Recupera().isEmpty());
  TColecao::FechaConexoes();
  EXPECT_FALSE(BancoExiste());
}

// The program starting in the folder while the import command stores: it learns that another
// process of the program uses the folder, not the engine's text about a lock.
TEST_F(ImportInAnotherProcess, AStartOfTheProgramIsToldThatAnotherProcessUsesTheFolder) {
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  QString mensagem;
  Interrompe("lote:1", Fim::Kill, [&] {
    mensagem = FalhaDe([] { TColecaoTolv indice; }).Mensagem();
    TColecao::FechaConexoes();
  });
  EXPECT_EQ(mensagem, QStringLiteral("O banco de dados ") + m_pasta.dados() +
                          QStringLiteral("/Tolv.FDB está aberto em outra cópia do programa ou numa importação, sua ou "
                                         "de outro usuário: feche-o lá, ou aguarde o fim da importação, e tente "
                                         "novamente."));
}

// Two commands in one folder at once: the second is told that another import uses the folder and
// touches nothing; the first, once it goes on, imports the whole file.
TEST_F(ImportInAnotherProcess, ASecondCommandIsToldAndTheFirstImportsTheWholeFile) {
  analise_teste::GravaArquivo(ArquivoGrande(), ArquivoImportado());
  TColecao::FechaConexoes();
  QProcess primeira;
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QStringLiteral("lote:1"));
  ambiente.insert(QStringLiteral("TOLV_LIMITE_OBJETOS"), QString::number(kLimiteObjetos));
  primeira.setProcessEnvironment(ambiente);
  primeira.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoGrande(), m_pasta.caminho()});
  ASSERT_TRUE(primeira.waitForStarted(5000));
  QByteArray saida;
  while (!saida.contains("pausa\n") && primeira.state() == QProcess::Running) {
    primeira.waitForReadyRead(200);
    saida += primeira.readAllStandardOutput();
  }
  ASSERT_TRUE(saida.contains("pausa\n")) << saida.toStdString() << primeira.readAllStandardError().toStdString();

  QProcess segunda;
  segunda.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoGrande(), m_pasta.caminho()});
  ASSERT_TRUE(segunda.waitForFinished(30000));
  const QString erro = QString::fromLocal8Bit(segunda.readAllStandardError());
  EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(segunda.exitCode(), 2) << erro.toStdString();
  EXPECT_EQ(erro, QStringLiteral("outra importação usa a pasta do programa %1\n").arg(m_pasta.caminho()));
  EXPECT_EQ(segunda.readAllStandardOutput(), QByteArray());

  primeira.write("segue\n");
  ASSERT_TRUE(primeira.waitForFinished(60000));
  saida += primeira.readAllStandardOutput() + primeira.readAllStandardError();
  EXPECT_EQ(primeira.exitCode(), 0) << saida.toStdString();
  EXPECT_TRUE(saida.contains("importação concluída")) << saida.toStdString();
  EXPECT_FALSE(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")));
  ConfereCompleta();
}

INSTANTIATE_TEST_SUITE_P(Runs, ImportedAgainAfterAKill, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "ByTheCommand" : "InAnotherRun"; });

// The command answers what keeps it from starting with a message and status 2.
class ImportCommand : public ComImportacao {
 protected:
  using Resultado = ResultadoComando;
  // `noFilho` runs in the child before the command.
  Resultado Roda(const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment(),
                 const std::function<void()>& noFilho = {}) {
    return RodaComandoImportacao(Arquivo(), m_pasta.caminho(), ambiente, noFilho);
  }
  // The command with the umask given, as this user or as another one, who then owns the program
  // folder and all in it but `alheio`, and has an engine lock folder of its own.
  Resultado Roda(Usuario usuario, mode_t mascara, const QString& alheio = {}) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (usuario == Usuario::Outro) {
      outro_usuario::AmbienteDoOutro(ambiente, m_pasta.caminho());
      EXPECT_TRUE(CedePasta(m_pasta.caminho(), alheio));
    }
    return Roda(ambiente, [usuario, mascara] {
      ::umask(mascara);
      if (usuario == Usuario::Outro) TornaOutroUsuario();
    });
  }
  QString Trava() const { return m_pasta.dados() + QStringLiteral("/TEMP/importacao.lck"); }
};

TEST_F(ImportCommand, AnUnreadableIndexIsToldWithStatusTwo) {
  Escreve(Declaracao(Beneficiarios(3)));
  {
    QFile indice(m_pasta.dados() + QStringLiteral("/Tolv.FDB"));
    ASSERT_TRUE(indice.open(QIODevice::WriteOnly | QIODevice::Truncate));
    indice.write(QByteArray(8192, 'x'));
  }
  const Resultado r = Roda();
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(r.erro.trimmed().isEmpty());
  EXPECT_FALSE(r.erro.contains("terminate called"));
}

// The engine's words that a damaged database makes it say, and the program's when it meets them.
const char* const kDanoLido[] = {"consistency check", "Invalid argument", "incompatível", "não pôde ser excluída"};

// A new declaration cut by a power cut while it was stored, its database damaged: the command
// removes it at the first try without reading it, says so in Portuguese, and imports the file anew.
TEST_F(ImportCommand, RemovesADamagedHalfMadeDeclarationWithoutReadingIt) {
  Escreve(Declaracao(Beneficiarios(3)));
  ASSERT_EQ(Roda().status, 0);
  ASSERT_NO_FATAL_FAILURE(CortaImportacaoNova(kCnpj + QStringLiteral("2013")));
  Escreve(Declaracao(Beneficiarios(4)));
  const Resultado r = Roda();
  const QString tudo = r.saida + r.erro;
  EXPECT_EQ(r.status, 0) << tudo.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("A importação da declaração de 11.444.777/0001-61, ano-calendário 2013, "
                                              "não terminou. A declaração incompleta foi excluída")))
      << tudo.toStdString();
  for (const char* lido : kDanoLido) EXPECT_FALSE(tudo.contains(QString::fromUtf8(lido))) << tudo.toStdString();
  EXPECT_TRUE(r.saida.contains(QStringLiteral("importação concluída"))) << tudo.toStdString();
  EXPECT_FALSE(ImportacaoInacabada::Marcada(kCnpj + QStringLiteral("2013")));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("1"));
  EXPECT_EQ(Linhas(), 4);
}

TEST_F(ImportCommand, AnotherImportOfTheFolderIsToldWithStatusTwo) {
  Escreve(Declaracao(Beneficiarios(3)));
  // Held as a running command holds it: the kernel's lock on the open file.
  const int outra = ::open(QFile::encodeName(Trava()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(outra, 0);
  auto solta = qScopeGuard([outra] { ::close(outra); });
  ASSERT_EQ(::flock(outra, LOCK_EX | LOCK_NB), 0);
  const Resultado r = Roda();
  EXPECT_EQ(r.status, 2);
  EXPECT_TRUE(r.erro.contains("outra importação")) << r.erro.toStdString();
  EXPECT_FALSE(BancoExiste());
  // Once its holder lets go, the file it leaves keeps nobody out.
  solta.dismiss();
  ::close(outra);
  const Resultado depois = Roda();
  EXPECT_EQ(depois.status, 0) << depois.erro.toStdString() << depois.saida.toStdString();
  EXPECT_EQ(Linhas(), 3);
}

// A lock file that no running import holds keeps no import out, whatever is left in it: one that a
// crash or a full disk left empty, one whose bytes say nothing, one its owner left without
// permissions.
struct TravaDeixada {
  const char* nome;
  // Leaves the file; the reason to skip when this system cannot.
  QString (*prepara)(const QString& caminho);
  // Run by the file's owner other than root (who opens a file whatever its permissions).
  bool peloDono = false;
};
void PrintTo(const TravaDeixada& c, std::ostream* os) { *os << c.nome; }

QString DeixaTrava(const QString& caminho, const QByteArray& bytes) {
  QFile f(caminho);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  EXPECT_EQ(f.write(bytes), bytes.size());
  return {};
}

const TravaDeixada kTravasDeixadas[] = {
    {"Empty", [](const QString& caminho) { return DeixaTrava(caminho, {}); }},
    {"Garbage", [](const QString& caminho) { return DeixaTrava(caminho, QByteArray("\xff\x00\x01lixo\n\x1a", 9)); }},
    {"WithoutPermissions",
     [](const QString& caminho) {
       DeixaTrava(caminho, QByteArrayLiteral("1\nimporta_declaracao\n"));
       EXPECT_TRUE(QFile::setPermissions(caminho, {}));
       return QString();
     },
     true},
};

class LockLeftBehind : public ImportCommand, public testing::WithParamInterface<TravaDeixada> {};

TEST_P(LockLeftBehind, DoesNotKeepTheCommandOut) {
  Escreve(Declaracao(Beneficiarios(3)));
  ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/TEMP")));
  if (const QString pula = GetParam().prepara(Trava()); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const Resultado r = GetParam().peloDono && ::geteuid() == 0 ? Roda(Usuario::Outro, 022) : Roda();
  EXPECT_EQ(r.status, 0) << r.erro.toStdString() << r.saida.toStdString();
  EXPECT_TRUE(r.saida.contains("importação concluída")) << r.saida.toStdString();
  EXPECT_EQ(Linhas(), 3);
}

INSTANTIATE_TEST_SUITE_P(Files, LockLeftBehind, testing::ValuesIn(kTravasDeixadas),
                         [](const auto& i) { return std::string(i.param.nome); });

// The lock made by one user's command under a strict umask: another user's command is kept out while
// an import holds it (told so, not that it cannot open it), and takes it once it is let go.
TEST_F(ImportCommand, ALockMadeUnderAStrictUmaskIsAnotherUsersToTake) {
  if (const QString pula = SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  Escreve(Declaracao(Beneficiarios(3)));
  const Resultado primeira = Roda(Usuario::Este, 077);
  ASSERT_EQ(primeira.status, 0) << primeira.erro.toStdString() << primeira.saida.toStdString();
  const int outra = ::open(QFile::encodeName(Trava()).constData(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(outra, 0);
  auto solta = qScopeGuard([outra] { ::close(outra); });
  ASSERT_EQ(::flock(outra, LOCK_EX | LOCK_NB), 0);
  const Resultado r = Roda(Usuario::Outro, 077, Trava());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.erro,
            QStringLiteral("outra importação usa a pasta do programa %1\n").arg(m_pasta.caminho()));
  solta.dismiss();
  ::close(outra);
  const Resultado depois = Roda(Usuario::Outro, 077, Trava());
  EXPECT_EQ(depois.status, 0) << depois.erro.toStdString() << depois.saida.toStdString();
  EXPECT_TRUE(depois.saida.contains("importação concluída")) << depois.saida.toStdString();
  EXPECT_EQ(Linhas(), 3);
  EXPECT_EQ(QFileInfo(Trava()).ownerId(), 0u);
}

// A lock that another user left unreadable (made before its permissions were every user's, or with
// them taken away): whether an import holds it cannot be known, so it stays as it is, and the
// command says what the file is, why it cannot open it and what to do, and touches nothing.
TEST_F(ImportCommand, ALockAnotherUserLeftUnreadableIsToldWithWhatToDo) {
  if (const QString pula = SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  Escreve(Declaracao(Beneficiarios(3)));
  ASSERT_TRUE(QDir().mkpath(m_pasta.dados() + QStringLiteral("/TEMP")));
  DeixaTrava(Trava(), QByteArrayLiteral("1\n"));
  ASSERT_TRUE(QFile::setPermissions(Trava(), QFile::ReadOwner | QFile::WriteOwner));
  const Resultado r = Roda(Usuario::Outro, 022, Trava());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.erro,
            QStringLiteral("não foi possível abrir %1, o arquivo que impede duas importações ao mesmo tempo na "
                           "pasta do programa: o usuário não tem permissão de acesso ao arquivo ou à pasta (o arquivo "
                           "pertence ao usuário root). Nenhuma importação pode começar nesta pasta enquanto ele não "
                           "puder ser aberto: peça ao dono do arquivo ou a um administrador que o exclua, quando "
                           "nenhuma importação estiver em andamento, e tente novamente.\n")
                .arg(Trava()));
  EXPECT_TRUE(r.saida.isEmpty());
  EXPECT_FALSE(BancoExiste());
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Trava()).constData(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
}

// The mark of an import of a declaration that another user left, unreadable: no import of the user's
// left it, so the start names its owner and what to do and deletes nothing, and the import into the
// declaration goes on as without it; the mark stays as it was.
TEST_F(ImportCommand, AMarkAnotherUserLeftKeepsNothingFromItsDeclaration) {
  if (const QString pula = SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  Escreve(Declaracao(Beneficiarios(3)));
  const Resultado primeira = Roda();
  ASSERT_EQ(primeira.status, 0) << primeira.erro.toStdString() << primeira.saida.toStdString();
  const QString marca = ImportacaoInacabada::CaminhoMarca(kCnpj + QStringLiteral("2013"));
  DeixaTrava(marca, Cp1252::codifica(kCnpj) + "2013\n");
  ASSERT_TRUE(QFile::setPermissions(marca, QFile::ReadOwner | QFile::WriteOwner));
  Escreve(Declaracao(Beneficiarios(4)));
  const Resultado r = Roda(Usuario::Outro, 022, marca);
  const QString saida = r.saida + r.erro;
  EXPECT_EQ(r.status, 0) << saida.toStdString();
  EXPECT_EQ(saida.count(QStringLiteral("O arquivo %1 pertence ao usuário root, não a você: tem o nome da marca de uma "
                                       "importação da declaração de 11.444.777/0001-61, ano-calendário 2013, mas "
                                       "nenhuma importação sua o deixou, e o programa o deixa como está, sem usá-lo. Se "
                                       "nenhuma importação desse usuário estiver em andamento, peça a ele ou a um "
                                       "administrador que exclua o arquivo.")
                               .arg(marca)),
            1)
      << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("importação concluída"))) << saida.toStdString();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(marca).constData(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLVS"), QStringLiteral("Tolv.FDB")), QStringLiteral("1"));
  EXPECT_EQ(Linhas(), 4);
}

// The folder of the run's files unusable is told as such, naming what could not be made, never as
// another import.
class UnusableTempFolder : public ImportCommand,
                           public testing::WithParamInterface<pastas_inutilizaveis::Caso> {};

TEST_P(UnusableTempFolder, IsToldAsSuch) {
  Escreve(Declaracao(Beneficiarios(3)));
  const QString temporaria = m_pasta.dados() + QStringLiteral("/TEMP");
  // Only the link goes, whatever happens below.
  const auto desfaz = qScopeGuard([&] { pastas_inutilizaveis::Desfaz(temporaria); });
  if (const QString pula = GetParam().prepara(temporaria); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const Resultado r = Roda();
  const QString erro = r.erro;
  EXPECT_EQ(r.status, 2);
  EXPECT_FALSE(erro.contains(QStringLiteral("outra importação"))) << erro.toStdString();
  EXPECT_TRUE(erro.contains(pastas_inutilizaveis::Texto(GetParam().comando, temporaria))) << erro.toStdString();
  EXPECT_FALSE(BancoExiste());
}

INSTANTIATE_TEST_SUITE_P(Folders, UnusableTempFolder, testing::ValuesIn(pastas_inutilizaveis::kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// A findings log the disk does not take whole (the wizard's cases): the run fails with status 1 and
// says once which file and why, in Portuguese; nothing is imported.
class CommandLogOnAFullDisk : public ImportCommand, public testing::WithParamInterface<logs_cheios::Caso> {};

TEST_P(CommandLogOnAFullDisk, IsToldWithTheSystemsReason) {
  const logs_cheios::Caso& c = GetParam();
  Escreve(logs_cheios::Declaracao(c));
  const QString log = m_pasta.dados() + QStringLiteral("/TEMP/dec.log");
  const auto desfaz = qScopeGuard([&] { logs_cheios::Desfaz(log); });
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TOLV_ESPACO_LOG"), QString::number(c.espaco));
  const Resultado r = Roda(ambiente);
  // What the run tells on its way goes to the process's log as well, on stderr.
  const QString saida = r.saida;
  EXPECT_EQ(r.status, 1) << saida.toStdString() << r.erro.toStdString();
  EXPECT_EQ(saida.count(logs_cheios::Falha(log)), 1) << saida.toStdString();
  EXPECT_TRUE(saida.contains(logs_cheios::FalhaDaExecucao(c, log))) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QStringLiteral("importação não concluída"))) << saida.toStdString();
  EXPECT_FALSE(BancoExiste());
}

INSTANTIATE_TEST_SUITE_P(Disks, CommandLogOnAFullDisk, testing::ValuesIn(logs_cheios::kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace importacao_interrompida_testes
