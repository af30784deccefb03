#include <QCoreApplication>

#include <gtest/gtest.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"
#include "suporte/InicioProcesso.h"

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  PreparaProcesso();
  // What an import that died left is settled before a declaration is used, as in the program.
  ImportacaoInacabada::Instala({});
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
