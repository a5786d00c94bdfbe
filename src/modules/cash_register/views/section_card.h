// A titled card of the cash register page: the title in bold, then its content.
#pragma once

#include <QFrame>

class QVBoxLayout;

namespace zivora::app {

class SectionCard : public QFrame {
  Q_OBJECT

 public:
  explicit SectionCard(const QString& title, QWidget* parent = nullptr);

  // Where the content goes, under the title.
  QVBoxLayout* body() const { return body_; }

 private:
  QVBoxLayout* body_;
};

}  // namespace zivora::app
