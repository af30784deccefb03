/* A program that decides first, after a comment and with its signature over two lines: passes the
   check. */
#include "nucleo/colecoes/ConfirmacaoDupla.h"

int main(int argc,
         char** argv)
{
  // Before anything attaches a database.
  /* ... */ ConfirmacaoDupla::InstalaDecisao();
  return argc > 1 && argv[1];
}
