// The report of scripts/nomes-compartilhados: the acts of a traced run of the suite (the tracer's
// lines with the script's origin of each: "programa", "codigo", "teste" or "outro"), each name taken
// relative to the test's program folder it lies in, against the table of ARCHITECTURE.md.
//   nomes_abaixo <ARCHITECTURE.md> <acts> <folder of the tests' program folders> <folder of the links' maps>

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
    for (qsizetype i = a.nome.indexOf(QStringLiteral("/DADOS")); i > 0;
         i = a.nome.indexOf(QStringLiteral("/DADOS"), i + 1)) {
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
  static const QRegularExpression numeros(QStringLiteral("\\d{11,}")),
      aleatorio(QStringLiteral("([.-])[A-Za-z0-9]{6}$"));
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
  if (args.size() != 5) {
    QTextStream(stderr) << "uso: nomes_abaixo <ARCHITECTURE.md> <atos> <pasta das pastas de programa> <pasta dos mapas>\n";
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

  // A name outside the table under the most telling origin of the acts on it: the program's
  // processes, then the program's code in a test, then the tests' own.
  QMap<QString, Visto> porOrigem[3], atosFora;
  QMap<QString, int> origemDoNome;
  QSet<QString> linhasTocadas;
  int foraDePastas = 0;
  Mapas mapas(args[4]);
  // 0: the program's processes; 1: the program's code (or the engine it asked) in a test program;
  // 2: a test's own, or another program a test ran.
  static const QRegularExpression programas(
      QStringLiteral("^(tolv2014|importa_declaracao|analisa_declaracao|grava_cabecalho|gbak|gfix)$"));
  static const QRegularExpression testes(QStringLiteral("^(testes_.*|telas)$"));
  const auto grau = [&](const Ato& a) {
    const Autor autor = mapas.De(a);
    if (autor.tipo == Autor::Teste) return 2;
    if (programas.match(a.programa).hasMatch()) return 0;
    if (testes.match(a.programa).hasMatch()) return 1;
    return 2;
  };
  // Each program folder's acts, the deepest folder first, for the check's findings.
  QMap<QString, QList<Ato>> porPasta;
  for (const Ato& a : atos) {
    QString relativo, pasta;
    for (const QString& p : pastas)
      if (!(relativo = Relativo(p, a.nome)).isEmpty()) {
        pasta = p;
        break;
      }
    if (relativo.isEmpty()) {
      ++foraDePastas;
      continue;
    }
    const int g = grau(a);
    if (g < 2) porPasta[pasta] << a;
    if (const Nome* linha = Listado(tabela, relativo)) {
      if (g == 2) continue;
      linhasTocadas.insert(linha->nome);
      if (!linha->atos.contains(a.ato)) {
        Visto& v = atosFora[QStringLiteral("`") + linha->nome + QStringLiteral("`: ") + a.ato];
        v.atos.insert(a.ato);
        v.programas.insert(a.programa);
        v.exemplos.insert(relativo);
      }
      continue;
    }
    const QString chave = Generaliza(relativo);
    Visto& v = porOrigem[g][chave];
    v.atos.insert(a.ato);
    v.programas.insert(a.programa);
    v.exemplos.insert(relativo);
    origemDoNome[chave] = std::min(origemDoNome.value(chave, 2), g);
  }
  // A file a test made that the program only read is a file the user gave it (the import's, the
  // restore's archive): not a name of the program's, whatever folder the test put it in.
  const auto soLido = [&](const QString& chave) {
    if (!porOrigem[2].value(chave).atos.contains(QStringLiteral("create"))) return false;
    bool lido = false;
    for (int g = 0; g < 2; ++g)
      for (const QString& a : porOrigem[g].value(chave).atos) {
        if (a != QStringLiteral("open")) return false;
        lido = true;
      }
    return lido;
  };
  // What lies in a folder a test made itself (the engine's lock folder a test put there) is the
  // test's choice.
  const auto naPastaDeTeste = [&](const QString& chave) {
    for (qsizetype barra = chave.indexOf(u'/'); barra > 0; barra = chave.indexOf(u'/', barra + 1)) {
      const QString pasta = chave.left(barra);
      if (!porOrigem[0].contains(pasta) && !porOrigem[1].contains(pasta) &&
          porOrigem[2].value(pasta).atos.contains(QStringLiteral("mkdir")))
        return true;
    }
    return false;
  };
  QMap<QString, Visto> nomes[3], doUsuario;
  for (int g = 0; g < 3; ++g)
    for (auto it = porOrigem[g].begin(); it != porOrigem[g].end(); ++it) {
      const int origem = naPastaDeTeste(it.key()) ? 2 : origemDoNome[it.key()];
      Visto& v = soLido(it.key()) ? doUsuario[it.key()] : nomes[origem][it.key()];
      v.atos.unite(it->atos);
      v.programas.unite(it->programas);
      v.exemplos.unite(it->exemplos);
    }
  // The check's findings over every program folder, a name of many runs written once.
  QMap<QString, Visto> infracoes;
  for (auto it = porPasta.begin(); it != porPasta.end(); ++it)
    for (const QString& achado : Infracoes(tabela, *it, it.key(), mapas)) {
      static const QRegularExpression partes(QStringLiteral("^(\\S+) \\(([^,]+), ([^)]+)\\): (.*)$"));
      const QRegularExpressionMatch m = partes.match(achado);
      if (!m.hasMatch()) continue;
      Visto& v = infracoes[Generaliza(m.captured(1)) + QStringLiteral(": ") + m.captured(4)];
      v.atos.insert(m.captured(2));
      v.programas.insert(m.captured(3));
      v.exemplos.insert(m.captured(1));
    }
  QMap<QString, Visto> semAtos;
  for (const Nome& n : tabela)
    if (!linhasTocadas.contains(n.nome)) semAtos[QStringLiteral("`") + n.nome + u'`'];

  saida << atos.size() << " atos; " << pastas.size() << " pastas de programa; " << foraDePastas
        << " atos fora delas (arquivos dos próprios testes)\n";
  Escreve(
      saida,
      QStringLiteral("Nomes que o programa, seus comandos e as ferramentas do banco tocaram e que a tabela não lista"),
      nomes[0]);
  Escreve(saida,
          QStringLiteral("Nomes que o código do programa tocou dentro dos testes e que a tabela não lista "
                         "(veja se o nome é do programa ou se o teste o escolheu)"),
          nomes[1]);
  Escreve(saida, QStringLiteral("Atos do programa sobre nomes listados que a linha não diz"), atosFora);
  Escreve(saida,
          QStringLiteral("O que a verificação dos pontos de entrada recusa (caminho, dono, usuário, busca)"),
          infracoes);
  Escreve(saida, QStringLiteral("Nomes que só o código dos testes tocou (ficam fora da tabela)"), nomes[2]);
  Escreve(saida,
          QStringLiteral("Arquivos que um teste fez e o programa só leu, como lê um arquivo que o usuário escolhe "
                         "(ficam fora da tabela)"),
          doUsuario);
  Escreve(saida, QStringLiteral("Linhas da tabela que nenhum ato do programa tocou"), semAtos);
  return nomes[0].isEmpty() && infracoes.isEmpty() ? 0 : 1;
}
