/*
 * Builds the set-up form once and afterwards redraws it from the controller's state. Typed text
 * goes out through forwardFields and card clicks through chooseServer; the controller answers with
 * `changed`, which runs render, or with `refused`, which runs showRefusal. The error labels are
 * shared between those two: render fills them and showRefusal searches them, so a refusal finds
 * its field only when `changed` has come first.
 */
#include "modules/db_setup/views/db_setup_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "config/app_colors.h"
#include "modules/db_setup/controllers/db_setup_controller.h"
#include "modules/db_setup/views/choice_card.h"
#include "widgets/app_icon.h"
#include "widgets/auth_shell.h"
#include "widgets/busy_spinner.h"
#include "widgets/gradient_button.h"
#include "widgets/snackbars.h"

namespace zivora::app {

namespace {

// Lets one line of the form split 6 + 4 (address and port) and the next 5 + 5 (database and user),
// while the code takes all ten.
constexpr int gridColumns = 10;
constexpr int testIconSize = 18;

// Keeps the icon's place while the spinner stands in it.
QIcon blankIcon() {
  QPixmap blank(testIconSize, testIconSize);
  // A new QPixmap holds undefined pixels until it is filled.
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

QLabel* fieldLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("color: #0F172A; font-size: 13px; font-weight: 600;"));
  return label;
}

QLabel* noteLabel(const QColor& color, QWidget* parent) {
  auto* label = new QLabel(parent);
  // A long message then grows downwards instead of widening the form.
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(color.name()));
  return label;
}

}  // namespace

DbSetupPage::DbSetupPage(DatabaseService& database, LocalStore& store, QWidget* parent) : QWidget(parent) {
  controller_ = new DbSetupController(database, store, this);
  // Gives the fields their starting texts; from then on text flows from the fields to the
  // controller only.
  const DbSetupController::Fields& fields = controller_->fields();

  auto* content = new QWidget;
  localCard_ =
      new ChoiceCard(QStringLiteral("computer"), QStringLiteral("Sur cet ordinateur"), QStringLiteral("Recommandé"),
                     QStringLiteral("Une seule caisse. Rien à installer, tout fonctionne hors ligne."), content);
  serverCard_ = new ChoiceCard(
      QStringLiteral("server"), QStringLiteral("Sur un serveur PostgreSQL"), QString(),
      QStringLiteral("Plusieurs caisses partagent les mêmes données sur le réseau de la boutique."), content);

  serverForm_ = new QWidget(content);
  auto* grid = new QGridLayout(serverForm_);
  grid->setContentsMargins(0, 2, 0, 0);
  grid->setHorizontalSpacing(12);
  grid->setVerticalSpacing(2);
  // Equal stretch keeps the spans in proportion: a 6-column field gets about six tenths of the
  // width, whatever the widgets' own size hints.
  for (int column = 0; column < gridColumns; ++column) grid->setColumnStretch(column, 1);
  // addField uses three grid rows per field (caption, edit, error), so the form's lines start at
  // rows 0, 3 and 6, and the help note below takes row 9. A further line of fields would start at
  // 9 and push the note to 12.
  host_ =
      addField(QStringLiteral("Adresse du serveur"), QStringLiteral("ex. 192.168.1.10"), fields.host, grid, 0, 0, 6);
  port_ = addField(QStringLiteral("Port"), QString(), fields.port, grid, 0, 6, 4);
  // A hint for on-screen keyboards only: it does not stop letters typed or pasted, so the port
  // still has to be checked as text.
  port_.edit->setInputMethodHints(Qt::ImhDigitsOnly);
  database_ = addField(QStringLiteral("Base"), QString(), fields.database, grid, 3, 0, 5);
  user_ = addField(QStringLiteral("Utilisateur"), QString(), fields.user, grid, 3, 5, 5);
  code_ = addField(QStringLiteral("Code de connexion"), QString(), fields.code, grid, 6, 0, gridColumns);
  code_.edit->setEchoMode(QLineEdit::Password);
  codeHelp_ = noteLabel(AppColors::secondaryText, serverForm_);
  codeHelp_->setText(QStringLiteral(
      "Affiché sur le PC serveur : Paramètres › Utilisateurs. Ou le mot de passe de votre serveur PostgreSQL."));
  grid->addWidget(codeHelp_, 9, 0, 1, gridColumns);

  // The test and Continue stay in view at the card's foot, under the form that they act on.
  auto* footer = new QWidget;
  testButton_ = new QPushButton(QStringLiteral("Tester la connexion"), footer);
  testButton_->setProperty("variant", QStringLiteral("text"));
  testButton_->setStyleSheet(QStringLiteral("QPushButton { padding: 4px 12px; }"));
  testButton_->setIcon(AppIcon::icon(QStringLiteral("connection"), AppColors::primary, testIconSize));
  testButton_->setIconSize(QSize(testIconSize, testIconSize));
  // A child of the button but in no layout, so render has to place it by hand.
  testSpinner_ = new BusySpinner(16, 2, AppColors::accent, testButton_);
  testSpinner_->hide();
  continueButton_ = new GradientButton(QStringLiteral("Continuer"), QStringLiteral("arrow_forward"), footer);
  auto* actions = new QVBoxLayout(footer);
  actions->setContentsMargins(0, 0, 0, 0);
  actions->setSpacing(8);
  actions->addWidget(testButton_, 0, Qt::AlignLeading);
  actions->addWidget(continueButton_);

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(localCard_);
  column->addWidget(serverCard_);
  column->addWidget(serverForm_);

  shell_ = new AuthShell(QStringLiteral("Où garder vos données ?"),
                         QStringLiteral("Choisissez où Zivora Pro enregistre vos ventes, votre stock et vos clients."),
                         content, 480, {}, this);
  shell_->setFooter(footer);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(shell_);

  // The click itself marks neither card: the choice goes to the controller, and render sets both
  // cards from serverChosen().
  connect(localCard_, &ChoiceCard::clicked, controller_, [this] { controller_->chooseServer(false); });
  connect(serverCard_, &ChoiceCard::clicked, controller_, [this] {
    controller_->chooseServer(true);
    // Once laid out, the form comes into view where the card scrolls its content.
    QTimer::singleShot(0, this, &DbSetupPage::revealServerForm);
  });
  // Connected only once all five fields exist, because forwardFields reads all of them: a signal
  // from the first field during construction would reach edits not yet created.
  for (const Field* field : {&host_, &port_, &database_, &user_, &code_}) {
    connect(field->edit, &QLineEdit::textChanged, this, &DbSetupPage::forwardFields);
  }
  connect(testButton_, &QPushButton::clicked, controller_, &DbSetupController::testConnection);
  connect(continueButton_, &GradientButton::clicked, controller_, &DbSetupController::continueSetup);
  connect(controller_, &DbSetupController::changed, this, &DbSetupPage::render);
  connect(controller_, &DbSetupController::refused, this, &DbSetupPage::showRefusal);
  connect(controller_, &DbSetupController::succeeded, this,
          [](const QString& title, const QString& message) { showSuccess(title, message); });
  connect(controller_, &DbSetupController::failed, this, &showError);
  connect(controller_, &DbSetupController::finished, this, &DbSetupPage::databaseChosen);
  connect(shell_, &AuthShell::backRequested, this, &DbSetupPage::backRequested);
  // No `changed` has arrived yet, so the first state is drawn here; without it both cards would
  // start unselected and the server form would show even for a local choice.
  render();
}

void DbSetupPage::setBackShown(bool shown) { shell_->setBackShown(shown); }

// Needs serverForm_ to exist, and `grid` to be its layout. The form owns the widgets; the returned
// Field holds plain pointers that are valid as long as the form is. `row` is the caption's row,
// and the two rows below it are taken as well.
DbSetupPage::Field DbSetupPage::addField(const QString& label, const QString& hint, const QString& text,
                                         QGridLayout* grid, int row, int column, int columnSpan) {
  auto* caption = fieldLabel(label, serverForm_);
  auto* edit = new QLineEdit(text, serverForm_);
  edit->setPlaceholderText(hint);
  edit->setAccessibleName(label);
  caption->setBuddy(edit);
  auto* error = noteLabel(AppColors::error, serverForm_);
  error->hide();
  grid->addWidget(caption, row, column, 1, columnSpan);
  grid->addWidget(edit, row + 1, column, 1, columnSpan);
  grid->addWidget(error, row + 2, column, 1, columnSpan);
  return {edit, error};
}

// Sends all five texts whichever one changed. They are matched by position, and all are strings,
// so swapping two of them would compile and silently mix up, say, user and code.
void DbSetupPage::forwardFields() {
  controller_->setFields(
      {host_.edit->text(), port_.edit->text(), database_.edit->text(), user_.edit->text(), code_.edit->text()});
}

// Can run at any time and as often as needed, since it takes everything from the controller. It
// leaves the fields' own texts alone: setting them would fire textChanged and send them back
// through forwardFields.
void DbSetupPage::render() {
  const bool server = controller_->serverChosen();
  localCard_->setSelected(!server);
  serverCard_->setSelected(server);
  serverForm_->setVisible(server);
  testButton_->setVisible(server);

  const DbSetupController::FieldErrors& errors = controller_->errors();
  const std::pair<const Field*, QString> shown[] = {{&host_, errors.host},
                                                    {&port_, errors.port},
                                                    {&database_, errors.database},
                                                    {&user_, errors.user},
                                                    {&code_, errors.code}};
  for (const auto& [field, message] : shown) {
    // The text is set even when empty, because showRefusal recognises a refused field by its text,
    // not by its visibility.
    field->error->setText(message);
    field->error->setVisible(!message.isEmpty());
  }
  // The help and the code's error take turns, so that only one note stands under that field.
  codeHelp_->setVisible(errors.code.isEmpty());
  // The stored password itself never reaches a field: an empty field stands for it.
  code_.edit->setPlaceholderText(controller_->keepsStoredPassword() ? QStringLiteral("Mot de passe enregistré")
                                                                    : QString());

  const bool testing = controller_->testing();
  const bool saving = controller_->saving();
  // Neither a second test nor a test during saving can be started.
  testButton_->setEnabled(!testing && !saving);
  testButton_->setIcon(testing ? blankIcon()
                               : AppIcon::icon(QStringLiteral("connection"), AppColors::primary, testIconSize));
  testSpinner_->setVisible(testing);
  // Matches the 12 px side padding in the button's style sheet, so the spinner covers the blank
  // icon. With a spinner 16 wide in a button 200 wide, x is 12 left to right and 200 − 12 − 16 =
  // 172 right to left.
  const int inset = 12;
  testSpinner_->move(
      layoutDirection() == Qt::RightToLeft ? testButton_->width() - inset - testSpinner_->width() : inset,
      (testButton_->height() - testSpinner_->height()) / 2);
  // Two separate states: a running test takes the button's action away, while saving shows it as
  // loading.
  continueButton_->setHasAction(!testing);
  continueButton_->setLoading(saving);
  // Once a choice is being stored, the page below may no longer match it.
  shell_->backButton()->setEnabled(!saving);
}

void DbSetupPage::showRefusal() {
  // The first refused field, in the form's order, with its reason under it.
  for (const Field* field : {&host_, &port_, &database_, &user_, &code_}) {
    // Relies on render having written the current errors. When no field carries one, the loop ends
    // and nothing is shown.
    if (field->error->text().isEmpty()) continue;
    shell_->showRefusal(*field->edit, *field->error);
    return;
  }
}

void DbSetupPage::revealServerForm() {
  // The page keeps no pointer to a scroll area, so it is looked for among the form's ancestors. If
  // there is none, nothing happens.
  for (QWidget* ancestor = serverForm_->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
    // The scroll value is the form's offset inside the scrolled widget: a form starting 300 px
    // down asks for 300, and a bar whose maximum is 220 stops at 220.
    if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
      // The form's first fields at the top; the scroll bar stops where the content ends.
      area->verticalScrollBar()->setValue(serverForm_->mapTo(area->widget(), QPoint()).y());
      // Only the nearest scroll area is moved; one further out stays where it is.
      return;
    }
  }
}

}  // namespace zivora::app
