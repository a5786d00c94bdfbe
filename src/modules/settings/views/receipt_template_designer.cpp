/*
 * Assembles the designer window around one shared state object: a toolbar on top, then palette,
 * paper and properties side by side, and the templates bar below. Controls call the state, whose
 * changed signal makes renderToolbar refresh its widgets in place and renderTemplatesBar rebuild
 * its content. A change in the settings rebuilds the templates bar as well. Whatever would replace
 * or drop the current draft, such as a new template, another template or closing the window, goes
 * through confirmDiscard. Saving, test printing and deleting do not.
 */
#include "modules/settings/views/receipt_template_designer.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/settings/controllers/receipt_template_designer_state.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/views/receipt_designer_palette.h"
#include "modules/settings/views/receipt_designer_paper.h"
#include "modules/settings/views/receipt_designer_properties.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/question_side.h"

namespace zivora::app {

using namespace Qt::Literals::StringLiterals;

namespace {

QFrame* divider(QFrame::Shape shape) {
  auto* line = new QFrame;
  line->setFrameShape(shape);
  line->setProperty("divider", true);
  line->setStyleSheet(u"color: %1;"_s.arg(AppColors::border.name()));
  return line;
}

// The accent look depends on the checked state, so a chip made with checkable false keeps its
// plain look when clicked.
QPushButton* chip(const QString& text, bool checkable) {
  auto* button = new QPushButton(text);
  button->setAccessibleName(text);
  button->setCheckable(checkable);
  button->setStyleSheet(u"QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 14px; "
                        "padding: 4px 12px; min-width: 0; }"
                        "QPushButton:checked { background: %4; color: %1; border-color: %4; }"_s
                            .arg(AppColors::surface.name(), AppColors::text.name(), AppColors::fieldBorder.name(),
                                 AppColors::primary.name()));
  return button;
}

// The width followed by " mm", kept in that order by a left-to-right mark even where buttons draw
// their text right to left.
QPushButton* paperChip(int widthMm) {
  const QString text = QString::number(widthMm) + u" mm"_s;
  QPushButton* button = chip(text, true);
  // Added after chip() has set the accessible name, which thus stays a plain "58 mm" without the
  // invisible mark.
  button->setText(QChar(0x200E) + text);
  return button;
}

QLabel* smallGrey(const QString& text) {
  auto* label = new QLabel(text);
  label->setStyleSheet(u"color: %1; font-size: 12px;"_s.arg(AppColors::secondaryText.name()));
  return label;
}

QLabel* star(bool filled) {
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(filled ? u"star"_s : u"star_border"_s, AppColors::warning, 18));
  return icon;
}

}  // namespace

// The state is created in the initialiser list because the toolbar and the three panels built
// below connect to it or keep a reference to it. As a child of the dialog it is deleted with it.
ReceiptTemplateDesigner::ReceiptTemplateDesigner(SettingsController& settings, printing::ReceiptPrinter& printer,
                                                 QWidget* parent)
    : QDialog(parent), settings_(settings), state_(new ReceiptTemplateDesignerState(settings, printer, this)) {
  setWindowTitle(u"Concepteur de ticket"_s);
  // Leaves 24 pixels free on each side of the parent's window: over a window of 1280 × 800 the
  // dialog measures 1232 × 752.
  if (parent) setGeometry(parent->window()->geometry().adjusted(24, 24, -24, -24));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildToolbar());
  column->addWidget(divider(QFrame::HLine));
  auto* work = new QHBoxLayout;
  work->setSpacing(0);
  work->addWidget(new ReceiptDesignerPalette(*state_));
  work->addWidget(divider(QFrame::VLine));
  work->addWidget(new ReceiptDesignerPaper(*state_), 1);
  work->addWidget(divider(QFrame::VLine));
  work->addWidget(new ReceiptDesignerProperties(*state_));
  column->addLayout(work, 1);
  column->addWidget(divider(QFrame::HLine));
  column->addWidget(buildTemplatesBar());

  // The paper reads left to right whatever the program's language; set once everything is in place,
  // so that it reaches every part.
  setLayoutDirection(Qt::LeftToRight);
  connect(state_, &ReceiptTemplateDesignerState::changed, this, [this] {
    renderToolbar();
    renderTemplatesBar();
  });
  connect(&settings_, &SettingsController::changed, this, &ReceiptTemplateDesigner::renderTemplatesBar);
  // Opened after the connections are made, so that changes it announces are heard. The two calls
  // after it fill the bars even if it announces nothing.
  state_->open();
  renderToolbar();
  renderTemplatesBar();
}

// Creates the toolbar once and keeps pointers to the widgets that depend on the state. Their
// values are left to renderToolbar, which must not run before this.
QWidget* ReceiptTemplateDesigner::buildToolbar() {
  auto* bar = new QWidget;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(16, 8, 12, 8);
  row->setSpacing(10);
  auto* icon = new QLabel;
  icon->setPixmap(AppIcon::pixmap(u"receipt_long"_s, AppColors::primary, 24, devicePixelRatioF()));
  auto* title = new QLabel(u"Concepteur de ticket"_s);
  title->setStyleSheet(u"font-weight: bold; font-size: 16px;"_s);
  unsaved_ = new QLabel(u"non enregistré"_s);
  unsaved_->setStyleSheet(u"background: %1; color: %2; border-radius: 8px; padding: 2px 8px; font-size: 11px;"_s.arg(
      AppColors::warning.name(), AppColors::surface.name()));
  row->addWidget(icon);
  row->addWidget(title);
  row->addWidget(unsaved_);
  row->addSpacing(12);

  auto* nameBox = new QVBoxLayout;
  nameBox->setSpacing(1);
  auto* nameLabel = smallGrey(u"Nom du modèle"_s);
  name_ = new QLineEdit;
  name_->setFixedWidth(220);
  nameLabel->setBuddy(name_);
  // textChanged also fires when the program sets the text, so a name put in by renderToolbar comes
  // back to setName with the value the state already holds.
  connect(name_, &QLineEdit::textChanged, state_, &ReceiptTemplateDesignerState::setName);
  nameBox->addWidget(nameLabel);
  nameBox->addWidget(name_);
  row->addLayout(nameBox);

  paper58_ = paperChip(58);
  paper80_ = paperChip(80);
  // The chips are not exclusive by themselves; renderToolbar checks each by comparing its width
  // with the state's, so at most one is checked.
  connect(paper58_, &QPushButton::clicked, state_, [this] { state_->setWidthMm(58); });
  connect(paper80_, &QPushButton::clicked, state_, [this] { state_->setWidthMm(80); });
  row->addWidget(paper58_);
  row->addWidget(paper80_);
  cols_ = smallGrey({});
  row->addWidget(cols_);
  row->addStretch();

  auto* test = new QPushButton(AppIcon::icon(u"print"_s, AppColors::primary, 18), u"Imprimer un essai"_s);
  test->setAccessibleName(test->text());
  test->setProperty("variant", u"outlined"_s);
  connect(test, &QPushButton::clicked, state_, [this] { state_->printTest(); });
  save_ = new QPushButton(AppIcon::icon(u"save"_s, AppColors::surface, 18), u"Enregistrer"_s);
  save_->setAccessibleName(save_->text());
  connect(save_, &QPushButton::clicked, state_, [this] { state_->save(); });
  auto* close = new QToolButton;
  close->setIcon(AppIcon::icon(u"close"_s, AppColors::secondaryText, 22));
  close->setAccessibleName(u"Fermer"_s);
  close->setToolTip(u"Fermer"_s);
  close->setProperty("variant", u"icon"_s);
  asWayOut(close);
  // Goes to the overridden reject, so the button asks about unsaved changes like the other ways of
  // closing.
  connect(close, &QToolButton::clicked, this, &ReceiptTemplateDesigner::reject);
  row->addWidget(test);
  row->addWidget(save_);
  row->addWidget(close);
  return bar;
}

void ReceiptTemplateDesigner::renderToolbar() {
  unsaved_->setVisible(state_->isDirty());
  // Set only when different. While the user types, the state already has the same text, and
  // setting it again would move the cursor to the end.
  if (name_->text() != state_->name()) name_->setText(state_->name());
  paper58_->setChecked(state_->widthMm() == 58);
  paper80_->setChecked(state_->widthMm() == 80);
  cols_->setText(QString::number(state_->cols()) + u" car./ligne"_s);
  // Disabled while a save is running, so that a second one cannot be started from here.
  save_->setEnabled(!state_->isSaving());
}

// Makes only the fixed frame. Its layout holds a single widget, templates_, which
// renderTemplatesBar swaps for a new one.
QWidget* ReceiptTemplateDesigner::buildTemplatesBar() {
  auto* bar = new QWidget;
  bar->setFixedHeight(52);
  templatesRow_ = new QHBoxLayout(bar);
  templatesRow_->setContentsMargins(16, 6, 16, 6);
  templatesRow_->setSpacing(8);
  return bar;
}

void ReceiptTemplateDesigner::renderTemplatesBar() {
  // Rebuilt whole; the old bar may hold the chip whose tap caused this.
  if (templates_) {
    // Leaving the layout does not hide the widget, which is still a child of the bar. Without this
    // it could stay visible next to its replacement until deleteLater takes effect.
    templates_->hide();
    templatesRow_->removeWidget(templates_);
    templates_->deleteLater();
  }
  templates_ = new QWidget;
  auto* bar = new QHBoxLayout(templates_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(8);
  bar->addWidget(smallGrey(u"Modèles :"_s));
  auto* fresh = chip(u"Nouveau"_s, false);
  fresh->setIcon(AppIcon::icon(u"add"_s, AppColors::primary, 16));
  connect(fresh, &QPushButton::clicked, this, [this] { confirmDiscard([this] { state_->loadDefault(); }); });
  bar->addWidget(fresh);

  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lets the chips' container fill the scroll area, so that the trailing stretch can push the
  // chips to the left when there are few of them.
  scroll->setWidgetResizable(true);
  auto* chips = new QWidget;
  auto* chipRow = new QHBoxLayout(chips);
  chipRow->setContentsMargins(0, 0, 0, 0);
  chipRow->setSpacing(6);
  const QString tillTemplate = settings_.values().selectedReceiptTemplateId;
  for (const ReceiptTemplate& row : settings_.receiptTemplates()) {
    // An empty id means that no template is chosen for the till, so no chip gets a star.
    const bool isTill = !tillTemplate.isEmpty() && row.id == tillTemplate;
    const bool isEdited = state_->templateId() == row.id;
    auto* item = new QWidget;
    auto* itemRow = new QHBoxLayout(item);
    itemRow->setContentsMargins(0, 0, 0, 0);
    itemRow->setSpacing(0);
    if (isTill) {
      QLabel* mark = star(true);
      mark->setToolTip(u"Modèle utilisé à la caisse"_s);
      itemRow->addWidget(mark);
    }
    auto* open = chip(row.name, true);
    open->setChecked(isEdited);
    if (isTill) open->setToolTip(u"Modèle utilisé à la caisse"_s);
    // The id is copied, as the loop's reference is gone by the time of a click.
    connect(open, &QPushButton::clicked, this, [this, open, id = row.id] {
      // The click has already toggled the chip, so its look is put back to match the state. With A
      // being edited, a tap on B leaves B unchecked while the question is open, and still
      // unchecked if the user goes on with A. A tap on A keeps it checked and loads nothing, so
      // edits are not lost.
      open->setChecked(state_->templateId() == id);
      if (state_->templateId() == id) return;
      confirmDiscard([this, id] {
        // Looked up again by id, because the list may have changed while the question was open. If
        // the template is no longer there, nothing is loaded and the draft stays.
        for (const ReceiptTemplate& stored : settings_.receiptTemplates()) {
          if (stored.id == id) state_->load(stored);
        }
      });
    });
    auto* remove = new QToolButton;
    remove->setIcon(AppIcon::icon(u"close"_s, AppColors::secondaryText, 14));
    remove->setAccessibleName(u"Supprimer « "_s + row.name + u" »"_s);
    remove->setToolTip(remove->accessibleName());
    remove->setProperty("variant", u"icon"_s);
    connect(remove, &QToolButton::clicked, this, [this, id = row.id, name = row.name] { askDelete(id, name); });
    itemRow->addWidget(open);
    itemRow->addWidget(remove);
    chipRow->addWidget(item);
  }
  chipRow->addStretch();
  scroll->setWidget(chips);
  bar->addWidget(scroll, 1);

  // The state has to have a template id as well: a draft without one gets the button even if
  // isTillTemplate() were true.
  if (state_->templateId() && state_->isTillTemplate()) {
    bar->addWidget(star(true));
    bar->addWidget(new QLabel(u"Utilisé à la caisse"_s));
  } else {
    auto* use = new QPushButton(AppIcon::icon(u"star_border"_s, AppColors::warning, 18), u"Utiliser à la caisse"_s);
    use->setAccessibleName(use->text());
    use->setProperty("variant", u"text"_s);
    connect(use, &QPushButton::clicked, state_, [this] { state_->useAsDefault(); });
    bar->addWidget(use);
  }
  templatesRow_->addWidget(templates_);
  // The bar may already be on screen, where a new child stays hidden until it is shown.
  templates_->show();
}

// Runs discard at once when nothing is unsaved, otherwise only after the user agrees. The call
// returns before the answer is known, so whatever depends on the answer belongs inside discard and
// not after the call.
void ReceiptTemplateDesigner::confirmDiscard(const std::function<void()>& discard) {
  if (!state_->isDirty()) {
    discard();
    return;
  }
  // One question at a time: a request made while one is open is dropped, and its discard never
  // runs.
  if (asking_) return;
  asking_ = true;
  auto* box = new QMessageBox(QMessageBox::Question, discardTitle, u"Abandonner les modifications en cours ?"_s,
                              QMessageBox::NoButton, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* keep = asWayOut(box->addButton(u"Continuer"_s, QMessageBox::RejectRole));
  QPushButton* drop = asAction(box->addButton(u"Abandonner"_s, QMessageBox::AcceptRole));
  // Enter answers "Abandonner", Escape answers "Continuer".
  box->setDefaultButton(drop);
  box->setEscapeButton(keep);
  placeOnReadingSide(*box);
  // discard is captured by copy, because the parameter refers to the caller's function, which may
  // be gone when the box closes. asking_ is cleared first, so that an action that asks again is
  // not ignored.
  connect(box, &QMessageBox::finished, this, [this, box, drop, discard] {
    asking_ = false;
    if (box->clickedButton() == drop) discard();
  });
  // Unlike exec(), open() does not wait here; the finished handler above carries on.
  box->open();
}

// QDialog sends Escape and the window's close button here too. The lambda names the base class's
// version, since calling this one again while the draft is unsaved would only repeat the question.
void ReceiptTemplateDesigner::reject() {
  confirmDiscard([this] { QDialog::reject(); });
}

// Always asks, whether or not the draft has unsaved changes. The name serves only the text of the
// question; the deletion goes by the id copied into the handler, so two templates with the same
// name are not mixed up.
void ReceiptTemplateDesigner::askDelete(const QString& id, const QString& name) {
  auto* box = new QMessageBox(QMessageBox::Warning, u"Supprimer le modèle"_s, u"Supprimer « "_s + name + u" » ?"_s,
                              QMessageBox::NoButton, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* remove = addAnswers(*box, u"Annuler"_s, u"Supprimer"_s, ActionLook::Destructive);
  connect(box, &QMessageBox::finished, this, [this, box, remove, id] {
    // Any other way of closing the box, Escape included, leaves the template in place.
    if (box->clickedButton() == remove) state_->deleteTemplate(id);
  });
  box->open();
}

}  // namespace zivora::app
