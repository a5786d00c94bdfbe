// The controls every screen takes from one piece, in French and in Arabic: the switch (its knob, its keys, its name,
// its accessible actions), the chip (as large as its text, one shape, mirrored whole), a dialog's buttons (the way
// out secondary and pressed by Enter, the action filled) and a question's text (on the side the look reads from).
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <vector>

#include "config/app_colors.h"
#include "support/control_looks.h"
#include "support/drawn_text.h"
#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/chip_delegate.h"
#include "widgets/confirm_box.h"
#include "widgets/dialog_buttons.h"
#include "widgets/named_buttons.h"
#include "widgets/row_actions_delegate.h"
#include "widgets/tinted_chip.h"
#include "widgets/toggle_switch.h"

namespace zivora::test {
namespace {

class SharedControlsTest : public ::testing::TestWithParam<const char*> {
 protected:
  SharedControlsTest() { applyTheme(QString::fromLatin1(GetParam())); }
  ~SharedControlsTest() override { releaseScreens(); }

  bool arabic() const { return QString::fromLatin1(GetParam()) == QLatin1String("ar"); }
};

// The colour drawn at `at` in the widget.
QColor drawnAt(QWidget& widget, QPoint at) {
  const QImage picture = widget.grab().toImage();
  return picture.pixelColor(at * picture.devicePixelRatio());
}

bool near(const QColor& one, const QColor& other) {
  return std::abs(one.red() - other.red()) + std::abs(one.green() - other.green()) +
             std::abs(one.blue() - other.blue()) <
         60;
}

TEST_P(SharedControlsTest, TheSwitchKnobStandsRightWhenOnAndItsRowReadsFromTheScreensSide) {
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  auto* toggle = new ToggleSwitch(QStringLiteral("Activer le programme"), &host);
  column->addWidget(toggle);
  host.resize(600, 80);
  showActive(host);

  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Activer le programme"));
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(toggle);
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(reader->role(), QAccessible::CheckBox);
  EXPECT_EQ(reader->text(QAccessible::Name), QStringLiteral("Activer le programme"));

  // The label starts the row on the side the screen reads from; the switch ends it.
  const QRect track = toggle->trackRect();
  EXPECT_EQ(track.center().x() < toggle->width() / 2, arabic());

  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "on" : "off");
    toggle->setChecked(on);
    EXPECT_EQ(reader->state().checked, on);
    const QRect knob = toggle->knobRect();
    // On, the knob stands at the right of its track in both directions; off, at the left.
    EXPECT_EQ(knob.center().x() > track.center().x(), on);
    EXPECT_TRUE(near(drawnAt(*toggle, knob.center()), AppColors::surface));
    const QPoint otherEnd(on ? track.left() + 6 : track.right() - 6, track.center().y());
    EXPECT_EQ(near(drawnAt(*toggle, otherEnd), AppColors::primary), on);
  }
}

TEST_P(SharedControlsTest, TheSwitchTurnsByTheSpaceKeyAndByATouchAndShowsItsFocus) {
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  auto* other = new QPushButton(QStringLiteral("Autre"), &host);
  auto* toggle = new ToggleSwitch(QStringLiteral("Visible"), &host);
  column->addWidget(other);
  column->addWidget(toggle);
  showActive(host);
  int turns = 0;
  QObject::connect(toggle, &QCheckBox::clicked, [&] { ++turns; });

  other->setFocus();
  QApplication::processEvents();
  const QPoint ring(toggle->trackRect().center().x(), toggle->trackRect().top() - 2);
  const QColor unfocused = drawnAt(*toggle, ring);
  toggle->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_FALSE(near(drawnAt(*toggle, ring), unfocused)) << "the focus ring is drawn round the track";

  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(toggle, &space);
  }
  EXPECT_TRUE(toggle->isChecked());
  // A touch on the label turns it too: the whole row is the switch.
  const QPoint label(arabic() ? toggle->width() - 10 : 10, toggle->height() / 2);
  tapAt(toggle, label);
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_EQ(turns, 2);
}

// A screen reader's toggle, or a switch device's press, clicks the switch as a tap does: what saves on a click saves.
TEST_P(SharedControlsTest, TheSwitchsAccessibleActionsClickItAsATapDoes) {
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  auto* toggle = new ToggleSwitch(QStringLiteral("Activer le programme"), &host);
  column->addWidget(toggle);
  showActive(host);
  QList<bool> clicks;
  QObject::connect(toggle, &QCheckBox::clicked, [&](bool on) { clicks << on; });
  QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(toggle)->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));

  actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(toggle->isChecked());
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_EQ(clicks, (QList<bool>{true, false})) << "each action is one click, at once";

  // A switch the person may not move offers no toggle and ignores one.
  toggle->setEnabled(false);
  EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_EQ(clicks.size(), 2);
}

TEST_P(SharedControlsTest, AChipIsAsLargeAsItsTextWhereverItIsLaidAndMirrorsWhole) {
  QWidget host;
  auto* column = new QVBoxLayout(&host);
  auto* row = new QHBoxLayout;
  auto* chip = new TintedChip(QStringLiteral("restaurant"), QStringLiteral("Sur place"), AppColors::primary, false, &host);
  row->addWidget(chip);
  column->addLayout(row);
  // A chip alone in a tall band (a dialog's header) stays a chip, not a block.
  auto* band = new QHBoxLayout;
  auto* late = new TintedChip({}, QStringLiteral("En retard"), AppColors::error, false, &host);
  late->setGround(TintedChip::Ground::White);
  band->addWidget(late);
  column->addLayout(band, 1);
  host.resize(700, 300);
  showActive(host);

  for (TintedChip* shown : {chip, late}) {
    EXPECT_EQ(shown->size(), shown->sizeHint()) << shown->label()->text().toStdString();
    EXPECT_LT(shown->height(), 40);
    // Its text stands in the middle of the chip.
    const QRect text = shown->label()->geometry();
    EXPECT_LE(std::abs(text.center().y() - shown->height() / 2), 1);
  }
  const QLabel* icon = nullptr;
  for (const QLabel* part : chip->findChildren<QLabel*>()) {
    if (part != chip->label()) icon = part;
  }
  ASSERT_NE(icon, nullptr);
  // The icon comes first on the side the line starts from.
  EXPECT_EQ(icon->geometry().center().x() > chip->label()->geometry().center().x(), arabic());

  chip->setContent(QStringLiteral("shopping_bag"), QStringLiteral("À emporter"), AppColors::warning);
  QApplication::processEvents();
  EXPECT_EQ(chip->size(), chip->sizeHint());
  EXPECT_EQ(chip->label()->text(), QStringLiteral("À emporter"));
}

// A chip stands one height in French and in Arabic, whose font has taller lines, as the chips of a list do.
TEST(SharedChipTest, AChipIsOneHeightInBothLanguages) {
  std::vector<int> heights;
  for (const char* language : {"fr", "ar"}) {
    applyTheme(QString::fromLatin1(language));
    QWidget host;
    auto* row = new QHBoxLayout(&host);
    auto* chip = new TintedChip({}, QStringLiteral("Par défaut"), AppColors::primary, false, &host);
    row->addWidget(chip);
    host.resize(300, 100);
    showActive(host);
    heights.push_back(chip->height());
    // The whole line of its text stands inside it.
    EXPECT_GE(chip->label()->height(), chip->label()->fontMetrics().height()) << language;
  }
  releaseScreens();
  EXPECT_EQ(heights.front(), heights.back());
}

TEST_P(SharedControlsTest, AChipInAListCellHugsItsTextFromTheReadingSide) {
  QStandardItemModel model(2, 1);
  model.setData(model.index(0, 0), QStringLiteral("Impayée"));
  model.setData(model.index(0, 0), AppColors::error, Qt::ForegroundRole);
  model.setData(model.index(1, 0), QStringLiteral("10 000 DA"));
  model.setData(model.index(1, 0), AppColors::error, Qt::ForegroundRole);
  QTableView table;
  table.setModel(&model);
  table.setColumnWidth(0, 400);
  table.resize(520, 200);
  table.setItemDelegate(new ChipDelegate(
      [](const QModelIndex& index) {
        return ChipDelegate::Chip{.text = index.data().toString(),
                                  .colour = index.data(Qt::ForegroundRole).value<QColor>(),
                                  .filled = index.row() == 0};
      },
      QString(), &table));
  showActive(table);

  const QImage picture = table.viewport()->grab().toImage();
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(row == 0 ? "a filled status" : "a tinted badge");
    const QRect cell = table.visualRect(model.index(row, 0));
    // A light tint is close to white: it is told from the list's ground by a narrower margin.
    const QColor fill = row == 0 ? AppColors::error : tintOnWhite(AppColors::error, 30);
    int first = cell.right();
    int last = cell.left();
    // Inside the cell's edges, where the list draws its grid lines.
    for (int x = cell.left() + 3; x <= cell.right() - 3; ++x) {
      const QColor pixel = picture.pixelColor(x, cell.center().y() - 8);
      if (std::abs(pixel.red() - fill.red()) + std::abs(pixel.green() - fill.green()) +
              std::abs(pixel.blue() - fill.blue()) <
          30) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
    ASSERT_LT(first, last);
    const int text = table.fontMetrics().horizontalAdvance(model.index(row, 0).data().toString());
    EXPECT_LT(last - first, text + 40) << "as wide as its text, not its cell";
    if (arabic()) {
      EXPECT_GT(first, cell.center().x());
    } else {
      EXPECT_LT(last, cell.center().x());
    }
  }
}

TEST_P(SharedControlsTest, AChipCellShowsItsChipAloneAfterAPlainCellOfTheSameColumn) {
  // A customer who owes nothing shows a plain "0 DA"; the next one owes, and shows a badge only.
  QStandardItemModel model(3, 1);
  const QStringList figures = {QStringLiteral("0 DA"), QStringLiteral("10 000 DA"), QStringLiteral("3 200 DA")};
  for (int row = 0; row < 3; ++row) model.setData(model.index(row, 0), figures.at(row));
  QTableView table;
  table.setModel(&model);
  table.setColumnWidth(0, 300);
  table.resize(400, 200);
  table.setItemDelegate(new ChipDelegate(
      [](const QModelIndex& index) {
        return index.row() == 0 ? ChipDelegate::Chip{}
                                : ChipDelegate::Chip{.text = index.data().toString(), .colour = AppColors::error};
      },
      QString(), &table));
  showActive(table);

  QStringList drawn;
  for (const DrawnText& run : drawnTexts(*table.viewport())) drawn << run.text;
  EXPECT_EQ(drawn.count(QStringLiteral("0 DA")), 1) << drawn.join(QStringLiteral(" | ")).toStdString();
  for (const QString& figure : figures) EXPECT_TRUE(drawn.contains(figure)) << figure.toStdString();
}

// A row's action buttons stand in their order from the edge the row reads from: the first at the cell's left in French,
// at its right in Arabic, as the row's other cells follow the direction; each is tapped where it is drawn.
TEST_P(SharedControlsTest, ARowsActionsStandInOrderFromTheReadingEdge) {
  QStandardItemModel model(1, 1);
  QTableView table;
  table.setModel(&model);
  table.setColumnWidth(0, 300);
  table.resize(400, 120);
  auto* actions = new RowActionsDelegate({{QStringLiteral("edit"), QStringLiteral("Modifier"), AppColors::primary},
                                          {QStringLiteral("history"), QStringLiteral("Historique"), AppColors::primary},
                                          {QStringLiteral("delete"), QStringLiteral("Supprimer"), AppColors::error}},
                                         [](int, int) { return true; }, &table);
  table.setItemDelegate(actions);
  showActive(table);
  std::vector<int> tapped;
  QObject::connect(actions, &RowActionsDelegate::triggered, &table, [&](int, int action) { tapped.push_back(action); });

  const QRect cell = table.visualRect(model.index(0, 0));
  for (int place = 0; place < 3; ++place) {
    // Each button is 30 wide, 2 apart, the first 4 from the edge.
    const int fromEdge = 4 + place * 32 + 15;
    const QPoint at(arabic() ? cell.right() + 1 - fromEdge : cell.left() + fromEdge, cell.center().y());
    tapAt(table.viewport(), at);
  }
  EXPECT_EQ(tapped, (std::vector<int>{0, 1, 2}));
}

TEST_P(SharedControlsTest, EveryDialogDrawsItsWayOutSecondaryAndItsActionFilled) {
  QDialog dialog;
  auto* column = new QVBoxLayout(&dialog);
  const DialogButtons buttons =
      dialogButtons(&dialog, QStringLiteral("Annuler"), QStringLiteral("Enregistrer"), QDialogButtonBox::AcceptRole);
  column->addWidget(buttons.box);
  auto* row = new QHBoxLayout;
  QPushButton* close = wayOutButton(QStringLiteral("Fermer"), &dialog);
  QPushButton* erase = actionButton(QStringLiteral("Supprimer"), &dialog, ActionLook::Destructive);
  row->addWidget(close);
  row->addWidget(erase);
  column->addLayout(row);
  // A button already shown takes its look when it is given its part.
  auto* late = new QPushButton(QStringLiteral("Non"), &dialog);
  column->addWidget(late);
  showActive(dialog);
  asWayOut(late);
  QApplication::processEvents();

  for (QPushButton* wayOut : {buttons.cancel, close, late}) {
    EXPECT_FALSE(drawnFilled(*wayOut)) << wayOut->text().toStdString();
    EXPECT_EQ(wayOut->accessibleName(), wayOut->text());
  }
  EXPECT_TRUE(drawnFilled(*buttons.confirm));
  EXPECT_GT(shareOf(*erase, AppColors::error), 0.5);
  EXPECT_EQ(buttons.confirm->accessibleName(), QStringLiteral("Enregistrer"));
  // "Annuler" comes first on the side the line starts from.
  EXPECT_EQ(buttons.cancel->mapTo(&dialog, QPoint()).x() > buttons.confirm->mapTo(&dialog, QPoint()).x(), arabic());

  bool rejected = false;
  QObject::connect(&dialog, &QDialog::rejected, [&] { rejected = true; });
  buttons.cancel->click();
  EXPECT_TRUE(rejected);
}

// Enter on a focused way out leaves its dialog, never pressing the dialog's action, whether the way out is a text
// button that is not the dialog's default or a close cross.
TEST_P(SharedControlsTest, EnterOnAFocusedWayOutLeavesWithoutTheAction) {
  const struct {
    const char* what;
    std::function<QAbstractButton*(QDialog&)> wayOut;
    Qt::Key key;
  } cases[] = {
      {"a way out that is not the default",
       [](QDialog& dialog) {
         QPushButton* cancel = wayOutButton(QStringLiteral("Annuler"), &dialog);
         cancel->setAutoDefault(false);
         return cancel;
       },
       Qt::Key_Return},
      {"a close cross",
       [](QDialog& dialog) { return asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), &dialog)); },
       Qt::Key_Return},
      {"a close cross, by the keypad's Enter",
       [](QDialog& dialog) { return asWayOut(iconButton(QStringLiteral("close"), QStringLiteral("Fermer"), &dialog)); },
       Qt::Key_Enter},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    QDialog dialog;
    auto* column = new QVBoxLayout(&dialog);
    QAbstractButton* wayOut = each.wayOut(dialog);
    QObject::connect(wayOut, &QAbstractButton::clicked, &dialog, &QDialog::reject);
    QPushButton* save = actionButton(QStringLiteral("Enregistrer"), &dialog);
    save->setDefault(true);
    int saved = 0;
    QObject::connect(save, &QPushButton::clicked, [&] { ++saved; });
    column->addWidget(wayOut);
    column->addWidget(save);
    showActive(dialog);
    wayOut->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(wayOut->hasFocus());

    const Qt::KeyboardModifiers keypad = each.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QKeyEvent enter(QEvent::KeyPress, each.key, keypad, QStringLiteral("\r"));
    QApplication::sendEvent(wayOut, &enter);
    EXPECT_EQ(saved, 0);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
}

TEST_P(SharedControlsTest, AQuestionKeepsByItsSecondaryAnswerAndConfirmsByItsFilledOne) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Annuler le bipper 42 ?"), QStringLiteral("Le client verra."),
                  QMessageBox::NoButton);
  QPushButton* yes = addAnswers(box, QStringLiteral("Non"), QStringLiteral("Oui, annuler"), ActionLook::Destructive);
  auto* no = qobject_cast<QPushButton*>(box.escapeButton());
  ASSERT_NE(no, nullptr);
  showActive(box);
  EXPECT_EQ(box.defaultButton(), no);
  EXPECT_FALSE(drawnFilled(*no));
  EXPECT_GT(shareOf(*yes, AppColors::error), 0.5);
  EXPECT_EQ(yes->accessibleName(), QStringLiteral("Oui, annuler"));
  EXPECT_EQ(no->accessibleName(), QStringLiteral("Non"));
}

// The question every confirmation of the program asks, through the shared box or with the shared answers: its text
// starts on the side the look reads from, even where its answers leave it more room than it needs.
TEST_P(SharedControlsTest, AQuestionReadsFromTheLooksSide) {
  QWidget page;
  page.resize(800, 600);
  showActive(page);
  confirmThen(QStringLiteral("Annuler cette commande ?"), QStringLiteral("La commande sera annulée."),
              QStringLiteral("Non, la garder"), QStringLiteral("Annuler la commande"), true, &page, [] {});

  auto* box = topDialog<QMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->isRightToLeft(), arabic());
  expectReadsWell(*box, QStringLiteral("confirm-box-") + QLatin1String(GetParam()));
  box->close();

  // A question a screen builds itself with the shared answers reads from the same side.
  QMessageBox own(QMessageBox::NoIcon, QStringLiteral("Supprimer le paiement ?"),
                  QStringLiteral("Le paiement sera supprimé."), QMessageBox::NoButton, &page);
  addAnswers(own, QStringLiteral("Annuler"), QStringLiteral("Supprimer"), ActionLook::Destructive);
  own.open();
  QApplication::processEvents();
  expectReadsWell(own, QStringLiteral("question-box-") + QLatin1String(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BothDirections, SharedControlsTest, ::testing::Values("fr", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zivora::test
