// A product picture fitted to its box, or the broken-picture placeholder while it loads and when it cannot be drawn.
#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>
#include <optional>

namespace zivora {

class PictureLoader;

// Takes a product's picture text: base64 data is drawn at once, a web address through the
// loader, which never keeps the UI waiting.
class PictureView : public QWidget {
  Q_OBJECT

 public:
  explicit PictureView(PictureLoader& loader, QWidget* parent = nullptr);

  void setPictureText(const QString& text);
  // Fills the whole box, cutting off what overflows, rather than fitting inside it.
  void setCropped(bool cropped);
  bool showsPicture() const { return !picture_.isNull(); }
  // A web address is being loaded.
  bool isLoading() const { return awaited_.has_value(); }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void display(const QImage& picture);

  PictureLoader& loader_;
  std::optional<QUrl> awaited_;
  QImage picture_;
  bool cropped_ = false;
};

}  // namespace zivora
