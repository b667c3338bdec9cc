#pragma once

#include <QObject>
#include <QString>
#include <array>

// The one configuration document: the terminal's 256-word configuration image,
// held as "%04X" texts, and the link settings beside it.
class CCnfDoc : public QObject {
  Q_OBJECT
public:
  static constexpr int kEntryCount = 256;

  // Takes retry count and pause from the settings, as when the editor starts.
  explicit CCnfDoc(QObject *parent = nullptr);

  // Entry access; an address outside 0..255 reads as empty and is not written.
  QString Entry(int address) const;
  void SetEntry(int address, const QString &text);

  // An entry's value, scanned as at most four hexadecimal digits of either case.
  // A text that is no such number gives 0 and ok = false.
  quint16 Value(int address, bool *ok = nullptr) const;
  void SetValue(int address, quint16 value);
  static quint16 ScanHex(const QString &text, bool *ok = nullptr, int maxDigits = 4);
  static QString FormatWord(quint16 value);

  bool IsModified() const { return m_modified; }
  void SetModified(bool modified = true);

  // New: the default image; the link settings stay, the flag is cleared.
  void NewImage();
  static std::array<quint16, kEntryCount> DefaultImage();

  // The image was replaced as a whole (New, Open, a complete terminal read):
  // the page on screen reloads.
  void NotifyImageReplaced() { emit ImageReplaced(); }

  // File name of the configuration, empty for a new one; title "New" then.
  QString PathName() const { return m_pathName; }
  void SetPathName(const QString &path) { m_pathName = path; }

  int RetryCount() const { return m_retryCount; }
  void SetRetryCount(int count) { m_retryCount = count; }
  int RetryPause() const { return m_retryPause; }
  void SetRetryPause(int ms) { m_retryPause = ms; }
  bool AskAtStartup() const { return m_askAtStartup; }
  void SetAskAtStartup(bool ask) { m_askAtStartup = ask; }
  int BaudRate() const { return m_baudRate; }
  void SetBaudRate(int baud) { m_baudRate = baud; }
  // The serial port by its system name ("COM3", "/dev/ttyUSB0"); empty when unset.
  QString Port() const { return m_port; }
  void SetPort(const QString &port) { m_port = port; }

signals:
  void ImageReplaced();
  // An entry's text changed (not emitted when a text is set to itself).
  void EntryChanged(int address);
  void ModifiedChanged(bool modified);

private:
  std::array<QString, kEntryCount> m_image;
  int m_retryCount = 10;
  int m_retryPause = 1000;
  bool m_askAtStartup = true;
  int m_baudRate = -1;
  QString m_port;
  bool m_modified = false;
  QString m_pathName;
};

// The application's one document reference, set once start-up has made the
// document; pages and commands reach the document only through it.
CCnfDoc *AppDoc();
void SetAppDoc(CCnfDoc *doc);
