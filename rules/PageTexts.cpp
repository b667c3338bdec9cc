/*
 * Turns a page into texts and one text back into words, by pairing the page's definition with the
 * texts LoadFieldTexts reads from a document. PageTexts and FieldOffers only read. SetFieldText
 * checks the request, changes the loaded set of texts and hands the whole set to StoreField.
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
    for (const SPageField &field : row.fields)
      rowTexts.fields.push_back({.id = field.id,
                                 .nameId = field.nameId,
                                 .kind = field.kind,
                                 .text = texts.value(field.id),
                                 .hidden = field.hidden,
                                 .readOnly = field.kind == EFieldKind::Derived});
    result.rows.push_back(std::move(rowTexts));
  }
  return result;
}

QStringList FieldOffers(int item, int id) {
  const SPageDef *page = PageDef(item);
  const SPageField *field = page ? FindField(*page, id) : nullptr;
  return field ? FieldChoices(*field) : QStringList();
}

ESetField SetFieldText(int item, CCnfDoc &doc, int id, const QString &text) {
  const SPageDef *page = PageDef(item);
  if (!page)
    return ESetField::NoSuchPage;
  const SPageField *field = FindField(*page, id);
  if (!field)
    return ESetField::NoSuchField;
  if (field->kind == EFieldKind::Derived)
    return ESetField::ReadOnly;
  // The match is exact, including case. This is the last check before the document is touched, so
  // each refusal leaves it unchanged.
  if (!FieldChoices(*field).contains(text))
    return ESetField::NotOffered;
  // All the page's texts are loaded, not just the one to set, because StoreField receives the
  // complete set.
  FieldTexts texts = LoadFieldTexts(doc, *page);
  // Every field over the same bits (the frequency and its slider) follows.
  for (const SPageRow &row : page->rows)
    for (const SPageField &other : row.fields)
      if (other.word == field->word && other.bits.Mask() == field->bits.Mask() &&
          other.kind != EFieldKind::Derived)
        texts[other.id] = text;
  doc.SetModified(true);
  StoreField(doc, *page, id, texts);
  return ESetField::Ok;
}
