#include "NetFixtures.h"
#include "TestMain.h"

#include "ScriptedLinkUi.h"
#include "document/CCnfDoc.h"
#include "link/CSerialComm.h"
#include "link/NetPort.h"
#include "link/Rfc2217.h"
#include "link/Transfer.h"

using namespace Rfc2217;

// Network ports in the editor's own code: the names, the Telnet codec, and a
// read through a server in this process that shows each fault of a network.
class TestNetPort : public QObject {
  Q_OBJECT

  static QByteArray B(std::initializer_list<int> bytes) {
    QByteArray out;
    for (int b : bytes)
      out.append(char(b));
    return out;
  }

private slots:
  void portNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("rfc2217");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shortName");
    QTest::newRow("raw") << "tcp://10.0.0.7:4001" << true << false << "10.0.0.7:4001"
                         << "10.0.0.7:4001";
    QTest::newRow("telnet, a name")
        << "RFC2217://ts-east.site.example:2001" << true << true << "ts-east.site.example:2001"
        << "ts-east:2001";
    QTest::newRow("ipv6") << "tcp://[::1]:7000" << true << false << "[::1]:7000"
                          << "[::1]:7000";
    QTest::newRow("no port") << "tcp://host" << false << false << ""
                             << "";
    QTest::newRow("port 0") << "tcp://host:0" << false << false << ""
                            << "";
    QTest::newRow("port too big") << "tcp://host:70000" << false << false << ""
                                  << "";
    QTest::newRow("no host") << "tcp://:4001" << false << false << ""
                             << "";
    QTest::newRow("a path") << "tcp://host:4001/x" << false << false << ""
                            << "";
    QTest::newRow("a user") << "tcp://me@host:4001" << false << false << ""
                            << "";
    QTest::newRow("a device") << "/dev/ttyUSB0" << false << false << ""
                              << "";
  }
  void portNames() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    const std::optional<SNetPort> where = ParseNetPort(name);
    QCOMPARE(where.has_value(), valid);
    if (!valid)
      return;
    QFETCH(bool, rfc2217);
    QFETCH(QString, address);
    QFETCH(QString, shortName);
    QVERIFY(IsNetPort(name));
    QCOMPARE(where->rfc2217, rfc2217);
    QCOMPARE(where->Address(), address);
    QCOMPARE(NetPortShortName(name), shortName);
  }

  void marginIsBounded() {
    QCOMPARE(NetMarginMs(0), kNetMarginBaseMs);
    QCOMPARE(NetMarginMs(10), kNetMarginBaseMs + 40);
    QCOMPARE(NetMarginMs(100000), kNetMarginMaxMs);
  }

  // Data bytes 255 travel doubled both ways; commands never reach the data.
  void telnetDataAndCommands() {
    QCOMPARE(Escape(B({1, 255, 2})), B({1, 255, 255, 2}));
    CTelnet client(false);
    QByteArray answer;
    // A doubled 255 split across two pieces, a NOP between data bytes.
    QCOMPARE(client.Decode(B({7, 255}), &answer), B({7}));
    QCOMPARE(client.Decode(B({255, 255, 241, 8}), &answer), B({255, 8}));
    QVERIFY(answer.isEmpty());
    // An option nobody asked for is refused once, not again.
    client.Decode(B({255, kWill, 1, 255, kWill, 1, 255, kDo, 24}), &answer);
    QCOMPARE(answer, B({255, kDont, 1, 255, kWont, 24}));
  }

  // The server answers each line setting with its code plus 100; the client
  // learns the far side's rate from that.
  void comPortControlBothEnds() {
    CTelnet server(true);
    CTelnet client(false);
    QByteArray toClient;
    const QByteArray fromClient =
        CTelnet::ClientGreeting() + CTelnet::LineSettings(0x1FF) + Escape(B({0x7E, 255, 0x7E}));
    // Fed byte by byte: a sub-option may arrive in any pieces.
    QByteArray data;
    for (char c : fromClient)
      data += server.Decode(QByteArrayView(&c, 1), &toClient);
    QCOMPARE(data, B({0x7E, 255, 0x7E}));
    QCOMPARE(server.RequestedBaud(), 0x1FF);
    QVERIFY(toClient.contains(B({255, kDo, kComPort})));
    QVERIFY(toClient.contains(B({255, kSb, kComPort, 101, 0, 0, 1, 255, 255, 255, kSe})));
    QByteArray back;
    QVERIFY(client.Decode(toClient, &back).isEmpty());
    QVERIFY(client.ComPortAccepted());
    QCOMPARE(client.ServerBaud(), 0x1FF);
    // The greeting offered what the server granted: nothing to answer.
    QVERIFY(back.isEmpty());
  }

  // Each fault of a network fails the read within the time limits, with a
  // message that names the host and the system's reason, and leaves the
  // document as it was; a server slow within the margin is no fault.
  void networkFaults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    const int failed = int(ETransferResult::Failed);
    const int linkFailed = int(ETransferResult::LinkFailed);
    QTest::newRow("no server") << "none" << linkFailed << "no-such-host.invalid:4001";
    QTest::newRow("refused") << "refused" << linkFailed << "Connection refused";
    QTest::newRow("closed in the middle") << "close" << failed << "was lost";
    QTest::newRow("slow within the margin") << "slow" << int(ETransferResult::Complete) << "";
    QTest::newRow("beyond the margin") << "late" << failed << "Some errors";
    // A version-1 answer arrives whole and waits for its quiet time.
    QTest::newRow("version 1, no fault") << "v1" << int(ETransferResult::Complete) << "";
  }
  void networkFaults() {
    QFETCH(QString, fault);
    QFETCH(int, result);
    QFETCH(QString, message);
    CNetFaultServer server;
    QVERIFY(server.Listen());
    for (int a = 0; a < 256; ++a)
      server.Terminal().Words()[size_t(a)] = quint16(0x1000 + a);
    CCnfDoc doc;
    doc.NewImage();
    const QString before = doc.Entry(12);
    QString port = server.Port();
    if (fault == u"none") {
      port = QStringLiteral("tcp://no-such-host.invalid:4001");
    } else if (fault == u"refused") {
      port = QStringLiteral("tcp://127.0.0.1:%1").arg(FreeLoopbackPort());
    } else if (fault == u"close") {
      server.SetCloseAt(3); // after the two checks, at the first block
    } else if (fault == u"v1") {
      server.Terminal().SetProtocol(1);
    } else if (fault == u"slow") {
      server.SetDelayMs(kNetMarginBaseMs / 2);
    } else {
      server.SetDelayMs(kNetMarginMaxMs + 2000);
    }
    doc.SetPort(port);
    doc.SetBaudRate(9600);
    doc.SetRetryCount(1);
    doc.SetRetryPause(1);
    CSerialComm comm;
    CScriptedLinkUi ui;
    const int got = int(ReadTerminalConfiguration(doc, comm, ui));
    QVERIFY2(got == result, qPrintable(ui.Log().join(u'\n')));
    const QStringList errors = ui.Entries(QStringLiteral("Error"));
    if (result == int(ETransferResult::Complete)) {
      QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
      QCOMPARE(doc.Value(12), quint16(0x1000 + 12));
      return;
    }
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].contains(message), qPrintable(errors[0]));
    if (fault != u"late") {
      // The host's name and the system's reason follow the first line.
      const QString host = port.section(QStringLiteral("://"), 1);
      QVERIFY2(errors[0].contains(host), qPrintable(errors[0]));
      QVERIFY2(errors[0].section(host, 1).size() > 3, qPrintable(errors[0]));
    }
    QCOMPARE(doc.Entry(12), before);
  }
};

TCX_TEST_MAIN_CORE(TestNetPort)
#include "tst_netport.moc"
