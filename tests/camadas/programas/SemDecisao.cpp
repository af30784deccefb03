// A program that attaches a database without the decision: the check refuses it.
#include "plataforma/bd/Conexao.h"

int main() {
  bd::Conexao conexao(QStringLiteral("DADOS/Tolv.FDB"));
  conexao.conecta();
  return 0;
}
