/*
 * Keeps one table that pairs each fixed settings key with the place it is stored, and finds a
 * key's scope by scanning it. A key left out of the table is not an error: it is treated as
 * shared, so a setting meant for one till must be listed here.
 */
#include "core/database/settings_keys.h"

#include <algorithm>

#include "core/database/login_code_changes.h"
#include "core/database/shop_time_zone.h"

namespace zivora {

const std::vector<SettingKey>& settingsKeys() {
  using enum SettingScope;
  // Built once, on the first call, and not at program start: ShopTimeZone's keys are themselves
  // strings made at start, and a table made then could copy them before they exist.
  static const std::vector<SettingKey> keys = {
      {QStringLiteral("store_name"), Shop},
      {QStringLiteral("store_address"), Shop},
      {QStringLiteral("store_phone"), Shop},
      {QStringLiteral("printer_name"), Till},
      {QStringLiteral("label_printer_name"), Till},
      {QStringLiteral("receipt_copies"), Till},
      {QStringLiteral("label_template_id"), Shop},
      {QStringLiteral("selected_receipt_template_id"), Shop},
      {QStringLiteral("cart_accumulate"), Shop},
      {QStringLiteral("allow_decimal_quantity"), Shop},
      {QStringLiteral("pos_image_display"), Till},
      {QStringLiteral("pos_card_text_size"), Till},
      {QStringLiteral("low_stock_threshold"), Shop},
      {QStringLiteral("fidelity_config"), Shop},
      {QStringLiteral("receipt_store_qr"), Shop},
      {QStringLiteral("receipt_store_qr_message"), Shop},
      {QStringLiteral("endpoint"), Shop},
      {QStringLiteral("token"), Shop},
      {QStringLiteral("warehouse_code"), Shop},
      {QStringLiteral("warehouse_name"), Shop},
      {QStringLiteral("zivora_category_map"), Shop},
      {LoginCodeChanges::settingKey, Shop},
      {ShopTimeZone::settingKey, Shop},
      {ShopTimeZone::earlierKey, Shop},
      {QStringLiteral("current_user_id"), TillOnly},
      {QStringLiteral("current_user_name"), TillOnly},
      {QStringLiteral("current_user_role"), TillOnly},
      {QStringLiteral("employee_code"), TillOnly},
  };
  return keys;
}

SettingScope settingScope(const QString& key) {
  const std::vector<SettingKey>& keys = settingsKeys();
  // The match is exact and the first one wins: "employee_code" gives TillOnly, while "feature_x"
  // reaches the end and gives Shop.
  const auto found = std::ranges::find(keys, key, &SettingKey::key);
  return found == keys.end() ? SettingScope::Shop : found->scope;
}

}  // namespace zivora
