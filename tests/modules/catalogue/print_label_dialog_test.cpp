// The label dialog: its template choice and copies, the printer look-up, and a label printed through it to a queue of
// the test CUPS server, rendered and read back to the product's SKU.
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/printing/label_printer.h"
#include "core/printing/print_platform.h"
#include "core/printing/receipt_printer.h"
#include "core/services/system_printers.h"
#include "catalogue_fixture.h"
#include "modules/catalogue/controllers/product_controller.h"
#include "modules/catalogue/views/print_label_dialog.h"
#include "modules/settings/controllers/settings_controller.h"
#include "support/cups_test_queue.h"
#include "support/pdf_barcode_reader.h"
#include "support/screen_texts.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::PrintLabelDialog;

// Drives the label dialog over a test database, with a fixed list of printer names standing in for
// the system's while the settings, printing and controller objects are the product's own. A test
// adds its templates first, then open() builds the chain from settings to dialog, each object
// taking references to the ones before it. Templates reach the combo box after the dialog is up,
// so tests wait for them before tapping. The outcome is read from the dialog's visibility, the
// banners and the queue's output.
class ListedPrinters : public SystemPrinters {
 public:
  explicit ListedPrinters(QStringList names) : names_(std::move(names)) {}
  QStringList names() const override { return names_; }

 private:
  QStringList names_;
};

// Text that is no number and a count of 0 both fall back to one copy, and anything above 500 is
// held at 500, so 501 and 900 give the same result.
TEST(PrintLabelEntryTest, CopiesAndTemplateNames) {
  const struct {
    const char* typed;
    int copies;
  } cases[] = {{"", 1}, {"0", 1}, {"3", 3}, {"500", 500}, {"501", 500}, {"900", 500}, {"abc", 1}};
  for (const auto& c : cases) EXPECT_EQ(PrintLabelDialog::copiesOf(c.typed), c.copies) << c.typed;
  LabelTemplate prix{};
  prix.name = QStringLiteral("Prix");
  prix.widthMm = 50.5;
  prix.heightMm = 30;
  // The width of 50.5 is shown as 50: the label carries whole millimetres.
  EXPECT_EQ(PrintLabelDialog::templateLabel(prix), QStringLiteral("Prix · 50×30 mm"));
}

class PrintLabelDialogTest : public test::CatalogueTest {
 protected:
  void SetUp() override {
    test::CatalogueTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so this one has to
    // stop itself.
    if (HasFatalFailure()) return;
    test::registerScreenTexts(store());
  }
  void TearDown() override {
    // The dialog goes before the controller it works on, and the controller before the receipts
    // and settings it was built from. All of them go before the base class tears down what they
    // use.
    dialog.reset();
    controller.reset();
    test::releaseScreenTexts();
    receipts.reset();
    settings.reset();
    CatalogueTest::TearDown();
  }
  void addTemplate(const QString& id, const QString& name) {
    sql::insert(database(), database().labelTemplates(),
                LabelTemplatesCompanion::insert({.id = id, .name = name, .widthMm = 50, .heightMm = 30, .fontSize = 10,
                                                 .showName = true, .showPrice = true, .showBarcode = true, .showSku = false,
                                                 .margin = 2, .createdAt = QDateTime::currentDateTime()}));
  }
  // May be called several times in one test: settings and receipts are made once, while the
  // printers, controller and dialog are rebuilt with the new arguments.
  void open(const QString& printerName, const QStringList& systemPrinters, const QString& defaultTemplate) {
    // The old controller was built on the old label printer, so both users go before that printer
    // is replaced below.
    dialog.reset();
    controller.reset();
    if (!settings) {
      settings = std::make_unique<app::SettingsController>(service(), nullptr);
      settings->load();
      // Loading completes later; the wait keeps the edit below from running on settings that are
      // not loaded yet.
      ASSERT_TRUE(test::waitUntil([&] { return settings->isLoaded(); }));
      receipts = std::make_unique<printing::ReceiptPrinter>(service(), *raw);
    }
    settings->edit([&](app::SettingsValues& values) { values.labelPrinterName = printerName; });
    system = std::make_unique<ListedPrinters>(systemPrinters);
    labels = std::make_unique<printing::LabelPrinter>(*system, *documents);
    controller = std::make_unique<app::ProductController>(service(), *settings, *receipts, *labels);
    addClassified(QStringLiteral("savon"), std::nullopt);
    // Runs before getProduct() below, so the dialog receives a product that already carries the
    // SKU its barcode must encode.
    database().executor().execute(QStringLiteral("UPDATE products SET sku = 'SAV-0815', price = 450 WHERE id = 'savon'"));
    // The banner of a print sent shows on the window the dialog belongs to.
    host.resize(800, 600);
    test::showActive(host);
    dialog = std::make_unique<PrintLabelDialog>(*controller, *service().getProduct(QStringLiteral("savon")), defaultTemplate,
                                                &host);
    test::showActive(*dialog);
  }
  QComboBox* templates() { return dialog->findChild<QComboBox*>(); }

  std::unique_ptr<printing::RawPrinter> raw = printing::PrintPlatform::rawPrinter();
  std::unique_ptr<printing::DocumentPrinter> documents = printing::PrintPlatform::documentPrinter();
  std::unique_ptr<app::SettingsController> settings;
  std::unique_ptr<printing::ReceiptPrinter> receipts;
  // Declared before the dialog so that it outlives it: members are destroyed in reverse order, and
  // the dialog belongs to this window.
  QWidget host;
  std::unique_ptr<ListedPrinters> system;
  std::unique_ptr<printing::LabelPrinter> labels;
  std::unique_ptr<app::ProductController> controller;
  std::unique_ptr<PrintLabelDialog> dialog;
};

TEST_P(PrintLabelDialogTest, ALabelPrintedThroughTheDialogReadsBackToItsSku) {
  test::CupsTestQueue queue;
  ASSERT_TRUE(queue.isValid());
  addTemplate(QStringLiteral("a"), QStringLiteral("Aaa"));
  addTemplate(QStringLiteral("b"), QStringLiteral("Prix"));
  // The default is the second template and the queue is the second printer, so taking the first of
  // either list would fail the test.
  open(queue.name(), {QStringLiteral("Autre"), queue.name()}, QStringLiteral("b"));
  ASSERT_TRUE(test::waitUntil([&] { return templates()->count() == 2; }));
  EXPECT_EQ(templates()->currentText(), QStringLiteral("Prix · 50×30 mm"));

  test::field(*dialog, QStringLiteral("Nombre d’étiquettes"))->setText(QStringLiteral("0"));
  test::tap(test::button(*dialog, QStringLiteral("Imprimer")));
  // Closing marks success; a refused print leaves the dialog open, as the next test shows.
  ASSERT_TRUE(test::waitUntil([&] { return !dialog->isVisible(); }));
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Étiquettes: Impression lancée")));
  const QByteArray printed = queue.waitForOutput(1000);
  ASSERT_TRUE(printed.startsWith("%PDF-"));
  EXPECT_EQ(printed.count("%PDF-"), 1) << "0 copies print one";
  // The template has showBarcode set and showSku off, so the SKU is carried by the bars and not by
  // a printed text line.
  EXPECT_EQ(printing::test::readPdfBarcode(printed, int(printing::LabelPrinter::kPrinterDotsPerInch)),
            QStringLiteral("SAV-0815"));
}

TEST_P(PrintLabelDialogTest, APrinterNotConfiguredOrNotFoundKeepsTheDialogOpen) {
  addTemplate(QStringLiteral("a"), QStringLiteral("Aaa"));
  addTemplate(QStringLiteral("b"), QStringLiteral("Prix"));
  // The system lists label1 while the second case configures Label1: a name that differs in case
  // alone counts as not found.
  const struct {
    const char* configured;
    const char* banner;
  } cases[] = {{"", "Erreur: Aucune imprimante etiquettes configuree"}, {"Label1", "Erreur: Imprimante etiquettes introuvable"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configured);
    open(c.configured, {QStringLiteral("label1")}, QStringLiteral("gone"));
    ASSERT_TRUE(test::waitUntil([&] { return templates()->count() == 2; }));
    EXPECT_EQ(templates()->currentText(), QStringLiteral("Aaa · 50×30 mm")) << "an unknown default takes the first";
    test::tap(test::button(*dialog, QStringLiteral("Imprimer")));
    ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains(c.banner); }));
    // The button must come back after the refusal, so that the user can try again without
    // reopening the dialog.
    EXPECT_TRUE(test::waitUntil([&] { return test::button(*dialog, QStringLiteral("Imprimer"))->isEnabled(); }));
    EXPECT_TRUE(dialog->isVisible());
    dialog.reset();
    // open() adds the same product again on the next turn, so this turn's row has to go first. The
    // templates stay, which is why they are added once, outside the loop.
    sql::deleteWhere(database(), database().products());
  }
}

TEST_P(PrintLabelDialogTest, WithoutTemplateOnlyCancelIsOffered) {
  open(QStringLiteral("x"), {}, QString());
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*dialog, PrintLabelDialog::kNoTemplate); }));
  // The button still exists and is found, but it is hidden rather than merely disabled.
  EXPECT_FALSE(test::button(*dialog, QStringLiteral("Imprimer"))->isVisible());
  EXPECT_TRUE(test::button(*dialog, QStringLiteral("Annuler"))->isVisible());
}

// A TEST_P suite runs nothing until it is instantiated; this one runs on SQLite alone.
INSTANTIATE_TEST_SUITE_P(Engines, PrintLabelDialogTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
