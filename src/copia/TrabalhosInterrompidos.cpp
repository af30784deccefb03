/*
 * Settles whatever restores and repairs were cut short, and collects what the user is to be told,
 * in this order: the restore warnings, the note that a restore was completed, the restore errors,
 * then what repairs left beside the data.
 */
#include "copia/TrabalhosInterrompidos.h"

#include "copia/ReparoBanco.h"
#include "copia/RestauracaoCopia.h"
#include "nucleo/mensagens/TiposMensagem.h"
#include "plataforma/sistema/Pastas.h"

namespace TrabalhosInterrompidos {

std::vector<Aviso> Conclui() {
  std::vector<Aviso> avisos;
  const RestauracaoCopia::Conclusao restauracao = CompletaRestauracaoPendente();
  for (const QString& aviso : restauracao.avisos) avisos.push_back({aviso, TipoMensagem::Aviso});
  // The completion note appears only when something was found and every restore found was
  // completed; a partial completion shows only its errors.
  if (restauracao.havia && restauracao.concluida)
    avisos.push_back({QStringLiteral("A restauração de cópia de segurança que havia sido interrompida foi concluída."),
                      TipoMensagem::Informacao});
  for (const QString& erro : restauracao.erros) avisos.push_back({erro, TipoMensagem::Erro});
  for (const QString& aviso : ReparoBanco::Deixados(Pastas::dados())) avisos.push_back({aviso, TipoMensagem::Aviso});
  return avisos;
}

}  // namespace TrabalhosInterrompidos
