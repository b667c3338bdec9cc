#include "link/TerminalStatus.h"

#include "link/CLinkUi.h"
#include "link/CTR46Comm2.h"
#include "link/Link.h"
#include "link/LinkStringIds.h"
#include "resources/StringIds.h"
#include "resources/Strings.h"

#include <QTime>

QString DayOfWeekText(const QString &terminalDay) {
  // The decimal number at the start of the text, taken modulo 7 digit by digit
  // so that no length of digits can overflow.
  const QString text = terminalDay.trimmed();
  // A day the terminal sent out of its range comes as the not-known text.
  if (text == Str(IDS_STATUS_FAILED_VALUE))
    return text;
  const bool negative = text.startsWith(QLatin1Char('-'));
  int n = 0;
  for (qsizetype i = negative ? 1 : 0; i < text.size() && text[i].isDigit(); ++i)
    n = (n * 10 + text[i].digitValue()) % 7;
  if (negative) {
    bool allZero = true;
    for (qsizetype i = 1; i < text.size() && text[i].isDigit(); ++i)
      allZero = allZero && text[i] == QLatin1Char('0');
    if (!allZero)
      return terminalDay;
  }
  return StrPart(IDS_WEEKDAYS, (n + 1) % 7);
}

QString TerminalLanguageText(quint16 dipSwitch) {
  // 0x0080 gives 2, so the four language ids must be consecutive.
  return Str(IDS_TERMINAL_LANGUAGE_0 + ((dipSwitch >> 6) & 3));
}

QString DipSwitchText(qint16 dipSwitch) {
  // Unsigned first, so -1 shows as "FFFF"; leading zeros are not added.
  return QString::number(quint16(dipSwitch), 16).toUpper();
}

QString CounterText(qint32 counter) { return QString::number(quint16(counter & 0xFFFF)); }

SStatusTexts StatusTextsOf(const CTR46Comm2 &comm) {
  SStatusTexts t;
  t.firmware = comm.StatusFirmware();
  t.dateTime = comm.StatusDateTime();
  t.buffered = comm.StatusBuffered();
  t.resets = CounterText(comm.StatusResets());
  t.fatalResets = CounterText(comm.StatusFatalResets());
  const qint16 dip = comm.StatusDipSwitch();
  t.dipSwitch = DipSwitchText(dip);
  t.dayOfWeek = DayOfWeekText(comm.StatusDayOfWeek());
  t.language = TerminalLanguageText(quint16(dip));
  return t;
}

SStatusTexts FailedStatusTexts() {
  const QString x = Str(IDS_STATUS_FAILED_VALUE);
  // One value per field: a field added to SStatusTexts needs another here or stays empty.
  return {x, x, x, x, x, x, x, x};
}

SStatusReport FetchTerminalStatus(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui) {
  SStatusReport report;
  ui.BeginWaitCursor();
  report.checkTime = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
  if (!OpenLink(doc, comm, ui)) {
    ui.EndWaitCursor();
    return report;
  }
  report.linkOpened = true;
  report.ok = comm.ReadStatus() == 0;
  // A failed status shows in the panel; a dropped connection also says why.
  if (!report.ok && !comm.LineError().isEmpty())
    ui.ShowError(comm.LineError());
  report.texts = report.ok ? StatusTextsOf(comm) : FailedStatusTexts();
  report.result = Str(report.ok ? IDS_RESULT_OK : IDS_RESULT_ERROR);
  CloseLink(comm);
  ui.EndWaitCursor();
  return report;
}
