/*
 * Turns the words of one topic into MP3 files through a pool of jobs. Generation first clears the
 * topic's old folders and the work folder, then queues one job per word and spoken language, and
 * only then starts the pool. A job reads a text file, makes a WAV from it, encodes that to MP3,
 * and ends with a step that drops the intermediates and puts the copies in place. The path helpers
 * serve both clearing and writing, so the two agree on where recordings live. Failures are
 * gathered and thrown as one error.
 */
#include "content/Recordings.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include "content/ContentLanguages.h"
#include "content/JobPool.h"

namespace democontent {
namespace {

// Slower than espeak-ng's default of 175 words a minute: the listeners are learning the words.
constexpr const char* WORDS_PER_MINUTE = "135";
constexpr const char* BITRATE_KBPS = "64";
constexpr size_t MAX_LISTED_FAILURES = 10;

namespace fs = std::filesystem;

// The exercise's copy shares the file; a copy serves where the file system has no hard links.
void linkOrCopy(const fs::path& from, const fs::path& to) {
  // Only the folder of the main MP3 exists by now; the folders of the copies are made here.
  fs::create_directories(to.parent_path());
  // Creating a hard link fails when the target name exists. Removing it also keeps the fallback
  // copy from writing through an old link into a shared file.
  fs::remove(to);
  std::error_code error;
  fs::create_hard_link(from, to, error);
  if (error) fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// Has to outlive the pool run as one object, because the last printed quarter is kept between
// calls.
class ProgressLine {
 public:
  explicit ProgressLine(std::string topic) : _topic(std::move(topic)), _terminal(isatty(STDOUT_FILENO)) {}

  void operator()(size_t finished, size_t total) {
    if (total == 0) return;
    // Integer division gives the quarters passed: of 40 jobs, 9 finished gives 0 and 10 gives 1.
    // Redirected output thus gets lines at 10, 20, 30 and 40 only, while a terminal redraws its
    // line on each call.
    const size_t quarter = 4 * finished / total;
    if (!_terminal && quarter == _lastQuarter && finished != total) return;
    _lastQuarter = quarter;
    std::cout << (_terminal ? "\r" : "") << "content: speaking " << _topic << " " << finished << "/" << total
              << (_terminal && finished != total ? "" : "\n") << std::flush;
  }

 private:
  std::string _topic;
  bool _terminal;
  size_t _lastQuarter = 0;
};

}  // namespace

Recordings::Recordings(fs::path root, fs::path work, Programs programs, SpokenForms arabic)
    : _root(std::move(root)), _work(std::move(work)), _programs(std::move(programs)), _arabic(std::move(arabic)) {}

// Relative to the content root, so that the same path can be nested again below the exercise's
// folder.
fs::path Recordings::soundPath(const std::string& language, const std::string& topic, const std::string& key) {
  return fs::path("media") / "sounds" / language / topic / (key + ".mp3");
}

fs::path Recordings::exerciseSoundPath(const std::string& language, const std::string& topic,
                                       const std::string& key) {
  return fs::path("secure") / "students" / "tolvina" / soundPath(language, topic, key);
}

std::string Recordings::spokenText(const Word& word, std::string_view language) const {
  // Characters with several readings are misread on their own; the tone-marked pinyin is not.
  if (language == CHINESE_HANZI) language = CHINESE_PINYIN;
  // The word must have a form for this language, since the lookup result is used unchecked;
  // WordTable::parse refuses words that lack one.
  const std::string& written = word.forms.find(language)->second.text;
  // Written without vowel marks, many Arabic words are voiced as bare consonants.
  return language == ARABIC ? _arabic.spoken(written) : written;
}

void Recordings::generate(const Topic& topic, int jobs) const {
  for (const auto& language : CONTENT_LANGUAGES) {
    // The key "x" is a placeholder that parent_path() drops, leaving the topic's folder. Clearing
    // it whole also removes recordings of words no longer in the table.
    fs::remove_all(_root / soundPath(std::string(language.id), topic.key, "x").parent_path());
    fs::remove_all(_root / exerciseSoundPath(std::string(language.id), topic.key, "x").parent_path());
  }
  // Everything in the work folder is deleted, so it must not be a folder that holds anything else.
  fs::remove_all(_work);
  fs::create_directories(_work);

  std::vector<JobPool::Job> work;
  for (const auto& word : topic.words) {
    for (const auto& language : CONTENT_LANGUAGES) {
      if (language.id == CHINESE_PINYIN) continue;  // shares the recording of the characters
      const std::string id(language.id);
      // Language and key together make the name unique within a topic, so jobs running side by
      // side don't share intermediates.
      const fs::path text = _work / (id + "-" + word.key + ".txt");
      const fs::path wave = _work / (id + "-" + word.key + ".wav");
      const fs::path mp3 = _root / soundPath(id, topic.key, word.key);
      // The temporary stream closes at the end of this statement, so the text is on disk before
      // any job starts.
      std::ofstream(text, std::ios::binary) << spokenText(word, language.id) << "\n";
      fs::create_directories(mp3.parent_path());

      std::vector<fs::path> copies = {_root / exerciseSoundPath(id, topic.key, word.key)};
      if (language.id == CHINESE_HANZI) {
        copies.push_back(_root / soundPath(std::string(CHINESE_PINYIN), topic.key, word.key));
        copies.push_back(_root / exerciseSoundPath(std::string(CHINESE_PINYIN), topic.key, word.key));
      }
      // The lambda captures its paths by value because these loop variables are gone when the pool
      // runs it.
      work.push_back(JobPool::Job{
          id + "/" + topic.key + "/" + word.key,
          {{_programs.espeak, "-v", std::string(language.voice), "-s", WORDS_PER_MINUTE, "-f", text.string(), "-w",
            wave.string()},
           {_programs.lame, "--quiet", "-m", "m", "-b", BITRATE_KBPS, wave.string(), mp3.string()}},
          [text, wave, mp3, copies] {
            fs::remove(text);
            fs::remove(wave);
            // file_size throws when the MP3 is missing, and an empty one is refused here, so
            // neither gets linked to the other paths.
            if (fs::file_size(mp3) == 0) throw std::runtime_error("empty recording");
            for (const auto& copy : copies) linkOrCopy(mp3, copy);
          }});
    }
  }

  ProgressLine progress(topic.key);
  const auto failures = JobPool(jobs).run(std::move(work), std::ref(progress));
  if (!failures.empty()) {
    std::string message = "topic \"" + topic.key + "\": " + std::to_string(failures.size()) + " recordings failed";
    // With 12 failures the message gives the count 12 but lists the first ten. The throw comes
    // before the final clean-up, so the work folder stays until the next run clears it.
    for (size_t i = 0; i < failures.size() && i < MAX_LISTED_FAILURES; ++i) message += "\n  " + failures[i];
    throw std::runtime_error(message);
  }
  fs::remove_all(_work);
}

}  // namespace democontent
