/*
 * Runs a list of tasks as child processes of this same program, several at once but one at a time
 * per port, and shows a live line for each on standard error. RunSiteTasks starts what it may,
 * then a timer collects ended children, starts waiting tasks and redraws, until none is running.
 * Output and messages are gathered by task index, so results keep the order of the tasks. Ctrl+C
 * sets a flag that stops new starts, while running children are still waited for.
 */
#include "SiteRun.h"
#include "SiteWorker.h"

#include "document/SiteStringIds.h"
#include "resources/Strings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The handler does no more than set this flag, as little else is allowed inside a signal handler.
// startMore and finish read it.
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }

constexpr int kRedrawMs = 150;

// One line per terminal on standard error, redrawn in place.
class CProgressLines {
public:
  // When standard error is not a terminal nothing is drawn, so a log gets no cursor codes.
  explicit CProgressLines(const QList<SSiteTask> &tasks) : m_shown(isatty(fileno(stderr))) {
    for (const SSiteTask &t : tasks) {
      m_names << t.name;
      m_width = qMax(m_width, t.name.size());
      m_states << Str(IDS_SITE_WAITING);
    }
  }
  void Set(qsizetype i, const QString &state) {
    if (m_states[i] != state) {
      m_states[i] = state;
      m_dirty = true;
    }
  }
  void Draw() {
    if (!m_shown || !m_dirty)
      return;
    winsize size{};
    // A terminal that reports no width, or 0, is taken as 80 columns.
    const int columns =
        ioctl(fileno(stderr), TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
    QString text;
    // Each line ends with a line feed, so the cursor rests below the block and must go up by the
    // number of names. The first draw has nothing to go back over.
    if (m_drawn)
      text += QStringLiteral("\x1b[%1A").arg(m_names.size());
    for (qsizetype i = 0; i < m_names.size(); ++i)
      // A line longer than the terminal would wrap and spoil the redraw.
      text += u'\r' + (m_names[i].leftJustified(m_width + 2) + m_states[i]).left(columns - 1) +
              QStringLiteral("\x1b[K\n");
    std::fputs(text.toUtf8().constData(), stderr);
    std::fflush(stderr);
    m_drawn = true;
    m_dirty = false;
  }

private:
  bool m_shown;
  bool m_drawn = false;
  // Starts true so that the first Draw shows the waiting lines.
  bool m_dirty = true;
  qsizetype m_width = 0;
  QStringList m_names, m_states;
};

// A child's standard error: progress bars redrawn with '\r', and messages.
struct SErrorStream {
  // Bytes after the last line end, kept because a read can stop in the middle of a line.
  QByteArray pending;
  QString progress;

  // Lines that begin with '\r' are progress, other non-empty ones messages. "\r10%\r20%" without a
  // line end stays pending and sets the progress to "20%".
  void Take(const QByteArray &bytes, QStringList &messages) {
    pending += bytes;
    qsizetype end;
    while ((end = pending.indexOf('\n')) >= 0) {
      const QByteArray line = pending.left(end);
      pending.remove(0, end + 1);
      if (line.startsWith('\r'))
        progress = LastSegment(line);
      else if (!line.trimmed().isEmpty())
        messages << QString::fromUtf8(line).trimmed();
    }
    if (pending.startsWith('\r'))
      progress = LastSegment(pending);
  }
  static QString LastSegment(const QByteArray &line) {
    QByteArray last = line.mid(line.lastIndexOf('\r') + 1);
    last.replace("\x1b[K", "");
    return QString::fromUtf8(last).trimmed();
  }
};

// Held by pointer in the running list, so the address its signal handlers capture stays valid
// while the list grows and shrinks.
struct SRunning {
  qsizetype index;
  std::unique_ptr<QProcess> process;
  SErrorStream err;
};

} // namespace

QString SitePortKey(const QString &port) {
  // A network port is one line whatever way it is spoken to: tcp:// and
  // rfc2217:// to the same host and port are the same terminal.
  const qsizetype scheme = port.indexOf(QStringLiteral("://"));
  if (scheme > 0)
    return port.mid(scheme + 3).trimmed().toLower();
  // Resolves symbolic links, so two names of one device give one key. A path that does not exist
  // gives an empty result, and the text itself is used.
  const QString canonical = QFileInfo(port).canonicalFilePath();
  return canonical.isEmpty() ? port.trimmed() : canonical;
}

// More jobs than different ports would gain nothing: five tasks on three ports give 3, within the
// limit kMaxSiteJobs. No tasks give 1.
int DefaultSiteJobs(const QList<SSiteTask> &tasks) {
  QSet<QString> ports;
  for (const SSiteTask &t : tasks)
    ports.insert(SitePortKey(t.port));
  return int(qBound(qsizetype(1), ports.size(), qsizetype(kMaxSiteJobs)));
}

QString SiteFailureText(const SSiteTaskResult &result) {
  if (!result.started)
    return Str(IDS_SITE_STOPPED);
  return result.messages.isEmpty() ? Str(IDS_SITE_NO_ANSWER) : result.messages.join(u' ');
}

QList<SSiteTaskResult> RunSiteTasks(const QList<SSiteTask> &tasks, int jobs) {
  QList<SSiteTaskResult> results(tasks.size());
  QStringList keys;
  for (const SSiteTask &t : tasks)
    keys << SitePortKey(t.port);
  CProgressLines lines(tasks);
  // The children share the terminal and so get Ctrl+C themselves; this
  // process only stops starting new ones.
  g_interrupted = 0;
  const auto previous = std::signal(SIGINT, OnInterrupt);

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TCX_PROGRESS"), QStringLiteral("1"));
  env.insert(QLatin1StringView(kSiteWorkerVariable), QStringLiteral("1"));
  QList<bool> taken(tasks.size(), false);
  std::vector<std::unique_ptr<SRunning>> running;
  QSet<QString> busyPorts;
  QEventLoop loop;

  auto finish = [&](SRunning *r) {
    SSiteTaskResult &res = results[r->index];
    // The added line end pushes out a last message that the child left without one.
    r->err.Take(r->process->readAllStandardError() + '\n', res.messages);
    res.out += r->process->readAllStandardOutput();
    const bool normal = r->process->exitStatus() == QProcess::NormalExit &&
                        r->process->error() != QProcess::FailedToStart;
    // A crash or a failed start has no usable exit code and becomes -1, which no caller takes for
    // success or a difference.
    res.exitCode = normal ? r->process->exitCode() : -1;
    res.interrupted = g_interrupted != 0;
    if (r->process->error() == QProcess::FailedToStart)
      res.messages << Str(IDS_SITE_NOT_STARTED).arg(r->process->errorString());
    lines.Set(r->index, res.exitCode == 0
                            ? Str(IDS_SITE_OK)
                            : Str(IDS_SITE_FAILED) + QStringLiteral(": ") + SiteFailureText(res));
    busyPorts.remove(keys[r->index]);
  };

  auto startMore = [&]() {
    // Searches from the start each time, so a task passed over for a busy port gets its turn
    // later. With A and B on one port, C on another and two jobs, A and C start, and B follows
    // when A ends.
    for (qsizetype i = 0; i < tasks.size() && int(running.size()) < jobs && !g_interrupted; ++i) {
      if (taken[i] || busyPorts.contains(keys[i]))
        continue;
      taken[i] = true;
      busyPorts.insert(keys[i]);
      results[i].started = true;
      auto r = std::make_unique<SRunning>();
      r->index = i;
      r->process = std::make_unique<QProcess>();
      r->process->setProcessEnvironment(env);
      // With no terminal on its standard input a child cannot stop to ask for something.
      r->process->setStandardInputFile(QProcess::nullDevice());
      SRunning *raw = r.get();
      QObject::connect(raw->process.get(), &QProcess::readyReadStandardError, &loop, [&, raw] {
        raw->err.Take(raw->process->readAllStandardError(), results[raw->index].messages);
        if (!raw->err.progress.isEmpty())
          lines.Set(raw->index, raw->err.progress);
      });
      QObject::connect(raw->process.get(), &QProcess::readyReadStandardOutput, &loop, [&, raw] {
        results[raw->index].out += raw->process->readAllStandardOutput();
      });
      running.push_back(std::move(r));
      raw->process->start(QCoreApplication::applicationFilePath(), tasks[i].args);
      lines.Set(i, tasks[i].port);
    }
  };

  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
    for (auto it = running.begin(); it != running.end();) {
      QProcess &p = *(*it)->process;
      if (p.state() == QProcess::NotRunning) {
        // Must come before the erase, which destroys the process that finish reads from. It also
        // frees the port for startMore below.
        finish(it->get());
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    startMore();
    lines.Draw();
    // Nothing is running even after startMore, so the tasks are done or Ctrl+C has stopped the
    // rest.
    if (running.empty())
      loop.quit();
  });
  startMore();
  lines.Draw();
  // 150 / 3 gives a tick every 50 ms.
  tick.start(kRedrawMs / 3);
  // Skipped when nothing was started, for example when Diff has no usable file at all.
  if (!running.empty())
    loop.exec();
  lines.Draw();
  std::signal(SIGINT, previous);
  return results;
}
