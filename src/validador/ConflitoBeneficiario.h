#pragma once

#include <QString>

class TTolvItem;

// What the question on a beneficiary line that the declaration already holds shows: the line
// that the sum of both would store, and the sentence that names the beneficiary and the code.
namespace ConflitoBeneficiario {

// Month by month (the thirteenth included), the stored plus the imported amount of the seven
// taxable series, of the seven suspended ones with the judicial deposits, of the two compensation
// series and of the six monthly exempt series; the three annual exempt amounts once.
void Soma(TTolvItem& armazenada, TTolvItem& importada, TTolvItem& soma);

// "O beneficiário CPF <number> já consta na base para o código de receita <code>." (CNPJ for a
// company).
QString Texto(const TTolvItem& importada);

}  // namespace ConflitoBeneficiario
