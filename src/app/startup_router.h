// The first route "/": the database set-up page while no database is chosen, else sign-in (the full start-up decision
// comes with sign-in).
#pragma once

#include <QWidget>

namespace zivora::app {

class StartupRouter : public QWidget {
  Q_OBJECT

 public:
  explicit StartupRouter(QWidget* parent = nullptr);
};

}  // namespace zivora::app
