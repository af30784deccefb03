/*
 * Normalizes the operator search criteria and filters the operators' list by them. It keeps the
 * indexes of the rows whose CNPJ, ANS registry and name each start with their criterion.
 */
#include "secoes/PesquisaPlanoSaude.h"

#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Ni.h"

namespace PesquisaPlanoSaude {

QString CriterioCnpj(const QString& cnpj) {
  // A 14-digit CNPJ with valid check digits is cut to its 12-digit base. Any other text keeps all
  // its digits.
  const QString digitos = TNi::SemFormatacao(cnpj.trimmed());
  // Wrong check digits find nothing: the number is then no CNPJ of the list.
  if (digitos.size() == 14 && TCnpj::CalculaDVCnpj(digitos.left(12)) == digitos.mid(12)) return digitos.left(12);
  return digitos;
}

QString CriterioRegistroAns(const QString& registro) {
  const QString texto = registro.trimmed();
  // Six characters get a '-' before the last one, so "abcdef" becomes "abcde-f".
  if (texto.size() == 6) return texto.left(5) + u'-' + texto.mid(5);
  return texto;
}

std::vector<int> FiltraOperadoras(const std::vector<TLinhaOperadora>& lista, const TCriterioOperadora& criterio) {
  const QString cnpj = CriterioCnpj(criterio.cnpj);
  const QString registro = CriterioRegistroAns(criterio.registroAns);
  const QString nome = criterio.nome;
  std::vector<int> achados;
  for (int i = 0; i < int(lista.size()); ++i) {
    const TLinhaOperadora& l = lista[size_t(i)];
    // An empty criterion matches every row. The name is used untrimmed and compared as given.
    if (!l.cnpj.startsWith(cnpj) || !l.registroAns.startsWith(registro) || !l.nome.startsWith(nome)) continue;
    achados.push_back(i);
  }
  return achados;
}

}  // namespace PesquisaPlanoSaude
