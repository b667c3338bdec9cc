// The main window's Edit menu: undo and redo of every change of the image.

#include "shell/CMainFrame.h"

#include "resources/Strings.h"
#include "shell/CEditHistory.h"
#include "shell/EditStringIds.h"

#include <QAction>
#include <QMenuBar>
#include <QUndoStack>

namespace {

// "&Undo" alone, "&Undo Reset Reader 1" with the change it takes back.
QString ItemText(int id, const QString &change) {
  return change.isEmpty() ? StrPart(id, 0) : StrPart(id, 1).arg(change);
}

} // namespace

QMenu *CMainFrame::CreateEditMenu() {
  QMenu *edit = menuBar()->addMenu(Str(IDS_EDIT_MENU));
  QUndoStack *stack = m_history->Stack();
  struct SItem {
    int commandId;
    int textId;
    int doneId;
    QKeySequence::StandardKey key;
    bool undo;
  };
  for (const SItem &item :
       {SItem{ID_EDIT_UNDO, IDS_UNDO_ITEM, IDS_UNDONE, QKeySequence::Undo, true},
        SItem{ID_EDIT_REDO, IDS_REDO_ITEM, IDS_REDONE, QKeySequence::Redo, false}}) {
    QAction *action = AddCommand(edit, item.commandId, item.textId);
    action->setShortcuts(item.key);
    const auto change = [stack, undo = item.undo] {
      return undo ? stack->undoText() : stack->redoText();
    };
    const auto update = [action, change, textId = item.textId, stack, undo = item.undo] {
      action->setText(ItemText(textId, change()));
      action->setEnabled(undo ? stack->canUndo() : stack->canRedo());
    };
    update();
    connect(stack, &QUndoStack::indexChanged, action, update);
    connect(stack, &QUndoStack::cleanChanged, action, update);
    connect(action, &QAction::triggered, this, [this, stack, change, item] {
      m_history->Settle();
      // The change's name before it moves to the other side of the stack.
      const QString name = change();
      if (item.undo ? !stack->canUndo() : !stack->canRedo())
        return;
      item.undo ? stack->undo() : stack->redo();
      ShowOutcome(Str(item.doneId).arg(name));
    });
  }
  return edit;
}
