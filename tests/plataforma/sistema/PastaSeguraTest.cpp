#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ArquivoTexto.h"
#include "plataforma/sistema/ArquivoTrava.h"
#include "plataforma/sistema/Durabilidade.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"
#include "plataforma/sistema/PastaSegura.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/LimiteTempo.h"
#include "suporte/PastaProgramaTemp.h"
#include "suporte/QtGtest.h"

// Its own scope: the test programs are built several files to a unit.
namespace pasta_segura_testes {

namespace {

using arquivos_plantados::AlvoDoUsuario;
using arquivos_plantados::TipoPasta;
using namespace std::chrono_literals;

bool EhPasta(const QString& caminho) {
  struct stat info {};
  return ::lstat(QFile::encodeName(caminho).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Something another user planted where a folder of the program stands (DADOS/TEMP, the import's
// and the restore's), or on the way to one (DADOS/TEMP below a planted DADOS/TEMP): every act on a
// name below it is refused, or the folder made anew in place of a link where it may be; nothing
// is made, changed or removed where the planted thing leads, and nothing waits on a pipe.
class PlantedFolder : public testing::TestWithParam<arquivos_plantados::CasoPasta> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QDir(Temp()).removeRecursively());
    m_alvo.Planta(Plantado(), Temp());
  }
  QString Temp() const { return m_pasta.dados() + QStringLiteral("/TEMP"); }
  TipoPasta Plantado() const { return GetParam().tipo; }

  PastaProgramaTemp m_pasta;
  AlvoDoUsuario m_alvo{m_pasta.caminho()};
};

// Every act on a name in it, from each piece that names files there: refused with what stands
// there and what to do; nothing opened, made or synchronised through it.
TEST_P(PlantedFolder, NoActReachesWhatItLeadsTo) {
  const LimiteTempo limite(10s);
  const QString nome = Temp() + QStringLiteral("/importacao.lck");
  const PastaSegura pasta(Temp());
  ASSERT_FALSE(pasta.Aberta());
  EXPECT_TRUE(pasta.Situacao().recusado);
  EXPECT_TRUE(pasta.Situacao().remedio.endsWith(QStringLiteral("e tente novamente."))) << pasta.Situacao().remedio.toStdString();

  for (const auto criacao : {AberturaSegura::Criacao::Nunca, AberturaSegura::Criacao::SeFaltar})
    EXPECT_FALSE(AberturaSegura::Abre(nome, O_RDWR, criacao).aberto());
  const AberturaSegura::Abertura log = AberturaSegura::Recria(Temp() + QStringLiteral("/dec.log"));
  EXPECT_FALSE(log.aberto());
  EXPECT_EQ(log.Explicacao(), pasta.Situacao().Explicacao());
  EXPECT_FALSE(AberturaSegura::AbreLeitura(nome).aberto());
  QString erro;
  EXPECT_EQ(AberturaSegura::AbreProprio(nome, &erro), nullptr);
  EXPECT_EQ(erro, pasta.Situacao().Texto());
  ArquivoTexto proprio;
  EXPECT_FALSE(proprio.abreLeituraPropria(nome));
  EXPECT_EQ(proprio.erro(), erro);
  EXPECT_EQ(ArquivoTrava(nome).Trava(), ArquivoTrava::Resultado::Recusada);
  GravacaoSegura gravacao(nome);
  EXPECT_FALSE(gravacao.Abre());
  EXPECT_FALSE(Durabilidade::SincronizaArquivo(nome));
  EXPECT_FALSE(Durabilidade::SincronizaPasta(Temp()));
  EXPECT_FALSE(Durabilidade::RemoveMarca(nome));
  EXPECT_FALSE(PastaSegura::RemoveArquivo(Temp() + QStringLiteral("/guardado.txt")));
  EXPECT_FALSE(PastaSegura(m_pasta.dados() + QStringLiteral("/TEMP/SUB"), AberturaSegura::Criacao::SeFaltar).Aberta());

  AlvoDoUsuario::ConfereNoLugar(Plantado(), Temp());
  m_alvo.ConfereIntacto();
}

// Made where it may be: a link in its place goes (not what it leads to) and a folder of the
// program's own takes its place, said so; a file or a pipe stays, refused with what to do.
TEST_P(PlantedFolder, IsMadeAnewInPlaceOfALinkOrRefused) {
  const LimiteTempo limite(10s);
  const PastaSegura pasta(Temp(), AberturaSegura::Criacao::SeFaltar);
  if (Plantado() == TipoPasta::LinkParaPasta) {
    ASSERT_TRUE(pasta.Aberta()) << pasta.Situacao().Explicacao().toStdString();
    EXPECT_EQ(pasta.Situacao().substituido,
              QStringLiteral("No lugar da pasta %1 havia um link simbólico, que foi excluído para que a pasta fosse "
                             "criada de novo.")
                  .arg(Temp()));
    EXPECT_TRUE(EhPasta(Temp()));
    EXPECT_TRUE(pasta.Abre(QStringLiteral("dec.log"), O_WRONLY, AberturaSegura::Criacao::Sempre).aberto());
    EXPECT_TRUE(QFile::exists(Temp() + QStringLiteral("/dec.log")));
  } else {
    EXPECT_FALSE(pasta.Aberta());
    EXPECT_TRUE(pasta.Situacao().recusado);
    QString motivo;
    EXPECT_FALSE(PastaSegura::CriaPasta(Temp(), &motivo));
    EXPECT_EQ(motivo, pasta.Situacao().Texto());
    EXPECT_TRUE(motivo.endsWith(QStringLiteral("e tente novamente"))) << motivo.toStdString();
    AlvoDoUsuario::ConfereNoLugar(Plantado(), Temp());
  }
  // On the way to a folder asked for below it, even a link is refused: only the folder asked for
  // is the program's to make anew.
  if (Plantado() == TipoPasta::LinkParaPasta) {
    ASSERT_TRUE(QDir(Temp()).removeRecursively());
    m_alvo.Planta(Plantado(), Temp());
  }
  QString motivo;
  EXPECT_FALSE(PastaSegura::CriaPasta(Temp() + QStringLiteral("/ErroImp"), &motivo));
  EXPECT_TRUE(motivo.contains(Temp())) << motivo.toStdString();
  AlvoDoUsuario::ConfereNoLugar(Plantado(), Temp());
  m_alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Planted, PlantedFolder, testing::ValuesIn(arquivos_plantados::kCasosPasta),
                         arquivos_plantados::NomeCasoPasta);

// A folder emptied from its descriptor: what it holds goes, whatever it is (a link goes itself, a
// pipe is removed, never opened), folders with what they hold; what the links lead to stays.
TEST(PastaSegura, EmptyingRemovesOnlyWhatTheFolderHolds) {
  const LimiteTempo limite(10s);
  PastaProgramaTemp programa;
  const AlvoDoUsuario alvo(programa.caminho());
  const QString temp = programa.dados() + QStringLiteral("/TEMP");
  ASSERT_TRUE(QDir().mkpath(temp + QStringLiteral("/sub/mais")));
  alvo.Planta(TipoPasta::LinkParaPasta, temp + QStringLiteral("/para-pasta"));
  alvo.Planta(TipoPasta::LinkParaPasta, temp + QStringLiteral("/sub/mais/para-pasta"));
  alvo.Planta(TipoPasta::Canal, temp + QStringLiteral("/sub/canal"));
  for (const auto tipo : {arquivos_plantados::Tipo::LinkParaArquivo, arquivos_plantados::Tipo::LinkQuebrado,
                          arquivos_plantados::Tipo::LinkFisico})
    alvo.Planta(tipo, temp + QStringLiteral("/arquivo-%1").arg(int(tipo)));
  QFile proprio(temp + QStringLiteral("/sub/dec.log"));
  ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
  proprio.close();

  const PastaSegura pasta(temp);
  ASSERT_TRUE(pasta.Aberta());
  QString motivo;
  EXPECT_TRUE(pasta.Esvazia(&motivo)) << motivo.toStdString();
  EXPECT_TRUE(pasta.Nomes().isEmpty()) << pasta.Nomes().join(' ').toStdString();
  EXPECT_TRUE(PastaSegura(programa.dados()).RemovePasta(QStringLiteral("TEMP"), &motivo)) << motivo.toStdString();
  EXPECT_FALSE(QFileInfo::exists(temp));
  alvo.ConfereIntacto();
}

// A folder of the run's own: only this user may enter it, and each has a name of its own.
TEST(PastaSegura, APrivateFolderIsThisUsersAloneUnderANewName) {
  PastaProgramaTemp programa;
  const PastaSegura dados(programa.dados());
  const PastaSegura uma = dados.CriaPrivada(QStringLiteral(".reparo-"));
  const PastaSegura outra = dados.CriaPrivada(QStringLiteral(".reparo-"));
  ASSERT_TRUE(uma.Aberta());
  ASSERT_TRUE(outra.Aberta());
  EXPECT_NE(uma.Caminho(), outra.Caminho());
  EXPECT_TRUE(uma.Caminho().startsWith(programa.dados() + QStringLiteral("/.reparo-"))) << uma.Caminho().toStdString();
  struct stat info {};
  ASSERT_EQ(::lstat(QFile::encodeName(uma.Caminho()).constData(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, mode_t(0700));
  EXPECT_TRUE(uma.Propria());
  EXPECT_FALSE(dados.Propria()) << "a pasta de dados é de todos os usuários";
}

}  // namespace

}  // namespace pasta_segura_testes
