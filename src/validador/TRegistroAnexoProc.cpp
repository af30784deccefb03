/*
 * Stores a process line (PROC) with the procedure, inputs and Grava inherited from
 * TRegistroAnexoFC. Only Preenche differs: the row is type 1, and the process kind, process number
 * and lawyer come from the line. The counter it picks depends on the process kind.
 */
#include "validador/TRegistroAnexoProc.h"

#include "plataforma/bd/Procedimento.h"
#include "validador/TArquivoDados.h"
#include "validador/TLinhaI.h"
#include "validador/ValoresImportacao.h"

TRegistroAnexoProc::TRegistroAnexoProc(TDataAccess& banco, TArquivoDados& dados) : TRegistroAnexoFC(banco, dados) {
  SetTiposRegistro(TiposDe({TTipoRegistro::PROC}));
}

void TRegistroAnexoProc::Preenche(const TLinhaI& linha) {
  if (linha.GetTipo() != TTipoRegistro::PROC) return;
  bd::Procedimento& p = *m_proc1;
  ReiniciaParametros();
  const QStringView justica = linha.Item(1);
  p.defineNulo(m_campo[kFonte]);
  p.defineTexto(m_campo[kTipoNi], u"2");
  // Field 1 goes to TIPO_PROCESSO as it stands and also chooses the counter below.
  p.defineTexto(m_campo[kTipoProcesso], justica);
  p.defineTexto(m_campo[kNumero], linha.Item(2).trimmed());
  p.defineInteiro(m_campo[kTipo], 1);
  const QStringView niAdvogado = linha.Item(4).trimmed();
  // A lawyer is stored only when field 4 is neither blank nor "0". Otherwise the three lawyer
  // inputs are set null instead of keeping the empty text the constructor gave them.
  if (!niAdvogado.isEmpty() && niAdvogado != u"0") {
    const QStringView tipo = linha.Item(3);
    p.defineTexto(m_campo[kTipoAdvogado], tipo);
    // Base gets true only when field 3 is exactly "1".
    p.defineTexto(m_campo[kNumeroAdvogado], ValoresImportacao::Base(linha.Item(4), tipo == u"1"));
    p.defineTexto(m_campo[kNomeAdvogado], linha.Item(5).trimmed());
  } else {
    for (Campo c : {kTipoAdvogado, kNumeroAdvogado, kNomeAdvogado}) p.defineNulo(m_campo[c]);
  }
  TArquivoDados::Contadores& c = m_dados.Contagem;
  // "1", "2" and "3" pick the federal, labour and state counters. Any other value leaves no
  // counter, so Grava stores the row but counts nothing.
  m_contador = justica == u"1"   ? &c.ProcessosFederal
               : justica == u"2" ? &c.ProcessosTrabalho
               : justica == u"3" ? &c.ProcessosEstadual
                                 : nullptr;
}
