/*
 * Tests how language libraries are found, refused, chosen and used, from the scan of a folder up
 * to a whole start of the editor. Tests that need libraries place them in a temporary program
 * folder, then scan it with CRLang or start CConfigApp on it. CScriptedPrompts answers the dialogs
 * and records the messages, so it is set up before the code that opens them runs. Stored settings
 * and the language table in use outlive a single object, so init removes the stored language and
 * cleanup checks that no table is left in use.
 */
#include "AppFixtures.h"
#include "TestMain.h"

#include "app/CConfigApp.h"
#include "app/CLangDialog.h"
#include "app/CRLang.h"
#include "document/CSettings.h"
#include "pages/CCommonView.h"
#include "print/PrintModuleApi.h"
#include "resources/Strings.h"
#include "shell/CLeftView.h"
#include "shell/CMainFrame.h"
#include "shell/CTitleView.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QListWidget>

class TestLanguages : public QObject {
  Q_OBJECT

  // The next dialog, the login, is declined; its title is kept.
  static void DeclineLogin(CScriptedPrompts &ui, QString &title) {
    // The answer holds `title` by reference and runs later, during the start, so the caller's
    // string must still exist then.
    ui.Then([&title](QDialog &dialog) {
      title = dialog.windowTitle();
      dialog.reject();
      return dialog.result();
    });
  }
  // A start of the editor from `folder`, with a lock of its own.
  static bool Start(CConfigApp &app, const QString &folder, const QTemporaryDir &lockDir) {
    app.SetProgramFolder(folder);
    // The lock lies in the test's own temporary folder, so an editor running on the same machine
    // does not stop this start. Both paths must be set before InitInstance, which uses them.
    app.SetLockPath(lockDir.filePath(QStringLiteral("Tcx4610Mutex.lock")));
    return app.InitInstance({QStringLiteral("Tcx4611")});
  }

private slots:
  // Only the language is reset here. A test that depends on LangWarning has to set or remove that
  // setting itself.
  void init() { CSettings::Remove(ESetting::Language); }
  // Runs after the test's locals are destroyed, so it fails a test whose CRLang or CConfigApp
  // leaves its table in use, where the next test would read it.
  void cleanup() { QCOMPARE(LanguageStrings(), nullptr); }

  void englishLibraryIsFoundAndUsed() {
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so")));
    CRLang lang;
    QVERIFY(lang.ScanAndLoad(dir.Path(), QStringLiteral("English")));
    QCOMPARE(lang.Table().size(), 1);
    QCOMPARE(lang.Table()[0].language, QStringLiteral("English"));
    QCOMPARE(lang.InUseIndex(), 0);
    // CTitleView::WritingSystemOf has no entry for 0, so with this library the banner is written
    // in Latin.
    QCOMPARE(lang.CharSet(), 0);
    QVERIFY(LanguageStrings() != nullptr);
    QCOMPARE(Str(40110), QStringLiteral("LogIn"));
  }

  // The fallback works for each id, not for the whole library: with the same table in use, 40110
  // comes from the library and 40115 from the English texts.
  void translationReplacesTextsAndFallsBackPerText() {
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    CRLang lang;
    QVERIFY(lang.ScanAndLoad(dir.Path(), QStringLiteral("Pseudo")));
    QCOMPARE(lang.CharSet(), 238);
    QCOMPARE(Str(40110), QStringLiteral("[LogIn]"));
    QCOMPARE(Str(40115), QStringLiteral("New password")); // not translated
    // Release takes the table out of use at once, so the id that gave "[LogIn]" above gives
    // "LogIn" again while `lang` still exists.
    lang.Release();
    QCOMPARE(Str(40110), QStringLiteral("LogIn"));
  }

  // A whole start in another language: dialogs, menus, tree, page titles,
  // cells and messages read the library; the banner's name stays.
  void startInAnotherLanguageShowsItEverywhere() {
    CSettings::SetText(ESetting::Language, QStringLiteral("Pseudo"));
    // With this hash in the data file the start asks for a login; the default of 0 leads to the
    // dialog for the first password instead.
    CProgramDir dir(1234);
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    QTemporaryDir lockDir;
    CScriptedPrompts ui;
    QString loginTitle;
    // Queued before the start, because the login opens inside InitInstance. Declining it does not
    // fail the start: the main window still comes up, after a note that the user is logged out.
    DeclineLogin(ui, loginTitle);
    CConfigApp app;
    QVERIFY(Start(app, dir.Path(), lockDir));
    QCOMPARE(loginTitle, QStringLiteral("[LogIn]"));
    // Checked first, since last() may not be called on an empty list.
    QVERIFY(!ui.messages.isEmpty()); // the logged-out note, English: not translated
    QCOMPARE(ui.messages.last().text, Str(40123));

    CMainFrame *frame = app.MainFrame();
    QCOMPARE(frame->menuBar()->actions().value(0)->text(), QStringLiteral("[&Configuration]"));
    QVERIFY(frame->Action(32772)->text().startsWith(QStringLiteral("[&Read configuration]")));
    // Read before a tree item is selected: the title id is still 0, so the text comes from the
    // English table and has no brackets. The selection below gives the banner a page's title id,
    // which is looked up in the library.
    QCOMPARE(frame->TitleView()->Text(), QStringLiteral("Valdrane Tcx4611"));
    CLeftView *tree = frame->LeftView();
    QTreeWidgetItem *reader = tree->FindItem(0);
    QCOMPARE(reader->text(0), QStringLiteral("[Reader 1]"));
    QCOMPARE(tree->FindItem(1)->text(0), QStringLiteral("Reader 2")); // not translated
    tree->setCurrentItem(reader);
    QCOMPARE(frame->TitleView()->Text(), QStringLiteral("[Reader 1]"));
    QStringList cells;
    for (const QLineEdit *cell : frame->Page()->Form()->findChildren<QLineEdit *>())
      cells << cell->text();
    // The list compares whole strings, so "[No effect]" does not count as "No effect". The two
    // checks together show that the text is there and that no cell has it in English.
    QVERIFY(cells.contains(QStringLiteral("[No effect]")));
    QVERIFY(!cells.contains(QStringLiteral("No effect")));
    app.ExitInstance();
  }

  // The shipped languages, chosen in the Language dialog as a user would, then
  // a whole start in each: every text read through the real widgets is the
  // translation's own.
  void shippedLanguageIsChosenAndUsedAtTheNextStart_data() {
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("source");
    QTest::newRow("German") << "german"
                            << "German.txt";
    QTest::newRow("French") << "french"
                            << "French.txt";
  }
  // The expected texts are parsed from the translation's source file, so a reworded translation
  // needs no change here. Only the banner's name is a literal, as it is not translated.
  void shippedLanguageIsChosenAndUsedAtTheNextStart() {
    QFETCH(QString, library);
    QFETCH(QString, source);
    CStringTable table;
    QFile text(QStringLiteral(TCX_SOURCE_DIR "/resources/lang/") + source);
    QVERIFY(text.open(QIODevice::ReadOnly) && table.Parse(text.readAll()));

    CProgramDir dir(1234);
    // The name of each copy comes from LibraryPattern with "*" replaced, so it is one the scan
    // accepts.
    for (const char *name : {"english", "german", "french"})
      QVERIFY(dir.AddFile(QString(CProgramDir::EnglishLibrary())
                              .replace(QStringLiteral("english"), QLatin1StringView(name)),
                          CRLang::LibraryPattern().replace(u'*', QLatin1StringView(name))));
    {
      // The inner block ends this CRLang and its prompts before the application below makes its
      // own; otherwise the English table would still be in use when the start begins.
      CRLang lang;
      lang.ScanAndLoad(dir.Path(), QStringLiteral("English"));
      QStringList names;
      for (const CRLang::SEntry &entry : lang.Table())
        names << entry.language;
      // Sorted because the order in which the scan finds the files is not part of the test.
      names.sort();
      QCOMPARE(names, QStringList({"Deutsch", "English", "Français"}));
      CScriptedPrompts ui;
      ui.Then([&](QDialog &dialog) {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("1457"));
        // The entry is found by the name the translation gives itself, such as "Deutsch", not by
        // its file name. value(0) gives null instead of failing when the list lacks it.
        list->setCurrentItem(list->findItems(table.Language(), Qt::MatchExactly).value(0));
        dialog.accept();
        return dialog.result();
      });
      bool warning = true;
      RunLanguageDialog(nullptr, lang, warning);
      QCOMPARE(ui.messages.size(), 1); // restart, still in English
      QCOMPARE(ui.messages[0].text, EnglishStrings().Text(40103));
    }
    // The stored name is all that the start below gets from the dialog, as a user's next start
    // would.
    QCOMPARE(CSettings::Text(ESetting::Language), table.Language());

    QTemporaryDir lockDir;
    CScriptedPrompts ui;
    QString loginTitle;
    DeclineLogin(ui, loginTitle);
    CConfigApp app;
    QVERIFY(Start(app, dir.Path(), lockDir));
    QCOMPARE(app.Languages().CharSet(), table.CharSet());
    QCOMPARE(loginTitle, table.Text(40110));
    // The first message is already the logged-out note, so no language warning came before it.
    // value(0) gives an empty entry when there is no message, and the comparison fails without a
    // crash.
    QCOMPARE(ui.messages.value(0).text, table.Text(40123));

    CMainFrame *frame = app.MainFrame();
    QStringList menus;
    for (const QAction *menu : frame->menuBar()->actions())
      menus << menu->text();
    // Compares the whole list, so a missing, additional or moved menu fails too. 41804 is the Edit
    // menu's IDS_EDIT_MENU.
    QCOMPARE(menus, QStringList({table.Text(40010), table.Text(41804), table.Text(40030),
                                 table.Text(40040)}));
    QVERIFY(frame->Action(32772)->text().startsWith(table.Text(40019)));
    QCOMPARE(frame->TitleView()->Text(), QStringLiteral("Valdrane Tcx4611"));
    CLeftView *tree = frame->LeftView();
    QCOMPARE(tree->topLevelItem(0)->text(0), table.Text(224));
    // String 159 is both the text of tree item 5 and the title of its page, so the banner must
    // show it once the item is selected.
    QCOMPARE(tree->FindItem(5)->text(0), table.Text(159));
    tree->setCurrentItem(tree->FindItem(5));
    QCOMPARE(frame->TitleView()->Text(), table.Text(159));
    QStringList labels;
    for (const QLabel *label : frame->Page()->Form()->findChildren<QLabel *>())
      labels << label->text();
    QVERIFY(labels.contains(table.Text(40464)));
    QVERIFY(labels.contains(table.Text(40490)));
    QStringList cells;
    for (const QLineEdit *cell : frame->Page()->Form()->findChildren<QLineEdit *>())
      cells << cell->text();
    QVERIFY(cells.contains(table.Text(138)));
    app.ExitInstance();
  }

  void messagesComeFromTheLibrary() {
    CSettings::SetText(ESetting::Language, QStringLiteral("Pseudo"));
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    // CProgramDir gives every folder a data file; without it the start must fail. That the message
    // has brackets shows that the language is loaded before this check.
    QFile::remove(dir.DataFile());
    QTemporaryDir lockDir;
    CScriptedPrompts ui;
    CConfigApp app;
    QVERIFY(!Start(app, dir.Path(), lockDir));
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("[Bad installation]"));
    app.ExitInstance();
  }

  // Seven files are placed and four end up in the table: three copies of the English library and
  // the pseudo one. The library "noexport", the text file under a library's name and the ".bak"
  // copy leave no entry and do not stop the scan.
  void lastMatchWinsAndOthersAreSkipped() {
    CProgramDir dir;
    for (const char *name : {"a.so", "b.so", "c.so"})
      QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QLatin1StringView(name)));
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("noexport")),
                        QStringLiteral("noexport.so")));
    QVERIFY(dir.AddFile(QFINDTESTDATA("Pseudo.txt"), QStringLiteral("notalibrary.so")));
    QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so.bak")));

    CRLang lang;
    QVERIFY(lang.ScanAndLoad(dir.Path(), QStringLiteral("English")));
    QStringList names;
    int lastEnglish = -1;
    for (const CRLang::SEntry &entry : lang.Table()) {
      // The size before the append is the index of this entry. In the order English, Pseudo,
      // English, English the last match is 3. It is worked out from the table because the order of
      // the files is not fixed.
      if (entry.language == u"English")
        lastEnglish = int(names.size());
      names << entry.language;
    }
    names.sort();
    QCOMPARE(names, QStringList({"English", "English", "English", "Pseudo"}));
    QCOMPARE(lang.InUseIndex(), lastEnglish);
  }

  // A library that would make the editor store wrong words, or is not one of
  // the program's, is refused at the start: the language warning, the English
  // texts, and no crash.
  void startRefusesABrokenOrForeignLibrary_data() {
    QTest::addColumn<QString>("library"); // in the test libraries
    QTest::addColumn<QString>("placedAs");
    QTest::addColumn<bool>("linked"); // a link to the library outside the folder
    // The name stored as the user's language before the start. It is the one the library would be
    // chosen by, so that English afterwards means a refusal and not just another choice.
    QTest::addColumn<QString>("language");
    QTest::newRow("two relay actions alike") << "repeats"
                                             << "repeats.so" << false << "Broken";
    QTest::newRow("eleven months") << "months"
                                   << "months.so" << false << "Broken";
    QTest::newRow("a changed format") << "format"
                                      << "format.so" << false << "Broken";
    QTest::newRow("its name exported as data") << "wrongkind"
                                               << "wrongkind.so" << false << "Broken";
    // This row and the next use the pseudo library that other tests load with success, so only the
    // way it is placed can be the reason for the refusal.
    QTest::newRow("a link out of the folder") << "pseudo"
                                              << "pseudo.so" << true << "Pseudo";
    QTest::newRow("not a language's name") << "pseudo"
                                           << "Pseudo-2.so" << false << "Pseudo";
  }
  void startRefusesABrokenOrForeignLibrary() {
    QFETCH(QString, library);
    QFETCH(QString, placedAs);
    QFETCH(bool, linked);
    QFETCH(QString, language);
    CSettings::SetText(ESetting::Language, language);
    // With nothing stored the warning is on, which the check for text 40120 relies on; a value
    // left by another test could turn it off.
    CSettings::Remove(ESetting::LangWarning);
    CProgramDir dir;
    const QString source = CProgramDir::TestLibrary(library);
    // A link can be made to a file that does not exist. Without this check a library that was
    // never built would look like one that was refused.
    QVERIFY(QFileInfo::exists(source));
    if (linked)
      QVERIFY(QFile::link(source, dir.Path() + placedAs));
    else
      QVERIFY(dir.AddFile(source, placedAs));
    QTemporaryDir lockDir;
    CScriptedPrompts ui;
    // The data file holds hash 0, so the start asks for a first password. Rejecting that still
    // lets the start succeed.
    ui.Then(CScriptedPrompts::Reject()); // the first password
    CConfigApp app;
    QVERIFY(Start(app, dir.Path(), lockDir));
    // Looks for the warning among all messages, since the start may show others; on failure they
    // are printed, joined by "|".
    QVERIFY2(ui.MessageTexts().contains(Str(40120)), qPrintable(ui.MessageTexts().join(u'|')));
    // Checked before ExitInstance, so that null means the library was refused and not that it was
    // released at exit.
    QCOMPARE(LanguageStrings(), nullptr);
    QCOMPARE(Str(136), QStringLiteral("Relay Time"));
    QCOMPARE(Str(40110), QStringLiteral("LogIn"));
    app.ExitInstance();
  }

  // Only a file named as a language library is opened at all: the code of any
  // other never runs.
  void onlyLanguageNamesAreOpened_data() {
    QTest::addColumn<QString>("placedAs");
    // Whether the library's code is expected to run under that name. The same file is used in
    // every row, so the name alone decides.
    QTest::addColumn<bool>("runs");
    QTest::newRow("a language's name") << "marker.so" << true;
    QTest::newRow("the print module's name") << PrintModuleFileName() << false;
    QTest::newRow("a system library's name") << "libmarker-2.so" << false;
    QTest::newRow("capitals") << "Marker.so" << false;
    QTest::newRow("a version after the suffix") << "marker.so.1" << false;
  }
  void onlyLanguageNamesAreOpened() {
    QFETCH(QString, placedAs);
    QFETCH(bool, runs);
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("marker")), placedAs));
    QTemporaryDir marks;
    const QString mark = marks.filePath(QStringLiteral("ran"));
    // The marker library leaves a file at this path when its code runs. The variable is set just
    // around the scan, so no library loaded later sees it.
    qputenv("TCX_MARK_FILE", QFile::encodeName(mark));
    CRLang lang;
    // False in every row, even when the library is opened, because none of them is English. What
    // happened is read from the mark and from the size of the table.
    QVERIFY(!lang.ScanAndLoad(dir.Path(), QStringLiteral("English")));
    qunsetenv("TCX_MARK_FILE");
    QCOMPARE(QFileInfo::exists(mark), runs);
    QCOMPARE(lang.Table().size(), runs ? 1 : 0);
  }

  // The scan never opens the print module beside the languages, which would
  // bring Qt Print Support into every start; a language under its name shows
  // that it is not even looked at.
  void printModuleIsPassedOver() {
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")), PrintModuleFileName()));
    CRLang lang;
    // If the file were opened, its language would match the name asked for and the scan would
    // return true.
    QVERIFY(!lang.ScanAndLoad(dir.Path(), QStringLiteral("Pseudo")));
    QVERIFY(lang.Table().isEmpty());
  }

  void nameIsCaseSensitive() {
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so")));
    CRLang lang;
    // The file is found and listed, but its language is "English", which does not match "english".
    // A filled table therefore does not mean that a language is in use.
    QVERIFY(!lang.ScanAndLoad(dir.Path(), QStringLiteral("english")));
    QCOMPARE(lang.Table().size(), 1);
    QVERIFY(!lang.InUse());
    QCOMPARE(LanguageStrings(), nullptr);
  }

  void startWarnsOnlyWithoutLanguageAndWithWarningOn_data() {
    QTest::addColumn<bool>("library");
    QTest::addColumn<int>("langWarning");
    QTest::addColumn<bool>("warned");
    QTest::newRow("library, warning on") << true << 1 << false;
    QTest::newRow("none, warning on") << false << 1 << true;
    QTest::newRow("none, warning off") << false << 0 << false;
  }
  void startWarnsOnlyWithoutLanguageAndWithWarningOn() {
    QFETCH(bool, library);
    QFETCH(int, langWarning);
    QFETCH(bool, warned);
    CProgramDir dir;
    if (library)
      QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so")));
    CSettings::SetInt(ESetting::LangWarning, langWarning);
    CScriptedPrompts ui;
    CConfigApp app;
    // Takes only two steps of a start instead of InitInstance, so no login needs an answer and no
    // other message adds to the count. The warning setting is read first, because LoadLanguages is
    // what may show the warning.
    app.SetProgramFolder(dir.Path());
    app.ReadLangWarning();
    app.LoadLanguages();
    QCOMPARE(app.Languages().InUse(), library);
    QCOMPARE(ui.messages.size(), warned ? 1 : 0);
    if (warned) {
      QCOMPARE(ui.messages[0].text,
               QStringLiteral("No languages found, or no default language library found.\n"
                              "Using English."));
      QCOMPARE(ui.messages[0].icon, QMessageBox::NoIcon);
    }
    app.ExitInstance();
  }

  void dialogShowsTableAndPreselectsStoredLanguage() {
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so")));
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    CRLang lang;
    lang.ScanAndLoad(dir.Path(), QStringLiteral("English"));
    // English is in use here while Pseudo is stored, so the check of the current item shows that
    // the dialog goes by the setting.
    CSettings::SetText(ESetting::Language, QStringLiteral("Pseudo"));
    CLangDialog dialog(lang, false);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Language selection"));
    auto *list = dialog.findChild<QListWidget *>(QStringLiteral("1457"));
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    // Row i of the list is entry i of the table, in the order of the scan and not sorted by name.
    for (int i = 0; i < 2; ++i)
      QCOMPARE(list->item(i)->text(), lang.Table()[i].language);
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Pseudo"));
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("1018"))->isChecked());
  }

  // What OK writes, and when the restart message follows.
  void dialogOkWritesLanguage_data() {
    QTest::addColumn<QString>("stored"); // "-" for none
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("restart");
    // English is in use in every row, so the message depends on the stored name: Pseudo chosen
    // over a stored Pseudo gives none, though the program still runs in English. A setting that is
    // missing counts as English, which is why the last two rows differ.
    QTest::newRow("other language") << "English"
                                    << "Pseudo" << true;
    QTest::newRow("same language") << "Pseudo"
                                   << "Pseudo" << false;
    QTest::newRow("never chosen, English") << "-"
                                           << "English" << false;
    QTest::newRow("never chosen, other") << "-"
                                         << "Pseudo" << true;
  }
  void dialogOkWritesLanguage() {
    QFETCH(QString, stored);
    QFETCH(QString, chosen);
    QFETCH(bool, restart);
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::EnglishLibrary(), QStringLiteral("english.so")));
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    CRLang lang;
    lang.ScanAndLoad(dir.Path(), QStringLiteral("English"));
    // For "-" nothing is written, and init has already removed the setting.
    if (stored != u"-")
      CSettings::SetText(ESetting::Language, stored);

    CScriptedPrompts ui;
    ui.Then([&](QDialog &dialog) {
      auto *list = dialog.findChild<QListWidget *>(QStringLiteral("1457"));
      list->setCurrentItem(list->findItems(chosen, Qt::MatchExactly).value(0));
      dialog.findChild<QCheckBox *>(QStringLiteral("1018"))->setChecked(false);
      dialog.accept();
      return dialog.result();
    });
    // Passed by reference: the dialog takes its check box from this variable and, on OK, writes
    // the box back to it. It starts as true so that the change is seen.
    bool warning = true;
    RunLanguageDialog(nullptr, lang, warning);
    // The empty default keeps a setting that was never written from passing for the chosen
    // language.
    QCOMPARE(CSettings::Text(ESetting::Language, QString()), chosen);
    QVERIFY(!warning);
    QCOMPARE(ui.messages.size(), restart ? 1 : 0);
    if (restart) {
      QCOMPARE(ui.messages[0].icon, QMessageBox::Information);
      QCOMPARE(ui.messages[0].text, QStringLiteral("In order for the changes to take effect, you "
                                                   "must restart the application."));
    }
  }

  // This CRLang has scanned nothing, so the list is empty and OK finds no language selected. It
  // must then neither store a name nor ask for a restart.
  void dialogWithoutLibrariesWritesNothing() {
    CRLang lang;
    CScriptedPrompts ui;
    ui.Then(CScriptedPrompts::Accept());
    bool warning = true;
    RunLanguageDialog(nullptr, lang, warning);
    QVERIFY(!CSettings::Has(ESetting::Language));
    QVERIFY(ui.messages.isEmpty());
  }

  void dialogCancelChangesNothing() {
    CProgramDir dir;
    QVERIFY(dir.AddFile(CProgramDir::TestLibrary(QStringLiteral("pseudo")),
                        QStringLiteral("pseudo.so")));
    CRLang lang;
    lang.ScanAndLoad(dir.Path(), QStringLiteral("English"));
    CScriptedPrompts ui;
    ui.Then([](QDialog &dialog) {
      // The box is changed before the dialog is rejected. That `warning` is still true afterwards
      // shows that the box is taken over on OK and not when it is clicked.
      dialog.findChild<QCheckBox *>(QStringLiteral("1018"))->setChecked(false);
      dialog.reject();
      return dialog.result();
    });
    bool warning = true;
    RunLanguageDialog(nullptr, lang, warning);
    QVERIFY(warning);
    QVERIFY(!CSettings::Has(ESetting::Language));
    QVERIFY(ui.messages.isEmpty());
  }

  // The warning choice of the dialog is stored at exit and holds at the next start.
  void warningChoiceIsWrittenAtExit() {
    // Starts from 1, so that the 0 at the end can only come from this run.
    CSettings::SetInt(ESetting::LangWarning, 1);
    QTemporaryDir lockDir;
    CConfigApp app;
    app.SetLockPath(lockDir.filePath(QStringLiteral("Tcx4610Mutex.lock")));
    QVERIFY(app.TakeSingleInstance());
    // Read before the change below, as reading afterwards would put the stored 1 back.
    // SetLangWarning changes the application's own value, and ExitInstance writes it to the
    // settings.
    app.ReadLangWarning();
    app.SetLangWarning(false);
    app.ExitInstance();
    QCOMPARE(CSettings::Int(ESetting::LangWarning), 0);
  }
};

// The moc file is included after it because a class with Q_OBJECT is declared in this source and
// not in a header.
TCX_TEST_MAIN(TestLanguages)
#include "tst_languages.moc"
