#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <vector>

namespace bd {

// The one failure of the database layer: the engine's message text with its SQLCODE, its
// first gds code and its SQLSTATE. Misuse detected by the layer itself (an unknown field, a
// value that does not fit) carries gds code 0. The layer never shows it: the caller decides.
// When the system refused the engine its file (the disk full, no permission), the message says
// so in Portuguese, naming the file, and the engine's own words stay in textoMotor().
class ErroBanco : public std::exception {
 public:
  // `outrosCodigos`: the gds codes of the status after the first; `erroSistema`: the system's
  // error code (errno) the status carries; `textoMotor`: the engine's text when the message is not.
  explicit ErroBanco(const QString& mensagem, int sqlcode = 0, intptr_t codigoGds = 0,
                     const QString& sqlstate = {}, std::vector<intptr_t> outrosCodigos = {}, int erroSistema = 0,
                     const QString& textoMotor = {});

  // The layer's own refusal to let the engine open a file (what stands under its name, whose it is):
  // `mensagem` is the whole sentence for the user, with what to do; `erroSistema` the code it stands for.
  static ErroBanco Recusa(const QString& mensagem, int erroSistema);

  const char* what() const noexcept override { return m_utf8.constData(); }

  const QString& mensagem() const { return m_mensagem; }
  int sqlcode() const { return m_sqlcode; }
  intptr_t codigoGds() const { return m_codigoGds; }
  const QString& sqlstate() const { return m_sqlstate; }
  // The engine ran out of memory: callers treat this as the platform's out-of-memory failure.
  bool faltaMemoria() const;
  // The file is attached by another process's engine (another process of the program works in the
  // folder): the engine's own text names only a lock.
  bool emUsoPorOutroProcesso() const;
  // The system's error code under the engine's failure; 0 when the engine failed on its own.
  int erroSistema() const { return m_erroSistema; }
  // The engine's own text of the failure (for the process's log).
  const QString& textoMotor() const { return m_textoMotor; }
  // The engine was not let open the file (Recusa): the message says it all.
  bool recusado() const { return m_recusado; }

 private:
  QString m_mensagem;
  int m_sqlcode;
  intptr_t m_codigoGds;
  QString m_sqlstate;
  std::vector<intptr_t> m_outrosCodigos;
  int m_erroSistema;
  QString m_textoMotor;
  bool m_recusado = false;
  QByteArray m_utf8;
};

}  // namespace bd
