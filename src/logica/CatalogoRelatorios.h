#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "logica/EstadoAcoes.h"

// The reports that the print dispatch runs, one RELATORIO line each of CatalogoRelatorios.inc; each
// has one entry point (controles/PontosEntrada).
enum class IdRelatorio : int {
#define RELATORIO(relatorio) relatorio,
#include "logica/CatalogoRelatorios.inc"
};
inline constexpr int kRelatorios = 0
#define RELATORIO(relatorio) +1
#include "logica/CatalogoRelatorios.inc"
    ;

// The print kinds run 1 to this: each is one row of the print menu, with its action.
inline constexpr int kTiposImpressao = kAcoesImpressao;

// When the print wizard does something for a kind.
enum class Quando { Nunca, SemDeclaracaoAberta, Sempre };
inline bool Acontece(Quando quando, bool declaracaoAberta) {
  return quando == Quando::Sempre || (quando == Quando::SemDeclaracaoAberta && !declaracaoAberta);
}

// What the print wizard asks for a kind besides the output.
enum class Pergunta {
  Nada,
  Declaracao,    // the declaration, from the index's list (page 2)
  Recibos,       // the written files whose receipts to print (pages 6 and 3)
  Beneficiario,  // one beneficiary of the declaration (page 4)
};

// One row: a print kind, how the wizard treats it, the codes it answers and the report they run.
struct LinhaCatalogo {
  int tipo = 0;               // the print kind; 0 for a report that no kind reaches
  std::optional<Acao> acao;   // its entry in the print menu
  // The entry's caption, and the submenu it sits in (empty: the print menu itself). The entries
  // follow the rows' order; a submenu stands where its first entry is.
  QString legenda;
  QString submenu;
  QString titulo;             // the wizard's caption suffix
  QString nome;               // the report's name where it is not available yet
  IdRelatorio relatorio = IdRelatorio::TotaisPorCodigo;
  bool analitico = false;     // the analytic detail of the totals per code
  // Whether the names the report prints (the responsible person's) turn their apostrophes into
  // blanks; every row decides it.
  std::optional<bool> apostrofoViraBranco;
  int codigoVisualizar = 0;   // the answer for a preview
  int codigoImprimir = 0;     // the answer for printing without preview

  // The wizard: whether it shows its window, whether it runs its first state (and on what page),
  // what it asks, its help context (0 keeps the wizard's own) and the choice it keeps in Tolv.ini.
  Quando janela = Quando::Nunca;
  Quando estado = Quando::Nunca;
  int pagina = 1;
  Pergunta pergunta = Pergunta::Nada;
  int ajuda = 0;
  QString secaoIni, chaveIni, valorIni;

  // The main window: the declaration must hold something to print; the report reads every
  // declaration of the index (there must be one, and an open declaration is closed before its
  // preview); the report runs only while the verification window exists.
  bool exigeDados = false;
  bool todasDeclaracoes = false;
  bool exigeVerificacao = false;
};

// The catalogue of reports: every print kind has one row, and every answer code one report. The
// rows are the lines of CatalogoRelatorios.inc, from which the reports' list, the print menu's
// actions and the number of print kinds come as well: a report is added with its reader, its layout,
// its lines there and its entry point (the print menu is built from the rows, the dispatch runs the
// row's report through its entry point).
class CatalogoRelatorios {
 public:
  // Throws std::invalid_argument when a print kind 1 to `tipos` has no row or two, when a kind has
  // no entry in the print menu or no caption for it, when two rows have one entry, when a row has
  // no answer code or a report
  // outside the list, when a row leaves its printed names' apostrophes undecided, or when two rows
  // answer the same code.
  explicit CatalogoRelatorios(std::vector<LinhaCatalogo> linhas, int tipos = kTiposImpressao);

  // The program's rows, and the catalogue built from them (once, at start).
  static std::vector<LinhaCatalogo> LinhasDoPrograma();
  static const CatalogoRelatorios& doPrograma();

  const std::vector<LinhaCatalogo>& Linhas() const { return m_linhas; }
  // The row of a print kind; nullptr for one that does not exist.
  const LinhaCatalogo* PorTipo(int tipo) const;
  // The row of a print-menu entry; nullptr for an action no row has.
  const LinhaCatalogo* PorAcao(Acao acao) const;
  // The row that answers a code; nullptr for a code that runs nothing.
  const LinhaCatalogo* PorCodigo(int codigo) const;

 private:
  std::vector<LinhaCatalogo> m_linhas;
};
