// Throughput of receipt printing without the printer: layout plus ESC/POS encoding of one
// 30-line receipt (built-in template, 80 mm paper) ending with the store QR block, from the
// template as read once and, for comparison, from its stored maps read for every receipt; and the
// layout of one text field as long as a text may be.
#include <benchmark/benchmark.h>

#include <QJsonObject>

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

// A text field as long as a text may be (32,767 characters), in Arabic with its vowel marks, laid out on the 32
// columns of 58 mm paper, as the designer's preview and a remark on the Z report lay it out: as words (1), and as one
// word that every line cuts (0).
void BM_LayOutLongTextField(benchmark::State& state) {
  constexpr qsizetype kLongest = 32767;
  const QString word = QStringLiteral(u"\u0628\u064E\u0633\u0652\u0645\u0650");
  QString text;
  while (text.size() < kLongest) {
    text += word;
    if (state.range(0) != 0) text += u' ';
  }
  text.truncate(kLongest);
  const QJsonObject field{{QStringLiteral("type"), QStringLiteral("footer_text")},
                          {QStringLiteral("customText"), text}};
  const ReceiptData data = ReceiptData::sample({}, {}, {});
  for (auto _ : state) {
    benchmark::DoNotOptimize(layoutField(field, data, 32));
  }
  state.counters["lines"] = static_cast<double>(layoutField(field, data, 32).size());
}
BENCHMARK(BM_LayOutLongTextField)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
