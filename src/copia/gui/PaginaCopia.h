#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;
class QWidget;
class TTolvButton;

// How the pages of the backup windows are laid out: a title in the program's blue at the top, the
// page's controls below it, the program's margins.
namespace PaginaCopia {

QVBoxLayout* Prepara(QWidget* painel, const QString& titulo);
// A label that wraps its text, named when a name is given.
QLabel* Texto(QWidget* painel, const QString& texto, const char* nome = nullptr);
// The wizards' page of the archive's name: the question, then the edit (EdArquivo) with
// Procurar... (BtnProcurar) beside it.
struct LinhaArquivo {
  QLineEdit* edit = nullptr;
  TTolvButton* procurar = nullptr;
};
LinhaArquivo Arquivo(QWidget* painel, QVBoxLayout* layout);
// The progress bar of the backup windows, 0 to 100.
QProgressBar* Progresso(QWidget* painel, const char* nome);
// Lets the window paint and take clicks while long work runs.
void ProcessaEventos();

}  // namespace PaginaCopia
