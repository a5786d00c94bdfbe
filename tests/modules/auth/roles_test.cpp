// Roles and permissions: what the catalogue holds, the built-in roles, saving and deleting roles, and the rights of a
// role, with an unknown role granting nothing.
#include <gtest/gtest.h>

#include <QSet>

#include "core/database/row_operations.h"
#include "core/security/permission_catalogue.h"
#include "core/utils/state_error.h"
#include "modules/auth/repositories/role_cache.h"
#include "modules/auth/repositories/role_repository.h"
#include "support/auth_till.h"

namespace zivora::app {
namespace {

TEST(PermissionCatalogueTest, EveryKeyIsLabelledOnceInOneGroup) {
  QStringList grouped;
  QSet<QString> titles;
  for (const PermissionGroup& group : PermissionCatalogue::groups()) {
    EXPECT_FALSE(group.title.isEmpty());
    EXPECT_FALSE(titles.contains(group.title)) << group.title.toStdString();
    titles.insert(group.title);
    EXPECT_FALSE(group.permissions.empty()) << group.title.toStdString();
    for (const Permission& permission : group.permissions) {
      EXPECT_FALSE(permission.label.isEmpty()) << permission.key.toStdString();
      grouped << permission.key;
    }
  }
  const QStringList keys = PermissionCatalogue::allKeys();
  EXPECT_EQ(keys, grouped);
  EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
  for (const QString& key : PermissionCatalogue::cashierDefaults()) EXPECT_TRUE(keys.contains(key)) << key.toStdString();
}

AppRole storedRole(const QString& id, const QString& permissions) {
  return AppRole{.id = id, .name = QStringLiteral("Rôle"), .permissions = permissions, .isSystem = false};
}

TEST(RolePermissionsTest, OnlyTheTextsOfAStoredListGrantAnything) {
  const std::pair<const char*, QStringList> cases[] = {
      {"[]", {}},
      {R"(["pos", 3, "stock", null, {"a": 1}, "pos"])", {QStringLiteral("pos"), QStringLiteral("stock")}},
      {R"({"pos": true})", {}},
      {"pos", {}},
      {"", {}},
      {R"("pos")", {}},
  };
  for (const auto& [stored, granted] : cases) {
    EXPECT_EQ(RoleRepository::permissionsOf(storedRole(QStringLiteral("custom"), QString::fromUtf8(stored))), granted)
        << stored;
  }
  EXPECT_EQ(RoleRepository::permissionsOf(storedRole(QStringLiteral("super_admin"), QStringLiteral("[]"))),
            PermissionCatalogue::allKeys());
}

class RoleRepositoryTest : public test::AuthTill {
 protected:
  std::vector<AppRole> stored() const { return sql::select(*database->db(), database->db()->appRoles()); }

  std::optional<AppRole> role(const QString& id) const {
    return rows::byId(*database->db(), &AppDatabase::appRoles, id);
  }

  RoleRepository roles() const { return RoleRepository(*database); }
};

TEST_P(RoleRepositoryTest, TheFirstReadCreatesTheTwoBuiltInRolesOnce) {
  EXPECT_TRUE(stored().empty());
  int cached = 0;
  const QObject counting;
  QObject::connect(&RoleRepository::cache(), &RoleCache::changed, &counting, [&] { ++cached; });
  const std::vector<AppRole> first = roles().all();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(roles().all().size(), 2u);
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(cached, 2);
  EXPECT_EQ(RoleRepository::cache().roles().size(), 2u);

  const AppRole admin = *role(QStringLiteral("super_admin"));
  EXPECT_EQ(admin.name, QStringLiteral("Administrateur"));
  EXPECT_TRUE(admin.isSystem);
  EXPECT_TRUE(admin.createdAt.has_value());
  EXPECT_EQ(RoleRepository::permissionsOf(storedRole(QStringLiteral("x"), admin.permissions)),
            PermissionCatalogue::allKeys());
  const AppRole cashier = *role(QStringLiteral("cashier"));
  EXPECT_EQ(cashier.name, QStringLiteral("Caissier"));
  EXPECT_TRUE(cashier.isSystem);
  EXPECT_EQ(cashier.permissions, QStringLiteral(R"(["pos","cash_register","sales_history","returns","menu_orders",)"
                                                R"("event_orders","rentals","tables","bippers","products","stock",)"
                                                R"("customers","customer_debts","dashboard","zivora"])"));
}

TEST_P(RoleRepositoryTest, BuiltInRolesComeFirstThenRolesByName) {
  const QString zed = roles().save(std::nullopt, QStringLiteral("Zed"), {});
  const QString bar = roles().save(std::nullopt, QStringLiteral("Bar"), {});
  QStringList names;
  for (const AppRole& listed : roles().all()) names.append(listed.name);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Administrateur"), QStringLiteral("Caissier"), QStringLiteral("Bar"),
                                QStringLiteral("Zed")}));
  EXPECT_NE(zed, bar);
}

TEST_P(RoleRepositoryTest, ARemovedBuiltInRoleComesBackWithItsInitialRights) {
  roles().save(QStringLiteral("cashier"), QStringLiteral("Caissier"), {QStringLiteral("pos")});
  rows::remove(*database->db(), &AppDatabase::appRoles, QStringLiteral("cashier"));
  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("cashier")), PermissionCatalogue::cashierDefaults());
  rows::remove(*database->db(), &AppDatabase::appRoles, QStringLiteral("super_admin"));
  roles().all();
  EXPECT_TRUE(role(QStringLiteral("super_admin")).has_value());
}

TEST_P(RoleRepositoryTest, RightsOfTheBuiltInRolesOfACustomRoleAndOfAnUnknownRole) {
  roles().save(QStringLiteral("super_admin"), QStringLiteral("Administrateur"), {QStringLiteral("pos")});
  const QString seller =
      roles().save(std::nullopt, QStringLiteral("Vendeur"), {QStringLiteral("pos"), QStringLiteral("pos.refund")});
  const QString removed = roles().save(std::nullopt, QStringLiteral("Ancien"), {QStringLiteral("stock")});
  ASSERT_TRUE(roles().deleteRole(removed));

  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("super_admin")), PermissionCatalogue::allKeys());
  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("cashier")), PermissionCatalogue::cashierDefaults());
  EXPECT_EQ(roles().permissionsForRole(seller), (QStringList{QStringLiteral("pos"), QStringLiteral("pos.refund")}));
  // Not the cashier's rights: a role that exists nowhere grants nothing.
  EXPECT_EQ(roles().permissionsForRole(removed), std::nullopt);
  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("nowhere")), std::nullopt);
}

TEST_P(RoleRepositoryTest, SavingSortsTheKeysTrimsTheNameAndKeepsBuiltInsSystem) {
  const QString id = roles().save(std::nullopt, QStringLiteral("  Serveur "),
                                  {QStringLiteral("returns"), QStringLiteral("pos"), QStringLiteral("cash_register")});
  const AppRole saved = *role(id);
  EXPECT_EQ(saved.permissions, QStringLiteral(R"(["cash_register","pos","returns"])"));
  EXPECT_EQ(saved.name, QStringLiteral("Serveur"));
  EXPECT_FALSE(saved.isSystem);
  EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
  EXPECT_NE(roles().save(std::nullopt, QStringLiteral("Serveur"), {}), id);

  EXPECT_EQ(roles().save(id, QStringLiteral("Serveuse"), {}), id);
  EXPECT_EQ(role(id)->name, QStringLiteral("Serveuse"));
  EXPECT_EQ(role(id)->permissions, QStringLiteral("[]"));
  roles().save(QStringLiteral("cashier"), QStringLiteral("Caisse"), {QStringLiteral("pos")});
  EXPECT_TRUE(role(QStringLiteral("cashier"))->isSystem);
}

TEST_P(RoleRepositoryTest, DeletesOnlyRolesThatNoAccountHolds) {
  roles().all();
  const QString held = roles().save(std::nullopt, QStringLiteral("Tenu"), {});
  const QString free = roles().save(std::nullopt, QStringLiteral("Libre"), {});
  addUserWithHash(QStringLiteral("0007"), QStringLiteral("x"), held, false);
  const std::pair<QString, bool> cases[] = {
      {QStringLiteral("super_admin"), false}, {QStringLiteral("cashier"), false}, {held, false}, {free, true}};
  for (const auto& [id, deleted] : cases) EXPECT_EQ(roles().deleteRole(id), deleted) << id.toStdString();
  EXPECT_TRUE(role(held).has_value());
  EXPECT_FALSE(role(free).has_value());
  EXPECT_TRUE(role(QStringLiteral("cashier")).has_value());
}

ZIVORA_ON_BOTH_ENGINES(RoleRepositoryTest);

class RoleRepositoryWithoutDatabaseTest : public test::AppTest {};

TEST_F(RoleRepositoryWithoutDatabaseTest, EveryCallNeedsAnOpenDatabase) {
  DatabaseService closed(registerStore());
  const RoleRepository roles(closed);
  const auto expectClosed = [](const std::function<void()>& call) {
    try {
      call();
      ADD_FAILURE() << "no failure";
    } catch (const StateError& error) {
      EXPECT_STREQ(error.what(), "Database not initialized");
    }
  };
  expectClosed([&] { roles.all(); });
  expectClosed([&] { roles.permissionsForRole(QStringLiteral("cashier")); });
  expectClosed([&] { roles.save(std::nullopt, QStringLiteral("Rôle"), {}); });
  expectClosed([&] { roles.deleteRole(QStringLiteral("custom")); });
}

}  // namespace
}  // namespace zivora::app
