/*
 * Lets the cashier adjust one dish and turns the choices into text lines plus a surcharge. Taps on
 * the tiles go through setCount(), which keeps counts_ and the tile in step and refreshes the
 * total; ingredient chips edit removed_ directly, as they cost nothing. An extra is known
 * throughout by its index in extras_, which is also its index in tiles_. Nothing is packed into an
 * ItemCustomization until a footer button is pressed, and customization_ is set before accept() so
 * that the caller finds it there.
 */
#include "modules/pos/views/extras_picker_dialog.h"

#include <QScrollArea>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/utils/french_formats.h"
#include "modules/pos/views/customisation_frame.h"
#include "modules/pos/views/selection_tile.h"
#include "widgets/scrolling_body.h"

namespace zivora::app {

namespace {

constexpr int kColumns = 3;

QLabel* sectionTitle(const QString& text, QWidget* parent) {
  auto* title = new QLabel(text, parent);
  title->setStyleSheet(QStringLiteral("font-weight: 600;"));
  return title;
}

// A chip that reads the ingredient, or "Sans <ingredient>" struck through once left out.
QPushButton* ingredientChip(const QString& ingredient, QWidget* parent) {
  auto* chip = new QPushButton(ingredient, parent);
  chip->setCheckable(true);
  chip->setProperty("variant", "outlined");
  chip->setAccessibleName(ingredient);
  // The ingredient is captured by value because the handler outlives the reference passed in.
  QObject::connect(chip, &QPushButton::toggled, chip, [chip, ingredient](bool removed) {
    chip->setText(removed ? QStringLiteral("Sans ") + ingredient : ingredient);
    QFont font = chip->font();
    font.setStrikeOut(removed);
    chip->setFont(font);
  });
  return chip;
}

}  // namespace

ExtrasPickerDialog::ExtrasPickerDialog(const Product& product, std::vector<ProductExtra> extras,
                                       const QStringList& ingredients, QWidget* parent)
    : QDialog(parent), base_(CustomisationFrame::basePrice(product)), extras_(std::move(extras)) {
  setWindowTitle(product.name);
  setMinimumWidth(480);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(CustomisationFrame::header(this, product.name, formatWholeDinars(base_)));

  auto* body = new QWidget(this);
  auto* sections = new QVBoxLayout(body);
  sections->setContentsMargins(0, 0, 0, 0);
  if (!extras_.empty()) {
    sections->addWidget(sectionTitle(QStringLiteral("Suppléments"), body));
    auto* grid = new QGridLayout;
    // The index is captured by the handlers and stored in counts_, so extras_ must keep its order
    // and tiles_ must receive exactly one tile per extra.
    for (int i = 0; i < int(extras_.size()); ++i) {
      const ProductExtra& extra = extras_[size_t(i)];
      auto* tile = new SelectionTile(
          extra.name, extra.price > 0 ? QStringLiteral("+") + formatWholeDinars(extra.price) : QStringLiteral("offert"),
          body);
      // The tile's own count is the starting point, and setCount() writes the new one back: a tile
      // at 1 goes to 2. A long press drops straight to 0.
      connect(tile, &SelectionTile::clicked, this, [this, i, tile] { setCount(i, tile->count() + 1); });
      connect(tile, &SelectionTile::longPressed, this, [this, i] { setCount(i, 0); });
      // Fills row by row: with three columns, index 4 lands in row 1, column 1.
      grid->addWidget(tile, i / kColumns, i % kColumns);
      tiles_.push_back(tile);
    }
    sections->addLayout(grid);
    auto* hint = new QLabel(QStringLiteral("Touchez plusieurs fois pour doubler, appui long pour retirer."), body);
    hint->setWordWrap(true);
    sections->addWidget(hint);
  }
  if (!ingredients.isEmpty()) {
    sections->addWidget(sectionTitle(QStringLiteral("Retirer un ingrédient"), body));
    auto* chips = new QGridLayout;
    for (int i = 0; i < ingredients.size(); ++i) {
      QPushButton* chip = ingredientChip(ingredients[i], body);
      connect(chip, &QPushButton::toggled, this, [this, ingredient = ingredients[i]](bool removed) {
        if (removed) {
          removed_ << ingredient;
        } else {
          // Drops every equal entry, so an ingredient listed twice is no longer left out once
          // either of its chips is released.
          removed_.removeAll(ingredient);
        }
      });
      chips->addWidget(chip, i / kColumns, i % kColumns);
    }
    sections->addLayout(chips);
  }
  const QString noteLabel = QStringLiteral("Remarque pour la cuisine (bien cuit, sans sucre…)");
  auto* caption = new QLabel(noteLabel, body);
  note_ = new QLineEdit(body);
  caption->setBuddy(note_);
  sections->addWidget(caption);
  sections->addWidget(note_);
  sections->addStretch();
  layout->addWidget(scrollingBody(body, this), 1);

  const CustomisationFrame::Footer footer =
      CustomisationFrame::footer(this, QStringLiteral("Sans changement"), QStringLiteral("Ajouter"));
  total_ = footer.total;
  connect(footer.quiet, &QPushButton::clicked, this, [this] {
    // Replaces whatever was tapped or typed: made() is not called, so extras, removals and note
    // are all dropped.
    customization_ = ItemCustomization::dismissed();
    accept();
  });
  connect(footer.confirm, &QPushButton::clicked, this, [this] {
    customization_ = made();
    accept();
  });
  layout->addLayout(footer.layout);
  // Needs total_, which exists only once the footer is built; shows the base price alone at first.
  render();
}

// Entries in counts_ are always above 0, because a count of 0 or less erases the entry. An extra
// removed and tapped again therefore goes to the end of the order, while raising a count keeps its
// place.
void ExtrasPickerDialog::setCount(int extra, int count) {
  const auto found = std::find_if(counts_.begin(), counts_.end(), [extra](const auto& entry) { return entry.first == extra; });
  if (count <= 0) {
    if (found != counts_.end()) counts_.erase(found);
  } else if (found != counts_.end()) {
    found->second = count;
  } else {
    counts_.emplace_back(extra, count);
  }
  tiles_[size_t(extra)]->setCount(std::max(count, 0));
  render();
}

// The surcharge without the base price: two extras at 50 and one at 30 give 130.
double ExtrasPickerDialog::extraTotal() const {
  double total = 0;
  for (const auto& [extra, count] : counts_) total += count * extras_[size_t(extra)].price;
  return total;
}

void ExtrasPickerDialog::render() { total_->setText(CustomisationFrame::totalText(base_ + extraTotal())); }

// Builds the kitchen's lines in a fixed order, extras, then left-out ingredients, then the note,
// for example "+ 2 × Fromage", "Sans oignon", "» bien cuit". A count of 1 is not written out.
ItemCustomization ExtrasPickerDialog::made() const {
  QStringList lines;
  for (const auto& [extra, count] : counts_) {
    lines << QStringLiteral("+ ") + (count > 1 ? QStringLiteral("%1 × ").arg(count) : QString()) +
                 extras_[size_t(extra)].name;
  }
  for (const QString& ingredient : removed_) lines << QStringLiteral("Sans ") + ingredient;
  const QString note = note_->text().trimmed();
  if (!note.isEmpty()) lines << QStringLiteral("» ") + note;
  // With no lines the text is nullopt rather than an empty string. The amount is the surcharge
  // alone, without base_.
  return ItemCustomization(lines.isEmpty() ? std::nullopt : std::optional(lines.join(u'\n')), extraTotal());
}

}  // namespace zivora::app
