#include <QApplication>

#include <gtest/gtest.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "suporte/InicioProcesso.h"

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  // What an import that died left is settled before a declaration is used, as in the program.
  ImportacaoInacabada::Instala({});
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                    : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
