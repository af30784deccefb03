#include "nucleo/colecoes/ConfirmacaoDupla.h"

#include <QByteArray>
#include <QFileInfo>
#include <QUuid>

#include "nucleo/colecoes/LinhaTolvs.h"
#include "nucleo/colecoes/MudancaNomeBanco.h"
#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/ConferenciaBanco.h"
#include "plataforma/sistema/Durabilidade.h"

namespace {

// The table's definition as the build makes the index with it (src/banco/indice), for an index made
// before it: kTabelaConfirmacoesCabecalho, and kColunaTransacaoConfirmacoes for one whose table came
// without the declaration's transaction.
#include "TabelaConfirmacoesCabecalho.inc"

// What a prepare of this program records: the prefix, then the mark.
const QByteArray kPrefixo = QByteArrayLiteral("TOLV2014 CABECALHO ");

const QString kTabela = QStringLiteral("CONFIRMACOES_CABECALHO");

std::function<void(ConfirmacaoDupla::Momento)>& Parada() {
  static std::function<void(ConfirmacaoDupla::Momento)> parada;
  return parada;
}

// What the index holds of the marks' table: none, the table, or the table with the column of the
// declaration's transaction.
enum class Estrutura { Nenhuma, Tabela, Completa };
Estrutura Le(bd::Transacao& transacao) {
  bd::Consulta consulta(transacao, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS\n"
                                                  "WHERE RDB$RELATION_NAME = :NOME AND RDB$FIELD_NAME = 'TRANSACAO'\n"
                                                  "UNION ALL SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"));
  consulta.param(QStringLiteral("NOME"), kTabela);
  consulta.abre();
  const bool coluna = consulta.campo(1).inteiro() > 0;
  consulta.proximo();
  const bool tabela = consulta.campo(1).inteiro() > 0;
  consulta.fecha();
  return coluna ? Estrutura::Completa : tabela ? Estrutura::Tabela : Estrutura::Nenhuma;
}

// An index made before the marks were kept gets their table, one of an earlier build the column it
// lacks, committed on its own: a table or a column is used only once its creation is committed.
void Completa(bd::Conexao& conexao) {
  bd::Transacao criacao(conexao, bd::OpcoesTransacao::leituraEscrita());
  switch (Le(criacao)) {
    case Estrutura::Nenhuma:
      bd::Script(criacao).executa(QString::fromUtf8(kTabelaConfirmacoesCabecalho));
      [[fallthrough]];
    case Estrutura::Tabela:
      bd::Script(criacao).executa(QString::fromUtf8(kColunaTransacaoConfirmacoes));
      break;
    case Estrutura::Completa:
      break;
  }
  criacao.commit();
}

QString NomeArquivo(const QString& arquivo) { return QFileInfo(arquivo).fileName().toUpper(); }

// Whether the index kept the mark of a transaction left in limbo in `arquivo`: by the mark its
// prepare recorded, or, when the description is gone (a commit that failed half-way drops it), by
// its number beside the file's name. Read through a connection of its own, whatever the process
// holds open on the index.
bool IndiceDecidiu(const QString& arquivo, const bd::TransacaoEmLimbo& transacao) {
  const bool marcada = transacao.descricao.startsWith(kPrefixo);
  if (!marcada && !transacao.descricao.isEmpty()) return false;
  bd::Conexao conexao(TColecao::ArquivoIndice());
  conexao.conecta();
  bd::Transacao leitura(conexao, bd::OpcoesTransacao::somenteLeitura());
  bool decidiu = false;
  const Estrutura estrutura = Le(leitura);
  if (marcada && estrutura != Estrutura::Nenhuma) {
    bd::Consulta consulta(leitura, QStringLiteral("SELECT 1 FROM CONFIRMACOES_CABECALHO WHERE MARCA = :MARCA"));
    consulta.param(QStringLiteral("MARCA"), QString::fromLatin1(transacao.descricao.mid(kPrefixo.size())));
    consulta.abre();
    decidiu = !consulta.eof();
  } else if (!marcada && estrutura == Estrutura::Completa) {
    bd::Consulta consulta(leitura, QStringLiteral("SELECT 1 FROM CONFIRMACOES_CABECALHO\n"
                                                  "WHERE ARQUIVO = :ARQUIVO AND TRANSACAO = :TRANSACAO"));
    consulta.param(QStringLiteral("ARQUIVO"), NomeArquivo(arquivo));
    consulta.param(QStringLiteral("TRANSACAO"), bd::Dado(transacao.numero));
    consulta.abre();
    decidiu = !consulta.eof();
  }
  leitura.commit();
  return decidiu;
}

// One found in limbo without this program's mark and unknown to the index (left by an earlier
// build) has no decision recorded: rolled back.
bd::Conexao::Desfecho Decide(const QString& arquivo, const bd::TransacaoEmLimbo& transacao) {
  return IndiceDecidiu(arquivo, transacao) ? bd::Conexao::Desfecho::Confirma : bd::Conexao::Desfecho::Desfaz;
}

// The declaration's transaction as the engine numbers it.
int64_t Numero(bd::Transacao& transacao) {
  bd::Consulta consulta(transacao, QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE"));
  consulta.abre();
  const int64_t numero = consulta.campo(1).inteiro64();
  consulta.fecha();
  return numero;
}

// The index's new mark for the declaration's file and transaction, in the index's transaction; the
// description the declaration's prepare records.
QByteArray Marca(bd::Conexao& conexaoIndice, bd::Transacao& indice, const QString& arquivo, int64_t numero) {
  if (Le(indice) != Estrutura::Completa) Completa(conexaoIndice);
  const QString nome = NomeArquivo(arquivo);
  const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // One mark a declaration: the one of its previous commit was settled when its database was
  // attached for this one.
  bd::Consulta anteriores(indice, QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO WHERE ARQUIVO = :ARQUIVO"));
  anteriores.param(QStringLiteral("ARQUIVO"), nome);
  anteriores.executa();
  bd::Consulta nova(indice, QStringLiteral("INSERT INTO CONFIRMACOES_CABECALHO (MARCA, ARQUIVO, TRANSACAO)\n"
                                           "VALUES (:MARCA, :ARQUIVO, :TRANSACAO)"));
  nova.param(QStringLiteral("MARCA"), marca);
  nova.param(QStringLiteral("ARQUIVO"), nome);
  nova.param(QStringLiteral("TRANSACAO"), bd::Dado(numero));
  nova.executa();
  return kPrefixo + marca.toLatin1();
}

// Nothing kept: each side undone, the failure that brought us here being the one told.
void DesfazOsDois(bd::Transacao& declaracao, bd::Transacao& indice) {
  for (bd::Transacao* t : {&indice, &declaracao}) {
    try {
      if (t->ativa()) t->rollback();
    } catch (const bd::ErroBanco&) {
      // Undone anyway when its connection goes; the first failure is the one told.
    }
  }
}

// Whether the declaration's header is the one the transaction stored: every store of the header
// writes its one row.
bool CabecalhoDe(bd::Conexao& conexao, int64_t numero) {
  bd::Transacao leitura(conexao, bd::OpcoesTransacao::somenteLeitura());
  bd::Consulta consulta(leitura, QStringLiteral("SELECT 1 FROM TOLVS WHERE RDB$RECORD_VERSION = :TRANSACAO"));
  consulta.param(QStringLiteral("TRANSACAO"), bd::Dado(numero));
  consulta.abre();
  const bool dela = !consulta.eof();
  consulta.fecha();
  leitura.commit();
  return dela;
}

// The first phase and the index's commit: the declaration's transaction prepared under a new mark,
// its file on the disk, and the index committed, keeping its side and the mark at once. Which side
// refused (both then undone, the reason in `mensagem`), or Nenhuma; `numero` is the declaration's
// transaction.
ConfirmacaoDupla::Falha Prepara(bd::Transacao& declaracao, bd::Conexao& conexaoIndice, bd::Transacao& indice,
                                const QString& arquivo, int64_t& numero, QString& mensagem) {
  using Falha = ConfirmacaoDupla::Falha;
  // Before the index's commit either side may refuse, and both are undone. The declaration's side
  // is the one more likely to refuse (its many rows, its triggers): it answers first, and stays
  // undoable until the index has kept its row with the mark that decides.
  Falha lado = Falha::Declaracao;
  try {
    numero = Numero(declaracao);
    lado = Falha::Indice;
    const QByteArray descricao = Marca(conexaoIndice, indice, arquivo, numero);
    lado = Falha::Declaracao;
    declaracao.prepara(descricao);
    QString motivo;
    if (!Durabilidade::SincronizaArquivo(arquivo, &motivo))
      throw bd::ErroBanco(QStringLiteral("Não foi possível gravar no disco o banco de dados %1: %2.").arg(arquivo, motivo));
    ConfirmacaoDupla::Chega(ConfirmacaoDupla::Momento::DeclaracaoPreparada);
    lado = Falha::Indice;
    indice.commit();
  } catch (const bd::ErroBanco& e) {
    DesfazOsDois(declaracao, indice);
    mensagem = e.mensagem();
    return lado;
  }
  return Falha::Nenhuma;
}

// The declaration, attached again, does not hold the header the failed commit stored: the decision
// rolled it back (the index's mark was gone), or a later save replaced it. The index keeps what it
// committed: the declaration takes that header, in a commit of two phases of its own, so that a
// failure of this commit too leaves it to the next attachment, as the first one. True once the
// declaration holds it; else false with the reason (none for the system's refusal `sistema` again),
// the declaration let go when its commit failed.
bool TomaDoIndice(bd::Conexao& conexaoDeclaracao, bd::Conexao& conexaoIndice, const QString& arquivo, int sistema,
                  QString& erro) {
  bd::Transacao escrita(conexaoDeclaracao, bd::OpcoesTransacao::leituraEscrita());
  {
    bd::Transacao leitura(conexaoIndice, bd::OpcoesTransacao::somenteLeitura());
    const bool listada = LinhaTolvs::GravaDoIndice(leitura, escrita, arquivo);
    leitura.commit();
    if (!listada) {
      erro = QStringLiteral("o índice não lista a declaração");
      return false;
    }
  }
  bd::Transacao marca(conexaoIndice, bd::OpcoesTransacao::leituraEscrita());
  int64_t numero = 0;
  if (Prepara(escrita, conexaoIndice, marca, arquivo, numero, erro) != ConfirmacaoDupla::Falha::Nenhuma) return false;
  try {
    ConfirmacaoDupla::Chega(ConfirmacaoDupla::Momento::IndiceConfirmado);
    escrita.commit();
  } catch (const bd::ErroBanco& e) {
    if (sistema == 0 || e.erroSistema() != sistema) erro = e.mensagem();
    escrita.soltaPreparada();
    conexaoDeclaracao.desconecta();
    return false;
  }
  if (CabecalhoDe(conexaoDeclaracao, numero)) return true;
  erro = QStringLiteral("o banco de dados da declaração não mostra o cabeçalho gravado");
  return false;
}

}  // namespace

void ConfirmacaoDupla::DefineParada(std::function<void(Momento)> parada) { Parada() = std::move(parada); }

void ConfirmacaoDupla::Chega(Momento momento) {
  if (Parada()) Parada()(momento);
}

ConfirmacaoDupla::Resultado ConfirmacaoDupla::Confirma(bd::Transacao& declaracao, bd::Conexao& conexaoDeclaracao,
                                                       bd::Conexao& conexaoIndice, bd::Transacao& indice) {
  const QString arquivo = conexaoDeclaracao.arquivo();
  int64_t numero = 0;
  QString recusa;
  if (const Falha lado = Prepara(declaracao, conexaoIndice, indice, arquivo, numero, recusa); lado != Falha::Nenhuma)
    return {lado, recusa};
  // Kept from here on: undone now, the declaration's side would disagree with the index.
  QString falhou;
  int sistema = 0;
  try {
    Chega(Momento::IndiceConfirmado);
    declaracao.commit();
    return {};
  } catch (const bd::ErroBanco& e) {
    falhou = e.mensagem();
    sistema = e.erroSistema();
  }
  // Whatever the engine holds of a commit that failed, the transaction is never ended from another
  // attachment while this one holds it: let go with its attachment, it stays in limbo as after a
  // stop, and the declaration attached again ends it as the index decided. Told as done only once
  // the declaration holds the header.
  declaracao.soltaPreparada();
  QString erro;
  try {
    conexaoDeclaracao.desconecta();
    Chega(Momento::Conclusao);
    conexaoDeclaracao.conecta();
    if (CabecalhoDe(conexaoDeclaracao, numero) || TomaDoIndice(conexaoDeclaracao, conexaoIndice, arquivo, sistema, erro))
      return {};
  } catch (const bd::ErroBanco& e) {
    // The same refusal of the system again (a disk still full or failing) adds nothing to the first.
    if (sistema == 0 || e.erroSistema() != sistema) erro = e.mensagem();
  }
  return {Falha::Conclusao, falhou + (erro.isEmpty() || erro == falhou ? QString() : u' ' + erro)};
}

void ConfirmacaoDupla::InstalaDecisao() {
  bd::Conexao::defineDecisaoLimbo(Decide);
  ConferenciaBanco::DefineSegundoNome(MudancaNomeBanco::ParDaTroca);
}

bool ConfirmacaoDupla::Encerra(const QString& arquivo, QString* erro) {
  try {
    bd::Conexao conexao(arquivo);
    conexao.conecta();
    conexao.desconecta();
    return true;
  } catch (const bd::ErroBanco& e) {
    if (erro) *erro = e.mensagem();
    return false;
  }
}

void ConfirmacaoDupla::Esquece(bd::Transacao& indice, const QString& arquivo) {
  if (Le(indice) == Estrutura::Nenhuma) return;
  bd::Consulta marcas(indice, QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO WHERE ARQUIVO = :ARQUIVO"));
  marcas.param(QStringLiteral("ARQUIVO"), NomeArquivo(arquivo));
  marcas.executa();
}

void ConfirmacaoDupla::CopiaMarcas(bd::Transacao& de, bd::Conexao& conexaoPara, bd::Transacao& para) {
  const Estrutura origem = Le(de);
  if (origem == Estrutura::Nenhuma) return;
  if (Le(para) != Estrutura::Completa) Completa(conexaoPara);
  bd::Consulta(para, QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO")).executa();
  // Marks of an earlier build name no transaction.
  bd::Consulta leitura(de, origem == Estrutura::Completa
                               ? QStringLiteral("SELECT MARCA, ARQUIVO, TRANSACAO FROM CONFIRMACOES_CABECALHO")
                               : QStringLiteral("SELECT MARCA, ARQUIVO, CAST(NULL AS BIGINT) FROM CONFIRMACOES_CABECALHO"));
  bd::Consulta insercao(para, QStringLiteral("INSERT INTO CONFIRMACOES_CABECALHO (MARCA, ARQUIVO, TRANSACAO)\n"
                                             "VALUES (:MARCA, :ARQUIVO, :TRANSACAO)"));
  insercao.prepara();
  for (leitura.abre(); !leitura.eof(); leitura.proximo()) {
    insercao.param(QStringLiteral("MARCA"), leitura.campo(1).texto());
    insercao.param(QStringLiteral("ARQUIVO"), leitura.campo(2).texto());
    insercao.param(QStringLiteral("TRANSACAO"), leitura.campo(3).valor());
    insercao.executa();
  }
}
