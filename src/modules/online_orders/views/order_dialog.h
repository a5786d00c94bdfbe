// One online order: its customer, total, status and lines, and the later statuses it can be moved to.
#pragma once

#include <QDialog>

#include "core/sync/local_order.h"

namespace zivora::app {

class OrderDialog : public QDialog {
  Q_OBJECT

 public:
  explicit OrderDialog(const LocalOrder& order, QWidget* parent = nullptr);

 signals:
  // A status button was tapped; the dialog has closed already.
  void statusChosen(const QString& status);
};

}  // namespace zivora::app
