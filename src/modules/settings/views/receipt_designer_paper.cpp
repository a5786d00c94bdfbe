/*
 * Shows the receipt being designed as a sheet of paper, with one row widget per field, and turns
 * taps and drops into calls on the shared designer state. Data goes one way: rows and drops change
 * the state, its changed signal runs render(), and render() rebuilds the whole sheet from the
 * state. The widget keeps no copy of the fields; rows_ points at the current row widgets, which
 * dropEvent() measures to find where a field lands.
 */
#include "modules/settings/views/receipt_designer_paper.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/receipt_field_palette.h"
#include "modules/settings/controllers/receipt_template_designer_state.h"
#include "modules/settings/views/receipt_paper_line.h"
#include "modules/settings/views/receipt_paper_row.h"
#include "widgets/app_icon.h"

namespace zivora::app {

// The advance of ten zeros divided by ten gives the character width that render() multiplies by
// the column count, so the sheet grows with the template's characters per line.
ReceiptDesignerPaper::ReceiptDesignerPaper(ReceiptTemplateDesignerState& state, QWidget* parent)
    : QWidget(parent),
      state_(state),
      charWidth_(QFontMetricsF(ReceiptPaperLine::previewFont(14)).horizontalAdvance(QStringLiteral("0000000000")) /
                 10),
      scroll_(new QScrollArea) {
  setAcceptDrops(true);
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, AppColors::pageBackground);
  setPalette(background);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 12, 16, 0);
  auto* hintRow = new QHBoxLayout;
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(QStringLiteral("info_outline"), AppColors::secondaryText, 16, devicePixelRatioF()));
  auto* hint = new QLabel(
      QStringLiteral("Aperçu fidèle à l'impression (données d'exemple). Cliquez un champ pour le modifier, glissez la "
                     "poignée ⠿ pour changer l'ordre."));
  hint->setWordWrap(true);
  hint->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  hintRow->addWidget(icon, 0, Qt::AlignTop);
  hintRow->addWidget(hint, 1);
  column->addLayout(hintRow);

  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->viewport()->setAutoFillBackground(false);
  column->addWidget(scroll_, 1);
  connect(&state_, &ReceiptTemplateDesignerState::changed, this, &ReceiptDesignerPaper::render);
  render();
}

// Runs once from the constructor and again on each changed signal. Rows receive their text and
// selected flag when constructed, so even a new selection needs a rebuild to show.
void ReceiptDesignerPaper::render() {
  const double lineWidth = state_.cols() * charWidth_;
  auto* holder = new QWidget;
  auto* centre = new QHBoxLayout(holder);
  centre->setContentsMargins(12, 12, 12, 24);
  auto* sheet = new QWidget;
  sheet->setObjectName(QStringLiteral("receiptSheet"));
  // The #receiptSheet selector limits the background to the sheet itself; a bare rule would also
  // reach the labels and rows inside it.
  sheet->setStyleSheet(QStringLiteral("#receiptSheet { background: %1; }").arg(AppColors::surface.name()));
  sheet->setAttribute(Qt::WA_StyledBackground);
  // The layout's side margins use 4 + 16 = 20 of the extra 90 px, which leaves each row 70 px
  // beyond its printed line. The sum is cut to whole pixels: 403.2 + 90 becomes 493.
  sheet->setFixedWidth(int(90 + lineWidth));
  auto* shadow = new QGraphicsDropShadowEffect(sheet);
  shadow->setBlurRadius(18);
  shadow->setOffset(0, 3);
  shadow->setColor(QColor(0, 0, 0, 40));
  sheet->setGraphicsEffect(shadow);
  auto* lines = new QVBoxLayout(sheet);
  lines->setContentsMargins(4, 16, 16, 24);
  lines->setSpacing(0);

  // The list holds plain pointers to widgets that go away with the old holder below, so it is
  // emptied before the new rows are added.
  rows_.clear();
  const QList<printing::ReceiptField>& fields = state_.fields();
  if (fields.isEmpty()) {
    auto* empty = new QLabel(QStringLiteral("Ticket vide : ajoutez des champs à gauche."));
    empty->setAlignment(Qt::AlignCenter);
    empty->setWordWrap(true);
    empty->setFixedHeight(160);
    empty->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
    lines->addWidget(empty);
  }
  for (qsizetype i = 0; i < fields.size(); ++i) {
    auto* row = new ReceiptPaperRow(fields[i].id, ReceiptFieldPalette::fieldLabel(fields[i].type), state_.linesOf(i),
                                    lineWidth, state_.cols(), state_.selectedId() == fields[i].id);
    connect(row, &ReceiptPaperRow::tapped, &state_, [this](const QString& id) { state_.select(id); });
    rows_.append(row);
    lines->addWidget(row);
  }
  lines->addStretch();
  centre->addStretch();
  centre->addWidget(sheet, 0, Qt::AlignTop);
  centre->addStretch();

  // Read before the swap, because setWidget() puts the scroll bars back to zero. If the new sheet
  // is shorter, setValue() limits the old position to the new range.
  const int scrolled = scroll_->verticalScrollBar()->value();
  // The old rows may be in the middle of the tap or drag that caused this redraw.
  if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
  scroll_->setWidget(holder);
  scroll_->verticalScrollBar()->setValue(scrolled);
}

void ReceiptDesignerPaper::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasFormat(ReceiptPaperRow::dragType)) event->acceptProposedAction();
}

// Qt asks again while the pointer moves, so the same format test is repeated here to keep the drop
// allowed.
void ReceiptDesignerPaper::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasFormat(ReceiptPaperRow::dragType)) event->acceptProposedAction();
}

void ReceiptDesignerPaper::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasFormat(ReceiptPaperRow::dragType)) return;
  const QString id = QString::fromUtf8(event->mimeData()->data(ReceiptPaperRow::dragType));
  const int dropY = event->position().toPoint().y();
  // Counted in the list without the dragged field: every other row whose middle is above the drop.
  qsizetype position = 0;
  // With rows A, B, C, D, dropping A just below the middle of C counts B and C, so position is 2
  // and the order becomes B, C, A, D. The dragged row is skipped because moveTo() is given an
  // index in the list without it. Middles are mapped into this widget's coordinates, the same as
  // dropY, so the scroll position is already accounted for.
  for (const ReceiptPaperRow* row : rows_) {
    if (row->fieldId() == id) continue;
    if (row->mapTo(this, QPoint(0, row->height() / 2)).y() < dropY) ++position;
  }
  event->acceptProposedAction();
  // Comes last because a change signalled from here runs render(), which replaces the rows the
  // loop above has just measured.
  state_.moveTo(id, position);
}

}  // namespace zivora::app
