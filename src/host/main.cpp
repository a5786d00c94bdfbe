#include <QApplication>

#include "app/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Halvarn Technology"));
  QApplication::setApplicationName(QStringLiteral("Zivora Pro"));
  zivora::app::MainWindow window;
  window.show();
  return QApplication::exec();
}
