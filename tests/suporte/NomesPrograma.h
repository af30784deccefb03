#pragma once

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>

// The names below the program folder that the program and the tools it starts touch, as the table
// "Names below the program folder" of ARCHITECTURE.md lists them, and the acts that the tracer
// (RastroNomes.cpp) wrote down: what the check of the entry points and scripts/nomes-compartilhados
// compare.
namespace nomes_programa {

inline const QString kTitulo = QStringLiteral("### Names below the program folder");

// How a row lets its name be reached (its column "reached").
struct Alcance {
  bool descritor = false;  // from its folder's descriptor
  bool motor = false;      // by its path, by the engine's attachment right after the program checked it
  bool privada = false;    // by its path, by the engine's tool or an outside library, in a folder of the run's own (0700)
  bool nunca = false;      // by nothing: a search no one may make below the program folder
  bool proprio = false;    // by its own path: the program folder and the program's file
  bool dialogo = false;    // looked at by its path by the system's file dialog the user browses
};

// Whose it may be (its column "whose").
enum class DeQuem {
  Usuario,     // the user's own: acted on only when the user's
  Instalacao,  // the user's or the install's (root's or the folder's owner's)
  Qualquer,    // anyone's: the program replaces or refuses it, as the cell says
};

// A row of the table: a name relative to the program folder, "<...>" standing for a variable part
// and a closing "/" for a folder.
struct Nome {
  QString nome;
  QString tipo;
  QStringList atos;
  Alcance alcance;
  DeQuem deQuem = DeQuem::Usuario;
  // The owners' files (the last part of each `path`, "GravacaoSegura"), and whether the engine (its
  // threads, its tools) is one of them.
  QStringList donos;
  bool donoMotor = false;
  QString dono;
  QRegularExpression padrao;  // the whole name without regard to case, a "<...>" one or more characters but "/"
};

// The rows under the title in `documento`; on a table that cannot be read, none and the reason.
QList<Nome> LeTabela(const QString& documento, QString* erro);

// The row that lists `relativo` (a name relative to the program folder, without a closing "/"),
// the one with the most fixed text when several do; or none.
const Nome* Listado(const QList<Nome>& tabela, const QString& relativo);

// One act written down: the act ("open", "create", "rename-to", "stat", "list", ...), the absolute
// name, the program that made it, the way the name was reached ("caminho", "pasta", "descritor"),
// whose it was before ("-" nothing, else the uid), the library or program whose code made the call,
// and the return addresses of the main program's frames; with the script's reading of them, who
// asked for it ("programa", "codigo", "teste").
struct Ato {
  QString ato;
  QString nome;
  QString programa;
  QString via;
  QString dono;
  QString chamador;
  QList<quint64> pilha;
  QString origem;
};

// The acts of a log of the tracer (its lines, or the script's with the origin after them).
QList<Ato> LeAtos(const QString& arquivo);

// The loader's searches in a file of LD_DEBUG=libs (its "trying file=" lines), as acts "load" of
// the program the file names ("initialize program:"), by the loader.
QList<Ato> LeBuscasCarregador(const QString& arquivo);

// Why a folder the loader or the toolkit looked for code in may not be trusted (another user may
// write it or a folder above it), a sentence; empty when it may.
QString PastaDeCodigoInsegura(const QString& pasta);

// `absoluto` relative to `pasta`, or empty when it is not below it.
QString Relativo(const QString& pasta, const QString& absoluto);

// The acts whose names below `pasta` the table does not list, one line each ("name (act, program)"),
// without repeats, in the order they happened.
QStringList NaoListados(const QList<Nome>& tabela, const QList<Ato>& atos, const QString& pasta);

// Where each object file's code lies in a program, read from the map its link wrote
// (mapas/<program>.map): a return address names the source file that holds it. Code of a header's
// inline function (a section of its own, kept from whichever file came first) names none.
class Fontes {
 public:
  explicit Fontes(const QString& mapa);
  bool Lido() const { return !m_trechos.isEmpty(); }
  // The file holding the address ("TColecao" for src/nucleo/libnucleo.a(TColecao.cpp.o)), and
  // whether it is one of the program's (below src/); empty when none is.
  QString De(quint64 endereco, bool* doPrograma = nullptr) const;

 private:
  struct Trecho {
    quint64 inicio, fim;
    QString arquivo;
    bool doPrograma;
  };
  QList<Trecho> m_trechos;
};

// Who made an act: the engine (its library, or one of its tools), the program's code (its files on
// the stack, innermost first), a test's own code, or a library with no frame of the program's.
struct Autor {
  enum Tipo { Motor, Programa, Teste, Biblioteca } tipo = Biblioteca;
  QStringList arquivos;
};

// The maps of the programs built, read once each.
class Mapas {
 public:
  explicit Mapas(QString pasta) : m_pasta(std::move(pasta)) {}
  Autor De(const Ato& ato);

 private:
  QString m_pasta;
  QHash<QString, std::shared_ptr<Fontes>> m_fontes;
};

// What the check finds against the table in the acts below `pasta`, one sentence each, without
// repeats: a name no row lists; an act its row does not say; a name reached by its path other than
// by the engine's attachment right after the program's check of it; a search the row forbids; an act
// of the program's code none of the row's owners made; a change made to a record of another user's.
QStringList Infracoes(const QList<Nome>& tabela, const QList<Ato>& atos, const QString& pasta, Mapas& mapas);

}  // namespace nomes_programa
