/*
 * Reads, edits and rewrites the envelope kept at the end of a declaration file. Abrir loads it
 * through Carrega, which finds the fixed-width size line at the file's tail, reads back that many
 * bytes and splits each CR LF line into a name, a Base64 flag and a value. SetValor and
 * SetValorB64 check the name and value against kConhecidos and aceita before Define stores them in
 * m_atributos. SalvarEnvelope cuts the old envelope off by m_tamanho and writes the new one in its
 * place. Every call but Abrir answers kHandleInvalido until an Abrir succeeds.
 */
#include "plataforma/integridade/EnvelopeTolv.h"

#include <QFile>

#include "plataforma/sistema/Cp1252.h"

namespace {

// At 29 bytes, this opening plus the 40-byte size line gives the smallest envelope Carrega
// accepts: 69 bytes.
constexpr QByteArrayView kAbertura = "<envelope_tolv versao=\"1\"/>\r\n";
constexpr QByteArrayView kFimLinha = "\"/>\r\n";
constexpr QByteArrayView kInicioTamanho = "<tamanho_envelope valor=\"";
// The size is zero-padded to this width, so the size line is always 40 bytes and can be read from
// a fixed offset before the file's end.
constexpr int kDigitosTamanho = 10;
// The size line: its prefix, ten digits and the line's end.
constexpr qsizetype kLinhaTamanho = 25 + kDigitosTamanho + 5;
// No envelope this module writes comes near it; a bigger claim is a damaged file.
constexpr int64_t kTamanhoMaximo = 1 << 20;

// Define refuses a call whose Base64 flag differs from the attribute's kind, answering the
// attribute's own code.
enum class Tipo { Texto, Base64 };

struct Conhecido {
  const char* nome;
  int codigo;
  Tipo tipo;
};

// The attributes the envelope knows, with the code that refuses a bad value.
constexpr Conhecido kConhecidos[] = {
    {"versao", -100, Tipo::Texto},           {"desenvolvimento", -101, Tipo::Texto},
    {"certificavel", -102, Tipo::Texto},     {"retificadora", -103, Tipo::Texto},
    {"sistema", -104, Tipo::Texto},          {"formulario", -105, Tipo::Texto},
    {"exercicio_zuq", -106, Tipo::Texto},    {"exercicio_arquivo", -107, Tipo::Texto},
    {"comp_periodo", -108, Tipo::Texto},     {"competencia_periodo", -108, Tipo::Texto},
    {"comp_ano", -109, Tipo::Texto},         {"competencia_ano", -109, Tipo::Texto},
    {"nome", -110, Tipo::Texto},             {"nome_label", -111, Tipo::Texto},
    {"ni", -112, Tipo::Texto},               {"ni_tipo", -113, Tipo::Texto},
    {"area_reservada", -114, Tipo::Base64},  {"versao_zuq", -115, Tipo::Texto},
    {"uf", -116, Tipo::Texto},               {"hash_arquivo", -117, Tipo::Base64},
    {"assinatura", -118, Tipo::Base64},      {"assinatura_bytes", -119, Tipo::Texto},
    {"controle_bvd", -120, Tipo::Texto},
};

// A linear search by exact name; the comp_ and competencia_ spellings are separate entries sharing
// one code.
const Conhecido* conhecido(const QString& nome) {
  for (const Conhecido& c : kConhecidos)
    if (nome == QLatin1String(c.nome)) return &c;
  return nullptr;
}

bool digitos(const QByteArray& v, qsizetype minimo, qsizetype maximo) {
  if (v.size() < minimo || v.size() > maximo) return false;
  for (char c : v)
    if (c < '0' || c > '9') return false;
  return true;
}

bool zeroOuUm(const QByteArray& v) { return v == "0" || v == "1"; }

// Whether the attribute takes the value.
bool aceita(const QString& nome, const QByteArray& v) {
  if (nome == u"retificadora" || nome == u"certificavel" || nome == u"desenvolvimento") return zeroOuUm(v);
  if (nome == u"exercicio_zuq" || nome == u"exercicio_arquivo") return digitos(v, 4, 4);
  if (nome == u"formulario" || nome == u"versao_zuq" || nome == u"versao" || nome == u"assinatura_bytes")
    return digitos(v, 1, 10);
  // Reached only for known names, where just the four comp_ and competencia_ period and year names
  // start this way.
  if (nome.startsWith(u"comp")) return digitos(v, 1, 4);
  if (nome == u"uf") return v.size() == 2 && v[0] >= 'A' && v[0] <= 'Z' && v[1] >= 'A' && v[1] <= 'Z';
  if (nome == u"ni_tipo") return v == "cpf" || v == "cnpj";
  if (nome == u"ni") return digitos(v, 11, 11) || digitos(v, 14, 14);
  if (nome == u"controle_bvd") return digitos(v, 10, 10);
  // Lengths of the raw bytes, before Base64: 250 for area_reservada, 16 for hash_arquivo.
  if (nome == u"area_reservada") return v.size() == 250;
  if (nome == u"hash_arquivo") return v.size() == 16;
  // Here sistema, nome, nome_label and assinatura only need a non-empty value.
  return !v.isEmpty();
}

// Base64 lines carry kMarcaBase64 after the name, which is how Carrega tells the kinds apart;
// linha("uf", false, "SP") gives <uf valor="SP"/> with CR LF.
QByteArray linha(const QString& nome, bool base64, const QByteArray& valor) {
  QByteArray r = '<' + nome.toLatin1() + (base64 ? " id valor=\"" : " valor=\"");
  r += base64 ? valor.toBase64() : valor;
  r += kFimLinha;
  return r;
}

// A size of 850 becomes "0000000850".
QByteArray linhaTamanho(int64_t tamanho) {
  return kInicioTamanho.toByteArray() + QByteArray::number(qlonglong(tamanho)).rightJustified(kDigitosTamanho, '0') +
         kFimLinha.toByteArray();
}

}  // namespace

// For <uf valor="SP"/> the first quote is at 10 and the line is 16 long, so 2 bytes from 11 give
// SP.
QByteArray EnvelopeTolv::ValorDaLinha(QByteArrayView linha) {
  while (linha.endsWith('\n') || linha.endsWith('\r')) linha.chop(1);
  const qsizetype aspas = linha.indexOf('"');
  // The last test catches a line whose first quote is the closing one, such as <x"/>.
  if (aspas < 0 || !linha.endsWith("\"/>") || linha.size() - 3 < aspas + 1) return {};
  return linha.sliced(aspas + 1, linha.size() - 3 - aspas - 1).toByteArray();
}

// State is reset first, so a failed open never keeps attributes or a size from an earlier file.
int EnvelopeTolv::Abrir(int modo, const QString& caminho) {
  m_caminho.clear();
  m_atributos.clear();
  m_tamanho = 0;
  if (modo != 1) return kHandleInvalido;
  if (!QFile::exists(caminho)) return kArquivoInexistente;
  m_caminho = caminho;
  const int r = Carrega();
  // Clearing the path on failure leaves Aberto false.
  if (r != kOk) m_caminho.clear();
  return r;
}

int EnvelopeTolv::Carrega() {
  QFile f(m_caminho);
  if (!f.open(QIODevice::ReadOnly)) return kArquivoInexistente;
  const int64_t tamanhoArquivo = f.size();
  // A file shorter than a size line carries no envelope: kOk with m_tamanho 0, and SalvarEnvelope
  // will append.
  if (tamanhoArquivo < kLinhaTamanho) return kOk;
  if (!f.seek(tamanhoArquivo - kLinhaTamanho)) return kArquivoInexistente;
  const QByteArray fim = f.read(kLinhaTamanho);
  // A tail that is not a size line means no envelope, not damage.
  if (!fim.startsWith(kInicioTamanho) || !fim.endsWith(kFimLinha)) return kOk;  // no envelope
  const QByteArray numero = fim.mid(kInicioTamanho.size(), kDigitosTamanho);
  if (!digitos(numero, kDigitosTamanho, kDigitosTamanho)) return kEnvelopeDanificado;
  const int64_t tamanho = numero.toLongLong();
  // The claimed size must cover at least the opening and size lines, fit inside the file and stay
  // under 1 MiB.
  if (tamanho < kAbertura.size() + kLinhaTamanho || tamanho > tamanhoArquivo || tamanho > kTamanhoMaximo)
    return kEnvelopeDanificado;
  if (!f.seek(tamanhoArquivo - tamanho)) return kArquivoInexistente;
  const QByteArray envelope = f.read(tamanho);
  if (envelope.size() != tamanho || !envelope.startsWith(kAbertura)) return kEnvelopeDanificado;

  std::vector<Atributo> atributos;
  qsizetype inicio = kAbertura.size();
  // Attribute lines end where the size line begins.
  const qsizetype fimAtributos = envelope.size() - kLinhaTamanho;
  while (inicio < fimAtributos) {
    const qsizetype quebra = envelope.indexOf("\r\n", inicio);
    // A line that runs into the size line means the claimed size is wrong.
    if (quebra < 0 || quebra + 2 > fimAtributos) return kEnvelopeDanificado;
    const QByteArray l = envelope.mid(inicio, quebra + 2 - inicio);
    inicio = quebra + 2;
    const qsizetype espaco = l.indexOf(' ');
    // espaco below 2 would leave an empty name.
    if (!l.startsWith('<') || espaco < 2 || !l.endsWith(kFimLinha)) return kXmlMalFormatado;
    Atributo a;
    a.nome = QString::fromLatin1(l.mid(1, espaco - 1));
    a.base64 = l.mid(espaco + 1).startsWith(kMarcaBase64);
    const QByteArray valor = ValorDaLinha(l);
    if (a.base64) {
      // Any invalid Base64 fails the whole load, not only this attribute.
      const auto decodificado = QByteArray::fromBase64Encoding(valor, QByteArray::AbortOnBase64DecodingErrors);
      if (!decodificado) return kEnvelopeDanificado;
      a.valor = decodificado.decoded;
    } else {
      a.valor = valor;
    }
    atributos.push_back(std::move(a));
  }
  // Attributes are kept only after every line parsed, so a failure leaves none.
  m_atributos = std::move(atributos);
  m_tamanho = tamanho;
  return kOk;
}

// m_tamanho stays, so SalvarEnvelope still removes the envelope already in the file.
int EnvelopeTolv::Limpar() {
  if (!Aberto()) return kHandleInvalido;
  m_atributos.clear();
  return kOk;
}

int EnvelopeTolv::Define(const QString& atributo, bool base64, const QByteArray& valor) {
  if (!Aberto()) return kHandleInvalido;
  const Conhecido* c = conhecido(atributo);
  if (!c) return kAtributoNaoEncontrado;
  if ((c->tipo == Tipo::Base64) != base64 || !aceita(atributo, valor)) return c->codigo;
  // Replacing in place keeps the order in which attributes were first set, which SalvarEnvelope
  // writes.
  for (Atributo& a : m_atributos)
    if (a.nome == atributo) {
      a.base64 = base64;
      a.valor = valor;
      return kOk;
    }
  m_atributos.push_back({atributo, base64, valor});
  return kOk;
}

// A bad character is reported with the attribute's code before its name is checked, or
// kAtributoNaoEncontrado when unknown.
int EnvelopeTolv::SetValor(const QString& atributo, const QString& valor) {
  // A value must stay on its line and in the file's code page.
  for (QChar c : valor)
    if (c == u'\r' || c == u'\n' || !Cp1252::representavel(c)) {
      const Conhecido* k = conhecido(atributo);
      return k ? k->codigo : kAtributoNaoEncontrado;
    }
  return Define(atributo, false, Cp1252::codifica(valor));
}

// The raw bytes are stored; Base64 encoding happens only when the line is written.
int EnvelopeTolv::SetValorB64(const QString& atributo, const QByteArray& dados) {
  return Define(atributo, true, dados);
}

int EnvelopeTolv::SalvarEnvelope() {
  if (!Aberto()) return kHandleInvalido;
  QByteArray envelope = kAbertura.toByteArray();
  for (const Atributo& a : m_atributos) envelope += linha(a.nome, a.base64, a.valor);
  // The size counts its own line: opening 29, one 18-byte uf line and 40 give 87, written as
  // 0000000087.
  envelope += linhaTamanho(envelope.size() + kLinhaTamanho);
  // Checked before the file is opened, so an oversized envelope leaves the file as it was.
  if (envelope.size() > kTamanhoMaximo) return kBufferInsuficiente;

  QFile f(m_caminho);
  if (!f.open(QIODevice::ReadWrite)) return kArquivoInexistente;
  // With no envelope m_tamanho is 0 and the new one is appended at the end.
  const int64_t base = f.size() - m_tamanho;
  // The old envelope goes, the records before it stay as they are.
  if (!f.resize(base) || !f.seek(base) || f.write(envelope) != envelope.size() || !f.flush()) return kErroGravacao;
  f.close();
  // Errors that show only when the file is closed are caught here.
  if (f.error() != QFileDevice::NoError) return kErroGravacao;
  m_tamanho = envelope.size();
  return kOk;
}

// Only text attributes match, so a Base64 attribute of that name gives nullopt.
std::optional<QString> EnvelopeTolv::Valor(const QString& atributo) const {
  for (const Atributo& a : m_atributos)
    if (a.nome == atributo && !a.base64) return Cp1252::decodifica(a.valor);
  return std::nullopt;
}

std::optional<QByteArray> EnvelopeTolv::ValorB64(const QString& atributo) const {
  for (const Atributo& a : m_atributos)
    if (a.nome == atributo && a.base64) return a.valor;
  return std::nullopt;
}

QString EnvelopeTolv::MensagemErro(int codigo) {
  switch (codigo) {
    case kEnvelopeInexistente: return QStringLiteral("Envelope inexistente");
    case kHandleInvalido: return QStringLiteral("Handle Inválido");
    case kArquivoInexistente: return QStringLiteral("Arquivo Inexistente");
    case kErroGravacao: return QStringLiteral("Erro ao gravar no arquivo");
    case kBufferInsuficiente: return QStringLiteral("Buffer insuficiente");
    case kXmlMalFormatado: return QStringLiteral("XML mal formatado");
    case kEnvelopeDanificado: return QStringLiteral("Envelope danificado");
    case kAtributoNaoEncontrado: return QStringLiteral("Atributo não encontrado");
    case kVersaoNaoEncontrada: return QStringLiteral("Versão não encontrada");
    default: break;
  }
  static const char* const kNomes[] = {"versao",       "desenvolvimento", "certificavel",  "retificadora",
                                       "sistema",      "formulario",      "exercicio_zuq", "exercicio_arquivo",
                                       "comp_periodo", "comp_ano",        "nome",          "nome_label",
                                       "ni",           "ni_tipo",         "area_reservada", "versao_zuq",
                                       "uf",           "hash_arquivo",    "assinatura",    "assinatura_bytes",
                                       "controle_bvd"};
  // The index is -100 minus the code: -117 gives 17, hash_arquivo; the shared codes -108 and -109
  // name the comp_ spellings.
  if (codigo <= -100 && codigo >= -120)
    return QStringLiteral("Atributo \u201C%1\u201D inválido").arg(QLatin1String(kNomes[-100 - codigo]));
  // Empty for kOk and any other value.
  return {};
}
