#pragma once

#include "document/CConfigFile.h"

#include <QByteArray>
#include <QString>

// The whole configuration as a text in page terms, for version control and
// review (format described in docs/cli.md):
//
//   tcx4611-config 1
//   field "Reader 1" "T1" "RELAY 1 Action" "On"
//   word 0 0000
//   end
//
// Every field of every page as the page shows it, every word that no page
// shows, and, as raw hex too, every shown word whose bits the fields do not
// carry, so that reading the text back gives the same 256 words.

inline constexpr int kConfigTextVersion = 1;

QByteArray ExportConfigText(const ConfigWords &words);

// Why a text was refused: the line (0 when the fault is no one line's, such
// as a missing field) and the reason.
struct SConfigTextError {
  int line = 0;
  QString reason;
};

// Reads a text made by ExportConfigText, perhaps edited. The fields are set
// by their pages' store rules over the words the text gives; the result must
// hold every line (a word given by a word line or by its field alone is taken
// as that line says), else the lines that disagree are named. On a damaged,
// unknown or contradictory text returns false with `error` set and leaves
// `words` untouched.
bool ImportConfigText(const QByteArray &text, ConfigWords &words, SConfigTextError *error);
