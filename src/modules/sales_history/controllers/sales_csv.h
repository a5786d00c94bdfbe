// The semicolon-separated text of the sales history export, line by line.
#pragma once

#include <QByteArray>
#include <QDateTime>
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
  // "-", "@", TAB or CR, even behind spaces or invisible marks) gets a leading "'", and one
  // holding ";", ",", TAB, '"', CR or LF is
  // quoted with its quotes doubled, so that no cell runs into the next one or the next line,
  // whichever separator the spreadsheet splits on.
  static QString cell(const QString& text);

  // Writes every sale of the filter, newest first, to "ventes_yyyyMMdd_HHmmss.csv" in the folder
  // (created when missing), or to "…_2.csv" and so on when an export of that second is already
  // there; returns the path. The sales are read a page at a time so that memory stays the same
  // whatever their number, and the file appears whole or not at all. A failure is thrown with a
  // French message and leaves no file behind.
  static QString write(DatabaseService& database, const SalesFilter& filter, const QString& folder,
                       const QDateTime& now);
};

}  // namespace zivora::app
