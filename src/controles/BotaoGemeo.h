#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QToolButton;
class QWidget;

// A footer button of the wizards and of the verification: a rounded white panel holding a picture
// and a flat button with an underline on hover, and behind it its inactive twin, grey and never
// enabled, shown in front where the button is not available.
struct BotaoGemeo {
  QWidget* painel = nullptr;
  QWidget* inativo = nullptr;
  QToolButton* speed = nullptr;
};

// Builds both on `dono`, `tamanho` large: the panels btn<sufixo> and btn<sufixo>Inativo, their flat
// buttons SpeedBtn<sufixo>... and pictures Img<sufixo>...; `glifo` draws the picture of the active
// or the inactive one, `recuo` is the room the picture leaves before the caption.
BotaoGemeo CriaBotaoGemeo(QWidget* dono, const QString& sufixo, const QString& caption, QSize tamanho, int recuo,
                          const std::function<QPixmap(bool ativo)>& glifo);
