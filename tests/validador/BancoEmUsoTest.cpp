// Two users' processes and one database: each has the engine's lock folder of its own, and the
// engine's exclusive lock on the file refuses the second one, in Portuguese, with nothing lost. And
// the import command does not start without a lock folder of the user's own.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "ComandoImportacao.h"
#include "ImportacaoTeste.h"
#include "OutroUsuario.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/Confianca.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace banco_em_uso_testes {

namespace {

using namespace importacao_teste;

constexpr const char* kAberto = "está aberto em outra cópia do programa ou numa importação, sua ou de outro usuário";
constexpr const char* kFaca = "feche-o lá, ou aguarde o fim da importação, e tente novamente.";

class DatabaseInUse : public ComImportacao {
 protected:
  QString Indice() const { return m_pasta.dados() + QStringLiteral("/Tolv.FDB"); }
  int Declaracoes() const { return m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT COUNT(*) FROM TOLVS")).toInt(); }
  // The import command as the other user, who owns the program folder and has a lock folder of
  // its own; `pausa` as TOLV_PAUSA_IMPORTACAO.
  void IniciaComoOutro(QProcess& p, const QString& pausa = {}) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    outro_usuario::AmbienteDoOutro(ambiente, m_pasta.caminho());
    ASSERT_TRUE(outro_usuario::CedePasta(m_pasta.caminho(), {}));
    if (!pausa.isEmpty()) ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), pausa);
    p.setProcessEnvironment(ambiente);
    p.setChildProcessModifier([] { outro_usuario::TornaOutroUsuario(); });
    p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {Arquivo(), m_pasta.caminho()});
    ASSERT_TRUE(p.waitForStarted(5000));
  }
};

// The other user's import holds the declarations at its pause: this user's attachment of the index
// is refused, naming the file and its owner; the import then ends whole.
TEST_F(DatabaseInUse, TheSecondUserIsRefusedInPortugueseAndTheFirstLosesNothing) {
  if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  Escreve(Declaracao(Beneficiarios(3)));
  TColecao::FechaConexoes();
  QProcess outro;
  ASSERT_NO_FATAL_FAILURE(IniciaComoOutro(outro, QStringLiteral("armazenado")));
  QByteArray saida;
  while (!saida.contains("pausa\n") && outro.state() == QProcess::Running) {
    outro.waitForReadyRead(200);
    saida += outro.readAllStandardOutput();
  }
  ASSERT_TRUE(saida.contains("pausa\n")) << saida.toStdString() << outro.readAllStandardError().toStdString();

  QString recusa;
  try {
    bd::Conexao conexao(Indice());
    conexao.conecta();
  } catch (const bd::ErroBanco& e) {
    recusa = e.mensagem();
  }
  EXPECT_EQ(recusa, QStringLiteral("O banco de dados %1 %2 (o arquivo pertence ao usuário %3): %4")
                        .arg(Indice(), QString::fromUtf8(kAberto), Confianca::NomeUsuario(outro_usuario::kOutroUsuario),
                             QString::fromUtf8(kFaca)));

  outro.write("segue\n");
  ASSERT_TRUE(outro.waitForFinished(60000));
  saida += outro.readAllStandardOutput();
  EXPECT_EQ(outro.exitCode(), 0) << saida.toStdString() << outro.readAllStandardError().toStdString();
  EXPECT_TRUE(saida.contains("importação concluída")) << saida.toStdString();
  EXPECT_EQ(Declaracoes(), 1);
  EXPECT_EQ(Linhas(), 3);
}

// This user holds the index: the other user's import command says so in Portuguese, ends with status
// 2, and changes nothing.
TEST_F(DatabaseInUse, TheOtherUsersCommandIsRefusedWhileThisUserHoldsTheIndex) {
  if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  Escreve(Declaracao(Beneficiarios(3)));
  TColecao::FechaConexoes();
  bd::Conexao conexao(Indice());
  conexao.conecta();
  QProcess outro;
  ASSERT_NO_FATAL_FAILURE(IniciaComoOutro(outro));
  ASSERT_TRUE(outro.waitForFinished(60000));
  const QString erro = QString::fromUtf8(outro.readAllStandardError());
  EXPECT_EQ(outro.exitCode(), 2) << erro.toStdString();
  EXPECT_EQ(erro, QStringLiteral("O banco de dados %1 %2: %3\n").arg(Indice(), QString::fromUtf8(kAberto), QString::fromUtf8(kFaca)));
  conexao.desconecta();
  EXPECT_EQ(Declaracoes(), 0);
  EXPECT_FALSE(BancoExiste());
}

// Without a folder of the user's own for the engine's lock files the command does not start, and
// says why and what to do.
TEST_F(DatabaseInUse, TheCommandDoesNotStartWithoutALockFolderOfTheUsersOwn) {
  Escreve(Declaracao(Beneficiarios(1)));
  QTemporaryDir aberta;
  ASSERT_EQ(::chmod(QFile::encodeName(aberta.path()).constData(), 0777), 0);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  for (const char* nome : {"FIREBIRD_LOCK", "XDG_RUNTIME_DIR"}) ambiente.remove(QString::fromLatin1(nome));
  ambiente.insert(QStringLiteral("HOME"), aberta.path());
  ambiente.insert(QStringLiteral("TMPDIR"), aberta.path());
  const ResultadoComando r = RodaComandoImportacao(Arquivo(), m_pasta.caminho(), ambiente);
  EXPECT_EQ(r.status, 2) << r.erro.toStdString();
  EXPECT_TRUE(r.erro.startsWith(QStringLiteral("O programa não pôde preparar uma pasta só sua para os arquivos de "
                                               "controle do banco de dados.")))
      << r.erro.toStdString();
  EXPECT_TRUE(r.erro.contains(QStringLiteral("A pasta %1 pode ser alterada por outros usuários.").arg(aberta.path())))
      << r.erro.toStdString();
  EXPECT_EQ(QDir(aberta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  EXPECT_FALSE(QFileInfo::exists(m_pasta.dados() + QStringLiteral("/TEMP/importacao.lck")));
  EXPECT_FALSE(BancoExiste());
}

}  // namespace

}  // namespace banco_em_uso_testes
