/*
 * Drives the prompt functions in two ways. One test lets real message boxes open and presses keys
 * in them from a timer; the others put a CScriptedPrompts in place, call the same functions and
 * look at the answers and at what was recorded. The double takes over for as long as it is in
 * scope, so each test builds it before the first prompt.
 */
#include "ScriptedPrompts.h"
#include "TestMain.h"

#include "prompts/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

// The prompt service: the real boxes carry the program's caption and answer
// with the button pressed; a menu reaches the service as its items and ids;
// the scripted double answers, records and puts the previous service back.
class TestPrompts : public QObject {
  Q_OBJECT

  // Presses `key` in the modal box once it is up, noting its caption and text.
  void PressInBox(Qt::Key key, QString *caption, QString *text) {
    // The box blocks its caller in a modal event loop, so the key press must be queued before Ask
    // is called and runs from inside that loop. The lambda copies the two pointers, so the strings
    // must outlive the box. Without a modal message box nothing is pressed and the strings stay
    // unchanged.
    QTimer::singleShot(50, [=] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      *caption = box->windowTitle();
      *text = box->text();
      QTest::keyClick(box, key);
    });
  }

private slots:
  void realBoxHasTheCaptionAndItsDefault() {
    QString caption, text;
    PressInBox(Qt::Key_Return, &caption, &text);
    const auto answer =
        Ask(nullptr, QMessageBox::Question, QStringLiteral("Save changes?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
    QCOMPARE(answer, QMessageBox::No);
    QCOMPARE(caption, QStringLiteral("Tcx4611"));
    QCOMPARE(text, QStringLiteral("Save changes?"));
    // Yes is the default here, so an answer of No can only come from Escape, which Qt maps to the
    // No button when there is no Cancel.
    PressInBox(Qt::Key_Escape, &caption, &text);
    QCOMPARE(Ask(nullptr, QMessageBox::Question, QStringLiteral("Stop?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
             QMessageBox::No);
  }

  void menuReachesTheServiceAsItems() {
    CScriptedPrompts prompts;
    QMenu menu(QStringLiteral("Relay Action"));
    menu.addAction(QStringLiteral("&Off"))->setData(32801);
    menu.addSeparator();
    QAction *on = menu.addAction(QStringLiteral("On"));
    on->setData(32803);
    QAction *off = menu.addAction(QStringLiteral("Disabled"));
    off->setData(32804);
    off->setEnabled(false);
    menu.addAction(QStringLiteral("No data")); // answers its place
    prompts.AnswerMenus(CScriptedPrompts::Choose(32803));
    QCOMPARE(PopUpMenu(menu, QPoint(40, 50)), on);
    QCOMPARE(prompts.menus.size(), 1);
    const SMenuPrompt &shown = prompts.menus[0];
    QCOMPARE(shown.title, QStringLiteral("Relay Action"));
    QCOMPARE(shown.globalPos, QPoint(40, 50));
    QCOMPARE(shown.menu, &menu);
    // Five entries were added, but the separator is not passed on as an item.
    QCOMPARE(shown.items.size(), 4);
    QCOMPARE(shown.items[0].text, QStringLiteral("&Off"));
    QCOMPARE(shown.items[0].id, 32801);
    QVERIFY(!shown.items[2].enabled);
    // An action without data gets its place as id, counted from one and without the separator: the
    // fourth item answers 4, not 5.
    QCOMPARE(shown.items[3].id, 4);
    prompts.AnswerMenus(CScriptedPrompts::Choose(32804)); // disabled: not chosen
    QCOMPARE(PopUpMenu(menu, {}), nullptr);
    prompts.AnswerMenus(CScriptedPrompts::Choose(4));
    QCOMPARE(PopUpMenu(menu, {})->text(), QStringLiteral("No data"));
  }

  void scriptAnswersInOrderAndRecords() {
    CScriptedPrompts prompts;
    prompts.ThenButton(QMessageBox::Yes);
    prompts.ThenFile(QStringLiteral("/tmp/a.4x10"));
    prompts.Then(CScriptedPrompts::Accept());
    // A plain message is recorded but uses up no answer: the scripted Yes is still there for the
    // question that follows. That Yes differs from the default No, which shows that it came from
    // the script.
    ShowMessage(nullptr, QMessageBox::Critical, QStringLiteral("Bad"));
    QCOMPARE(Ask(nullptr, QMessageBox::Question, QStringLiteral("Sure?"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No),
             QMessageBox::Yes);
    QFileDialog files;
    files.setAcceptMode(QFileDialog::AcceptSave);
    QCOMPARE(ChooseFile(files), QStringLiteral("/tmp/a.4x10"));
    QDialog dialog;
    QCOMPARE(ExecDialog(dialog), int(QDialog::Accepted));
    QCOMPARE(prompts.MessageTexts(), QStringList{QStringLiteral("Bad")});
    QCOMPARE(prompts.QuestionTexts(), QStringList{QStringLiteral("Sure?")});
    QCOMPARE(prompts.messages[0].icon, QMessageBox::Critical);
    // Follows from the AcceptSave mode set on the dialog above.
    QVERIFY(prompts.files[0].save);
    QCOMPARE(prompts.dialogs, QStringList{QStringLiteral("QDialog")});
    QCOMPARE(prompts.unexpected, 0);
    // Nothing left in the script: cancelled, and counted.
    QCOMPARE(ExecDialog(dialog), int(QDialog::Rejected));
    QVERIFY(ChooseFile(files).isEmpty());
    QCOMPARE(prompts.unexpected, 2);
  }

  void doubleRestoresThePreviousService() {
    // The doubles nest: the inner one must give way to the outer one, and the outer one to the
    // real service, as their scopes end in reverse order.
    CPrompts *real = &Prompts();
    {
      CScriptedPrompts outer;
      {
        CScriptedPrompts inner;
        QCOMPARE(&Prompts(), static_cast<CPrompts *>(&inner));
      }
      QCOMPARE(&Prompts(), static_cast<CPrompts *>(&outer));
    }
    QCOMPARE(&Prompts(), real);
  }
};

TCX_TEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
