// One terminal's part of `site status`, run in a child of the site command:
// the status with the reason of a failure, which the plain status command has
// no words for, as one JSON object on standard output.

#include "SiteWorker.h"

#include "document/CCnfDoc.h"
#include "document/SiteStringIds.h"
#include "link/CSerialComm.h"
#include "link/CTextLinkUi.h"
#include "link/TerminalStatus.h"
#include "resources/Strings.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

// The serial component that keeps the result code of the status request.
class CStatusComm : public CSerialComm {
public:
  qint16 ReadStatus() override { return m_result = CSerialComm::ReadStatus(); }
  qint16 Result() const { return m_result; }

private:
  qint16 m_result = ResultNoReply;
};

QString ReasonOf(qint16 result) {
  switch (result) {
  case CSerialComm::ResultBusy: return Str(IDS_SITE_BUSY);
  case CSerialComm::ResultRefused: return Str(IDS_SITE_REFUSED);
  case CSerialComm::ResultBadReply: return Str(IDS_SITE_GARBLED);
  case CSerialComm::ResultNotOpen: return Str(IDS_SITE_PORT_FAILED);
  default: return Str(IDS_SITE_SILENT);
  }
}

} // namespace

bool IsSiteWorker() { return qEnvironmentVariableIsSet(kSiteWorkerVariable); }

int RunStatusWorker(const SSiteEntry &entry) {
  CCnfDoc doc;
  doc.SetPort(entry.port);
  doc.SetBaudRate(entry.baud);
  CStatusComm comm;
  CTextLinkUi ui;
  const SStatusReport report = FetchTerminalStatus(doc, comm, ui);
  QJsonObject out{{QStringLiteral("ok"), report.ok}};
  if (report.ok) {
    out.insert(QStringLiteral("firmware"), report.texts.firmware);
    out.insert(QStringLiteral("clock"), report.texts.dateTime);
  } else if (report.linkOpened) {
    // Not opened: the message on standard error says why.
    out.insert(QStringLiteral("reason"), ReasonOf(comm.Result()));
  }
  std::printf("%s\n", QJsonDocument(out).toJson(QJsonDocument::Compact).constData());
  std::fflush(stdout);
  return report.ok ? 0 : 1;
}
