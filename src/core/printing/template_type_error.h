// Error raised when a receipt template field holds a value of the wrong JSON type.
#pragma once

#include <stdexcept>
#include <string>

namespace zivora::printing {

class TemplateTypeError : public std::runtime_error {
 public:
  // `expected` names the JSON type the key must hold ("a text", "a boolean", "a number").
  TemplateTypeError(const std::string& key, const std::string& expected)
      : std::runtime_error("Receipt template key \"" + key + "\" must hold " + expected) {}
};

}  // namespace zivora::printing
