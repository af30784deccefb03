/*
 * Turns the outcome of MudancaNomeBanco::Renomeia into a ResultadoRenomeacao. A done rename and an
 * absent file return at once, with no message and the index left as it is. A taken new name or a
 * refused rename builds the user's message and puts the index back.
 */
#include "logica/RenomeacaoBanco.h"

#include "nucleo/colecoes/MudancaNomeBanco.h"

ResultadoRenomeacao RenomeiaBancoAlterado(const QString& anterior, const QString& novo,
                                          const std::function<void()>& voltaIndice) {
  QString erro;
  switch (MudancaNomeBanco::Renomeia(anterior, novo)) {
    case MudancaNomeBanco::Renomeacao::Feita: return {true, {}};
    case MudancaNomeBanco::Renomeacao::Ausente: return {false, {}};
    case MudancaNomeBanco::Renomeacao::NovoOcupado:
      erro = QStringLiteral("Já existe no diretório de dados o arquivo %1, que não será apagado. O banco de dados da "
                            "declaração não foi renomeado e continua no arquivo %2.")
                 .arg(novo, anterior);
      break;
    case MudancaNomeBanco::Renomeacao::Recusada:
      erro = QStringLiteral("Não foi possível renomear o banco de dados %1 para %2. A declaração continua no arquivo %1.")
                 .arg(anterior, novo);
      break;
  }
  // Reached after the two refused cases; an empty voltaIndice is skipped and only the message is
  // returned.
  if (voltaIndice) voltaIndice();
  return {false, erro};
}
