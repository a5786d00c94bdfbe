// Takes a table or a bill from the floor to the till: a free cart set for the table, or the bill loaded back.
#pragma once

#include <QObject>
#include <optional>

#include "core/database/schema/tables/dining_tables_table.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora {
class ShellHooks;
}

namespace zivora::app {

class PosController;

class TillHandOver : public QObject {
  Q_OBJECT

 public:
  static inline const QString busyTitle = QStringLiteral("Caisse");
  static inline const QString busyMessage = QStringLiteral("Les 4 paniers sont occupés : terminez ou videz-en un.");

  TillHandOver(PosController& till, const ShellHooks& hooks, QObject* parent = nullptr);

  // Without a bill: the active cart, or the first cart without lines when it has some, takes the
  // table as an eat-in order; with all four carts holding lines, `failed` and the page stays.
  // With a bill: the till loads it as stored now (and itself says when no cart can take it or the
  // bill is no longer open). Then the till page is shown.
  void openAtTill(const std::optional<TabView>& tab, const std::optional<DiningTable>& table);

 signals:
  void failed(const QString& title, const QString& message);

 private:
  PosController& till_;
  const ShellHooks& hooks_;
};

}  // namespace zivora::app
