#pragma once

#include <QColor>
#include <QString>

#include "controles/ExibicaoErros.h"
#include "nucleo/mensagens/Erros.h"
#include "plataforma/gui/GuardaEventos.h"

class QWidget;
class TTolvButton;

// What the beneficiary-lines page and the annex identification above its lines draw and do alike.
namespace ComumLinhas {

// The pictures of the bars' buttons.
enum class Glifo { Pesquisar, Primeiro, Anterior, Proximo, Ultimo, Inclui, Exclui, Desfaz };

// A tool button of the page's bars, its picture in the colour of the page's headings: no tab
// stop, so Tab walks the fields only.
TTolvButton* botao(const char* nome, QWidget* pai, Glifo glifo, const QString& dica);

// The frames of the page's input panels.
QColor corMoldura();
QColor corCaixa();

bool podeFocar(const QWidget* w);

// Runs a user's action: a check's refusal shows as its own message, anything else through the
// guard's.
template <typename F>
void acao(F&& f) {
  GuardaEventos::executa([&] {
    try {
      f();
    } catch (const TErro& e) {
      MostraErro(e);
    }
  });
}

}  // namespace ComumLinhas
