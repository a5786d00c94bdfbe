#include "config/app_style.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "core/utils/left_to_right.h"

namespace zivora {

namespace {

constexpr int directionFlags = Qt::TextForceLeftToRight | Qt::TextForceRightToLeft;

// The horizontal alignment of `flags` as drawn on a screen of `direction`: a leading or trailing
// alignment is turned into a left or right one, an absolute one stays.
int placedOn(Qt::LayoutDirection direction, int flags) {
  return int(QStyle::visualAlignment(direction, Qt::Alignment(flags & Qt::AlignHorizontal_Mask))) |
         Qt::AlignAbsolute;
}

const char* const followedKey = "zivoraFollowsReadingSide";
const char* const ownAlignmentKey = "zivoraOwnAlignment";

// An empty field stands its caret (and its hint) where its screen starts its lines: the field lays out an empty text
// in the keyboard's direction, which on an Arabic screen with a French keyboard is the wrong side. Once typed, the
// text is placed by its own direction again. A field that places its text itself (centred, trailing, absolute) keeps
// its own alignment.
void placeOnReadingSide(QLineEdit& field) {
  const Qt::Alignment readingSide =
      Qt::AlignAbsolute | (field.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
  const Qt::Alignment shown = field.alignment();
  const bool placedByUs = field.property(ownAlignmentKey).isValid() &&
                          (shown & ~Qt::AlignVertical_Mask) == readingSide;
  const Qt::Alignment own = placedByUs ? Qt::Alignment(field.property(ownAlignmentKey).toInt()) : shown;
  field.setProperty(ownAlignmentKey, int(own));
  const Qt::Alignment horizontal = own & Qt::AlignHorizontal_Mask;
  const bool leading = !(own & Qt::AlignAbsolute) && (horizontal == Qt::AlignLeading || horizontal == 0);
  const Qt::Alignment wanted =
      leading && field.isRightToLeft() && field.text().isEmpty() ? readingSide | (own & Qt::AlignVertical_Mask) : own;
  if (wanted != shown) field.setAlignment(wanted);
}

}  // namespace

// Fusion everywhere: the pictures of every screen are the program's look on each system.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void AppStyle::install() {
  static QPointer<QStyle> installed;
  if (installed) return;
  installed = new AppStyle;
  QApplication::setStyle(installed);
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returnData) const {
  if (hint == SH_DialogButtonLayout) return QDialogButtonBox::GnomeLayout;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::polish(QWidget* widget) {
  QProxyStyle::polish(widget);
  if (qobject_cast<QDialog*>(widget)) widget->installEventFilter(this);
  if (auto* field = qobject_cast<QLineEdit*>(widget); field && !field->property(followedKey).toBool()) {
    field->setProperty(followedKey, true);
    field->installEventFilter(this);
    connect(field, &QLineEdit::textChanged, field, [field] { placeOnReadingSide(*field); });
    placeOnReadingSide(*field);
  }
}

bool AppStyle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::LayoutDirectionChange) {
    if (auto* field = qobject_cast<QLineEdit*>(watched)) placeOnReadingSide(*field);
  }
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (event->type() == QEvent::Show && dialog && dialog->isWindow()) {
    // A dialog asked larger than its screen is brought within it, as far as its content lets it shrink. Its screen
    // is the one of the window it opens over.
    const QWidget* over = dialog->parentWidget() ? dialog->parentWidget()->window() : dialog;
    if (!over->screen()) return QProxyStyle::eventFilter(watched, event);
    const QRect room = over->screen()->availableGeometry();
    const QSize fitted = dialog->size().boundedTo(room.size()).expandedTo(dialog->minimumSize());
    if (fitted != dialog->size()) dialog->resize(fitted);
    QRect placed = dialog->frameGeometry();
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() - placed.height() + 1)));
    if (placed.topLeft() != dialog->frameGeometry().topLeft()) dialog->move(placed.topLeft());
  }
  return QProxyStyle::eventFilter(watched, event);
}

void AppStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                            const QString& text, QPalette::ColorRole textRole) const {
  // A label places its text by the text's own direction; its leading side is the screen's instead. A widget's
  // screen is the direction it is laid out in (a part that always reads left to right keeps its texts at the left),
  // a painter's own direction stands for it when the text is drawn elsewhere.
  const auto* widget = dynamic_cast<const QWidget*>(painter->device());
  const auto* label = qobject_cast<const QLabel*>(widget);
  int horizontal = flags & Qt::AlignHorizontal_Mask;
  if (label && !(label->alignment() & Qt::AlignAbsolute)) {
    horizontal = placedOn(label->layoutDirection(), int(label->alignment()));
  } else if (!(flags & Qt::AlignAbsolute)) {
    horizontal = placedOn(widget ? widget->layoutDirection() : painter->layoutDirection(), flags);
  } else {
    horizontal |= Qt::AlignAbsolute;
  }
  const int placed = (flags & ~Qt::AlignHorizontal_Mask & ~directionFlags) | horizontal | ownDirectionFlag(text);
  // A one-line text too long for its place is cut at its own end, not clipped at the edge.
  const bool oneLine = !(flags & Qt::TextWordWrap) && !text.contains(QLatin1Char('\n'));
  const QFontMetrics metrics(painter->font());
  const QString shown = oneLine && metrics.horizontalAdvance(text) > rect.width()
                            ? metrics.elidedText(text, Qt::ElideRight, rect.width(), placed)
                            : text;
  QProxyStyle::drawItemText(painter, rect, placed, palette, enabled, shown, textRole);
}

void AppStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const {
  const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
  if (element != CE_ItemViewItem || !item || item->text.isEmpty() || ownDirection(item->text) == item->direction) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  // A cell whose text reads the other way than its list: the cell as the list lays it out, then
  // the text in its own direction at the place the cell gives it.
  const QRect textArea = proxy()->subElementRect(SE_ItemViewItemText, item, widget);
  QStyleOptionViewItem cell(*item);
  cell.text.clear();
  QProxyStyle::drawControl(element, &cell, painter, widget);

  const int margin = proxy()->pixelMetric(PM_FocusFrameHMargin, item, widget) + 1;
  const QRect area = textArea.adjusted(margin, 0, -margin, 0);
  const bool wraps = item->features & QStyleOptionViewItem::WrapText;
  const QFontMetrics metrics(item->font);
  const QString shown = wraps ? item->text : metrics.elidedText(item->text, item->textElideMode, area.width());
  const QPalette::ColorGroup group = !(item->state & State_Enabled) ? QPalette::Disabled
                                     : (item->state & State_Active) ? QPalette::Normal
                                                                     : QPalette::Inactive;
  painter->save();
  painter->setFont(item->font);
  painter->setPen(item->palette.color(group, item->state & State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const int vertical = int(item->displayAlignment & Qt::AlignVertical_Mask);
  painter->drawText(area,
                    vertical | placedOn(item->direction, int(item->displayAlignment)) | ownDirectionFlag(item->text) |
                        (wraps ? Qt::TextWordWrap : Qt::TextSingleLine),
                    shown);
  painter->restore();
}

}  // namespace zivora
