/*
 * Turns the command line into a configured terminal and the settings of the run. The options are
 * declared first, the listener's among them; then the values are checked and stored, part in
 * `options` and part straight in `sim`. Mistakes in values are reported as they are met and
 * remembered in one flag, so a single run can show several of them. The configuration file is read
 * last, once the rest has been accepted. After a result other than -1 both objects may be half
 * filled, so the caller must not go on with them.
 */
#include "SimOptions.h"

#include "CSimTerminal.h"

#include "document/CConfigFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

int ParseSimOptions(const QCoreApplication &app, CSimTerminal &sim, SSimOptions *options) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Simulates a TR-4x10 terminal. Prints the device to connect to on the first line."));
  parser.addHelpOption();
  // An option with a value name takes a value, and one without is a flag. The text after the value
  // name is the parser's default, which value() returns but which does not make isSet() true.
  const QList<QCommandLineOption> known = {
      {QStringLiteral("device"),
       QStringLiteral("Serve this serial device instead of a new pseudo-terminal."),
       QStringLiteral("path")},
      {QStringLiteral("config"), QStringLiteral("Load the 256 words from this configuration file."),
       QStringLiteral("file")},
      {QStringLiteral("save"),
       QStringLiteral("Save the 256 words to this configuration file on exit."),
       QStringLiteral("file")},
      {QStringLiteral("baud"),
       QStringLiteral("Line speed whose byte times are emulated (default 9600)."),
       QStringLiteral("rate"), QStringLiteral("9600")},
      {QStringLiteral("no-line-time"),
       QStringLiteral("Answer at once, without emulating byte times.")},
      {QStringLiteral("turnaround"),
       QStringLiteral("Milliseconds between a request and its reply (default 2)."),
       QStringLiteral("ms"), QStringLiteral("2")},
      {QStringLiteral("firmware"), QStringLiteral("Firmware text of the status."),
       QStringLiteral("text")},
      {QStringLiteral("dip"), QStringLiteral("DIP switch word, hexadecimal (default 80)."),
       QStringLiteral("hex")},
      {QStringLiteral("buffered"), QStringLiteral("Buffered event count."), QStringLiteral("n")},
      {QStringLiteral("resets"), QStringLiteral("Reset counter."), QStringLiteral("n")},
      {QStringLiteral("fatal-resets"), QStringLiteral("Fatal reset counter."), QStringLiteral("n")},
      {QStringLiteral("clock"),
       QStringLiteral("Start the terminal's clock at this local time (yyyy-MM-dd HH:mm:ss)."),
       QStringLiteral("time")},
      {QStringLiteral("seed"), QStringLiteral("Seed of the fault choices (default 1)."),
       QStringLiteral("n"), QStringLiteral("1")},
      {QStringLiteral("drop"), QStringLiteral("Fraction of replies never sent (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("corrupt"),
       QStringLiteral("Fraction of replies sent with one damaged byte (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("cut"),
       QStringLiteral("Fraction of replies cut short, half of them then sent whole (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("noise"),
       QStringLiteral("Fraction of replies with one to three stray bytes inserted (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("duplicate"), QStringLiteral("Fraction of replies sent twice (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("delay"),
       QStringLiteral("Fraction of replies sent after the editor's time limit (0..1)."),
       QStringLiteral("fraction")},
      {QStringLiteral("protocol"),
       QStringLiteral("Protocol version the terminal speaks, 1, 2 or 3 (default 3)."),
       QStringLiteral("version"), QStringLiteral("3")},
      {QStringLiteral("no-block-read"), QStringLiteral("Refuse block reads (Nak).")},
      {QStringLiteral("no-block-write"), QStringLiteral("Refuse block writes (Nak).")},
      {QStringLiteral("wrong-baud"),
       QStringLiteral("Send every reply as a port at another speed would read it.")},
      {QStringLiteral("other-host"),
       QStringLiteral("Answer as if to another program's requests (other sequence numbers).")},
      {QStringLiteral("fail-address"),
       QStringLiteral("Leave requests for this address unanswered..."), QStringLiteral("address")},
      {QStringLiteral("fail-count"), QStringLiteral("...this many times (default 1)."),
       QStringLiteral("n"), QStringLiteral("1")},
      {QStringLiteral("silent"), QStringLiteral("Never answer.")},
      {QStringLiteral("busy"), QStringLiteral("Answer every request with busy.")},
      {QStringLiteral("no-ack-header"),
       QStringLiteral("Do not acknowledge the start of header of a direct command.")},
      {QStringLiteral("no-ack-command"),
       QStringLiteral("Do not acknowledge the command string of a direct command.")},
      {QStringLiteral("refuse-command"),
       QStringLiteral("Acknowledge the start of header but take no command string.")},
      {QStringLiteral("alter-after-write"),
       QStringLiteral("Acknowledge writes to this address but keep the word with bit 0 flipped, "
                      "as a terminal that changes a word after a write."),
       QStringLiteral("address")},
      {QStringLiteral("exit-after-idle"),
       QStringLiteral("Exit after this many milliseconds without a request."),
       QStringLiteral("ms")},
      {QStringLiteral("strict-baud"),
       QStringLiteral("While the line is set to another speed than --baud, send every answer "
                      "garbled, as the editor hears a terminal at another speed.")},
      {QStringLiteral("v"), QStringLiteral("Report every frame on standard error.")},
      // Not addVersionOption(): its -v is taken by the frame report.
      {QStringLiteral("version"), QStringLiteral("Show the version.")},
  };
  parser.addOptions(known);
  // Added before process(), which would refuse them as unknown otherwise; CSimListener::Parse
  // reads them from this same parser further down.
  parser.addOptions(CSimListener::Options());
  // Ends the program itself on --help, an unknown option or a missing value, so the code below
  // sees a well-formed command line.
  parser.process(app);
  // showVersion() prints and exits; nothing after it runs.
  if (parser.isSet(QStringLiteral("version")))
    parser.showVersion();
  options->verbose = parser.isSet(QStringLiteral("v"));
  options->strictBaud = parser.isSet(QStringLiteral("strict-baud"));

  // Reads a numeric option. When it is absent the fallback is returned without a range check, so a
  // fallback may lie outside the range to mean "not given". The parser's own default is not used
  // here: where an option has one, as baud with 9600, the two must be kept equal. A bad value
  // clears *ok but is still returned, so parsing goes on and later mistakes are reported too.
  auto number = [&](const char *name, double fallback, double low, double high, bool *ok) {
    if (!parser.isSet(QLatin1StringView(name)))
      return fallback;
    bool good = false;
    const double v = parser.value(QLatin1StringView(name)).toDouble(&good);
    if (!good || v < low || v > high) {
      std::fprintf(stderr, "tcx4611-sim: bad value for --%s\n", name);
      *ok = false;
    }
    return v;
  };
  bool ok = true;
  // The conversion drops a fraction: 9600.9 becomes 9600.
  options->baud = int(number("baud", 9600, 50, 4000000, &ok));
  options->turnaroundMs = number("turnaround", 2, 0, 10000, &ok);
  options->lineTime = !parser.isSet(QStringLiteral("no-line-time"));
  // -1 means no idle limit. The range starts at 1, so an explicit 0 is refused rather than taken
  // as "off".
  options->idleMs = number("exit-after-idle", -1, 1, 1e9, &ok);

  CSimTerminal::SFaults faults;
  // The upper bound is the largest quint32, which a double holds exactly.
  faults.seed = quint32(number("seed", 1, 0, 4294967295.0, &ok));
  faults.drop = number("drop", 0, 0, 1, &ok);
  faults.corrupt = number("corrupt", 0, 0, 1, &ok);
  faults.cut = number("cut", 0, 0, 1, &ok);
  faults.noise = number("noise", 0, 0, 1, &ok);
  faults.duplicate = number("duplicate", 0, 0, 1, &ok);
  faults.delay = number("delay", 0, 0, 1, &ok);
  // One draw picks at most one fault per frame, so the fractions share a single range. A drop of
  // 0.6 and a corrupt of 0.5 each pass their own check, but their sum of 1.1 is refused here.
  if (faults.Total() > 1) {
    std::fprintf(stderr, "tcx4611-sim: the fault fractions add up to more than 1\n");
    ok = false;
  }
  const double protocol = number("protocol", 3, 1, 3, &ok);
  // The range check alone lets fractions through: 2.5 lies between 1 and 3 and would be cut to
  // version 2.
  if (protocol != 1 && protocol != 2 && protocol != 3) {
    std::fprintf(stderr, "tcx4611-sim: bad value for --protocol\n");
    ok = false;
  }
  sim.SetProtocol(int(protocol));
  sim.SetBaud(options->baud);
  // -1 matches none of the addresses 0 to 255. The address is read as a decimal number, so 0x10 is
  // refused; write 16.
  faults.failAddress = int(number("fail-address", -1, 0, 255, &ok));
  faults.failCount = int(number("fail-count", 1, 0, 1e9, &ok));
  faults.silent = parser.isSet(QStringLiteral("silent"));
  faults.busy = parser.isSet(QStringLiteral("busy"));
  faults.noAckHeader = parser.isSet(QStringLiteral("no-ack-header"));
  faults.noAckCommand = parser.isSet(QStringLiteral("no-ack-command"));
  faults.refuseCommand = parser.isSet(QStringLiteral("refuse-command"));
  faults.alterAddress = int(number("alter-after-write", -1, 0, 255, &ok));
  faults.noBlockRead = parser.isSet(QStringLiteral("no-block-read"));
  faults.noBlockWrite = parser.isSet(QStringLiteral("no-block-write"));
  faults.wrongBaud = parser.isSet(QStringLiteral("wrong-baud"));
  faults.otherHost = parser.isSet(QStringLiteral("other-host"));
  // Handed over in one piece, after the last field has been filled.
  sim.SetFaults(faults);

  // A reference into the terminal: the assignments below change its status directly.
  Protocol::SStatus &status = sim.Status();
  // Longer text is cut to the protocol's limit without a message. Without the option the terminal
  // keeps its own text.
  if (parser.isSet(QStringLiteral("firmware")))
    status.firmware = parser.value(QStringLiteral("firmware")).left(Protocol::kMaxFirmware);
  if (parser.isSet(QStringLiteral("dip"))) {
    bool good = false;
    // Read in base 16, unlike the numbers above: "80" gives 128. The word has 16 bits, so "10000"
    // is refused.
    const uint dip = parser.value(QStringLiteral("dip")).toUInt(&good, 16);
    if (!good || dip > 0xFFFF) {
      std::fprintf(stderr, "tcx4611-sim: bad value for --dip\n");
      ok = false;
    }
    status.dipSwitch = quint16(dip);
  }
  // Written whether given or not: without their options these three counters are set to 0.
  status.buffered = quint32(number("buffered", 0, 0, 4294967295.0, &ok));
  status.resets = quint32(number("resets", 0, 0, 4294967295.0, &ok));
  status.fatalResets = quint32(number("fatal-resets", 0, 0, 4294967295.0, &ok));
  if (parser.isSet(QStringLiteral("clock"))) {
    // The text has no time zone, so it is taken as local time and must follow the pattern exactly.
    const QDateTime start = QDateTime::fromString(parser.value(QStringLiteral("clock")),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!start.isValid()) {
      std::fprintf(stderr, "tcx4611-sim: bad value for --clock\n");
      ok = false;
    }
    sim.SetClock(start);
  }
  // Parse runs only when the values so far were good, so mistakes in the listener's options show
  // up after the others are mended. Status 2 stands for a bad command line.
  if (!ok || !CSimListener::Parse(parser, &options->listen))
    return 2;

  if (parser.isSet(QStringLiteral("config"))) {
    QString detail;
    const QString path = parser.value(QStringLiteral("config"));
    // Done after the checks, so a refused command line opens no file. The words land in the
    // terminal itself, ready before the first request.
    const EFileResult r = CConfigFile::Read(path, sim.Words(), &detail);
    if (r != EFileResult::Ok) {
      std::fprintf(stderr, "tcx4611-sim: %s\n",
                   qPrintable(CConfigFile::MessageText(r, path, detail)));
      // Status 1 tells a file that could not be loaded from a bad command line.
      return 1;
    }
  }
  // Empty when not given, which makes OpenSimLine create a pseudo-terminal.
  options->device = parser.value(QStringLiteral("device"));
  options->save = parser.isSet(QStringLiteral("save"));
  options->savePath = parser.value(QStringLiteral("save"));
  // Not 0, since the caller takes other values as exit statuses and 0 would mean a successful
  // exit.
  return -1;
}
