// A spinner until the first content is given, then the content given last: each one replaces the one before.
#pragma once

#include <QStackedWidget>

namespace zivora {

class LoadingStack : public QStackedWidget {
  Q_OBJECT

 public:
  explicit LoadingStack(QWidget* parent = nullptr);

  // Takes `content` and shows it; the one it replaces is deleted once control is back in the event loop.
  void setContent(QWidget* content);

 private:
  QWidget* content_ = nullptr;
};

}  // namespace zivora
