/*
 * An in-memory table of typed columns whose rows hold one Dado per column, with a cursor (m_atual
 * plus the m_bof and m_eof flags) that navigation, vaiPara, localiza and ordena move. Values
 * written through define pass through converte, so each cell holds its column's type or null. The
 * table round-trips through an XML data packet: xml writes the METADATA/FIELDS description and
 * then ROWDATA, and deXml rebuilds both. salvaXml and carregaXml carry that packet to and from a
 * file through GravacaoSegura and AberturaSegura.
 */
#include "plataforma/bd/ConjuntoMemoria.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>

#include "plataforma/bd/ErroBanco.h"
#include "plataforma/sistema/AberturaSegura.h"
#include "plataforma/sistema/ErroSistema.h"
#include "plataforma/sistema/GravacaoSegura.h"

namespace bd {

namespace {

// Pairs each column type with the name it carries in a FIELD's fieldtype attribute; xml looks
// names up by type and deXml looks types up by name in kTipos.
struct NomeTipo {
  ConjuntoMemoria::Tipo tipo;
  const char* nome;
};

constexpr NomeTipo kTipos[] = {
    {ConjuntoMemoria::Tipo::Inteiro, "i8"},        {ConjuntoMemoria::Tipo::Texto, "string"},
    {ConjuntoMemoria::Tipo::Data, "date"},         {ConjuntoMemoria::Tipo::DataHora, "dateTime"},
    {ConjuntoMemoria::Tipo::DezMilesimos, "fixedFMT"}, {ConjuntoMemoria::Tipo::Booleano, "boolean"},
    {ConjuntoMemoria::Tipo::Real, "r8"},
};

// Text of one non-null value as it goes into a ROW attribute; valorXml reads each case back with
// the same format, and DezMilesimos uses the same -4 that valorXml passes to Decimal::deTexto.
QString textoXml(ConjuntoMemoria::Tipo tipo, const Dado& v) {
  switch (tipo) {
    case ConjuntoMemoria::Tipo::Inteiro:
      return QString::number(v.comoInteiro());
    case ConjuntoMemoria::Tipo::Texto:
      return v.comoTexto();
    case ConjuntoMemoria::Tipo::Data:
      return v.comoData().toString(QStringLiteral("yyyyMMdd"));
    case ConjuntoMemoria::Tipo::DataHora:
      return v.comoDataHora().toString(QStringLiteral("yyyyMMdd'T'hh:mm:sszzz"));
    case ConjuntoMemoria::Tipo::DezMilesimos:
      return Decimal::texto(v.comoDezMilesimos(), -4);
    case ConjuntoMemoria::Tipo::Booleano:
      return v.comoBooleano() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ConjuntoMemoria::Tipo::Real:
      // Seventeen significant digits let the double read back to exactly the same value.
      return QString::number(v.comoReal(), 'g', 17);
  }
  // Reached only for a Tipo value outside the enumerators.
  return QString();
}

// The inverse of textoXml: nullopt when the text does not fit the type, which makes deXml fail.
// Texto accepts any text, and Booleano only the exact upper-case TRUE or FALSE.
std::optional<Dado> valorXml(ConjuntoMemoria::Tipo tipo, const QString& t) {
  switch (tipo) {
    case ConjuntoMemoria::Tipo::Inteiro: {
      bool ok = false;
      const qlonglong n = t.toLongLong(&ok);
      if (ok) return Dado(n);
      break;
    }
    case ConjuntoMemoria::Tipo::Texto:
      return Dado(t);
    case ConjuntoMemoria::Tipo::Data: {
      const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
      if (d.isValid()) return Dado(d);
      break;
    }
    case ConjuntoMemoria::Tipo::DataHora: {
      const QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyyMMdd'T'hh:mm:sszzz"));
      if (d.isValid()) return Dado(d);
      break;
    }
    case ConjuntoMemoria::Tipo::DezMilesimos:
      if (const auto n = Decimal::deTexto(t, -4)) return Dado(DezMilesimos{*n});
      break;
    case ConjuntoMemoria::Tipo::Booleano:
      if (t == u"TRUE") return Dado(true);
      if (t == u"FALSE") return Dado(false);
      break;
    case ConjuntoMemoria::Tipo::Real: {
      bool ok = false;
      const double d = t.toDouble(&ok);
      if (ok) return Dado(d);
      break;
    }
  }
  return std::nullopt;
}

// Ordering of two values of one column; nulls first.
int compara(ConjuntoMemoria::Tipo tipo, const Dado& a, const Dado& b) {
  // Nulls sort first: a null and b not gives 0 - 1 = -1, a not and b null gives 1, two nulls give
  // 0.
  if (a.nulo() || b.nulo()) return int(!a.nulo()) - int(!b.nulo());
  auto sinal = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
  switch (tipo) {
    case ConjuntoMemoria::Tipo::Inteiro:
      return sinal(a.comoInteiro(), b.comoInteiro());
    case ConjuntoMemoria::Tipo::Texto:
      // QString::compare here is case-sensitive and ignores the locale.
      return a.comoTexto().compare(b.comoTexto());
    case ConjuntoMemoria::Tipo::Data:
      return sinal(a.comoData(), b.comoData());
    case ConjuntoMemoria::Tipo::DataHora:
      return sinal(a.comoDataHora(), b.comoDataHora());
    case ConjuntoMemoria::Tipo::DezMilesimos:
      return sinal(a.comoDezMilesimos(), b.comoDezMilesimos());
    case ConjuntoMemoria::Tipo::Booleano:
      return sinal(a.comoBooleano(), b.comoBooleano());
    case ConjuntoMemoria::Tipo::Real:
      return sinal(a.comoReal(), b.comoReal());
  }
  return 0;
}

}  // namespace

ConjuntoMemoria::ConjuntoMemoria(std::vector<Coluna> colunas) { defineColunas(std::move(colunas)); }

// The rows are dropped, since they were shaped for the previous columns, and the cursor goes back
// to the empty state.
void ConjuntoMemoria::defineColunas(std::vector<Coluna> colunas) {
  m_colunas = std::move(colunas);
  limpa();
}

void ConjuntoMemoria::adicionaColuna(const QString& nome, Tipo tipo, int tamanho) {
  m_colunas.push_back(Coluna{nome, tipo, tamanho});
  // Each existing row gains a null cell, keeping every row one value per column.
  for (auto& linha : m_linhas) linha.emplace_back();
}

// The searched name is trimmed but the stored names are not; case is ignored, the first match
// wins, and -1 means absent.
int ConjuntoMemoria::indiceColuna(const QString& nome) const {
  for (size_t i = 0; i < m_colunas.size(); ++i)
    if (m_colunas[i].nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

int ConjuntoMemoria::exigeColuna(const QString& nome) const {
  const int i = indiceColuna(nome);
  if (i < 0) throw ErroBanco(QStringLiteral("O campo %1 não existe no conjunto de dados.").arg(nome));
  return i;
}

// The index of the current row, or ErroBanco when the cursor is before, after or on an empty set.
int ConjuntoMemoria::exigeAtual() const {
  if (m_atual < 0 || m_atual >= quantidade()) throw ErroBanco(QStringLiteral("O conjunto de dados não tem linha corrente."));
  return m_atual;
}

void ConjuntoMemoria::limpa() {
  m_linhas.clear();
  m_atual = -1;
  m_bof = m_eof = true;
}

// The new row is all nulls and becomes current.
void ConjuntoMemoria::acrescenta() {
  m_linhas.emplace_back(m_colunas.size());
  m_atual = quantidade() - 1;
  m_bof = m_eof = false;
}

// Removing a middle row leaves the cursor on the row that slid into its place; removing the last
// row moves it to the new last one; emptying the set restores the empty state.
void ConjuntoMemoria::exclui() {
  m_linhas.erase(m_linhas.begin() + exigeAtual());
  if (m_linhas.empty()) {
    m_atual = -1;
    m_bof = m_eof = true;
  } else if (m_atual >= quantidade()) {
    m_atual = quantidade() - 1;
  }
}

// m_bof is set even when rows exist, while m_eof is only true for an empty set, so a loop that
// runs while !eof and calls proximo visits row 0 first.
void ConjuntoMemoria::primeiro() {
  m_atual = m_linhas.empty() ? -1 : 0;
  m_bof = true;
  m_eof = m_linhas.empty();
}

// Stepping back from row 0 sets m_bof and leaves m_atual at 0, so the first row stays current.
void ConjuntoMemoria::anterior() {
  if (m_bof) return;
  m_eof = false;
  if (m_atual > 0)
    --m_atual;
  else
    m_bof = true;
}

// Past the last row only m_eof is set and m_atual stays on the last row: with two rows, primeiro,
// proximo and proximo visit rows 0 and 1 and then stop.
void ConjuntoMemoria::proximo() {
  if (m_eof) return;
  m_bof = false;
  if (m_atual + 1 < quantidade())
    ++m_atual;
  else
    m_eof = true;
}

// Mirror of primeiro for backward loops that stop at m_bof; on an empty set m_atual becomes -1.
void ConjuntoMemoria::ultimo() {
  m_atual = quantidade() - 1;
  m_eof = true;
  m_bof = m_linhas.empty();
}

// Positions are 1-based: vaiPara(1) selects row 0.
void ConjuntoMemoria::vaiPara(int posicao) {
  if (posicao < 1 || posicao > quantidade())
    throw ErroBanco(QStringLiteral("O conjunto de dados não tem a linha %1.").arg(posicao));
  m_atual = posicao - 1;
  m_bof = m_eof = false;
}

// An unknown column raises ErroBanco, but a missing current row yields a null Dado.
Dado ConjuntoMemoria::valor(const QString& coluna) const {
  const int c = exigeColuna(coluna);
  if (m_atual < 0 || m_atual >= quantidade()) return Dado();
  return m_linhas[size_t(m_atual)][size_t(c)];
}

// Zero-based indices, checked by at(), which throws std::out_of_range.
Dado ConjuntoMemoria::valor(int linha, int coluna) const { return m_linhas.at(size_t(linha)).at(size_t(coluna)); }

// Coerces a value to the column's type: with tamanho 3, "abcde" is stored as "abc", and a date or
// date-time that is not valid becomes null.
Dado ConjuntoMemoria::converte(int coluna, const Dado& v) const {
  if (v.nulo()) return v;
  const Coluna& c = m_colunas[size_t(coluna)];
  switch (c.tipo) {
    case Tipo::Inteiro:
      return Dado(v.comoInteiro());
    case Tipo::Texto: {
      QString t = v.comoTexto();
      if (c.tamanho > 0 && t.size() > c.tamanho) t.truncate(c.tamanho);
      return Dado(std::move(t));
    }
    case Tipo::Data: {
      const QDate d = v.comoData();
      return d.isValid() ? Dado(d) : Dado();
    }
    case Tipo::DataHora: {
      const QDateTime d = v.comoDataHora();
      return d.isValid() ? Dado(d) : Dado();
    }
    case Tipo::DezMilesimos:
      return Dado(DezMilesimos{v.comoDezMilesimos()});
    case Tipo::Booleano:
      return Dado(v.comoBooleano());
    case Tipo::Real:
      return Dado(v.comoReal());
  }
  return v;
}

// Both the current row and the column are checked before anything is written.
void ConjuntoMemoria::define(const QString& coluna, const Dado& v) { define(exigeAtual(), exigeColuna(coluna), v); }

void ConjuntoMemoria::define(int linha, int coluna, const Dado& v) {
  m_linhas.at(size_t(linha)).at(size_t(coluna)) = converte(coluna, v);
}

// campos is a ';'-separated list of names matched in order against valores; the first row where
// every field matches becomes current, and when none matches the cursor stays where it was.
bool ConjuntoMemoria::localiza(const QString& campos, const QList<Dado>& valores, OpcoesLocaliza opcoes) {
  std::vector<int> indices;
  for (const QString& nome : campos.split(u';', Qt::SkipEmptyParts))
    if (!nome.trimmed().isEmpty()) indices.push_back(exigeColuna(nome));
  // "A;B" with a single value, or a list of blanks only, raises ErroBanco.
  if (indices.empty() || indices.size() != size_t(valores.size()))
    throw ErroBanco(QStringLiteral("A localização pede um valor para cada campo: %1.").arg(campos));
  for (int l = 0; l < quantidade(); ++l) {
    bool confere = true;
    for (size_t k = 0; k < indices.size() && confere; ++k)
      confere = Corresponde(m_linhas[size_t(l)][size_t(indices[k])], valores[qsizetype(k)],
                                 opcoes.parcial, opcoes.semCaixa);
    if (confere) {
      m_atual = l;
      m_bof = m_eof = false;
      return true;
    }
  }
  return false;
}

// Keys are compared in the order given, with decrescente reversing every key, so nulls come last
// when it is set. The sort is stable, so rows with equal keys keep their relative order, and the
// cursor returns to the first row.
void ConjuntoMemoria::ordena(const QString& campos, bool decrescente) {
  std::vector<int> indices;
  for (const QString& nome : campos.split(u';', Qt::SkipEmptyParts))
    if (!nome.trimmed().isEmpty()) indices.push_back(exigeColuna(nome));
  std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const auto& a, const auto& b) {
    for (const int i : indices) {
      const int c = compara(m_colunas[size_t(i)].tipo, a[size_t(i)], b[size_t(i)]);
      if (c != 0) return decrescente ? c > 0 : c < 0;
    }
    return false;
  });
  primeiro();
}

// One FIELD per column; a null cell writes no attribute in its ROW, which deXml reads back as
// null.
QByteArray ConjuntoMemoria::xml() const {
  QByteArray saida;
  QXmlStreamWriter w(&saida);
  w.writeStartDocument(QStringLiteral("1.0"), true);
  w.writeStartElement(QStringLiteral("DATAPACKET"));
  w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
  w.writeStartElement(QStringLiteral("METADATA"));
  w.writeStartElement(QStringLiteral("FIELDS"));
  for (const Coluna& c : m_colunas) {
    w.writeEmptyElement(QStringLiteral("FIELD"));
    w.writeAttribute(QStringLiteral("attrname"), c.nome);
    for (const NomeTipo& t : kTipos)
      if (t.tipo == c.tipo) w.writeAttribute(QStringLiteral("fieldtype"), QLatin1String(t.nome));
    // DECIMALS and WIDTH are written only; deXml reads WIDTH back for text columns alone.
    if (c.tipo == Tipo::DezMilesimos) {
      w.writeAttribute(QStringLiteral("DECIMALS"), QStringLiteral("4"));
      w.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("18"));
    } else if (c.tipo == Tipo::Texto && c.tamanho > 0) {
      w.writeAttribute(QStringLiteral("WIDTH"), QString::number(c.tamanho));
    }
  }
  w.writeEndElement();  // FIELDS
  w.writeEmptyElement(QStringLiteral("PARAMS"));
  w.writeEndElement();  // METADATA
  w.writeStartElement(QStringLiteral("ROWDATA"));
  for (const auto& linha : m_linhas) {
    w.writeEmptyElement(QStringLiteral("ROW"));
    for (size_t i = 0; i < m_colunas.size(); ++i)
      if (!linha[i].nulo()) w.writeAttribute(m_colunas[i].nome, textoXml(m_colunas[i].tipo, linha[i]));
  }
  w.writeEndElement();  // ROWDATA
  w.writeEndElement();  // DATAPACKET
  w.writeEndDocument();
  return saida;
}

// Columns and rows are built in locals and replace the current contents only after the whole
// document was read without error, so a failed read leaves the set untouched. FIELD counts only
// inside FIELDS and ROW only inside ROWDATA; each row is read against the columns declared so far,
// and attributes that name no column are ignored.
bool ConjuntoMemoria::deXml(const QByteArray& xml, QString* erro) {
  std::vector<Coluna> colunas;
  std::vector<std::vector<Dado>> linhas;
  QXmlStreamReader r(xml);
  bool emCampos = false;
  bool emLinhas = false;
  auto falha = [&](const QString& motivo) {
    if (erro) *erro = motivo;
    return false;
  };
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      const QStringView nome = r.name();
      if (nome == u"FIELDS") {
        emCampos = true;
      } else if (nome == u"ROWDATA") {
        emLinhas = true;
      } else if (nome == u"FIELD" && emCampos) {
        Coluna c;
        c.nome = r.attributes().value(QLatin1String("attrname")).toString();
        const QStringView tipo = r.attributes().value(QLatin1String("fieldtype"));
        bool achou = false;
        for (const NomeTipo& t : kTipos) {
          if (tipo == QLatin1String(t.nome)) {
            c.tipo = t.tipo;
            achou = true;
          }
        }
        if (c.nome.isEmpty() || !achou)
          return falha(QStringLiteral("Campo sem nome ou de tipo desconhecido: %1").arg(tipo.toString()));
        // A missing WIDTH reads as 0, which converte treats as no limit.
        if (c.tipo == Tipo::Texto) c.tamanho = r.attributes().value(QLatin1String("WIDTH")).toInt();
        colunas.push_back(c);
      } else if (nome == u"ROW" && emLinhas) {
        std::vector<Dado> linha(colunas.size());
        for (size_t i = 0; i < colunas.size(); ++i) {
          const auto atributos = r.attributes();
          if (!atributos.hasAttribute(colunas[i].nome)) continue;
          const QString texto = atributos.value(colunas[i].nome).toString();
          const auto v = valorXml(colunas[i].tipo, texto);
          if (!v) return falha(QStringLiteral("Dado inválido \"%1\" no campo %2").arg(texto, colunas[i].nome));
          linha[i] = *v;
        }
        linhas.push_back(std::move(linha));
      }
    } else if (r.isEndElement()) {
      if (r.name() == u"FIELDS") emCampos = false;
      if (r.name() == u"ROWDATA") emLinhas = false;
    }
  }
  if (r.hasError()) return falha(r.errorString());
  m_colunas = std::move(colunas);
  m_linhas = std::move(linhas);
  primeiro();
  return true;
}

// The packet is built first, and the target only takes the new content once Confirma succeeds.
bool ConjuntoMemoria::salvaXml(const QString& caminho, QString* erro) const {
  // The data folder is every user's: never written through a link.
  GravacaoSegura f(caminho);
  const QByteArray bytes = xml();
  if (!f.Abre()) {
    if (erro) *erro = f.Erro();
    return false;
  }
  // Cleared so that the reason reported is this write's and not an earlier one.
  errno = 0;
  if (f.Arquivo().write(bytes) != bytes.size()) {
    if (erro) *erro = ErroSistema::MotivoArquivo(f.Arquivo(), errno);
    return false;
  }
  if (!f.Confirma()) {
    if (erro) *erro = f.Erro();
    return false;
  }
  return true;
}

// Returns false with the reason in erro when it cannot open or parse; deXml's all-or-nothing rule
// keeps the set unchanged on a parse failure.
bool ConjuntoMemoria::carregaXml(const QString& caminho, QString* erro) {
  // From its folder's descriptor, as it was written: never through a link, never a pipe.
  AberturaSegura::Abertura a = AberturaSegura::AbreLeitura(caminho);
  QFile f;
  if (!a.aberto() || !f.open(a.arquivo.fd(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    if (erro) *erro = a.aberto() ? ErroSistema::MotivoArquivo(f, 0) : a.Texto();
    return false;
  }
  // The QFile closes the descriptor on its own (AutoCloseHandle), and the Abertura lets go of it
  // only once the QFile has it.
  a.arquivo.solta();
  return deXml(f.readAll(), erro);
}

}  // namespace bd
