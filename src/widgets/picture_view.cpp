/*
 * Turns a picture text into a painted image. Embedded bytes are decoded on the spot and a cached
 * address is shown at once; otherwise the placeholder stays until the loader reports that address
 * as loaded or failed. `awaited_` holds the one address still wanted, and each outcome goes
 * through `display`, which clears it and repaints.
 */
#include "widgets/picture_view.h"

#include <QPainter>

#include "config/app_colors.h"
#include "core/services/picture_loader.h"
#include "core/utils/picture_source.h"
#include "widgets/app_icon.h"

namespace zivora {

namespace {

constexpr int placeholderMaxSize = 48;

}  // namespace

PictureView::PictureView(PictureLoader& loader, QWidget* parent) : QWidget(parent), loader_(loader) {
  connect(&loader_, &PictureLoader::loaded, this, [this](const QUrl& address, const QImage& picture) {
    // An answer for an address this view no longer waits for is ignored, so a late picture cannot
    // replace a newer one.
    if (awaited_ == address) display(picture);
  });
  connect(&loader_, &PictureLoader::failed, this, [this](const QUrl& address) {
    if (awaited_ == address) display(QImage());
  });
}

void PictureView::setPictureText(const QString& text) {
  const PictureSource source = PictureSource::of(text);
  if (!source.address) {
    // Bytes that cannot be decoded give a null image, which paints as the placeholder.
    display(QImage::fromData(source.bytes));
    return;
  }
  if (const std::optional<QImage> held = loader_.cached(*source.address)) {
    display(*held);
    return;
  }
  display(QImage());
  // Set after `display`, which clears it, and before `load`, so that even an immediate answer is
  // recognised.
  awaited_ = source.address;
  loader_.load(*source.address);
}

void PictureView::setCropped(bool cropped) {
  cropped_ = cropped;
  update();
}

QSize PictureView::sizeHint() const { return {120, 120}; }

void PictureView::display(const QImage& picture) {
  awaited_.reset();
  picture_ = picture;
  update();
}

void PictureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (!picture_.isNull()) {
    // In a 120 by 120 box, a 200 by 100 picture becomes 120 by 60 at y = 30; cropped, it becomes
    // 240 by 120 at x = -60 and the clip cuts both sides.
    const QSize fitted =
        picture_.size().scaled(size(), cropped_ ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    painter.setClipRect(rect());
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.drawImage(target, picture_);
    return;
  }
  painter.fillRect(rect(), AppColors::pageBackground);
  const int side = std::min({placeholderMaxSize, width() / 2, height() / 2});
  // A box less than two pixels wide or high leaves no room for an icon.
  if (side <= 0) return;
  const QRect icon((width() - side) / 2, (height() - side) / 2, side, side);
  painter.drawPixmap(icon, AppIcon::pixmap(QStringLiteral("broken_image"), AppColors::mutedText, side,
                                           devicePixelRatioF()));
}

}  // namespace zivora
