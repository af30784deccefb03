/*
 * Reads a Markdown table of names below the program folder into rows with match patterns, reads
 * the tracer's act logs and the loader's search logs into acts, and checks the acts against the
 * rows. LeTabela runs first and its rows feed Listado, which Relativo feeds with names taken
 * relative to a program folder. Fontes reads one link map into sorted address ranges, and Mapas
 * keeps one Fontes per program name so that Mapas::De can tell from an act's return addresses
 * whether the engine, the program's code, a test or a library made it. Infracoes walks the acts in
 * log order and keeps, per lowercased name, what the program's last act on it was, so the order of
 * the acts decides some findings. Each finding is a sentence, written once.
 */
#include "suporte/NomesPrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <algorithm>

#include <sys/stat.h>

#include "plataforma/sistema/Confianca.h"

namespace nomes_programa {

namespace {

// "`DADOS/<declaração>.FDB.importando`" as a pattern of the whole name.
QRegularExpression Padrao(QString nome) {
  // A folder row ends in "/", but the relative names it is matched against never do, so the slash
  // is dropped before the pattern is built.
  if (nome.endsWith(u'/')) nome.chop(1);
  QString padrao;
  static const QRegularExpression variavel(QStringLiteral("<[^<>/]+>"));
  qsizetype inicio = 0;
  for (auto it = variavel.globalMatch(nome); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Each "<...>" becomes "[^/]+", so a variable part never spans a folder. For example,
    // "DADOS/<declaração>.FDB.importando" matches "dados/123.fdb.importando" (case is ignored) but
    // not "DADOS/a/b.FDB.importando".
    padrao += QRegularExpression::escape(nome.mid(inicio, m.capturedStart() - inicio)) + QStringLiteral("[^/]+");
    inicio = m.capturedEnd();
  }
  padrao += QRegularExpression::escape(nome.mid(inicio));
  return QRegularExpression(QRegularExpression::anchoredPattern(padrao), QRegularExpression::CaseInsensitiveOption);
}

// The header row must hold exactly these cells, in this order, or LeTabela refuses the whole
// table.
const QStringList kColunas{QStringLiteral("name"),    QStringLiteral("kind"),  QStringLiteral("acts"),
                           QStringLiteral("reached"), QStringLiteral("whose"), QStringLiteral("owner")};

// Each flag comes from a phrase in the lowercased cell. "never" and "its own path" count only at
// the start. A cell naming the private folder sets privada and never motor, even when it also
// names the engine. It returns false when no phrase is found, and LeTabela reports that row.
bool LeAlcance(const QString& celula, Alcance& a) {
  const QString c = celula.toLower();
  a.nunca = c.startsWith(QStringLiteral("never"));
  a.descritor = c.contains(QStringLiteral("descriptor"));
  a.privada = c.contains(QStringLiteral("by its path")) && c.contains(QStringLiteral("in the run's private folder"));
  a.motor = !a.privada && c.contains(QStringLiteral("by its path")) && c.contains(QStringLiteral("the engine"));
  a.proprio = c.startsWith(QStringLiteral("its own path"));
  a.dialogo = c.contains(QStringLiteral("by its path the file dialog"));
  return a.nunca || a.descritor || a.motor || a.privada || a.proprio || a.dialogo;
}

// Only these three prefixes are accepted; on any other cell `d` is left as it was and the row is
// refused.
bool LeDeQuem(const QString& celula, DeQuem& d) {
  const QString c = celula.toLower();
  if (c.startsWith(QStringLiteral("the user's own")))
    d = DeQuem::Usuario;
  else if (c.startsWith(QStringLiteral("the user's or the install's")))
    d = DeQuem::Instalacao;
  else if (c.startsWith(QStringLiteral("anyone's")))
    d = DeQuem::Qualquer;
  else
    return false;
  return true;
}

// "`copia/ReparoBanco`, `MudancaNomeBanco::Acerta`, the engine" as ReparoBanco, MudancaNomeBanco and
// the engine.
void LeDonos(Nome& n) {
  // For each backticked part the text after the last "/", then before "::", then before a space is
  // kept. For example, "`copia/ReparoBanco`" gives ReparoBanco and "`MudancaNomeBanco::Acerta`"
  // gives MudancaNomeBanco; repeats are skipped.
  static const QRegularExpression crases(QStringLiteral("`([^`]+)`"));
  for (auto it = crases.globalMatch(n.dono); it.hasNext();) {
    QString d = it.next().captured(1);
    d = d.section(u'/', -1).section(QStringLiteral("::"), 0, 0).section(u' ', 0, 0);
    if (!d.isEmpty() && !n.donos.contains(d)) n.donos << d;
  }
  // "the engine" counts anywhere in the cell, inside or outside backticks.
  n.donoMotor = n.dono.contains(QStringLiteral("the engine"));
}

QStringList Celulas(const QString& linha) {
  QString miolo = linha.trimmed();
  // The first character is dropped without a check; LeTabela only passes lines that start with
  // "|".
  miolo.remove(0, 1);
  if (miolo.endsWith(u'|')) miolo.chop(1);
  QStringList celulas = miolo.split(u'|');
  for (QString& c : celulas) c = c.trimmed();
  return celulas;
}

QString SemCrases(QString texto) {
  texto.remove(u'`');
  return texto.trimmed();
}

}  // namespace

// The file is skipped up to the title line, then up to the first line starting with "|", which
// must be the header. The table ends at the first later line without "|". A heading met before any
// row ends the search with no table. Any malformed row discards every row read and returns none,
// with the file's line number in the reason.
QList<Nome> LeTabela(const QString& documento, QString* erro) {
  QFile arquivo(documento);
  if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
    if (erro) *erro = QStringLiteral("não foi possível ler %1").arg(documento);
    return {};
  }
  QTextStream fluxo(&arquivo);
  bool noTitulo = false, naTabela = false, cabecalho = false;
  QList<Nome> tabela;
  for (int numero = 1; !fluxo.atEnd(); ++numero) {
    const QString linha = fluxo.readLine();
    if (!noTitulo) {
      noTitulo = linha.trimmed() == kTitulo;
      continue;
    }
    if (!linha.startsWith(u'|')) {
      if (naTabela) break;
      if (linha.startsWith(u'#')) break;
      continue;
    }
    naTabela = true;
    const QStringList c = Celulas(linha);
    if (!cabecalho) {
      cabecalho = true;
      if (c != kColunas) {
        if (erro)
          *erro = QStringLiteral("%1:%2: a tabela não tem as colunas %3")
                      .arg(documento)
                      .arg(numero)
                      .arg(kColunas.join(QStringLiteral(" | ")));
        return {};
      }
      continue;
    }
    // The Markdown separator row under the header.
    if (c.value(0).startsWith(QStringLiteral("---"))) continue;
    QString falta;
    Nome n;
    // The name cell must be wrapped in backticks with at least one character inside, so "``" is
    // refused.
    if (c.size() != kColunas.size() || !c[0].startsWith(u'`') || !c[0].endsWith(u'`') || c[0].size() < 3)
      falta = QStringLiteral("não tem as colunas");
    else if (!LeAlcance(c[3], n.alcance))
      falta = QStringLiteral("não diz como o nome é alcançado (descriptor, path: the engine's attachment, "
                             "path: the engine's tool in a private folder, never)");
    else if (!LeDeQuem(c[4], n.deQuem))
      falta = QStringLiteral("não diz de quem o nome pode ser (the user's own, the user's or the install's, "
                             "anyone's)");
    if (!falta.isEmpty()) {
      if (erro) *erro = QStringLiteral("%1:%2: linha que %3: %4").arg(documento).arg(numero).arg(falta, linha);
      return {};
    }
    n.nome = SemCrases(c[0]);
    n.tipo = c[1];
    // Acts are comma separated with their backticks removed; "none" leaves the row with no acts,
    // so any act on it is reported.
    for (const QString& a : c[2].split(u',', Qt::SkipEmptyParts)) {
      const QString ato = SemCrases(a);
      if (ato != QStringLiteral("none")) n.atos << ato;
    }
    n.dono = c[5];
    LeDonos(n);
    n.padrao = Padrao(n.nome);
    tabela << n;
  }
  // A title with no row under it is reported too; a read that already failed has set its own
  // reason and left the list empty.
  if (tabela.isEmpty() && erro) *erro = QStringLiteral("%1: nenhuma tabela sob \"%2\"").arg(documento, kTitulo);
  return tabela;
}

const Nome* Listado(const QList<Nome>& tabela, const QString& relativo) {
  // The row that says the most of it: `CopSeg/<cópia>.tmp` before `CopSeg/<cópia>`.
  static const QRegularExpression variavel(QStringLiteral("<[^<>/]+>"));
  // Fixed text is the name with every variable removed. "CopSeg/<cópia>.tmp" keeps 11 characters
  // against 7 for "CopSeg/<cópia>", and both match "CopSeg/x.tmp", so the first wins. On a tie the
  // earlier row stays, because the test is strict. The pointer points into `tabela`.
  const Nome* melhor = nullptr;
  qsizetype fixos = -1;
  for (const Nome& n : tabela) {
    if (!n.padrao.match(relativo).hasMatch()) continue;
    const qsizetype f = QString(n.nome).remove(variavel).size();
    if (f > fixos) {
      melhor = &n;
      fixos = f;
    }
  }
  return melhor;
}

// The fields are separated by tabs, and a line with fewer than three is skipped. Missing later
// fields stay empty. Field 6 holds hex return addresses separated by spaces; a token that does not
// parse is dropped. A file that cannot be opened gives no acts and no error.
QList<Ato> LeAtos(const QString& arquivo) {
  QList<Ato> atos;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return atos;
  // Line by line: a log of the whole suite is large.
  while (!f.atEnd()) {
    QByteArray linha = f.readLine();
    if (linha.endsWith('\n')) linha.chop(1);
    const QList<QByteArray> campos = linha.split('\t');
    if (campos.size() < 3) continue;
    const auto campo = [&](int i) { return i < campos.size() ? QString::fromUtf8(campos[i]) : QString(); };
    Ato a{campo(0), campo(1), campo(2), campo(3), campo(4), campo(5), {}, campo(7)};
    for (const QByteArray& e : campos.value(6).split(' ')) {
      bool ok = false;
      const quint64 endereco = e.toULongLong(&ok, 16);
      if (ok) a.pilha << endereco;
    }
    atos << a;
  }
  return atos;
}

// Every act gets the program named by the last "initialize program:" line in the file, or "ld.so"
// when there is none. Paths are cleaned so that Relativo's prefix test sees them in the same form
// as the tracer's names.
QList<Ato> LeBuscasCarregador(const QString& arquivo) {
  QList<Ato> atos;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return atos;
  QString programa = QStringLiteral("ld.so");
  static const QRegularExpression tentando(QStringLiteral("trying file=(.+)$")),
      inicio(QStringLiteral("initialize program: (.+)$"));
  QStringList caminhos;
  while (!f.atEnd()) {
    const QString linha = QString::fromLocal8Bit(f.readLine()).trimmed();
    if (const auto m = inicio.match(linha); m.hasMatch()) programa = m.captured(1).section(u'/', -1);
    if (const auto m = tentando.match(linha); m.hasMatch()) caminhos << m.captured(1);
  }
  for (const QString& c : caminhos)
    atos << Ato{QStringLiteral("load"), QDir::cleanPath(c), programa, QStringLiteral("caminho"), QStringLiteral("-"),
                QStringLiteral("ld.so"), {}, {}};
  return atos;
}

QString PastaDeCodigoInsegura(const QString& pasta) {
  // The folder and every one above it, as Confianca holds code's: a folder others may write in is
  // no place to look for code, sticky or not (they may put a file of theirs there).
  QString atual = QDir::cleanPath(pasta);
  // The first folder that exists is checked for others' write permission; the folders above it are
  // checked with Confianca::Desprotegida. lstat does not follow a link, so a link or a missing
  // part is passed over and the next existing folder still counts as the first.
  bool primeira = true;
  while (!atual.isEmpty()) {
    struct stat info {};
    if (::lstat(QFile::encodeName(atual).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
      if (primeira ? Confianca::OutrosGravam(info) : Confianca::Desprotegida(info))
        return QStringLiteral("a pasta %1 pode ser alterada por outros usuários").arg(atual);
      primeira = false;
    }
    if (atual == QStringLiteral("/")) break;
    // QFileInfo::path drops the last part, so "/a/b" climbs to "/a" and then to "/", where the
    // loop stops.
    atual = QFileInfo(atual).path();
  }
  return {};
}

QString Relativo(const QString& pasta, const QString& absoluto) {
  // The name must go on past the folder, and a "/" must come right after it. So "/t/p/DADOS/a"
  // under "/t/p" gives "DADOS/a", while "/t/p" itself and "/t/pq/x" give empty. The comparison is
  // case-sensitive.
  if (absoluto.size() <= pasta.size() + 1 || !absoluto.startsWith(pasta) || absoluto[pasta.size()] != u'/') return {};
  return absoluto.mid(pasta.size() + 1);
}

QStringList NaoListados(const QList<Nome>& tabela, const QList<Ato>& atos, const QString& pasta) {
  QStringList fora;
  QSet<QString> vistos;
  for (const Ato& a : atos) {
    const QString relativo = Relativo(pasta, a.nome);
    if (relativo.isEmpty() || Listado(tabela, relativo)) continue;
    const QString linha = QStringLiteral("%1 (%2, %3)").arg(relativo, a.ato, a.programa);
    // Repeats are found by the whole line, so the same name with another act or program is listed
    // again.
    if (!vistos.contains(linha)) {
      vistos.insert(linha);
      fora << linha;
    }
  }
  return fora;
}

Fontes::Fontes(const QString& mapa) {
  QFile f(mapa);
  if (!f.open(QIODevice::ReadOnly)) return;
  bool noMapa = false;
  QByteArray secao;
  while (!f.atEnd()) {
    const QByteArray linha = f.readLine();
    if (!noMapa) {
      // Everything before the memory map section of the map is skipped.
      noMapa = linha.startsWith("Linker script and memory map");
      continue;
    }
    // " .text  0x...  0x...  file", or the section's name alone and the rest on the next line.
    QList<QByteArray> partes = linha.simplified().split(' ');
    // A line starting with " ." names a section. When it has fewer than four fields, its start,
    // size and file come on the next line, which must start with three spaces and "0x"; any other
    // line drops the pending section.
    if (linha.startsWith(" .")) {
      secao = partes.value(0);
      if (partes.size() < 4) continue;
      partes.removeFirst();
    } else if (secao.isEmpty() || !linha.startsWith("   ") || partes.size() < 3 || !partes[0].startsWith("0x")) {
      secao.clear();
      continue;
    }
    const QByteArray nome = secao;
    secao.clear();
    // A header's inline function lies in a section of its own, kept from whichever file came first.
    if (!nome.startsWith(".text") || nome.contains("._Z")) continue;
    bool ok1 = false, ok2 = false;
    const quint64 inicio = partes[0].toULongLong(&ok1, 16), tamanho = partes[1].toULongLong(&ok2, 16);
    // A section of size zero would give an empty range.
    if (!ok1 || !ok2 || !tamanho) continue;
    const QString arquivo = QString::fromUtf8(partes.mid(2).join(' '));
    const QString pasta = arquivo.section(u'(', 0, 0);
    // The import command is built among the benchmarks.
    const bool doPrograma = pasta.startsWith(QStringLiteral("src/")) || pasta.contains(QStringLiteral("/src/")) ||
                            pasta.startsWith(QStringLiteral("bench/")) || pasta.contains(QStringLiteral("/bench/"));
    const bool doTeste = pasta.startsWith(QStringLiteral("tests/")) || pasta.contains(QStringLiteral("/tests/"));
    if (!doPrograma && !doTeste) continue;
    // "src/nucleo/libnucleo.a(TColecao.cpp.o)" gives TColecao, and "tests/x/Foo.cpp.o" gives Foo.
    // Objects outside src/, bench/ and tests/ are never stored, so their addresses resolve to
    // nothing.
    QString objeto = arquivo.contains(u'(') ? arquivo.section(u'(', 1).chopped(1) : arquivo.section(u'/', -1);
    objeto = objeto.section(u'.', 0, 0);
    m_trechos << Trecho{inicio, inicio + tamanho, objeto, doPrograma};
  }
  // Ranges are sorted by start for the binary search in De.
  std::sort(m_trechos.begin(), m_trechos.end(), [](const Trecho& a, const Trecho& b) { return a.inicio < b.inicio; });
}

QString Fontes::De(quint64 endereco, bool* doPrograma) const {
  // upper_bound finds the first range starting after the address, so only the one before it can
  // hold the address, if its end lies beyond it. With ranges [0x1000, 0x1080) and [0x2000, …),
  // 0x1050 gives the first range and 0x1900 gives nothing; on nothing, `doPrograma` is left
  // untouched.
  auto it = std::upper_bound(m_trechos.begin(), m_trechos.end(), endereco,
                             [](quint64 e, const Trecho& t) { return e < t.inicio; });
  if (it == m_trechos.begin()) return {};
  --it;
  if (endereco >= it->fim) return {};
  if (doPrograma) *doPrograma = it->doPrograma;
  return it->arquivo;
}

namespace {

// An act counts as the engine's when one of the database tools made it, or when the calling
// library is the engine's own or its client library.
bool DoMotor(const Ato& a) {
  static const QStringList ferramentas{QStringLiteral("gbak"), QStringLiteral("gfix"), QStringLiteral("isql-fb"),
                                       QStringLiteral("isql"), QStringLiteral("gsec")};
  return ferramentas.contains(a.programa) || a.chamador.startsWith(QStringLiteral("libEngine")) ||
         a.chamador.startsWith(QStringLiteral("libfbclient"));
}

}  // namespace

Autor Mapas::De(const Ato& ato) {
  Autor autor;
  std::shared_ptr<Fontes>& fontes = m_fontes[ato.programa];
  // One Fontes per program name. An unreadable map is kept as an empty Fontes, so it is not read
  // again, and every act of that program stays Biblioteca unless DoMotor applies.
  if (!fontes) fontes = std::make_shared<Fontes>(m_pasta + u'/' + ato.programa + QStringLiteral(".map"));
  bool decidido = false;
  // The first frame that resolves decides between Programa and Teste. Every program frame adds its
  // file once, in stack order, so a test frame further in still sets Teste.
  for (const quint64 retorno : ato.pilha) {
    bool doPrograma = false;
    // One byte back: the call itself, not what follows it.
    const QString arquivo = fontes->De(retorno - 1, &doPrograma);
    if (arquivo.isEmpty()) continue;
    if (!decidido) {
      decidido = true;
      autor.tipo = doPrograma ? Autor::Programa : Autor::Teste;
    }
    if (doPrograma && !autor.arquivos.contains(arquivo)) autor.arquivos << arquivo;
  }
  // The engine, unless a test's own code asked it.
  if (DoMotor(ato) && autor.tipo != Autor::Teste) autor.tipo = Autor::Motor;
  return autor;
}

QStringList Infracoes(const QList<Nome>& tabela, const QList<Ato>& atos, const QString& pasta, Mapas& mapas) {
  // Acts that only look. Later on, a change is any act not in this list, and only the file
  // dialog's looks are allowed by path.
  static const QStringList olhares{QStringLiteral("open"), QStringLiteral("stat"), QStringLiteral("list")};
  // Acts that open the name; after the program's check, the engine may make only one of these.
  static const QStringList aberturas{QStringLiteral("open"), QStringLiteral("write"), QStringLiteral("create")};
  // Per name, since the program's last act on it: whether that act was from a descriptor, and
  // whether the engine has opened it since.
  struct Estado {
    bool conferido = false;
    bool aberto = false;
  };
  QHash<QString, Estado> estados;
  QStringList achados;
  QSet<QString> vistos;
  const auto acha = [&](const Ato& a, const QString& relativo, const QString& motivo) {
    const QString linha = QStringLiteral("%1 (%2, %3): %4").arg(relativo, a.ato, a.programa, motivo);
    if (!vistos.contains(linha)) {
      vistos.insert(linha);
      achados << linha;
    }
  };
  for (const Ato& a : atos) {
    const QString relativo = Relativo(pasta, a.nome);
    // Loader searches are judged wherever they point, even outside `pasta`, so they come before
    // the relative-name filter.
    if (a.ato == QStringLiteral("load")) {
      // Code looked for below the program folder, or in a folder others may write.
      if (!relativo.isEmpty())
        acha(a, relativo, QStringLiteral("o carregador procurou código abaixo da pasta do programa"));
      else if (const QString motivo = PastaDeCodigoInsegura(QFileInfo(a.nome).path()); !motivo.isEmpty())
        acha(a, a.nome, QStringLiteral("o carregador procurou código onde %1").arg(motivo));
      continue;
    }
    if (relativo.isEmpty()) continue;
    const Autor autor = mapas.De(a);
    // Acts made by a test's own code are never judged.
    if (autor.tipo == Autor::Teste) continue;
    const Nome* linha = Listado(tabela, relativo);
    if (!linha) {
      acha(a, relativo, QStringLiteral("nenhuma linha da tabela o lista"));
      continue;
    }
    // The program's files are joined innermost first with " < ", and a library is named by its
    // calling module.
    const QString quem = autor.tipo == Autor::Motor      ? QStringLiteral("o motor")
                         : autor.tipo == Autor::Programa ? autor.arquivos.join(QStringLiteral(" < "))
                                                         : a.chamador;
    if (linha->alcance.nunca) {
      acha(a, relativo, QStringLiteral("procurado por %1 (%2), que nada deve procurar abaixo da pasta do programa")
                            .arg(a.chamador, quem));
      continue;
    }
    if (!linha->atos.contains(a.ato))
      acha(a, relativo, QStringLiteral("ato que a linha `%1` não diz (%2)").arg(linha->nome, quem));
    const QString chave = relativo.toLower();
    const bool ehPasta = linha->nome.endsWith(u'/');
    if (autor.tipo == Autor::Motor) {
      if (!linha->donoMotor) acha(a, relativo, QStringLiteral("feito pelo motor, que a linha não lista entre os donos"));
      if (a.via == QStringLiteral("caminho") && !linha->alcance.motor && !linha->alcance.privada)
        acha(a, relativo, QStringLiteral("alcançado pelo motor pelo seu caminho, que a linha não deixa"));
      if (a.via == QStringLiteral("caminho") && linha->alcance.motor && !ehPasta) {
        Estado& e = estados[chave];
        const bool abre = aberturas.contains(a.ato);
        // The program's last act must have come through a descriptor, and only one opening may
        // follow it. For example: the program stats the name by its folder's descriptor, so the
        // state is conferido; the engine opens it by path, which passes and sets aberto; a second
        // engine open is reported, while an engine stat is not. A name the program never touched
        // starts unchecked and is reported.
        if (!e.conferido || (abre && e.aberto))
          acha(a, relativo, QStringLiteral("anexado pelo motor pelo seu caminho sem que o programa o conferisse "
                                           "logo antes, pelo descritor da pasta"));
        if (abre) e.aberto = true;
      }
    } else {
      // The file dialog only looks: it may list and look at what the user browses, never change it.
      const bool doDialogo = linha->alcance.dialogo && olhares.contains(a.ato);
      if (a.via == QStringLiteral("caminho") && !linha->alcance.proprio && !linha->alcance.privada && !doDialogo)
        acha(a, relativo, QStringLiteral("alcançado pelo seu caminho (%1), não pelo descritor da pasta").arg(quem));
      if (autor.tipo == Autor::Programa) {
        bool dono = false;
        for (const QString& arquivo : autor.arquivos) dono = dono || linha->donos.contains(arquivo);
        if (!dono) acha(a, relativo, QStringLiteral("feito por %1, que a linha não lista entre os donos").arg(quem));
      }
      // Any act of a non-engine author resets the state: it counts as a check only when it did not
      // come by path, and no opening has followed it yet.
      estados[chave] = Estado{a.via != QStringLiteral("caminho"), false};
    }
    // A change is reported only on a row that is not anyone's, and only when the name had an owner
    // uid before other than root's or "proprio".
    if (!olhares.contains(a.ato) && linha->deQuem != DeQuem::Qualquer && a.dono != QStringLiteral("-") &&
        a.dono != QStringLiteral("proprio") && a.dono != QStringLiteral("0"))
      acha(a, relativo, QStringLiteral("alterado, sendo do usuário %1").arg(a.dono));
  }
  return achados;
}

}  // namespace nomes_programa
