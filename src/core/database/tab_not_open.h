// The refusal of a sale that would pay a table's bill no longer open.
#pragma once

#include <QString>

#include "core/utils/shown_error.h"

namespace zivora {

// Thrown inside the sale's locked block when the bill was paid or cancelled meanwhile (on another
// till, or by an earlier sale of the same bill) or no longer exists; the block then writes nothing.
// what() is the French message for the screen's error banner.
class TabNotOpen : public ShownError {
 public:
  explicit TabNotOpen(const QString& tabId);

  const QString& tabId() const { return tabId_; }

 private:
  QString tabId_;
};

}  // namespace zivora
