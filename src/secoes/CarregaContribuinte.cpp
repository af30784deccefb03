/*
 * Sets a taxpayer's number and name through setters that record problems, pointing the taxpayer at
 * the caller's error list only for the call and detaching it afterwards.
 */
#include "secoes/CarregaContribuinte.h"

#include "nucleo/valores/Contribuinte.h"

void CarregaNumero(TContribuinte& contribuinte, int tipo, const QString& base, TErros* achados) {
  contribuinte.SetErros(achados);
  contribuinte.SetTipo(uint8_t(tipo));
  const QString b = base.trimmed();
  // The check digits are computed from the trimmed base and appended before setting.
  contribuinte.SetNiComErro(b + TNiContribuinte::CalculaDVNi(b));
  contribuinte.SetErros(nullptr);
}

void CarregaNome(TContribuinte& contribuinte, const QString& nome, TErros* achados) {
  contribuinte.SetErros(achados);
  if (nome.isEmpty())
    contribuinte.GetNome().Limpar();
  else
    contribuinte.GetNome().SetNomeComErro(nome);
  contribuinte.SetErros(nullptr);
}
