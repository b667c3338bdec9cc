/*
 * Builds each dialog and the status panel in each shipped language and checks that texts fit, that
 * the window is small enough and that accelerator letters do not clash. Dialogs() is the shared
 * table: the data functions store an index into it, and the tests load the language first and then
 * build the widget at that index. The progress captions have a test of their own, because one
 * window shows several of them in turn.
 */
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "app/CD_LogIn.h"
#include "app/CD_Password.h"
#include "app/CLangDialog.h"
#include "app/CRLang.h"
#include "document/CCnfDoc.h"
#include "linkui/CProgressDlg.h"
#include "resources/Strings.h"
#include "shell/CAboutDlg.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CCompareDlg.h"
#include "shell/CD_Options.h"
#include "shell/CMainFrame.h"
#include "shell/CStatusPanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <memory>

// Every dialog and the status panel in every shipped language, at the size
// they open with: no text cut off, and small enough for a 1280 x 800 screen.
class TestDialogLayout : public QObject {
  Q_OBJECT

  using FMake = std::function<std::unique_ptr<QWidget>()>;
  // The name labels the test row and is a literal, so it stays valid after the list it came from
  // is gone.
  struct SDialog {
    const char *name;
    FMake make;
  };

  // Shared by the dialogs built on it and by the main window, so it has to live as long as the
  // test object.
  CCnfDoc m_doc;
  CRLang m_noLanguages;

  // Makes a new list on each call but no widget. Texts such as Str(205) are fetched inside the
  // functions, so they come in the language loaded when make() runs. The position in the list is
  // the value of the "dialog" column.
  QList<SDialog> Dialogs() {
    return {
        {.name = "communication", .make = [this] { return std::make_unique<CCommDialog>(m_doc); }},
        {.name = "options", .make = [] { return std::make_unique<CD_Options>(10, 1000); }},
        {.name = "read configuration",
         .make = [] { return std::make_unique<CAutoLoadDlg>(Str(205).arg(1), false); }},
        {.name = "about", .make = [] { return std::make_unique<CAboutDlg>(); }},
        {.name = "progress read", .make = [] { return std::make_unique<CProgressDlg>(153); }},
        {.name = "progress write", .make = [] { return std::make_unique<CProgressDlg>(141); }},
        {.name = "login", .make = [] { return std::make_unique<CD_LogIn>(); }},
        {.name = "new password", .make = [] { return std::make_unique<CD_Password>(); }},
        {.name = "language",
         .make = [this] { return std::make_unique<CLangDialog>(m_noLanguages, true); }},
        {.name = "status panel", .make = [] { return std::make_unique<CStatusPanel>(); }},
        {.name = "compare",
         .make =
             [this] {
               ConfigWords other{};
               // One word set to a value of its own gives the comparison something to show.
               other[10] = 0x050B;
               return std::make_unique<CCompareDlg>(m_doc, other, QStringLiteral("door1.4x10"),
                                                    nullptr);
             }},
    };
  }

private slots:
  void initTestCase() {
    m_doc.NewImage();
    CCommDialog::SetPortSource([] { return QStringList{QStringLiteral("/dev/ttyUSB0")}; });
  }
  // The source is set through a static function and would otherwise stay in place after this test.
  void cleanupTestCase() { CCommDialog::SetPortSource({}); }

  void textsFit_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("dialog");
    // Each language gets one row per entry, eleven at present. Only size and names are read here,
    // so no language needs to be loaded yet.
    for (const QString &language : ShippedLanguageFiles())
      for (int i = 0; i < Dialogs().size(); ++i)
        QTest::addRow("%s %s", qPrintable(LanguageTag(language)), Dialogs()[i].name)
            << language << i;
  }

  void textsFit() {
    QFETCH(QString, language);
    QFETCH(int, dialog);
    const CLanguageScope texts(language);
    QVERIFY(texts.Loaded());
    // The language scope above has to exist first, since the widget takes its texts while it is
    // built.
    const std::unique_ptr<QWidget> widget = Dialogs()[dialog].make();
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    const QStringList clipped = ClippedTexts(widget.get());
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
    // height() leaves out the title bar, so the limit is 760 and not 800, which keeps 40 pixels
    // for it.
    QVERIFY2(widget->width() <= 1280 && widget->height() <= 760,
             qPrintable(QStringLiteral("%1 x %2").arg(widget->width()).arg(widget->height())));
  }

  // The progress window's title bar shows its caption whole beside the icon
  // and the buttons a title bar has, in every language.
  void progressCaptionFits_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("caption");
    // Five captions per language, each tried on a new dialog.
    for (const QString &language : ShippedLanguageFiles())
      for (int caption : {103, 141, 153, 40310, 40311})
        QTest::addRow("%s %d", qPrintable(LanguageTag(language)), caption) << language << caption;
  }
  void progressCaptionFits() {
    QFETCH(QString, language);
    QFETCH(int, caption);
    const CLanguageScope texts(language);
    QVERIFY(texts.Loaded());
    CProgressDlg dialog(153); // a write's window goes through several captions
    dialog.SetCaption(caption);
    QFont bold = dialog.font();
    bold.setBold(true);
    // Measured in bold plus 100 pixels: a caption 250 wide needs a dialog at least 350 wide.
    const int needed = QFontMetrics(bold).horizontalAdvance(Str(caption)) + 100;
    QVERIFY2(
        dialog.width() >= needed,
        qPrintable(
            QStringLiteral("%1 < %2 for %3").arg(dialog.width()).arg(needed).arg(Str(caption))));
    const QStringList clipped = ClippedTexts(&dialog);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("; "))));
  }

  // In every language each menu, the menu bar and each dialog give every
  // accelerator letter once, so Alt+letter always reaches one item.
  void acceleratorsAreUnique_data() { textsFit_data(); }
  // Letters only have to differ within a group: the items of one menu, the entries of the bar, or
  // the controls of one dialog. The same letter in two different menus is fine.
  void acceleratorsAreUnique() {
    QFETCH(QString, language);
    QFETCH(int, dialog);
    const CLanguageScope texts(language);
    QVERIFY(texts.Loaded());
    QList<QStringList> groups;
    // The menus do not depend on the dialog, so the row with index 0 takes them along, whichever
    // dialog stands first in the list.
    if (dialog == 0) { // once per language: the main window's menus
      SetAppDoc(&m_doc);
      CMainFrame frame(m_doc);
      QStringList bar;
      for (QAction *menu : frame.menuBar()->actions()) {
        bar << menu->text();
        QStringList items;
        // Relies on each entry of the bar opening a menu. Separators have no text and drop out
        // further down.
        for (QAction *item : menu->menu()->actions())
          items << item->text();
        groups << items;
      }
      groups << bar;
      SetAppDoc(nullptr);
    }
    const std::unique_ptr<QWidget> widget = Dialogs()[dialog].make();
    QStringList controls;
    for (const QAbstractButton *button : widget->findChildren<QAbstractButton *>())
      controls << button->text();
    // Qt treats the ampersand of a label as an accelerator only when the label has a buddy to pass
    // the focus to.
    for (const QLabel *label : widget->findChildren<QLabel *>())
      if (label->buddy())
        controls << label->text();
    groups << controls;
    for (const QStringList &group : std::as_const(groups)) {
      QHash<QChar, QString> seen;
      for (const QString &text : group) {
        const QChar key = Accelerator(text);
        // Texts without a letter are skipped, or two of them would count as sharing the same null
        // key.
        if (key.isNull())
          continue;
        QVERIFY2(
            !seen.contains(key),
            qPrintable(
                QStringLiteral("\"%1\" and \"%2\" share Alt+%3").arg(seen.value(key), text, key)));
        // Keeps the text with its letter, so that a later clash can name both.
        seen.insert(key, text);
      }
    }
  }

private:
  // The letter after a single '&', lower case; none for a text without one.
  static QChar Accelerator(const QString &text) {
    // Stops one short of the end so that the next character exists. An empty text or a lone
    // ampersand at the end gives no letter.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != u'&')
        continue;
      // A double ampersand is a literal one and both are passed over. In "Save && E&xit" the pair
      // at 5 and 6 is skipped and the one at 9 gives "x"; without the extra step the one at 6
      // would give a space.
      if (text[i + 1] == u'&') {
        ++i;
        continue;
      }
      // Lower case makes "&File" and "&find" clash, as they do on the keyboard.
      return text[i + 1].toLower();
    }
    return {};
  }
};

TCX_TEST_MAIN(TestDialogLayout)
#include "tst_dialoglayout.moc"
