// The call only in a comment: the check refuses it.
#include "plataforma/bd/Conexao.h"

int main() {
  // ConfirmacaoDupla::InstalaDecisao();
  bd::Conexao conexao(QStringLiteral("DADOS/Tolv.FDB"));
  conexao.conecta();
  return 0;
}
