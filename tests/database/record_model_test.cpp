// The record model without a database: column maps, validation, text forms, JSON, equality.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/database/app_database.h"
#include "core/database/sqlite_executor.h"
#include "probe_table.h"

namespace zivora {
namespace {

// The text carries no offset, so Qt reads it as local time. Text forms built from it show the same
// clock time on a machine in any zone.
QDateTime localTime(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs); }

// Each call builds a new row, so two calls give separate objects with equal fields, which the
// equality test relies on. The creator is left null so that the text and JSON forms have a null to
// show.
User sampleUser() {
  return User{.id = QStringLiteral("u1"),
              .loginCode = QStringLiteral("0001"),
              .name = QStringLiteral("Amina"),
              .passwordHash = QStringLiteral("pbkdf2$120000$c2FsdA==$a2V5"),
              .role = QStringLiteral("super_admin"),
              .mustChangePassword = false,
              .isActive = true,
              .createdBy = std::nullopt,
              .createdAt = localTime("2024-03-05T14:07:09.000")};
}

TEST(RecordModel, UsersValidationListsRequiredColumnsInOrderOnInsertOnly) {
  // Validation reads only the column definitions, so the tables are never created in this
  // in-memory database.
  const AppDatabase db(std::make_shared<SqliteExecutor>(QStringLiteral(":memory:")));
  // The second argument says whether the record is meant for an insert. An empty companion has
  // every slot absent, which makes each required column report itself.
  const VerificationResult onInsert = db.users().validateIntegrity(UsersCompanion{}, true);
  QStringList fields;
  for (const auto& failure : onInsert) {
    fields << failure.fieldName;
    EXPECT_EQ(failure.message, QStringLiteral("This value was required, but isn't present"));
  }
  // The names are the C++ field names, not the SQL ones, in column order. The nullable createdBy
  // is the one column of the table that is not listed.
  EXPECT_EQ(fields.join(u','), QStringLiteral("id,loginCode,name,passwordHash,role,mustChangePassword,isActive,createdAt"));
  // Outside an insert an absent slot means the column is left as it is, so even an empty companion
  // passes.
  EXPECT_TRUE(db.users().validateIntegrity(UsersCompanion{}, false).empty());

  // An app role needs only id and name: the other columns are nullable or have defaults.
  EXPECT_TRUE(db.appRoles().validateIntegrity(AppRolesCompanion{.id = "r", .name = "Role"}, true).empty());
}

TEST(RecordModel, InvalidDataErrorQuotesTheRedactedRecordAndEachFailure) {
  // The hash is set here on purpose: the expected text must show it as redacted while the other
  // unset slots read as absent.
  const UsersCompanion record{.id = "u1", .passwordHash = "secret-hash"};
  // The error gets the record already turned into text, so the redaction has to happen in the
  // record's own toString.
  const InvalidDataError error(record.toString(), {{"loginCode", kRequiredMessage}, {"name", kRequiredMessage}});
  EXPECT_EQ(error.message(),
            QStringLiteral("Sorry, UsersCompanion(id: Value(u1), loginCode: Value.absent(), name: Value.absent(), "
                           "passwordHash: <redacted>, role: Value.absent(), mustChangePassword: Value.absent(), "
                           "isActive: Value.absent(), createdBy: Value.absent(), createdAt: Value.absent(), "
                           "rowid: Value.absent()) cannot be used for that because: \n"
                           "• loginCode: This value was required, but isn't present\n"
                           "• name: This value was required, but isn't present\n"));
}

// A slot is in one of three states: absent, set to a value, or set to null. Only absent slots are
// left out of the map.
TEST(RecordModel, ColumnMapHoldsSetSlotsInColumnOrderWithTypedNulls) {
  // Setting the date to nullopt fills its slot with null, while label and count are never
  // mentioned and stay absent. The map therefore has three entries: id, amount and at.
  const probe::ProbesCompanion record{.id = "p", .amount = 2.5, .at = std::nullopt, .rowid = 7};
  const ColumnMap map = record.columnMap();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map.entries()[0].name(), QStringLiteral("id"));
  EXPECT_EQ(map.entries()[1].name(), QStringLiteral("amount"));
  EXPECT_EQ(map.entries()[2].name(), QStringLiteral("at"));
  EXPECT_TRUE(map.entries()[2].value.isNull());
  // The null still knows its column's kind, so it remains a date null and not an untyped one.
  EXPECT_EQ(map.entries()[2].value.kind(), ColumnKind::DateTime);
  // The rowid was set to 7 but is no column of the table, so it shows in the text form and never
  // in the map.
  EXPECT_FALSE(map.contains("rowid"));
  EXPECT_TRUE(probe::ProbesCompanion{}.columnMap().isEmpty());
}

// The column list decides what the insert constructor does with each slot: a REQ column must be
// given, an OPT one may be, and a FIX one gets its fixed value without being asked for.
TEST(RecordModel, InsertConstructorSetsRequiredFixedAndGivenSlotsOnly) {
  const auto record = probe::ProbesCompanion::insert({.id = "p1", .count = 9});
  // The flag is false because the list fixes it so, although the column's own default is true. The
  // label has a default too, but it stays absent so that the database can apply it.
  EXPECT_EQ(record.toString(),
            QStringLiteral("ProbesCompanion(id: Value(p1), label: Value.absent(), count: Value(9), amount: Value.absent(), "
                           "flag: Value(false), at: Value.absent(), note: Value.absent(), ratio: Value.absent(), "
                           "rowid: Value.absent())"));
  // Slots named here replace the old ones and the rest carry over: id, count and flag from before
  // plus label and ratio make five. The ratio counts because null is a set value.
  const auto changed = record.copyWith({.label = "x", .ratio = std::nullopt});
  EXPECT_EQ(changed.columnMap().size(), 5u);
  EXPECT_EQ(changed.count.value(), 9);
  // The outer value is present and holds an empty optional, which is how a slot set to null looks.
  EXPECT_FALSE(changed.ratio.value().has_value());
}

TEST(RecordModel, RowTextFormAndJson) {
  // The text form hides the password hash, but the JSON form carries it in full, so JSON of a user
  // must not be used where the redacted text is wanted.
  const User user = sampleUser();
  EXPECT_EQ(user.toString(),
            QStringLiteral("User(id: u1, loginCode: 0001, name: Amina, passwordHash: <redacted>, role: super_admin, "
                           "mustChangePassword: false, isActive: true, createdBy: null, createdAt: 2024-03-05 14:07:09.000)"));
  // Dates become milliseconds since the epoch. The number is computed from the row because a local
  // time is a different instant in each zone.
  EXPECT_EQ(user.toJson().toJson(),
            QByteArray(R"({"id":"u1","loginCode":"0001","name":"Amina","passwordHash":"pbkdf2$120000$c2FsdA==$a2V5",)"
                       R"("role":"super_admin","mustChangePassword":false,"isActive":true,"createdBy":null,"createdAt":)") +
                QByteArray::number(user.createdAt.toMSecsSinceEpoch()) + "}");

  // These dates are in UTC, so the expected numbers can be written out: 1000 ms prints as
  // 00:00:01.000Z, where the Z marks UTC and is missing from a local time. The whole salary 0
  // keeps its decimal and prints as 0.0.
  const StaffData staff{.id = "s", .name = "Karim", .phone = std::nullopt, .baseSalary = 0, .isActive = true,
                        .hireDate = QDateTime::fromMSecsSinceEpoch(1000, Qt::UTC),
                        .createdAt = QDateTime::fromMSecsSinceEpoch(1500, Qt::UTC)};
  EXPECT_EQ(staff.toString(),
            QStringLiteral("StaffData(id: s, name: Karim, phone: null, baseSalary: 0.0, isActive: true, "
                           "hireDate: 1970-01-01 00:00:01.000Z, createdAt: 1970-01-01 00:00:01.500Z)"));
  EXPECT_EQ(staff.toJson().toJson(),
            QByteArray(R"({"id":"s","name":"Karim","phone":null,"baseSalary":0.0,"isActive":true,"hireDate":1000,"createdAt":1500})"));

  // Whether a setting's value is hidden depends on its key, and the companion follows the same
  // rule as the row. The parentheses keep the commas inside the braces from splitting the macro's
  // arguments.
  EXPECT_EQ((Setting{.key = "low_stock_threshold", .value = "5"}).toString(),
            QStringLiteral("Setting(key: low_stock_threshold, value: 5)"));
  EXPECT_EQ((Setting{.key = "token", .value = "abc"}).toString(), QStringLiteral("Setting(key: token, value: <redacted>)"));
  EXPECT_EQ(SettingsCompanion::insert({.key = "token", .value = "abc"}).toString(),
            QStringLiteral("SettingsCompanion(key: Value(token), value: <redacted>, rowid: Value.absent())"));
}

TEST(RecordModel, RowEqualityFollowsFieldRules) {
  const User user = sampleUser();
  User utc = user;
  // Same instant, other time specification: the row must count as different, so a row read back in
  // UTC does not equal one built in local time.
  utc.createdAt = user.createdAt.toUTC();
  User later = user;
  later.createdAt = user.createdAt.addSecs(1);
  User otherCase = user;
  otherCase.name = QStringLiteral("amina");
  EXPECT_EQ(user, sampleUser());
  // Equal rows must hash alike, or a hashed container would miss them.
  EXPECT_EQ(user.hash(), sampleUser().hash());
  EXPECT_NE(user, utc) << "the same instant in UTC and local time";
  EXPECT_NE(user, later);
  EXPECT_NE(user, otherCase);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // This row is the base that the following ones each change in a single field, so a difference in
  // the result can come from that field only.
  const probe::Probe a{.id = "p", .label = "", .count = 0, .amount = 0.0, .flag = true, .at = {}, .note = {}, .ratio = 1};
  probe::Probe negativeZero = a;
  negativeZero.amount = -0.0;
  probe::Probe withNan = a;
  withNan.amount = nan;
  probe::Probe emptyRatio = a;
  emptyRatio.ratio = std::nullopt;
  EXPECT_EQ(a, negativeZero);
  // Zero and minus zero compare equal but differ in their bits, so a hash taken from the raw bits
  // would break the rule that equal rows hash alike.
  EXPECT_EQ(a.hash(), negativeZero.hash());
  // A row equals itself even with NaN inside, since identity is enough. A copy of it is compared
  // field by field and NaN makes it unequal.
  EXPECT_EQ(withNan, withNan) << "the same object";
  EXPECT_NE(withNan, probe::Probe(withNan)) << "NaN equals nothing";
  EXPECT_NE(a, emptyRatio);
}

TEST(RecordModel, PartialRowEqualityComparesColumnMaps) {
  const SettingsCompanion absent{.key = "k"};
  // Clearing the phone and not mentioning it are different updates: the first writes null, the
  // second leaves the column alone. The two records must therefore differ.
  const StaffCompanion setNull{.id = "s", .phone = std::nullopt};
  const StaffCompanion absentPhone{.id = "s"};
  EXPECT_NE(setNull, absentPhone);
  EXPECT_EQ(setNull, (StaffCompanion{.id = "s", .phone = std::nullopt}));
  EXPECT_EQ(setNull.hash(), (StaffCompanion{.id = "s", .phone = std::nullopt}).hash());
  EXPECT_EQ(absent.toString(), QStringLiteral("SettingsCompanion(key: Value(k), value: Value.absent(), rowid: Value.absent())"));
  // Splitting at the commas gives id, name and phone, so index 2 is the phone. Set to null it
  // reads Value(null), not Value.absent().
  EXPECT_EQ(setNull.toString().section(QStringLiteral(", "), 2, 2), QStringLiteral("phone: Value(null)"));
}

TEST(RecordModel, DescriptorsAliasesAndColumns) {
  const AppDatabase first(std::make_shared<SqliteExecutor>(QStringLiteral(":memory:")));
  const AppDatabase second(std::make_shared<SqliteExecutor>(QStringLiteral(":memory:")));
  // The accessor hands out the same descriptor each time. Two databases have descriptors of their
  // own, which still compare equal because they describe the same table.
  EXPECT_EQ(&first.users(), &first.users());
  EXPECT_NE(&first.users(), &second.users());
  EXPECT_TRUE(first.users() == second.users());

  // Both engines use the name excluded for the row that a conflicting insert proposed. The alias
  // keeps the entity name, but its columns belong to the alias and so differ from the table's own.
  const auto excluded = first.users().createAlias(QStringLiteral("excluded"));
  EXPECT_EQ(excluded->aliasedName(), QStringLiteral("excluded"));
  EXPECT_EQ(excluded->entityName(), QStringLiteral("users"));
  EXPECT_FALSE(*excluded == first.users());
  EXPECT_EQ(excluded->loginCode().owningTable(), QStringLiteral("excluded"));
  EXPECT_FALSE(excluded->loginCode() == first.users().loginCode());
  EXPECT_TRUE(first.users().loginCode() == second.users().loginCode());
  EXPECT_EQ(first.users().loginCode().fieldName(), QStringLiteral("loginCode"));
  EXPECT_EQ(first.users().primaryKey().front()->sqlName(), QStringLiteral("id"));
  // Settings are keyed by key instead of id.
  EXPECT_EQ(first.settings().keyColumn().sqlName(), QStringLiteral("key"));
}

TEST(RecordModel, TableDefinitionsPerEngine) {
  // The dialect is passed with each call, so this one SQLite handle serves for the PostgreSQL
  // texts too, and no statement is run.
  const AppDatabase db(std::make_shared<SqliteExecutor>(QStringLiteral(":memory:")));
  // SQLite has no boolean type, so the column is an INTEGER with a CHECK that admits 0 and 1.
  // PostgreSQL needs no such check. Dates are whole numbers on both engines.
  EXPECT_EQ(db.appRoles().createTableSql(SqlDialect::Sqlite),
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"app_roles\" (\"id\" TEXT NOT NULL, \"name\" TEXT NOT NULL, "
                           "\"permissions\" TEXT NOT NULL DEFAULT '[]', \"is_system\" INTEGER NOT NULL DEFAULT 0 "
                           "CHECK (\"is_system\" IN (0, 1)), \"created_at\" INTEGER NULL, PRIMARY KEY (\"id\"))"));
  EXPECT_EQ(db.appRoles().createTableSql(SqlDialect::Postgres),
            QStringLiteral("CREATE TABLE IF NOT EXISTS \"app_roles\" (\"id\" text NOT NULL, \"name\" text NOT NULL, "
                           "\"permissions\" text NOT NULL DEFAULT '[]', \"is_system\" boolean NOT NULL DEFAULT false, "
                           "\"created_at\" bigint NULL, PRIMARY KEY (\"id\"))"));
  const probe::ProbesTable probes(&db);
  // The quote in the default it's is doubled, as an SQL literal needs it. The default of 0.0 below
  // keeps its decimal.
  EXPECT_EQ(probes.label().definitionSql(SqlDialect::Sqlite), QStringLiteral("\"label\" TEXT NOT NULL DEFAULT 'it''s'"));
  EXPECT_EQ(probes.count().definitionSql(SqlDialect::Postgres), QStringLiteral("\"count\" bigint NOT NULL DEFAULT 4"));
  EXPECT_EQ(probes.amount().definitionSql(SqlDialect::Sqlite), QStringLiteral("\"amount\" REAL NOT NULL DEFAULT 0.0"));
  EXPECT_EQ(probes.flag().definitionSql(SqlDialect::Sqlite),
            QStringLiteral("\"flag\" INTEGER NOT NULL DEFAULT 1 CHECK (\"flag\" IN (0, 1))"));
  EXPECT_EQ(probes.flag().definitionSql(SqlDialect::Postgres), QStringLiteral("\"flag\" boolean NOT NULL DEFAULT true"));
  EXPECT_EQ(probes.ratio().definitionSql(SqlDialect::Postgres), QStringLiteral("\"ratio\" float8 NULL"));
}

}  // namespace
}  // namespace zivora
