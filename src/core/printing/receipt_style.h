// What a receipt takes from the shop's settings rather than from the sale.
#pragma once

#include <QString>
#include <optional>

#include "core/database/schema/tables/receipt_templates_table.h"

namespace zivora::printing {

// The online store's address printed as a QR code under the receipt, and the text above it.
struct StoreQr {
  std::optional<QString> address;
  std::optional<QString> message;
};

struct ReceiptStyle {
  StoreQr qr;
  // The selected template; the built-in one when absent.
  std::optional<zivora::ReceiptTemplate> stored;
};

}  // namespace zivora::printing
