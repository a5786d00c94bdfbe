/*
 * Gathers the look for one language in a value and applies it to the whole application. light()
 * fills in the palette and the style sheet, and for Arabic also the font family and the layout
 * direction; nothing on screen changes until install() hands them to QApplication. The palette and
 * the style sheet carry the same colours, the first for what is drawn without a matching rule, the
 * second for the styled widgets.
 */
#include "config/app_theme.h"

#include <QApplication>

#include "config/app_colors.h"
#include "config/app_style.h"
#include "config/cairo_font.h"
#include "config/slim_scroll_bar.h"

namespace zivora {

namespace {

QPalette lightPalette() {
  QPalette palette;
  // All three groups get the same colours, so a selection keeps its highlight when its window
  // loses the focus.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, AppColors::pageBackground);
    palette.setColor(group, QPalette::WindowText, AppColors::text);
    palette.setColor(group, QPalette::Base, AppColors::surface);
    palette.setColor(group, QPalette::AlternateBase, AppColors::pageBackground);
    palette.setColor(group, QPalette::Text, AppColors::text);
    palette.setColor(group, QPalette::Button, AppColors::surface);
    palette.setColor(group, QPalette::ButtonText, AppColors::text);
    palette.setColor(group, QPalette::Highlight, AppColors::primary);
    palette.setColor(group, QPalette::HighlightedText, Qt::white);
    palette.setColor(group, QPalette::Link, AppColors::primary);
    palette.setColor(group, QPalette::PlaceholderText, AppColors::secondaryText);
    palette.setColor(group, QPalette::ToolTipBase, AppColors::text);
    palette.setColor(group, QPalette::ToolTipText, Qt::white);
  }
  // Has to follow the loop above, which gave the disabled group the normal text colour; run
  // earlier, the muted colour would be overwritten.
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, AppColors::mutedText);
  }
  return palette;
}

// In pixels, and shared by the vertical and the horizontal bar so that both stay equally thick.
constexpr int scrollBarThickness = 8;

// Widgets pick a look through dynamic properties such as variant="danger" or card="true"; one set
// after a widget was polished shows only once it is polished again. A focused field trades padding
// for border, 13 + 2 instead of 14 + 1, so it keeps its size and its text does not jump. An
// attribute and a state weigh the same in a selector and the later rule wins, so a variant with
// its own background would beat the general :disabled rule; that is why filled variants such as
// danger and warning repeat it after their own.
const QString componentStyles = QStringLiteral(R"(
QFrame[card="true"] { background: #FFFFFF; border: 1px solid #EEEEEE; border-radius: 16px; }
QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QDoubleSpinBox, QComboBox, QDateEdit {
  background: #FFFFFF; border: 1px solid #E0E0E0; border-radius: 10px; padding: 14px; }
QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QDoubleSpinBox:focus,
QComboBox:focus, QDateEdit:focus { border: 2px solid #7C3AED; padding: 13px; }
QPushButton { background: #7C3AED; color: #FFFFFF; font-size: 14px; font-weight: 500;
  padding: 14px 24px; border: none; border-radius: 10px; text-align: center; }
QPushButton:disabled { background: #E2E8F0; color: #94A3B8; }
QPushButton[variant="outlined"] { background: transparent; color: #7C3AED; border: 1px solid #7C3AED; }
QPushButton[variant="outlined"]:disabled { color: #94A3B8; border-color: #E2E8F0; }
QPushButton[variant="outlined"]:checked { background: #10B981; color: #FFFFFF; border-color: #10B981; }
QPushButton[variant="text"] { background: transparent; color: #7C3AED; padding: 8px 12px; }
QPushButton[variant="text"]:hover { background: rgba(124, 58, 237, 20); }
QPushButton[variant="text"]:disabled { background: transparent; color: #94A3B8; }
QPushButton[variant="danger"] { background: #E11D48; color: #FFFFFF; }
QPushButton[variant="danger"]:disabled { background: #E2E8F0; color: #94A3B8; }
QPushButton[variant="warning"] { background: #F59E0B; color: #FFFFFF; }
QPushButton[variant="warning"]:disabled { background: #E2E8F0; color: #94A3B8; }
QPushButton[variant="chip"], QPushButton[variant="segment"] { background: #FFFFFF; color: #0F172A;
  border: 1px solid #E2E8F0; padding: 8px 14px; }
QPushButton[variant="chip"] { border-radius: 16px; }
QPushButton[variant="chip"]:checked, QPushButton[variant="segment"]:checked { background: #7C3AED; color: #FFFFFF;
  border-color: #7C3AED; }
QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; width: 20px; border: none;
  background: transparent; }
QComboBox::down-arrow { image: url(:/images/drop_down_arrow.svg); width: 20px; height: 20px; }
QComboBox QAbstractItemView { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 10px; padding: 4px;
  selection-background-color: rgba(124, 58, 237, 30); selection-color: #0F172A; outline: none; }
QTabWidget::pane { border: none; }
QTabBar[boxed="true"] { background: #FFFFFF; border: 1px solid #E2E8F0; border-radius: 12px; }
QTabBar::tab { background: transparent; color: #64748B; font-size: 14px; font-weight: 600; border: none;
  border-bottom: 2px solid transparent; padding: 10px 12px; }
QTabBar::tab:selected { color: #7C3AED; border-bottom: 2px solid #7C3AED; }
QTabBar::tab:hover:!selected { color: #0F172A; background: rgba(124, 58, 237, 12); }
QToolButton[variant="icon"] { border: none; border-radius: 8px; padding: 8px; color: #64748B; }
QToolButton[variant="icon"]:hover { background: rgba(100, 116, 139, 25); }
QFrame[divider="true"] { background: #EEEEEE; border: none; min-height: 1px; max-height: 1px; }
QHeaderView::section { background: #F1F5F9; color: #64748B; font-size: 12px; font-weight: 600;
  min-height: 48px; border: none; padding: 0 16px; }
QTableView { background: #FFFFFF; color: #0F172A; font-size: 13px; border: none; gridline-color: #EEEEEE; }
QTableView::item { padding: 0 12px; }
QLabel[chip="true"] { background: #F1F5F9; border-radius: 8px; color: #0F172A; font-size: 12px; padding: 4px 10px; }
QWidget#appBar { background: #FFFFFF; }
QLabel#appBarTitle { color: #0F172A; font-size: 18px; font-weight: 600; }
QWidget#sideNavigation { background: #0F172A; min-width: 80px; }
QWidget#sideNavigation QToolButton { color: rgba(255, 255, 255, 150); font-size: 11px; border: none;
  border-radius: 12px; qproperty-iconSize: 20px; }
QWidget#sideNavigation QToolButton:checked { color: #FFFFFF; font-size: 12px; font-weight: 600;
  background: rgba(179, 138, 255, 80); qproperty-iconSize: 22px; }
QWidget#bottomNavigation { background: #FFFFFF; }
QWidget#bottomNavigation QToolButton { color: #64748B; font-size: 11px; border: none; border-radius: 12px;
  qproperty-iconSize: 20px; }
QWidget#bottomNavigation QToolButton:checked { color: #7C3AED; font-size: 12px; font-weight: 600;
  background: rgba(179, 138, 255, 50); qproperty-iconSize: 22px; }
)");

}  // namespace

AppTheme AppTheme::light(const QString& languageCode) {
  AppTheme theme;
  theme.palette = lightPalette();
  // Every list and page scrolls with the program's own thin bar, on the side away from where its
  // lines start.
  theme.styleSheet = componentStyles +
                     slimScrollBarStyle(Qt::Vertical, scrollBarThickness, AppColors::pageBackground, AppColors::mutedText) +
                     slimScrollBarStyle(Qt::Horizontal, scrollBarThickness, AppColors::pageBackground, AppColors::mutedText);
  // The code must be exactly "ar": a longer one such as "ar_DZ" does not match and keeps the
  // theme's default family and direction.
  if (languageCode == QLatin1String("ar")) {
    // Loaded before its family is named, since Qt would put another face in place of a family it
    // does not know.
    CairoFont::ensureLoaded();
    theme.fontFamily = CairoFont::family;
    theme.layoutDirection = Qt::RightToLeft;
  }
  return theme;
}

QFont AppTheme::font(const QFont& desktopFont) const {
  QFont font = desktopFont;
  // A style name taken over from the desktop font, such as "Regular", can outrank the weight when
  // Qt matches a face; cleared, it lets the weights 500 and 600 of the style sheet take effect.
  font.setStyleName(QString());
  // Only the family is replaced, so the desktop's size carries over; with no family set, the
  // desktop's own face stays.
  if (fontFamily) font.setFamily(*fontFamily);
  return font;
}

// Runs at the start and again at each language change. AppStyle goes in first, as the style sheet
// draws over it, and its install does nothing after the first time. The font is always derived
// from the desktop font passed in, not from the one now in use, so switching languages back and
// forth leaves no trace of the earlier face.
void AppTheme::install(const QFont& desktopFont) const {
  AppStyle::install();
  QApplication::setPalette(palette);
  QApplication::setFont(font(desktopFont));
  // The style sheet fixes the font of every widget it has polished; polishing them all again
  // gives the widgets on screen the new face with their own sizes and weights.
  qApp->setStyleSheet(styleSheet);
  // Widgets without a direction of their own turn round with this call, and the event they get
  // makes AppStyle place the caret of empty fields anew.
  QApplication::setLayoutDirection(layoutDirection);
}

}  // namespace zivora
