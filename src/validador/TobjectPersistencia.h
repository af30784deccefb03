#pragma once

#include <array>
#include <functional>
#include <memory>

#include "validador/ObjetoPersistencia.h"

class TArquivoDados;
class TDataAccess;
class TLinhaI;
class TRegistroTransferObject;

// The storing side of the import pass: one transfer object per kind of stored group, each record
// type routed to the kind the analysis gave it (TRegrasAnalisador::PosicaoPersistencia), and the pass's
// commits. The run hands it every importable line in file order (Importa) and, after the last one,
// ends the pass (Conclui); it commits every 5,002 stored groups and at the end.
//
// Failures are thrown to the run: what was committed stays, the rest goes with the data access.
class TobjectPersistencia {
 public:
  // Groups stored between two commits of the pass, less one.
  static constexpr int kLimiteObjetos = 5001;

  TobjectPersistencia(TDataAccess& banco, TArquivoDados& dados, int limiteObjetos = kLimiteObjetos);
  ~TobjectPersistencia();
  TobjectPersistencia(const TobjectPersistencia&) = delete;
  TobjectPersistencia& operator=(const TobjectPersistencia&) = delete;

  void SetIndice(ObjetoPersistencia objeto);
  ObjetoPersistencia GetIndice() const { return m_indice; }
  // Whether the line begins a new group: its type is not the current object's, or the current
  // object's group is complete before it (in which case the line is marked in it).
  bool NovoObjeto(const TLinhaI& linha);
  // Whether the line would begin a new group (the group being filled is then complete), without
  // marking anything: a pass that stops keeps reading until the group it is filling is whole.
  bool ComecaObjeto(const TLinhaI& linha) const;
  // A line came since the pass began: Conclui has a group to store.
  bool TemObjeto() const { return !m_primeira; }
  // The current object's Preenche: the section openings and the trailer fill nothing.
  void Preenche(const TLinhaI& linha);
  // Stores the current object's group and clears the marks of the objects it ends (a revenue code
  // and the section openings store nothing).
  void Grava();

  // One importable line: when it begins a new group, the group it ends is stored (when its write
  // permission holds) and every 5,002nd group commits; then the line fills its object. When the
  // run decides the line's permission (an INF line, whose beneficiary must be stored), it is asked
  // only after that store: the beneficiary may be the group the line ends. Else the permission
  // stays as it is.
  void Importa(const TLinhaI& linha, const std::function<bool()>& permissao = {});
  // After the last line: commits, stores the last group (when a line came and its permission
  // holds) and commits again.
  void Conclui();

  bool PermissaoGravar() const { return m_permissao; }

 private:
  // Stores the current object's group when its permission holds.
  void GravaAtual();

  TDataAccess& m_banco;
  template <class T>
  void Cria(ObjetoPersistencia objeto, TArquivoDados& dados);
  TRegistroTransferObject& Atual() const { return *m_objetos[Posicao(m_indice)]; }

  std::array<std::unique_ptr<TRegistroTransferObject>, kPosicoesPersistencia> m_objetos;
  ObjetoPersistencia m_indice = ObjetoPersistencia::Declaracao;
  bool m_primeira = true;
  bool m_permissao = true;
  int m_contador = 0;
  int m_limiteObjetos;
};
