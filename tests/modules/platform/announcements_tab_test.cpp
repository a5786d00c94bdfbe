// The announcements tab against a fake platform on loopback: the list, the form sent as multipart with a picked start
// at the first moment of its day, the visibility switch, the deletion and the refusals; and the period lines, the day
// picker's range and the pictures it takes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/services/picture_loader.h"
#include "modules/platform/controllers/announcements_controller.h"
#include "modules/platform/views/announcement_dialog.h"
#include "modules/platform/views/announcements_tab.h"
#include "platform_tab_fixture.h"
#include "support/control_looks.h"
#include "support/pinned_time_zone.h"
#include "support/screen_reader.h"

namespace zivora {
namespace {

using app::AnnouncementsController;
using test::FakeAnswer;

// The clock of these tests. The evening hour matters: a day range built on it must still begin and
// end on whole days.
const QDateTime kAnnouncementsToday(QDate(2026, 12, 14), QTime(20, 0));

// All four combinations of a start and an end. Without an end the line says so, after the start if
// there is one; with an end alone it begins at "au".
TEST(AnnouncementPeriods, NameTheDatesThereAre) {
  const QDateTime start(QDate(2026, 12, 1), QTime(0, 0));
  const QDateTime end(QDate(2027, 3, 15), QTime(23, 59));
  const struct {
    std::optional<QDateTime> start;
    std::optional<QDateTime> end;
    const char* text;
  } cases[] = {{std::nullopt, std::nullopt, "sans date de fin"},
               {start, std::nullopt, "Du 1 déc. 2026 sans date de fin"},
               {std::nullopt, end, "au 15 mars 2027"},
               {start, end, "Du 1 déc. 2026 au 15 mars 2027"}};
  for (const auto& c : cases) {
    Promotion announcement;
    announcement.startsAt = c.start;
    announcement.endsAt = c.end;
    EXPECT_EQ(AnnouncementsController::period(announcement), QString::fromUtf8(c.text));
  }
}

// A day outside the range opens on the nearest bound: 2 May 2023 becomes 1 January 2025, and 1
// January 2031 becomes 13 December 2028. With nothing chosen the picker opens on today.
TEST(AnnouncementDays, OpenOnTheChosenDayKeptInTheRange) {
  const struct {
    std::optional<QDateTime> chosen;
    QDate initial;
  } cases[] = {{std::nullopt, kAnnouncementsToday.date()},
               {QDateTime(QDate(2027, 3, 15), QTime(23, 59)), QDate(2027, 3, 15)},
               {QDateTime(QDate(2023, 5, 2), QTime(0, 0)), QDate(2025, 1, 1)},
               {QDateTime(QDate(2031, 1, 1), QTime(0, 0)), QDate(2028, 12, 13)}};
  for (const auto& c : cases) {
    const AnnouncementsController::DayRange range = AnnouncementsController::dayRange(c.chosen, kAnnouncementsToday);
    EXPECT_EQ(range.first, QDate(2025, 1, 1));
    // This is 730 days after 14 December 2026. 2028 is a leap year, so the range ends on the 13th
    // and not on the 14th.
    EXPECT_EQ(range.last, QDate(2028, 12, 13));
    EXPECT_EQ(range.initial, c.initial);
  }
}

// A PNG of that many bytes at least (padded after its end), in the folder.
QString pngFile(const QTemporaryDir& folder, const QString& name, qint64 bytes = 0) {
  const QString path = folder.filePath(name);
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::magenta);
  picture.save(path, "PNG");
  QFile file(path);
  // Zero bytes after the end of a PNG are ignored by its readers, so the file grows to the exact
  // size asked for and still opens as a picture. With the default of 0 nothing is added. The file
  // closes on return, which writes the padding out before anyone measures it.
  if (file.size() < bytes && file.open(QIODevice::Append)) file.write(QByteArray(bytes - file.size(), '\0'));
  return path;
}

// The cap itself is allowed: a file of exactly maxImageBytes passes and one byte more is refused.
// A file that cannot be read gets another message than one that is not a picture.
TEST(AnnouncementPictures, OnlyReadableImagesUpToTheCap) {
  QTemporaryDir folder;
  QFile text(folder.filePath("notes.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  // The name ends in .png but the content is text, so a check that went by the extension would let
  // it through.
  text.write("plain words, whatever the name says");
  text.close();
  const struct {
    QString path;
    std::optional<QString> refusal;
  } cases[] = {{pngFile(folder, "small.png"), std::nullopt},
               {pngFile(folder, "edge.png", AnnouncementsController::maxImageBytes), std::nullopt},
               {pngFile(folder, "heavy.png", AnnouncementsController::maxImageBytes + 1),
                QString::fromUtf8("L’image dépasse 5 Mo.")},
               {text.fileName(), QString::fromUtf8("Ce fichier n’est pas une image.")},
               {folder.filePath("missing.png"), QString::fromUtf8("Ce fichier ne peut pas être lu.")}};
  for (const auto& c : cases) EXPECT_EQ(AnnouncementsController::imageRefusal(c.path), c.refusal) << c.path.toStdString();
}

QJsonObject announcementJson(const QString& id, const QString& title, const QJsonValue& active) {
  QJsonObject json{{"id", id},
                   {"title", title},
                   {"description", "Toute la semaine, le deuxième café est offert aux habitués."},
                   {"starts_at", "2026-12-01T00:00:00"}};
  // Undefined leaves the key out altogether, which differs from sending false. Other values go as
  // they are, so a test can send the flag as a boolean or as text.
  if (!active.isUndefined()) json.insert("is_active", active);
  return json;
}

FakeAnswer listAnswer(const QJsonArray& announcements) {
  return FakeAnswer::json(200, QJsonObject{{"data", announcements}});
}

// The fixture puts the tab on the fake platform and replaces the day picker, the picture picker
// and the clock with its own answers, so no system dialog opens and no result depends on the day
// of the run.
class AnnouncementsTabTest : public test::PlatformTabTest {
 protected:
  // The lambdas read the fixture's members when they are called, not when the tab is built. A test
  // may therefore change picked or pickedDay after showTab and before the tap that uses them.
  app::AnnouncementPickers pickers() {
    return {.day =
                [this](const QString& title, const AnnouncementsController::DayRange& range, QWidget*) {
                  // The title and the day the picker would open on are noted, for example "Fin
                  // 2026-12-14", so a test can check which picker was asked for and from where it
                  // started.
                  asked << title + " " + range.initial.toString(Qt::ISODate);
                  return std::optional<QDate>(pickedDay);
                },
            .image = [this](QWidget*) { return picked; },
            .now = [] { return kAnnouncementsToday; }};
  }

  void showTab(bool canModify) {
    auto* controller = new AnnouncementsController(*api);
    show(new app::AnnouncementsTab(*controller, canModify, pickers(), nullptr), controller);
  }

  app::AnnouncementDialog* openDialog(const QString& opener) {
    tapButton(opener);
    app::AnnouncementDialog* dialog = nullptr;
    // The dialog may show only after some turns of the event loop. The check is an EXPECT because
    // an ASSERT cannot be used in a function that returns a value; callers have to test the result
    // for null.
    EXPECT_TRUE(test::waitUntil([&] { return (dialog = visible<app::AnnouncementDialog>()); }));
    return dialog;
  }

  // The window of that kind the tab shows now; a closed one may wait for its deletion.
  template <typename Window>
  Window* visible() const {
    // The search goes through the tab's descendants, so it finds only dialogs that have the tab,
    // or something in it, as their parent.
    for (Window* window : shown->findChildren<Window*>()) {
      if (window->isVisible()) return window;
    }
    return nullptr;
  }

  // As a user would, scrolling the form to the button first.
  static void tapIn(QWidget* window, const QString& text) {
    // A failed ASSERT leaves this helper and not the test that called it, so the caller goes on
    // with the failure recorded.
    ASSERT_NE(window, nullptr);
    QAbstractButton* target = test::button(*window, text);
    ASSERT_NE(target, nullptr) << text.toStdString();
    test::tapInView(target);
  }

  // The red line under the field, empty when none shows.
  static QString errorUnder(QWidget* field) {
    QWidget* box = field->parentWidget();
    // The error line is found by its place: the field sits in a box, and the line is the item
    // right after that box in the outer layout. Something has to follow the box there, since
    // itemAt gives null past the end.
    QWidget* next = box->parentWidget()->layout()->itemAt(box->parentWidget()->layout()->indexOf(box) + 1)->widget();
    auto* line = qobject_cast<QLabel*>(next);
    // A label that exists but is hidden counts as no error, and so does a neighbour that is not a
    // label.
    return line && line->isVisible() ? line->text() : QString();
  }

  QTemporaryDir folder;
  QString picked;
  // Both the start and the end get this day unless a test sets another, so the two are told apart
  // by their hour.
  QDate pickedDay = QDate(2027, 3, 15);
  QStringList asked;
};

TEST_P(AnnouncementsTabTest, ListsCreatesSwitchesAndDeletes) {
  // The first announcement has no flag and the second has the text "0". The space in the id "a 2"
  // is there to show how the id is escaped in the request's path.
  platform.enqueue(listAnswer({announcementJson("a1", "Café offert", QJsonValue::Undefined),
                               announcementJson("a 2", "Brunch du dimanche", "0")}));
  showTab(true);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Brunch du dimanche"); }));
  EXPECT_TRUE(test::shows(*shown, "Du 1 déc. 2026 sans date de fin"));
  // Without a flag an announcement is visible; "0" hides it. Each switch is named after its announcement.
  EXPECT_TRUE(test::button<QCheckBox>(*shown, "Café offert")->isChecked());
  EXPECT_FALSE(test::button<QCheckBox>(*shown, "Brunch du dimanche")->isChecked());
  EXPECT_TRUE(test::isSwitch(*test::button<QCheckBox>(*shown, "Café offert")));

  // A new one: dates at the ends of their days, the picture as a file, every field of the form.
  picked = pngFile(folder, "affiche.png");
  app::AnnouncementDialog* dialog = openDialog("Nouvelle annonce");
  ASSERT_NE(dialog, nullptr);
  // The spaces around the title must be gone when it is sent; the form value checked below is
  // "Happy hour".
  test::type(test::field(*dialog, "Titre *"), "  Happy hour  ");
  tapIn(dialog, "Fin (facultatif)");
  tapIn(dialog, "Début");
  tapIn(dialog, "Ajouter une image");
  // The end was tapped first, so it was asked first. Neither date had been chosen yet, so both
  // pickers open on the pinned today.
  EXPECT_EQ(asked, (QStringList{"Fin 2026-12-14", "Début 2026-12-14"}));
  EXPECT_NE(test::button(*dialog, "affiche.png"), nullptr);
  EXPECT_EQ(test::button(*dialog, "15 mars 2027")->text(), "15 mars 2027");
  // The dialog's "Visible" is the same switch as the list's, and its way out is the secondary button.
  ASSERT_NE(test::button<QCheckBox>(*dialog, "Visible"), nullptr);
  EXPECT_TRUE(test::isSwitch(*test::button<QCheckBox>(*dialog, "Visible")));
  EXPECT_FALSE(test::drawnFilled(*test::button(*dialog, "Annuler")));
  // Saving takes two answers, in this order: one for the new announcement, then one for the list
  // the tab reads again.
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", announcementJson("a3", "Happy hour", true)}}));
  platform.enqueue(listAnswer({announcementJson("a1", "Café offert", true), announcementJson("a 2", "Brunch du dimanche", "0"),
                               announcementJson("a3", "Happy hour", true)}));
  tapIn(dialog, "Enregistrer");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Happy hour"); }));
  // Request 0 was the first list, so the creation is request 1 and the list read after it is
  // request 2.
  const test::RecordedRequest& created = platform.requests().at(1);
  EXPECT_EQ(created.method, "POST");
  EXPECT_EQ(created.path, "/api/v2/manage/announcements");
  // The fields left empty are sent too, and the picture comes last, as a file under its own name.
  EXPECT_EQ(created.formFields(), (QStringList{"title", "description", "link", "is_active", "starts_at", "ends_at",
                                               "image=affiche.png"}));
  EXPECT_EQ(created.formValue("title"), "Happy hour");
  EXPECT_EQ(created.formValue("description"), "");
  EXPECT_EQ(created.formValue("is_active"), "1");
  EXPECT_EQ(created.formValue("starts_at"), "2027-03-15T00:00:00.000");
  // The same picked day gives 00:00 for the start and 23:59 for the end, so an announcement of a
  // single day covers that day.
  EXPECT_EQ(created.formValue("ends_at"), "2027-03-15T23:59:00.000");
  EXPECT_EQ(platform.requests().size(), 3);

  // Hiding one sends its title and the flag only, to its own address; the list then follows.
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", announcementJson("a 2", "Brunch du dimanche", true)}}));
  platform.enqueue(listAnswer({announcementJson("a1", "Café offert", true)}));
  test::tap(test::button<QCheckBox>(*shown, "Brunch du dimanche"));
  ASSERT_TRUE(test::waitUntil([&] {
    // The new list no longer has the brunch, so its title going away proves that the fifth
    // request's answer is on screen and not the list from before the tap.
    return platform.requests().size() == 5 && test::shows(*shown, "Café offert") &&
           !test::shows(*shown, "Brunch du dimanche");
  }));
  const test::RecordedRequest& switched = platform.requests().at(3);
  // The space of "a 2" has to travel as %20 for the path to name the right announcement.
  EXPECT_EQ(switched.path, "/api/v2/manage/announcements/a%202");
  EXPECT_EQ(switched.formFields(), (QStringList{"title", "is_active"}));
  // The brunch came with "0", so its switch was off and the tap sends "1".
  EXPECT_EQ(switched.formValue("is_active"), "1");

  // Deleting asks first; "Garder" keeps it.
  const auto deleteAnswering = [&](const QString& answer) {
    tapButton("Supprimer");
    QMessageBox* box = nullptr;
    // The box appears through the event loop, so it is waited for. A failure here leaves the
    // lambda only, not the whole test.
    ASSERT_TRUE(test::waitUntil([&] { return (box = visible<QMessageBox>()); }));
    EXPECT_EQ(box->text(), QString::fromUtf8("« Café offert » ne sera plus visible sur Zivora."));
    tapIn(box, answer);
  };
  // No answer is queued for this round, since keeping the announcement must send nothing. A
  // request sent here would also raise the total of seven checked below.
  deleteAnswering("Garder");
  platform.enqueue(FakeAnswer::json(200, QJsonObject{{"message", "Supprimée"}}));
  platform.enqueue(listAnswer({}));
  deleteAnswering("Supprimer");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Aucune annonce pour le moment."); }));
  // Five requests came before; the deletion at index 5 and the list read after it make seven.
  EXPECT_EQ(platform.requests().size(), 7);
  EXPECT_EQ(platform.requests().at(5).method, "DELETE");
  EXPECT_EQ(platform.requests().at(5).path, "/api/v2/manage/announcements/a1");
}

// A start picked on a day whose midnight the clock skips is that day's first moment.
TEST_P(AnnouncementsTabTest, AStartOnADayWithoutMidnightIsItsFirstMoment) {
  // Santiago jumps from 00:00 to 01:00 on 6 September 2026.
  const test::PinnedTimeZone santiago("America/Santiago");
  // The picker's answer is changed before "Début" is tapped, which is when it is read.
  pickedDay = QDate(2026, 9, 6);
  platform.enqueue(listAnswer({}));
  showTab(true);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Aucune annonce pour le moment."); }));
  app::AnnouncementDialog* dialog = openDialog("Nouvelle annonce");
  ASSERT_NE(dialog, nullptr);
  test::type(test::field(*dialog, "Titre *"), "Happy hour");
  tapIn(dialog, "Début");
  // The button names the chosen day, even though the moment kept for it is not midnight.
  EXPECT_NE(test::button(*dialog, "6 sept. 2026"), nullptr);
  platform.enqueue(FakeAnswer::json(201, QJsonObject{{"data", announcementJson("a1", "Happy hour", true)}}));
  platform.enqueue(listAnswer({announcementJson("a1", "Happy hour", true)}));
  tapIn(dialog, "Enregistrer");
  ASSERT_TRUE(test::waitUntil([&] { return platform.requests().size() == 3; }));
  // 00:00 does not exist on that day in the pinned zone, so the start sent is 01:00 of the same
  // date, neither the evening before nor a time the clock never shows.
  EXPECT_EQ(platform.requests().at(1).formValue("starts_at"), "2026-09-06T01:00:00.000");
}

// A screen reader hears each switch by its announcement and its state, and its toggle sends the flag as a tap does.
TEST_P(AnnouncementsTabTest, AScreenReaderTurnsEachAnnouncementByItsTitle) {
  // The two flags live outside the list so that the platform's side can change during the test:
  // list captures them by reference, and each call answers with their current values.
  QJsonValue coffee = QJsonValue::Undefined;
  QJsonValue brunch = "0";
  const auto list = [&] {
    return listAnswer({announcementJson("a1", "Café offert", coffee), announcementJson("a 2", "Brunch du dimanche", brunch)});
  };
  platform.enqueue(list());
  showTab(true);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Brunch du dimanche"); }));
  const struct {
    QString title;
    const char* path;
    bool visible;
    // The loop flips the flag through this pointer, so the next list carries the state the toggle
    // asked for.
    QJsonValue* flag;
  } cases[] = {
      {"Café offert", "/api/v2/manage/announcements/a1", true, &coffee},
      {"Brunch du dimanche", "/api/v2/manage/announcements/a%202", false, &brunch},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.title.toStdString());
    auto* toggle = test::button<QCheckBox>(*shown, each.title);
    ASSERT_NE(toggle, nullptr);
    // Qt owns and caches this interface, so the test does not delete it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(toggle);
    EXPECT_EQ(reader->text(QAccessible::Name), each.title);
    EXPECT_EQ(reader->text(QAccessible::Description),
              each.visible ? QStringLiteral("Visible") : QStringLiteral("Masquée"));
    EXPECT_EQ(reader->state().checked, each.visible);

    // The count before the toggle is the index of the request it sends; the list read again comes
    // right after it.
    const qsizetype asked = platform.requests().size();
    *each.flag = !each.visible;
    // The id "x" matches neither announcement, so the state seen afterwards has to come from the
    // list and not from this answer.
    platform.enqueue(FakeAnswer::json(200, QJsonObject{{"data", announcementJson("x", each.title, !each.visible)}}));
    platform.enqueue(list());
    ASSERT_TRUE(test::toggleAccessible(toggle));
    // The list read again shows the new state.
    ASSERT_TRUE(test::waitUntil([&] {
      // The switch is looked up again on each try, because reading the list may replace the row
      // and leave the earlier pointer dangling.
      const QCheckBox* now = test::button<QCheckBox>(*shown, each.title);
      return platform.requests().size() == asked + 2 && now && now->isVisible() && now->isChecked() != each.visible;
    }));
    const test::RecordedRequest& switched = platform.requests().at(asked);
    EXPECT_EQ(switched.path, each.path);
    // The flag sent is the opposite of the state the round began with: the coffee goes from
    // visible to "0", the brunch from hidden to "1".
    EXPECT_EQ(switched.formValue("is_active"), each.visible ? "0" : "1");
  }
}

TEST_P(AnnouncementsTabTest, RefusalsShowUnderTheirFieldsAndInTheBanner) {
  platform.enqueue(FakeAnswer::json(500, QJsonObject{{"message", "Service indisponible"}}));
  showTab(true);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Service indisponible"); }));

  // This announcement has an end and no start, so its line begins at "au". The fields it has and
  // lacks decide what the edit below sends.
  platform.enqueue(listAnswer({QJsonObject{{"id", "a1"},
                                           {"title", "Café offert"},
                                           {"description", "Le deuxième"},
                                           {"link", "https://cafe.example"},
                                           {"image", "https://cafe.example/affiche.png"},
                                           {"ends_at", "2026-12-20T23:59:00"}}}));
  tapButton("Actualiser");
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "au 20 déc. 2026"); }));

  // An edited announcement opens on its values; emptying its description sends it empty, and no picture is sent.
  app::AnnouncementDialog* dialog = openDialog("Modifier");
  ASSERT_NE(dialog, nullptr);
  // The announcement already has a picture, so the button offers to change it and not to add one.
  EXPECT_NE(test::button(*dialog, "Changer l’image"), nullptr);
  EXPECT_NE(test::button(*dialog, "20 déc. 2026"), nullptr);
  QLineEdit* title = test::field(*dialog, "Titre *");
  EXPECT_EQ(title->text(), "Café offert");
  auto* description = dialog->findChild<QPlainTextEdit*>();
  EXPECT_EQ(description->toPlainText(), "Le deuxième");
  description->clear();

  // The platform's field errors under their fields, the form kept as typed.
  platform.enqueue(FakeAnswer::json(
      422, QJsonObject{{"message", "Données invalides"},
                       {"errors", QJsonObject{{"link", QJsonArray{"Le lien est invalide.", "Trop long."}},
                                              {"ends_at", QJsonArray{"La fin précède le début."}}}}}));
  tapIn(dialog, "Enregistrer");
  // The error line is the sign that the answer has been handled, so the form is checked only after
  // it shows.
  ASSERT_TRUE(test::waitUntil([&] { return !errorUnder(test::field(*dialog, "Lien (facultatif)")).isEmpty(); }));
  const test::RecordedRequest& edited = platform.requests().at(2);
  EXPECT_EQ(edited.path, "/api/v2/manage/announcements/a1");
  // No start is sent because the announcement has none, and no image because none was picked. The
  // emptied description stays in the list, so the platform learns that it was cleared.
  EXPECT_EQ(edited.formFields(), (QStringList{"title", "description", "link", "is_active", "ends_at"}));
  EXPECT_EQ(edited.formValue("description"), "");
  // The platform gave two messages for the link; only the first is shown.
  EXPECT_EQ(errorUnder(test::field(*dialog, "Lien (facultatif)")), "Le lien est invalide.");
  EXPECT_TRUE(test::shows(*dialog, "La fin précède le début."));
  EXPECT_TRUE(errorUnder(title).isEmpty());
  EXPECT_TRUE(dialog->isVisible());
  // The button can be used again after the refusal, so the user corrects the form and saves
  // without opening it anew.
  EXPECT_TRUE(test::button(*dialog, "Enregistrer")->isEnabled());

  // A refusal naming no field of the form comes under the title; a refused picture is not kept.
  picked = folder.filePath("absent.png");
  tapIn(dialog, "Changer l’image");
  EXPECT_TRUE(test::shows(*dialog, "Ce fichier ne peut pas être lu."));
  EXPECT_NE(test::button(*dialog, "Changer l’image"), nullptr);
  platform.enqueue(FakeAnswer::json(422, QJsonObject{{"message", "Période refusée"},
                                                     {"errors", QJsonObject{{"starts_at", QJsonArray{"Trop tôt."}}}}}));
  tapIn(dialog, "Enregistrer");
  // The line under the title carries the general message of the answer, not the "Trop tôt." given
  // for the start.
  ASSERT_TRUE(test::waitUntil([&] { return errorUnder(title) == QString::fromUtf8("Période refusée"); }));
  // The link's error from the first save is gone, so a new attempt does not leave old refusals on
  // the form.
  EXPECT_TRUE(errorUnder(test::field(*dialog, "Lien (facultatif)")).isEmpty());
  tapIn(dialog, "Annuler");
  ASSERT_TRUE(test::waitUntil([&] { return visible<app::AnnouncementDialog>() == nullptr; }));

  // A refused switch tells why and keeps the list.
  platform.enqueue(FakeAnswer::json(403, QJsonObject{{"message", "Action non autorisée"}}));
  test::tap(test::button<QCheckBox>(*shown, "Café offert"));
  ASSERT_TRUE(test::waitUntil([&] { return test::banners().contains(QString::fromUtf8("Annonce: Action non autorisée")); }));
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Café offert"); }));
  // The tap had turned the switch off; after the refusal it must again show what the platform
  // holds.
  EXPECT_TRUE(test::button<QCheckBox>(*shown, "Café offert")->isChecked());
  // Two lists, two refused saves and the refused switch make five, so a refused switch does not
  // read the list again.
  EXPECT_EQ(platform.requests().size(), 5);
}

TEST_P(AnnouncementsTabTest, WithoutTheRightToModifyItOnlyLists) {
  platform.enqueue(listAnswer({announcementJson("a1", "Café offert", true)}));
  showTab(false);
  ASSERT_TRUE(test::waitUntil([&] { return test::shows(*shown, "Café offert"); }));
  // "Café offert" is among the absent because a switch bears its announcement's title. The title
  // still shows as text, as the wait above checks, but no button may carry it.
  for (const char* absent : {"Nouvelle annonce", "Café offert", "Modifier", "Supprimer"}) {
    EXPECT_EQ(test::button(*shown, QString::fromUtf8(absent)), nullptr) << absent;
  }
  EXPECT_NE(test::button(*shown, "Actualiser"), nullptr);
}

// The platform screen of an account that manages its announcements, in both languages.
TEST_P(AnnouncementsTabTest, PicturesInFrenchAndArabic) {
  // A wide poster, as base64 the picture view draws at once.
  QImage poster(300, 120, QImage::Format_RGB32);
  QPainter painter(&poster);
  QLinearGradient shade(0, 0, 300, 120);
  shade.setColorAt(0, QColor(124, 58, 237));
  shade.setColorAt(1, QColor(245, 158, 11));
  painter.fillRect(poster.rect(), shade);
  // The painter has to finish before the image is saved, since it may still be at work on it until
  // then.
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  poster.save(&buffer, "PNG");
  QJsonObject withPoster = announcementJson("a1", "Café offert aux habitués", true);
  withPoster.insert("image", QString::fromLatin1(bytes.toBase64()));
  // The tabs get a pointer to this loader, so it is declared before the call that builds them and
  // outlives it.
  PictureLoader pictures(folder.path());
  picturesInFrenchAndArabic(
      {"announcements:view", "announcements:modify", "store:modify"}, app::PlatformTab::Announcements,
      [&] {
        // The three entries show different rows: a poster with a start alone, a hidden one with
        // both dates, and one with neither date, flag nor picture.
        platform.enqueue(listAnswer({withPoster,
                                     QJsonObject{{"id", "a2"},
                                                 {"title", "Brunch du dimanche"},
                                                 {"is_active", false},
                                                 {"starts_at", "2026-12-20T00:00:00"},
                                                 {"ends_at", "2027-01-31T23:59:00"}},
                                     QJsonObject{{"id", "a3"},
                                                 {"title", "Soirée jazz"},
                                                 {"description", "Chaque vendredi dès 20 h, réservez votre table."}}}));
      },
      [this, &pictures](const app::PlatformTabAccess& access, QWidget* parent) -> QWidget* {
        auto* controller = new AnnouncementsController(*api);
        auto* tab = new app::AnnouncementsTab(*controller, access.canModify, pickers(), &pictures, parent);
        // With the tab as its parent the controller is deleted along with it, so each tab built
        // here can be dropped without leaving a controller behind.
        controller->setParent(tab);
        return tab;
      },
      "Soirée jazz", "platform-announcements");
}

// The tab's tests run on the Sqlite engine alone, and engineName supplies the suffix that names it
// in the results.
INSTANTIATE_TEST_SUITE_P(Engines, AnnouncementsTabTest, ::testing::Values(::zivora::testing::Engine::Sqlite),
                         ::zivora::testing::engineName);

}  // namespace
}  // namespace zivora
