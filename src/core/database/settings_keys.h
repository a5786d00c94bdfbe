// Where each settings key of the program is kept: in the shop's shared table or on this till.
#pragma once

#include <QString>
#include <vector>

namespace zivora {

enum class SettingScope {
  // The `settings` table, shared by every till of the database.
  Shop,
  // This till's local store; a till without a value of its own reads the shared row of the key.
  Till,
  // This till's local store only.
  TillOnly,
};

struct SettingKey {
  QString key;
  SettingScope scope;
};

// Every fixed key; keys made from a prefix ("feature_…", "lease:…") are shop keys.
const std::vector<SettingKey>& settingsKeys();
// Shop for any key the table does not name.
SettingScope settingScope(const QString& key);

}  // namespace zivora
