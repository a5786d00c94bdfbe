// The head of a work page: its icon and its title in large bold letters.
#pragma once

#include <QWidget>

namespace zivora {

class PageHeading : public QWidget {
  Q_OBJECT

 public:
  // `iconName` is an AppIcon name.
  PageHeading(const QString& iconName, const QString& title, QWidget* parent = nullptr);
};

}  // namespace zivora
