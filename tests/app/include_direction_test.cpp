// The program's sources include downward only: host, app, modules, widgets, config, core, platform client, each
// floor reaching the ones below it; and an area's screens stay in its room, other areas reaching them only where the
// room lends them.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace zivora {
namespace {

const QString kSources = QStringLiteral(ZIVORA_SOURCE_ROOT);

// The floors from the top; a file may include its own floor and those after it.
const QStringList kFloors = {"host", "app", "modules", "widgets", "config", "core", "platform_client"};

// The screens an area lends to another, each with why it is not a shared widget: "borrower -> header".
const QSet<QString> kLent = {
    // The suppliers' debts are kept in the customers' debt book; its dialogs and cells draw both.
    "suppliers -> modules/customers/views/debt_cells.h",
    "suppliers -> modules/customers/views/new_debt_dialog.h",
    "suppliers -> modules/customers/views/payment_dialog.h",
    // The products list prints its labels through the catalogue's label dialog.
    "products -> modules/catalogue/views/print_label_dialog.h",
    // The platform's catalogue tab writes in the till's texts.
    "platform -> modules/pos/views/till_parts.h",
    // Online orders are a tab of the platform and show its locked panel.
    "online_orders -> modules/platform/views/platform_locked.h",
};

struct Include {
  QString file;  // under src/
  QString header;
};

std::vector<Include> includesUnder(const QString& root) {
  static const QRegularExpression quoted(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"),
                                         QRegularExpression::MultilineOption);
  std::vector<Include> found;
  QDirIterator files(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      ADD_FAILURE() << "unreadable: " << path.toStdString();
      continue;
    }
    const QString text = QString::fromUtf8(file.readAll());
    for (auto match = quoted.globalMatch(text); match.hasNext();)
      found.push_back({path.mid(root.size() + 1), match.next().captured(1)});
  }
  return found;
}

QString floorOf(const QString& path) { return path.section(QLatin1Char('/'), 0, 0); }

QString areaOf(const QString& path) { return path.section(QLatin1Char('/'), 1, 1); }

TEST(IncludeDirectionTest, EveryIncludeRunsDownward) {
  const std::vector<Include> includes = includesUnder(kSources);
  ASSERT_GT(includes.size(), 1000u) << "the sources were not found under " << kSources.toStdString();
  QStringList upward;
  for (const Include& include : includes) {
    const qsizetype from = kFloors.indexOf(floorOf(include.file));
    const qsizetype to = kFloors.indexOf(floorOf(include.header));
    if (from < 0 || to < 0) continue;
    if (to < from) upward << include.file + " includes " + include.header;
  }
  EXPECT_TRUE(upward.isEmpty()) << upward.join('\n').toStdString();
}

TEST(IncludeDirectionTest, AnAreasScreensAreReachedFromOtherAreasOnlyWhereItLendsThem) {
  QStringList sideways;
  for (const Include& include : includesUnder(kSources)) {
    if (floorOf(include.file) != "modules" || floorOf(include.header) != "modules") continue;
    if (include.header.section(QLatin1Char('/'), 2, 2) != "views") continue;
    const QString borrower = areaOf(include.file);
    if (borrower == areaOf(include.header) || kLent.contains(borrower + " -> " + include.header)) continue;
    sideways << include.file + " includes " + include.header;
  }
  EXPECT_TRUE(sideways.isEmpty()) << sideways.join('\n').toStdString();
}

}  // namespace
}  // namespace zivora
