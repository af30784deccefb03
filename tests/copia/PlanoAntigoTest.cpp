// The plan an earlier version of the program wrote beside the data (DADOS/Restauracao.pendente), a
// name any user of a shared install may make. Another user's is never followed, never stands in the
// way of a restore, and is told with its owner and what to do; the user's own, which no one else may
// change and whose files lie in a folder of the user's alone, completes the restore it was left by;
// any other of the user's is set aside and said so.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/RestauracaoCopia.h"
#include "copia/gui/AvisoTrabalhosInterrompidos.h"
#include "plataforma/sistema/Confianca.h"
#include "suporte/LimiteTempo.h"
#include "validador/OutroUsuario.h"

// Its own scope: the test programs are built several files to a unit.
namespace plano_antigo_testes {

namespace {

using namespace copia_teste;
using outro_usuario::kOutroUsuario;

const QString kPlano = QStringLiteral("Restauracao.pendente");
// A declaration the index does not list, and a folder of an extraction the plan names.
const QString kAlheio = Banco(QStringLiteral("11222333000181"));
const QString kExtracao = QStringLiteral(".restauracao-abc123");

bool Cede(const QString& caminho) {
  return ::lchown(QFile::encodeName(caminho).constData(), kOutroUsuario, kOutroUsuario) == 0;
}

class OldPlan;

// What happens to the plan.
enum class Fim {
  NaoSeguido,  // another user's: followed in nothing, left as it is, told with its owner
  Concluido,   // the user's own: the restore it was left by completed, and told
  PostoDeLado, // the user's own that cannot be followed: set aside under another name, and told
  Fica,        // the same, whose other name is taken: it stays, and is said to stay
};

struct Caso {
  const char* nome;
  // Plants the plan and what it names; answers the reason to expect after "não foi seguido: ".
  std::function<QString(OldPlan&)> planta;
  Fim fim;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class OldPlan : public BaseCopia, public testing::WithParamInterface<Caso> {
 public:
  using BaseCopia::m_pasta;

  // The plan, made with these lines, its mode and owner.
  void Plano(const QByteArray& texto, mode_t modo, bool deOutro) {
    QFile f(Dados(kPlano));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(texto), texto.size());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(Dados(kPlano)).constData(), modo), 0);
    if (deOutro) {
      ASSERT_TRUE(Cede(Dados(kPlano)));
    }
  }
  // A folder of an extraction in TEMP, the user's alone or another user's, holding a database.
  void Extracao(const QString& banco, bool deOutro) {
    const QString pasta = Temp() + u'/' + kExtracao;
    ASSERT_EQ(::mkdir(QFile::encodeName(pasta).constData(), 0700), 0);
    ASSERT_TRUE(QFile::copy(m_guardado, pasta + u'/' + banco));
    if (deOutro) {
      ASSERT_TRUE(Cede(pasta));
      ASSERT_TRUE(Cede(pasta + u'/' + banco));
    }
  }
  // A declaration of the user's that nobody else may reach: its file 0600 in a folder 0700 outside
  // the program's.
  QString Privada() const { return m_privada.path() + QStringLiteral("/declaracao.FDB"); }

  QString m_guardado;  // the person's database as SetUp made it, kept aside

 protected:
  void SetUp() override {
    BaseCopia::SetUp();
    if (const QString pula = outro_usuario::SemOutroUsuario(); !pula.isEmpty()) GTEST_SKIP() << pula.toStdString();
    // A shared install: every user may make names in the data folder and its TEMP, the sticky bit
    // keeping each off the others'.
    for (const QString& pasta : {Dados(), Temp()}) ASSERT_EQ(::chmod(QFile::encodeName(pasta).constData(), 03777), 0);
    m_guardado = m_pasta.caminho() + QStringLiteral("/pessoa.FDB");
    ASSERT_TRUE(QFile::copy(Dados(Banco(kPessoa)), m_guardado));
    ASSERT_TRUE(QFile::copy(Dados(Banco(kEmpresa)), Privada()));
    ASSERT_EQ(::chmod(QFile::encodeName(Privada()).constData(), 0600), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(m_privada.path()).constData(), 0700), 0);
  }

  QTemporaryDir m_privada{PastaProgramaTemp::modeloPastaTemporaria()};
};

TEST_P(OldPlan, IsFollowedOnlyWhenTheUsersOwnAndNeverStandsInTheWay) {
  const LimiteTempo limite(std::chrono::seconds(14));
  const Caso& c = GetParam();
  const QString arquivo = CopiaPessoaInicial(QStringLiteral("pessoa.dbk"));
  const QString motivo = c.planta(*this);
  if (HasFatalFailure()) return;
  const QString empresa = QStringLiteral("SELECT ARQUIVO || '|' || NM_NM_EMPR || '|' || TOLV_DK FROM TOLVS WHERE NR_PF_PJ = '114447770001'");
  const QString pessoa = QStringLiteral("SELECT ARQUIVO || '|' || NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '123456789'");
  const QString linhaEmpresa = LeIndice(empresa);
  const auto programa = Arvore(m_pasta.caminho());
  const auto privada = Arvore(m_privada.path());
  const QString plano = Dados(kPlano);

  AvisaTrabalhosInterrompidos();
  TColecao::FechaConexoes();
  // Seen before anything here attaches a database again.
  const auto depois = Arvore(m_pasta.caminho());

  ASSERT_EQ(m_caixa.chamadas().size(), 1u);
  const QString texto = m_caixa.ultima().texto;
  const QString dono = Confianca::NomeUsuario(kOutroUsuario);
  // The user's declaration whole: the same file, its owner, its bytes and its index row.
  EXPECT_EQ(depois.value(QStringLiteral("/DADOS/") + Banco(kEmpresa)), programa.value(QStringLiteral("/DADOS/") + Banco(kEmpresa)));
  EXPECT_EQ(LeIndice(empresa), linhaEmpresa);
  // Nothing outside the program folder changed, nor any name the plan led to.
  EXPECT_EQ(Arvore(m_privada.path()), privada);
  EXPECT_EQ(LeIndice(QStringLiteral("SELECT COUNT(*) FROM TOLVS WHERE ARQUIVO = '") + kAlheio + u'\''), QStringLiteral("0"));
  EXPECT_FALSE(texto.contains(QStringLiteral("restaurada"))) << texto.toStdString();
  switch (c.fim) {
    case Fim::NaoSeguido:
      EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Aviso"));
      EXPECT_EQ(texto, QStringLiteral("O arquivo %1, plano de uma restauração de cópia de segurança interrompida, pertence "
                                      "ao usuário %2 e não foi seguido: só esse usuário pode concluir a restauração, "
                                      "iniciando o programa. Se ela não for mais necessária, peça ao usuário %2 ou ao "
                                      "administrador do computador que exclua o arquivo.")
                           .arg(plano, dono));
      // Left as it was, and everything with it.
      EXPECT_EQ(depois, programa);
      break;
    case Fim::Concluido:
      EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Informação"));
      EXPECT_EQ(texto, QStringLiteral("A restauração de cópia de segurança que havia sido interrompida foi concluída."));
      EXPECT_FALSE(QFileInfo::exists(plano));
      EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
      EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), RetratoInicial().value(Banco(kPessoa)));
      EXPECT_EQ(LeIndice(pessoa), Banco(kPessoa) + QStringLiteral("|FULANO DE TAL"));
      break;
    case Fim::PostoDeLado: {
      EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Aviso"));
      EXPECT_EQ(texto, QStringLiteral("O plano de uma restauração de cópia de segurança interrompida, %1, não foi seguido: "
                                      "%2. Ele foi guardado em %1.recusado.")
                           .arg(plano, motivo));
      EXPECT_FALSE(QFileInfo::exists(plano));
      // Only the name changed.
      auto mudou = depois;
      const QString antes = programa.value(QStringLiteral("/DADOS/") + kPlano);
      EXPECT_EQ(mudou.take(QStringLiteral("/DADOS/") + kPlano + QStringLiteral(".recusado")), antes);
      auto esperado = programa;
      esperado.remove(QStringLiteral("/DADOS/") + kPlano);
      mudou.remove(QStringLiteral("/DADOS"));
      esperado.remove(QStringLiteral("/DADOS"));
      EXPECT_EQ(mudou, esperado);
      break;
    }
    case Fim::Fica:
      EXPECT_EQ(m_caixa.ultima().titulo, QStringLiteral("Aviso"));
      EXPECT_EQ(texto, QStringLiteral("O plano de uma restauração de cópia de segurança interrompida, %1, não foi seguido: "
                                      "%2. Ele continua com esse nome, pois não pôde ser guardado com outro: o arquivo "
                                      "%1.recusado pertence ao usuário %3. Peça ao usuário %3 ou ao administrador do "
                                      "computador que exclua esse arquivo, ou exclua o plano, se a restauração não for "
                                      "mais necessária.")
                           .arg(plano, motivo, dono));
      EXPECT_EQ(depois, programa);
      break;
  }

  // Nothing is in the way of the next restore, which completes as if there had been no plan.
  m_caixa.limpa();
  m_pasta.roda(Banco(kPessoa), QStringLiteral("DELETE FROM BENEFICIARIOS"));
  TColecao::FechaConexoes();
  RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Declaracao);
  const RestauracaoCopia::Resultado extraida = restauracao.Extrai(arquivo, {});
  ASSERT_TRUE(extraida.ok) << extraida.mensagem.toStdString();
  const RestauracaoCopia::Resultado r = restauracao.RestauraDeclaracao();
  TColecao::FechaConexoes();
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), RetratoInicial().value(Banco(kPessoa)));
  EXPECT_EQ(LeIndice(empresa), linhaEmpresa);
  EXPECT_EQ(QFileInfo::exists(plano), c.fim == Fim::NaoSeguido || c.fim == Fim::Fica);
  EXPECT_TRUE(m_caixa.chamadas().empty());
}

const QByteArray kCabecalho = "TOLV2014 RESTAURACAO 1\r\n";

const Caso kCasos[] = {
    // Another user's plan that deletes the user's declaration.
    {"AnotherUsersDelete",
     [](OldPlan& t) {
       t.Plano(kCabecalho + "APAGA|" + Banco(kEmpresa).toLatin1() + "\r\n", 0644, true);
       return QString();
     },
     Fim::NaoSeguido},
    // ... that puts their own database, in a folder of theirs, in place of the user's declaration.
    {"AnotherUsersMove",
     [](OldPlan& t) {
       t.Extracao(kAlheio, true);
       t.Plano(kCabecalho + "PASTA|" + kExtracao.toLatin1() + "\r\nMOVE|" + kAlheio.toLatin1() + '|' +
                   Banco(kEmpresa).toLatin1() + "\r\n",
               0644, true);
       return QString();
     },
     Fim::NaoSeguido},
    // ... that lists in the shared index a private declaration of the user's, through a link.
    {"AnotherUsersRegister",
     [](OldPlan& t) {
       const QString link = t.m_pasta.dados() + u'/' + kAlheio;
       EXPECT_EQ(::symlink(QFile::encodeName(t.Privada()).constData(), QFile::encodeName(link).constData()), 0);
       EXPECT_TRUE(Cede(link));
       t.Plano(kCabecalho + "REGISTRA|" + kAlheio.toLatin1() + "\r\n", 0644, true);
       return QString();
     },
     Fim::NaoSeguido},
    // ... that no program could read.
    {"AnotherUsersUnreadable",
     [](OldPlan& t) {
       t.Plano(QByteArray("\0\377 não é um plano\r\n", 21), 0644, true);
       return QString();
     },
     Fim::NaoSeguido},
    // The user's own, left by the last version when a restore of the person's declaration was cut
    // short after its database was deleted.
    {"UsersOwnFromTheLastVersion",
     [](OldPlan& t) {
       t.Extracao(Banco(kPessoa), false);
       EXPECT_TRUE(QFile::remove(t.m_pasta.dados() + u'/' + Banco(kPessoa)));
       t.m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'"));
       t.Plano(kCabecalho + "PASTA|" + kExtracao.toLatin1() + "\r\nMOVE|" + Banco(kPessoa).toLatin1() + '|' +
                   Banco(kPessoa).toLatin1() + "\r\nREGISTRA|" + Banco(kPessoa).toLatin1() + "\r\n",
               0600, false);
       return QString();
     },
     Fim::Concluido},
    // The user's own, but others may write into it.
    {"UsersOwnThatOthersMayChange",
     [](OldPlan& t) {
       t.Plano(kCabecalho + "APAGA|" + Banco(kEmpresa).toLatin1() + "\r\n", 0666, false);
       return QStringLiteral("outros usuários podem alterá-lo");
     },
     Fim::PostoDeLado},
    // The user's own, naming a folder of another user's as the one its files lie in.
    {"UsersOwnWithAnotherUsersFolder",
     [](OldPlan& t) {
       t.Extracao(kAlheio, true);
       t.Plano(kCabecalho + "PASTA|" + kExtracao.toLatin1() + "\r\nMOVE|" + kAlheio.toLatin1() + '|' +
                   Banco(kEmpresa).toLatin1() + "\r\n",
               0600, false);
       return QStringLiteral("a pasta %1/%2 dos arquivos extraídos pertence ao usuário %3")
           .arg(t.m_pasta.dados() + QStringLiteral("/TEMP"), kExtracao, Confianca::NomeUsuario(kOutroUsuario));
     },
     Fim::PostoDeLado},
    // The user's own that no program could read, where another user's file holds the name it would
    // be set aside under.
    {"UsersOwnThatCannotBeSetAside",
     [](OldPlan& t) {
       const QString recusado = t.m_pasta.dados() + u'/' + kPlano + QStringLiteral(".recusado");
       QFile f(recusado);
       EXPECT_TRUE(f.open(QIODevice::WriteOnly));
       f.close();
       EXPECT_TRUE(Cede(recusado));
       t.Plano("TOLV2014 RESTAURACAO 9\r\n", 0600, false);
       return QStringLiteral("ele não é um plano deste programa");
     },
     Fim::Fica},
};

INSTANTIATE_TEST_SUITE_P(Plans, OldPlan, testing::ValuesIn(kCasos), [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace plano_antigo_testes
