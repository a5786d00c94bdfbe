#include "modules/settings/views/time_zone_field.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

#include "config/app_colors.h"
#include "modules/settings/controllers/time_zone_choices.h"
#include "widgets/own_accessible.h"

namespace zivora::app {

namespace {

// Rows a finger picks from as surely as a mouse, in both lists of the field.
const QString rowsToTap = QStringLiteral("QAbstractItemView::item { min-height: 36px; padding: 0 8px; }");

// What assistive tools see of the field. A combo box of Qt's own takes the text typed in it as its name; this one keeps
// its caption, gives that text as its value, and opens its list as a combo box does.
class FieldAccessible : public QAccessibleWidget {
 public:
  explicit FieldAccessible(TimeZoneField* field) : QAccessibleWidget(field, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return field()->currentText();
    return QAccessibleWidget::text(kind);
  }

  QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }

  void doAction(const QString& action) override {
    if (action == showMenuAction()) {
      field()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(action);
  }

 private:
  TimeZoneField* field() const { return static_cast<TimeZoneField*>(widget()); }
};

}  // namespace

TimeZoneField::TimeZoneField(const QString& caption, QWidget* parent)
    : QComboBox(parent), every_(new QStringListModel(this)), found_(new QStringListModel(this)) {
  useOwnAccessible<TimeZoneField, FieldAccessible>();
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // The words of a zone are long: the field takes the room its row gives, not that of the longest.
  setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  setMinimumContentsLength(16);
  setModel(every_);
  // The list under the field shows what the text finds as the choices find it, not the entries that start with it.
  auto* found = new QCompleter(found_, this);
  found->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
  found->setMaxVisibleItems(6);
  setCompleter(found);
  view()->setStyleSheet(rowsToTap);
  // The list under the field is a window of its own, out of reach of the theme's look for a combo box's list: it is
  // given that look here.
  found->popup()->setStyleSheet(
      QStringLiteral(
          "QAbstractItemView { background: %1; color: %2; border: 1px solid %3; padding: 4px; outline: none; "
          "selection-background-color: %4; selection-color: %2; }")
          .arg(AppColors::surface.name(), AppColors::text.name(), AppColors::border.name(),
               AppColors::primaryContainer.name(QColor::HexArgb)) +
      rowsToTap);
  setAccessibleName(caption);
  lineEdit()->setAccessibleName(caption);
  lineEdit()->setPlaceholderText(QStringLiteral("Rechercher : Alger, Paris, UTC+1…"));
  connect(lineEdit(), &QLineEdit::textEdited, this, &TimeZoneField::listFound);
  connect(lineEdit(), &QLineEdit::returnPressed, this, &TimeZoneField::pickNamed);
}

void TimeZoneField::setChoices(std::shared_ptr<const TimeZoneChoices> choices) {
  if (choices == choices_) return;
  choices_ = std::move(choices);
  const QString typed = currentText();
  QStringList words;
  if (choices_) {
    for (const TimeZoneChoices::Entry& entry : choices_->entries()) words << entry.words;
  }
  every_->setStringList(words);
  setCurrentIndex(-1);
  setEditText(typed);
  listFound(typed);
}

void TimeZoneField::listFound(const QString& text) {
  QStringList words;
  if (choices_) {
    for (const size_t at : choices_->find(text)) words << choices_->entries().at(at).words;
  }
  found_->setStringList(words);
}

void TimeZoneField::listToPick() {
  listFound(currentText());
  lineEdit()->setFocus();
  completer()->complete();
}

void TimeZoneField::pickNamed() {
  if (!choices_) return;
  const std::optional<size_t> picked = choices_->picked(currentText());
  if (!picked) return;
  setCurrentIndex(int(*picked));
  setEditText(choices_->entries().at(*picked).words);
}

}  // namespace zivora::app
