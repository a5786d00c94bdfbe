#include "modules/auth/views/login_page.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "config/app_colors.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/controllers/login_code_notice.h"
#include "modules/auth/controllers/time_zone_notice.h"
#include "modules/auth/views/auth_field.h"
#include "modules/auth/views/change_password_dialog.h"
#include "modules/auth/views/login_codes_changed_dialog.h"
#include "modules/auth/views/time_zone_notice_dialog.h"
#include "widgets/app_icon.h"
#include "widgets/auth_shell.h"
#include "widgets/gradient_button.h"
#include "widgets/snackbars.h"
#include "widgets/translated.h"

namespace zivora::app {

namespace {

QToolButton* databaseButton() {
  const QString tip = QStringLiteral("Base de données");
  auto* button = new QToolButton;
  button->setProperty("variant", QStringLiteral("icon"));
  button->setIcon(AppIcon::icon(QStringLiteral("storage"), AppColors::secondaryText));
  button->setIconSize(QSize(24, 24));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}

}  // namespace

LoginPage::LoginPage(AuthController& auth, DatabaseService& database, QWidget* parent)
    : QWidget(parent),
      auth_(auth),
      notice_(new LoginCodeNotice(database, this)),
      timeZoneNotice_(new TimeZoneNotice(database, this)),
      heading_(new QLabel),
      code_(new AuthField(QString())),
      password_(new AuthField(QString())),
      button_(new GradientButton(QString(), QStringLiteral("login"))) {
  heading_->setAlignment(Qt::AlignCenter);
  heading_->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 20px; font-weight: 700;"));
  code_->edit()->setText(auth_.code());
  password_->edit()->setText(auth_.password());
  password_->setMasked(true);

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(heading_);
  column->addWidget(code_);
  column->addWidget(password_);

  QToolButton* setUp = databaseButton();
  shell_ = new AuthShell(QStringLiteral("Zivora Pro"), QString(), content, 380, {setUp}, this);
  shell_->setFooter(button_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell_);

  connect(code_->edit(), &QLineEdit::textChanged, this, [this](const QString& text) { auth_.setCode(text); });
  connect(password_->edit(), &QLineEdit::textChanged, this, [this](const QString& text) { auth_.setPassword(text); });
  connect(code_->edit(), &QLineEdit::returnPressed, this, [this] { password_->edit()->setFocus(); });
  connect(password_->edit(), &QLineEdit::returnPressed, this, &LoginPage::signIn);
  connect(button_, &GradientButton::clicked, this, &LoginPage::signIn);
  connect(setUp, &QToolButton::clicked, this, &LoginPage::databaseSetUpRequested);
  connect(&auth_, &AuthController::changed, this, &LoginPage::render);
  retranslate();
  render();
}

void LoginPage::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) retranslate();
  QWidget::changeEvent(event);
}

void LoginPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (std::exchange(focused_, true)) return;
  code_->edit()->setFocus();
}

void LoginPage::retranslate() {
  shell_->setSubtitle(translated(QStringLiteral("store_management")));
  heading_->setText(translated(QStringLiteral("login_title")));
  code_->setLabel(translated(QStringLiteral("login_code")));
  code_->setHint(translated(QStringLiteral("login_code_hint")));
  password_->setLabel(translated(QStringLiteral("password")));
  password_->setHint(translated(QStringLiteral("password_hint")));
  button_->setText(translated(QStringLiteral("login")));
  button_->setAccessibleName(button_->text());
}

void LoginPage::render() { button_->setLoading(auth_.isLoading()); }

void LoginPage::signIn() {
  auth_.login(
      code_->edit()->text().trimmed(), password_->edit()->text(), this,
      [this](bool signedIn) {
        if (signedIn) {
          finishSignIn();
          return;
        }
        showError(QStringLiteral("Erreur"),
                  auth_.errorMessage().value_or(QStringLiteral("Code ou mot de passe incorrect")));
      },
      [](const QString& message) { showError(QStringLiteral("Erreur"), message); });
}

void LoginPage::finishSignIn() {
  code_->edit()->clear();
  password_->edit()->clear();
  if (auth_.rightsError()) showError(QStringLiteral("Erreur"), *auth_.rightsError());
  showTimeZoneThenGoOn();
}

void LoginPage::showTimeZoneThenGoOn() {
  // Whoever may change the shop's settings is told where to change its zone; anyone else to have it checked first.
  timeZoneNotice_->load(auth_.can(QStringLiteral("settings")), [this](const std::optional<QString>& text) {
    if (!text) {
      goOnSignedIn();
      return;
    }
    auto* dialog = new TimeZoneNoticeDialog(*text, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, &LoginPage::goOnSignedIn);
    dialog->open();
  });
}

void LoginPage::goOnSignedIn() {
  if (auth_.mustChangePassword()) {
    connect(showChangePasswordDialog(auth_, this, true), &ChangePasswordDialog::signedOut, this, &LoginPage::signedOut);
    return;
  }
  showChangedCodesThenGoOn();
}

void LoginPage::showChangedCodesThenGoOn() {
  notice_->load(auth_.can(QStringLiteral("users")), [this](const LoginCodeNotice::Changes& changes) {
    if (changes.empty()) {
      emit signedIn();
      return;
    }
    auto* dialog = new LoginCodesChangedDialog(changes, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [this, changes] {
      notice_->acknowledge(changes);
      emit signedIn();
    });
    dialog->open();
  });
}

}  // namespace zivora::app
