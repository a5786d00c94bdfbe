/*
 * Offers report periods as chips in a sideways scrolling strip. A click on a preset chip emits
 * `changed` with a fresh Period, while the custom chip opens a dialog whose `picked` signal leads
 * to the same emission. Clicks store nothing: the selection and the label move only when
 * `setPeriod` stores a period and has `showPeriod` redraw them from it.
 */
#include "widgets/period_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

#include "config/app_colors.h"
#include "widgets/date_range_dialog.h"
#include "widgets/period_chip.h"

namespace zivora {
namespace {

struct Preset {
  const char* key;
  const char* text;
};

// The order is shared state: the constructor appends one chip per entry, and `showPeriod` pairs
// chip i with entry i. Each key goes to Period::preset and is compared with what `key()` gives
// back.
constexpr Preset presets[] = {
    {"today", "Aujourd\u2019hui"},  {"week", "7 jours"},     {"month", "Ce mois"},
    {"last_month", "Mois dernier"}, {"year", "Cette année"},
};

const QString customKey = QStringLiteral("custom");

}  // namespace

PeriodBar::PeriodBar(const Period& period, QWidget* trailing, QWidget* parent)
    : QWidget(parent),
      period_(period),
      customChip_(new PeriodChip(QString(), QStringLiteral("calendar"))),
      label_(new QLabel) {
  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(8);
  for (const Preset& preset : presets) {
    auto* chip = new PeriodChip(QString::fromUtf8(preset.text));
    const QString key = QString::fromLatin1(preset.key);
    // The key is captured by value because it goes out of scope at the end of each turn of the
    // loop, long before a click.
    connect(chip, &QAbstractButton::clicked, this, [this, key] { emit changed(Period::preset(key)); });
    chipRow->addWidget(chip);
    presetChips_.append(chip);
  }
  connect(customChip_, &QAbstractButton::clicked, this, &PeriodBar::custom);
  chipRow->addWidget(customChip_);
  chipRow->addStretch(1);

  auto* scroller = new QScrollArea;
  scroller->setWidget(chips);
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // With no vertical scroll bar, the strip is held to the height of its chips; the hint is read
  // after they were all added.
  scroller->setFixedHeight(chips->sizeHint().height());
  scroller->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));

  QFont labelFont = label_->font();
  labelFont.setPixelSize(12);
  label_->setFont(labelFont);
  label_->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(scroller, 1);
  row->addWidget(label_);
  if (trailing) {
    row->addSpacing(12);
    row->addWidget(trailing);
  }
  showPeriod();
}

void PeriodBar::setPeriod(const Period& period) {
  period_ = period;
  showPeriod();
}

void PeriodBar::showPeriod() {
  for (qsizetype i = 0; i < presetChips_.size(); ++i) {
    presetChips_[i]->setSelected(period_.key() == QLatin1String(presets[i].key));
  }
  const bool isCustom = period_.key() == customKey;
  customChip_->setSelected(isCustom);
  // A custom period is written on its own chip, so the grey label is hidden rather than saying it
  // twice.
  customChip_->setLabel(isCustom ? period_.label() : QStringLiteral("Personnalisée"));
  label_->setText(period_.label());
  label_->setVisible(!isCustom);
}

void PeriodBar::custom() {
  const int year = QDate::currentDate().year();
  // The period's end is treated as exclusive: an end on 1 February gives 31 January as last day.
  // During 2025 the first two dates are 1 January 2020 and 1 January 2026.
  auto* picker = new DateRangeDialog(QDate(year - 5, 1, 1), QDate(year + 1, 1, 1), period_.start().date(),
                                     period_.end().date().addDays(-1), this);
  picker->setAttribute(Qt::WA_DeleteOnClose);
  connect(picker, &DateRangeDialog::picked, this,
          [this](QDate first, QDate last) { emit changed(Period::custom(first, last)); });
  // Returns at once, so the choice arrives through `picked`, and the dialog deletes itself on
  // closing.
  picker->open();
}

}  // namespace zivora
