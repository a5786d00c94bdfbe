// The catalogue page with its controller over a real database, a picture loader of its own and a picture chooser
// that answers what the test sets.
#pragma once

#include <QApplication>
#include <QFuture>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <memory>

#include "core/services/picture_loader.h"
#include "core/services/service_container.h"
#include "core/services/shop_features.h"
#include "core/translations/translation_service.h"
#include "modules/products/controllers/product_list_controller.h"
#include "modules/products/views/product_list_page.h"
#include "products_fixture.h"

namespace zivora::test {

class ProductScreensTest : public ProductsTest {
 protected:
  void SetUp() override {
    ProductsTest::SetUp();
    if (HasFatalFailure()) return;
    // The banners look their titles up in the translations.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    loader = std::make_unique<PictureLoader>(cacheDir.path());
    features = std::make_unique<ShopFeatures>(service());
    controller = std::make_unique<app::ProductListController>(service(), *loader, nullptr, permission(),
                                                              [this] { ++tillReloads; });
  }

  void TearDown() override {
    page.reset();
    releaseScreens();
    controller.reset();
    ServiceContainer::instance().clear();
    ProductsTest::TearDown();
  }

  void openPage() {
    page = std::make_unique<app::ProductListPage>(*controller, *features, *loader, pick());
    page->resize(1280, 720);
    showActive(*page);
    settle();
  }

  app::PhotoStrip::PickImages pick() {
    return [this](QWidget*, bool) { return QtFuture::makeReadyFuture(picked); };
  }

  // The dialog of that type the page has open.
  template <typename Dialog>
  QPointer<Dialog> openDialog() {
    Dialog* found = nullptr;
    EXPECT_TRUE(waitUntil([&] { return (found = page->findChild<Dialog*>()) != nullptr && found->isVisible(); }));
    return found;
  }

  // Closed, and maybe already deleted.
  template <typename Dialog>
  static bool closed(const QPointer<Dialog>& dialog) {
    return dialog.isNull() || !dialog->isVisible();
  }

  int rows() { return controller->model()->rowCount(); }

  QTemporaryDir cacheDir;
  std::unique_ptr<PictureLoader> loader;
  std::unique_ptr<ShopFeatures> features;
  std::unique_ptr<app::ProductListController> controller;
  std::unique_ptr<app::ProductListPage> page;
  QStringList picked;
  int tillReloads = 0;
};

}  // namespace zivora::test
