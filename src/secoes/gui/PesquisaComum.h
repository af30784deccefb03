#pragma once

#include <QModelIndex>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "controles/BotoesPesquisa.h"
#include "controles/ModeloLotes.h"
#include "nucleo/ganchos/CursorEspera.h"
#include "plataforma/gui/GuardaEventos.h"

class QAbstractItemModel;
class QBoxLayout;
class QComboBox;
class QTableView;
class QWidget;

// What the sections' search windows share: the boxes' histories, the buttons' shortcuts, the
// grid of the hits and its model read from a core query a batch at a time.
namespace PesquisaComum {

// Fills the box with its section's history, keeping the text typed.
void CarregaHistorico(QComboBox* caixa, const QString& secao);
// Puts the boxes' texts first in the section's history, the last box's on top, and fills the
// boxes with the history kept, as CarregaHistorico; empty boxes change nothing.
void GuardaHistorico(const QString& secao, std::initializer_list<QComboBox*> caixas);
// What "Executar", "Limpar" and "Posicionar" do.
struct Acoes {
  std::function<void()> executar;
  std::function<void()> limpar;
  std::function<void()> posicionar;
};
// The row of "Executar", "Limpar" and "Posicionar" (named `nomes`) added under the criteria to
// `principal`: each runs its work through GuardaErros, and Ctrl+J, Ctrl+H and Ctrl+K click them
// while enabled, within `contexto`.
BotoesPesquisa Comandos(QWidget* pai, QBoxLayout* principal, const char* const (&nomes)[3], int ajuda, Acoes acoes,
                        Qt::ShortcutContext contexto);
// The grid of the hits over `modelo`, drawn as the search results are.
QTableView* GradeResultado(QWidget* pai, const char* nome, int ajuda, QAbstractItemModel* modelo);

}  // namespace PesquisaComum

// The hits of a core query (Le, Terminada), read `lote` rows at a time as the grid scrolls;
// `espera`: a wait cursor while a further batch is read.
template <class Linha, class Consulta>
class ModeloConsultaLotes : public ModeloLotes<Linha> {
 public:
  ModeloConsultaLotes(QObject* pai, int lote, bool espera) : ModeloLotes<Linha>(pai), m_lote(lote), m_espera(espera) {}

  // Shows the first batch of `consulta`, already run; null empties the grid.
  void Reinicia(Consulta* consulta) {
    this->Recomeca([&](std::vector<Linha>& linhas) {
      m_consulta = consulta;
      if (m_consulta) m_consulta->Le(m_lote, linhas);
    });
  }
  bool canFetchMore(const QModelIndex& pai) const override {
    return !pai.isValid() && m_consulta && !m_consulta->Terminada();
  }
  void fetchMore(const QModelIndex& pai) override {
    if (!canFetchMore(pai)) return;
    std::vector<Linha> novas;
    GuardaEventos::executa([&] {
      std::optional<CursorEspera> cursor;
      if (m_espera) cursor.emplace();
      m_consulta->Le(m_lote, novas);
    });
    this->Acrescenta(novas);
  }

 private:
  Consulta* m_consulta = nullptr;
  const int m_lote;
  const bool m_espera;
};
