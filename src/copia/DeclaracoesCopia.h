#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "nucleo/colecoes/DeclaracoesIndice.h"

namespace bd {
class Conexao;
}

// The index's declarations as the backup wizard and the repair window list them: through a
// connection of their own, apart from the collections', so that letting the shared ones go before
// an archive is written or a database repaired leaves the list alone.
class DeclaracoesCopia {
 public:
  struct Leitura {
    std::vector<LinhaDeclaracao> linhas;
    QString falha;  // the message for the user when the list could not be read; empty when it was
    bool ok() const { return falha.isEmpty(); }
  };

  DeclaracoesCopia();
  ~DeclaracoesCopia();
  DeclaracoesCopia(const DeclaracoesCopia&) = delete;
  DeclaracoesCopia& operator=(const DeclaracoesCopia&) = delete;

  // The declarations that match, each with its file's name when comArquivo. The connection is
  // made on the first reading and kept for the next ones; a failed reading lets it go.
  Leitura Lista(const DeclaracoesIndice::Filtro& filtro = {}, bool comArquivo = false);
  // Lets the connection go, so that the index file is free; the next reading connects again.
  void Fecha();
  bool Aberta() const { return m_indice != nullptr; }

 private:
  std::unique_ptr<bd::Conexao> m_indice;
};
