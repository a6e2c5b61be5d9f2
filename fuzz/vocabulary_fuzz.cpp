// libFuzzer target for the reader of the vocabulary file, which comes from the content server:
// any document ends in a list of words or the form error the assets loader reports, never a crash.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "FuzzInput.h"
#include "activity/CorvessaAssetsLoader.h"
#include "platform/xml/XmlDocument.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return fuzz::silenceTrace(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto document = platform::XmlDocument::parse(fuzz::asText(data, size));
  if (!document.ok()) return 0;
  // The plain path, and the Chinese one that falls back to the pinyin and hanzi children.
  for (const char* language : {"french", "chinese"}) {
    try {
      for (const VocabEntry& entry : CorvessaAssetsLoader::readVocabulary(document, "pets", language))
        (void)(entry.key.size() + entry.value.size() + entry.translation.size());
    } catch (const std::runtime_error&) {
    }
  }
  return 0;
}
