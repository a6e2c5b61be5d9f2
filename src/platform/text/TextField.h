#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/InteractiveObject.h"
#include "platform/text/TextFieldAutoSize.h"
#include "platform/text/TextFieldType.h"
#include "platform/text/TextFormat.h"

namespace platform {

class MouseEvent;

// A box of styled text: laid out by pango, drawn with its optional background and border, and, as
// an INPUT field, edited by typing while it has the stage focus. The text sits inside a 2-pixel
// gutter on each side, so an auto-sized field is textWidth + 4 by textHeight + 4. Character
// indices count code points; line breaks read back as "\n".
class TextField : public InteractiveObject {
 public:
  TextField();
  ~TextField() override;

  std::string text() const;
  // The whole text in the default format.
  void setText(const std::string& value);
  std::string htmlText() const;
  void setHtmlText(const std::string& html);
  // Adds to the end in the default format; the formats already applied stay.
  void appendText(const std::string& value);
  // Replaces characters begin..end-1.
  void replaceText(int beginIndex, int endIndex, const std::string& value);
  int length() const;

  // The format of text set or typed from now on. Setting it changes only the properties the given
  // format sets.
  const TextFormat& defaultTextFormat() const { return _defaultFormat; }
  void setDefaultTextFormat(const TextFormat& format);
  // Applies the properties the format sets to characters begin..end-1; -1 means the start or the
  // end of the text.
  void setTextFormat(const TextFormat& format, int beginIndex = -1, int endIndex = -1);
  // The properties characters begin..end-1 share (unset where they differ).
  TextFormat getTextFormat(int beginIndex = -1, int endIndex = -1) const;

  // On: format fonts name packaged fonts (registered with Fonts); off: device fonts.
  bool embedFonts() const { return _embedFonts; }
  void setEmbedFonts(bool value);

  // Setting the width or height resizes the box rather than scaling the field (these hide
  // DisplayObject's setters); width() and height() are DisplayObject's, the box as its parent sees it.
  void setWidth(double value);
  void setHeight(double value);

  bool wordWrap() const { return _wordWrap; }
  void setWordWrap(bool value);
  // On: Enter types a line break.
  bool multiline() const { return _multiline; }
  void setMultiline(bool value) { _multiline = value; }
  TextFieldAutoSize autoSize() const { return _autoSize; }
  void setAutoSize(TextFieldAutoSize value);
  TextFieldType type() const { return _type; }
  void setType(TextFieldType value);

  bool border() const { return _border; }
  void setBorder(bool value);
  std::uint32_t borderColor() const { return _borderColor; }
  void setBorderColor(std::uint32_t rgb);
  bool background() const { return _background; }
  void setBackground(bool value);
  std::uint32_t backgroundColor() const { return _backgroundColor; }
  void setBackgroundColor(std::uint32_t rgb);
  bool selectable() const { return _selectable; }
  void setSelectable(bool value);

  // Typing stops at this many characters; 0 is no limit. Code is not limited.
  int maxChars() const { return _maxChars; }
  void setMaxChars(int value) { _maxChars = value < 0 ? 0 : value; }
  // The characters typing may enter: "A-Z" ranges, "^" to exclude what follows, "\" to escape.
  // None allows every character; an empty text allows none.
  const std::optional<std::string>& restrict() const { return _restrict; }
  void setRestrict(std::optional<std::string> value) { _restrict = std::move(value); }

  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  // Whether word wrap had to cut a word too wide for the field.
  bool breaksAWord() const;
  // The top visible line, from 1; bottomScrollV is the last one shown whole (at least scrollV).
  int scrollV() const { return _scrollV; }
  void setScrollV(int line);
  int maxScrollV() const;
  int bottomScrollV() const;

  // The box of a character in field coordinates, or none outside the text.
  std::optional<Rectangle> getCharBoundaries(int charIndex) const;
  // The character at a point in field coordinates, or -1.
  int getCharIndexAtPoint(double x, double y) const;
  int getLineIndexOfChar(int charIndex) const;

  int caretIndex() const { return _selectionEnd; }
  int selectionBeginIndex() const { return std::min(_selectionBegin, _selectionEnd); }
  int selectionEndIndex() const { return std::max(_selectionBegin, _selectionEnd); }
  // Selects characters begin..end-1 and puts the caret at `end`.
  void setSelection(int beginIndex, int endIndex);

  MouseCursor cursor() const override;
  std::string describe() const override;

  std::optional<double> getNumber(std::string_view name) const override;
  bool setNumber(std::string_view name, double value) override;

 protected:
  Rectangle contentBounds() const override;
  void drawContent(cairo_t* cr) const override;
  bool takesFocusOnPress() const override;
  void focusIn() override;
  void focusOut() override;
  void keyDownDefault(const KeyboardEvent& event) override;

 private:
  struct State;

  void onMouseDown(MouseEvent& event);
  // Lays the text out again after a change and fits an auto-sized box to it.
  void textChanged();
  void appearanceChanged();
  void clampScroll();
  void scrollToCaret();
  void typeText(const std::string& value);
  bool eraseTyped(int begin, int end);
  bool allowed(char32_t c) const;
  const State& laidOut() const;
  void paint(cairo_t* cr) const;

  std::unique_ptr<State> _state;
  TextFormat _defaultFormat = TextFormat::defaults();
  bool _embedFonts = false;
  double _width = 100, _height = 100;
  bool _wordWrap = false, _multiline = false;
  TextFieldAutoSize _autoSize = TextFieldAutoSize::NONE;
  TextFieldType _type = TextFieldType::DYNAMIC;
  bool _border = false, _background = false, _selectable = true;
  std::uint32_t _borderColor = 0x000000, _backgroundColor = 0xFFFFFF;
  int _maxChars = 0;
  std::optional<std::string> _restrict;
  int _scrollV = 1;
  int _selectionBegin = 0, _selectionEnd = 0;
  bool _focused = false;
};

}  // namespace platform
