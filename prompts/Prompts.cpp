/*
 * Routes modal prompts through one replaceable service. The free functions ask Prompts() for it at
 * each call, so a service set through SetPrompts takes effect from the next prompt on. Menus take
 * a longer way: PopUpMenu describes the menu as items with ids, lets the service answer with an
 * id, and turns that back into an action.
 */
#include "prompts/Prompts.h"

#include "resources/Strings.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>

namespace {

// The real service: modal boxes and dialogs, menus that wait for the user.
class CWidgetPrompts : public CPrompts {
public:
  QMessageBox::StandardButton Message(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                      QMessageBox::StandardButtons buttons,
                                      QMessageBox::StandardButton defaultButton) override {
    // kAppName takes over when the caption string comes back empty.
    const QString caption = Str(40000);
    QMessageBox box(icon, caption.isEmpty() ? QString::fromLatin1(kAppName) : caption, text,
                    buttons, parent);
    if (defaultButton != QMessageBox::NoButton)
      box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
  }

  QString ChooseFile(QFileDialog &dialog) override {
    // value(0) gives an empty text for an empty list, the same answer as a cancel.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  }

  int Exec(QDialog &dialog) override { return dialog.exec(); }

  std::optional<int> PopUp(const SMenuPrompt &,
                           const std::function<std::optional<int>()> &run) override {
    return run();
  }
};

// Not owned: whoever sets a service keeps it alive until it is replaced.
CPrompts *g_prompts = nullptr;

// The index counts separators too: in Open, separator, Close without data, Close has id 2. Ids
// should differ within a menu, as PopUpMenu returns the first match.
int ActionId(const QList<QAction *> &actions, int index) {
  const QVariant data = actions[index]->data();
  return data.isValid() ? data.toInt() : index;
}

} // namespace

CPrompts &Prompts() {
  static CWidgetPrompts real;
  return g_prompts ? *g_prompts : real;
}

void SetPrompts(CPrompts *prompts) { g_prompts = prompts; }

void ShowMessage(QWidget *parent, QMessageBox::Icon icon, const QString &text) {
  Prompts().Message(parent, icon, text, QMessageBox::Ok, QMessageBox::Ok);
}

QMessageBox::StandardButton Ask(QWidget *parent, QMessageBox::Icon icon, const QString &text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton) {
  return Prompts().Message(parent, icon, text, buttons, defaultButton);
}

QString ChooseFile(QFileDialog &dialog) { return Prompts().ChooseFile(dialog); }

int ExecDialog(QDialog &dialog) { return Prompts().Exec(dialog); }

QAction *PopUpMenu(QMenu &menu, const QPoint &globalPos) {
  const QList<QAction *> actions = menu.actions();
  SMenuPrompt prompt{.title = menu.title(), .items = {}, .globalPos = globalPos, .menu = &menu};
  for (int i = 0; i < actions.size(); ++i)
    if (!actions[i]->isSeparator())
      prompt.items.append({.text = actions[i]->text(),
                           .id = ActionId(actions, i),
                           .enabled = actions[i]->isEnabled()});
  // The service may answer without calling the function, and then no menu appears. The function
  // refers to locals here, so it must not be kept after PopUp returns.
  const std::optional<int> chosen = Prompts().PopUp(prompt, [&menu, &actions, globalPos] {
    QAction *action = menu.exec(globalPos);
    // A dismissed menu returns a null action, and a submenu's action is not in this list; both
    // give -1 and count as no choice.
    const qsizetype index = actions.indexOf(action);
    return index < 0 ? std::nullopt : std::optional<int>(ActionId(actions, int(index)));
  });
  if (!chosen)
    return nullptr;
  // An id that matches no item ends in nullptr, just like a dismissal.
  for (int i = 0; i < actions.size(); ++i)
    if (!actions[i]->isSeparator() && ActionId(actions, i) == *chosen)
      return actions[i];
  return nullptr;
}
