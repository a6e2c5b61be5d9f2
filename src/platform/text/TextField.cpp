/*
 * Lays out, edits, scrolls and draws a box of styled text. Changes to the text, its formats or the
 * box end in textChanged(), which lays out again, fits an auto-sized box, brings selection and
 * scroll back into range and calls appearanceChanged(); changes of looks alone go straight to the
 * latter, which drops the kept picture. Reads of the layout go through laidOut(), which catches up
 * with newly registered fonts. Typed keys enter at keyDownDefault() and change the text through
 * typeText() or eraseTyped(). drawContent() shows the kept picture, having paint() redraw it when
 * it no longer fits.
 */
#include "platform/text/TextField.h"

#include <glib.h>

#include <cmath>

#include "platform/display/KeyboardEvent.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/Fonts.h"
#include "platform/text/HtmlText.h"
#include "platform/text/StyledText.h"
#include "platform/text/TextLayout.h"

namespace platform {

namespace {

// The space between the box and its text on every side, in the field's own units: a box 100 wide
// lays its text out in 96. Layout positions start inside it, so each conversion between field and
// layout adds or subtracts it.
constexpr double GUTTER = 2;
// Above this many device pixels a field is drawn straight to the target rather than kept.
constexpr double MAX_CACHED_PIXELS = 4096.0 * 2048.0;
constexpr std::uint32_t SELECTION_COLOR = 0xB4D5FE;

constexpr std::uint32_t KEY_BACKSPACE = 8;
constexpr std::uint32_t KEY_ENTER = 13;
constexpr std::uint32_t KEY_LEFT = 37;
constexpr std::uint32_t KEY_RIGHT = 39;
constexpr std::uint32_t KEY_DELETE = 46;
constexpr std::uint32_t CHAR_DELETE = 127;

// Splits 0xRRGGBB into cairo's 0 to 1 range: 0xB4D5FE becomes 180/255, 213/255 and 254/255.
void setColor(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

std::string utf8Of(char32_t c) {
  char buffer[8];
  int n = g_unichar_to_utf8(static_cast<gunichar>(c), buffer);
  // GLib writes no terminating zero, so the length it returns must be used.
  return std::string(buffer, static_cast<size_t>(n));
}

std::u32string codePoints(const std::string& utf8) {
  std::u32string out;
  // Stepping with g_utf8_next_char is only defined on valid UTF-8, which normalize() ensures.
  std::string valid = StyledText::normalize(utf8);
  for (const char* p = valid.c_str(); *p; p = g_utf8_next_char(p)) out += static_cast<char32_t>(g_utf8_get_char(p));
  return out;
}

}  // namespace

// The laid-out text and the picture of the field kept for the next frames.
struct TextField::State {
  StyledText text;
  TextLayout layout;
  // The value of Fonts::generation() that the layout was measured with.
  unsigned fontGeneration = 0;

  cairo_surface_t* cache = nullptr;
  bool cacheDirty = true;
  // The scale and the fraction of a pixel the picture was drawn for; under any other it has to be
  // drawn again.
  double cacheScaleX = 0, cacheScaleY = 0, cacheFracX = 0, cacheFracY = 0;

  ~State() {
    if (cache) cairo_surface_destroy(cache);
  }
};

TextField::TextField() : _state(std::make_unique<State>()) {
  addEventListener(MouseEvent::MOUSE_DOWN, this, &TextField::onMouseDown);
  // Lays out the empty text at once. laidOut() alone might not, because fontGeneration starts at 0
  // and could already equal the current generation.
  textChanged();
}

// Defined here because destroying the unique_ptr needs the complete State.
TextField::~TextField() = default;

// ---- text ---------------------------------------------------------------------------------------

std::string TextField::text() const { return _state->text.utf8(); }

// Every character gets the default format, so formats set on the old text are lost.
void TextField::setText(const std::string& value) {
  _state->text.assign(value, _defaultFormat);
  textChanged();
}

std::string TextField::htmlText() const { return HtmlText::write(_state->text); }

void TextField::setHtmlText(const std::string& html) {
  _state->text = HtmlText::parse(html, _defaultFormat);
  textChanged();
}

void TextField::appendText(const std::string& value) { replaceText(length(), length(), value); }

// Only the inserted characters take the default format; those around them keep theirs.
void TextField::replaceText(int beginIndex, int endIndex, const std::string& value) {
  _state->text.replace(beginIndex, endIndex, value, _defaultFormat);
  textChanged();
}

int TextField::length() const { return _state->text.length(); }

// ---- formats ------------------------------------------------------------------------------------

void TextField::setDefaultTextFormat(const TextFormat& format) { format.applyTo(_defaultFormat); }

// With both indices negative the whole text is meant, and with only the end negative the single
// character at the begin: (3, -1) formats 3 up to but not including 4.
void TextField::setTextFormat(const TextFormat& format, int beginIndex, int endIndex) {
  StyledText& text = _state->text;
  int begin = beginIndex < 0 ? 0 : beginIndex;
  int end = endIndex < 0 ? (beginIndex < 0 ? text.length() : begin + 1) : endIndex;
  text.applyFormat(format, begin, end);

  // Alignment and leading belong to whole paragraphs.
  if (format.align || format.leading) {
    // Carries only the two paragraph properties, so that a colour or size in `format` does not
    // spread beyond the range asked for.
    TextFormat paragraph;
    paragraph.align = format.align;
    paragraph.leading = format.leading;
    int from = std::clamp(begin, 0, text.length());
    int to = std::clamp(end, from, text.length());
    while (from > 0 && text.charAt(from - 1) != U'\n') --from;
    while (to < text.length() && text.charAt(to) != U'\n') ++to;
    // The paragraph's closing line break is formatted too. In "ab\ncd\nef", formatting 4 to 5
    // widens to 3 to 6.
    text.applyFormat(paragraph, from, to + (to < text.length() ? 1 : 0));
  }
  textChanged();
}

// Reads negative indices the way setTextFormat() does.
TextFormat TextField::getTextFormat(int beginIndex, int endIndex) const {
  int begin = beginIndex < 0 ? 0 : beginIndex;
  int end = endIndex < 0 ? (beginIndex < 0 ? length() : begin + 1) : endIndex;
  return _state->text.formatOf(begin, end, _defaultFormat);
}

void TextField::setEmbedFonts(bool value) {
  if (_embedFonts == value) return;
  _embedFonts = value;
  textChanged();
}

// ---- box ----------------------------------------------------------------------------------------

void TextField::setWidth(double value) {
  // The value is the width as scaled, while _width is the box before scaling: 200 at a scale of 2
  // gives a box of 100. At a scale of 0 the value is taken as it is, to avoid dividing by zero.
  double scale = std::fabs(scaleX());
  double box = std::max(0.0, scale > 0 ? value / scale : value);
  if (box == _width) return;
  invalidate();  // while the box still covers the old area
  _width = box;
  textChanged();
}

void TextField::setHeight(double value) {
  double scale = std::fabs(scaleY());
  double box = std::max(0.0, scale > 0 ? value / scale : value);
  if (box == _height) return;
  invalidate();  // while the box still covers the old area
  // With auto-sizing on, textChanged() replaces this by the height of the text.
  _height = box;
  textChanged();
}

void TextField::setWordWrap(bool value) {
  if (_wordWrap == value) return;
  _wordWrap = value;
  textChanged();
}

void TextField::setAutoSize(TextFieldAutoSize value) {
  if (_autoSize == value) return;
  _autoSize = value;
  textChanged();
}

void TextField::setType(TextFieldType value) {
  _type = value;
  appearanceChanged();
}

void TextField::setBorder(bool value) {
  _border = value;
  appearanceChanged();
}

void TextField::setBorderColor(std::uint32_t rgb) {
  // Keeps the low 24 bits, dropping anything above the red byte.
  _borderColor = rgb & 0xFFFFFF;
  appearanceChanged();
}

void TextField::setBackground(bool value) {
  _background = value;
  appearanceChanged();
}

void TextField::setBackgroundColor(std::uint32_t rgb) {
  _backgroundColor = rgb & 0xFFFFFF;
  appearanceChanged();
}

void TextField::setSelectable(bool value) {
  _selectable = value;
  // Collapses the selection to the caret, so no selected range outlives the change.
  if (!value) setSelection(caretIndex(), caretIndex());
}

Rectangle TextField::contentBounds() const { return Rectangle(0, 0, _width, _height); }

// ---- layout -------------------------------------------------------------------------------------

const TextField::State& TextField::laidOut() const {
  // Fonts registered after the last layout change the measures; the box stays as it is until the
  // next change of the text.
  if (_state->fontGeneration != Fonts::generation()) {
    // Works in a const method because _state points to a State that is not const itself.
    _state->fontGeneration = Fonts::generation();
    _state->layout.layout(_state->text, std::max(0.0, _width - 2 * GUTTER), _wordWrap, _embedFonts, _defaultFormat);
    _state->cacheDirty = true;
  }
  return *_state;
}

// The order matters: auto-sizing reads the new measures, and the scroll limit depends on both the
// new layout and the new height.
void TextField::textChanged() {
  invalidate();  // before an auto-sized box leaves part of its old area
  State& s = *_state;
  s.fontGeneration = Fonts::generation();
  s.layout.layout(s.text, std::max(0.0, _width - 2 * GUTTER), _wordWrap, _embedFonts, _defaultFormat);

  if (_autoSize != TextFieldAutoSize::NONE) {
    // A wrapping field keeps its width, which decides where lines break; only its height follows
    // the text.
    if (!_wordWrap) {
      double width = s.layout.textWidth() + 2 * GUTTER;
      double shift = 0;
      // The shift holds the centre or the right edge in place. A box of 100 shrinking to 60 moves
      // by 20 when centred and by 40 when right-aligned; with other modes the left edge stays.
      if (_autoSize == TextFieldAutoSize::CENTER) shift = (_width - width) / 2;
      if (_autoSize == TextFieldAutoSize::RIGHT) shift = _width - width;
      _width = width;
      // The lines were aligned within the old width and have to be placed again in the new one.
      s.layout.align(width - 2 * GUTTER);
      // x is in the parent's units, so the shift is scaled first.
      if (shift != 0) setX(x() + shift * scaleX());
    }
    _height = s.layout.textHeight() + 2 * GUTTER;
  }

  // The text may have become shorter than the old selection.
  int end = length();
  _selectionBegin = std::clamp(_selectionBegin, 0, end);
  _selectionEnd = std::clamp(_selectionEnd, 0, end);
  clampScroll();
  appearanceChanged();
}

void TextField::appearanceChanged() {
  _state->cacheDirty = true;
  invalidate();
}

double TextField::textWidth() const { return laidOut().layout.textWidth(); }
double TextField::textHeight() const { return laidOut().layout.textHeight(); }
int TextField::numLines() const { return static_cast<int>(laidOut().layout.lines().size()); }
bool TextField::breaksAWord() const { return laidOut().layout.breaksAWord(); }

int TextField::getLineIndexOfChar(int charIndex) const {
  // The index after the last character counts as outside, although a caret may stand there.
  if (charIndex < 0 || charIndex >= length()) return -1;
  return laidOut().layout.lineOfChar(charIndex);
}

// ---- scrolling ----------------------------------------------------------------------------------

namespace {

// Lines are shown whole up to a rounding error of the layout's units.
constexpr double FIT_SLACK = 0.01;

double lineBottom(const TextLayout::Line& l) { return l.top + l.height; }

}  // namespace

int TextField::maxScrollV() const {
  const auto& lines = laidOut().layout.lines();
  double visible = _height - 2 * GUTTER;
  int n = static_cast<int>(lines.size());
  for (int s = 1; s <= n; ++s)
    if (lineBottom(lines.back()) - lines[static_cast<size_t>(s - 1)].top <= visible + FIT_SLACK) return s;
  return std::max(1, n);
}

// The last line shown whole, counted from 1. The first shown line counts even when it is taller
// than the box, so the result is never below _scrollV.
int TextField::bottomScrollV() const {
  const auto& lines = laidOut().layout.lines();
  double visible = _height - 2 * GUTTER;
  double top = lines[static_cast<size_t>(_scrollV - 1)].top;
  int bottom = _scrollV;
  for (size_t i = static_cast<size_t>(_scrollV); i < lines.size(); ++i) {
    if (lineBottom(lines[i]) - top > visible + FIT_SLACK) break;
    bottom = static_cast<int>(i) + 1;
  }
  return bottom;
}

void TextField::setScrollV(int line) {
  int clamped = std::clamp(line, 1, maxScrollV());
  // No redraw when the clamped line is the current one.
  if (clamped == _scrollV) return;
  _scrollV = clamped;
  appearanceChanged();
}

void TextField::clampScroll() { _scrollV = std::clamp(_scrollV, 1, maxScrollV()); }

void TextField::scrollToCaret() {
  // A caret at the end of the text has no character of its own, so the last character stands in
  // for it. Layout lines count from 0 and scroll lines from 1.
  int line = laidOut().layout.lineOfChar(std::min(caretIndex(), std::max(0, length() - 1))) + 1;
  // After a final line break the caret is on an empty last line, which the lookup by character
  // would miss.
  if (caretIndex() == length() && length() > 0 && _state->text.charAt(length() - 1) == U'\n') line = numLines();
  // Scrolling up can jump to the caret's line. Scrolling down goes line by line, because lines
  // differ in height, and stops at maxScrollV(), beyond which setScrollV() would change nothing
  // and the loop would not end.
  if (line < _scrollV) setScrollV(line);
  while (line > bottomScrollV() && _scrollV < maxScrollV()) setScrollV(_scrollV + 1);
}

// ---- positions ----------------------------------------------------------------------------------

namespace {

// The layout's y of the first shown line: subtracted to get from layout to field, added to get
// back.
double scrollTop(const TextLayout& layout, int scrollV) {
  return layout.lines()[static_cast<size_t>(scrollV - 1)].top;
}

}  // namespace

std::optional<Rectangle> TextField::getCharBoundaries(int charIndex) const {
  const TextLayout& layout = laidOut().layout;
  auto box = layout.charBounds(charIndex);
  if (!box) return std::nullopt;
  // A character at layout y 40, with the first shown line at 20, is at 40 + 2 - 20 = 22 in the
  // field. One scrolled off above the box gets a negative y.
  return Rectangle(box->x + GUTTER, box->y + GUTTER - scrollTop(layout, _scrollV), box->width, box->height);
}

int TextField::getCharIndexAtPoint(double x, double y) const {
  // The right and bottom edges are already outside the box.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return -1;
  const TextLayout& layout = laidOut().layout;
  return layout.charIndexAt(x - GUTTER, y - GUTTER + scrollTop(layout, _scrollV));
}

void TextField::setSelection(int beginIndex, int endIndex) {
  int end = length();
  // The two ends are clamped but not sorted, so the begin may be stored after the end.
  _selectionBegin = std::clamp(beginIndex, 0, end);
  _selectionEnd = std::clamp(endIndex, 0, end);
  appearanceChanged();
}

// ---- input --------------------------------------------------------------------------------------

MouseCursor TextField::cursor() const {
  return _type == TextFieldType::INPUT ? MouseCursor::IBEAM : MouseCursor::AUTO;
}

bool TextField::takesFocusOnPress() const { return _type == TextFieldType::INPUT && _selectable; }

void TextField::focusIn() {
  _focused = true;
  appearanceChanged();
}

void TextField::focusOut() {
  _focused = false;
  appearanceChanged();
}

void TextField::onMouseDown(MouseEvent& event) {
  if (_type != TextFieldType::INPUT || !_selectable) return;
  const TextLayout& layout = laidOut().layout;
  // The press is moved into layout coordinates, and the nearest caret place becomes an empty
  // selection.
  int index = layout.caretIndexAt(event.localX - GUTTER, event.localY - GUTTER + scrollTop(layout, _scrollV));
  setSelection(index, index);
}

// An unset rule allows everything, whereas an empty one allows nothing. With "A-Z^Q" the range
// first allows "Q", then the part after "^" excludes it again, while "R" stays allowed.
bool TextField::allowed(char32_t c) const {
  if (!_restrict) return true;
  std::u32string rule = codePoints(*_restrict);
  // A leading "^" starts from everything allowed; each later "^" switches between allowing and
  // excluding what follows. The last part that names the character decides.
  bool result = !rule.empty() && rule[0] == U'^';
  bool including = true;
  for (size_t i = 0; i < rule.size(); ++i) {
    char32_t first = rule[i];
    if (first == U'^') {
      including = !including;
      continue;
    }
    // After a backslash the next character is literal, so "^", "-" and the backslash itself can be
    // named.
    if (first == U'\\' && i + 1 < rule.size()) first = rule[++i];
    char32_t last = first;
    // A hyphen makes a range only with a character after it; in "a-" it stands for itself.
    if (i + 2 < rule.size() && rule[i + 1] == U'-') {
      last = rule[i + 2];
      if (last == U'\\' && i + 3 < rule.size()) last = rule[++i + 2];
      i += 2;
    }
    if (c >= first && c <= last) result = including;
  }
  return result;
}

// Replaces the selection, or inserts at the caret when nothing is selected. The limit test counts
// one new character, which is what both calls in keyDownDefault() pass.
void TextField::typeText(const std::string& value) {
  int begin = selectionBeginIndex();
  int end = selectionEndIndex();
  // Selected characters make room: with a limit of 5, a full field with 2 selected gives 5 - 2 + 1
  // = 4 and accepts the key.
  if (_maxChars > 0 && length() - (end - begin) + 1 > _maxChars) return;
  int before = length();
  _state->text.replace(begin, end, value, _defaultFormat);
  // The change in length plus what was removed is the number of characters inserted. Replacing 2
  // at index 3 of 10 by one gives 3 + (9 - 10) + 2 = 4.
  int caret = begin + (length() - before) + (end - begin);
  _selectionBegin = _selectionEnd = caret;
  textChanged();
  scrollToCaret();
  Event change(Event::CHANGE, true);
  dispatchEvent(change);  // last: a listener may release this field
}

bool TextField::eraseTyped(int begin, int end) {
  // Refuses Backspace at the start (-1 to 0) and Delete at the end, so that no change event
  // follows when nothing was erased.
  if (begin < 0 || end > length() || begin >= end) return false;
  _state->text.replace(begin, end, "", _defaultFormat);
  _selectionBegin = _selectionEnd = begin;
  textChanged();
  scrollToCaret();
  return true;
}

void TextField::keyDownDefault(const KeyboardEvent& event) {
  if (_type != TextFieldType::INPUT) return;
  bool hasSelection = selectionBeginIndex() != selectionEndIndex();
  auto moveCaret = [&](int to) {
    to = std::clamp(to, 0, length());
    setSelection(to, to);
    scrollToCaret();
  };

  // A key with a typed character is that character, whatever its key code says.
  bool command = event.charCode == 0 || event.charCode < 32 || event.charCode == CHAR_DELETE;
  bool erased = false;
  if (command && event.keyCode == KEY_BACKSPACE) {
    erased = hasSelection ? eraseTyped(selectionBeginIndex(), selectionEndIndex())
                          : eraseTyped(caretIndex() - 1, caretIndex());
  } else if (command && event.keyCode == KEY_DELETE) {
    erased = hasSelection ? eraseTyped(selectionBeginIndex(), selectionEndIndex())
                          : eraseTyped(caretIndex(), caretIndex() + 1);
  } else if (command && event.keyCode == KEY_LEFT) {
    // With a selection, an arrow key only collapses it to the side the arrow points to.
    moveCaret(hasSelection ? selectionBeginIndex() : caretIndex() - 1);
  } else if (command && event.keyCode == KEY_RIGHT) {
    moveCaret(hasSelection ? selectionEndIndex() : caretIndex() + 1);
  } else if (command && event.keyCode == KEY_ENTER) {
    // Enter does not pass through allowed(), so a rule need not name the line break.
    if (_multiline) typeText("\n");
  } else if (!command && !event.ctrlKey && allowed(event.charCode)) {
    typeText(utf8Of(event.charCode));
  }
  if (erased) {
    Event change(Event::CHANGE, true);
    dispatchEvent(change);  // last: a listener may release this field
  }
}

// ---- numbers and dump ---------------------------------------------------------------------------

std::optional<double> TextField::getNumber(std::string_view name) const {
  if (name == "scrollV") return _scrollV;
  return InteractiveObject::getNumber(name);
}

bool TextField::setNumber(std::string_view name, double value) {
  if (name == "width") {
    setWidth(value);
    return true;
  }
  if (name == "height") {
    setHeight(value);
    return true;
  }
  if (name == "scrollV") {
    setScrollV(static_cast<int>(std::lround(value)));
    return true;
  }
  return InteractiveObject::setNumber(name, value);
}

std::string TextField::describe() const {
  std::string shown;
  // Line breaks are spelled out to keep the description on one line.
  for (char c : text()) shown += c == '\n' ? std::string("\\n") : std::string(1, c);
  return "text=\"" + shown + "\"";
}

// ---- drawing ------------------------------------------------------------------------------------

void TextField::paint(cairo_t* cr) const {
  // Everything below is in the field's own units; `cr` already carries the scale. The parts are
  // painted from back to front, so the text lies over the selection.
  const State& s = laidOut();
  if (_background) {
    cairo_rectangle(cr, 0, 0, _width, _height);
    setColor(cr, _backgroundColor);
    cairo_fill(cr);
  }

  cairo_save(cr);
  // Cuts off text that is larger than the box. The clip is lifted again before the border.
  cairo_rectangle(cr, 0, 0, _width, _height);
  cairo_clip(cr);
  double top = scrollTop(s.layout, _scrollV);
  // From here on, layout coordinates can be used directly, with the first shown line at the top
  // gutter.
  cairo_translate(cr, GUTTER, GUTTER - top);
  if (_focused && _selectable && selectionBeginIndex() != selectionEndIndex()) {
    setColor(cr, SELECTION_COLOR);
    for (const auto& box : s.layout.rangeBoxes(selectionBeginIndex(), selectionEndIndex()))
      cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_fill(cr);
  }
  s.layout.draw(cr, top, top + _height);
  if (_focused && _type == TextFieldType::INPUT && selectionBeginIndex() == selectionEndIndex()) {
    auto caret = s.layout.caretBox(caretIndex());
    // The caret has the colour that typed text will get, or black when the default format sets
    // none.
    setColor(cr, _defaultFormat.color.value_or(0));
    cairo_rectangle(cr, caret.x, caret.y, caret.width, caret.height);
    cairo_fill(cr);
  }
  cairo_restore(cr);

  if (_border) {
    // Half a unit inwards, so that the line of width 1 lies wholly inside the box: at a width of
    // 100 it covers 0 to 1 and 99 to 100.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, _width - 1), std::max(0.0, _height - 1));
    setColor(cr, _borderColor);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

void TextField::drawContent(cairo_t* cr) const {
  State& s = *_state;
  // Must come before the cache test below, because new fonts mark the picture dirty here.
  laidOut();
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  double deviceWidth = _width * m.xx;
  double deviceHeight = _height * m.yy;
  // Rotated, skewed, mirrored, tiny or very large fields are painted directly, as the picture can
  // only be placed unturned on whole pixels.
  bool keepable = m.xy == 0 && m.yx == 0 && m.xx > 0 && m.yy > 0 && deviceWidth >= 1 && deviceHeight >= 1 &&
                  deviceWidth * deviceHeight <= MAX_CACHED_PIXELS;
  if (!keepable) {
    paint(cr);
    return;
  }

  // The picture is kept in device pixels, drawn with the same fraction of a pixel as the field's
  // origin has, so that blitting it at a whole pixel gives what drawing it directly would.
  double originX = std::floor(m.x0);
  double originY = std::floor(m.y0);
  // An origin of 10.25 splits into 10 and 0.25. Rounding down keeps the fraction positive left of
  // the target too: -3.25 gives -4 and 0.75.
  double fracX = m.x0 - originX;
  double fracY = m.y0 - originY;
  if (!s.cache || s.cacheDirty || s.cacheScaleX != m.xx || s.cacheScaleY != m.yy || s.cacheFracX != fracX ||
      s.cacheFracY != fracY) {
    if (s.cache) cairo_surface_destroy(s.cache);
    // The size is rounded up with a spare pixel, leaving room for the fraction and for soft edges.
    s.cache = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(deviceWidth + fracX)) + 1,
                                         static_cast<int>(std::ceil(deviceHeight + fracY)) + 1);
    cairo_t* picture = cairo_create(s.cache);
    // Translated before scaling, because the fraction is in device pixels.
    cairo_translate(picture, fracX, fracY);
    cairo_scale(picture, m.xx, m.yy);
    paint(picture);
    cairo_destroy(picture);
    s.cacheDirty = false;
    s.cacheScaleX = m.xx;
    s.cacheScaleY = m.yy;
    s.cacheFracX = fracX;
    s.cacheFracY = fracY;
  }
  cairo_save(cr);
  // The picture already contains the scale, so it is copied pixel for pixel without the field's
  // matrix.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, s.cache, originX, originY);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace platform
