#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"
#include "BancoDeTeste.h"
#include "plataforma/sistema/Durabilidade.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/DiscoLimitado.h"
#include "suporte/LimiteArquivos.h"

// Its own scope: the test programs are built several files to a unit.
namespace conexao_testes {

namespace {

QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  f.open(QIODevice::ReadOnly);
  return f.readAll();
}

using DatabaseConnection = BancoDeTeste;

TEST_F(DatabaseConnection, DisconnectingUndoesWhatWasNotCommitted) {
  roda(QStringLiteral("CREATE TABLE T (X INTEGER);"));
  bd::Transacao t(m_conexao);
  bd::Consulta ins(t, QStringLiteral("INSERT INTO T VALUES (:X)"));
  ins.param("X", 1);
  ins.executa();
  bd::Consulta sel(t, QStringLiteral("SELECT X FROM T"));
  sel.abre();
  m_conexao.desconecta();
  EXPECT_FALSE(t.ativa());
  EXPECT_FALSE(sel.aberta());
  EXPECT_THROW(sel.abre(), bd::ErroBanco);
  m_conexao.conecta();
  sel.abre();  // prepared again on the new attachment
  EXPECT_TRUE(sel.eof());
}

// A wait of the program that a signal broke into (a pause, a modal question's event loop) leaves
// errno at EINTR, and the engine repeats its opening of a shared file while errno reads so: the
// last detachment of a database, which opens its monitoring file, must not spin there. Should it,
// the test program ends with a failure rather than hang.
TEST_F(DatabaseConnection, AnInterruptedWaitBeforeTheLastDetachmentDoesNotHoldIt) {
  bd::Transacao t(m_conexao);
  bd::Consulta(t, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS")).abre();
  t.commit();
  std::atomic<bool> desconectada{false};
  std::thread vigia([&desconectada] {
    for (int i = 0; i < 1000 && !desconectada; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (desconectada) return;
    std::fprintf(stderr, "DatabaseConnection: a desconexão não terminou em 10 s\n");
    std::_Exit(1);
  });
  errno = EINTR;
  m_conexao.desconecta();
  desconectada = true;
  vigia.join();
  EXPECT_FALSE(m_conexao.conectada());
}

TEST_F(DatabaseConnection, RedirectingTakesTransactionsAndQueriesAlong) {
  m_pasta.copiaBanco("Tolv.FDB");
  bd::Transacao t(m_conexao);
  bd::Consulta c(t, QStringLiteral("SELECT VERSAO FROM VERSAO"));
  c.abre();
  EXPECT_EQ(c.campo(1).inteiro(), 140);
  m_conexao.desconecta();
  m_conexao.defineArquivo(m_pasta.dados() + "/Tolv.FDB");
  m_conexao.conecta();
  c.abre();
  EXPECT_EQ(c.campo(1).inteiro(), 120);
  EXPECT_TRUE(bd::Conexao::arquivoEmUso(m_pasta.dados() + "/Tolv.FDB"));
  EXPECT_FALSE(bd::Conexao::arquivoEmUso(m_arquivo));
  EXPECT_THROW(m_conexao.defineArquivo(m_arquivo), bd::ErroBanco);
}

TEST_F(DatabaseConnection, DestroyedTransactionUndoesTheWork) {
  roda(QStringLiteral("CREATE TABLE T (X INTEGER);"));
  {
    bd::Transacao t(m_conexao, {"read_committed", "rec_version", "nowait"});
    bd::Consulta ins(t, QStringLiteral("INSERT INTO T VALUES (1)"));
    ins.executa();
  }
  bd::Consulta sel(m_conexao, QStringLiteral("SELECT COUNT(*) FROM T"));
  sel.abre();
  EXPECT_EQ(sel.campo(1).inteiro(), 0);
  EXPECT_THROW(bd::Transacao(m_conexao, {"read_committed", "sem_nome"}), bd::ErroBanco);
}

// What a rollback would undo: the statements that may change data since the last end of the work.
TEST_F(DatabaseConnection, PendingOnlyAfterACommandUntilTheWorkEnds) {
  roda(QStringLiteral("CREATE TABLE T (X INTEGER);"));
  bd::Transacao t(m_conexao, {"read_committed", "rec_version", "nowait"});
  bd::Consulta ins(t, QStringLiteral("INSERT INTO T VALUES (1)"));
  bd::Consulta sel(t, QStringLiteral("SELECT COUNT(*) FROM T"));
  struct Passo {
    const char* nome;
    std::function<void()> faz;
    bool pendente;
  };
  const Passo passos[] = {
      {"inicia", [&] { t.inicia(); }, false},
      {"leitura", [&] { sel.abre(); sel.fecha(); }, false},
      {"comando", [&] { ins.executa(); }, true},
      {"leitura depois do comando", [&] { sel.abre(); sel.fecha(); }, true},
      {"commit retendo", [&] { t.commitRetendo(); }, false},
      {"script", [&] { bd::Script(t).executa(QStringLiteral("INSERT INTO T VALUES (2);")); }, true},
      {"rollback retendo", [&] { t.rollbackRetendo(); }, false},
      {"comando outra vez", [&] { ins.executa(); }, true},
      {"commit", [&] { t.commit(); }, false},
  };
  for (const Passo& p : passos) {
    p.faz();
    EXPECT_EQ(t.pendente(), p.pendente) << p.nome;
  }
}

TEST_F(DatabaseConnection, CopyOnlyReplacesWhenCompleteAndNeverAnOpenDatabase) {
  const QString modelo = PastaProgramaTemp::bancosConstruidos() + "/TOLV2014PD.FDB";
  const QString destino = m_pasta.dados() + "/COPIA.FDB";
  bd::Conexao::copiaArquivo(modelo, destino);
  EXPECT_EQ(conteudo(destino), conteudo(modelo));

  // The target in use, the source in use, a missing source, a target that cannot be replaced:
  // each refused, leaving no temporary file and the existing file whole.
  QFile f(destino);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("antigo");
  f.close();
  EXPECT_THROW(bd::Conexao::copiaArquivo(modelo, m_arquivo), bd::ErroBanco);
  EXPECT_THROW(bd::Conexao::copiaArquivo(m_arquivo, destino), bd::ErroBanco);
  EXPECT_THROW(bd::Conexao::copiaArquivo(m_pasta.dados() + "/NAO_HA.FDB", destino), bd::ErroBanco);
  QDir(m_pasta.dados()).mkdir("PASTA.FDB");
  EXPECT_THROW(bd::Conexao::copiaArquivo(modelo, m_pasta.dados() + "/PASTA.FDB"), bd::ErroBanco);
  EXPECT_EQ(conteudo(destino), "antigo");
  EXPECT_EQ(QDir(m_pasta.dados()).entryList(QDir::Files),
            (QStringList{"COPIA.FDB", "TESTE.FDB"}));
}

// A disk that takes only part of the copy: the write that reaches its end is cut short, inside the
// first block or a later one, or refused whole at a block's edge. The copy fails with the system's
// reason, and leaves under the name nothing (or the file that was there, whole) and no temporary
// file beside it.
struct CasoCopiaCortada {
  const char* nome;
  long long limite;
  bool existia;
};
void PrintTo(const CasoCopiaCortada& c, std::ostream* os) { *os << c.nome; }

class CopyOntoAFullDisk : public DatabaseConnection, public testing::WithParamInterface<CasoCopiaCortada> {};

TEST_P(CopyOntoAFullDisk, FailsWithTheSystemsReasonAndLeavesNothingUnderTheName) {
  const CasoCopiaCortada& c = GetParam();
  const QString modelo = PastaProgramaTemp::bancosConstruidos() + "/TOLV2014PD.FDB";
  ASSERT_GT(QFileInfo(modelo).size(), c.limite);
  const QString destino = m_pasta.dados() + "/TOLV2014529982247252013.FDB";
  if (c.existia) {
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("antigo");
  }
  const auto arquivos = [this] { return QDir(m_pasta.dados()).entryList(QDir::Files | QDir::Hidden); };
  const QStringList antes = arquivos();
  std::optional<bd::ErroBanco> erro;
  {
    LimiteArquivos limite;
    ASSERT_TRUE(limite.limita(c.limite));
    try {
      bd::Conexao::copiaArquivo(modelo, destino);
    } catch (const bd::ErroBanco& e) {
      erro = e;
    }
  }
  ASSERT_TRUE(erro.has_value()) << "a cópia cortada foi aceita";
  EXPECT_EQ(erro->mensagem(), "Não foi possível gravar o arquivo " + destino +
                                  ": o arquivo passaria do tamanho máximo que o sistema permite.");
  EXPECT_EQ(arquivos(), antes);
  if (c.existia) {
    EXPECT_EQ(conteudo(destino), "antigo");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, CopyOntoAFullDisk,
    testing::Values(CasoCopiaCortada{"InsideTheFirstBlock", 512LL << 10, false},
                    CasoCopiaCortada{"InsideALaterBlock", (3LL << 20) + (300LL << 10), true},
                    CasoCopiaCortada{"AtABlocksEdge", 2LL << 20, false}),
    [](const auto& i) { return std::string(i.param.nome); });

// Rows of text stored one commit at a time into a database until its disk refuses them; the
// failure, and its count of rows stored.
std::pair<std::optional<bd::ErroBanco>, int> EnchePorLinhas(bd::Conexao& conexao) {
  {
    bd::Transacao t(conexao);
    bd::Script(t).executa(QStringLiteral("CREATE TABLE LINHAS (TEXTO VARCHAR(2000));"));
    t.commit();
  }
  // Texts that the engine's compression of repeated bytes leaves at their size.
  for (int i = 0; i < 20000; ++i) {
    try {
      bd::Transacao t(conexao);
      bd::Consulta(t, QStringLiteral("INSERT INTO LINHAS VALUES (LPAD('', 1900, UUID_TO_CHAR(GEN_UUID())))")).executa();
      t.commit();
    } catch (const bd::ErroBanco& e) {
      return {e, i};
    }
  }
  return {std::nullopt, 20000};
}

// The disk under a database fills while the engine writes the pages a commit stored. A page that
// finds less room than its size is written in part, which the system answers with no error of its
// own (the engine's text ends "Success"); one that finds none is refused (ENOSPC). Either way the
// failure says in Portuguese which file could not be written and that the disk is full. Of two
// disks one block apart, one leaves the last page part of its room.
TEST_F(DatabaseConnection, ADiskThatFillsDuringAWriteIsToldFullWhetherThePageWasCutShortOrRefused) {
  m_conexao.desconecta();
  const QString pasta = m_pasta.dados() + QStringLiteral("/DISCO");
  ASSERT_TRUE(QDir().mkpath(pasta));
  DiscoLimitado disco(pasta, 24 << 20);
  if (!disco.Pulo().isEmpty()) GTEST_SKIP() << disco.Pulo().toStdString();
  const QString arquivo = pasta + QStringLiteral("/CHEIO.FDB");
  ASSERT_TRUE(QFile::copy(m_arquivo, arquivo));
  int cortadas = 0;
  for (const qint64 livre : {qint64(224) * 4096, qint64(225) * 4096}) {
    SCOPED_TRACE(livre);
    bd::Conexao conexao(arquivo);
    conexao.conecta();
    disco.Esvazia();
    ASSERT_TRUE(disco.Enche(livre));
    const auto [erro, linhas] = EnchePorLinhas(conexao);
    ASSERT_TRUE(erro.has_value()) << "the disk took " << linhas << " rows";
    EXPECT_GT(linhas, 0);
    EXPECT_EQ(erro->mensagem(), "Não foi possível gravar o arquivo " + arquivo + ": não há espaço livre no disco.")
        << erro->textoMotor().toStdString();
    EXPECT_EQ(erro->erroSistema(), ENOSPC);
    if (erro->textoMotor().contains(QStringLiteral("\"write_retry\""))) ++cortadas;
    // Room again for the next disk: the database keeps what it committed.
    disco.Esvazia();
    try {
      conexao.desconecta();
    } catch (const bd::ErroBanco&) {
    }
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(QFile::copy(m_arquivo, arquivo));
  }
  EXPECT_GE(cortadas, 1) << "no page was written in part: the case this test is for did not happen";
}

// The process's file size limit, crossed inside a page: the part below the limit is written and the
// rest is refused without an error of the system's, as a full disk does; the failure says the limit.
TEST_F(DatabaseConnection, AFileSizeLimitCrossedInsideAPageIsToldAsSuch) {
  LimiteArquivos limite;
  ASSERT_TRUE(limite.limita(QFileInfo(m_arquivo).size() + (256 << 10) + 1000));
  const auto [erro, linhas] = EnchePorLinhas(m_conexao);
  limite.libera();
  ASSERT_TRUE(erro.has_value()) << "the file took " << linhas << " rows";
  EXPECT_EQ(erro->mensagem(), "Não foi possível gravar o arquivo " + m_arquivo +
                                  ": o arquivo passaria do tamanho máximo que o sistema permite.")
      << erro->textoMotor().toStdString();
}

// The copy of the template under a declaration's name in the data folder, where another user may
// have planted something first: a link or another name is replaced by the copy (the file it leads
// to keeps its bytes and its mode), a folder or a pipe stays and the copy fails saying what it is.
// A copy made has its folder's entry on the disk before it returns.
class CopyOverAPlantedName : public DatabaseConnection, public testing::WithParamInterface<arquivos_plantados::Caso> {};

TEST_P(CopyOverAPlantedName, ReplacesItOrSaysWhatItIsNeverWritesThrough) {
  const arquivos_plantados::Tipo tipo = GetParam().tipo;
  const QString modelo = PastaProgramaTemp::bancosConstruidos() + "/TOLV2014PD.FDB";
  const QString destino = m_pasta.dados() + "/TOLV2014529982247252013.FDB";
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(tipo, destino);
  std::vector<Durabilidade::Evento> eventos;
  Durabilidade::DefineObservador([&](Durabilidade::Evento e, const QString& c) {
    if (c == m_pasta.dados()) eventos.push_back(e);
  });
  std::optional<bd::ErroBanco> erro;
  try {
    bd::Conexao::copiaArquivo(modelo, destino);
  } catch (const bd::ErroBanco& e) {
    erro = e;
  }
  Durabilidade::DefineObservador({});
  if (arquivos_plantados::Removivel(tipo)) {
    ASSERT_FALSE(erro.has_value()) << erro->mensagem().toStdString();
    alvo.ConfereSubstituido(destino);
    EXPECT_EQ(conteudo(destino), conteudo(modelo));
    EXPECT_EQ(eventos, std::vector<Durabilidade::Evento>{Durabilidade::Evento::PastaSincronizada});
  } else {
    ASSERT_TRUE(erro.has_value());
    EXPECT_TRUE(erro->mensagem().startsWith(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                                                .arg(destino, tipo == arquivos_plantados::Tipo::Pasta
                                                                  ? QStringLiteral("existe uma pasta com esse nome")
                                                                  : QStringLiteral("existe com esse nome um arquivo especial"))))
        << erro->mensagem().toStdString();
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, destino);
  }
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, CopyOverAPlantedName, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

}  // namespace

}  // namespace conexao_testes
