// A declaration whose header's save stopped between the two phases of its commit holds that save
// in limbo: the repair ends it as the index decided before it copies the database, and ends with a
// copy; an archive taken of it carries the index's decision with it, and what it restores opens
// with the same header in both databases.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string>

#include "CopiaTeste.h"
#include "copia/CopiaSeguranca.h"
#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/GravacaoInterrompida.h"

// Its own scope: the test programs are built several files to a unit.
namespace cabecalho_interrompido_copia_testes {

namespace {

using namespace copia_teste;
using namespace gravacao_interrompida;

const QString kNomeAntes = QStringLiteral("EMPRESA D'ÁGUA LTDA");
const QString kNomeDepois = QStringLiteral("EMPRESA DEPOIS LTDA");

// A header's save cut in two as its process would leave it: the commit runs here up to the moment,
// where it stops, and the declaration's side is let go prepared.
void CortaGravacao(const QString& declaracao, const QString& arquivoIndice, const QString& sqlDeclaracao,
                   const QString& sqlIndice, bool indiceConfirmado) {
  struct Corte {};
  bd::Conexao ladoBanco(declaracao);
  ladoBanco.conecta();
  bd::Conexao indice(arquivoIndice);
  indice.conecta();
  bd::Transacao ladoDeclaracao(ladoBanco, bd::OpcoesTransacao::leituraEscrita());
  bd::Transacao ladoIndice(indice, bd::OpcoesTransacao::leituraEscrita());
  bd::Consulta(ladoDeclaracao, sqlDeclaracao).executa();
  bd::Consulta(ladoIndice, sqlIndice).executa();
  const auto momento =
      indiceConfirmado ? ConfirmacaoDupla::Momento::IndiceConfirmado : ConfirmacaoDupla::Momento::DeclaracaoPreparada;
  ConfirmacaoDupla::DefineParada([momento](ConfirmacaoDupla::Momento m) {
    if (m == momento) throw Corte{};
  });
  EXPECT_THROW(ConfirmacaoDupla::Confirma(ladoDeclaracao, ladoBanco, indice, ladoIndice), Corte);
  ConfirmacaoDupla::DefineParada({});
  ladoDeclaracao.soltaPreparada();
}

struct Caso {
  const char* nome;
  const char* momento;  // where the save is killed: "preparada" or "indice"
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class InterruptedHeaderSave : public BaseCopia, public testing::WithParamInterface<Caso> {
 protected:
  void SetUp() override {
    BaseCopia::SetUp();
    // The header page's own save killed at these moments is held elsewhere; here only what it leaves.
    ASSERT_NO_FATAL_FAILURE(
        CortaGravacao(Caminho(), Dados(QStringLiteral("Tolv.FDB")), QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = '%1'").arg(kNomeDepois),
                      QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = '%1' WHERE NR_PF_PJ = '114447770001'").arg(kNomeDepois),
                      QByteArray(GetParam().momento) == "indice"));
    ASSERT_EQ(EmLimbo(Caminho()).size(), 1);
  }

  QString Caminho() const { return Dados(Banco(kEmpresa)); }
  // The name the index decided on: the one after once it committed its side.
  QString Decidido() const { return QByteArray(GetParam().momento) == "indice" ? kNomeDepois : kNomeAntes; }
  // The index's rows copied into DADOS/outro-indice.FDB, which then takes the index's place.
  void CopiaLinhasParaOutroIndice() {
    const QString destino = Dados(QStringLiteral("outro-indice.FDB"));
    QString erro;
    ASSERT_TRUE(RestauracaoCopia::CopiaLinhasIndice(Dados(QStringLiteral("Tolv.FDB")), destino, &erro)) << erro.toStdString();
    ASSERT_TRUE(QFile::remove(Dados(QStringLiteral("Tolv.FDB"))));
    ASSERT_TRUE(QFile::rename(destino, Dados(QStringLiteral("Tolv.FDB"))));
  }
  // The declarant's name in the index and in the declaration's database.
  QStringList Nomes() const {
    return {m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '114447770001'")),
            m_pasta.le(Banco(kEmpresa), QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS"))};
  }
};

TEST_P(InterruptedHeaderSave, ArchiveTakenOfItRestoresTheIndexDecision) {
  QDir().mkpath(CopSeg(QString()));
  compressao::Compressor compressor;
  const CopiaSeguranca::Resultado copia =
      CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), CopSeg(QStringLiteral("CopSeg.cmp")), compressor, {});
  ASSERT_EQ(copia.codigo, compressao::Concluido) << copia.mensagem.toStdString();
  // Meanwhile the declaration here is ended and saved again under another name.
  m_pasta.roda(Banco(kEmpresa), QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = 'OUTRO NOME LTDA'"));
  m_pasta.roda(QStringLiteral("Tolv.FDB"),
               QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = 'OUTRO NOME LTDA' WHERE NR_PF_PJ = '114447770001';"
                              "DELETE FROM CONFIRMACOES_CABECALHO;"));
  TColecao::FechaConexoes();

  RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Base);
  const RestauracaoCopia::Resultado extraida = restauracao.Extrai(CopSeg(QStringLiteral("CopSeg.cmp")), {});
  ASSERT_TRUE(extraida.ok) << extraida.mensagem.toStdString();
  const RestauracaoCopia::Resultado restaurada = restauracao.RestauraBase();
  ASSERT_TRUE(restaurada.ok) << restaurada.mensagem.toStdString();
  ASSERT_EQ(EmLimbo(Caminho()).size(), 1);
  EXPECT_EQ(Nomes(), QStringList({Decidido(), Decidido()}));
  EXPECT_TRUE(EmLimbo(Caminho()).isEmpty());
}

// A one-declaration archive carries no index to decide later: the cut commit is ended as the index
// decided before the copy, and the declaration comes back with that header though the index has
// since let its mark go (a later save of it keeps only its own).
TEST_P(InterruptedHeaderSave, OneDeclarationArchiveCarriesTheHeaderTheIndexDecided) {
  QDir().mkpath(CopSeg(QString()));
  compressao::Compressor compressor;
  const CopiaSeguranca::Resultado copia = CopiaSeguranca::Grava(
      CopiaSeguranca::ListaDeclaracao(QStringLiteral("114447770001"), QStringLiteral("2013")),
      CopSeg(QStringLiteral("empresa.dbk")), compressor, {});
  ASSERT_EQ(copia.codigo, compressao::Concluido) << copia.mensagem.toStdString();
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO;"));
  TColecao::FechaConexoes();

  RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Declaracao);
  const RestauracaoCopia::Resultado extraida = restauracao.Extrai(CopSeg(QStringLiteral("empresa.dbk")), {});
  ASSERT_TRUE(extraida.ok) << extraida.mensagem.toStdString();
  const RestauracaoCopia::Resultado restaurada = restauracao.RestauraDeclaracao();
  ASSERT_TRUE(restaurada.ok) << restaurada.mensagem.toStdString();
  TColecao::FechaConexoes();
  EXPECT_EQ(Nomes(), QStringList({Decidido(), Decidido()}));
  EXPECT_TRUE(EmLimbo(Caminho()).isEmpty());
}

// Where the index file cannot be replaced its rows are copied: the decision goes with them.
TEST_P(InterruptedHeaderSave, IndexRowsCopiedCarryTheIndexDecision) {
  m_pasta.copiaBanco(QStringLiteral("Tolv.FDB"), QStringLiteral("outro-indice.FDB"));
  m_pasta.roda(QStringLiteral("outro-indice.FDB"), QStringLiteral("DROP TABLE CONFIRMACOES_CABECALHO;"));
  ASSERT_NO_FATAL_FAILURE(CopiaLinhasParaOutroIndice());
  EXPECT_EQ(Nomes(), QStringList({Decidido(), Decidido()}));
}

// The same from an index of an earlier build, whose marks name no transaction.
TEST_P(InterruptedHeaderSave, IndexRowsOfAnEarlierBuildCopiedCarryTheIndexDecision) {
  m_pasta.copiaBanco(QStringLiteral("Tolv.FDB"), QStringLiteral("outro-indice.FDB"));
  m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("ALTER TABLE CONFIRMACOES_CABECALHO DROP TRANSACAO;"));
  ASSERT_NO_FATAL_FAILURE(CopiaLinhasParaOutroIndice());
  EXPECT_EQ(Nomes(), QStringList({Decidido(), Decidido()}));
}

const Caso kCasos[] = {
    {"KilledOncePrepared", "preparada"},
    {"KilledOnceIndexCommitted", "indice"},
};

std::string NomeCaso(const testing::TestParamInfo<Caso>& i) { return i.param.nome; }

INSTANTIATE_TEST_SUITE_P(Moments, InterruptedHeaderSave, testing::ValuesIn(kCasos), NomeCaso);

// The repair runs the engine's tools over the whole database: on the smallest one a repair shows
// its work on, a save cut in two.
class RepairOfAnInterruptedSave : public BaseCopia, public testing::WithParamInterface<Caso> {
 protected:
  QString Caminho() const { return Dados(Banco(kEmpresa)); }
  void CortaGravacao(bool indiceConfirmado) {
    ASSERT_TRUE(QFile::remove(Caminho()));
    ASSERT_TRUE(QFile::copy(CaminhoConstrucao(TOLV_BANCO_REPARO), Caminho()));
    ASSERT_TRUE(QFile::setPermissions(Caminho(), QFile::ReadOwner | QFile::WriteOwner));
    PastaProgramaTemp::desligaEscritaForcada(Caminho());
    cabecalho_interrompido_copia_testes::CortaGravacao(
        Caminho(), Dados(QStringLiteral("Tolv.FDB")), QStringLiteral("UPDATE BENEFICIARIOS SET NM_NM_EMPR = 'DEPOIS'"),
        QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = 'DEPOIS' WHERE NR_PF_PJ = '114447770001'"), indiceConfirmado);
  }

};

TEST_P(RepairOfAnInterruptedSave, EndsItAsTheIndexDecidedAndEndsWithACopy) {
  const bool confirmado = QByteArray(GetParam().momento) == "indice";
  ASSERT_NO_FATAL_FAILURE(CortaGravacao(confirmado));
  ASSERT_EQ(EmLimbo(Caminho()).size(), 1);
  ReparoBanco reparo(Pastas::dados(), Banco(kEmpresa));
  QStringList log;
  ASSERT_EQ(reparo.Executa([&](const QString& l) { log << l; }, [] { return false; }), ReparoBanco::Fim::Concluido)
      << log.join(u'\n').toStdString();
  EXPECT_EQ(log.last(), QStringLiteral("... concluída !"));
  for (const QString& resto : {reparo.Copia(), reparo.Novo(), reparo.Original()})
    EXPECT_FALSE(QFile::exists(resto)) << resto.toStdString();
  EXPECT_TRUE(EmLimbo(Caminho()).isEmpty());
  const QString nome = confirmado ? QStringLiteral("DEPOIS") : kNomeAntes;
  EXPECT_EQ(m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '114447770001'")),
            nome);
  EXPECT_EQ(m_pasta.le(Banco(kEmpresa), QStringLiteral("SELECT COUNT(*) FROM BENEFICIARIOS WHERE NM_NM_EMPR = 'DEPOIS'")),
            confirmado ? QStringLiteral("3") : QStringLiteral("0"));
}

INSTANTIATE_TEST_SUITE_P(Moments, RepairOfAnInterruptedSave, testing::ValuesIn(kCasos), NomeCaso);

}  // namespace

}  // namespace cabecalho_interrompido_copia_testes
