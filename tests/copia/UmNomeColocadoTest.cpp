// What the restore and the repair put in a declaration's place goes there only as the plain file of
// one name its run made, checked from its folder's descriptor: the file given a second name, or a link
// put in its place, just before it goes (as nothing but the user's own processes could, in a folder of
// the run's own) is refused with what stands there, and the declaration stays as it was, with one
// name, and what the link led to untouched.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

#include <sys/stat.h>
#include <unistd.h>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/LimiteTempo.h"

// Its own scope: the test programs are built several files to a unit.
namespace um_nome_colocado_testes {

namespace {

using namespace copia_teste;

enum class Entrada { Declaracao, Base, Reparo };
enum class Plantio { SegundoNome, Link };

struct Caso {
  const char* nome;
  Entrada entrada;
  Plantio plantio;
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class OneNameInPlace : public BaseCopia, public testing::WithParamInterface<Caso> {
 protected:
  void TearDown() override {
    RestauracaoCopia::DefineParada({});
    BaseCopia::TearDown();
  }
  // On the file about to be put in place: another name outside the run's folder, or a link to the
  // user's file in its place (the file kept aside under another name).
  void Planta(const QString& arquivo) {
    const QByteArray nome = QFile::encodeName(arquivo);
    if (GetParam().plantio == Plantio::SegundoNome) {
      const QString segundo = m_pasta.caminho() + QStringLiteral("/segundo-") + QFileInfo(arquivo).fileName();
      ASSERT_EQ(::link(nome.constData(), QFile::encodeName(segundo).constData()), 0);
      return;
    }
    ASSERT_EQ(::rename(nome.constData(), QFile::encodeName(arquivo + QStringLiteral(".feito")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(m_alvo.Caminho()).constData(), nome.constData()), 0);
  }
  // What the refusal says stands there.
  QString Recusa() const {
    return GetParam().plantio == Plantio::SegundoNome ? QStringLiteral("o arquivo tem mais de um nome no disco")
                                                      : QStringLiteral("existe com esse nome um link simbólico");
  }

  arquivos_plantados::AlvoDoUsuario m_alvo{m_pasta.caminho()};
};

TEST_P(OneNameInPlace, IsRefusedAndTheDeclarationStaysAsItWas) {
  const LimiteTempo limite(std::chrono::seconds(14));
  const Caso& c = GetParam();
  QString arquivo;
  if (c.entrada == Entrada::Reparo) {
    ASSERT_TRUE(QFile::remove(Dados(Banco(kEmpresa))));
    ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), Dados(Banco(kEmpresa))));
    ASSERT_TRUE(QFile::setPermissions(Dados(Banco(kEmpresa)), QFile::ReadOwner | QFile::WriteOwner));
    PastaProgramaTemp::desligaEscritaForcada(Dados(Banco(kEmpresa)));
  } else {
    arquivo = c.entrada == Entrada::Base ? CopiaInicial(QStringLiteral("CopSeg.cmp")) : CopiaPessoaInicial(QStringLiteral("pessoa.dbk"));
    // What the archive brings back differs from what it would replace: a restore that happens shows.
    m_pasta.roda(Banco(kPessoa), QStringLiteral("DELETE FROM BENEFICIARIOS"));
  }
  TColecao::FechaConexoes();
  const QString indice = QStringLiteral("SELECT LIST(ARQUIVO || ':' || NM_NM_EMPR || ':' || TOLV_DK, '|') FROM TOLVS");
  const QString linhas = LeIndice(indice);
  TColecao::FechaConexoes();
  const auto bancos = Arvore(Dados());

  QString mensagem;
  if (c.entrada == Entrada::Reparo) {
    ReparoBanco reparo(Dados(), Banco(kEmpresa));
    reparo.DefineSubstituicao([&](const QString& origem, const QString& destino, QString* erro) {
      if (origem == reparo.Novo()) Planta(origem);
      return reparo.Coloca(origem, destino, erro);
    });
    EXPECT_EQ(reparo.Executa([](const QString&) {}, [] { return false; }), ReparoBanco::Fim::Falhou);
    mensagem = reparo.Mensagem();
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível substituir o arquivo %1: %2")
                                        .arg(Dados(Banco(kEmpresa)), Recusa())))
        << mensagem.toStdString();
  } else {
    // Before the first file is put in place, each extracted database is planted on.
    RestauracaoCopia::DefineParada([this](int passo) {
      if (passo != 0) return;
      const QString pasta = Temp() + u'/' + PastasRestauracao().value(0);
      for (const QString& nome : QDir(pasta).entryList({QStringLiteral("TOLV2014?*.FDB")}, QDir::Files)) Planta(pasta + u'/' + nome);
    });
    RestauracaoCopia restauracao(c.entrada == Entrada::Base ? RestauracaoCopia::Tipo::Base : RestauracaoCopia::Tipo::Declaracao);
    ASSERT_TRUE(restauracao.Extrai(arquivo, {}).ok);
    const RestauracaoCopia::Resultado r =
        c.entrada == Entrada::Base ? restauracao.RestauraBase() : restauracao.RestauraDeclaracao();
    mensagem = r.mensagem;
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível substituir o arquivo "))) << mensagem.toStdString();
    EXPECT_TRUE(mensagem.contains(Recusa())) << mensagem.toStdString();
    EXPECT_FALSE(mensagem.contains(QStringLiteral("concluída"))) << mensagem.toStdString();
  }
  TColecao::FechaConexoes();
  EXPECT_FALSE(mensagem.contains(QStringLiteral("restaurad"))) << mensagem.toStdString();
  // Nothing tells the user to delete a file: the sentence names the declaration first.
  EXPECT_FALSE(mensagem.contains(QStringLiteral("Exclua"))) << mensagem.toStdString();

  // The declarations as they were, each with one name: for a restore the very files (nothing was
  // replaced); for a repair, which puts back its copy of the original, the same bytes, mode and owner.
  const auto depois = Arvore(Dados());
  for (const QString& nome : QDir(Dados()).entryList({QStringLiteral("TOLV2014?*.FDB")}, QDir::Files)) {
    const QString chave = u'/' + nome;
    if (c.entrada == Entrada::Reparo && nome == Banco(kEmpresa)) {
      const QStringList antes = bancos.value(chave).split(u' '), agora = depois.value(chave).split(u' ');
      ASSERT_EQ(agora.size(), 7) << depois.value(chave).toStdString();
      for (int i : {0, 1, 2, 3, 6}) EXPECT_EQ(agora[i], antes[i]) << nome.toStdString() << ' ' << i;
    } else {
      EXPECT_EQ(depois.value(chave), bancos.value(chave)) << nome.toStdString();
    }
  }
  EXPECT_EQ(LeIndice(indice), linhas);
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
  EXPECT_TRUE(PastasReparo().isEmpty()) << PastasReparo().join(u' ').toStdString();
  m_alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, OneNameInPlace,
                         testing::Values(Caso{"DeclarationRestoredWithASecondName", Entrada::Declaracao, Plantio::SegundoNome},
                                         Caso{"DeclarationRestoredThroughALink", Entrada::Declaracao, Plantio::Link},
                                         Caso{"BaseRestoredWithASecondName", Entrada::Base, Plantio::SegundoNome},
                                         Caso{"BaseRestoredThroughALink", Entrada::Base, Plantio::Link},
                                         Caso{"RepairedWithASecondName", Entrada::Reparo, Plantio::SegundoNome},
                                         Caso{"RepairedThroughALink", Entrada::Reparo, Plantio::Link}),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace um_nome_colocado_testes
