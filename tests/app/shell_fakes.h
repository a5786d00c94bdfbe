// Stand-ins for what the shell reads of its session and of the later services, scripted by the shell tests.
#pragma once

#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "app/shell/shell_session.h"
#include "core/services/cash_session_refresh.h"
#include "core/services/rental_alerts.h"
#include "core/services/sync_trigger.h"
#include "core/services/update_check.h"
#include "core/services/window_manager.h"

namespace zivora::test {

// A signed-in user with a set of permission keys, and shop modules given as the screens they hide.
class FakeSession : public app::ShellSession {
 public:
  QString userName() const override { return name; }
  QString userRole() const override { return role; }
  bool can(const QString& permission) const override { return permissions.contains(permission); }
  // Screens show unless listed, so an empty set hides nothing.
  bool showsScreen(const QString& navigationKey) const override { return !hiddenScreens.contains(navigationKey); }
  bool hasModule(const QString& module) const override { return modules.contains(module); }
  // Announces the modules at once, within the call, as if a load had finished.
  void loadModules() override {
    ++moduleLoads;
    emit modulesChanged();
  }
  void logout() override { ++logouts; }

  // Replaces the whole set rather than adding to it, and stores it before the signal so that
  // listeners read the new keys.
  void grant(QSet<QString> keys) {
    permissions = std::move(keys);
    emit userChanged();
  }
  // Replaces the earlier set too: hide({}) shows the screens again.
  void hide(QSet<QString> screens) {
    hiddenScreens = std::move(screens);
    emit modulesChanged();
  }

  QString name = QStringLiteral("Samia");
  QString role = QStringLiteral("super_admin");
  QSet<QString> permissions;
  QSet<QString> hiddenScreens;
  QSet<QString> modules;
  int moduleLoads = 0;
  int logouts = 0;
};

class FakeRentalAlerts : public RentalAlerts {
 public:
  int attentionCount() const override { return count; }
  void setOnOpenRentals(std::function<void()> hook) override { openRentals = std::move(hook); }
  void start() override { ++starts; }

  // Signals even when the value is unchanged.
  void setAttentionCount(int value) override {
    count = value;
    emit attentionCountChanged();
  }

  int count = 0;
  int starts = 0;
  // Empty, and so not callable, until a hook is handed over.
  std::function<void()> openRentals;
};

struct FakeCashSession : CashSessionRefresh {
  void refresh() override { ++refreshes; }
  int refreshes = 0;
};

struct FakeUpdateCheck : UpdateCheck {
  void checkAndPrompt() override { ++checks; }
  int checks = 0;
};

struct FakeWindowManager : WindowManager {
  bool isFullScreen() const override { return fullScreen; }
  void setFullScreen(bool value) override { fullScreen = value; }
  bool fullScreen = false;
};

// A synchronisation whose state the test sets, counting the queuings again asked for.
class FakeSync : public SyncTrigger {
 public:
  // Ends at once: done runs before the call returns, and may be empty.
  void syncAll(std::function<void()> done) override {
    if (done) done();
  }
  SyncState state() const override { return current; }
  // Returns an empty connection, which cannot be used to stop watching; an entry stays in the list
  // and falls silent when its context is destroyed.
  QMetaObject::Connection watch(QObject* context, std::function<void()> changed) override {
    watchers.emplace_back(context, std::move(changed));
    return {};
  }
  void requeueErrors() override { ++requeues; }

  // Stores the state first, because the callbacks receive no argument and have to read it back
  // through state(). A callback must not call watch(): growing the vector would invalidate the
  // loop's references.
  void set(const SyncState& state) {
    current = state;
    for (const auto& [context, changed] : watchers) {
      // The QPointer turns null once its context is destroyed, so a callback belonging to a dead
      // object is skipped.
      if (context) changed();
    }
  }

  SyncState current;
  int requeues = 0;
  std::vector<std::pair<QPointer<QObject>, std::function<void()>>> watchers;
};

}  // namespace zivora::test
