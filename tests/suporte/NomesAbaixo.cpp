// The report of scripts/nomes-compartilhados: the acts of a traced run of the suite (the tracer's
// lines with the script's origin of each, "programa", "teste" or "outro"), each name taken relative
// to the test's program folder it lies in, against the table of ARCHITECTURE.md.
//   nomes_abaixo <ARCHITECTURE.md> <acts> <folder of the tests' program folders>

#include <QCoreApplication>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

#include <algorithm>

#include "nucleo/colecoes/ConfirmacaoDupla.h"
#include "suporte/NomesPrograma.h"

namespace {

using namespace nomes_programa;

// The program folders below `raiz`: a folder holds a program folder's DADOS when some act names it.
QStringList PastasPrograma(const QList<Ato>& atos, const QString& raiz) {
  QSet<QString> pastas;
  for (const Ato& a : atos) {
    if (Relativo(raiz, a.nome).isEmpty()) continue;
    for (qsizetype i = a.nome.indexOf(QStringLiteral("/DADOS")); i > 0; i = a.nome.indexOf(QStringLiteral("/DADOS"), i + 1)) {
      const qsizetype fim = i + 6;
      if (fim == a.nome.size() || a.nome[fim] == u'/') pastas.insert(a.nome.left(i));
    }
  }
  QStringList r(pastas.begin(), pastas.end());
  // The deepest first: a death test's child makes its folders inside its parent's.
  std::sort(r.begin(), r.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return r;
}

// A name of many runs written once: a declaration's numbers and the random end of a temporary
// name as "<…>".
QString Generaliza(const QString& nome) {
  static const QRegularExpression numeros(QStringLiteral("\\d{11,}")), aleatorio(QStringLiteral("([.-])[A-Za-z0-9]{6}$"));
  QString r = nome;
  r.replace(numeros, QStringLiteral("<…>"));
  r.replace(aleatorio, QStringLiteral("\\1<…>"));
  return r;
}

struct Visto {
  QSet<QString> atos, programas, exemplos;
};

void Escreve(QTextStream& saida, const QString& titulo, const QMap<QString, Visto>& nomes) {
  saida << "\n" << titulo << " (" << nomes.size() << ")\n";
  for (auto it = nomes.begin(); it != nomes.end(); ++it) {
    QStringList atos(it->atos.begin(), it->atos.end()), programas(it->programas.begin(), it->programas.end()),
        exemplos(it->exemplos.begin(), it->exemplos.end());
    atos.sort();
    programas.sort();
    exemplos.sort();
    saida << "  " << it.key() << "  [" << atos.join(QStringLiteral(", ")) << "]  " << programas.join(u' ');
    if (exemplos.size() > 1 || (exemplos.size() == 1 && exemplos.first() != it.key()))
      saida << "\n      " << exemplos.mid(0, 3).join(QStringLiteral("  ")) << (exemplos.size() > 3 ? "  …" : "");
    saida << "\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ConfirmacaoDupla::InstalaDecisao();
  QCoreApplication app(argc, argv);
  QTextStream saida(stdout);
  const QStringList args = app.arguments();
  if (args.size() != 4) {
    QTextStream(stderr) << "uso: nomes_abaixo <ARCHITECTURE.md> <atos> <pasta das pastas de programa>\n";
    return 2;
  }
  QString erro;
  const QList<Nome> tabela = LeTabela(args[1], &erro);
  if (!erro.isEmpty()) {
    QTextStream(stderr) << erro << "\n";
    return 2;
  }
  const QList<Ato> atos = LeAtos(args[2]);
  const QStringList pastas = PastasPrograma(atos, args[3]);

  QMap<QString, Visto> fora, atosFora, deTestes;
  QSet<QString> linhasTocadas;
  QMap<QString, QSet<QString>> origens;  // a name outside the table: who touched it
  int foraDePastas = 0;
  for (const Ato& a : atos) {
    QString relativo;
    for (const QString& p : pastas)
      if (!(relativo = Relativo(p, a.nome)).isEmpty()) break;
    if (relativo.isEmpty()) {
      ++foraDePastas;
      continue;
    }
    const Nome* linha = Listado(tabela, relativo);
    if (linha) {
      if (a.origem == QStringLiteral("teste")) continue;
      linhasTocadas.insert(linha->nome);
      if (!linha->atos.contains(a.ato)) {
        Visto& v = atosFora[linha->nome + QStringLiteral(": ") + a.ato];
        v.atos.insert(a.ato);
        v.programas.insert(a.programa);
        v.exemplos.insert(relativo);
      }
      continue;
    }
    const QString chave = Generaliza(relativo);
    origens[chave].insert(a.origem);
    Visto& v = fora[chave];
    v.atos.insert(a.ato);
    v.programas.insert(a.programa);
    v.exemplos.insert(relativo);
  }
  // A name is a test's own when no act of the program touched it.
  for (auto it = fora.begin(); it != fora.end();) {
    const QSet<QString>& o = origens[it.key()];
    if (!o.contains(QStringLiteral("programa")) && !o.contains(QString())) {
      deTestes.insert(it.key(), *it);
      it = fora.erase(it);
    } else {
      ++it;
    }
  }
  QMap<QString, Visto> semAtos;
  for (const Nome& n : tabela)
    if (!linhasTocadas.contains(n.nome)) semAtos[QStringLiteral("`") + n.nome + u'`'];

  saida << atos.size() << " atos; " << pastas.size() << " pastas de programa; " << foraDePastas
        << " atos fora delas (arquivos dos próprios testes)\n";
  Escreve(saida, QStringLiteral("Nomes do programa que a tabela não lista"), fora);
  Escreve(saida, QStringLiteral("Atos do programa que a linha do nome não diz"), atosFora);
  Escreve(saida, QStringLiteral("Nomes que só os testes tocam (ficam fora da tabela)"), deTestes);
  Escreve(saida, QStringLiteral("Linhas da tabela que nenhum ato do programa tocou"), semAtos);
  return fora.isEmpty() ? 0 : 1;
}
