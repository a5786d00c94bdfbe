/*
 * Shows a combo menu as a column of step cards and turns the user's actions into calls on the
 * ComboEditor, which holds the steps. When the editor emits changed, render throws all cards away
 * and builds them again from its steps. Handlers therefore name a step by its key and an option by
 * its index rather than pointing into the editor's data. The only content kept here across
 * rebuilds is the search text of each step, in searches_. Saving also goes through the editor,
 * whose saved signal closes the dialog.
 */
#include "modules/products/views/combo_editor_dialog.h"

#include <QKeyEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/utils/french_formats.h"
#include "core/utils/left_to_right.h"
#include "modules/products/controllers/combo_editor.h"
#include "modules/products/views/option_card.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/scrolling_body.h"
#include "widgets/snackbars.h"
#include "widgets/text_labels.h"

namespace zivora::app {

ComboEditorDialog::ComboEditorDialog(ComboEditor& editor, QWidget* parent)
    : QDialog(parent), editor_(editor), steps_(new QWidget) {
  setWindowTitle(QStringLiteral("Menu"));
  setFixedSize(760, 620);
  auto* layout = new QVBoxLayout(this);
  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->addWidget(dialogTitle(QStringLiteral("Menu « ") + editor_.menu().name + QStringLiteral(" »"), this));
  titles->addWidget(OptionCard::note(QStringLiteral("Vendu ") + formatWholeDinars(editor_.menuPrice()) +
                                 QStringLiteral(" · le client choisit un produit par étape"),
                             this));
  header->addLayout(titles, 1);
  auto* close = asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), this));
  header->addWidget(close, 0, Qt::AlignTop);
  layout->addLayout(header);

  auto* body = new QWidget;
  auto* bodyLayout = new QVBoxLayout(body);
  // steps_ was created without a parent; adding it to this layout makes it a child of body, which
  // then owns it.
  bodyLayout->addWidget(steps_);
  auto* addStep = new QPushButton(AppIcon::icon(QStringLiteral("add"), AppColors::primary), QStringLiteral("Ajouter une étape"), body);
  addStep->setProperty("variant", QStringLiteral("outlined"));
  addStep->setAccessibleName(addStep->text());
  bodyLayout->addWidget(addStep, 0, Qt::AlignLeft);
  bodyLayout->addWidget(OptionCard::note(QStringLiteral("Touchez un produit pour lui ajouter un supplément (ex. grande boisson +100 DA)."), body));
  bodyLayout->addStretch();
  layout->addWidget(scrollingBody(body, this), 1);

  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer le menu"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);

  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  connect(addStep, &QPushButton::clicked, &editor_, &ComboEditor::addStep);
  connect(buttons.confirm, &QPushButton::clicked, &editor_, &ComboEditor::save);
  connect(&editor_, &ComboEditor::saved, this, &QDialog::accept);
  // Queued: the button or list that asked for the change is part of what is rebuilt.
  connect(&editor_, &ComboEditor::changed, this, &ComboEditorDialog::render, Qt::QueuedConnection);
  connect(&editor_, &ComboEditor::failed, this, [](const QString& title, const QString& message) { showError(title, message); });
  // The present steps are drawn directly, since changed only brings later rebuilds. The products
  // are requested last, when the signals are already connected.
  render();
  editor_.loadProducts();
}

// Rebuilds all cards from the editor's steps. The old layout must go first, because a widget
// accepts no second one, and deleting a layout leaves its widgets alive. Only direct children are
// deleted by hand: the deeper ones go with their parent and would otherwise be deleted twice.
void ComboEditorDialog::render() {
  delete steps_->layout();
  qDeleteAll(steps_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* layout = new QVBoxLayout(steps_);
  layout->setContentsMargins(0, 0, 0, 0);
  int position = 0;
  // The number shown counts from 1 and follows the order of the steps, while the key is what
  // identifies a step to the editor.
  for (const ComboEditor::Step& step : editor_.steps()) layout->addWidget(stepCard(++position, step.key));
}

// Builds the card of one step. The key must belong to a current step, as the search result is
// dereferenced without a check; render takes its keys from the same list. The reference to the
// step serves only during the build, and the handlers capture the key by value.
QWidget* ComboEditorDialog::stepCard(int position, int key) {
  const auto& steps = editor_.steps();
  const ComboEditor::Step& step = *std::find_if(steps.begin(), steps.end(), [key](const auto& s) { return s.key == key; });
  auto* card = new OptionCard(AppColors::surface, AppColors::border, steps_);
  auto* top = new QHBoxLayout;
  auto* number = new QLabel(QString::number(position), card);
  number->setAlignment(Qt::AlignCenter);
  number->setFixedSize(28, 28);
  // A radius of 14 is half of the fixed 28 by 28 size, which makes the label a circle.
  number->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 14px; font-weight: 700;")
                            .arg(AppColors::primary.name(), AppColors::surface.name()));
  top->addWidget(number);
  auto* titleLabel = new QLabel(QStringLiteral("Étape"), card);
  auto* title = new QLineEdit(step.draft.title, card);
  title->setPlaceholderText(QStringLiteral("Plat, Boisson, Dessert…"));
  titleLabel->setBuddy(title);
  top->addWidget(titleLabel);
  top->addWidget(title, 1);
  auto* remove = iconButton(QStringLiteral("delete_outline"), QStringLiteral("Supprimer l’étape"), card);
  top->addWidget(remove);
  card->body()->addLayout(top);
  connect(title, &QLineEdit::textChanged, &editor_, [this, key](const QString& text) { editor_.setTitle(key, text); });
  connect(remove, &QToolButton::clicked, &editor_, [this, key] { editor_.removeStep(key); });

  auto* chips = new QHBoxLayout;
  // Each option becomes a button that opens its extra price and a second one that removes it. Both
  // handlers keep the index the option had at this build; the next rebuild makes new buttons with
  // new indexes.
  for (int index = 0; index < static_cast<int>(step.draft.options.size()); ++index) {
    const auto& [productId, extra] = step.draft.options[size_t(index)];
    const QString name = editor_.nameOf(productId);
    // An extra of 0 shows the name alone; an extra of 100 adds a plus sign and the formatted
    // amount.
    const QString text = extra > 0 ? isolated(name) + QStringLiteral(" +") + formatWholeDinars(extra) : name;
    auto* chip = new QPushButton(text, card);
    chip->setProperty("variant", QStringLiteral("outlined"));
    chip->setAccessibleName(text);
    auto* drop = iconButton(QStringLiteral("close"), QStringLiteral("Retirer ") + name, card);
    chips->addWidget(chip);
    chips->addWidget(drop);
    // A name that is only an ellipsis is passed on as empty, so it does not end up in the title of
    // the extra price dialog.
    connect(chip, &QPushButton::clicked, this,
            [this, key, index, name, extra = extra] { askExtra(key, index, name == u"…" ? QString() : name, extra); });
    connect(drop, &QToolButton::clicked, &editor_, [this, key, index] { editor_.removeChoice(key, index); });
  }
  chips->addStretch();
  card->body()->addLayout(chips);

  auto* searchLabel = new QLabel(QStringLiteral("Ajouter un produit au choix"), card);
  // The stored text is set before the signals are connected, so restoring it after a rebuild does
  // not open the suggestion list.
  auto* search = new QLineEdit(searches_.value(key), card);
  searchLabel->setBuddy(search);
  auto* suggestions = new QListWidget(card);
  suggestions->setVisible(false);
  suggestions->setMaximumHeight(6 * 28);
  card->body()->addWidget(searchLabel);
  card->body()->addWidget(search);
  card->body()->addWidget(suggestions);
  // textChanged also fires when the code changes the field, so the clearing on Enter refreshes the
  // suggestions as typing does.
  connect(search, &QLineEdit::textChanged, suggestions, [this, key, suggestions](const QString& text) {
    suggestions->clear();
    for (const Product& product : editor_.suggestions(key, text)) {
      auto* item = new QListWidgetItem(product.name, suggestions);
      item->setData(Qt::UserRole, product.id);
    }
    suggestions->setVisible(suggestions->count() > 0);
  });
  // textEdited fires for the user's typing only, which is why the Enter handler below has to
  // remove the stored text itself.
  connect(search, &QLineEdit::textEdited, this, [this, key](const QString& text) { searches_[key] = text; });
  connect(search, &QLineEdit::returnPressed, search, [this, key, search] {
    searches_.remove(key);
    search->clear();
  });
  // The picked name is stored as the search text, and the field built by the next rebuild shows
  // it. The product id comes from the item's user data, since the item's text is only the name.
  connect(suggestions, &QListWidget::itemClicked, &editor_, [this, key](QListWidgetItem* item) {
    searches_[key] = item->text();
    editor_.addChoice(key, item->data(Qt::UserRole).toString());
  });
  return card;
}

// Asks the extra price of one option in a dialog that does not block. Key and index are copied
// into the handler and used when OK is pressed. The field is filled only for an extra above 0 and
// stays blank otherwise; its text goes to the editor unparsed.
void ComboEditorDialog::askExtra(int key, int index, const QString& productName, double extra) {
  auto* dialog = new QDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Supplément pour ") + productName);
  auto* layout = new QVBoxLayout(dialog);
  layout->addWidget(dialogTitle(QStringLiteral("Supplément pour ") + productName, dialog));
  auto* label = new QLabel(QStringLiteral("Prix en plus"), dialog);
  auto* row = new QHBoxLayout;
  auto* amount = new QLineEdit(extra > 0 ? formatEditableAmount(extra) : QString(), dialog);
  amount->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  label->setBuddy(amount);
  row->addWidget(amount, 1);
  row->addWidget(new QLabel(QStringLiteral("DA"), dialog));
  layout->addWidget(label);
  layout->addLayout(row);
  layout->addWidget(OptionCard::note(QStringLiteral("0 si inclus dans le menu"), dialog));
  const DialogButtons buttons = dialogButtons(dialog, QStringLiteral("Annuler"), QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  layout->addWidget(buttons.box);
  connect(buttons.confirm, &QPushButton::clicked, dialog, [this, dialog, amount, key, index] {
    // The field can still be read after accept, because deletion on close is deferred until
    // control returns to the event loop.
    dialog->accept();
    editor_.setExtra(key, index, amount->text());
  });
  amount->setFocus();
  dialog->open();
}

// A line edit passes Enter on to its dialog after emitting returnPressed, and QDialog would then
// press its default button. Stopping the key here prevents that; other keys, Escape among them,
// keep their usual effect.
void ComboEditorDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(event);
}

}  // namespace zivora::app
