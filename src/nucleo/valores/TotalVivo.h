#pragma once

#include <QString>
#include <QVarLengthArray>

#include <vector>

#include "nucleo/valores/Observadores.h"
#include "nucleo/valores/Valor.h"

// A live total of observed terms of type Base: the added terms minus the subtracted ones, each
// counted as it reads (at least 0). It is recomputed lazily, at the first read after a change, so
// keying twelve months does not sum twelve times. It cannot be set. The terms are not owned: a
// term that goes is dropped from the sum.
template <class Base>
class TTotalVivo : public Base, public IObservador {
 public:
  TTotalVivo() = default;
  ~TTotalVivo() override {
    this->NotificaLiberacao();
    DeixaDeObservar();
  }

  void AdicionaSomando(Base& termo) {
    m_termos.insert(m_termos.begin() + m_somandos, &termo);
    termo.AdicionaObservador(this);
    ++m_somandos;
    m_valido = false;
    this->NotificaAlteracao();
  }

  void AdicionaSubtraendo(Base& termo) {
    m_termos.push_back(&termo);
    termo.AdicionaObservador(this);
    m_valido = false;
    this->NotificaAlteracao();
  }

  void SetValorMonetario(Valor) override {}

  Valor GetValorInterno() const override {
    if (!m_valido) {
      Valor soma;
      for (qsizetype i = 0; i < m_termos.size(); ++i) {
        if (int(i) < m_somandos)
          soma += m_termos[i]->GetValorMonetario();
        else
          soma -= m_termos[i]->GetValorMonetario();
      }
      m_soma = soma;
      m_valido = true;
    }
    return m_soma;
  }

  // Forgets every term, then zero and notify.
  void Limpar() override {
    DeixaDeObservar();
    m_termos.clear();
    m_somandos = 0;
    m_valido = false;
    Base::Limpar();
  }

  void Alterado(IObservavel*) override {
    m_valido = false;
    this->NotificaAlteracao();
  }

  void Liberado(IObservavel* termo) override {
    for (int i = int(m_termos.size()) - 1; i >= 0; --i) {
      if (static_cast<IObservavel*>(m_termos[i]) != termo) continue;
      m_termos.erase(m_termos.begin() + i);
      // A destroyed addend must not turn the first subtrahend into an addend.
      if (i < m_somandos) --m_somandos;
    }
    m_valido = false;
  }

  int QuantidadeTermos() const { return int(m_termos.size()); }

 private:
  void DeixaDeObservar() {
    for (Base* termo : m_termos) termo->RemoveObservador(this);
  }

  // The added ones first. A month's series sums twelve: they stand inline, without allocating.
  QVarLengthArray<Base*, 12> m_termos;
  int m_somandos = 0;
  mutable Valor m_soma;
  mutable bool m_valido = false;
};
