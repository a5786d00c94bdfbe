// A muted icon and text, centred with room above and below: what a platform tab shows for an empty list.
#pragma once

#include <QWidget>

namespace zivora::app {

class PlatformNotice : public QWidget {
  Q_OBJECT

 public:
  PlatformNotice(const QString& icon, const QString& text, QWidget* parent = nullptr);
};

}  // namespace zivora::app
