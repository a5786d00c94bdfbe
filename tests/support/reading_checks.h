// A shown page read as a person reading either direction reads it: every text whole and apart from the others, every
// label starting its line on the side the page reads from, every amount, number with its unit, percentage or
// reference in its own left-to-right order inside right-to-left text.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QToolButton>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/utils/left_to_right.h"
#include "widgets/snackbar.h"

namespace zivora::test {

namespace reading {

// A text the page shows, with the widget that shows it and where, in the window.
struct Shown {
  const QWidget* widget;
  QString text;
  QRect area;
};

inline QString plain(const QLabel& label) {
  if (label.textFormat() == Qt::PlainText) return label.text();
  if (label.textFormat() == Qt::RichText || Qt::mightBeRichText(label.text())) {
    QTextDocument document;
    document.setHtml(label.text());
    return document.toPlainText();
  }
  return label.text();
}

inline bool isRich(const QLabel& label) {
  return label.textFormat() == Qt::RichText || (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// The part of `widget` a person sees, in its window: what its frames and the lists it scrolls in leave of it.
inline QRect seenArea(const QWidget& widget) {
  QRect seen(widget.mapTo(widget.window(), QPoint()), widget.size());
  for (const QWidget* up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
    seen &= QRect(up->mapTo(up->window(), QPoint()), up->size());
  }
  return seen;
}

// Whether the widget lies inside a scrolling list or page, where a part out of view is only scrolled away.
inline const QAbstractScrollArea* scrolledIn(const QWidget& widget) {
  for (const QWidget* up = widget.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
    if (auto* area = qobject_cast<const QAbstractScrollArea*>(up)) {
      if (area->viewport()->isAncestorOf(&widget)) return area;
    }
  }
  return nullptr;
}

inline bool shownOnScreen(const QWidget& widget) { return widget.isVisible() && !seenArea(widget).isEmpty(); }

// Whether the widget is part of a banner, which floats over its window for a while by design.
inline bool inBanner(const QWidget& widget) {
  for (const QWidget* up = &widget; up && !up->isWindow(); up = up->parentWidget()) {
    if (qobject_cast<const Snackbar*>(up)) return true;
  }
  return false;
}

// The width the widget's text needs, with its icon, where it is a button; 0 when it cannot tell.
inline int neededWidth(const QAbstractButton& button) {
  const int text = button.fontMetrics().horizontalAdvance(button.text());
  const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
  return text + icon;
}

inline int roomForText(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  option.features = button.isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// An amount, a number with its unit, a percentage or a reference: a figure and the signs and unit that go with it.
inline const QRegularExpression& figure() {
  static const QRegularExpression pattern(QStringLiteral(
      "[#+\\-\\x{2212}]?\\d[\\d\\x{202F}\\x{00A0} .,:/]*\\d?(?:\\s?(?:DA|%|pts|jours?|h|min|mm|kg))?(?![\\w])"));
  return pattern;
}

// The figures of `text`, laid out in `direction`, that do not read left to right: a character of theirs stands to the
// left of the one before it.
inline QStringList backwardFiguresIn(const QString& text, const QFont& font, Qt::LayoutDirection direction) {
  QStringList backward;
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(direction);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setLineWidth(1.0e6);
  layout.endLayout();
  // Where the letter at `at` stands: its first glyph's left edge, or none for a letter drawn without one.
  const auto standing = [&line](int at) -> std::optional<qreal> {
    for (const QGlyphRun& run : line.glyphRuns(at, 1)) {
      if (!run.positions().isEmpty()) return run.positions().constFirst().x();
    }
    return std::nullopt;
  };
  QRegularExpressionMatchIterator figures = figure().globalMatch(text);
  while (figures.hasNext()) {
    const QRegularExpressionMatch match = figures.next();
    const QString found = match.captured().trimmed();
    if (found.size() < 2) continue;
    const int start = int(match.capturedStart());
    const int end = start + int(match.captured().trimmed().size());
    qreal previous = -1.0e9;
    for (int at = start; at < end; ++at) {
      if (text.at(at).isSpace()) continue;
      const std::optional<qreal> x = standing(at);
      if (!x) continue;
      if (*x < previous - 0.5) {
        backward << found;
        break;
      }
      previous = *x;
    }
  }
  return backward;
}

// Whether every figure of `text`, laid out as the program lays it out (in the text's own direction), reads left to
// right: each of its characters stands to the right of the one before.
inline QStringList backwardFigures(const QString& text, const QFont& font) {
  if (ownDirection(text) == Qt::LeftToRight) return {};
  return backwardFiguresIn(text, font, Qt::RightToLeft);
}

}  // namespace reading

// Every fault a reader finds on the shown `page`, one line each naming its text; empty when the page reads well.
inline QStringList readingFaults(const QWidget& page) {
  using namespace reading;
  QApplication::processEvents();
  QStringList faults;
  std::vector<Shown> texts;

  const auto cutInFrame = [&](const QWidget& widget, const QString& text) {
    const QRect whole(widget.mapTo(widget.window(), QPoint()), widget.size());
    const QRect seen = seenArea(widget);
    const QAbstractScrollArea* area = scrolledIn(widget);
    // In a list, a line scrolled out of view is whole once scrolled to; one cut across, under a scroll bar or by
    // the list's side, is not.
    const bool cut = area ? (seen.left() > whole.left() || seen.right() < whole.right()) && seen.height() > 0
                          : seen != whole;
    if (cut) faults << QStringLiteral("cut by its frame: \"%1\"").arg(text);
  };

  for (const QLabel* label : page.findChildren<QLabel*>()) {
    if (!shownOnScreen(*label) || label->text().isEmpty()) continue;
    const QString text = plain(*label);
    if (text.trimmed().isEmpty()) continue;
    texts.push_back({label, text, seenArea(*label)});
    cutInFrame(*label, text);
    // Cut where its letters do not fit: along the line, or (the Arabic look's face keeping much room above and below
    // its letters) across it.
    const bool wraps = label->wordWrap();
    const QRect letters = label->fontMetrics().tightBoundingRect(text);
    if (wraps ? label->height() + 1 < label->heightForWidth(label->width())
              : label->width() + 1 < label->minimumSizeHint().width() ||
                    label->contentsRect().height() + 1 < letters.height()) {
      faults << QStringLiteral("cut: \"%1\"").arg(text);
    }
    // Where the label is wider than its text, the text starts on the page's reading side, is centred, or is a value
    // ending on the other side (a trailing alignment).
    const Qt::Alignment alignment = label->alignment();
    const bool absolute = alignment & Qt::AlignAbsolute;
    if ((alignment & (Qt::AlignHCenter | Qt::AlignJustify)) || (!absolute && (alignment & Qt::AlignTrailing))) continue;
    // The program places a plain text by its page's direction; a rich text, or one the user can select, is placed by
    // the text's own.
    const bool ownLayout = isRich(*label) || (label->textInteractionFlags() & Qt::TextSelectableByMouse);
    const Qt::LayoutDirection placing = ownLayout ? ownDirection(text) : label->layoutDirection();
    const bool startsRight = QStyle::visualAlignment(placing, alignment) & Qt::AlignRight;
    if (label->width() - label->sizeHint().width() > 2 && startsRight != (label->layoutDirection() == Qt::RightToLeft)) {
      faults << QStringLiteral("away from the reading side: \"%1\"").arg(text);
    }
  }

  for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
    if (!shownOnScreen(*button) || button->text().isEmpty()) continue;
    if (auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
      continue;
    }
    texts.push_back({button, button->text(), seenArea(*button)});
    cutInFrame(*button, button->text());
    // A button of its own drawing (a chip, a tile) shows its text as it sees fit; the style's buttons show it whole.
    static const QStringList drawnByTheStyle = {QStringLiteral("QPushButton"), QStringLiteral("QCheckBox"),
                                                QStringLiteral("QRadioButton"), QStringLiteral("QToolButton")};
    if (!drawnByTheStyle.contains(QLatin1String(button->metaObject()->className()))) continue;
    const auto* push = qobject_cast<const QPushButton*>(button);
    const int room = push ? roomForText(*push) : button->width();
    const int needed = qobject_cast<const QCheckBox*>(button) ? button->sizeHint().width() - 1 : neededWidth(*button);
    if (!button->text().contains(QChar(0x2026)) && needed > room + 1) {
      faults << QStringLiteral("cut: \"%1\"").arg(button->text());
    }
  }

  for (const QComboBox* combo : page.findChildren<QComboBox*>()) {
    if (!shownOnScreen(*combo) || combo->currentText().isEmpty()) continue;
    texts.push_back({combo, combo->currentText(), seenArea(*combo)});
  }

  // Two texts lying over each other, neither inside the other.
  for (size_t first = 0; first < texts.size(); ++first) {
    for (size_t second = first + 1; second < texts.size(); ++second) {
      const Shown& a = texts[first];
      const Shown& b = texts[second];
      if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
      if (inBanner(*a.widget) != inBanner(*b.widget)) continue;
      const QRect both = a.area & b.area;
      if (both.width() > 1 && both.height() > 1) {
        faults << QStringLiteral("over each other: \"%1\" and \"%2\"").arg(a.text, b.text);
      }
    }
  }

  // Figures inside right-to-left texts: the texts above, and the lines and headings of every list.
  std::vector<std::pair<QString, QFont>> read;
  for (const Shown& shown : texts) read.emplace_back(shown.text, shown.widget->font());
  for (const QAbstractItemView* view : page.findChildren<QAbstractItemView*>()) {
    if (!shownOnScreen(*view) || !view->model()) continue;
    const QAbstractItemModel& model = *view->model();
    for (int column = 0; column < model.columnCount(); ++column) {
      read.emplace_back(model.headerData(column, Qt::Horizontal).toString(), view->font());
      for (int row = 0; row < std::min(model.rowCount(), 50); ++row) {
        read.emplace_back(model.index(row, column).data().toString(), view->font());
      }
    }
  }
  for (const auto& [text, font] : read) {
    for (const QString& backward : backwardFigures(text, font)) {
      faults << QStringLiteral("reads backwards: \"%1\" in \"%2\"").arg(backward, text);
    }
  }
  faults.removeDuplicates();
  return faults;
}

}  // namespace zivora::test
