/*
 * Turns a SituacaoAcoes into the enabled and visible state of each action; a field left unset
 * means the window leaves that action as it was. The names come from the same two .inc files in
 * the same order as the Acao enum, so an action's name is found by its number.
 */
#include "logica/EstadoAcoes.h"

#include <initializer_list>

#include "logica/CatalogoRelatorios.h"

namespace {

// The order must match the enum: Acoes.inc first, then the IMPRESSAO lines.
constexpr const char* kNomes[kAcoes] = {
#define ACAO(nome) #nome,
#include "logica/Acoes.inc"
#define IMPRESSAO(numero, nome, ...) #nome,
#include "logica/CatalogoRelatorios.inc"
};

void habilita(EstadoMenus& e, std::initializer_list<Acao> acoes, bool valor) {
  for (Acao a : acoes) e[a].habilitada = valor;
}

}  // namespace

const char* NomeAcao(Acao acao) { return kNomes[int(acao)]; }

EstadoMenus EstadoDasAcoes(const SituacaoAcoes& s) {
  EstadoMenus e;
  // The early return leaves every action outside this list unset.
  if (s.falhaBancoIndice) {
    // Restoring a backup, transmitting, the calculator, the printer set-up and the help stay.
    habilita(e,
             {Acao::MiAbrir, Acao::MiExcluir, Acao::ActAltera, Acao::MiGravarBvd, Acao::MiImprimir, Acao::MiImportar,
              Acao::MiFecharDeclaracao, Acao::MiResumo, Acao::MiVerificarPendencias, Acao::MiPesquisar,
              Acao::MiSincronizar, Acao::MiNova, Acao::MiCopiaAuto, Acao::MiGravarCopia, Acao::MiReparaBancodeDados},
             false);
    e[Acao::MiSincronizar].visivel = false;
    return e;
  }
  // Later calls overwrite earlier ones: MiPesquisar is enabled here, then follows
  // declaracaoAberta.
  for (Acao a : kAcoesHabilitaMenus) e[a].habilitada = true;
  habilita(e,
           {Acao::MiReparaBancodeDados, Acao::MiAbrir, Acao::MiExcluir, Acao::ActAltera, Acao::MiGravarBvd,
            Acao::MiGravarCopia, Acao::MiImprimir},
           !s.indiceVazio);
  habilita(e, {Acao::MiRestaurarCopia, Acao::MiImportar, Acao::MiNova}, true);
  habilita(e, {Acao::MiFecharDeclaracao, Acao::MiResumo, Acao::MiVerificarPendencias, Acao::MiPesquisar},
           s.declaracaoAberta);
  // With a declaration open, MiSincronizar is hidden and enabled only while the income-statement
  // page shows.
  if (s.declaracaoAberta) {
    e[Acao::ActAltera].visivel = s.empresa;
    e[Acao::MiSincronizar].visivel = false;
    e[Acao::MiSincronizar].habilitada = s.comprovante;
  }
  e.entradasComprovante = s.comprovante;
  // Print entries whose report is Comprovantes follow comprovante, overriding what the steps above
  // set.
  for (const LinhaCatalogo& linha : CatalogoRelatorios::doPrograma().Linhas())
    if (linha.relatorio == IdRelatorio::Comprovantes && linha.acao) e[*linha.acao].habilitada = s.comprovante;
  return e;
}
