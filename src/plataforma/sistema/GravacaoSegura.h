#pragma once

#include <QFile>
#include <QString>

#include <optional>

#include <sys/types.h>

#include "plataforma/sistema/PastaSegura.h"

// A file replaced whole: written under a name of its own beside it, made new (never through a
// link), then put under the file's name by the one rule of a replacement (Durabilidade::Substitui),
// which replaces whatever stood there (a link goes, not what it pointed at; a folder, a pipe or a
// device is refused before anything is made). Its folder is reached from a descriptor
// (PastaSegura), and both names are acted on from it. A write not confirmed leaves the old file as
// it was and no working file behind. Unlike QSaveFile, a link under the name is never followed: the
// file lies where its name says. Nothing here throws.
class GravacaoSegura {
 public:
  explicit GravacaoSegura(QString caminho);
  ~GravacaoSegura();
  GravacaoSegura(const GravacaoSegura&) = delete;
  GravacaoSegura& operator=(const GravacaoSegura&) = delete;

  // The permissions the new file gets. Unset: those of the plain file it replaces (of this user's
  // or not), else what the system gives a new file (the umask applies).
  void DefineModo(mode_t modo) { m_modo = modo; }
  // The folder's entry on the disk too once the file is in place.
  void SincronizaPasta(bool sincroniza) { m_sincronizaPasta = sincroniza; }

  bool Abre();
  // Where the bytes go while it is open (a write that fails sets its error there).
  QFile& Arquivo() { return m_arquivo; }
  // What was written reaches the disk and takes the name's place. False (Erro() says why) when
  // anything failed before the rename, a write too: the old file stays. Once renamed the answer is
  // true, also when the folder could not be synchronised (Durabilidade::Substitui).
  bool Confirma();
  void Descarta();
  bool Aberto() const { return m_arquivo.isOpen(); }

  const QString& Caminho() const { return m_caminho; }
  // Why it failed, to follow a colon (ErroSistema's words).
  const QString& Erro() const { return m_erro; }
  // errno of the failure, 0 when not known.
  int Codigo() const { return m_codigo; }

 private:
  bool Falha(int codigo, const QString& motivo = {});

  QString m_caminho;
  PastaSegura m_pasta;
  QString m_temporario;  // its name in m_pasta
  QFile m_arquivo;
  std::optional<mode_t> m_modo;
  bool m_sincronizaPasta = false;
  QString m_erro;
  int m_codigo = 0;
};
