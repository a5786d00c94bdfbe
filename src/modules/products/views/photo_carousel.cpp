/*
 * Paints a product's pictures one at a time and slides to the next on a timer. Three lists share
 * one index: the picture, the address still awaited, and whether the picture failed. The
 * constructor fills them from cached or embedded data and asks the loader for the rest, whose
 * answers update the same entries. The timer advances page_ and starts the slide, and each step of
 * the slide repaints.
 */
#include "modules/products/views/photo_carousel.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>

#include "core/services/picture_loader.h"
#include "core/utils/picture_source.h"
#include "modules/products/views/thumbnail_painter.h"

namespace zivora::app {

PhotoCarousel::PhotoCarousel(PictureLoader& loader, const QStringList& images, int side, QWidget* parent)
    : QWidget(parent), loader_(loader), side_(side) {
  setFixedSize(side, side);
  for (const QString& text : images) {
    const PictureSource source = PictureSource::of(text);
    QImage picture;
    if (source.address) {
      if (const std::optional<QImage> held = loader_.cached(*source.address)) picture = *held;
    } else {
      picture = QImage::fromData(source.bytes);
    }
    pictures_ << picture;
    // An address is kept only while its picture is awaited; an empty one means there is nothing to
    // wait for.
    addresses_ << (source.address && picture.isNull() ? *source.address : QUrl());
    broken_ << (!source.address && picture.isNull());
  }
  for (const QUrl& address : addresses_) {
    if (!address.isEmpty()) loader_.load(address);
  }
  const auto arrived = [this](const QUrl& address, const QImage& picture) {
    // The loop does not stop at the first match, since the same address may stand at several
    // places in the list. A failure arrives as a null picture and marks the entry broken.
    for (qsizetype index = 0; index < addresses_.size(); ++index) {
      if (addresses_[index] != address) continue;
      addresses_[index] = QUrl();
      pictures_[index] = picture;
      broken_[index] = picture.isNull();
      update();
    }
  };
  connect(&loader_, &PictureLoader::loaded, this, arrived);
  connect(&loader_, &PictureLoader::failed, this, [arrived](const QUrl& address) { arrived(address, QImage()); });
  timer_.setInterval(turnMs);
  connect(&timer_, &QTimer::timeout, this, &PhotoCarousel::turn);
  slide_.setDuration(400);
  slide_.setEasingCurve(QEasingCurve::InOutCubic);
  slide_.setStartValue(0.0);
  slide_.setEndValue(1.0);
  connect(&slide_, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// With 3 pictures, page 5000 gives index 2 and page 5001 gives index 0. The test for none avoids a
// division by zero.
int PhotoCarousel::current() const { return count() == 0 ? 0 : page_ % count(); }

void PhotoCarousel::turn() {
  if (count() < 2 || !isVisible()) return;
  ++page_;
  // Stopping first makes a slide that is still running start over from 0 for the new page.
  slide_.stop();
  slide_.start();
}

void PhotoCarousel::startTimer() {
  timer_.stop();
  if (count() > 1) timer_.start();
}

void PhotoCarousel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  startTimer();
}

void PhotoCarousel::hideEvent(QHideEvent* event) {
  timer_.stop();
  QWidget::hideEvent(event);
}

void PhotoCarousel::mousePressEvent(QMouseEvent* event) {
  timer_.stop();
  QWidget::mousePressEvent(event);
}

void PhotoCarousel::mouseReleaseEvent(QMouseEvent* event) {
  startTimer();
  QWidget::mouseReleaseEvent(event);
}

void PhotoCarousel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect square = rect();
  ThumbnailPainter::clip(painter, square);
  const qreal ratio = devicePixelRatioF();
  const auto paintAt = [&](int index, const QRect& place) {
    // Null and not broken means still loading.
    if (pictures_[index].isNull() && !broken_[index]) {
      ThumbnailPainter::paintPlaceholder(painter, place, false, ratio);
    } else {
      ThumbnailPainter::paintPicture(painter, place, pictures_[index], ratio);
    }
  };
  if (count() == 0) {
    ThumbnailPainter::paintPlaceholder(painter, square, false, ratio);
    return;
  }
  // Outside a slide the progress counts as 1, so the current picture is drawn alone and in place.
  const qreal progress = slide_.state() == QAbstractAnimation::Running ? slide_.currentValue().toReal() : 1.0;
  const int shown = current();
  if (progress < 1.0) {
    const int before = (page_ - 1) % count();
    // Both pictures move by the same offset and stay edge to edge: at a width of 200 and a
    // progress of 0.25, the old one starts at -50 and the new one at 150.
    const int offset = static_cast<int>(square.width() * progress);
    paintAt(before, square.translated(-offset, 0));
    paintAt(shown, square.translated(square.width() - offset, 0));
  } else {
    paintAt(shown, square);
  }
  // The marks change over the first 250 ms of the slide.
  ThumbnailPainter::paintMarks(painter, square, count(), shown, (page_ - 1) % count(), std::min(1.0, progress * 1.6));
}

}  // namespace zivora::app
