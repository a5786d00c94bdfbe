// The semicolon-separated text of the sales history export, line by line.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/database/schema/tables/sales_table.h"
#include "modules/sales_history/repositories/sales_filter.h"

namespace zivora {
class DatabaseService;
}

namespace zivora::app {

class SalesCsv {
 public:
  // The header line, with its line feed.
  static QByteArray header();
  // One sale's seven fields in UTF-8, with its line feed.
  static QByteArray line(const Sale& sale);
  // A cell as written: one that a spreadsheet would read as a formula (it starts with "=", "+",
  // "-" or "@") gets a leading "'", and one holding ";", '"', CR or LF is quoted with its
  // quotes doubled, so that no cell runs into the next one or the next line.
  static QString cell(const QString& text);

  // Writes every sale of the filter, newest first, to the file, reading them a page at a time so
  // that memory stays the same whatever their number. The file appears whole or not at all: a
  // failure (thrown) leaves no file under that name and keeps the one it would have replaced.
  static void write(DatabaseService& database, const SalesFilter& filter, const QString& path);
};

}  // namespace zivora::app
