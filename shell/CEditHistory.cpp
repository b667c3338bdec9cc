#include "shell/CEditHistory.h"

#include "document/CCnfDoc.h"
#include "resources/Strings.h"
#include "rules/ConfigDiff.h"
#include "rules/PageNames.h"
#include "shell/EditStringIds.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace {

// A document that only holds an image, for naming a change in page terms.
void Fill(CCnfDoc &doc, const std::array<QString, 256> &image) {
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    doc.SetEntry(a, image[size_t(a)]);
}

} // namespace

// One change: the words it touched, as they were and as they became.
class CEditHistory::CWordsCommand : public QUndoCommand {
public:
  CWordsCommand(CEditHistory &history, const Image &before, const Image &after, const QString &name)
      : m_history(history), m_before(before), m_after(after) {
    setText(name);
  }
  void undo() override { m_history.Apply(m_before, m_after); }
  void redo() override {
    // The first redo is the change itself, already in the document.
    if (m_done)
      m_history.Apply(m_after, m_before);
    m_done = true;
  }

private:
  CEditHistory &m_history;
  Image m_before;
  Image m_after;
  bool m_done = false;
};

CEditHistory::CEditHistory(CCnfDoc &doc, int limit, QObject *parent)
    : QObject(parent), m_doc(doc), m_stack(new QUndoStack(this)) {
  m_stack->setUndoLimit(qMax(1, limit));
  m_settled = Snapshot();
  connect(&m_doc, &CCnfDoc::EntryChanged, this, &CEditHistory::OnEntryChanged);
  // Undoing back to the saved words leaves the document unmodified.
  connect(m_stack, &QUndoStack::cleanChanged, this,
          [this](bool clean) { m_doc.SetModified(!clean); });
}

CEditHistory::~CEditHistory() { disconnect(&m_doc, nullptr, this, nullptr); }

CEditHistory::Image CEditHistory::Snapshot() const {
  Image image;
  for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
    image[size_t(a)] = m_doc.Entry(a);
  return image;
}

void CEditHistory::NameNext(const QString &name) { m_nextName = name; }

void CEditHistory::Begin(const QString &name) {
  if (m_depth++ == 0) {
    Settle();
    m_nextName = name;
  }
}

void CEditHistory::End() {
  if (m_depth > 0 && --m_depth == 0)
    Settle();
}

void CEditHistory::Clear() {
  m_pending = false;
  m_nextName.clear();
  m_stack->clear();
  m_settled = Snapshot();
  m_stack->setClean();
}

void CEditHistory::MarkClean() {
  Settle();
  m_stack->setClean();
}

void CEditHistory::OnEntryChanged() {
  if (m_applying || m_pending)
    return;
  m_pending = true;
  QTimer::singleShot(0, this, [this] {
    if (m_depth == 0)
      Settle();
  });
}

void CEditHistory::Settle() {
  if (m_applying || m_depth > 0)
    return;
  m_pending = false;
  const Image now = Snapshot();
  if (now == m_settled) {
    m_nextName.clear();
    return;
  }
  QString name = std::exchange(m_nextName, QString());
  if (name.isEmpty()) {
    CCnfDoc before;
    CCnfDoc after;
    Fill(before, m_settled);
    Fill(after, now);
    std::vector<SDifference> changed = DiffConfigurations(after, before);
    // A word no page shows (a record's check sum) follows from the fields:
    // the name is the fields' where there are any.
    if (std::any_of(changed.begin(), changed.end(), [](const SDifference &d) { return d.field; }))
      std::erase_if(changed, [](const SDifference &d) { return !d.field; });
    if (!changed.empty()) {
      const SDifference &d = changed.front();
      const SShownNames names = d.field ? ShownNames(*d.field) : SShownNames{};
      const QString where =
          d.field ? (names.row.isEmpty()
                         ? StrPart(IDS_UNDO_FIELD, 1).arg(names.page, names.field)
                         : StrPart(IDS_UNDO_FIELD, 0).arg(names.page, names.row, names.field))
                  : Str(IDS_UNDO_WORD).arg(d.address);
      name = StrPart(IDS_UNDO_CHANGE, 0).arg(where, d.otherText, d.thisText);
      if (changed.size() > 1)
        name = StrPart(IDS_UNDO_CHANGE, 1).arg(name).arg(changed.size() - 1);
    }
  }
  const bool wasModified = m_doc.IsModified();
  const Image before = std::exchange(m_settled, now);
  m_stack->push(new CWordsCommand(*this, before, now, name));
  // A change the document itself calls unmodified (a read of the terminal) is
  // where the user now stands as saved.
  if (!wasModified)
    m_stack->setClean();
}

void CEditHistory::Apply(const Image &image, const Image &other) {
  {
    const QScopedValueRollback<bool> guard(m_applying, true);
    for (int a = 0; a < CCnfDoc::kEntryCount; ++a)
      m_doc.SetEntry(a, image[size_t(a)]);
    m_settled = image;
    m_doc.NotifyImageReplaced();
  }
  CCnfDoc shown;
  CCnfDoc hidden;
  Fill(shown, image);
  Fill(hidden, other);
  const std::vector<SDifference> changed = DiffConfigurations(shown, hidden);
  const SNamedField *field = changed.empty() ? nullptr : changed.front().field;
  emit ShowChange(field ? field->item : -1, field ? field->controlId : 0);
}
