#pragma once

#include <QString>

// The choices the print wizard keeps in DADOS/Tolv.ini, and what it does for each print kind
// as the catalogue of reports (logica/CatalogoRelatorios) gives it.
namespace EscolhasImpressao {

// The choices of DADOS/Tolv.ini read back from run to run. Only the output choice changes the
// answer; the order is written back as it was read. The choice a kind's row names is only written.
struct Escolhas {
  QString ordenacao = QStringLiteral("Alfabetica");  // Beneficiarios/Ordenacao: "Alfabetica", "CPF"
  bool visualizar = true;                            // Relatorio/Impressao: "Visualizar", "Imprimir"

  bool operator==(const Escolhas&) const = default;
};

// The file: DiretorioDados() + "/Tolv.ini".
QString Arquivo();
// Reads the file over the choices given: a missing file, key or a value other than those
// listed leaves a choice as it was.
Escolhas Le(const QString& arquivo, Escolhas escolhas = {});
// Writes the order and the output always, and the choice that the kind's row names.
// False when the file could not be written.
bool Grava(const QString& arquivo, const Escolhas& escolhas, int tipoImpressao);

// The code answered for the kind: preview or print by the output choice; 0 for a kind that
// does not exist.
int Codigo(int tipoImpressao, bool visualizar);
// Whether the wizard's window shows for the kind.
bool MostraJanela(int tipoImpressao, bool declaracaoAberta);
// The help context of the kind; 0 keeps the wizard's own.
int Ajuda(int tipoImpressao);
// "Impressão - " and the report's name; "Impressão" without one.
QString Legenda(const QString& sufixo);

}  // namespace EscolhasImpressao
