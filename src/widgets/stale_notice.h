// The band a form shows when its save was refused because another till changed or deleted what it edits.
#pragma once

#include <QFrame>
#include <vector>

#include "core/utils/stale_form.h"

class QLabel;

namespace zivora {

// Hidden until a refusal; the form's fields keep what was typed beside it.
class StaleNotice : public QFrame {
  Q_OBJECT

 public:
  explicit StaleNotice(QWidget* parent = nullptr);

  // The refusal, then one line per field the other till changed, then `after` when given.
  void showRefusal(const QString& message, const std::vector<StaleForm::Change>& changes = {},
                   const QString& after = {});
  QString text() const;

 private:
  QLabel* text_;
};

}  // namespace zivora
