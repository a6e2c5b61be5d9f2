// The tolvina application: one window, one stage, one main loop.
#include <SDL.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/display/Stage.h"
#include "platform/host/LaunchParameters.h"
#include "platform/net/PackagedFiles.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/Window.h"
#include "AllActivities.h"
#include "activity/CorvessaActivity.h"
#include "platform/core/Trace.h"
#include "platform/text/Fonts.h"
#include "shell/ActivityLauncher.h"
#include "shell/TolvinaAppMainPurchases.h"

namespace {

// One activity by itself (`--activity NAME --topic KEY --language ID [--isapp]`) in place of the
// shell: created by its class name without arguments, it takes topic and language from the launch
// parameters. The pronunciation exercise, started so, reads its words itself from the launch
// parameters and the all-topics vocabulary under the web server's root. A name without a class
// leaves the stage empty and says why.
bool startStandaloneActivity(platform::Stage& stage) {
  const auto name = platform::LaunchParameters::current().get("activity");
  if (!name) return false;
  try {
    const ActivityLauncher::Exercise& exercise = ActivityLauncher::installedExercise();
    if (*name == ActivityLauncher::REPETITION_GAME && exercise.create) stage.addChild(exercise.create());
    else stage.addChild(ActivityRegistry::instance().createWithoutArguments(*name));
  } catch (const std::exception& e) {
    platform::Trace::line("ERROR: can't load the game: " + *name + " --> " + e.what());
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = platform::LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!options.error.empty()) {
    std::fprintf(stderr, "%s\n%s\n", options.error.c_str(), platform::LaunchOptions::USAGE);
    return 2;
  }
  platform::LaunchParameters::setCurrent(platform::LaunchParameters::parse(argc, argv));
  const bool standalone = platform::LaunchParameters::current().get("activity").has_value();
  if (!standalone) TolvinaAppMainPurchases::decodeFirstPageAhead();
  registerAllActivities();
  for (const auto& error : platform::Fonts::registerPackagedFonts(platform::PackagedFiles::folder()))
    std::fprintf(stderr, "tolvina: %s\n", error.c_str());
  int status = 0;
  try {
    platform::Stage stage;
    // On screens wider than the page frame the stage shows at the sides: the frame's own sky.
    stage.setColor(0xA8DEF8);
    platform::Window window(stage, options.width, options.height);
    // The shell is the root of the display tree, laid out for the screen the window fills.
    if (!startStandaloneActivity(stage))
      stage.addChild(std::make_shared<TolvinaAppMainPurchases>(stage.stageWidth(), stage.stageHeight()));
    platform::Runtime::instance().run();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tolvina: %s\n", e.what());
    status = 1;
  }
  SDL_Quit();
  return status;
}
