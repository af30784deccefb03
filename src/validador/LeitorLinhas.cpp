#include "validador/LeitorLinhas.h"

#include <QFile>

#include <cstring>

#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/Cp1252.h"

namespace {
constexpr qsizetype kBloco = 1 << 20;
}

LeitorLinhas::LeitorLinhas() = default;
LeitorLinhas::~LeitorLinhas() = default;

bool LeitorLinhas::Abre(const QString& caminho) {
  Fecha();
  m_arquivo = std::make_unique<QFile>(caminho);
  if (!m_arquivo->open(QIODevice::ReadOnly)) {
    m_erro = m_arquivo->errorString();
    m_arquivo.reset();
    return false;
  }
  m_buffer.resize(kBloco);
  if (m_marcaDeFim && !m_arquivo->isSequential()) {
    const qint64 tamanho = m_arquivo->size();
    char ultimo = 0;
    if (tamanho > 0 && m_arquivo->seek(tamanho - 1) && m_arquivo->getChar(&ultimo) && ultimo == '\x1A')
      m_aLer = tamanho - 1;
    if (!m_arquivo->seek(0)) {
      m_erro = m_arquivo->errorString();
      m_arquivo.reset();
      return false;
    }
  }
  return true;
}

bool LeitorLinhas::AbreProprio(const QString& caminho) {
  Fecha();
  m_arquivo = AberturaSegura::AbreProprio(caminho, &m_erro);
  if (!m_arquivo) return false;
  m_buffer.resize(kBloco);
  return true;
}

void LeitorLinhas::Fecha() {
  m_arquivo.reset();
  m_inicio = m_fim = 0;
  m_fimArquivo = false;
  m_aLer = -1;
  m_crPendente = false;
  m_erro.clear();
}

bool LeitorLinhas::Enche() {
  if (m_fimArquivo || !m_arquivo) return false;
  const qint64 quer = m_aLer < 0 ? m_buffer.size() : qMin<int64_t>(m_buffer.size(), m_aLer);
  const qint64 lidos = quer > 0 ? m_arquivo->read(m_buffer.data(), quer) : 0;
  if (lidos < 0) {
    m_erro = m_arquivo->errorString();
    m_fimArquivo = true;
    return false;
  }
  if (m_aLer > 0) m_aLer -= lidos;
  m_inicio = 0;
  m_fim = lidos;
  if (lidos == 0) m_fimArquivo = true;
  return lidos > 0;
}

bool LeitorLinhas::Fim() {
  if (!m_arquivo) return true;
  for (;;) {
    if (m_inicio < m_fim) {
      if (m_crPendente) {
        m_crPendente = false;
        if (m_buffer[m_inicio] == '\n') {
          ++m_inicio;
          continue;
        }
      }
      return false;
    }
    if (!Enche()) return true;
  }
}

bool LeitorLinhas::Decodifica(const char* bytes, qsizetype tamanho, QString& destino) {
  destino.resize(0);
  return DecodificaAnexa(bytes, tamanho, destino);
}

bool LeitorLinhas::ByteRecusado(uint8_t byte) {
  return byte >= 0x80 ? Cp1252::deByte(byte) == QChar::ReplacementCharacter : Recusado(byte);
}

QString LeitorLinhas::NomeByte(char16_t c) {
  if (c == QChar::ReplacementCharacter) return QStringLiteral("um byte que o Windows-1252 não define");
  static const char* const kSiglas[] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                        "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
                                        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
  QString nome;
  switch (c) {
    case 0x00: nome = QStringLiteral("um caractere nulo"); break;
    case 0x07: nome = QStringLiteral("um sinal sonoro"); break;
    case 0x08: nome = QStringLiteral("um retrocesso"); break;
    case 0x09: nome = QStringLiteral("uma tabulação"); break;
    case 0x0B: nome = QStringLiteral("uma tabulação vertical"); break;
    case 0x0C: nome = QStringLiteral("uma quebra de página"); break;
    case 0x0D: nome = QStringLiteral("um retorno de carro"); break;
    case 0x1A: nome = QStringLiteral("uma marca de fim de arquivo"); break;
    case 0x1B: nome = QStringLiteral("um caractere de escape"); break;
    case 0x7F: nome = QStringLiteral("um caractere de exclusão"); break;
    default: nome = QStringLiteral("um caractere de controle"); break;
  }
  const QString sigla = c < 0x20 ? QString::fromLatin1(kSiglas[c]) : QStringLiteral("DEL");
  return nome + QStringLiteral(" (") + sigla + QStringLiteral(", 0x") +
         QStringLiteral("%1").arg(unsigned(c), 2, 16, QLatin1Char('0')).toUpper() + u')';
}

namespace {

// Decodes bytes that are not all printable ASCII, widened as they are; whether a character is refused.
bool DecodificaResto(const unsigned char* bytes, qsizetype tamanho, char16_t* saida) {
  bool recusados = false;
  for (qsizetype i = 0; i < tamanho; ++i) {
    const unsigned b = bytes[i];
    if (b < 0x80) {
      recusados |= (b < 0x20 && b != u'\t') || b == 0x7F;
    } else {
      const char16_t c = Cp1252::deByte(uint8_t(b)).unicode();
      saida[i] = c;
      recusados |= c == QChar::ReplacementCharacter;
    }
  }
  return recusados;
}

// Four bytes into four 16-bit lanes, the first lowest.
Q_ALWAYS_INLINE uint64_t Espalha(uint32_t quatro) {
  uint64_t v = quatro;
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
  return (v | (v << 8)) & 0x00FF00FF00FF00FFull;
}

}  // namespace

bool LeitorLinhas::DecodificaAnexa(const char* bytes, qsizetype tamanho, QString& destino) {
  const qsizetype antes = destino.size();
  destino.resize(antes + tamanho);
  char16_t* saida = reinterpret_cast<char16_t*>(destino.data()) + antes;
  const auto* origem = reinterpret_cast<const unsigned char*>(bytes);
  // Told here, where each byte is met, so that no one searches a text for a refused one. Printable
  // ASCII, nearly all of a declaration, is widened eight bytes at a time; eight holding anything
  // else (a letter with an accent, a tab, a refused byte) are looked at again one by one. A lane is
  // below 0x20 when taking 0x20 away sets its top bit and it had none; above 0x7E when adding one
  // does, or it had one.
  constexpr uint64_t kUns = 0x0101010101010101ull, kAltos = 0x8080808080808080ull;
  bool recusados = false;
  qsizetype i = 0;
  for (; i + 8 <= tamanho; i += 8) {
    uint64_t x;
    std::memcpy(&x, origem + i, sizeof x);
    const uint64_t baixos = Espalha(uint32_t(x)), altos = Espalha(uint32_t(x >> 32));
    std::memcpy(saida + i, &baixos, sizeof baixos);
    std::memcpy(saida + i + 4, &altos, sizeof altos);
    if ((((x - 0x20 * kUns) & ~x) | (x + kUns) | x) & kAltos) recusados |= DecodificaResto(origem + i, 8, saida + i);
  }
  const qsizetype resto = i;
  for (; i < tamanho; ++i) saida[i] = char16_t(origem[i]);
  return DecodificaResto(origem + resto, tamanho - resto, saida + resto) || recusados;
}

bool LeitorLinhas::Le(QString& linha, int64_t& bytes) { return LeLinha(linha, bytes, true); }

bool LeitorLinhas::Toma(const char* inicio, qsizetype tamanho, QString& linha, int64_t& bytes, bool pula) {
  int64_t posicao = bytes;
  bytes += tamanho;
  if (!m_longa) {
    const qsizetype tomados = qMin(tamanho, m_limite - linha.size());
    m_recusados |= DecodificaAnexa(inicio, tomados, linha);
    if (m_recusaTabulacao && !m_recusados && std::memchr(inicio, '\t', size_t(tomados))) m_recusados = true;
    m_longa = tamanho > tomados;
    if (!m_longa) return true;
    if (!pula) return false;
    inicio += tomados;
    tamanho -= tomados;
    posicao += tomados;
  }
  if (m_julgaAlem && m_recusadoAlem.posicao == 0) {
    const auto* b = reinterpret_cast<const unsigned char*>(inicio);
    for (qsizetype i = 0; i < tamanho; ++i)
      if (ByteRecusado(b[i]) || (m_recusaTabulacao && b[i] == '\t')) {
        m_recusadoAlem = {posicao + i + 1, b[i]};
        break;
      }
  }
  return true;
}

bool LeitorLinhas::LeLinha(QString& linha, int64_t& bytes, bool pula) {
  m_longa = false;
  m_recusados = false;
  m_recusadoAlem = {};
  if (Fim()) return false;
  // A line longer than a block is decoded block by block into the text, never kept twice; past
  // the limit it is only searched for its end.
  linha.resize(0);
  bytes = 0;
  const bool soLf = m_fimDeLinha == FimDeLinha::Lf;
  // Ending only at LF, a CR that ends a block ends the line only when the next block opens with an LF.
  bool crNoFim = false;
  for (;;) {
    const char* inicio = m_buffer.constData() + m_inicio;
    const qsizetype resto = m_fim - m_inicio;
    if (crNoFim) {
      crNoFim = false;
      if (*inicio == '\n') {
        ++m_inicio;
        break;
      }
      if (!Toma("\r", 1, linha, bytes, pula)) return true;
    }
    const char* quebra = static_cast<const char*>(std::memchr(inicio, '\n', size_t(resto)));
    if (!soLf)
      if (const void* cr = std::memchr(inicio, '\r', size_t(quebra ? quebra - inicio : resto)))
        quebra = static_cast<const char*>(cr);
    const qsizetype tamanho = quebra ? quebra - inicio : resto;
    qsizetype texto = tamanho;
    if (soLf && texto > 0 && inicio[texto - 1] == '\r') {
      --texto;
      crNoFim = !quebra;
    }
    if (!Toma(inicio, texto, linha, bytes, pula)) return true;
    if (quebra) {
      m_inicio += tamanho + 1;
      if (*quebra == '\r') {
        if (m_inicio < m_fim) {
          if (m_buffer[m_inicio] == '\n') ++m_inicio;
        } else {
          m_crPendente = true;
        }
      }
      break;
    }
    m_inicio = m_fim;
    if (m_longa && m_aoPular) m_aoPular(resto);
    // At the end of the file a CR left over ends the last line.
    if (!Enche()) return !Erro();
  }
  // One huge line does not keep its room for every later one.
  if (linha.capacity() > 2 * linha.size() + kBloco) linha.squeeze();
  return true;
}

bool LeitorLinhas::LeInicio(const QString& caminho, qsizetype limite, QString& linha, bool& longa, QString& erro) {
  linha.clear();
  longa = false;
  erro.clear();
  if (!QFile::exists(caminho)) return true;
  LeitorLinhas leitor;
  if (!leitor.Abre(caminho)) {
    erro = leitor.TextoErro();
    return false;
  }
  // The line end of a line within the limit falls inside the first block.
  leitor.m_buffer.resize(qMin(kBloco, limite + 2));
  leitor.DefineLimite(limite);
  int64_t bytes = 0;
  if (!leitor.LeLinha(linha, bytes, false)) linha.clear();
  longa = leitor.Longa();
  erro = leitor.TextoErro();
  return erro.isEmpty();
}
