/*
 * Builds the record prototype for a type under the file's layout version. DefinicaoRegistro reads
 * the type's row from kRegistros, which describes layout F8UCL6S, and trims the field count and
 * rules for versions 3 and 2. CriaRegistro picks the record class for the version, then applies
 * that definition: type, field count, uniqueness and rules by name. It then sizes the field array
 * and has TCampoFactory create the fields. Versions outside 2 to 4 give no record at all. A type
 * the version does not describe gets a record with only its type set.
 */
#include "validador/TRegistroFactory.h"

#include "validador/TArquivoDados.h"
#include "validador/TCampoFactory.h"
#include "validador/TFlags.h"
#include "validador/TRegistro7C2DE7J.h"
#include "validador/TRegistroAtual.h"
#include "validador/TRegistroF8UCL6S.h"

using enum TTipoRegistro;

namespace {

// One row per record type. The rule names in regras are passed one by one to RegistraRegra, so
// each must be the name of a rule of the record's table.
struct DefRegistro {
  TTipoRegistro tipo;
  uint8_t campos;
  bool unico;
  const char* regras;  // separated by ','; a record that carries amounts checks the declaration's sums last
};

// Layout "F8UCL6S", in the order of the types.
constexpr DefRegistro kRegistros[kQuantidadeTipos] = {
    {TTipoRegistro::RTOLV, 6, true, "RN_Registro_Unico"},
    {TTipoRegistro::RESPO, 8, true, "RN_Registro_Unico"},
    {TTipoRegistro::DECPF, 9, true, "RN_Registro_Unico,RN_Tipo_Evento_Valido,RN_Data_Declaracao_situacao_especial_valida"},
    {TTipoRegistro::DECPJ, 13, true, "RN_Registro_Unico,RN_Socio_ostensivo_valido,RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida,RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido,RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida,RN_Voluntario_Copa_Valido,RN_Declaracao_Extincao_Valido,RN_Data_Declaracao_situacao_especial_valida"},
    {TTipoRegistro::IDREC, 2, false, "ER_OrdemCodRet,ER_MemoriaRegistro"},
    {TTipoRegistro::BPFDEC, 4, false, "RN_Beneficiario_Pessoa_Fisica_Valido,ER_CodretPF,ER_OrdemBenefDec"},
    {TTipoRegistro::BPJDEC, 3, false, "RN_Beneficiario_Pessoa_Juridica_Valido,ER_CodretPJ,ER_OrdemBenefDec"},
    {TTipoRegistro::FCI, 3, false, "RN_Fundo_ou_clube_de_investimento_valido,RN_FCI_Diferente_Declarante,ER_OrdemFCI,ER_Declarante_flag_fc"},
    {TTipoRegistro::BPFFCI, 4, false, "ER_OrdemBenefFci,ER_CodretPF"},
    {TTipoRegistro::BPJFCI, 3, false, "ER_OrdemBenefFci,ER_CodretPJ,RN_Beneficiario_FCI_Diferente_FC"},
    {TTipoRegistro::PROC, 6, false, "ER_OrdemProc,ER_TamanhoNiAdvogado,ER_Declarante_flag_processo,ER_TamanhoNomeAdvogado"},
    {TTipoRegistro::BPFPROC, 4, false, "ER_OrdemBenefProc,ER_CodretPF"},
    {TTipoRegistro::BPJPROC, 3, false, "ER_OrdemBenefProc,ER_CodretPJ"},
    {TTipoRegistro::RRA, 6, false, "ER_OrdemRra,ER_TamanhoNomeAdvogado,RN_Valida_AdvogadoRRA_Declarante,RN_NumeroProcessoObrigatorio"},
    {TTipoRegistro::BPFRRA, 5, false, "ER_OrdemBenefRra,RN_JaExisteRra"},
    {TTipoRegistro::RTRT, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RTPO, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RTPP, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RTDP, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RTPA, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RTIRF, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::CJAA, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::CJAC, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESRT, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESPO, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESPP, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESDP, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESPA, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESIR, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::ESDJ, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIP65, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIBMR, 14, false, "RN_Declarante_PJ,ER_CodretValores,ER_CodretValores13,ER_Bolsa_Medico_Valido,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIDAC, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIIRP, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIAP, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIVC, 14, false, "ER_Declarante_flag_Copa,ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIMOG, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Declarante_PJ,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::DAJUD, 14, false, "ER_CodretValores,ER_CodretValores13,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Beneficiario_Juridico_13_Valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::QTMESES, 13, false, "ER_CodretValores,ER_ValoresNaoNulosMensais,RN_Registro_Unico_Por_Pai,RN_Valor_apos_encerramento"},
    {TTipoRegistro::RIL96, 2, false, "ER_CodretValores,RN_Registro_Unico_Por_Pai,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIPTS, 2, false, "ER_CodretValores,RN_Registro_Unico_Por_Pai,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RIO, 3, false, "ER_CodretValores,RN_Registro_Unico_Por_Pai,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::PSE, 1, true, "RN_Registro_Unico,ER_Declarante_flag_pse"},
    {TTipoRegistro::OPSE, 4, false, "ER_OrdemOPSE"},
    {TTipoRegistro::TPSE, 4, false, "ER_OrdemTPSE,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::DTPSE, 6, false, "ER_OrdemDTPSE,RN_CPF_nao_informado_dependente,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::RPDE, 1, true, "RN_Registro_Unico,ER_Declarante_flag_nao_Residentes"},
    {TTipoRegistro::BRPDE, 17, false, "ER_OrdemRemessa,RN_Relacao_Tabela_PJPJ,RN_NIF_Dispensa,RN_Justificativa_Dupla_NIF_Invalida"},
    {TTipoRegistro::VRPDE, 7, false, "ER_OrdemValorRemessa,RN_Forma_de_tributacao_valido,RN_Valor_apos_encerramento,RN_Soma_Declaracao_Valida"},
    {TTipoRegistro::INF, 3, false, "RN_Registro_INF_Valido,RN_Ordem_benificiario_INF_valida,RN_Benificiario_INF_nao_duplicado"},
    {TTipoRegistro::FIMTOLV, 1, true, "RN_FIMTOLV"},
};

}  // namespace

// Version 4 takes the table row unchanged. Version 3 takes it with the two trims below. Version 2
// takes those trims and the DECPJ trim after them.
TRegistroFactory::Definicao TRegistroFactory::DefinicaoRegistro(uint8_t versao, TTipoRegistro tipo) {
  Definicao d;
  // Versions outside 2 to 4 return d before descrito is set true.
  if (versao < 2 || versao > 4) return d;
  // Layout version 2 does not describe RIBMR or RIVC, so they come back undescribed.
  if (versao == 2 && (tipo == RIBMR || tipo == RIVC)) return d;
  // Ordinal(tipo) indexes the table directly, so its rows must stay in the order of TTipoRegistro.
  const DefRegistro& r = kRegistros[Ordinal(tipo)];
  d.descrito = true;
  d.campos = r.campos;
  d.unico = r.unico;
  // The split happens only for a non-empty string, because splitting an empty QString gives a list
  // holding one empty name.
  if (*r.regras) d.regras = QString::fromLatin1(r.regras).split(u',');
  if (versao <= 3) {
    // "7C2DE7J": no check of the event date against the special situation; no report date for a
    // fund's person beneficiary.
    if (tipo == DECPF || tipo == DECPJ) d.regras.removeAll(QStringLiteral("RN_Data_Declaracao_situacao_especial_valida"));
    // Under versions 2 and 3, BPFFCI has 3 fields instead of 4; its rules stay ER_OrdemBenefFci
    // and ER_CodretPF.
    if (tipo == BPFFCI) d.campos = 3;
  }
  // Traced for version 2 and DECPJ: the count goes from 13 to 12. The eight rules lose the
  // special-situation date check above and the cup check here. That leaves six rules:
  // RN_Registro_Unico, the ostensive partner check, both declarant-nature checks, the non-resident
  // check and the extinction check.
  if (versao == 2 && tipo == DECPJ) {
    // "1A4MA1R": no cup-volunteer indicator.
    d.campos = 12;
    // removeAll matches the exact rule name, so a name spelled differently in the table would stay
    // in the list.
    d.regras.removeAll(QStringLiteral("RN_Voluntario_Copa_Valido"));
  }
  return d;
}

// Version 2 builds TRegistroAtual, 3 builds TRegistro7C2DE7J and 4 builds TRegistroF8UCL6S. Each
// gets the file's TTFlagCampo.
std::unique_ptr<TRegistro> TRegistroFactory::CriaRegistro(TTipoRegistro tipo, TArquivoDados& dados) {
  TTFlagCampo& flags = dados.Flags().GetFlagCampo();
  std::unique_ptr<TRegistro> registro;
  switch (dados.VersaoLeiaute) {
    case 2: registro = std::make_unique<TRegistroAtual>(dados, flags); break;
    case 3: registro = std::make_unique<TRegistro7C2DE7J>(dados, flags); break;
    case 4: registro = std::make_unique<TRegistroF8UCL6S>(dados, flags); break;
    // Any other version returns nullptr, so callers must check the result.
    default: return nullptr;
  }
  // The type is set even when the definition below turns out undescribed.
  registro->SetTipo(tipo);
  const Definicao d = DefinicaoRegistro(dados.VersaoLeiaute, tipo);
  // An undescribed type, such as RIVC in version 2, keeps a field count of 0, an empty field array
  // and no registered record rules.
  if (!d.descrito) return registro;
  registro->SetNumeroCampos(d.campos);
  registro->SetUnico(d.unico);
  // Rules are registered in the order of the table string, which puts RN_Soma_Declaracao_Valida
  // last where a type has it.
  for (const QString& regra : d.regras) registro->RegistraRegra(regra);
  // DimensionaCampos sizes the array from the count set above, so it must follow SetNumeroCampos
  // and come before the fields are created.
  registro->DimensionaCampos();
  TCampoFactory::CriaCampos(*registro);
  return registro;
}
