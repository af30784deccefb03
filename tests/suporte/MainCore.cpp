#include <QCoreApplication>

#include <gtest/gtest.h>

#include "nucleo/colecoes/ConfirmacaoDupla.h"

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
