// What another user of a shared install may leave under the names of the program's databases (the
// index, the template, a declaration), through the program's start, Declaração > Nova, the open dialog
// and the adoption at the start; and the program folders others may write without the sticky bit,
// through the start. The engine attaches nothing planted, the user's files keep their bytes, mode and
// names, nothing waits on a pipe, and the user reads in Portuguese what stands there, whose it is and
// what to do.

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "EmpresaNaJanela.h"
#include "InicioFalso.h"
#include "JanelaNoIndice.h"
#include "interface/ProgramaTolv.h"
#include "interface/TFoAbreDeclaracao.h"
#include "logica/IndicePrincipal.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/gui/GuardaEventos.h"
#include "suporte/LimiteTempo.h"
#include "validador/ImportacaoTeste.h"
#include "validador/BancosPlantados.h"
#include "validador/OutroUsuario.h"

// Its own scope: the test programs are built several files to a unit.
namespace bancos_alheios_testes {

namespace {

using importacao_teste::kBanco;
using importacao_teste::kCnpj;
using outro_usuario::kOutroUsuario;
using namespace bancos_plantados;

constexpr std::chrono::seconds kLimite{60};

QByteArray Nativo(const QString& caminho) { return QFile::encodeName(caminho); }

// A private database of the user's outside the program folder (0600 in a 0700 folder), where a link
// planted in the program's folders may lead.
class BancoPrivado {
 public:
  explicit BancoPrivado(const QString& origem) {
    const QString pasta = m_dir.path() + QStringLiteral("/privada");
    EXPECT_EQ(::mkdir(Nativo(pasta).constData(), 0700), 0);
    m_caminho = pasta + QStringLiteral("/particular.FDB");
    EXPECT_TRUE(QFile::copy(origem, m_caminho));
    EXPECT_EQ(::chmod(Nativo(m_caminho).constData(), 0600), 0);
    m_antes = RetratoDe(m_caminho);
  }
  const QString& Caminho() const { return m_caminho; }
  // Never attached: an attachment writes the database's header.
  void ConfereIntacto() const { EXPECT_EQ(RetratoDe(m_caminho), m_antes); }

 private:
  QTemporaryDir m_dir{PastaProgramaTemp::modeloPastaTemporaria()};
  QString m_caminho;
  Retrato m_antes;
};


// The database under `nome` set aside as the user's private copy, and the planted thing in its place,
// made by the other user.
void Planta(Plantado tipo, const QString& nome, const BancoPrivado& privado) {
  ASSERT_TRUE(QFile::remove(nome)) << nome.toStdString();
  const QByteArray n = Nativo(nome);
  switch (tipo) {
    case Plantado::LinkParaPrivado: ASSERT_EQ(::symlink(Nativo(privado.Caminho()).constData(), n.constData()), 0); break;
    case Plantado::Canal: ASSERT_EQ(::mkfifo(n.constData(), 0666), 0); break;
    case Plantado::ArquivoDoOutro:
      ASSERT_TRUE(QFile::copy(privado.Caminho(), nome));
      ASSERT_EQ(::chmod(n.constData(), 0666), 0);
      break;
  }
  ASSERT_EQ(::lchown(n.constData(), kOutroUsuario, kOutroUsuario), 0);
}

class AnotherUsersDatabase : public testing::Test, protected ComJanelaNoIndice {
 protected:
  void SetUp() override {
    if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  }

  QString Dados(const QString& nome) const { return m_pasta.dados() + u'/' + nome; }
  QString Recusa(const QString& nome, const Caso& c) const {
    QString motivo = QString::fromUtf8(c.motivo);
    if (motivo.contains(QStringLiteral("%1"))) motivo = motivo.arg(m_pasta.dados());
    return QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(Dados(nome), motivo);
  }
  QString UltimaMensagem() const { return m_caixa.chamadas().empty() ? QString() : m_caixa.ultima().texto; }
  int Declaracoes() const {
    return m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT COUNT(*) FROM TOLVS")).toInt();
  }

  // The company declaration of 2013 in the index, with its database, every connection closed after.
  void CriaDeclaracao() {
    m_caixa.responde(ResultadoMensagem::Sim);
    ASSERT_TRUE(empresa_na_janela::CriaPelaNova(kCnpj));
    TColecao::FechaConexoes();
    m_caixa.limpa();
  }
};

// The index planted: the start ends as with an unusable index, saying what stands under its name,
// before anything is written into it or into what it leads to.
TEST_F(AnotherUsersDatabase, AsTheIndexEndsTheStartWithWhatStandsThere) {
  const QString indice = Dados(QStringLiteral("Tolv.FDB"));
  const BancoPrivado privado(indice);
  for (const Caso& c : kPlantados) {
    SCOPED_TRACE(c.nome);
    const LimiteTempo limite(kLimite);
    ASSERT_NO_FATAL_FAILURE(Planta(c.plantado, indice, privado));
    const Retrato plantado = RetratoDe(indice);
    m_caixa.limpa();
    const int fins = m_guarda.fins();
    {
      QTemporaryDir instancias;
      IndicePrincipal principal;
      principal.SetMostraAviso(ExibeAviso);
      ProgramaTolv::Opcoes opcoes;
      opcoes.pastaInstancia = instancias.path();
      opcoes.ambiente = &m_ambiente;
      opcoes.executaLaco = false;
      principal.Conecta(opcoes.passos);
      ProgramaTolv programa(std::move(opcoes));
      GuardaEventos::executa([&] { programa.executa(); });
      principal.FecharColecoes();
      TColecao::FechaConexoes();
    }
    EXPECT_EQ(m_guarda.fins(), fins + 1);
    EXPECT_EQ(UltimaMensagem(), Recusa(QStringLiteral("Tolv.FDB"), c));
    privado.ConfereIntacto();
    EXPECT_EQ(RetratoDe(indice), plantado);
  }
}

// The template planted: Declaração > Nova refuses before it copies anything, says why, and leaves
// nothing under the new declaration's name nor in the index.
TEST_F(AnotherUsersDatabase, AsTheTemplateMakesNoNewDeclaration) {
  const QString modelo = Dados(QStringLiteral("TOLV2014PD.FDB"));
  const BancoPrivado privado(modelo);
  for (const Caso& c : kPlantados) {
    SCOPED_TRACE(c.nome);
    const LimiteTempo limite(kLimite);
    ASSERT_NO_FATAL_FAILURE(Planta(c.plantado, modelo, privado));
    const auto antes = RetratoDaPasta(m_pasta.dados(), false);
    m_caixa.limpa();
    m_caixa.responde(ResultadoMensagem::Sim);
    EXPECT_FALSE(empresa_na_janela::CriaPelaNova(kCnpj));
    EXPECT_EQ(UltimaMensagem(), QStringLiteral("Não foi possível criar a declaração. Mensagem retornada: ") +
                                    Recusa(QStringLiteral("TOLV2014PD.FDB"), c));
    EXPECT_EQ(m_guarda.fins(), 0);
    TColecao::FechaConexoes();
    EXPECT_EQ(RetratoDaPasta(m_pasta.dados(), false), antes);
    EXPECT_EQ(Declaracoes(), 0);
    privado.ConfereIntacto();
  }
}

// A declaration another user planted or owns: the open dialog says whose it is and what to do, the
// program goes on, and neither it nor the private declaration a link leads to is attached.
TEST_F(AnotherUsersDatabase, AsADeclarationIsToldByTheOpenDialog) {
  ASSERT_NO_FATAL_FAILURE(CriaDeclaracao());
  const QString banco = Dados(kBanco);
  const BancoPrivado privado(banco);
  for (const Caso& c : kPlantados) {
    SCOPED_TRACE(c.nome);
    const LimiteTempo limite(kLimite);
    ASSERT_NO_FATAL_FAILURE(Planta(c.plantado, banco, privado));
    // Another user's declaration is theirs to write: the user may not.
    if (c.plantado == Plantado::ArquivoDoOutro) {
      ASSERT_EQ(::chmod(Nativo(banco).constData(), 0644), 0);
    }
    const Retrato plantado = RetratoDe(banco);
    TColecaoTolv indice;
    TErros erros;
    TTolv tolv;
    tolv.SetErros(&erros);
    {
      TFoAbreDeclaracao dialogo(tolv, indice, QStringLiteral("Abrir declaração"));
      ASSERT_TRUE(dialogo.Lista()->Abre());
      ASSERT_TRUE(dialogo.SelecionaDeclaracao(kCnpj, QStringLiteral("2013")));
      m_caixa.limpa();
      dialogo.OKBtnClick();
      EXPECT_NE(dialogo.result(), QDialog::Accepted);
    }
    tolv.LiberaItens();
    EXPECT_EQ(UltimaMensagem(),
              QStringLiteral("Não foi possível abrir a declaração. Mensagem retornada: ") + Recusa(kBanco, c));
    EXPECT_FALSE(UltimaMensagem().contains(QStringLiteral("Exclua o arquivo")));
    EXPECT_EQ(m_guarda.fins(), 0);
    EXPECT_FALSE(FalhasBanco::Alguma());
    TColecao::FechaConexoes();
    EXPECT_EQ(RetratoDe(banco), plantado);
    privado.ConfereIntacto();
  }
}

// Adoption at the start offers only the user's own plain files, naming each and its owner; a link
// to a private declaration and another user's declaration are told with their owner, and neither
// attached nor deleted, whatever the answers.
TEST_F(AnotherUsersDatabase, AdoptionOffersOnlyTheUsersOwnFiles) {
  const QString proprio = QStringLiteral("TOLV2014123456789092012.FDB");
  const QString link = QStringLiteral("TOLV2014114447770002422013.FDB");
  const QString alheio = QStringLiteral("TOLV2014114447770003232013.FDB");
  // Declarations as a restore or a copy leaves them: the user's own orphan, and a private one.
  const auto orfao = [this](const QString& arquivo, const char* tipo, const char* numero, const char* ano) {
    m_pasta.copiaBanco(QStringLiteral("TOLV2014PD.FDB"), arquivo);
    m_pasta.roda(arquivo, QStringLiteral("INSERT INTO TOLVS (IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR, "
                                         "IN_NATUREZADECLAR) VALUES ('%1', '%2', '%3', 'DECLARANTE ORFAO', %4)")
                              .arg(QString::fromLatin1(tipo), QString::fromLatin1(numero), QString::fromLatin1(ano),
                                   QString::fromLatin1(*tipo == '1' ? "9" : "0")));
  };
  orfao(proprio, "1", "123456789", "2012");
  orfao(QStringLiteral("particular"), "2", "114447770002", "2013");
  const BancoPrivado privado(Dados(QStringLiteral("particular")));
  ASSERT_TRUE(QFile::remove(Dados(QStringLiteral("particular"))));
  ASSERT_EQ(::symlink(Nativo(privado.Caminho()).constData(), Nativo(Dados(link)).constData()), 0);
  ASSERT_EQ(::lchown(Nativo(Dados(link)).constData(), kOutroUsuario, kOutroUsuario), 0);
  ASSERT_TRUE(QFile::copy(privado.Caminho(), Dados(alheio)));
  ASSERT_EQ(::chown(Nativo(Dados(alheio)).constData(), kOutroUsuario, kOutroUsuario), 0);
  const Retrato doOutro = RetratoDe(Dados(alheio));
  for (const int resposta : {ResultadoMensagem::Nao, ResultadoMensagem::Sim}) {
    SCOPED_TRACE(resposta);
    const LimiteTempo limite(kLimite);
    m_caixa.limpa();
    // What is not offered is told first; "Não" to the offer asks whether to delete, "Não" again.
    m_caixa.responde(ResultadoMensagem::Ok);
    m_caixa.responde(resposta);
    m_caixa.responde(ResultadoMensagem::Nao);
    m_principal.SetMostraAviso(ExibeAviso);
    ASSERT_TRUE(m_principal.IndiceVazio());
    m_principal.VerificaExistenciaBancos();
    ASSERT_GE(m_caixa.chamadas().size(), 2u);
    EXPECT_EQ(m_caixa.chamadas()[0].texto,
              QStringLiteral("Os arquivos a seguir, no diretório de trabalho, têm nome de banco de dados de declaração "
                             "mas não são arquivos comuns seus, de um só nome, e não foram abertos nem excluídos: %1 "
                             "(um link simbólico (atalho) criado pelo usuário nobody); %2 (um arquivo do usuário "
                             "nobody). Se algum deles é uma declaração sua, peça a um administrador que o confira e o "
                             "passe para o seu usuário.")
                  .arg(link, alheio));
    EXPECT_EQ(m_caixa.chamadas()[1].texto,
              QStringLiteral("Existe 1 arquivo de banco de dados de declaração no diretório de trabalho. Deseja que "
                             "essa declaração fique disponível para trabalho?\n\n%1, do usuário root")
                  .arg(proprio));
    const bool adotado = resposta == ResultadoMensagem::Sim;
    EXPECT_EQ(m_principal.IndiceVazio(), !adotado);
    m_principal.FecharColecoes();
    TColecao::FechaConexoes();
    EXPECT_TRUE(QFile::exists(Dados(proprio)));
    EXPECT_TRUE(QFileInfo(Dados(link)).isSymLink());
    EXPECT_EQ(RetratoDe(Dados(alheio)), doOutro);
    privado.ConfereIntacto();
  }
}

// The program folder's own folders where other users may write: one without the sticky bit keeps
// the program from starting (which folder, who may write it, what the administrator should do), and
// nothing is read or written there; with the bit it starts as always; the user's own gets the bit,
// told.
enum class Fim { Recusa, Trabalha, Protegida };
struct CasoPasta {
  const char* nome;
  const char* pasta;  // below the program folder; empty: the program folder itself
  mode_t modo;
  bool doOutro;  // the other user's (its group the other user's too), else the user's
  Fim fim;
};
void PrintTo(const CasoPasta& c, std::ostream* os) { *os << c.nome; }

class FolderOthersMayWrite : public testing::TestWithParam<CasoPasta> {
 protected:
  FolderOthersMayWrite() {
    QApplication::setQuitOnLastWindowClosed(false);
    ConfiguracoesTolv::GravaJahMostrou(true);
    FalhasBanco::Limpa();
  }
  PastaProgramaTemp m_pasta{true};
  QTemporaryDir m_instancias;
  CaixaMensagemFalsa m_caixa;
  AmbienteFalso m_ambiente;
  PassosContados m_contados;
};

TEST_P(FolderOthersMayWrite, IsRefusedUnlessSticky) {
  if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
  const CasoPasta& c = GetParam();
  const LimiteTempo limite(kLimite);
  const QString pasta = QString::fromUtf8(c.pasta).isEmpty() ? m_pasta.caminho()
                                                             : m_pasta.caminho() + u'/' + QString::fromUtf8(c.pasta);
  ASSERT_TRUE(QDir().mkpath(pasta));
  const QByteArray n = Nativo(pasta);
  if (c.doOutro) {
    ASSERT_EQ(::chown(n.constData(), kOutroUsuario, kOutroUsuario), 0);
  }
  ASSERT_EQ(::chmod(n.constData(), c.modo), 0);
  const auto antes = RetratoDaPasta(m_pasta.caminho());
  ProgramaTolv::Opcoes opcoes;
  opcoes.pastaInstancia = m_instancias.path();
  opcoes.ambiente = &m_ambiente;
  opcoes.passos = m_contados.passos;
  opcoes.executaLaco = false;
  int status = -1;
  {
    ProgramaTolv programa(std::move(opcoes));
    status = programa.executa();
    EXPECT_EQ(programa.janela() != nullptr, c.fim != Fim::Recusa);
  }
  struct stat depois {};
  ASSERT_EQ(::stat(n.constData(), &depois), 0);
  switch (c.fim) {
    case Fim::Recusa:
      EXPECT_EQ(status, 1);
      ASSERT_EQ(m_caixa.chamadas().size(), 1u);
      EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Erro"));
      EXPECT_EQ(m_caixa.ultima().texto,
                RecusaDaPasta(pasta, c.modo, QStringLiteral("nobody")));
      // Before the index, and nothing of the program's folders read into or written.
      EXPECT_EQ(m_contados.abreIndice, 0);
      EXPECT_EQ(RetratoDaPasta(m_pasta.caminho()), antes);
      EXPECT_EQ(depois.st_mode & 07777, c.modo);
      break;
    case Fim::Trabalha:
      EXPECT_EQ(status, 0);
      EXPECT_TRUE(m_caixa.chamadas().empty());
      EXPECT_EQ(m_contados.abreIndice, 1);
      EXPECT_EQ(depois.st_mode & 07777, c.modo);
      break;
    case Fim::Protegida:
      EXPECT_EQ(status, 0);
      ASSERT_EQ(m_caixa.chamadas().size(), 1u);
      EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Informação"));
      EXPECT_EQ(m_caixa.ultima().texto,
                PastaProtegida(pasta, c.modo));
      EXPECT_EQ(m_contados.abreIndice, 1);
      EXPECT_EQ(depois.st_mode & 07777, c.modo | S_ISVTX);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderOthersMayWrite,
    testing::Values(CasoPasta{"DataFolderGroupWritable", "DADOS", 02775, true, Fim::Recusa},
                    CasoPasta{"ProgramFolderGroupWritable", "", 02775, true, Fim::Recusa},
                    CasoPasta{"TemporaryFolderWorldWritable", "DADOS/TEMP", 0777, true, Fim::Recusa},
                    CasoPasta{"DataFolderGroupWritableSticky", "DADOS", 03775, true, Fim::Trabalha},
                    CasoPasta{"DataFolderWorldWritableSticky", "DADOS", 03777, true, Fim::Trabalha},
                    CasoPasta{"BackupFolderOnlyItsOwnerWrites", "CopSeg", 0755, true, Fim::Trabalha},
                    CasoPasta{"UsersOwnWorldWritableDataFolder", "DADOS", 0777, false, Fim::Protegida}),
    [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace bancos_alheios_testes
