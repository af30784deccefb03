/*
 * Routes each importable line to the transfer object of its stored group, switching objects when a
 * line starts a new group. It stores the ended group when its permission holds, then clears the
 * marks of the objects that group ends. It also counts stored groups so that the data access
 * commits in batches, and commits again when the pass ends.
 */
#include "validador/TobjectPersistencia.h"

#include <initializer_list>

#include "validador/TArquivoDados.h"
#include "validador/TDataAccess.h"
#include "validador/TLinhaI.h"
#include "validador/TRegistroAnexoFC.h"
#include "validador/TRegistroAnexoProc.h"
#include "validador/TRegistroBRPDE.h"
#include "validador/TRegistroDTPSE.h"
#include "validador/TRegistroIDPSE.h"
#include "validador/TRegistroIDRPDE.h"
#include "validador/TRegistroIDRec.h"
#include "validador/TRegistroInf.h"
#include "validador/TRegistroNulo.h"
#include "validador/TRegistroOPSE.h"
#include "validador/TRegistroRraItem.h"
#include "validador/TRegistroTPSE.h"
#include "validador/TRegistroTolv.h"
#include "validador/TRegistroTolvItem.h"
#include "validador/TRegistroVRPDE.h"
#include "validador/TRegrasAnalisador.h"

namespace {

using enum ObjetoPersistencia;

// The objects whose marks a store clears: a source, a beneficiary abroad or a payment ends what
// the lines before it were gathering; the other groups end only their own.
const std::initializer_list<ObjetoPersistencia>& MarcasLimpas(ObjetoPersistencia objeto) {
  // The lists are function-local statics because the function returns references: a list built in
  // the return statement would dangle.
  static const std::initializer_list<ObjetoPersistencia> nenhuma{};
  static const std::initializer_list<ObjetoPersistencia> fontes{Fundo, Processo, BeneficiarioRemessa, ValorRemessa,
                                                                Beneficiario};
  static const std::initializer_list<ObjetoPersistencia> rra{Rra};
  static const std::initializer_list<ObjetoPersistencia> operadora{Operadora};
  static const std::initializer_list<ObjetoPersistencia> titular{Titular};
  static const std::initializer_list<ObjetoPersistencia> dependente{Dependente};
  static const std::initializer_list<ObjetoPersistencia> remessa{Fundo, Processo, ValorRemessa, Beneficiario};
  static const std::initializer_list<ObjetoPersistencia> valorRemessa{Fundo, Processo, BeneficiarioRemessa, Beneficiario};
  static const std::initializer_list<ObjetoPersistencia> linha{Beneficiario};
  switch (objeto) {
    // A declaration head, a fund or a process clears the marks of every source and beneficiary
    // object. Kinds that reach the default clear nothing.
    case Declaracao: case Fundo: case Processo: return fontes;
    case Rra: return rra;
    case Operadora: return operadora;
    case Titular: return titular;
    case Dependente: return dependente;
    case BeneficiarioRemessa: return remessa;
    case ValorRemessa: return valorRemessa;
    case Beneficiario: return linha;
    default: return nenhuma;
  }
}

}  // namespace

template <class T>
void TobjectPersistencia::Cria(ObjetoPersistencia objeto, TArquivoDados& dados) {
  // Each kind has its own slot; all fifteen kinds share the same data access and run state.
  m_objetos[Posicao(objeto)] = std::make_unique<T>(m_banco, dados);
}

TobjectPersistencia::TobjectPersistencia(TDataAccess& banco, TArquivoDados& dados, int limiteObjetos)
    : m_banco(banco), m_limiteObjetos(limiteObjetos) {
  Cria<TRegistroTolv>(Declaracao, dados);
  Cria<TRegistroAnexoFC>(Fundo, dados);
  Cria<TRegistroAnexoProc>(Processo, dados);
  Cria<TRegistroRraItem>(Rra, dados);
  Cria<TRegistroIDRec>(CodigoReceita, dados);
  Cria<TRegistroIDPSE>(PlanoSaude, dados);
  Cria<TRegistroOPSE>(Operadora, dados);
  Cria<TRegistroTPSE>(Titular, dados);
  Cria<TRegistroDTPSE>(Dependente, dados);
  Cria<TRegistroIDRPDE>(Remessas, dados);
  Cria<TRegistroBRPDE>(BeneficiarioRemessa, dados);
  Cria<TRegistroVRPDE>(ValorRemessa, dados);
  Cria<TRegistroTolvItem>(Beneficiario, dados);
  Cria<TRegistroInf>(Informacao, dados);
  Cria<TRegistroNulo>(Fim, dados);
}

TobjectPersistencia::~TobjectPersistencia() = default;

void TobjectPersistencia::SetIndice(ObjetoPersistencia objeto) {
  // A kind without a created object leaves the current index unchanged.
  if (Posicao(objeto) < kPosicoesPersistencia && m_objetos[Posicao(objeto)]) m_indice = objeto;
}

bool TobjectPersistencia::NovoObjeto(const TLinhaI& linha) {
  TRegistroTransferObject& objeto = Atual();
  // A line whose type the current object does not handle always begins a new group.
  if (!objeto.TrataTipo(linha.GetTipo())) return true;
  return objeto.DeveGravar(linha.GetTipo());
}

bool TobjectPersistencia::ComecaObjeto(const TLinhaI& linha) const {
  // The first line of the pass always begins a group.
  if (m_primeira) return true;
  const TRegistroTransferObject& objeto = Atual();
  return !objeto.TrataTipo(linha.GetTipo()) || objeto.CompletoAntes(linha.GetTipo());
}

void TobjectPersistencia::Preenche(const TLinhaI& linha) { Atual().Preenche(linha); }

void TobjectPersistencia::Grava() {
  Atual().Grava();
  // The marks cleared depend on the kind just stored, as MarcasLimpas sets out.
  for (ObjetoPersistencia objeto : MarcasLimpas(m_indice))
    if (m_objetos[Posicao(objeto)]) m_objetos[Posicao(objeto)]->LimpaMarcas();
}

void TobjectPersistencia::GravaAtual() {
  if (!m_permissao) return;
  Grava();
}

void TobjectPersistencia::Importa(const TLinhaI& linha, const std::function<bool()>& permissao) {
  const ObjetoPersistencia objeto = TRegrasAnalisador::PosicaoPersistencia(linha.GetTipo());
  // The first line only chooses its object; the group check that follows runs against it.
  if (m_primeira) {
    m_primeira = false;
    SetIndice(objeto);
  }
  if (NovoObjeto(linha)) {
    GravaAtual();
    // With the limit 5001, the counter climbs from 0 to 5001 over 5001 new groups. The 5002nd
    // commits and resets it to 0.
    if (m_contador < m_limiteObjetos) {
      ++m_contador;
    } else {
      m_banco.Confirma();
      m_contador = 0;
    }
    SetIndice(objeto);
    // The answer is ignored; the call only lets the new current object take in the line, as
    // NovoObjeto does when the group is complete before it.
    NovoObjeto(linha);
  }
  // The permission is asked only after the previous group was stored, so it governs the group this
  // line opens.
  if (permissao) m_permissao = permissao();
  Preenche(linha);
}

void TobjectPersistencia::Conclui() {
  // Commits whatever is pending before the last group is stored, then commits that group in a
  // second call.
  m_banco.Confirma();
  // With no line imported there is no group to store.
  if (!m_primeira && m_permissao) {
    GravaAtual();
    m_banco.Confirma();
  }
}
