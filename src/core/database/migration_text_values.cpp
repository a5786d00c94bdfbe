/*
 * Turns date-times stored as text into whole seconds, in two phases. check() only reads: it
 * gathers the rows to change, or throws on a value it cannot read. rewrite() updates what was
 * gathered, so it must come after every check if a refusal is to leave all rows untouched.
 */
#include "core/database/migration_text_values.h"

#include <QJsonValue>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/database/opening_refused.h"
#include "core/database/stored_forms.h"
#include "platform_client/json_readers.h"

namespace zivora {

namespace {

// Rows rewritten by one statement: three bound values each, far below either engine's limit.
constexpr std::size_t kRowsPerStatement = 200;

}  // namespace

MigrationTextValues::MigrationTextValues(SqlExecutor& executor) : executor_(executor) {}

void MigrationTextValues::check(const TableDescriptor& table, const ColumnDescriptor& column, const QString& condition) {
  const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IS NOT NULL")
                          .arg(quoteIdentifier(table.keyColumn().sqlName()), quoteIdentifier(column.sqlName()),
                               quoteIdentifier(table.entityName())) +
                      (condition.isEmpty() ? QString() : QStringLiteral(" AND ") + condition);
  Moments moments{table.entityName(), table.keyColumn().sqlName(), column.sqlName(), {}};
  std::optional<QString> unreadable;
  executor_.run(sql, {}, [&](const ResultRow& row) {
    if (unreadable) return;
    try {
      // Called only for its exception: a value that already reads as a whole number needs no
      // rewriting.
      row.integer(1);
      return;
    } catch (const SqlError&) {
    }
    const QString text = row.text(1);
    // The program's one reader of a date-time written as text.
    const std::optional<QDateTime> moment =
        column.kind() == ColumnKind::DateTime ? json::date(QJsonValue(text)) : std::nullopt;
    if (moment) {
      moments.rows.emplace_back(row.text(0), storedSeconds(*moment));
    } else {
      // Only the first unreadable value is kept; the throw waits until the query has ended.
      unreadable = text;
    }
  });
  if (unreadable) throw OpeningRefused::unreadableValue(table.entityName(), column.sqlName(), *unreadable);
  if (!moments.rows.empty()) found_.push_back(std::move(moments));
}

void MigrationTextValues::rewrite() const {
  for (const Moments& moments : found_) {
    const QString key = quoteIdentifier(moments.key);
    // 450 rows go out as statements of 200, 200 and 50.
    for (std::size_t first = 0; first < moments.rows.size(); first += kRowsPerStatement) {
      const std::size_t end = std::min(first + kRowsPerStatement, moments.rows.size());
      QString cases;
      QStringList keys;
      std::vector<SqlValue> params;
      for (std::size_t i = first; i < end; ++i) {
        cases += QStringLiteral(" WHEN ? THEN ?");
        params.emplace_back(moments.rows[i].first);
        // Bound as text, because the column still has its old type here.
        params.emplace_back(QString::number(moments.rows[i].second));
      }
      for (std::size_t i = first; i < end; ++i) {
        keys << QStringLiteral("?");
        params.emplace_back(moments.rows[i].first);
      }
      // The CASE has no ELSE, so without the WHERE every unlisted row would become NULL.
      // Parameters follow the placeholders: first the key and value pairs, then the keys again.
      executor_.run(QStringLiteral("UPDATE %1 SET %2 = CASE %3%4 END WHERE %3 IN (%5)")
                        .arg(quoteIdentifier(moments.table), quoteIdentifier(moments.column), key, cases,
                             keys.join(QStringLiteral(", "))),
                    params);
    }
  }
}

}  // namespace zivora
