/*
 * Captures the process's Qt messages into one shared list while an instance lives, then restores
 * the previous handler.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The warnings of the process while it lives.
class LogCapturado {
 public:
  // Messages are only stored, not passed on to the previous handler.
  LogCapturado() { m_anterior = qInstallMessageHandler(&Grava); }
  ~LogCapturado() {
    qInstallMessageHandler(m_anterior);
    // The list is static, so it is cleared here for the next capture.
    Linhas().clear();
  }
  LogCapturado(const LogCapturado&) = delete;
  LogCapturado& operator=(const LogCapturado&) = delete;

  static std::vector<QString>& Linhas() {
    static std::vector<QString> linhas;
    return linhas;
  }

 private:
  static void Grava(QtMsgType, const QMessageLogContext&, const QString& texto) { Linhas().push_back(texto); }
  QtMessageHandler m_anterior;
};
