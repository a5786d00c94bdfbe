// The refusal of a sale that would pay a table's bill no longer open.
#pragma once

#include <QString>
#include <stdexcept>

namespace zivora {

// Thrown inside the sale's locked block when the bill was paid or cancelled meanwhile (on another
// till, or by an earlier sale of the same bill) or no longer exists; the block then writes nothing.
// what() is the French message for the screen's error banner.
class TabNotOpen : public std::runtime_error {
 public:
  explicit TabNotOpen(const QString& tabId);

  const QString& tabId() const { return tabId_; }

 private:
  QString tabId_;
};

}  // namespace zivora
