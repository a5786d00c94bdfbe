// The shop categories on both engines: their orders, the subcategories listed, the categories the till's bar offers,
// new local rows and the assignment of a product with its variants.
#include <gtest/gtest.h>

#include <QUuid>

#include "catalogue_fixture.h"
#include "modules/catalogue/repositories/shop_category_repository.h"
#include "support/opened_service_fixture.h"

namespace zivora {
namespace {

using app::ShopCategoryRepository;

// Checks the shop category repository against rows written through the catalogue fixture's
// helpers. Each test fills categories, subcategories or products, asks the repository, and
// compares the names in the order returned, so a wrong sort fails as surely as a wrong row. The
// last test goes the other way: it writes through the repository and reads back through both the
// repository and the service.
QStringList namesOf(const auto& rows) {
  QStringList names;
  for (const auto& row : rows) names << row.name;
  return names;
}

class ShopCategoryStoreTest : public test::CatalogueTest {
 protected:
  // Gives a new repository on each call, so no read can lean on state kept in an earlier
  // repository object.
  ShopCategoryRepository categories() { return ShopCategoryRepository(service()); }
};

TEST_P(ShopCategoryStoreTest, ListsFollowSortOrderThenNameAndLeaveOutInactiveSubcategories) {
  addCategory(QStringLiteral("c"), QStringLiteral("Boissons"), 1);
  // Tartes and Pains share sort order 0 and are added against their name order, so insertion order
  // cannot produce the expected list.
  addCategory(QStringLiteral("b"), QStringLiteral("Tartes"), 0);
  addCategory(QStringLiteral("a"), QStringLiteral("Pains"), 0);
  addSubcategory(QStringLiteral("s1"), QStringLiteral("a"), QStringLiteral("Complet"), 2);
  addSubcategory(QStringLiteral("s2"), QStringLiteral("a"), QStringLiteral("Blanc"), 2);
  addSubcategory(QStringLiteral("s3"), QStringLiteral("c"), QStringLiteral("Jus"), 0);
  // With sort order 0 this row would come ahead of Blanc and Complet if inactive rows were listed.
  addSubcategory(QStringLiteral("s4"), QStringLiteral("a"), QStringLiteral("Ancien"), 0, false);

  EXPECT_EQ(namesOf(categories().categories()), QStringList({"Pains", "Tartes", "Boissons"}));
  // Without a parent the sort runs across all categories: Jus has 0, then Blanc and Complet tie at
  // 2 and follow their names.
  EXPECT_EQ(namesOf(categories().subcategories()), QStringList({"Jus", "Blanc", "Complet"}));
  EXPECT_EQ(namesOf(categories().subcategories(QStringLiteral("a"))), QStringList({"Blanc", "Complet"}));
  EXPECT_TRUE(categories().subcategories(QStringLiteral("zz")).empty());
}

TEST_P(ShopCategoryStoreTest, TheTillsBarOffersOnlyCategoriesOfActiveTopLevelProducts) {
  addCategory(QStringLiteral("a"), QStringLiteral("Pains"), 2);
  addCategory(QStringLiteral("b"), QStringLiteral("Tartes"), 1);
  // The three categories that must stay out have sort order 0, so any of them listed by mistake
  // would come first.
  addCategory(QStringLiteral("c"), QStringLiteral("Variantes seules"), 0);
  addCategory(QStringLiteral("d"), QStringLiteral("Inactifs seuls"), 0);
  addCategory(QStringLiteral("e"), QStringLiteral("Vide"), 0);
  addClassified(QStringLiteral("baguette"), QStringLiteral("a"));
  addClassified(QStringLiteral("flan"), QStringLiteral("b"));
  addClassified(QStringLiteral("parent"), std::nullopt);
  // The variant is active, but its parent has no category: a variant alone does not bring its
  // category to the bar.
  addClassified(QStringLiteral("variante"), QStringLiteral("c"), true, QStringLiteral("parent"));
  addClassified(QStringLiteral("retire"), QStringLiteral("d"), false);
  // Points to a category without a row; it must add no entry to the bar.
  addClassified(QStringLiteral("orphelin"), QStringLiteral("gone"));

  EXPECT_EQ(namesOf(categories().usedCategories()), QStringList({"Tartes", "Pains"}));
}

TEST_P(ShopCategoryStoreTest, NewRowsAreTrimmedAndAssignmentReachesEveryVariant) {
  const QString category = categories().createCategory(QStringLiteral("  Salés "));
  // The id returned for the new category serves as the parent here, so both rows exist before
  // anything is assigned.
  const QString subcategory = categories().createSubcategory(QStringLiteral(" Quiches  "), category);
  const auto stored = categories().subcategories(category);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored.front().id, subcategory);
  EXPECT_EQ(stored.front().name, QStringLiteral("Quiches"));
  EXPECT_TRUE(stored.front().pendingSync);
  EXPECT_EQ(stored.front().sortOrder, 0);
  EXPECT_EQ(categories().categories().front().name, QStringLiteral("Salés"));
  // Text that is no UUID parses to a null one, whose version is not Random, so this also checks
  // the format.
  EXPECT_EQ(QUuid::fromString(category).version(), QUuid::Random);

  addClassified(QStringLiteral("quiche"), std::nullopt);
  addClassified(QStringLiteral("quiche-xl"), std::nullopt, true, QStringLiteral("quiche"));
  addClassified(QStringLiteral("autre"), QStringLiteral("x"));
  // Names the parent alone; the variant has to be reached through its parent link.
  categories().assign(QStringLiteral("quiche"), category, subcategory);
  for (const char* id : {"quiche", "quiche-xl"}) {
    EXPECT_EQ(service().getProduct(id)->category, category);
    EXPECT_EQ(subcategoryOf(id), subcategory);
  }
  // Empty values clear both fields, again on the parent and its variant.
  categories().assign(QStringLiteral("quiche"), std::nullopt, std::nullopt);
  for (const char* id : {"quiche", "quiche-xl"}) {
    EXPECT_EQ(service().getProduct(id)->category, std::nullopt);
    EXPECT_EQ(subcategoryOf(id), std::nullopt);
  }
  // An unrelated product keeps its category through both assignments.
  EXPECT_EQ(service().getProduct(QStringLiteral("autre"))->category, QStringLiteral("x"));
}

ZIVORA_ON_BOTH_ENGINES(ShopCategoryStoreTest);

}  // namespace
}  // namespace zivora
