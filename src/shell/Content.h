/*
 * Holds the page names as string constants; the deleted constructor keeps the class from being
 * instantiated.
 */
#pragma once

#include <string>

// The names of the shell's pages.
class Content {
 public:
  Content() = delete;

  static inline const std::string LANGUAGE_PAGE = "language_page";
  static inline const std::string TOPIC_PAGE = "topic_page";
  static inline const std::string ACTIVITY_PAGE = "activity_page";
  static inline const std::string DISPLAY_GAME = "display_game";
};
