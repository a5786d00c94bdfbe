#include "widgets/synced_text_field.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

#include "widgets/keyboard/text_field_adapter.h"

namespace zivora {

SyncedTextField::SyncedTextField(const QString& value, const SyncedTextFieldOptions& options, QWidget* parent)
    : QWidget(parent), maxLines_(options.maxLines), minLines_(options.minLines) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QWidget* editor;
  if (maxLines_ <= 1) {
    line_ = new QLineEdit(value);
    line_->setPlaceholderText(options.hint);
    line_->setAlignment(options.textAlign | Qt::AlignVCenter);
    line_->setValidator(options.validator);
    if (!options.prefixIcon.isNull()) line_->addAction(options.prefixIcon, QLineEdit::LeadingPosition);
    connect(line_, &QLineEdit::textEdited, this, &SyncedTextField::changed);
    editor = line_;
  } else {
    plain_ = new QPlainTextEdit(value);
    plain_->setPlaceholderText(options.hint);
    plain_->document()->setDefaultTextOption(QTextOption(options.textAlign));
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      fitLines();
      if (!replacing_) emit changed(plain_->toPlainText());
    });
    editor = plain_;
    // Its height counts the frame and padding the style gives it, which a style sheet sets only once the editor is
    // polished, and its font's lines: measured again whenever either changes.
    plain_->installEventFilter(this);
    fitLines();
  }
  TextFieldAdapter::declareKind(
      editor, options.keyboardKind.value_or(maxLines_ <= 1 ? KeyboardKind::Text : KeyboardKind::MultilineText));
  layout->addWidget(editor);
  setFocusProxy(editor);
}

void SyncedTextField::setValue(const QString& value) {
  QWidget* editor = line_ ? static_cast<QWidget*>(line_) : plain_;
  if (editor->hasFocus() || value == text()) return;
  if (line_) {
    line_->setText(value);
    return;
  }
  replacing_ = true;
  plain_->setPlainText(value);
  replacing_ = false;
}

QString SyncedTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

bool SyncedTextField::eventFilter(QObject* watched, QEvent* event) {
  const bool restyled = event->type() == QEvent::Polish || event->type() == QEvent::StyleChange ||
                        event->type() == QEvent::FontChange;
  if (watched == plain_ && restyled && !refitAsked_) {
    // Measured once the editor has taken the change in: its frame follows the style after this event.
    refitAsked_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          refitAsked_ = false;
          fitLines();
        },
        Qt::QueuedConnection);
  }
  return QWidget::eventFilter(watched, event);
}

// Without a minimum the field stands at its maximum height, else it grows with its lines.
void SyncedTextField::fitLines() {
  int lines = maxLines_;
  if (minLines_) {
    const int used = static_cast<int>(plain_->document()->documentLayout()->documentSize().height());
    lines = std::clamp(used, *minLines_, maxLines_);
  }
  const QMargins margins = plain_->contentsMargins();
  const int frame = static_cast<int>(2 * plain_->document()->documentMargin()) + margins.top() + margins.bottom();
  plain_->setFixedHeight(lines * plain_->fontMetrics().lineSpacing() + frame);
}

}  // namespace zivora
