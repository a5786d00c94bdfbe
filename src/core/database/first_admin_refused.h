// The refusal of the first administrator's creation: the shop has an administrator already, or the code is taken.
#pragma once

#include <stdexcept>

namespace zivora {

// Thrown inside the creation's locked block, before anything is written. The first-administrator
// page left open on a second till meets it once the first till made the administrator.
class FirstAdminRefused : public std::runtime_error {
 public:
  enum class Reason { AdministratorExists, CodeTaken };

  explicit FirstAdminRefused(Reason reason)
      : std::runtime_error(reason == Reason::AdministratorExists ? "the shop has an administrator already"
                                                                 : "the login code is taken"),
        reason_(reason) {}

  Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace zivora
