// The rental alerts as the main shell uses them: the attention count it shows as a badge, the hook that opens the
// rentals page, and the start of the periodic checks.
#pragma once

#include <QObject>
#include <functional>

namespace zivora {

// Found in the service container under this type once the rental alerts exist; the shell does
// without them until then.
class RentalAlerts : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // The number of rentals needing attention found by the last check; 0 before the first.
  virtual int attentionCount() const = 0;
  // Also written by the rentals page after each load of its list.
  virtual void setAttentionCount(int count) = 0;
  // Run by the alert's button that leads to the rentals; an empty hook does nothing.
  virtual void setOnOpenRentals(std::function<void()> hook) = 0;
  // Starts the periodic checks again from the beginning.
  virtual void start() = 0;

 signals:
  void attentionCountChanged();
};

}  // namespace zivora
