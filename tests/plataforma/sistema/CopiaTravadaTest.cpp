#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/CopiaTravada.h"
#include "plataforma/sistema/Durabilidade.h"
#include "suporte/ArquivosPlantados.h"

// Its own scope: the test programs are built several files to a unit.
namespace copia_travada_testes {

namespace {

using arquivos_plantados::AlvoDoUsuario;
using arquivos_plantados::Tipo;
using Estado = CopiaTravada::Estado;

const QByteArray kOriginal = QByteArray("dados do original\n").repeated(5000);

class ComOriginal : public testing::Test {
 protected:
  void SetUp() override {
    QFile f(Original());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(kOriginal), kOriginal.size());
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(Original()).constData(), 0640), 0);
  }
  QString Original() const { return m_pasta.filePath(QStringLiteral("banco.fdb")); }
  QString Copia() const { return Original() + QStringLiteral(".copia"); }
  QString Parcial() const { return Copia() + QStringLiteral(".parcial"); }
  static QByteArray Conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir m_pasta;
};

// The copy is the original whole, with its permissions; it is held before it takes its name (so a
// look meanwhile finds it held) and for as long as its object keeps it; let go, the copy stays,
// nobody's.
using CopiaTravadaFeita = ComOriginal;

TEST_F(CopiaTravadaFeita, IsWholeHeldBeforeItIsNamedAndKeepsThePermissions) {
  std::optional<Estado> aoSincronizar;
  Durabilidade::DefineObservador([&](Durabilidade::Evento e, const QString& caminho) {
    if (e == Durabilidade::Evento::ArquivoSincronizado && caminho == Parcial()) aoSincronizar = CopiaTravada::Consulta(Parcial());
  });
  CopiaTravada copia;
  const CopiaTravada::Resultado r = copia.Faz(Original(), Copia(), Parcial());
  Durabilidade::DefineObservador({});
  ASSERT_EQ(r, CopiaTravada::Resultado::Feita) << copia.Motivo().toStdString();
  EXPECT_EQ(aoSincronizar, std::optional<Estado>(Estado::Ocupada));
  EXPECT_EQ(Conteudo(Copia()), kOriginal);
  EXPECT_FALSE(QFileInfo::exists(Parcial()));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Copia()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(CopiaTravada::Consulta(Copia()), Estado::Ocupada);
  copia.Solta();
  EXPECT_EQ(CopiaTravada::Consulta(Copia()), Estado::Livre);
  EXPECT_EQ(Conteudo(Copia()), kOriginal);
}

// An original that cannot be read leaves nothing under either name.
TEST_F(CopiaTravadaFeita, ThatFailsLeavesNothing) {
  ASSERT_TRUE(QFile::remove(Original()));
  CopiaTravada copia;
  EXPECT_EQ(copia.Faz(Original(), Copia(), Parcial()), CopiaTravada::Resultado::Falhou);
  EXPECT_EQ(copia.FalhaEm(), CopiaTravada::Passo::Leitura);
  EXPECT_FALSE(copia.Motivo().isEmpty());
  EXPECT_FALSE(copia.Travada());
  EXPECT_FALSE(QFileInfo::exists(Copia()));
  EXPECT_FALSE(QFileInfo::exists(Parcial()));
}

// What stands under the working name: a copy cut short that nobody holds is replaced, one an open
// holds (its maker alive) keeps the copy from being made and is not touched; a link or another name
// of the user's file goes (never what it leads to), a pipe goes without being waited on, a folder
// stays and the copy is not made.
struct CasoParcial {
  const char* nome;
  std::optional<Tipo> plantado;  // none: a plain file left there
  bool travado;                  // the plain file's lock held by another open
  CopiaTravada::Resultado resultado;
};
void PrintTo(const CasoParcial& c, std::ostream* os) { *os << c.nome; }

class WorkingName : public ComOriginal, public testing::WithParamInterface<CasoParcial> {};

TEST_P(WorkingName, IsReplacedOnlyWhenNobodysAndNeverFollowed) {
  const CasoParcial& c = GetParam();
  const AlvoDoUsuario alvo(m_pasta.path());
  int dono = -1;
  if (c.plantado) {
    alvo.Planta(*c.plantado, Parcial());
  } else {
    QFile f(Parcial());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("metade de uma cópia");
    f.close();
    if (c.travado) {
      dono = ::open(QFile::encodeName(Parcial()).constData(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(dono, 0);
      ASSERT_EQ(::flock(dono, LOCK_EX | LOCK_NB), 0);
    }
  }
  CopiaTravada copia;
  EXPECT_EQ(copia.Faz(Original(), Copia(), Parcial()), c.resultado) << copia.Motivo().toStdString();
  if (dono >= 0) ::close(dono);
  alvo.ConfereIntacto();
  if (c.resultado == CopiaTravada::Resultado::Feita) {
    EXPECT_EQ(Conteudo(Copia()), kOriginal);
    EXPECT_FALSE(QFileInfo::exists(Parcial()));
  } else {
    EXPECT_FALSE(QFileInfo::exists(Copia()));
    if (c.plantado) {
      AlvoDoUsuario::ConfereNoLugar(*c.plantado, Parcial());
    } else {
      EXPECT_EQ(Conteudo(Parcial()), QByteArray("metade de uma cópia"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, WorkingName,
    testing::Values(CasoParcial{"NobodysCutShort", std::nullopt, false, CopiaTravada::Resultado::Feita},
                    CasoParcial{"HeldByItsMaker", std::nullopt, true, CopiaTravada::Resultado::Ocupada},
                    CasoParcial{"LinkToAFileOfTheUser", Tipo::LinkParaArquivo, false, CopiaTravada::Resultado::Feita},
                    CasoParcial{"DanglingLink", Tipo::LinkQuebrado, false, CopiaTravada::Resultado::Feita},
                    CasoParcial{"HardLinkToAFileOfTheUser", Tipo::LinkFisico, false, CopiaTravada::Resultado::Feita},
                    CasoParcial{"Fifo", Tipo::Canal, false, CopiaTravada::Resultado::Feita},
                    CasoParcial{"Folder", Tipo::Pasta, false, CopiaTravada::Resultado::Falhou}),
    [](const auto& i) { return std::string(i.param.nome); });

// A look at a name opens no link, waits on no pipe and tells what stands there.
TEST_F(ComOriginal, ALookTellsWhatStandsUnderTheNameWithoutFollowingIt) {
  const AlvoDoUsuario alvo(m_pasta.path());
  EXPECT_EQ(CopiaTravada::Consulta(Copia()), Estado::Ausente);
  EXPECT_EQ(CopiaTravada::Consulta(Original()), Estado::Livre);
  for (const Tipo tipo : {Tipo::LinkParaArquivo, Tipo::Canal, Tipo::LinkFisico, Tipo::Pasta}) {
    const QString nome = m_pasta.filePath(QStringLiteral("plantado%1").arg(int(tipo)));
    alvo.Planta(tipo, nome);
    QString motivo;
    EXPECT_EQ(CopiaTravada::Consulta(nome, &motivo), Estado::Recusada) << int(tipo);
    EXPECT_FALSE(motivo.isEmpty());
  }
  alvo.ConfereIntacto();
}

// Another user's file under the copy's name, or under its working name, is no copy of this user's:
// a look says whose it is, the copy is never made over it nor removes it; the copy made is the user's
// own until it goes back in the original's place, when it takes the original's owner (root alone may
// give a file away).
TEST_F(ComOriginal, AnotherUsersFileIsNoCopyAndTheCopyTakesTheOwnerOnlyAsItGoesBack) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  constexpr uid_t kOutro = 65534;
  QFile f(Parcial());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("de outro usuário");
  f.close();
  ASSERT_EQ(::chown(QFile::encodeName(Parcial()).constData(), kOutro, kOutro), 0);
  QString dono;
  EXPECT_EQ(CopiaTravada::Consulta(Parcial(), &dono), Estado::Alheia);
  EXPECT_FALSE(dono.isEmpty());
  CopiaTravada copia;
  EXPECT_EQ(copia.Faz(Original(), Copia(), Parcial()), CopiaTravada::Resultado::Falhou);
  EXPECT_EQ(Conteudo(Parcial()), QByteArray("de outro usuário"));
  EXPECT_FALSE(QFileInfo::exists(Copia()));
  ASSERT_TRUE(QFile::remove(Parcial()));

  ASSERT_EQ(::chown(QFile::encodeName(Original()).constData(), kOutro, kOutro), 0);
  ASSERT_EQ(copia.Faz(Original(), Copia(), Parcial()), CopiaTravada::Resultado::Feita);
  copia.Solta();
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Copia()).constData(), &info), 0);
  EXPECT_EQ(info.st_uid, ::geteuid());
  EXPECT_EQ(CopiaTravada::Consulta(Copia()), Estado::Livre);
  CopiaTravada::DaDonoDe(Copia(), Original());
  ASSERT_EQ(::stat(QFile::encodeName(Copia()).constData(), &info), 0);
  EXPECT_EQ(info.st_uid, kOutro);
  EXPECT_EQ(info.st_mode & 07777, mode_t(0640));
  EXPECT_EQ(CopiaTravada::Consulta(Copia()), Estado::Alheia);
}

}  // namespace

}  // namespace copia_travada_testes
