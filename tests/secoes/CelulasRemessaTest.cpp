#include <gtest/gtest.h>

#include "secoes/CelulasRemessa.h"

namespace {

using CelulasRemessa::AcaoValor;

struct CasoData {
  char digitado;
  const char* texto;  // empty: the key is ignored
  int inicio, tamanho;
};

class StartsDate : public ::testing::TestWithParam<CasoData> {};

TEST_P(StartsDate, FillsAJanuaryDateOfTheYear) {
  const CasoData& c = GetParam();
  const auto inicio = CelulasRemessa::IniciaData(QChar(c.digitado), 2013);
  if (!*c.texto) {
    EXPECT_FALSE(inicio.has_value());
    return;
  }
  ASSERT_TRUE(inicio.has_value());
  EXPECT_EQ(inicio->texto, QString::fromLatin1(c.texto));
  EXPECT_EQ(inicio->inicioSelecao, c.inicio);
  EXPECT_EQ(inicio->tamanhoSelecao, c.tamanho);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartsDate,
                         ::testing::Values(CasoData{'0', "01/01/2013", 1, 1}, CasoData{'1', "10/01/2013", 1, 1},
                                           CasoData{'3', "30/01/2013", 1, 1}, CasoData{'4', "04/01/2013", 3, 2},
                                           CasoData{'9', "09/01/2013", 3, 2}, CasoData{'a', "", 0, 0},
                                           CasoData{'/', "", 0, 0}, CasoData{' ', "", 0, 0}));

struct CasoValor {
  const char* texto;
  int selecionados;
  char digitado;
  AcaoValor acao;
  char caractere;
};

class TypesAmount : public ::testing::TestWithParam<CasoValor> {};

TEST_P(TypesAmount, KeepsDigitsOneCommaAndTheCaps) {
  const CasoValor& c = GetParam();
  const CelulasRemessa::TeclaValor tecla =
      CelulasRemessa::TeclaEmValor(QString::fromLatin1(c.texto), c.selecionados, QChar(c.digitado));
  EXPECT_EQ(tecla.acao, c.acao);
  if (c.acao != AcaoValor::Ignora) {
    EXPECT_EQ(tecla.caractere, QChar(c.caractere));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypesAmount,
    ::testing::Values(CasoValor{"", 0, '5', AcaoValor::Insere, '5'},
                      CasoValor{"12", 0, ',', AcaoValor::Insere, ','},
                      CasoValor{"12", 0, '.', AcaoValor::Insere, ','},           // the dot stands for the comma
                      CasoValor{"12,3", 0, ',', AcaoValor::Ignora, 0},           // one comma only
                      CasoValor{"12,3", 0, '.', AcaoValor::Ignora, 0},
                      CasoValor{"12", 0, 'x', AcaoValor::Ignora, 0},
                      CasoValor{"12", 0, '-', AcaoValor::Ignora, 0},
                      CasoValor{"1234567890", 0, '1', AcaoValor::Insere, '1'},   // the eleventh integer digit
                      CasoValor{"12345678901", 0, '2', AcaoValor::FechaInteiros, '2'},
                      CasoValor{"12345678901", 3, '2', AcaoValor::Insere, '2'},  // typed over a selection
                      CasoValor{"12345678901,2", 0, '3', AcaoValor::Insere, '3'},
                      CasoValor{"12345678901,23", 0, '4', AcaoValor::Ignora, 0},  // fourteen characters
                      CasoValor{"12345678901,23", 1, '4', AcaoValor::Insere, '4'},
                      CasoValor{"12345678901,23", 0, ',', AcaoValor::Ignora, 0}));

TEST(OffersCode, ByBeneficiaryType) {
  struct Caso {
    const char* filtro;
    const char* tipo;
    bool oferecido;
  };
  for (const Caso& c : {Caso{"F", "F", true}, Caso{"F", "J", false}, Caso{"F", "", true}, Caso{"J", "J", true},
                        Caso{"J", "F", false}, Caso{"J", "", true}, Caso{"", "F", true}, Caso{"", "J", true},
                        Caso{"X", "J", true}})
    EXPECT_EQ(CelulasRemessa::CodigoOferecido(QString::fromLatin1(c.filtro), QString::fromLatin1(c.tipo)), c.oferecido)
        << c.filtro << '/' << c.tipo;
}

}  // namespace
