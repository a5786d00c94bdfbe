/*
 * Shows what another till needs to reach the database server: the local addresses and a code
 * derived from the server's password. The constructor works out the code once and reads the
 * addresses a little later; render() draws both from the fields, so a change of state is followed
 * by a call to it. With no code there are no eye and copy buttons, and a warning takes the code's
 * place.
 */
#include "modules/settings/views/server_pairing_card.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "core/database/db_config.h"
#include "modules/settings/controllers/server_pairing.h"
#include "modules/settings/views/settings_card.h"
#include "widgets/app_icon.h"
#include "widgets/named_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

QLabel* valueLabel() {
  auto* value = new QLabel;
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPixelSize(15);
  mono.setWeight(QFont::DemiBold);
  mono.setLetterSpacing(QFont::AbsoluteSpacing, 1);
  value->setFont(mono);
  value->setTextInteractionFlags(Qt::TextSelectableByMouse);
  value->setWordWrap(true);
  return value;
}

}  // namespace

ServerPairingCard::ServerPairingCard(const DbConfig& server, int clearAfterMs, QWidget* parent)
    : QWidget(parent),
      connectionCode_(ServerPairing::codeFor(server.password())),
      clearAfterMs_(clearAfterMs),
      addresses_(valueLabel()),
      code_(valueLabel()) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setColumnMinimumWidth(1, 160);
  grid->setColumnStretch(2, 1);
  const auto line = [&](int row, const QString& icon, const QString& text, QLabel* value) {
    auto* picture = new QLabel;
    picture->setPixmap(AppIcon::pixmap(icon, AppColors::secondaryText, 18, devicePixelRatioF()));
    QLabel* label = SettingsCard::note(text);
    // note() wraps its text; this label stays on one line beside its value, in a column at least
    // 160 px wide.
    label->setWordWrap(false);
    label->setBuddy(value);
    value->setAccessibleName(text);
    grid->addWidget(picture, row, 0);
    grid->addWidget(label, row, 1);
    grid->addWidget(value, row, 2);
  };
  line(0, QStringLiteral("server"), QStringLiteral("Adresse du serveur"), addresses_);
  line(1, QStringLiteral("key"), QStringLiteral("Code de connexion"), code_);
  if (connectionCode_) {
    eye_ = iconButton(QStringLiteral("visibility"), QStringLiteral("Afficher"), this);
    copy_ = iconButton(QStringLiteral("content_copy"), QStringLiteral("Copier"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(eye_);
    buttons->addWidget(copy_);
    grid->addLayout(buttons, 1, 3);
    connect(eye_, &QToolButton::clicked, this, [this] {
      revealed_ = !revealed_;
      render();
    });
    connect(copy_, &QToolButton::clicked, this, &ServerPairingCard::copy);
  }
  column->addLayout(grid);
  column->addWidget(SettingsCard::note(QStringLiteral(
      "Les deux PC doivent être sur le même réseau. Ne communiquez ce code qu\u2019aux caisses de votre boutique.")));
  render();
  // Read once the card is shown, as the system lists them then.
  QTimer::singleShot(0, this, [this] {
    // The first render() ran with an empty list, so a second one is needed to show the addresses.
    // With the card as its context, the call is dropped if the card is deleted first.
    addressList_ = ServerPairing::localAddresses();
    render();
  });
}

void ServerPairingCard::render() {
  addresses_->setText(ServerPairing::addressLine(addressList_));
  // Returns before the lines that use eye_ and copy_, which are null when there is no code. The
  // warning is a sentence, so the card's own font replaces the fixed-width one.
  if (!connectionCode_) {
    code_->setText(noCodeText);
    code_->setFont(font());
    QPalette warning = code_->palette();
    warning.setColor(QPalette::WindowText, AppColors::warning);
    code_->setPalette(warning);
    return;
  }
  code_->setText(revealed_ ? *connectionCode_ : ServerPairing::mask);
  const QString eyeName = revealed_ ? QStringLiteral("Masquer") : QStringLiteral("Afficher");
  eye_->setIcon(AppIcon::icon(revealed_ ? QStringLiteral("visibility_off") : QStringLiteral("visibility"),
                              AppColors::secondaryText, 20));
  eye_->setAccessibleName(eyeName);
  eye_->setToolTip(eyeName);
  // Copying follows the eye: the button is off at the start and goes off again when the code is
  // hidden.
  copy_->setEnabled(revealed_);
}

void ServerPairingCard::copy() {
  // Repeats the button's condition, and makes sure connectionCode_ holds a value before it is
  // dereferenced below.
  if (!revealed_ || !connectionCode_) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  auto* data = new QMimeData;
  data->setText(*connectionCode_);
  // Clipboard managers that honour it keep the code out of their history.
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  // The clipboard takes ownership of data, so it is not deleted here.
  clipboard->setMimeData(data);
  // Tied to the clipboard, not to the card: leaving the page does not leave the code behind.
  QTimer::singleShot(clearAfterMs_, clipboard, [clipboard, code = *connectionCode_] {
    // Compares with a copy of the code, as the card may be gone by then. With the default of 60000
    // ms the check comes one minute after the press.
    if (clipboard->text() == code) clipboard->clear();
  });
  showSuccess(copiedTitle, copiedText);
}

}  // namespace zivora::app
