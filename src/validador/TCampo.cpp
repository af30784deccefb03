#include "validador/TCampo.h"

#include <algorithm>
#include <cstring>

#include "nucleo/mensagens/Mensagens.h"
#include "nucleo/modelo/TTolvItem.h"
#include "nucleo/valores/Cnpj.h"
#include "nucleo/valores/Cpf.h"
#include "nucleo/valores/NomeContribuinte.h"
#include "validador/LeitorLinhas.h"
#include "validador/TArquivoDados.h"
#include "validador/TLinhaStringList.h"
#include "validador/TListaValidadores.h"
#include "validador/TTFlagCampo.h"

namespace {
// Longer values counted past 16 bits: always beyond any size of the layout.
constexpr int kComprimentoLimite = 32768;
constexpr size_t kRegrasBase = 5;
constexpr size_t kRegraFormato = 3;  // ER_Formato among the base rules
}  // namespace

TCampo::TCampo(TArquivoDados& dados, const Atributos& atributos) : TCampo(dados, atributos, Tabela()) {}

TCampo::TCampo(TArquivoDados& dados, const Atributos& atributos, const TabelaRegras& tabela)
    : TPrimitivo(dados, tabela),
      m_formato(atributos.formato),
      m_tamanho(atributos.tamanho),
      m_fixo(atributos.tipo == kFixo),
      m_podeVazio(atributos.podeVazio),
      m_semDominio(atributos.dominio.isEmpty()),
      m_atributos(atributos) {
  m_atributos.dominio = m_atributos.dominio.toUpper();
  Registra();
}

void TCampo::Registra() {
  for (const char* nome : {"ER_TamanhoMaximo", "ER_Obrigatorio", "ER_ConteudoObrigatorio", "ER_Formato", "ER_Preenchimento"})
    RegistraRegra(QString::fromLatin1(nome));
  // A field that may be empty cannot fail the obligation, one without a domain the domain, one of
  // variable length the fill: those never run.
  m_regras[1].sempreVale = m_atributos.podeVazio;
  m_regras[2].sempreVale = m_atributos.dominio.isEmpty();
  m_regras[4].sempreVale = m_atributos.tipo == kVariavel;
  if (SeAviso()) SetCategoria(kCategoriaAviso);
  for (const QString& nome : m_atributos.regras) RegistraRegra(nome);
  m_soBase = m_regras.size() <= kRegrasBase;
}

const TabelaRegras& TCampo::Tabela() {
  using T = TCampo;
  static const TabelaRegras tabela(
      "TCampo", &TPrimitivo::Tabela(),
      {{"ER_TamanhoMaximo", &RegraDe<T, &T::ER_TamanhoMaximo>},
       {"ER_Obrigatorio", &RegraDe<T, &T::ER_Obrigatorio>},
       {"ER_ConteudoObrigatorio", &RegraDe<T, &T::ER_ConteudoObrigatorio>},
       {"ER_Formato", &RegraDe<T, &T::ER_Formato>},
       {"ER_Preenchimento", &RegraDe<T, &T::ER_Preenchimento>},
       {"RN_Tipo_de_Rendimento_valido", &RegraDe<T, &T::RN_Tipo_de_Rendimento_valido>},
       {"RN_Tipo_de_Rendimento_Valido_Para_Codigo", &RegraDe<T, &T::RN_Tipo_de_Rendimento_Valido_Para_Codigo>},
       {"ER_CPF_CNPJ_Advogado_TamanhoValido", &RegraDe<T, &T::ER_CPF_CNPJ_Advogado_TamanhoValido>},
       {"RN_CPF_AdvogadoValido", &RegraDe<T, &T::RN_CPF_AdvogadoValido>},
       {"RN_CNPJ_AdvogadoValido", &RegraDe<T, &T::RN_CNPJ_AdvogadoValido>},
       {"RN_Nome_AdvogadoValido", &RegraDe<T, &T::RN_Nome_AdvogadoValido>},
       {"RN_Tamanho_Nome_advogado", &RegraDe<T, &T::RN_Tamanho_Nome_advogado>},
       {"ER_NI_Nome_Obrigatorio", &RegraDe<T, &T::ER_NI_Nome_Obrigatorio>},
       {"ER_Data_do_Laudo_indevido", &RegraDe<T, &T::ER_Data_do_Laudo_indevido>},
       {"ER_Tipo_BRPDE", &RegraDe<T, &T::ER_Tipo_BRPDE>},
       {"RN_CPF_CNPJ_remessa_valido", &RegraDe<T, &T::RN_CPF_CNPJ_remessa_valido>},
       {"RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida", &RegraDe<T, &T::RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida>},
       {"RN_Declarante_PJ_Beneficiario_PJ_Valida", &RegraDe<T, &T::RN_Declarante_PJ_Beneficiario_PJ_Valida>},
       {"RN_Fonte_Pagadora_valida", &RegraDe<T, &T::RN_Fonte_Pagadora_valida>},
       {"RN_Dependente_Igual_Titular_Plano", &RegraDe<T, &T::RN_Dependente_Igual_Titular_Plano>}});
  return tabela;
}

void TCampo::SetPosicao(int posicao) {
  m_posicao = posicao;
  m_textoCampoPadrao = QStringLiteral(" Campo: ") + QString::number(posicao) + u' ';
}

namespace {

// Copies a value and tells whether it is all digits 0 to 9: four characters at a time (a lane is a
// digit when it is below 0x80, its top bit survives taking '0' away and does not survive taking
// one past '9'), then two, then the last one. In the same pass, the digits as a whole number
// (meaningless unless they all are digits): the four lanes d0 d1 d2 d3, the first lowest, fold into
// d0d1 and d2d3, then into d0d1d2d3. The sums of the declaration read every amount so.
Q_ALWAYS_INLINE bool CopiaDigitos(const char16_t* origem, qsizetype tamanho, char16_t* destino, int64_t& numero) {
  constexpr uint64_t kAlto = 0x8000800080008000u, kNaoAscii = 0xFF80FF80FF80FF80u;
  constexpr uint64_t kZero = 0x0030003000300030u, kAposNove = 0x003A003A003A003Au;
  uint64_t fora = 0;
  uint64_t valor = 0;
  qsizetype i = 0;
  for (; i + 4 <= tamanho; i += 4) {
    uint64_t x;
    std::memcpy(&x, origem + i, sizeof x);
    std::memcpy(destino + i, &x, sizeof x);
    const uint64_t marcado = x | kAlto;
    fora |= (x & kNaoAscii) | (~(marcado - kZero) & kAlto) | ((marcado - kAposNove) & kAlto);
    const uint64_t d = x - kZero;
    const uint64_t pares = (d * 10 + (d >> 16)) & 0x0000FFFF0000FFFFu;
    valor = valor * 10000 + (pares & 0xFFFFu) * 100 + (pares >> 32);
  }
  if (i + 2 <= tamanho) {
    uint32_t x;
    std::memcpy(&x, origem + i, sizeof x);
    std::memcpy(destino + i, &x, sizeof x);
    const uint32_t marcado = x | uint32_t(kAlto);
    fora |= (x & uint32_t(kNaoAscii)) | (~(marcado - uint32_t(kZero)) & uint32_t(kAlto)) |
            ((marcado - uint32_t(kAposNove)) & uint32_t(kAlto));
    const uint32_t d = x - uint32_t(kZero);
    valor = valor * 100 + (d & 0xFFFFu) * 10 + (d >> 16);
    i += 2;
  }
  if (i < tamanho) {
    const char16_t c = origem[i];
    destino[i] = c;
    const unsigned digito = unsigned(c) - u'0';
    fora |= digito > 9u ? 1u : 0u;
    valor = valor * 10 + digito;
  }
  numero = tamanho > 16 ? INT64_MAX : int64_t(valor);
  return fora == 0;
}

}  // namespace

// Inlined into its callers: a call of its own for every field of every line costs more than some
// of the copies.
Q_ALWAYS_INLINE bool TCampo::TomaItem(QStringView item, bool maiusculas) {
  // Copied into the field's own buffer: a field reused line after line allocates nothing. One pass
  // copies and sees the format, one character at a time and without a call into the library: this
  // runs for every field of every line, and the record's rules read the value at once.
  const qsizetype tamanho = item.size();
  if (m_valor.size() != tamanho) m_valor.resize(tamanho);
  char16_t* destino = reinterpret_cast<char16_t*>(m_valor.data());
  const char16_t* origem = item.utf16();
  bool formato = true;
  if (m_formato == kNumerico && !maiusculas) {
    formato = CopiaDigitos(origem, tamanho, destino, m_numero);
  } else if (maiusculas) {
    bool barra = false;
    for (qsizetype i = 0; i < tamanho; ++i) {
      const char16_t c = origem[i];
      destino[i] = c >= u'a' && c <= u'z' ? char16_t(c - 32) : c < 0x80 ? c : QChar(c).toUpper().unicode();
      barra |= c == u'|';
    }
    formato = m_formato != kAlfanumerico || !barra;
  } else {
    bool barra = false;
    for (qsizetype i = 0; i < tamanho; ++i) {
      const char16_t c = origem[i];
      destino[i] = c;
      barra |= c == u'|';
    }
    formato = m_formato != kAlfanumerico || !barra;
  }
  return formato && BaseValeSemFormato();
}

void TCampo::DefineValor(QStringView item, bool maiusculas) {
  m_base = TomaItem(item, maiusculas) ? Base::Vale : Base::NaoVale;
  m_recusados = LeitorLinhas::TemRecusado(item);
}

bool TCampo::TomaEValida(QStringView item, bool maiusculas, const QString& textoRegistro, bool recusadosNaLinha) {
  return TomaEValidaAqui(item, maiusculas, textoRegistro, recusadosNaLinha);
}

bool TCampo::TomaLinha(const std::vector<std::unique_ptr<TCampo>>& campos, const TLinhaStringList& itens,
                       bool recusados, const QString& textoRegistro, TTFlagCampo& rejeitados) {
  for (int i = 0; i < int(campos.size()); ++i) {
    TCampo& campo = *campos[size_t(i)];
    if (campo.TomaEValidaAqui(itens.Item(i), i == 0, textoRegistro, recusados)) continue;
    if (!campo.SeAviso()) return false;
    rejeitados.AdicionaCampo(i);
  }
  return true;
}

Q_ALWAYS_INLINE bool TCampo::TomaEValidaAqui(QStringView item, bool maiusculas, const QString& textoRegistro,
                                             bool recusadosNaLinha) {
  // A value that passes the base rules of a field without rules of its own leaves no finding: the
  // texts of one are put in place only when a rule is to run.
  const bool base = TomaItem(item, maiusculas);
  if (base && m_soBase && !recusadosNaLinha) return ValeSemAchado();
  return ValidaTomado(base, textoRegistro, recusadosNaLinha && LeitorLinhas::TemRecusado(item));
}

bool TCampo::ValidaTomado(bool base, const QString& textoRegistro, bool recusados) {
  m_recusados = recusados;
  if (base && m_soBase && !recusados) return ValeSemAchado();
  m_base = base ? Base::Vale : Base::NaoVale;
  if (!m_textoRegistro.isSharedWith(textoRegistro)) m_textoRegistro = textoRegistro;
  Valida();
  return m_valido;
}

void TCampo::Valida() {
  if (!m_textoCampo.isSharedWith(m_textoCampoPadrao)) m_textoCampo = m_textoCampoPadrao;
  ValorLogDoValor();
  // Most values pass the base rules, which leave nothing behind when they hold: a value that
  // passes them in one pass only runs the field's own rules. Any other runs them all, in order.
  const bool base = m_base == Base::NaoVista ? BaseVale() : m_base == Base::Vale;
  m_base = Base::NaoVista;
  if (!base) {
    ExecutaRegras();
  } else if (m_regras.size() > kRegrasBase) {
    m_comprimento = int(m_valor.size());
    ExecutaRegras(kRegrasBase);
  } else {
    m_comprimento = int(m_valor.size());
    m_valido = true;
  }
  if (m_valido && m_recusados) JulgaRecusados();
}

void TCampo::JulgaRecusados() {
  // After the field's own rules, so that a name keeps its own finding; before the record takes the
  // value, so that no text the database cannot store is ever accepted.
  ValorLogDoValor();
  m_julgaRecusados = true;
  ExecutaRegra(m_regras[kRegraFormato]);
  m_julgaRecusados = false;
}

bool TCampo::BaseVale() const {
  const QChar* c = m_valor.constData();
  const qsizetype tamanho = m_valor.size();
  if (m_atributos.formato == kNumerico) {
    for (qsizetype i = 0; i < tamanho; ++i)
      if (c[i] < u'0' || c[i] > u'9') return false;
  } else if (m_atributos.formato == kAlfanumerico && m_valor.contains(u'|')) {
    return false;
  }
  return BaseValeSemFormato();
}

bool TCampo::ER_TamanhoMaximo() {
  const qsizetype tamanho = m_valor.size();
  m_comprimento = tamanho >= kComprimentoLimite ? m_atributos.tamanho + 1 : int(tamanho);
  return m_comprimento <= m_atributos.tamanho;
}

bool TCampo::ER_Obrigatorio() { return m_atributos.podeVazio || !m_valor.isEmpty(); }

bool TCampo::ER_ConteudoObrigatorio() {
  if (m_atributos.dominio.isEmpty()) return true;
  if (m_valor.isEmpty()) return m_atributos.podeVazio;
  if (m_valor == m_ultimoNoDominio) return true;
  if (!m_atributos.dominio.contains(m_valor, Qt::CaseInsensitive)) return false;
  m_ultimoNoDominio = QString(m_valor.constData(), m_valor.size());
  return true;
}

bool TCampo::ER_Formato() {
  if (m_julgaRecusados) return !RecusaCaractere();
  const qsizetype limite = qMin<qsizetype>(m_comprimento, m_valor.size());
  const QChar* c = m_valor.constData();
  // The rule's text is the catalogue's, which a refused character of an earlier field replaced.
  const auto recusa = [this] {
    SetMensagemRegra(TListaValidadores::MensagemOriginal(Validador::ER_Formato));
    return false;
  };
  switch (m_atributos.formato) {
    case kAlfanumerico:
      for (qsizetype i = 0; i < limite; ++i)
        if (c[i] == u'|') return recusa();
      return true;
    case kNumerico:
      for (qsizetype i = 0; i < limite; ++i) {
        if (c[i] < u'0' || c[i] > u'9') {
          // The record's rules and actions see a field with letters in a number as empty.
          FixaValorLog();
          m_valor.resize(0);
          return recusa();
        }
      }
      return true;
    default:
      return true;
  }
}

bool TCampo::RecusaCaractere() {
  const qsizetype i = std::find_if(m_valor.cbegin(), m_valor.cend(),
                                   [](QChar c) { return LeitorLinhas::Recusado(c.unicode()); }) -
                      m_valor.cbegin();
  if (i == m_valor.size()) return false;
  // Named as the user's editor would show it, where it stands: the value in the log shows it only
  // as a code, or not at all past its first characters.
  SetMensagemRegra(QStringLiteral("Campo contém ") + LeitorLinhas::NomeByte(m_valor[i].unicode()) +
                   QStringLiteral(" na posição %1 do campo, caractere não permitido").arg(i + 1));
  return true;
}

bool TCampo::ER_Preenchimento() {
  return m_atributos.tipo == kVariavel || m_valor.isEmpty() || m_valor.size() >= m_atributos.tamanho;
}

bool TCampo::RN_Tipo_de_Rendimento_valido() {
  const ResultadoSecao r = TipoRendimento();
  return AceitaSecao(r, r.codigo == Mensagens::kTipoNaoPermitidoCodigo);
}

bool TCampo::RN_Tipo_de_Rendimento_Valido_Para_Codigo() {
  const ResultadoSecao r = TipoRendimento();
  return AceitaSecao(r, r.codigo != Mensagens::kTipoNaoPermitidoCodigo);
}

ResultadoSecao TCampo::TipoRendimento() {
  return m_dados->Servicos().ValidaTipoRendimento(m_dados->Remessa, m_dados->Tolv(), m_dados->CodigoReceitaRemessa,
                                                  m_valor);
}

bool TCampo::ER_CPF_CNPJ_Advogado_TamanhoValido() {
  return m_valor.isEmpty() || m_valor.size() == 11 || m_valor.size() == 14;
}

bool TCampo::RN_CPF_AdvogadoValido() {
  uint8_t& tipo = m_dados->TipoAdvogado;
  const qsizetype tamanho = m_valor.size();
  bool valido = m_valor.isEmpty();
  if (!valido) {
    if (tipo == 1)
      valido = TCpf::ValidaCpf(m_valor, false) == 0;
    else if (tamanho == 14)
      valido = true;
    else if (tamanho == 11)
      valido = tipo == 2 || (tipo == 0 && TCpf::ValidaCpf(m_valor, false) == 0);
  }
  if (tamanho == 11 && tipo == 0) tipo = 1;
  m_dados->NiAdvogado = m_valor;
  return valido;
}

bool TCampo::RN_CNPJ_AdvogadoValido() {
  uint8_t& tipo = m_dados->TipoAdvogado;
  const qsizetype tamanho = m_valor.size();
  bool valido = m_valor.isEmpty();
  if (!valido) {
    if (tipo == 2)
      valido = TCnpj::ValidaCnpj(m_valor, false, false) == 0;
    else if (tipo == 1)
      valido = tamanho == 11 || tamanho == 14;
    else if (tipo == 0)
      valido = tamanho == 11 || (tamanho == 14 && TCnpj::ValidaCnpj(m_valor, false, false) == 0);
  }
  if (tipo == 0 && tamanho == 14) tipo = 2;
  return valido;
}

bool TCampo::RN_Nome_AdvogadoValido() {
  const uint8_t tipo = m_dados->TipoAdvogado;
  if (tipo == 0) {
    if (m_valor.isEmpty()) return true;
    SetMensagemRegra(TextoCodigo(Mensagens::kNomeSemTipoAdvogado));
    return false;
  }
  QString nome = m_valor;
  const int codigo = TNomeContribuinte::ValidaNome(nome, tipo == 1 ? 1 : 2, true);
  if (codigo == 0) return true;
  SetMensagemRegra(TextoCodigo(codigo));
  return false;
}

bool TCampo::RN_Tamanho_Nome_advogado() { return m_dados->TipoAdvogado != 1 || m_valor.size() <= 60; }

bool TCampo::ER_NI_Nome_Obrigatorio() {
  const bool semNi = m_dados->NiAdvogado.isEmpty();
  if (semNi && !m_valor.isEmpty()) {
    SetMensagemRegra(QStringLiteral("CPF/CNPJ obrigatório quando o nome do advogado for informado"));
    SetValorLog(QString());
    return false;
  }
  if (!semNi && m_valor.isEmpty()) {
    SetMensagemRegra(QStringLiteral("Nome obrigatório quando CPF/CNPJ do advogado for informado"));
    return false;
  }
  return true;
}

bool TCampo::ER_Data_do_Laudo_indevido() {
  if (m_valor.isEmpty()) return true;
  const TTolvItem* item = m_dados->ItemAtual();
  const QString codigo = item ? item->GetCodigoRetencao().GetCodigo() : QString();
  if (codigo.isEmpty()) return true;
  SetValorLog(m_valor);
  SetArgumentos(codigo);
  return (item->GetCodigoRetencao().GetIsentoMolestia() || m_dados->ExisteRra) && m_dados->TipoDeclarante != 1;
}

bool TCampo::ER_Tipo_BRPDE() {
  m_dados->Remessa.tipoBeneficiario = m_valor == u"1" ? 1 : m_valor == u"2" ? 2 : 0;
  return true;
}

bool TCampo::RN_CPF_CNPJ_remessa_valido() {
  DadosRemessa& remessa = m_dados->Remessa;
  bool valido = m_valor.isEmpty();
  if (!valido) {
    if (remessa.tipoBeneficiario == 1)
      valido = TCpf::ValidaCpf(m_valor, false) == 0;
    else if (remessa.tipoBeneficiario == 2)
      valido = TCnpj::ValidaCnpj(m_valor, false, false) == 0;
  }
  if (valido) {
    if (!m_valor.isEmpty()) remessa.ni = m_valor;
    remessa.tipoNi = remessa.tipoBeneficiario == 1 ? QStringLiteral("F") : QStringLiteral("J");
  }
  return valido;
}

bool TCampo::RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida() {
  return m_dados->Remessa.tipoBeneficiario != 1 || m_valor.isEmpty();
}

bool TCampo::RN_Declarante_PJ_Beneficiario_PJ_Valida() { return m_dados->TipoDeclarante != 1 || m_valor.isEmpty(); }

bool TCampo::RN_Fonte_Pagadora_valida() {
  return m_dados->Remessa.tipoBeneficiario != 2 || m_valor.isEmpty() || m_dados->Servicos().RelacaoExiste(m_valor);
}

bool TCampo::RN_Dependente_Igual_Titular_Plano() { return m_valor.isEmpty() || m_valor != m_dados->UltimoTitular; }

bool TCampo::AnoCalendarioEntre(QStringView primeiro, QStringView segundo) const {
  return m_valor == primeiro || m_valor == segundo;
}

bool TCampo::Tipo2PessoaFisica() const { return m_dados->TipoDeclarante != 1 || m_valor != u"2"; }

bool TCampo::Tipo2SemJustica() const { return m_dados->IndProcesso || m_valor != u"2"; }

bool TCampo::BeneficiarioRraDiferenteDeclarante() const {
  return m_dados->TipoDeclarante != 1 || m_valor != m_dados->NiDeclarante;
}
