/*
 * Turns a server connection into JSON and back, keeps it in the local store with a protected
 * password, and converts passwords to and from a code typed in groups. Stored text and the
 * installed server's file share one route: parseObject yields an object and fromMap checks its
 * keys, throwing std::invalid_argument. load turns that exception into "none", while
 * adoptInstalledServer logs it. Adoption first asks isChosen, then reads the file, then calls
 * save, so a till that already has a usable choice keeps it.
 */
#include "core/database/db_config.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "core/database/secret_protector.h"
#include "core/services/local_store.h"
#include "core/services/platform_paths.h"

namespace zivora {

namespace {

const QString pgConfigKey = QStringLiteral("pg_config");
const QString dbLocalKey = QStringLiteral("db_local");
const QString passwordKey = QStringLiteral("password");
constexpr char16_t byteOrderMark = 0xFEFF;
constexpr qsizetype codeGroupLength = 5;
// Leaves out I, O, 0 and 1. normalizeSecret treats a text containing any other character than
// these as an ordinary password, not as a code.
const QString codeAlphabet = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");

// A missing key yields an undefined value, which is not a string, so absence and a wrong type end
// in the same exception. An empty text passes. The message names the key and never the value.
QString requireText(const QJsonObject& map, const QString& key) {
  const QJsonValue value = map.value(key);
  if (!value.isString()) {
    throw std::invalid_argument("The database configuration has no text \"" + key.toStdString() + "\".");
  }
  return value.toString();
}

int requirePort(const QJsonObject& map) {
  const QJsonValue value = map.value(QStringLiteral("port"));
  const double port = std::trunc(value.toDouble());
  if (!value.isDouble() || port < std::numeric_limits<int>::min() || port > std::numeric_limits<int>::max()) {
    throw std::invalid_argument("The database configuration has no number \"port\".");
  }
  return static_cast<int>(port);
}

// QJsonDocument silently skips a leading byte-order mark, which JSON text does not allow.
std::optional<QJsonObject> parseObject(const QString& text) {
  if (text.startsWith(QChar(byteOrderMark))) {
    return std::nullopt;
  }
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  // An array or a bare value is valid JSON but has no keys to read, so it is refused like broken
  // text.
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return std::nullopt;
  }
  return document.object();
}

// The characters that the ECMAScript regular-expression class \s matches: its white space and
// line terminators, Unicode's space separators (Zs) included.
bool isEcmaScriptSpace(QChar c) {
  switch (c.unicode()) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020: case 0x00A0:
    case 0x1680: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c.unicode() >= 0x2000 && c.unicode() <= 0x200A;
  }
}

bool isCodeSeparator(QChar c) { return c == u'-' || isEcmaScriptSpace(c); }

bool isAsciiLetterOrDigit(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9');
}

// The result is a view into the caller's text and must not outlive it.
QStringView trimEcmaScriptSpace(QStringView text) {
  while (!text.isEmpty() && isEcmaScriptSpace(text.front())) {
    text = text.sliced(1);
  }
  while (!text.isEmpty() && isEcmaScriptSpace(text.back())) {
    text.chop(1);
  }
  return text;
}

// At least two groups of exactly five ASCII letters or digits, each group after the first
// preceded by one or more separators.
bool hasCodeShape(QStringView text) {
  // Each pass consumes one group and the separators after it. "ABCDE" alone ends with groups at 1
  // and fails; "ABCDE-FGHJK" ends at 2 and passes; "ABCDE-FGHJK-" fails because the third group is
  // empty.
  qsizetype position = 0;
  for (int groups = 1;; ++groups) {
    const qsizetype groupStart = position;
    while (position < text.size() && isAsciiLetterOrDigit(text[position])) {
      ++position;
    }
    if (position - groupStart != codeGroupLength) {
      return false;
    }
    if (position == text.size()) {
      return groups >= 2;
    }
    const qsizetype separatorsStart = position;
    while (position < text.size() && isCodeSeparator(text[position])) {
      ++position;
    }
    if (position == separatorsStart) {
      return false;
    }
  }
}

}  // namespace

DbConfig::DbConfig(QString host, int port, QString database, QString username, QString password)
    : host_(std::move(host)),
      port_(port),
      database_(std::move(database)),
      username_(std::move(username)),
      password_(std::move(password)) {}

// The password is in clear text here; save replaces it before anything is stored.
QJsonObject DbConfig::toMap() const {
  return QJsonObject{{QStringLiteral("host"), host_},
                     {QStringLiteral("port"), port_},
                     {QStringLiteral("database"), database_},
                     {QStringLiteral("username"), username_},
                     {passwordKey, password_}};
}

DbConfig DbConfig::fromMap(const QJsonObject& map) {
  return DbConfig(requireText(map, QStringLiteral("host")), requirePort(map),
                  requireText(map, QStringLiteral("database")), requireText(map, QStringLiteral("username")),
                  requireText(map, passwordKey));
}

std::optional<DbConfig> DbConfig::load(const LocalStore& store) {
  const QJsonValue stored = store.value(pgConfigKey);
  const std::optional<QJsonObject> map = stored.isString() ? parseObject(stored.toString()) : std::nullopt;
  if (!map) {
    return std::nullopt;
  }
  try {
    const DbConfig config = fromMap(*map);
    // The map read from the store carries the protected password, so config is only an
    // intermediate value. The protector is built on the same store folder as in save.
    const std::optional<QString> password = SecretProtector(store.folder()).reveal(config.password_);
    if (!password) {
      return std::nullopt;
    }
    return DbConfig(config.host_, config.port_, config.database_, config.username_, *password);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

void DbConfig::save(LocalStore& store) const {
  // Protected first, so that a failure to protect leaves the stored choice as it was.
  QJsonObject map = toMap();
  // insert replaces the clear password that toMap put under the same key.
  map.insert(passwordKey, SecretProtector(store.folder()).protect(password_));
  // The other key is removed before the new one is written, so stopping between the two calls
  // cannot leave both choices behind. useLocal follows the same order.
  store.remove(dbLocalKey);
  store.setValue(pgConfigKey, QString::fromUtf8(QJsonDocument(map).toJson(QJsonDocument::Compact)));
}

void DbConfig::useLocal(LocalStore& store) {
  store.remove(pgConfigKey);
  store.setValue(dbLocalKey, true);
}

void DbConfig::clear(LocalStore& store) {
  store.remove(pgConfigKey);
  store.remove(dbLocalKey);
}

// Only a stored JSON true counts; an absent key or a value of another type means not local.
bool DbConfig::isLocal(const LocalStore& store) {
  const QJsonValue stored = store.value(dbLocalKey);
  return stored.isBool() && stored.toBool();
}

// A stored server that load cannot read counts as no choice, so adoptInstalledServer may then
// replace it.
bool DbConfig::isChosen(const LocalStore& store) { return load(store).has_value() || isLocal(store); }

QString DbConfig::installedServerFile() {
  const QDir programData(PlatformPaths::programDataFolder());
  return QDir::toNativeSeparators(programData.filePath(QStringLiteral("Zivora Pro/server.json")));
}

// The password is taken as it stands in the text, without the reveal step that load applies.
DbConfig DbConfig::parseInstalledServer(const QString& text) {
  const std::optional<QJsonObject> map = parseObject(text);
  if (!map) {
    throw std::invalid_argument("The installed server file does not hold a JSON object.");
  }
  return fromMap(*map);
}

// Merges "no file" and "unusable file" into none. adoptInstalledServer calls readInstalledServer
// directly because it has to tell them apart.
std::optional<DbConfig> DbConfig::installedServer() {
  try {
    return readInstalledServer();
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

std::optional<DbConfig> DbConfig::readInstalledServer() {
  QFile file(installedServerFile());
  if (!file.exists()) {
    return std::nullopt;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::invalid_argument("The installed server file cannot be read: " + file.errorString().toStdString());
  }
  // The decoder keeps a byte-order mark so that exactly one is dropped below.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  // decode returns a lazy result that is converted on assignment to QString. With auto instead,
  // hasError would be asked before any byte was decoded.
  QString text = utf8.decode(file.readAll());
  if (utf8.hasError()) {
    throw std::invalid_argument("The installed server file is not UTF-8 text.");
  }
  // A second mark would stay in the text and make parseObject refuse it.
  if (text.startsWith(QChar(byteOrderMark))) {
    text.remove(0, 1);
  }
  return parseInstalledServer(text);
}

bool DbConfig::adoptInstalledServer(LocalStore& store) {
  if (isChosen(store)) {
    return false;
  }
  std::optional<DbConfig> installed;
  try {
    installed = readInstalledServer();
  } catch (const std::invalid_argument& failure) {
    // The reasons name the file and its keys, never a value: the password stays out of the log.
    qWarning().noquote() << QStringLiteral("[DB] Installed server not adopted: ") + QString::fromUtf8(failure.what());
    return false;
  }
  if (!installed) {
    return false;
  }
  // Outside the try block, so a failure of the store reaches the caller instead of being logged as
  // a bad file.
  installed->save(store);
  return true;
}

// "ABCDEFGHJK23" becomes "ABCDE-FGHJK-23", and an empty password gives an empty text.
// normalizeSecret undoes the grouping only when the groups are all full, at least two, and drawn
// from codeAlphabet.
QString DbConfig::connectionCode(const QString& password) {
  // Counted in characters, not UTF-16 units, so a character outside the BMP is never cut in two.
  QStringList groups;
  QString group;
  qsizetype groupCharacters = 0;
  for (qsizetype i = 0; i < password.size(); ++i) {
    // Tested before appending, so a password of exactly ten characters leaves its second group to
    // the final append and gains no trailing "-".
    if (groupCharacters == codeGroupLength) {
      groups.append(std::exchange(group, QString()));
      groupCharacters = 0;
    }
    group.append(password[i]);
    // A valid surrogate pair is consumed together and counted once; a lone surrogate counts as a
    // character by itself.
    if (password[i].isHighSurrogate() && i + 1 < password.size() && password[i + 1].isLowSurrogate()) {
      group.append(password[++i]);
    }
    ++groupCharacters;
  }
  if (!group.isEmpty()) {
    groups.append(group);
  }
  return groups.join(u'-');
}

// " abcde fghjk " becomes "ABCDEFGHJK". Each refusal returns typed rather than trimmed, since
// spaces at the ends may belong to an ordinary password.
QString DbConfig::normalizeSecret(const QString& typed) {
  const QStringView trimmed = trimEcmaScriptSpace(typed);
  if (!hasCodeShape(trimmed)) {
    return typed;
  }
  QString compact;
  for (const QChar c : trimmed) {
    if (!isCodeSeparator(c)) {
      compact.append(c.toUpper());
    }
  }
  for (const QChar c : compact) {
    // Checked after upper-casing, so small letters are accepted. "ABCD0-FGHJK" has the shape of a
    // code but contains 0, so it comes back as typed, separator included.
    if (!codeAlphabet.contains(c)) {
      return typed;
    }
  }
  return compact;
}

}  // namespace zivora
