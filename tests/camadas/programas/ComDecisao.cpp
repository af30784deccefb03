// A program that decides first: passes the check.
#include "nucleo/colecoes/ConfirmacaoDupla.h"

int main() {
  ConfirmacaoDupla::InstalaDecisao();
  return 0;
}
