#pragma once

#include <QString>
#include <QStringList>

#include "relatorios/LeituraRelatoGerencial.h"
#include "relatorios/TRelatorioDeclaracao.h"

// "Relatório gerencial": one block per declaration of the index, in the index's order, each
// read from its own database (LeituraRelatoGerencial) through a connection of the report's own,
// opened, read and closed before the next one. The declaration open in the main window and the
// shared connections are left alone. A declaration whose database cannot be opened or read is
// named in a message and ends the report there; no database failure of the program is marked. One
// whose sums pass the largest amount fails the report there (SomasRelatorio::ESomaRelatorio):
// its pages are kept, marked incomplete, and are neither printed nor written to a PDF file.
class TFoRelatoGerencial : public TRelatorioDeclaracao {
 public:
  explicit TFoRelatoGerencial(TColecaoTolv& indice);

  // The entry: the whole index in the preview (visualiza) or straight to the current printer;
  // a declaration it could not read is told through the caller's `pedido.aviso`.
  static void ImprimirRelatorioGerencial(TColecaoTolv& indice, bool visualiza, const PedidoExecucao& pedido);

  void Monta() override;

  // What the block of one declaration prints.
  using Bloco = BlocoGerencial;
  // Reads one declaration of the index by its key; false, told through Avisa(), when its
  // database cannot be opened or read; ESomaRelatorio when a sum of it passes the largest amount.
  bool LeDeclaracao(const QString& chave, Bloco& bloco);

 protected:
  void Reinicia() override;

 private:
  QStringList m_chaves;
  int m_proxima = 0;
  Bloco m_atual;
};
