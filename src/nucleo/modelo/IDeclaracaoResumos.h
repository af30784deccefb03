#pragma once

#include <QString>

namespace bd {
class Transacao;
}

// What the summaries' collection (TColecaoResumo) needs of its declaration, which implements it
// (TTolv): the declaration's shared transaction, its database file, and whether it is stored yet
// (a declaration without its key writes no summary).
class IDeclaracaoResumos {
 public:
  virtual bd::Transacao& TransacaoResumos() = 0;
  virtual QString BancoResumos() const = 0;
  virtual bool GravadaParaResumos() const = 0;

 protected:
  ~IDeclaracaoResumos() = default;
};
