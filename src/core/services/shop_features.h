// The shop modules switched on for this shop, stored in the shop-wide settings so that every till sees the same ones.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/services/shop_module.h"

namespace zivora {

class DatabaseService;

// Holds the defaults from creation until a load completes. Reads and writes run off the UI
// thread; the set changes on the UI thread only, in one step, with one `enabledChanged`.
class ShopFeatures : public QObject {
  Q_OBJECT

 public:
  static inline const QString settingPrefix = QStringLiteral("feature_");

  explicit ShopFeatures(DatabaseService& database, QObject* parent = nullptr);

  // The 22 modules, in the settings page's order within each group.
  static const std::vector<ShopModule>& modules();
  static QSet<QString> defaults();
  // The stored choices over the defaults: "1" on, "0" off, any other value or a failed read the
  // default. Synchronous, never fails.
  static QSet<QString> readEnabled(const DatabaseService& database);

  const QSet<QString>& enabled() const { return enabled_; }
  bool has(const QString& key) const { return enabled_.contains(key); }
  // Whether the modules let the main shell show that navigation entry: the first module owning
  // it decides; an entry no module owns (such as "settings") is always shown.
  bool showsScreen(const QString& navigationKey) const;

  // Replaces the set with the stored choices; `done` runs once it has been replaced.
  void load(std::function<void()> done = {});
  // Stores "1" or "0" for any key, then switches it in the set; on a failed write the set stays
  // and `done` gets the failure's text.
  void setEnabled(const QString& key, bool on, std::function<void(const std::optional<QString>&)> done = {});

 signals:
  void enabledChanged();

 private:
  DatabaseService& database_;
  QSet<QString> enabled_;
  int loadsRunning_ = 0;
  // Switches that completed while a load was reading: that load may have read the values before them.
  QHash<QString, bool> switchedDuringLoad_;
};

}  // namespace zivora
