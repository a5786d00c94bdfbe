/*
 * Writes a tree of JSON values as compact UTF-8 and compares such trees. toJson() starts an empty
 * buffer that the write() methods hand down by reference, from a value to its object or array and
 * on to the values inside, so nested parts are appended in place. Strings and object keys both
 * pass through appendJsonString(), and reals through appendReal().
 */
#include "core/utils/ordered_json.h"

#include "core/utils/real_format.h"

namespace zivora {

// Objects and arrays are held by shared pointer to const: copies of a value share one object that
// cannot change, and the variant can be declared while these classes are still incomplete.
JsonValue::JsonValue(JsonObject object) : data_(std::make_shared<const JsonObject>(std::move(object))) {}
JsonValue::JsonValue(JsonArray array) : data_(std::make_shared<const JsonArray>(std::move(array))) {}

void appendJsonString(QByteArray& out, const QString& text) {
  static const char hex[] = "0123456789abcdef";
  out += '"';
  const QByteArray utf8 = text.toUtf8();
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (u < 0x20) {
          out += "\\u00";
          out += hex[u >> 4];
          out += hex[u & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void JsonValue::write(QByteArray& out) const {
  std::visit(
      [&out](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          out += "null";
        } else if constexpr (std::is_same_v<T, bool>) {
          out += v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, qint64>) {
          out += QByteArray::number(v);
        } else if constexpr (std::is_same_v<T, double>) {
          appendReal(out, v);
        } else if constexpr (std::is_same_v<T, QString>) {
          appendJsonString(out, v);
        } else {
          v->write(out);
        }
      },
      data_);
}

QByteArray JsonValue::toJson() const {
  QByteArray out;
  write(out);
  return out;
}

bool JsonValue::operator==(const JsonValue& other) const {
  // The kind counts as well as the number, so the integer 1 and the real 1.0 differ. This check
  // also makes the std::get below certain to find the same type.
  if (data_.index() != other.data_.index()) return false;
  return std::visit(
      [&other](const auto& v) -> bool {
        using T = std::decay_t<decltype(v)>;
        const auto& w = std::get<T>(other.data_);
        if constexpr (std::is_same_v<T, std::shared_ptr<const JsonObject>> ||
                      std::is_same_v<T, std::shared_ptr<const JsonArray>>) {
          // Compares contents, since comparing the pointers would only tell whether both values
          // share one object. Entries are compared in order, so the same keys inserted in another
          // order are not equal.
          return *v == *w;
        } else {
          return v == w;
        }
      },
      data_);
}

JsonObject& JsonObject::insert(const QString& key, JsonValue value) {
  for (auto& entry : entries_) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return *this;
    }
  }
  entries_.emplace_back(key, std::move(value));
  return *this;
}

// Searches from the front, so a key appended twice gives its first value. The pointer leads into
// the entries and may dangle after the next insert() or append().
const JsonValue* JsonObject::find(const QString& key) const {
  for (const auto& entry : entries_) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

void JsonObject::write(QByteArray& out) const {
  out += '{';
  bool first = true;
  for (const auto& [key, value] : entries_) {
    if (!first) out += ',';
    first = false;
    appendJsonString(out, key);
    out += ':';
    value.write(out);
  }
  out += '}';
}

QByteArray JsonObject::toJson() const {
  QByteArray out;
  write(out);
  return out;
}

JsonArray& JsonArray::append(JsonValue value) {
  values_.push_back(std::move(value));
  return *this;
}

void JsonArray::write(QByteArray& out) const {
  out += '[';
  bool first = true;
  for (const auto& value : values_) {
    if (!first) out += ',';
    first = false;
    value.write(out);
  }
  out += ']';
}

QByteArray JsonArray::toJson() const {
  QByteArray out;
  write(out);
  return out;
}

}  // namespace zivora
