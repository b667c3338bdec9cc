#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

class CCnfDoc;
class QCheckBox;
class QComboBox;

// Communication: the serial port and baud rate for the link, and whether the
// "Read configuration?" question comes at start-up. Preset from the document;
// OK writes AutoLoadDontAsk itself, the caller stores port and baud.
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
  // The port in the list's current text, by system name; empty for none.
  QString ChosenPort() const;

  QComboBox *m_portBox = nullptr;
  QComboBox *m_baudBox = nullptr;
  QCheckBox *m_askBox = nullptr;
  QString m_port;
  int m_baud = 0;
};
