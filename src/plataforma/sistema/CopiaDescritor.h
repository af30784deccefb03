#pragma once

#include <QString>

#include <functional>

// The one way a whole file is copied: what is left to read of one open file written to another,
// by the system's own copy where the disk does it, else through a buffer. A disk that fills is a
// failure with the system's reason, never a copy cut short answered as whole. Nothing here throws.
namespace CopiaDescritor {

enum class Falha {
  Nenhuma,
  Leitura,   // the original could not be read
  Gravacao,  // the copy could not be written (a full disk, a quota)
  Parada,    // the caller asked it to stop
};

struct Resultado {
  Falha falha = Falha::Nenhuma;
  // Why, to follow a colon (ErroSistema's words).
  QString motivo;

  bool feita() const { return falha == Falha::Nenhuma; }
};

// From the descriptors' positions to the end of `origem`. `para`, when given, is asked between blocks
// of a few megabytes: true stops the copy where it stands.
Resultado Copia(int origem, int destino, const std::function<bool()>& para = {});

}  // namespace CopiaDescritor
