// The root of the application: language, theme, the routes of the navigator and the start-up bindings.
#pragma once

#include <QFont>
#include <QWidget>

namespace zivora {

class LocalStore;

namespace app {

class Navigator;
class ServiceContainer;

// Needs the LocalStore registered in the service container. It follows the store key `locale`
// for the whole run: theme, font, direction and looked-up texts change at once, and the pages
// on screen stay with their state.
class ZivoraProApp : public QWidget {
  Q_OBJECT

 public:
  explicit ZivoraProApp(QWidget* parent = nullptr);

  Navigator& navigator() const { return *navigator_; }
  QString language() const;

 private:
  void applyLanguage();
  void rebuild();

  ServiceContainer& services_;
  LocalStore& store_;
  const QFont defaultFont_;
  Navigator* navigator_;
};

}  // namespace app
}  // namespace zivora
