// One manual cash movement of the open session: its direction, reason, time, author and amount, with a delete button.
#pragma once

#include <QWidget>

#include "core/database/schema/tables/cash_movements_table.h"

namespace zivora::app {

class MovementRow : public QWidget {
  Q_OBJECT

 public:
  explicit MovementRow(const CashMovement& movement, QWidget* parent = nullptr);

 signals:
  void deleteRequested(const QString& movementId);
};

}  // namespace zivora::app
