/*
 * Validates one record line of an import file and stores what it contributes to the declaration's
 * sums. A TRegistro holds the typed fields of its record type. Valida takes the line's values into
 * those fields and then runs a table of named rules. The base rules registered in the constructor
 * come first; they check field count, phase, predecessor, parent, block and retention code. The
 * record rules then check each type's content. The rules read and update the shared TArquivoDados
 * (current block, last keys seen, declarant data, sums, the analyser). A failing rule sets the
 * arguments, log value and record/field texts for its message. RepeteQuadros rereads the file to
 * rebuild per-person statement amounts.
 */
#include "validador/TRegistro.h"

#include <algorithm>
#include <initializer_list>

#include "nucleo/colecoes/TColecaoCodigoRetencao.h"
#include "nucleo/mensagens/Erros.h"
#include "nucleo/modelo/TAnexoFC.h"
#include "nucleo/modelo/TCodigoRetencao.h"
#include "nucleo/modelo/TTolv.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Ni.h"
#include "nucleo/valores/NiContribuinte.h"
#include "validador/LeitorLinhas.h"
#include "validador/TArquivoDados.h"
#include "validador/TCampoFactory.h"
#include "validador/TLinha.h"
#include "validador/TRegrasAnalisador.h"
#include "validador/ValorArquivo.h"

using enum TTipoRegistro;

namespace {

// Placeholder texts left on a record that fails; Valida also resets the field text to kCampoX
// before taking a line.
const QString kRegistroX = QStringLiteral(" Registro: XXXXX");
const QString kCampoX = QStringLiteral(" Campo: XXXXX");
const QString kCampo2 = QStringLiteral(" Campo: 2");
// Returned by reference for absent fields, so callers may keep the reference for the life of the
// program.
const QString kVazio;

// Linear scan of the type ordinals against an int; an empty list yields false.
bool Em(int valor, std::initializer_list<TTipoRegistro> tipos) {
  for (TTipoRegistro t : tipos)
    if (Ordinal(t) == valor) return true;
  return false;
}

// Exact, case-sensitive comparison with each option; an empty list yields false.
bool Entre(const QString& valor, std::initializer_list<const char16_t*> opcoes) {
  for (const char16_t* o : opcoes)
    if (valor == QStringView(o)) return true;
  return false;
}

// True only for a one-character value "s" or "S"; "SS", " S" and "" are all false.
bool EhS(const QString& valor) { return valor.size() == 1 && valor[0].toUpper() == u'S'; }

// Function-local static built on first call, so Codigo() can hand out a reference when the file
// has no current item.
const TCodigoRetencao& CodigoVazio() {
  static const TCodigoRetencao codigo;
  return codigo;
}

}  // namespace

// Uses the class's own rule table, which chains to TPrimitivo's.
TRegistro::TRegistro(TArquivoDados& dados, TTFlagCampo& flags) : TRegistro(dados, flags, Tabela()) {}

// The base rules are registered in this order. SetTipo marks m_regras entries 2 to 6 by index.
// Valida starts ExecutaRegras at 0 or 1 to run or skip the count rule. Reordering this list would
// put those flags on the wrong rules.
TRegistro::TRegistro(TArquivoDados& dados, TTFlagCampo& flags, const TabelaRegras& tabela)
    : TPrimitivo(dados, tabela), m_flags(&flags) {
  for (const char* nome : {"ER_NumerodeCamposRegistro", "ER_FaseInf", "ER_RegistroAnterior", "ER_RegistroPai",
                           "ER_Fases", "ER_CodigoReceitaExisteAno", "ER_CodigoReceita"})
    RegistraRegra(QString::fromLatin1(nome));
  // Sets a default type so the record texts and the always-true flags exist before the caller sets
  // the real type.
  SetTipo(TTipoRegistro::RTOLV);
}

// Built once as a function-local static and linked to TPrimitivo's table as its parent. It maps
// each rule name to a member adapter, so rules are looked up by name rather than called directly.
const TabelaRegras& TRegistro::Tabela() {
  using T = TRegistro;
  static const TabelaRegras tabela(
      "TRegistro", &TPrimitivo::Tabela(),
      {{"ER_NumerodeCamposRegistro", &RegraDe<T, &T::ER_NumerodeCamposRegistro>},
       {"ER_FaseInf", &RegraDe<T, &T::ER_FaseInf>},
       {"ER_RegistroAnterior", &RegraDe<T, &T::ER_RegistroAnterior>},
       {"ER_RegistroPai", &RegraDe<T, &T::ER_RegistroPai>},
       {"ER_Fases", &RegraDe<T, &T::ER_Fases>},
       {"ER_CodigoReceitaExisteAno", &RegraDe<T, &T::ER_CodigoReceitaExisteAno>},
       {"ER_CodigoReceita", &RegraDe<T, &T::ER_CodigoReceita>},
       {"RN_Registro_Unico", &RegraDe<T, &T::RN_Registro_Unico>},
       {"RN_Registro_Unico_Por_Pai", &RegraDe<T, &T::RN_Registro_Unico_Por_Pai>},
       {"RN_Tipo_Evento_Valido", &RegraDe<T, &T::RN_Tipo_Evento_Valido>},
       {"RN_Socio_ostensivo_valido", &RegraDe<T, &T::RN_Socio_ostensivo_valido>},
       {"RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida",
        &RegraDe<T, &T::RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida>},
       {"RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida",
        &RegraDe<T, &T::RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida>},
       {"RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido",
        &RegraDe<T, &T::RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido>},
       {"RN_Declaracao_Extincao_Valido", &RegraDe<T, &T::RN_Declaracao_Extincao_Valido>},
       {"ER_TamanhoNomeAdvogado", &RegraDe<T, &T::ER_TamanhoNomeAdvogado>},
       {"ER_OrdemCodRet", &RegraDe<T, &T::ER_OrdemCodRet>},
       {"ER_MemoriaRegistro", &RegraDe<T, &T::ER_MemoriaRegistro>},
       {"RN_Beneficiario_Pessoa_Fisica_Valido", &RegraDe<T, &T::RN_Beneficiario_Pessoa_Fisica_Valido>},
       {"RN_Beneficiario_Pessoa_Juridica_Valido", &RegraDe<T, &T::RN_Beneficiario_Pessoa_Juridica_Valido>},
       {"ER_CodretPF", &RegraDe<T, &T::ER_CodretPF>},
       {"ER_CodretPJ", &RegraDe<T, &T::ER_CodretPJ>},
       {"ER_OrdemBenefDec", &RegraDe<T, &T::ER_OrdemBenefDec>},
       {"RN_Fundo_ou_clube_de_investimento_valido", &RegraDe<T, &T::RN_Fundo_ou_clube_de_investimento_valido>},
       {"RN_FCI_Diferente_Declarante", &RegraDe<T, &T::RN_FCI_Diferente_Declarante>},
       {"ER_OrdemFCI", &RegraDe<T, &T::ER_OrdemFCI>},
       {"ER_OrdemBenefFci", &RegraDe<T, &T::ER_OrdemBenefFci>},
       {"RN_Beneficiario_FCI_Diferente_FC", &RegraDe<T, &T::RN_Beneficiario_FCI_Diferente_FC>},
       {"ER_OrdemProc", &RegraDe<T, &T::ER_OrdemProc>},
       {"ER_OrdemBenefProc", &RegraDe<T, &T::ER_OrdemBenefProc>},
       {"ER_TamanhoNiAdvogado", &RegraDe<T, &T::ER_TamanhoNiAdvogado>},
       {"ER_CodretValores", &RegraDe<T, &T::ER_CodretValores>},
       {"ER_CodretValores13", &RegraDe<T, &T::ER_CodretValores13>},
       {"ER_ValoresNaoNulosMensais", &RegraDe<T, &T::ER_ValoresNaoNulosMensais>},
       {"RN_Beneficiario_Juridico_13_Valido", &RegraDe<T, &T::RN_Beneficiario_Juridico_13_Valido>},
       {"RN_Valor_apos_encerramento", &RegraDe<T, &T::RN_Valor_apos_encerramento>},
       {"RN_Declarante_PJ", &RegraDe<T, &T::RN_Declarante_PJ>},
       {"ER_Declarante_flag_fc", &RegraDe<T, &T::ER_Declarante_flag_fc>},
       {"ER_Declarante_flag_processo", &RegraDe<T, &T::ER_Declarante_flag_processo>},
       {"ER_Declarante_flag_pse", &RegraDe<T, &T::ER_Declarante_flag_pse>},
       {"ER_Declarante_flag_nao_Residentes", &RegraDe<T, &T::ER_Declarante_flag_nao_Residentes>},
       {"ER_OrdemOPSE", &RegraDe<T, &T::ER_OrdemOPSE>},
       {"ER_OrdemTPSE", &RegraDe<T, &T::ER_OrdemTPSE>},
       {"ER_OrdemDTPSE", &RegraDe<T, &T::ER_OrdemDTPSE>},
       {"RN_CPF_nao_informado_dependente", &RegraDe<T, &T::RN_CPF_nao_informado_dependente>},
       {"ER_OrdemRemessa", &RegraDe<T, &T::ER_OrdemRemessa>},
       {"ER_OrdemValorRemessa", &RegraDe<T, &T::ER_OrdemValorRemessa>},
       {"RN_Forma_de_tributacao_valido", &RegraDe<T, &T::RN_Forma_de_tributacao_valido>},
       {"RN_Registro_INF_Valido", &RegraDe<T, &T::RN_Registro_INF_Valido>},
       {"RN_Ordem_benificiario_INF_valida", &RegraDe<T, &T::RN_Ordem_benificiario_INF_valida>},
       {"RN_Benificiario_INF_nao_duplicado", &RegraDe<T, &T::RN_Benificiario_INF_nao_duplicado>},
       {"RN_FIMTOLV", &RegraDe<T, &T::RN_FIMTOLV>},
       {"ER_JaExisteTitular", &RegraDe<T, &T::ER_JaExisteTitular>},
       {"RN_Soma_Declaracao_Valida", &RegraDe<T, &T::RN_Soma_Declaracao_Valida>}});
  return tabela;
}

void TRegistro::SetTipo(TTipoRegistro tipo) {
  m_tipo = tipo;
  // The type's name becomes the record text used in messages and restored at the start of each
  // Valida.
  m_textoRegistroTipo = QStringLiteral(" Registro: ") + TRegrasAnalisador::NomeTipo(tipo).toString();
  // Base rules that hold for every record of this type, whatever the line: they need not run.
  if (m_regras.size() >= 7) {
    // ER_RegistroAnterior has no case for these types in either switch and falls through to the
    // final default, which returns true.
    m_regras[2].sempreVale = Em(Ordinal(tipo), {RTOLV, RESPO, DECPF, DECPJ, RRA, PSE, RPDE, INF, FIMTOLV});
    // RegistroPai only changes vale for IDREC, beneficiaries, value types and these five. For
    // every other type it returns true untouched.
    m_regras[3].sempreVale = !(tipo == IDREC || EhBeneficiario(tipo) || EhTipoValor(tipo) ||
                               Em(Ordinal(tipo), {OPSE, TPSE, DTPSE, BRPDE, VRPDE}));
    // ER_Fases only sets vale false inside its cases; every type outside them leaves it true.
    m_regras[4].sempreVale = !(Em(Ordinal(tipo), {DECPF, DECPJ, FCI, PROC, PSE, RPDE, OPSE, TPSE, DTPSE, BRPDE, VRPDE}) ||
                               EhBeneficiario(tipo));
    // Both code rules return true at once unless the record is IDREC.
    m_regras[5].sempreVale = tipo != IDREC;
    m_regras[6].sempreVale = tipo != IDREC;
  }
}

// New slots are null until SetCampo fills them. Valida takes values only when the slot count
// equals m_numeroCampos.
void TRegistro::DimensionaCampos() { m_campos.resize(m_numeroCampos); }

// Takes ownership and replaces any field already in the slot, growing the vector if needed. Slots
// are zero-based and field positions one-based, so slot 0 becomes field 1.
void TRegistro::SetCampo(int posicao, std::unique_ptr<TCampo> campo) {
  if (posicao >= int(m_campos.size())) m_campos.resize(size_t(posicao) + 1);
  campo->SetPosicao(posicao + 1);
  m_campos[size_t(posicao)] = std::move(campo);
}

// Any index may be read: one past the end, negative, or an empty slot gives the empty string. For
// example, Valor(13) on a short record simply yields "".
const QString& TRegistro::Valor(int posicao) const {
  if (posicao < 0 || posicao >= int(m_campos.size()) || !m_campos[size_t(posicao)]) return kVazio;
  return m_campos[size_t(posicao)]->GetValor();
}

// Runs once per line. The flags are cleared first so refusals from the previous line do not carry
// over.
void TRegistro::Valida() {
  m_flags->LimpaCampos();
  bool camposValidos = true;
  // The line's count excludes one field, so a 14-field record needs a line reporting 13. With a
  // wrong count, no values are taken and the rules run from index 0. ER_NumerodeCamposRegistro
  // then names the record by the line's first characters.
  const bool contagemCerta = m_linha && m_linha->GetNumeroCampos() + 1 == m_numeroCampos;
  if (contagemCerta && int(m_campos.size()) == m_numeroCampos) {
    // Restores texts a failing rule of an earlier line may have replaced. isSharedWith avoids
    // reassigning a string that already shares the type text's data.
    if (!m_textoRegistro.isSharedWith(m_textoRegistroTipo)) m_textoRegistro = m_textoRegistroTipo;
    if (!m_textoCampo.isSharedWith(kCampoX)) m_textoCampo = kCampoX;
    // The fields after one that fails the record keep their last values, which nothing reads.
    camposValidos = TCampo::TomaLinha(m_campos, m_linha->Itens(), m_linha->Recusados(), m_textoRegistroTipo, *m_flags);
  }
  // With the right count the first base rule holds and leaves nothing behind: it need not run.
  if (camposValidos)
    ExecutaRegras(contagemCerta ? 1 : 0);
  else
    m_valido = false;
  // After the rules, an invalid record is left with the placeholder texts, whatever texts its
  // rules set.
  if (!m_valido) {
    m_textoRegistro = kRegistroX;
    m_textoCampo = kCampoX;
  }
}

// With no current item the empty code is returned, so code-based rules see empty properties rather
// than a null item.
const TCodigoRetencao& TRegistro::Codigo() const {
  const TTolvItem* item = m_dados->ItemAtual();
  return item ? item->GetCodigoRetencao() : CodigoVazio();
}

// TipoDeclarante 1 is treated as a person here; the company checks elsewhere test for 2.
bool TRegistro::DeclarantePessoa() const { return m_dados->TipoDeclarante == 1; }

QString TRegistro::NiDeclaranteFormatado() const { return TNiContribuinte::FormataNi(m_dados->NiDeclarante); }

// Shared by both IDREC code rules. It creates the current item on first use from the declaration.
// It then sets the item's code from field 2 and the year from the file before either rule
// validates.
TTolvItem& TRegistro::PreparaItemCodigo() {
  if (!m_dados->ItemAtual())
    m_dados->SetItemAtual(std::make_unique<TTolvItem>(m_dados->Tolv(), m_dados->Tolv()));
  TTolvItem& item = *m_dados->ItemAtual();
  item.GetCodigoRetencao().SetCodigo(Valor(1));
  item.GetCodigoRetencao().SetAno(m_dados->AnoCalendario);
  // An exception from the year is swallowed, so the item still carries the file's year even if the
  // declaration keeps its own.
  try {
    m_dados->Tolv().SetAnoCalendario(m_dados->AnoCalendario);
  } catch (const TErro&) {
    // A year the declaration refuses leaves the one it had; the code checks then tell.
  }
  return item;
}

// Base rules.

bool TRegistro::ER_NumerodeCamposRegistro() {
  // For a line with no data, the identifier is empty. Otherwise at most 16 characters are shown,
  // upper-cased.
  if (m_linha && m_linha->GetNumeroCampos() + 1 == m_numeroCampos) return true;
  const QString identificador = m_linha ? m_linha->Campo(0).left(16).toString().toUpper() : QString();
  m_textoRegistro = QStringLiteral(" Registro: ") + identificador;
  m_textoCampo = kCampoX;
  return false;
}

// Once INF has been found, only INF and FIMTOLV may follow. Any other record marks the shared data
// as failed as well.
bool TRegistro::ER_FaseInf() {
  if (!m_dados->InfEncontrado || m_tipo == FIMTOLV || m_tipo == INF) return true;
  m_dados->MarcaFalha();
  return false;
}

// Nivel1 to Nivel3 hold the ordinal of the last record seen at each depth. `cond || falha(list)`
// sets the list of allowed predecessors as the argument only when the check fails. For example,
// IDREC after DECPJ passes, while IDREC after PSE fails with "DECPF, DECPJ, FCI, PROC, RRA".
bool TRegistro::ER_RegistroAnterior() {
  const TArquivoDados& d = *m_dados;
  auto falha = [this](const char* argumento) {
    SetArgumentos(QString::fromLatin1(argumento));
    return false;
  };
  switch (m_tipo) {
    case IDREC:
      return Em(d.Nivel1, {DECPF, DECPJ, FCI, PROC, RRA}) || falha("DECPF, DECPJ, FCI, PROC, RRA");
    case BPFDEC:
    case BPFPROC:
    case BPFRRA:
      // Marked before the check and whether or not it passes. RN_Registro_INF_Valido later
      // requires that some person beneficiary was seen.
      m_dados->Analisador().SetBeneficiarioPFVisto(true);
      return d.Nivel2 == Ordinal(IDREC) || falha("IDREC");
    case BPJDEC:
    case BPFFCI:
    case BPJFCI:
    case BPJPROC:
      return d.Nivel2 == Ordinal(IDREC) || falha("IDREC");
    case FCI:
    case PROC:
      // Only a person declarant is refused; the argument names DECPJ as the declarant these blocks
      // need.
      return d.Nivel1 != Ordinal(DECPF) || falha("DECPJ");
    case RTRT: case RTPO: case RTPA: case RTIRF: case DAJUD: case QTMESES:
      return Em(d.Nivel3, {BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA}) ||
             falha("BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA");
    case RTPP: case RTDP: case CJAA: case CJAC: case ESRT: case ESPO: case ESPP: case ESDP: case ESPA:
    case ESIR: case ESDJ: case RIP65: case RIBMR: case RIDAC: case RIIRP: case RIAP: case RIVC:
      return Em(d.Nivel3, {BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC}) ||
             falha("BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC");
    case RIMOG:
      return Em(d.Nivel3, {BPFDEC, BPFFCI, BPFPROC, BPFRRA}) || falha("BPFDEC, BPFFCI, BPFPROC, BPFRRA");
    default:
      break;
  }
  // These keep their argument whatever the outcome: later rules of the record show it.
  switch (m_tipo) {
    case RIL96: case RIPTS: case RIO:
      SetArgumentos(QStringLiteral("BPFDEC, BPFFCI"));
      return Em(d.Nivel3, {BPFDEC, BPFFCI});
    case OPSE:
      SetArgumentos(QStringLiteral("PSE"));
      return d.Nivel1 == Ordinal(PSE);
    case TPSE:
      SetArgumentos(QStringLiteral("OPSE"));
      return d.Nivel2 == Ordinal(OPSE);
    case DTPSE:
      SetArgumentos(QStringLiteral("TPSE"));
      return d.Nivel3 == Ordinal(TPSE);
    case BRPDE:
      SetArgumentos(QStringLiteral("RPDE"));
      return d.Nivel2 == Ordinal(RPDE);
    case VRPDE:
      SetArgumentos(QStringLiteral("BRPDE"));
      return d.Nivel3 == Ordinal(BRPDE);
    default:
      return true;
  }
}

bool TRegistro::ER_RegistroPai() { return RegistroPai(false); }

// Asks the analyser whether each ancestor in the current block was accepted; the head of the block
// comes from the analyser. When semBolsaECopa is set, RIBMR and RIVC are exempt; ER_RegistroPai
// always passes false. On failure the argument is the line number kept in LinhaReinicio.
bool TRegistro::RegistroPai(bool semBolsaECopa) {
  const TRegrasAnalisador& a = m_dados->Analisador();
  const TTipoRegistro cabeca = a.BlocoCabeca();
  bool vale = true;
  if (m_tipo == IDREC) {
    vale = a.Aceito(cabeca);
  } else if (EhBeneficiario(m_tipo)) {
    vale = a.Aceito(IDREC) && a.Aceito(cabeca);
  } else if (EhTipoValor(m_tipo)) {
    if (semBolsaECopa && (m_tipo == RIBMR || m_tipo == RIVC)) return true;
    switch (cabeca) {
      // A value record needs its block head and at least one beneficiary kind of that block
      // accepted. For example, under FCI an RTRT passes if FCI and either BPFFCI or BPJFCI was
      // accepted. Heads not listed leave vale true.
      case RTOLV: vale = a.Aceito(RTOLV) && (a.Aceito(BPFDEC) || a.Aceito(BPJDEC)); break;
      case FCI: vale = a.Aceito(FCI) && (a.Aceito(BPFFCI) || a.Aceito(BPJFCI)); break;
      case PROC: vale = a.Aceito(PROC) && (a.Aceito(BPFPROC) || a.Aceito(BPJPROC)); break;
      case RRA: vale = a.Aceito(RRA) && a.Aceito(BPFRRA); break;
      case RPDE: vale = a.Aceito(RPDE) && a.Aceito(BRPDE); break;
      default: break;
    }
  } else {
    switch (m_tipo) {
      case OPSE: vale = a.Aceito(PSE) && a.Aceito(cabeca); break;
      case TPSE: vale = a.Aceito(OPSE) && a.Aceito(cabeca); break;
      case DTPSE: vale = a.Aceito(TPSE) && a.Aceito(cabeca); break;
      case BRPDE: vale = a.Aceito(RPDE) && a.Aceito(cabeca); break;
      case VRPDE: vale = a.Aceito(BRPDE) && a.Aceito(cabeca); break;
      default: break;
    }
  }
  if (!vale) SetArgumentos(QString::number(m_dados->LinhaReinicio));
  return vale;
}

// A block head is allowed only while its Primeiro flag holds; the declarant is allowed only if
// none was read yet. Its children are allowed only while BlocoAtual is their block. bloco is set
// in every case that can make vale false, so the argument never comes from a null pointer.
bool TRegistro::ER_Fases() {
  const TArquivoDados& d = *m_dados;
  bool vale = true;
  const char* bloco = nullptr;
  switch (m_tipo) {
    case DECPF: case DECPJ: vale = !d.DeclaranteLido; bloco = "Declarante"; break;
    case BPFDEC: case BPJDEC: vale = d.BlocoAtual == TArquivoDados::kBlocoDeclarante; bloco = "Beneficiário de Declarante"; break;
    case FCI: vale = d.PrimeiroFci; bloco = "Fundo ou Clube"; break;
    case BPFFCI: case BPJFCI: vale = d.BlocoAtual == TArquivoDados::kBlocoFci; bloco = "beneficiário de Fundo ou Clube"; break;
    case PROC: vale = d.PrimeiroProc; bloco = "Processo"; break;
    case BPFPROC: case BPJPROC: vale = d.BlocoAtual == TArquivoDados::kBlocoProc; bloco = "beneficiário de Processo"; break;
    case BPFRRA: vale = d.BlocoAtual == TArquivoDados::kBlocoRra; bloco = "beneficiário de RRA"; break;
    case PSE: vale = d.PrimeiroPse; bloco = "Plano Privado de Assistência a Saúde"; break;
    case OPSE: case TPSE: case DTPSE:
      vale = d.BlocoAtual == TArquivoDados::kBlocoPse;
      bloco = "operadora, titular e dependente de Plano Privado de Assistência a Saúde";
      break;
    case RPDE: vale = d.PrimeiroRpde; bloco = "Remessa ao Exterior"; break;
    case BRPDE: case VRPDE:
      vale = d.BlocoAtual == TArquivoDados::kBlocoRpde;
      bloco = "beneficiário e valores de Remessa ao Exeterior";
      break;
    default: break;
  }
  if (!vale) SetArgumentos(QString::fromUtf8(bloco));
  return vale;
}

// ValidaCodigoAno returns 0 when the code exists for the year. Otherwise the code is logged and
// reported as field 2, since slot 1 is field 2.
bool TRegistro::ER_CodigoReceitaExisteAno() {
  if (m_tipo != IDREC) return true;
  TTolvItem& item = PreparaItemCodigo();
  if (item.ValidaCodigoAno() == 0) return true;
  SetValorLog(Valor(1));
  m_textoCampo = kCampo2;
  SetArgumentos(Valor(1));
  return false;
}

// Each block prepares the item differently before validating the code. The declarant block uses
// annex indicator "0" and the declarant section. Fund and process blocks use "1", the annex type
// and their own section. The RRA block accepts only the literal code 1889 without consulting the
// table, and other blocks pass.
bool TRegistro::ER_CodigoReceita() {
  if (m_tipo != IDREC) return true;
  TArquivoDados& d = *m_dados;
  QString argumento;
  bool vale = true;
  switch (d.BlocoAtual) {
    case TArquivoDados::kBlocoDeclarante: {
      TTolvItem& item = PreparaItemCodigo();
      item.SetIndicadorAnexo(QStringLiteral("0"));
      item.SetLinhaProcesso(0);
      item.GetCodigoRetencao().SetAnexo(AnexoDoCodigo(SecaoLinha::kDeclarante));
      vale = item.ValidaCodigoRetencao() == 0;
      argumento = QStringLiteral("beneficiários do declarante");
      break;
    }
    case TArquivoDados::kBlocoProc:
    case TArquivoDados::kBlocoFci: {
      const bool processo = d.BlocoAtual == TArquivoDados::kBlocoProc;
      TTolvItem& item = PreparaItemCodigo();
      item.SetIndicadorAnexo(QStringLiteral("1"));
      item.SetLinhaProcesso(processo ? 1 : 0);
      // The declaration's annex type is set alongside the item's own indicator before
      // ValidaCodigoRetencao reads them.
      d.Tolv().SetTipoAnexo(processo ? TAnexoFC::kProcesso : TAnexoFC::kFundo);
      item.GetCodigoRetencao().SetAnexo(AnexoDoCodigo(processo ? SecaoLinha::kProcesso : SecaoLinha::kFundo));
      vale = item.ValidaCodigoRetencao() == 0;
      argumento = processo ? QStringLiteral("justiça do trabalho/federal/estadual e do Distrito Federal")
                           : QStringLiteral("fundo ou clube de investimentos");
      break;
    }
    case TArquivoDados::kBlocoRra:
      vale = Valor(1) == u"1889";
      argumento = QStringLiteral("rendimentos recebidos acumuladamente");
      break;
    default:
      break;
  }
  if (vale) return true;
  SetValorLog(Valor(1));
  m_textoCampo = kCampo2;
  SetArgumentos(argumento);
  return false;
}

// Record rules.

bool TRegistro::RN_Registro_Unico() {
  if (!m_unico) return true;
  int64_t& linha = m_dados->Analisador().LinhaUnico(m_tipo);
  const int64_t atual = m_dados->LinhaAtual();
  if (linha == 0) linha = atual;
  if (linha == atual) return true;
  SetValorLog(QStringLiteral(" Linha ") + QString::number(linha));
  m_textoCampo = QStringLiteral(" Campo: 1");
  return false;
}

bool TRegistro::RN_Registro_Unico_Por_Pai() {
  // Same scheme as RN_Registro_Unico, on the slot the analyser gives for this type under its
  // parent, and without an m_unico gate.
  int64_t& linha = m_dados->Analisador().LinhaUnicoPorPai(m_tipo);
  const int64_t atual = m_dados->LinhaAtual();
  if (linha == 0) linha = atual;
  if (linha == atual) return true;
  SetValorLog(QStringLiteral(" Linha ") + QString::number(linha));
  m_textoCampo = QStringLiteral(" Campo: 1");
  return false;
}

// When field 7 is "S", field 9 must be "1" or "2"; otherwise the rule holds.
bool TRegistro::RN_Tipo_Evento_Valido() { return !EhS(Valor(6)) || Valor(8) == u"1" || Valor(8) == u"2"; }

// When field 6 is "S", the nature in field 4 must be "0" or "8". The finding points at field 6.
bool TRegistro::RN_Socio_ostensivo_valido() {
  if (!(EhS(Valor(5)) && !Entre(Valor(3), {u"0", u"8"}))) return true;
  SetValorLog(Valor(5));
  m_textoCampo = QStringLiteral(" Campo: 6");
  return false;
}

// When field 7 is "S", the nature in field 4 must be one of 0, 3, 4 or 8.
bool TRegistro::RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida() {
  if (!EhS(Valor(6)) || Entre(Valor(3), {u"0", u"3", u"4", u"8"})) return true;
  SetValorLog(Valor(6));
  m_textoCampo = QStringLiteral(" Campo: 7");
  return false;
}

// Same natures as the previous rule, gated by field 8.
bool TRegistro::RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida() {
  if (!EhS(Valor(7)) || Entre(Valor(3), {u"0", u"3", u"4", u"8"})) return true;
  SetValorLog(Valor(7));
  m_textoCampo = QStringLiteral(" Campo: 8");
  return false;
}

// When field 9 is "S", the nature in field 4 must be one of 0, 1, 2, 3, 4 or 8.
bool TRegistro::RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido() {
  return !EhS(Valor(8)) || Entre(Valor(3), {u"0", u"1", u"2", u"3", u"4", u"8"});
}

// When field 11 is "S", the nature in field 4 must be "0" or "8".
bool TRegistro::RN_Voluntario_Copa_Valido() {
  if (!(EhS(Valor(10)) && !Entre(Valor(3), {u"0", u"8"}))) return true;
  SetValorLog(Valor(10));
  m_textoCampo = QStringLiteral(" Campo:11");
  return false;
}

bool TRegistro::RN_Data_Declaracao_situacao_especial_valida() {
  // A company record marked "N" in field 12 must leave its date in field 13 empty.
  if (m_tipo == DECPJ) {
    if (!(Valor(11) == u"N" && !Valor(12).isEmpty())) return true;
    SetValorLog(Valor(12));
    m_textoCampo = QStringLiteral(" Campo:13");
    return false;
  }
  if (m_tipo == DECPF) {
    // A person's record has its own event date in field 7; it is that date the finding shows.
    if (!(Valor(6) == u"N" && !Valor(7).isEmpty())) return true;
    SetValorLog(Valor(7));
    m_textoCampo = QStringLiteral(" Campo: 8");
    return false;
  }
  return true;
}

bool TRegistro::RN_Declaracao_Extincao_Valido() { return true; }

bool TRegistro::ER_TamanhoNomeAdvogado() { return true; }

// Codes are compared as text against the current code and must be strictly greater, so a repeated
// code fails. Same-length codes order numerically, so "0561" after "0588" fails. The RRA block is
// exempt.
bool TRegistro::ER_OrdemCodRet() {
  if (m_dados->BlocoAtual == TArquivoDados::kBlocoRra || Valor(1) > m_dados->CodigoReceitaAtual) return true;
  SetArgumentos(Valor(1));
  return false;
}

// Fails whenever the last identifier kept in the shared data is IDREC, and reports the current
// code.
bool TRegistro::ER_MemoriaRegistro() {
  if (m_dados->UltimoIdentificador != u"IDREC") return true;
  SetArgumentos(m_dados->CodigoReceitaAtual);
  return false;
}

bool TRegistro::RN_Beneficiario_Pessoa_Fisica_Valido() {
  // Compares the raw field text with the declarant's NI; only a person declarant is checked here.
  if (!DeclarantePessoa() || Valor(1) != m_dados->NiDeclarante) return true;
  SetArgumentos(NiDeclaranteFormatado());
  return false;
}

bool TRegistro::RN_Beneficiario_Pessoa_Juridica_Valido() {
  const QString& codigo = Codigo().GetCodigo();
  // Only a company declarant is checked. Codes 1708 and 3426 and the ostensive-partner flag allow
  // the declarant's own NI as beneficiary.
  if (codigo == u"1708" || codigo == u"3426" || m_dados->IndSocioOstensivo || m_dados->TipoDeclarante != 2 ||
      Valor(1) != m_dados->NiDeclarante)
    return true;
  SetValorLog(NiDeclaranteFormatado());
  SetArgumentos(NiDeclaranteFormatado());
  m_textoCampo = kCampo2;
  return false;
}

bool TRegistro::ER_CodretPF() {
  // A code with no PF/PJ indication, including the empty code, passes; only "J" is refused for a
  // person.
  if (Codigo().GetPfPjAmbos() != u"J") return true;
  SetValorLog(Codigo().GetCodigo());
  m_textoCampo = kCampo2;
  return false;
}

bool TRegistro::ER_CodretPJ() {
  // The mirror of ER_CodretPF: only "F" is refused for a company.
  if (Codigo().GetPfPjAmbos() != u"F") return true;
  SetValorLog(Codigo().GetCodigo());
  m_textoCampo = kCampo2;
  return false;
}

// The key is F for an 11-character NI, J otherwise, followed by the NI zero-padded to 14 digits.
// For example, 12345678901 gives "F00012345678901". A 14-digit NI gets no padding, and a longer
// one gives a longer key. Person keys thus sort before company keys. m_chave holds the key after
// the call.
bool TRegistro::ER_OrdemBenefDec() {
  const QString& ni = Valor(1);
  // Built in a buffer of the record's own and compared as it is built, one character at a time:
  // one per beneficiary line of a large file, on a value written the moment before, which a wide
  // copy or comparison would wait for.
  const qsizetype zeros = ni.size() < 14 ? 14 - ni.size() : 0;
  const qsizetype tamanho = 1 + zeros + ni.size();
  if (m_chave.size() != tamanho) m_chave.resize(tamanho);
  char16_t* chave = reinterpret_cast<char16_t*>(m_chave.data());
  const char16_t* digitos = reinterpret_cast<const char16_t*>(ni.constData());
  const QString& ultima = m_dados->UltimoBeneficiarioDeclarante;
  const char16_t* u = reinterpret_cast<const char16_t*>(ultima.constData());
  // Characters beyond the last key's length are still written but not compared.
  const qsizetype comum = std::min(tamanho, ultima.size());
  int ordem = 0;  // the key against the last one, as far as read
  for (qsizetype i = 0; i < tamanho; ++i) {
    const char16_t c = i == 0 ? (ni.size() == 11 ? u'F' : u'J') : i <= zeros ? u'0' : digitos[i - 1 - zeros];
    chave[i] = c;
    if (ordem == 0 && i < comum && c != u[i]) ordem = c < u[i] ? -1 : 1;
  }
  // On a tie over the common part, the shorter key orders first, so "F0001" is before "F00012".
  if (ordem == 0) ordem = tamanho < ultima.size() ? -1 : tamanho > ultima.size() ? 1 : 0;
  // Only a strictly greater key passes. An equal key is reported as a duplicate, a smaller one as
  // out of order.
  if (ordem > 0) return true;
  SetMensagemRegra(ordem == 0 ? QStringLiteral("Registro duplicado para o beneficiário do declarante")
                              : QStringLiteral("Registro fora de ordem para beneficiário do declarante"));
  return false;
}

bool TRegistro::RN_Fundo_ou_clube_de_investimento_valido() {
  // Field 2 must be a valid CNPJ whose order part reads "0001".
  return TCnpj::ValidaCnpj(Valor(1), true, false) == 0 && TNi::OrdemCnpj(Valor(1), false) == u"0001";
}

bool TRegistro::RN_FCI_Diferente_Declarante() { return Valor(1) != m_dados->NiDeclarante; }

bool TRegistro::ER_OrdemFCI() {
  // Funds must come in strictly increasing CNPJ text order.
  if (Valor(1) > m_dados->FundoAtual) return true;
  SetArgumentos(Valor(1));
  return false;
}

bool TRegistro::ER_OrdemBenefFci() {
  // The key is identifier plus NI, so beneficiaries of a fund are ordered by identifier text first
  // and then by NI.
  if (Valor(0) + Valor(1) > m_dados->UltimoBeneficiarioFundo) return true;
  SetArgumentos(Valor(1));
  return false;
}

bool TRegistro::RN_Beneficiario_FCI_Diferente_FC() {
  // The beneficiary's NI must differ from the current fund's CNPJ.
  if (Valor(1) != m_dados->CnpjFundoAtual) return true;
  SetArgumentos(Valor(1));
  return false;
}

bool TRegistro::ER_OrdemProc() {
  // The key is fields 2 and 3 joined without a separator; the argument shows them with a space.
  if (Valor(1) + Valor(2) > m_dados->UltimoProcesso) return true;
  SetArgumentos(Valor(1) + u' ' + Valor(2));
  return false;
}

bool TRegistro::ER_OrdemBenefProc() {
  if (Valor(0) + Valor(1) > m_dados->UltimoBeneficiarioProcesso) return true;
  SetArgumentos(Valor(1));
  return false;
}

// Field 4 type "1" allows at most 11 characters in field 5, and type "2" at most 14. Other types
// are not limited.
bool TRegistro::ER_TamanhoNiAdvogado() {
  return !(Valor(3) == u"1" && Valor(4).size() > 11) && !(Valor(3) == u"2" && Valor(4).size() >= 15);
}

bool TRegistro::ER_OrdemRra() {
  // Unlike the fund and process rules, an equal key passes; only a smaller one fails.
  if (!(Valor(1) + Valor(2) < m_dados->UltimoRra)) return true;
  SetArgumentos(Valor(1) + u' ' + Valor(2));
  return false;
}

bool TRegistro::ER_OrdemBenefRra() {
  // The key is identifier, field 2 and field 4 concatenated, and must be strictly greater.
  if (Valor(0) + Valor(1) + Valor(3) > m_dados->UltimoBeneficiarioRra) return true;
  SetArgumentos(Valor(1) + u' ' + Valor(3));
  return false;
}

bool TRegistro::RN_Valida_AdvogadoRRA_Declarante() {
  // The lawyer's NI in field 5 must not be the declarant's, matched by the NI type in field 4. The
  // argument names CPF or CNPJ by the declarant type.
  const bool pessoa = DeclarantePessoa() && Valor(3) == u"1" && Valor(4) == m_dados->NiDeclarante;
  const bool empresa = m_dados->TipoDeclarante == 2 && Valor(3) == u"2" && Valor(4) == m_dados->NiDeclarante;
  if (!pessoa && !empresa) return true;
  m_textoRegistro = QStringLiteral(" Registro: ") + Valor(0);
  m_textoCampo = QStringLiteral(" Campo:4");
  SetValorLog(Valor(4));
  SetArgumentos(DeclarantePessoa() ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
  return false;
}

bool TRegistro::RN_NumeroProcessoObrigatorio() {
  // When field 2 is "2", field 3 must hold something other than blanks.
  if (Valor(1) != u"2" || !Valor(2).trimmed().isEmpty()) return true;
  m_textoRegistro = QStringLiteral(" Registro: ") + Valor(0);
  m_textoCampo = QStringLiteral(" Campo:     2");
  SetValorLog(Valor(1));
  return false;
}

bool TRegistro::RN_JaExisteRra() {
  // Works on a copy of the current RRA data with this beneficiary's CPF. The services decide
  // whether such an item already exists.
  DadosRra item = m_dados->Rra;
  item.cpfBeneficiario = Valor(1);
  return !m_dados->Servicos().RraJaExiste(item);
}

// Each value type needs its deduction or exemption allowed by the current code, and the deduction
// types also need a person beneficiary. For example, RTPO under a code with DeducaoPO fails for a
// company beneficiary. RTPP and the exemptions ignore the beneficiary kind, and types not listed
// pass.
bool TRegistro::ER_CodretValores() {
  if (m_dados->BlocoAtual == TArquivoDados::kBlocoRra) return true;
  const TCodigoRetencao& c = Codigo();
  const bool pf = !m_dados->BeneficiarioPJ;
  bool vale = true;
  switch (m_tipo) {
    case RTPO: vale = c.GetDeducaoPO() && pf; break;
    case RTPP: vale = c.GetDeducaoPP(); break;
    case RTDP: vale = c.GetDeducaoDP() && pf; break;
    case RTPA: vale = c.GetDeducaoPA() && pf; break;
    case CJAA: case CJAC: case ESRT: case ESIR: case ESDJ: vale = c.GetSubJudice() && pf; break;
    case ESPO: vale = c.GetDeducaoPO() && c.GetSubJudice() && pf; break;
    case ESPP: vale = c.GetDeducaoPP() && c.GetSubJudice() && pf; break;
    case ESDP: vale = c.GetDeducaoDP() && c.GetSubJudice() && pf; break;
    case ESPA: vale = c.GetDeducaoPA() && c.GetSubJudice() && pf; break;
    case RIP65: vale = c.GetIsentoRip65(); break;
    case RIBMR: vale = c.GetIsentoBolsa(); break;
    case RIDAC: vale = c.GetIsentoDac(); break;
    case RIIRP: vale = c.GetIsentoPdv(); break;
    case RIAP: vale = c.GetIsentoAp(); break;
    case RIVC: vale = c.GetIsentoCopa(); break;
    case RIMOG: vale = c.GetIsentoMolestia(); break;
    case RIL96: case RIPTS: vale = c.GetIsentoLucroTitular(); break;
    case RIO: vale = c.GetIsentoOutros(); break;
    default: break;
  }
  if (vale) return true;
  SetValorLog(c.GetCodigo());
  return false;
}

// A value in field 14 needs a code that allows the thirteenth. RIDAC, RIIRP, RIAP, RIVC and the
// RRA block never allow it. The argument adds the record name in the latter two cases.
bool TRegistro::ER_CodretValores13() {
  if (Valor(13).isEmpty()) return true;
  const bool semDecimo = m_tipo == RIDAC || m_tipo == RIIRP || m_tipo == RIAP || m_tipo == RIVC;
  const bool rra = m_dados->BlocoAtual == TArquivoDados::kBlocoRra;
  if (Codigo().GetDecimoTerceiro() && !semDecimo && !rra) return true;
  const QString identificador = TRegrasAnalisador::NomeTipo(m_tipo).toString();
  if (rra)
    SetArgumentos(QStringLiteral("1889 registro ") + identificador);
  else if (semDecimo)
    SetArgumentos(Codigo().GetCodigo() + QStringLiteral(" registro ") + identificador);
  else
    SetArgumentos(Codigo().GetCodigo());
  return false;
}

bool TRegistro::ER_ValoresNaoNulosMensais() {
  // The line without its bars, trimmed, is more than the identifier: some value is given. A value
  // with any character beyond a blank settles it at once.
  if (m_linha) {
    for (int i = 1; i < m_linha->Itens().Quantidade(); ++i)
      for (QChar c : m_linha->Campo(i))
        if (c.unicode() > u' ') return true;
  }
  // Only reached when every value was blank. The raw text is then trimmed of bars and blanks at
  // both ends, and its inner bars are skipped. What remains must spell exactly the identifier;
  // otherwise the rule holds. For example, "|RTRT|||" reduces to RTRT and fails.
  const QString& texto = m_linha ? m_linha->GetTexto() : kVazio;
  const QString& identificador = Valor(0);
  qsizetype inicio = 0, fim = texto.size();
  while (inicio < fim && (texto[inicio] == u'|' || texto[inicio].isSpace())) ++inicio;
  while (fim > inicio && (texto[fim - 1] == u'|' || texto[fim - 1].isSpace())) --fim;
  qsizetype j = 0;
  for (qsizetype i = inicio; i < fim; ++i) {
    if (texto[i] == u'|') continue;
    if (j >= identificador.size() || texto[i] != identificador[j]) return true;
    ++j;
  }
  // Text shorter than the identifier also counts as a value present.
  return j != identificador.size();
}

// A company beneficiary's field 14 must be empty or parse to zero. A value DeCentavos cannot parse
// fails as well.
bool TRegistro::RN_Beneficiario_Juridico_13_Valido() {
  if (!m_dados->BeneficiarioPJ) return true;
  const QString decimo = Valor(13).trimmed();
  if (decimo.isEmpty()) return true;
  const auto valor = ValorArquivo::DeCentavos(decimo);
  if (valor && valor->ehZero()) return true;
  SetValorLog(Valor(13));
  m_textoCampo = QStringLiteral(" Campo: 14");
  return false;
}

bool TRegistro::RN_Valor_apos_encerramento() {
  const int mesEvento = m_dados->MesEvento;
  // Without a special-situation event month nothing is checked.
  if (mesEvento == TArquivoDados::kSemMesEvento) return true;
  if (m_tipo == VRPDE) {
    // Characters 5 and 6 of field 2 are read as the month. For example, "07" with event month 6
    // fails. Text that is not a number reads as 0 and passes.
    if (Valor(1).mid(4, 2).toInt() <= mesEvento) return true;
    SetValorLog(Valor(1));
    m_textoCampo = kCampo2;
    return false;
  }
  // Slot mes holds month mes, reported as field mes+1. With event month 10, a value in slot 11
  // reports " Campo: 12". The loop also stops at the record's field count.
  for (int mes = mesEvento + 1; mes <= 12 && mes < QuantidadeCampos(); ++mes) {
    if (Valor(mes).isEmpty()) continue;
    SetValorLog(Valor(mes));
    m_textoCampo = QStringLiteral(" Campo: ") + QString::number(mes + 1);
    return false;
  }
  return true;
}

namespace {

using S = SomasDeclaracao;

// What a record of that type adds to the declaration's sums, from its amount fields as `quantia`
// gives them (cents; 0 for a field not stored), and which of the statement's amounts its months 1
// to 12 (`ano`) are, if any.
struct ParcelasTipo {
  // Up to two sums with their values, in ten-thousandths of the currency.
  S::ParcelasRegistro registro;
  // kValoresComprovante here means the record brings nothing to the statement.
  S::ValorComprovante comprovante = S::kValoresComprovante;
  // Months 1 to 12 only, without the thirteenth, in ten-thousandths.
  int64_t ano = 0;
};

// A template so that the stored fields (ParcelasSomas) and the raw text of a reread line
// (RepeteQuadros) share the same mapping.
template <class Quantia>
ParcelasTipo ParcelasDoTipo(TTipoRegistro tipo, bool rra, int mesEvento, int campos, const Quantia& quantia) {
  using enum TTipoRegistro;
  ParcelasTipo r;
  S::ParcelasRegistro& p = r.registro;
  // Ten-thousandths of so many cents, never past the largest figure.
  const auto dezMilesimos = [](int64_t centavos, bool excede) {
    // Multiplies by 100 and saturates at INT64_MAX on overflow. For example, 12345 cents gives
    // 1234500.
    return excede || centavos > INT64_MAX / 100 ? INT64_MAX : centavos * 100;
  };
  // The months the pass stores: an accumulated-income item's twelve; a line's up to the month of
  // a special situation's event, then its thirteenth. Added up in cents, as the fields hold them.
  auto meses = [&](S::Soma soma, S::ValorComprovante comprovante = S::kValoresComprovante) {
    // For a line, event month 6 gives months 1 to 6, and no event (or month 12) gives 12. The
    // bound is also capped at campos-1, so a shorter record reads fewer months.
    const int ate = std::min(rra ? 12 : mesEvento >= 1 && mesEvento <= 11 ? mesEvento : 12, campos - 1);
    int64_t centavos = 0;
    bool excede = false;
    // The compiler builtin reports overflow, and any overflow makes the total saturate.
    for (int m = 1; m <= ate; ++m) excede |= __builtin_add_overflow(centavos, quantia(m), &centavos);
    // Taken before the thirteenth is added, so the statement amount excludes it.
    r.ano = dezMilesimos(centavos, excede);
    r.comprovante = rra ? S::kValoresComprovante : comprovante;
    // The thirteenth is in slot 13, so it exists only when there are more than 13 fields; RRA
    // items never add it.
    if (!rra && campos > 13) excede |= __builtin_add_overflow(centavos, quantia(13), &centavos);
    p.soma[0] = soma;
    p.valor[0] = dezMilesimos(centavos, excede);
  };
  auto uma = [&](S::Soma soma, int campo) {
    p.soma[0] = soma;
    p.valor[0] = dezMilesimos(quantia(campo), false);
  };
  switch (tipo) {
    case RTRT: meses(S::kRendimentos); break;
    case RTPO: meses(S::kDeducoes, S::kPrevidenciaOficial); break;
    case RTPA: meses(S::kDeducoes, S::kPensao); break;
    case RTPP: if (!rra) meses(S::kDeducoes, S::kPrevidenciaPrivada); break;
    case RTDP: if (!rra) meses(S::kDeducoes); break;
    case RTIRF: meses(S::kRetido, S::kImposto); break;
    case RIMOG: meses(S::kIsentos); break;
    case DAJUD: if (rra) meses(S::kCustas); break;
    case CJAA: if (!rra) meses(S::kCompensacaoAnteriores, S::kImposto); break;
    case CJAC: if (!rra) meses(S::kCompensacaoAno, S::kImposto); break;
    case ESRT: if (!rra) meses(S::kSuspensoRendimentos); break;
    case ESPO: if (!rra) meses(S::kSuspensoDeducoes, S::kPrevidenciaOficial); break;
    case ESPP: if (!rra) meses(S::kSuspensoDeducoes, S::kPrevidenciaPrivada); break;
    case ESPA: if (!rra) meses(S::kSuspensoDeducoes, S::kPensao); break;
    case ESDP: if (!rra) meses(S::kSuspensoDeducoes); break;
    case ESIR: if (!rra) meses(S::kSuspensoRetido); break;
    case ESDJ: if (!rra) meses(S::kDepositos); break;
    case RIP65: case RIBMR: case RIDAC: case RIIRP: case RIAP: case RIVC: if (!rra) meses(S::kIsentos); break;
    case RIL96: case RIPTS: case RIO: if (!rra) uma(S::kIsentos, 1); break;
    // The amount is field 5 and the tax withheld abroad field 6, as two separate sums.
    case VRPDE:
      uma(S::kExterior, 4);
      p.soma[1] = S::kRetidoExterior;
      p.valor[1] = dezMilesimos(quantia(5), false);
      break;
    case TPSE: uma(S::kSaude, 3); break;
    case DTPSE: uma(S::kSaude, 5); break;
    default: break;
  }
  return r;
}

// What the record brings to its person's statement under a code that brings those amounts.
S::ParcelasQuadros QuadrosDe(const ParcelasTipo& r, const S::Contados& contados) {
  // Empty boxes when the record brings no statement amount, when the amount is not positive, or
  // when the person's code does not count it. Otherwise the single amount is spread through
  // S::Quadros.
  if (r.comprovante == S::kValoresComprovante || r.ano <= 0 || !contados[r.comprovante]) return {};
  S::ValoresComprovante valores{};
  valores[r.comprovante] = r.ano;
  return S::Quadros(contados, valores);
}

}  // namespace

// Works on the fields as stored; slots past the end, refused fields and empty values count 0.
SomasDeclaracao::ParcelasRegistro TRegistro::ParcelasSomas() const {
  // The amount fields are numeric: their digits, the last two the cents, were read as they were
  // taken. One refused with a warning is not stored.
  auto quantia = [this](int campo) -> int64_t {
    const TCampo* c = campo < int(m_campos.size()) ? m_campos[size_t(campo)].get() : nullptr;
    return !c || !c->Valido() || c->GetValor().isEmpty() ? 0 : c->Numero();
  };
  const bool rra = m_dados->BlocoAtual == TArquivoDados::kBlocoRra;
  const ParcelasTipo r = ParcelasDoTipo(m_tipo, rra, m_dados->MesEvento, QuantidadeCampos(), quantia);
  S::ParcelasRegistro p = r.registro;
  // Accumulated income has no place in the boxes: its items stand on the statement one by one.
  if (m_dados->CpfComprovante != 0 && r.comprovante != S::kValoresComprovante) {
    p.cpf = m_dados->CpfComprovante;
    p.quadros = QuadrosDe(r, m_dados->ContadosComprovante);
  }
  return p;
}

// Reads the file again from its first line up to, but not including, line ate, skipping lines not
// importable. It tracks the last IDREC code and, through MudaComprovante, the current person and
// section. Each value line under a person goes to acrescenta with its boxes. Returns true only if
// line ate was reached without a read error; ate of 1 reads nothing and returns true.
bool TRegistro::RepeteQuadros(TArquivoDados& d, const QString& arquivo, int64_t ate,
                              const std::function<void(uint32_t, const S::ParcelasQuadros&)>& acrescenta) {
  using enum TTipoRegistro;
  LeitorLinhas leitor;
  // Uses the same line length limit as the import, so long lines are handled alike.
  leitor.DefineLimite(TCampoFactory::TamanhoMaximoLinha());
  if (!leitor.Abre(arquivo)) return false;
  const TTFlagCampo& rejeitados = d.Flags().GetFlagCampo();
  // The code of the last line of codes, the person of the last beneficiary and what her code
  // brings to her statement in her section, as the analysis keeps them.
  QString codigo;
  uint32_t cpf = 0;
  S::Contados contados{};
  QString texto;
  int64_t bytes = 0;
  int64_t linha = 1;
  for (; linha < ate && leitor.Le(texto, bytes); ++linha) {
    if (!d.LinhaImportavel(linha)) continue;
    // Field 0 is the identifier, and the rest are the values in the same positions as the stored
    // fields.
    const QList<QStringView> campos = QStringView(texto).split(u'|');
    const int ordinal = TRegrasAnalisador::TipoDaLinha(campos.front());
    if (ordinal < 0) continue;
    const TTipoRegistro tipo = TipoDoOrdinal(ordinal);
    if (tipo == IDREC) {
      codigo = campos.value(1).toString();
      continue;
    }
    SecaoLinha secao = SecaoLinha::kDeclarante;
    if (MudaComprovante(tipo, campos.value(1), cpf, secao)) {
      // The counted amounts are looked up only when the new person is known; a line that sets cpf
      // to 0 keeps the old counts, which are unused until a person follows.
      if (cpf != 0) contados = d.ContadosDoCodigo(codigo, secao);
      continue;
    }
    if (cpf == 0) continue;
    const TTFlagCampo::Campos* recusados = rejeitados.CamposGravados(linha);
    auto quantia = [&](int campo) -> int64_t {
      // A field refused on that line counts 0, as a refused field does in ParcelasSomas. A missing
      // field also counts 0, and toLongLong gives 0 for text that is not a number.
      if (campo >= campos.size() || (recusados && std::find(recusados->begin(), recusados->end(), campo) != recusados->end()))
        return 0;
      return campos[campo].toLongLong();
    };
    // Always treated as outside RRA, and the field count excludes the identifier.
    const ParcelasTipo r = ParcelasDoTipo(tipo, false, d.MesEvento, int(campos.size()) - 1, quantia);
    if (r.comprovante == S::kValoresComprovante) continue;
    acrescenta(cpf, QuadrosDe(r, contados));
  }
  return linha == ate && !leitor.Erro();
}

bool TRegistro::RN_Soma_Declaracao_Valida() {
  // Checks the declaration totals first, then the per-person boxes. The kSomas and kQuadros values
  // mean nothing was exceeded.
  const SomasDeclaracao::ParcelasRegistro parcelas = ParcelasSomas();
  const SomasDeclaracao::Soma excedida = m_dados->Somas.Excede(parcelas);
  if (excedida != SomasDeclaracao::kSomas) {
    SetArgumentos(SomasDeclaracao::Nome(excedida));
    return false;
  }
  const SomasDeclaracao::Quadro quadro = m_dados->Somas.ExcedeQuadros(parcelas);
  if (quadro != SomasDeclaracao::kQuadros) {
    SetArgumentos(SomasDeclaracao::Nome(quadro));
    return false;
  }
  // Taken into the sums once the record is accepted.
  m_dados->ParcelasRegistro = parcelas;
  m_dados->ParcelasPendentes = true;
  return true;
}

bool TRegistro::RN_Declarante_PJ() { return !DeclarantePessoa(); }

bool TRegistro::ER_Bolsa_Medico_Valido() { return Codigo().GetIsentoBolsa(); }

bool TRegistro::ER_Declarante_flag_fc() { return m_dados->IndFundo; }

bool TRegistro::ER_Declarante_flag_processo() { return m_dados->IndProcesso; }

bool TRegistro::ER_Declarante_flag_pse() { return m_dados->IndPlanoSaude; }

bool TRegistro::ER_Declarante_flag_nao_Residentes() { return m_dados->IndExterior; }

bool TRegistro::ER_Declarante_flag_Copa() { return m_dados->IndCopa; }

// On failure the last titular and dependent keys are cleared, so the following TPSE and DTPSE
// lines compare against empty keys.
bool TRegistro::ER_OrdemOPSE() {
  if (Valor(1) > m_dados->UltimaOperadora) return true;
  SetValorLog(Valor(1));
  m_textoCampo = kCampo2;
  m_dados->UltimoTitular.clear();
  m_dados->UltimoDependente.clear();
  return false;
}

bool TRegistro::ER_OrdemTPSE() {
  // Titulars must come in strictly increasing field-2 order.
  if (Valor(1) > m_dados->UltimoTitular) return true;
  SetValorLog(Valor(1));
  m_textoCampo = kCampo2;
  return false;
}

bool TRegistro::ER_OrdemDTPSE() {
  const QString& cpf = Valor(1);
  // A dependent without CPF is keyed by eleven zeros plus field 3, and an equal key passes. With a
  // CPF the key must be strictly greater.
  const bool vale = cpf.isEmpty() ? !(QStringLiteral("00000000000") + Valor(2) < m_dados->UltimoDependente)
                                  : cpf + Valor(2) > m_dados->UltimoDependente;
  if (vale) return true;
  SetValorLog(cpf.isEmpty() ? Valor(2) : cpf);
  m_textoCampo = kCampo2;
  return false;
}

// Fails only when field 2 is blank and field 3 empty.
bool TRegistro::RN_CPF_nao_informado_dependente() { return !(Valor(1).trimmed() + Valor(2)).isEmpty(); }

bool TRegistro::ER_OrdemRemessa() {
  // A two-character country code is padded with a leading zero, so "76" becomes "076". With a NIF
  // in field 4 the key must exceed UltimaRemessa. Without one it is compared with the separate
  // UltimaRemessaSemNif, where equal passes.
  const QString pais = Valor(2).size() == 2 ? u'0' + Valor(2) : Valor(2);
  if (!Valor(3).isEmpty()) return Valor(1) + pais + Valor(3) > m_dados->UltimaRemessa;
  return !(Valor(1) + pais < m_dados->UltimaRemessaSemNif);
}

bool TRegistro::RN_Relacao_Tabela_PJPJ() {
  // The code as the beneficiary stores it: the relation table's codes have three digits.
  if (Valor(1) != u"2" || Valor(8).isEmpty()) return true;
  return AceitaSecao(m_dados->Servicos().ValidaRelacao(m_dados->Remessa, m_dados->Tolv(), Valor(8)));
}

// A NIF in field 4 rules out either waiver flag in fields 5 and 6.
bool TRegistro::RN_NIF_Dispensa() { return Valor(3).isEmpty() || (Valor(4) != u"S" && Valor(5) != u"S"); }

// Fields 5 and 6 may not both be "S".
bool TRegistro::RN_Justificativa_Dupla_NIF_Invalida() { return !(Valor(4) == u"S" && Valor(5) == u"S"); }

bool TRegistro::ER_OrdemValorRemessa() {
  // Equal keys pass; only a smaller one fails.
  if (!(Valor(1) + Valor(2) < m_dados->UltimoValorRemessa)) return true;
  SetArgumentos(Valor(1) + u' ' + Valor(2));
  return false;
}

bool TRegistro::RN_Forma_de_tributacao_valido() {
  // Checked only when field 7 is given, together with field 6.
  if (Valor(6).isEmpty()) return true;
  return AceitaSecao(m_dados->Servicos().ValidaFormaTributacao(Valor(6), Valor(5)));
}

// Depends on ER_RegistroAnterior having marked a person beneficiary of the declarant, a process or
// an RRA.
bool TRegistro::RN_Registro_INF_Valido() { return m_dados->Analisador().BeneficiarioPFVisto(); }

bool TRegistro::RN_Ordem_benificiario_INF_valida() {
  const TRegrasAnalisador& a = m_dados->Analisador();
  // Names are ordered by the locale's collation against the last one kept, and an equal name
  // passes.
  if (a.BeneficiariosINFVazio() || QString::localeAwareCompare(a.UltimoBeneficiarioINF(), Valor(1)) <= 0) return true;
  SetValorLog(Valor(1));
  m_textoCampo = kCampo2;
  return false;
}

// The first occurrence of a beneficiary is stored with its line. Running again on that same line
// passes, and any other line fails.
bool TRegistro::RN_Benificiario_INF_nao_duplicado() {
  TRegrasAnalisador& a = m_dados->Analisador();
  const int64_t atual = m_dados->LinhaAtual();
  const int64_t linha = a.LinhaBeneficiarioINF(Valor(1));
  if (linha == 0) a.AdicionaBeneficiarioINF(Valor(1), atual);
  if (linha == 0 || linha == atual) return true;
  SetValorLog(Valor(1));
  m_textoCampo = kCampo2;
  return false;
}

bool TRegistro::RN_FIMTOLV() {
  // Compared case-insensitively by upper-casing the identifier.
  if (Valor(0).toUpper() == u"FIMTOLV") return true;
  m_textoRegistro = QStringLiteral(" Registro: FimTolv");
  m_textoCampo = QStringLiteral(" Campo: 1");
  return false;
}

// Besides failing, it marks the plan as not imported and names the current operator.
bool TRegistro::ER_JaExisteTitular() {
  if (!m_dados->TitularExiste) return true;
  SetArgumentos(m_dados->UltimaOperadora);
  m_dados->PlanoSaudeNaoImportado = true;
  return false;
}
