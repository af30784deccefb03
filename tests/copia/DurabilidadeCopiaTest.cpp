// What a restore and a repair tell as done is on the disk first. Each synchronisation, each file put
// in another's place and each removal of the record of unfinished work (the restore's plan, the
// repair's copy of the original) is seen in order: the plan and the original on the disk before
// anything is replaced, each file on the disk before its rename and its folder after, and the
// record removed only once every step it stands for is on the disk.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/compressao/Compressor.h"
#include "plataforma/sistema/Durabilidade.h"
#include "suporte/CaminhosConstrucao.h"

// Its own scope: the test programs are built several files to a unit.
namespace durabilidade_copia_testes {

namespace {

using namespace copia_teste;
using Evento = Durabilidade::Evento;

// An event of the seam, or a line of the repair's log ("log").
struct Passo {
  QString tipo;
  QString caminho;
  bool operator==(const Passo&) const = default;
};
using Passos = std::vector<Passo>;

QString Nome(Evento e) {
  switch (e) {
    case Evento::ArquivoSincronizado: return QStringLiteral("arquivo");
    case Evento::PastaSincronizada: return QStringLiteral("pasta");
    case Evento::MarcaRemovida: return QStringLiteral("removido");
    case Evento::ArquivoSubstituido: return QStringLiteral("substituido");
    case Evento::ArquivoRenomeado: return QStringLiteral("renomeado");
  }
  return {};
}

class Registro {
 public:
  Registro() {
    Durabilidade::DefineObservador([this](Evento e, const QString& c) { passos.push_back({Nome(e), c}); });
  }
  ~Registro() { Durabilidade::DefineObservador({}); }
  Passos passos;
};

int Primeiro(const Passos& passos, const Passo& p, int de = 0) {
  for (int i = de; i < int(passos.size()); ++i)
    if (passos[size_t(i)] == p) return i;
  return -1;
}
std::string Texto(const Passos& passos) {
  std::string t;
  for (const Passo& p : passos) t += (p.tipo + u' ' + p.caminho).toStdString() + '\n';
  return t;
}

class RestoreDurability : public BaseCopia, public testing::WithParamInterface<RestauracaoCopia::Tipo> {};

// Every replaced file was synchronised just before its rename and its folder just after; the plan
// was on the disk before the first and goes after the last, the index synchronised in between.
TEST_P(RestoreDurability, ThePlanGoesOnceEveryFileIsOnTheDisk) {
  const RestauracaoCopia::Tipo tipo = GetParam();
  QString arquivo;
  if (tipo == RestauracaoCopia::Tipo::Base) {
    arquivo = CopiaInicial(QStringLiteral("CopSeg.cmp"));
    Danifica();
  } else {
    QDir().mkpath(CopSeg(QString()));
    arquivo = CopSeg(NomesCopia::NomeCopiaDeclaracao(QStringLiteral("123456789"), QStringLiteral("2013")));
    compressao::Compressor c;
    const CopiaSeguranca::Resultado gravada =
        CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao(QStringLiteral("123456789"), QStringLiteral("2013")), arquivo, c, {});
    ASSERT_EQ(gravada.codigo, compressao::Concluido) << gravada.mensagem.toStdString();
    ASSERT_TRUE(QFile::remove(Dados(Banco(kPessoa))));
    m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM TOLVS WHERE NR_PF_PJ = '123456789'"));
  }
  TColecao::FechaConexoes();
  RestauracaoCopia restauracao(tipo);
  ASSERT_TRUE(restauracao.Extrai(arquivo, {}).ok);
  Passos passos;
  RestauracaoCopia::Resultado r;
  {
    Registro registro;
    r = tipo == RestauracaoCopia::Tipo::Base ? restauracao.RestauraBase() : restauracao.RestauraDeclaracao();
    passos = registro.passos;
  }
  TColecao::FechaConexoes();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  const std::string texto = Texto(passos);

  // The plan written whole under a name of its own and put in place in the extraction's folder, then
  // on the disk under its name, in a folder that is on the disk itself.
  ASSERT_GE(passos.size(), 5u) << texto;
  EXPECT_EQ(passos[1].tipo, u"substituido") << texto;
  const QString plano = passos[1].caminho;
  const QString pasta = QFileInfo(plano).path();
  EXPECT_TRUE(pasta.startsWith(Temp() + QStringLiteral("/.restauracao-"))) << texto;
  EXPECT_EQ(QFileInfo(plano).fileName(), QStringLiteral("Restauracao.pendente")) << texto;
  EXPECT_EQ(passos[0].tipo, u"arquivo") << texto;
  const int planoNoDisco = Primeiro(passos, {QStringLiteral("arquivo"), plano});
  ASSERT_EQ(planoNoDisco, 2) << texto;
  EXPECT_EQ(passos[3], (Passo{QStringLiteral("pasta"), pasta})) << texto;
  EXPECT_EQ(passos[4], (Passo{QStringLiteral("pasta"), Temp()})) << texto;
  int substituidos = 0, ultimo = -1;
  for (int i = planoNoDisco; i < int(passos.size()); ++i) {
    if (passos[size_t(i)].tipo != u"substituido") continue;
    ++substituidos;
    ultimo = i;
    ASSERT_GT(i, 0);
    ASSERT_LT(i + 1, int(passos.size()));
    EXPECT_EQ(passos[size_t(i - 1)].tipo, u"arquivo") << texto;
    EXPECT_TRUE(passos[size_t(i - 1)].caminho.startsWith(pasta + u'/')) << texto;
    EXPECT_EQ(passos[size_t(i + 1)], (Passo{QStringLiteral("pasta"), Dados()})) << texto;
  }
  // The databases the archive brings back and, for the whole base, the index.
  EXPECT_EQ(substituidos, tipo == RestauracaoCopia::Tipo::Base ? 4 : 1) << texto;
  const int indice = Primeiro(passos, {QStringLiteral("arquivo"), Dados(NomesCopia::kIndice)}, ultimo);
  const int removido = Primeiro(passos, {QStringLiteral("removido"), plano});
  EXPECT_GT(indice, ultimo) << texto;
  EXPECT_GT(removido, indice) << texto;
  EXPECT_EQ(removido + 2, int(passos.size())) << texto;
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

using RestoreDurabilityAfterAnImportThatDied = BaseCopia;

INSTANTIATE_TEST_SUITE_P(Kinds, RestoreDurability,
                         testing::Values(RestauracaoCopia::Tipo::Base, RestauracaoCopia::Tipo::Declaracao),
                         [](const auto& i) { return i.param == RestauracaoCopia::Tipo::Base ? "Base" : "Declaration"; });

// A copy an import that died left of the declaration a restore brings back goes with the restore:
// the next open keeps what was restored, not what the import kept.
TEST_F(RestoreDurabilityAfterAnImportThatDied, TheRestoredDeclarationIsNotPutBackAsTheImportKeptIt) {
  const QString banco = Dados(Banco(kPessoa));
  const auto restaurado = Retrato(banco);
  QDir().mkpath(CopSeg(QString()));
  const QString arquivo = CopSeg(NomesCopia::NomeCopiaDeclaracao(QStringLiteral("123456789"), QStringLiteral("2013")));
  compressao::Compressor c;
  ASSERT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao(QStringLiteral("123456789"), QStringLiteral("2013")),
                                  arquivo, c, {})
                .codigo,
            compressao::Concluido);
  TColecao::FechaConexoes();
  // What the import kept: the declaration before any of its rows.
  ASSERT_TRUE(QFile::copy(Dados(NomesCopia::kModelo), ImportacaoInacabada::CaminhoCopia(banco)));
  RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Declaracao);
  ASSERT_TRUE(restauracao.Extrai(arquivo, {}).ok);
  const RestauracaoCopia::Resultado r = restauracao.RestauraDeclaracao();
  TColecao::FechaConexoes();
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_FALSE(QFileInfo::exists(ImportacaoInacabada::CaminhoCopia(banco)));
  EXPECT_EQ(ImportacaoInacabada::LiberaUso(banco), QString());
  EXPECT_EQ(Retrato(banco), restaurado);
}

using RepairDurability = BaseCopia;

// The copy of the original is on the disk before the tools run; the repaired database is on the disk
// in the original's place before the repair says it is done, and the copy goes after that.
TEST_F(RepairDurability, TheOriginalGoesOnceTheRepairedDatabaseIsOnTheDisk) {
  const QString banco = Dados(Banco(kEmpresa));
  ASSERT_TRUE(QFile::remove(banco));
  ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), banco));
  ASSERT_TRUE(QFile::setPermissions(banco, QFile::ReadOwner | QFile::WriteOwner));
  ReparoBanco reparo(Dados(), Banco(kEmpresa));
  Passos passos;
  ReparoBanco::Fim fim;
  {
    Registro registro;
    fim = reparo.Executa([&](const QString& linha) { registro.passos.push_back({QStringLiteral("log"), linha}); },
                         [] { return false; });
    passos = registro.passos;
  }
  ASSERT_EQ(fim, ReparoBanco::Fim::Concluido) << reparo.Mensagem().toStdString();
  const std::string texto = Texto(passos);

  const int original = Primeiro(passos, {QStringLiteral("arquivo"), reparo.Original()});
  ASSERT_GE(original, 0) << texto;
  // In the run's own folder, itself on the disk in the data folder.
  EXPECT_EQ(passos[size_t(original + 1)], (Passo{QStringLiteral("pasta"), QFileInfo(reparo.Original()).path()})) << texto;
  EXPECT_EQ(passos[size_t(original + 2)], (Passo{QStringLiteral("pasta"), Dados()})) << texto;
  EXPECT_LT(original, Primeiro(passos, {QStringLiteral("log"), QStringLiteral("   procurando registros corrompidos ...")}))
      << texto;
  const int novo = Primeiro(passos, {QStringLiteral("arquivo"), reparo.Novo()});
  const int substituido = Primeiro(passos, {QStringLiteral("substituido"), banco});
  ASSERT_GE(novo, 0) << texto;
  EXPECT_EQ(substituido, novo + 1) << texto;
  EXPECT_EQ(passos[size_t(substituido + 1)], (Passo{QStringLiteral("pasta"), Dados()})) << texto;
  EXPECT_LT(substituido + 1, Primeiro(passos, {QStringLiteral("log"), QStringLiteral("... concluída !")})) << texto;
  const int removido = Primeiro(passos, {QStringLiteral("removido"), reparo.Original()});
  EXPECT_GT(removido, substituido + 1) << texto;
  EXPECT_FALSE(QFileInfo::exists(reparo.Original()));
}

}  // namespace

}  // namespace durabilidade_copia_testes
