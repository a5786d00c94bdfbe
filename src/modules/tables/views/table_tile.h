// A dining table as one touch target: free with its seats, or occupied with its bill's total and age.
#pragma once

#include <QAbstractButton>
#include <QDateTime>
#include <optional>

#include "core/database/schema/tables/dining_tables_table.h"
#include "modules/pos/repositories/tab_view.h"

namespace zivora::app {

// Emits clicked() when touched; the owner decides what that opens. Reused by the till's table picker.
class TableTile : public QAbstractButton {
  Q_OBJECT

 public:
  // `now` dates the bill's age; the owner builds tiles anew to bring it up to date.
  TableTile(const DiningTable& table, const std::optional<TabView>& tab, const QDateTime& now,
            QWidget* parent = nullptr);

  // "Libre · 6 places", or the bill's whole dinars and its age: "700 DA · 1 h 15".
  static QString caption(const DiningTable& table, const std::optional<TabView>& tab, const QDateTime& now);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  // 1.2 times as wide as high.
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString name_;
  QString caption_;
  bool occupied_;
};

}  // namespace zivora::app
