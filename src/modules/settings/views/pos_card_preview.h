// One sample product card of the till, drawn with this till's picture style and text size.
#pragma once

#include <QString>
#include <QWidget>

namespace zivora::app {

class PosCardPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int side = 160;

  explicit PosCardPreview(QWidget* parent = nullptr);

  // "background" lays the picture over the whole card; any other style centres a small picture.
  void setLook(const QString& pictureStyle, double textSize);
  QSize sizeHint() const override { return {side, side}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void paintTexts(QPainter& painter, const QRectF& area, const QColor& nameColour, const QColor& priceColour,
                  int chipAlpha) const;

  bool background_ = false;
  double textSize_ = 11;
};

}  // namespace zivora::app
