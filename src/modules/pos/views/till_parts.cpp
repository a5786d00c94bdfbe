/*
 * Small factories that give the till's views their shared look. Texts pass through styled(), which
 * sets the font on the label and the colour in its style sheet, while icons are drawn through
 * AppIcon. Whatever they return belongs to the parent passed in, so a caller that passes null must
 * place or delete the widget itself.
 */
#include "modules/pos/views/till_parts.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "widgets/elided_label.h"

#include "widgets/app_icon.h"

namespace zivora::app {

// Alpha runs from 0 to 255, as in "rgba(0, 0, 0, 20)" for a faint black. The colour's own alpha is
// not used.
QString rgba(const QColor& colour, int alpha) {
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(alpha);
}

namespace {

// A template so that the caller gets back its own label type. The transparent background lets the
// tint of a tile or box show through; a caller that later sets another style sheet replaces this
// one whole and must repeat that part.
template <typename Label>
Label* styled(Label* label, int points, int weight, const QColor& colour) {
  QFont font = label->font();
  font.setPointSize(points);
  font.setWeight(QFont::Weight(weight));
  label->setFont(font);
  label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(rgba(colour)));
  return label;
}

}  // namespace

QLabel* tillText(const QString& text, int points, int weight, const QColor& colour, QWidget* parent) {
  return styled(new QLabel(text, parent), points, weight, colour);
}

ElidedLabel* tillElidedText(int maxLines, int points, int weight, const QColor& colour, QWidget* parent) {
  return styled(new ElidedLabel(maxLines, parent), points, weight, colour);
}

QLabel* tillIcon(const QString& icon, const QColor& colour, int size, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(AppIcon::pixmap(icon, colour, size, label->devicePixelRatioF()));
  label->setFixedSize(size, size);
  label->setStyleSheet(QStringLiteral("background: transparent;"));
  return label;
}

QToolButton* tillIconButton(const QString& icon, const QColor& colour, int size, const QString& label,
                            QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setIcon(AppIcon::icon(icon, colour, size));
  button->setIconSize(QSize(size, size));
  button->setProperty("variant", QStringLiteral("icon"));
  // With no text on the button, this name and the tooltip are all that say what it does.
  button->setAccessibleName(label);
  button->setToolTip(label);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

// The label given back in `text` is a child of the returned widget and is valid only as long as
// that widget lives. It starts empty.
QWidget* emptyState(const QString& icon, QLabel*& text, QWidget* parent) {
  auto* empty = new QWidget(parent);
  auto* layout = new QVBoxLayout(empty);
  layout->addStretch(1);
  layout->addWidget(tillIcon(icon, AppColors::mutedText, 56, empty), 0, Qt::AlignHCenter);
  text = tillText({}, 13, QFont::Normal, AppColors::mutedText, empty);
  layout->addWidget(text, 0, Qt::AlignHCenter);
  layout->addStretch(1);
  return empty;
}

QPushButton* tillButton(const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  // The name is set once: a later setText() leaves it alone, as with the payment dialog's confirm
  // button, which adds the amount to its text but keeps its plain name.
  button->setAccessibleName(label);
  // In a dialog Enter is the dialog's own action; on the till a focused button takes it.
  button->setAutoDefault(!parent || !qobject_cast<QDialog*>(parent->window()));
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace zivora::app
