// A process killed between the two phases of the commit that stores a declaration's header in
// the index and in the declaration's database (the import's and the header page's) leaves the
// declaration's side in limbo. Whatever attaches the declaration next ends it as the index
// decided: the import runs again, the declaration opens with the same header in both databases
// (the one before, or the one after when the index kept it), and its file is written.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "CabecalhosDeclaracao.h"
#include "ImportacaoTeste.h"
#include "entrega/ArquivoDeclaracao.h"
#include "entrega/TArquivoTolv.h"
#include "nucleo/ReposicaoInstalada.h"
#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/colecoes/MudancaNomeBanco.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TTolv.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Pastas.h"
#include "suporte/CaminhosConstrucao.h"
#include "suporte/GravacaoInterrompida.h"
#include "suporte/UnidadesFalsas.h"
#include "suporte/VigiaLimbo.h"

// Its own scope: the test programs are built several files to a unit.
namespace cabecalho_interrompido_testes {

namespace {

using namespace importacao_teste;
using namespace gravacao_interrompida;

const QString kNomeAntes = QStringLiteral("EMPRESA ANTES LTDA");
const QString kNomeDepois = QStringLiteral("EMPRESA DEPOIS LTDA");
// The number the head-office change gives the company, and its database's name.
const QString kCnpjNovo = QStringLiteral("11444777000242");
const QString kBancoNovo = QStringLiteral("TOLV2014114447770002422013.FDB");

// The company's declaration file with the declarant's name given and a few beneficiaries.
QByteArray Conteudo(const QString& nome) {
  const QString decpj = QStringLiteral("DECPJ|11444777000161|%1|0|11144477735|N|N|N|N|N|N|N||").arg(nome);
  return ConteudoArquivo(Declaracao(Beneficiarios(3), decpj));
}

// The declaration every case starts from, imported once per run under the name before.
void PreparaAntes(PastaProgramaTemp& pasta) { ImportaNaPasta(pasta, QStringLiteral("antes.txt"), Conteudo(kNomeAntes)); }

enum class Processo { Importacao, PaginaCabecalho };

struct Caso {
  const char* nome;
  Processo processo;
  const char* momento;  // where it is killed: "preparada" or "indice"
  bool abreAntes;       // the first to attach the declaration afterwards: the open, else the import
  bool indiceAntigo = false;  // the index was made before it kept the commits' marks
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class CabecalhoInterrompido : public ComImportacao {
 protected:
  QString ArquivoDepois() const { return m_pasta.caminho() + QStringLiteral("/depois.txt"); }

  // The import command on the file with the name after; `pausa` (TOLV_PAUSA_IMPORTACAO) kills it there.
  QByteArray Importacao(const char* pausa) {
    TColecao::FechaConexoes();
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    if (pausa) {
      ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QString::fromLatin1(pausa));
      return MataNaPausa(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoDepois(), m_pasta.caminho()}, ambiente);
    }
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoDepois(), m_pasta.caminho()});
    EXPECT_TRUE(p.waitForFinished(30000));
    const QByteArray saida = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("importação concluída")) << saida.toStdString();
    return saida;
  }

  // The company's declaration of 2013, as the index lists it, to be loaded.
  static void Declarante(TTolv& tolv, TErros& erros, const QString& ni) {
    tolv.SetErros(&erros);
    tolv.GetContribuinte().SetTipo(kNiCnpj);
    tolv.GetContribuinte().SetNi(ni);
    tolv.CarregaAnoCalendario(QStringLiteral("2013"));
  }

  // Opened as the main window opens it (the index's row, its database, the indicators): its name,
  // with no failure told.
  QString Abre(const QString& ni = kCnpj) {
    TErros erros;
    TTolv tolv;
    Declarante(tolv, erros, ni);
    QString nome;
    {
      TColecaoTolv indice;
      bool carregada = false;
      EXPECT_NO_THROW(carregada = indice.CarregaTolv(tolv));
      EXPECT_TRUE(carregada);
      EXPECT_NO_THROW(indice.VerificaIndicadores(tolv));
      nome = tolv.GetContribuinte().GetNome().GetValor();
      tolv.LiberaItens();
    }
    TColecao::FechaConexoes();
    EXPECT_FALSE(FalhasBanco::Alguma()) << m_falhas.mensagens().join(u'\n').toStdString();
    EXPECT_TRUE(m_falhas.falhas().empty()) << m_falhas.mensagens().join(u'\n').toStdString();
    return nome;
  }

  // The declaration's file written as the writing wizard writes it.
  void Grava(const QString& ni = kCnpj) {
    TErros erros;
    TTolv tolv;
    Declarante(tolv, erros, ni);
    {
      TColecaoTolv indice;
      ASSERT_TRUE(indice.CarregaTolv(tolv));
      PedidoGravacao pedido;
      pedido.Arquivo = m_casa.path() + u'/' + ArquivoDeclaracao::Nome(tolv, QStringLiteral("dec"));
      pedido.Banco = Pastas::dados() + u'/' + tolv.GetNomeBancoDeclaracao();
      pedido.Uf = QStringLiteral("SP");
      pedido.ItensVerificados = 10;
      TArquivoTolv escritor;
      escritor.GetGanchos().ConfirmaSobrescrita = [](const QString&) { return true; };
      const ResultadoGravacao r = escritor.GravaArquivo(pedido, tolv);
      EXPECT_TRUE(r.Gravada()) << r.Codigo() << r.falha.toStdString();
      EXPECT_TRUE(QFile::exists(pedido.Arquivo));
      tolv.LiberaItens();
    }
    TColecao::FechaConexoes();
  }

  // The header is the same in both databases, under the name given.
  void ConfereCabecalho(const QString& nome, const QString& banco = kBanco) {
    const Cabecalhos c = LeCabecalhos(m_pasta.dados(), banco);
    EXPECT_EQ(c.indice, c.declaracao);
    EXPECT_TRUE(c.declaracao.contains(QStringLiteral("NM_NM_EMPR=") + nome)) << c.declaracao.join(u' ').toStdString();
    TColecao::FechaConexoes();
  }

  // The declaration databases of the data folder.
  QStringList Bancos() const {
    QStringList bancos = QDir(m_pasta.dados()).entryList({QStringLiteral("TOLV2014*.FDB")}, QDir::Files);
    bancos.removeAll(QStringLiteral("TOLV2014PD.FDB"));
    return bancos;
  }

  QTemporaryDir m_casa;
  UnidadesFalsas m_unidades{{Unidade{m_casa.path(), TipoUnidade::Fixa, QStringLiteral("casa"), true}}};
};

class InterruptedHeaderCommit : public CabecalhoInterrompido, public testing::WithParamInterface<Caso> {};

TEST_P(InterruptedHeaderCommit, IsEndedAsTheIndexDecidedWhereverTheDeclarationIsAttachedNext) {
  const Caso& c = GetParam();
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  analise_teste::GravaArquivo(ArquivoDepois(), Conteudo(kNomeDepois));
  if (c.indiceAntigo) m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DROP TABLE CONFIRMACOES_CABECALHO;"));
  if (c.processo == Processo::Importacao)
    Importacao(c.momento);
  else
    GravaCabecalhoMorto(m_pasta.caminho(), kCnpj, QStringLiteral("2013"), kNomeDepois, c.momento);
  ASSERT_EQ(EmLimbo(m_pasta.dados() + u'/' + kBanco).size(), 1);

  if (c.abreAntes) {
    // The index kept its side only once it committed: the declaration follows it. An import's is undone
    // whole by the copy it kept aside, header included.
    const bool indice = QByteArray(c.momento) == "indice" && c.processo == Processo::PaginaCabecalho;
    const QString decidido = indice ? kNomeDepois : kNomeAntes;
    EXPECT_EQ(Abre(), decidido);
    ConfereCabecalho(decidido);
    ASSERT_NO_FATAL_FAILURE(Grava());
  }
  if (c.abreAntes) {
    // Already ended by the open: the import that follows runs here, as the command runs it.
    EXPECT_EQ(ImportaArquivo(ArquivoDepois()), TExecucaoImportacao::Fim::Concluido)
        << m_sessao->Execucao().Erro().toStdString();
    m_sessao.reset();
    TColecao::FechaConexoes();
  } else {
    Importacao(nullptr);
  }
  EXPECT_EQ(Abre(), kNomeDepois);
  ConfereCabecalho(kNomeDepois);
  EXPECT_EQ(Linhas(), 3);
  ASSERT_NO_FATAL_FAILURE(Grava());
}

const Caso kCasos[] = {
    {"ImportKilledOncePreparedThenImported", Processo::Importacao, "preparada", false},
    {"ImportKilledOnceIndexCommittedThenImported", Processo::Importacao, "indice", false},
    {"ImportKilledOncePreparedThenOpened", Processo::Importacao, "preparada", true},
    {"ImportKilledOnceIndexCommittedThenOpened", Processo::Importacao, "indice", true},
    {"HeaderSaveKilledOncePreparedThenOpened", Processo::PaginaCabecalho, "preparada", true},
    {"HeaderSaveKilledOnceIndexCommittedThenOpened", Processo::PaginaCabecalho, "indice", true},
    {"HeaderSaveKilledOnceIndexCommittedThenImported", Processo::PaginaCabecalho, "indice", false},
    {"HeaderSaveIntoAnOlderIndexKilledOnceIndexCommittedThenOpened", Processo::PaginaCabecalho, "indice", true, true},
};

INSTANTIATE_TEST_SUITE_P(Moments, InterruptedHeaderCommit, testing::ValuesIn(kCasos),
                         [](const auto& i) { return std::string(i.param.nome); });

// The file the undone imports take: another name, another person responsible, who is also the one
// responsible before the CNPJ, rectifying where the declaration was original, and 60 lines of other
// beneficiaries.
QByteArray ConteudoOutroCabecalho() {
  const QString cpf = Cpf(777);
  return ConteudoArquivo(QStringList{QStringLiteral("TOLV|2014|2013|S|123456789091|F8UCL6S|"),
                                     QStringLiteral("RESPO|%1|MARIA DE SOUZA|11|22223333||||").arg(cpf),
                                     QStringLiteral("DECPJ|11444777000161|%1|0|%2|N|N|N|N|N|N|N||").arg(kNomeDepois, cpf)} +
                         Beneficiarios(60, 1000) + QStringList{QStringLiteral("FIMTOLV|")});
}

// An import into the declaration stopped once it has committed the file's header (and, but at the
// header's own commit, lines after it): killed, or stopped by the system's request; then the next
// start, or the next open, puts the declaration back as it was before the import, its header in both
// databases included, and says so; also when the put-back itself is killed half-way, the index
// given the header back and the copy not yet in place.
enum class Seguinte { Inicio, Abertura };
struct CasoDesfeito {
  const char* nome;
  const char* pausa;
  bool termino;          // the system's request to end (SIGTERM), else a kill
  bool reposicaoMorta;   // the put-back, at the command's start, killed half-way
  Seguinte seguinte;
};
void PrintTo(const CasoDesfeito& c, std::ostream* os) { *os << c.nome; }

class ImportStoppedAfterItsHeader : public CabecalhoInterrompido, public testing::WithParamInterface<CasoDesfeito> {};

TEST_P(ImportStoppedAfterItsHeader, IsUndoneHeaderIncludedAndToldSo) {
  const CasoDesfeito& c = GetParam();
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  const Cabecalhos antes = LeCabecalhos(m_pasta.dados(), kBanco);
  ASSERT_EQ(antes.indice, antes.declaracao);
  TColecao::FechaConexoes();
  analise_teste::GravaArquivo(ArquivoDepois(), ConteudoOutroCabecalho());
  const QString importa = CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO);
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QString::fromLatin1(c.pausa));
  ambiente.insert(QStringLiteral("TOLV_LIMITE_OBJETOS"), QStringLiteral("10"));
  QProcess p;
  QByteArray saida = AtePausa(p, importa, {ArquivoDepois(), m_pasta.caminho()}, ambiente);
  if (c.termino)
    ::kill(pid_t(p.processId()), SIGTERM);
  else
    p.kill();
  ASSERT_TRUE(p.waitForFinished(10000));
  saida += p.readAllStandardOutput() + p.readAllStandardError();
  if (c.termino) {
    EXPECT_TRUE(QString::fromUtf8(saida).contains(
        QStringLiteral("O que ela gravou será desfeito: a declaração voltará a ser como era antes dela, com as linhas e "
                       "o cabeçalho que tinha, na próxima vez que for aberta ou que o programa for iniciado.")))
        << saida.toStdString();
  }
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  ASSERT_TRUE(ImportacaoInacabada::CopiaPendente(banco));
  if (c.reposicaoMorta) {
    ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QStringLiteral("devolvido"));
    MataNaPausa(importa, {ArquivoDepois(), m_pasta.caminho()}, ambiente);
    // Half-way: the index holds the header before, the copy is still to go back.
    EXPECT_TRUE(ImportacaoInacabada::CopiaPendente(banco));
    EXPECT_EQ(LeCabecalhos(m_pasta.dados(), kBanco).indice, antes.indice);
    TColecao::FechaConexoes();
  }

  QString aviso;
  if (c.seguinte == Seguinte::Inicio) {
    aviso = ImportacaoInacabada::Recupera();
    TColecao::FechaConexoes();
  } else {
    const ReposicaoInstalada reposicao;
    EXPECT_EQ(Abre(), kNomeAntes);
    aviso = reposicao.Avisos();
  }
  EXPECT_TRUE(aviso.contains(QStringLiteral("A importação na declaração de 11.444.777/0001-61, ano-calendário 2013, não "
                                            "terminou: o que ela gravou foi desfeito, e a declaração voltou a ser como "
                                            "era antes dela, com as linhas e o cabeçalho que tinha.")))
      << aviso.toStdString();
  EXPECT_FALSE(ImportacaoInacabada::CopiaPendente(banco));
  const Cabecalhos depois = LeCabecalhos(m_pasta.dados(), kBanco);
  EXPECT_EQ(depois.indice, antes.indice);
  EXPECT_EQ(depois.declaracao, antes.declaracao);
  TColecao::FechaConexoes();
  EXPECT_EQ(Linhas(), 3);
  EXPECT_TRUE(EmLimbo(banco).isEmpty());
  EXPECT_EQ(Abre(), kNomeAntes);
  ASSERT_NO_FATAL_FAILURE(Grava());
}

const CasoDesfeito kDesfeitos[] = {
    {"KilledAfterItsFirstLinesThenStarted", "lote:1", false, false, Seguinte::Inicio},
    {"StoppedByTheSystemAfterItsFirstLinesThenOpened", "lote:1", true, false, Seguinte::Abertura},
    {"KilledAtTheHeadersCommitThenOpened", "indice", false, false, Seguinte::Abertura},
    {"KilledAgainHalfWayThroughItsUndoingThenStarted", "lote:1", false, true, Seguinte::Inicio},
};

INSTANTIATE_TEST_SUITE_P(Stops, ImportStoppedAfterItsHeader, testing::ValuesIn(kDesfeitos),
                         [](const auto& i) { return std::string(i.param.nome); });

// A header's save that an earlier build left in limbo recorded no decision: it is rolled back, the
// declaration keeping the header it had, which the index lists too.
using HeaderCommitOfAnEarlierBuild = InterruptedHeaderCommit;

TEST_F(HeaderCommitOfAnEarlierBuild, IsRolledBackWhereverTheDeclarationIsAttachedNext) {
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  {
    bd::Conexao conexao(m_pasta.dados() + u'/' + kBanco);
    conexao.conecta();
    bd::Transacao t(conexao);
    bd::Consulta(t, QStringLiteral("UPDATE TOLVS SET NM_NM_EMPR = 'EMPRESA DEPOIS LTDA'")).executa();
    t.prepara();
    t.soltaPreparada();
  }
  ASSERT_EQ(EmLimbo(m_pasta.dados() + u'/' + kBanco).size(), 1);
  EXPECT_EQ(Abre(), kNomeAntes);
  ConfereCabecalho(kNomeAntes);
  ASSERT_NO_FATAL_FAILURE(Grava());
}

// The head-office change's save of the header with a new number, its process killed once the file
// has the new name beside its own, once the declaration's side is prepared, once the index
// committed, or once the save is decided with the name it does not hold still there: the
// declaration opens whole under the number the index holds (every line there, both
// headers equal), the name the index does not hold goes (nothing left to adopt), and its file is
// written.
struct CasoNumero {
  const char* nome;
  const char* momento;
};
void PrintTo(const CasoNumero& c, std::ostream* os) { *os << c.nome; }

class InterruptedNumberChange : public CabecalhoInterrompido, public testing::WithParamInterface<CasoNumero> {};

TEST_P(InterruptedNumberChange, LeavesTheDeclarationWholeUnderTheNumberTheIndexHolds) {
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  GravaCabecalhoMorto(m_pasta.caminho(), kCnpj, QStringLiteral("2013"), kNomeDepois, GetParam().momento, kCnpjNovo);
  // Two names of one file, until the index's decision is read.
  EXPECT_TRUE(MudancaNomeBanco::MesmoArquivo(kBanco, kBancoNovo));
  const bool novo = QByteArray(GetParam().momento) == "indice" || QByteArray(GetParam().momento) == "decidido";
  const QString ni = novo ? kCnpjNovo : kCnpj;
  const QString banco = novo ? kBancoNovo : kBanco;
  const QString nome = novo ? kNomeDepois : kNomeAntes;

  EXPECT_EQ(Abre(ni), nome);
  EXPECT_EQ(Bancos(), QStringList{banco});
  ConfereCabecalho(nome, banco);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS"), banco), QStringLiteral("3"));
  EXPECT_TRUE(EmLimbo(m_pasta.dados() + u'/' + banco).isEmpty());
  ASSERT_NO_FATAL_FAILURE(Grava(ni));
}

const CasoNumero kNumeros[] = {
    {"KilledOnceTheNewNameIsMade", "nome"},
    {"KilledOncePrepared", "preparada"},
    {"KilledOnceIndexCommitted", "indice"},
    {"KilledOnceDecided", "decidido"},
};

INSTANTIATE_TEST_SUITE_P(Moments, InterruptedNumberChange, testing::ValuesIn(kNumeros),
                         [](const auto& i) { return std::string(i.param.nome); });

// The import's header record into an existing declaration, the index committed and the
// declaration's own commit failed (a seam makes it): the header is kept and completed in the process
// before anything else runs on the declaration, and the import goes on; when even that fails (or the
// index's mark is gone before the declaration is attached again, so that the decision rolls the
// commit back) the import stops telling that the header is kept and will be completed, never that no
// line was stored, and the next open completes it, both databases holding it. The failed commit is
// never ended from another attachment while the one that prepared it still holds it.
struct CasoConclusao {
  const char* nome;
  bool conclusaoFalha;
  bool marcaSome = false;
};
void PrintTo(const CasoConclusao& c, std::ostream* os) { *os << c.nome; }

class ImportWithAFailedLastCommit : public CabecalhoInterrompido, public testing::WithParamInterface<CasoConclusao> {
 protected:
  void TearDown() override {
    ConfirmacaoDupla::DefineParada({});
    CabecalhoInterrompido::TearDown();
  }
};

TEST_P(ImportWithAFailedLastCommit, KeepsTheHeaderAndCompletesItBeforeTheNextUse) {
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  analise_teste::GravaArquivo(ArquivoDepois(), Conteudo(kNomeDepois));
  const CasoConclusao& c = GetParam();
  const VigiaLimbo vigia;
  ConfirmacaoDupla::DefineParada([this, &c](ConfirmacaoDupla::Momento m) {
    if (m == ConfirmacaoDupla::Momento::Conclusao && c.marcaSome)
      m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO"));
    if (m == ConfirmacaoDupla::Momento::IndiceConfirmado || (c.conclusaoFalha && m == ConfirmacaoDupla::Momento::Conclusao))
      throw bd::ErroBanco(QStringLiteral("falha de gravação simulada"));
  });
  const TExecucaoImportacao::Fim fim = ImportaArquivo(ArquivoDepois());
  ConfirmacaoDupla::DefineParada({});
  const QString erro = m_sessao->Execucao().Erro();
  if (c.conclusaoFalha || c.marcaSome) {
    EXPECT_NE(fim, TExecucaoImportacao::Fim::Concluido);
    EXPECT_TRUE(erro.contains(QStringLiteral("O cabeçalho da declaração foi gravado, mas não pôde ser concluído agora no "
                                             "banco de dados da declaração: será concluído quando a declaração for "
                                             "aberta novamente. Mensagem retornada: falha de gravação simulada")))
        << erro.toStdString();
    EXPECT_FALSE(erro.contains(QStringLiteral("Nenhuma linha do arquivo foi gravada"))) << erro.toStdString();
  } else {
    EXPECT_EQ(fim, TExecucaoImportacao::Fim::Concluido) << erro.toStdString();
  }
  m_sessao.reset();
  TColecao::FechaConexoes();
  FalhasBanco::Limpa();

  EXPECT_EQ(Abre(), kNomeDepois);
  ConfereCabecalho(kNomeDepois);
  EXPECT_TRUE(EmLimbo(m_pasta.dados() + u'/' + kBanco).isEmpty());
  EXPECT_EQ(Linhas(), 3);
  EXPECT_GE(vigia.decididas(), 1);
  EXPECT_TRUE(vigia.acompanhadas().isEmpty()) << vigia.acompanhadas().join(u' ').toStdString();
  ASSERT_NO_FATAL_FAILURE(Grava());
}

INSTANTIATE_TEST_SUITE_P(Moments, ImportWithAFailedLastCommit,
                         testing::Values(CasoConclusao{"CompletedAtOnce", false},
                                         CasoConclusao{"CompletedAtTheNextOpen", true},
                                         CasoConclusao{"RolledBackByTheDecision", false, true}),
                         [](const auto& i) { return std::string(i.param.nome); });

// The failures of the disk (tests/suporte/FalhasDisco.cpp) preloaded into a child, which its
// variables then arm.
void ComFalhasDisco(QProcessEnvironment& ambiente) {
  const QString preload = ambiente.value(QStringLiteral("LD_PRELOAD"));
  const QString falhas = CaminhoConstrucao(TOLV_FALHAS_DISCO);
  ambiente.insert(QStringLiteral("LD_PRELOAD"), preload.isEmpty() ? falhas : falhas + u':' + preload);
  // A sanitised child would refuse a library loaded before its runtime.
  const QString asan = ambiente.value(QStringLiteral("ASAN_OPTIONS"));
  ambiente.insert(QStringLiteral("ASAN_OPTIONS"),
                  (asan.isEmpty() ? asan : asan + u':') + QStringLiteral("verify_asan_link_order=0"));
}

// A write of the declaration's file that fails once at its last commit, made below the engine (a
// preloaded library) in the process that saves: the index has committed, the engine answers the
// declaration's commit with the system's error. The header page's save, the head-office change and
// an import into the existing declaration each end told as done with both headers holding the
// header after, nothing left in limbo, and the declaration opens and is written with it; also where
// the index's table of marks came from an earlier build, without the transactions' numbers.
enum class Ato { PaginaCabecalho, NovoNumero, Importacao };
struct CasoEscrita {
  const char* nome;
  Ato ato;
  const char* erro;  // the errno of the failed write
  bool indiceAnterior = false;
};
void PrintTo(const CasoEscrita& c, std::ostream* os) { *os << c.nome; }

class FailedWriteAtTheLastCommit : public CabecalhoInterrompido, public testing::WithParamInterface<CasoEscrita> {
 protected:
  // The child runs with the failure preloaded; at its pause (the index committed) the failure is
  // armed and the child goes on to its end, within a time limit. Its exit status and what it printed.
  std::pair<int, QByteArray> Executa(const QString& programa, const QStringList& argumentos,
                                      QProcessEnvironment ambiente) {
    const QString gatilho = m_casa.filePath(QStringLiteral("falha-escrita"));
    ComFalhasDisco(ambiente);
    ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_ARQUIVO"), m_pasta.dados() + u'/' + kBanco);
    ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_GATILHO"), gatilho);
    ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_ERRO"), QString::fromLatin1(GetParam().erro));
    QProcess p;
    QByteArray saida = AtePausa(p, programa, argumentos, ambiente);
    QFile arma(gatilho);
    EXPECT_TRUE(arma.open(QIODevice::WriteOnly));
    arma.close();
    p.write("\n");
    if (!p.waitForFinished(12000)) {
      ADD_FAILURE() << "the child did not end";
      p.kill();
      p.waitForFinished(5000);
    }
    saida += p.readAllStandardOutput() + p.readAllStandardError();
    // The write failed, once.
    EXPECT_FALSE(QFile::exists(gatilho)) << saida.toStdString();
    EXPECT_EQ(saida.count("falha de escrita simulada"), 1) << saida.toStdString();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, saida};
  }
};

TEST_P(FailedWriteAtTheLastCommit, IsToldAsDoneOnlyWithBothHeadersHoldingIt) {
  const CasoEscrita& c = GetParam();
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  if (c.indiceAnterior)
    m_pasta.roda(QStringLiteral("Tolv.FDB"), QStringLiteral("ALTER TABLE CONFIRMACOES_CABECALHO DROP TRANSACAO;"));
  TColecao::FechaConexoes();
  const bool novoNumero = c.ato == Ato::NovoNumero;
  const QString ni = novoNumero ? kCnpjNovo : kCnpj;
  const QString banco = novoNumero ? kBancoNovo : kBanco;
  std::pair<int, QByteArray> fim;
  if (c.ato == Ato::Importacao) {
    analise_teste::GravaArquivo(ArquivoDepois(), Conteudo(kNomeDepois));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QStringLiteral("indice"));
    fim = Executa(CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoDepois(), m_pasta.caminho()}, ambiente);
    EXPECT_TRUE(fim.second.contains("importação concluída")) << fim.second.toStdString();
  } else {
    QStringList argumentos = {m_pasta.caminho(), kCnpj, QStringLiteral("2013"), kNomeDepois, QStringLiteral("indice")};
    if (novoNumero) argumentos << kCnpjNovo;
    fim = Executa(CaminhoConstrucao(TOLV_GRAVA_CABECALHO), argumentos, QProcessEnvironment::systemEnvironment());
    EXPECT_TRUE(fim.second.contains("gravado\n") && !fim.second.contains("não gravado")) << fim.second.toStdString();
  }
  EXPECT_EQ(fim.first, 0) << fim.second.toStdString();
  // The failed commit was never ended behind the attachment that prepared it.
  EXPECT_FALSE(fim.second.contains("decidida com outra anexação viva")) << fim.second.toStdString();

  // As the act left it, before anything attaches the declaration again.
  EXPECT_TRUE(EmLimbo(m_pasta.dados() + u'/' + banco).isEmpty());
  EXPECT_EQ(Bancos(), QStringList{banco});
  ConfereCabecalho(kNomeDepois, banco);
  EXPECT_EQ(Abre(ni), kNomeDepois);
  ConfereCabecalho(kNomeDepois, banco);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS"), banco), QStringLiteral("3"));
  ASSERT_NO_FATAL_FAILURE(Grava(ni));
  // The file written carries the declarant's name and number after.
  const QStringList escritos = QDir(m_casa.path()).entryList({QStringLiteral("*.dec"), QStringLiteral("*.DEC")}, QDir::Files);
  ASSERT_EQ(escritos.size(), 1) << escritos.join(u' ').toStdString();
  QFile escrito(m_casa.filePath(escritos.first()));
  ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
  const QByteArray conteudo = escrito.readAll();
  EXPECT_TRUE(conteudo.contains(kNomeDepois.toLatin1()));
  EXPECT_FALSE(conteudo.contains(kNomeAntes.toLatin1()));
  EXPECT_TRUE(conteudo.contains(ni.toLatin1()));
}

const CasoEscrita kEscritas[] = {
    {"HeaderPageSaveOnAFailingDisk", Ato::PaginaCabecalho, "EIO"},
    {"HeadOfficeChangeOnAFailingDisk", Ato::NovoNumero, "EIO"},
    {"ImportIntoTheDeclarationOnAFullDisk", Ato::Importacao, "ENOSPC"},
    {"HeaderPageSaveWithTheMarksOfAnEarlierBuild", Ato::PaginaCabecalho, "ENOSPC", true},
};

INSTANTIATE_TEST_SUITE_P(Acts, FailedWriteAtTheLastCommit, testing::ValuesIn(kEscritas),
                         [](const auto& i) { return std::string(i.param.nome); });

// The declaration's file refuses every write from the index's commit on, as a disk that fills or
// fails and stays so (made below the engine in the command, a preloaded library): the import ends
// telling that the header is kept and will be completed at the next open, with the disk's reason
// once, though completing it at once failed for that reason too; once the disk takes writes again,
// the declaration opens with the header after in both databases.
using LastingFailureAtTheLastCommit = CabecalhoInterrompido;

TEST_F(LastingFailureAtTheLastCommit, IsToldWithTheDisksReasonOnceAndCompletedAtTheNextOpen) {
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  analise_teste::GravaArquivo(ArquivoDepois(), Conteudo(kNomeDepois));
  TColecao::FechaConexoes();
  const QString banco = m_pasta.dados() + u'/' + kBanco;
  const QString gatilho = m_casa.filePath(QStringLiteral("falha-escrita"));
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ComFalhasDisco(ambiente);
  ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_ARQUIVO"), banco);
  ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_GATILHO"), gatilho);
  ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_ERRO"), QStringLiteral("ENOSPC"));
  ambiente.insert(QStringLiteral("TOLV_FALHA_ESCRITA_DURA"), QStringLiteral("1"));
  ambiente.insert(QStringLiteral("TOLV_PAUSA_IMPORTACAO"), QStringLiteral("indice"));
  QProcess p;
  QByteArray saida = AtePausa(p, CaminhoConstrucao(TOLV_IMPORTA_DECLARACAO), {ArquivoDepois(), m_pasta.caminho()}, ambiente);
  {
    QFile arma(gatilho);
    ASSERT_TRUE(arma.open(QIODevice::WriteOnly));
  }
  p.write("\n");
  const bool terminou = p.waitForFinished(12000);
  if (!terminou) p.kill();
  ASSERT_TRUE(terminou || p.waitForFinished(5000));
  saida += p.readAllStandardOutput() + p.readAllStandardError();
  ASSERT_TRUE(QFile::remove(gatilho));
  const QString texto = QString::fromUtf8(saida);
  ASSERT_TRUE(terminou) << texto.toStdString();
  EXPECT_EQ(p.exitCode(), 1) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("\nA importação não pôde ser concluída: O cabeçalho da declaração foi gravado, "
                                            "mas não pôde ser concluído agora no banco de dados da declaração: será "
                                            "concluído quando a declaração for aberta novamente. Mensagem retornada: Não "
                                            "foi possível gravar o arquivo %1: não há espaço livre no disco.\n")
                                 .arg(banco)))
      << texto.toStdString();
  EXPECT_EQ(texto.count(QStringLiteral("não há espaço livre no disco")), 1) << texto.toStdString();
  EXPECT_EQ(Abre(), kNomeDepois);
  ConfereCabecalho(kNomeDepois);
}

// The head-office change on a disk that cannot give a file two names (every link refused below the
// program, as a pen drive of the FAT family or some network shares answer): the file takes its new
// name by a rename, recorded first. Saved straight through, the declaration opens whole under the new
// number with nothing left beside it; killed at each moment of the change, it opens whole under the
// number the index holds, the record and the name it does not hold gone, and its file is written.
struct CasoSemLigacao {
  const char* nome;
  const char* momento;  // where it is killed; "-": not killed
  const char* recusa;   // the errno of the refused link
};
void PrintTo(const CasoSemLigacao& c, std::ostream* os) { *os << c.nome; }

class NumberChangeWithoutSecondNames : public CabecalhoInterrompido,
                                       public testing::WithParamInterface<CasoSemLigacao> {
 protected:
  // The records of a change of name in the data folder.
  QStringList Registros() const {
    return QDir(m_pasta.dados()).entryList({QStringLiteral("*.renomeando")}, QDir::Files | QDir::System | QDir::Hidden);
  }
};

TEST_P(NumberChangeWithoutSecondNames, LeavesTheDeclarationWholeUnderTheNumberTheIndexHolds) {
  const CasoSemLigacao& c = GetParam();
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  TColecao::FechaConexoes();
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  ComFalhasDisco(ambiente);
  ambiente.insert(QStringLiteral("TOLV_RECUSA_LIGACAO"), QString::fromLatin1(c.recusa));
  const QString momento = QString::fromLatin1(c.momento);
  const QStringList argumentos = {m_pasta.caminho(), kCnpj, QStringLiteral("2013"), kNomeDepois, momento, kCnpjNovo};
  if (momento == u"-") {
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(CaminhoConstrucao(TOLV_GRAVA_CABECALHO), argumentos);
    ASSERT_TRUE(p.waitForFinished(12000));
    const QByteArray saida = p.readAllStandardOutput() + p.readAllStandardError();
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("gravado\n") && !saida.contains("não gravado")) << saida.toStdString();
  } else {
    MataNaPausa(CaminhoConstrucao(TOLV_GRAVA_CABECALHO), argumentos, ambiente);
    // The rename's road: one name at a time, and the record of the change.
    EXPECT_EQ(Registros(), QStringList{kBanco + QStringLiteral(".renomeando")});
    EXPECT_EQ(Bancos().size(), 1);
  }
  const bool novo = momento == u"-" || momento == u"indice" || momento == u"decidido";
  const QString ni = novo ? kCnpjNovo : kCnpj;
  const QString banco = novo ? kBancoNovo : kBanco;
  const QString nome = novo ? kNomeDepois : kNomeAntes;

  EXPECT_EQ(Abre(ni), nome);
  EXPECT_EQ(Bancos(), QStringList{banco});
  EXPECT_TRUE(Registros().isEmpty());
  ConfereCabecalho(nome, banco);
  EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM TOLV_ITENS"), banco), QStringLiteral("3"));
  EXPECT_TRUE(EmLimbo(m_pasta.dados() + u'/' + banco).isEmpty());
  ASSERT_NO_FATAL_FAILURE(Grava(ni));
}

const CasoSemLigacao kSemLigacao[] = {
    {"SavedStraightThrough", "-", "EPERM"},
    {"KilledOnceTheRenameIsRecorded", "registro", "EOPNOTSUPP"},
    {"KilledOnceRenamed", "nome", "EPERM"},
    {"KilledOncePrepared", "preparada", "EOPNOTSUPP"},
    {"KilledOnceIndexCommitted", "indice", "EPERM"},
    {"KilledOnceDecided", "decidido", "EOPNOTSUPP"},
};

INSTANTIATE_TEST_SUITE_P(Moments, NumberChangeWithoutSecondNames, testing::ValuesIn(kSemLigacao),
                         [](const auto& i) { return std::string(i.param.nome); });

// A number change whose file cannot take its new name changes nothing, and says why and what to do:
// where the rename's record goes stands a folder (a disk without second names), or the new name is a
// link that leads nowhere.
struct CasoRecusa {
  const char* nome;
  bool semLigacao;
  void (*planta)(const QString& dados);
  const char* diz;  // what the refusal says of what stands there and what to do
};
void PrintTo(const CasoRecusa& c, std::ostream* os) { *os << c.nome; }

class NumberChangeRefused : public CabecalhoInterrompido, public testing::WithParamInterface<CasoRecusa> {};

TEST_P(NumberChangeRefused, ChangesNothingAndSaysWhy) {
  const CasoRecusa& c = GetParam();
  m_pasta.copiaPreparada(QStringLiteral("cabecalho_antes"), PreparaAntes);
  TColecao::FechaConexoes();
  c.planta(m_pasta.dados());
  QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
  if (c.semLigacao) {
    ComFalhasDisco(ambiente);
    ambiente.insert(QStringLiteral("TOLV_RECUSA_LIGACAO"), QStringLiteral("EPERM"));
  }
  QProcess p;
  p.setProcessEnvironment(ambiente);
  p.start(CaminhoConstrucao(TOLV_GRAVA_CABECALHO),
          {m_pasta.caminho(), kCnpj, QStringLiteral("2013"), kNomeDepois, QStringLiteral("-"), kCnpjNovo});
  ASSERT_TRUE(p.waitForFinished(12000));
  const QString saida = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 1) << saida.toStdString();
  const QString recusa = QStringLiteral("O banco de dados da declaração (%1) não pôde receber o nome do novo número (%2): ")
                             .arg(kBanco, kBancoNovo);
  EXPECT_TRUE(saida.contains(recusa)) << saida.toStdString();
  EXPECT_TRUE(saida.contains(QString::fromUtf8(c.diz))) << saida.toStdString();
  EXPECT_FALSE(saida.contains(QStringLiteral("utilizado por outro aplicativo"))) << saida.toStdString();

  EXPECT_EQ(Abre(kCnpj), kNomeAntes);
  EXPECT_EQ(Bancos(), QStringList{kBanco});
  ConfereCabecalho(kNomeAntes);
  EXPECT_EQ(Linhas(), 3);
}

const CasoRecusa kRecusas[] = {
    {"ADanglingLinkUnderTheNewName", false,
     [](const QString& dados) {
       ASSERT_TRUE(QFile::link(dados + QStringLiteral("/nada-aqui"), dados + u'/' + kBancoNovo));
     },
     "existe com esse nome um link simbólico (atalho), e o programa não grava através de links. Exclua o link e "
     "tente novamente."},
    {"AFolderWhereTheRecordOfTheRenameGoes", true,
     [](const QString& dados) { ASSERT_TRUE(QDir(dados).mkdir(kBanco + QStringLiteral(".renomeando"))); },
     "não pôde ser gravado: existe uma pasta com esse nome. Exclua a pasta ou mude o nome dela e tente novamente."},
};

INSTANTIATE_TEST_SUITE_P(Files, NumberChangeRefused, testing::ValuesIn(kRecusas),
                         [](const auto& i) { return std::string(i.param.nome); });

}  // namespace

}  // namespace cabecalho_interrompido_testes
