#pragma once

#include <QString>

#include "plataforma/bd/Consulta.h"

// The rows of one statement over every beneficiary of the declaration, ordered by kind and number
// (or by number alone), handed out beneficiary by beneficiary: a walk in the same order reads the
// statement once instead of one query per beneficiary. Asking for a beneficiary before the last
// one asked for runs the statement again from the start.
class LeituraPorBeneficiario {
 public:
  // The columns of the key; an empty kind column orders and compares by number alone.
  LeituraPorBeneficiario(QString colunaTipo, QString colunaNumero);

  // The statement, prepared by its owner on its transaction.
  bd::Consulta& Consulta() { return m_consulta; }

  // Moves to the first row of the beneficiary; false when it has none.
  bool Posiciona(const QString& tipo, const QString& numero);
  // The current row is of the beneficiary last positioned.
  bool Corresponde() const;
  void Proximo();
  void Fecha();
  // Hands each row of the beneficiary, in order, to f(Consulta()).
  template <class F>
  void ParaCada(const QString& tipo, const QString& numero, F&& f) {
    for (bool ha = Posiciona(tipo, numero); ha; ha = Corresponde()) {
      f(m_consulta);
      Proximo();
    }
  }

 private:
  int Compara(const QString& tipo, const QString& numero) const;

  QString m_colunaTipo;
  QString m_colunaNumero;
  bd::Consulta m_consulta;
  QString m_tipo;
  QString m_numero;
  bool m_posicionada = false;
};
