// Fuzz target of the configuration text reader (the format of docs/cli.md):
// whatever bytes arrive, nothing may crash or read past its input; a text
// that is refused leaves the words untouched; a text that is accepted gives
// words whose export reads back as the same words and the same text.

#include "rules/ConfigText.h"

#include <cstdint>
#include <cstdlib>

namespace {

[[noreturn]] void Fail() { std::abort(); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
  ConfigWords words{};
  words.fill(0x5A5A);
  const ConfigWords untouched = words;
  SConfigTextError error;
  if (!ImportConfigText(text, words, &error)) {
    if (words != untouched || error.reason.isEmpty() || error.line < 0)
      Fail();
    return 0;
  }
  const QByteArray exported = ExportConfigText(words);
  ConfigWords again{};
  if (!ImportConfigText(exported, again, nullptr) || again != words ||
      ExportConfigText(again) != exported)
    Fail();
  return 0;
}
