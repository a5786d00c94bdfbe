// What a form does when its save is refused because another till saved the record meanwhile: tell what changed, and carry what was typed over to the fresh version.
#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace zivora {

class StaleForm {
 public:
  // A record as a form describes it to the user: each field's label and its value as text.
  using Fields = std::vector<std::pair<QString, QString>>;

  // One field another till changed: "Total convenu : 5 000,00 DA → 6 000,00 DA".
  struct Change {
    QString label;
    QString before;
    QString after;

    QString text() const;
    bool operator==(const Change&) const = default;
  };

  // The fields of `stored` whose text is not the one of `loaded`, in their order; a field only one
  // of them has counts as empty in the other.
  static std::vector<Change> changes(const Fields& loaded, const Fields& stored);

  // What a field holds once the form takes `fresh` as the version its next save replaces: what was
  // typed when it is not what the form loaded, else the fresh value.
  template <typename T>
  static T rebased(const T& loaded, const T& typed, const T& fresh) {
    return typed == loaded ? fresh : typed;
  }

  // Said under the changes: the next press saves what was typed over the version read again.
  static inline const QString typedKept = QStringLiteral(
      "Vos saisies sont gardées : « Enregistrer » les enregistre sur la version lue à l’instant.");
};

}  // namespace zivora
