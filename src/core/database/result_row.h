#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace zivora {

// One row of a result as an engine returns it, read cell by cell with the conversions of the
// engine type mapping. Valid only inside the row callback that received it.
class ResultRow {
 public:
  virtual ~ResultRow() = default;

  int columnCount() const { return static_cast<int>(names_.size()); }
  const QString& columnName(int index) const { return names_[index]; }
  // Index of the result column with this name, or -1 when the row has none.
  int indexOf(QStringView name) const;

  virtual bool isNull(int index) const = 0;
  // The text form of whatever the engine returned.
  virtual QString text(int index) const = 0;
  // An integer unchanged, a real truncated toward zero, a text parsed as a decimal integer;
  // anything else throws SqlError.
  virtual qint64 integer(int index) const = 0;
  // Any number as a double; anything else throws SqlError.
  virtual double real(int index) const = 0;
  // False for 0 or false, true for anything else.
  virtual bool boolean(int index) const = 0;

  // Column indexes for one reader (a table descriptor and prefix), worked out once per result:
  // row readers call this for every row and get the cached indexes after the first.
  const std::vector<int>& cachedLayout(const void* reader, const QString& prefix,
                                       const std::function<std::vector<int>()>& build) const;

 protected:
  void setColumnNames(std::vector<QString> names);

 private:
  struct Layout {
    const void* reader;
    QString prefix;
    std::vector<int> indexes;
  };
  std::vector<QString> names_;
  mutable std::vector<Layout> layouts_;
};

}  // namespace zivora
