// The items-table choices of a template field, read once from its stored map.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zivora::printing {

struct ItemsTableFormat {
  enum class Cell { Article, Qty, Price, Total };

  struct Column {
    Cell cell;
    QString label;
    QString align;
  };

  // Reads the 13 items-table keys; each missing or null key takes its default. Throws
  // TemplateTypeError on a key of another JSON type.
  static ItemsTableFormat read(const QJsonObject& map);

  // " DA", or empty when the field turns the currency suffix off.
  QString suffix;
  // The visible columns that the column order names, in that order; the article column always
  // among them, first when the order leaves it out.
  QList<Column> columns;
};

}  // namespace zivora::printing
