/*
 * Builds the catalogue of print rows from CatalogoRelatorios.inc, checks its rules once in the
 * constructor, and answers lookups by kind, print-menu action or answer code by scanning the rows
 * in order. doPrograma builds the program's catalogue on its first call, so a bad .inc line throws
 * std::invalid_argument there; later lookups can rely on each kind 1 to tipos having exactly one
 * row and each code belonging to one row.
 */
#include "logica/CatalogoRelatorios.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Every refusal carries the same prefix, so the message names the catalogue whichever check
// failed.
[[noreturn]] void recusa(const std::string& motivo) {
  throw std::invalid_argument("catálogo de relatórios: " + motivo);
}

}  // namespace

// IMPRESSAO rows get their kind and action from their first two arguments; SEM_MENU rows keep tipo
// 0, so no print kind reaches them.
std::vector<LinhaCatalogo> CatalogoRelatorios::LinhasDoPrograma() {
  using namespace Qt::StringLiterals;
// A row names the fields it sets; the others keep their defaults.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
  return {
#define IMPRESSAO(numero, nome, ...) LinhaCatalogo{.tipo = numero, .acao = Acao::nome, __VA_ARGS__},
#define SEM_MENU(...) LinhaCatalogo{__VA_ARGS__},
#include "logica/CatalogoRelatorios.inc"
  };
#pragma GCC diagnostic pop
}

// The first pass counts rows per kind and per action and maps codes to rows. The second pass over
// 1 to tipos catches a kind with no row or with several: with tipos 3 and rows of kinds 1, 1, 3,
// kind 1 fails first with "tem 2 linhas".
CatalogoRelatorios::CatalogoRelatorios(std::vector<LinhaCatalogo> linhas, int tipos) : m_linhas(std::move(linhas)) {
  std::map<int, int> porTipo;
  std::map<int, const LinhaCatalogo*> porCodigo;
  std::map<Acao, int> porAcao;
  for (const LinhaCatalogo& l : m_linhas) {
    if (l.tipo < 0 || l.tipo > tipos) recusa("tipo de impressão " + std::to_string(l.tipo) + " fora da lista");
    if (l.tipo > 0) ++porTipo[l.tipo];
    if (l.tipo > 0 && (!l.acao || l.legenda.isEmpty()))
      recusa("o tipo de impressão " + std::to_string(l.tipo) + " não tem entrada no menu de impressão");
    if (l.acao && ++porAcao[*l.acao] > 1)
      recusa(std::string("a entrada ") + NomeAcao(*l.acao) + " do menu de impressão tem dois tipos");
    // An unset optional means the row did not decide; true and false both pass.
    if (!l.apostrofoViraBranco)
      recusa("o código " + std::to_string(l.codigoVisualizar) + " não decide os apóstrofos dos nomes impressos");
    // The cast catches an IdRelatorio value outside the RELATORIO list.
    if (int(l.relatorio) < 0 || int(l.relatorio) >= kRelatorios)
      recusa("o código " + std::to_string(l.codigoVisualizar) + " não tem relatório");
    // A row may use one code for both preview and print: emplace then finds the row's own pointer
    // and does not refuse.
    for (int codigo : {l.codigoVisualizar, l.codigoImprimir}) {
      if (codigo <= 0) recusa("o tipo de impressão " + std::to_string(l.tipo) + " não tem código de resposta");
      const auto [onde, novo] = porCodigo.emplace(codigo, &l);
      if (!novo && onde->second != &l) recusa("o código " + std::to_string(codigo) + " tem dois relatórios");
    }
  }
  for (int tipo = 1; tipo <= tipos; ++tipo) {
    const int n = porTipo.count(tipo) ? porTipo[tipo] : 0;
    if (n == 0) recusa("o tipo de impressão " + std::to_string(tipo) + " não tem relatório");
    if (n > 1) recusa("o tipo de impressão " + std::to_string(tipo) + " tem " + std::to_string(n) + " linhas");
  }
}

// A function-local static, so the rows are built and checked once; a throw from the constructor
// reaches the caller.
const CatalogoRelatorios& CatalogoRelatorios::doPrograma() {
  static const CatalogoRelatorios catalogo(LinhasDoPrograma());
  return catalogo;
}

const LinhaCatalogo* CatalogoRelatorios::PorTipo(int tipo) const {
  // Kind 0 marks rows no kind reaches, so they never match here.
  if (tipo <= 0) return nullptr;
  for (const LinhaCatalogo& l : m_linhas)
    if (l.tipo == tipo) return &l;
  return nullptr;
}

const LinhaCatalogo* CatalogoRelatorios::PorAcao(Acao acao) const {
  // Comparing the optional with an Acao skips rows without an entry.
  for (const LinhaCatalogo& l : m_linhas)
    if (l.acao == acao) return &l;
  return nullptr;
}

const LinhaCatalogo* CatalogoRelatorios::PorCodigo(int codigo) const {
  // The constructor requires positive codes, so zero or less runs nothing; the first row whose
  // preview or print code matches wins.
  if (codigo <= 0) return nullptr;
  for (const LinhaCatalogo& l : m_linhas)
    if (l.codigoVisualizar == codigo || l.codigoImprimir == codigo) return &l;
  return nullptr;
}
