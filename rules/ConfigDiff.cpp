/*
 * Compares two configurations in two passes: first the named fields by their shown text, then the
 * words that ShownWords leaves out, by value. A terminal view narrows and converts only the second
 * pass.
 */
#include "rules/ConfigDiff.h"

#include "document/CCnfDoc.h"
#include "rules/PageNames.h"

std::vector<SDifference> DiffConfigurations(const CCnfDoc &self, const CCnfDoc &other,
                                            const STerminalView *terminal) {
  std::vector<SDifference> differences;
  for (const SNamedField &field : NamedFields()) {
    QString a = NamedFieldText(self, field);
    QString b = NamedFieldText(other, field);
    if (a != b)
      differences.push_back({.field = &field, .thisText = std::move(a), .otherText = std::move(b)});
  }
  const int first = terminal ? terminal->first : 0;
  const int last = terminal ? terminal->last : CCnfDoc::kEntryCount - 1;
  const std::bitset<256> &shown = ShownWords();
  for (int address = first; address <= last; ++address) {
    if (shown[size_t(address)])
      continue;
    // A terminal holds what a write sent: the words as this side would send
    // them are what it should hold.
    quint16 mine = self.Value(address);
    quint16 theirs = other.Value(address);
    if (terminal && terminal->asSent) {
      mine = terminal->asSent(address, mine);
      theirs = terminal->asSent(address, theirs);
    }
    // The comparison uses the words as sent, the texts the words as held. If asSent cleared bit 0,
    // 0001 and 0000 would be no difference, while 0001 and 0002 would be listed with just those
    // values.
    if (mine != theirs)
      differences.push_back({.address = address,
                             .thisText = CCnfDoc::FormatWord(self.Value(address)),
                             .otherText = CCnfDoc::FormatWord(other.Value(address))});
  }
  return differences;
}
