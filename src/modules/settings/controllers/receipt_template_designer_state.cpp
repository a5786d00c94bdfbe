/*
 * Edits one receipt template in memory and passes storage to the settings controller and test
 * prints to the printer. Field edits go through `change`, which applies the modification, marks
 * the template dirty, raises the revision and emits `changed`; those that alter the order also
 * renumber the fields. Opening a template replaces the whole state and raises a second counter. A
 * save remembers both counters, so that its late answer can tell whether the template or its
 * content has changed since.
 */
#include "modules/settings/controllers/receipt_template_designer_state.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QUuid>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/database/schema/tables/receipt_templates_table.h"
#include "core/printing/receipt_layout.h"
#include "core/printing/receipt_printer.h"
#include "core/utils/clipped_text.h"
#include "core/utils/ordered_json.h"
#include "widgets/snackbars.h"

namespace zivora::app {

using printing::ReceiptField;
using printing::ReceiptLine;
using namespace Qt::Literals::StringLiterals;

namespace {

// Used in two places that must agree: the default text given by `addField` and the position of the
// QR block in `linesOf`.
const QString footerType = u"footer_text"_s;

QJsonObject storedMap(const ReceiptField& field) {
  // The round trip through JSON text turns the field's own JSON value into the `QJsonObject` that
  // the layout and the printer take.
  return QJsonDocument::fromJson(field.toJson().toJson()).object();
}

// The stored fields text as fields, by ascending "y" (ties keep their stored order). Throws on a
// text that is not a list of field maps.
QList<ReceiptField> readFields(const QString& text) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) {
    throw std::runtime_error("the fields are not a JSON list");
  }
  QList<ReceiptField> fields;
  for (const QJsonValue& value : document.array()) {
    // One bad entry refuses the whole list; skipping it would drop a field silently, and the next
    // save would make the loss permanent.
    if (!value.isObject()) throw std::runtime_error("a field is not a JSON object");
    fields.append(ReceiptField::fromJson(value.toObject()));
  }
  std::stable_sort(fields.begin(), fields.end(),
                   [](const ReceiptField& a, const ReceiptField& b) { return a.y < b.y; });
  return fields;
}

}  // namespace

ReceiptTemplateDesignerState::ReceiptTemplateDesignerState(SettingsController& settings,
                                                           printing::ReceiptPrinter& printer, QObject* parent)
    : QObject(parent), settings_(settings), printer_(printer) {
  loadDefault();
}

void ReceiptTemplateDesignerState::open() {
  loadDefault();
  settings_.loadReceiptTemplates([state = QPointer(this)](const std::optional<QString>& failure) {
    // The answer may come after the designer is gone, hence the guarded pointer. `loadDefault` has
    // just cleared the dirty flag and the id, so either one being set means that the user has
    // acted since.
    if (!state || failure || state->dirty_ || state->templateId_) return;
    const QString tillTemplate = state->settings_.values().selectedReceiptTemplateId;
    for (const ReceiptTemplate& row : state->settings_.receiptTemplates()) {
      if (!tillTemplate.isEmpty() && row.id == tillTemplate) {
        state->load(row);
        return;
      }
    }
  });
}

const ReceiptField* ReceiptTemplateDesignerState::selected() const {
  // The id is looked up at each call, so a selection that names no present field gives none. The
  // returned pointer goes into `fields_` and does not outlive a change of the list.
  const qsizetype index = selectedId_ ? indexOf(*selectedId_) : -1;
  return index < 0 ? nullptr : &fields_[index];
}

int ReceiptTemplateDesignerState::cols() const {
  // A width that is not a number is caught here and counts as wide paper, so it does not reach
  // `charsPerLine`.
  return std::isnan(widthMm_) ? 48 : printing::ReceiptPrinter::charsPerLine(widthMm_);
}

QList<QJsonObject> ReceiptTemplateDesignerState::json() const {
  QList<QJsonObject> maps;
  maps.reserve(fields_.size());
  for (const ReceiptField& field : fields_) maps.append(storedMap(field));
  return maps;
}

QString ReceiptTemplateDesignerState::jsonText() const {
  JsonArray array;
  for (const ReceiptField& field : fields_) array.append(field.toJson());
  return QString::fromUtf8(array.toJson());
}

printing::ReceiptData ReceiptTemplateDesignerState::sample() const {
  const SettingsValues& values = settings_.values();
  return printing::ReceiptData::sample(values.storeName, values.storeAddress, values.storePhone);
}

bool ReceiptTemplateDesignerState::isTillTemplate() const {
  // A template that has not been stored has no id, so it does not match even when the till has no
  // choice.
  return templateId_ && *templateId_ == settings_.values().selectedReceiptTemplateId;
}

QList<ReceiptLine> ReceiptTemplateDesignerState::linesOf(qsizetype index) const {
  if (index < 0 || index >= fields_.size()) return {};
  const printing::ReceiptData data = sample();
  // Lays out the same stored map that `json` gives to the printer, so the preview and the test
  // print start from the same data.
  QList<ReceiptLine> lines = printing::layoutField(storedMap(fields_[index]), data, cols());
  const auto footer = std::find_if(fields_.cbegin(), fields_.cend(),
                                   [](const ReceiptField& field) { return field.type == footerType; });
  // The QR block follows the first footer text, or the last field when there is none. With six
  // fields and a footer at index 3 it goes after index 3; without a footer, after index 5.
  const qsizetype qrAfter = footer == fields_.cend() ? fields_.size() - 1 : footer - fields_.cbegin();
  if (index == qrAfter) lines.append(printing::storeQrLines(data, cols()));
  return lines;
}

void ReceiptTemplateDesignerState::select(const std::optional<QString>& id) {
  selectedId_ = id;
  emit changed();
}

void ReceiptTemplateDesignerState::setName(const QString& name) {
  // Setting the same name again must not mark the template as changed.
  if (name == name_) return;
  name_ = name;
  dirty_ = true;
  ++revision_;
  emit changed();
}

void ReceiptTemplateDesignerState::setWidthMm(double widthMm) {
  change([&] { widthMm_ = widthMm; });
}

void ReceiptTemplateDesignerState::addField(const QString& type) {
  const bool centred = type == u"separator"_s || type == u"barcode"_s;
  ReceiptField field(type, centred ? u"center"_s : u"left"_s,
                     type == footerType ? u"Merci de votre visite !"_s : QString(), 0);
  const qsizetype selectedIndex = selectedId_ ? indexOf(*selectedId_) : -1;
  // Computed before `change`, which overwrites the selection it depends on. With five fields and
  // index 1 selected the new field goes to 2; with nothing selected it goes to 5, the end.
  const qsizetype position = selectedIndex < 0 ? fields_.size() : selectedIndex + 1;
  change([&] {
    // The id is read before the field is moved into the list; after the move it could be empty.
    selectedId_ = field.id;
    fields_.insert(position, std::move(field));
    renumber();
  });
}

void ReceiptTemplateDesignerState::move(const QString& id, int step) {
  const qsizetype from = indexOf(id);
  const qsizetype to = from + step;
  // `from` is tested as well as `to`: an unknown id gives -1, and a step of +1 would then yield 0,
  // a valid target. `QList::move` needs both indexes within the list.
  if (from < 0 || to < 0 || to >= fields_.size()) return;
  change([&] {
    fields_.move(from, to);
    renumber();
  });
}

void ReceiptTemplateDesignerState::moveTo(const QString& id, qsizetype position) {
  const qsizetype from = indexOf(id);
  if (from < 0) return;
  // A found field means that the list is not empty, so the upper bound is at least 0, as
  // `std::clamp` requires. With four fields, position 9 becomes 3.
  const qsizetype to = std::clamp<qsizetype>(position, 0, fields_.size() - 1);
  if (to == from) return;
  change([&] {
    fields_.move(from, to);
    renumber();
  });
}

void ReceiptTemplateDesignerState::duplicate(const QString& id) {
  const qsizetype index = indexOf(id);
  if (index < 0) return;
  QJsonObject map = storedMap(fields_[index]);
  // The copy needs its own id: `indexOf` returns the first match, so with a shared id every edit
  // meant for the copy would reach the original.
  map.insert(u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces));
  ReceiptField copy = ReceiptField::fromJson(map);
  change([&] {
    selectedId_ = copy.id;
    fields_.insert(index + 1, std::move(copy));
    renumber();
  });
}

void ReceiptTemplateDesignerState::removeField(const QString& id) {
  change([&] {
    fields_.removeIf([&](const ReceiptField& field) { return field.id == id; });
    // Clears the selection only when it names the removed field; another selected field stays
    // selected, since it is held by id and not by index.
    if (selectedId_ == id) selectedId_.reset();
    renumber();
  });
}

void ReceiptTemplateDesignerState::swapColumns(const QString& id, qsizetype first, qsizetype second) {
  edit(id, [&](ReceiptField& field) {
    // Starts from the field's effective column order and writes the whole order back as one
    // comma-separated text. Swapping 0 and 2 in a, b, c stores "c,b,a".
    QStringList columns = field.orderedColumns();
    if (first < 0 || second < 0 || first >= columns.size() || second >= columns.size()) return;
    columns.swapItemsAt(first, second);
    field.columnOrder = columns.join(u',');
  });
}

void ReceiptTemplateDesignerState::edit(const QString& id, const std::function<void(ReceiptField&)>& modify) {
  const qsizetype index = indexOf(id);
  if (index < 0) return;
  change([&] { modify(fields_[index]); });
}

void ReceiptTemplateDesignerState::setSeparatorFullWidth(const QString& id, bool fullWidth) {
  // A fixed number of characters: 24 on 48-column paper, 16 on 32. It is stored in the field, so a
  // later change of paper width does not adjust it.
  const int half = cols() / 2;
  edit(id, [&](ReceiptField& field) { field.separatorLength = fullWidth ? 0 : half; });
}

void ReceiptTemplateDesignerState::loadDefault() {
  QList<ReceiptField> fields;
  for (const QJsonObject& map : printing::ReceiptPrinter::defaultReceiptFields()) {
    fields.append(ReceiptField::fromJson(map));
  }
  // Tells a save still running that its template is no longer the one being edited; without this
  // its answer would give the stored id to the new template.
  ++opened_;
  templateId_.reset();
  widthMm_ = 80;
  name_.clear();
  fields_ = std::move(fields);
  renumber();
  selectedId_.reset();
  dirty_ = false;
  emit changed();
}

bool ReceiptTemplateDesignerState::load(const ReceiptTemplate& row) {
  QList<ReceiptField> fields;
  // The fields are read into a local list before any member is touched, which is what keeps the
  // edited template intact when reading fails.
  try {
    fields = readFields(row.fields);
  } catch (const std::exception& error) {
    qWarning().noquote() << u"[SETTINGS] Template "_s + row.id + u" unreadable: "_s +
                                clippedText(QString::fromUtf8(error.what()));
    showError(u"Erreur"_s, u"Le modèle « "_s + row.name + u" » est illisible : ses champs sont endommagés."_s);
    return false;
  }
  ++opened_;
  templateId_ = row.id;
  // Any stored width is brought to one of two paper sizes: 72 becomes 80, while 60 becomes 58
  // because the limit itself counts as narrow.
  widthMm_ = std::isnan(row.widthMm) || row.widthMm > 60 ? 80 : 58;
  name_ = row.name;
  fields_ = std::move(fields);
  // Spreads the positions evenly whatever the stored "y" values were. The template still counts as
  // unchanged, because the dirty flag is cleared below.
  renumber();
  selectedId_.reset();
  dirty_ = false;
  emit changed();
  return true;
}

void ReceiptTemplateDesignerState::save(Done done) {
  const QString name = name_.trimmed();
  if (name.isEmpty()) {
    const QString refusal = u"Donnez un nom au modèle avant de l'enregistrer."_s;
    showError(missingNameTitle, refusal);
    if (done) done(refusal);
    return;
  }
  // A second save during the first is turned away. For a new template, whose id is not known until
  // the answer comes, it would otherwise add the template twice.
  if (saving_) {
    if (done) done(u"Enregistrement en cours"_s);
    return;
  }
  saving_ = true;
  emit changed();
  // Shared ending of both kinds of save, holding the counters as they are now. It guards the state
  // with a pointer but shows a failure and calls `done` even when the designer is gone.
  auto finish = [state = QPointer(this), revision = revision_, opened = opened_, done](
                    const std::optional<QString>& failure, const std::optional<QString>& newId) {
    if (failure) showError(u"Erreur"_s, u"Le modèle de ticket n'a pas été enregistré : "_s + *failure);
    if (state) {
      state->saving_ = false;
      // A template opened meanwhile is not the one just stored; edits made meanwhile stay unsaved.
      if (!failure && opened == state->opened_) {
        // Only an added template brings an id; from then on saves rewrite that row instead of
        // adding another.
        if (newId) state->templateId_ = newId;
        // If the save began at revision 7 and an edit made it 8, the template stays dirty, because
        // the stored text lacks that edit.
        state->dirty_ = revision != state->revision_;
      }
      emit state->changed();
    }
    if (done) done(failure);
  };
  if (!templateId_) {
    settings_.addReceiptTemplate(name, jsonText(), widthMm_,
                                 [finish](const std::optional<QString>& failure, const QString& id) {
                                   finish(failure, failure ? std::nullopt : std::optional(id));
                                 });
  } else {
    settings_.updateReceiptTemplate(*templateId_, name, jsonText(), widthMm_,
                                    [finish](const std::optional<QString>& failure) { finish(failure, std::nullopt); });
  }
}

void ReceiptTemplateDesignerState::useAsDefault(Done done) {
  // Only a stored template without pending edits can skip the save; otherwise the till would be
  // given no id, or a row that differs from the screen.
  if (templateId_ && !dirty_) {
    chooseAfterSave(std::move(done));
    return;
  }
  save([state = QPointer(this), done](const std::optional<QString>& failure) {
    if (failure || !state) {
      if (done) done(failure);
      return;
    }
    state->chooseAfterSave(done);
  });
}

void ReceiptTemplateDesignerState::chooseAfterSave(Done done) {
  // The id can be missing even after a good save, when a new template was opened before the answer
  // came. No choice is made then, and `done` gets no failure.
  if (!templateId_) {
    if (done) done(std::nullopt);
    return;
  }
  settings_.chooseReceiptTemplate(*templateId_, [state = QPointer(this), done](const std::optional<QString>& failure) {
    // The choice is not part of this object's state, but `isTillTemplate` depends on it, so
    // listeners must be told.
    if (state) emit state->changed();
    if (done) done(failure);
  });
}

void ReceiptTemplateDesignerState::deleteTemplate(const QString& id, Done done) {
  // Holds the settings controller by reference and the designer by guarded pointer: the deletion
  // goes on if the designer is closed, and only the reset of the edited template is skipped.
  auto remove = [&settings = settings_, state = QPointer(this), id, done] {
    settings.deleteReceiptTemplate(id, [state, id, done](const std::optional<QString>& failure) {
      if (failure) {
        showError(u"Erreur"_s, u"Le modèle de ticket n'a pas été supprimé : "_s + *failure);
      } else if (state && state->templateId_ == id) {
        // The edited template's id is compared when the answer arrives, so a template opened
        // during the deletion is not thrown away.
        state->loadDefault();
      }
      if (done) done(failure);
    });
  };
  if (settings_.values().selectedReceiptTemplateId != id) {
    remove();
    return;
  }
  // The choice is cleared first and the deletion waits for it. If clearing fails nothing is
  // deleted, so the till is not left pointing at a missing template.
  settings_.chooseReceiptTemplate(QString(), [remove, done](const std::optional<QString>& failure) {
    if (failure) {
      if (done) done(failure);
      return;
    }
    remove();
  });
}

void ReceiptTemplateDesignerState::printTest(Done done) {
  const QString printerName = settings_.values().printerName;
  if (printerName.isEmpty()) {
    const QString refusal = u"Choisissez d'abord l'imprimante ticket dans les paramètres."_s;
    showError(u"Imprimante"_s, refusal);
    if (done) done(refusal);
    return;
  }
  // The sample, the fields, the printer name and the width are copied into the task before it
  // starts, so edits made while it prints do not affect the ticket. Unsaved edits are included.
  printer_.printInBackground(
      this,
      [&printer = printer_, data = sample(), fields = json(), printerName, widthMm = widthMm_] {
        return printer.printData(data, fields, printerName, widthMm, 1);
      },
      [printerName, done](const printing::PrintResult& result) {
        if (result) {
          showSuccess(u"Impression"_s, u"Ticket d'essai envoyé à « "_s + printerName + u" »."_s);
        } else {
          showError(u"Erreur"_s, u"Échec de l'impression sur « "_s + printerName + u" »."_s);
        }
        if (done) done(result ? std::nullopt : std::optional(result.detail()));
      });
}

void ReceiptTemplateDesignerState::change(const std::function<void()>& modification) {
  // Must come first: listeners of `changed` read the state at once and would otherwise see the old
  // fields with the new dirty flag.
  modification();
  dirty_ = true;
  ++revision_;
  emit changed();
}

void ReceiptTemplateDesignerState::renumber() {
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    fields_[i].x = 0;
    // Position follows list order, so the third field gets 30. `readFields` sorts by this value,
    // which is how the order survives being stored; every reordering must therefore renumber.
    fields_[i].y = 10.0 * double(i + 1);
  }
}

qsizetype ReceiptTemplateDesignerState::indexOf(const QString& id) const {
  for (qsizetype i = 0; i < fields_.size(); ++i) {
    if (fields_[i].id == id) return i;
  }
  return -1;
}

}  // namespace zivora::app
