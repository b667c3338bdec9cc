/*
 * Builds a page's controls from its definition and carries values between them, the text cache
 * m_texts and the document. OnUpdate runs from document to m_texts to controls. An edit runs the
 * other way: the field's views are refreshed, StoreField pulls the controls into m_texts, and the
 * codec writes the words. If an entry on the page is refused, nothing is written and RestoreWords
 * puts back what the document holds. The definition is held by reference, so it must outlive the
 * page.
 */
#include "pages/CFieldPage.h"

#include "cells/NumberFieldHints.h"
#include "document/CCnfDoc.h"
#include "forms/DialogUnits.h"
#include "pages/CLampIcon.h"
#include "pages/FieldWidgets.h"
#include "pages/PageMessages.h"
#include "resources/Strings.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace {

constexpr int kNotIntegerId = 40680;
// Takes the field's least and greatest allowed values, in that order.
constexpr int kOutOfRangeId = 40681;
constexpr int kInputNameId = 41810; // "Input %1, %2, %3": input, row, field

} // namespace

CFieldPage::CFieldPage(const SPageDef &def, QWidget *parent)
    : CCommonView(def.templateId, def.titleId, parent, def.width, def.height), m_def(def) {
  AddTitleCaption(def.titleLabelId);
  // Rows that share a name (the inputs' "Opened" and "Closed") are told apart
  // for a screen reader by their input, as the band's big number does on screen.
  QHash<int, int> rowsNamed;
  // Counting first lets even the first row of a shared name get a number. With rows Opened,
  // Closed, Opened, Closed, the inputs come out as 1, 1, 2, 2; a name used once keeps 0, which
  // means no number.
  for (const SPageRow &row : def.rows)
    ++rowsNamed[row.nameId];
  QHash<int, int> seen;
  for (const SPageRow &row : def.rows) {
    const QString rowName = Str(row.nameId);
    const int input = rowsNamed.value(row.nameId) > 1 ? ++seen[row.nameId] : 0;
    for (const SPageField &field : row.fields) {
      QWidget *widget = CreateFieldWidget(field, Form(), Units());
      const QString fieldName = Str(field.nameId);
      // A row of one field of its own name ("Frequency") says it once.
      widget->setAccessibleName(
          input                  ? Str(kInputNameId).arg(QString::number(input), rowName, fieldName)
          : fieldName == rowName ? fieldName
                                 : rowName + u' ' + fieldName);
      const int id = field.id;
      OnEdited(widget, field, this, [this, id] { OnFieldEdited(id); });
      m_widgets.insert(id, widget);
      for (const SFieldView &view : field.views) {
        QWidget *shown = CreateViewWidget(field, view, Form(), Units());
        shown->setAccessibleName(rowName + u' ' + Str(view.nameId));
        // The captured references point into the definition's own rows. The loops must therefore
        // go on iterating by reference; a copied field or view would be gone when the signal
        // arrives.
        OnViewEdited(shown, view, this, [this, &field, &view] { ViewEdited(field, view); });
        m_widgets.insert(view.id, shown);
      }
    }
  }
  if (def.eventLayout)
    BuildEventRows();
  // Decorations come after the fields because a label's buddy is looked up among the controls
  // already made.
  for (const SDecoration &decoration : def.decorations)
    AddDecoration(decoration);
}

QLabel *CFieldPage::AddText(int textId, const SPlace &place, Qt::Alignment align) {
  auto *label = new QLabel(Str(textId), Form());
  label->setAlignment(align | Qt::AlignVCenter);
  label->setGeometry(Units().Rect(place.x, place.y, place.width, place.height));
  return label;
}

void CFieldPage::AddDecoration(const SDecoration &decoration) {
  const SPlace &place = decoration.place;
  switch (decoration.kind) {
  case EDecoration::Text: {
    QLabel *label =
        AddText(decoration.textId, place, decoration.centred ? Qt::AlignHCenter : Qt::AlignLeft);
    if (decoration.fit) {
      // A text wider than its place stays centred over it.
      const QRect column = label->geometry();
      // The 4 extra pixels keep the text off the edges. A column at x 100, 40 wide, has its centre
      // at 119; a text of 56 needs 60, so the label starts at 89 and overhangs both sides.
      const int needed = std::max(
          column.width(), QFontMetrics(Form()->font()).horizontalAdvance(label->text()) + 4);
      label->setGeometry(column.center().x() - needed / 2, column.y(), needed, column.height());
    }
    if (decoration.breakAtBlank) {
      QString text = label->text();
      // Only the first blank becomes a line break. A text with no blank, or with one at its very
      // start, stays on one line.
      if (const qsizetype blank = text.indexOf(u' '); blank > 0)
        text[blank] = u'\n';
      label->setText(text);
    }
    if (decoration.buddyId)
      label->setBuddy(FieldWidget(decoration.buddyId));
    break;
  }
  case EDecoration::Frame: {
    auto *frame = new QFrame(Form());
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setGeometry(Units().Rect(place.x, place.y, place.width, place.height));
    // A new child widget is stacked above its older siblings, so the frame is sent behind the
    // controls it surrounds.
    frame->lower();
    break;
  }
  case EDecoration::GroupBox: {
    auto *group = new QGroupBox(Str(decoration.textId), Form());
    group->setGeometry(Units().Rect(place.x, place.y, place.width, place.height));
    group->lower();
    break;
  }
  case EDecoration::Lamp: {
    auto *lamp = new CLampIcon(
        decoration.lamp == ELamp::Red ? QColor(220, 30, 30) : QColor(30, 180, 50), Form());
    lamp->setObjectName(QStringLiteral("icon%1").arg(decoration.iconId));
    lamp->setGeometry(Units().Rect(place.x, place.y, place.width, place.height));
    break;
  }
  }
}

void CFieldPage::OnTest(int) {}

// Handles a change in a field's own control. DoDataExchange sets these controls without blocking
// their signals, so changes signalled during an exchange are ignored here rather than stored.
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
      // The typed text is kept for the message, since the control and the variable both take the
      // corrected number. The replacement is made with signals blocked, so this handler is not
      // entered again.
      const QString typed = text;
      text = QString::number(value);
      ReplaceFieldWidgetText(widget, *field, text);
      if (auto *edit = qobject_cast<QLineEdit *>(widget))
        TellNumberReplaced(edit, m_def.item, *field, typed);
    }
  }
  ShowViews(*field, text);
  // StoreWords names the words this edit would have written; on a refusal just the fields living
  // in those words are put back.
  if (!StoreField(id))
    RestoreWords(StoreWords(m_def, id));
}

// Handles a change in a view, such as the slider. The text goes into the field's own control
// first, because the store reads that control and not the view.
void CFieldPage::ViewEdited(const SPageField &field, const SFieldView &view) {
  if (IsExchanging())
    return;
  const QString text = ViewWidgetText(m_widgets.value(view.id), view);
  QWidget *own = m_widgets.value(field.id);
  {
    // Without the blocker, setting the control would run OnFieldEdited and store the same edit a
    // second time.
    const QSignalBlocker blocker(own);
    SetFieldWidgetText(own, field, text);
  }
  ShowViews(field, text);
  if (!StoreField(field.id))
    RestoreWords(StoreWords(m_def, field.id));
}

void CFieldPage::ShowViews(const SPageField &field, const QString &text) {
  for (const SFieldView &view : field.views) {
    QWidget *widget = m_widgets.value(view.id);
    // A slider stops at the ends of its range. If its signal got through, ViewEdited could write
    // the limited number back over what the user is still typing.
    const QSignalBlocker blocker(widget);
    SetViewWidgetText(widget, view, ViewText(field, view, text));
  }
}

// BeginStore returns null when the store may not go ahead, and then no word is touched. The
// leading colons select the codec's function; the bare name would find this method instead.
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
      // Fields are matched by word, not by id, so fields that share a word with the edited one are
      // restored with it.
      if (std::find(words.begin(), words.end(), field.word) == words.end())
        continue;
      const QString stored = FieldValueText(*doc, field);
      // This comes before the Number test so that a number's views return to the stored value even
      // though its own text stays as typed.
      ShowViews(field, stored);
      if (field.kind == EFieldKind::Number)
        continue;
      // The pull may have copied this edit into m_texts before it met the refused entry, so the
      // cache has to go back along with the control.
      m_texts[field.id] = stored;
      QWidget *widget = m_widgets.value(field.id);
      const QSignalBlocker blocker(widget);
      SetFieldWidgetText(widget, field, stored);
    }
  }
}

// The texts must be loaded before UpdateData shows them. Without a document the texts already in
// m_texts are shown again.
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
  // The defaults go straight into the document, past the controls and m_texts, so OnUpdate has to
  // follow to show them.
  for (const SWordDefault &word : PageWords(m_def))
    doc->SetValue(word.word, word.value);
  OnUpdate();
}

// Copies m_texts to the controls, or with pull set, the fields' own controls to m_texts; views are
// never read. A pull ends at the first refused entry and returns false, leaving earlier fields
// already copied and later ones with their old texts.
bool CFieldPage::DoDataExchange(bool pull) {
  for (const SPageRow &row : m_def.rows) {
    for (const SPageField &field : row.fields) {
      QWidget *widget = m_widgets.value(field.id);
      if (!pull) {
        SetFieldWidgetText(widget, field, m_texts.value(field.id));
        ShowViews(field, m_texts.value(field.id));
        continue;
      }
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
          SelectFieldWidgetText(widget);
          return false;
        }
        // The parsed number is written out again, so the codec gets plain digits rather than the
        // characters as typed.
        m_texts[field.id] = QString::number(value);
        continue;
      }
      m_texts[field.id] = text;
    }
  }
  return true;
}
