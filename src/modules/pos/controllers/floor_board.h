// The dining tables and open bills that the till's restaurant dialogs list, read off the UI thread.
#pragma once

#include <QObject>
#include <vector>

#include "core/database/schema/tables/dining_tables_table.h"
#include "core/utils/latest_request.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

class RestaurantFloor;

class FloorBoard : public QObject {
  Q_OBJECT

 public:
  explicit FloorBoard(RestaurantFloor& floor, QObject* parent = nullptr);

  // Reads the active tables and the open bills again; isLoaded() is false until both are in.
  void load();
  bool isLoaded() const { return loaded_; }
  const std::vector<DiningTable>& tables() const { return tables_; }
  // Oldest first.
  const std::vector<TabView>& openTabs() const { return tabs_; }
  // The first open bill of the table, if any.
  const TabView* tabOf(const DiningTable& table) const;
  // Cancels the bill as listed, then reads the list again; a bill another till added to since is
  // left open and the cashier is told.
  void cancel(const TabView& tab);

 signals:
  void changed();
  void failed(const QString& title, const QString& message);

 private:
  RestaurantFloor& floor_;
  LatestRequest request_;
  bool loaded_ = false;
  std::vector<DiningTable> tables_;
  std::vector<TabView> tabs_;
};

}  // namespace zivora::app
