// A bare Qt window: the application, one main window shown, and the end once its loop has run.
// The start benchmark times it beside the program's start. It attaches no database, so the check
// that every program decides the interrupted commits first leaves this folder out.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  QMainWindow janela;
  janela.setWindowTitle(QStringLiteral("Janela nua"));
  janela.resize(800, 600);
  janela.show();
  QTimer::singleShot(0, &aplicacao, &QCoreApplication::quit);
  return aplicacao.exec();
}
