/*
 * Shows one field as a handle beside a column of its lines, and turns mouse input into either a
 * tap or a drag. The handle's events go through eventFilter, which starts the drag or reports a
 * tap; the rest of the row uses its own press and release handlers. Both ways end in tapped with
 * the field's id. The selection is given at construction and only read by paintEvent, so a row has
 * no way to change its tint later.
 */
#include "modules/settings/views/receipt_paper_row.h"

#include <QApplication>
#include <QDrag>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/views/receipt_paper_line.h"
#include "widgets/app_icon.h"

namespace zivora::app {

ReceiptPaperRow::ReceiptPaperRow(const QString& fieldId, const QString& typeLabel,
                                 const QList<printing::ReceiptLine>& lines, double lineWidth, int charsPerLine,
                                 bool selected, QWidget* parent)
    : QWidget(parent), fieldId_(fieldId), selected_(selected) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 4, 2);
  row->setSpacing(0);
  auto* handle = new QLabel;
  handle->setPixmap(AppIcon::pixmap(QStringLiteral("drag_indicator"), AppColors::mutedText, 18, devicePixelRatioF()));
  handle->setAlignment(Qt::AlignCenter);
  handle->setFixedSize(28, 22);
  handle->setCursor(Qt::OpenHandCursor);
  handle->setToolTip(QStringLiteral("Glisser pour changer l'ordre"));
  // The handle is a plain label, so the row watches its mouse events here instead of subclassing
  // it.
  handle->installEventFilter(this);
  handle_ = handle;
  row->addWidget(handle, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout;
  column->setSpacing(0);
  column->setContentsMargins(0, 0, 0, 0);
  if (lines.isEmpty()) {
    auto* note = new QLabel(QStringLiteral("[") + typeLabel + QStringLiteral(" : vide sur ce ticket]"));
    note->setStyleSheet(QStringLiteral("color: %1; font-style: italic;").arg(AppColors::secondaryText.name()));
    note->setFixedWidth(int(lineWidth));
    column->addWidget(note);
  }
  for (const printing::ReceiptLine& line : lines) column->addWidget(new ReceiptPaperLine(line, lineWidth, charsPerLine));
  row->addLayout(column);
  row->addStretch();
  setCursor(Qt::PointingHandCursor);
}

// Returning true keeps the handle's press, move and release from also reaching the row's own
// handlers, which would report a second tap.
bool ReceiptPaperRow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != handle_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::MouseButtonPress) {
    pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
    return true;
  }
  if (event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    // Small movements stay a tap. With a start distance of 10, moving 3 across and 4 down (7) does
    // nothing yet, while 6 and 5 (11) starts the drag. Both points are in the handle's
    // coordinates.
    if (!(move->buttons() & Qt::LeftButton) ||
        (move->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
      return true;
    }
    auto* data = new QMimeData;
    data->setData(dragType, fieldId_.toUtf8());
    // The drag takes ownership of the data. exec() returns only when the drag has ended, and no
    // member is read after it.
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(grab());
    // The picture is the whole row, so the hot spot is the handle's centre in row coordinates,
    // which keeps the pointer over the handle.
    drag->setHotSpot(handle_->geometry().center());
    drag->exec(Qt::MoveAction);
    return true;
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    emit tapped(fieldId_);
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Taken, so that the release comes here too.
void ReceiptPaperRow::mousePressEvent(QMouseEvent* event) { event->accept(); }

void ReceiptPaperRow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit tapped(fieldId_);
}

void ReceiptPaperRow::paintEvent(QPaintEvent*) {
  if (!selected_) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor tint = AppColors::primary;
  tint.setAlpha(20);
  QPainterPath path;
  // The half-pixel inset centres the one-pixel outline on whole pixels and keeps it inside the
  // widget.
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
  painter.fillPath(path, tint);
  painter.setPen(QPen(AppColors::primary, 1));
  painter.drawPath(path);
}

}  // namespace zivora::app
