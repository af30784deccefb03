#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

struct stat;

// The acts on a name of a folder already open, given as its descriptor (PastaSegura opens it): the
// file under the name opened never through a link, and only when it is a plain file of one name;
// what stands in the way answered in words for the user: what it is (lower case, no final stop, to
// follow a colon, as ErroSistema's reasons) and what to do. The paths' conveniences stand above
// (AberturaSegura). Nothing here throws.
namespace NaPasta {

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

// The acts on a name of the folder open as `pasta`, `caminho` being the name's whole path for what is
// told; AberturaSegura and PastaSegura give them. `umNome` false: a file with other names will do
// (one only read).
Abertura Abre(int pasta, const QByteArray& nome, const QString& caminho, int acesso, Criacao criacao, mode_t modo,
              bool umNome = true);
Abertura Recria(int pasta, const QByteArray& nome, const QString& caminho, mode_t modo);
Abertura Confere(int pasta, const QByteArray& nome);
bool DefineModoSemAbrir(int pasta, const QByteArray& nome, mode_t modo);
QString Dono(int pasta, const QByteArray& nome);

// The permissions of an open plain file of this user's own with one name set to `modo`; false, and
// nothing changed, for any other.
bool DefineModo(int fd, mode_t modo);

// What stands in place of a folder the program uses when it is no folder (a link, a file, a pipe),
// as a refusal: what it is and what to do. `caminho` names it; `noCaminho`: it stands on the way to
// the folder asked for, not in its place.
Abertura RecusaPasta(const struct stat& info, const QString& caminho, bool noCaminho);
// An opening that failed with the system's code (who owns the name when its permissions refused).
Abertura Falha(int codigo, const QString& dono = {});
// The failure of another opening (its reason, not its descriptor).
Abertura CopiaFalha(const Abertura& outra);

}  // namespace NaPasta
