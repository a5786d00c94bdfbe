// The texts that columns of whole numbers and moments hold, read before a change of type reads them as numbers.
#pragma once

#include <QString>
#include <utility>
#include <vector>

#include "core/database/schema/table_descriptor.h"
#include "core/database/sql_executor.h"

namespace zivora {

// A text in such a column is a whole number written out (read as that number), a moment written
// as text by a hand edit or an import (read as its moment), or something no type of the program
// can read (the upgrade is refused). Every column of a table is checked before anything is
// written, so that a refusal leaves every table as it was.
class MigrationTextValues {
 public:
  explicit MigrationTextValues(SqlExecutor& executor);

  // Reads the texts of that column that are not whole numbers, among the rows `condition` selects
  // (every row when it is empty). In a column of moments, a text that reads as a date-time the way
  // the program reads date-times written as text (ISO 8601; local time unless the text names its
  // zone) is kept to be rewritten; any other throws OpeningRefused naming the column and the
  // value. Writes nothing.
  void check(const TableDescriptor& table, const ColumnDescriptor& column, const QString& condition = {});
  // Writes each moment found as the decimal text of its whole seconds, the way the program stores
  // moments, so that the change of type reads it as the number it stands for.
  void rewrite() const;

 private:
  struct Moments {
    QString table;
    QString key;
    QString column;
    std::vector<std::pair<QString, qint64>> rows;  // key → seconds
  };

  SqlExecutor& executor_;
  std::vector<Moments> found_;
};

}  // namespace zivora
