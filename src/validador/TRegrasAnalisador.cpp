#include "validador/TRegrasAnalisador.h"

#include <stdexcept>
#include <utility>

using enum TTipoRegistro;

namespace {

// The group each record type starts. DAJUD and QTMESES come only inside an accumulated-income
// group, whose object takes them; the header's kind is what they name.
constexpr std::array<ObjetoPersistencia, kQuantidadeTipos> kObjetos = [] {
  using enum ObjetoPersistencia;
  std::array<ObjetoPersistencia, kQuantidadeTipos> o{};
  o.fill(Beneficiario);
  for (TTipoRegistro t : {RTOLV, RESPO, DECPF, DECPJ, DAJUD, QTMESES}) o[size_t(Ordinal(t))] = Declaracao;
  const std::pair<TTipoRegistro, ObjetoPersistencia> proprios[] = {
      {IDREC, CodigoReceita}, {FCI, Fundo},         {PROC, Processo},         {RRA, Rra},
      {BPFRRA, Rra},          {PSE, PlanoSaude},    {OPSE, Operadora},        {TPSE, Titular},
      {DTPSE, Dependente},    {RPDE, Remessas},     {BRPDE, BeneficiarioRemessa}, {VRPDE, ValorRemessa},
      {INF, Informacao},      {FIMTOLV, Fim}};
  for (const auto& [tipo, objeto] : proprios) o[size_t(Ordinal(tipo))] = objeto;
  return o;
}();

// The upper case of a short identifier packed in one number, a byte a letter after its length;
// 0 when it cannot be a type's name (empty, longer than seven, or not ASCII once upper-cased).
uint64_t Chave(QStringView texto) {
  const qsizetype n = texto.size();
  if (n == 0 || n > 7) return 0;
  uint64_t chave = uint64_t(n);
  for (qsizetype i = 0; i < n; ++i) {
    char16_t c = texto[i].unicode();
    if (c >= u'a' && c <= u'z') c = char16_t(c - 32);
    else if (c >= 0x80) c = texto[i].toUpper().unicode();
    if (c >= 0x80) return 0;
    chave = chave << 8 | c;
  }
  return chave;
}

// The types by the key of their names, in a table of open addressing: every line of a file asks,
// and finds its type at the first or second slot.
class TiposPorChave {
 public:
  TiposPorChave() {
    for (int i = 0; i < kQuantidadeTipos; ++i) {
      const uint64_t chave = Chave(NomeValorTipo(TipoDoOrdinal(i)));
      size_t p = Posicao(chave);
      while (m_chaves[p] != 0) p = (p + 1) % kSlots;
      m_chaves[p] = chave;
      m_tipos[p] = int8_t(i);
    }
  }
  int Tipo(uint64_t chave) const {
    if (chave == 0) return -1;
    for (size_t p = Posicao(chave);; p = (p + 1) % kSlots) {
      if (m_chaves[p] == chave) return m_tipos[p];
      if (m_chaves[p] == 0) return -1;
    }
  }

 private:
  static constexpr size_t kSlots = 128;
  static size_t Posicao(uint64_t chave) { return size_t((chave * 0x9E3779B97F4A7C15u) >> 57); }
  std::array<uint64_t, kSlots> m_chaves{};
  std::array<int8_t, kSlots> m_tipos{};
};

// "TOLV" or "Tolv", compared in place: every line of a file asks.
bool EhTolv(QStringView t) {
  if (t.size() != 4 || t[0] != u'T') return false;
  return (t[1] == u'O' && t[2] == u'L' && t[3] == u'V') || (t[1] == u'o' && t[2] == u'l' && t[3] == u'v');
}

int TipoSemCaixa(QStringView texto) {
  static const TiposPorChave tipos;
  return tipos.Tipo(Chave(texto));
}

}  // namespace

TRegrasAnalisador::TRegrasAnalisador() { Reinicia(); }

QStringView TRegrasAnalisador::NomeTipo(TTipoRegistro tipo) {
  return tipo == RTOLV ? QStringView(u"TOLV") : NomeValorTipo(tipo);
}

int TRegrasAnalisador::TipoDaLinha(QStringView texto) {
  if (EhTolv(texto)) return Ordinal(RTOLV);
  const int tipo = TipoSemCaixa(texto);
  return tipo == Ordinal(RTOLV) ? -1 : tipo;
}

TTipoRegistro TRegrasAnalisador::TipoPorNome(QStringView texto) {
  if (EhTolv(texto)) return RTOLV;
  const int tipo = TipoSemCaixa(texto);
  if (tipo < 0) throw std::invalid_argument("erro ao converter, registro desconhecido");
  return TipoDoOrdinal(tipo);
}

ObjetoPersistencia TRegrasAnalisador::PosicaoPersistencia(TTipoRegistro tipo) { return kObjetos[size_t(Ordinal(tipo))]; }

void TRegrasAnalisador::Reinicia() {
  m_aceito[size_t(Ordinal(RTOLV))] = true;
  for (int t = Ordinal(IDREC); t <= Ordinal(BPFRRA); ++t) m_aceito[size_t(t)] = false;
  for (int t = Ordinal(PSE); t <= Ordinal(FIMTOLV); ++t) m_aceito[size_t(t)] = false;
  m_blocoCabeca = RTOLV;
  m_linhaUnicoPorPai.fill(0);
  m_beneficiarioPFVisto = false;
  m_beneficiariosINF.clear();
  m_ultimoINF.clear();
}

void TRegrasAnalisador::ReiniciaContexto() {
  for (TTipoRegistro t : {RTOLV, PSE, RPDE}) MarcaAceito(t, true);
  for (TTipoRegistro t : {IDREC, FCI, PROC, BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA, OPSE, TPSE,
                          DTPSE, BRPDE, VRPDE, INF, FIMTOLV})
    MarcaAceito(t, false);
}

void TRegrasAnalisador::ReiniciaBlocos() {
  MarcaAceito(RTOLV, true);
  for (TTipoRegistro t : {FCI, PROC, RRA, RPDE, PSE, OPSE}) MarcaAceito(t, false);
}

void TRegrasAnalisador::ReiniciaBeneficiarios() {
  for (TTipoRegistro t : {BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA, BRPDE, DTPSE}) MarcaAceito(t, false);
}

void TRegrasAnalisador::ReiniciaCodigo() {
  for (TTipoRegistro t : {IDREC, BPFDEC, BPJDEC, BPFFCI, BPJFCI, BPFPROC, BPJPROC, BPFRRA, RPDE, BRPDE})
    MarcaAceito(t, false);
}

void TRegrasAnalisador::ReiniciaTitular() {
  MarcaAceito(TPSE, false);
  MarcaAceito(DTPSE, false);
}

void TRegrasAnalisador::ReiniciaUnicos() { m_linhaUnico.fill(0); }

void TRegrasAnalisador::AdicionaBeneficiarioINF(const QString& ni, int64_t linha) {
  m_beneficiariosINF.insert(ni, linha);
  m_ultimoINF = ni;
}
