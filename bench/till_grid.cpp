// The till's product grid over 100,000 products under the offscreen platform: the time from reading the list to the
// grid's first paint, then every page of the grid scrolled and painted from the first row to the last (per page:
// median and 99th percentile). One product in ten has a small picture, fetched for the cards on screen only.
// Run: QT_QPA_PLATFORM=offscreen bench_till_grid
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/database/database_service.h"
#include "core/database/table_statements.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/pos/controllers/pos_controller.h"
#include "modules/pos/controllers/till_catalogue.h"
#include "modules/pos/views/product_card_delegate.h"
#include "modules/pos/views/product_grid_model.h"
#include "modules/pos/views/product_grid_view.h"
#include "bench_till.h"
#include "service_engines.h"

namespace zivora {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100000;

void waitUntil(const std::function<bool()>& condition) {
  while (!condition()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// A 64 px picture as the catalogue stores one: base64 PNG data.
QString pictureText() {
  QImage image(64, 64, QImage::Format_ARGB32);
  image.fill(QColor(0x4A, 0x90, 0xD0));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QString::fromLatin1(bytes.toBase64());
}

// Receipts are not printed here.
class NoPrinter : public printing::RawPrinter {
 public:
  printing::PrintResult send(const QString&, const QByteArray&) override { return printing::PrintResult::printed(); }
};

// A till over its own SQLite file of 100,000 products.
struct GridTill : bench::BenchTill<NoPrinter> {
  app::TillCatalogue catalogue{database, nullptr};

  GridTill() : BenchTill(bench::sqliteFile("till_grid.db")) {
    const QString picture = pictureText();
    const std::shared_ptr<AppDatabase> db = database.db();
    db->executor().transaction([&] {
      for (int i = 0; i < kProducts; ++i) {
        const QString name = QStringLiteral("Produit %1 du rayon %2").arg(i).arg(i % 40);
        ProductsCompanion row = ProductsCompanion::insert({.id = QStringLiteral("prod-%1").arg(i),
                                                           .type = QStringLiteral("simple"),
                                                           .name = name,
                                                           .slug = name.toLower(),
                                                           .sku = QStringLiteral("ZV-%1").arg(i),
                                                           .price = 100.0 + i % 900,
                                                           .isVariable = i % 17 == 0,
                                                           .stock = i % 50,
                                                           .warehouseStock = i % 50});
        if (i % 10 == 0) row.image = picture;
        sql::insert(*db, db->products(), row);
      }
    });
  }
};

GridTill& till() {
  static GridTill made;
  return made;
}

// The grid as the till shows it, 1280 px wide minus the cart: 4 columns.
struct Grid {
  app::ProductGridModel model{till().pos, till().catalogue};
  app::ProductGridView view{model};
  app::ProductCardDelegate delegate{model, till().catalogue};

  Grid() {
    view.setItemDelegate(&delegate);
    view.resize(736, 560);
  }

  // Paints what is on screen now, as a frame would.
  void paint() {
    QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&frame);
  }
};

double millisSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// From asking for the list to the first frame of the grid: the read of 100,000 products without
// their pictures, the model and the first paint (also given alone).
void FirstPaint(benchmark::State& state) {
  double read = 0;
  double paint = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    bool loaded = false;
    till().pos.loadProducts([&] { loaded = true; });
    waitUntil([&] { return loaded; });
    read = millisSince(start);
    const auto shown = Clock::now();
    Grid grid;
    grid.view.show();
    QCoreApplication::processEvents();
    grid.paint();
    paint = millisSince(shown);
    state.SetIterationTime(millisSince(start) / 1000);
    if (grid.model.productCount() != kProducts) state.SkipWithError("the grid does not show every product");
  }
  state.counters["read_ms"] = read;
  state.counters["first_paint_ms"] = paint;
}

// Every page from the first row to the last, each scrolled and painted; the thumbnails a page
// asked for arrive before the next one, as they would while a person reads the page.
void ScrollEndToEnd(benchmark::State& state) {
  Grid grid;
  grid.view.show();
  QCoreApplication::processEvents();
  QScrollBar* bar = grid.view.verticalScrollBar();
  std::vector<double> pages;
  for (auto _ : state) {
    pages.clear();
    bar->setValue(0);
    const auto start = Clock::now();
    while (bar->value() < bar->maximum()) {
      const auto page = Clock::now();
      bar->setValue(bar->value() + bar->pageStep());
      grid.paint();
      pages.push_back(millisSince(page));
      QCoreApplication::processEvents();
    }
    state.SetIterationTime(millisSince(start) / 1000);
  }
  std::sort(pages.begin(), pages.end());
  state.counters["pages"] = double(pages.size());
  state.counters["page_median_ms"] = pages.empty() ? 0 : pages[pages.size() / 2];
  state.counters["page_p99_ms"] = pages.empty() ? 0 : pages[std::min(pages.size() - 1, pages.size() * 99 / 100)];
}

}  // namespace
}  // namespace zivora

BENCHMARK(zivora::FirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(zivora::ScrollEndToEnd)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  zivora::ServiceContainer::instance().putPermanent<zivora::TranslationService>(
      [] { return std::make_unique<zivora::TranslationService>(zivora::till().store); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  zivora::ServiceContainer::instance().clear();
  return 0;
}
