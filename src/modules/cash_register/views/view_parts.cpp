/*
 * Builds and styles the small widgets of the cash register's screens in free functions that keep
 * no state between calls. Widgets are created under the parent handed in, so Qt deletes them with
 * it, while the caller decides where they go in a layout. The richer pieces are put together from
 * the simple ones: the header band uses the styled label, the status chip and the icon button, and
 * the fact and payment rows use the styled label. Colours come from AppColors, apart from the
 * white used on the coloured band.
 */
#include "modules/cash_register/views/view_parts.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/app_icon.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

// Both labels wrap, so a long title or subtitle makes the row taller instead of forcing its list
// wider.
QWidget* rowText(const QString& title, const QString& subtitle, QWidget* parent) {
  auto* block = new QWidget(parent);
  auto* layout = new QVBoxLayout(block);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* heading = new QLabel(title, block);
  heading->setWordWrap(true);
  heading->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(AppColors::text.name()));
  auto* line = new QLabel(subtitle, block);
  line->setWordWrap(true);
  line->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::secondaryText.name()));
  layout->addWidget(heading);
  layout->addWidget(line);
  return block;
}

QLabel* dialogTitle(const QString& title, QWidget* parent) {
  auto* label = new QLabel(title, parent);
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(AppColors::text.name()));
  return label;
}

namespace {

// Scrolls down only: never narrower than its content, beside its scroll bar, so that nothing is cut at its sides.
class DownwardScroll final : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;

  // As large as its content is now (the base class keeps the first size it saw), within its usual bounds.
  QSize sizeHint() const override {
    // With no content set there is nothing to measure, so the base class answers.
    if (!widget()) return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    const int line = fontMetrics().height();
    // The bounds follow the font: with a line height of 16 they are 576 by 384, so content that
    // asks for 300 by 900 gets 300 by 384 and the rest is reached by scrolling.
    return (widget()->sizeHint() + QSize(frame, frame)).boundedTo(QSize(36 * line, 24 * line));
  }

  QSize minimumSizeHint() const override {
    const QSize least = QScrollArea::minimumSizeHint();
    if (!widget()) return least;
    // The scroll bar's width is counted even while the bar is hidden, so its appearance does not
    // squeeze the content below its minimum. Content that needs 400 beside a bar of 14, with no
    // frame, gives 414. The height keeps the base minimum, since vertical scrolling makes up for a
    // lack of it.
    return {widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth(),
            least.height()};
  }
};

}  // namespace

QScrollArea* scrollingBody(QWidget* content, QWidget* parent) {
  auto* scroll = new DownwardScroll(parent);
  // With the horizontal bar off, content wider than the viewport could not be reached; the minimum
  // width of DownwardScroll is what makes this setting workable.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // The scroll area takes ownership of the content, which may therefore be created without a
  // parent, as ZReportDialog does.
  scroll->setWidget(content);
  return scroll;
}

QPushButton* namedButton(const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setAccessibleName(label);
  return button;
}

QLabel* styledText(const QString& value, const QString& style, QWidget* parent) {
  auto* label = new QLabel(value, parent);
  label->setStyleSheet(style);
  label->setWordWrap(true);
  return label;
}

TintedChip* statusChip(const QString& label, const QColor& colour, QWidget* parent) {
  auto* chip = new TintedChip({}, label, colour, false, parent);
  chip->setGround(TintedChip::Ground::White);
  return chip;
}

QFrame* detailHeader(const QString& title, const QString& line, const QString& status, const QColor& colour,
                     QDialog* dialog) {
  auto* band = new QFrame(dialog);
  band->setObjectName(QStringLiteral("detailBand"));
  // The object name in the selector keeps the background on the band itself. QLabel is also a
  // QFrame, so a bare QFrame rule would apply to the labels inside as well.
  band->setStyleSheet(QStringLiteral("QFrame#detailBand { background: %1; }").arg(AppColors::primary.name()));
  auto* row = new QHBoxLayout(band);
  row->setContentsMargins(20, 14, 12, 14);
  auto* texts = new QVBoxLayout;
  texts->addWidget(styledText(title, QStringLiteral("color: white; font-size: 18px; font-weight: 700;"), band));
  texts->addWidget(styledText(line, QStringLiteral("color: white;"), band));
  // The stretch of 1 gives the texts the spare width, which pushes the chip and the close button
  // to the right edge.
  row->addLayout(texts, 1);
  row->addWidget(statusChip(status, colour, band), 0, Qt::AlignVCenter);
  QToolButton* close = iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), band, Qt::white);
  // Closing goes through reject(), so code waiting for the dialog's result sees the same answer as
  // after Escape.
  QObject::connect(close, &QToolButton::clicked, dialog, &QDialog::reject);
  row->addWidget(close);
  return band;
}

void addFact(QGridLayout* grid, const QString& label, const QString& value, const QString& style, QWidget* parent) {
  // The row is read before anything is added, because the first addWidget already raises the count
  // and the value would land one row lower than its label. A new grid counts one row although it
  // is empty, so the first fact goes to row 1, the next to row 2.
  const int row = grid->rowCount();
  grid->addWidget(styledText(label, QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), parent), row, 0);
  QLabel* shown = styledText(value, style, parent);
  shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(shown, row, 1);
}

// The layout comes back without a parent and belongs to the caller until it is added to another
// one; the labels in it already belong to `parent`.
QHBoxLayout* paymentRow(const QString& icon, const QString& amount, const QString& line, QWidget* parent) {
  auto* row = new QHBoxLayout;
  auto* picture = new QLabel(parent);
  // `parent` is dereferenced for its pixel ratio, so it must not be null here, nor in iconLabel.
  picture->setPixmap(AppIcon::pixmap(icon, AppColors::secondaryText, 20, parent->devicePixelRatioF()));
  row->addWidget(picture, 0, Qt::AlignTop);
  auto* lines = new QVBoxLayout;
  lines->addWidget(styledText(amount, QStringLiteral("color: %1; font-weight: 700;").arg(AppColors::text.name()), parent));
  lines->addWidget(styledText(line, QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()), parent));
  row->addLayout(lines, 1);
  return row;
}

QLabel* iconLabel(const QString& icon, const QColor& colour, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(AppIcon::pixmap(icon, colour, size, parent->devicePixelRatioF()));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QToolButton* iconButton(const QString& icon, const QString& label, QWidget* parent, const QColor& colour) {
  auto* button = new QToolButton(parent);
  button->setProperty("variant", QStringLiteral("icon"));
  // The default argument is an invalid QColor, which selects the grey; a valid colour, such as the
  // white that detailHeader passes, is used as given.
  button->setIcon(AppIcon::icon(icon, colour.isValid() ? colour : AppColors::secondaryText, 20));
  button->setToolTip(label);
  // The button has no text, so the label is the only name a screen reader can announce.
  button->setAccessibleName(label);
  return button;
}

QToolButton* removeButton(const QString& icon, const QString& label, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(AppIcon::icon(icon, AppColors::error, 20));
  button->setToolTip(label);
  button->setAccessibleName(label);
  // Auto-raise draws the button flat until the pointer is over it.
  button->setAutoRaise(true);
  return button;
}

}  // namespace zivora::app
