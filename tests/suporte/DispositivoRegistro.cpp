/*
 * Records the text a painter draws, without drawing anything. The device hands QPainter an engine
 * that ignores every other drawing call. Each text item is appended to the device's run list,
 * which the engine holds by reference, together with the last transform the painter set. The sheet
 * size is converted from 1/96 inch to dots at the given resolution, and metric reports those dots.
 */
#include "suporte/DispositivoRegistro.h"

#include <QPaintEngine>
#include <QTextItem>

#include <cmath>

namespace {

class MotorRegistro : public QPaintEngine {
 public:
  // Claiming every feature keeps QPainter from emulating any, so text reaches drawTextItem as text
  // items rather than as paths.
  explicit MotorRegistro(std::vector<DispositivoRegistro::Corrida>& corridas)
      : QPaintEngine(QPaintEngine::AllFeatures), m_corridas(corridas) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& estado) override {
    // Only a transform change is kept; pen, brush and clip changes are dropped.
    if (estado.state() & QPaintEngine::DirtyTransform) m_transformacao = estado.transform();
  }
  // Lines, frames, fills and pictures end here; they are not read.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTextItem(const QPointF& ponto, const QTextItem& item) override {
    // The point stays in painter coordinates; the stored transform lets a reader map it to device
    // dots.
    m_corridas.push_back({item.text(), ponto, item.font(), m_transformacao});
  }
  Type type() const override { return QPaintEngine::User; }

 private:
  // The vector is the device's own member, declared before the engine, so it outlives it.
  std::vector<DispositivoRegistro::Corrida>& m_corridas;
  QTransform m_transformacao;
};

}  // namespace

// Sizes round up to whole dots: a width of 794 at 300 dpi is 794*300/96 = 2481.25, so 2482.
DispositivoRegistro::DispositivoRegistro(const QSizeF& folha, int dpi)
    : m_largura(int(std::ceil(folha.width() * dpi / 96.0))),
      m_altura(int(std::ceil(folha.height() * dpi / 96.0))),
      m_dpi(dpi),
      m_motor(std::make_unique<MotorRegistro>(m_corridas)) {}

DispositivoRegistro::~DispositivoRegistro() = default;

QPaintEngine* DispositivoRegistro::paintEngine() const { return m_motor.get(); }

int DispositivoRegistro::metric(PaintDeviceMetric metrica) const {
  switch (metrica) {
    case PdmWidth: return m_largura;
    case PdmHeight: return m_altura;
    // From dots back to millimetres, truncated: 2000 dots at 96 dpi is 529.16 mm, so 529.
    case PdmWidthMM: return int(m_largura * 25.4 / m_dpi);
    case PdmHeightMM: return int(m_altura * 25.4 / m_dpi);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return m_dpi;
    case PdmDepth: return 32;
    case PdmNumColors: return 1 << 24;
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
    // Any other metric reads as 0.
    default: return 0;
  }
}
