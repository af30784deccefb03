#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

#include <sys/types.h>

class QFile;
struct stat;

// The files the program makes for itself in folders that other users may write too (DADOS, its
// TEMP and ErroImp, the program folder): any of them may have put a link, a folder, a pipe or
// another name of some file of theirs under the name the program uses, to make it change that
// file. They are opened here: never through a link, and only when what stands under the name is a
// plain file with no other name. What stands in the way is answered in words for the user: what
// it is (lower case, no final stop, to follow a colon, as ErroSistema's reasons) and what to do.
// Nothing here throws.
namespace AberturaSegura {

// An open file, closed with its object.
class Descritor {
 public:
  Descritor() = default;
  explicit Descritor(int fd) : m_fd(fd) {}
  ~Descritor();
  Descritor(Descritor&& outro) noexcept : m_fd(outro.solta()) {}
  Descritor& operator=(Descritor&& outro) noexcept;
  Descritor(const Descritor&) = delete;
  Descritor& operator=(const Descritor&) = delete;

  int fd() const { return m_fd; }
  bool valido() const { return m_fd >= 0; }
  // Handed over: the caller closes it.
  int solta() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
  }

 private:
  int m_fd = -1;
};

struct Abertura {
  Descritor arquivo;
  // errno of the failure; a refusal sets the one its kind stands for (ELOOP a link, EISDIR a folder,
  // EMLINK another name, ENODEV a pipe or a device).
  int codigo = 0;
  // Not opened because of what stands under the name, not because the system refused.
  bool recusado = false;
  // Why not, to follow a colon; and what the user can do about it, a sentence of its own (empty
  // when nothing but trying again helps).
  QString motivo;
  QString remedio;
  // What stood under the name and was removed to make the file, a sentence for the user; empty
  // when nothing was.
  QString substituido;
  // Made by this opening (it was not there).
  bool criado = false;

  bool aberto() const { return arquivo.valido(); }
  // "motivo. remedio"
  QString Explicacao() const;
  // The same without its final stop, to follow a colon.
  QString Texto() const { return Explicacao().chopped(1); }
};

enum class Criacao {
  Nunca,     // only the file that is there
  SeFaltar,  // made when missing, else the one that is there
  Sempre,    // made; one that is there is a failure (EEXIST)
};

// Every name is reached from its folder's descriptor (PastaSegura): below the program folder one
// folder at a time, never through a link, so that a link planted as a folder leads nowhere else.

// Opens the plain file under the name: `acesso` is O_RDONLY, O_WRONLY or O_RDWR (never with
// O_TRUNC: a file is emptied only once it is known to be the right one). A new file is asked of the
// system with `modo` (the umask applies).
Abertura Abre(const QString& caminho, int acesso, Criacao criacao = Criacao::Nunca, mode_t modo = 0666);

// A file the program only reads and that is not its own (a declaration's database it copies):
// opened never through a link, and never a folder, a pipe or a device; another name of the same
// file does no harm, for nothing is written into it.
Abertura AbreLeitura(const QString& caminho);

// A file the program wrote for itself, read back (a findings log, a list it keeps): the plain file
// of one name under the name, as Abre, handed over as a QFile open for reading. Nothing, with the
// reason to follow a colon in `erro`, when it could not be.
std::unique_ptr<QFile> AbreProprio(const QString& caminho, QString* erro);

// A file the program writes anew each time (a log), opened for writing, empty. Its own plain file
// is emptied; a link, another name of a file or another user's file under the name is removed
// first when the folder lets this user (the link, not what it points at), and said in
// `substituido`; another user's plain file that the folder keeps is written over when it lets
// this user. A folder, a pipe or a device is refused, never removed.
Abertura Recria(const QString& caminho, mode_t modo = 0666);

// What stands under the name when it is not a plain file of one name (the refusal, with the
// reason); nothing opened. An empty name, or nothing there, is no refusal.
Abertura Confere(const QString& caminho);

// The permissions of an open plain file of this user's own with one name set to `modo`; false, and
// nothing changed, for any other.
bool DefineModo(int fd, mode_t modo);

// The same for a file of this user's own that the user may not even open (its permissions taken
// away): the file under the name is taken as it is, never through a link, and checked as above
// before its permissions change.
bool DefineModoSemAbrir(const QString& caminho, mode_t modo);

// Who owns what stands under the name (a link itself, not what it points at), by name (by number
// when the system has none for it); empty when nothing is there.
QString Dono(const QString& caminho);

// The same acts on a name of a folder already open (`pasta`, its descriptor), `caminho` being the
// name's whole path for what is told. PastaSegura gives them.
namespace NaPasta {
Abertura Abre(int pasta, const QByteArray& nome, const QString& caminho, int acesso, Criacao criacao, mode_t modo,
              bool umNome = true);
Abertura Recria(int pasta, const QByteArray& nome, const QString& caminho, mode_t modo);
Abertura Confere(int pasta, const QByteArray& nome);
bool DefineModoSemAbrir(int pasta, const QByteArray& nome, mode_t modo);
QString Dono(int pasta, const QByteArray& nome);
}  // namespace NaPasta

// What stands in place of a folder the program uses when it is no folder (a link, a file, a pipe),
// as a refusal: what it is and what to do. `caminho` names it; `noCaminho`: it stands on the way to
// the folder asked for, not in its place.
Abertura RecusaPasta(const struct stat& info, const QString& caminho, bool noCaminho);
// An opening that failed with the system's code (who owns the name when its permissions refused).
Abertura Falha(int codigo, const QString& dono = {});
// The failure of another opening (its reason, not its descriptor).
Abertura CopiaFalha(const Abertura& outra);

}  // namespace AberturaSegura
