/*
 * Compares the line ids a till loaded with those stored now, both sorted, so that row order plays
 * no part.
 */
#include "core/database/tab_version.h"

#include "core/database/result_row.h"
#include "core/database/tab_changed.h"

namespace zivora {

QStringList TabVersion::of(const std::vector<TableTabItem>& items) {
  QStringList ids;
  for (const TableTabItem& item : items) ids << item.id;
  ids.sort();
  return ids;
}

void TabVersion::check(const AppDatabase& database, const QString& tabId, const QStringList& loaded) {
  QStringList stored;
  const SqlValue params[] = {tabId};
  database.executor().run(QStringLiteral("SELECT id FROM table_tab_items WHERE tab_id = ?"), params,
                          [&](const ResultRow& row) { stored << row.text(0); });
  stored.sort();
  QStringList expected = loaded;
  expected.sort();
  // Loaded b, a against stored a, b passes; a, c throws. A bill with no lines on either side
  // passes.
  if (stored != expected) throw TabChanged(tabId);
}

}  // namespace zivora
