// A rounded card of the product edit dialog's general tab, in the colours it is given.
#pragma once

#include <QColor>
#include <QFrame>

class QVBoxLayout;

namespace zivora::app {

class OptionCard : public QFrame {
  Q_OBJECT

 public:
  OptionCard(const QColor& background, const QColor& border, QWidget* parent = nullptr);

  QVBoxLayout* body() const { return body_; }

 private:
  QVBoxLayout* body_;
};

}  // namespace zivora::app
