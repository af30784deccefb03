#include <QCoreApplication>

#include <gtest/gtest.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "nucleo/colecoes/ImportacaoInacabada.h"

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  // What an import that died left is settled before a declaration is used, as in the program.
  ImportacaoInacabada::Instala({});
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
