// A label that cuts its text with an ellipsis to the lines its width can show.
#pragma once

#include <QLabel>

namespace zivora {

// Takes whatever width its layout gives; the whole text stays its tooltip and accessible name.
class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(int maxLines = 1, QWidget* parent = nullptr);

  void setFullText(const QString& text);
  const QString& fullText() const { return fullText_; }

  QSize minimumSizeHint() const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void elide();
  // Two lines (or maxLines) when the text does not fit on one.
  int lines() const;

  int maxLines_;
  QString fullText_;
};

}  // namespace zivora
