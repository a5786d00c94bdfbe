// The face and weights of widgets that already exist when the language changes: the same as in a window built in the
// new language.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <map>

#include "app/main_window.h"
#include "app/zivora_pro_app.h"
#include "modules/db_setup/views/choice_card.h"
#include "modules/db_setup/views/db_setup_page.h"
#include "support/app_fixture.h"
#include "widgets/gradient_button.h"

namespace zivora::app {
namespace {

class LanguageFontTest : public test::AppTest {
 protected:
  LanguageFontTest() : store(registerStore()) {}

  // The set-up page with the server form shown, in a fresh window.
  DbSetupPage& start() {
    window = std::make_unique<MainWindow>();
    window->setCentralWidget(new ZivoraProApp);
    window->show();
    auto* page = window->findChild<DbSetupPage*>();
    EXPECT_NE(page, nullptr);
    page->findChildren<ChoiceCard*>().at(1)->click();
    QApplication::processEvents();
    return *page;
  }

  // Face, style and size of the widgets that show text in styles of their own, by what they show.
  static std::map<QString, QString> faces(const DbSetupPage& page) {
    std::map<QString, QString> found;
    const auto keep = [&](const QString& what, const QWidget& widget) {
      const QFontInfo info(widget.font());
      found[what] = QStringLiteral("%1 %2 %3px").arg(info.family(), info.styleName()).arg(info.pixelSize());
    };
    for (const QLabel* label : page.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      if (label->text().startsWith(QLatin1Char('<'))) continue;  // rich text styles its own runs
      keep(label->text(), *label);
    }
    for (const QLineEdit* edit : page.findChildren<QLineEdit*>()) {
      if (edit->isVisible()) keep(QStringLiteral("field ") + edit->accessibleName(), *edit);
    }
    keep(QStringLiteral("button"), *page.findChild<GradientButton*>());
    return found;
  }

  LocalStore& store;
  std::unique_ptr<MainWindow> window;
};

TEST_F(LanguageFontTest, ExistingWidgetsTakeTheFaceAndWeightsOfTheNewLanguage) {
  DbSetupPage& page = start();
  const std::map<QString, QString> french = faces(page);

  store.setValue(QStringLiteral("locale"), QStringLiteral("ar"));
  QApplication::processEvents();
  const std::map<QString, QString> switched = faces(page);
  for (const auto& [what, face] : switched) {
    EXPECT_TRUE(face.startsWith(QStringLiteral("Cairo "))) << what.toStdString() << ": " << face.toStdString();
  }
  // Weights survive the switch: a title stays extra bold, a field label semi-bold, a field regular.
  EXPECT_EQ(switched.at(QStringLiteral("Où garder vos données ?")), QStringLiteral("Cairo ExtraBold 26px"));
  EXPECT_EQ(switched.at(QStringLiteral("Port")), QStringLiteral("Cairo SemiBold 13px"));
  EXPECT_EQ(switched.at(QStringLiteral("button")), QStringLiteral("Cairo Bold 15px"));
  EXPECT_TRUE(switched.at(QStringLiteral("field Port")).startsWith(QStringLiteral("Cairo Regular")));

  window.reset();
  const std::map<QString, QString> builtInArabic = faces(start());
  EXPECT_EQ(switched, builtInArabic);

  store.setValue(QStringLiteral("locale"), QStringLiteral("fr"));
  QApplication::processEvents();
  const std::map<QString, QString> back = faces(*window->findChild<DbSetupPage*>());
  EXPECT_EQ(back, french);
}

}  // namespace
}  // namespace zivora::app
