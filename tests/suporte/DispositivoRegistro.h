#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <memory>
#include <vector>

class QPaintEngine;

// A paint device that draws nothing and keeps the text runs it is given, for tests that read
// what a page draws: at 96 dots per inch as the reports measure, or at a printer's resolution.
class DispositivoRegistro : public QPaintDevice {
 public:
  // A text run as the device is given it: its font, where the painter put it (in the painter's
  // coordinates) and how the painter scaled it to the device's dots.
  struct Corrida {
    QString texto;
    QPointF base;
    QFont fonte;
    QTransform transformacao;
  };

  // `folha` in 1/96 inch.
  DispositivoRegistro(const QSizeF& folha, int dpi);
  ~DispositivoRegistro() override;

  const std::vector<Corrida>& corridas() const { return m_corridas; }
  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metrica) const override;

 private:
  int m_largura;
  int m_altura;
  int m_dpi;
  std::vector<Corrida> m_corridas;
  std::unique_ptr<QPaintEngine> m_motor;
};
