// The 8-character reference printed on a sale, drawn from the operating system's secure generator.
#pragma once

#include <QString>

namespace zivora {

class SaleReference {
 public:
  // The capital letters without I and O, and the digits 2 to 9: nothing a cashier misreads.
  static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  static constexpr int kLength = 8;

  // Each character drawn independently and uniformly; uniqueness is not checked.
  static QString generate();
};

}  // namespace zivora
