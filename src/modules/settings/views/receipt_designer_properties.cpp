/*
 * Edits the look of the selected receipt field through controls that depend on its type. Each
 * changed signal runs render(), which rebuilds the panel if structureOf() gives a new key, then
 * runs refreshers_ to copy the field's values into the controls. In the other direction, controls
 * write through edit() or the state's own methods, not into the field they were built from.
 * Keeping rebuild and refresh apart lets a text box survive while the user types in it. Widgets,
 * refreshers_ and fieldId_ belong to one build and must be replaced together.
 */
#include "modules/settings/views/receipt_designer_properties.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "config/app_colors.h"
#include "core/printing/receipt_field.h"
#include "modules/settings/controllers/receipt_field_palette.h"
#include "modules/settings/controllers/receipt_template_designer_state.h"
#include "modules/settings/views/receipt_designer_segments.h"
#include "widgets/app_icon.h"
#include "widgets/synced_text_field.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

using printing::ReceiptField;
using namespace Qt::Literals::StringLiterals;

namespace {

// Picks the fields that get a prefix text and a letter case setting. The test is by exclusion, so
// a type not listed here counts as a value.
bool isValueType(const QString& type) {
  return type != "separator"_L1 && type != "barcode"_L1 && type != "items_table"_L1 && type != "footer_text"_L1;
}

// The printed size rule: above 15 large, above 11 tall, else normal.
QString sizeChoice(double fontSize) {
  // The results match the keys of the size choices, so a stored size lands on one of the three: 15
  // gives "13", 15.5 gives "18" and 11 gives "10". The stored number itself stays as it is until
  // the user picks a choice.
  if (fontSize > 15) return u"18"_s;
  if (fontSize > 11) return u"13"_s;
  return u"10"_s;
}

// The button shows an icon without text, so the name serves both as tooltip and as the label for
// screen readers.
QToolButton* headerButton(const QString& icon, const QColor& color, const QString& name) {
  auto* button = new QToolButton;
  button->setIcon(AppIcon::icon(icon, color, 20));
  button->setAccessibleName(name);
  button->setToolTip(name);
  button->setProperty("variant", u"icon"_s);
  return button;
}

QLabel* greyText(const QString& text, int pixelSize) {
  auto* label = new QLabel(text);
  label->setWordWrap(true);
  label->setStyleSheet(u"color: %1; font-size: %2px;"_s.arg(AppColors::secondaryText.name()).arg(pixelSize));
  return label;
}

}  // namespace

ReceiptDesignerProperties::ReceiptDesignerProperties(ReceiptTemplateDesignerState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
  setFixedWidth(320);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  connect(&state_, &ReceiptTemplateDesignerState::changed, this, &ReceiptDesignerProperties::render);
  render();
}

// Key of what decides which controls exist and how they are set up: the field, its column order,
// whether a separator has its own length, and the slider's upper limit. A separator of 20 on 48
// columns ends in "|1|48"; going to 21 keeps the key, while full width changes it to "|0|48". A
// new setting that adds or removes controls must be added here, whereas plain values should stay
// out, or each edit would rebuild the panel.
QString ReceiptDesignerProperties::structureOf(const ReceiptField* field) const {
  if (!field) return {};
  return field->id + u'|' + field->columnOrder + u'|' + QString::number(field->separatorLength > 0) + u'|' +
         QString::number(state_.cols());
}

void ReceiptDesignerProperties::render() {
  const ReceiptField* field = state_.selected();
  const QString structure = structureOf(field);
  // The null test matters when nothing is selected at the start: the key is then empty, as
  // builtFor_ still is, and the placeholder would not be built.
  if (!content_ || structure != builtFor_) {
    build(field);
    builtFor_ = structure;
  }
  // Refreshers take a reference to a field, so there is nothing to run without one.
  if (!field) return;
  for (const auto& refresh : refreshers_) refresh(*field);
}

// Addresses the field by id, since the state owns the fields and may move them. Callers pass
// lambdas that capture local values by reference, so the change has to be applied before this
// returns and can't be kept for later.
void ReceiptDesignerProperties::edit(const std::function<void(ReceiptField&)>& change) {
  state_.edit(fieldId_, change);
}

void ReceiptDesignerProperties::build(const ReceiptField* field) {
  fill(field);
  // At once, not at the next turn of the event loop: the panel is usable as soon as it is drawn.
  content_->show();
}

void ReceiptDesignerProperties::fill(const ReceiptField* field) {
  // Refreshers hold plain pointers to the old controls, so they must go before those controls do.
  refreshers_.clear();
  if (content_) {
    // It may hold the button whose click caused this rebuild.
    content_->hide();
    // Deletion waits for the event loop, so the old panel is taken out of the layout now;
    // otherwise it would share the column with its replacement.
    layout()->removeWidget(content_);
    content_->deleteLater();
  }
  content_ = new QWidget;
  layout()->addWidget(content_);
  auto* column = new QVBoxLayout(content_);
  column->setContentsMargins(0, 0, 0, 0);
  if (!field) {
    fieldId_.clear();
    column->addStretch();
    auto* icon = new QLabel;
    icon->setPixmap(AppIcon::pixmap(u"touch_app"_s, AppColors::mutedText, 56, devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    auto* text = greyText(u"Sélectionnez un champ sur le ticket pour régler son apparence."_s, 13);
    text->setAlignment(Qt::AlignCenter);
    text->setContentsMargins(24, 8, 24, 0);
    column->addWidget(icon);
    column->addWidget(text);
    column->addStretch();
    return;
  }
  // Handlers read fieldId_ when they fire, not when they are made. That works because a different
  // id changes the structure key and leads back here.
  fieldId_ = field->id;
  buildHeader(*field);
  auto* divider = new QFrame;
  divider->setProperty("divider", true);
  divider->setFrameShape(QFrame::HLine);
  column->addWidget(divider);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* sections = new QWidget;
  // Has to be set before buildSections(), because addSection() appends to it.
  sections_ = new QVBoxLayout(sections);
  sections_->setContentsMargins(16, 12, 16, 16);
  sections_->setSpacing(6);
  buildSections(*field);
  sections_->addStretch();
  scroll->setWidget(sections);
  column->addWidget(scroll, 1);
}

// Adds the title and the four actions to the column that fill() has just created. It must run
// before the divider is added, as it appends at the end.
void ReceiptDesignerProperties::buildHeader(const ReceiptField& field) {
  auto* header = new QHBoxLayout;
  header->setContentsMargins(16, 10, 8, 6);
  auto* title = new QLabel(ReceiptFieldPalette::fieldLabel(field.type));
  title->setStyleSheet(u"font-weight: bold; font-size: 14px;"_s);
  title->setWordWrap(true);
  header->addWidget(title, 1);
  auto* up = headerButton(u"arrow_upward"_s, AppColors::secondaryText, u"Monter"_s);
  auto* down = headerButton(u"arrow_downward"_s, AppColors::secondaryText, u"Descendre"_s);
  auto* copy = headerButton(u"content_copy"_s, AppColors::secondaryText, u"Dupliquer"_s);
  auto* remove = headerButton(u"delete_outline"_s, AppColors::error, u"Supprimer"_s);
  for (QToolButton* button : {up, down, copy, remove}) header->addWidget(button);
  // A copy, because the handlers outlive the field reference and one of them removes the field.
  const QString id = field.id;
  connect(up, &QToolButton::clicked, &state_, [this, id] { state_.move(id, -1); });
  connect(down, &QToolButton::clicked, &state_, [this, id] { state_.move(id, +1); });
  connect(copy, &QToolButton::clicked, &state_, [this, id] { state_.duplicate(id); });
  connect(remove, &QToolButton::clicked, &state_, [this, id] { state_.removeField(id); });
  // Moving a field leaves the structure key alone, so the arrows are updated here and not by a
  // rebuild. With three fields and the first one shown, up is off and down is on; with a single
  // field both are off.
  refreshers_.append([this, up, down](const ReceiptField& shown) {
    const QList<ReceiptField>& fields = state_.fields();
    up->setEnabled(!fields.isEmpty() && fields.front().id != shown.id);
    down->setEnabled(!fields.isEmpty() && fields.back().id != shown.id);
  });
  static_cast<QVBoxLayout*>(content_->layout())->addLayout(header);
}

// An empty title gives the control no label, and the buddy is then unused. Otherwise the buddy
// links the label to the widget that takes the input, which may sit deeper inside control.
void ReceiptDesignerProperties::addSection(const QString& title, QWidget* control, QWidget* buddy) {
  if (!title.isEmpty()) {
    auto* label = greyText(title, 11);
    label->setContentsMargins(0, 8, 0, 0);
    label->setBuddy(buddy);
    sections_->addWidget(label);
  }
  sections_->addWidget(control);
}

// Chooses sections by type, in the order they appear: a barcode gets alignment alone, an items
// table gets size, style and columns, and a separator adds its pattern and length to the common
// ones.
void ReceiptDesignerProperties::buildSections(const ReceiptField& field) {
  const QString& type = field.type;
  // Ties one row of choices to one setting: current turns the field into the key to highlight, and
  // write stores the key that was clicked. Both are copied into the handlers, which run long after
  // this method returns.
  const auto segments = [this](const QString& title, const QList<QPair<QString, QString>>& choices,
                               std::function<QString(const ReceiptField&)> current,
                               std::function<void(ReceiptField&, const QString&)> write) {
    auto* control = new ReceiptDesignerSegments(choices);
    connect(control, &ReceiptDesignerSegments::chosen, this,
            [this, write](const QString& value) { edit([&](ReceiptField& f) { write(f, value); }); });
    refreshers_.append([control, current](const ReceiptField& f) { control->setValue(current(f)); });
    addSection(title, control, control->findChild<QPushButton*>());
  };

  if (type != "barcode"_L1) {
    segments(u"Taille"_s, {{u"10"_s, u"Normale"_s}, {u"13"_s, u"Haute"_s}, {u"18"_s, u"Grande"_s}},
             [](const ReceiptField& f) { return sizeChoice(f.fontSize); },
             [](ReceiptField& f, const QString& value) { f.fontSize = value.toDouble(); });
    auto* styles = new QWidget;
    auto* row = new QHBoxLayout(styles);
    row->setContentsMargins(0, 0, 0, 0);
    QList<QPushButton*> chips;
    for (const auto& [label, bold] : {std::pair{u"Gras"_s, true}, std::pair{u"Souligné"_s, false}}) {
      auto* chip = new QPushButton(label);
      chip->setAccessibleName(label);
      chip->setCheckable(true);
      chip->setProperty("variant", u"outlined"_s);
      // Listens to clicked, which setChecked() doesn't emit, so the refresher below can set the
      // chip without writing the value back to the field.
      connect(chip, &QPushButton::clicked, this, [this, bold](bool on) {
        edit([&](ReceiptField& f) { (bold ? f.bold : f.underline) = on; });
      });
      refreshers_.append([chip, bold](const ReceiptField& f) { chip->setChecked(bold ? f.bold : f.underline); });
      row->addWidget(chip);
      chips.append(chip);
    }
    row->addStretch();
    addSection(u"Style"_s, styles, chips.front());
  }
  if (type != "items_table"_L1) {
    segments(u"Alignement"_s, {{u"left"_s, u"Gauche"_s}, {u"center"_s, u"Centre"_s}, {u"right"_s, u"Droite"_s}},
             [](const ReceiptField& f) { return f.align; },
             [](ReceiptField& f, const QString& value) { f.align = value; });
  }
  if (isValueType(type)) {
    auto* label = new SyncedTextField(field.customLabel, {.hint = u"ex. « Total : »"_s});
    connect(label, &SyncedTextField::changed, this,
            [this](const QString& text) { edit([&](ReceiptField& f) { f.customLabel = text; }); });
    refreshers_.append([label](const ReceiptField& f) { label->setValue(f.customLabel); });
    addSection(u"Texte avant la valeur"_s, label, label->lineEdit());
    segments(u"Casse"_s, {{u"none"_s, u"Normale"_s}, {u"uppercase"_s, u"MAJ."_s}, {u"capitalize"_s, u"Initiale"_s}},
             [](const ReceiptField& f) { return f.transform; },
             [](ReceiptField& f, const QString& value) { f.transform = value; });
  }
  if (type == "footer_text"_L1) {
    auto* text = new SyncedTextField(field.customText, {.maxLines = 4, .minLines = 2});
    connect(text, &SyncedTextField::changed, this,
            [this](const QString& typed) { edit([&](ReceiptField& f) { f.customText = typed; }); });
    refreshers_.append([text](const ReceiptField& f) { text->setValue(f.customText); });
    addSection(u"Texte"_s, text, text->plainTextEdit());
    sections_->addWidget(
        greyText(u"Les accents sont imprimés sans accent ; l'arabe est imprimé en image."_s, 11));
  }
  if (type == "separator"_L1) {
    segments(u"Motif"_s, {{u"solid"_s, u"===="_s}, {u"dashed"_s, u"----"_s}, {u"dotted"_s, u"...."_s}},
             [](const ReceiptField& f) { return f.separatorStyle; },
             [](ReceiptField& f, const QString& value) { f.separatorStyle = value; });
    buildSeparatorLength(field);
  }
  if (type == "items_table"_L1) buildItemsTableColumns(field);
}

// A length of 0 or less means full width and leaves the toggle alone; a positive length adds the
// slider. Turning the toggle flips that part of the structure key, so the panel is rebuilt with or
// without the slider.
void ReceiptDesignerProperties::buildSeparatorLength(const ReceiptField& field) {
  auto* fullWidth = new ToggleSwitch(u"Pleine largeur"_s);
  connect(fullWidth, &QCheckBox::clicked, this,
          [this](bool on) { state_.setSeparatorFullWidth(fieldId_, on); });
  refreshers_.append([fullWidth](const ReceiptField& f) { fullWidth->setChecked(f.separatorLength < 1); });
  addSection({}, fullWidth, fullWidth);
  if (field.separatorLength <= 0) return;
  // The limit is fixed for this build; structureOf() includes the column count, so another width
  // makes a new slider. It must be at least 4 for the range and the clamp below to hold.
  const int cols = state_.cols();
  auto* box = new QWidget;
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(4, cols);
  slider->setSingleStep(1);
  slider->setAccessibleName(u"Longueur"_s);
  auto* count = new QLabel;
  count->setMinimumWidth(52);
  row->addWidget(slider, 1);
  row->addWidget(count);
  connect(slider, &QSlider::valueChanged, this,
          [this](int value) { edit([&](ReceiptField& f) { f.separatorLength = value; }); });
  refreshers_.append([slider, count, cols](const ReceiptField& f) {
    // setValue() emits valueChanged, so without the blocker a refresh would edit the field. A
    // length of 60 on 48 columns puts the slider at 48 while the text still says 60, and the
    // stored length changes when the user moves the slider.
    const QSignalBlocker quiet(slider);
    slider->setValue(std::clamp(f.separatorLength, 4, cols));
    slider->setToolTip(QString::number(f.separatorLength));
    count->setText(QString::number(f.separatorLength) + u" car."_s);
  });
  addSection({}, box, slider);
}

void ReceiptDesignerProperties::buildItemsTableColumns(const ReceiptField& field) {
  auto* editor = new QWidget;
  auto* rows = new QVBoxLayout(editor);
  rows->setContentsMargins(0, 0, 0, 0);
  // Pointers to members let one loop serve the four columns. A null shown marks a column that
  // can't be hidden, as for the article.
  struct Column {
    QString key;
    QString name;
    bool ReceiptField::*shown;
    QString ReceiptField::*header;
  };
  const QList<Column> known = {
      {u"article"_s, u"Article"_s, nullptr, &ReceiptField::colLabelArticle},
      {u"qty"_s, u"Quantité"_s, &ReceiptField::showQty, &ReceiptField::colLabelQty},
      {u"price"_s, u"Prix unitaire"_s, &ReceiptField::showPrice, &ReceiptField::colLabelPrice},
      {u"total"_s, u"Total ligne"_s, &ReceiptField::showTotal, &ReceiptField::colLabelTotal},
  };
  const QStringList order = field.orderedColumns();
  QWidget* first = nullptr;
  for (qsizetype position = 0; position < order.size(); ++position) {
    const auto column = std::find_if(known.begin(), known.end(), [&](const Column& c) { return c.key == order[position]; });
    // An unknown key gets no row, but position still counts it, because swapColumns() is given
    // indexes into the full order.
    if (column == known.end()) continue;
    auto* row = new QHBoxLayout;
    auto* shown = new QCheckBox;
    shown->setAccessibleName(column->name);
    shown->setToolTip(u"Imprimer la colonne"_s);
    if (column->shown) {
      connect(shown, &QCheckBox::clicked, this,
              [this, member = column->shown](bool on) { edit([&](ReceiptField& f) { f.*member = on; }); });
      refreshers_.append([shown, member = column->shown](const ReceiptField& f) { shown->setChecked(f.*member); });
    } else {
      // The box stays ticked and greyed to show that the column is printed regardless; it needs
      // neither handler nor refresher.
      shown->setChecked(true);
      shown->setEnabled(false);
    }
    auto* labelBox = new QVBoxLayout;
    labelBox->setSpacing(2);
    auto* name = greyText(column->name, 11);
    auto* header = new SyncedTextField(field.*(column->header));
    name->setBuddy(header->lineEdit());
    connect(header, &SyncedTextField::changed, this, [this, member = column->header](const QString& text) {
      edit([&](ReceiptField& f) { f.*member = text; });
    });
    refreshers_.append([header, member = column->header](const ReceiptField& f) { header->setValue(f.*member); });
    labelBox->addWidget(name);
    labelBox->addWidget(header);
    auto* up = headerButton(u"arrow_upward"_s, AppColors::secondaryText, u"Colonne avant"_s);
    auto* down = headerButton(u"arrow_downward"_s, AppColors::secondaryText, u"Colonne après"_s);
    // Set once, without a refresher: a swap changes the column order, hence the structure key, and
    // the rows are rebuilt with new positions. In article, qty, price, total, the down arrow on
    // qty swaps 1 and 2.
    up->setEnabled(position > 0);
    down->setEnabled(position < order.size() - 1);
    connect(up, &QToolButton::clicked, &state_, [this, position] { state_.swapColumns(fieldId_, position, position - 1); });
    connect(down, &QToolButton::clicked, &state_,
            [this, position] { state_.swapColumns(fieldId_, position, position + 1); });
    row->addWidget(shown, 0, Qt::AlignBottom);
    row->addLayout(labelBox, 1);
    row->addWidget(up, 0, Qt::AlignBottom);
    row->addWidget(down, 0, Qt::AlignBottom);
    rows->addLayout(row);
    if (!first) first = header->lineEdit();
  }
  auto* suffix = new ToggleSwitch(u"Afficher « DA » après les prix"_s);
  connect(suffix, &QCheckBox::clicked, this,
          [this](bool on) { edit([&](ReceiptField& f) { f.currencySuffix = on; }); });
  refreshers_.append([suffix](const ReceiptField& f) { suffix->setChecked(f.currencySuffix); });
  rows->addWidget(suffix);
  // The title's buddy is the first column's header text box, or the toggle when the order holds no
  // known column.
  addSection(u"Colonnes (ordre, visibilité, en-tête)"_s, editor, first ? first : suffix);
}

}  // namespace zivora::app
