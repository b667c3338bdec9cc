/*
 * Reads a page out of a document as texts and writes one field back from such a text. Both
 * directions find the page definition by item and load the field texts of the whole page. A
 * control id may name a field or a slider view of it; the offers and the setter resolve both
 * through the same helper, so a slider accepts the texts of its field.
 */
#include "rules/PageTexts.h"

#include "document/CCnfDoc.h"
#include "rules/PageCodec.h"

SPageTexts PageTexts(int item, const CCnfDoc &doc) {
  SPageTexts result{.item = item};
  const SPageDef *page = PageDef(item);
  if (!page)
    return result;
  result.titleId = page->titleId;
  const FieldTexts texts = LoadFieldTexts(doc, *page);
  for (const SPageRow &row : page->rows) {
    SRowTexts rowTexts{.nameId = row.nameId};
    for (const SPageField &field : row.fields) {
      const QString text = texts.value(field.id);
      rowTexts.fields.push_back({.id = field.id,
                                 .nameId = field.nameId,
                                 .kind = field.kind,
                                 .text = text,
                                 .hidden = field.hidden});
      // A view takes kind and hidden from its field and works its text out from the field's text,
      // so it follows directly after the field in the row.
      for (const SFieldView &view : field.views)
        rowTexts.fields.push_back({.id = view.id,
                                   .nameId = view.nameId,
                                   .kind = field.kind,
                                   .view = view.kind,
                                   .text = ViewText(field, view, text),
                                   .hidden = field.hidden,
                                   .readOnly = view.kind == EFieldView::Percent});
    }
    result.rows.push_back(std::move(rowTexts));
  }
  return result;
}

namespace {

// The field that control `id` sets: its own, or the field of a slider; nullptr
// for a view that sets nothing or no such control.
const SPageField *SetField(const SPageDef &page, int id) {
  if (const SPageField *field = FindField(page, id))
    return field;
  const SPageField *field = nullptr;
  const SFieldView *view = FindView(page, id, &field);
  return view && view->kind == EFieldView::Slider ? field : nullptr;
}

} // namespace

QStringList FieldOffers(int item, int id) {
  const SPageDef *page = PageDef(item);
  const SPageField *field = page ? SetField(*page, id) : nullptr;
  return field ? FieldChoices(*field) : QStringList();
}

ESetField SetFieldText(int item, CCnfDoc &doc, int id, const QString &text) {
  const SPageDef *page = PageDef(item);
  if (!page)
    return ESetField::NoSuchPage;
  const SPageField *field = SetField(*page, id);
  // The second lookup only picks the error: an id found among the views is read-only, one found
  // nowhere is unknown.
  if (!field)
    return FindView(*page, id) ? ESetField::ReadOnly : ESetField::NoSuchField;
  // The text must match a choice exactly. This test comes before the first change, so a refused
  // text leaves the document as it was.
  if (!FieldChoices(*field).contains(text))
    return ESetField::NotOffered;
  // The store step is handed the texts of the whole page, so the new text replaces the loaded one
  // first.
  FieldTexts texts = LoadFieldTexts(doc, *page);
  texts[field->id] = text;
  doc.SetModified(true);
  StoreField(doc, *page, field->id, texts);
  return ESetField::Ok;
}
