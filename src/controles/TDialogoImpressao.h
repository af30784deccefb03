#pragma once

#include <QDialog>
#include <QString>

#include <optional>

class QAbstractSpinBox;
class QComboBox;
class QKeyEvent;
class QRadioButton;
class TTolvButton;
class CaixaPagina;

// The preview's print dialog, "Imprimir": the printer (the system's and "PDF"), and the pages:
// all, the page on screen, or a range within the pages available. Without pages (total 0) it is
// the printer set-up, "Configurar impressora", with the printer only. Enter presses OK, Esc
// Cancelar. Pages are offered and typed as the report numbers them: in a later batch they go on
// from the batches before. A page left empty or outside the pages available, and a range whose
// first page is after its last, are refused on OK with a message naming the pages that can be
// printed, and the dialog stays open: a number typed is never cut.
class TDialogoImpressao : public QDialog {
  Q_OBJECT
 public:
  // The pages chosen, as the report numbers them.
  struct Escolha {
    QString impressora;
    int de = 1;
    int ate = 1;
  };

  // `atual` is the page on screen and `total` the pages available, both within the batch shown;
  // `anteriores` the pages of the batches before it.
  TDialogoImpressao(int atual, int total, QWidget* dono = nullptr, int anteriores = 0);

  Escolha escolha() const;
  void accept() override;
  QComboBox* CbImpressora() const { return m_impressora; }
  QRadioButton* RbTodas() const { return m_todas; }
  QRadioButton* RbPaginaAtual() const { return m_atual; }
  QRadioButton* RbPaginas() const { return m_paginas; }
  QAbstractSpinBox* SeDe() const;
  QAbstractSpinBox* SeAte() const;

  // Shows the dialog modally; nothing when cancelled.
  static std::optional<Escolha> Executa(int atual, int total, QWidget* dono, int anteriores = 0);
  // The printer set-up: the printer chosen, nothing when cancelled.
  static std::optional<QString> ExecutaConfiguracao(QWidget* dono);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  bool recusa(CaixaPagina* caixa, const QString& motivo);

  // In the report's numbers.
  int m_paginaAtual;
  int m_primeira;
  int m_ultima;
  QComboBox* m_impressora = nullptr;
  QRadioButton* m_todas = nullptr;
  QRadioButton* m_atual = nullptr;
  QRadioButton* m_paginas = nullptr;
  CaixaPagina* m_de = nullptr;
  CaixaPagina* m_ate = nullptr;
  TTolvButton* m_ok = nullptr;
};
