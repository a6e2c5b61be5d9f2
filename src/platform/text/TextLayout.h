#pragma once

#include <optional>
#include <vector>

#include "platform/text/StyledText.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace platform {

// A styled text laid out by pango in a box of a given width: shaping, bidirectional order, line
// breaking and the per-line alignment of its formats. Coordinates are pixels from the top left of
// the box, which is the field's text area (inside its gutter). Alignment is by the box edges, not by
// the direction of the text: a left-aligned Arabic line starts at the left edge.
class TextLayout {
 public:
  struct Box {
    double x, y, width, height;
  };
  struct Line {
    int begin, end;         // characters, the line break included
    double x, width;        // the line's logical extent
    double top, height, baseline;
  };

  TextLayout();
  ~TextLayout();
  TextLayout(const TextLayout&) = delete;
  TextLayout& operator=(const TextLayout&) = delete;

  // Lays the text out; with wordWrap, lines break to fit `width`. An empty text measures one line
  // in `emptyFormat`.
  void layout(const StyledText& text, double width, bool wordWrap, bool embedFonts,
              const TextFormat& emptyFormat = TextFormat::defaults());
  // Aligns the lines of an unwrapped layout in a box of another width.
  void align(double width);

  double textWidth() const { return _textWidth; }
  double textHeight() const { return _textHeight; }
  const std::vector<Line>& lines() const { return _lines; }
  // Whether wrapping had to cut a word too wide for the box, where the text offers no break.
  bool breaksAWord() const { return _breaksAWord; }
  int lineOfChar(int index) const;
  // Characters no available font could draw (shown as boxes).
  int missingGlyphs() const;

  // The box of one character, or none for an index outside the text.
  std::optional<Box> charBounds(int index) const;
  // The character under a point, or -1.
  int charIndexAt(double x, double y) const;
  // The caret position nearest to a point (0 to the length).
  int caretIndexAt(double x, double y) const;
  // Where a caret before character `index` stands (index may equal the length).
  Box caretBox(int index) const;
  // The boxes covering characters begin..end-1, one or more per line.
  std::vector<Box> rangeBoxes(int begin, int end) const;

  // Draws the lines that meet the band top..bottom; the box's top left is cairo's origin.
  void draw(cairo_t* cr, double top, double bottom) const;

 private:
  struct Placed {
    Line line;
    double layoutLeft;  // the line's left edge where pango put it
    double lineLeft;    // the left edge from the line's own origin
    double origin;      // where the line's origin goes in the box
  };
  int lineAtY(double y) const;
  double toBoxX(int line, double layoutX) const;

  PangoLayout* _layout = nullptr;
  StyledText _text;
  std::vector<Line> _lines;
  std::vector<Placed> _placed;
  bool _wordWrap = false;
  bool _breaksAWord = false;
  double _textWidth = 0;
  double _textHeight = 0;
};

}  // namespace platform
