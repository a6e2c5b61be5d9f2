/*
 * Writes values through one LocalStore, then opens another of the same name to see what really
 * reached the disk. Each fixture test works in a temporary folder of its own, named to the store
 * by TOLVINA_DATA_DIR, and gathers the Trace lines so that reports can be counted. Flushes that
 * must fail run in a forked child, whose lost rights or limits end with it and whose exit code
 * carries the result. The environment and the trace sink belong to the whole process, so they are
 * set up again for each fixture test.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Trace.h"
#include "platform/store/LocalStore.h"

namespace fs = std::filesystem;
using platform::LocalStore;

namespace {

// Every file below `root` with its content.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    // Names and contents are both kept, so comparing two snapshots reveals a leftover file as well
    // as a changed one. Empty folders do not show.
    files[fs::relative(e.path(), root).string()] = s.str();
  }
  return files;
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class LocalStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the six X's, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "tolvina-store-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    // One level below the root, so that a file written beside the data folder still lands inside
    // the tree the tests can inspect.
    data = root / "data";
    fs::create_directories(data);
    setenv("TOLVINA_DATA_DIR", data.c_str(), 1);
    platform::Trace::setSink([this](const std::string& line) { trace.push_back(line); });
  }
  void TearDown() override {
    // The sink holds a pointer to this fixture, so it must go before the fixture does.
    platform::Trace::setSink(nullptr);
    // A test that stopped early may have left the folder read-only, and its files could then not
    // be deleted. With the error code, a failed removal does not throw.
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    std::error_code ec;
    fs::remove_all(root, ec);
  }

  fs::path root, data;
  std::vector<std::string> trace;
};

TEST_F(LocalStoreTest, FlushedValuesComeBackInTheNextStore) {
  {
    LocalStore store("com.vandrelo.corvessa");
    EXPECT_FALSE(store.has("mute")) << "a store never written is empty";
    store.setBool("mute", true);
    // False, zero and the empty text are stored as well, since these are the values easily
    // mistaken for absent ones.
    store.setBool("off", false);
    store.setNumber("zero", 0);
    store.setNumber("tenth", 0.1);
    // The largest finite double, negated, and below it the smallest above zero. They are compared
    // exactly later, so the written form must lose no digits.
    store.setNumber("huge", -1.7976931348623157e308);
    store.setNumber("tiny", 5e-324);
    store.setText("empty", "");
    // Tabs and line breaks separate fields and entries in the file, and a backslash starts an
    // escape, so each of them has to be escaped in keys and values.
    store.setText("awkward", "tab\there\nnew line\\ back\r\n");
    store.setText("letters", "ÿ 中文 مرحبا");
    store.setText("tab\tin\nkey\\", "key with specials");
    store.setText("gone", "removed before the flush");
    store.remove("gone");
    ASSERT_TRUE(store.flush());
  }
  LocalStore again("com.vandrelo.corvessa");
  // The getters return an optional. An absent value does not equal false, 0 or "", so these
  // comparisons also prove that the value is there.
  EXPECT_EQ(again.getBool("mute"), true);
  EXPECT_EQ(again.getBool("off"), false);
  EXPECT_EQ(again.getNumber("zero"), 0.0);
  EXPECT_EQ(again.getNumber("tenth"), 0.1);
  EXPECT_EQ(again.getNumber("huge"), -1.7976931348623157e308);
  EXPECT_EQ(again.getNumber("tiny"), 5e-324);
  EXPECT_EQ(again.getText("empty"), "");
  EXPECT_EQ(again.getText("awkward"), "tab\there\nnew line\\ back\r\n");
  EXPECT_EQ(again.getText("letters"), "ÿ 中文 مرحبا");
  EXPECT_EQ(again.getText("tab\tin\nkey\\"), "key with specials");
  EXPECT_FALSE(again.has("gone"));
  // A value of another type reads as absent.
  EXPECT_EQ(again.getNumber("mute"), std::nullopt);
  EXPECT_EQ(again.getBool("letters"), std::nullopt);
  EXPECT_EQ(again.getText("zero"), std::nullopt);
  // Other stores do not see these values.
  EXPECT_FALSE(LocalStore("another").has("mute"));
  // The store named "another" was only read, so it must not have made a file either.
  EXPECT_EQ(snapshot(data).size(), 1u) << "a temporary file was left behind";
  EXPECT_TRUE(trace.empty());
}

TEST_F(LocalStoreTest, ACorruptOrUnreadableFileReadsAsEmpty) {
  LocalStore good("s");
  good.setBool("mute", true);
  good.setText("word", "bonjour");
  ASSERT_TRUE(good.flush());
  // A file really written by flush(), so the shortened cases below stay in step with the format.
  const std::string valid = slurp(good.path());

  struct Case {
    std::string name;
    std::string content;
  };
  // The format seen here is a header line, then a type letter, key and value parted by tabs, then
  // the line "end". Some of these files contain sound entries, yet nothing may be taken from them:
  // a file counts as a whole or not at all.
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"not a store", "\x89PNG\r\n\x1a\n garbage"},
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"closing line missing", valid.substr(0, valid.rfind("end"))},
      {"no final line break", valid.substr(0, valid.size() - 1)},
      {"after the closing line", valid + "b\tx\ttrue\n"},
      {"unknown header", "tolvina-store 9\nend\n"},
      {"unknown type", "tolvina-store 1\nx\tk\tv\nend\n"},
      {"not a number", "tolvina-store 1\nn\tk\t12abc\nend\n"},
      {"not a boolean", "tolvina-store 1\nb\tk\tyes\nend\n"},
      {"bad escape", "tolvina-store 1\nt\tk\tbad\\q\nend\n"},
      {"no value", "tolvina-store 1\nt\tk\nend\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // The stream is a temporary, closed at the end of this statement, so the content is on file
    // before the store opens it.
    std::ofstream(good.path(), std::ios::binary | std::ios::trunc) << c.content;
    LocalStore store("s");
    EXPECT_FALSE(store.has("mute"));
    EXPECT_FALSE(store.has("word"));
    // One report for each bad file, whereas a file that does not exist is no fault and is not
    // reported.
    EXPECT_EQ(trace.size(), 1u);
  }

  // A folder where the file should be cannot be read either, and is reported as one.
  fs::remove(good.path());
  fs::create_directory(good.path());
  trace.clear();
  EXPECT_FALSE(LocalStore("s").has("mute"));
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find("is a folder"), std::string::npos) << trace[0];
  EXPECT_EQ(trace[0].find("corrupt"), std::string::npos) << trace[0];
}

TEST_F(LocalStoreTest, OpeningRemovesTemporaryFilesLeftByProcessesGone) {
  LocalStore store("s");
  store.setBool("mute", true);
  ASSERT_TRUE(store.flush());
  // A process that has ended and been waited for: its id names no process now.
  pid_t gone = fork();
  ASSERT_GE(gone, 0);
  // _exit skips the clean-up of the copied process, so the child does not write out test output a
  // second time.
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string file = fs::path(store.path()).filename().string();
  const std::string stale = file + ".tmp" + std::to_string(gone);
  // The parent's id stands in for a running process other than this one.
  const std::vector<std::string> kept = {
      file + ".tmp" + std::to_string(getppid()),  // a flush of a running process may be under way
      "other.store.tmp" + std::to_string(gone),    // another store's
      file + ".tmpx1",                             // no flush's
  };
  for (const auto& name : kept) std::ofstream(data / name) << "tolvina-store 1\n";
  // Cut off in the middle of "false". Reading true below proves that the leftover was not taken
  // for the store's file.
  std::ofstream(data / stale) << "tolvina-store 1\nb\tmute\tfa";
  trace.clear();

  LocalStore again("s");
  EXPECT_EQ(again.getBool("mute"), true);
  EXPECT_FALSE(fs::exists(data / stale));
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(data / name)) << name;
  // Just the removed file is reported; the kept ones are passed over silently.
  ASSERT_EQ(trace.size(), 1u);
  EXPECT_NE(trace[0].find(stale), std::string::npos) << trace[0];
}

TEST_F(LocalStoreTest, AFailedFlushReportsFailureAndKeepsTheOldFile) {
  LocalStore old("com.vandrelo.corvessa");
  old.setBool("mute", true);
  ASSERT_TRUE(old.flush());

  // Run in the child that flushes; false when the child cannot be set up.
  auto dropRootRights = [] { return geteuid() != 0 || (setgid(65534) == 0 && setuid(65534) == 0); };
  auto limitFileSize = [] {
    // Writing past the limit fails with an error instead of the signal.
    std::signal(SIGXFSZ, SIG_IGN);
    // The header line with its line break is exactly 16 bytes, so the file can be begun but its
    // values no longer fit.
    rlimit limit{16, 16};
    return setrlimit(RLIMIT_FSIZE, &limit) == 0;
  };
  auto nothing = [] { return true; };
  struct Case {
    std::string name;
    std::function<void()> prepare;
    std::function<bool()> inChild;
  };
  // Root is not held back by permission bits, so the read-only case first gives up root in the
  // child. The group goes before the user, because after setuid the process may no longer change
  // its group.
  const std::vector<Case> cases = {
      {"read-only folder",
       [&] {
         fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       dropRootRights},
      {"the folder setting names a file",
       [&] { setenv("TOLVINA_DATA_DIR", (data / "com.vandrelo.corvessa.store").c_str(), 1); }, nothing},
      {"the disk fills up midway", [] {}, limitFileSize},
  };
  // mkdtemp opens the folder to its owner alone. The child that becomes another user must still be
  // able to pass through it to the data folder, though not write in it.
  fs::permissions(root, fs::perms::all & ~fs::perms::group_write & ~fs::perms::others_write);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    // Taken after prepare() and over the whole root, so that a file written beside the data folder
    // would show too.
    const auto before = snapshot(root);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Every path through this block ends in _exit, so the child never returns into the test
    // framework or removes the folders its parent still uses.
    if (child == 0) {
      if (!c.inChild()) _exit(3);
      LocalStore store("com.vandrelo.corvessa");
      store.setBool("mute", false);
      store.setText("more", std::string(1000, 'x'));
      _exit(store.flush() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit code to read and fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "flush reported success (1) or the child could not be set up (3)";
    EXPECT_EQ(snapshot(root), before) << "the old file changed or a temporary file was left";
    // Undoes what any prepare() changed, so that the parent can read the old value and the next
    // case starts from the same state.
    setenv("TOLVINA_DATA_DIR", data.c_str(), 1);
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::add);
    EXPECT_EQ(LocalStore("com.vandrelo.corvessa").getBool("mute"), true);
  }
}

TEST_F(LocalStoreTest, EveryNameStaysInsideTheDataFolder) {
  // "a/b" and "a%2Fb" are a pair: an encoding that wrote the slash as %2F but left the percent
  // sign alone would put both in one file. The set of paths would then be smaller than the list of
  // names.
  const std::vector<std::string> names = {
      "com.vandrelo.corvessa", "../escape", "../../escape", "a/b", "a%2Fb", "..", ".", "/abs/path", "", "ünï code",
      "back\\slash"};
  std::set<std::string> paths;
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    LocalStore store(name);
    store.setText("name", name);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(fs::path(store.path()).parent_path(), data);
    EXPECT_TRUE(fs::is_regular_file(store.path()));
    paths.insert(store.path());
    EXPECT_EQ(LocalStore(name).getText("name"), name);
  }
  EXPECT_EQ(paths.size(), names.size()) << "two names share a file";
  // Nothing was written beside the data folder.
  for (const auto& [file, content] : snapshot(root)) EXPECT_EQ(fs::path(file).parent_path(), "data") << file;
}

TEST(LocalStoreFolderTest, TheDataFolderIsTheSettingElseTheUsersFolderForTheApplication) {
  std::string pattern = (fs::temp_directory_path() / "tolvina-home-XXXXXX").string();
  const fs::path home = ::mkdtemp(pattern.data());
  setenv("TOLVINA_DATA_DIR", "/some/where", 1);
  EXPECT_EQ(LocalStore::dataFolder(), "/some/where");
  // The setting comes first when present, so it has to be gone before the user's folder can be
  // seen.
  unsetenv("TOLVINA_DATA_DIR");
  setenv("XDG_DATA_HOME", home.c_str(), 1);
  EXPECT_EQ(LocalStore::dataFolder(), (home / "vandrelo" / "tolvina").string());
  fs::remove_all(home);
}

}  // namespace
