/*
 * Lets the user create or change one announcement, and accepts the form only after the controller
 * reports a save without errors. The constructor lays out the fields and fills them from the
 * announcement, if there is one. Dates and picture live in members rather than in widgets, so the
 * pick handlers change those members and refresh() rewrites the buttons from them. save() gathers
 * the rest from the widgets and hands it all to the controller, and showErrors() spreads the
 * answer over the red lines, matched by field key.
 */
#include "modules/platform/views/announcement_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "config/app_colors.h"
#include "core/utils/day_start.h"
#include "core/utils/french_formats.h"
#include "widgets/app_icon.h"
#include "widgets/dialog_buttons.h"
#include "widgets/fitted_scroll_area.h"
#include "widgets/form_parts.h"
#include "widgets/text_labels.h"
#include "widgets/toggle_switch.h"

namespace zivora::app {

namespace {

constexpr int dialogWidth = 460;

QPushButton* outlinedButton(const QString& icon, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setProperty("variant", QStringLiteral("outlined"));
  button->setIcon(AppIcon::icon(icon, AppColors::primary, 18));
  return button;
}

void setLabel(QPushButton* button, const QString& text) {
  button->setText(text);
  button->setAccessibleName(text);
}

}  // namespace

AnnouncementDialog::AnnouncementDialog(AnnouncementsController& controller, std::optional<Promotion> announcement,
                                       AnnouncementPickers pickers, QWidget* parent)
    : QDialog(parent), controller_(controller), announcement_(std::move(announcement)), pickers_(std::move(pickers)) {
  setFixedWidth(dialogWidth);
  const QString heading = announcement_ ? QStringLiteral("Modifier l’annonce") : QStringLiteral("Nouvelle annonce");
  setWindowTitle(heading);
  if (announcement_) {
    // Shown and edited in local time, so the day on the button is the user's own: 23:30 UTC on 3
    // May is 00:30 on 4 May at UTC+1, and the button shows 4 May.
    if (announcement_->startsAt) startsAt_ = announcement_->startsAt->toLocalTime();
    if (announcement_->endsAt) endsAt_ = announcement_->endsAt->toLocalTime();
  }

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->addWidget(dialogTitle(heading, this));
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(4);
  // Adds one hidden red line at the current end of the column, so it has to be called right after
  // the field it belongs to. The key must equal the one used in FieldErrors, or showErrors() finds
  // no message for the line.
  const auto addError = [&](const QString& key) {
    auto* line = new QLabel(content);
    line->setWordWrap(true);
    line->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(AppColors::error.name()));
    line->hide();
    column->addWidget(line);
    errors_.insert(key, line);
    column->addSpacing(6);
  };

  title_ = new QLineEdit(announcement_ ? announcement_->title : QString(), content);
  column->addWidget(labelledField(QStringLiteral("Titre *"), title_, title_, content));
  addError(QStringLiteral("title"));
  description_ = new QPlainTextEdit(announcement_ ? announcement_->description.value_or(QString()) : QString(), content);
  description_->setTabChangesFocus(true);
  description_->setFixedHeight(description_->fontMetrics().lineSpacing() * 3 + 18);
  column->addWidget(labelledField(QStringLiteral("Description"), description_, description_, content));
  addError(QStringLiteral("description"));
  link_ = new QLineEdit(announcement_ ? announcement_->link.value_or(QString()) : QString(), content);
  column->addWidget(labelledField(QStringLiteral("Lien (facultatif)"), link_, link_, content));
  addError(QStringLiteral("link"));

  auto* dates = new QHBoxLayout;
  start_ = outlinedButton(QStringLiteral("calendar"), content);
  end_ = outlinedButton(QStringLiteral("event_busy"), content);
  dates->addWidget(start_, 1);
  dates->addWidget(end_, 1);
  column->addLayout(dates);
  addError(QStringLiteral("ends_at"));

  auto* picture = new QHBoxLayout;
  image_ = outlinedButton(QStringLiteral("image"), content);
  picture->addWidget(image_, 1);
  active_ = new ToggleSwitch(QStringLiteral("Visible"), content);
  active_->setChecked(announcement_ ? announcement_->isActive : true);
  picture->addWidget(active_);
  column->addLayout(picture);
  addError(QStringLiteral("image"));
  column->addStretch(1);
  // The width is what the outer margins leave: 460 - 24 - 24 = 412.
  layout->addWidget(new FittedScrollArea(content, dialogWidth - 48, 240, this), 1);

  const DialogButtons buttons =
      dialogButtons(this, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  cancel_ = buttons.cancel;
  confirm_ = buttons.confirm;
  confirm_->setDefault(true);
  layout->addWidget(buttons.box);

  connect(start_, &QPushButton::clicked, this, [this] { pickDate(true); });
  connect(end_, &QPushButton::clicked, this, [this] { pickDate(false); });
  connect(image_, &QPushButton::clicked, this, &AnnouncementDialog::pickImage);
  connect(confirm_, &QPushButton::clicked, this, &AnnouncementDialog::save);
  refresh();
}

// Rewrites the labels and the enabled state from the members, so it has to follow each change to a
// date, the picture or saving_.
void AnnouncementDialog::refresh() {
  setLabel(start_, startsAt_ ? formatDate(startsAt_->date()) : QStringLiteral("Début"));
  setLabel(end_, endsAt_ ? formatDate(endsAt_->date()) : QStringLiteral("Fin (facultatif)"));
  if (imagePath_) {
    // Keeps the file name only: in "/home/a/photo.png" the last slash is at index 7, so mid(8)
    // gives "photo.png". Without a slash, -1 + 1 = 0 keeps the whole text.
    setLabel(image_, imagePath_->mid(imagePath_->lastIndexOf(QLatin1Char('/')) + 1));
  } else {
    setLabel(image_, announcement_ && announcement_->image ? QStringLiteral("Changer l’image")
                                                           : QStringLiteral("Ajouter une image"));
  }
  cancel_->setEnabled(!saving_);
  confirm_->setEnabled(!saving_);
  setLabel(confirm_, saving_ ? QStringLiteral("Enregistrement…") : QStringLiteral("Enregistrer"));
}

// Visits each line, not each error, so a line whose field has no message is emptied and hidden; an
// empty map clears them all. Only the first message of a field is shown.
void AnnouncementDialog::showErrors(const AnnouncementsController::FieldErrors& errors) {
  for (auto line = errors_.cbegin(); line != errors_.cend(); ++line) {
    const QStringList messages = errors.value(line.key());
    line.value()->setText(messages.value(0));
    line.value()->setVisible(!messages.isEmpty());
  }
  // Grows with its error lines where the screen has room, once the form has taken their height.
  QTimer::singleShot(0, this, &QWidget::adjustSize);
}

void AnnouncementDialog::pickDate(bool start) {
  // The picker can run its own event loop, during which this dialog may be deleted; the guarded
  // pointer is tested before a member is touched again.
  const QPointer<AnnouncementDialog> alive(this);
  const std::optional<QDateTime>& current = start ? startsAt_ : endsAt_;
  const std::optional<QDate> day = pickers_.day(start ? QStringLiteral("Début") : QStringLiteral("Fin"),
                                                AnnouncementsController::dayRange(current, pickers_.now()), this);
  if (!day || !alive) return;
  if (start) {
    startsAt_ = firstMomentOf(*day);
  } else {
    // The end day counts as well: choosing 14 March stores 14 March 23:59, whereas a start day
    // begins at its first moment.
    endsAt_ = QDateTime(*day, QTime(23, 59));
  }
  refresh();
}

void AnnouncementDialog::pickImage() {
  const QPointer<AnnouncementDialog> alive(this);
  const QString path = pickers_.image(this);
  if (path.isEmpty() || !alive) return;
  // A file the platform would refuse is not kept: the earlier choice stays, and why shows under the row.
  AnnouncementsController::FieldErrors errors;
  if (const std::optional<QString> refusal = AnnouncementsController::imageRefusal(path)) {
    errors.insert(QStringLiteral("image"), {*refusal});
  } else {
    imagePath_ = path;
  }
  // Also clears an earlier refusal once an accepted picture replaces it, and empties the lines of
  // the other fields.
  showErrors(errors);
  refresh();
}

// Runs one save at a time: saving_ blocks a second call, and refresh() disables both buttons until
// the answer comes. The old errors go first, so that what shows afterwards belongs to this
// attempt.
void AnnouncementDialog::save() {
  if (saving_) return;
  saving_ = true;
  showErrors({});
  refresh();
  AnnouncementsController::Details details;
  details.description = description_->toPlainText().trimmed();
  details.link = link_->text().trimmed();
  details.startsAt = startsAt_;
  details.endsAt = endsAt_;
  details.imagePath = imagePath_;
  controller_.save(announcement_ ? std::optional<QString>(announcement_->id) : std::nullopt, active_->isChecked(),
                   title_->text().trimmed(), details, this,
                   [this](const AnnouncementsController::FieldErrors& errors) {
                     saving_ = false;
                     // The window can be dismissed, with Escape for instance, while the save is
                     // under way; a form that is no longer visible is not accepted.
                     if (errors.isEmpty() && isVisible()) {
                       accept();
                       return;
                     }
                     showErrors(errors);
                     refresh();
                   });
}

}  // namespace zivora::app
