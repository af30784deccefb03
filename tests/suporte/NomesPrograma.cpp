#include "suporte/NomesPrograma.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

namespace nomes_programa {

namespace {

// "`DADOS/<declaração>.FDB.importando`" as a pattern of the whole name.
QRegularExpression Padrao(QString nome) {
  if (nome.endsWith(u'/')) nome.chop(1);
  QString padrao;
  static const QRegularExpression variavel(QStringLiteral("<[^<>/]+>"));
  qsizetype inicio = 0;
  for (auto it = variavel.globalMatch(nome); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    padrao += QRegularExpression::escape(nome.mid(inicio, m.capturedStart() - inicio)) + QStringLiteral("[^/]+");
    inicio = m.capturedEnd();
  }
  padrao += QRegularExpression::escape(nome.mid(inicio));
  return QRegularExpression(QRegularExpression::anchoredPattern(padrao), QRegularExpression::CaseInsensitiveOption);
}

QStringList Celulas(const QString& linha) {
  QString miolo = linha.trimmed();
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
      if (c != QStringList{QStringLiteral("name"), QStringLiteral("kind"), QStringLiteral("acts"),
                           QStringLiteral("owner")}) {
        if (erro)
          *erro = QStringLiteral("%1:%2: a tabela não tem as colunas name | kind | acts | owner")
                      .arg(documento)
                      .arg(numero);
        return {};
      }
      continue;
    }
    if (c.value(0).startsWith(QStringLiteral("---"))) continue;
    if (c.size() != 4 || !c[0].startsWith(u'`') || !c[0].endsWith(u'`') || c[0].size() < 3) {
      if (erro)
        *erro = QStringLiteral("%1:%2: linha que não é `nome` | tipo | atos | dono: %3")
                    .arg(documento)
                    .arg(numero)
                    .arg(linha);
      return {};
    }
    Nome n;
    n.nome = SemCrases(c[0]);
    n.tipo = c[1];
    for (const QString& a : c[2].split(u',', Qt::SkipEmptyParts)) n.atos << SemCrases(a);
    n.dono = c[3];
    n.padrao = Padrao(n.nome);
    tabela << n;
  }
  if (tabela.isEmpty() && erro) *erro = QStringLiteral("%1: nenhuma tabela sob \"%2\"").arg(documento, kTitulo);
  return tabela;
}

const Nome* Listado(const QList<Nome>& tabela, const QString& relativo) {
  // The row that says the most of it: `CopSeg/<cópia>.tmp` before `CopSeg/<cópia>`.
  static const QRegularExpression variavel(QStringLiteral("<[^<>/]+>"));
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
    atos << Ato{QString::fromUtf8(campos[0]), QString::fromUtf8(campos[1]), QString::fromUtf8(campos[2]),
                campos.size() > 3 ? QString::fromUtf8(campos[3]) : QString()};
  }
  return atos;
}

QString Relativo(const QString& pasta, const QString& absoluto) {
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
    if (!vistos.contains(linha)) {
      vistos.insert(linha);
      fora << linha;
    }
  }
  return fora;
}

}  // namespace nomes_programa
