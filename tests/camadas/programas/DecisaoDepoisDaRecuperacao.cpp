// The import command with its call moved after its start-up recovery, which attaches the
// declarations before the decision is there: the check refuses it.
#include <QCoreApplication>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ImportacaoInacabada::Recupera();
  ConfirmacaoDupla::InstalaDecisao();
  return 0;
}
