/*
 * Builds the whole row once, in the constructor, and turns its widgets' signals into its own. Each
 * chip carries its key in the "filter" property, by which setCurrent and setChipColour find it
 * again. The bar filters nothing itself: its owner listens to the signals.
 */
#include "widgets/filter_bar.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

#include "config/app_colors.h"
#include "widgets/app_icon.h"

namespace zivora {

FilterBar::FilterBar(const std::vector<std::pair<QString, QString>>& filters, const QString& searchHint, int searchWidth,
                     const QString& addLabel, QWidget* parent)
    : QWidget(parent), chips_(new QButtonGroup(this)) {
  auto* bar = new QHBoxLayout(this);
  bar->setContentsMargins(0, 0, 0, 0);
  auto* chips = new QWidget(this);
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(6);
  for (const auto& [key, label] : filters) {
    auto* chip = new QPushButton(label, chips);
    chip->setAccessibleName(label);
    chip->setCheckable(true);
    chip->setProperty("variant", "chip");
    chip->setProperty("filter", key);
    // A button group is exclusive by default, so checking one chip unchecks the one before.
    chips_->addButton(chip);
    chipRow->addWidget(chip);
    // clicked comes from a press, not from setChecked, so setCurrent selects a chip without
    // emitting filterChosen.
    connect(chip, &QPushButton::clicked, this, [this, key] { emit filterChosen(key); });
  }
  auto* scroll = new QScrollArea(this);
  scroll->setWidget(chips);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Measured only now that every chip is in the row, since the hint depends on them.
  scroll->setFixedHeight(chips->sizeHint().height() + 12);
  // The stretch of 1 gives the chips the width that the search field and button leave.
  bar->addWidget(scroll, 1);
  if (!searchHint.isEmpty()) {
    search_ = new QLineEdit(this);
    search_->setPlaceholderText(searchHint);
    search_->setAccessibleName(searchHint);
    search_->addAction(AppIcon::icon(QStringLiteral("search"), AppColors::secondaryText, 18), QLineEdit::LeadingPosition);
    search_->setMinimumWidth(searchWidth);
    connect(search_, &QLineEdit::textChanged, this, &FilterBar::searchChanged);
    bar->addWidget(search_);
  }
  if (!addLabel.isEmpty()) {
    auto* add = new QPushButton(addLabel, this);
    add->setAccessibleName(addLabel);
    add->setIcon(AppIcon::icon(QStringLiteral("add"), Qt::white, 18));
    connect(add, &QPushButton::clicked, this, &FilterBar::addRequested);
    bar->addWidget(add);
  }
}

void FilterBar::setCurrent(const QString& key) {
  // A key that no chip has leaves the selection as it was: the checked button of an exclusive
  // group cannot be unchecked directly.
  for (QAbstractButton* chip : chips_->buttons()) chip->setChecked(chip->property("filter") == key);
}

void FilterBar::setChipColour(const QString& key, const QColor& colour) {
  for (QAbstractButton* chip : chips_->buttons()) {
    if (chip->property("filter") != key) continue;
    // The chip's own sheet wins over the theme's rule for checked chips.
    chip->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; border-color: %1; color: white; }")
                            .arg(colour.name()));
  }
}

}  // namespace zivora
