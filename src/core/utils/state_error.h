// Error of a call made while its object is not in a state to answer it ("Database not initialized").
#pragma once

#include <stdexcept>

namespace zivora {

class StateError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace zivora
