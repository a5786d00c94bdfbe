// The receipt template designer's state: each edit as a table of operations and the template it
// leaves, opening stored templates, the preview's lines, and storing, choosing, deleting and
// test-printing templates on both engines.
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWidget>

#include "core/database/database_service.h"
#include "core/database/schema/tables/receipt_templates_table.h"
#include "core/printing/esc_pos_builder.h"
#include "core/printing/receipt_printer.h"
#include "core/services/local_store.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/settings/controllers/receipt_template_designer_state.h"
#include "modules/settings/controllers/settings_controller.h"
#include "support/opened_service_fixture.h"
#include "support/recording_raw_printer.h"
#include "support/widget_helpers.h"

namespace zivora {
namespace {

using app::ReceiptTemplateDesignerState;
using app::SettingsController;
using printing::ReceiptField;

// Runs a designer or settings operation to its end and gives its failure, if any.
std::optional<QString> finishDesigner(const std::function<void(SettingsController::Done)>& operation) {
  // Two levels are needed because success is itself an empty optional: the outer one is filled
  // when the callback runs, the inner one holds the failure if there was one.
  std::optional<std::optional<QString>> outcome;
  operation([&](const std::optional<QString>& failure) { outcome = failure; });
  EXPECT_TRUE(test::waitUntil([&] { return outcome.has_value(); }));
  // An operation that never calls back gives a failure text, so a caller expecting success fails
  // as well instead of reading silence as success.
  return outcome.value_or(QStringLiteral("did not end"));
}

// A stored template row whose fields are of these types, with these "y" values (10, 20 ... when
// none are given).
ReceiptTemplate storedTemplate(const QStringList& types, double widthMm = 80, QList<double> ys = {}) {
  QJsonArray fields;
  for (qsizetype i = 0; i < types.size(); ++i) {
    ReceiptField field(types[i], QStringLiteral("left"), QString(), 0);
    // Positions missing from the list fall back to the default spacing, so the third field gets 30
    // when no value is given.
    field.y = i < ys.size() ? ys[i] : 10.0 * double(i + 1);
    // Each field is written by its own toJson and parsed back into an object, so the row has the
    // same keys as a field written by the application.
    fields.append(QJsonDocument::fromJson(field.toJson().toJson()).object());
  }
  return ReceiptTemplate{.id = QStringLiteral("stored"),
                         .name = QStringLiteral("Comptoir"),
                         .widthMm = widthMm,
                         .margin = 0.0,
                         .fields = QString::fromUtf8(QJsonDocument(fields).toJson()),
                         .createdAt = QDateTime::currentDateTime()};
}

// The template as "type@y" words in list order, "*" after the selected one.
QString describe(const ReceiptTemplateDesignerState& state) {
  QStringList words;
  for (const ReceiptField& field : state.fields()) {
    // The "!x" mark appears only for a field whose x is not 0. As no expected text contains it,
    // every comparison also checks that the fields stay at the left edge.
    words << field.type + QLatin1Char('@') + QString::number(field.y) + (field.x == 0 ? QString() : QStringLiteral("!x")) +
                 (state.selectedId() == field.id ? QStringLiteral("*") : QString());
  }
  return words.join(QLatin1Char(' '));
}

// A designer whose database is never opened: edits alone touch no storage.
class DesignerBench {
 public:
  // Members are built in the order they are declared, not in the order of this list, so each must
  // stay declared after those it refers to: the directory, the store, the database, then the
  // settings and the printer.
  DesignerBench() : store_(dir_.path()), database_(store_), settings_(database_, nullptr), printer_(database_, raw_) {}
  ReceiptTemplateDesignerState& state() { return state_; }
  LocalStore& store() { return store_; }

 private:
  QTemporaryDir dir_;
  LocalStore store_;
  DatabaseService database_;
  SettingsController settings_;
  test::RecordingRawPrinter raw_;
  printing::ReceiptPrinter printer_;
  // Declared last so that it is destroyed first, while the settings and the printer it refers to
  // still exist.
  ReceiptTemplateDesignerState state_{settings_, printer_};
};

using Operation = std::function<void(ReceiptTemplateDesignerState&)>;

QString idAt(const ReceiptTemplateDesignerState& state, int index) { return state.fields().at(index).id; }
// The id is looked up when the operation runs, not when it is made, because the table of cases is
// built before any designer exists. A negative index clears the selection.
Operation selectAt(int index) {
  return [index](auto& state) { state.select(index < 0 ? std::nullopt : std::optional(idAt(state, index))); };
}
Operation addType(const char* type) { return [type](auto& state) { state.addField(QString::fromLatin1(type)); }; }
// The index is resolved against the list as earlier operations of the same case left it. The
// arguments are captured by value because the returned operation outlives this call.
Operation moveAt(int index, int step) { return [=](auto& state) { state.move(idAt(state, index), step); }; }
// The position counts the list without the dragged field. Dragging index 0 to 2 takes store_name
// out, leaving date, total, separator and footer_text, and puts it back before separator, so it
// ends up third.
Operation dragAt(int index, int position) { return [=](auto& state) { state.moveTo(idAt(state, index), position); }; }
Operation duplicateAt(int index) { return [index](auto& state) { state.duplicate(idAt(state, index)); }; }
Operation removeAt(int index) { return [index](auto& state) { state.removeField(idAt(state, index)); }; }
Operation paperWidth(double widthMm) { return [widthMm](auto& state) { state.setWidthMm(widthMm); }; }
Operation rename(const char* name) { return [name](auto& state) { state.setName(QString::fromLatin1(name)); }; }

// An operation that changes the list renumbers the fields 10, 20, 30 and so on by position, so the
// expected words check order and numbering together. One that changes nothing, such as a move past
// either end or a drop in place, must also leave the template clean.
TEST(ReceiptDesignerOperationsTest, EachOperationLeavesTheExpectedTemplate) {
  const QStringList start{"store_name", "date", "total", "separator", "footer_text"};
  const struct {
    const char* what;
    std::vector<Operation> operations;
    const char* expected;
    bool dirty;
  } cases[] = {
      {"opening renumbers nothing and changes nothing", {},
       "store_name@10 date@20 total@30 separator@40 footer_text@50", false},
      {"selecting is no change", {selectAt(3)},
       "store_name@10 date@20 total@30 separator@40* footer_text@50", false},
      {"a new field with none selected goes last and is selected", {addType("cashier")},
       "store_name@10 date@20 total@30 separator@40 footer_text@50 cashier@60*", true},
      {"a new field goes under the selected one", {selectAt(0), addType("cashier")},
       "store_name@10 cashier@20* date@30 total@40 separator@50 footer_text@60", true},
      {"the first field cannot go up", {selectAt(0), moveAt(0, -1)},
       "store_name@10* date@20 total@30 separator@40 footer_text@50", false},
      {"the last field cannot go down", {moveAt(4, +1)},
       "store_name@10 date@20 total@30 separator@40 footer_text@50", false},
      {"a middle field goes down and stays selected", {selectAt(1), moveAt(1, +1)},
       "store_name@10 total@20 date@30* separator@40 footer_text@50", true},
      {"dragging the last field to the top", {dragAt(4, 0)},
       "footer_text@10 store_name@20 date@30 total@40 separator@50", true},
      {"dragging the first field down counts the list without it", {dragAt(0, 2)},
       "date@10 total@20 store_name@30 separator@40 footer_text@50", true},
      {"dropping a field where it was", {dragAt(2, 2)},
       "store_name@10 date@20 total@30 separator@40 footer_text@50", false},
      {"a duplicate goes right after and is selected", {duplicateAt(2)},
       "store_name@10 date@20 total@30 total@40* separator@50 footer_text@60", true},
      {"removing the selected field leaves none selected", {selectAt(1), removeAt(1)},
       "store_name@10 total@20 separator@30 footer_text@40", true},
      {"removing another field keeps the selection", {selectAt(3), removeAt(0)},
       "date@10 total@20 separator@30* footer_text@40", true},
      {"choosing a paper width", {paperWidth(58)},
       "store_name@10 date@20 total@30 separator@40 footer_text@50", true},
      {"typing a name", {rename("Terrasse")},
       "store_name@10 date@20 total@30 separator@40 footer_text@50", true},
  };
  for (const auto& c : cases) {
    // A fresh bench for each case keeps the edits, selection and dirty flag of one from reaching
    // the next.
    DesignerBench bench;
    ReceiptTemplateDesignerState& state = bench.state();
    // Loading leaves no field selected, so a star in the expected words comes from the operations
    // of the case.
    ASSERT_TRUE(state.load(storedTemplate(start)));
    for (const Operation& operation : c.operations) operation(state);
    EXPECT_EQ(describe(state), QString::fromLatin1(c.expected)) << c.what;
    EXPECT_EQ(state.isDirty(), c.dirty) << c.what;
  }
}

// No template is loaded in the loop, so each designer starts from the built-in layout of 22 fields
// and the added one makes 23.
TEST(ReceiptDesignerOperationsTest, NewFieldsTakeTheDefaultsOfTheirType) {
  const struct {
    const char* type;
    const char* align;
    const char* text;
  } cases[] = {
      {"footer_text", "left", "Merci de votre visite !"},
      {"separator", "center", ""},
      {"barcode", "center", ""},
      {"total", "left", ""},
  };
  for (const auto& c : cases) {
    DesignerBench bench;
    ReceiptTemplateDesignerState& state = bench.state();
    state.addField(QString::fromLatin1(c.type));
    // Adding a field selects it, which is how the new field is found here without knowing its
    // position.
    const ReceiptField* added = state.selected();
    ASSERT_NE(added, nullptr) << c.type;
    EXPECT_EQ(state.fields().size(), 23) << c.type;
    EXPECT_EQ(added->align, QString::fromLatin1(c.align)) << c.type;
    EXPECT_EQ(added->customText, QString::fromUtf8(c.text)) << c.type;
    // A length of 0 stands for a separator across the full width, so a new separator follows the
    // paper width instead of holding a fixed number of characters.
    EXPECT_EQ(added->separatorLength, 0) << c.type;
    EXPECT_EQ(added->fontSize, 12) << c.type;
  }
  // A new value field prints double height.
  DesignerBench bench;
  bench.state().loadDefault();
  // With nothing selected the new field goes last, at index 22 after the 22 built-in ones; with a
  // selection it would go under the selected field and index 22 would be another one.
  bench.state().select(std::nullopt);
  bench.state().addField(QStringLiteral("total"));
  const QList<printing::ReceiptLine> lines = bench.state().linesOf(22);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.front().size, 1);
}

TEST(ReceiptDesignerOperationsTest, ColumnsSeparatorsAndDuplicatesAreEditedInPlace) {
  DesignerBench bench;
  ReceiptTemplateDesignerState& state = bench.state();
  ASSERT_TRUE(state.load(storedTemplate({"items_table", "separator", "total"}, 58)));
  // Ids are kept rather than positions because the editing calls find their field by id.
  const QString table = idAt(state, 0);
  const QString separator = idAt(state, 1);

  // The quantity stood second and now comes before the article; price and total keep their places.
  state.swapColumns(table, 1, 0);
  EXPECT_EQ(state.fields()[0].columnOrder, QStringLiteral("qty,article,price,total"));
  state.edit(table, [](ReceiptField& field) { field.showPrice = false; });
  // The preview is built from the edited field, so hiding the price column takes its heading out
  // of the table's first line.
  EXPECT_FALSE(state.linesOf(0).front().text.contains(QStringLiteral("Prix")));

  const struct {
    double widthMm;
    bool fullWidth;
    // A separator that is not full width takes half the line: 16 of the 32 characters on 58 mm
    // paper and 24 of the 48 on 80 mm. Full width is stored as 0.
    int length;
  } lengths[] = {{58, false, 16}, {58, true, 0}, {80, false, 24}};
  for (const auto& c : lengths) {
    // The paper is set before the separator so that the half length is counted on the paper of
    // this row.
    state.setWidthMm(c.widthMm);
    state.setSeparatorFullWidth(separator, c.fullWidth);
    EXPECT_EQ(state.fields()[1].separatorLength, c.length) << c.widthMm << c.fullWidth;
  }

  state.duplicate(idAt(state, 2));
  // The copy needs an id of its own. With a shared one, the edit below could not tell the two
  // fields apart, and the label meant for the copy could land on the original.
  EXPECT_NE(idAt(state, 3), idAt(state, 2));
  state.edit(idAt(state, 3), [](ReceiptField& field) { field.customLabel = QStringLiteral("Net : "); });
  EXPECT_EQ(state.fields()[2].customLabel, QString());
  EXPECT_EQ(state.fields()[3].customLabel, QStringLiteral("Net : "));
}

// A stored width is brought to one of the two papers: 72 becomes 80 and 60 becomes 58, while a
// width that is not a number becomes 80. The line then holds 48 or 32 characters.
TEST(ReceiptDesignerOperationsTest, StoredTemplatesOpenInPrintOrderOnTheirPaper) {
  const struct {
    double storedWidth;
    double widthMm;
    int cols;
  } widths[] = {{72, 80, 48}, {60, 58, 32}, {80, 80, 48}, {58, 58, 32}, {std::nan(""), 80, 48}};
  for (const auto& c : widths) {
    DesignerBench bench;
    ReceiptTemplateDesignerState& state = bench.state();
    // The rows are stored out of order on purpose: by position, total (5) comes before store_name
    // (12) and date (40). They are then renumbered 10, 20, 30, and this tidying does not count as
    // an edit.
    ASSERT_TRUE(state.load(storedTemplate({"total", "date", "store_name"}, c.storedWidth, {5, 40, 12})));
    EXPECT_EQ(describe(state), QStringLiteral("total@10 store_name@20 date@30")) << c.storedWidth;
    EXPECT_EQ(state.widthMm(), c.widthMm) << c.storedWidth;
    EXPECT_EQ(state.cols(), c.cols) << c.storedWidth;
    EXPECT_EQ(state.name(), QStringLiteral("Comptoir"));
    EXPECT_EQ(state.templateId(), QStringLiteral("stored"));
    EXPECT_FALSE(state.isDirty());
    // The full-width separator of the built-in layout fills the line.
    state.addField(QStringLiteral("separator"));
    // The separator was added with none selected, so it follows the three stored fields at index
    // 3.
    EXPECT_EQ(state.linesOf(3).front().text.size(), c.cols) << c.storedWidth;
  }
}

// The four texts fail at different depths: no JSON at all, an object in place of the list, a list
// of numbers, and a field whose type is not a text. Each must be refused as a whole, with a
// message to the user.
TEST(ReceiptDesignerOperationsTest, UnreadableStoredFieldsLeaveTheEditedTemplateWhole) {
  QWidget window;
  test::showActive(window);
  for (const char* fields : {"not json", "{\"type\":\"total\"}", "[1, 2]", "[{\"type\": 3}]"}) {
    DesignerBench bench;
    // The translation service reads from this bench's store, so it is registered anew in each
    // pass.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [&bench] { return std::make_unique<TranslationService>(bench.store()); });
    ReceiptTemplateDesignerState& state = bench.state();
    state.setName(QStringLiteral("Brouillon"));
    // The row differs from the edited template in width, name and number of fields, so a load that
    // applied only part of it before failing would show in the checks below.
    ReceiptTemplate row = storedTemplate({"total"}, 58);
    row.fields = QString::fromLatin1(fields);
    EXPECT_FALSE(state.load(row)) << fields;
    EXPECT_EQ(state.templateId(), std::nullopt) << fields;
    EXPECT_EQ(state.widthMm(), 80) << fields;
    EXPECT_EQ(state.name(), QStringLiteral("Brouillon")) << fields;
    EXPECT_EQ(state.fields().size(), 22) << fields;
    EXPECT_FALSE(test::banners().filter(QStringLiteral("Erreur: Le modèle « Comptoir » est illisible")).isEmpty())
        << fields;
    // Closing the windows ends this pass's banners, so the next pass cannot find an old message
    // and succeed by mistake. The shared window is closed too, hence the call that shows it again
    // below.
    QApplication::closeAllWindows();
    // The service must go before the bench whose store it uses, which is destroyed at the end of
    // this pass. The checks above do not leave the test when they fail, so this line is still
    // reached.
    ServiceContainer::instance().clear();
    test::showActive(window);
  }
}

// With two footers the code follows the first, at index 1, not the second at index 3. Without a
// footer it follows the last field, here index 2.
TEST(ReceiptDesignerOperationsTest, StoreQrBlockFollowsTheFirstFooterOrTheLastField) {
  const struct {
    QStringList types;
    int qrAfter;
  } cases[] = {
      {{"store_name", "footer_text", "total", "footer_text"}, 1},
      {{"store_name", "total", "date"}, 2},
  };
  for (const auto& c : cases) {
    DesignerBench bench;
    ReceiptTemplateDesignerState& state = bench.state();
    ASSERT_TRUE(state.load(storedTemplate(c.types)));
    for (qsizetype i = 0; i < c.types.size(); ++i) {
      const QList<printing::ReceiptLine> lines = state.linesOf(i);
      const bool hasQr = std::any_of(lines.begin(), lines.end(), [](const auto& line) { return line.isQr; });
      // Every field is checked, not just the expected one, so a second code printed elsewhere on
      // the receipt would fail the test.
      EXPECT_EQ(hasQr, i == c.qrAfter) << c.types.join(u' ').toStdString() << " field " << i;
    }
  }
}

class ReceiptDesignerStorageTest : public test::OpenedServiceTest {
 protected:
  // The base class comes first because the service and the store used below are set up by it. That
  // is also why the controller and the printer sit in pointers rather than being plain members.
  void SetUp() override {
    OpenedServiceTest::SetUp();
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    settingsHolder_ = std::make_unique<SettingsController>(service(), nullptr);
    printerHolder_ = std::make_unique<printing::ReceiptPrinter>(service(), raw_);
    test::showActive(window_);
    // The settings are loaded before any test body runs, as the designer works through this
    // controller to know and change the till's template.
    ASSERT_EQ(finishDesigner([&](auto done) { settings().load(done); }), std::nullopt);
  }

  // Takes things down in the reverse order: pending work is given time to finish while the printer
  // and the settings still exist, then the container drops the translation service before the base
  // class ends the store under it.
  void TearDown() override {
    window_.close();
    test::settle();
    printerHolder_.reset();
    settingsHolder_.reset();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  QWidget window_;
  test::RecordingRawPrinter raw_;
  std::unique_ptr<SettingsController> settingsHolder_;
  std::unique_ptr<printing::ReceiptPrinter> printerHolder_;
  SettingsController& settings() { return *settingsHolder_; }
  printing::ReceiptPrinter& printer() { return *printerHolder_; }
};

// A name made only of spaces is refused before anything is written. A real name is stored without
// its outer spaces, while the designer keeps the text as typed so that it does not change under
// the user.
TEST_P(ReceiptDesignerStorageTest, SavingStoresTheTemplateAndTheFirstBecomesTheTillTemplate) {
  ReceiptTemplateDesignerState state(settings(), printer());
  state.setName(QStringLiteral("   "));
  EXPECT_TRUE(finishDesigner([&](auto done) { state.save(done); }).has_value());
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Nom manquant: Donnez un nom au modèle avant de l'enregistrer.")));
  EXPECT_TRUE(service().getReceiptTemplates().empty());

  state.setName(QStringLiteral("  Comptoir "));
  state.setWidthMm(58);
  // Removing a field makes the saved list differ from the built-in layout, so a save that wrote
  // the defaults would be noticed.
  state.removeField(idAt(state, 0));
  ASSERT_EQ(finishDesigner([&](auto done) { state.save(done); }), std::nullopt);
  ASSERT_TRUE(state.templateId().has_value());
  EXPECT_FALSE(state.isDirty());
  EXPECT_TRUE(state.isTillTemplate());
  // The choice is read from the database as well as from the designer, which shows that the save
  // stored it and did not only remember it.
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")), state.templateId());
  const std::optional<ReceiptTemplate> stored = service().getReceiptTemplate(*state.templateId());
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->name, QStringLiteral("Comptoir"));
  EXPECT_EQ(stored->widthMm, 58);
  EXPECT_EQ(stored->fields, state.jsonText());
  EXPECT_EQ(state.name(), QStringLiteral("  Comptoir "));

  // A later save rewrites the same row, keeping its creation time; a second new template does not
  // take the till's place.
  state.setWidthMm(80);
  ASSERT_EQ(finishDesigner([&](auto done) { state.save(done); }), std::nullopt);
  ASSERT_EQ(service().getReceiptTemplates().size(), 1u);
  EXPECT_EQ(service().getReceiptTemplates().front().widthMm, 80);
  EXPECT_EQ(service().getReceiptTemplates().front().createdAt, stored->createdAt);
  // The id is copied because the designer moves on to another template: after loadDefault the next
  // save creates a second row with its own id.
  const QString first = *state.templateId();
  state.loadDefault();
  state.setName(QStringLiteral("Terrasse"));
  ASSERT_EQ(finishDesigner([&](auto done) { state.save(done); }), std::nullopt);
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")), first);
  EXPECT_FALSE(state.isTillTemplate());
}

TEST_P(ReceiptDesignerStorageTest, ChoosingAndDeletingWriteTheTillChoiceAlone) {
  ReceiptTemplateDesignerState state(settings(), printer());
  state.setName(QStringLiteral("Comptoir"));
  ASSERT_EQ(finishDesigner([&](auto done) { state.save(done); }), std::nullopt);
  // This template was saved first, so it is the till's choice until useAsDefault below hands the
  // role to the second one.
  const QString first = *state.templateId();
  state.loadDefault();
  state.setName(QStringLiteral("Terrasse"));
  ASSERT_EQ(finishDesigner([&](auto done) { state.save(done); }), std::nullopt);

  // An edit of the store tab not yet saved, and another till's change, must both survive.
  settings().edit([](app::SettingsValues& values) { values.storeName = QStringLiteral("Pas encore enregistre"); });
  service().setSetting(QStringLiteral("store_phone"), QStringLiteral("0550 00 00 01"));
  // The width is left unsaved on purpose: choosing the template must also store its pending edits,
  // so the row read back below has 58.
  state.setWidthMm(58);
  ASSERT_EQ(finishDesigner([&](auto done) { state.useAsDefault(done); }), std::nullopt);
  EXPECT_FALSE(state.isDirty());
  EXPECT_TRUE(state.isTillTemplate());
  EXPECT_EQ(service().getReceiptTemplate(*state.templateId())->widthMm, 58);
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")), state.templateId());
  // The store name typed above is still only in memory. Finding it in the database would mean that
  // the choice had written all the settings, along with edits the user had not confirmed.
  EXPECT_EQ(service().getSetting(QStringLiteral("store_name")).value_or(QString()), QString());
  EXPECT_EQ(service().getSetting(QStringLiteral("store_phone")), QStringLiteral("0550 00 00 01"));

  // Deleting another template leaves the edited one; deleting the till's template clears the choice.
  const QString second = *state.templateId();
  // A pending edit is made first, so that deleting the other template can be seen to keep both the
  // open template and its unsaved name.
  state.setName(QStringLiteral("Terrasse 2"));
  ASSERT_EQ(finishDesigner([&](auto done) { state.deleteTemplate(first, done); }), std::nullopt);
  EXPECT_EQ(state.templateId(), second);
  EXPECT_TRUE(state.isDirty());
  ASSERT_EQ(finishDesigner([&](auto done) { state.deleteTemplate(second, done); }), std::nullopt);
  // The setting must be present with an empty text: a missing one would compare as different here.
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")), QString());
  EXPECT_TRUE(service().getReceiptTemplates().empty());
  // With its row gone, the designer falls back to the built-in layout as a new, clean template;
  // keeping the old id would tie the next save to a deleted row.
  EXPECT_EQ(state.templateId(), std::nullopt);
  EXPECT_EQ(state.fields().size(), 22);
  EXPECT_FALSE(state.isDirty());
  EXPECT_EQ(service().getSetting(QStringLiteral("store_name")).value_or(QString()), QString());
}

// After a failure the designer has no id, is still dirty and is no longer saving, so the user
// keeps the work and can try again.
TEST_P(ReceiptDesignerStorageTest, AFailedSaveIsShownAndLeavesTheTemplateUnsaved) {
  ReceiptTemplateDesignerState state(settings(), printer());
  state.setName(QStringLiteral("Comptoir"));
  // Dropping the table makes the write itself fail in the engine, while the settings remain
  // readable for the last check.
  database().executor().execute(QStringLiteral("DROP TABLE receipt_templates"));
  EXPECT_TRUE(finishDesigner([&](auto done) { state.save(done); }).has_value());
  EXPECT_EQ(state.templateId(), std::nullopt);
  EXPECT_TRUE(state.isDirty());
  EXPECT_FALSE(state.isSaving());
  EXPECT_FALSE(test::banners().filter(QStringLiteral("Erreur: Le modèle de ticket n'a pas été enregistré")).isEmpty());
  // No template has ever been chosen in this test, so the setting may be missing; a missing and an
  // empty choice are both accepted.
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")).value_or(QString()), QString());
}

TEST_P(ReceiptDesignerStorageTest, OpeningShowsTheTillTemplateUnlessTheUserHasBegun) {
  ReceiptTemplate row = storedTemplate({"store_name", "total"});
  // The row is stored directly with a width of 58, unlike the 80 of a new designer, so the width
  // check below shows that the stored row was really opened.
  service().saveReceiptTemplate(ReceiptTemplatesCompanion::insert(
      {.id = row.id, .name = row.name, .widthMm = 58.0, .fields = row.fields, .createdAt = row.createdAt}));
  ASSERT_EQ(finishDesigner([&](auto done) { settings().chooseReceiptTemplate(row.id, done); }), std::nullopt);

  ReceiptTemplateDesignerState opened(settings(), printer());
  opened.open();
  // Opening reads in the background, so the id appearing is the sign that the template has
  // arrived.
  ASSERT_TRUE(test::waitUntil([&] { return opened.templateId().has_value(); }));
  EXPECT_EQ(describe(opened), QStringLiteral("store_name@10 total@20"));
  EXPECT_EQ(opened.widthMm(), 58);
  EXPECT_FALSE(opened.isDirty());

  ReceiptTemplateDesignerState begun(settings(), printer());
  begun.open();
  // The edit is made right after open(), before the stored template can be shown. From then on the
  // user's work wins: the late answer is dropped and the 22 built-in fields plus this one remain.
  begun.addField(QStringLiteral("cashier"));
  // Gives the background read time to come back; without this the checks could pass simply because
  // it had not arrived yet.
  test::settle();
  EXPECT_EQ(begun.templateId(), std::nullopt);
  EXPECT_EQ(begun.fields().size(), 23);
}

// Covers the three outcomes in turn: no printer chosen, where nothing is sent, a ticket sent, and
// a printer that reports a failure. Each ends with its own message.
TEST_P(ReceiptDesignerStorageTest, TestPrintSendsTheEditedFieldsOrSaysWhy) {
  ReceiptTemplateDesignerState state(settings(), printer());
  EXPECT_TRUE(finishDesigner([&](auto done) { state.printTest(done); }).has_value());
  EXPECT_TRUE(test::banners().contains(
      QStringLiteral("Imprimante: Choisissez d'abord l'imprimante ticket dans les paramètres.")));
  EXPECT_TRUE(raw_.jobs().empty());

  // The printer name is changed in memory and never saved, so the test print has to use the
  // settings as edited.
  settings().edit([](app::SettingsValues& values) { values.printerName = QStringLiteral("Caisse"); });
  state.setWidthMm(58);
  state.removeField(idAt(state, 0));
  ASSERT_EQ(finishDesigner([&](auto done) { state.printTest(done); }), std::nullopt);
  ASSERT_EQ(raw_.jobs().size(), 1u);
  EXPECT_EQ(raw_.jobs()[0].printerName, QStringLiteral("Caisse"));
  // The expected bytes are built from the designer's own sample and fields at 32 characters, the
  // line of 58 mm paper, so the job must match the unsaved edits exactly.
  EXPECT_EQ(raw_.jobs()[0].data, printing::EscPosBuilder::buildReceipt(32, state.sample(), state.json()));
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Impression: Ticket d'essai envoyé à « Caisse ».")));

  // The recording printer is told to fail the next job, which takes the test through the error
  // path without a real device.
  raw_.plan({printing::PrintResult::failed(QStringLiteral("hors ligne"))});
  EXPECT_TRUE(finishDesigner([&](auto done) { state.printTest(done); }).has_value());
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Erreur: Échec de l'impression sur « Caisse ».")));
  // A test print stores nothing, so the edits still count as unsaved afterwards.
  EXPECT_TRUE(state.isDirty());
}

// Parameterised tests run only once their suite is instantiated, so this line must stay for the
// storage tests above to run.
ZIVORA_ON_BOTH_ENGINES(ReceiptDesignerStorageTest);

}  // namespace
}  // namespace zivora
