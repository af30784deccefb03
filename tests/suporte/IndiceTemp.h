#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "nucleo/colecoes/TColecao.h"
#include "nucleo/colecoes/TColecaoTolv.h"
#include "nucleo/mensagens/Erros.h"
#include "suporte/PastaProgramaTemp.h"

// A fresh program folder with the shipped databases and the index collection, created on first
// use (index rows are written straight into TOLVS before that); the failure flags start and end
// cleared, and the connections end with the test.
class ComIndiceTemp : public testing::Test {
 protected:
  void SetUp() override { FalhasBanco::Limpa(); }
  void TearDown() override {
    m_indice.reset();
    TColecao::FechaConexoes();
    FalhasBanco::Limpa();
  }

  TColecaoTolv& Indice() {
    if (!m_indice) m_indice = std::make_unique<TColecaoTolv>();
    return *m_indice;
  }

  PastaProgramaTemp m_pasta{true};
  std::unique_ptr<TColecaoTolv> m_indice;
};
