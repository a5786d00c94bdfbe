// The restaurant floor's storage over a real database of either engine, printing to a recorder, with a signed-in user.
#pragma once

#include <QUuid>
#include <memory>

#include "core/database/tab_version.h"
#include "core/database/table_statements.h"
#include "core/printing/receipt_printer.h"
#include "modules/tables/repositories/restaurant_repository.h"
#include "support/recording_raw_printer.h"
#include "support/sale_writes_support.h"

namespace zivora::test {

class TablesTest : public WritesTest {
 protected:
  void SetUp() override {
    WritesTest::SetUp();
    if (HasFatalFailure()) return;
    printer = std::make_unique<printing::ReceiptPrinter>(service(), raw);
    repository = makeRepository(service());
  }

  std::unique_ptr<app::RestaurantRepository> makeRepository(DatabaseService& database) {
    return std::make_unique<app::RestaurantRepository>(database, *printer, [] { return QStringLiteral("Lina"); });
  }

  static app::TabLine tabLine(const QString& name, qint64 quantity, double unitPrice,
                              const std::optional<QString>& category = std::nullopt) {
    return {.name = name, .quantity = quantity, .unitPrice = unitPrice, .category = category};
  }

  void addStation(const QString& name, const QString& printerName, const QString& categoryIds) {
    sql::insert(database(), database().kitchenPrinters(),
                KitchenPrintersCompanion{.id = QUuid::createUuid().toString(QUuid::WithoutBraces),
                                         .name = name,
                                         .printerName = printerName,
                                         .categoryIds = categoryIds});
  }

  // The bill's version as a till that loads it now holds it.
  QStringList versionOf(const QString& tabId) const { return TabVersion::of(repository->openTab(tabId).value().items); }

  // The product names of the bill's lines, oldest first.
  QStringList linesOf(const QString& tabId) const {
    QStringList names;
    for (const app::TabView& view : repository->openTabs()) {
      if (view.tab.id != tabId) continue;
      for (const TableTabItem& item : view.items) names << item.productName;
    }
    return names;
  }

  RecordingRawPrinter raw;
  std::unique_ptr<printing::ReceiptPrinter> printer;
  std::unique_ptr<app::RestaurantRepository> repository;
};

}  // namespace zivora::test
