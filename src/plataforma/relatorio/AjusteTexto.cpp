#include "plataforma/relatorio/AjusteTexto.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <bitset>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "plataforma/relatorio/Banda.h"
#include "plataforma/relatorio/FonteRelatorio.h"

namespace relatorio {

namespace {

constexpr qreal kSemLimite = std::numeric_limits<int>::max() / 4.0;
constexpr int kTopoEsquerda = int(Qt::AlignLeft | Qt::AlignTop);

// Laid out, a line of the common characters is never wider than their advances added by more
// than a rounding (kerning only brings some pairs closer).
constexpr qreal kFolgaAvancos = 2;

constexpr int kSimbolos = 13;  // "0123456789.,-"

int Simbolo(QChar c) {
  const char16_t u = c.unicode();
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u == u'.') return 10;
  if (u == u',') return 11;
  if (u == u'-') return 12;
  return -1;
}

QString TextoDe(int simbolo) { return QString(QLatin1StringView("0123456789.,-").at(simbolo)); }

qreal Mede(const QFont& fonte, const QString& texto) {
  return QFontMetricsF(fonte, &DispositivoMedida())
      .boundingRect(QRectF(0, 0, kSemLimite, kSemLimite), kTopoEsquerda, texto)
      .width();
}

// An amount's characters in one font. The layout places a character at the advance of the one
// before it (kerned by the pair) and gives the last one its whole box: a text's width is the sum
// of what each character adds before its neighbour, plus the last one's own width, as exact as a
// measure of the whole text and many times cheaper.
struct MedidasQuantia {
  std::array<qreal, kSimbolos> sozinho{};
  std::array<std::array<qreal, kSimbolos>, kSimbolos> antes{};

  explicit MedidasQuantia(const QFont& fonte) {
    for (int b = 0; b < kSimbolos; ++b) sozinho[size_t(b)] = Mede(fonte, TextoDe(b));
    for (int a = 0; a < kSimbolos; ++a)
      for (int b = 0; b < kSimbolos; ++b)
        antes[size_t(a)][size_t(b)] = Mede(fonte, TextoDe(a) + TextoDe(b)) - sozinho[size_t(b)];
  }
  // Only for a text of which EhQuantia holds.
  qreal largura(QStringView texto) const {
    if (texto.isEmpty()) return 0;
    qreal soma = 0;
    int anterior = Simbolo(texto.front());
    for (qsizetype i = 1; i < texto.size(); ++i) {
      const int atual = Simbolo(texto[i]);
      soma += antes[size_t(anterior)][size_t(atual)];
      anterior = atual;
    }
    return soma + sozinho[size_t(anterior)];
  }
};

// The advances of the characters up to U+00FF in one font, kept for the few fonts a report uses:
// a text that surely fits its box is not laid out to be measured.
struct Tabela {
  QFont fonte;
  std::array<qreal, 256> avancos;
  // The printable characters the font itself draws: a line of them is as tall as any other.
  std::bitset<256> proprios;
  // The height of one line, by the text flags it was measured with.
  std::vector<std::pair<int, qreal>> alturas;
  // Texts measured, while they last: a report's captions and titles are a few hundred; a report
  // of endless different names starts over.
  QHash<QString, qreal> larguras;
  // An amount's characters, measured on first use.
  std::unique_ptr<MedidasQuantia> quantia;
};

constexpr qsizetype kLargurasGuardadas = 4096;
// Fonts kept: the reports' few, each in the half-point sizes a text or an amount shrinks through.
constexpr size_t kTabelasGuardadas = 32;

Tabela& TabelaDe(const QFont& fonte) {
  thread_local std::vector<Tabela> tabelas;
  // Asked for the same font many times in a row: the one found last is looked at first.
  thread_local size_t ultima = 0;
  if (ultima < tabelas.size() && tabelas[ultima].fonte == fonte) return tabelas[ultima];
  // A copy of a kept font is found without comparing every font's description.
  auto tabela = std::find_if(tabelas.begin(), tabelas.end(), [&](const Tabela& t) { return t.fonte.isCopyOf(fonte); });
  if (tabela == tabelas.end())
    tabela = std::find_if(tabelas.begin(), tabelas.end(), [&](const Tabela& t) { return t.fonte == fonte; });
  if (tabela != tabelas.end()) {
    ultima = size_t(tabela - tabelas.begin());
    return *tabela;
  }
  if (tabelas.size() >= kTabelasGuardadas) tabelas.clear();
  ultima = tabelas.size();
  Tabela nova{fonte, {}, {}, {}, {}, {}};
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  // The font Latin text is drawn in, without the ones that stand in for a character it lacks.
  const QRawFont propria = QRawFont::fromFont(fonte, QFontDatabase::Latin);
  for (size_t c = 0; c < nova.avancos.size(); ++c) {
    const QChar letra{char16_t(c)};
    nova.avancos[c] = metricas.horizontalAdvance(letra);
    nova.proprios[c] = ((c >= 0x20 && c < 0x7F) || c >= 0xA0) && c != 0xAD && propria.supportsCharacter(letra);
  }
  tabelas.push_back(std::move(nova));
  return tabelas.back();
}

std::optional<qreal> SomaAvancos(const QFont& fonte, const QString& texto) {
  const Tabela& tabela = TabelaDe(fonte);
  qreal soma = 0;
  for (const QChar c : texto) {
    if (c.unicode() >= tabela.avancos.size()) return std::nullopt;
    soma += tabela.avancos[c.unicode()];
  }
  return soma;
}

}  // namespace

qreal LarguraTexto(const QFont& fonte, const QString& texto) {
  QHash<QString, qreal>& larguras = TabelaDe(fonte).larguras;
  if (const auto achada = larguras.constFind(texto); achada != larguras.cend()) return *achada;
  if (larguras.size() >= kLargurasGuardadas) larguras.clear();
  const qreal largura = Mede(fonte, texto);
  larguras.insert(texto, largura);
  return largura;
}

bool EhQuantia(QStringView texto) {
  if (texto.isEmpty()) return false;
  for (QChar c : texto)
    if (Simbolo(c) < 0) return false;
  return true;
}

qreal LarguraDaQuantia(const QFont& fonte, QStringView quantia) {
  Tabela& tabela = TabelaDe(fonte);
  if (!tabela.quantia) tabela.quantia = std::make_unique<MedidasQuantia>(fonte);
  return tabela.quantia->largura(quantia);
}

bool CabeNumaLinha(const QFont& fonte, const QString& texto, qreal largura) {
  if (const auto soma = SomaAvancos(fonte, texto); soma && *soma + kFolgaAvancos <= largura) return true;
  return LarguraTexto(fonte, texto) <= largura;
}

namespace {

// The largest of the sizes a text steps through that fits: its own, then by half points down to
// `minimo`, then on down to `piso`; the last one when none does.
template <typename Cabe>
QFont Encolhe(QFont fonte, qreal minimo, qreal piso, const Cabe& cabe) {
  while (fonte.pointSizeF() > piso && !cabe(fonte))
    fonte.setPointSizeF(std::max(fonte.pointSizeF() > minimo ? minimo : piso, fonte.pointSizeF() - 0.5));
  return fonte;
}

}  // namespace

QFont FonteQueCabe(QFont fonte, const QString& texto, qreal largura, qreal minimo) {
  return Encolhe(std::move(fonte), minimo, minimo,
                 [&](const QFont& f) { return CabeNumaLinha(f, texto, largura); });
}

QFont FonteDaQuantia(QFont fonte, QStringView quantia, qreal largura, qreal minimo) {
  return Encolhe(std::move(fonte), minimo, std::min(minimo, kMenorQuantia),
                 [&](const QFont& f) { return LarguraDaQuantia(f, quantia) <= largura; });
}

bool NumaLinha(const QFont& fonte, const QString& texto, qreal largura) {
  if (texto.isEmpty()) return false;
  const Tabela& tabela = TabelaDe(fonte);
  qreal soma = kFolgaAvancos;
  for (const QChar c : texto) {
    if (c.unicode() >= tabela.avancos.size() || !tabela.proprios[c.unicode()]) return false;
    soma += tabela.avancos[c.unicode()];
  }
  return soma <= largura;
}

qreal AlturaDeUmaLinha(const QFont& fonte, int bandeiras) {
  Tabela& tabela = TabelaDe(fonte);
  for (const auto& [medidas, altura] : tabela.alturas)
    if (medidas == bandeiras) return altura;
  const qreal altura = QFontMetricsF(fonte, &DispositivoMedida())
                           .boundingRect(QRectF(0, 0, kSemLimite, kSemLimite), bandeiras, QStringLiteral("X"))
                           .height();
  tabela.alturas.emplace_back(bandeiras, altura);
  return altura;
}

TextoQuebrado QuebraTexto(const QFont& fonte, const QString& texto, qreal largura) {
  const QFontMetricsF metricas(fonte, &DispositivoMedida());
  const QRectF palavras =
      metricas.boundingRect(QRectF(0, 0, largura, kSemLimite), kTopoEsquerda | Qt::TextWordWrap, texto);
  if (palavras.width() <= largura) return {palavras.height(), false};
  // A word longer than a line runs out of the box unless it breaks too.
  const QRectF letras =
      metricas.boundingRect(QRectF(0, 0, largura, kSemLimite), kTopoEsquerda | Qt::TextWrapAnywhere, texto);
  return {letras.height(), true};
}

QStringList LinhasQuebradas(const QFont& fonte, const QString& texto, qreal largura, bool quebraPalavra,
                            std::vector<qsizetype>* paragrafos) {
  // Laid out as a page draws a wrapped text: a carriage return is a blank, a line feed breaks.
  QString corrido = texto;
  corrido.replace(u'\r', u' ');
  corrido.replace(u'\n', QChar::LineSeparator);
  QTextLayout leiaute(corrido, fonte, &DispositivoMedida());
  QTextOption opcao(Qt::AlignLeft);
  opcao.setWrapMode(quebraPalavra ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
  leiaute.setTextOption(opcao);
  QStringList linhas;
  if (paragrafos) paragrafos->clear();
  qsizetype paragrafo = 0;
  leiaute.beginLayout();
  for (QTextLine linha = leiaute.createLine(); linha.isValid(); linha = leiaute.createLine()) {
    linha.setLineWidth(largura);
    QString trecho = corrido.mid(linha.textStart(), linha.textLength());
    if (paragrafos) paragrafos->push_back(paragrafo);
    if (trecho.endsWith(QChar::LineSeparator)) {
      trecho.chop(1);
      ++paragrafo;
    }
    linhas << trecho;
  }
  leiaute.endLayout();
  return linhas;
}

bool PalavraMaisLarga(const QFont& fonte, const QString& texto, qreal largura) {
  if (texto.isEmpty()) return false;
  const Tabela& tabela = TabelaDe(fonte);
  // Each run between blanks, by its advances: most words of a name leave room enough.
  qreal palavra = 0;
  bool incerta = false;
  for (const QChar c : texto) {
    if (c.unicode() >= tabela.avancos.size()) {
      incerta = true;
      break;
    }
    if (c.isSpace()) {
      palavra = 0;
      continue;
    }
    palavra += tabela.avancos[c.unicode()];
    if (palavra + kFolgaAvancos > largura) {
      incerta = true;
      break;
    }
  }
  return incerta && QuebraTexto(fonte, texto, largura).quebraPalavra;
}

Encaixe EncaixaTexto(const QFont& fonte, const QString& texto, qreal largura, qreal minimo) {
  Encaixe encaixe{fonte};
  if (texto.isEmpty() || CabeNumaLinha(fonte, texto, largura)) return encaixe;
  encaixe.fonte = FonteQueCabe(fonte, texto, largura, std::min(minimo, fonte.pointSizeF()));
  if (CabeNumaLinha(encaixe.fonte, texto, largura)) return encaixe;
  const TextoQuebrado quebrado = QuebraTexto(encaixe.fonte, texto, largura);
  encaixe.quebra = true;
  encaixe.quebraPalavra = quebrado.quebraPalavra;
  encaixe.altura = quebrado.altura;
  return encaixe;
}

qreal CabeNaCaixa(ItemBanda& item, const QFont& fonte, qreal minimo, Qt::Alignment alinhamento) {
  const Encaixe encaixe = EncaixaTexto(fonte, item.valor ? item.valor() : item.texto, item.area.width(), minimo);
  item.fonte = encaixe.fonte;
  item.alinhamento = encaixe.quebra ? (alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop : alinhamento;
  item.quebraLinha = encaixe.quebra;
  item.quebraPalavra = encaixe.quebraPalavra;
  return encaixe.altura;
}

}  // namespace relatorio
