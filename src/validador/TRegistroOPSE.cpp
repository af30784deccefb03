/*
 * Stores an operator line (OPSE) and leaves its key in the shared TDataAccess as IdOperadora,
 * where each later holder line (TPSE) reads it. Preenche fills a look-up call
 * (CONSULT_PS_OPERADORA_JA_EXISTE) and an insert call (INCLUI_PS_OPERADORA) with the same kind and
 * base number. Grava runs the look-up first and only inserts and commits when the look-up returns
 * no key.
 */
#include "validador/TRegistroOPSE.h"

#include "plataforma/bd/Procedimento.h"
#include "validador/TArquivoDados.h"
#include "validador/TDataAccess.h"
#include "validador/TLinhaI.h"
#include "validador/ValoresImportacao.h"

TRegistroOPSE::TRegistroOPSE(TDataAccess& banco, TArquivoDados& dados) : TRegistroTransferObject(banco, dados) {
  m_proc1 = Prepara("INCLUI_PS_OPERADORA");
  m_proc2 = Prepara("CONSULT_PS_OPERADORA_JA_EXISTE");
  static constexpr const char* kNomes[kCampos] = {"TPO_IN_PF_PJ", "TPO_NR_PF_PJ", "TPO_REGISTRO_ANS", "NM_NM_EMPR"};
  m_inclusao = Entradas(*m_proc1, kNomes);
  m_tipoConsulta = Entrada(*m_proc2, "TPO_IN_PF_PJ");
  m_numeroConsulta = Entrada(*m_proc2, "TPO_NR_PF_PJ");
  m_chaveInclusao = Saida(*m_proc1, "TPO_ID_R");
  m_chaveConsulta = Saida(*m_proc2, "TPO_ID_R");
  SetTiposRegistro(TiposDe({TTipoRegistro::OPSE}));
  ReiniciaParametros();
}

void TRegistroOPSE::Preenche(const TLinhaI& linha) {
  ReiniciaParametros();
  // Both calls get the same base number, so the look-up searches for exactly what the insert would
  // store. The false argument goes with kind 2, while lines of kind 1 elsewhere pass true.
  const QStringView cnpj = ValoresImportacao::Base(linha.Item(1), false);
  bd::Procedimento& p = *m_proc1;
  p.defineTexto(m_inclusao[kTipo], u"2");
  p.defineTexto(m_inclusao[kNumero], cnpj);
  p.defineTexto(m_inclusao[kRegistro], linha.Item(3));
  p.defineTexto(m_inclusao[kNome], linha.Item(2).trimmed());
  m_proc2->defineTexto(m_tipoConsulta, u"2");
  m_proc2->defineTexto(m_numeroConsulta, cnpj);
}

void TRegistroOPSE::Grava() {
  m_proc2->executa();
  // Every imported operator line counts, whether stored now or found stored.
  ++m_dados.Contagem.Operadoras;
  // A non-zero key means the operator is already stored. Only a 0 leads on to the insert and
  // Confirma.
  if (const int64_t existente = m_proc2->saida(m_chaveConsulta).inteiro64(); existente != 0) {
    // Stored already: its holders go under the stored operator.
    m_banco.IdOperadora = int(existente);
    return;
  }
  m_proc1->executa();
  // IdOperadora is set before the commit, and every TPSE line filled afterwards sends it as
  // TPT_TPO_ID.
  m_banco.IdOperadora = int(m_proc1->saida(m_chaveInclusao).inteiro64());
  m_banco.Confirma();
}
