// The top-level products of the catalogue list, read one page at a time, and the pictures of the lines shown.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/database/schema/tables/products_table.h"

namespace zivora {

class DatabaseService;

namespace app {

// Stateless. Pages come in name order (then id), after the last line read, so a catalogue of any
// size opens without being read whole. A listed row carries in `image` only the first character
// of its picture text ("[" for several pictures), none when it has none: pictures are large and
// are read apart, for the lines on screen.
class ProductListRepository {
 public:
  // The last line of the page before.
  struct Cursor {
    QString name;
    QString id;
  };

  explicit ProductListRepository(DatabaseService& database);

  // At most `limit` products without parent whose name, or barcode, contains the search (blanks
  // around it ignored, letters in any case); all of them for an empty search.
  std::vector<Product> page(const QString& search, const std::optional<Cursor>& after, int limit) const;
  // The `image` texts of those products, by id; a product without picture is left out.
  QHash<QString, QString> pictures(const QStringList& ids) const;

 private:
  DatabaseService& database_;
};

}  // namespace app
}  // namespace zivora
