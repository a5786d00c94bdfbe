// The main shell of the route "/home" (for now its frame only; pages and navigation come with the shell).
#pragma once

#include <QWidget>

namespace zivora::app {

class MainShell : public QWidget {
  Q_OBJECT

 public:
  explicit MainShell(QWidget* parent = nullptr);
};

}  // namespace zivora::app
