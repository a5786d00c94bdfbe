// Roles and permissions: what the catalogue holds, the built-in roles, saving and deleting roles, and the rights of a
// role, with an unknown role granting nothing; who may change roles (the right "users" and every key of the role),
// checked against the database as it is written, and two tills changing one role; on both engines.
#include <gtest/gtest.h>

#include <QSet>

#include "core/database/row_operations.h"
#include "core/security/employee_refused.h"
#include "core/security/permission_catalogue.h"
#include "core/utils/state_error.h"
#include "modules/auth/controllers/auth_controller.h"
#include "modules/auth/repositories/role_cache.h"
#include "modules/auth/repositories/role_repository.h"
#include "modules/settings/controllers/roles_controller.h"
#include "modules/settings/repositories/employee_repository.h"
#include "modules/settings/views/role_editor_dialog.h"
#include "support/auth_till.h"
#include "support/refusal_outcome.h"
#include "support/widget_helpers.h"
#include "widgets/stale_notice.h"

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
  // The two lists are compared in order, so allKeys() has to follow the groups one after another.
  // A key listed twice would stand twice on both sides and still pass, which is why the next check
  // compares the size of a set with that of the list.
  const QStringList keys = PermissionCatalogue::allKeys();
  EXPECT_EQ(keys, grouped);
  EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()).size(), keys.size());
  for (const QString& key : PermissionCatalogue::cashierDefaults()) EXPECT_TRUE(keys.contains(key)) << key.toStdString();
}

// Built in memory, without a database, so that the permissions text can be anything, also a text
// that save() would never write.
AppRole storedRole(const QString& id, const QString& permissions) {
  return AppRole{.id = id, .name = QStringLiteral("Rôle"), .permissions = permissions, .isSystem = false};
}

TEST(RolePermissionsTest, OnlyTheTextsOfAStoredListGrantAnything) {
  // In the second case the number, the null and the object are skipped and the repeated "pos" is
  // dropped, which leaves pos and stock in the order they were stored. Whatever is not a JSON
  // array gives an empty list instead of an error: an object, a bare word, an empty text, a single
  // JSON string.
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
  // For the id super_admin the stored text does not count: even an empty array gives every key of
  // the catalogue.
  EXPECT_EQ(RoleRepository::permissionsOf(storedRole(QStringLiteral("super_admin"), QStringLiteral("[]"))),
            PermissionCatalogue::allKeys());
}

// Each test runs once per engine. The tests act through the repository and check through stored()
// and role(), which read the table directly, so a check does not depend on the code it checks.
class RoleRepositoryTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    // This id is the acting account that save() and deleteRole() ask for. Its hash is just the
    // text "x", as nobody signs in with it; the tests that go through AuthController add an
    // account with a real password by addUser().
    admin = addUserWithHash(QStringLiteral("0001"), QStringLiteral("x"), QStringLiteral("super_admin"));
  }

  // Reads past RoleRepository on purpose: its first read creates the built-in roles, and a test
  // could then not see the table as it was before.
  std::vector<AppRole> stored() const { return sql::select(*database->db(), database->db()->appRoles()); }

  std::optional<AppRole> role(const QString& id) const {
    return rows::byId(*database->db(), &AppDatabase::appRoles, id);
  }

  RoleRepository roles() const { return RoleRepository(*database); }

  // Saved by the administrator: a new role, or the role of that id as it is stored now.
  QString save(const std::optional<QString>& id, const QString& name, const QSet<QString>& keys) const {
    std::optional<AppRole> edited;
    if (id) {
      // The built-in roles have no row until the roles are first read, so a test may edit
      // "cashier" straight away only because of this call. Should the id still not be found, the
      // expectation fails but the save goes on with an empty role, which means a new one.
      roles().all();
      edited = role(*id);
      EXPECT_TRUE(edited.has_value()) << id->toStdString();
    }
    return roles().save(admin, edited, name, keys);
  }

  // Gives the reason of the EmployeeRefused that the change throws, or "allowed" when it goes
  // through.
  static QString outcomeOf(const std::function<void()>& change) { return test::outcomeOf<EmployeeRefused>(change); }

  QString admin;
};

TEST_P(RoleRepositoryTest, TheFirstReadCreatesTheTwoBuiltInRolesOnce) {
  EXPECT_TRUE(stored().empty());
  int cached = 0;
  // The cache is static and outlives the test, while the lambda holds a reference to the local
  // counter. As the context of the connection, this object ends it when the test returns; it is
  // declared after the counter and so destroyed before it.
  const QObject counting;
  QObject::connect(&RoleRepository::cache(), &RoleCache::changed, &counting, [&] { ++cached; });
  const std::vector<AppRole> first = roles().all();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(roles().all().size(), 2u);
  EXPECT_EQ(stored().size(), 2u);
  // Two reads, two signals, although the second read finds the same two roles.
  EXPECT_EQ(cached, 2);
  EXPECT_EQ(RoleRepository::cache().roles().size(), 2u);

  // From here on this local role hides the fixture's admin, which is the id of an account.
  const AppRole admin = *role(QStringLiteral("super_admin"));
  EXPECT_EQ(admin.name, QStringLiteral("Administrateur"));
  EXPECT_TRUE(admin.isSystem);
  EXPECT_TRUE(admin.createdAt.has_value());
  // The stored text is read under the id "x", since under super_admin every key would be granted
  // whatever the row holds. Only so does the check show that the row itself was written with the
  // whole catalogue.
  EXPECT_EQ(RoleRepository::permissionsOf(storedRole(QStringLiteral("x"), admin.permissions)),
            PermissionCatalogue::allKeys());
  const AppRole cashier = *role(QStringLiteral("cashier"));
  EXPECT_EQ(cashier.name, QStringLiteral("Caissier"));
  EXPECT_TRUE(cashier.isSystem);
  // The exact text, in the order of the initial list: pos stands before cash_register. A role
  // written by save() has its keys sorted instead, so the two orders differ.
  EXPECT_EQ(cashier.permissions, QStringLiteral(R"(["pos","cash_register","sales_history","returns","menu_orders",)"
                                                R"("event_orders","rentals","tables","bippers","products","stock",)"
                                                R"("customers","customer_debts","dashboard","zivora"])"));
}

TEST_P(RoleRepositoryTest, BuiltInRolesComeFirstThenRolesByName) {
  // Zed is saved before Bar, so that the order of insertion cannot pass for the order by name.
  const QString zed = save(std::nullopt, QStringLiteral("Zed"), {});
  const QString bar = save(std::nullopt, QStringLiteral("Bar"), {});
  QStringList names;
  for (const AppRole& listed : roles().all()) names.append(listed.name);
  EXPECT_EQ(names, (QStringList{QStringLiteral("Administrateur"), QStringLiteral("Caissier"), QStringLiteral("Bar"),
                                QStringLiteral("Zed")}));
  EXPECT_NE(zed, bar);
}

TEST_P(RoleRepositoryTest, ARemovedBuiltInRoleComesBackWithItsInitialRights) {
  // Saved with a single key first, so that the rights found after the removal can only be the
  // initial ones and not those last stored. The row is then removed directly from the table,
  // because deleteRole() refuses a built-in role.
  save(QStringLiteral("cashier"), QStringLiteral("Caissier"), {QStringLiteral("pos")});
  rows::remove(*database->db(), &AppDatabase::appRoles, QStringLiteral("cashier"));
  // No all() comes between the removal and this question: permissionsForRole() has to answer with
  // the initial rights by itself.
  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("cashier")), PermissionCatalogue::cashierDefaults());
  rows::remove(*database->db(), &AppDatabase::appRoles, QStringLiteral("super_admin"));
  roles().all();
  EXPECT_TRUE(role(QStringLiteral("super_admin")).has_value());
}

TEST_P(RoleRepositoryTest, RightsOfTheBuiltInRolesOfACustomRoleAndOfAnUnknownRole) {
  // The administrator's row now holds pos alone, and permissionsForRole() must still give every
  // key below.
  save(QStringLiteral("super_admin"), QStringLiteral("Administrateur"), {QStringLiteral("pos")});
  const QString seller =
      save(std::nullopt, QStringLiteral("Vendeur"), {QStringLiteral("pos"), QStringLiteral("pos.refund")});
  const QString removed = save(std::nullopt, QStringLiteral("Ancien"), {QStringLiteral("stock")});
  ASSERT_TRUE(roles().deleteRole(admin, removed));

  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("super_admin")), PermissionCatalogue::allKeys());
  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("cashier")), PermissionCatalogue::cashierDefaults());
  EXPECT_EQ(roles().permissionsForRole(seller), (QStringList{QStringLiteral("pos"), QStringLiteral("pos.refund")}));
  // Not the cashier's rights: a role that exists nowhere grants nothing.
  EXPECT_EQ(roles().permissionsForRole(removed), std::nullopt);
  // An absent value is not an empty list: a role saved without keys exists and has an empty list,
  // while an id without a role has no list at all.
  EXPECT_EQ(roles().permissionsForRole(QStringLiteral("nowhere")), std::nullopt);
}

TEST_P(RoleRepositoryTest, SavingSortsTheKeysTrimsTheNameAndKeepsBuiltInsSystem) {
  const QString id = save(std::nullopt, QStringLiteral("  Serveur "),
                                  {QStringLiteral("returns"), QStringLiteral("pos"), QStringLiteral("cash_register")});
  const AppRole saved = *role(id);
  // The keys come in as a set, which has no order of its own; sorting them makes the same rights
  // give the same text.
  EXPECT_EQ(saved.permissions, QStringLiteral(R"(["cash_register","pos","returns"])"));
  EXPECT_EQ(saved.name, QStringLiteral("Serveur"));
  EXPECT_FALSE(saved.isSystem);
  EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
  // Names are not unique: a second role called Serveur gets an id of its own.
  EXPECT_NE(save(std::nullopt, QStringLiteral("Serveur"), {}), id);

  // An edit keeps the id and replaces the whole set of keys. Without keys the column holds "[]",
  // not an empty text.
  EXPECT_EQ(save(id, QStringLiteral("Serveuse"), {}), id);
  EXPECT_EQ(role(id)->name, QStringLiteral("Serveuse"));
  EXPECT_EQ(role(id)->permissions, QStringLiteral("[]"));
  save(QStringLiteral("cashier"), QStringLiteral("Caisse"), {QStringLiteral("pos")});
  // save() takes no such flag, so it has to carry it over from the stored row; otherwise a renamed
  // cashier role would turn into an ordinary one that can be deleted.
  EXPECT_TRUE(role(QStringLiteral("cashier"))->isSystem);
}

TEST_P(RoleRepositoryTest, DeletesOnlyRolesThatNoAccountHolds) {
  roles().all();
  const QString held = save(std::nullopt, QStringLiteral("Tenu"), {});
  const QString free = save(std::nullopt, QStringLiteral("Libre"), {});
  // The account is created switched off, and it still counts as a holder: deleting its role would
  // leave it with a role that exists nowhere.
  addUserWithHash(QStringLiteral("0007"), QStringLiteral("x"), held, false);
  const std::pair<QString, bool> cases[] = {
      {QStringLiteral("super_admin"), false}, {QStringLiteral("cashier"), false}, {held, false}, {free, true}};
  // With an actor who has the right, a role that may not go is answered with false and nothing is
  // thrown. A lack of rights throws EmployeeRefused instead, as the test of the rights below
  // shows.
  for (const auto& [id, deleted] : cases) EXPECT_EQ(roles().deleteRole(admin, id), deleted) << id.toStdString();
  EXPECT_TRUE(role(held).has_value());
  EXPECT_FALSE(role(free).has_value());
  EXPECT_TRUE(role(QStringLiteral("cashier")).has_value());
}

TEST_P(RoleRepositoryTest, ChangesNeedTheRightUsersAsStoredNowAndEveryKeyOfTheRoleBeforeAndAfter) {
  roles().all();
  const QString clerkRole = save(std::nullopt, QStringLiteral("Secrétariat"), {QStringLiteral("users")});
  const QString clerk = addUserWithHash(QStringLiteral("0002"), QStringLiteral("x"), clerkRole);
  const QString cashier = addUserWithHash(QStringLiteral("0003"), QStringLiteral("x"), QStringLiteral("cashier"));
  const QString switchedOff = addUserWithHash(QStringLiteral("0004"), QStringLiteral("x"), clerkRole, false);
  const QString spare = save(std::nullopt, QStringLiteral("Libre"), {});
  // A manager who may not reset, demote or switch off a colleague of a stronger role may not change that role either.
  const QString managerRole =
      save(std::nullopt, QStringLiteral("Gérance"), {QStringLiteral("users"), QStringLiteral("pos")});
  const QString manager = addUserWithHash(QStringLiteral("0005"), QStringLiteral("x"), managerRole);
  const QSet<QString> strongerKeys{QStringLiteral("users"), QStringLiteral("pos"), QStringLiteral("settings"),
                                   QStringLiteral("staff")};
  const QString strongerRole = save(std::nullopt, QStringLiteral("Direction"), strongerKeys);
  addUserWithHash(QStringLiteral("0006"), QStringLiteral("x"), strongerRole);
  const QString unheldStronger = save(std::nullopt, QStringLiteral("Réglages"), {QStringLiteral("settings")});
  const QStringList every = PermissionCatalogue::allKeys();
  const QSet<QString> everyKey(every.cbegin(), every.cend());
  const QString allowed = QStringLiteral("allowed");
  // The closures run later, in the loop over the cases, so they copy the ids and names, some of
  // which are temporaries. The role is read only when the closure runs: the save then starts from
  // the row as it stands, and a refusal comes from the actor's rights and not from an outdated
  // copy.
  const auto edit = [&](const QString& actor, const QString& id, const QString& name, const QSet<QString>& keys) {
    return [=, this] { roles().save(actor, role(id), name, keys); };
  };
  const auto create = [&](const QString& actor, const QSet<QString>& keys) {
    return [=, this] { roles().save(actor, std::nullopt, QStringLiteral("Nouveau"), keys); };
  };
  // The inner expectation is reached only when nothing is thrown; a refusal leaves the closure
  // before it and is compared by the loop.
  const auto remove = [&](const QString& actor, const QString& id) {
    return [=, this] { EXPECT_TRUE(roles().deleteRole(actor, id)); };
  };
  const QStringList cashierKeys = PermissionCatalogue::cashierDefaults();
  QSet<QString> cashierWithoutStock(cashierKeys.cbegin(), cashierKeys.cend());
  cashierWithoutStock.remove(QStringLiteral("stock"));
  // The cases run in order on one database, and the order matters. The cashier role gets every
  // key, "users" among them, only after the cases in which a cashier is refused, and the spare
  // role is deleted last because earlier cases try to delete it. The stored keys are weighed
  // before the new ones: giving every key to the clerk's own role, which holds only users, is
  // keyNotHeld, but giving them to the cashier role, which already holds pos, is roleOutranked.
  const struct {
    const char* what;
    std::function<void()> change;
    QString expected;
  } cases[] = {
      {"a holder of only users gives her own role every key", edit(clerk, clerkRole, "Secrétariat", everyKey),
       EmployeeRefused::keyNotHeld},
      {"she gives the cashier role, whose keys she lacks, every key", edit(clerk, "cashier", "Caissier", everyKey),
       EmployeeRefused::roleOutranked},
      {"she makes a role with a key she lacks", create(clerk, {QStringLiteral("users"), QStringLiteral("pos")}),
       EmployeeRefused::keyNotHeld},
      {"she makes a role with her own key", create(clerk, {QStringLiteral("users")}), allowed},
      {"she takes a key from the cashier role, whose keys she lacks",
       edit(clerk, "cashier", "Caissier", cashierWithoutStock), EmployeeRefused::roleOutranked},
      {"a holder of users and pos strips a stronger colleague's role down to pos",
       edit(manager, strongerRole, "Direction", {QStringLiteral("pos")}), EmployeeRefused::roleOutranked},
      {"she renames the stronger role", edit(manager, strongerRole, "Chefs", strongerKeys),
       EmployeeRefused::roleOutranked},
      {"she deletes a role with a key she lacks", remove(manager, unheldStronger), EmployeeRefused::roleOutranked},
      {"she makes her own role hold one key less", edit(manager, managerRole, "Gérance", {QStringLiteral("users")}),
       allowed},
      {"the administrator strips the stronger role", edit(admin, strongerRole, "Direction", {QStringLiteral("pos")}),
       allowed},
      {"she renames her role", edit(clerk, clerkRole, "Accueil", {QStringLiteral("users")}), allowed},
      {"she renames the administrator's role", edit(clerk, "super_admin", "Chef", everyKey),
       EmployeeRefused::superAdminOnly},
      {"a cashier makes a role", create(cashier, {}), EmployeeRefused::notAllowed},
      {"a cashier deletes a role", remove(cashier, spare), EmployeeRefused::notAllowed},
      {"a switched-off account makes a role", create(switchedOff, {QStringLiteral("users")}),
       EmployeeRefused::notAllowed},
      {"a switched-off account deletes a role", remove(switchedOff, spare), EmployeeRefused::notAllowed},
      {"an unknown account makes a role", create(QStringLiteral("nobody"), {}), EmployeeRefused::notAllowed},
      {"the administrator gives the cashier role every key", edit(admin, "cashier", "Caissier", everyKey), allowed},
      {"the holder of users deletes a role", remove(clerk, spare), allowed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, since the allowed ones change the table. The whole table is
    // compared, so a partial write or an extra role would show as well.
    const std::vector<AppRole> before = stored();
    EXPECT_EQ(outcomeOf(c.change), c.expected);
    if (c.expected != allowed) {
      EXPECT_EQ(stored(), before) << "a refused change writes nothing";
    }
  }
  // The sum of the allowed cases: the clerk's role has its new name but still one key, the cashier
  // role has the whole catalogue, and the stronger role is down to pos by the administrator's
  // hand.
  EXPECT_EQ(RoleRepository::permissionsOf(*role(clerkRole)), QStringList{QStringLiteral("users")});
  EXPECT_EQ(role(clerkRole)->name, QStringLiteral("Accueil"));
  EXPECT_EQ(RoleRepository::permissionsOf(*role(QStringLiteral("cashier"))).size(), every.size());
  EXPECT_EQ(RoleRepository::permissionsOf(*role(strongerRole)), QStringList{QStringLiteral("pos")});
  EXPECT_FALSE(role(spare).has_value());
}

TEST_P(RoleRepositoryTest, ARoleChangedOrDeletedOnAnotherTillIsNotWrittenOver) {
  // A second service on the same store reaches the same database, which is what makes it another
  // till.
  DatabaseService secondTill(*store);
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  const RoleRepository tillB(secondTill);
  const QString id = save(std::nullopt, QStringLiteral("Serveur"), {QStringLiteral("pos")});
  // Till A opens the editor on the role; till B saves it first.
  const AppRole openedOnA = *role(id);
  const AppRole openedOnB = *rows::byId(*secondTill.db(), &AppDatabase::appRoles, id);
  tillB.save(admin, openedOnB, QStringLiteral("Serveur"), {QStringLiteral("pos"), QStringLiteral("tables")});
  const AppRole afterB = *role(id);
  EXPECT_EQ(outcomeOf([&] { roles().save(admin, openedOnA, QStringLiteral("Serveur"), {}); }),
            EmployeeRefused::roleChanged);
  EXPECT_EQ(role(id), afterB);

  // Read again, the role saves; once till B deleted it, a stale editor does not bring it back.
  roles().save(admin, afterB, QStringLiteral("Serveuse"), {QStringLiteral("pos")});
  // Read after the last write, so that the copy differs from the row in nothing. What refuses the
  // next save is then the missing row alone, and the reason has to be roleGone and not
  // roleChanged.
  const AppRole reread = *role(id);
  ASSERT_TRUE(tillB.deleteRole(admin, id));
  EXPECT_EQ(outcomeOf([&] { roles().save(admin, reread, QStringLiteral("Serveuse"), {}); }), EmployeeRefused::roleGone);
  EXPECT_FALSE(role(id).has_value());
}

// The editor was open on a role while another till saved it: the save writes nothing, the editor stays open with the
// rights ticked here beside what the other till changed, and the next save replaces the role as it now is; once the
// other till deleted the role, the editor says so and saves nothing.
TEST_P(RoleRepositoryTest, AnEditorLeftOpenWhileAnotherTillSavedTheRoleKeepsItsChoicesAndSavesOverIt) {
  const QString id = save(std::nullopt, QStringLiteral("Serveur"), {QStringLiteral("pos")});
  addUser(QStringLiteral("2001"), QStringLiteral("secret"), QStringLiteral("super_admin"));
  AuthController auth(*api, *database, *store);
  std::optional<bool> signedIn;
  auth.login(QStringLiteral("2001"), QStringLiteral("secret"), &auth, [&](bool in) { signedIn = in; });
  ASSERT_TRUE(waitUntil([&] { return signedIn.value_or(false); }));
  RolesController controller(*database, auth);
  // The editor's buttons are found by their label, which is taken from the catalogue so that the
  // test does not repeat its wording. An unknown key gives an empty text.
  const auto labelOf = [](const char* key) {
    for (const PermissionGroup& group : PermissionCatalogue::groups()) {
      for (const Permission& permission : group.permissions) {
        if (permission.key == QLatin1String(key)) return permission.label;
      }
    }
    return QString();
  };
  RoleEditorDialog editor(controller, *role(id));
  test::showActive(editor);
  // Ticked before the other till saves: the editor now holds pos and tables, while the other till
  // will store pos and stock under a new name.
  test::tap(test::button(editor, labelOf("tables")));

  DatabaseService secondTill(*store);
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  RoleRepository(secondTill).save(admin, *role(id), QStringLiteral("Serveur en salle"),
                                  {QStringLiteral("pos"), QStringLiteral("stock")});
  // Taken after the other till's save, so that it shows whether the refused save below wrote
  // anything.
  const std::vector<AppRole> afterOtherTill = stored();

  const auto* notice = editor.findChild<StaleNotice*>();
  // The notice is there from the start and hidden, so the test waits for it to become visible, not
  // for it to exist.
  ASSERT_NE(notice, nullptr);
  test::tap(test::button(editor, "Enregistrer"));
  ASSERT_TRUE(waitUntil([&] { return notice->isVisible(); }));
  EXPECT_EQ(stored(), afterOtherTill);
  EXPECT_TRUE(editor.isVisible());
  EXPECT_TRUE(test::banners().contains(QStringLiteral("Rôles: ") + EmployeeRefused::roleChanged));
  EXPECT_TRUE(notice->text().contains(QStringLiteral("Nom du rôle : Serveur → Serveur en salle")))
      << notice->text().toStdString();
  EXPECT_TRUE(notice->text().contains(labelOf("stock") + QStringLiteral(" : non accordé → accordé")));
  EXPECT_EQ(test::field(editor, "Nom du rôle")->text(), "Serveur en salle") << "left alone, it follows the other till";
  // Only what was changed here is kept against the other till. From pos, this editor added tables
  // and the other till added stock, which makes pos, stock and tables; the name, not touched here,
  // takes the other till's value.
  EXPECT_EQ(editor.granted(), (QSet<QString>{"pos", "stock", "tables"})) << "the right ticked here stays";

  // A tap on a disabled button does nothing, so the second save has to wait until the button can
  // be pressed again.
  ASSERT_TRUE(waitUntil([&] { return test::button(editor, "Enregistrer")->isEnabled(); }));
  test::tap(test::button(editor, "Enregistrer"));
  ASSERT_TRUE(waitUntil([&] { return !editor.isVisible(); }));
  EXPECT_EQ(role(id)->name, "Serveur en salle");
  const QStringList granted = RoleRepository::permissionsOf(*role(id));
  EXPECT_EQ(QSet<QString>(granted.cbegin(), granted.cend()), (QSet<QString>{"pos", "stock", "tables"}));

  // Opened while the role still exists; the deletion comes after, so the editor learns of it only
  // from its own save.
  RoleEditorDialog stale(controller, *role(id));
  test::showActive(stale);
  ASSERT_TRUE(RoleRepository(secondTill).deleteRole(admin, id));
  test::tap(test::button(stale, "Enregistrer"));
  ASSERT_TRUE(waitUntil([&] { return stale.findChild<StaleNotice*>()->isVisible(); }));
  EXPECT_TRUE(stale.findChild<StaleNotice*>()->text().startsWith(EmployeeRefused::roleGone));
  // Unlike after a change, there is no row left to save over, so the button stays disabled.
  EXPECT_FALSE(test::button(stale, "Enregistrer")->isEnabled());
  EXPECT_FALSE(role(id).has_value()) << "a stale editor does not bring it back";
}

TEST_P(RoleRepositoryTest, AnAccountSwitchedOffAtAnotherTillChangesNoRoleWhileStillSignedIn) {
  roles().all();
  // The role holds pos, the key of the new role saved below, and the spare role has no keys and no
  // holder. Neither change could be refused on those grounds, which leaves the state of the
  // account as the only one.
  const QString managerRole = save(std::nullopt, QStringLiteral("Responsable"),
                                   {QStringLiteral("users"), QStringLiteral("pos"), QStringLiteral("stock")});
  const QString spare = save(std::nullopt, QStringLiteral("Libre"), {});
  addUser(QStringLiteral("2001"), QStringLiteral("secret"), managerRole);
  AuthController auth(*api, *database, *store);
  std::optional<bool> signedIn;
  auth.login(QStringLiteral("2001"), QStringLiteral("secret"), &auth, [&](bool in) { signedIn = in; });
  ASSERT_TRUE(waitUntil([&] { return signedIn.has_value(); }));
  ASSERT_TRUE(*signedIn);
  RolesController controller(*database, auth);
  QWidget window;  // where the banners show
  test::showActive(window);

  // Still holding "users" in this till's memory, the account is switched off on another till.
  DatabaseService secondTill(*store);
  ASSERT_EQ(secondTill.initDb(), std::nullopt);
  EmployeeRepository(secondTill).setActive(admin, auth.currentUserId(), false);
  // The test rests on this: the signed-in till still grants the right from memory, so the refusals
  // below must come from the account as the database holds it.
  ASSERT_TRUE(auth.can(QStringLiteral("users")));

  const std::vector<AppRole> before = stored();
  const QString refused = QStringLiteral("Rôles: ") + EmployeeRefused::notAllowed;
  std::optional<bool> saved;
  controller.save(std::nullopt, QStringLiteral("Nouveau"), {QStringLiteral("pos")}, [&](bool done) { saved = done; });
  ASSERT_TRUE(waitUntil([&] { return saved.has_value(); }));
  EXPECT_FALSE(*saved);
  EXPECT_TRUE(test::banners().contains(refused));
  // remove() is given no callback to wait for, hence the settle() before the checks.
  controller.remove(spare);
  settle();
  EXPECT_TRUE(test::banners().contains(refused));
  EXPECT_EQ(stored(), before);
}

ZIVORA_ON_BOTH_ENGINES(RoleRepositoryTest);

class RoleRepositoryWithoutDatabaseTest : public test::AppTest {};

TEST_F(RoleRepositoryWithoutDatabaseTest, EveryCallNeedsAnOpenDatabase) {
  // The service is built but initDb() is not called, so it has no open database.
  DatabaseService closed(registerStore());
  const RoleRepository roles(closed);
  // Catches StateError alone: another type of exception passes through and fails the test too.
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
  expectClosed([&] { roles.save(QStringLiteral("admin"), std::nullopt, QStringLiteral("Rôle"), {}); });
  // Neither the account nor the role exists, and the call still has to fail on the closed database
  // and not return false.
  expectClosed([&] { roles.deleteRole(QStringLiteral("admin"), QStringLiteral("custom")); });
}

}  // namespace
}  // namespace zivora::app
