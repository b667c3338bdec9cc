#include "Source.h"

#include "CliCommands.h"
#include "CliStringIds.h"
#include "Interrupt.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/TraceStringIds.h"
#include "link/Transfer.h"
#include "resources/Strings.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

const QLatin1StringView kPrefix(kPortPrefix);

} // namespace

bool CheckPortName(const QString &port) {
  bool device = !port.isEmpty();
#ifdef Q_OS_UNIX
  // A bare name is the serial port's name in /dev. A name that does not
  // exist is left to the port's own open, which says so with the system's
  // reason; one that exists must be a character device.
  const QString path = port.contains(u'/') ? port : QStringLiteral("/dev/") + port;
  struct stat st {};
  if (device && ::stat(QFile::encodeName(path).constData(), &st) == 0)
    device = S_ISCHR(st.st_mode);
#endif
  if (!device)
    CliError(Str(IDS_NOT_A_SERIAL_DEVICE).arg(port));
  return device;
}

bool IsTerminalSource(const QString &source) { return source.startsWith(kPrefix); }

QString SourcePort(const QString &source) { return source.mid(kPrefix.size()); }

bool LoadSource(const QString &source, const CCliArgs &args, CCnfDoc &doc) {
  if (!IsTerminalSource(source)) {
    QString detail;
    const EFileResult result = CConfigFile::Open(source, doc, &detail);
    if (result != EFileResult::Ok)
      CliError(CConfigFile::MessageText(result, source, detail));
    return result == EFileResult::Ok;
  }
  if (!CheckPortName(SourcePort(source)))
    return false;
  doc.NewImage();
  doc.SetPort(SourcePort(source));
  doc.SetBaudRate(args.Int("baud", 9600));
  doc.SetRetryCount(args.Int("retries", doc.RetryCount()));
  doc.SetRetryPause(args.Int("pause", doc.RetryPause()));
  CSerialComm comm;
  CTextLinkUi ui;
  ui.SetCancelFlag(CancelFlag());
  ui.SetFailureHint(args.IsSet("trace") ? QString() : Str(IDS_TRACE_CLI_HINT));
  CInterruptAsCancel interrupt;
  const ETransferResult result = ReadTerminalConfiguration(doc, comm, ui);
  // The transfer has said why it did not complete.
  return SaveTraceIfAsked(args, comm) && result == ETransferResult::Complete;
}

QString SourceTitle(const QString &source) {
  return IsTerminalSource(source) ? Str(40138).arg(SourcePort(source))
                                  : QFileInfo(source).fileName();
}
