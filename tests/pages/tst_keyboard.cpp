#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "cells/CCellEdit.h"
#include "cells/CLabelEdit.h"
#include "document/CCnfDoc.h"
#include "pages/CCommonView.h"
#include "pages/PageFactory.h"
#include "rules/PageList.h"

#include <QApplication>
#include <QSet>

// Every page is used from the keyboard alone: Tab reaches each of its controls,
// and each cell's menu opens from the keys a combo box opens on.
class TestKeyboard : public QObject {
  Q_OBJECT

  std::unique_ptr<CCnfDoc> m_doc;

  // The controls a user can reach: shown, enabled and taking the focus by Tab.
  static QList<QWidget *> Reachable(CCommonView &page) {
    QList<QWidget *> out;
    for (QWidget *w : page.Form()->findChildren<QWidget *>())
      if (w->isVisibleTo(&page) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
          !w->focusProxy())
        out << w;
    return out;
  }

private slots:
  void init() {
    m_doc = std::make_unique<CCnfDoc>();
    m_doc->NewImage();
    SetAppDoc(m_doc.get());
  }
  void cleanup() {
    SetAppDoc(nullptr);
    m_doc.reset();
  }

  void everyControlByTabAndEveryMenuByKey_data() {
    QTest::addColumn<int>("item");
    for (const SPageDef &def : PageList())
      QTest::newRow(qPrintable(QString::number(def.item))) << def.item;
  }

  void everyControlByTabAndEveryMenuByKey() {
    QFETCH(int, item);
    std::unique_ptr<CCommonView> page(CreatePage(item, nullptr));
    page->show();
    page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(page.get()));
    const QList<QWidget *> controls = Reachable(*page);
    if (controls.isEmpty())
      return;
    controls.first()->setFocus();
    QSet<QWidget *> reached;
    for (int i = 0; i < 4 * controls.size() && QApplication::focusWidget(); ++i) {
      reached.insert(QApplication::focusWidget());
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget *control : controls)
      QVERIFY2(reached.contains(control),
               qPrintable(QStringLiteral("%1 not reached by Tab").arg(control->objectName())));

    int menus = 0;
    CScriptedPrompts prompts;
    prompts.AnswerMenus([&menus](const SMenuPrompt &) -> std::optional<int> {
      ++menus;
      return std::nullopt;
    });
    for (QWidget *control : controls) {
      auto *cell = qobject_cast<CCellEdit *>(control);
      if (!cell)
        continue;
      auto *label = qobject_cast<CLabelEdit *>(cell);
      // A cell that cycles on the arrows opens by the menu key combination.
      const bool combo = !label || qobject_cast<CLedEdit *>(label);
      const int before = menus;
      cell->setFocus();
      if (combo)
        QTest::keyClick(cell, Qt::Key_F4);
      else
        QTest::keyClick(cell, Qt::Key_F10, Qt::ShiftModifier);
      QVERIFY2(menus == before + 1, qPrintable(cell->objectName()));
      QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(cell));
    }
  }
};

TCX_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
