#include "modules/bippers/views/bipper_launcher.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/bippers/controllers/bipper_controller.h"
#include "modules/bippers/views/bipper_tags.h"
#include "widgets/digits_filter.h"
#include "widgets/named_buttons.h"
#include "widgets/tinted_chip.h"

namespace zivora::app {

namespace {

constexpr int kQrSide = 240;

QPushButton* bigChoice(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setCheckable(true);
  button->setAutoExclusive(true);
  button->setProperty("variant", QStringLiteral("outlined"));
  button->setMinimumHeight(56);
  button->setAccessibleName(text);
  return button;
}

}  // namespace

BipperLauncher::BipperLauncher(BipperController& controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
  QVBoxLayout* cardLayout = addCard(this);
  QWidget* card = cardLayout->parentWidget();
  cardLayout->addWidget(bipperHeading(QStringLiteral("Nouveau bipper"), card));
  auto* choices = new QHBoxLayout;
  dineIn_ = bigChoice(QStringLiteral("Sur place"), card);
  takeaway_ = bigChoice(QStringLiteral("À emporter"), card);
  choices->addWidget(dineIn_);
  choices->addWidget(takeaway_);
  cardLayout->addLayout(choices);
  connect(dineIn_, &QPushButton::clicked, this, [this] { controller_.setServiceType(BipperController::dineIn); });
  connect(takeaway_, &QPushButton::clicked, this, [this] { controller_.setServiceType(BipperController::takeaway); });

  auto* label = new QLabel(QStringLiteral("N° de commande (facultatif)"), card);
  orderNumber_ = new QLineEdit(card);
  orderNumber_->setMaxLength(BipperController::maxOrderNumber);
  orderNumber_->setValidator(new DigitsFilter(orderNumber_));
  orderNumber_->setInputMethodHints(Qt::ImhDigitsOnly);
  label->setBuddy(orderNumber_);
  cardLayout->addWidget(label);
  cardLayout->addWidget(orderNumber_);
  auto* help = new QLabel(QStringLiteral("Celui de votre caisse. Sinon, le n° du bipper est utilisé."), card);
  help->setWordWrap(true);
  help->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  cardLayout->addWidget(help);
  connect(orderNumber_, &QLineEdit::returnPressed, this, &BipperLauncher::launch);
  connect(&controller_, &BipperController::launched, this, [this] {
    orderNumber_->clear();
    orderNumber_->setFocus();
  });

  // A keypad reads 1 2 3 from the left in either language.
  auto* keys = new QWidget(card);
  keys->setLayoutDirection(Qt::LeftToRight);
  auto* keypad = new QGridLayout(keys);
  keypad->setContentsMargins(0, 0, 0, 0);
  const QStringList labels = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "C", "0", "⌫"};
  for (int i = 0; i < labels.size(); ++i) {
    auto* key = new QPushButton(labels[i], keys);
    key->setMinimumHeight(44);
    key->setAccessibleName(labels[i] == QStringLiteral("⌫") ? QStringLiteral("Effacer") : labels[i]);
    connect(key, &QPushButton::clicked, this, [this, text = labels[i]] { press(text); });
    keypad->addWidget(key, i / 3, i % 3);
  }
  cardLayout->addWidget(keys);
  launch_ = new QPushButton(QStringLiteral("Lancer le bipper"), card);
  launch_->setAccessibleName(launch_->text());
  launch_->setMinimumHeight(48);
  connect(launch_, &QPushButton::clicked, this, &BipperLauncher::launch);
  cardLayout->addWidget(launch_);

  QVBoxLayout* qrLayout = addCard(this);
  qrCard_ = qrLayout->parentWidget();
  auto* qrTop = new QHBoxLayout;
  qrTitle_ = bipperHeading(QString(), qrCard_);
  qrService_ = new TintedChip({}, {}, AppColors::primary, false, qrCard_);
  QToolButton* hide = iconButton(QStringLiteral("close"), QStringLiteral("Masquer"), qrCard_);
  connect(hide, &QToolButton::clicked, &controller_, &BipperController::hideShown);
  qrTop->addWidget(qrTitle_, 1);
  qrTop->addWidget(qrService_, 0, Qt::AlignVCenter);
  qrTop->addWidget(hide);
  qrLayout->addLayout(qrTop);
  qrImage_ = new QLabel(qrCard_);
  qrImage_->setFixedSize(kQrSide, kQrSide);
  qrLayout->addWidget(qrImage_, 0, Qt::AlignCenter);
  auto* scan = new QLabel(QStringLiteral("Le client scanne ce QR code avec son téléphone.\nIl s’affiche aussi sur l’écran "
                                         "client."),
                          qrCard_);
  scan->setAlignment(Qt::AlignCenter);
  scan->setWordWrap(true);
  qrLayout->addWidget(scan);
  qobject_cast<QVBoxLayout*>(layout())->addStretch(1);
  render();
}

void BipperLauncher::render() {
  dineIn_->setChecked(controller_.serviceType() == BipperController::dineIn);
  takeaway_->setChecked(controller_.serviceType() == BipperController::takeaway);
  launch_->setEnabled(!controller_.starting());
  launch_->setText(controller_.starting() ? QStringLiteral("Lancement…") : QStringLiteral("Lancer le bipper"));
  const std::optional<Bipper>& shown = controller_.shown();
  qrCard_->setVisible(shown.has_value());
  if (!shown) return;
  qrTitle_->setText(QStringLiteral("Bipper ") + shown->label);
  setServiceTag(qrService_, *shown);
  QPixmap qr;
  if (shown->qrPng) qr.loadFromData(QByteArray::fromBase64(shown->qrPng->toLatin1()), "PNG");
  qrImage_->setPixmap(qr.isNull() ? QPixmap() : qr.scaled(kQrSide, kQrSide, Qt::KeepAspectRatio, Qt::FastTransformation));
}

void BipperLauncher::press(const QString& key) {
  QString text = orderNumber_->text();
  if (key == QStringLiteral("C")) {
    text.clear();
  } else if (key == QStringLiteral("⌫")) {
    text.chop(1);
  } else if (text.size() < BipperController::maxOrderNumber) {
    text += key;
  }
  orderNumber_->setText(text);
  orderNumber_->setCursorPosition(int(text.size()));
}

void BipperLauncher::launch() {
  if (controller_.starting()) return;
  controller_.launch(orderNumber_->text());
}

}  // namespace zivora::app
