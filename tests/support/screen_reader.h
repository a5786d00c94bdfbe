// Accessibility switched on as a screen reader switches it on, and the accessibility tree searched and acted on as a
// person using one does.
#pragma once

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "support/widget_helpers.h"

namespace zivora::test {

// The first object under `root` (depth first) with that role and name, hidden ones left out.
inline QAccessibleInterface* findAccessible(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
  if (!root) return nullptr;
  if (root->role() == role && readable(root->text(QAccessible::Name)) == name && !root->state().invisible) return root;
  for (int at = 0; at < root->childCount(); ++at) {
    if (QAccessibleInterface* found = findAccessible(root->child(at), role, name)) return found;
  }
  return nullptr;
}

// The object of that role and name in `window`, or null.
inline QAccessibleInterface* findAccessible(QWidget* window, QAccessible::Role role, const QString& name) {
  return findAccessible(QAccessible::queryAccessibleInterface(window), role, name);
}

// Turns `control` (a switch, a check box) by its accessible toggle, as a screen reader or a switch device turns it;
// false when it offers none.
inline bool toggleAccessible(QWidget* control) {
  QAccessibleInterface* reader = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
  QAccessibleActionInterface* actions = reader ? reader->actionInterface() : nullptr;
  if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::toggleAction())) return false;
  actions->doAction(QAccessibleActionInterface::toggleAction());
  return true;
}

// While it lives, accessibility is on and every change the program reports makes it read the
// shown windows' trees again, shortly after, as a screen reader in its own process does. It keeps
// what it last read of each scroll area: one whose children came or went between two readings
// is a shift, the moment a reader that still counts the old children reads past the new ones.
class ScreenReader {
 public:
  ScreenReader() {
    current() = this;
    previous_ = QAccessible::installUpdateHandler(&ScreenReader::update);
    QAccessible::setActive(true);
  }
  ~ScreenReader() {
    QAccessible::setActive(false);
    QAccessible::installUpdateHandler(previous_);
    current() = nullptr;
  }
  ScreenReader(const ScreenReader&) = delete;
  ScreenReader& operator=(const ScreenReader&) = delete;

  // Reads what is pending, then forgets the shifts seen so far.
  void resetShifts() {
    settleReading();
    shifts_ = 0;
  }
  // Reads what is pending and tells how many shifts were seen since the last reset.
  int shifts() {
    settleReading();
    return shifts_;
  }

 private:
  static ScreenReader*& current() {
    static ScreenReader* reader = nullptr;
    return reader;
  }

  static void update(QAccessibleEvent* event) {
    ScreenReader* reader = current();
    if (!reader || event->type() == QAccessible::ObjectDestroyed || reader->pending_) return;
    reader->pending_ = true;
    QTimer::singleShot(0, QApplication::instance(), [] {
      if (ScreenReader* again = current()) again->readAll();
    });
  }

  // Reads the windows as they stand now, whether or not an update announced a change.
  void settleReading() {
    QCoreApplication::processEvents();
    readAll();
  }

  void readAll() {
    pending_ = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) read(QAccessible::queryAccessibleInterface(window));
    }
  }

  void read(QAccessibleInterface* object) {
    if (!object || !object->isValid()) return;
    object->text(QAccessible::Name);
    object->state();
    const int count = object->childCount();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(object->object())) {
      const auto known = counts_.constFind(area);
      if (known != counts_.constEnd() && known->area && known->children != count) ++shifts_;
      counts_.insert(area, {count, area});
    }
    for (int at = 0; at < count; ++at) read(object->child(at));
  }

  QAccessible::UpdateHandler previous_ = nullptr;
  bool pending_ = false;
  int shifts_ = 0;
  // A scroll area's children at the last reading; `area` tells a new object at a freed address apart.
  struct Read {
    int children = 0;
    QPointer<QObject> area;
  };
  QHash<const QObject*, Read> counts_;
};

}  // namespace zivora::test
