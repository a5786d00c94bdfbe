// The shell's app bar: the current item's icon and label, the sync indicator, full screen, user menu and language.
#pragma once

#include <QWidget>
#include <optional>

#include "app/shell/nav_item.h"

class QLabel;
class QToolButton;

namespace zivora {

class SyncIndicator;
class SyncTrigger;

namespace app {

class ShellController;
class UserButton;

class ShellAppBar : public QWidget {
  Q_OBJECT

 public:
  explicit ShellAppBar(QWidget* parent = nullptr);

  void render(const ShellController& shell);
  QString title() const;
  UserButton* userButton() const { return userButton_; }
  QToolButton* fullScreenButton() const { return fullScreenButton_; }
  QToolButton* languageButton() const { return languageButton_; }
  SyncIndicator* syncIndicator() const { return syncIndicator_; }
  void followSync(SyncTrigger& sync);

 signals:
  void fullScreenRequested();
  void userMenuRequested();
  void languageRequested();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();

  std::optional<NavItem> item_;
  QLabel* icon_;
  QLabel* title_;
  SyncIndicator* syncIndicator_;
  QToolButton* fullScreenButton_;
  UserButton* userButton_;
  QToolButton* languageButton_;
};

}  // namespace app
}  // namespace zivora
