// The online platform screen: the account check, then one tab per platform function the linked account may use.
#pragma once

#include <QWidget>
#include <functional>

#include "modules/platform/controllers/platform_account.h"

class QStackedWidget;
class QTabWidget;

namespace zivora::app {

class ZivoraPage : public QWidget {
  Q_OBJECT

 public:
  // Makes the content of one tab, owned by `parent`.
  using MakeTab = std::function<QWidget*(const PlatformTabAccess& access, QWidget* parent)>;

  // Starts the account check at once.
  ZivoraPage(PlatformAccount& account, MakeTab makeTab, QWidget* parent = nullptr);

 private:
  void render();

  PlatformAccount& account_;
  MakeTab makeTab_;
  QStackedWidget* stack_ = nullptr;
  QWidget* shown_ = nullptr;
};

}  // namespace zivora::app
