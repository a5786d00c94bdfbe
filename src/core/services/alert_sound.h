// The sound of an alert that calls the cashier: played once per call.
#pragma once

namespace zivora {

class AlertSound {
 public:
  virtual ~AlertSound() = default;
  virtual void ring() = 0;
};

}  // namespace zivora
