#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// A failure that ends the writing of a declaration file. `classe` names the kind of failure in
// the unexpected-error text; an expected one (a text the layout cannot carry, an envelope value
// refused) is shown by its message alone.
class ErroGravacao : public std::exception {
 public:
  ErroGravacao(const QString& classe, const QString& mensagem, bool esperado = false)
      : m_classe(classe), m_mensagem(mensagem), m_esperado(esperado), m_utf8(mensagem.toUtf8()) {}
  // The file itself could not be written, closed or put in place: the system's reason in words a
  // user understands.
  static ErroGravacao DoArquivo(const QString& motivo) {
    return ErroGravacao(QStringLiteral("EInOutError"),
                        QStringLiteral("Não foi possível gravar o arquivo da declaração: %1").arg(motivo));
  }
  const char* what() const noexcept override { return m_utf8.constData(); }
  const QString& classe() const { return m_classe; }
  const QString& mensagem() const { return m_mensagem; }
  bool esperado() const { return m_esperado; }

 private:
  QString m_classe;
  QString m_mensagem;
  bool m_esperado;
  QByteArray m_utf8;
};
