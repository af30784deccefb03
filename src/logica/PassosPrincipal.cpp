/*
 * Builds a set of steps for tests that touch no database. The two failure flags live in one shared
 * block, and every other step does nothing. Of the answering steps, only indiceVazio and
 * fecharDeclaracao answer true. colecaoTolv and registraPaginas stay empty.
 */
#include "logica/PassosPrincipal.h"

#include <memory>

PassosPrincipal PassosPrincipal::desligados() {
  struct Falhas {
    bool banco = false;
    bool indice = false;
  };
  // The block is shared because the returned copy's lambdas outlive this function, so the flags
  // must outlive it too. A value set through defineFalhaBanco or defineFalhaBancoIndice is what
  // the matching getter reads back.
  const auto falhas = std::make_shared<Falhas>();
  PassosPrincipal p;
  p.falhaBanco = [falhas] { return falhas->banco; };
  p.defineFalhaBanco = [falhas](bool v) { falhas->banco = v; };
  p.falhaBancoIndice = [falhas] { return falhas->indice; };
  p.defineFalhaBancoIndice = [falhas](bool v) { falhas->indice = v; };
  p.abreIndice = [] {};
  p.indiceVazio = [] { return true; };
  p.atualizaIndice = [] {};
  p.verificaExistenciaBancos = [](QWidget*) {};
  p.fecharDeclaracao = [] { return true; };
  p.fecharColecoes = [] {};
  p.dialogoInicial = [](QWidget*) { return false; };
  p.abrirDeclaracao = [](QWidget*) {};
  p.novaDeclaracao = [](QWidget*) { return false; };
  p.escolheDeclaracao = [](QWidget*, const QString&) { return false; };
  p.excluiDeclaracao = [](QWidget*) { return false; };
  p.gravaCopiaAutomatica = [](QWidget*) {};
  p.assistenteCopia = [](QWidget*) {};
  p.assistenteRestauracao = [](QWidget*) {};
  p.repararBanco = [](QWidget*) {};
  return p;
}
