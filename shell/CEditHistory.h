#pragma once

#include <QObject>
#include <QString>
#include <array>

class CCnfDoc;
class QUndoStack;

// Undo and redo over the document's words. Every change of the image, however
// it was made (a cell, a field editor, a reset, a read from the terminal), is
// taken as one command once the event that made it has finished: the words it
// changed, before and after. So a page never has to know about undo, and a
// change of several words (a row, a record with its check sum) is one command.
class CEditHistory : public QObject {
  Q_OBJECT
public:
  static constexpr int kDefaultLimit = 1000;

  explicit CEditHistory(CCnfDoc &doc, int limit = kDefaultLimit, QObject *parent = nullptr);
  ~CEditHistory() override;

  QUndoStack *Stack() const { return m_stack; }

  // The name of the change under way ("Reset Reader 1"); without one, a change
  // is named after the first field it changed, in page terms.
  void NameNext(const QString &name);
  // Collects every change until the matching End into one command, however
  // often the event loop runs in between (a read shows its progress).
  void Begin(const QString &name);
  void End();

  // The document's image is the new starting point: nothing to undo (New, Open).
  void Clear();
  // The document as it is now is the saved one (Save).
  void MarkClean();
  // Takes pending changes now rather than when the event loop next runs.
  void Settle();

signals:
  // After an undo or redo: the page and control of the first field it changed
  // (item -1 when only words no page shows changed).
  void ShowChange(int item, int controlId);

private:
  using Image = std::array<QString, 256>;
  class CWordsCommand;

  void OnEntryChanged();
  void Apply(const Image &image, const Image &other);
  Image Snapshot() const;

  CCnfDoc &m_doc;
  QUndoStack *m_stack = nullptr;
  Image m_settled;
  QString m_nextName;
  int m_depth = 0;
  bool m_pending = false;
  bool m_applying = false;
};
