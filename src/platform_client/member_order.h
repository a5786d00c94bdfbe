// The order in which an answer's text gives the members of its objects, which a QJsonObject does not keep.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace zivora::json {

// Keys in the order of the text, for every object stored under a member named `member`, by the
// path that leads to the object: member names and list places joined by "/" (for example
// "data/0/variants/1/options"). A text that is not well-formed JSON gives what was read before the
// fault.
using MemberOrders = QHash<QString, QStringList>;
MemberOrders memberOrders(const QByteArray& text, const QString& member);

}  // namespace zivora::json
