/*
 * Runs the whole application on a headless stage so that tests can press its buttons and see what
 * it shows. ShellApp sets the log field before it makes the app, so lines logged during
 * construction are kept too, then puts the app on the stage unless told to wait. Tests find
 * objects by path or by name, press them at their centre and count log lines. A press does not
 * advance the stage's time, so call settle() before checking anything that waits for a load, fade
 * or slide.
 */
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "shell/LoggerGlobal.h"
#include "shell/TolvinaAppMainPurchases.h"
#include "support/HeadlessStage.h"

namespace shelltest {

// Searches depth first, in child order: a child is compared before its own descendants, and top
// itself is not compared. The result is null when nothing matches, and it is a plain pointer that
// owns nothing.
inline platform::DisplayObject* findNamed(const platform::DisplayObject& top, const std::string& name) {
  const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&top);
  if (!container) return nullptr;
  for (const auto& child : container->children()) {
    if (child->name() == name) return child.get();
    if (auto* found = findNamed(*child, name)) return found;
  }
  return nullptr;
}

// The application on a headless screen of the given size, with the packaged art, on the stage and
// its first page drawn. Its log lines are kept in a field of the test's own.
class ShellApp {
 public:
  static constexpr const char* PAGE_AREA = "app/appContainer/gameContainer";

  ShellApp(int width, int height, bool addAtOnce = true) : stage(width, height) {
    log = std::make_shared<platform::TextField>();
    LoggerGlobal::setLogTextfield(log);
    app = std::make_shared<TolvinaAppMainPurchases>(width, height);
    app->setName("app");
    if (addAtOnce) addToStage();
  }

  void addToStage() {
    stage.add(app);
    settle();
  }

  // Lets loads arrive and fades and slides end.
  void settle() { stage.advance(1500); }

  platform::DisplayObject& at(const std::string& path) { return *stage.find(path); }
  platform::DisplayObject& inPageArea(const std::string& name) {
    platform::DisplayObject* found = findNamed(at(PAGE_AREA), name);
    if (!found) throw std::runtime_error("nothing named " + name + " in the page area");
    return *found;
  }
  // The buttons of the page on show, in order.
  std::vector<platform::DisplayObject*> buttons() {
    auto& area = dynamic_cast<platform::DisplayObjectContainer&>(at(PAGE_AREA));
    std::vector<platform::DisplayObject*> out;
    // Unless the area holds exactly one page the list is empty, so check its size before indexing.
    if (area.numChildren() != 1) return out;
    for (const auto& child : dynamic_cast<platform::DisplayObjectContainer*>(area.getChildAt(0))->children())
      out.push_back(child.get());
    return out;
  }
  std::vector<std::string> buttonNames() {
    std::vector<std::string> out;
    for (auto* b : buttons()) out.push_back(b->name());
    return out;
  }

  void pressAt(platform::DisplayObject& object) {
    const platform::Point p = stage.centerOf(object);
    stage.press(p.x, p.y);
    stage.release(p.x, p.y);
  }
  void pressButton(const std::string& name) { pressAt(inPageArea(name)); }
  void pressFlag(const std::string& language) { pressAt(at("app/appContainer/flagsContainer/" + language)); }
  void pressBack() { pressAt(at("app/topLayer/backButton")); }
  void chooseTopic(const std::string& topic) {
    pressButton(topic);
    settle();
  }

  int linesContaining(const std::string& text) const {
    int n = 0;
    const std::string all = log->text();
    // Counts occurrences, not lines, and moves on by one character, so overlapping matches count
    // too: "aa" is found twice in "aaa".
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  }

  platform::HeadlessStage stage;
  std::shared_ptr<platform::TextField> log;
  std::shared_ptr<TolvinaAppMainPurchases> app;
};

}  // namespace shelltest
