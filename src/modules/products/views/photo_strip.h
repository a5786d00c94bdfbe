// The photos tab of the product forms: the chosen pictures as 100 × 100 thumbnails with their remove buttons, and
// the button that adds more.
#pragma once

#include <QFuture>
#include <QStringList>
#include <QWidget>
#include <functional>

class QGridLayout;
class QPushButton;

namespace zivora {
class PictureLoader;
}

namespace zivora::app {

class PhotoStrip : public QWidget {
  Q_OBJECT

 public:
  // Opens the picture chooser: the chosen files as base64 texts, none when cancelled.
  using PickImages = std::function<QFuture<QStringList>(QWidget* parent, bool allowMultiple)>;

  PhotoStrip(PictureLoader& loader, PickImages pick, QStringList images, QWidget* parent = nullptr);

  const QStringList& images() const { return images_; }
  // Opens the chooser; `done` gets the chosen pictures unless it was cancelled, while the
  // receiver lives.
  static void pick(QObject* receiver, QWidget* parent, const PickImages& chooser, bool allowMultiple,
                   std::function<void(const QStringList&)> done);

 signals:
  void imagesChanged();

 private:
  void render();
  void add();

  PictureLoader& loader_;
  PickImages pick_;
  QStringList images_;
  QWidget* thumbnails_;
  QPushButton* addButton_;
};

}  // namespace zivora::app
