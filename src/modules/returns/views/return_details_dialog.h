// The details of one return: its type, original ticket, reason, employee, lines and total.
#pragma once

#include <QDialog>
#include <vector>

#include "core/database/schema/tables/return_items_table.h"
#include "modules/returns/repositories/listed_return.h"

namespace zivora::app {

class ReturnDetailsDialog : public QDialog {
  Q_OBJECT

 public:
  ReturnDetailsDialog(const ListedReturn& listed, const std::vector<ReturnItem>& items, QWidget* parent = nullptr);
};

}  // namespace zivora::app
