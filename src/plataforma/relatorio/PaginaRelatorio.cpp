/*
 * Holds one finished page as a flat list of drawing items in report units, and turns it into bytes
 * and back. Adders append texts, lines, rectangles, images and origin marks. Texts and images name
 * a font or image by its index in the shared RecursosRelatorio, and le checks each index against
 * that object's counts. retira and acrescenta move a tail of items onto another page, shifting its
 * origin marks. grava writes a marker, the sheet size, the item count, fixed records with their
 * UTF-16 texts, and a CRC32 of everything before it; le refuses any bytes that do not match
 * exactly and returns an empty page.
 */
#include "plataforma/relatorio/PaginaRelatorio.h"

#include <zlib.h>

#include <cstring>
#include <iterator>
#include <type_traits>

#include "plataforma/relatorio/RecursosRelatorio.h"

namespace relatorio {

namespace {

// These are the first four bytes of every saved page; le refuses bytes that do not start with
// them.
constexpr char kMarca[4] = {'T', 'P', 'G', '1'};

// Writes into bytes already sized for everything written.
class Escrita {
 public:
  explicit Escrita(char* destino) : m_p(destino) {}
  template <typename T>
  void valor(T v) {
    static_assert(std::is_trivially_copyable_v<T>);
    std::memcpy(m_p, &v, sizeof v);
    m_p += sizeof v;
  }
  // Writes a count of UTF-16 units and then the units, with no terminator: "abc" takes 4 + 6 = 10
  // bytes.
  void texto(const QString& s) {
    valor(qint32(s.size()));
    const size_t n = size_t(s.size()) * sizeof(char16_t);
    // constData, not utf16: a text cut from another would be copied to end it with a null.
    std::memcpy(m_p, s.constData(), n);
    m_p += n;
  }

 private:
  char* m_p;
};

// Reads what Escrita wrote; any read past the end marks the whole reading as failed.
class Leitura {
 public:
  Leitura(const char* dados, qsizetype tamanho) : m_p(dados), m_fim(dados + tamanho) {}
  template <typename T>
  T valor() {
    T v{};
    // A short read returns a zeroed value and jumps to the end, so every later read fails too and
    // the caller checks falhou only once.
    if (m_fim - m_p < qsizetype(sizeof v)) {
      m_falhou = true;
      m_p = m_fim;
      return v;
    }
    std::memcpy(&v, m_p, sizeof v);
    m_p += sizeof v;
    return v;
  }
  QString texto() {
    const qint32 n = valor<qint32>();
    // Negative counts and counts beyond the remaining units fail: with 5 bytes left, n = 3 needs 6
    // bytes and fails.
    if (n < 0 || (m_fim - m_p) / qsizetype(sizeof(char16_t)) < n) {
      m_falhou = true;
      m_p = m_fim;
      return {};
    }
    QString s(n, Qt::Uninitialized);
    std::memcpy(s.data(), m_p, size_t(n) * sizeof(char16_t));
    m_p += qsizetype(n) * qsizetype(sizeof(char16_t));
    return s;
  }
  bool falhou() const { return m_falhou; }
  bool noFim() const { return m_p == m_fim; }

 private:
  const char* m_p;
  const char* m_fim;
  bool m_falhou = false;
};

quint32 crc(const char* dados, qsizetype tamanho) {
  // Computes zlib's CRC-32 from its initial value; the length is cast to uInt.
  return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(dados), uInt(tamanho)));
}

}  // namespace

PaginaRelatorio::PaginaRelatorio(std::shared_ptr<const RecursosRelatorio> recursos, const QSizeF& folha)
    : m_recursos(std::move(recursos)), m_folha(folha) {}

void PaginaRelatorio::adicionaTexto(const QRectF& caixa, const QString& texto, int fonte, int bandeiras, QRgb cor) {
  ItemPagina& item = m_itens.emplace_back();
  item.tipo = ItemPagina::Tipo::Texto;
  item.area = caixa;
  item.texto = texto;
  item.recurso = fonte;
  item.bandeiras = bandeiras;
  item.cor = cor;
}

void PaginaRelatorio::adicionaLinha(const QPointF& de, const QPointF& ate, QRgb cor, qreal espessura) {
  ItemPagina& item = m_itens.emplace_back();
  item.tipo = ItemPagina::Tipo::Linha;
  item.area = QRectF(de, ate);
  item.cor = cor;
  item.espessura = espessura;
}

void PaginaRelatorio::adicionaRetangulo(const QRectF& area, const QColor& fundo, bool moldura, QRgb cor,
                                        qreal espessura) {
  ItemPagina& item = m_itens.emplace_back();
  item.tipo = ItemPagina::Tipo::Retangulo;
  item.area = area;
  // An invalid colour means no fill: preenche stays false and the stored fundo is 0.
  item.preenche = fundo.isValid();
  item.fundo = fundo.isValid() ? fundo.rgba() : 0;
  item.moldura = moldura;
  item.cor = cor;
  item.espessura = espessura;
}

void PaginaRelatorio::adicionaImagem(const QRectF& area, int imagem) {
  ItemPagina& item = m_itens.emplace_back();
  item.tipo = ItemPagina::Tipo::Imagem;
  item.area = area;
  item.recurso = imagem;
}

void PaginaRelatorio::defineOrigem(const QPointF& origem) {
  ItemPagina& item = m_itens.emplace_back();
  item.tipo = ItemPagina::Tipo::Origem;
  // Only the point is used: DesenhaPagina draws the items after this mark shifted by it.
  item.area = QRectF(origem, QSizeF());
}

std::vector<ItemPagina> PaginaRelatorio::retira(size_t desde) {
  // A start at or past the end takes nothing and leaves the page as it is.
  if (desde >= m_itens.size()) return {};
  std::vector<ItemPagina> itens(std::make_move_iterator(m_itens.begin() + qsizetype(desde)),
                                std::make_move_iterator(m_itens.end()));
  // Drops the moved-from tail, so the page now ends at desde.
  m_itens.resize(desde);
  return itens;
}

void PaginaRelatorio::acrescenta(std::vector<ItemPagina> itens, qreal dy) {
  // Every item stands from its band's origin: moving the origins moves the bands.
  for (ItemPagina& item : itens) {
    // Items placed before the first origin mark are not shifted.
    if (item.tipo == ItemPagina::Tipo::Origem) item.area.translate(0, dy);
    m_itens.push_back(std::move(item));
  }
}

QByteArray PaginaRelatorio::grava() const {
  // The fixed record is the type and flag bytes (2), then recurso, bandeiras, cor and fundo (4
  // each), then espessura and the four area values (8 each as qreal), then the text length (4): 62
  // bytes in all.
  constexpr qsizetype kItem = 2 + 4 * 4 + 5 * 8 + 4;
  // The header and trailer are the marker (4), sheet width and height (16), item count (4) and CRC
  // (4), 28 bytes; one item with the text abc makes 28 + 62 + 6 = 96.
  qsizetype tamanho = qsizetype(sizeof kMarca) + 2 * 8 + 4 + qsizetype(sizeof(quint32));
  for (const ItemPagina& item : m_itens) tamanho += kItem + item.texto.size() * qsizetype(sizeof(char16_t));
  // The buffer is left uninitialized because tamanho counts every byte written below, so all of
  // them get filled.
  QByteArray bytes(tamanho, Qt::Uninitialized);
  std::memcpy(bytes.data(), kMarca, sizeof kMarca);
  Escrita e(bytes.data() + sizeof kMarca);
  e.valor(m_folha.width());
  e.valor(m_folha.height());
  e.valor(quint32(m_itens.size()));
  for (const ItemPagina& item : m_itens) {
    e.valor(quint8(item.tipo));
    // preenche goes in bit 0 and moldura in bit 1; le rejects any other bit.
    e.valor(quint8((item.preenche ? 1 : 0) | (item.moldura ? 2 : 0)));
    e.valor(item.recurso);
    e.valor(item.bandeiras);
    e.valor(item.cor);
    e.valor(item.fundo);
    e.valor(item.espessura);
    e.valor(item.area.x());
    e.valor(item.area.y());
    e.valor(item.area.width());
    e.valor(item.area.height());
    e.texto(item.texto);
  }
  // The CRC covers the marker and everything after it up to the last text, and fills the last four
  // bytes.
  e.valor(crc(bytes.constData(), tamanho - qsizetype(sizeof(quint32))));
  return bytes;
}

PaginaRelatorio PaginaRelatorio::le(const QByteArray& bytes, std::shared_ptr<const RecursosRelatorio> recursos) {
  constexpr qsizetype kCrc = sizeof(quint32);
  // Without resources the indices cannot be checked, so no page is read.
  if (!recursos || bytes.size() < qsizetype(sizeof kMarca) + kCrc ||
      std::memcmp(bytes.constData(), kMarca, sizeof kMarca) != 0)
    return {};
  const qsizetype corpo = bytes.size() - kCrc;
  quint32 gravado;
  // The trailer is copied out because it may sit at any alignment.
  std::memcpy(&gravado, bytes.constData() + corpo, sizeof gravado);
  if (gravado != crc(bytes.constData(), corpo)) return {};

  Leitura l(bytes.constData() + sizeof kMarca, corpo - qsizetype(sizeof kMarca));
  const qreal largura = l.valor<qreal>();
  const qreal altura = l.valor<qreal>();
  const quint32 quantidade = l.valor<quint32>();
  PaginaRelatorio pagina(recursos, QSizeF(largura, altura));
  // Each item takes at least its fixed part: a count beyond the bytes is damage.
  constexpr qsizetype kMinimoItem = 2 + 4 * 4 + 5 * 8 + 4;
  // Every record takes at least 62 bytes, so a body of 150 bytes holds at most 2 items. A larger
  // count is refused before any room is reserved for it.
  if (l.falhou() || qsizetype(quantidade) > corpo / kMinimoItem) return {};
  pagina.m_itens.reserve(quantidade);
  for (quint32 i = 0; i < quantidade && !l.falhou(); ++i) {
    ItemPagina& item = pagina.m_itens.emplace_back();
    const quint8 tipo = l.valor<quint8>();
    const quint8 marcas = l.valor<quint8>();
    item.recurso = l.valor<qint32>();
    item.bandeiras = l.valor<qint32>();
    item.cor = l.valor<QRgb>();
    item.fundo = l.valor<QRgb>();
    item.espessura = l.valor<qreal>();
    const qreal x = l.valor<qreal>(), y = l.valor<qreal>(), w = l.valor<qreal>(), h = l.valor<qreal>();
    item.area = QRectF(x, y, w, h);
    item.texto = l.texto();
    // Checked only after the whole record is read: a type past Origem, or any flag above bits 0
    // and 1, rejects the page.
    if (tipo > quint8(ItemPagina::Tipo::Origem) || marcas > 3) return {};
    item.tipo = ItemPagina::Tipo(tipo);
    item.preenche = marcas & 1;
    item.moldura = marcas & 2;
    // A text or image whose index lies outside the resources' fonts or images rejects the page, so
    // drawing can index them directly.
    if (item.tipo == ItemPagina::Tipo::Texto && (item.recurso < 0 || item.recurso >= recursos->quantidadeFontes()))
      return {};
    if (item.tipo == ItemPagina::Tipo::Imagem && (item.recurso < 0 || item.recurso >= recursos->quantidadeImagens()))
      return {};
  }
  // Bytes left over before the CRC also reject the page: the item count must account for the whole
  // body.
  if (l.falhou() || !l.noFim()) return {};
  return pagina;
}

}  // namespace relatorio
