/*
 * Opens the dialogs, questions and file dialogs of the editor one by one and collects the texts
 * each shows, first in English and then in a translation. Run() does the walk and returns a map
 * from scene name to texts, with VisibleTexts() reading each window. initTestCase() keeps the
 * English map in m_english, and nothingIsLeftEnglish() repeats the walk per language and compares
 * the two maps text by text, by position. That pairing holds only if both runs open the same
 * scenes with the same widgets, so the port list, the file folder and the document are fixed
 * beforehand.
 */
#include "ModalWindows.h"
#include "ShippedLanguages.h"
#include "TestMain.h"

#include "app/CD_LogIn.h"
#include "app/CD_Password.h"
#include "app/CLangDialog.h"
#include "app/CRLang.h"
#include "document/CCnfDoc.h"
#include "document/CSettings.h"
#include "linkui/CProgressDlg.h"
#include "prompts/Prompts.h"
#include "resources/Strings.h"
#include "shell/CAutoLoadDlg.h"
#include "shell/CCommDialog.h"
#include "shell/CCompareDlg.h"
#include "shell/CMainFrame.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

using FScenes = QMap<QString, QStringList>;

// Rich text is turned into plain text first, because removing ampersands earlier would break
// entities such as "&lt;".
QString Plain(QString text) {
  if (Qt::mightBeRichText(text))
    text = QTextDocumentFragment::fromHtml(text).toPlainText();
  // Removes an ampersand only when another character follows it, so "&Open" gives "Open" and "A &&
  // B" gives "A & B". An ampersand at the very end stays.
  return text.remove(QRegularExpression(QStringLiteral("&(?=[^&])"))).trimmed();
}

// Every text a user sees in `window`: its title, the labels, buttons, group
// titles, choices of lists, hints of empty fields, column heads and tips, in
// the order the window holds them.
QStringList VisibleTexts(const QWidget *window) {
  // The title goes in unfiltered, so index 0 is the title even when it is empty and the list never
  // comes back empty.
  QStringList texts{Plain(window->windowTitle())};
  auto add = [&texts](const QString &text) {
    // Texts that are blank after cleaning are dropped. A translation that is blank where English
    // is not therefore shows up as a difference in length.
    if (!Plain(text).isEmpty())
      texts << Plain(text);
  };
  for (const QWidget *w : window->findChildren<QWidget *>()) {
    // Asks whether the widget would show once the window does, so controls the dialog hides are
    // left out, whatever the state of the window itself.
    if (!w->isVisibleTo(window))
      continue;
    add(w->toolTip());
    if (auto *label = qobject_cast<const QLabel *>(w)) {
      add(label->text());
    } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
      auto *tool = qobject_cast<const QToolButton *>(w);
      // An icon-only tool button does not draw its text, so the text is skipped. Without an icon
      // Qt draws the text instead, and it counts.
      if (!tool || tool->toolButtonStyle() != Qt::ToolButtonIconOnly || tool->icon().isNull())
        add(button->text());
    } else if (auto *group = qobject_cast<const QGroupBox *>(w)) {
      add(group->title());
    } else if (auto *combo = qobject_cast<const QComboBox *>(w)) {
      for (int i = 0; i < combo->count(); ++i)
        add(combo->itemText(i));
    } else if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
      add(edit->placeholderText());
    } else if (auto *header = qobject_cast<const QHeaderView *>(w)) {
      // Row heads are left out, and hidden columns too, since the user does not see those.
      if (header->orientation() == Qt::Horizontal && header->model())
        for (int c = 0; c < header->count(); ++c)
          if (!header->isSectionHidden(c))
            add(header->model()->headerData(c, Qt::Horizontal).toString());
    }
  }
  return texts;
}

// Texts that read the same in a translation because they are names, numbers
// or the same word in both languages.
bool SameInBoth(const QString &language, const QString &text) {
  static const QRegularExpression noWord(QStringLiteral("^[^\\p{L}]*$"));
  // Matches the whole text: a path from the root such as "/dev/ttyUSB0", a file name such as
  // "door1.4x10", or the one fixed name.
  static const QRegularExpression name(QStringLiteral("^(/.*|.*\\.4x10|Tcx4611)$"));
  if (noWord.match(text).hasMatch() || name.match(text).hasMatch())
    return true;
  // Listed per language and compared as whole texts: "Page" passes in French but is reported in
  // German, and "Page 1" is reported in both. A language without an entry gets an empty list, so
  // nothing is excused.
  static const QMap<QString, QStringList> words = {
      {QStringLiteral("German"), {"OK", "Name", "Version"}},
      {QStringLiteral("French"),
       {"OK", "Communication", "Options", "Page", "Portrait", "Type", "Version"}},
  };
  return words.value(language).contains(text);
}

} // namespace

// Every dialog, question and file dialog of the editor in German and French
// against the English run: with Qt's own texts translated too, no text is
// left English unless it is a name, a number or the same word.
class TestAllTexts : public QObject {
  Q_OBJECT

  QTemporaryDir m_folder;
  // Filled once by initTestCase() and only read afterwards, as the reference for each language
  // row.
  FScenes m_english;

  // The marker is replaced as soon as the callback sees a window. If it never runs, the marker
  // stays at index 0, where a title would be, and initTestCase() looks for it there.
  static QStringList Catch(const std::function<void()> &open) {
    QStringList texts{QStringLiteral("<nothing opened>")};
    WithModalWindow(open, [&texts](QWidget *window) { texts = VisibleTexts(window); });
    return texts;
  }

  // Builds its own document and main window on each call, so both languages start from the same
  // state. If the main window is not exposed the map comes back empty, which fails the count or
  // key check of the caller.
  FScenes Run() {
    FScenes scenes;
    CCnfDoc doc;
    doc.NewImage();
    doc.SetPort(QStringLiteral("/dev/ttyUSB0"));
    doc.SetBaudRate(9600);
    SetAppDoc(&doc);
    {
      CMainFrame frame(doc);
      frame.show();
      if (!QTest::qWaitForWindowExposed(&frame))
        return {};
      const std::pair<const char *, int> commands[] = {
          {"open", 57601},          {"compare with file", 32850}, {"export report", 32961},
          {"communication", 32778}, {"options", 32831},           {"about", 57664},
          {"save as", 57604},       {"print preview", 57607},
      };
      for (const auto &[name, id] : commands)
        scenes[QLatin1StringView(name)] = Catch([&] { frame.Action(id)->trigger(); });
      // The change comes after the other commands, so that only this scene meets a document
      // altered and marked as modified here.
      doc.SetValue(10, 0x050B);
      doc.SetModified(true);
      scenes[QStringLiteral("save question")] = Catch([&] { frame.Action(57600)->trigger(); });
      // Hiding sends no close event, so the modified document is not brought up again on the way
      // out.
      frame.hide();
    }
    // The document is local to this call, so the application's pointer to it is cleared before it
    // goes.
    SetAppDoc(nullptr);
    scenes[QStringLiteral("question")] = Catch([] {
      Ask(nullptr, QMessageBox::Question,
          Str(205).replace(QStringLiteral("COM %d"), QStringLiteral("ttyUSB0")),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    });
    scenes[QStringLiteral("message")] =
        Catch([] { ShowMessage(nullptr, QMessageBox::Critical, Str(40140).arg(1)); });
    CRLang noLanguages;
    // Holds functions instead of finished dialogs, so each dialog is built when its turn comes and
    // is deleted before the next one. The functions refer to doc and noLanguages, which have to
    // outlive the loop.
    const QList<std::pair<const char *, std::function<QDialog *()>>> dialogs = {
        {"read configuration",
         [] {
           return new CAutoLoadDlg(
               Str(205).replace(QStringLiteral("COM %d"), QStringLiteral("ttyUSB0")), false);
         }},
        {"login", [] { return new CD_LogIn(); }},
        {"new password", [] { return new CD_Password(); }},
        {"language", [&] { return new CLangDialog(noLanguages, true); }},
        {"progress", [] { return new CProgressDlg(141); }},
        {"compare",
         [&] {
           ConfigWords other{};
           other[10] = 0x050B;
           return new CCompareDlg(doc, other, QStringLiteral("door1.4x10"), nullptr);
         }},
    };
    for (const auto &[name, make] : dialogs) {
      const std::unique_ptr<QDialog> dialog(make());
      dialog->show();
      // These dialogs are shown without blocking, so they are read directly. One that is not
      // exposed leaves no scene behind.
      if (QTest::qWaitForWindowExposed(dialog.get()))
        scenes[QLatin1StringView(name)] = VisibleTexts(dialog.get());
    }
    return scenes;
  }

private slots:
  void initTestCase() {
    QVERIFY(m_folder.isValid());
    QFile file(m_folder.filePath(QStringLiteral("door1.4x10")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    CSettings::SetRaw(QStringLiteral("Recent File List/Folder"), m_folder.path());
    // One fixed port keeps the number of choices independent of the machine, and it is the port
    // Run() gives the document.
    CCommDialog::SetPortSource([] { return QStringList{QStringLiteral("/dev/ttyUSB0")}; });
    const CLanguageScope english(QStringLiteral(TCX_SOURCE_DIR "/resources/lang/English.txt"));
    QVERIFY(english.Loaded());
    m_english = Run();
    // A full run gives 17 scenes: eight commands, three questions or messages and six dialogs. The
    // first eleven are entered in any case, so a lower count means dialogs of the last group were
    // not exposed.
    QVERIFY(m_english.size() >= 15);
    for (auto it = m_english.cbegin(); it != m_english.cend(); ++it)
      QVERIFY2(it.value().value(0) != QStringLiteral("<nothing opened>"), qPrintable(it.key()));
  }
  void cleanupTestCase() { CCommDialog::SetPortSource({}); }

  void nothingIsLeftEnglish_data() {
    QTest::addColumn<QString>("language");
    // The value serves twice, as the name of the language file and as the key into the words of
    // SameInBoth(), so both have to use the same spelling.
    QTest::newRow("German") << QStringLiteral("German");
    QTest::newRow("French") << QStringLiteral("French");
  }
  void nothingIsLeftEnglish() {
    QFETCH(QString, language);
    const CLanguageScope texts(QStringLiteral(TCX_SOURCE_DIR "/resources/lang/") + language +
                               QStringLiteral(".txt"));
    QVERIFY(texts.Loaded());
    const FScenes translated = Run();
    QCOMPARE(translated.keys(), m_english.keys());
    QStringList english;
    for (auto it = m_english.cbegin(); it != m_english.cend(); ++it) {
      // The map is const, so this lookup returns a copy, which the reference keeps alive. The key
      // check above rules out an empty list for a missing scene.
      const QStringList &mine = translated[it.key()];
      // Equal lengths are needed before the loop below can use one index for both lists.
      QVERIFY2(mine.size() == it.value().size(),
               qPrintable(QStringLiteral("%1: %2 against %3")
                              .arg(it.key(), mine.join(u'|'), it.value().join(u'|'))));
      // Collects the leftovers of all scenes before failing, so one run names them all, each with
      // its scene.
      for (int i = 0; i < mine.size(); ++i)
        if (mine[i] == it.value()[i] && !SameInBoth(language, mine[i]))
          english << it.key() + QStringLiteral(": ") + mine[i];
    }
    QVERIFY2(english.isEmpty(), qPrintable(english.join(QStringLiteral("; "))));
  }
};

TCX_TEST_MAIN(TestAllTexts)
#include "tst_alltexts.moc"
