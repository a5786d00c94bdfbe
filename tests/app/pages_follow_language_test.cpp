// Every page of the shell, opened in French, after the app bar's language button chose Arabic, and back: each text the
// page looks up reads as on a page made in the language chosen, and the texts it gives in French stay French.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>

#include "app/areas.h"
#include "app/main_shell.h"
#include "app/main_window.h"
#include "app/shell/nav_item.h"
#include "app/shell/page_stack.h"
#include "app/shell/shell_controller.h"
#include "app/shell/shell_page_factory.h"
#include "app/shell/shell_app_bar.h"
#include "app/shell/side_bar.h"
#include "app/shell/side_bar_item.h"
#include "app/zivora_pro_app.h"
#include "core/database/app_database.h"
#include "core/database/table_statements.h"
#include "core/services/shop_features.h"
#include "modules/auth/views/auth_field.h"
#include "modules/auth/views/login_page.h"
#include "support/auth_till.h"
#include "support/believable_day.h"
#include "support/widget_helpers.h"
#include "widgets/gradient_button.h"

namespace zivora::app {
namespace {

// Every text a page shows or gives a screen reader, shown now or on another of its faces: labels, buttons, hints,
// choices, tab titles, list headers and cells, tooltips and accessible names.
QStringList pageTexts(const QWidget& page) {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QStringList texts;
  const auto add = [&](const QString& text) {
    if (!text.trimmed().isEmpty()) texts << test::readable(text);
  };
  for (const QWidget* widget : page.findChildren<QWidget*>()) {
    add(widget->toolTip());
    add(widget->accessibleName());
    if (const auto* label = qobject_cast<const QLabel*>(widget)) add(label->text());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) add(button->text());
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) add(edit->placeholderText());
    if (const auto* choice = qobject_cast<const QComboBox*>(widget)) {
      for (int item = 0; item < choice->count(); ++item) add(choice->itemText(item));
    }
    if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
      for (int tab = 0; tab < tabs->count(); ++tab) add(tabs->tabText(tab));
    }
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
      const QAbstractItemModel& model = *view->model();
      for (int column = 0; column < model.columnCount(); ++column) {
        add(model.headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < model.rowCount(); ++row) add(model.index(row, column).data().toString());
      }
    }
  }
  texts.removeDuplicates();
  texts.sort();
  return texts;
}

// Whether `text` holds `part` between two characters that are not letters or digits.
bool holdsWord(const QString& text, const QString& part) {
  for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) {
    const qsizetype end = at + part.size();
    const bool startsWord = at == 0 || !text[at - 1].isLetterOrNumber();
    const bool endsWord = end == text.size() || !text[end].isLetterOrNumber();
    if (startsWord && endsWord) return true;
  }
  return false;
}

// The texts of the translation tables that `language` gives and the other language does not: the French texts of the
// keys, French phrases that have an Arabic text included, and their Arabic texts.
QStringList ownTexts(const QString& language) {
  const QString other =
      language == TranslationService::french ? TranslationService::arabic : TranslationService::french;
  QSet<QString> keys;
  for (const TranslationService::Table& table : TranslationService::keys()) {
    for (auto entry = table.cbegin(); entry != table.cend(); ++entry) keys.insert(entry.key());
  }
  QStringList own;
  for (const QString& key : keys) {
    const QString text = TranslationService::lookup(language, key).trimmed();
    if (!text.isEmpty() && text != TranslationService::lookup(other, key).trimmed()) own << text;
  }
  return own;
}

// The texts of `shown` that hold a text of `language`'s table and that `reference` does not show, each with that text.
QStringList inLanguage(const QStringList& shown, const QStringList& reference, const QString& language) {
  static std::map<QString, QStringList> own;
  if (!own.contains(language)) own[language] = ownTexts(language);
  QStringList found;
  for (const QString& text : shown) {
    if (reference.contains(text)) continue;
    for (const QString& word : own[language]) {
      if (holdsWord(text, word)) {
        found << QStringLiteral("\"%1\" (%2)").arg(text, word);
        break;
      }
    }
  }
  return found;
}

// The page as the shell makes it at a visit.
std::unique_ptr<QWidget> madeAnew(ShellPage shown) {
  return std::unique_ptr<QWidget>(ShellPageFactory(areas(), ServiceContainer::instance()).create(shown));
}

class PagesFollowLanguageTest : public test::AuthTill {
 protected:
  void SetUp() override {
    AuthTill::SetUp();
    if (HasFatalFailure()) return;
    addUser(QStringLiteral("admin"), QStringLiteral("azerty12"), QStringLiteral("super_admin"));
    // Every module on: the side bar leads to every page.
    for (const ShopModule& module : ShopFeatures::modules()) {
      database->setSetting(ShopFeatures::settingPrefix + module.key, QStringLiteral("1"));
    }
    const AppDatabase& db = *database->db();
    test::addBelievableDay(db, QDate::currentDate(), QStringLiteral("Nom de admin"));
    sql::insert(db, db.stockMovements(),
                StockMovementsCompanion::insert({.id = QStringLiteral("m1"),
                                                 .productId = QStringLiteral("baguette"),
                                                 .type = QStringLiteral("arrival"),
                                                 .quantity = 12,
                                                 .createdAt = QDateTime::currentDateTime()}));
  }

  // Signs in on the program's window, 1280 × 720, and waits for the shell.
  MainShell* signIn() {
    window = std::make_unique<MainWindow>();
    root = new ZivoraProApp;
    window->setCentralWidget(root);
    test::showActive(*window);
    if (!waitUntil([this] {
          const LoginPage* page = root->findChild<LoginPage*>();
          return page && page->isVisible();
        })) {
      return nullptr;
    }
    for (AuthField* field : root->findChild<LoginPage*>()->findChildren<AuthField*>()) {
      field->edit()->setText(field->label() == QStringLiteral("Code utilisateur") ? QStringLiteral("admin")
                                                                                   : QStringLiteral("azerty12"));
    }
    test::tap(root->findChild<LoginPage*>()->findChild<GradientButton*>());
    waitUntil([this] { return root->findChild<MainShell*>() != nullptr; });
    return root->findChild<MainShell*>();
  }

  // The page's texts once every read it started has answered and its texts stay as they are.
  static QStringList steadyTexts(const QWidget& page) {
    QStringList texts = pageTexts(page);
    for (int round = 0; round < 20; ++round) {
      test::settle();
      for (const QDeadlineTimer pause(30); !pause.hasExpired();) QApplication::processEvents(QEventLoop::AllEvents, 10);
      QStringList again = pageTexts(page);
      if (again == texts) break;
      texts = std::move(again);
    }
    return texts;
  }

  // The texts of the page made anew in the language now chosen, shown at `size`.
  static QStringList textsMadeAnew(ShellPage page, const QSize& size) {
    QWidget frame;
    frame.resize(size);
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::unique_ptr<QWidget> made = madeAnew(page);
    layout->addWidget(made.get());
    frame.show();
    const QStringList texts = steadyTexts(*made);
    frame.hide();
    return texts;
  }

  // The entry tapped where the side bar's list shows it.
  static void choose(SideBarItem* item) {
    for (QWidget* up = item->parentWidget(); up; up = up->parentWidget()) {
      if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
        scroll->ensureWidgetVisible(item);
        break;
      }
    }
    test::tap(item);
  }

  void switchLanguage(MainShell& shell) {
    test::tap(shell.appBar()->languageButton());
    QApplication::processEvents();
  }

  std::unique_ptr<MainWindow> window;
  ZivoraProApp* root = nullptr;
};

TEST_F(PagesFollowLanguageTest, EveryPageLooksItsTextsUpAgainWhenTheLanguageChanges) {
  MainShell* shell = signIn();
  ASSERT_NE(shell, nullptr);
  // Once the shop's modules are read, the side bar leads to every page.
  ASSERT_TRUE(waitUntil([shell] { return shell->sideBar()->items().size() == size_t(shellPageCount); }));

  // The pages that look texts up; the others give French only.
  const std::set<ShellPage> looksUp = {ShellPage::Dashboard, ShellPage::Statistics, ShellPage::Pos, ShellPage::Stock,
                                       ShellPage::Settings};

  // Each page opened from its side bar entry, in French.
  std::map<ShellPage, QWidget*> pages;
  std::map<ShellPage, QStringList> french;
  std::vector<ShellPage> order;
  for (const SideBarItem* item : shell->sideBar()->items()) order.push_back(item->item().page);
  for (const ShellPage page : order) {
    const std::vector<SideBarItem*>& items = shell->sideBar()->items();
    choose(*std::ranges::find_if(items, [page](const SideBarItem* item) { return item->item().page == page; }));
    ASSERT_EQ(shell->controller().currentPage(), page) << NavItem::of(page).key.toStdString();
    pages[page] = shell->pageStack()->currentWidget();
    french[page] = steadyTexts(*pages[page]);
  }
  ASSERT_EQ(pages.size(), size_t(shellPageCount));

  switchLanguage(*shell);
  ASSERT_EQ(store->value(QStringLiteral("locale")).toString(), QStringLiteral("ar"));
  for (const auto& [page, widget] : pages) {
    SCOPED_TRACE(NavItem::of(page).key.toStdString());
    ASSERT_EQ(shell->pageStack()->widget(stackIndex(page)), widget) << "the page stays open";
    const QStringList switched = steadyTexts(*widget);
    const QStringList arabic = textsMadeAnew(page, widget->size());

    EXPECT_EQ(inLanguage(switched, arabic, TranslationService::french), QStringList()) << "still in French";
    EXPECT_EQ(inLanguage(arabic, switched, TranslationService::arabic), QStringList()) << "not shown in Arabic";
    // The table of the pages that look texts up holds.
    EXPECT_EQ(inLanguage(french[page], arabic, TranslationService::french).isEmpty(), !looksUp.contains(page));
  }

  switchLanguage(*shell);
  ASSERT_EQ(store->value(QStringLiteral("locale")).toString(), QStringLiteral("fr"));
  for (const auto& [page, widget] : pages) {
    SCOPED_TRACE(NavItem::of(page).key.toStdString());
    // Beside the page made anew: what the page shows may have moved on since (a synchronisation tried meanwhile).
    const QStringList back = steadyTexts(*widget);
    const QStringList madeInFrench = textsMadeAnew(page, widget->size());
    EXPECT_EQ(inLanguage(back, madeInFrench, TranslationService::arabic), QStringList()) << "still in Arabic";
    EXPECT_EQ(inLanguage(madeInFrench, back, TranslationService::french), QStringList()) << "not shown in French";
  }
}

}  // namespace
}  // namespace zivora::app
