#include "cells/ColumnMenuAccessible.h"

#include "cells/CColumnMenu.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

class CMenuAccessible;

// One item of the menu; it holds no object of its own, only its place.
class CItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
  CItemAccessible(CColumnMenu *menu, int index) : m_menu(menu), m_index(index) {}

  bool isValid() const override {
    return m_menu && m_index >= 0 && m_index < int(m_menu->Items().size());
  }
  QObject *object() const override { return nullptr; }
  QWindow *window() const override { return m_menu ? m_menu->windowHandle() : nullptr; }
  QAccessibleInterface *parent() const override {
    return m_menu ? QAccessible::queryAccessibleInterface(m_menu) : nullptr;
  }
  QAccessibleInterface *child(int) const override { return nullptr; }
  QAccessibleInterface *childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface *) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (!isValid() || t != QAccessible::Name)
      return {};
    return Item().text;
  }
  void setText(QAccessible::Text, const QString &) override {}
  QRect rect() const override {
    if (!isValid())
      return {};
    const QRect r = m_menu->ItemRect(m_index);
    return QRect(m_menu->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    return Item().kind == SEditorItem::Separator ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid())
      return s;
    if (Item().kind != SEditorItem::Value) {
      s.disabled = true;
      return s;
    }
    s.focusable = true;
    s.selectable = true;
    if (m_menu->Current() == m_index) {
      s.focused = m_menu->isVisible();
      s.selected = true;
      s.hotTracked = true;
    }
    if (!m_menu->isVisible())
      s.invisible = true;
    return s;
  }
  void *interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
  }

  QStringList actionNames() const override {
    if (isValid() && Item().kind == SEditorItem::Value)
      return {pressAction()};
    return {};
  }
  void doAction(const QString &name) override {
    if (name == pressAction() && isValid())
      m_menu->Activate(m_index);
  }
  QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
  const SEditorItem &Item() const { return m_menu->Items()[size_t(m_index)]; }

  QPointer<CColumnMenu> m_menu;
  int m_index;
};

class CMenuAccessible : public QAccessibleWidget {
public:
  explicit CMenuAccessible(CColumnMenu *menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}
  ~CMenuAccessible() override {
    for (QAccessible::Id id : std::as_const(m_children))
      QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return int(Menu()->Items().size()); }
  QAccessibleInterface *child(int index) const override {
    if (index < 0 || index >= childCount())
      return nullptr;
    if (const auto found = m_children.constFind(index); found != m_children.cend())
      if (QAccessibleInterface *existing = QAccessible::accessibleInterface(*found))
        return existing;
    auto *item = new CItemAccessible(Menu(), index);
    m_children.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
  }
  int indexOfChild(const QAccessibleInterface *child) const override {
    for (auto it = m_children.cbegin(); it != m_children.cend(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == child)
        return it.key();
    return -1;
  }
  QAccessibleInterface *childAt(int x, int y) const override {
    const QPoint local = Menu()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < childCount(); ++i)
      if (Menu()->ItemRect(i).contains(local))
        return child(i);
    return nullptr;
  }
  QAccessibleInterface *focusChild() const override {
    return Menu()->Current() >= 0 ? child(Menu()->Current()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name)
      return Menu()->accessibleName();
    return QAccessibleWidget::text(t);
  }

private:
  CColumnMenu *Menu() const { return static_cast<CColumnMenu *>(widget()); }
  mutable QHash<int, QAccessible::Id> m_children;
};

} // namespace

QAccessibleInterface *ColumnMenuAccessible(const QString &, QObject *object) {
  if (auto *menu = qobject_cast<CColumnMenu *>(object))
    return new CMenuAccessible(menu);
  return nullptr;
}
