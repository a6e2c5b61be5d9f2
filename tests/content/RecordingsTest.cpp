/*
 * Checks which voice and which text Recordings hands to the speech engine, by running it with two
 * small shell scripts as its programs. A test builds a Topic with wordWith(), generate() writes
 * the scripts and produces the recordings, and spoken() reads one back as "voice:text". All of it
 * happens in a per-process temporary folder, which SetUp() has to create before the scripts can be
 * written there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "content/Recordings.h"

namespace {

namespace fs = std::filesystem;
using democontent::Recordings;
using democontent::Topic;
using democontent::Word;
using democontent::WordForm;

std::string contentsOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stand-ins for the speech engine and the encoder: the "recording" is the voice and the text
// the engine was given, so a test reads back what was spoken.
class FakePrograms {
 public:
  explicit FakePrograms(const fs::path& dir) : _dir(dir) {
    // The loop keeps the values after -v, -f and -w and drops other arguments, so "-v fr -f t.txt
    // -w o.wav" with "la musique" in t.txt leaves "fr:la musique" in o.wav.
    write("espeak", R"(while [ $# -gt 0 ]; do case "$1" in -v) v=$2; shift;; -f) f=$2; shift;; -w) w=$2; shift;; esac; shift; done
{ printf '%s:' "$v"; cat "$f"; } > "$w")");
    // Input and output are the last two arguments, whatever options come first: with four
    // arguments they are $3 and $4. The appended zero bytes make the file larger without changing
    // its first line, the part that spoken() compares.
    write("lame", R"(eval "in=\${$(($# - 1))}"; eval "out=\${$#}"; head -c 2000 /dev/zero >> "$in"; cp "$in" "$out")");
  }
  Recordings::Programs programs() const { return {(_dir / "espeak").string(), (_dir / "lame").string()}; }

 private:
  void write(const std::string& name, const std::string& body) const {
    // The unnamed stream closes at the end of the statement, so the script is complete before it
    // is made executable.
    std::ofstream(_dir / name) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(_dir / name, fs::perms::owner_all);
  }
  fs::path _dir;
};

Word wordWith(const std::string& key, const std::map<std::string, std::string>& texts) {
  Word word{key, 2, {}};
  // A language without an entry in texts gets the key as its text, which is why "music" is
  // expected in English.
  for (const auto& language : {"english", "french", "german", "italian", "spanish", "russian", "maori", "arabic",
                               "welsh", "gaelic", "polish", "portuguese", "chinese_hanzi", "chinese_pinyin"})
    word.forms.emplace(language, WordForm{texts.contains(language) ? texts.at(language) : key, "", "emoji:🎵"});
  return word;
}

class RecordingsTest : public testing::Test {
 protected:
  void SetUp() override {
    _dir = fs::path(testing::TempDir()) / ("content_recordings_" + std::to_string(getpid()));
    fs::remove_all(_dir);
    fs::create_directories(_dir);
  }
  void TearDown() override { fs::remove_all(_dir); }

  // What was spoken into the recording of `key` in `language`, at the given one of its two paths.
  std::string spoken(const std::string& language, const std::string& key, bool exercise = false) const {
    const auto path = exercise ? Recordings::exerciseSoundPath(language, "subjects", key)
                               : Recordings::soundPath(language, "subjects", key);
    // Cut at the first line break, because the encoder script's zero bytes come after it.
    const std::string text = contentsOf(_dir / "out" / path);
    return text.substr(0, text.find('\n'));
  }

  void generate(const Topic& topic, democontent::SpokenForms arabic = {}) const {
    Recordings(_dir / "out", _dir / "work", FakePrograms(_dir).programs(), std::move(arabic)).generate(topic, 2);
  }

  fs::path _dir;
};

TEST_F(RecordingsTest, BothChineseFormsShareOneRecordingSpokenFromThePinyin) {
  generate(Topic{"subjects", {wordWith("music", {{"chinese_hanzi", "音乐"}, {"chinese_pinyin", "yīnyuè"}}),
                              wordWith("geography", {{"chinese_hanzi", "地理"}, {"chinese_pinyin", "dìlǐ"}})}});
  for (const auto& [key, pinyin] : {std::pair{"music", "yīnyuè"}, {"geography", "dìlǐ"}})
    for (const bool exercise : {false, true}) {
      EXPECT_EQ(spoken("chinese_hanzi", key, exercise), std::string("cmn-latn-pinyin:") + pinyin) << key;
      EXPECT_EQ(spoken("chinese_pinyin", key, exercise), std::string("cmn-latn-pinyin:") + pinyin) << key;
    }
  // Two forms times two paths make four names for one file; separate copies would have a count of
  // 1.
  EXPECT_EQ(fs::hard_link_count(_dir / "out" / Recordings::soundPath("chinese_pinyin", "subjects", "music")), 4u);
}

TEST_F(RecordingsTest, OtherLanguagesSpeakTheirWrittenWordWithTheirOwnVoice) {
  generate(Topic{"subjects", {wordWith("music", {{"french", "la musique"}, {"welsh", "cerddoriaeth"}})}});
  EXPECT_EQ(spoken("french", "music"), "fr:la musique");
  EXPECT_EQ(spoken("welsh", "music", true), "cy:cerddoriaeth");
  EXPECT_EQ(spoken("english", "music"), "en:music");
}

TEST_F(RecordingsTest, ArabicWordsAreSpokenFromTheirSpokenFormsWhereTheyHaveOne) {
  // Only خمسة has a row here, so "dog" shows the fallback to the written word.
  const auto arabic = democontent::SpokenForms::parse("arabic.tsv", "word\tspoken\nخمسة\tخَمْسَة\n");
  generate(Topic{"subjects", {wordWith("five", {{"arabic", "خمسة"}}), wordWith("dog", {{"arabic", "كلب"}})}}, arabic);
  EXPECT_EQ(spoken("arabic", "five"), "ar:خَمْسَة");
  EXPECT_EQ(spoken("arabic", "five", true), "ar:خَمْسَة");
  EXPECT_EQ(spoken("arabic", "dog"), "ar:كلب");
}

}  // namespace
