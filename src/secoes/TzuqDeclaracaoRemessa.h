#pragma once

#include "secoes/IzuqDeclaracaoRemessa.h"

class TTolv;

// The open declaration as the rules of the payments abroad read it. Only while a verification run
// checks this declaration (TVerificacaoEmCurso) does the branch-of-a-fund check read its annexes.
class TzuqDeclaracaoRemessa : public IzuqDeclaracaoRemessa {
 public:
  explicit TzuqDeclaracaoRemessa(TTolv& tolv) : m_tolv(tolv) {}

  uint8_t TipoNiDeclarante() const override;
  std::optional<int> CodigoNatureza() const override;
  bool AdministraFundoClube() const override;
  bool PagamentosCopa() const override;
  bool VerificacaoEmCurso() const override;
  QString FundoMesmaRaiz(const QString& cnpj) override;

 private:
  TTolv& m_tolv;
};
