// The room of a list that ends between its rows: the list is as tall as its first rows that fit, the rest stays under it.
#pragma once

#include <QWidget>

class QScrollArea;

namespace zivora {

// Holds `list`, whose content's own children are its rows. Where the room's edge would run through a row, the list
// ends under the row before it, so that it never shows a blank in place of a row; the room's height left over stays
// empty under the list, outside it. A list whose first row is taller than the room takes the whole room.
class WholeRowsRoom : public QWidget {
  Q_OBJECT

 public:
  WholeRowsRoom(QScrollArea* list, QWidget* parent = nullptr);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit();

  QScrollArea* list_;
};

}  // namespace zivora
