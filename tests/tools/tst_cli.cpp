#include "TestMain.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

class TestCli : public QObject {
  Q_OBJECT
private slots:
  void initTestCase();
  void newThenWords();
  void badFileRefused();

private:
  QString m_cli;
  QTemporaryDir m_dir;
  int Run(const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr) {
    QProcess p;
    p.start(m_cli, args);
    p.waitForFinished(20000);
    if (out)
      *out = p.readAllStandardOutput();
    if (err)
      *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  }
};

void TestCli::initTestCase() {
  const QString bin = qEnvironmentVariable("TCX_BIN_DIR");
  if (bin.isEmpty())
    QSKIP("run through ctest");
  m_cli = bin + "/tcx4611-cli";
}

void TestCli::newThenWords() {
  const QString file = m_dir.filePath("new.4x10");
  QCOMPARE(Run({"new", file}), 0);
  QCOMPARE(QFileInfo(file).size(), 527);
  QByteArray out;
  QCOMPARE(Run({"words", file}, &out), 0);
  const QList<QByteArray> lines = out.trimmed().split('\n');
  QCOMPARE(lines.size(), 256);
  QCOMPARE(lines[99].simplified(), QByteArray("99 2222"));
  QCOMPARE(lines[162].simplified(), QByteArray("162 8100"));
}

void TestCli::badFileRefused() {
  const QString file = m_dir.filePath("bad.4x10");
  QFile f(file);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("\x07TCX4X10");
  f.close();
  QByteArray out, err;
  QCOMPARE(Run({"words", file}, &out, &err), 1);
  QVERIFY(out.isEmpty());
  QCOMPARE(err.trimmed(), QByteArray("Invalid configuration data!"));
  QVERIFY(Run({"words", m_dir.filePath("missing.4x10")}) != 0);
  QCOMPARE(Run({"bogus"}), 2);
}

TCX_TEST_MAIN_CORE(TestCli)
#include "tst_cli.moc"
