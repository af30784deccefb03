/*
 * Stores a BRPDE line with the INCLUI_REMESSA procedure. The constructor binds the named inputs
 * once, Preenche copies fields 1 to 16 of the line into them and adjusts a few, and Grava runs the
 * procedure. Grava then keeps the returned TREM_ID_O as the data access's FonteDK and raises the
 * remittance count on every call.
 */
#include "validador/TRegistroBRPDE.h"

#include "plataforma/bd/Procedimento.h"
#include "validador/TArquivoDados.h"
#include "validador/TDataAccess.h"
#include "validador/TLinhaI.h"

TRegistroBRPDE::TRegistroBRPDE(TDataAccess& banco, TArquivoDados& dados) : TRegistroTransferObject(banco, dados) {
  m_proc1 = Prepara("INCLUI_REMESSA");
  // These names must stay in the order of the Campo enum that indexes m_campo.
  static constexpr const char* kNomes[kCampos] = {
      "TREM_ID",          "TREM_NIF",        "TREM_CD_PAIS",     "TREM_IN_TIPO_BENEFICIARIO",
      "TREM_IN_BENEF_DISPENSA_NIF", "TREM_IN_PAIS_DISPENSA_NIF", "TREM_IN_PF_PJ", "TREM_NI",
      "TREM_NOME",        "TREM_CD_REL_FONTE_BENEFICIARIO",      "TREM_LOGRADOURO", "TREM_NUMERO",
      "TREM_COMPLEMENTO", "TREM_BAIRRO",     "TREM_CX_POSTAL",   "TREM_CIDADE",     "TREM_ESTADO",
      "TREM_TELEFONE"};
  m_campo = Entradas(*m_proc1, kNomes);
  m_chaveSaida = Saida(*m_proc1, "TREM_ID_O");
  // What a beneficiary may leave out is stored empty.
  for (Campo c : {kDispensaBeneficiario, kDispensaPais, kRelacao, kNumero}) Inicial(*m_proc1, m_campo[c], u"");
  SetTiposRegistro(TiposDe({TTipoRegistro::BRPDE}));
  ReiniciaParametros();
}

void TRegistroBRPDE::Preenche(const TLinhaI& linha) {
  if (linha.GetTipo() != TTipoRegistro::BRPDE) return;
  ReiniciaParametros();
  bd::Procedimento& p = *m_proc1;
  const QStringView nif = linha.Item(3);
  p.defineTexto(m_campo[kNif], nif);
  // The country code goes through toInt and back to text, so "076" is stored as "76". A code that
  // is not a number becomes "0", because toInt returns 0 on failure.
  p.defineTexto(m_campo[kPais], QString::number(linha.Item(2).toInt()));
  p.defineTexto(m_campo[kTipoBeneficiario], linha.Item(1));
  // The waiver of the foreign number only for a beneficiary without one, and only one of the two.
  const QStringView beneficiario = linha.Item(4);
  const QStringView pais = linha.Item(5);
  // Traced with a blank NIF: S/N is stored as S/N and N/S as N/S. S/S and N/N fall to the else
  // branch and are stored as N/N, as is any pair when a NIF is present. With a blank NIF and a
  // first flag that is neither "S" nor "N", such as "X" with "N", neither branch sets anything and
  // both inputs keep their empty initial value.
  const bool ambosIguais = (beneficiario == u"S" && pais == u"S") || (beneficiario == u"N" && pais == u"N");
  if (nif.trimmed().isEmpty() && !ambosIguais) {
    if (beneficiario == u"S") {
      p.defineTexto(m_campo[kDispensaBeneficiario], u"S");
      p.defineTexto(m_campo[kDispensaPais], u"N");
    } else if (pais == u"S") {
      p.defineTexto(m_campo[kDispensaBeneficiario], u"N");
      p.defineTexto(m_campo[kDispensaPais], u"S");
    }
  } else {
    p.defineTexto(m_campo[kDispensaBeneficiario], u"N");
    p.defineTexto(m_campo[kDispensaPais], u"N");
  }
  const QStringView ni = linha.Item(6);
  // An NI of exactly 14 characters is sent as type "2"; any other length, including an empty NI,
  // as "1".
  p.defineTexto(m_campo[kTipoNi], ni.size() == 14 ? u"2" : u"1");
  p.defineTexto(m_campo[kNi], ni);
  p.defineTexto(m_campo[kNome], linha.Item(7));
  // The relation is sent only when field 1 is "2"; otherwise it stays at its empty initial value.
  if (linha.Item(1) == u"2") p.defineTexto(m_campo[kRelacao], linha.Item(8));
  p.defineTexto(m_campo[kLogradouro], linha.Item(9));
  // A house number longer than six characters is dropped and stays empty.
  if (linha.Item(10).size() <= 6) p.defineTexto(m_campo[kNumero], linha.Item(10));
  p.defineTexto(m_campo[kComplemento], linha.Item(11));
  p.defineTexto(m_campo[kBairro], linha.Item(12));
  p.defineTexto(m_campo[kCaixaPostal], linha.Item(13));
  p.defineTexto(m_campo[kCidade], linha.Item(14));
  p.defineTexto(m_campo[kEstado], linha.Item(15));
  p.defineTexto(m_campo[kTelefone], linha.Item(16));
}

void TRegistroBRPDE::Grava() {
  m_proc1->executa();
  // The returned key replaces FonteDK, just as in the fund and process records.
  m_banco.FonteDK = int(m_proc1->saida(m_chaveSaida).inteiro64());
  ++m_dados.Contagem.Remessas;
}
