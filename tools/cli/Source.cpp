#include "Source.h"

#include "CliCommands.h"

#include "document/CCnfDoc.h"
#include "document/CConfigFile.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/Transfer.h"
#include "resources/Strings.h"

#include <QFileInfo>

#include <csignal>

namespace {

volatile std::sig_atomic_t g_cancel = 0;
void OnInterrupt(int) { g_cancel = 1; }

const QLatin1StringView kPrefix(kPortPrefix);

} // namespace

bool IsTerminalSource(const QString &source) { return source.startsWith(kPrefix); }

QString SourcePort(const QString &source) { return source.mid(kPrefix.size()); }

QStringList PortOptionsAsSources(const QStringList &args) {
  QStringList out;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString &arg = args[i];
    if (arg == QLatin1StringView("--port") && i + 1 < args.size())
      out << kPrefix + args[++i];
    else if (arg.startsWith(QLatin1StringView("--port=")))
      out << kPrefix + arg.mid(7);
    else
      out << arg;
  }
  return out;
}

bool LoadSource(const QString &source, int baud, CCnfDoc &doc) {
  if (!IsTerminalSource(source)) {
    QString detail;
    const EFileResult result = CConfigFile::Open(source, doc, &detail);
    if (result != EFileResult::Ok)
      CliError(CConfigFile::MessageText(result, source, detail));
    return result == EFileResult::Ok;
  }
  doc.NewImage();
  doc.SetPort(SourcePort(source));
  doc.SetBaudRate(baud);
  CSerialComm comm;
  CTextLinkUi ui;
  ui.SetCancelFlag(&g_cancel);
  // Ctrl+C stops the read before the next address, as Cancel does.
  const auto previous = std::signal(SIGINT, OnInterrupt);
  const ETransferResult result = ReadTerminalConfiguration(doc, comm, ui);
  std::signal(SIGINT, previous);
  if (result != ETransferResult::Complete) {
    CliError(Str(40999).arg(SourcePort(source)));
    return false;
  }
  return true;
}

QString SourceTitle(const QString &source) {
  return IsTerminalSource(source) ? Str(40138).arg(SourcePort(source))
                                  : QFileInfo(source).fileName();
}
