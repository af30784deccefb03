#pragma once

#include <memory>

#include "nucleo/colecoes/LeituraPorBeneficiario.h"
#include "nucleo/comprovantes/TColecaoDoComprovante.h"

class TComprovante;
class TComprovantePF;
class TTolv;

// The partial amounts of a person's income statement, per revenue code, each save committed.
class TColecaoCompensavel : public TColecaoDoComprovante {
 public:
  explicit TColecaoCompensavel(TTolv& declaracao);
  ~TColecaoCompensavel() override;

  // Each stored code that has a partial item in the statement gives it its amounts, kept within
  // the line's (TComprovantePF::AjustaParcial).
  void CarregaParciais(TComprovantePF& comprovante, bd::Consulta& dados);
  // Opens the stored partial amounts of the beneficiary; true when there are some.
  bool LocalizaComprovante(const TComprovante& comprovante);
  bool CarregaComprovante(TComprovantePF& comprovante);
  // The partial amounts of the item's code are stored.
  bool ExisteParcial(const TComprovantePF& comprovante, int indice);
  // Stores the changed partial items (one back to zero is removed); nothing when the declaration
  // has no key or the beneficiary no number.
  void GravaComprovante(TComprovantePF& comprovante);
  // On, the partial amounts are read by one statement in number order, for a walk over the
  // persons in that order (printing every statement); off closes it.
  void SetLeituraOrdenada(bool ordenada);

 private:
  static void CarregaParcial(TComprovantePF& comprovante, const bd::Consulta& dados);

  std::unique_ptr<LeituraPorBeneficiario> m_emOrdem;
};
