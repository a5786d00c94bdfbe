// Receipt and label templates kept by the service: lists by name, look-up, upserts and deletes.
#include <gtest/gtest.h>

#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

// Saves, lists, looks up and deletes receipt and label templates through the service, on both
// engines. The two builders fill in complete rows in which just the id, name and width vary, so a
// second save under the same id shows whether the row was replaced. Each test starts from its own
// saves and reads the results back through the service. A separate service that was never opened
// shows that the template calls fail without a database.
class TemplatesTest : public test::OpenedServiceTest {
 protected:
  static ReceiptTemplatesCompanion receipt(const QString& id, const QString& name, double widthMm = 80) {
    return ReceiptTemplatesCompanion::insert(
        {.id = id, .name = name, .widthMm = widthMm, .fields = "[]", .createdAt = at(2024, 1, 1)});
  }
  static LabelTemplatesCompanion label(const QString& id, const QString& name, double widthMm = 50) {
    return LabelTemplatesCompanion::insert({.id = id,
                                            .name = name,
                                            .widthMm = widthMm,
                                            .heightMm = 30.0,
                                            .fontSize = 10,
                                            .showName = true,
                                            .showPrice = true,
                                            .showBarcode = true,
                                            .showSku = false,
                                            .margin = 2.0,
                                            .createdAt = at(2024, 1, 1)});
  }
};

TEST_P(TemplatesTest, EveryOperationNeedsAnOpenDatabase) {
  DatabaseService closed(store());
  // The calls are wrapped in lambdas so that none runs while this list is being built; the helper
  // receives them all and makes the calls itself.
  test::expectEachNeedsTheDatabase({
      [&] { closed.getReceiptTemplates(); },
      [&] { closed.getReceiptTemplate("t"); },
      [&] { closed.saveReceiptTemplate(receipt("t", "Ticket")); },
      [&] { closed.deleteReceiptTemplate("t"); },
      [&] { closed.getLabelTemplates(); },
      [&] { closed.saveLabelTemplate(label("l", "Étiquette")); },
      [&] { closed.deleteLabelTemplate("l"); },
  });
}

TEST_P(TemplatesTest, ReceiptTemplatesAreListedByNameAndDeletingTheChosenOneLeavesTheSetting) {
  service().saveReceiptTemplate(receipt("ticket", "Ticket"));
  service().saveReceiptTemplate(receipt("facture", "Facture"));
  // The same id with another name and width replaces the first row: three saves leave two
  // templates.
  service().saveReceiptTemplate(receipt("ticket", "Ticket 58", 58));
  // Facture was saved after Ticket but comes first, so the list does not follow the order of
  // saving.
  EXPECT_EQ(test::idsOf(service().getReceiptTemplates()), (QStringList{"facture", "ticket"}));
  EXPECT_EQ(service().getReceiptTemplate("ticket")->widthMm, 58);
  EXPECT_EQ(service().getReceiptTemplate("ticket")->name, "Ticket 58");

  // The setting holds a bare id, and deleting the template does not clear it. Whoever reads it
  // must expect an id that finds no template.
  service().setSetting("receipt_template_id", "ticket");
  service().deleteReceiptTemplate("ticket");
  EXPECT_EQ(test::idOf(service().getReceiptTemplate("ticket")), "none");
  EXPECT_EQ(service().getSetting("receipt_template_id"), "ticket");
  EXPECT_EQ(test::idsOf(service().getReceiptTemplates()), QStringList{"facture"});
}

TEST_P(TemplatesTest, LabelTemplatesAreListedByNameUpsertedAndDeleted) {
  service().saveLabelTemplate(label("small", "Petite"));
  service().saveLabelTemplate(label("large", "Grande", 100));
  service().saveLabelTemplate(label("small", "Petite", 40));
  const std::vector<LabelTemplate> labels = service().getLabelTemplates();
  EXPECT_EQ(test::idsOf(labels), (QStringList{"large", "small"}));
  // The last label by name is Petite, whose second save took its width from 50 to 40.
  EXPECT_EQ(labels.back().widthMm, 40);

  service().deleteLabelTemplate("large");
  // Removing one label leaves the other in place, so the delete is limited to the given id.
  EXPECT_EQ(test::idsOf(service().getLabelTemplates()), QStringList{"small"});
}

ZIVORA_ON_BOTH_ENGINES(TemplatesTest);

}  // namespace
}  // namespace zivora
