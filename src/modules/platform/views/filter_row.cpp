/*
 * Builds a row of checkable chips inside a sideways scroller, with a refresh button after it, and
 * hands back the layout, the button group and the button. No signal is connected here: the caller
 * places the layout in its own, then listens to the group and to the button.
 */
#include "modules/platform/views/filter_row.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "config/app_colors.h"
#include "config/slim_scroll_bar.h"
#include "widgets/named_buttons.h"

namespace zivora::app {

namespace {

constexpr int scrollBarThickness = 4;

}  // namespace

FilterRow filterRow(const QStringList& labels, QWidget* parent) {
  auto* layout = new QHBoxLayout;
  // In a narrow window the chips scroll sideways rather than widen the tab.
  auto* strip = new QWidget;
  strip->setObjectName(QStringLiteral("filterChips"));
  auto* chipsLayout = new QHBoxLayout(strip);
  chipsLayout->setContentsMargins(0, 0, 0, 0);
  auto* chips = new QButtonGroup(parent);
  for (int index = 0; index < labels.size(); ++index) {
    auto* chip = new QPushButton(labels.at(index), strip);
    chip->setProperty("variant", QStringLiteral("chip"));
    chip->setCheckable(true);
    chip->setAccessibleName(chip->text());
    chips->addButton(chip, index);
    chipsLayout->addWidget(chip);
  }
  // `labels` must hold at least one entry, since button(0) is null for an empty group. Checking a
  // chip by code emits no idClicked, so the caller's starting filter has to match the first label
  // by itself.
  chips->button(0)->setChecked(true);
  chipsLayout->addStretch(1);
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setStyleSheet(QStringLiteral("QScrollArea, QWidget#filterChips { background: transparent; }") +
                        slimScrollBarStyle(Qt::Horizontal, scrollBarThickness, AppColors::pageBackground,
                                           AppColors::mutedText));
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setWidget(strip);
  // Room for the chips as the theme draws them, and for the scroll bar under them.
  strip->ensurePolished();
  // The height is set once, from the labels given here; a chip relabelled later has to stay on one
  // line to fit.
  scroll->setFixedHeight(strip->sizeHint().height() + scrollBarThickness);
  layout->addWidget(scroll, 1);
  auto* refresh = iconButton(QStringLiteral("refresh"), QStringLiteral("Actualiser"), parent);
  layout->addWidget(refresh);
  return {layout, chips, refresh};
}

}  // namespace zivora::app
