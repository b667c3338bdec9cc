#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class CCnfDoc;
class QCheckBox;
class QComboBox;

// Communication: the serial port or network port and the baud rate for the
// link, and whether the "Read configuration?" question comes at start-up.
// Preset from the document; OK writes AutoLoadDontAsk and the network ports
// used last itself, the caller stores port and baud.
class CCommDialog : public QDialog {
  Q_OBJECT
public:
  explicit CCommDialog(const CCnfDoc &doc, QWidget *parent = nullptr);

  // Valid after exec() == Accepted: the port's system name and the baud rate.
  QString Port() const { return m_port; }
  int Baud() const { return m_baud; }

  // Where the port list comes from; tests and screenshots give fixed lists.
  // An empty function restores the system's ports that open exclusively.
  using PortSource = std::function<QStringList()>;
  static void SetPortSource(PortSource source);

  void accept() override;

private:
  void FillPorts(const QString &current);
  void FillBauds(int current);
  void FillNetPorts(const QString &current);
  // The port in the list's current text, by system name; empty for none.
  QString ChosenPort() const;

  QComboBox *m_portBox = nullptr;
  // A network port; while it holds text, it is the port and the list above
  // is off.
  QComboBox *m_netBox = nullptr;
  QComboBox *m_baudBox = nullptr;
  QCheckBox *m_askBox = nullptr;
  QString m_port;
  int m_baud = 0;
};
