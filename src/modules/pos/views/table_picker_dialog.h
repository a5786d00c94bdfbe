// The till's table picker: every active table, free or with its open bill, five to a row.
#pragma once

#include <QDialog>
#include <optional>

#include "core/database/schema/tables/dining_tables_table.h"
#include "modules/pos/repositories/tab_view.h"

class QGridLayout;
class QStackedWidget;

namespace zivora::app {

class FloorBoard;

// Accepted with the tapped table's open bill when it has one, else with the table; the close
// icon leaves both empty. Reads the floor when it opens.
class TablePickerDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TablePickerDialog(FloorBoard& board, QWidget* parent = nullptr);

  const std::optional<DiningTable>& table() const { return table_; }
  const std::optional<TabView>& tab() const { return tab_; }

 private:
  void render();

  FloorBoard& board_;
  QStackedWidget* states_;
  QWidget* grid_;
  std::optional<DiningTable> table_;
  std::optional<TabView> tab_;
};

}  // namespace zivora::app
