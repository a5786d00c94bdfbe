// The till's screens over a real database: the page made as the shell makes it, the translations in either language, and keys typed as a person or a barcode scanner types them.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <memory>

#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/repositories/till_categories.h"
#include "modules/pos/views/pos_page.h"
#include "pos_fixture.h"
#include "support/page_theme.h"

namespace zivora::test {

// Categories as the catalogue would give them.
class FixedCategories : public app::TillCategories {
 public:
  std::vector<ShopCategory> usedCategories() const override { return categories; }
  std::vector<ShopSubcategory> subcategories() const override { return subs; }

  std::vector<ShopCategory> categories;
  std::vector<ShopSubcategory> subs;
};

class TillScreenTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    if (HasFatalFailure()) return;
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    catalogue = std::make_unique<app::TillCatalogue>(service(), nullptr);
  }

  void TearDown() override {
    page.reset();
    releaseScreens();
    catalogue.reset();
    ServiceContainer::instance().clear();
    PosTest::TearDown();
  }

  // The page shown at that size with the products loaded; the search field has the focus.
  void showPage(QSize size = {1280, 720}) {
    page = std::make_unique<app::PosPage>(app::PosPageServices{.pos = *pos,
                                                                .auth = *auth,
                                                                .cashRegister = *cashRegister,
                                                                .loyalty = *loyalty,
                                                                .catalogue = *catalogue,
                                                                .openRegister = [this](QWidget*) { ++openings; },
                                                                .restaurantBar = restaurantBar,
                                                                .restaurantActions = restaurantActions});
    page->resize(size);
    showActive(*page);
    settle();
    ASSERT_TRUE(waitUntil([this] { return !pos->allProducts().empty() || products == 0; }));
  }

  // The page in that language, with its look, shown at that size.
  void showPageIn(const QString& language, QSize size) {
    useLanguage(store(), language);
    showPage(size);
  }

  // Each character as its own key, then Enter, to whichever control has the focus, with no pause
  // between them: as a scanner sends a code.
  static void scanKeys(const QString& code) {
    for (const QChar character : code) sendKey(Qt::Key(character.toUpper().unicode()), QString(character));
    sendKey(Qt::Key_Return, QStringLiteral("\r"));
  }

  static void sendKey(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(focus, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(focus, &release);
  }

  // A product of that price and SKU, counted for showPage.
  void sellable(const QString& id, double price, const std::optional<QString>& sku = std::nullopt, qint64 stock = 10) {
    add({.id = id, .price = price, .sku = sku, .stock = stock});
    ++products;
  }

  std::unique_ptr<app::TillCatalogue> catalogue;
  std::unique_ptr<app::PosPage> page;
  // Handed to the page by showPage(), which then owns them.
  QWidget* restaurantBar = nullptr;
  QWidget* restaurantActions = nullptr;
  int openings = 0;
  int products = 0;
};

}  // namespace zivora::test
