#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

namespace zivora {

// One slot of a partial-row record: absent, or set to a value. For a nullable column T is an
// std::optional, so "set to null" (std::nullopt) stays distinct from "absent".
template <typename T>
class ColumnValue {
 public:
  ColumnValue() = default;
  template <typename U>
    requires(std::convertible_to<U, T> && !std::same_as<std::remove_cvref_t<U>, ColumnValue>)
  ColumnValue(U&& value) : value_(std::in_place, std::forward<U>(value)) {}

  static ColumnValue absent() { return {}; }
  bool present() const { return value_.has_value(); }
  const T& value() const { return *value_; }

  bool operator==(const ColumnValue&) const = default;

 private:
  std::optional<T> value_;
};

// An argument that an insert constructor cannot do without: it has no default constructor, so
// leaving it out of the designated initialiser does not compile.
template <typename T>
struct Required {
  template <typename U>
    requires std::convertible_to<U, T>
  Required(U&& v) : value(std::forward<U>(v)) {}
  T value;
};

}  // namespace zivora
