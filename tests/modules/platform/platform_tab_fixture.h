// A platform screen test: a fake platform on loopback, the link service linked to it with the token "T1", and the
// widget shown.
#pragma once

#include <QCursor>
#include <QJsonArray>
#include <QTabWidget>
#include <QWidget>
#include <functional>
#include <memory>

#include "modules/platform/controllers/platform_account.h"
#include "modules/platform/views/zivora_page.h"
#include "support/linked_platform_fixture.h"
#include "support/page_theme.h"

namespace zivora::test {

class PlatformTabTest : public LinkedPlatformTest {
 protected:
  void TearDown() override {
    shown.reset();
    LinkedPlatformTest::TearDown();
  }

  // Shows the widget at 1280×720, the owner of the controller it was given.
  void show(QWidget* widget, QObject* controller) {
    shown.reset(widget);
    if (controller) controller->setParent(widget);
    widget->resize(1280, 720);
    showActive(*widget);
  }

  // Taps the visible button of that text or accessible name once its list has been laid out in the window.
  void tapButton(const QString& text) {
    ASSERT_TRUE(waitUntil([&] {
      QAbstractButton* target = button(*shown, text);
      if (!target || !target->isVisible()) return false;
      const QRect placed(target->mapTo(shown.get(), QPoint(0, 0)), target->size());
      return !placed.isEmpty() && shown->rect().contains(placed);
    })) << text.toStdString();
    tap(button(*shown, text));
  }

  // The platform screen of an account holding `abilities`, on `tab` made by `makeTab` (the other tabs empty), at
  // 1280×720 in French then Arabic once it shows `awaited`; saved as "<name>-<language>.png" into the folder named by
  // ZIVORA_PLATFORM_SCREENSHOTS. `answers` queues what the tab asks the platform for.
  void picturesInFrenchAndArabic(const QJsonArray& abilities, app::PlatformTab tab, const std::function<void()>& answers,
                                 const app::ZivoraPage::MakeTab& makeTab, const QString& awaited, const QString& name) {
    for (const char* language : {"fr", "ar"}) {
      SCOPED_TRACE(language);
      applyTheme(language);
      platform.enqueue(FakeAnswer::json(
          200, QJsonObject{{"data", QJsonObject{{"company", QJsonObject{{"code", "C7"}, {"name", "Café Lumière"}}},
                                                {"abilities", abilities}}}}));
      answers();
      auto* account = new app::PlatformAccount(*api);
      QWidget* made = nullptr;
      app::ZivoraPage page(*account, [&](const app::PlatformTabAccess& access, QWidget* parent) -> QWidget* {
        if (access.tab != tab) return new QWidget(parent);
        made = makeTab(access, parent);
        return made;
      });
      account->setParent(&page);
      page.resize(1280, 720);
      // In the program the page stands right of the navigation, never under the pointer resting in the screen's
      // corner: shown alone at that corner, its first tab would be drawn as hovered.
      QCursor::setPos(-100, -100);
      showActive(page);
      ASSERT_TRUE(waitUntil([&] { return made != nullptr; }));
      page.findChild<QTabWidget*>()->setCurrentWidget(made);
      ASSERT_TRUE(waitUntil([&] { return shows(page, awaited); }));
      const QImage picture =
          pagePicture(page, "ZIVORA_PLATFORM_SCREENSHOTS", QStringLiteral("%1-%2.png").arg(name, language));
      EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    }
  }

  std::unique_ptr<QWidget> shown;
};

}  // namespace zivora::test
