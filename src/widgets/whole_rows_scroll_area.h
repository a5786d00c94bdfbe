// A vertical scroll area whose bottom edge never runs through one of its rows, and that shows the focused field whole.
#pragma once

#include <QScrollArea>
#include <functional>

namespace zivora {

// Where the edge would cut a row (a line of text, a card of a list), the area ends above that row and leaves the
// rest of its height blank: a row is shown whole or not at all, where the area rests and wherever it is scrolled.
// A field that takes the focus, by Tab or Shift+Tab, a tap or the program, comes whole into view with the row that
// holds it; the area itself is no stop of the focus, having none to show.
class WholeRowsScrollArea : public QScrollArea {
  Q_OBJECT

 public:
  // `isRow` tells the rows among the content's visible widgets.
  explicit WholeRowsScrollArea(std::function<bool(const QWidget&)> isRow, QWidget* parent = nullptr);

  // The visible widgets that are text: a label with a text.
  static bool isText(const QWidget& widget);

  // Lays the content out at once, its innermost layouts first, so that rows just shown or hidden stand where they
  // are drawn before the event loop turns.
  void layOutNow();
  // Scrolls the least that shows `shown` whole with the row that holds it, or else with its caption (the label whose
  // buddy it is), and down to the foot of `below` when given. Where that is taller than the area, less of it shows,
  // `shown` itself always.
  void showWhole(const QWidget& shown, const QWidget* below = nullptr);

  // The field that takes the focus comes into view as above, without the margin a scroll area leaves around it, which
  // could leave its row cut at the top.
  bool focusNextPrevChild(bool next) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void keepRowsWhole();
  // Where `part` stands in the content.
  QRect inContent(const QWidget& part) const;
  // The row that holds `shown` where it fits in the area, else `shown` with its caption.
  QRect spanOf(const QWidget& shown) const;

  std::function<bool(const QWidget&)> isRow_;
  // The height left blank under the content.
  int blank_ = 0;
  bool keeping_ = false;
};

}  // namespace zivora
