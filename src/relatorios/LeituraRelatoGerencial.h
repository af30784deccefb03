#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "relatorios/BlocosRelatorio.h"

class TColecaoTolv;

// What the management report prints of one declaration.
struct BlocoGerencial {
  bool pessoa = false;
  std::vector<BlocosRelatorio::Par> declarante;
  std::vector<BlocosRelatorio::Quantidade> quantidades;
  std::vector<BlocosRelatorio::Par> totais, suspensos, compensacao, exterior, saude;
  bool temExterior = false, temSaude = false;
  QString codigos;
};

// The management report's reads: the index's declarations in the report's order, and each one's
// block from its own database, through a connection opened, read and closed for it alone.
class LeituraRelatoGerencial {
 public:
  // The keys of the index's declarations: persons by number, then companies, each by year.
  static QStringList Chaves();
  // One declaration of `indice` by its key, the responsible person's name with its apostrophes
  // turned into blanks or not as `apostrofoViraBranco` says. False when the index does not list
  // it, or, with `falha` the text to tell, when its database cannot be opened or read; the
  // program's database failure marks are left alone. A sum of the declaration past the largest
  // amount raises SomasRelatorio::ESomaRelatorio, which names the declaration by its declarant's
  // number and name and its year.
  static bool Le(TColecaoTolv& indice, const QString& chave, BlocoGerencial& bloco, QString& falha,
                 bool apostrofoViraBranco);
};
