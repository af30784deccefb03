#pragma once

#include <array>
#include <optional>

// Every action of the main window: those of Acoes.inc, then the print menu's, one for each print
// kind of the catalogue of reports (CatalogoRelatorios.inc), in the rows' order. Each has its
// QAction (objectName = its name) made by AcoesPrincipal; code reaches an action only through this
// list, so an action that does not exist cannot be named.
enum class Acao : int {
#define ACAO(nome) nome,
#include "logica/Acoes.inc"
#define IMPRESSAO(numero, nome, ...) nome,
#include "logica/CatalogoRelatorios.inc"
};
// The print menu's actions, the last ones.
inline constexpr int kAcoesImpressao = 0
#define IMPRESSAO(numero, nome, ...) +1
#include "logica/CatalogoRelatorios.inc"
    ;
inline constexpr int kAcoes = kAcoesImpressao
#define ACAO(nome) +1
#include "logica/Acoes.inc"
    ;

// The action's name (its QAction's objectName).
const char* NomeAcao(Acao acao);

// What the menus follow.
struct SituacaoAcoes {
  bool falhaBancoIndice = false;  // the index database is unusable
  bool indiceVazio = true;        // the index lists no declaration
  bool declaracaoAberta = false;
  bool empresa = false;           // the open declaration's declarant has a CNPJ
  bool comprovante = false;       // the income-statement page is shown
};

// An action's state after the menus are brought in line; nothing where it is left as it was.
struct EstadoAcao {
  std::optional<bool> habilitada;
  std::optional<bool> visivel;
};

struct EstadoMenus {
  std::array<EstadoAcao, kAcoes> acoes{};
  // The income-statement entries of the print menus and the separator under MiSincronizar.
  std::optional<bool> entradasComprovante;

  const EstadoAcao& operator[](Acao a) const { return acoes[size_t(a)]; }
  EstadoAcao& operator[](Acao a) { return acoes[size_t(a)]; }
};

// The state of the actions in a situation: an unusable index disables every action that needs
// it and leaves the others alone; otherwise the declaration actions follow the index and the
// open declaration.
EstadoMenus EstadoDasAcoes(const SituacaoAcoes& situacao);

// The six actions that HabilitaMenus switches together.
inline constexpr std::array<Acao, 6> kAcoesHabilitaMenus = {Acao::MiPesquisar,   Acao::MiResumo,    Acao::MiSincronizar,
                                                            Acao::MiGravarCopia, Acao::MiCopiaAuto, Acao::MiCalculadora};
