// The head of a work page: its icon and its title in large bold letters.
#pragma once

#include <QWidget>

class QLabel;

namespace zivora {

class PageHeading : public QWidget {
  Q_OBJECT

 public:
  // `iconName` is an AppIcon name.
  PageHeading(const QString& iconName, const QString& title, QWidget* parent = nullptr);

  void setTitle(const QString& title);

 private:
  QLabel* title_;
};

}  // namespace zivora
