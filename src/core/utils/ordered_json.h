#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace zivora {

class JsonObject;
class JsonArray;

// A JSON value that keeps object keys in insertion order and writes reals in the system's own
// form (1500.0, not 1500), which QJsonDocument does not.
class JsonValue {
 public:
  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool value) : data_(value) {}
  JsonValue(int value) : data_(qint64{value}) {}
  JsonValue(qint64 value) : data_(value) {}
  JsonValue(double value) : data_(value) {}
  JsonValue(QString value) : data_(std::move(value)) {}
  JsonValue(const char* value) : data_(QString::fromUtf8(value)) {}
  JsonValue(JsonObject object);
  JsonValue(JsonArray array);

  bool isNull() const { return std::holds_alternative<std::monostate>(data_); }
  void write(QByteArray& out) const;
  QByteArray toJson() const;

  bool operator==(const JsonValue& other) const;

 private:
  std::variant<std::monostate, bool, qint64, double, QString, std::shared_ptr<const JsonObject>,
               std::shared_ptr<const JsonArray>>
      data_;
};

class JsonObject {
 public:
  // Adds the key at the end, or replaces its value in place when it is already there.
  JsonObject& insert(const QString& key, JsonValue value);
  // Adds the key at the end without looking for it first; for writers whose keys are distinct.
  JsonObject& append(const QString& key, JsonValue value) {
    entries_.emplace_back(key, std::move(value));
    return *this;
  }
  const JsonValue* find(const QString& key) const;
  const std::vector<std::pair<QString, JsonValue>>& entries() const { return entries_; }
  void write(QByteArray& out) const;
  QByteArray toJson() const;
  bool operator==(const JsonObject& other) const { return entries_ == other.entries_; }

 private:
  std::vector<std::pair<QString, JsonValue>> entries_;
};

class JsonArray {
 public:
  JsonArray() = default;
  JsonArray(std::initializer_list<JsonValue> values) : values_(values) {}
  JsonArray& append(JsonValue value);
  const std::vector<JsonValue>& values() const { return values_; }
  void write(QByteArray& out) const;
  QByteArray toJson() const;
  bool operator==(const JsonArray& other) const { return values_ == other.values_; }

 private:
  std::vector<JsonValue> values_;
};

// Appends a JSON string literal (quotes and escapes included).
void appendJsonString(QByteArray& out, const QString& text);

}  // namespace zivora
