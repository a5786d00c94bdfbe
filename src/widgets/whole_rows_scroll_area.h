// A vertical scroll area whose bottom edge never runs through one of its rows.
#pragma once

#include <QScrollArea>
#include <functional>

namespace zivora {

// Where the edge would cut a row (a line of text, a card of a list), the area ends above that row and leaves the
// rest of its height blank: a row is shown whole or not at all, where the area rests and wherever it is scrolled.
class WholeRowsScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  // `isRow` tells the rows among the content's visible widgets.
  explicit WholeRowsScrollArea(std::function<bool(const QWidget&)> isRow, QWidget* parent = nullptr);

  // The visible widgets that are text: a label with a text.
  static bool isText(const QWidget& widget);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keepRowsWhole();

  std::function<bool(const QWidget&)> isRow_;
  // The height left blank under the content.
  int blank_ = 0;
  bool keeping_ = false;
};

}  // namespace zivora
