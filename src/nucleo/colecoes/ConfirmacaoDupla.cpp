#include "nucleo/colecoes/ConfirmacaoDupla.h"

#include <QByteArray>
#include <QFileInfo>
#include <QUuid>

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Script.h"
#include "plataforma/bd/Transacao.h"
#include "plataforma/sistema/Durabilidade.h"

namespace {

// The table's definition as the build makes the index with it (src/banco/indice), for an index made
// before it: kTabelaConfirmacoesCabecalho.
#include "TabelaConfirmacoesCabecalho.inc"

// What a prepare of this program records: the prefix, then the mark.
const QByteArray kPrefixo = QByteArrayLiteral("TOLV2014 CABECALHO ");

const QString kTabela = QStringLiteral("CONFIRMACOES_CABECALHO");

std::function<void(ConfirmacaoDupla::Momento)>& Parada() {
  static std::function<void(ConfirmacaoDupla::Momento)> parada;
  return parada;
}

bool TemTabela(bd::Transacao& transacao) {
  bd::Consulta consulta(transacao, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :NOME"));
  consulta.param(QStringLiteral("NOME"), kTabela);
  consulta.abre();
  return !consulta.eof();
}

// An index made before the marks were kept gets their table, committed on its own: a table is
// used only once its creation is committed.
void CriaTabela(bd::Conexao& conexao) {
  bd::Transacao criacao(conexao, bd::OpcoesTransacao::leituraEscrita());
  if (!TemTabela(criacao)) bd::Script(criacao).executa(QString::fromUtf8(kTabelaConfirmacoesCabecalho));
  criacao.commit();
}

// Whether the index kept the mark: read through a connection of its own, whatever the process
// holds open on it.
bool IndiceTemMarca(const QString& marca) {
  bd::Conexao conexao(TColecao::ArquivoIndice());
  conexao.conecta();
  bd::Transacao leitura(conexao, bd::OpcoesTransacao::somenteLeitura());
  bool tem = false;
  if (TemTabela(leitura)) {
    bd::Consulta consulta(leitura, QStringLiteral("SELECT 1 FROM CONFIRMACOES_CABECALHO WHERE MARCA = :MARCA"));
    consulta.param(QStringLiteral("MARCA"), marca);
    consulta.abre();
    tem = !consulta.eof();
  }
  leitura.commit();
  return tem;
}

bd::Conexao::Desfecho Decide(const QString&, const bd::TransacaoEmLimbo& transacao) {
  if (!transacao.descricao.startsWith(kPrefixo)) return bd::Conexao::Desfecho::Desfaz;
  const QString marca = QString::fromLatin1(transacao.descricao.mid(kPrefixo.size()));
  return IndiceTemMarca(marca) ? bd::Conexao::Desfecho::Confirma : bd::Conexao::Desfecho::Desfaz;
}

// The index's new mark for the declaration's file, in the index's transaction; the description
// the declaration's prepare records.
QByteArray Marca(bd::Conexao& conexaoIndice, bd::Transacao& indice, const QString& arquivo) {
  if (!TemTabela(indice)) CriaTabela(conexaoIndice);
  const QString nome = QFileInfo(arquivo).fileName().toUpper();
  const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // One mark a declaration: the one of its previous commit was settled when its database was
  // attached for this one.
  bd::Consulta anteriores(indice, QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO WHERE ARQUIVO = :ARQUIVO"));
  anteriores.param(QStringLiteral("ARQUIVO"), nome);
  anteriores.executa();
  bd::Consulta nova(indice, QStringLiteral("INSERT INTO CONFIRMACOES_CABECALHO (MARCA, ARQUIVO) VALUES (:MARCA, :ARQUIVO)"));
  nova.param(QStringLiteral("MARCA"), marca);
  nova.param(QStringLiteral("ARQUIVO"), nome);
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

}  // namespace

void ConfirmacaoDupla::DefineParada(std::function<void(Momento)> parada) { Parada() = std::move(parada); }

void ConfirmacaoDupla::Chega(Momento momento) {
  if (Parada()) Parada()(momento);
}

ConfirmacaoDupla::Resultado ConfirmacaoDupla::Confirma(bd::Transacao& declaracao, bd::Conexao& conexaoIndice,
                                                       bd::Transacao& indice, const QString& arquivo) {
  // Before the index's commit either side may refuse, and both are undone. The declaration's side
  // is the one more likely to refuse (its many rows, its triggers): it answers first, and stays
  // undoable until the index has kept its row with the mark that decides.
  Falha lado = Falha::Indice;
  try {
    const QByteArray descricao = Marca(conexaoIndice, indice, arquivo);
    lado = Falha::Declaracao;
    declaracao.prepara(descricao);
    QString motivo;
    if (!Durabilidade::SincronizaArquivo(arquivo, &motivo))
      throw bd::ErroBanco(QStringLiteral("Não foi possível gravar no disco o banco de dados %1: %2.").arg(arquivo, motivo));
    Chega(Momento::DeclaracaoPreparada);
    lado = Falha::Indice;
    indice.commit();
  } catch (const bd::ErroBanco& e) {
    DesfazOsDois(declaracao, indice);
    return {lado, e.mensagem()};
  }
  // Kept from here on: undone now, the declaration's side would disagree with the index.
  QString falhou;
  try {
    Chega(Momento::IndiceConfirmado);
    declaracao.commit();
    return {};
  } catch (const bd::ErroBanco& e) {
    falhou = e.mensagem();
  }
  // Let go prepared, it is completed at once by an attachment of its own, which ends it as the
  // index decided; until it is, its rows are held.
  declaracao.soltaPreparada();
  QString erro;
  try {
    Chega(Momento::Conclusao);
    if (Encerra(arquivo, &erro)) return {};
  } catch (const bd::ErroBanco& e) {
    erro = e.mensagem();
  }
  return {Falha::Conclusao, falhou + (erro.isEmpty() || erro == falhou ? QString() : u' ' + erro)};
}

void ConfirmacaoDupla::InstalaDecisao() { bd::Conexao::defineDecisaoLimbo(Decide); }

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

void ConfirmacaoDupla::CopiaMarcas(bd::Transacao& de, bd::Conexao& conexaoPara, bd::Transacao& para) {
  if (!TemTabela(de)) return;
  if (!TemTabela(para)) CriaTabela(conexaoPara);
  bd::Consulta(para, QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO")).executa();
  bd::Consulta leitura(de, QStringLiteral("SELECT MARCA, ARQUIVO FROM CONFIRMACOES_CABECALHO"));
  bd::Consulta insercao(para, QStringLiteral("INSERT INTO CONFIRMACOES_CABECALHO (MARCA, ARQUIVO) VALUES (:MARCA, :ARQUIVO)"));
  insercao.prepara();
  for (leitura.abre(); !leitura.eof(); leitura.proximo()) {
    insercao.param(QStringLiteral("MARCA"), leitura.campo(1).texto());
    insercao.param(QStringLiteral("ARQUIVO"), leitura.campo(2).texto());
    insercao.executa();
  }
}
