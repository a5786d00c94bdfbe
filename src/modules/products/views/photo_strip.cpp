/*
 * Keeps the chosen pictures in images_ and redraws the whole grid from that list after each
 * change. Adding goes through the static pick, which watches the chooser's future and hands over a
 * non-empty result; removing goes through the button on each thumbnail. Both paths change images_
 * before they emit imagesChanged, so a listener that calls images() gets the new list.
 */
#include "modules/products/views/photo_strip.h"

#include <QFutureWatcher>
#include <QGridLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/products/views/photo_carousel.h"
#include "widgets/app_icon.h"

namespace zivora::app {

namespace {

constexpr int side = 100;
constexpr int perRow = 4;

}  // namespace

PhotoStrip::PhotoStrip(PictureLoader& loader, PickImages pick, QStringList images, QWidget* parent)
    : QWidget(parent),
      loader_(loader),
      pick_(std::move(pick)),
      images_(std::move(images)),
      thumbnails_(new QWidget(this)),
      addButton_(new QPushButton(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(thumbnails_);
  addButton_->setIcon(AppIcon::icon(QStringLiteral("image"), AppColors::primary));
  addButton_->setProperty("variant", QStringLiteral("outlined"));
  layout->addWidget(addButton_, 0, Qt::AlignLeft);
  layout->addStretch();
  connect(addButton_, &QPushButton::clicked, this, &PhotoStrip::add);
  render();
}

void PhotoStrip::render() {
  // The old layout has to go first, as a widget takes no second one. Deleting it leaves the
  // pictures alive, so they are deleted separately.
  delete thumbnails_->layout();
  // Direct children only: a remove button belongs to its picture and dies with it, so a recursive
  // search would delete it twice.
  qDeleteAll(thumbnails_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* grid = new QGridLayout(thumbnails_);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(8);
  grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  for (qsizetype index = 0; index < images_.size(); ++index) {
    auto* picture = new PhotoCarousel(loader_, {images_[index]}, side, thumbnails_);
    auto* remove = new QToolButton(picture);
    remove->setIcon(AppIcon::icon(QStringLiteral("close"), AppColors::surface, 14));
    remove->setToolTip(QStringLiteral("Retirer la photo"));
    remove->setAccessibleName(QStringLiteral("Retirer la photo %1").arg(index + 1));
    remove->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 11px; border: none; }").arg(AppColors::error.name()));
    remove->setFixedSize(22, 22);
    // 100 - 26 puts the left edge at 74; with 22 of width the button ends at 96, 4 pixels from the
    // right as from the top.
    remove->move(side - 26, 4);
    connect(remove, &QToolButton::clicked, this, [this, index] {
      images_.removeAt(index);
      // Later: the tapped button is part of what is rebuilt.
      QMetaObject::invokeMethod(this, &PhotoStrip::render, Qt::QueuedConnection);
      emit imagesChanged();
    });
    // Fills row by row: index 5 lands in row 1, column 1.
    grid->addWidget(picture, static_cast<int>(index / perRow), static_cast<int>(index % perRow));
  }
  thumbnails_->setVisible(!images_.isEmpty());
  addButton_->setText(images_.isEmpty() ? QStringLiteral("Ajouter des photos") : QStringLiteral("Ajouter plus de photos"));
  addButton_->setAccessibleName(addButton_->text());
}

void PhotoStrip::pick(QObject* receiver, QWidget* parent, const PickImages& chooser, bool allowMultiple,
                      std::function<void(const QStringList&)> done) {
  auto* watcher = new QFutureWatcher<QStringList>(receiver);
  // Connected before setFuture, so that a future already finished is still reported.
  connect(watcher, &QFutureWatcherBase::finished, receiver, [watcher, done = std::move(done)] {
    watcher->deleteLater();
    const QStringList picked = watcher->future().result();
    if (!picked.isEmpty()) done(picked);
  });
  watcher->setFuture(chooser(parent, allowMultiple));
}

void PhotoStrip::add() {
  pick(this, this, pick_, true, [this](const QStringList& picked) {
    images_ << picked;
    render();
    emit imagesChanged();
  });
}

}  // namespace zivora::app
