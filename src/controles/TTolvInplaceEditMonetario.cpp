/*
 * A grid in-place editor for amounts. It reads pasted lines, checks each edit against amount rules
 * and the cell's limits, and exchanges amounts by drag and drop. ColocaValor is the gate for every
 * change: it builds the text the edit would hold, validates it, and only then inserts. LeValor
 * turns pasted text into the bare form that ColocaValor expects. A drop replaces the whole text.
 */
#include "controles/TTolvInplaceEditMonetario.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QRegularExpression>

#include <memory>

#include "controles/ExibicaoErros.h"
#include "controles/TTolvCustomGrid.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/valores/DragMonetario.h"
#include "nucleo/valores/Monetario.h"
#include "plataforma/gui/GuardaEventos.h"

TTolvInplaceEditMonetario::TTolvInplaceEditMonetario(TTolvCustomGrid& grid) : TTolvCustomInplaceEdit(grid) {
  SetTipoDeDado(TTipoDeDado::Numerico);
  setAcceptDrops(true);
}

// "R$ 1.234,567" gives "1234,56", ",5" gives "0,5", and "12," gives "12". Blank text and a bare
// "R$" give nullopt.
std::optional<QString> TTolvInplaceEditMonetario::LeValor(const QString& texto) {
  // Thousands separators only in groups of three: "1234.56" is refused rather than read as
  // 123456.
  static const QRegularExpression forma(
      QStringLiteral(R"(^\s*(?:R\$\s*)?(\d{1,3}(?:\.\d{3})+|\d+)?(?:,(\d*))?\s*$)"));
  const QRegularExpressionMatch m = forma.match(texto);
  if (!m.hasMatch()) return std::nullopt;
  QString inteiros = m.captured(1);
  // Extra decimals are cut, not rounded: "567" keeps "56".
  const QString decimais = m.captured(2).left(2);
  // Text holding neither digits nor a comma with decimals is refused.
  if (inteiros.isEmpty() && m.captured(2).isEmpty()) return std::nullopt;
  inteiros.remove(u'.');
  if (inteiros.isEmpty()) inteiros = QStringLiteral("0");
  return decimais.isEmpty() ? inteiros : inteiros + u',' + decimais;
}

bool TTolvInplaceEditMonetario::ColocaValor(const QString& texto, bool substituiTudo) {
  // With substituiTudo the whole text is replaced. Otherwise the selection is, or an empty range
  // at the cursor. For example, "12" with the cursor at 1 and texto "5" becomes "152".
  const int inicio = substituiTudo ? 0 : (hasSelectedText() ? selectionStart() : cursorPosition());
  const int tamanho = substituiTudo ? int(text().size()) : selectionLength();
  const QString novo = text().replace(inicio, tamanho, texto);
  // Only bare digits, with an optional comma and at most two decimals, are allowed. Thousands
  // separators are not.
  static const QRegularExpression forma(QStringLiteral(R"(^(\d*)(,\d{0,2})?$)"));
  const QRegularExpressionMatch m = forma.match(novo);
  try {
    if (!m.hasMatch()) throw EMonetarioInvalido(Mensagens::kValorInvalido);
    // The amount's own checks first: beyond the cap is said as such.
    TMonetario valor;
    valor.SetValor(novo);
    // A LimiteTexto of zero or less sets no length cap. The integer digits are checked against the
    // cell's own limit.
    const bool cabe = (LimiteTexto() <= 0 || novo.size() <= LimiteTexto()) &&
                      m.captured(1).size() <= MaxDigitosInteiros();
    if (!cabe) throw EMonetarioInvalido(Mensagens::kValorInvalido);
  } catch (const TErro& erro) {
    MostraErro(erro);
    return false;
  }
  // The same range is selected again so that insere replaces it as typing would. An empty text
  // counts as placed.
  setSelection(inicio, tamanho);
  return insere(texto) || texto.isEmpty();
}

int TTolvInplaceEditMonetario::MaxDigitosInteiros() const {
  const QPoint c = Grid().CelulaEditor();
  // The limit is the model's for the cell now being edited.
  return Grid().Modelo().MaxDigitosInteiros(c.x(), c.y());
}

void TTolvInplaceEditMonetario::ColaLinha(const QString& linha) {
  // An unreadable line shows the error and leaves the text untouched. A readable one goes in at
  // the cursor or over the selection, not over the whole text.
  const std::optional<QString> valor = LeValor(linha);
  if (!valor) {
    MostraErro(EMonetarioInvalido(Mensagens::kValorInvalido));
    return;
  }
  ColocaValor(*valor, false);
}

void TTolvInplaceEditMonetario::mousePressEvent(QMouseEvent* evento) {
  // Any press other than Shift plus left goes to the base editor.
  if (evento->button() != Qt::LeftButton || !(evento->modifiers() & Qt::ShiftModifier)) {
    TTolvCustomInplaceEdit::mousePressEvent(evento);
    return;
  }
  // The press is consumed, so the cursor and selection stay put. The drag starts at once, with no
  // distance threshold.
  evento->accept();
  GuardaEventos::executa([this] {
    std::unique_ptr<TDragMonetario> dados;
    try {
      dados = std::make_unique<TDragMonetario>(text());
    } catch (const TErro& erro) {
      MostraErro(erro);
      return;
    }
    auto* arrasto = new QDrag(this);
    arrasto->setMimeData(dados.release());
    arrasto->exec(Qt::CopyAction);
  });
}

void TTolvInplaceEditMonetario::dragEnterEvent(QDragEnterEvent* evento) { dragMoveEvent(evento); }

void TTolvInplaceEditMonetario::dragMoveEvent(QDragMoveEvent* evento) {
  // Any amount in the mime data is accepted here, with no read-only check.
  if (TDragMonetario::ValorDe(evento->mimeData())) {
    evento->setDropAction(Qt::CopyAction);
    evento->accept();
  } else {
    evento->ignore();
  }
}

void TTolvInplaceEditMonetario::dropEvent(QDropEvent* evento) {
  const std::optional<Valor> valor = TDragMonetario::ValorDe(evento->mimeData());
  if (!valor) {
    evento->ignore();
    return;
  }
  evento->setDropAction(Qt::CopyAction);
  evento->accept();
  // The dropped amount passes the same checks as typing. A refused amount leaves the text as it
  // was.
  GuardaEventos::executa([&] {
    TMonetario monetario;
    monetario.SetValorMonetario(*valor);
    ColocaValor(monetario.GetValor(), true);
  });
}
