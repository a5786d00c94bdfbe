/*
 * A recursive descent over the raw bytes that records key orders on the way. The value step looks
 * at the first character and hands over to the object, list or string step, which all advance one
 * shared position. Each nested call receives the path of its value, and an object's keys are
 * stored once its closing brace is read. A false result unwinds the whole walk, but the orders
 * already stored remain.
 */
#include "platform_client/member_order.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zivora::json {

namespace {

// Walks the text once; values other than objects and lists are skipped, not read.
class Scanner {
 public:
  // Both arguments are kept by reference, so they must outlive the scanner.
  Scanner(const QByteArray& text, const QString& member) : text_(text), member_(member) {}

  MemberOrders run() {
    // The result is ignored on purpose: after a fault, the objects completed so far are still
    // returned.
    value(QString(), QString(), 0);
    return std::move(orders_);
  }

 private:
  // Deeper than any answer the JSON reader accepts.
  static constexpr int maxDepth = 1024;

  void skipSpace() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }
  bool take(char expected) {
    skipSpace();
    // On a mismatch only white space is consumed, so the caller can try another character at the
    // same place.
    if (at_ >= text_.size() || text_[at_] != expected) return false;
    ++at_;
    return true;
  }

  bool value(const QString& path, const QString& name, int depth) {
    skipSpace();
    if (at_ >= text_.size() || depth > maxDepth) return false;
    switch (text_[at_]) {
      case '{':
        return object(path, name, depth);
      case '[':
        return list(path, depth);
      case '"':
        return string().has_value();
      default:
        // A number or a literal: up to the next separator.
        while (at_ < text_.size() && !QByteArrayView(",]} \t\n\r").contains(text_[at_])) ++at_;
        return true;
    }
  }

  bool object(const QString& path, const QString& name, int depth) {
    ++at_;
    QStringList keys;
    if (!take('}')) {
      do {
        // Needed because the string step expects the quote exactly at the current position.
        skipSpace();
        const std::optional<QString> key = string();
        if (!key || !take(':') || !value(childPath(path, *key), *key, depth + 1)) return false;
        keys.append(*key);
      } while (take(','));
      if (!take('}')) return false;
    }
    // Elements of a list arrive with an empty name, so objects inside a list named "options" are
    // not taken for "options" themselves. If a path occurs twice, the later keys replace the
    // earlier ones.
    if (name == member_) orders_.insert(path, keys);
    return true;
  }

  bool list(const QString& path, int depth) {
    ++at_;
    if (take(']')) return true;
    int place = 0;
    do {
      // Every element counts, whatever its type, so places equal the indexes in the parsed
      // QJsonArray.
      if (!value(childPath(path, QString::number(place++)), QString(), depth + 1)) return false;
    } while (take(','));
    return take(']');
  }

  // A string token, decoded; none when the text holds no string here.
  std::optional<QString> string() {
    if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
    const qsizetype from = at_++;
    bool escaped = false;
    while (at_ < text_.size() && text_[at_] != '"') {
      if (text_[at_] == '\\') {
        escaped = true;
        ++at_;  // the escaped character is never the end
      }
      ++at_;
    }
    // A backslash as the last byte moves the position one past the end, hence >= and not ==.
    if (at_ >= text_.size()) return std::nullopt;
    ++at_;
    const QByteArray token = text_.mid(from, at_ - from);
    if (!escaped) return QString::fromUtf8(token.mid(1, token.size() - 2));
    // Qt's parser decodes the escapes; the brackets make the token a complete document.
    return QJsonDocument::fromJson('[' + token + ']').array().at(0).toString();
  }

  static QString childPath(const QString& path, const QString& step) {
    return path.isEmpty() ? step : path + QLatin1Char('/') + step;
  }

  const QByteArray& text_;
  const QString& member_;
  qsizetype at_ = 0;
  MemberOrders orders_;
};

}  // namespace

MemberOrders memberOrders(const QByteArray& text, const QString& member) { return Scanner(text, member).run(); }

}  // namespace zivora::json
