/*
 * Turns each question into a dialog opened without blocking, whose result reaches the caller
 * through the answer callback. Variants and extras open at once; a combo first has its steps read
 * in the background, and its dialog opens only if there are some. Callers must therefore expect
 * the answer after the call has returned, though pickCombo() without combo menus answers during
 * the call.
 */
#include "modules/pos/views/till_item_prompts.h"

#include "core/utils/run_in_background.h"
#include "modules/pos/repositories/combo_menus.h"
#include "modules/pos/views/combo_picker_dialog.h"
#include "modules/pos/views/extras_picker_dialog.h"
#include "modules/pos/views/variant_picker_dialog.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// Shows the dialog window-modal and hands it to `closed` once it is done; it then goes away.
template <typename Dialog, typename Closed>
void ask(Dialog* dialog, Closed closed) {
  // finished() comes for accepting and closing alike, so both give an answer. Deletion on close is
  // deferred to the event loop, so the dialog can still be read in the handler.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog, closed] { closed(*dialog); });
  dialog->open();
}

}  // namespace

TillItemPrompts::TillItemPrompts(QWidget* window, ComboMenus* combos, QObject* parent)
    : QObject(parent), window_(window), combos_(combos) {}

void TillItemPrompts::chooseVariant(const Product& product, const std::vector<Product>& variants,
                                    std::function<void(std::optional<Product>)> answer) {
  ask(new VariantPickerDialog(product, variants, window_),
      [answer](const VariantPickerDialog& dialog) { answer(dialog.chosen()); });
}

// The answer has three meanings: no value when there are no steps to ask, the customization when
// one was made, and dismissed() when the dialog closed without one or the read failed.
void TillItemPrompts::pickCombo(const Product& product, std::function<void(std::optional<ItemCustomization>)> answer) {
  if (!combos_) {
    answer(std::nullopt);
    return;
  }
  // The read captures the pointer and the id rather than this object or the product reference,
  // which may be gone by then. The combo menus are not owned here and must outlive it.
  runInBackground(
      this, [combos = combos_, id = product.id] { return combos->stepsOf(id); },
      [this, product, answer](const std::vector<ComboStep>& steps) {
        if (steps.empty()) {
          answer(std::nullopt);
          return;
        }
        ask(new ComboPickerDialog(product, steps, window_), [answer](const ComboPickerDialog& dialog) {
          answer(dialog.customization().value_or(ItemCustomization::dismissed()));
        });
      },
      [answer](const BackgroundFailure& failure) {
        // Answers dismissed() rather than no value, so that a failed read is not taken for a
        // product without steps.
        showError(QStringLiteral("Erreur"), failure.screenText(QStringLiteral("[POS] Reading a combo menu failed")));
        answer(ItemCustomization::dismissed());
      });
}

void TillItemPrompts::pickExtras(const Product& product, const std::vector<ProductExtra>& extras,
                                 const QStringList& ingredients, std::function<void(ItemCustomization)> answer) {
  ask(new ExtrasPickerDialog(product, extras, ingredients, window_), [answer](const ExtrasPickerDialog& dialog) {
    answer(dialog.customization().value_or(ItemCustomization::dismissed()));
  });
}

}  // namespace zivora::app
