#pragma once

#include <QtGlobal>

class CCnfDoc;
class CLinkUi;
class CTR46Comm2;

// Configuration transfer between the document's image and a terminal, address
// by address with retries, under a progress window.

inline constexpr int kTransferFirst = 10;
inline constexpr int kTransferLast = 241;
inline constexpr int kTransferCount = kTransferLast - kTransferFirst + 1; // 232

enum class ETransferResult {
  Complete,   // every address of the range was transferred
  LinkFailed, // the port could not be opened; nothing transferred
  Stopped,    // the user cancelled and confirmed
  Failed,     // an address still failed after the retries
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
// a complete write.
ETransferResult WriteTerminalConfiguration(const CCnfDoc &doc, CTR46Comm2 &comm, CLinkUi &ui);
