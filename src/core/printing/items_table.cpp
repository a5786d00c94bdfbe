#include "core/printing/items_table.h"

#include <QList>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/printing/field_map_reader.h"
#include "core/printing/grid_text.h"

namespace zivora::printing {

using namespace Qt::Literals::StringLiterals;

namespace {

enum class Cell { Article, Qty, Price, Total };

struct Column {
  Cell cell;
  QLatin1StringView name;
  QString label;
  QString align;
  bool visible;
  int width = 0;
};

QString amount(double value, const QString& suffix) {
  return QString::number(value, 'f', 0) + suffix;
}

QString cellText(Cell cell, const ReceiptItem& item, const QString& article,
                 const QString& suffix) {
  switch (cell) {
    case Cell::Article: return article;
    case Cell::Qty: return QString::number(std::abs(qint64{item.quantity}));
    case Cell::Price: return amount(item.unitPrice, suffix);
    case Cell::Total: return amount(item.lineTotal, suffix);
  }
  return {};
}

}  // namespace

QStringList itemsTable(const QJsonObject& field, const ReceiptData& data, int width) {
  const FieldMapReader read(field);
  const QString suffix = read.flag("currencySuffix"_L1, true) ? u" DA"_s : QString();
  std::array<Column, 4> columns{{
      {Cell::Article, "article"_L1, read.text("colLabelArticle"_L1, u"Article"_s),
       read.text("colAlignArticle"_L1, u"left"_s), true},
      {Cell::Qty, "qty"_L1, read.text("colLabelQty"_L1, u"Qte"_s),
       read.text("colAlignQty"_L1, u"right"_s), read.flag("showQty"_L1, true)},
      {Cell::Price, "price"_L1, read.text("colLabelPrice"_L1, u"Prix"_s),
       read.text("colAlignPrice"_L1, u"right"_s), read.flag("showPrice"_L1, true)},
      {Cell::Total, "total"_L1, read.text("colLabelTotal"_L1, u"Total"_s),
       read.text("colAlignTotal"_L1, u"right"_s), read.flag("showTotal"_L1, true)},
  }};
  const QString order = read.text("columnOrder"_L1, u"article,qty,price,total"_s);

  QList<Column*> kept;
  for (const QStringView entry : QStringView(order).split(u',')) {
    const auto named = std::find_if(columns.begin(), columns.end(), [&](const Column& column) {
      return column.visible && entry == column.name;
    });
    if (named != columns.end()) kept.append(&*named);
  }
  Column& article = columns[0];
  if (!kept.contains(&article)) kept.prepend(&article);

  const int amountWidth = width >= 48 ? 10 : suffix.isEmpty() ? 7 : 9;
  columns[1].width = 4;
  columns[2].width = amountWidth;
  columns[3].width = amountWidth;
  int othersWidth = 0;
  for (const Column* column : std::as_const(kept)) {
    if (column->cell != Cell::Article) othersWidth += column->width;
  }
  // The article cell takes what the others leave, but never less than 6 characters (the row then
  // overflows); not std::clamp, since the width itself may be below 6.
  const int leftover = width - othersWidth - static_cast<int>(kept.size()) + 1;
  article.width = std::min(std::max(leftover, 6), width);

  const auto row = [&](auto&& textOf) {
    QString line;
    line.reserve(width);
    for (qsizetype i = 0; i < kept.size(); ++i) {
      if (i > 0) line.append(u' ');
      appendPadded(line, textOf(*kept[i]), kept[i]->width, kept[i]->align);
    }
    return line;
  };

  QStringList lines{row([](const Column& column) { return column.label; })};
  for (const ReceiptItem& item : data.items) {
    const QString name = item.quantity < 0 ? u'-' + item.name : item.name;
    const bool ownLines = name.size() > article.width;
    if (ownLines) lines.append(wrap(name, width));
    const QString articleCell = ownLines ? QString() : name;
    lines.append(row([&](const Column& column) {
      return cellText(column.cell, item, articleCell, suffix);
    }));
  }
  return lines;
}

}  // namespace zivora::printing
