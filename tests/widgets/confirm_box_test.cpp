// The question every confirmation of the program asks, in French and in Arabic, through the shared box or with the
// shared answers: its text starts on the side the look reads from, even where its answers leave it more room than it
// needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>

#include "support/page_theme.h"
#include "support/widget_helpers.h"
#include "widgets/confirm_box.h"
#include "widgets/dialog_buttons.h"

namespace zivora::test {
namespace {

class ConfirmBoxTest : public ::testing::TestWithParam<const char*> {
 protected:
  ConfirmBoxTest() { applyTheme(QString::fromLatin1(GetParam())); }
  ~ConfirmBoxTest() override { releaseScreens(); }
};

TEST_P(ConfirmBoxTest, TheQuestionReadsFromTheLooksSide) {
  QWidget page;
  page.resize(800, 600);
  showActive(page);
  confirmThen(QStringLiteral("Annuler cette commande ?"), QStringLiteral("La commande sera annulée."),
              QStringLiteral("Non, la garder"), QStringLiteral("Annuler la commande"), true, &page, [] {});

  auto* box = topDialog<QMessageBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->isRightToLeft(), QString::fromLatin1(GetParam()) == QLatin1String("ar"));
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

INSTANTIATE_TEST_SUITE_P(BothDirections, ConfirmBoxTest, ::testing::Values("fr", "ar"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace zivora::test
