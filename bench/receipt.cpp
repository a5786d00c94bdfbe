// Throughput of receipt printing without the printer: layout plus ESC/POS encoding of one
// 30-line receipt (built-in template, 80 mm paper) ending with the store QR block, from the
// template as read once and, for comparison, from its stored maps read for every receipt.
#include <benchmark/benchmark.h>

#include "core/printing/esc_pos_builder.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_printer.h"

namespace {

using namespace zivora::printing;

constexpr int kCharsPerLine = 48;

ReceiptData thirtyLineReceipt() {
  ReceiptData data = ReceiptData::sample({}, {}, {});
  data.items.append({QStringLiteral("Jus d'orange frais"), 1, 250, 250});
  data.items.append({QStringLiteral("Eau minérale 1,5 L"), 3, 60, 180});
  return data;
}

// The printer reads its selected template once and prints every sale from the read form.
void BM_LayoutAndEncodeReceipt(benchmark::State& state) {
  const ReceiptTemplate receiptTemplate(ReceiptPrinter::defaultReceiptFields());
  const ReceiptData data = thirtyLineReceipt();
  for (auto _ : state) {
    benchmark::DoNotOptimize(EscPosBuilder::buildReceipt(kCharsPerLine, data, receiptTemplate));
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["lines"] =
      static_cast<double>(layoutReceipt(receiptTemplate, data, kCharsPerLine).size());
}
BENCHMARK(BM_LayoutAndEncodeReceipt);

// The same with the stored field maps read again for every receipt.
void BM_ReadLayoutAndEncodeReceipt(benchmark::State& state) {
  const QList<QJsonObject> fields = ReceiptPrinter::defaultReceiptFields();
  const ReceiptData data = thirtyLineReceipt();
  for (auto _ : state) {
    benchmark::DoNotOptimize(EscPosBuilder::buildReceipt(kCharsPerLine, data, fields));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReadLayoutAndEncodeReceipt);

}  // namespace

BENCHMARK_MAIN();
