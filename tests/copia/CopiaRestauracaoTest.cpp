/*
 * Tests backing up and restoring the data folder: CopiaSeguranca::Grava writes the whole base
 * (index plus declaration databases) or a single declaration into an archive, and RestauracaoCopia
 * takes it back in two steps, Extrai and then RestauraBase or RestauraDeclaracao. The BaseCopia
 * fixtures take snapshots of DADOS (Retrato, RetratoBase, ArquivosDados) before and after, so a
 * refused restore must show DADOS unchanged and an accepted one must show it as SetUp left it.
 * Parameterized suites feed crafted archives and things planted in place of a database, of the
 * temporary folder or of a pending plan. Further tests kill a backup midway, copy the index's rows
 * into another index, and carry every header value of two declarations through a backup and
 * restore.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <optional>

#include "CopiaTeste.h"
#include "suporte/ArquivosPlantados.h"
#include "suporte/LimiteTempo.h"
#include "nucleo/CabecalhoCompleto.h"
#include "copia/CopiaSeguranca.h"
#include "copia/NomesCopia.h"
#include "copia/RestauracaoCopia.h"
#include "plataforma/compressao/ZipTeste.h"
#include "plataforma/sistema/Pastas.h"

// Its own scope: the test programs are built several files to a unit.
namespace copia_restauracao_testes {

namespace {

using namespace copia_teste;

// Fixture whose helpers write archives into CopSeg and run both restore steps for a test.
class BackupAndRestore : public BaseCopia {
 protected:
  // Backs the whole base up into CopSeg/<nome>.
  QString GravaBase(const QString& nome = QStringLiteral("CopSeg.cmp")) {
    // Lists every database ListaBase finds and hands the list to the overload below.
    return GravaBase(CopiaSeguranca::ListaBase(), nome);
  }
  // Takes the list so a test can check it (valida, arquivos) before writing; a failed Grava is
  // only an EXPECT failure, so the archive's path is returned even then and the test goes on.
  QString GravaBase(const CopiaSeguranca::Lista& lista, const QString& nome = QStringLiteral("CopSeg.cmp")) {
    // CopSeg(QString()) names the folder itself; it is created before Grava writes into it.
    QDir().mkpath(CopSeg(QString()));
    compressao::Compressor c;
    const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(lista, CopSeg(nome), c, {});
    EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    return CopSeg(nome);
  }
  // Backs the person's declaration up into CopSeg/<nome>: the smallest backup there is.
  QString GravaPessoa(const QString& nome) {
    QDir().mkpath(CopSeg(QString()));
    compressao::Compressor c;
    // Lists only the 2013 declaration of "123456789", so the archive holds a single database.
    const CopiaSeguranca::Resultado r =
        CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao("123456789", "2013"), CopSeg(nome), c, {});
    EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    return CopSeg(nome);
  }
  // Extrai comes first; when it fails its result is returned as is and neither restore step runs,
  // so a refused archive never reaches the replacing step.
  RestauracaoCopia::Resultado Restaura(const QString& arquivo, RestauracaoCopia::Tipo tipo) {
    RestauracaoCopia r(tipo);
    RestauracaoCopia::Resultado e = r.Extrai(arquivo, {});
    if (!e.ok) return e;
    return tipo == RestauracaoCopia::Tipo::Base ? r.RestauraBase() : r.RestauraDeclaracao();
  }
};

TEST_F(BackupAndRestore, WholeBaseComesBackEqualAfterDamageAndDeletion) {
  // The snapshot taken at SetUp: five entries against the four files ListaBase lists, so one file
  // in DADOS is not part of a base backup.
  const auto& antes = RetratoInicial();
  ASSERT_EQ(antes.size(), 5) << "índice, modelo e três declarações";
  const CopiaSeguranca::Lista lista = CopiaSeguranca::ListaBase();
  ASSERT_TRUE(lista.valida()) << lista.falha.toStdString();
  // The index must be the list's first file.
  EXPECT_EQ(QFileInfo(lista.arquivos.first()).fileName(), "Tolv.FDB");
  EXPECT_EQ(lista.arquivos.size(), 4);
  const QString arquivo = GravaBase(lista);
  // Its verdict, aceita, is asked only after the restore has read the same archive.
  zip_teste::UnzipEmCurso unzip(arquivo);
  // Once Grava is done no working ".tmp" file is left beside the archive.
  EXPECT_FALSE(QFile::exists(arquivo + ".tmp"));

  Danifica();

  // Damaged and deleted files are all replaced from the archive by a single Base restore.
  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Base);
  EXPECT_TRUE(unzip.aceita());
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  // Every file compares equal to SetUp's snapshot, and no restore working folder is left behind.
  EXPECT_EQ(RetratoBase(Dados()), antes);
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
}

TEST_F(BackupAndRestore, ADeclarationComesBackToItsDatabaseAndTheIndex) {
  QDir().mkpath(CopSeg(QString()));
  // Only the person's database is compared, as only it is in the archive.
  const auto antes = RetratoInicial().value(Banco(kPessoa));
  const QString arquivo = CopSeg(NomesCopia::NomeCopiaDeclaracao("123456789", "2013"));
  // The name NomeCopiaDeclaracao builds is pinned here; a change to its scheme fails this line.
  EXPECT_EQ(QFileInfo(arquivo).fileName(), "TOLV2014123456789092013.dbk");
  compressao::Compressor c;
  ASSERT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao("123456789", "2013"), arquivo, c, {}).codigo,
            compressao::Concluido);
  zip_teste::UnzipEmCurso unzip(arquivo);
  // A declaration's archive carries its one database and no index.
  EXPECT_EQ(zip_teste::NomesUnzip(arquivo), QStringList{Banco(kPessoa)});

  {
    // Deleting through the collection removes both the database file and the index row; the scope
    // ends the collection before connections are closed.
    TColecaoTolv colecao;
    TErros erros;
    TTolv t;
    t.SetErros(&erros);
    t.GetContribuinte().SetNi(kPessoa);
    t.SetAnoCalendario("2013");
    ASSERT_TRUE(colecao.CarregaTolv(t));
    colecao.Exclui(t);
    t.LiberaItens();
  }
  TColecao::FechaConexoes();
  EXPECT_TRUE(unzip.aceita());
  ASSERT_FALSE(QFile::exists(Dados(Banco(kPessoa))));
  // Three declarations less the one deleted leave two index rows.
  ASSERT_EQ(LeIndice("SELECT COUNT(*) FROM TOLVS"), "2");

  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  TColecao::FechaConexoes();
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), antes);
  // Three queries answered in one call, in the order given; the third checks that the
  // responsible's row was rebuilt and joined.
  const QStringList indice =
      LeIndice({"SELECT ARQUIVO FROM TOLVS WHERE NR_PF_PJ = '123456789'",
                "SELECT NM_NM_EMPR FROM TOLVS WHERE NR_PF_PJ = '123456789'",
                "SELECT R.NM_RESP FROM TOLVS T JOIN RESPONSAVEIS R ON R.NR_PF = T.RESP_PF WHERE T.NR_PF_PJ = '123456789'"});
  ASSERT_EQ(indice.size(), 3);
  EXPECT_EQ(indice[0], Banco(kPessoa));
  EXPECT_EQ(indice[1], "FULANO DE TAL");
  EXPECT_EQ(indice[2], "FULANO DE TAL");
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
}

// The index lists a restored declaration with the order of the establishment responsible its
// database holds: none (as an import stores it) reads as the declarant's own, and both hold the same.
TEST_F(BackupAndRestore, ARestoredDeclarationIsListedWithTheOrderItsDatabaseHolds) {
  // Clears NR_EST_RESP in the company's database, as an import leaves it.
  m_pasta.roda(Banco(kEmpresa), QStringLiteral("UPDATE TOLVS SET NR_EST_RESP = NULL"));
  QDir().mkpath(CopSeg(QString()));
  const QString arquivo = CopSeg(QStringLiteral("empresa.dbk"));
  compressao::Compressor c;
  ASSERT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao("114447770001", "2013"), arquivo, c, {}).codigo,
            compressao::Concluido);
  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao);
  ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
  TColecao::FechaConexoes();
  // COALESCE turns NULL into a visible text, so a null and a stored value compare as strings.
  const QString ordem = QStringLiteral("SELECT COALESCE(NR_EST_RESP, '<nulo>') FROM TOLVS");
  EXPECT_EQ(LeIndice(ordem + QStringLiteral(" WHERE NR_PF_PJ = '114447770001'")), QStringLiteral("<nulo>"));
  // The database keeps its null too: the restore wrote the index from it without changing it.
  EXPECT_EQ(m_pasta.le(Banco(kEmpresa), ordem), QStringLiteral("<nulo>"));
}

TEST_F(BackupAndRestore, AnotherEstablishmentOfTheSameCompanyPreventsTheRestore) {
  QDir().mkpath(CopSeg(QString()));
  // Archive of establishment 0002 of the company whose 0001 declaration stays in the base.
  const QString arquivo = CopSeg("filial.dbk");
  compressao::Compressor c;
  ASSERT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao("114447770002", "2013"), arquivo, c, {}).codigo,
            compressao::Concluido);
  // Removes 0002 from the index and edits 0001's row: the only changes since SetUp, so the data
  // expected after the refusal is SetUp's with this index.
  m_pasta.roda("Tolv.FDB", "DELETE FROM TOLVS WHERE NR_PF_PJ = '114447770002';\n"
                           "UPDATE TOLVS SET IN_NATUREZADECLAR = 0 WHERE NR_PF_PJ = '114447770001'");
  // Only the index changed since SetUp.
  auto dados = RetratoInicial();
  // The snapshot expected keeps every database as at SetUp and only the index as it now is.
  dados["Tolv.FDB"] = Retrato(Dados("Tolv.FDB"));
  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao);
  TColecao::FechaConexoes();
  // kConflito: the archive is refused because the base already holds another establishment of the
  // same company.
  EXPECT_EQ(r.codigo, RestauracaoCopia::kConflito);
  // The message's lines are separated by \r; its text is compared whole.
  EXPECT_EQ(r.mensagem, "Já existe declaração para o CNPJ 11.444.777/0002-42, ano-calendário 2013.\rPara restaurar a cópia "
                        "de segurança de outro estabelecimento é necessário excluir a declaração constante na base.\r"
                        "Certifique-se de que a declaração não é mais necessária.");
  EXPECT_EQ(RetratoBase(Dados()), dados);
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
}

// Archives that a restore must refuse, each with a message, before anything of DADOS changes.
struct CasoHostil {
  // Label of the case, used only for reading.
  const char* descricao;
  // Which restore the archive is given to, and so which checks apply.
  RestauracaoCopia::Tipo tipo;
  // Builds the archive from a good base's files (in `dados`) into `arquivo`.
  std::function<void(const QString& dados, const QString& temp, const QString& arquivo)> monta;
  // The refusal message must contain this text; the whole message need not match.
  const char* trecho;  // part of the message
};

// A file that cannot be opened reads as an empty QByteArray, so a missing file compares as empty
// content.
QByteArray Conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The index with one row's file name changed, as a copy in `temp`.
QString IndiceAlterado(const QString& dados, const QString& temp, const char* arquivo) {
  const QString copia = temp + "/indice/Tolv.FDB";
  QDir().mkpath(temp + "/indice");
  QFile::copy(dados + "/Tolv.FDB", copia);
  bd::Conexao c(copia);
  c.conecta();
  bd::Transacao t(c);
  bd::Consulta q(t, "UPDATE TOLVS SET ARQUIVO = :A WHERE NR_PF_PJ = '123456789'");
  q.param("A", QString::fromUtf8(arquivo));
  q.executa();
  t.commit();
  c.desconecta();
  return copia;
}

// Each parameter builds one archive that must be refused at extraction.
class HostileRestore : public BaseCopia, public testing::WithParamInterface<CasoHostil> {};

TEST_P(HostileRestore, RefusedWithAMessageWithoutTouchingData) {
  // Archive and scratch folder sit in the program folder, outside DADOS, so building them changes
  // nothing the checks compare.
  const QString arquivo = m_pasta.caminho() + "/hostil.cmp";
  const QString oficina = m_pasta.caminho() + "/oficina";
  QDir().mkpath(oficina);
  GetParam().monta(Dados(), oficina, arquivo);
  ASSERT_TRUE(QFile::exists(arquivo));
  RestauracaoCopia restauracao(GetParam().tipo);
  // Only Extrai runs: every case must be refused there, before any restore step.
  const RestauracaoCopia::Resultado r = restauracao.Extrai(arquivo, {});
  TColecao::FechaConexoes();
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(GetParam().trecho))) << r.mensagem.toStdString();
  // The data folder as SetUp left it: the archive was made from its files, not in it.
  EXPECT_EQ(ArquivosDados(Dados()), ArquivosIniciais());
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
  // An entry named "../Tolv.FDB" resolves beside DADOS; no file must appear there.
  EXPECT_FALSE(QFile::exists(m_pasta.caminho() + "/Tolv.FDB"));
}

using zip_teste::EscreveZip;
// File name of the person's database, used as the entry name of a good declaration.
const QString kPessoaFdb = Banco(kPessoa);

INSTANTIATE_TEST_SUITE_P(
    Files, HostileRestore,
    testing::Values(
        CasoHostil{"nome que sobe uma pasta", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString&, const QString& a) {
                     // An entry whose name climbs out of the folder, next to a good index.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(d + "/Tolv.FDB")}, {"../Tolv.FDB", "mal"}});
                   },
                   "nome de arquivo não permitido"},
        CasoHostil{"nome com pasta", RestauracaoCopia::Tipo::Declaracao,
                   [](const QString& d, const QString&, const QString& a) {
                     // An entry under a folder, where a declaration archive holds only a bare
                     // database name.
                     EscreveZip(a, {{("DADOS/" + kPessoaFdb).toUtf8(), Conteudo(d + '/' + kPessoaFdb)}});
                   },
                   "nome de arquivo não permitido"},
        CasoHostil{"sem índice", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString&, const QString& a) {
                     // A base archive whose only entry is a declaration: the index is required.
                     EscreveZip(a, {{kPessoaFdb.toUtf8(), Conteudo(d + '/' + kPessoaFdb)}});
                   },
                   "não contém o índice"},
        CasoHostil{"arquivo estranho", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString&, const QString& a) {
                     // A file that is not a database beside the index.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(d + "/Tolv.FDB")}, {"leia-me.txt", "oi"}});
                   },
                   "não é banco de dados de declaração"},
        CasoHostil{"modelo no lugar de uma declaração", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString&, const QString& a) {
                     // The model database given as an entry of a base archive.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(d + "/Tolv.FDB")}, {"TOLV2014PD.FDB", Conteudo(d + "/TOLV2014PD.FDB")}});
                   },
                   "não é banco de dados de declaração"},
        CasoHostil{"índice que sobe uma pasta", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString& t, const QString& a) {
                     // The index's row names a file above the folder while the archive holds the
                     // real database; the refusal quotes the name from the index.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(IndiceAlterado(d, t, "../Tolv.FDB"))},
                                    {kPessoaFdb.toUtf8(), Conteudo(d + '/' + kPessoaFdb)}});
                   },
                   "nome de arquivo não permitido: \"../Tolv.FDB\""},
        CasoHostil{"modelo como entrada", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString& t, const QString& a) {
                     // The index names the model and the archive carries it with a lowercase
                     // extension; it is still refused as not a declaration database.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(IndiceAlterado(d, t, "TOLV2014PD.FDB"))},
                                    {"TOLV2014PD.fdb", Conteudo(d + "/TOLV2014PD.FDB")}});
                   },
                   "não é banco de dados de declaração"},
        CasoHostil{"índice que aponta o modelo", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString& t, const QString& a) {
                     // The index names the model while the archive holds the person's database;
                     // the refusal is for the index's name.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(IndiceAlterado(d, t, "TOLV2014PD.FDB"))},
                                    {kPessoaFdb.toUtf8(), Conteudo(d + '/' + kPessoaFdb)}});
                   },
                   "nome de arquivo não permitido: \"TOLV2014PD.FDB\""},
        CasoHostil{"índice que lista um banco ausente", RestauracaoCopia::Tipo::Base,
                   [](const QString& d, const QString&, const QString& a) {
                     // The index lists every declaration but only one database is in the archive;
                     // the refusal points at a database listed and missing.
                     EscreveZip(a, {{"Tolv.FDB", Conteudo(d + "/Tolv.FDB")}, {kPessoaFdb.toUtf8(), Conteudo(d + '/' + kPessoaFdb)}});
                   },
                   "listado no seu índice"},
        CasoHostil{"duas declarações numa cópia de declaração", RestauracaoCopia::Tipo::Declaracao,
                   [](const QString& d, const QString&, const QString& a) {
                     // A declaration archive must hold exactly one database; here it holds two.
                     EscreveZip(a, {{kPessoaFdb.toUtf8(), Conteudo(d + '/' + kPessoaFdb)},
                                    {Banco(kEmpresa).toUtf8(), Conteudo(d + '/' + Banco(kEmpresa))}});
                   },
                   "um único banco de dados"},
        CasoHostil{"declaração sob o nome de outra", RestauracaoCopia::Tipo::Declaracao,
                   [](const QString& d, const QString&, const QString& a) {
                     // The person's database under a name built from another NI: the refusal comes
                     // from what the database holds, not from the entry's name.
                     EscreveZip(a, {{Banco("52998224725").toUtf8(), Conteudo(d + '/' + kPessoaFdb)}});
                   },
                   "outro declarante"},
        CasoHostil{"não é uma cópia", RestauracaoCopia::Tipo::Base,
                   [](const QString&, const QString&, const QString& a) {
                     // Plain text, not an archive at all.
                     QFile f(a);
                     f.open(QIODevice::WriteOnly);
                     f.write("texto qualquer");
                   },
                   "não é uma cópia de segurança válida"}));

TEST_F(BackupAndRestore, BackupOfAnotherYearIsRefused) {
  // The person's database is marked with another year before its declaration backup is written.
  m_pasta.roda(Banco(kPessoa), "UPDATE VERSAO SET ANO = 2013");
  QDir().mkpath(CopSeg(QString()));
  compressao::Compressor c;
  ASSERT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao("123456789", "2013"), CopSeg("a.dbk"), c, {}).codigo,
            compressao::Concluido);
  // The index too is marked, then the whole base is backed up with it.
  m_pasta.roda("Tolv.FDB", "UPDATE VERSAO SET ANO = 2013");
  const QString base = GravaBase();
  const auto antes = ArquivosDados(Dados());
  // Both archives, each with the restore type it is for.
  for (auto [arquivo, tipo] : {std::pair{CopSeg("a.dbk"), RestauracaoCopia::Tipo::Declaracao},
                               std::pair{base, RestauracaoCopia::Tipo::Base}}) {
    RestauracaoCopia r(tipo);
    const RestauracaoCopia::Resultado e = r.Extrai(arquivo, {});
    EXPECT_FALSE(e.ok);
    // codigo 1: the archive was extracted and then refused, unlike an archive that cannot be read.
    EXPECT_EQ(e.codigo, 1) << "extraída, mas recusada";
    EXPECT_FALSE(e.mensagem.isEmpty());
  }
  TColecao::FechaConexoes();
  // Neither refusal left any file in DADOS changed.
  EXPECT_EQ(ArquivosDados(Dados()), antes);
  EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
}

TEST_F(BackupAndRestore, UnreadableDatabaseIsNamedAndNoBackupIsWritten) {
  // A previous archive is written first so the failing Grava has an existing file to leave alone.
  const QString anterior = GravaPessoa("CopSeg.cmp");
  const QByteArray bytes = Conteudo(anterior);
  // With the branch's database gone, ListaBase cannot list it and the list is not valid.
  ASSERT_TRUE(QFile::remove(Dados(Banco(kFilial))));
  const CopiaSeguranca::Lista lista = CopiaSeguranca::ListaBase();
  EXPECT_FALSE(lista.valida());
  EXPECT_TRUE(lista.falha.contains(Banco(kFilial))) << lista.falha.toStdString();
  compressao::Compressor c;
  // Grava given an invalid list fails, names the missing database and leaves the previous
  // archive's bytes as they were.
  const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(lista, anterior, c, {});
  EXPECT_EQ(r.codigo, compressao::Falhou);
  EXPECT_TRUE(r.mensagem.contains(Banco(kFilial)));
  EXPECT_EQ(Conteudo(anterior), bytes);

  // A name in the index that is not a declaration database's is not followed.
  m_pasta.roda("Tolv.FDB", "UPDATE TOLVS SET ARQUIVO = '../../etc/passwd' WHERE NR_PF_PJ = '123456789'");
  // A name in the index that climbs out of the folder is reported by ListaBase in falha.
  EXPECT_TRUE(CopiaSeguranca::ListaBase().falha.contains("../../etc/passwd"));
}

// Something planted in place of a declaration's database (the data folder is every user's): the
// backup never reads through a link nor waits on a pipe, and says what stands there without advising
// to delete it (a user who deleted the database would lose the declaration); another name of the
// database does no harm to a copy that only reads it, and it is copied.
class PlantedAsADatabase : public BackupAndRestore, public testing::WithParamInterface<arquivos_plantados::Caso> {};

TEST_P(PlantedAsADatabase, IsNeverReadThroughNorToldToBeDeleted) {
  const LimiteTempo limite(std::chrono::seconds(12));
  const arquivos_plantados::Tipo tipo = GetParam().tipo;
  const QString anterior = GravaPessoa("CopSeg.cmp");
  const QByteArray bytes = Conteudo(anterior);
  // What the planted things lead to lives in the program folder; ConfereIntacto at the end checks
  // it is as planted.
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  ASSERT_TRUE(QFile::remove(Dados(Banco(kFilial))));
  // The branch's database is replaced with the planted thing of this case's type.
  alvo.Planta(tipo, Dados(Banco(kFilial)));
  compressao::Compressor c;
  const CopiaSeguranca::Resultado r = CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), anterior, c, {});
  // A hard link is another name of the same file: the backup succeeds and the archive holds the
  // branch's database.
  if (tipo == arquivos_plantados::Tipo::LinkFisico) {
    EXPECT_EQ(r.codigo, compressao::Concluido) << r.mensagem.toStdString();
    EXPECT_TRUE(zip_teste::NomesUnzip(anterior).contains(Banco(kFilial)));
  } else {
    // Every other type fails with a message that names the path, ends with advice for the
    // administrator and never says to delete.
    EXPECT_EQ(r.codigo, compressao::Falhou);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível ler o banco de dados %1: ").arg(Dados(Banco(kFilial)))))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("Peça ao administrador do computador que verifique o arquivo.")))
        << r.mensagem.toStdString();
    EXPECT_FALSE(r.mensagem.contains(QStringLiteral("Exclua"))) << r.mensagem.toStdString();
    // Only a folder and a pipe are not reported as a symbolic link.
    if (tipo != arquivos_plantados::Tipo::Pasta && tipo != arquivos_plantados::Tipo::Canal) {
      EXPECT_TRUE(r.mensagem.contains(QStringLiteral("link simbólico"))) << r.mensagem.toStdString();
    }
    // A failed backup leaves the previous archive byte for byte.
    EXPECT_EQ(Conteudo(anterior), bytes);
  }
  // In every case the target's content never made it into the archive.
  EXPECT_FALSE(Conteudo(anterior).contains(arquivos_plantados::AlvoDoUsuario::kConteudo));
  // The planted thing stays where it was planted.
  arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, Dados(Banco(kFilial)));
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedAsADatabase, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

// Something planted where the restore makes its working folder's folder, DADOS/TEMP (any user who
// may write DADOS may find the name free): a link goes itself and the restore goes on in a folder of
// the program's own; a file or a pipe stays and stops the restore before anything of DADOS changes,
// saying what stands there and what to do. What the link leads to is never emptied, nor written into.
class PlantedAsTheTemporaryFolder : public BackupAndRestore,
                                    public testing::WithParamInterface<arquivos_plantados::CasoPasta> {};

TEST_P(PlantedAsTheTemporaryFolder, IsNeverEmptiedNorWrittenThrough) {
  const LimiteTempo limite(std::chrono::seconds(12));
  const arquivos_plantados::TipoPasta tipo = GetParam().tipo;
  const QString arquivo = GravaPessoa("pessoa.dbk");
  TColecao::FechaConexoes();
  // What the archive brings back differs from what it replaces: a restore that happens shows.
  m_pasta.roda(Banco(kPessoa), QStringLiteral("DELETE FROM BENEFICIARIOS"));
  const auto antes = Retrato(Dados(Banco(kPessoa)));
  // Temp is removed so the planted thing can take its name.
  ASSERT_TRUE(QDir(Temp()).removeRecursively());
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  alvo.Planta(tipo, Temp());
  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao);
  TColecao::FechaConexoes();
  // A link to a folder is removed and replaced by a real folder; the restore completes and brings
  // the database back as at SetUp.
  if (tipo == arquivos_plantados::TipoPasta::LinkParaPasta) {
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_TRUE(QFileInfo(Temp()).isDir() && !QFileInfo(Temp()).isSymLink());
    EXPECT_TRUE(PastasRestauracao().isEmpty()) << PastasRestauracao().join(u' ').toStdString();
    EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), RetratoInicial().value(Banco(kPessoa)));
  } else {
    EXPECT_FALSE(r.ok);
    // codigo 0, unlike the 1 of an archive extracted and then refused.
    EXPECT_EQ(r.codigo, 0);
    EXPECT_TRUE(r.mensagem.startsWith(QStringLiteral("Não foi possível criar a pasta %1: ").arg(Temp())))
        << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(QStringLiteral("e tente novamente."))) << r.mensagem.toStdString();
    arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, Temp());
    // Any other planted type stops the restore with the database still as emptied above.
    EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), antes);
  }
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Folders, PlantedAsTheTemporaryFolder, testing::ValuesIn(arquivos_plantados::kCasosPasta),
                         arquivos_plantados::NomeCasoPasta);

// What TEMP holds besides the user's own restore folders (another user's, an import's, what anyone
// planted there) is none of the restore's: never looked into, never removed, and never in its way.
TEST_F(BackupAndRestore, WhatTheTemporaryFolderHoldsIsLeftAsItIs) {
  const LimiteTempo limite(std::chrono::seconds(12));
  const QString arquivo = GravaPessoa("pessoa.dbk");
  TColecao::FechaConexoes();
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  // A real subfolder, so entries are planted one level down too.
  ASSERT_TRUE(QDir().mkpath(Temp() + QStringLiteral("/sub")));
  alvo.Planta(arquivos_plantados::TipoPasta::LinkParaPasta, Temp() + QStringLiteral("/pasta"));
  // A hidden name starting with ".restauracao", among the links the restore must not touch.
  alvo.Planta(arquivos_plantados::TipoPasta::LinkParaPasta, Temp() + QStringLiteral("/.restauracao-link"));
  alvo.Planta(arquivos_plantados::TipoPasta::LinkParaPasta, Temp() + QStringLiteral("/sub/pasta"));
  alvo.Planta(arquivos_plantados::TipoPasta::Canal, Temp() + QStringLiteral("/canal"));
  alvo.Planta(arquivos_plantados::Tipo::LinkParaArquivo, Temp() + QStringLiteral("/arquivo"));
  // A hard link under the person's database name, one level down in TEMP.
  alvo.Planta(arquivos_plantados::Tipo::LinkFisico, Temp() + QStringLiteral("/sub/") + Banco(kPessoa));
  // Lists every entry under TEMP, hidden and system ones included, recursively, sorted so the two
  // listings compare regardless of order.
  const auto nomes = [this] {
    QStringList r;
    QDirIterator it(Temp(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) r << it.next();
    r.sort();
    return r;
  };
  const QStringList antes = nomes();
  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao);
  TColecao::FechaConexoes();
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  // The restore's own working entries are gone and everything planted is still listed.
  EXPECT_EQ(nomes(), antes);
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), RetratoInicial().value(Banco(kPessoa)));
  alvo.ConfereIntacto();
}

// Something planted under the name the last version gave a restore's plan beside the data: it is
// never read through nor waited on, and never followed; it is set aside under another name, and the
// next restore goes on.
class PlantedAsThePlan : public BackupAndRestore, public testing::WithParamInterface<arquivos_plantados::Caso> {};

TEST_P(PlantedAsThePlan, IsSetAsideUnfollowedAndTheRestoreGoesOn) {
  const LimiteTempo limite(std::chrono::seconds(12));
  const arquivos_plantados::Tipo tipo = GetParam().tipo;
  const QString arquivo = GravaPessoa("pessoa.dbk");
  TColecao::FechaConexoes();
  m_pasta.roda(Banco(kPessoa), QStringLiteral("DELETE FROM BENEFICIARIOS"));
  const auto antes = Retrato(Dados(Banco(kPessoa)));
  const arquivos_plantados::AlvoDoUsuario alvo(m_pasta.caminho());
  // The plan's file name beside the data, where the planted thing is put.
  const QString plano = Dados(QStringLiteral("Restauracao.pendente"));
  alvo.Planta(tipo, plano);
  // Runs the pending-restore step before any restore: havia false means no plan was taken from the
  // planted thing, concluida true that the step still ended.
  const RestauracaoCopia::Conclusao pendente = CompletaRestauracaoPendente();
  EXPECT_FALSE(pendente.havia);
  EXPECT_TRUE(pendente.concluida);
  // One warning: it names the plan's path and says where it was moved.
  ASSERT_EQ(pendente.avisos.size(), 1);
  EXPECT_TRUE(pendente.avisos[0].startsWith(
      QStringLiteral("O plano de uma restauração de cópia de segurança interrompida, %1, não foi seguido: ").arg(plano)))
      << pendente.avisos[0].toStdString();
  EXPECT_TRUE(pendente.avisos[0].endsWith(QStringLiteral(" Ele foi guardado em %1.recusado.").arg(plano)))
      << pendente.avisos[0].toStdString();
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), antes);
  // The planted thing is now under the .recusado name, unchanged in kind, and nothing is pending
  // after.
  arquivos_plantados::AlvoDoUsuario::ConfereNoLugar(tipo, plano + QStringLiteral(".recusado"));
  EXPECT_FALSE(RestauracaoCopia::HaPendente());
  // A restore afterwards completes and brings the database back as at SetUp.
  const RestauracaoCopia::Resultado r = Restaura(arquivo, RestauracaoCopia::Tipo::Declaracao);
  TColecao::FechaConexoes();
  EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
  EXPECT_EQ(Retrato(Dados(Banco(kPessoa))), RetratoInicial().value(Banco(kPessoa)));
  alvo.ConfereIntacto();
}

INSTANTIATE_TEST_SUITE_P(Files, PlantedAsThePlan, testing::ValuesIn(arquivos_plantados::kCasos),
                         arquivos_plantados::NomeCaso);

TEST_F(BackupAndRestore, InterruptedBackupKeepsThePreviousOne) {
  // The threadsafe style runs the test binary again for the child, so the child must be told which
  // folder to work in.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QString arquivo = GravaPessoa("CopSeg.cmp");
  const QByteArray anterior = Conteudo(arquivo);
  // The child runs this test again in a program folder of its own: it takes this one's.
  const char* kPasta = "TOLV_TESTE_PROGRAMA_MORTO";
  // Only the parent sets the variable; the child finds it set, keeps it and works on the parent's
  // files.
  if (qEnvironmentVariableIsEmpty(kPasta)) qputenv(kPasta, QFile::encodeName(m_pasta.caminho()));
  EXPECT_EXIT(
      {
        Pastas::definePrograma(qEnvironmentVariable(kPasta));
        // A larger base, so that the kill falls in the middle.
        QFile grande(qEnvironmentVariable(kPasta) + "/DADOS/" + Banco(kPessoa));
        grande.open(QIODevice::Append);
        const QByteArray mega(1 << 20, 'z');
        for (int i = 0; i < 8; ++i) grande.write(mega);
        grande.close();
        compressao::Compressor c;
        CopiaSeguranca::Grava(CopiaSeguranca::ListaBase(), qEnvironmentVariable(kPasta) + "/CopSeg/CopSeg.cmp", c,
                              [](int p) {
                                // The progress callback kills the child once progress reaches 50,
                                // with Grava still writing over the existing archive's path.
                                if (p >= 50) std::raise(SIGKILL);
                              });
      },
      testing::KilledBySignal(SIGKILL), "");
  // Cleared so no later test runs as a child.
  qunsetenv(kPasta);
  // The archive from before the kill is byte for byte the same and still opens.
  EXPECT_EQ(Conteudo(arquivo), anterior);
  EXPECT_TRUE(zip_teste::UnzipAceita(arquivo));
}

TEST_F(BackupAndRestore, CopyOfTheIndexRowsReplacesEverythingInOneTransaction) {
  const QString destino = Dados("outro-indice.FDB");
  m_pasta.copiaBanco("Tolv.FDB", "outro-indice.FDB");
  // Both kept open meanwhile: the engine then opens neither anew for each step's own connection.
  bd::Conexao indice(Dados("Tolv.FDB")), outro(destino);
  indice.conecta();
  outro.conecta();
  // A row only in the destination: after the copy it must be gone, as the copy replaces every row.
  m_pasta.roda("outro-indice.FDB",
               "INSERT INTO TOLVS (TOLV_DK, IN_PF_PJ, NR_PF_PJ, AN_RETENCA, NM_NM_EMPR) VALUES (1, '1', '111444777', '2013', 'X');");
  // NULLs in the source's row must be copied as NULLs.
  m_pasta.roda("Tolv.FDB", "UPDATE TOLVS SET IN_NATUREZADECLAR = NULL, DATA_EVENTO = NULL WHERE NR_PF_PJ = '123456789'");
  const auto origem = Retrato(Dados("Tolv.FDB"));
  QString erro;
  ASSERT_TRUE(RestauracaoCopia::CopiaLinhasIndice(Dados("Tolv.FDB"), destino, &erro)) << erro.toStdString();
  const auto copiado = Retrato(destino);
  // Both tables compare equal to the source's snapshot.
  EXPECT_EQ(copiado["TOLVS"], origem["TOLVS"]);
  EXPECT_EQ(copiado["RESPONSAVEIS"], origem["RESPONSAVEIS"]);
  // A declaration created afterwards takes a key past the copied ones.
  const QString maior = m_pasta.le("outro-indice.FDB", "SELECT MAX(TOLV_DK) FROM TOLVS");
  // GEN_ID(GEN_TOLV_DK, 1) steps the generator and returns its new value, which must exceed every
  // copied key.
  EXPECT_GT(m_pasta.le("outro-indice.FDB", "SELECT GEN_ID(GEN_TOLV_DK, 1) FROM RDB$DATABASE").toInt(), maior.toInt());

  // A source that cannot be copied leaves the destination as it was.
  const auto antes = Retrato(destino);
  // The model database cannot be copied as an index: the call fails with an error text and the
  // destination snapshot is unchanged.
  EXPECT_FALSE(RestauracaoCopia::CopiaLinhasIndice(Dados("TOLV2014PD.FDB"), destino, &erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_EQ(Retrato(destino), antes);
}

// The restore's path whole: a company's declaration whose every header value is set and a
// person's, backed up, deleted and restored, are listed again from their own databases' headers
// with the index's rows as they were, column by column (their keys aside), and load back with
// every value.
class HeaderRestored : public declaracao_teste::ComBancos {};

TEST_F(HeaderRestored, ComesBackToTheIndexWhole) {
  using namespace cabecalho_completo;
  // A company whose every header value is set, and a person.
  const std::vector<Declarante> declarantes = EmpresaEPessoa();
  std::vector<QString> arquivos;
  std::vector<std::map<QString, Linha>> antes;
  for (const Declarante& d : declarantes) {
    TErros erros(false);
    TTolv gravada;
    gravada.SetErros(&erros);
    // Fills the declaration with every value its declarant's case sets.
    Preenche(gravada, d);
    arquivos.push_back(m_pasta.caminho() + QStringLiteral("/CopSeg/") + NomesCopia::NomeCopiaDeclaracao(d.Base(), kAno));
    QDir().mkpath(QFileInfo(arquivos.back()).path());
    {
      TColecaoTolv colecao;
      colecao.Inclui(gravada);
    }
    TColecao::FechaConexoes();
    // The index's rows and the database's, read before the backup, to compare after the restore.
    antes.push_back(LeLinhas(m_pasta.dados(), d.Banco(), d.Base()));
    compressao::Compressor c;
    ASSERT_EQ(CopiaSeguranca::Grava(CopiaSeguranca::ListaDeclaracao(d.Base(), kAno), arquivos.back(), c, {}).codigo,
              compressao::Concluido)
        << d.caso;
    {
      TColecaoTolv colecao;
      // Deleting removes the declaration from the index and its database, so the restore must
      // rebuild both.
      colecao.Exclui(gravada);
    }
    gravada.LiberaItens();
    TColecao::FechaConexoes();
  }
  // With both deleted the index holds no declaration.
  ASSERT_EQ(m_pasta.le(QStringLiteral("Tolv.FDB"), QStringLiteral("SELECT COUNT(*) FROM TOLVS")), "0");

  for (size_t i = 0; i < declarantes.size(); ++i) {
    const Declarante& d = declarantes[i];
    RestauracaoCopia restauracao(RestauracaoCopia::Tipo::Declaracao);
    RestauracaoCopia::Resultado r = restauracao.Extrai(arquivos[i], {});
    // RestauraDeclaracao runs only when Extrai succeeded; the assert then reports either step's
    // message.
    if (r.ok) r = restauracao.RestauraDeclaracao();
    ASSERT_TRUE(r.ok) << d.caso << ": " << r.mensagem.toStdString();
    TColecao::FechaConexoes();

    const std::map<QString, Linha> depois = LeLinhas(m_pasta.dados(), d.Banco(), d.Base());
    for (const auto& [nome, linha] : antes[i]) {
      // An empty row would make the comparison below pass without checking anything.
      EXPECT_FALSE(linha.empty()) << nome.toStdString() << ", " << d.caso;
      // TOLV_DK is left out since the restore gives new keys; at throws when a table read before
      // is missing after.
      EXPECT_EQ(Diferencas(linha, depois.at(nome), {QStringLiteral("TOLV_DK")}), QStringList())
          << nome.toStdString() << ", " << d.caso;
    }
    TErros errosEsperada(false);
    TTolv esperada;
    esperada.SetErros(&errosEsperada);
    Preenche(esperada, d);
    // The index's values must equal those of a declaration filled afresh from the same declarant.
    EXPECT_EQ(ValoresDoIndice(d.Ni()), Valores(esperada)) << d.caso;
    esperada.LiberaItens();
  }
}

}  // namespace

}  // namespace copia_restauracao_testes
