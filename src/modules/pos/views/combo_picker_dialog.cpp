/*
 * Asks for one product at each step of a combo menu and turns the answers into an
 * ItemCustomization. The constructor lays out a heading and a grid of tiles per step; a click on a
 * tile goes to choose(), which records it in chosen_, and render() redraws the marks, the total
 * and the confirm button from there. That button is enabled only when every step has its choice,
 * which made() depends on. The result is stored just before the dialog is accepted.
 */
#include "modules/pos/views/combo_picker_dialog.h"

#include <QScrollArea>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "modules/pos/views/customisation_frame.h"
#include "modules/pos/views/selection_tile.h"
#include "widgets/scrolling_body.h"

namespace zivora::app {

namespace {

constexpr int kColumns = 3;

QString supplementText(double extraPrice) {
  return extraPrice > 0 ? QStringLiteral("+") + formatWholeDinars(extraPrice) : QStringLiteral("inclus");
}

}  // namespace

ComboPickerDialog::ComboPickerDialog(const Product& product, std::vector<ComboStep> steps, QWidget* parent)
    : QDialog(parent), base_(CustomisationFrame::basePrice(product)), steps_(std::move(steps)) {
  setWindowTitle(product.name);
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);
  // The steps were moved into the member, so the parameter must not be read from here on.
  const QString perStep = steps_.size() == 1 ? QStringLiteral("un produit") : QStringLiteral("un produit par étape");
  layout->addWidget(CustomisationFrame::header(
      this, product.name, QStringLiteral("Menu à ") + formatWholeDinars(base_) + QStringLiteral(" · choisissez ") + perStep));

  auto* body = new QWidget(this);
  auto* stepsLayout = new QVBoxLayout(body);
  stepsLayout->setContentsMargins(0, 0, 0, 0);
  for (int step = 0; step < int(steps_.size()); ++step) {
    auto* heading = new QHBoxLayout;
    auto* marker = new QLabel(body);
    marker->setFixedSize(24, 24);
    marker->setAlignment(Qt::AlignCenter);
    markers_.push_back(marker);
    heading->addWidget(marker);
    auto* title = new QLabel(steps_[size_t(step)].slot.title, body);
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    heading->addWidget(title, 1);
    stepsLayout->addLayout(heading);
    auto* grid = new QGridLayout;
    std::vector<SelectionTile*> row;
    const std::vector<ComboChoice>& choices = steps_[size_t(step)].choices;
    for (int choice = 0; choice < int(choices.size()); ++choice) {
      auto* tile = new SelectionTile(choices[size_t(choice)].product.name,
                                     supplementText(choices[size_t(choice)].option.extraPrice), body);
      // Both indices are captured by value. They address steps_, markers_ and tiles_ alike, so
      // these must keep the same order.
      connect(tile, &SelectionTile::clicked, this, [this, step, choice] { choose(step, choice); });
      // With three columns, choice 4 lands on row 1, column 1.
      grid->addWidget(tile, choice / kColumns, choice % kColumns);
      row.push_back(tile);
    }
    // Added even for a step without choices, so that the index stays equal to the step's.
    tiles_.push_back(row);
    stepsLayout->addLayout(grid);
  }
  stepsLayout->addStretch();
  layout->addWidget(scrollingBody(body, this), 1);

  const CustomisationFrame::Footer footer = CustomisationFrame::footer(this, QStringLiteral("Annuler"), QString());
  total_ = footer.total;
  add_ = footer.confirm;
  connect(footer.quiet, &QPushButton::clicked, this, &QDialog::reject);
  connect(add_, &QPushButton::clicked, this, [this] {
    // Stored before accept(), so it is there for whoever is told that the dialog was accepted.
    customization_ = made();
    accept();
  });
  layout->addLayout(footer.layout);
  render();
}

// A second click in the same step replaces the first choice. Nothing takes a choice back, so a
// step once done stays done.
void ComboPickerDialog::choose(int step, int choice) {
  chosen_.insert(step, choice);
  render();
}

void ComboPickerDialog::render() {
  double extra = 0;
  for (int step = 0; step < int(steps_.size()); ++step) {
    const bool done = chosen_.contains(step);
    markers_[size_t(step)]->setText(done ? QStringLiteral("✓") : QString::number(step + 1));
    markers_[size_t(step)]->setStyleSheet(
        QStringLiteral("border-radius: 12px; font-weight: 700; color: %1; background: %2;")
            .arg(done ? QStringLiteral("white") : AppColors::primary.name(),
                 done ? AppColors::success.name() : AppColors::primaryContainer.name(QColor::HexArgb)));
    for (int choice = 0; choice < int(tiles_[size_t(step)].size()); ++choice) {
      // The test on done comes first because value() gives 0 for a step not yet chosen, which
      // would mark its first tile.
      tiles_[size_t(step)][size_t(choice)]->setCount(done && chosen_.value(step) == choice ? 1 : 0);
    }
    // Steps without a choice add nothing yet. A menu at 800 with supplements of 0 and 150 shows
    // 950.
    if (done) extra += steps_[size_t(step)].choices[size_t(chosen_.value(step))].option.extraPrice;
  }
  total_->setText(CustomisationFrame::totalText(base_ + extra));
  // The keys are step indices, each held once, so equal sizes mean that no step is missing.
  const bool complete = chosen_.size() == int(steps_.size());
  add_->setText(complete ? QStringLiteral("Ajouter le menu") : QStringLiteral("Choisissez à chaque étape"));
  add_->setAccessibleName(add_->text());
  add_->setEnabled(complete);
}

// Needs a choice at every step: for a missing one, value() would give 0 and take the first
// product. The extra holds the supplements alone, without the menu's base price.
ItemCustomization ComboPickerDialog::made() const {
  QStringList lines;
  double extra = 0;
  std::vector<MenuChoice> choices;
  for (int step = 0; step < int(steps_.size()); ++step) {
    const ComboChoice& choice = steps_[size_t(step)].choices[size_t(chosen_.value(step))];
    lines << steps_[size_t(step)].slot.title + QStringLiteral(" : ") + choice.product.name;
    extra += choice.option.extraPrice;
    choices.push_back({choice.product.id, 1});
  }
  return ItemCustomization(lines.join(u'\n'), extra, std::move(choices));
}

}  // namespace zivora::app
