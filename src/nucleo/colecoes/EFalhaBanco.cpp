/*
 * Builds the texts that tell database failures and routes each failure the work survives:
 * AvisaFalhaBanco sets its side's flag through Marca, then hands it to the handler kept in a
 * function-local static, or else logs it and ends the process when fatal.
 */
#include "nucleo/colecoes/EFalhaBanco.h"

#include <QtDebug>

#include <cstdlib>

#include "nucleo/colecoes/TColecao.h"

namespace {

TratadorFalhaBanco& tratador() {
  static TratadorFalhaBanco t;
  return t;
}

}  // namespace

QString FalhaAberturaConsulta(const QString& retornada) {
  return QStringLiteral("Não foi possível abrir a consulta. Mensagem retornada: ") + retornada;
}

QString FechaFrase(const QString& texto) {
  const QString fechado = texto.trimmed();
  // Trimmed first, so "Falhou " becomes "Falhou."; "Falhou?" stays as is, and an empty text stays
  // empty.
  if (fechado.isEmpty() || fechado.endsWith(u'.') || fechado.endsWith(u'!') || fechado.endsWith(u'?')) return fechado;
  return fechado + u'.';
}

QString FalhaOperacao(const QString& frase, const QString& retornada) {
  return FechaFrase(frase) + QStringLiteral(" Mensagem retornada: ") + FechaFrase(retornada);
}

EOperacaoFalhou::EOperacaoFalhou(const QString& frase, const QString& retornada)
    : std::runtime_error(FalhaOperacao(frase, retornada).toStdString()), m_mensagem(FalhaOperacao(frase, retornada)) {}

EFalhaBanco::EFalhaBanco(const QString& mensagem, Lado lado, bool fatal, bool exibe)
    : m_mensagem(mensagem), m_lado(lado), m_fatal(fatal), m_exibe(exibe) {}

void EFalhaBanco::Marca() const {
  if (m_lado == Lado::Indice)
    FalhasBanco::DefineIndice(true);
  else if (m_lado == Lado::Declaracao)
    FalhasBanco::DefineDeclaracao(true);
}

TratadorFalhaBanco DefineTratadorFalhaBanco(TratadorFalhaBanco novo) {
  // The old handler is moved out before the new one goes in, so a caller can reinstall it
  // afterwards.
  TratadorFalhaBanco anterior = std::move(tratador());
  tratador() = std::move(novo);
  return anterior;
}

void AvisaFalhaBanco(const EFalhaBanco& falha) {
  falha.Marca();
  if (tratador()) {
    tratador()(falha);
    return;
  }
  if (falha.Exibe()) qWarning().noquote() << "Erro:" << falha.Mensagem();
  // std::_Exit runs no destructors or atexit handlers; the warning above is already written.
  if (falha.Fatal()) std::_Exit(1);
}
