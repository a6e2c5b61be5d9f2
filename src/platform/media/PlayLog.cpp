/*
 * Hands the source of a played sound to a single process-wide observer, held in a static that
 * starts empty.
 */
#include "platform/media/PlayLog.h"

#include <utility>

namespace platform {

namespace {

PlayLog::Observer& observer() {
  static PlayLog::Observer current;
  return current;
}

}  // namespace

void PlayLog::setObserver(Observer observer_) { observer() = std::move(observer_); }

void PlayLog::played(const std::string& source) {
  if (observer()) observer()(source);
}

}  // namespace platform
