// Preloaded into a program whose start the start benchmark times (bench/inicio_programa.cpp): at
// the first window a user could see, once it has been drawn, it writes the monotonic clock (in
// nanoseconds), the window's class and its title to the file TOLV_SONDA_JANELA names, and ends the
// process there. The program and the bare window are marked by the same probe.

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace {

QByteArray& Destino() {
  static QByteArray destino;
  return destino;
}

void Marca(const QByteArray& janela) {
  timespec agora{};
  clock_gettime(CLOCK_MONOTONIC, &agora);
  const QByteArray linha =
      QByteArray::number(qint64(agora.tv_sec) * 1000000000 + agora.tv_nsec) + '\t' + janela + '\n';
  const int fd = ::open(Destino().constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t escritos = ::write(fd, linha.constData(), size_t(linha.size()));
    ::close(fd);
  }
  // At once, the program's work left where it stands: what comes after the first window is not timed.
  _exit(0);
}

class Sonda : public QObject {
 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    auto* janela = evento->type() == QEvent::Expose ? qobject_cast<QWindow*>(objeto) : nullptr;
    if (janela && janela->isExposed()) {
      // A widget window draws itself as its exposure is delivered: delivered here, the mark
      // comes once it is drawn, and the process ends before anything else sees the event.
      static_cast<QObject*>(janela)->event(evento);
      Marca(QByteArray(janela->metaObject()->className()) + '\t' + janela->title().toUtf8());
    }
    return false;
  }
};

void Instala() {
  QCoreApplication::instance()->installEventFilter(new Sonda);
}

// Before the program's first library call: the application object, once made, runs Instala.
const bool instalada = [] {
  Destino() = qgetenv("TOLV_SONDA_JANELA");
  // The tools the program starts are not probed.
  unsetenv("LD_PRELOAD");
  if (!Destino().isEmpty()) qAddPreRoutine(Instala);
  return true;
}();

}  // namespace
