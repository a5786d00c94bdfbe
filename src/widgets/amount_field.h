// A field for an amount of money in dinars: a text field that lets only digits, "." and "," in, followed by "DA".
#pragma once

#include <QWidget>

class QLineEdit;

namespace zivora {

// Its focus goes to the text field, so a form's label can take the whole field as buddy. The
// on-screen keyboard shows the number pad. Read the text with parseAmount().
class AmountField : public QWidget {
  Q_OBJECT

 public:
  explicit AmountField(const QString& text = {}, QWidget* parent = nullptr);

  QLineEdit* edit() const { return edit_; }
  QString text() const;

 private:
  QLineEdit* edit_;
};

}  // namespace zivora
