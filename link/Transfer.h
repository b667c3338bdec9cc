#pragma once

#include "document/ImageMap.h"

#include <QList>
#include <QString>

class CCnfDoc;
class CLinkUi;
class CTR46Comm2;

// Configuration transfer between the document's image and a terminal, address
// by address with retries, under a progress window.

// The range of addresses is the image map's (kTransferFirst ... kTransferLast).

enum class ETransferResult {
  Complete,   // every address of the range was transferred
  LinkFailed, // the port could not be opened; nothing transferred
  Stopped,    // the user cancelled and confirmed
  Failed,     // an address still failed after the retries
  // Only with the write's safety steps:
  BackupFailed, // the backup could not be taken and the user chose not to write
  VerifyFailed, // written, but reading it back failed: not verified
  Mismatch,     // written, but the terminal holds other words than were sent
};

// What a write does besides sending the image. Off, it is the plain write.
struct SWriteOptions {
  bool backup = false;  // read and save the terminal's configuration before writing
  bool verify = false;  // read every address back after writing and compare
  QString backupFolder; // empty: BackupFolder()
};

// A word the terminal holds other than it was sent.
struct SWordDifference {
  int address = 0;
  quint16 sent = 0;
  quint16 readBack = 0;
};

struct SWriteReport {
  QString backupPath; // the backup taken, empty when none
  QList<SWordDifference> differences;
};

// Words the terminal takes with all 16 bits as held in the image.
bool IsSentAsHeld(int address);
// The value written for `address`: as held, or with bit 15 set and bit 14
// cleared.
quint16 WordToSend(int address, quint16 value);

// Read configuration: addresses 10..241 into the image. A complete read
// announces the replaced image so the shown page reloads; a stopped or failed
// read keeps the entries already read. The modified flag is never touched.
ETransferResult ReadTerminalConfiguration(CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui);

// Write configuration: the image to addresses 10..241. Nothing is shown after
// a complete write. With `options`, the terminal's configuration is first read
// and saved as a backup (a failed backup asks whether to write anyway, No
// being the default), and after the write every address is read back and
// compared with what was sent; a difference is shown and is a failure.
ETransferResult WriteTerminalConfiguration(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui,
                                           const SWriteOptions &options = {},
                                           SWriteReport *report = nullptr);
