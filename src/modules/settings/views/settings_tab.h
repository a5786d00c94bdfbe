// A tab of the settings page: its cards one below the other in a scrolling column.
#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace zivora::app {

class SettingsTab : public QScrollArea {
  Q_OBJECT

 public:
  explicit SettingsTab(QWidget* parent = nullptr);

 protected:
  // Where the tab puts its cards; a stretch below them keeps them at the top.
  QVBoxLayout* column() const { return column_; }

 private:
  QVBoxLayout* column_;
};

}  // namespace zivora::app
