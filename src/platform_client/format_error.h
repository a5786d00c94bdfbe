// The failure of reading a platform answer whose real number is a text that is not a number.
#pragma once

#include <stdexcept>

namespace zivora {

class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zivora
