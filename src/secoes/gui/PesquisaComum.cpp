/*
 * Helpers shared by the search windows. A combo box's history is refilled from ConfiguracoesTolv
 * while the text being typed is kept. The row of three command buttons is built with their
 * shortcuts, so that a shortcut goes through the button's own click and GuardaErros. The result
 * grid is made with the common painting and font.
 */
#include "secoes/gui/PesquisaComum.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QShortcut>
#include <QTableView>

#include "controles/BotoesPesquisa.h"
#include "controles/GuardaErros.h"
#include "controles/PaletaTolv.h"
#include "controles/TDesenhoResultado.h"
#include "controles/TTolvButton.h"
#include "nucleo/configuracao/ConfiguracoesTolv.h"

namespace PesquisaComum {

namespace {

// clear() and addItems() would otherwise show the first history entry. The index is set to -1 so
// that no entry is selected, and the saved text is put back.
void Preenche(QComboBox* caixa, const QStringList& historico) {
  const QString texto = caixa->currentText();
  caixa->clear();
  caixa->addItems(historico);
  caixa->setCurrentIndex(-1);
  caixa->setEditText(texto);
}

}  // namespace

void CarregaHistorico(QComboBox* caixa, const QString& secao) {
  Preenche(caixa, ConfiguracoesTolv::HistoricoPesquisa(secao));
}

// Every box's text is read before any box is refilled, and every box gets the same returned
// history.
void GuardaHistorico(const QString& secao, std::initializer_list<QComboBox*> caixas) {
  QStringList textos;
  for (QComboBox* c : caixas) textos << c->currentText();
  const QStringList historico = ConfiguracoesTolv::AcrescentaHistoricoPesquisa(secao, textos);
  for (QComboBox* c : caixas) Preenche(c, historico);
}

BotoesPesquisa Comandos(QWidget* pai, QBoxLayout* principal, const char* const (&nomes)[3], int ajuda, Acoes acoes,
                        Qt::ShortcutContext contexto) {
  auto* fila = new QHBoxLayout;
  // The stretch comes before the buttons, so the buttons sit at the right of the row.
  fila->addStretch(1);
  const BotoesPesquisa botoes(pai, fila, nomes[0], nomes[1], nomes[2], ajuda);
  principal->addLayout(fila);
  // The click runs the action; the shortcut only clicks the button, and only while it is enabled,
  // so a disabled command cannot be reached by its key.
  const auto liga = [&](const QKeySequence& tecla, TTolvButton* b, std::function<void()> acao) {
    // pai is the connection's context, so the lambda and its action are dropped with the window.
    QObject::connect(b, &QAbstractButton::clicked, pai, [acao = std::move(acao)] { GuardaErros(acao); });
    auto* s = new QShortcut(tecla, pai);
    s->setContext(contexto);
    QObject::connect(s, &QShortcut::activated, b, [b] {
      if (b->isEnabled()) b->click();
    });
  };
  liga(QKeySequence(Qt::CTRL | Qt::Key_J), botoes.executar, std::move(acoes.executar));
  liga(QKeySequence(Qt::CTRL | Qt::Key_H), botoes.limpar, std::move(acoes.limpar));
  liga(QKeySequence(Qt::CTRL | Qt::Key_K), botoes.posicionar, std::move(acoes.posicionar));
  return botoes;
}

QTableView* GradeResultado(QWidget* pai, const char* nome, int ajuda, QAbstractItemModel* modelo) {
  auto* grade = new QTableView(pai);
  grade->setObjectName(QString::fromLatin1(nome));
  // The help context is kept as a dynamic property on the grid, as on the other controls.
  grade->setProperty("contextoAjuda", ajuda);
  grade->setModel(modelo);
  TDesenhoResultado::PreparaGrade(grade);
  grade->setFont(PaletaTolv::arial(8));
  return grade;
}

}  // namespace PesquisaComum
