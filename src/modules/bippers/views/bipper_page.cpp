#include "modules/bippers/views/bipper_page.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>

#include "config/app_colors.h"
#include "modules/bippers/controllers/bipper_controller.h"
#include "modules/bippers/views/bipper_launcher.h"
#include "modules/bippers/views/bipper_queue_view.h"
#include "modules/bippers/views/bipper_tags.h"
#include "widgets/app_icon.h"
#include "widgets/busy_spinner.h"
#include "widgets/named_buttons.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

constexpr int kSideBySide = 900;
constexpr int kLauncherWidth = 380;
constexpr int kNarrowQueueHeight = 520;
enum Face { Loading, NotLinked, Linked };
enum Body { Error, Queue };
const QString kToastTitle = QStringLiteral("Bipper");

QLabel* wrapped(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  return label;
}

}  // namespace

BipperPage::BipperPage(BipperController& controller, OpenAddress openAddress, QWidget* parent)
    : QWidget(parent), controller_(controller), openAddress_(std::move(openAddress)) {
  auto* layout = new QVBoxLayout(this);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_);

  auto* loading = new QWidget(stack_);
  auto* loadingLayout = new QVBoxLayout(loading);
  loadingLayout->addWidget(new BusySpinner(36, 3, AppColors::primary, loading), 0, Qt::AlignCenter);
  stack_->addWidget(loading);

  auto* notice = new QWidget(stack_);
  auto* noticeLayout = new QVBoxLayout(notice);
  auto* block = new QWidget(notice);
  block->setMaximumWidth(460);
  auto* blockLayout = new QVBoxLayout(block);
  auto* bell = new QLabel(block);
  bell->setPixmap(AppIcon::pixmap(QStringLiteral("notifications_active_outlined"), AppColors::primary, 56,
                                  devicePixelRatioF()));
  blockLayout->addWidget(bell, 0, Qt::AlignCenter);
  auto* title = bipperHeading(QStringLiteral("Bipper virtuel"), block);
  title->setAlignment(Qt::AlignCenter);
  blockLayout->addWidget(title);
  auto* text = wrapped(QStringLiteral("Reliez ce poste à votre compte Zivora (Paramètres › Compte Zivora) pour utiliser "
                                      "le bipper virtuel : le client scanne un QR code et son téléphone sonne quand sa "
                                      "commande est prête."),
                       block);
  text->setAlignment(Qt::AlignCenter);
  blockLayout->addWidget(text);
  noticeLayout->addStretch(1);
  noticeLayout->addWidget(block, 0, Qt::AlignCenter);
  noticeLayout->addStretch(1);
  stack_->addWidget(notice);

  auto* linked = new QWidget(stack_);
  auto* linkedLayout = new QVBoxLayout(linked);
  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->addWidget(bipperHeading(QStringLiteral("Bipper"), linked));
  auto* subtitle = wrapped(QStringLiteral("Le client scanne le QR code : son téléphone sonne quand sa commande est prête."),
                           linked);
  subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(AppColors::secondaryText.name()));
  titles->addWidget(subtitle);
  header->addLayout(titles, 1);
  QToolButton* tabletLink = iconButton(QStringLiteral("link"), QStringLiteral("Lien pour une tablette"), linked);
  connect(tabletLink, &QToolButton::clicked, this, &BipperPage::copyTabletLink);
  header->addWidget(tabletLink);
  auto* screen = new QPushButton(QStringLiteral("Écran client"), linked);
  screen->setAccessibleName(screen->text());
  connect(screen, &QPushButton::clicked, this, &BipperPage::openScreen);
  header->addWidget(screen);
  linkedLayout->addLayout(header);

  body_ = new QStackedWidget(linked);
  auto* errorView = new QWidget(body_);
  auto* errorLayout = new QVBoxLayout(errorView);
  errorLayout->addStretch(1);
  auto* cloud = new QLabel(errorView);
  cloud->setPixmap(AppIcon::pixmap(QStringLiteral("error_outline"), AppColors::mutedText, 48, devicePixelRatioF()));
  errorLayout->addWidget(cloud, 0, Qt::AlignCenter);
  error_ = wrapped(QString(), errorView);
  error_->setAlignment(Qt::AlignCenter);
  errorLayout->addWidget(error_);
  auto* retry = new QPushButton(QStringLiteral("Réessayer"), errorView);
  retry->setAccessibleName(retry->text());
  connect(retry, &QPushButton::clicked, &controller_, &BipperController::refresh);
  errorLayout->addWidget(retry, 0, Qt::AlignCenter);
  errorLayout->addStretch(1);
  body_->addWidget(errorView);

  // Narrow, the launcher and the queue make one column that scrolls.
  auto* scroll = new QScrollArea(body_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* queueBody = new QWidget(scroll);
  scroll->setWidget(queueBody);
  columns_ = new QBoxLayout(QBoxLayout::LeftToRight, queueBody);
  columns_->setContentsMargins(0, 0, 0, 0);
  // Wide, the launcher's column scrolls by itself beside the queue.
  launcherScroll_ = new QScrollArea(queueBody);
  launcherScroll_->setWidgetResizable(true);
  launcherScroll_->setFrameShape(QFrame::NoFrame);
  launcherScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  launcher_ = new BipperLauncher(controller_, launcherScroll_);
  launcherScroll_->setWidget(launcher_);
  queue_ = new BipperQueueView(controller_, queueBody);
  columns_->addWidget(launcherScroll_);
  columns_->addWidget(queue_, 1);
  body_->addWidget(scroll);
  linkedLayout->addWidget(body_, 1);
  stack_->addWidget(linked);

  connect(&controller_, &BipperController::changed, this, &BipperPage::render);
  connect(&controller_, &BipperController::toast, this, [](const QString& message, bool failure) {
    if (failure) {
      showError(kToastTitle, message);
    } else {
      showSuccess(kToastTitle, message, 4);
    }
  });
  render();
  controller_.start();
  launcher_->orderNumber()->setFocus();
}

void BipperPage::render() {
  if (controller_.loading()) {
    stack_->setCurrentIndex(Loading);
    return;
  }
  stack_->setCurrentIndex(controller_.linked() ? Linked : NotLinked);
  body_->setCurrentIndex(controller_.error() ? Error : Queue);
  if (controller_.error()) error_->setText(*controller_.error());
  launcher_->render();
  queue_->render();
  fitColumns();
}

void BipperPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  fitColumns();
}

void BipperPage::fitColumns() {
  const bool wide = width() >= kSideBySide;
  columns_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (wide) {
    launcherScroll_->setFixedWidth(kLauncherWidth);
    launcherScroll_->setMinimumHeight(0);
    queue_->setMinimumHeight(0);
  } else {
    launcherScroll_->setMinimumWidth(0);
    launcherScroll_->setMaximumWidth(QWIDGETSIZE_MAX);
    // The whole launcher, its QR card included, takes its height in the one column.
    launcher_->layout()->activate();
    launcherScroll_->setMinimumHeight(launcher_->sizeHint().height());
    queue_->setMinimumHeight(kNarrowQueueHeight);
  }
}

// Only a web address is handed to the browser: the platform's answer never starts anything else.
void BipperPage::openScreen() {
  controller_.screenAddress([this](const QString& address) {
    if (!BipperController::openable(address) || !openAddress_ || !openAddress_(address)) {
      showError(kToastTitle, QStringLiteral("Impossible d’ouvrir le navigateur."));
    }
  });
}

void BipperPage::copyTabletLink() {
  controller_.screenAddress([](const QString& address) {
    QApplication::clipboard()->setText(address);
    showSuccess(kToastTitle, QStringLiteral("Lien de l’écran client copié : ouvrez-le sur la tablette."), 4);
  });
}

}  // namespace zivora::app
