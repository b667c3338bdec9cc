// The terminal commands of the command-line tool, through the same transfer,
// status, clock and direct command code as the editor.

#include "CliCommands.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/DirectCommand.h"
#include "link/TerminalClock.h"
#include "link/TerminalStatus.h"
#include "link/Transfer.h"
#include "resources/Strings.h"

#include <QCommandLineParser>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_cancel = 0;
void OnInterrupt(int) { g_cancel = 1; }

// Ctrl+C asks the transfer to stop before the next address, as Cancel does.
struct SInterruptAsCancel {
  using Handler = void (*)(int);
  Handler previous;
  SInterruptAsCancel() : previous(std::signal(SIGINT, OnInterrupt)) {}
  ~SInterruptAsCancel() { std::signal(SIGINT, previous); }
};

// --port P [--baud B] and the positional arguments; false on a usage error.
bool ParseLink(const QStringList &args, CCnfDoc &doc, QStringList *positional,
               const QList<QCommandLineOption> &extra = {}, QCommandLineParser *out = nullptr) {
  QCommandLineParser local;
  QCommandLineParser &parser = out ? *out : local;
  parser.addOption({QStringLiteral("port"), QString(), QStringLiteral("port")});
  parser.addOption(
      {QStringLiteral("baud"), QString(), QStringLiteral("rate"), QStringLiteral("9600")});
  parser.addOptions(extra);
  if (!parser.parse(QStringList(QStringLiteral("tcx4611-cli")) + args)) {
    CliError(parser.errorText());
    return false;
  }
  const int baud = parser.value(QStringLiteral("baud")).toInt();
  if (!parser.isSet(QStringLiteral("port")) || (baud != 4800 && baud != 9600))
    return false;
  doc.SetPort(parser.value(QStringLiteral("port")));
  doc.SetBaudRate(baud);
  *positional = parser.positionalArguments();
  return true;
}

CTextLinkUi &Ui() {
  static CTextLinkUi ui;
  ui.SetCancelFlag(&g_cancel);
  return ui;
}

} // namespace

int CliRead(const QStringList &args) {
  CCnfDoc doc;
  doc.NewImage();
  QStringList rest;
  QCommandLineParser parser;
  if (!ParseLink(
          args, doc, &rest,
          {{{QStringLiteral("o"), QStringLiteral("output")}, QString(), QStringLiteral("file")}},
          &parser) ||
      !rest.isEmpty() || !parser.isSet(QStringLiteral("o")))
    return 2;
  CSerialComm comm;
  SInterruptAsCancel interrupt;
  const ETransferResult result = ReadTerminalConfiguration(doc, comm, Ui());
  if (result != ETransferResult::Complete)
    return 1;
  // Only a complete read is saved: a partial image must not pass for the terminal's.
  QString detail;
  const QString path = parser.value(QStringLiteral("o"));
  const EFileResult saved = CConfigFile::Save(path, doc, &detail);
  if (saved != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(saved, path, detail));
    return 1;
  }
  return 0;
}

int CliWrite(const QStringList &args) {
  CCnfDoc doc;
  QStringList rest;
  if (!ParseLink(args, doc, &rest) || rest.size() != 1)
    return 2;
  QString detail;
  const EFileResult opened = CConfigFile::Open(rest[0], doc, &detail);
  if (opened != EFileResult::Ok) {
    CliError(CConfigFile::MessageText(opened, rest[0], detail));
    return 1;
  }
  CSerialComm comm;
  SInterruptAsCancel interrupt;
  return WriteTerminalConfiguration(doc, comm, Ui()) == ETransferResult::Complete ? 0 : 1;
}

int CliStatus(const QStringList &args) {
  CCnfDoc doc;
  QStringList rest;
  if (!ParseLink(args, doc, &rest) || !rest.isEmpty())
    return 2;
  CSerialComm comm;
  const SStatusReport report = FetchTerminalStatus(doc, comm, Ui());
  if (!report.linkOpened)
    return 1;
  const SStatusTexts &t = report.texts;
  const std::pair<int, QString> rows[] = {
      {40051, t.firmware},  {40052, t.dateTime}, {40053, t.dayOfWeek},   {40055, t.buffered},
      {40054, t.dipSwitch}, {40056, t.resets},   {40057, t.fatalResets}, {40058, t.language},
  };
  for (const auto &[id, value] : rows)
    CliOut(QStringLiteral("%1: %2").arg(Str(id), value));
  CliOut(QStringLiteral("%1 > %2").arg(report.checkTime, Str(report.ok ? 200 : 201)));
  return report.ok ? 0 : 1;
}

int CliSetTime(const QStringList &args) {
  CCnfDoc doc;
  QStringList rest;
  if (!ParseLink(args, doc, &rest) || !rest.isEmpty())
    return 2;
  CSerialComm comm;
  // Naming the command is the confirmation; there is no window to ask in.
  return SetTerminalClock(doc, comm, Ui(), false) == EClockResult::Set ? 0 : 1;
}

int CliCommand(const QStringList &args) {
  CCnfDoc doc;
  QStringList rest;
  if (!ParseLink(args, doc, &rest) || rest.size() != 1)
    return 2;
  bool ok = false;
  const int row = rest[0].toInt(&ok);
  if (!ok || row < 1 || row > 8)
    return 2;
  CSerialComm comm;
  return TestDirectCommandRow(doc, comm, Ui(), row) == 0 ? 0 : 1;
}
