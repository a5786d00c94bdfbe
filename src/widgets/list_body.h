// The body of a list page: a spinner while the list loads, the reason when it could not be read, its face when it is
// empty, or its rows.
#pragma once

#include <QStackedWidget>
#include <optional>

class QLabel;

namespace zivora {

class ListBody : public QStackedWidget {
  Q_OBJECT

 public:
  // Takes the page's faces; `busy` replaces the spinner. Without an empty face, an empty list
  // shows its rows' face (an empty table).
  ListBody(QWidget* empty, QWidget* rows, QWidget* parent = nullptr, QWidget* busy = nullptr);

  void setEmptyFace(QWidget* empty);

  // The spinner while `busy`; else, for an empty list whose last read failed, that failure as the
  // screen may show it rather than the empty face, which would tell that there is nothing to list;
  // else the empty face or the rows.
  void showState(bool busy, bool empty, const std::optional<QString>& failure);

 private:
  QWidget* busy_;
  QLabel* failure_;
  QWidget* empty_ = nullptr;
  QWidget* rows_;
};

}  // namespace zivora
