// The refusal of a write to a table's bill that another till saved since this one loaded it.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown inside the locked block that holds or pays the bill when its lines are no longer those the
// till loaded (TabVersion); the block then writes nothing. what() is the French message.
class TabChanged : public ShownError {
 public:
  explicit TabChanged(const QString& tabId);

  const QString& tabId() const { return tabId_; }

 private:
  QString tabId_;
};

}  // namespace zivora
