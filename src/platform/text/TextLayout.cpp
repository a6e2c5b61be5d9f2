/*
 * Turns styled text into positioned lines through one pango layout and answers geometry questions
 * about them. layout() must run first: it hands text and attributes to pango, records the extents
 * of each line, then calls align(), which works out horizontal positions itself instead of leaving
 * them to pango. Everything later reads that stored result, converting between character indices
 * and pango's byte offsets, and between pango's x coordinates and the box's.
 */
#include "platform/text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/Fonts.h"

namespace platform {

namespace {

double px(int pangoUnits) { return static_cast<double>(pangoUnits) / PANGO_SCALE; }
int units(double pixels) { return static_cast<int>(std::lround(pixels * PANGO_SCALE)); }

// Builds one set of attributes per run, addressed by byte offsets because pango does not count
// characters. The caller owns the returned list and must unref it.
PangoAttrList* attributesOf(const StyledText& text, bool embedFonts) {
  PangoAttrList* list = pango_attr_list_new();
  for (const StyledText::Run& run : text.runs()) {
    const TextFormat& f = run.format;
    auto start = static_cast<guint>(text.byteOffset(run.begin));
    auto end = static_cast<guint>(text.byteOffset(run.end));
    auto add = [&](PangoAttribute* attribute) {
      attribute->start_index = start;
      attribute->end_index = end;
      // The list takes ownership of the attribute, so it is not freed here.
      pango_attr_list_insert(list, attribute);
    };

    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, Fonts::resolve(f.font.value_or(""), embedFonts).c_str());
    pango_font_description_set_absolute_size(font, std::max(1.0, f.size.value_or(12)) * PANGO_SCALE);
    pango_font_description_set_weight(font, f.bold.value_or(false) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // The attribute keeps its own copy of the description, which is why it can be freed straight
    // after.
    add(pango_attr_font_desc_new(font));
    pango_font_description_free(font);

    std::uint32_t color = f.color.value_or(0);
    // Widens 8 bits to pango's 16: 0xFF * 257 is 0xFFFF and 0x80 * 257 is 0x8080, so full
    // intensity stays full.
    auto channel = [&](int shift) { return static_cast<guint16>(((color >> shift) & 0xFF) * 257); };
    add(pango_attr_foreground_new(channel(16), channel(8), channel(0)));
    if (f.letterSpacing.value_or(0) != 0) add(pango_attr_letter_spacing_new(units(*f.letterSpacing)));
  }
  return list;
}

// The share of a line's free space that goes to its left. JUSTIFY counts as left because pango
// does the stretching.
double alignFactor(TextFormatAlign align) {
  switch (align) {
    case TextFormatAlign::CENTER: return 0.5;
    case TextFormatAlign::RIGHT: return 1.0;
    case TextFormatAlign::LEFT:
    case TextFormatAlign::JUSTIFY: break;
  }
  return 0.0;
}

// A line begun by a trailing line break starts at the text's length, where there is no character;
// the clamp gives it the alignment of the last character.
TextFormatAlign alignAt(const StyledText& text, int index) {
  int at = std::min(index, std::max(0, text.length() - 1));
  return text.formatOf(at, at + 1, TextFormat::defaults()).align.value_or(TextFormatAlign::LEFT);
}

}  // namespace

TextLayout::TextLayout() : _layout(pango_layout_new(Fonts::context())) {}

TextLayout::~TextLayout() { g_object_unref(_layout); }

void TextLayout::layout(const StyledText& text, double width, bool wordWrap, bool embedFonts,
                        const TextFormat& emptyFormat) {
  // The copy is kept because the later queries translate indices through it; it must match what
  // pango was given.
  _text = text;
  // Makes pango drop results cached from the font context, which may have changed since the last
  // call.
  pango_layout_context_changed(_layout);
  pango_layout_set_text(_layout, _text.utf8().c_str(), static_cast<int>(_text.utf8().size()));
  PangoAttrList* attributes = attributesOf(_text, embedFonts);
  pango_layout_set_attributes(_layout, attributes);
  pango_attr_list_unref(attributes);

  // A layout without runs (an empty text) still measures one line.
  PangoFontDescription* base = pango_font_description_new();
  // The first character's format laid over the defaults, so a property it leaves unset still has a
  // value. Pango has one spacing and one justify setting per layout, so this format decides both
  // for the whole text.
  TextFormat first = TextFormat::defaults();
  _text.formatOf(0, 1, emptyFormat).applyTo(first);
  pango_font_description_set_family(base, Fonts::resolve(first.font.value_or(""), embedFonts).c_str());
  pango_font_description_set_absolute_size(base, std::max(1.0, first.size.value_or(12)) * PANGO_SCALE);
  pango_layout_set_font_description(_layout, base);
  pango_font_description_free(base);

  pango_layout_set_spacing(_layout, units(first.leading.value_or(0)));
  // Pango can swap left and right for a paragraph that runs against the context's direction, so
  // the left edges are measured below and align() places the lines.
  pango_layout_set_alignment(_layout, PANGO_ALIGN_LEFT);
  pango_layout_set_wrap(_layout, PANGO_WRAP_WORD_CHAR);
  // A negative width turns wrapping off in pango, hence the minimum of one unit for a wrapped box.
  pango_layout_set_width(_layout, wordWrap ? std::max(1, units(width)) : -1);
  pango_layout_set_justify(_layout, wordWrap && first.align == TextFormatAlign::JUSTIFY);

  _placed.clear();
  _lines.clear();
  _textWidth = 0;
  PangoLayoutIter* iter = pango_layout_get_iter(_layout);
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle inLayout;
    PangoRectangle inLine;
    pango_layout_iter_get_line_extents(iter, nullptr, &inLayout);
    pango_layout_line_get_extents(line, nullptr, &inLine);

    Placed placed;
    Line& l = placed.line;
    l.begin = _text.charIndex(line->start_index);
    // Pango's line length leaves out the line break. In "ab\ncd" the first line ends at 2, which
    // the next step moves to 3, where the second line begins.
    l.end = _text.charIndex(line->start_index + line->length);
    // The line break belongs to the line it ends.
    if (l.end < _text.length() && _text.charAt(l.end) == U'\n') ++l.end;
    l.width = px(inLayout.width);
    l.top = px(inLayout.y);
    l.height = px(inLayout.height);
    l.baseline = px(pango_layout_iter_get_baseline(iter));
    placed.layoutLeft = px(inLayout.x);
    placed.lineLeft = px(inLine.x);
    _textWidth = std::max(_textWidth, l.width);
    _placed.push_back(placed);
    _lines.push_back(l);
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);

  // A line that starts where the text offers no break: a word wider than the box was cut.
  _breaksAWord = false;
  int attributeCount = 0;
  const PangoLogAttr* breaks = pango_layout_get_log_attrs_readonly(_layout, &attributeCount);
  for (size_t i = 1; i < _lines.size() && !_breaksAWord; ++i) {
    const int start = _lines[i].begin;
    _breaksAWord = start > 0 && start < attributeCount && !breaks[start].is_line_break;
  }

  PangoRectangle logical;
  pango_layout_get_extents(_layout, nullptr, &logical);
  _textHeight = px(logical.height);
  _wordWrap = wordWrap;
  align(width);
}

void TextLayout::align(double width) {
  for (size_t i = 0; i < _placed.size(); ++i) {
    Placed& p = _placed[i];
    // A line wider than the box starts at its left edge, whatever its alignment.
    double free = std::max(0.0, width - p.line.width);
    p.line.x = free * alignFactor(alignAt(_text, p.line.begin));
    // Drawing and hit tests start from the line's own origin, which need not be its logical left
    // edge.
    p.origin = p.line.x - p.lineLeft;
    _lines[i] = p.line;
  }
}

// The end is exclusive, so a line break belongs to the line it ends. An index equal to the length
// falls through to the last line.
int TextLayout::lineOfChar(int index) const {
  for (size_t i = 0; i < _lines.size(); ++i)
    if (index < _lines[i].end) return static_cast<int>(i);
  return static_cast<int>(_lines.size()) - 1;
}

int TextLayout::missingGlyphs() const { return pango_layout_get_unknown_glyphs_count(_layout); }

// Takes away the left edge pango gave the line and adds the one align() chose: with pango's edge
// at 30 and the line at 0, a layout x of 45 becomes 15.
double TextLayout::toBoxX(int line, double layoutX) const {
  const Placed& p = _placed[static_cast<size_t>(line)];
  return layoutX - p.layoutLeft + p.line.x;
}

std::optional<TextLayout::Box> TextLayout::charBounds(int index) const {
  if (index < 0 || index >= _text.length()) return std::nullopt;
  PangoRectangle r;
  pango_layout_index_to_pos(_layout, _text.byteOffset(index), &r);
  // Pango reports a right-to-left character from its leading edge with a negative width: x 50 and
  // width -10 mean a box from 40 to 50.
  double left = px(std::min(r.x, r.x + r.width));
  return Box{toBoxX(lineOfChar(index), left), px(r.y), px(std::abs(r.width)), px(r.height)};
}

int TextLayout::lineAtY(double y) const {
  for (size_t i = 0; i < _lines.size(); ++i) {
    const Line& l = _lines[i];
    // Negative leading makes lines overlap; the gap of a positive one belongs to the line above.
    double bottom = i + 1 < _lines.size() ? _lines[i + 1].top : l.top + l.height;
    if (y >= l.top && y < std::max(bottom, l.top)) return static_cast<int>(i);
  }
  return -1;
}

int TextLayout::charIndexAt(double x, double y) const {
  int i = lineAtY(y);
  if (i < 0) return -1;
  const Line& l = _lines[static_cast<size_t>(i)];
  // Unlike caretIndexAt(), a point beside the line hits nothing rather than the nearest character.
  if (x < l.x || x >= l.x + l.width) return -1;
  PangoLayoutLine* line = pango_layout_get_line_readonly(_layout, i);
  int byte = 0;
  int trailing = 0;
  if (!pango_layout_line_x_to_index(line, units(x - _placed[static_cast<size_t>(i)].origin), &byte, &trailing))
    return -1;
  int index = _text.charIndex(byte);
  return index < _text.length() && _text.charAt(index) != U'\n' ? index : -1;
}

int TextLayout::caretIndexAt(double x, double y) const {
  if (_lines.empty()) return 0;
  int i = lineAtY(y);
  // Points above the text use the first line, points below it the last.
  if (i < 0) i = y < _lines.front().top ? 0 : static_cast<int>(_lines.size()) - 1;
  PangoLayoutLine* line = pango_layout_get_line_readonly(_layout, i);
  int byte = 0;
  int trailing = 0;
  // The result can be ignored here: for an x outside the line pango still stores the nearest end.
  pango_layout_line_x_to_index(line, units(x - _placed[static_cast<size_t>(i)].origin), &byte, &trailing);
  // `trailing` is 0 on the leading half of a character cluster, otherwise the cluster's length in
  // characters. In "ab", the right half of b gives 1 + 1, a caret at 2.
  int index = _text.charIndex(byte) + trailing;
  const Line& l = _lines[static_cast<size_t>(i)];
  // Past the end of a line the caret stands before its line break, not after it.
  if (index >= l.end && l.end > l.begin && _text.charAt(l.end - 1) == U'\n') index = l.end - 1;
  return std::clamp(index, 0, _text.length());
}

TextLayout::Box TextLayout::caretBox(int index) const {
  index = std::clamp(index, 0, _text.length());
  PangoRectangle strong;
  pango_layout_get_cursor_pos(_layout, _text.byteOffset(index), &strong, nullptr);
  int line = 0;
  int ignored = 0;
  // The line is needed because the shift from pango's x to the box's differs per line.
  pango_layout_index_to_line_x(_layout, _text.byteOffset(index), false, &line, &ignored);
  return Box{toBoxX(line, px(strong.x)), px(strong.y), 1, px(strong.height)};
}

std::vector<TextLayout::Box> TextLayout::rangeBoxes(int begin, int end) const {
  std::vector<Box> boxes;
  int from = _text.byteOffset(begin);
  int to = _text.byteOffset(end);
  // An empty or reversed range covers nothing.
  if (from >= to) return boxes;
  for (size_t i = 0; i < _placed.size(); ++i) {
    const Line& l = _placed[i].line;
    if (l.end <= begin || l.begin >= end) continue;
    PangoLayoutLine* line = pango_layout_get_line_readonly(_layout, static_cast<int>(i));
    int* ranges = nullptr;
    int count = 0;
    // Mixed text directions can split one logical range into several visual pieces, returned as
    // left and right pairs in an array the caller frees.
    pango_layout_line_get_x_ranges(line, from, to, &ranges, &count);
    for (int r = 0; r < count; ++r) {
      double left = toBoxX(static_cast<int>(i), px(ranges[2 * r]));
      double right = toBoxX(static_cast<int>(i), px(ranges[2 * r + 1]));
      boxes.push_back(Box{left, l.top, right - left, l.height});
    }
    g_free(ranges);
  }
  return boxes;
}

void TextLayout::draw(cairo_t* cr, double top, double bottom) const {
  for (size_t i = 0; i < _placed.size(); ++i) {
    const Line& l = _placed[i].line;
    if (l.top + l.height < top || l.top > bottom) continue;
    // Pango draws a line from its origin on the baseline, not from its top left corner.
    cairo_move_to(cr, _placed[i].origin, l.baseline);
    pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(_layout, static_cast<int>(i)));
  }
}

}  // namespace platform
