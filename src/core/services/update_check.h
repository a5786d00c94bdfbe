// The check for a newer version of the program that the main shell starts after its first frame.
#pragma once

namespace zivora {

// Found in the service container under this type once the update check exists.
class UpdateCheck {
 public:
  virtual ~UpdateCheck() = default;
  // Starts the check, which offers the update when there is one; returns without waiting and
  // never fails.
  virtual void checkAndPrompt() = 0;
};

}  // namespace zivora
