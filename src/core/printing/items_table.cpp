#include "core/printing/items_table.h"

#include <algorithm>
#include <cstdlib>

#include "core/printing/grid_text.h"

namespace zivora::printing {

namespace {

using Cell = ItemsTableFormat::Cell;
using Column = ItemsTableFormat::Column;

constexpr int kQtyWidth = 4;

// `number` and `suffix` written over `cell`, a buffer the whole table reuses so that a cell costs
// no string of its own; the text is valid until the next cell.
QStringView rewritten(QString& cell, const QString& number, const QString& suffix = {}) {
  cell.resize(0);
  cell.append(number).append(suffix);
  return cell;
}

QStringView cellText(QString& cell, Cell column, const ReceiptItem& item, QStringView article,
                     const QString& suffix) {
  switch (column) {
    case Cell::Article: return article;
    case Cell::Qty: return rewritten(cell, QString::number(std::abs(qint64{item.quantity})));
    case Cell::Price: return rewritten(cell, QString::number(item.unitPrice, 'f', 0), suffix);
    case Cell::Total: return rewritten(cell, QString::number(item.lineTotal, 'f', 0), suffix);
  }
  return {};
}

}  // namespace

QStringList itemsTable(const ItemsTableFormat& format, const ReceiptData& data, int width) {
  const QList<Column>& columns = format.columns;
  const int amountWidth = width >= 48 ? 10 : format.suffix.isEmpty() ? 7 : 9;
  const auto fixedWidth = [&](Cell cell) {
    switch (cell) {
      case Cell::Article: return 0;
      case Cell::Qty: return kQtyWidth;
      case Cell::Price:
      case Cell::Total: return amountWidth;
    }
    return 0;
  };
  int othersWidth = 0;
  for (const Column& column : columns) othersWidth += fixedWidth(column.cell);
  const int separators = static_cast<int>(columns.size()) - 1;
  // The article cell takes what the others leave, but never less than 6 characters (the row then
  // overflows); not std::clamp, since the width itself may be below 6.
  const int articleWidth = std::min(std::max(width - othersWidth - separators, 6), width);
  const auto widthOf = [&](Cell cell) {
    return cell == Cell::Article ? articleWidth : fixedWidth(cell);
  };

  const auto row = [&](auto&& textOf) {
    QString line;
    line.reserve(std::max(width, othersWidth + separators + articleWidth));
    for (qsizetype i = 0; i < columns.size(); ++i) {
      if (i > 0) line.append(u' ');
      appendPadded(line, textOf(columns[i]), widthOf(columns[i].cell), columns[i].align);
    }
    return line;
  };

  QStringList lines;
  lines.reserve(1 + data.items.size() * 2);
  lines.append(row([](const Column& column) { return QStringView(column.label); }));
  QString cell;
  cell.reserve(amountWidth + format.suffix.size());
  for (const ReceiptItem& item : data.items) {
    const QString name = item.quantity < 0 ? u'-' + item.name : item.name;
    const bool ownLines = name.size() > articleWidth;
    if (ownLines) lines.append(wrap(name, width));
    const QStringView articleCell = ownLines ? QStringView() : QStringView(name);
    lines.append(row([&](const Column& column) {
      return cellText(cell, column.cell, item, articleCell, format.suffix);
    }));
  }
  return lines;
}

QStringList itemsTable(const QJsonObject& field, const ReceiptData& data, int width) {
  return itemsTable(ItemsTableFormat::read(field), data, width);
}

}  // namespace zivora::printing
