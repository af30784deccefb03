#pragma once

#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

#include "copia/PastaTrabalho.h"
#include "plataforma/sistema/PastaSegura.h"

namespace bd {
class ExecucaoServico;
}

// The work of a database repair, apart from its window: the declaration's database is mended and
// validated in place, backed up into <name>.GBK and restored into <name>.FBK, which then takes its
// place by one checked rename. The data folder is every user's: the work files lie in a folder this
// run makes for itself in it and holds for its whole life (PastaTrabalho: only this user may enter
// it, its name unguessable), the backup written through the tool's output and read back through its
// input, so that no tool writes or reads a name another user could have put there; and the restored
// database takes the declaration's place only as the plain file of one name made there. A copy of the
// database as it was (<name>.ORI) is made in that folder, named so only once whole and on the disk,
// and kept from before the mending until the repair ends: a repair that fails or is stopped puts it
// back, so the database is left as it was; one that cannot be put back is given its name beside the
// data and told. Every step writes its line to the log. A repair killed at work leaves its folder to
// the next start (Deixados).
class ReparoBanco {
 public:
  enum class Fim { Concluido, Parado, Falhou };

  using Registro = std::function<void(const QString& linha)>;
  // Called often while the work runs: lets the window paint and take clicks; true once the user
  // asked to stop.
  using Pausa = std::function<bool()>;
  // Puts `origem` in the place of `destino`; false with the reason when it could not.
  using Substituicao = std::function<bool(const QString& origem, const QString& destino, QString* erro)>;

  // `arquivo`: the declaration's database as the index names it, a bare name in `pastaDados`.
  ReparoBanco(const QString& pastaDados, const QString& arquivo);
  ReparoBanco(const ReparoBanco&) = delete;
  ReparoBanco& operator=(const ReparoBanco&) = delete;

  const QString& Banco() const { return m_banco; }
  // The work files, in the folder of this run's own (named once it is made).
  const QString& Copia() const { return m_copia; }
  const QString& Novo() const { return m_novo; }
  const QString& Trabalho() const { return m_trabalho.Caminho(); }
  // The copy of the original: in that folder, or beside the data once it could not be put back.
  const QString& Original() const { return m_original; }
  // How a file is renamed over a database: the restored one, or the original put back (tests
  // make it fail).
  void DefineSubstituicao(Substituicao substituicao) { m_substitui = std::move(substituicao); }
  // The default: only the file this run made, from the folder it lies in, by its descriptor, and
  // only as the plain file of one name there.
  bool Coloca(const QString& origem, const QString& destino, QString* erro);

  // No connection of this process may hold the database. A failure leaves its reason in Mensagem().
  Fim Executa(const Registro& registro, const Pausa& pausa);
  const QString& Mensagem() const { return m_mensagem; }

  // At the program's start: the folders of repairs of this user's that were cut short (held by no
  // live run) are removed, each whole copy of an original they hold first given its name beside the
  // data, and the half-made copies an earlier version left there go; what the user is told of each
  // whole copy of an original a repair left beside the data (another user's are not this user's).
  static QStringList Deixados(const QString& pastaDados);

 private:
  struct Parada {};
  // What stops the repair before anything is touched (ErroBanco).
  void Confere();
  // The copy of the original, the tools' work, and the restored database made in the work folder.
  void Trabalha(const Pausa& pausa);
  // The restored database put in place, and the work folder removed.
  Fim Conclui();
  void GuardaOriginal(const Pausa& pausa);
  QStringList Roda(bd::ExecucaoServico servico, const Pausa& pausa);
  void RegistraAchados(const QStringList& saida);
  // After a failure or a stop: the database as it was, and the work files gone.
  void Desfaz();
  // The copy of the original, not put back, given its name beside the data; false when it stays in
  // the work folder.
  bool GuardaNosDados();
  void RemoveTrabalho();

  QString m_arquivo, m_banco, m_nomeOriginal, m_copia, m_novo, m_original;
  PastaSegura m_dados;
  PastaTrabalho m_trabalho;
  mode_t m_modo = 0600;  // the database's permissions, which the restored one takes
  Substituicao m_substitui;
  Registro m_registro;
  QString m_mensagem;
  bool m_guardado = false;  // the copy of the original was made by this run, and not put back
};
