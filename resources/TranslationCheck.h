#pragma once

#include "resources/Strings.h"

#include <QStringList>

// What a translated string table must keep of the English one so that the
// editor works in that language: every %-format in order, the number of line
// pieces, the accelerator marks, distinct cell labels and, for a shipped
// language, every id.
struct STranslationCheck {
  QStringList errors; // the build refuses the file
  QStringList notes;  // worth a look, harmless
};

enum class ETranslationScope {
  Complete, // a shipped language: a missing id is an error
  Partial,  // a sketch or a fixture: missing ids show in English
};

STranslationCheck CheckTranslation(const CStringTable &english, const CStringTable &translation,
                                   ETranslationScope scope);
