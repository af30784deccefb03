/*
 * Keeps the import wizard and its report as replaceable functions, and wires the main window's
 * dialog steps to the dialogs. Each of the two functions lives in a function-local static.
 * DefineAssistenteImportacao and DefineRelatorioImportacao overwrite them, and the Executa and
 * Imprimir entries call them. Conecta fills PassosPrincipal with lambdas that find the main window
 * from the owner widget each time they run.
 */
#include "interface/DialogosDeclaracao.h"

#include <stdexcept>

#include "logica/PassosPrincipal.h"
#include "interface/TFoAbreDeclaracao.h"
#include "interface/TFoExcluiDeclaracao.h"
#include "interface/TFoInicial.h"
#include "interface/TFoNovaDeclaracao.h"
#include "interface/TTolv2014.h"
#include "controles/CaixaMensagem.h"

namespace DialogosDeclaracao {

namespace {

// A function-local static is built on the first call, so a Define call made at any point before
// use finds it ready.
AssistenteImportacao& Assistente() {
  static AssistenteImportacao assistente;
  return assistente;
}

RelatorioImportacao& Relatorio() {
  static RelatorioImportacao relatorio;
  return relatorio;
}

// The dialogs work on the main window's own declaration and index.
TTolv2014* Janela(QWidget* dono) {
  // window() climbs to the top-level widget. A null owner, or a top level that is not TTolv2014,
  // throws instead of returning null.
  auto* janela = qobject_cast<TTolv2014*>(dono ? dono->window() : nullptr);
  if (!janela) throw std::logic_error("Os diálogos de declaração precisam da janela principal.");
  return janela;
}

}  // namespace

void DefineAssistenteImportacao(AssistenteImportacao assistente) { Assistente() = std::move(assistente); }

ResultadoImportacao ExecutaAssistenteImportacao(TColecaoTolv& indice, QWidget* dono) {
  const AssistenteImportacao& assistente = Assistente();
  // An empty wizard falls back to the notice, which leaves nothing imported.
  return assistente ? assistente(indice, dono) : ImportacaoIndisponivel(indice, dono);
}

ResultadoImportacao ImportacaoIndisponivel(TColecaoTolv&, QWidget*) {
  ExibeMensagem(QStringLiteral("A importação de dados ainda não está disponível nesta versão do programa."),
                TipoMensagem::Informacao);
  // All defaults: importou and relatorio false, both strings empty.
  return {};
}

bool ImportacaoDisponivel() {
  const AssistenteImportacao& assistente = Assistente();
  if (!assistente) return false;
  using Funcao = ResultadoImportacao (*)(TColecaoTolv&, QWidget*);
  // target yields non-null only when the std::function holds a plain function pointer of exactly
  // this type. So only ImportacaoIndisponivel stored directly counts as unavailable; a lambda that
  // calls it counts as a real wizard.
  const Funcao* funcao = assistente.target<Funcao>();
  return !(funcao && *funcao == &ImportacaoIndisponivel);
}

void DefineRelatorioImportacao(RelatorioImportacao relatorio) { Relatorio() = std::move(relatorio); }

void ImprimirRelatorioImportacao(QWidget* dono) {
  // With no report defined, nothing happens.
  if (const RelatorioImportacao& relatorio = Relatorio()) relatorio(dono);
}

void Conecta(PassosPrincipal& passos) {
  passos.dialogoInicial = [](QWidget* dono) {
    TTolv2014* janela = Janela(dono);
    return ExecutaInicial(janela->GetTolv(), janela->GetColecaoTolv(), janela);
  };
  passos.novaDeclaracao = [](QWidget* dono) {
    TTolv2014* janela = Janela(dono);
    return ExecutaNovaDeclaracao(janela->GetTolv(), janela->GetColecaoTolv(), janela);
  };
  passos.escolheDeclaracao = [](QWidget* dono, const QString& titulo) {
    TTolv2014* janela = Janela(dono);
    return ExecutaAbreDeclaracao(janela->GetTolv(), janela->GetColecaoTolv(), titulo, janela);
  };
  passos.excluiDeclaracao = [](QWidget* dono) {
    TTolv2014* janela = Janela(dono);
    // Deleting works on the index alone; the open declaration is not passed.
    return ExecutaExcluiDeclaracao(janela->GetColecaoTolv(), janela);
  };
}

}  // namespace DialogosDeclaracao
