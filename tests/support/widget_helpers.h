// Driving widgets as a person would: waiting on the event loop, showing a window that takes the focus, taps through the
// window system, fields found by their label, buttons by their text, and the banners on screen.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScrollArea>
#include <QThreadPool>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "core/utils/database_threads.h"
#include "support/page_theme.h"
#include "support/printers.h"
#include "widgets/snackbar.h"

namespace zivora::test {

// Runs the event loop until the condition holds; false when it still fails after 20 s, or after `within` for work that
// takes longer on a busy machine.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds within = std::chrono::seconds(20)) {
  const QDeadlineTimer deadline(within);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Shows the window and waits until it is active, so that its widgets can take the focus.
inline void showActive(QWidget& window) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(waitUntil([&window] { return QApplication::activeWindow() == &window; }));
}

// Mouse events at that point of the widget (each its type and the buttons then held), delivered to its window, so that a
// modal dialog blocks them as it blocks a real finger. As with a finger, the layout changes already asked for are in
// place first.
inline void mouseAt(QWidget* widget, const QPoint& at,
                    std::initializer_list<std::pair<QEvent::Type, Qt::MouseButton>> events) {
  ASSERT_NE(widget, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QWidget* window = widget->window();
  const QPointF local = widget->mapTo(window, at);
  const QPointF global = widget->mapToGlobal(at);
  for (const auto& [type, held] : events) {
    QMouseEvent event(type, local, local, global, Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
  }
}

// A press and a release.
inline void tapAt(QWidget* widget, const QPoint& at) {
  mouseAt(widget, at, {{QEvent::MouseButtonPress, Qt::LeftButton}, {QEvent::MouseButtonRelease, Qt::NoButton}});
}

// Two quick clicks as the system delivers them: a press, a release, then a double click in place of the second press,
// and its release.
inline void doubleClickAt(QWidget* widget, const QPoint& at) {
  mouseAt(widget, at,
          {{QEvent::MouseButtonPress, Qt::LeftButton},
           {QEvent::MouseButtonRelease, Qt::NoButton},
           {QEvent::MouseButtonDblClick, Qt::LeftButton},
           {QEvent::MouseButtonRelease, Qt::NoButton}});
}

// A finger put down 20 px under the top of a scrolling list's viewport, drawn `distance` px down and lifted; the
// viewport itself takes the three events, as it does when nothing on it takes the press.
inline void dragDown(QWidget* viewport, int distance) {
  ASSERT_NE(viewport, nullptr);
  const auto send = [&](QEvent::Type type, int y, Qt::MouseButtons held) {
    const QPointF at(viewport->width() / 2, y);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, 20, Qt::LeftButton);
  send(QEvent::MouseMove, 20 + distance, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, 20 + distance, Qt::NoButton);
}

// The same at the widget's centre, where it stands once the layout changes asked for are made.
inline void tap(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  tapAt(widget, widget->rect().center());
}

// The same, once the widget stands whole in view in every scroll area that holds it, as a person scrolls before
// tapping; the layout changes already asked for are made first, so that it is scrolled to where it will stand.
inline void tapInView(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
    if (auto* scroll = qobject_cast<QScrollArea*>(parent)) scroll->ensureWidgetVisible(widget);
  }
  tap(widget);
}

// The first of `candidates` that `matches`, a visible one before a hidden one.
template <typename Widget, typename Matches>
Widget* visibleFirst(const QList<Widget*>& candidates, Matches matches) {
  Widget* hidden = nullptr;
  for (Widget* candidate : candidates) {
    if (!matches(*candidate)) continue;
    if (candidate->isVisible()) return candidate;
    if (!hidden) hidden = candidate;
  }
  return hidden;
}

// The field whose label shows `label` (labels are the buddies of their fields), a visible one first.
inline QLineEdit* field(const QWidget& page, const QString& label) {
  const QLabel* caption =
      visibleFirst(page.findChildren<QLabel*>(), [&](const QLabel& candidate) { return candidate.text() == label; });
  if (!caption || !caption->buddy()) return nullptr;
  // A composite field (an amount with its currency) holds its line edit inside.
  if (auto* edit = qobject_cast<QLineEdit*>(caption->buddy())) return edit;
  return caption->buddy()->findChild<QLineEdit*>();
}

// The button whose text or accessible name is `text`, a visible one first.
template <typename Button = QAbstractButton>
Button* button(const QWidget& page, const QString& text) {
  return visibleFirst(page.findChildren<Button*>(), [&](const Button& candidate) {
    return candidate.text() == text || candidate.accessibleName() == text;
  });
}

// `text` as a person reads it: without the invisible marks that keep a figure's order in right-to-left text.
inline QString readable(QString text) {
  static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
  return text.remove(marks);
}

// The visible label that shows exactly that text; null when none does.
inline const QLabel* shownLabel(const QWidget& page, const QString& text) {
  for (const QLabel* label : page.findChildren<QLabel*>()) {
    if (readable(label->text()) == text && label->isVisible()) return label;
  }
  return nullptr;
}

// Whether a visible label shows exactly that text.
inline bool shows(const QWidget& page, const QString& text) { return shownLabel(page, text) != nullptr; }

// The banners shown on that window, as "title: message".
inline QStringList bannersOn(const QWidget& window) {
  QStringList shown;
  for (const Snackbar* banner : window.findChildren<Snackbar*>()) {
    if (banner->isVisible()) shown.append(banner->title() + QStringLiteral(": ") + banner->message());
  }
  return shown;
}

// The banners shown on every window.
inline QStringList banners() {
  QStringList shown;
  for (const QWidget* top : QApplication::topLevelWidgets()) shown << bannersOn(*top);
  return shown;
}

// Types into the field as a user who moved there would.
inline void type(QLineEdit* edit, const QString& text) {
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->setText(text);
}

// Key by key, as typed on a keyboard: the field's edit signals run for each character.
inline void keyIn(QWidget* widget, const QString& text) {
  ASSERT_NE(widget, nullptr);
  widget->setFocus();
  for (const QChar c : text) {
    QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(widget, &event);
  }
}

inline void press(QWidget* widget, Qt::Key key) {
  QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// The modal dialog of that type on top once it is shown, other than `under`; null when none shows within the wait.
// Read through qobject_cast, never a plain cast: a shown modal may be of another type than the test expects, or
// a dialog being torn down.
template <typename Dialog = QDialog>
Dialog* topDialog(const QWidget* under = nullptr) {
  Dialog* found = nullptr;
  waitUntil([&] {
    found = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    return found && found != under && found->isVisible();
  });
  return found;
}

// The waits of onNextModal that have not acted yet.
inline QObject& modalActions() {
  static QObject pending;
  return pending;
}

// Ends every wait of onNextModal: a case's waits end with the case, so that none acts on a dialog of the next one.
inline void dropModalActions() { qDeleteAll(modalActions().children()); }

// Runs `act` on the next modal dialog of that type once it shows, while the code under test waits in its exec().
template <typename Dialog = QDialog>
void onNextModal(std::type_identity_t<std::function<void(Dialog*)>> act) {
  auto* poll = new QTimer(&modalActions());
  poll->setInterval(20);
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act)] {
    auto* modal = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!modal || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    act(modal);
  });
  poll->start();
}

// Answers the next day picker as a person who chose `day` on its calendar and pressed "OK".
inline void pickOnNextCalendar(QDate day) {
  onNextModal([day](QDialog* picker) {
    auto* calendar = picker->findChild<QCalendarWidget*>();
    if (!calendar) {
      ADD_FAILURE() << "no calendar on " << picker->windowTitle().toStdString();
      picker->reject();
      return;
    }
    calendar->setSelectedDate(day);
    tap(button(*picker, QStringLiteral("OK")));
  });
}

// Waits until every database call the screens started has answered and its answer has landed.
inline void settle() {
  ASSERT_TRUE(waitUntil([] { return databaseThreads().activeThreadCount() == 0; }));
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
}

}  // namespace zivora::test
