// A sale made as a person using assistive technology makes it: every control found in the accessibility tree by the
// name it shows, and pressed or tapped there.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWindow>
#include <QMouseEvent>
#include <QPointer>

#include "till_screen_fixture.h"

namespace zivora {
namespace {

// The first object under `root` (depth first) with that role and name.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
  if (!root) return nullptr;
  if (root->role() == role && root->text(QAccessible::Name) == name && !root->state().invisible) return root;
  for (int at = 0; at < root->childCount(); ++at) {
    if (QAccessibleInterface* found = findAccessible(root->child(at), role, name)) return found;
  }
  return nullptr;
}

// The screen a person looks at: the open dialog, else the till.
QWidget* screenOnTop = nullptr;

QAccessibleInterface* inWindow(QAccessible::Role role, const QString& name) {
  QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : screenOnTop;
  return findAccessible(QAccessible::queryAccessibleInterface(window), role, name);
}

// The default action of a control, as a screen reader gives it.
bool pressAccessible(QAccessible::Role role, const QString& name) {
  QAccessibleInterface* control = inWindow(role, name);
  if (!control || !control->actionInterface()) return false;
  control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // A pressed button shows itself down a moment before it clicks.
  // A button that closes its dialog goes with it.
  const QPointer<QObject> object = control->object();
  return test::waitUntil(
      [object] { return !object || !QAccessible::queryAccessibleInterface(object)->state().pressed; });
}

// A tap in the middle of what the tree says the object covers.
bool tapAccessible(QAccessible::Role role, const QString& name) {
  QAccessibleInterface* object = inWindow(role, name);
  if (!object) return false;
  QWidget* screen = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : screenOnTop;
  QWindow* window = screen->window()->windowHandle();
  const QPoint global = object->rect().center();
  const QPointF local = window->mapFromGlobal(global);
  QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(global), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(global), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
  return true;
}

class TillFlowTest : public test::TillScreenTest {};

TEST_P(TillFlowTest, ASaleMadeThroughTheAccessibilityTree) {
  sellable("a", 700, "CAFE-1");
  add({.id = "b", .price = 1200});
  ++products;
  showPage();
  screenOnTop = page.get();

  // The search field goes by its hint; typing narrows the grid to one card, which a tap adds.
  QAccessibleInterface* search = inWindow(QAccessible::EditableText, "Rechercher produit ou code à barre...");
  ASSERT_NE(search, nullptr);
  search->editableTextInterface()->insertText(0, QStringLiteral("Produit b"));
  test::settle();
  ASSERT_TRUE(tapAccessible(QAccessible::Cell, "Produit b"));
  test::settle();
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Panier — 1200 DA"));
  ASSERT_TRUE(pressAccessible(QAccessible::PushButton, "Plus"));
  test::settle();
  ASSERT_EQ(pos->cartItems().size(), 1u);
  EXPECT_EQ(pos->cartItems().front().quantity, 2);

  ASSERT_TRUE(pressAccessible(QAccessible::PushButton, "Encaisser"));
  ASSERT_TRUE(test::waitUntil([] { return QApplication::activeModalWidget() != nullptr; }));
  for (const QString& key : QStringList{"2", "5", "0", "0"}) ASSERT_TRUE(pressAccessible(QAccessible::PushButton, key)) << key.toStdString();
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "2500 DA"));
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Monnaie à rendre"));
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "100 DA"));
  ASSERT_TRUE(pressAccessible(QAccessible::PushButton, "Encaisser"));
  ASSERT_TRUE(test::waitUntil([&] { return successes.size() == 1; }));
  test::settle();
  const std::optional<Sale> sale = onlySale();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->total, 2400);
  EXPECT_EQ(sale->amountReceived, 2500);
  EXPECT_EQ(sale->amountChange, 100);
  EXPECT_TRUE(inWindow(QAccessible::StaticText, "Panier vide"));
  screenOnTop = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Sqlite, TillFlowTest, ::testing::Values(testing::Engine::Sqlite), testing::engineName);

}  // namespace
}  // namespace zivora
