#pragma once

#include <QString>

namespace bd {
class Consulta;
}
class TAnexoFC;

// What the checks of a fund or of the processes (TAnexoFC) read of the declaration's annexes.
// The annexes' collection answers it (TColecaoAnexo); the verification hands it in.
class IAnexosVerificacao {
 public:
  // Whether a health-plan operator of the declaration has that CNPJ base.
  virtual bool ExisteOperadora(const QString& cnpj) = 0;
  // The walk over every process with its lines (TOLV_ITENS_PROC_VP), opened; nullptr when it
  // does not open.
  virtual bd::Consulta* AbreProcessosVerificacao() = 0;
  // The process of the walk's current row, into the annex.
  virtual void CarregaProcessoVerificacao(TAnexoFC& anexo, bd::Consulta& dados) = 0;

 protected:
  ~IAnexosVerificacao() = default;
};
