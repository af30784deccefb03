#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

// The findings log dec.log: one line per finding, Windows-1252, CR LF. Lines are gathered in a
// buffer and written in blocks; every failure (opening, writing, closing) is kept as a text that
// names the file and the system's reason in Portuguese, so that the run can be failed and told
// instead of losing a finding. Once a write failed the log is incomplete: it keeps the whole lines
// that reached the disk, and nothing more goes to it.
class LogAchados {
 public:
  LogAchados();
  ~LogAchados();
  LogAchados(const LogAchados&) = delete;
  LogAchados& operator=(const LogAchados&) = delete;

  // Creates the folder when missing and opens the file for writing, empty: never through a link, and
  // only as a plain file of one name. What else stands under the name (a link, a pipe, another name
  // of a file, another user's log) is removed first where the folder lets this user; a folder is
  // not, and fails.
  bool Abre(const QString& caminho);
  bool Grava(const QString& linha);
  // Writes what is buffered.
  bool Descarrega();
  // Writes what is buffered and closes; false when anything failed since it was opened.
  bool Fecha();
  bool Aberto() const;
  // Lines written since it was opened.
  qint64 Linhas() const { return m_linhas; }
  const QString& Caminho() const { return m_caminho; }
  const QString& Erro() const { return m_erro; }
  // What the last opening removed to make the log or its folder, a sentence for the user; empty
  // when nothing.
  const QString& Substituido() const { return m_substituido; }

  // The room the disk under every log leaves, for tests and the import command's TOLV_ESPACO_LOG:
  // a log's writes beyond that many bytes from its opening write what fits and fail as on a full
  // disk. Negative: the disk's own room.
  static void DefineEspacoLivre(qint64 bytes);

 private:
  bool Falha(const QString& texto);

  std::unique_ptr<QFile> m_arquivo;
  QByteArray m_buffer;
  QString m_caminho;
  QString m_erro;
  QString m_substituido;
  qint64 m_linhas = 0;
  // Bytes on the disk since it was opened.
  qint64 m_gravados = 0;
};
