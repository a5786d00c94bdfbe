// A platform order in the form the online orders screen reads.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zivora {

struct StoreOrder;

struct LocalOrderItem {
  std::optional<QString> productId;
  QString productName;  // the line's name, then " (" + variant label + ")" when it has one
  int quantity = 0;
  double subtotal = 0;
};

struct LocalOrder {
  QString id;
  QString orderNumber;
  QString status;
  QStringList allowedNext;
  QString customerName;
  QString customerPhone;
  std::optional<QString> address;
  double total = 0;
  std::optional<QString> processedBy;  // never set by the platform
  std::vector<LocalOrderItem> items;

  static LocalOrder fromStore(const StoreOrder& order);
};

// One page of orders: "last_page" is the page plus 1 while more pages follow, else the page.
struct LocalOrderPage {
  std::vector<LocalOrder> data;
  int currentPage = 1;
  int lastPage = 1;
};

}  // namespace zivora
