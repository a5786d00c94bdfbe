/*
 * Builds the SQL for the list's pages and for the pictures of chosen products. page() adds its
 * conditions one after the other and appends their values to params in step, since the marks are
 * bound by position. It continues from the last name and id rather than from a row count, and
 * leaves the full picture texts to pictures().
 */
#include "modules/products/repositories/product_list_repository.h"

#include "core/database/app_database.h"
#include "core/database/database_service.h"
#include "core/database/like_pattern.h"

namespace zivora::app {

namespace {

// Every column but the picture, which gives its first character only.
QString listedColumns(const AppDatabase& db) {
  QStringList columns;
  for (const ColumnDescriptor& column : db.products().columns()) {
    const QString name = column.sqlName();
    // NULLIF turns an empty text into NULL, so an empty picture field reads as no picture. The
    // alias keeps the column's name for the mapping of the row.
    columns << (name == u"image" ? QStringLiteral("NULLIF(SUBSTR(image, 1, 1), '') AS image") : name);
  }
  return columns.join(QStringLiteral(", "));
}

}  // namespace

ProductListRepository::ProductListRepository(DatabaseService& database) : database_(database) {}

std::vector<Product> ProductListRepository::page(const QString& search, const std::optional<Cursor>& after,
                                                 int limit) const {
  const auto db = database_.db();
  // Products with a parent stay out of the list, whatever the search.
  QString where = QStringLiteral("WHERE parent_id IS NULL");
  std::vector<SqlValue> params;
  const QString text = search.trimmed();
  if (!text.isEmpty()) {
    where += QStringLiteral(" AND (%1 OR %2)")
                 .arg(LikePattern::condition(db->dialect(), QStringLiteral("name")),
                      LikePattern::condition(db->dialect(), QStringLiteral("sku")));
    // Added twice, once for the name and once for the barcode.
    params.emplace_back(LikePattern::containing(text));
    params.emplace_back(LikePattern::containing(text));
  }
  // Names compare by their bytes on both engines, so that the pages meet without gap or overlap.
  const QString bytewise = db->dialect() == SqlDialect::Postgres ? QStringLiteral(" COLLATE \"C\"") : QString();
  // After name "Savon" with id "a1", the next page may begin with "Savon" and id "b2", then go on
  // to "Sel". Without the id, products sharing the name at the page's edge would be skipped.
  if (after) {
    where += QStringLiteral(" AND (name%1 > ? OR (name = ? AND id%1 > ?))").arg(bytewise);
    // The name fills two marks, the greater-than test and the equality; the id follows, as in the
    // condition above.
    params.emplace_back(after->name);
    params.emplace_back(after->name);
    params.emplace_back(after->id);
  }
  // Comes last because LIMIT holds the last mark of the statement.
  params.emplace_back(qint64{limit});
  // Used in the inner query to choose the page and again in the outer one, because IN does not
  // keep the order of the ids. The id settles equal names, and the order must match the comparison
  // made with the cursor.
  const QString order = QStringLiteral(" ORDER BY name%1, id%1").arg(bytewise);
  // The page's ids are chosen first, so that the sort carries the keys only, never a picture.
  const QString sql = QStringLiteral("SELECT %1 FROM products WHERE id IN (SELECT id FROM products %2%3 LIMIT ?)%3")
                          .arg(listedColumns(*db), where, order);
  std::vector<Product> rows;
  db->executor().run(sql, params, [&](const ResultRow& row) { rows.push_back(db->products().map(row)); });
  return rows;
}

QHash<QString, QString> ProductListRepository::pictures(const QStringList& ids) const {
  QHash<QString, QString> found;
  // Without ids the statement would hold "IN ()", which PostgreSQL rejects.
  if (ids.isEmpty()) return found;
  const auto db = database_.db();
  QStringList marks;
  std::vector<SqlValue> params;
  for (const QString& id : ids) {
    // One mark for each id, so the ids are bound as values and never become part of the SQL text.
    marks << QStringLiteral("?");
    params.emplace_back(id);
  }
  // An empty text is not NULL and is returned here; ProductImages::decode() then reads it as no
  // picture.
  db->executor().run(QStringLiteral("SELECT id, image FROM products WHERE image IS NOT NULL AND id IN (%1)")
                         .arg(marks.join(QStringLiteral(", "))),
                     params, [&](const ResultRow& row) { found.insert(row.text(0), row.text(1)); });
  return found;
}

}  // namespace zivora::app
