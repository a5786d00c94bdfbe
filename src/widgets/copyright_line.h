// The brand line: a gradient dot, the copyright text and a link to the maker's web site.
#pragma once

#include <QWidget>

class QLabel;

namespace zivora {

class CopyrightLine : public QWidget {
  Q_OBJECT

 public:
  explicit CopyrightLine(QWidget* parent = nullptr);

 protected:
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* dot_;
  QLabel* copyright_;
  QLabel* link_;
};

}  // namespace zivora
