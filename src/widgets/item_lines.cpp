/*
 * Builds the whole list once, in the constructor, as a two-column grid inside the scroll area; the
 * static helpers need no instance.
 */
#include "widgets/item_lines.h"

#include <QGridLayout>
#include <QLabel>

#include "core/utils/french_formats.h"

namespace zivora {

ItemLines::ItemLines(const std::vector<Line>& lines, QWidget* parent) : QScrollArea(parent) {
  auto* content = new QWidget(this);
  auto* grid = new QGridLayout(content);
  int row = 0;
  for (const Line& line : lines) {
    grid->addWidget(bold(line.name, content), row, 0);
    grid->addWidget(
        new QLabel(QString::number(line.quantity) + QStringLiteral(" x ") + formatWholeDinars(line.unitPrice), content),
        row + 1, 0);
    grid->addWidget(bold(formatWholeDinars(line.subtotal), content), row, 1, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    row += 2;
  }
  // The empty row below the last line takes the spare height, which keeps a short list packed at
  // the top.
  grid->setRowStretch(row, 1);
  setWidgetResizable(true);
  setWidget(content);
  setFrameShape(QFrame::NoFrame);
}

QLabel* ItemLines::bold(const QString& text, QWidget* parent, qreal scale) {
  auto* label = new QLabel(text, parent);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSizeF(font.pointSizeF() * scale);
  label->setFont(font);
  return label;
}

QFrame* ItemLines::divider(QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  return line;
}

}  // namespace zivora
