// The root of the application: language, theme, the routes of the navigator and the start-up bindings.
#pragma once

#include <QFont>
#include <QWidget>

namespace zivora {

class LocalStore;
class ServiceContainer;

namespace app {

class Navigator;

// Needs the LocalStore registered in the service container. It follows the store key `locale`
// for the whole run: theme, font, direction and looked-up texts change at once, and the pages
// on screen stay with their state. It owns the routes: the pages ask by their signals where to
// go next, and it makes each page with the services it needs.
class ZivoraProApp : public QWidget {
  Q_OBJECT

 public:
  explicit ZivoraProApp(QWidget* parent = nullptr);

  Navigator& navigator() const { return *navigator_; }
  QString language() const;

 private:
  void applyLanguage();
  void rebuild();
  void go(const QString& route);
  QWidget* startupRouter();
  QWidget* dbSetupPage();
  // The set-up page over the sign-in page, which waits below with what was typed: its way back
  // returns there.
  void openDatabaseSetUp();
  QWidget* loginPage();
  QWidget* mainShell();

  ServiceContainer& services_;
  LocalStore& store_;
  const QFont defaultFont_;
  Navigator* navigator_;
};

}  // namespace app
}  // namespace zivora
