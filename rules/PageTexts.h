#pragma once

#include "rules/PageFields.h"

#include <QString>
#include <vector>

class CCnfDoc;

// Any page, by its navigation item, over any document, in the terms the page
// shows: its rows and fields as texts, and one field set from such a text by
// the page's own store rule. No window is needed.

// A field, or a further view of it (after the field, with the field's kind).
struct SFieldText {
  int id = 0;     // control id
  int nameId = 0; // the field's or view's name in the string table
  EFieldKind kind = EFieldKind::Label;
  EFieldView view = EFieldView::Own;
  QString text = {}; // check boxes "TRUE" or "FALSE"
  bool hidden = false;
  bool readOnly = false; // a view that shows the value but never sets it
};

struct SRowTexts {
  int nameId = 0;
  std::vector<SFieldText> fields = {};
};

struct SPageTexts {
  int item = 0;
  int titleId = 0; // 0 when the item shows no page
  std::vector<SRowTexts> rows = {};
};

SPageTexts PageTexts(int item, const CCnfDoc &doc);

// Every text the field offers: a label set's labels, an editor's choices, a
// check box's "TRUE" and "FALSE", every number of a range; empty when the
// page or field is unknown or the field is read-only.
QStringList FieldOffers(int item, int id);

enum class ESetField {
  Ok,
  NoSuchPage,
  NoSuchField,
  ReadOnly,   // a view that never sets its field
  NotOffered, // a text the field does not offer
};

// Sets field `id` of page `item` to `text` as the user's choice would: marks
// the document modified, then writes the words the page's store rule writes
// for that field, from the page's other fields as loaded. Nothing changes
// unless the result is Ok.
ESetField SetFieldText(int item, CCnfDoc &doc, int id, const QString &text);
