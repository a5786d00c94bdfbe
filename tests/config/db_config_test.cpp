/*
 * Checks the till's database choice, which rests on two store keys: pg_config for a server and
 * db_local for the local database. A table of cases fills those keys and the installed server's
 * file, runs some steps, then compares what DbConfig reads with the raw keys. A second table
 * covers the connection code shown for a password and the clean-up of a typed one. Plain tests
 * cover the installed file's path and the map form. Each choice case has its own temporary
 * folders, so none sees another's files.
 */
#include "core/database/db_config.h"

#include <gtest/gtest.h>

#include <QJsonValue>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <vector>

#include "core/services/local_store.h"
#include "support/config_test_support.h"

namespace zivora {
namespace {

// Test names from the cases' own names.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  // GoogleTest takes only letters, digits and underscores here, so each run of other characters
  // becomes one underscore: "save then clear" gives save_then_clear. Names that differ only in
  // punctuation would become duplicates, which GoogleTest refuses.
  return QString::fromUtf8(info.param.name)
      .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"))
      .toStdString();
}

const QString pgConfigKey = QStringLiteral("pg_config");
const QString dbLocalKey = QStringLiteral("db_local");

// It differs from installedServer in all five fields, so a loaded configuration tells which of the
// two was kept.
const DbConfig typedServer(QStringLiteral("10.0.0.5"), 5433, QStringLiteral("boutique"), QStringLiteral("caisse"),
                           QStringLiteral("typed pass"));
const DbConfig installedServer(QStringLiteral("server-pc"), 5432, QStringLiteral("zivora"),
                               QStringLiteral("zivora_app"), QStringLiteral("K7PM2QX9RT"));
// Holds the values of installedServer as the file carries them; the two must change together,
// since adopting this text must load that configuration.
const QByteArray installedFile =
    R"({"host":"server-pc","port":5432,"database":"zivora","username":"zivora_app","password":"K7PM2QX9RT"})";
// U+FEFF in UTF-8. The cases accept one ahead of the JSON and refuse two.
const QByteArray byteOrderMark = "\xEF\xBB\xBF";

// The port goes in as given, without quotes, so a case can pass a number such as 5432.9 or bring
// its own quotes to make it a text.
QString pgConfigText(const char* port) {
  return QStringLiteral(R"({"host":"h","port":%1,"database":"d","username":"u","password":"pw"})")
      .arg(QLatin1String(port));
}

// Order matters: Save then UseLocal leaves only db_local, while UseLocal then Save leaves only
// pg_config.
enum class Step { Save, UseLocal, Clear, Adopt };

// What the store and the installed server's file hold before the steps, and what the till's
// choice reads as after them. `typedServer` is what Step::Save stores.
struct ChoiceCase {
  const char* name;
  // An empty optional leaves the key unwritten. That is not the same as an empty text, which is
  // present in the store but cannot be read as a configuration.
  std::optional<QJsonValue> pgConfig;
  std::optional<QJsonValue> dbLocal;
  std::optional<QByteArray> serverFile;
  std::vector<Step> steps;
  // Empty whenever no server can be read, so also when the local database is the choice.
  std::optional<DbConfig> loaded;
  bool local;
  // In every case this is true exactly when the local database is chosen or a server can be
  // loaded.
  bool chosen;
  bool pgConfigPresent;
  bool dbLocalPresent;
  // Stays empty for cases without an Adopt step, which can therefore leave it out.
  std::optional<bool> adopted = std::nullopt;
};

// GoogleTest finds this function by the type of its argument and prints the case's name in a
// failure, not the bytes of the struct.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.name; }

class DbConfigChoiceTest : public ::testing::TestWithParam<ChoiceCase> {
 protected:
  QTemporaryDir storeFolder;
  QTemporaryDir programData;
  // Takes its path from `programData`, so it must stay declared after it. It keeps the Adopt step
  // on this case's folder and away from a file installed on the machine.
  test::ScopedProgramData programDataVariable{programData.path()};
};

// Must name the same place as DbConfig::installedServerFile, or the Adopt cases would find no
// file.
QString installedPath(const QTemporaryDir& programData) {
  return programData.filePath(QStringLiteral("Zivora Pro/server.json"));
}

TEST_P(DbConfigChoiceTest, ReadsTheChoiceAfterTheSteps) {
  const ChoiceCase& c = GetParam();
  LocalStore store(storeFolder.path());
  // Written straight into the store and not through save, so that a case can start from a damaged
  // value.
  if (c.pgConfig) store.setValue(pgConfigKey, *c.pgConfig);
  if (c.dbLocal) store.setValue(dbLocalKey, *c.dbLocal);
  if (c.serverFile) test::writeFile(installedPath(programData), *c.serverFile);

  std::optional<bool> adopted;
  for (const Step step : c.steps) {
    switch (step) {
      case Step::Save: typedServer.save(store); break;
      case Step::UseLocal: DbConfig::useLocal(store); break;
      case Step::Clear: DbConfig::clear(store); break;
      case Step::Adopt: adopted = DbConfig::adoptInstalledServer(store); break;
    }
  }

  EXPECT_EQ(DbConfig::load(store), c.loaded);
  EXPECT_EQ(DbConfig::isLocal(store), c.local);
  EXPECT_EQ(DbConfig::isChosen(store), c.chosen);
  // The raw keys are checked beside their meaning: an unreadable pg_config counts as no choice,
  // yet its key is still there.
  EXPECT_EQ(!store.value(pgConfigKey).isUndefined(), c.pgConfigPresent);
  EXPECT_EQ(!store.value(dbLocalKey).isUndefined(), c.dbLocalPresent);
  // Comparing optionals tells an Adopt that returned false from one that never ran.
  EXPECT_EQ(adopted, c.adopted);
}

// What pgConfigText("5432.9") must load as: the fraction is dropped, not rounded up to 5433, and a
// password stored in clear is read as it stands.
const DbConfig clearStored(QStringLiteral("h"), 5432, QStringLiteral("d"), QStringLiteral("u"), QStringLiteral("pw"));
QJsonValue text(const char* value) { return QJsonValue(QString::fromUtf8(value)); }

// Adoption succeeds only when the file is valid and no usable choice exists. A saved server or the
// local choice wins over the file, while an unreadable pg_config does not count and is replaced. A
// file that is refused leaves both keys absent, as if there were none.
INSTANTIATE_TEST_SUITE_P(
    Cases, DbConfigChoiceTest,
    ::testing::Values(
        // name, pg_config, db_local, server.json, steps; then: loaded, local, chosen, pg_config and db_local
        // present, adopted
        ChoiceCase{"nothing stored", {}, {}, {}, {}, {}, false, false, false, false},
        ChoiceCase{"pg_config empty", text(""), {}, {}, {}, {}, false, false, true, false},
        ChoiceCase{"pg_config not JSON", text("{host"), {}, {}, {}, {}, false, false, true, false},
        ChoiceCase{"pg_config a JSON list", text("[1,2]"), {}, {}, {}, {}, false, false, true, false},
        ChoiceCase{"pg_config without password",
                   text(R"({"host":"h","port":5432,"database":"d","username":"u"})"), {}, {}, {}, {}, false, false,
                   true, false},
        ChoiceCase{"pg_config not a text", QJsonObject{{QStringLiteral("host"), QStringLiteral("h")}}, {}, {}, {}, {},
                   false, false, true, false},
        ChoiceCase{"unreadable pg_config beside db_local", text("{host"), true, {}, {}, {}, true, true, true, true},
        ChoiceCase{"db_local false is no choice", {}, false, {}, {}, {}, false, false, false, true},
        ChoiceCase{"port fraction truncated, clear password read", pgConfigText("5432.9"), {}, {}, {}, clearStored,
                   false, true, true, false},
        ChoiceCase{"port written as text", pgConfigText("\"5432\""), {}, {}, {}, {}, false, false, true, false},
        ChoiceCase{"save", {}, {}, {}, {Step::Save}, typedServer, false, true, true, false},
        ChoiceCase{"save then useLocal", {}, {}, {}, {Step::Save, Step::UseLocal}, {}, true, true, false, true},
        ChoiceCase{"useLocal then save", {}, {}, {}, {Step::UseLocal, Step::Save}, typedServer, false, true, true,
                   false},
        ChoiceCase{"save then clear", {}, {}, {}, {Step::Save, Step::Clear}, {}, false, false, false, false},
        ChoiceCase{"useLocal then clear", {}, {}, {}, {Step::UseLocal, Step::Clear}, {}, false, false, false, false},
        ChoiceCase{"adopt the installed server", {}, {}, installedFile, {Step::Adopt}, installedServer, false, true,
                   true, false, true},
        ChoiceCase{"adopt a file with a byte-order mark", {}, {}, byteOrderMark + installedFile, {Step::Adopt},
                   installedServer, false, true, true, false, true},
        ChoiceCase{"adopt a file with two byte-order marks", {}, {}, byteOrderMark + byteOrderMark + installedFile,
                   {Step::Adopt}, {}, false, false, false, false, false},
        ChoiceCase{"adopt a file that is not UTF-8", {}, {}, QByteArray(installedFile).replace("server", "serv\xFF"),
                   {Step::Adopt}, {}, false, false, false, false, false},
        ChoiceCase{"adopt a file with a text port", {}, {}, QByteArray(installedFile).replace("5432", "\"5432\""),
                   {Step::Adopt}, {}, false, false, false, false, false},
        ChoiceCase{"adopt without a file", {}, {}, {}, {Step::Adopt}, {}, false, false, false, false, false},
        ChoiceCase{"adopt keeps the local choice", {}, {}, installedFile, {Step::UseLocal, Step::Adopt}, {}, true, true,
                   false, true, false},
        ChoiceCase{"adopt keeps another server", {}, {}, installedFile, {Step::Save, Step::Adopt}, typedServer, false,
                   true, true, false, false},
        ChoiceCase{"adopt over an unreadable pg_config", text("{host"), {}, installedFile, {Step::Adopt},
                   installedServer, false, true, true, false, true}),
    caseName<ChoiceCase>);

// A text conversion of the connection code and its expected outcome.
struct CodeCase {
  const char* name;
  // Both conversions have this signature, so one table and one test body serve them both.
  QString (*convert)(const QString&);
  QString input;
  QString expected;
};

void PrintTo(const CodeCase& c, std::ostream* out) { *out << c.name; }

class ConnectionCodeTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(ConnectionCodeTest, Converts) {
  const CodeCase& c = GetParam();
  EXPECT_EQ(c.convert(c.input), c.expected);
}

// Cuts the text into groups of five characters joined by hyphens and changes nothing else. The
// twelve characters "abcde fghi-j" split into "abcde", " fghi" and "-j", which gives "abcde-
// fghi--j". Characters are counted as code points: an emoji takes two UTF-16 units, and counting
// units would cut it in half.
constexpr auto code = &DbConfig::connectionCode;
// Removes separators and raises case only when the whole text is two or more groups of five, set
// apart by blanks or hyphens and free of I, O, 0, 1 and non-ASCII letters. Thus " k7pm2 - -qx9rt "
// would give "K7PM2QX9RT". Any other text comes back untouched, outer blanks included, because it
// may be an ordinary password: " ABCDE " keeps its blanks.
constexpr auto normalize = &DbConfig::normalizeSecret;

INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionCodeTest,
    ::testing::Values(
        CodeCase{"twenty characters make four groups", code, QStringLiteral("ABCDEFGHJKLMNPQRSTUV"),
                 QStringLiteral("ABCDE-FGHJK-LMNPQ-RSTUV")},
        CodeCase{"twelve characters make five five two", code, QStringLiteral("abcde fghi-j"),
                 QStringLiteral("abcde- fghi--j")},
        CodeCase{"empty password, empty code", code, QString(), QString()},
        CodeCase{"five characters make one group", code, QStringLiteral("K7PM2"), QStringLiteral("K7PM2")},
        CodeCase{"a character outside the BMP is not cut", code, QStringLiteral("ABCD\U0001F600EFGH"),
                 QStringLiteral("ABCD\U0001F600-EFGH")},
        CodeCase{"lower case, blanks, hyphens and outer blanks", normalize,
                 QStringLiteral("  k7pm2 - -qx9rt\t tu4vw \n"), QStringLiteral("K7PM2QX9RTTU4VW")},
        CodeCase{"every ECMAScript white space separates", normalize,
                 QStringLiteral("\u00A0ABCDE\v\f\r\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000\uFEFFFGHJK\u00A0"),
                 QStringLiteral("ABCDEFGHJK")},
        CodeCase{"next line is not white space", normalize, QStringLiteral("ABCDE\u0085FGHJK"),
                 QStringLiteral("ABCDE\u0085FGHJK")},
        CodeCase{"mongolian vowel separator is not white space", normalize, QStringLiteral("ABCDE\u180EFGHJK"),
                 QStringLiteral("ABCDE\u180EFGHJK")},
        CodeCase{"a single group stays untrimmed", normalize, QStringLiteral(" ABCDE "), QStringLiteral(" ABCDE ")},
        CodeCase{"a group of four", normalize, QStringLiteral(" ABCDE-FGHJ "), QStringLiteral(" ABCDE-FGHJ ")},
        CodeCase{"a group of six", normalize, QStringLiteral("ABCDE-FGHJKL"), QStringLiteral("ABCDE-FGHJKL")},
        CodeCase{"a trailing separator", normalize, QStringLiteral("ABCDE-FGHJK-"), QStringLiteral("ABCDE-FGHJK-")},
        CodeCase{"another separator", normalize, QStringLiteral("ABCDE_FGHJK"), QStringLiteral("ABCDE_FGHJK")},
        CodeCase{"a letter I", normalize, QStringLiteral("ABCDI-FGHJK"), QStringLiteral("ABCDI-FGHJK")},
        CodeCase{"a letter O", normalize, QStringLiteral("ABCDE-FGHJo"), QStringLiteral("ABCDE-FGHJo")},
        CodeCase{"a digit 0", normalize, QStringLiteral("ABCD0 FGHJK"), QStringLiteral("ABCD0 FGHJK")},
        CodeCase{"a digit 1", normalize, QStringLiteral("ABCDE FGH1K "), QStringLiteral("ABCDE FGH1K ")},
        CodeCase{"a letter outside ASCII", normalize, QStringLiteral("ABCDÉ-FGHJK"), QStringLiteral("ABCDÉ-FGHJK")},
        CodeCase{"an ordinary password", normalize, QStringLiteral("mot de passe"), QStringLiteral("mot de passe")}),
    caseName<CodeCase>);

TEST(DbConfigInstalledServerFileTest, LiesUnderTheProgramDataFolder) {
  {
    // The block ends this override before the next one begins, so the second half of the test
    // starts from a restored variable.
    const test::ScopedProgramData programData(QStringLiteral("/srv/shared"));
    EXPECT_EQ(DbConfig::installedServerFile(),
              QDir::toNativeSeparators(QStringLiteral("/srv/shared/Zivora Pro/server.json")));
  }
  // With no value for the variable, the path must fall back to the platform's usual shared folder.
  const test::ScopedProgramData unset(std::nullopt);
#ifdef Q_OS_WIN
  EXPECT_EQ(DbConfig::installedServerFile(), QStringLiteral("C:\\ProgramData\\Zivora Pro\\server.json"));
#else
  // /etc/xdg is the default system-wide configuration folder of the XDG standard.
  EXPECT_EQ(DbConfig::installedServerFile(), QStringLiteral("/etc/xdg/Zivora Pro/server.json"));
#endif
}

TEST(DbConfigMapTest, RoundTripsAndRejectsMissingOrMistypedKeys) {
  EXPECT_EQ(DbConfig::fromMap(typedServer.toMap()), typedServer);
  for (const QString& key : {QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("database"),
                             QStringLiteral("username"), QStringLiteral("password")}) {
    // A fresh map for each key, so exactly one entry is wrong at a time and the exception can only
    // come from that key.
    QJsonObject missing = typedServer.toMap();
    missing.remove(key);
    EXPECT_THROW(DbConfig::fromMap(missing), std::invalid_argument) << key.toStdString();
    QJsonObject mistyped = typedServer.toMap();
    // Port is the one numeric field, so it gets the text "5432", which must not be converted; the
    // four text fields get the number 7.
    mistyped.insert(key, key == QStringLiteral("port") ? QJsonValue(QStringLiteral("5432")) : QJsonValue(7));
    EXPECT_THROW(DbConfig::fromMap(mistyped), std::invalid_argument) << key.toStdString();
  }
}

}  // namespace
}  // namespace zivora
