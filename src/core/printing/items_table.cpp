#include "core/printing/items_table.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/printing/grid_text.h"

namespace zivora::printing {

namespace {

using Cell = ItemsTableFormat::Cell;
using Column = ItemsTableFormat::Column;

constexpr int kQtyWidth = 4;

// The texts of one item's cells; the article cell's text is the name or empty.
struct ItemCells {
  QString name;
  QString qty;
  QString price;
  QString total;

  const QString& figure(Cell cell) const {
    switch (cell) {
      case Cell::Qty: return qty;
      case Cell::Price: return price;
      case Cell::Total: return total;
      case Cell::Article: break;
    }
    return name;
  }
};

ItemCells cellsOf(const ReceiptItem& item, const QString& suffix) {
  return {item.quantity < 0 ? u'-' + item.name : item.name,
          QString::number(std::abs(qint64{item.quantity})),
          QString::number(item.unitPrice, 'f', 0) + suffix,
          QString::number(item.lineTotal, 'f', 0) + suffix};
}

// One printed column: which cell, how wide, how aligned.
struct Placed {
  const Column* column;
  int width;
};

// The row's cells cut into runs that each fit the line: a run starts a new line when the next
// cell would pass the width. Every row of the table breaks at the same cells, so a figure stays
// under its label.
std::vector<std::vector<Placed>> runsOf(const std::vector<Placed>& cells, int width) {
  std::vector<std::vector<Placed>> runs;
  int used = 0;
  for (const Placed& cell : cells) {
    if (runs.empty() || used + 1 + cell.width > width) {
      runs.emplace_back();
      used = cell.width;
    } else {
      used += 1 + cell.width;
    }
    runs.back().push_back(cell);
  }
  return runs;
}

}  // namespace

QStringList itemsTable(const ItemsTableFormat& format, const ReceiptData& data, int width) {
  std::vector<ItemCells> items;
  items.reserve(data.items.size());
  for (const ReceiptItem& item : data.items) items.push_back(cellsOf(item, format.suffix));

  // A figure is never cut: its column widens to the longest figure it holds, and the article
  // column gives way; when nothing is left for it, every name prints on lines of its own.
  const int amountWidth = width >= 48 ? 10 : format.suffix.isEmpty() ? 7 : 9;
  std::vector<Placed> figures;
  int figuresWidth = 0;
  for (const Column& column : format.columns) {
    if (column.cell == Cell::Article) continue;
    int columnWidth = column.cell == Cell::Qty ? kQtyWidth : amountWidth;
    for (const ItemCells& item : items) {
      columnWidth = std::max(columnWidth, int(item.figure(column.cell).size()));
    }
    figures.push_back({&column, columnWidth});
    figuresWidth += columnWidth + 1;
  }
  const int articleWidth = width - figuresWidth;
  std::vector<Placed> cells;
  for (const Column& column : format.columns) {
    if (column.cell != Cell::Article) {
      cells.push_back(*std::find_if(figures.begin(), figures.end(),
                                    [&](const Placed& f) { return f.column == &column; }));
    } else if (articleWidth >= 1) {
      cells.push_back({&column, articleWidth});
    }
  }
  const std::vector<std::vector<Placed>> runs = runsOf(cells, width);

  QStringList lines;
  lines.reserve((1 + items.size() * 2) * runs.size());
  const auto appendRow = [&](auto&& textOf) {
    for (const std::vector<Placed>& run : runs) {
      QString line;
      for (const Placed& cell : run) {
        if (&cell != &run.front()) line.append(u' ');
        appendPadded(line, textOf(cell.column->cell, cell.column->label), cell.width,
                     cell.column->align);
      }
      // Only a figure wider than the whole line is longer; it continues on the next line.
      if (line.size() <= width) {
        lines.append(std::move(line));
        continue;
      }
      CharacterBreaks breaks(line);
      for (QStringView rest = line; !rest.isEmpty();) {
        const qsizetype cut = breaks.firstPieceLength(rest, std::max(width, 1));
        lines.append(rest.first(cut).toString());
        rest = rest.sliced(cut);
      }
    }
  };
  appendRow([](Cell, const QString& label) { return QStringView(label); });
  const int articleCell = std::max(articleWidth, 0);
  for (const ItemCells& item : items) {
    const bool ownLines = item.name.size() > articleCell;
    if (ownLines) lines.append(wrap(item.name, width));
    appendRow([&](Cell cell, const QString&) {
      return cell == Cell::Article && ownLines ? QStringView() : QStringView(item.figure(cell));
    });
  }
  return lines;
}

QStringList itemsTable(const QJsonObject& field, const ReceiptData& data, int width) {
  return itemsTable(ItemsTableFormat::read(field), data, width);
}

}  // namespace zivora::printing
