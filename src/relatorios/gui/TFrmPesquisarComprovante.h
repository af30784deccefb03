#pragma once

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;
class QTableWidget;

// The beneficiary search of the income-statement page: number and name with their criteria, the
// beneficiaries found, and the one chosen handed to the page, which the window leaves open.
class TFrmPesquisarComprovante : public QDialog {
  Q_OBJECT
 public:
  // `posiciona` receives the chosen beneficiary's number (digits without check digits) and name.
  using Posiciona = std::function<void(const QString& numero, const QString& nome)>;
  TFrmPesquisarComprovante(Posiciona posiciona, QWidget* dono = nullptr);

  void TbExecutarClick();
  void TbLimparClick();
  void TbLocalizarClick();

  // The background of a row of the beneficiaries found (from 0).
  static QRgb CorFundo(int linha);

 private:
  Posiciona m_posiciona;
  QComboBox* m_cpfCnpj = nullptr;
  QComboBox* m_criterioNi = nullptr;
  QComboBox* m_nome = nullptr;
  QComboBox* m_criterioNome = nullptr;
  QPushButton* m_localizar = nullptr;
  QTableWidget* m_grade = nullptr;
};
