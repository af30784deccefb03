/*
 * Stores a fund or club line (FCI) through the INCLUI_ATU_FONTE procedure. The constructor binds
 * the procedure's named inputs once, Preenche sets them from one line, and Grava runs the
 * procedure and keeps the key it returns as the data access's FonteDK. Preenche must run before
 * Grava for each line, because it also chooses the counter that Grava raises.
 */
#include "validador/TRegistroAnexoFC.h"

#include "plataforma/bd/Procedimento.h"
#include "validador/TArquivoDados.h"
#include "validador/TDataAccess.h"
#include "validador/TLinhaI.h"
#include "validador/ValoresImportacao.h"

TRegistroAnexoFC::TRegistroAnexoFC(TDataAccess& banco, TArquivoDados& dados) : TRegistroTransferObject(banco, dados) {
  m_proc1 = Prepara("INCLUI_ATU_FONTE");
  // These names must stay in the order of the Campo enum, since m_campo is indexed by that enum.
  static constexpr const char* kNomes[kCampos] = {"FONTE_DK",          "IN_PF_PJ",    "NR_PF_PJ",
                                                  "NM_NM_EMPR",        "IN_TIPO",     "IN_PF_PJ_ADVOGADO",
                                                  "NR_ADVOGADO",       "NM_ADVOGADO", "TIPO_PROCESSO"};
  m_campo = Entradas(*m_proc1, kNomes);
  m_fonteSaida = Saida(*m_proc1, "FONTE_DK_OUT");
  // A fund has no lawyer and a process no name: the row keeps them empty.
  for (Campo c : {kNome, kTipoAdvogado, kNumeroAdvogado, kNomeAdvogado}) Inicial(*m_proc1, m_campo[c], u"");
  SetTiposRegistro(TiposDe({TTipoRegistro::FCI}));
  ReiniciaParametros();
}

void TRegistroAnexoFC::Preenche(const TLinhaI& linha) {
  // A line of another type returns here and leaves the parameters and the counter as they were.
  if (linha.GetTipo() != TTipoRegistro::FCI) return;
  bd::Procedimento& p = *m_proc1;
  ReiniciaParametros();
  // FONTE_DK goes in null, and the new key comes back in FONTE_DK_OUT, which Grava reads.
  p.defineNulo(m_campo[kFonte]);
  p.defineTexto(m_campo[kTipoNi], u"2");
  p.defineTexto(m_campo[kNumero], ValoresImportacao::Base(linha.Item(1), false));
  p.defineTexto(m_campo[kNome], linha.Item(2).trimmed());
  p.defineTexto(m_campo[kTipoProcesso], u"0");
  // A fund is type 0; TRegistroAnexoProc sends 1 through the same input.
  p.defineInteiro(m_campo[kTipo], 0);
  m_contador = &m_dados.Contagem.Fundos;
}

void TRegistroAnexoFC::Grava() {
  m_proc1->executa();
  m_banco.FonteDK = int(m_proc1->saida(m_fonteSaida).inteiro64());
  // Grava clears the counter after raising it, so a second Grava without a new Preenche stores the
  // row without counting it again.
  if (m_contador) ++*m_contador;
  m_contador = nullptr;
}
