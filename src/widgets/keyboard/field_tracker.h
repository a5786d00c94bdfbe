// Tells when a widget may have moved on screen: it or an ancestor moved, was resized, shown or hidden.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zivora {

class FieldTracker : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Watches each widget with all its ancestors, up to and including its window; replaces the
  // widgets watched before. Null entries are skipped.
  void watch(const QList<QWidget*>& widgets);

 signals:
  void moved();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QList<QPointer<QWidget>> watched_;
};

}  // namespace zivora
