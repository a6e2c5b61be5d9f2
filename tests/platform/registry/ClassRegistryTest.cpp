/*
 * Checks how a registry turns a class name into an object derived from Base, through create with
 * topic, language and app, or createWithoutArguments. Small structs that differ in the
 * constructors they offer write into made what they were built with, so the tests see which
 * constructor ran and what reached it. The first two tests work on a local registry, while the
 * last uses the shared instance, whose entries outlive the test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/registry/ClassRegistry.h"

namespace {

struct App {};

struct Base {
  virtual ~Base() = default;
  std::string made;
};

// Topic, language and app object may each be absent, as with the activities.
struct WithOptionalArguments : Base {
  // Defaults on the three parameters let both ways of creation reach this constructor: without
  // arguments made becomes culture/english, and a non-null app appends /app.
  explicit WithOptionalArguments(const std::string& topic = "culture", const std::string& language = "english",
                                 App* app = nullptr) {
    made = topic + "/" + language + (app ? "/app" : "");
  }
};

struct WithoutArguments : Base {
  WithoutArguments() { made = "none"; }
};

// Having no default constructor must not stop registerClass from compiling; the refusal comes at
// run time, when an object is asked for without arguments.
struct OnlyWithArguments : Base {
  OnlyWithArguments(const std::string& topic, const std::string& language, App*) { made = topic + language; }
};

struct Failing : Base {
  Failing() { throw std::runtime_error("font not found"); }
};

using Registry = platform::ClassRegistry<Base, const std::string&, const std::string&, App*>;

}  // namespace

TEST(ClassRegistry, CreatesKnownNamesAndRefusesUnknownOnes) {
  Registry registry;
  registry.registerClass<WithOptionalArguments>("Listening");
  registry.registerClass<WithoutArguments>("RepetitionMain");
  registry.registerClass<OnlyWithArguments>("Snap");
  App app;

  struct Case {
    std::string name;
    bool withArguments;
    std::string made;   // empty: the creation fails
    std::string error;
  };
  const std::vector<Case> cases = {
      {"Listening", true, "colours/french/app", ""},
      {"Listening", false, "culture/english", ""},
      {"RepetitionMain", false, "none", ""},
      {"Snap", true, "colourswelsh", ""},
      {"Wordattack", true, "", "Class Wordattack could not be found."},
      {"Wordattack", false, "", "Class Wordattack could not be found."},
      {"listening", true, "", "Class listening could not be found."},
      {"", true, "", "Class  could not be found."},
      {"RepetitionMain", true, "", "Class RepetitionMain cannot be created with these arguments."},
      {"Snap", false, "", "Class Snap cannot be created without arguments."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name + (c.withArguments ? " with arguments" : " without"));
    const std::string language = c.name == "Snap" ? "welsh" : "french";
    // Creation is deferred so that the same call can run inside the try block or in the success
    // branch.
    auto make = [&] {
      return c.withArguments ? registry.create(c.name, "colours", language, &app)
                             : registry.createWithoutArguments(c.name);
    };
    if (c.made.empty()) {
      try {
        make();
        // This failure does not end the test, so the remaining rows still run.
        ADD_FAILURE() << "created";
      } catch (const std::exception& e) {
        EXPECT_EQ(e.what(), c.error);
      }
    } else {
      EXPECT_EQ(make()->made, c.made);
    }
    // Being known is separate from being constructible: RepetitionMain with arguments fails above,
    // yet its name is still registered. Names are case-sensitive, so listening is unknown.
    EXPECT_EQ(registry.hasClass(c.name), c.name == "Listening" || c.name == "RepetitionMain" || c.name == "Snap");
  }
  // A second registration under a name keeps one entry.
  registry.registerClass<OnlyWithArguments>("Listening");
  EXPECT_EQ(registry.names(), (std::vector<std::string>{"Listening", "RepetitionMain", "Snap"}));
}

TEST(ClassRegistry, ClassNotFoundNamesTheClassAndConstructorErrorsPassThrough) {
  Registry registry;
  registry.registerClass<Failing>("EndOfUnitTest");
  try {
    registry.create("Blur", "pets", "german", nullptr);
    FAIL();
  } catch (const platform::ClassNotFound& e) {
    EXPECT_EQ(e.className(), "Blur");
  }
  EXPECT_THROW(
      {
        try {
          registry.createWithoutArguments("EndOfUnitTest");
        } catch (const std::runtime_error& e) {
          // The message is checked here and the exception rethrown, because EXPECT_THROW looks at
          // the type alone.
          EXPECT_STREQ(e.what(), "font not found");
          throw;
        }
      },
      std::runtime_error);
}

TEST(ClassRegistry, FactoriesAndReplacementUnderTheSameName) {
  auto& registry = Registry::instance();
  EXPECT_EQ(&registry, &Registry::instance());
  int calls = 0;
  // The lambda holds a reference to the local calls, while the shared registry lives on; the
  // replacement further down keeps it from being called after the test ends.
  registry.registerFactory("Noughts", [&](const std::string& t, const std::string& l, App*) {
    ++calls;
    auto made = std::make_shared<WithoutArguments>();
    made->made = t + l;
    return made;
  });
  EXPECT_EQ(registry.create("Noughts", "a", "b", nullptr)->made, "ab");
  // A factory takes the three arguments, so there is nothing to call without them.
  EXPECT_THROW(registry.createWithoutArguments("Noughts"), platform::ClassNotConstructible);
  registry.registerClass<WithoutArguments>("Noughts");
  EXPECT_EQ(registry.createWithoutArguments("Noughts")->made, "none");
  // One call in total: neither the refused creation nor the one after the replacement ran the
  // factory.
  EXPECT_EQ(calls, 1);
}
