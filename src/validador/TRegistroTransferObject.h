#pragma once

#include <QStringView>

#include <array>
#include <bitset>
#include <cstddef>
#include <memory>
#include <vector>

#include "plataforma/bd/Dado.h"
#include "validador/TTipoRegistro.h"

namespace bd {
class Procedimento;
}
class TArquivoDados;
class TDataAccess;
class TLinhaI;

// A group of lines of a declaration file that becomes one stored row (with its child rows): the
// lines are given to Preenche one by one, which writes their values into the inputs of one to
// three stored procedures, and Grava runs them once the group is complete. The same object serves
// every group of its kind in a storing pass: the procedures are prepared once, when it is made.
//
// Database failures are thrown (bd::ErroBanco), a field that cannot be read std::invalid_argument.
class TRegistroTransferObject {
 public:
  using Tipos = std::bitset<kQuantidadeTipos>;

  TRegistroTransferObject(TDataAccess& banco, TArquivoDados& dados);
  virtual ~TRegistroTransferObject();
  TRegistroTransferObject(const TRegistroTransferObject&) = delete;
  TRegistroTransferObject& operator=(const TRegistroTransferObject&) = delete;

  // Runs the first procedure, then the second and the third when they are pending.
  virtual void Grava();
  void SetTiposRegistro(const Tipos& tipos) { m_tipos = tipos; }
  // Every input of the procedures unset (null): each fill sets what its rows need. The pending
  // marks cleared.
  virtual void ReiniciaParametros();
  void LimpaMarcas() { m_vistos.reset(); }
  virtual void Preenche(const TLinhaI& linha) = 0;
  // False while the line of that type joins the group (its mark is then set); true when the group
  // is complete before it: a second line of a type already in the group, or of its twin (a person
  // and a company beneficiary of the same block). The marks are then cleared.
  bool DeveGravar(TTipoRegistro tipo);
  // What DeveGravar would answer, without marking anything.
  bool CompletoAntes(TTipoRegistro tipo) const;
  bool TrataTipo(TTipoRegistro tipo) const { return m_tipos.test(size_t(Ordinal(tipo))); }

  static Tipos TiposDe(std::initializer_list<TTipoRegistro> tipos);

 protected:
  // A procedure on the data access's transaction, prepared, its inputs unset.
  std::unique_ptr<bd::Procedimento> Prepara(const char* nome);
  // The positions of the inputs of those names, resolved once.
  template <size_t N>
  static std::array<int, N> Entradas(const bd::Procedimento& procedimento, const char* const (&nomes)[N]) {
    std::array<int, N> posicoes{};
    for (size_t i = 0; i < N; ++i) posicoes[i] = Entrada(procedimento, nomes[i]);
    return posicoes;
  }
  static int Entrada(const bd::Procedimento& procedimento, const char* nome);
  static int Saida(const bd::Procedimento& procedimento, const char* nome);
  // A text input: empty stays empty, never null.
  static void Texto(bd::Procedimento& procedimento, int posicao, QStringView texto);
  // A text input, or null when the text is empty.
  static void TextoOuNulo(bd::Procedimento& procedimento, int posicao, QStringView texto);
  // An input that every group starts with this value instead of null, because the stored row
  // keeps what it is given: a date the row holds as "no date", a text kept empty. A text, an
  // integer or a date.
  void Inicial(bd::Procedimento& procedimento, int posicao, const bd::Dado& valor);

  TDataAccess& m_banco;
  TArquivoDados& m_dados;
  Tipos m_tipos;
  Tipos m_vistos;
  bool m_pendente2 = false;
  bool m_pendente3 = false;
  std::unique_ptr<bd::Procedimento> m_proc1;
  std::unique_ptr<bd::Procedimento> m_proc2;
  std::unique_ptr<bd::Procedimento> m_proc3;

 private:
  struct ValorInicial {
    bd::Procedimento* procedimento;
    int posicao;
    bd::Dado valor;
  };
  std::vector<ValorInicial> m_iniciais;
};
