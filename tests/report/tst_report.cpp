/*
 * Checks the configuration report from document to readable output. MakeReport builds the input,
 * ReportHtml and ReportHeader render it, WriteReportPdf prints it, and pdftotext turns the PDF
 * back into text. The PDF checks take their expected texts from PageTexts for the same document,
 * so the page rules are the reference and a changed label needs no edit here. Two tests run the
 * command line program instead, from the folder named by the environment variable TCX_BIN_DIR. The
 * tests share one temporary folder but use different file names, so they can run in any order.
 */
#include "TestMain.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "report/ReportContent.h"
#include "reportrender/ReportRender.h"
#include "resources/Strings.h"
#include "rules/PageList.h"
#include "rules/PageNames.h"
#include "rules/PageTexts.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

// The report as the user gets it: a PDF whose extracted text holds every
// page, one section per page, with head and page numbers.
class TestReport : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // The text of every sheet of a PDF, extracted by poppler's pdftotext.
  static QStringList Sheets(const QString &pdf) {
    // The -layout option keeps the columns side by side as printed, which lets a page title be
    // recognised as a line of its own, and the final "-" sends the text to standard output.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A program that doesn't start, runs over 30 seconds or exits with an error gives an empty
    // list. Callers have to check the size or read with value(), since indexing the list would be
    // out of range.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
      return {};
    // pdftotext ends each sheet with a form feed, so two sheets split into three parts, the last
    // one blank. That part is dropped below, or the "Page 1 of 2" check would count one sheet too
    // many.
    QStringList sheets = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty())
      sheets.removeLast();
    return sheets;
  }
  // The texts a page shows, as its sheets must hold them.
  static QStringList Expected(int item, const CCnfDoc &doc) {
    // Repeated texts stay in the list as often as they occur, because the caller counts them.
    QStringList texts;
    for (const SRowTexts &row : PageTexts(item, doc).rows) {
      if (row.nameId)
        texts << Str(row.nameId);
      for (const SFieldText &field : row.fields) {
        // Hidden fields and further views of a value that another field already shows are not
        // expected in the report.
        if (field.hidden || field.view != EFieldView::Own)
          continue;
        // The report prints a check box as a word, so the stored text "TRUE" is looked for as
        // "Yes" and any other text as "No".
        texts << (field.kind == EFieldKind::Check
                      ? QString::fromLatin1(field.text == u"TRUE" ? "Yes" : "No")
                      : field.text);
      }
    }
    return texts;
  }
  static int Count(const QString &haystack, const QString &needle) {
    // Whole texts only: "1" must not be found inside "10".
    const QRegularExpression re(
        QStringLiteral("(?<![\\w])%1(?![\\w])").arg(QRegularExpression::escape(needle)));
    return int(haystack.count(re));
  }

private slots:
  void initTestCase() {
    // Without the tool Sheets returns nothing, so this stops the run early with the name of the
    // package to install instead of letting later checks fail with no clear cause.
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing: scripts/install-deps.sh installs poppler-utils");
  }

  void pdfHoldsEveryPage_data() {
    QTest::addColumn<quint32>("seed"); // 0: the default image
    QTest::newRow("default image") << 0u;
    QTest::newRow("varied image") << 4611u;
  }
  void pdfHoldsEveryPage() {
    QFETCH(quint32, seed);
    CCnfDoc doc;
    doc.NewImage();
    if (seed) {
      // A fixed seed gives the same words in each run, so a failure can be repeated. The cast
      // keeps the low 16 bits, and the words may hold values that no page offers.
      QRandomGenerator random(seed);
      for (int a = 0; a < 256; ++a)
        doc.SetValue(a, quint16(random.generate()));
    }
    // The seed in the name keeps the two data rows from writing to the same PDF.
    const QString pdf = m_dir.filePath(QStringLiteral("report-%1.pdf").arg(seed));
    const SReportInput input = MakeReport(doc, QStringLiteral("/site/Lobby.4x10"),
                                          QDateTime(QDate(2026, 12, 18), QTime(9, 30)));
    QString detail;
    QVERIFY2(WriteReportPdf(pdf, ReportHtml(input), ReportHeader(input), &detail),
             qPrintable(detail));
    const QStringList sheets = Sheets(pdf);
    // This also catches a failed extraction, which yields no sheets, before sheets[0] is read
    // below.
    QVERIFY(sheets.size() > 1);

    // Every sheet: the head with the file's name, and its number of all.
    for (int i = 0; i < sheets.size(); ++i) {
      QVERIFY2(
          sheets[i].trimmed().startsWith(QStringLiteral("Configuration report \u2013 Lobby.4x10")),
          qPrintable(sheets[i].left(200)));
      // The total is the number of sheets extracted, so a head that counted pages of the
      // configuration instead of sheets of paper would fail here.
      QVERIFY(sheets[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(sheets.size())));
    }
    QVERIFY(sheets[0].contains(QLatin1String("File: /site/Lobby.4x10")));
    // MakeReport was called without a status, and the report has to say so.
    QVERIFY(sheets[0].contains(QLatin1String("No status was fetched")));

    // One section per page, in tree order, each whole on one sheet (every
    // page fits one), pages sharing sheets: at most half the 23 sheets of a
    // sheet per page.
    QVERIFY2(sheets.size() <= 11, qPrintable(QString::number(sheets.size())));
    // The page list also holds group entries that have no page of their own. PageDef gives null
    // for those, which leaves 22 pages.
    QList<int> items;
    for (const SPageDef &page : PageList())
      if (PageDef(page.item))
        items << page.item;
    QCOMPARE(items.size(), 22);
    // Where a line that is exactly `title` starts, from `from` on.
    const auto titleAt = [](const QString &sheet, const QString &title, qsizetype from) {
      // MultilineOption lets ^ and $ match at line ends inside the sheet. Only blanks and tabs are
      // allowed around the title, so a match can't run over several lines, and a title that is
      // merely part of a longer line doesn't count.
      const QRegularExpression re(
          QStringLiteral("^[ \\t]*%1[ \\t]*$").arg(QRegularExpression::escape(title)),
          QRegularExpression::MultilineOption);
      const QRegularExpressionMatch m = re.match(sheet, from);
      return m.hasMatch() ? m.capturedStart() : qsizetype(-1);
    };
    // The search position only moves forward through the sheets, and this is what proves the
    // order: a page printed before its predecessor is not found again.
    int sheet = 0;
    qsizetype at = 0;
    QList<QPair<int, qsizetype>> starts;
    for (int item : items) {
      const QString title = Str(PageTexts(item, doc).titleId);
      qsizetype found = -1;
      // The offset goes back to 0 only when the search moves to the next sheet. After a break both
      // values stay, so the next title may be found further down the same sheet.
      for (; sheet < sheets.size(); ++sheet, at = 0)
        if ((found = titleAt(sheets[sheet], title, at)) >= 0)
          break;
      QVERIFY2(found >= 0,
               qPrintable(QStringLiteral("no page %1 after the one before").arg(title)));
      starts.append({sheet, found});
      // The match may start with indentation, so this offset can fall inside the title's own line.
      // That does no harm, as ^ accepts only the start of a later line.
      at = found + title.size();
    }
    for (int p = 0; p < items.size(); ++p) {
      const auto [on, from] = starts[p];
      const bool nextHere = p + 1 < items.size() && starts[p + 1].first == on;
      // A section ends where the next one starts on the same sheet: starts at 100 and 900 give
      // mid(100, 800). Otherwise the length -1 takes the rest of the sheet. Text that ran over to
      // the following sheet is therefore missing here and fails the test, which enforces the rule
      // of one whole section per sheet.
      const QString text = sheets[on].mid(from, nextHere ? starts[p + 1].second - from : -1);
      // Counting matters where rows repeat a value: if "No effect" is shown 40 times, finding it
      // once must not pass. More hits than wanted are accepted, since a text can also occur in a
      // head.
      QHash<QString, int> wanted;
      for (const QString &t : Expected(items[p], doc))
        ++wanted[t];
      for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
        QVERIFY2(Count(text, it.key()) >= it.value(),
                 qPrintable(QStringLiteral("page %1: \"%2\" %3 times, found %4")
                                .arg(Str(PageTexts(items[p], doc).titleId), it.key())
                                .arg(it.value())
                                .arg(Count(text, it.key()))));
    }
  }

  // The heads are the page's, as `show` names the fields: "RELAY 1" over "If".
  void headsAreThePagesWords() {
    CCnfDoc doc;
    doc.NewImage();
    for (const SReportTable &table : PageTables(doc)) {
      // Collects the field names that the command line uses for this page. An empty list would
      // mean that the table's title matches no page name.
      QStringList named;
      for (const SNamedField &field : NamedFields())
        if (ShownNames(field).page == table.title)
          named << ShownNames(field).field;
      QVERIFY(!named.isEmpty());
      for (const SReportGrid &grid : table.grids)
        for (const QString &head : grid.head.mid(1))
          QVERIFY2(named.contains(head), qPrintable(table.title + u' ' + head));
    }
    // Checks two heads literally as well, since the loop above only shows that heads are among the
    // page's names, not that they stand in the right columns.
    const QStringList reader = PageTables(doc).front().grids.front().head;
    QCOMPARE(reader.mid(1, 2),
             (QStringList{QStringLiteral("RELAY 1 Action"), QStringLiteral("RELAY 1 If")}));
  }

  void statusWhenFetched() {
    CCnfDoc doc;
    doc.NewImage();
    SReportStatus status{.fetched = QDateTime(QDate(2026, 12, 18), QTime(9, 31, 5)),
                         .texts = {.firmware = QStringLiteral("TR-4611 v2.07"),
                                   .dateTime = QStringLiteral("2026.12.18 09:31"),
                                   .dayOfWeek = QStringLiteral("Friday"),
                                   .buffered = QStringLiteral("12"),
                                   .dipSwitch = QStringLiteral("0080"),
                                   .resets = QStringLiteral("3"),
                                   .fatalResets = QStringLiteral("0"),
                                   .language = QStringLiteral("English")}};
    // The empty path stands for a configuration without a file, which the head has to show as "Not
    // saved".
    const SReportInput input = MakeReport(doc, QString(), QDateTime::currentDateTime(), status);
    const QString pdf = m_dir.filePath(QStringLiteral("status.pdf"));
    QVERIFY(WriteReportPdf(pdf, ReportHtml(input), ReportHeader(input)));
    // value(0) gives an empty string if the extraction failed, so the checks below fail instead of
    // reading past the list.
    const QString first = Sheets(pdf).value(0);
    QVERIFY(first.contains(QStringLiteral("Configuration report \u2013 Not saved")));
    QVERIFY(first.contains(QLatin1String("Terminal status, fetched")));
    for (const char *text : {"Firmware", "TR-4611 v2.07", "DIP switch", "0080", "Fatal resets"})
      QVERIFY2(first.contains(QLatin1String(text)), text);
    QVERIFY(!first.contains(QLatin1String("No status was fetched")));
  }

  // The file's name is the user's text, never markup.
  void htmlEscapesTheFileName() {
    CCnfDoc doc;
    doc.NewImage();
    const SReportInput input =
        MakeReport(doc, QStringLiteral("/tmp/<b>x</b>&.4x10"), QDateTime::currentDateTime());
    const QString html = ReportHtml(input);
    QVERIFY(html.contains(QLatin1String("/tmp/&lt;b&gt;x&lt;/b&gt;&amp;.4x10")));
    // Looks for the raw tag anywhere in the document, so a second place that prints the name
    // without escaping would fail too.
    QVERIFY(!html.contains(QLatin1String("<b>x")));
  }

  void failedPdfLeavesTheOldFile() {
    // The parent folder does not exist, so the file cannot be created. The call has to return
    // false and give a reason, and nothing may be left at the path.
    const QString blocked = m_dir.filePath(QStringLiteral("no-such-folder/report.pdf"));
    QString detail;
    QVERIFY(!WriteReportPdf(blocked, QStringLiteral("<p>x</p>"), QStringLiteral("h"), &detail));
    QVERIFY(!detail.isEmpty());
    QVERIFY(!QFileInfo::exists(blocked));
  }

  // A column the page hides is not in the report either: the AUX Functions
  // table of the command line's report shows the page's four columns, not the
  // IDEvent the page keeps for the AUX ID-event pages.
  void hiddenColumnsStayOut() {
    const QString cli = qEnvironmentVariable("TCX_BIN_DIR") + QStringLiteral("/tcx4611-cli");
    const QString source = m_dir.filePath(QStringLiteral("Aux.4x10"));
    const QString html = m_dir.filePath(QStringLiteral("aux.html"));
    QCOMPARE(CConfigFile::Write(source, CCnfDoc::DefaultImage()), EFileResult::Ok);
    QProcess p;
    p.start(cli, {QStringLiteral("report"), source, QStringLiteral("-o"), html});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype at = text.indexOf(QStringLiteral("<h2>%1</h2>").arg(Str(225)));
    QVERIFY(at >= 0);
    // Cuts from the heading to the first closing table tag after it, so heads and cells of later
    // tables are not counted.
    const QString table = text.mid(at, text.indexOf(QLatin1String("</table>"), at) - at);
    QStringList heads;
    static const QRegularExpression head(QStringLiteral("<th>([^<]*)</th>"));
    for (auto it = head.globalMatch(table); it.hasNext();)
      heads << it.next().captured(1);
    QCOMPARE(heads, QStringList({"Row", "Active", "Address", "Function", "Frequency"}));
    // Eight rows of five cells. The pattern leaves the tag open so that cells with attributes are
    // counted as well.
    QCOMPARE(int(table.count(QLatin1String("<td"))), 8 * 5);
  }

  // The command line writes the same report; HTML by its suffix.
  void commandLine() {
    const QString cli = qEnvironmentVariable("TCX_BIN_DIR") + QStringLiteral("/tcx4611-cli");
    const QString source = m_dir.filePath(QStringLiteral("Lobby.4x10"));
    QCOMPARE(CConfigFile::Write(source, CCnfDoc::DefaultImage()), EFileResult::Ok);
    auto run = [&](const QStringList &args) {
      QProcess p;
      p.start(cli, args);
      p.waitForFinished(60000);
      // A crash becomes -1, which keeps it apart from the exit codes 0, 1 and 2 compared below.
      return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    const QString pdf = m_dir.filePath(QStringLiteral("cli.pdf"));
    const QString html = m_dir.filePath(QStringLiteral("cli.html"));
    QCOMPARE(run({QStringLiteral("report"), source, QStringLiteral("-o"), pdf}), 0);
    // The same sheet limit as for the report written directly: more than one, at most 11.
    QVERIFY(Sheets(pdf).size() > 1 && Sheets(pdf).size() <= 11);
    QCOMPARE(run({QStringLiteral("report"), source, QStringLiteral("-o"), html}), 0);
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QLatin1String("<!DOCTYPE html>")));
    // One such element for each of the 22 pages.
    QCOMPARE(int(text.count(QLatin1String("class=\"page\""))), 22);
    // A suffix that names no known format exits with 2, while a source that can't be read, as in
    // the next call, exits with 1.
    QCOMPARE(run({QStringLiteral("report"), source, QStringLiteral("-o"),
                  m_dir.filePath(QStringLiteral("cli.txt"))}),
             2);
    QCOMPARE(run({QStringLiteral("report"), m_dir.filePath(QStringLiteral("missing.4x10")),
                  QStringLiteral("-o"), pdf}),
             1);
  }
};

// The class with Q_OBJECT is declared in a source file, so moc's output has to be included after
// it in the same file.
TCX_TEST_MAIN(TestReport)
#include "tst_report.moc"
