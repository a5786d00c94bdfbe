// The texts a widget draws, as a reader meets them: each piece of text with where it stands, read off the drawing
// commands instead of the pixels, so that the order of words on screen can be checked exactly.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QTextItem>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace zivora::test {

// One run of text as drawn: its start on the baseline, in the widget's coordinates, and whether it runs right to left.
struct DrawnText {
  QPointF at;
  QString text;
  bool rightToLeft;
};

namespace drawing {

class RecordingEngine final : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  // Only the texts are kept; shapes and pictures are drawn nowhere.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPath(const QPainterPath&) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    drawn.push_back({transform_.map(at), item.text(), bool(item.renderFlags() & QTextItem::RightToLeft)});
  }
  Type type() const override { return QPaintEngine::User; }

  std::vector<DrawnText> drawn;

 private:
  QTransform transform_;
};

class RecordingDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable RecordingEngine engine;

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
      case PdmHeight: return 4000;
      case PdmWidthMM:
      case PdmHeightMM: return 1058;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmNumColors: return 0xffffff;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
    }
    return 0;
  }
};

}  // namespace drawing

// Every run of text `widget` and its children draw.
inline std::vector<DrawnText> drawnTexts(QWidget& widget) {
  drawing::RecordingDevice device;
  widget.render(&device);
  return device.engine.drawn;
}

// The runs on one line, put in the order they stand from left to right and each read in the order its letters stand:
// what an eye reading left to right meets.
inline QString readLeftToRight(std::vector<DrawnText> line) {
  std::sort(line.begin(), line.end(), [](const DrawnText& a, const DrawnText& b) { return a.at.x() < b.at.x(); });
  QString read;
  for (const DrawnText& run : line) {
    QString letters = run.text;
    if (run.rightToLeft) std::reverse(letters.begin(), letters.end());
    read += letters;
  }
  return read;
}

}  // namespace zivora::test
