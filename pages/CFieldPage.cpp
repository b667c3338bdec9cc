#include "pages/CFieldPage.h"

#include "cells/NumberFieldHints.h"
#include "document/CCnfDoc.h"
#include "document/ImageMap.h"
#include "forms/DialogUnits.h"
#include "pages/FieldWidgets.h"
#include "pages/PageMessages.h"
#include "resources/Strings.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr int kNotIntegerId = 40680;
constexpr int kOutOfRangeId = 40681;

} // namespace

CFieldPage::CFieldPage(const SPageDef &def, QWidget *parent)
    : CCommonView(def.templateId, def.titleId, parent, def.width, def.height), m_def(def) {
  AddTitleCaption(def.titleLabelId);
  for (const SPageRow &row : def.rows) {
    const QString rowName = Str(row.nameId);
    for (const SPageField &field : row.fields) {
      QWidget *widget = CreateFieldWidget(field, Form(), Units());
      widget->setAccessibleName(rowName + u' ' + Str(field.nameId));
      const int id = field.id;
      OnEdited(widget, field, this, [this, id] { OnFieldEdited(id); });
      m_widgets.insert(id, widget);
    }
  }
}

QLabel *CFieldPage::AddText(int textId, const SPlace &place, Qt::Alignment align) {
  auto *label = new QLabel(Str(textId), Form());
  label->setAlignment(align | Qt::AlignVCenter);
  label->setGeometry(Units().Rect(place.x, place.y, place.width, place.height));
  return label;
}

void CFieldPage::AddFrame(const SPlace &place) {
  auto *frame = new QFrame(Form());
  frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  frame->setGeometry(Units().Rect(place.x, place.y, place.width, place.height));
  frame->lower();
}

void CFieldPage::AddColumnHeads(int y) {
  const QFontMetrics metrics(Form()->font());
  for (const SPageField &field : m_def.rows.front().fields) {
    if (field.hidden)
      continue;
    QLabel *head = AddText(field.nameId, {.x = field.place.x, .y = y, .width = field.place.width},
                           Qt::AlignHCenter);
    // A head wider than its column stays centred over it.
    const QRect column = head->geometry();
    const int needed = std::max(column.width(), metrics.horizontalAdvance(head->text()) + 4);
    head->setGeometry(column.center().x() - needed / 2, column.y(), needed, column.height());
  }
}

void CFieldPage::AddRowNames(int x) {
  for (const SPageRow &row : m_def.rows) {
    const SPlace &first = row.fields.front().place;
    AddText(row.nameId, {.x = x, .y = first.y, .width = first.x - x - 2, .height = first.height});
  }
}

void CFieldPage::OnFieldEdited(int id) {
  if (IsExchanging())
    return;
  const SPageField *field = FindField(m_def, id);
  QWidget *widget = m_widgets.value(id);
  QString text = FieldWidgetText(widget, *field);
  if (field->kind == EFieldKind::Number && field->entry == ENumberEntry::Clamp) {
    bool replaced = false;
    const int value = ClampEntry(*field, text, &replaced);
    if (replaced) {
      // The replaced text is selected, so that the next keystroke replaces it.
      auto *edit = static_cast<QLineEdit *>(widget);
      const QString typed = text;
      text = QString::number(value);
      const QSignalBlocker blocker(edit);
      edit->setText(text);
      edit->selectAll();
      TellNumberReplaced(edit, m_def.item, *field, typed);
    }
  }
  UpdateFollowers(*field, text);
  if (!StoreField(id))
    RestoreWords(StoreWords(m_def, id));
}

void CFieldPage::UpdateFollowers(const SPageField &edited, const QString &text) {
  for (const SPageRow &row : m_def.rows) {
    for (const SPageField &field : row.fields) {
      if (field.id == edited.id || field.word != edited.word ||
          field.bits.Mask() != edited.bits.Mask())
        continue;
      QWidget *widget = m_widgets.value(field.id);
      const QSignalBlocker blocker(widget);
      if (field.kind == EFieldKind::Derived)
        SetFieldWidgetText(widget, field, DerivedText(field, {{field.sourceId, text}}));
      else
        SetFieldWidgetText(widget, field, text);
    }
  }
}

bool CFieldPage::StoreField(int id) {
  CCnfDoc *doc = BeginStore();
  if (!doc)
    return false;
  ::StoreField(*doc, m_def, id, m_texts);
  return true;
}

void CFieldPage::RestoreWords(const std::vector<qint16> &words) {
  // A refused store wrote nothing; the edited fields go back to what their
  // words hold, so that the page never shows a setting that a save would not
  // keep. A refused entry stays for the user to correct.
  const CCnfDoc *doc = AppDoc();
  if (!doc)
    return;
  for (const SPageRow &row : m_def.rows) {
    for (const SPageField &field : row.fields) {
      if (field.kind == EFieldKind::Number ||
          std::find(words.begin(), words.end(), field.word) == words.end())
        continue;
      m_texts[field.id] = FieldValueText(*doc, field);
      QWidget *widget = m_widgets.value(field.id);
      const QSignalBlocker blocker(widget);
      SetFieldWidgetText(widget, field, m_texts[field.id]);
    }
  }
}

void CFieldPage::OnUpdate() {
  if (const CCnfDoc *doc = AppDoc())
    m_texts = LoadFieldTexts(*doc, m_def);
  UpdateData(false);
  CCommonView::OnUpdate();
}

void CFieldPage::ResetToDefaults() {
  CCnfDoc *doc = BeginReset();
  if (!doc)
    return;
  for (const SWordDefault &word : PageWords(m_def.item))
    doc->SetValue(word.word, word.value);
  OnUpdate();
}

bool CFieldPage::DoDataExchange(bool pull) {
  for (const SPageRow &row : m_def.rows) {
    for (const SPageField &field : row.fields) {
      QWidget *widget = m_widgets.value(field.id);
      if (!pull) {
        SetFieldWidgetText(widget, field, m_texts.value(field.id));
        continue;
      }
      if (field.kind == EFieldKind::Derived)
        continue;
      const QString text = FieldWidgetText(widget, field);
      if (field.kind == EFieldKind::Number && field.entry == ENumberEntry::Refuse) {
        int value = 0;
        const EIntEntry entry = ReadIntEntry(text, field.min, field.max, &value);
        if (entry != EIntEntry::Ok) {
          ShowPageWarning(this, (entry == EIntEntry::NotInteger
                                     ? Str(kNotIntegerId)
                                     : Str(kOutOfRangeId).arg(field.min).arg(field.max)) +
                                    u'\n' + NumberFieldHint(m_def.item, field));
          // The entry stays for the user to correct, ready to be typed over.
          widget->setFocus(Qt::OtherFocusReason);
          if (auto *edit = qobject_cast<QLineEdit *>(widget))
            edit->selectAll();
          return false;
        }
        m_texts[field.id] = QString::number(value);
        continue;
      }
      m_texts[field.id] = text;
    }
  }
  return true;
}
