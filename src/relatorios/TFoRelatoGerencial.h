#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "relatorios/BlocosRelatorio.h"
#include "relatorios/TRelatorioDeclaracao.h"

// "Relatório gerencial": one block per declaration of the index, in the index's order, each
// read from its own database through a connection of the report's own, opened, read and closed
// before the next one. The declaration open in the main window and the shared connections are
// left alone. A declaration whose database cannot be opened or read is named in a message and
// left out; the others print, and no database failure of the program is marked by it.
class TFoRelatoGerencial : public TRelatorioDeclaracao {
 public:
  explicit TFoRelatoGerencial(TColecaoTolv& indice);

  // The entry: the whole index in the preview (visualiza) or straight to the current printer;
  // a declaration it could not read is told through `aviso`.
  static void ImprimirRelatorioGerencial(TColecaoTolv& indice, bool visualiza, const MostraAviso& aviso);

  void Monta() override;

  // What the block of one declaration prints.
  struct Bloco {
    bool pessoa = false;
    std::vector<BlocosRelatorio::Par> declarante;
    std::vector<BlocosRelatorio::Quantidade> quantidades;
    std::vector<BlocosRelatorio::Par> totais, suspensos, compensacao, exterior, saude;
    bool temExterior = false, temSaude = false;
    QString codigos;
  };
  // Reads one declaration of the index by its key; false, told through Avisa(), when its
  // database cannot be opened or read.
  bool LeDeclaracao(const QString& chave, Bloco& bloco);

 protected:
  void Reinicia() override;

 private:
  QStringList m_chaves;
  int m_proxima = 0;
  Bloco m_atual;
};
