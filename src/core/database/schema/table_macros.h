/*
 * Expands one column list per table into a row struct, a companion struct with a slot per column,
 * and a table class with an accessor per column. The list macro is run again and again, each time
 * with a different macro as C that turns one entry into a struct member, an enumerator or a piece
 * of a method body. Every run follows the list's order, so a running position is enough to tie a
 * field to its column definition and its result index. The INSERT and COPY arguments choose
 * optional members by pasting their names onto a macro prefix.
 */
#pragma once

// The machinery that turns one declarative column list per table into its table descriptor
// class, row record and partial-row record. A table is written once, as a macro taking C and
// listing its columns in order:
//
//   C(id,        "id",         Text, NotNull,  dflt::none(),         REQ)
//   C(createdBy, "created_by", Text, Nullable, dflt::none(),         OPT)
//   C(isSystem,  "is_system",  Bool, NotNull,  dflt::boolean(false), FIX(true))
//
// field name, SQL name, kind, nullability, constant default, and what the insert constructor
// does with the column: REQ (required argument), OPT (optional argument, absent unless given),
// NEVER (no argument, stays absent) or FIX(v) (no argument, always set to v).
// The header declares with ZV_DECLARE_TABLE and one source file defines with ZV_DEFINE_TABLE.

#include <memory>

#include "core/database/schema/record_support.h"
#include "core/database/schema/table_descriptor.h"

#define ZV_FIELD_TYPE(kind, null) ::zivora::FieldType<::zivora::ColumnKind::kind, ::zivora::Nullability::null>

// Swallows a second argument list. ZV_INSARG_FIX(true) leaves just ZV_NOTHING, which then takes
// the (type, field) that follows it and expands to nothing, so a FIX column gets no insert
// argument.
#define ZV_NOTHING(...)

// Row record members and the column enumeration.
#define ZV_ROW_FIELD(field, sql, kind, null, def, ins) ZV_FIELD_TYPE(kind, null) field{};
#define ZV_SLOT(field, sql, kind, null, def, ins) ::zivora::ColumnValue<ZV_FIELD_TYPE(kind, null)> field{};
// Enumerators count from 0 in list order, so the accessor can cast one straight to an index into
// the descriptor's columns. In app_roles, permissions is 2 and its accessor returns column(2).
#define ZV_COLUMN_ENUM(field, ...) field,
#define ZV_COLUMN_ACCESSOR(field, ...) \
  const ::zivora::ColumnDescriptor& field() const { return column(static_cast<int>(Column::field)); }

// Insert constructor arguments.
#define ZV_INSERT_ARG(field, sql, kind, null, def, ins) ZV_INSARG_##ins(ZV_FIELD_TYPE(kind, null), field)
// The type contains a comma of its own but still arrives as one argument, because ZV_INSERT_ARG
// hands it over as a ZV_FIELD_TYPE(...) call that is expanded only after the arguments have been
// split.
#define ZV_INSARG_REQ(type, field) ::zivora::Required<type> field;
// The empty initialiser lets a caller leave the argument out. Arguments named with designated
// initialisers must follow the order of the column list.
#define ZV_INSARG_OPT(type, field) ::zivora::ColumnValue<type> field{};
#define ZV_INSARG_NEVER(type, field)
#define ZV_INSARG_FIX(value) ZV_NOTHING

// Insert constructor body (runs as a member of the partial-row record).
#define ZV_INSERT_SET(field, sql, kind, null, def, ins) ZV_INSSET_##ins(field);
// Unwraps the Required holder, so the slot is present after every insert.
#define ZV_INSSET_REQ(field) field = std::move(args.field.value)
// Moves the whole slot rather than its value, so an argument that was not given stays absent and
// columnMap() leaves the column out.
#define ZV_INSSET_OPT(field) field = std::move(args.field)
#define ZV_INSSET_NEVER(field)
// Yields a function object that the (field) after it then calls: for isSystem with FIX(true) the
// statement becomes assignFixed(true)(isSystem), which sets the slot to true.
#define ZV_INSSET_FIX(value) ::zivora::records::assignFixed(value)

// insert() starts from a companion with all slots absent and lets applyInsert() fill it. That step
// is a member function so that a bare field name means the slot while args.field means the
// argument. The arguments are passed on by reference because they are moved from. The closing
// "public:" matters, since the members declared after this macro would otherwise be private.
#define ZV_INSERT_DECL_WITH_INSERT(Companion, COLUMNS) \
  struct InsertArgs {                                   \
    COLUMNS(ZV_INSERT_ARG)                              \
  };                                                    \
  static Companion insert(InsertArgs args) {            \
    Companion companion;                                \
    companion.applyInsert(args);                        \
    return companion;                                   \
  }                                                     \
                                                        \
 private:                                               \
  void applyInsert(InsertArgs& args) { COLUMNS(ZV_INSERT_SET) }   \
                                                        \
 public:
// Without insert(), the last entry of each column line has no effect, and companions are filled
// slot by slot.
#define ZV_INSERT_DECL_NO_INSERT(Companion, COLUMNS)

// copyWith: a copy with the slots set in `changes` replaced and all others kept.
#define ZV_COPY_SLOT(field, ...) \
  if (changes.field.present()) copy.field = changes.field;
// Presence decides, not the value: a nullable slot set to std::nullopt overwrites the old value
// with null, while an absent slot keeps it. A slot that is already set therefore cannot be made
// absent through copyWith().
#define ZV_COPY_DECL_WITH_COPY(Companion, COLUMNS)             \
  Companion copyWith(const Companion& changes) const {         \
    Companion copy = *this;                                    \
    COLUMNS(ZV_COPY_SLOT)                                      \
    return copy;                                               \
  }
#define ZV_COPY_DECL_NO_COPY(Companion, COLUMNS)

// Must be paired with ZV_DEFINE_TABLE using the same names and column list, which supplies the
// methods only declared here. The qHash overloads let Qt's hash containers find the hash by
// argument-dependent lookup, so they belong in the record's namespace. The rowid slot is not part
// of the column list: toString() prints it, but columnMap(), and with it companion equality and
// hash, does not include it.
#define ZV_DECLARE_TABLE(Prefix, RowName, COLUMNS, INSERT, COPY)                                       \
  struct RowName {                                                                                   \
    COLUMNS(ZV_ROW_FIELD)                                                                            \
    static const ::zivora::TableDefinition& definition();                                            \
    static RowName read(const ::zivora::ResultRow& row, const std::vector<int>& indexes);            \
    ::zivora::JsonObject toJson() const;                                                             \
    QString toString() const;                                                                        \
    bool operator==(const RowName& other) const;                                                     \
    size_t hash() const;                                                                             \
  };                                                                                                 \
  inline size_t qHash(const RowName& row, size_t seed = 0) { return row.hash() ^ seed; }             \
  struct Prefix##Companion {                                                                         \
    COLUMNS(ZV_SLOT)                                                                                 \
    ::zivora::ColumnValue<qint64> rowid{};                                                           \
    ZV_INSERT_DECL_##INSERT(Prefix##Companion, COLUMNS)                                              \
    ZV_COPY_DECL_##COPY(Prefix##Companion, COLUMNS)                                                  \
    ::zivora::ColumnMap columnMap() const;                                                           \
    QString toString() const;                                                                        \
    bool operator==(const Prefix##Companion& other) const { return columnMap() == other.columnMap(); } \
    size_t hash() const { return columnMap().hash(); }                                               \
  };                                                                                                 \
  inline size_t qHash(const Prefix##Companion& companion, size_t seed = 0) { return companion.hash() ^ seed; } \
  class Prefix##Table : public ::zivora::TypedTable<RowName, Prefix##Companion> {                    \
   public:                                                                                           \
    enum class Column { COLUMNS(ZV_COLUMN_ENUM) };                                                   \
    using TypedTable::TypedTable;                                                                    \
    std::unique_ptr<Prefix##Table> createAlias(const QString& alias) const {                        \
      return std::make_unique<Prefix##Table>(database(), alias);                                     \
    }                                                                                                \
    COLUMNS(ZV_COLUMN_ACCESSOR)                                                                      \
  };

// Definitions, in the table's source file.
#define ZV_COLUMN_DEF(field, sql, kind, null, def, ins) \
  {sql, #field, ::zivora::ColumnKind::kind, ::zivora::Nullability::null == ::zivora::Nullability::Nullable, def},
// Initialisers in braces are evaluated left to right, so position++ gives each field its own
// column: in AppRole, id reads 0, name 1 and permissions 2.
#define ZV_READ_FIELD(field, sql, kind, null, def, ins) \
  .field = ::zivora::records::readField<ZV_FIELD_TYPE(kind, null)>(row, indexes, columns, position++),
// JSON keys are the C++ field names, not the SQL names, so created_at appears as "createdAt";
// renaming a field changes the output.
#define ZV_JSON_FIELD(field, ...) json.append(QStringLiteral(#field), ::zivora::records::jsonValue(field));
// RecordText recognises the fields to redact by these names, so renaming such a field also changes
// what is printed.
#define ZV_TEXT_FIELD(field, ...) text.add(#field, ::zivora::valueText(field));
// Each entry adds one "&& ..." term to the leading "true" in operator==, and comparison stops at
// the first difference.
#define ZV_EQUAL_FIELD(field, ...) &&::zivora::records::fieldEquals(field, other.field)
#define ZV_HASH_FIELD(field, ...) seed = ::zivora::records::combineHash(seed, ::zivora::records::fieldHash(field));
// position++ is evaluated even when the slot is absent, which keeps the following slots in step
// with their columns. The map thus comes out in column order, as
// TableDescriptor::validateIntegrity() needs.
#define ZV_MAP_SLOT(field, ...) ::zivora::records::addSlot(map, columns[position++], field);
#define ZV_SLOT_TEXT(field, ...) text.add(#field, ::zivora::records::slotText(field));

// Use once per table, in a source file. The column array has static storage, and column map
// entries point into it, so comparing addresses and subtracting pointers in TableDescriptor works
// for as long as the program runs.
#define ZV_DEFINE_TABLE(Prefix, RowName, SqlName, COLUMNS)                                              \
  namespace {                                                                                         \
  constexpr ::zivora::ColumnDefinition k##Prefix##Columns[] = {COLUMNS(ZV_COLUMN_DEF)};               \
  constexpr ::zivora::TableDefinition k##Prefix##Definition{SqlName, #Prefix "Table", #RowName,      \
                                                             #Prefix "Companion", k##Prefix##Columns}; \
  }                                                                                                   \
  const ::zivora::TableDefinition& RowName::definition() { return k##Prefix##Definition; }            \
  RowName RowName::read(const ::zivora::ResultRow& row, const std::vector<int>& indexes) {           \
    const ::zivora::ColumnDefinition* columns = k##Prefix##Columns;                                   \
    int position = 0;                                                                                 \
    return RowName{COLUMNS(ZV_READ_FIELD)};                                                           \
  }                                                                                                   \
  ::zivora::JsonObject RowName::toJson() const {                                                      \
    ::zivora::JsonObject json;                                                                        \
    COLUMNS(ZV_JSON_FIELD)                                                                            \
    return json;                                                                                      \
  }                                                                                                   \
  QString RowName::toString() const {                                                                 \
    ::zivora::records::RecordText text(#RowName);                                                     \
    COLUMNS(ZV_TEXT_FIELD)                                                                            \
    return text.finish();                                                                             \
  }                                                                                                   \
  bool RowName::operator==(const RowName& other) const { return this == &other || (true COLUMNS(ZV_EQUAL_FIELD)); } \
  size_t RowName::hash() const {                                                                      \
    size_t seed = 0;                                                                                  \
    COLUMNS(ZV_HASH_FIELD)                                                                            \
    return seed;                                                                                      \
  }                                                                                                   \
  ::zivora::ColumnMap Prefix##Companion::columnMap() const {                                          \
    const ::zivora::ColumnDefinition* columns = k##Prefix##Columns;                                   \
    int position = 0;                                                                                 \
    ::zivora::ColumnMap map;                                                                          \
    COLUMNS(ZV_MAP_SLOT)                                                                              \
    return map;                                                                                       \
  }                                                                                                   \
  QString Prefix##Companion::toString() const {                                                       \
    ::zivora::records::RecordText text(#Prefix "Companion");                                          \
    COLUMNS(ZV_SLOT_TEXT)                                                                             \
    text.add("rowid", ::zivora::records::slotText(rowid));                                            \
    return text.finish();                                                                             \
  }
