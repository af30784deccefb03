// A bare Qt window: the application and one main window shown, the start benchmark's path beside
// the program's start. The probe it is started with ends it once the window is drawn, which on a
// display comes only after the event loop ran a while (the server exposes the window when it maps
// it); alone, it ends after a while. It attaches no database, so the check that every program
// decides the interrupted commits first leaves this folder out.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  QMainWindow janela;
  janela.setWindowTitle(QStringLiteral("Janela nua"));
  janela.resize(800, 600);
  janela.show();
  QTimer::singleShot(30000, &aplicacao, &QCoreApplication::quit);
  return aplicacao.exec();
}
