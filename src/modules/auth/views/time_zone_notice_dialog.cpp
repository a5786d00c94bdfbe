#include "modules/auth/views/time_zone_notice_dialog.h"

#include "modules/auth/controllers/time_zone_notice.h"
#include "widgets/notice_layout.h"

namespace zivora::app {

TimeZoneNoticeDialog::TimeZoneNoticeDialog(const QString& text, QWidget* parent) : QDialog(parent) {
  setWindowTitle(TimeZoneNotice::title);
  setModal(true);
  layOutNotice(*this, text, seen);
  // A window's layout leaves it the height of its text's shortest lines: the text wraps at this width.
  constexpr int width = 520;
  ensurePolished();
  setFixedSize(width, heightForWidth(width));
}

}  // namespace zivora::app
