#pragma once

#include <QString>
#include <vector>

class CCnfDoc;
struct SNamedField;

// One difference between two configurations: a field as its page shows it on
// either side, or a word that no page shows.
struct SDifference {
  const SNamedField *field = nullptr; // nullptr for a word no page shows
  int address = -1;                   // that word's address
  QString thisText;
  QString otherText;
};

// How the other side's words are to be read when it is a terminal: only the
// addresses it holds, each as a write would have sent this side's word.
struct STerminalView {
  int first = 0;
  int last = 255;
  quint16 (*asSent)(int address, quint16 value) = nullptr;
};

// The differences in page terms (page order), then the differing words that no
// page shows (address order). Texts are in the language in use.
std::vector<SDifference> DiffConfigurations(const CCnfDoc &self, const CCnfDoc &other,
                                            const STerminalView *terminal = nullptr);
