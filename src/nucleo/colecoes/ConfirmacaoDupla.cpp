#include "nucleo/colecoes/ConfirmacaoDupla.h"

#include <QFileInfo>
#include <QUuid>

#include "nucleo/colecoes/TColecao.h"
#include "plataforma/bd/Conexao.h"
#include "plataforma/bd/Consulta.h"
#include "plataforma/bd/ErroBanco.h"
#include "plataforma/bd/Transacao.h"

namespace {

// What a prepare of this program records: the prefix, then the mark.
const QByteArray kPrefixo = QByteArrayLiteral("TOLV2014 CABECALHO ");

const QString kTabela = QStringLiteral("CONFIRMACOES_CABECALHO");

std::function<void(ConfirmacaoDupla::Momento)>& Parada() {
  static std::function<void(ConfirmacaoDupla::Momento)> parada;
  return parada;
}

void Para(ConfirmacaoDupla::Momento momento) {
  if (Parada()) Parada()(momento);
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
  if (TemTabela(criacao)) {
    criacao.commit();
    return;
  }
  bd::Consulta(criacao, QStringLiteral("CREATE TABLE CONFIRMACOES_CABECALHO (\n"
                                       "  MARCA   VARCHAR(40) NOT NULL,\n"
                                       "  ARQUIVO VARCHAR(60) NOT NULL,\n"
                                       "  CONSTRAINT PK_CONFIRMACOES_CABECALHO PRIMARY KEY (MARCA)\n"
                                       ")"))
      .executa();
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

}  // namespace

void ConfirmacaoDupla::DefineParada(std::function<void(Momento)> parada) { Parada() = std::move(parada); }

ConfirmacaoDupla::ConfirmacaoDupla(bd::Transacao& declaracao, bd::Conexao& conexaoIndice, bd::Transacao& indice,
                                   const QString& arquivo)
    : m_declaracao(declaracao),
      m_conexaoIndice(conexaoIndice),
      m_indice(indice),
      m_arquivo(QFileInfo(arquivo).fileName().toUpper()) {}

void ConfirmacaoDupla::MarcaIndice() {
  if (!TemTabela(m_indice)) CriaTabela(m_conexaoIndice);
  const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces);
  // One mark a declaration: the one of its previous commit was settled when its database was
  // attached for this one.
  bd::Consulta anteriores(m_indice, QStringLiteral("DELETE FROM CONFIRMACOES_CABECALHO WHERE ARQUIVO = :ARQUIVO"));
  anteriores.param(QStringLiteral("ARQUIVO"), m_arquivo);
  anteriores.executa();
  bd::Consulta nova(m_indice, QStringLiteral("INSERT INTO CONFIRMACOES_CABECALHO (MARCA, ARQUIVO) VALUES (:MARCA, :ARQUIVO)"));
  nova.param(QStringLiteral("MARCA"), marca);
  nova.param(QStringLiteral("ARQUIVO"), m_arquivo);
  nova.executa();
  m_descricao = kPrefixo + marca.toLatin1();
}

void ConfirmacaoDupla::PreparaDeclaracao() { m_declaracao.prepara(m_descricao); }

void ConfirmacaoDupla::ConfirmaIndice() {
  Para(Momento::DeclaracaoPreparada);
  m_indice.commit();
}

void ConfirmacaoDupla::ConfirmaDeclaracao() {
  Para(Momento::IndiceConfirmado);
  try {
    m_declaracao.commit();
  } catch (const bd::ErroBanco&) {
    // The index decided: undone here, the two would disagree.
    m_declaracao.soltaPreparada();
    throw;
  }
}

void ConfirmacaoDupla::InstalaDecisao() {
  static const bool instalada = [] {
    bd::Conexao::defineDecisaoLimbo(Decide);
    return true;
  }();
  (void)instalada;
}

bool ConfirmacaoDupla::Encerra(const QString& arquivo, QString* erro) {
  InstalaDecisao();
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
