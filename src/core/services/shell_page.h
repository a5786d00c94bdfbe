// The main shell's work pages by name, in the order of its page stack.
#pragma once

#include <array>

namespace zivora {

// Each page is mounted at the place its value gives; the page identities of the stack carry that
// number ("page5-3" is the customers page on its third visit).
enum class ShellPage {
  Dashboard,
  Statistics,
  Pos,
  Products,
  Staff,
  Customers,
  CustomerDebts,
  Suppliers,
  SupplierDebts,
  Stock,
  Returns,
  SalesHistory,
  OnlineOrders,
  Settings,
  Zivora,
  Expenses,
  Rentals,
  CashRegister,
  EventOrders,
  RawMaterials,
  Tables,
  Bippers,
};

inline constexpr int shellPageCount = static_cast<int>(ShellPage::Bippers) + 1;

// Every page, in the order of the stack.
inline constexpr std::array<ShellPage, shellPageCount> allShellPages = [] {
  std::array<ShellPage, shellPageCount> pages{};
  for (int index = 0; index < shellPageCount; ++index) pages[index] = static_cast<ShellPage>(index);
  return pages;
}();

// The place of the page in the stack.
constexpr int stackIndex(ShellPage page) { return static_cast<int>(page); }

}  // namespace zivora
