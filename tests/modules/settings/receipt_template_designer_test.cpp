// The receipt template designer on screen: a template designed, saved and test-printed, whose
// printed bytes give exactly the preview's lines at 32 and 48 characters; leaving with unsaved
// changes asks first; pictures in French and Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

#include "core/database/database_service.h"
#include "core/printing/ascii_fold.h"
#include "core/printing/receipt_printer.h"
#include "core/printing/thermal_ticket.h"
#include "core/services/service_container.h"
#include "core/translations/translation_service.h"
#include "modules/settings/controllers/receipt_template_designer_state.h"
#include "modules/settings/controllers/settings_controller.h"
#include "modules/settings/views/receipt_designer_paper.h"
#include "modules/settings/views/receipt_paper_line.h"
#include "modules/settings/views/receipt_paper_row.h"
#include "modules/settings/views/receipt_template_designer.h"
#include "support/opened_service_fixture.h"
#include "support/page_theme.h"
#include "support/recording_raw_printer.h"
#include "support/screen_reader.h"
#include "support/widget_helpers.h"
#include "widgets/snackbar.h"

namespace zivora {
namespace {

using app::ReceiptTemplateDesigner;

// The lines a thermal printer would print from the stream: the text of each text line, the data
// of each barcode and the text of each QR code; style and paper commands dropped.
QList<QByteArray> printedLines(const QByteArray& bytes) {
  // Walks the stream one command at a time: each branch moves the index past a whole command, so a
  // command's parameter bytes are never taken for text. A line is added at its newline, so text
  // after the last newline is not returned.
  QList<QByteArray> lines;
  QByteArray current;
  qsizetype i = 0;
  // Reads past the end give 0, so a command cut short at the end of the stream ends the loop
  // instead of reading outside the array. Going through quint8 keeps bytes above 127 positive for
  // the comparisons and lengths below.
  const auto at = [&](qsizetype index) { return index < bytes.size() ? quint8(bytes[index]) : 0; };
  while (i < bytes.size()) {
    const quint8 byte = at(i);
    // ESC commands have no length of their own, so their size must be known here: ESC @ takes two
    // bytes, the others met in a ticket take one parameter and so three.
    if (byte == 0x1B) {
      i += at(i + 1) == '@' ? 2 : 3;  // initialise; alignment, bold, underline, feed
    } else if (byte == 0x1D && at(i + 1) == 'k') {
      // The barcode command is GS k, a type byte, a length byte, then the data. A length of 7
      // means two bytes of code set and five characters of content; the index then moves by 4 + 7
      // = 11.
      const qsizetype length = at(i + 3);
      // A brace introduces a code set in this data, so a real one is sent doubled and is made
      // single again before the comparison with the preview's text.
      current += bytes.mid(i + 4, length).mid(2).replace("{{", "{");  // after the code set
      i += 4 + length;
    } else if (byte == 0x1D && at(i + 1) == '(') {
      // The length of this command is sent low byte first: 3 then 1 means 3 + 256 * 1 = 259 bytes
      // after the five bytes of header.
      const qsizetype length = at(i + 3) + 256 * at(i + 4);
      const QByteArray payload = bytes.mid(i + 5, length);
      // A QR code is sent as several such commands. Only the one that begins with these three
      // bytes stores the text; the others add nothing to the line but must still be skipped by
      // their full length.
      if (payload.startsWith("\x31\x50\x30")) current += payload.mid(3);
      i += 5 + length;
    } else if (byte == 0x1D) {
      i += 3;  // size, bar height, text position, cut
    } else if (byte == '\n') {
      // An empty line is kept as an empty entry, so the comparison with the preview also covers
      // blank lines and their places.
      lines.append(current);
      current.clear();
      ++i;
    } else {
      current.append(char(byte));
      ++i;
    }
  }
  return lines;
}

// What the preview shows, line by line, as the printer receives it (accents folded).
QList<QByteArray> previewLines(const app::ReceiptDesignerPaper& paper) {
  // The result is compared with the printed lines by position, so rows are taken in the paper's
  // order and the lines of a row in the order in which they are found as its children.
  QList<QByteArray> lines;
  for (const app::ReceiptPaperRow* row : paper.rows()) {
    for (const app::ReceiptPaperLine* line : row->findChildren<app::ReceiptPaperLine*>()) {
      QByteArray folded;
      // A QR code carries its text as UTF-8 and keeps its accents, while printed text is folded:
      // "À bientôt" reaches the printer as "A bientot". Folding both would make a QR code with
      // accents differ from the stream.
      if (line->line().isQr) {
        folded = line->line().text.toUtf8();
      } else {
        printing::AsciiFold::appendPrintable(folded, line->line().text);
      }
      lines.append(folded);
    }
  }
  return lines;
}

// The question of that title on screen, or none.
QMessageBox* shownQuestion(const QString& title) {
  // A message box is a window of its own, so it is looked for among the top-level widgets and not
  // inside the designer. The visibility check passes over a box already answered but not yet
  // deleted.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(top);
    if (box && box->isVisible() && box->windowTitle() == title) return box;
  }
  return nullptr;
}

// Answers the question of that title with the button of that text.
void answer(const QString& title, const QString& choice) {
  // The box may open a few events after the tap that causes it, so it is waited for before the
  // pointer is used. A failed ASSERT leaves this helper only; the test that called it goes on.
  ASSERT_TRUE(test::waitUntil([&] { return shownQuestion(title) != nullptr; })) << title.toStdString();
  test::tap(test::button(*shownQuestion(title), choice));
  // Waiting for the box to go keeps a later call with the same title from finding this one again.
  ASSERT_TRUE(test::waitUntil([&] { return shownQuestion(title) == nullptr; }));
}

// Banners sit over the top of the window; a person waits for them to go before tapping there.
void dismissBanners() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    // Closing is followed by a round of events, so that the banner is gone from the window before
    // the caller's next tap lands.
    for (Snackbar* banner : top->findChildren<Snackbar*>()) banner->close();
  }
  QApplication::processEvents();
}

// Gives each test an opened database, loaded settings, a printer that records its jobs and a
// designer already on screen. A test that needs other settings from the start edits them and then
// replaces the designer.
class ReceiptDesignerScreenTest : public test::OpenedServiceTest {
 protected:
  void SetUp() override {
    OpenedServiceTest::SetUp();
    // Registered before the designer is built, so that its widgets and banners find the
    // translations. The service is made from the fixture's store, which is why TearDown clears the
    // container before the base class closes down.
    ServiceContainer::instance().putPermanent<TranslationService>(
        [this] { return std::make_unique<TranslationService>(store()); });
    settingsHolder = std::make_unique<app::SettingsController>(service(), nullptr);
    bool loaded = false;
    // The load ends later, through its callback. The designer must not be built before that, as
    // the settings refuse to save until a load has succeeded.
    settings().load([&](const std::optional<QString>&) { loaded = true; });
    ASSERT_TRUE(test::waitUntil([&] { return loaded && settings().isLoaded(); }));
    printerHolder = std::make_unique<printing::ReceiptPrinter>(service(), raw);
    // Changed in memory and not saved. The accent in the shop's name gives the comparison of
    // preview and print something to fold.
    settings().edit([](app::SettingsValues& values) {
      values.printerName = QStringLiteral("Comptoir");
      values.storeName = QStringLiteral("Épicerie du Port");
    });
    // The designer works on the fixture's settings and printer, so both are made before it and
    // outlive it.
    designer = std::make_unique<ReceiptTemplateDesigner>(settings(), printer());
    // A fixed size keeps the taps and the picture checks independent of the screen the tests run
    // on.
    designer->resize(1280, 720);
    test::showActive(*designer);
    test::settle();
  }

  void TearDown() override {
    // Taken down in the reverse order of SetUp: the designer goes before the printer and the
    // settings it works with, and the services go before the database beneath them.
    designer.reset();
    test::releaseScreens();
    printerHolder.reset();
    settingsHolder.reset();
    ServiceContainer::instance().clear();
    OpenedServiceTest::TearDown();
  }

  // Looked up at each call, since some tests replace the designer and a kept reference would point
  // into the old one.
  app::ReceiptDesignerPaper& paper() const { return *designer->findChild<app::ReceiptDesignerPaper*>(); }

  app::SettingsController& settings() { return *settingsHolder; }
  printing::ReceiptPrinter& printer() { return *printerHolder; }

  // Declared before the printer that writes to it, so that it is also destroyed after it.
  test::RecordingRawPrinter raw;
  std::unique_ptr<app::SettingsController> settingsHolder;
  std::unique_ptr<printing::ReceiptPrinter> printerHolder;
  std::unique_ptr<ReceiptTemplateDesigner> designer;
};

TEST_P(ReceiptDesignerScreenTest, ADesignedTemplatePrintsExactlyThePreviewLines) {
  // A reference to the designer's own state: it follows each tap below without being fetched
  // again.
  const app::ReceiptTemplateDesignerState& state = designer->state();
  test::type(test::field(*designer, QStringLiteral("Nom du modèle")), QStringLiteral("Comptoir"));
  test::tap(test::button(*designer, QStringLiteral("58 mm")));
  // The new field is appended and becomes the selected one, so the text box, the alignment, the
  // style and the move below all act on it.
  test::tapInView(test::button(*designer, QStringLiteral("Texte libre")));
  auto* text = designer->findChild<QPlainTextEdit*>();
  ASSERT_NE(text, nullptr);
  text->setFocus();
  text->setPlainText(QStringLiteral("À bientôt chez nous"));
  test::tap(test::button(*designer, QStringLiteral("Centre")));
  test::tap(test::button(*designer, QStringLiteral("Gras")));
  test::tap(test::button(*designer, QStringLiteral("Monter")));
  ASSERT_NE(state.selected(), nullptr);
  EXPECT_TRUE(state.selected()->bold);
  EXPECT_EQ(state.selected()->align, QStringLiteral("center"));
  EXPECT_EQ(state.selected()->customText, QStringLiteral("À bientôt chez nous"));
  // A fresh template has 22 fields, so the new one comes in at index 22 and one step up puts it at
  // 21. The id is compared, and not the text, to show that it is the same field that moved.
  EXPECT_EQ(state.fields().at(21).id, *state.selectedId());
  EXPECT_TRUE(state.isDirty());

  test::tap(test::button(*designer, QStringLiteral("Enregistrer")));
  // Saving ends later. Both conditions are needed: the id tells that the template was stored, the
  // clean state that what is on screen is what was stored.
  ASSERT_TRUE(test::waitUntil([&] { return state.templateId().has_value() && !state.isDirty(); }));
  const std::optional<ReceiptTemplate> stored = service().getReceiptTemplate(*state.templateId());
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->name, QStringLiteral("Comptoir"));
  // The stored text is compared with the state's whole JSON, so a property lost on the way to the
  // database shows up here even if no line above names it.
  EXPECT_EQ(stored->fields, state.jsonText());
  // The first template saved is taken into use at the till without being asked for.
  EXPECT_TRUE(test::shows(*designer, QStringLiteral("Utilisé à la caisse")));

  // The width is changed after the save and not saved again: the test print follows what is on
  // screen, not the stored template.
  for (const QString& width : {QStringLiteral("58 mm"), QStringLiteral("80 mm")}) {
    SCOPED_TRACE(width.toStdString());
    dismissBanners();
    test::tap(test::button(*designer, width));
    // The recorder keeps the jobs of both rounds, so this round's job is recognised by the count
    // growing by one.
    const size_t before = raw.jobs().size();
    test::tap(test::button(*designer, QStringLiteral("Imprimer un essai")));
    ASSERT_TRUE(test::waitUntil([&] { return raw.jobs().size() == before + 1; }));
    test::settle();
    // Read after the events have settled, so that the paper has been laid out again for the width
    // just chosen.
    const QList<QByteArray> preview = previewLines(paper());
    EXPECT_EQ(printedLines(raw.jobs().back().data), preview);
    EXPECT_TRUE(preview.contains(QByteArray("A bientot chez nous")));
    // A row of '=' must fill the line exactly, 32 characters on 58 mm and 48 on 80 mm. Without
    // this check, preview and print could agree on the same wrong width.
    const qsizetype cols = width == QStringLiteral("58 mm") ? 32 : 48;
    EXPECT_TRUE(std::any_of(preview.begin(), preview.end(),
                            [&](const QByteArray& line) { return line == QByteArray(cols, '='); }));
  }
}

// A shop named in Arabic: the preview shows, for its name, the very picture the printer receives.
TEST_P(ReceiptDesignerScreenTest, AnArabicShopNameIsPreviewedAsThePictureThatPrints) {
  settings().edit([](app::SettingsValues& values) { values.storeName = QStringLiteral("مخبزة الأمل"); });
  // The new designer is built and stored before the old one is destroyed, and it is the one that
  // paper() finds from here on. Its first row is the shop's name.
  designer = std::make_unique<ReceiptTemplateDesigner>(settings(), printer());
  designer->resize(1280, 720);
  test::showActive(*designer);
  test::settle();
  const app::ReceiptPaperLine* name = paper().rows().at(0)->findChild<app::ReceiptPaperLine*>();
  ASSERT_NE(name, nullptr);
  ASSERT_EQ(name->line().text, QStringLiteral("مخبزة الأمل"));
  // A null picture would mean that the name is drawn as ordinary text.
  ASSERT_FALSE(name->printedPicture().isNull());
  // As wide as the paper's line, as high as the picture's proportions make it.
  EXPECT_EQ(name->width(), paper().rows().at(1)->findChild<app::ReceiptPaperLine*>()->width());
  EXPECT_NEAR(name->height(), name->width() * 60.0 / 576, 1);

  test::tap(test::button(*designer, QStringLiteral("Imprimer un essai")));
  ASSERT_TRUE(test::waitUntil([&] { return raw.jobs().size() == 1; }));
  const QByteArray printed = raw.jobs().front().data;
  // The job opens with initialise and left alignment, then the picture's bytes. The alignment's
  // parameter is a zero byte, which the _qba literal keeps because it knows its length; a plain C
  // string would end there.
  EXPECT_TRUE(printed.startsWith("\x1B\x40\x1B\x61\x00"_qba + printing::ThermalTicket::raster(name->printedPicture())));
}

TEST_P(ReceiptDesignerScreenTest, ThePropertiesPanelOffersTheControlsOfTheSelectedType) {
  // Taken without const, as this test adds and edits fields directly in the state and checks that
  // the panel follows.
  app::ReceiptTemplateDesignerState& state = designer->state();
  EXPECT_TRUE(test::shows(*designer, QStringLiteral("Sélectionnez un champ sur le ticket pour régler son apparence.")));
  // Each type is checked for labels it must offer and for labels it must not. The row for "total"
  // needs a comparison of whole labels: "Texte" must be absent while "Texte avant la valeur" is
  // shown.
  const struct {
    const char* type;
    QStringList shown;
    QStringList absent;
  } cases[] = {
      {"barcode", {"Alignement"}, {"Taille", "Style", "Casse", "Texte avant la valeur"}},
      {"items_table", {"Taille", "Style", "Colonnes (ordre, visibilité, en-tête)"}, {"Alignement", "Casse"}},
      {"separator", {"Taille", "Alignement", "Motif"}, {"Casse", "Texte"}},
      {"footer_text", {"Taille", "Alignement", "Texte"}, {"Casse", "Texte avant la valeur"}},
      {"total", {"Taille", "Style", "Alignement", "Texte avant la valeur", "Casse"}, {"Texte", "Motif"}},
  };
  for (const auto& c : cases) {
    // Adding a field also selects it, so the panel changes to this type at once. The last case,
    // "total", stays selected for the checks after the loop.
    state.addField(QString::fromLatin1(c.type));
    for (const QString& label : c.shown) EXPECT_TRUE(test::shows(*designer, label)) << c.type << " " << label.toStdString();
    for (const QString& label : c.absent) EXPECT_FALSE(test::shows(*designer, label)) << c.type << " " << label.toStdString();
  }

  // A new field (size 12) shows "Haute"; "Normale" writes 10 and prints single height.
  const auto chosen = [&](const char* segment) { return test::button(*designer, QString::fromUtf8(segment))->isChecked(); };
  EXPECT_TRUE(chosen("Haute"));
  test::tap(test::button(*designer, QStringLiteral("Normale")));
  EXPECT_EQ(state.selected()->fontSize, 10);
  // The added field is the last of the list, hence the index. The printer's size code is 0 for
  // single height, whatever the field's own font size of 10.
  EXPECT_EQ(state.linesOf(state.fields().size() - 1).front().size, 0);
  // 14 is a size that neither segment writes. It still shows as "Haute", and tapping that segment,
  // though already chosen, replaces it with 13.
  state.edit(*state.selectedId(), [](printing::ReceiptField& field) { field.fontSize = 14; });
  EXPECT_TRUE(chosen("Haute"));
  test::tap(test::button(*designer, QStringLiteral("Haute")));
  EXPECT_EQ(state.selected()->fontSize, 13);

  // The ends of the list cannot move further.
  EXPECT_TRUE(test::button(*designer, QStringLiteral("Monter"))->isEnabled());
  EXPECT_FALSE(test::button(*designer, QStringLiteral("Descendre"))->isEnabled());
  state.select(state.fields().front().id);
  EXPECT_FALSE(test::button(*designer, QStringLiteral("Monter"))->isEnabled());
  EXPECT_TRUE(test::button(*designer, QStringLiteral("Descendre"))->isEnabled());

  // A separator longer than the line: the slider stops at the line, the text tells the length.
  state.setWidthMm(58);
  state.addField(QStringLiteral("separator"));
  // 40 is allowed in the field although a 58 mm line holds 32 characters: the slider shows 32, the
  // label still says 40, and showing the field does not change its stored length.
  state.edit(*state.selectedId(), [](printing::ReceiptField& field) { field.separatorLength = 40; });
  // Looked up at each use because the panel changes with the field and its switches; a pointer
  // kept from before could be to a slider that is hidden or gone.
  const auto slider = [&] { return test::visibleFirst(designer->findChildren<QSlider*>(), [](const QSlider&) { return true; }); };
  ASSERT_NE(slider(), nullptr);
  EXPECT_EQ(slider()->value(), 32);
  EXPECT_TRUE(test::shows(*designer, QStringLiteral("40 car.")));
  test::button(*designer, QStringLiteral("Pleine largeur"))->click();
  // Full width is stored as length 0, not as 32, so the separator fills the line on either paper.
  EXPECT_EQ(state.selected()->separatorLength, 0);
  // Both outcomes are accepted: no visible slider found at all, or one that is hidden.
  EXPECT_FALSE(slider() && slider()->isVisible());
  test::button(*designer, QStringLiteral("Pleine largeur"))->click();
  // Turning full width off starts again from 16; the earlier length of 40 is not brought back.
  EXPECT_EQ(state.selected()->separatorLength, 16);

  // Deleting the selected field empties the panel.
  test::tap(test::button(*designer, QStringLiteral("Supprimer")));
  EXPECT_EQ(state.selected(), nullptr);
  EXPECT_TRUE(state.isDirty());
  EXPECT_TRUE(test::shows(*designer, QStringLiteral("Sélectionnez un champ sur le ticket pour régler son apparence.")));
}

// A property's switch turned by a screen reader's toggle changes its field as a tap does, and the saved template
// holds the change.
TEST_P(ReceiptDesignerScreenTest, APropertySwitchTurnedByAnAssistiveToolIsSavedWithTheTemplate) {
  app::ReceiptTemplateDesignerState& state = designer->state();
  test::type(test::field(*designer, QStringLiteral("Nom du modèle")), QStringLiteral("Comptoir"));
  // Each case pairs a switch with the way to read its property from a field, so that the same
  // check serves the field on screen and the one read back from the database. A separator is at
  // full width when its length is below 1.
  const struct {
    const char* type;
    QString name;
    std::function<bool(const printing::ReceiptField&)> on;
  } cases[] = {
      {"separator", QStringLiteral("Pleine largeur"), [](const printing::ReceiptField& field) { return field.separatorLength < 1; }},
      {"items_table", QStringLiteral("Afficher « DA » après les prix"),
       [](const printing::ReceiptField& field) { return field.currencySuffix; }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.type);
    state.addField(QString::fromLatin1(each.type));
    // Kept to find the field again in the stored JSON, where the id is what identifies it.
    const QString id = *state.selectedId();
    // The starting state is read instead of assumed, so the case holds whichever way a new field
    // is set.
    const bool before = each.on(*state.selected());
    auto* toggle = test::button<QCheckBox>(*designer, each.name);
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(test::toggleAccessible(toggle));
    // The check box and the field are checked apart: a toggle that reached only the widget would
    // look right on screen and be missing from the saved template.
    EXPECT_EQ(toggle->isChecked(), !before);
    EXPECT_EQ(each.on(*state.selected()), !before);

    // click() acts on the button itself, with no position on screen, so the banner left by the
    // previous round's save cannot cover it.
    test::button(*designer, QStringLiteral("Enregistrer"))->click();
    // From the second round on the template already has an id, so it is the clean state that tells
    // the end of the save.
    ASSERT_TRUE(test::waitUntil([&] { return state.templateId().has_value() && !state.isDirty(); }));
    const std::optional<ReceiptTemplate> stored = service().getReceiptTemplate(*state.templateId());
    ASSERT_TRUE(stored.has_value());
    std::optional<printing::ReceiptField> saved;
    for (const QJsonValue field : QJsonDocument::fromJson(stored->fields.toUtf8()).array()) {
      const printing::ReceiptField read = printing::ReceiptField::fromJson(field.toObject());
      if (read.id == id) saved = read;
    }
    // Without a field of that id the check below would read an empty optional, so the test stops
    // here.
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(each.on(*saved), !before);
  }
}

TEST_P(ReceiptDesignerScreenTest, DroppingARowOnTheTopPutsItsFieldFirst) {
  const app::ReceiptTemplateDesignerState& state = designer->state();
  app::ReceiptDesignerPaper& sheet = paper();
  // The last field is dropped on the first row, which moves it across the whole list and so
  // renumbers all the others.
  const QString last = state.fields().back().id;
  QMimeData data;
  // What is dragged is named by its field id in UTF-8 under the rows' own type.
  data.setData(app::ReceiptPaperRow::dragType, last.toUtf8());
  // One pixel below the top edge of the first row, so the drop falls before that row. The point is
  // turned into the sheet's coordinates because the events are sent to the sheet.
  const QPoint top = sheet.rows().front()->mapTo(&sheet, QPoint(10, 1));
  // The events are sent by hand, since a real drag runs its own event loop and would hold the
  // test. The enter comes first, as it does in a real drag.
  QDragEnterEvent enter(top, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&sheet, &enter);
  QDropEvent drop(QPointF(top), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&sheet, &drop);
  EXPECT_EQ(state.fields().front().id, last);
  // Positions are numbered again in steps of 10 from the top: the first of the 22 fields gets 10
  // and the last 22 * 10 = 220.
  EXPECT_EQ(state.fields().front().y, 10);
  EXPECT_EQ(state.fields().back().y, 220);
  EXPECT_TRUE(state.isDirty());
  // The state changes at once; the rows of the paper are checked after the events have run.
  test::settle();
  EXPECT_EQ(sheet.rows().front()->fieldId(), last);
}

TEST(ReceiptPaperLineTest, ImitationBarcodeMarksBitsAndEveryThirdPosition) {
  // "A" is 65: bits lowest first 1,0,0,0,0,0,1 then a space; 8 positions and 4 modules of margin.
  const QList<QRectF> bars = app::ReceiptPaperLine::imitationBars(QStringLiteral("A"), 120, 44);
  QList<double> lefts;
  for (const QRectF& bar : bars) lefts << bar.left();
  // 120 wide over 12 modules gives 10 each, and two modules of margin put position 0 at 20. Bits 0
  // and 6 are set, giving 20 and 80; position 3 is drawn as a third position, giving 50. Positions
  // 0 and 6 are both set bits and thirds, yet each gives one bar.
  EXPECT_EQ(lefts, (QList<double>{20, 50, 80}));
  // A bar takes 9 of its module's 10, so neighbouring bars stay apart.
  EXPECT_DOUBLE_EQ(bars.front().width(), 9);
  EXPECT_DOUBLE_EQ(bars.front().height(), 44);
}

TEST_P(ReceiptDesignerScreenTest, TheTemplatesBarSwitchesAsksAndDeletes) {
  const app::ReceiptTemplateDesignerState& state = designer->state();
  // Saves what is on screen under a name and gives the id it got. On a timeout it gives an empty
  // id or the old one and the failure is recorded, but the test goes on.
  const auto saveAs = [&](const QString& name) {
    test::type(test::field(*designer, QStringLiteral("Nom du modèle")), name);
    dismissBanners();
    test::tap(test::button(*designer, QStringLiteral("Enregistrer")));
    EXPECT_TRUE(test::waitUntil([&] { return state.templateId().has_value() && !state.isDirty(); }));
    return state.templateId().value_or(QString());
  };
  const QString counter = saveAs(QStringLiteral("Comptoir"));
  test::tap(test::button(*designer, QStringLiteral("Nouveau")));
  // A new template has no id until its first save, which is how the second save makes a second
  // template instead of overwriting the first.
  EXPECT_EQ(state.templateId(), std::nullopt);
  const QString terrace = saveAs(QStringLiteral("Terrasse"));
  EXPECT_NE(terrace, counter);
  // The till keeps the first template; the new one offers itself.
  ASSERT_NE(test::button(*designer, QStringLiteral("Utiliser à la caisse")), nullptr);
  EXPECT_TRUE(test::button(*designer, QStringLiteral("Utiliser à la caisse"))->isVisible());

  dismissBanners();
  // Changing the width makes the open template unsaved, which the switches below depend on.
  test::tap(test::button(*designer, QStringLiteral("58 mm")));
  test::tap(test::button(*designer, QStringLiteral("Terrasse")));
  // Tapping the template that is already open asks nothing, even with unsaved changes.
  EXPECT_EQ(shownQuestion(ReceiptTemplateDesigner::discardTitle), nullptr);
  test::tap(test::button(*designer, QStringLiteral("Comptoir")));
  answer(ReceiptTemplateDesigner::discardTitle, QStringLiteral("Continuer"));
  // "Continuer" stays on the template and keeps the unsaved width of 58 mm.
  EXPECT_EQ(state.templateId(), terrace);
  EXPECT_EQ(state.widthMm(), 58);
  test::tap(test::button(*designer, QStringLiteral("Comptoir")));
  answer(ReceiptTemplateDesigner::discardTitle, QStringLiteral("Abandonner"));
  EXPECT_EQ(state.templateId(), counter);
  // "Abandonner" opens the other template with its own stored width, so the 58 mm given up does
  // not follow.
  EXPECT_EQ(state.widthMm(), 80);
  EXPECT_FALSE(state.isDirty());
  EXPECT_TRUE(test::shows(*designer, QStringLiteral("Utilisé à la caisse")));

  test::tap(test::button(*designer, QStringLiteral("Supprimer « Terrasse »")));
  answer(QStringLiteral("Supprimer le modèle"), QStringLiteral("Supprimer"));
  // The list shrinks once the deletion has ended, so the database is read after this wait.
  ASSERT_TRUE(test::waitUntil([&] { return settings().receiptTemplates().size() == 1; }));
  EXPECT_EQ(service().getReceiptTemplate(terrace), std::nullopt);
  // Deleting a template that is neither open nor in use leaves the open one on screen and the
  // till's choice as it was.
  EXPECT_EQ(state.templateId(), counter);
  EXPECT_EQ(service().getSetting(QStringLiteral("selected_receipt_template_id")), counter);
}

TEST_P(ReceiptDesignerScreenTest, LeavingWithUnsavedChangesAsksFirst) {
  // A tap on a field type in the palette adds that field, which is enough to make the template
  // unsaved.
  test::tap(test::button(*designer, QStringLiteral("Total")));
  const auto question = [] { return shownQuestion(ReceiptTemplateDesigner::discardTitle); };
  test::tap(test::button(*designer, QStringLiteral("Fermer")));
  ASSERT_TRUE(test::waitUntil([&] { return question() != nullptr; }));
  test::tap(test::button(*question(), QStringLiteral("Continuer")));
  ASSERT_TRUE(test::waitUntil([&] { return question() == nullptr; }));
  EXPECT_TRUE(designer->isVisible());
  // The 22 starting fields and the added one: staying has lost nothing.
  EXPECT_EQ(designer->state().fields().size(), 23);

  // The question comes again at each attempt to leave; an earlier "Continuer" does not count for
  // later.
  test::tap(test::button(*designer, QStringLiteral("Fermer")));
  ASSERT_TRUE(test::waitUntil([&] { return question() != nullptr; }));
  test::tap(test::button(*question(), QStringLiteral("Abandonner")));
  // The designer closes some events after the answer, so its disappearance is waited for.
  EXPECT_TRUE(test::waitUntil([&] { return !designer->isVisible(); }));
}

TEST_P(ReceiptDesignerScreenTest, PicturesInFrenchAndArabic) {
  for (const QString& language : {QStringLiteral("fr"), QStringLiteral("ar")}) {
    SCOPED_TRACE(language.toStdString());
    test::applyTheme(language);
    settings().edit([&](app::SettingsValues& values) {
      values.storeName = language == QStringLiteral("ar") ? QStringLiteral("مخبزة الأمل") : QStringLiteral("Épicerie du Port");
    });
    // Built again for each language, after the theme and the shop's name are set, so that it is
    // drawn with them from the start.
    designer = std::make_unique<ReceiptTemplateDesigner>(settings(), printer());
    designer->resize(1280, 720);
    test::showActive(*designer);
    test::settle();
    // The row at index 9 is the items table. Selecting it fills the properties panel, which the
    // check on the columns' label relies on.
    test::tapInView(paper().rows().at(9));
    QApplication::processEvents();
    const QImage picture =
        test::pagePicture(*designer, "ZIVORA_DESIGNER_SCREENSHOTS", QStringLiteral("receipt-designer-%1.png").arg(language));
    // The picture counts device pixels, so it is divided by the pixel ratio before being compared
    // with the window's size.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 720));
    EXPECT_TRUE(test::shows(*designer, QStringLiteral("Colonnes (ordre, visibilité, en-tête)")));
    // The designer reads left to right in both languages, its palette too: each label stands beside its plus, at
    // the left of its button.
    QPushButton* add = test::button<QPushButton>(*designer, QStringLiteral("Nom boutique"));
    ASSERT_NE(add, nullptr);
    EXPECT_LT(add->mapTo(designer.get(), QPoint()).x(), designer->width() / 2);
    // Read off the designer's own picture, as the screen draws the button within it.
    const QImage drawn = designer->grab(QRect(add->mapTo(designer.get(), QPoint()), add->size())).toImage();
    // Finds the leftmost dark pixel. The inner loop stops at the best column so far, so later rows
    // can only move it to the left. A button with no dark pixel leaves it at the full width, which
    // fails the check below.
    int firstInk = drawn.width();
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < firstInk; ++x) {
        if (drawn.pixelColor(x, y).lightness() <= 110) firstInk = x;
      }
    }
    // Both numbers are in the picture's own pixels, so the comparison holds at any pixel ratio.
    EXPECT_LT(firstInk, drawn.width() / 3) << "the label starts at the left, beside its plus";
  }
}

// The screen runs on SQLite; the storage beneath it runs on both engines in the state tests.
INSTANTIATE_TEST_SUITE_P(Engines, ReceiptDesignerScreenTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
