/*
 * Reads one product with its menu steps, then stores single settings of it in the background. Each
 * save checks the right through allowed(), copies its values into the database call and hands
 * write() what to do on success. That step updates the row held in product_ instead of reading it
 * again, and emits no changed(). Failures of reads and writes alike end in failed().
 */
#include "modules/products/controllers/product_options.h"

#include <QDebug>
#include <QJsonObject>

#include "core/sync/api_service.h"
#include "core/utils/clipped_text.h"
#include "core/utils/run_in_background.h"
#include "modules/catalogue/repositories/combo_repository.h"
#include "modules/products/controllers/combo_editor.h"
#include "modules/products/controllers/ingredients.h"
#include "modules/products/controllers/product_editor.h"
#include "modules/products/repositories/product_repository.h"
#include "platform_client/zivora_client.h"

namespace zivora::app {

namespace {

const QString errorTitle = QStringLiteral("Erreur");

}  // namespace

ProductOptions::ProductOptions(DatabaseService& database, ApiService* api, Permission can, QString productId,
                               QObject* parent)
    : QObject(parent), database_(database), api_(api), can_(std::move(can)), productId_(std::move(productId)) {}

QString ProductOptions::ingredientsText() const {
  return product_ ? Ingredients::read(product_->ingredients).join(QStringLiteral(", ")) : QString();
}

// The null test comes first, and saveRental() relies on it before it uses api_.
bool ProductOptions::isLinked() const { return api_ && api_->isConfigured(); }

// Emits the refusal itself, so a caller that gets false has only to settle and return.
bool ProductOptions::allowed() {
  if (ProductEditor::mayEdit(can_)) return true;
  emit failed(errorTitle, ProductEditor::notAllowedText());
  return false;
}

// On success `done` runs before `settled`, so a caller told true already finds the held row
// updated. On failure `done` is skipped and the held row keeps its former values. `settled` is
// copied into both callbacks, since either one may be the one to run, and it may be empty.
template <typename Call, typename Done>
void ProductOptions::write(Call call, Done done, Settled settled) {
  runInBackground(
      this, std::move(call),
      [done = std::move(done), settled] {
        done();
        if (settled) settled(true);
      },
      [this, settled](const QString& failure) {
        qWarning().noquote() << "[PRODUCTS] Product option write failed: " + clippedText(failure);
        emit failed(errorTitle, failure);
        if (settled) settled(false);
      });
}

void ProductOptions::load() {
  runInBackground(
      this,
      [&database = database_, id = productId_] {
        // Both reads share one background call, so the product and its steps reach the screen
        // together.
        std::optional<Product> product = ProductRepository(database).product(id);
        return std::make_pair(std::move(product), ComboRepository(database).stepsOf(id));
      },
      [this](const std::pair<std::optional<Product>, std::vector<ComboStep>>& read) {
        // A missing row changes nothing: what was held before stays and changed() is not emitted.
        if (!read.first) return;
        product_ = read.first;
        steps_ = read.second;
        emit changed();
      },
      [this](const BackgroundFailure& failure) {
        emit failed(errorTitle, failure.screenText(QStringLiteral("[PRODUCTS] Product options load failed")));
      });
}

std::unique_ptr<ComboEditor> ProductOptions::comboEditor() {
  // Needs a load() that found the product, since product_ is read here without a test.
  return std::make_unique<ComboEditor>(database_, can_, *product_, steps_);
}

void ProductOptions::saveRental(bool rentable, const QString& conditions, Settled settled) {
  if (!allowed()) {
    // A refusal settles too, so that a switch already moved by the user can go back.
    if (settled) settled(false);
    return;
  }
  const QString trimmed = conditions.trimmed();
  // With rentable on, " Caution " is stored as "Caution" and blanks alone as none. With rentable
  // off the note is none whatever was typed, so ending the hire also erases the stored conditions.
  const std::optional<QString> note = rentable && !trimmed.isEmpty() ? std::optional(trimmed) : std::nullopt;
  write(
      [&database = database_, id = productId_, rentable,
       note] { ProductRepository(database).setRental(id, rentable, note); },
      [this, rentable, note] {
        // The write does not depend on a finished load(); without a held row there is just nothing
        // to update here.
        if (product_) {
          product_->isRentable = rentable;
          product_->rentalNote = note;
        }
        if (!isLinked()) return;
        // Sent only after the local write has succeeded. A missing note goes as an explicit null,
        // not as an absent key.
        const QJsonObject fields{{QStringLiteral("is_rentable"), rentable},
                                 {QStringLiteral("rental_note"), note ? QJsonValue(*note) : QJsonValue()}};
        // The platform's answer is not used; a failure there leaves the local values as written.
        api_->client()->saveProduct(fields, productId_);
      },
      std::move(settled));
}

void ProductOptions::setAcceptsExtras(bool accepts, Settled settled) {
  if (!allowed()) {
    if (settled) settled(false);
    return;
  }
  write([&database = database_, id = productId_,
         accepts] { ProductRepository(database).setAcceptsExtras(id, accepts); },
        [this, accepts] {
          if (product_) product_->acceptsExtras = accepts;
        },
        std::move(settled));
}

void ProductOptions::saveIngredients(const QString& typed) {
  if (!allowed()) return;
  // Converted once, before the write, so the database and the held row get the same value.
  const std::optional<QString> field = Ingredients::fieldOf(typed);
  write([&database = database_, id = productId_,
         field] { ProductRepository(database).setIngredients(id, field); },
        [this, field] {
          if (product_) product_->ingredients = field;
        });
}

}  // namespace zivora::app
