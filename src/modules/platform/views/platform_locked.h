// The platform screen's centred panel for what cannot be shown: an icon, a title, a message and, when given, "Actualiser".
#pragma once

#include <QWidget>
#include <functional>

namespace zivora::app {

class PlatformLocked : public QWidget {
  Q_OBJECT

 public:
  // Without `refresh` the panel has no button.
  PlatformLocked(const QString& icon, const QString& title, const QString& message, std::function<void()> refresh = {},
                 QWidget* parent = nullptr);
};

}  // namespace zivora::app
