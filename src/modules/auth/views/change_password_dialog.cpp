/*
 * Covers the opener's window with a blurred snapshot and a card of password fields, and leaves the
 * checking to PasswordChangeController. submit hands it the typed texts; its signals come back as
 * a redrawn button, an error message, or the end of the dialog. In forced mode there is neither a
 * current-password field nor a cancel button, so current_ stays null and must be tested before
 * use.
 */
#include "modules/auth/views/change_password_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/controllers/password_change_controller.h"
#include "modules/auth/views/auth_field.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/dialog_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

constexpr int cardWidth = 380;
constexpr int blurFactor = 12;

// Scaling down then up again with smoothing blurs the picture.
QPixmap blurred(const QPixmap& picture) {
  if (picture.isNull()) return picture;
  // A 1200 x 600 picture shrinks to 100 x 50 before it is stretched back. expandedTo keeps a thin
  // one from losing a side: 1200 x 5 gives 100 x 0, raised to 100 x 1.
  const QSize small = (picture.size() / blurFactor).expandedTo(QSize(1, 1));
  return picture.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
      .scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// The window is grabbed here, before the dialog is shown, so the dialog is not in its own
// backdrop. The spinner is built as a child of changeButton_, which therefore has to stay declared
// before it. The fields have no parent yet: the layouts give them one.
ChangePasswordDialog::ChangePasswordDialog(AuthController& auth, QWidget& opener, bool force)
    : QDialog(opener.window(), Qt::FramelessWindowHint),
      controller_(new PasswordChangeController(auth, force, this)),
      backdrop_(blurred(opener.window()->grab())),
      newPassword_(new AuthField(QStringLiteral("Nouveau mot de passe"), QStringLiteral("Minimum 6 caracteres"))),
      confirmation_(new AuthField(QStringLiteral("Confirmer le mot de passe"))),
      changeButton_(new QPushButton(QStringLiteral("Changer le mot de passe"))),
      spinner_(new BusySpinner(18, 2, Qt::white, changeButton_)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);
  // The same size as the grabbed window, so paintEvent draws the backdrop without distorting it.
  setGeometry(opener.window()->geometry());

  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("passwordCard"));
  // The rule names the card because QLabel derives from QFrame: a bare QFrame selector would also
  // give the labels inside this background and radius.
  card->setStyleSheet(QStringLiteral("QFrame#passwordCard { background: #FFFFFF; border-radius: 20px; }"));
  card->setFixedWidth(cardWidth);
  auto* column = new QVBoxLayout(card);
  column->setContentsMargins(28, 28, 28, 28);
  column->setSpacing(12);

  auto* lock = new QLabel;
  lock->setPixmap(AppIcon::pixmap(QStringLiteral("lock"), AppColors::primary, 48, devicePixelRatioF()));
  lock->setAlignment(Qt::AlignCenter);
  auto* title = new QLabel(QStringLiteral("Changement de mot de passe"));
  title->setAlignment(Qt::AlignCenter);
  // Whole on one line in the card's width; wrapped rather than cut where a font is wider.
  title->setWordWrap(true);
  title->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 18px; font-weight: 700;"));
  column->addWidget(lock);
  column->addWidget(title);

  QList<AuthField*> fields;
  if (!force) {
    current_ = new AuthField(QStringLiteral("Mot de passe actuel"));
    fields.append(current_);
  }
  fields.append({newPassword_, confirmation_});
  for (AuthField* field : fields) {
    field->setMasked(true);
    column->addWidget(field);
  }
  // Links each field to the one after it: current to new to confirmation, or just new to
  // confirmation when forced. The last has no successor and is connected to submit instead.
  for (qsizetype index = 0; index + 1 < fields.size(); ++index) {
    connect(fields[index]->edit(), &QLineEdit::returnPressed, this,
            [next = fields[index + 1]] { next->edit()->setFocus(); });
  }
  connect(confirmation_->edit(), &QLineEdit::returnPressed, this, &ChangePasswordDialog::submit);

  spinner_->hide();
  column->addWidget(changeButton_);
  connect(changeButton_, &QPushButton::clicked, this, &ChangePasswordDialog::submit);
  if (!force) {
    QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"));
    column->addWidget(cancel);
    // Names the base class on purpose: the dialog's own reject() does nothing, so calling that
    // would leave "Annuler" without effect.
    connect(cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(card, 0, Qt::AlignCenter);

  connect(controller_, &PasswordChangeController::changed, this, &ChangePasswordDialog::render);
  connect(controller_, &PasswordChangeController::refused, this, &showError);
  connect(controller_, &PasswordChangeController::finished, this, &ChangePasswordDialog::finish);
  fields.first()->edit()->setFocus();
  render();
}

// QDialog sends both the Escape key and a close event through this virtual method, so the empty
// body stops them in one place.
void ChangePasswordDialog::reject() {
  // Escape and closing requests leave it open: only "Annuler" closes it.
}

void ChangePasswordDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The picture goes first, then black at 110 of 255, about 43 % opaque. The card is a child
  // widget painted afterwards, so it is not darkened.
  painter.drawPixmap(rect(), backdrop_);
  painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void ChangePasswordDialog::submit() {
  controller_->submit(current_ ? current_->edit()->text() : QString(), newPassword_->edit()->text(),
                      confirmation_->edit()->text());
}

void ChangePasswordDialog::render() {
  // Presses while busy reach the controller, which ignores them.
  const bool busy = controller_->busy();
  changeButton_->setText(busy ? QString() : QStringLiteral("Changer le mot de passe"));
  spinner_->setVisible(busy);
  // No layout places the spinner inside the button, so it is centred by hand at each render, from
  // the button's present size: 20 wide in a button of 200, it starts at 90.
  spinner_->move((changeButton_->width() - spinner_->width()) / 2, (changeButton_->height() - spinner_->height()) / 2);
}

void ChangePasswordDialog::finish() {
  // With WA_DeleteOnClose, closing only schedules the deletion for the event loop, so the object
  // is still there to emit the signal. The message comes last, after directly connected receivers
  // have dealt with signedOut.
  accept();
  emit signedOut();
  showSuccess(QStringLiteral("Succès"), QStringLiteral("Mot de passe modifié. Veuillez vous reconnecter."));
}

ChangePasswordDialog* showChangePasswordDialog(AuthController& auth, QWidget* opener, bool force) {
  auto* dialog = new ChangePasswordDialog(auth, *opener, force);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // open() does not wait for an answer, so the caller can still connect to signedOut on the
  // returned pointer. That pointer must not be used once the dialog has closed.
  dialog->open();
  return dialog;
}

}  // namespace zivora::app
