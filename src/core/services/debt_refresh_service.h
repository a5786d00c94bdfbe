// The notice that customer debts changed, which the pages listing them reload on.
#pragma once

#include <QObject>

namespace zivora {

// One permanent instance. Whatever changes a customer's debts (a sale on credit, a debt payment)
// calls notify(); the pages that show debts listen to `changed`. Used from the UI thread.
class DebtRefreshService : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void notify() { emit changed(); }

 signals:
  void changed();
};

}  // namespace zivora
