// A rounded card of the product edit dialog's general tab, in the colours it is given.
#pragma once

#include <QColor>
#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace zivora::app {

class OptionCard : public QFrame {
  Q_OBJECT

 public:
  OptionCard(const QColor& background, const QColor& border, QWidget* parent = nullptr);

  QVBoxLayout* body() const { return body_; }
  // A line of small grey text under a card's title or field, wrapped.
  static QLabel* note(const QString& text, QWidget* parent);

 private:
  QVBoxLayout* body_;
};

}  // namespace zivora::app
