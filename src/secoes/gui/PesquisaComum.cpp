#include "secoes/gui/PesquisaComum.h"

#include <QComboBox>
#include <QShortcut>
#include <QTableView>

#include "controles/BotoesPesquisa.h"
#include "controles/PaletaTolv.h"
#include "controles/TDesenhoResultado.h"
#include "controles/TTolvButton.h"
#include "nucleo/ConfiguracoesTolv.h"

namespace PesquisaComum {

void CarregaHistorico(QComboBox* caixa, const QString& secao) {
  const QString texto = caixa->currentText();
  caixa->clear();
  caixa->addItems(ConfiguracoesTolv::HistoricoPesquisa(secao));
  caixa->setCurrentIndex(-1);
  caixa->setEditText(texto);
}

void GuardaHistorico(const QString& secao, std::initializer_list<QComboBox*> caixas) {
  for (QComboBox* c : caixas) ConfiguracoesTolv::AcrescentaHistoricoPesquisa(secao, c->currentText());
}

void Atalhos(QWidget* pai, const BotoesPesquisa& botoes, Qt::ShortcutContext contexto) {
  const auto atalho = [&](const QKeySequence& tecla, TTolvButton* b) {
    auto* s = new QShortcut(tecla, pai);
    s->setContext(contexto);
    QObject::connect(s, &QShortcut::activated, b, [b] {
      if (b->isEnabled()) b->click();
    });
  };
  atalho(QKeySequence(Qt::CTRL | Qt::Key_J), botoes.executar);
  atalho(QKeySequence(Qt::CTRL | Qt::Key_H), botoes.limpar);
  atalho(QKeySequence(Qt::CTRL | Qt::Key_K), botoes.posicionar);
}

QTableView* GradeResultado(QWidget* pai, const char* nome, int ajuda, QAbstractItemModel* modelo) {
  auto* grade = new QTableView(pai);
  grade->setObjectName(QString::fromLatin1(nome));
  grade->setProperty("contextoAjuda", ajuda);
  grade->setModel(modelo);
  TDesenhoResultado::PreparaGrade(grade);
  grade->setFont(PaletaTolv::arial(8));
  return grade;
}

}  // namespace PesquisaComum
