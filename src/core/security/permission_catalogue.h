// The permission keys that roles grant, with their French groups and labels, and the cashier's initial rights.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace zivora {

struct Permission {
  QString key;
  QString label;
};

struct PermissionGroup {
  QString title;
  std::vector<Permission> permissions;
};

// The key without a dot names the main shell's entry of the same name; a dotted key gates one action.
class PermissionCatalogue {
 public:
  static inline const QString superAdminRole = QStringLiteral("super_admin");
  static inline const QString cashierRole = QStringLiteral("cashier");

  // The five groups in the order the role editor shows them.
  static const std::vector<PermissionGroup>& groups();
  // The 27 keys, group after group.
  static QStringList allKeys();
  // The 15 keys the built-in cashier role starts with.
  static QStringList cashierDefaults();
};

}  // namespace zivora
