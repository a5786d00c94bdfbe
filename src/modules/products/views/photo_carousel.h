// A product's pictures in a rounded square: a placeholder without picture, the picture alone, or two and more shown
// in turn every 3 seconds.
#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariantAnimation>
#include <QWidget>

namespace zivora {
class PictureLoader;
}

namespace zivora::app {

// The pages run on from 5000 (page p shows picture p mod n), so the turn never wraps back. A
// press holds the turning; it resumes 3 s after the release. Pictures given by web address come
// through the loader.
class PhotoCarousel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int firstPage = 5000;
  static constexpr int turnMs = 3000;

  PhotoCarousel(PictureLoader& loader, const QStringList& images, int side, QWidget* parent = nullptr);

  // The picture shown, counting from 0.
  int current() const;
  int count() const { return static_cast<int>(pictures_.size()); }
  bool isTurning() const { return timer_.isActive(); }
  // Moves to the next page, as each tick does.
  void turn();

  QSize sizeHint() const override { return {side_, side_}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void startTimer();

  PictureLoader& loader_;
  int side_;
  QList<QImage> pictures_;
  QList<QUrl> addresses_;
  // Pictures not drawable: kept apart from those still loading, which show the placeholder too.
  QList<bool> broken_;
  int page_ = firstPage;
  QTimer timer_;
  QVariantAnimation slide_;
};

}  // namespace zivora::app
