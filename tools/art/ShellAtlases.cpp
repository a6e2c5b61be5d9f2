/*
 * Paints the shell's atlases of buttons, tabs and topic tiles from label tables, and writes the
 * XML that says where each picture lies. The region functions are the one source of the layout:
 * the painting methods draw into the same rectangles that the descriptions list, so pictures and
 * XML agree as long as both come from the same tables. Those rectangles depend on table keys and
 * fixed sizes but not on a language form, so one description serves the atlases of every form.
 * Each picture is clipped to its region and drawn in the region's own coordinates.
 */
#include "ShellAtlases.h"

#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "Canvas.h"
#include "FlagPainter.h"
#include "Paint.h"

namespace art {

namespace {

// The column counts both place the regions and set the canvas width, so after a change the PNGs
// and their XML must be written again together.
constexpr int TOPIC_COLUMNS = 8;
constexpr int LANGUAGE_COLUMNS = 3;
// A topic tile: its white card, the card's coloured edge and the room its title keeps from it.
constexpr double TOPIC_CARD_INSET = 4, TOPIC_STROKE = 5, TOPIC_TITLE_MARGIN = 9;

// The families' colours are the topic menu's; "reference" has none there and gets a slate blue.
const std::map<std::string, uint32_t> FAMILY_COLOURS = {
    {"basics", 0xEC1C24}, {"self", 0x009D4D},    {"world", 0xB31E8D}, {"everyday", 0x0098D9},
    {"leisure", 0xEF5B88}, {"food", 0x00A48E},   {"work", 0xF26F21},  {"occasions", 0x00652E},
    {"reference", 0x5B6C8F}};

// Buttons that are not tied to a family take the families' colours in turn.
const uint32_t BUTTON_COLOURS[] = {0x0098D9, 0x009D4D, 0xF26F21, 0xB31E8D,
                                   0xEC1C24, 0x00A48E, 0xEF5B88, 0x00652E};

// The colours repeat after eight: button 8 has the colour of button 0.
uint32_t buttonColour(size_t index) { return BUTTON_COLOURS[index % std::size(BUTTON_COLOURS)]; }

// Called before any drawing, so a mistyped form is reported as such and not as a missing label.
void requireForm(const std::string& form) {
  for (const std::string& f : ShellAtlases::languageForms()) {
    if (f == form) return;
  }
  throw std::runtime_error("\"" + form + "\" is not a language form of the atlases");
}

// A white disc with the emoji in it, the badge that starts buttons and tabs.
void emojiBadge(cairo_t* cr, const std::string& emoji, double cx, double cy, double diameter) {
  // The shadow is the same disc moved down by 4 % of its diameter, about 2.5 px for a badge of 62,
  // and must be painted before the white one.
  cairo_arc(cr, cx, cy + diameter * 0.04, diameter / 2, 0, 2 * M_PI);
  setColour(cr, 0x000000, 0.18);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, diameter / 2, 0, 2 * M_PI);
  setColour(cr, 0xFFFFFF);
  cairo_fill(cr);
  // A square of 0.7 diameters has a diagonal of 0.99, so even its corners stay inside the disc.
  double inner = diameter * 0.7;
  drawEmoji(cr, emoji, {cx - inner / 2, cy - inner / 2, inner, inner});
}

// Every label goes through here so that a text that cannot be drawn names its atlas and form.
void label(cairo_t* cr, const std::string& text, Rect box, TextStyle style, const std::string& what) {
  // The style is a copy of the caller's, and the error keeps the drawing's own message behind the
  // prefix.
  try {
    drawFittedText(cr, text, box, style);
  } catch (const std::exception& e) {
    throw std::runtime_error(what + ": " + e.what());
  }
}

// "Jobs 1" must not break before its number.
std::string keepNumberOnLine(std::string text) {
  size_t blank = text.rfind(' ');
  // Only the last blank counts, and only with a digit right after it; a blank at the very end is
  // left alone. The cast matters because labels hold bytes above 127, which isdigit must not
  // receive as negative numbers.
  if (blank != std::string::npos && blank + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[blank + 1]))) {
    text.replace(blank, 1, "\u00A0");
  }
  return text;
}

// Takes the region in canvas coordinates, so it must run before the translation to the region's
// corner. A clip can only shrink until cairo_restore, so callers save the state first; otherwise
// the next region would be clipped away.
void clipTo(cairo_t* cr, const Region& r) {
  cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  cairo_clip(cr);
}

// The look of one button of a one-column strip (activity buttons, family tabs), in its region's
// own coordinates.
struct StripLook {
  double inset;   // card margin inside the region
  double radius;  // card corners
  // The badge's centre, not its corner. A badge of 62 centred at x 42 ends at 73, so a label box
  // that starts at 82 stays clear of it.
  double badgeX, badgeY, badgeDiameter;
  Rect labelBox;
};

// A glossy card in the button's colour, its emoji badge and its label, fitted to the region.
void stripButton(cairo_t* cr, const Region& r, const StripLook& look, uint32_t colour, const std::string& emoji,
                 const std::string& text, const std::string& form, const std::string& what) {
  // Save and restore undo both the clip and the translation, which the next button needs.
  cairo_save(cr);
  clipTo(cr, r);
  cairo_translate(cr, r.x, r.y);
  glossyCard(cr, {look.inset, look.inset, r.width - 2 * look.inset, r.height - 2 * look.inset}, look.radius, colour);
  emojiBadge(cr, emoji, look.badgeX, look.badgeY, look.badgeDiameter);
  TextStyle style;
  style.families = labelFamilies(form);
  style.maxSize = 36;
  style.minSize = 16;
  style.maxLines = 2;
  style.outline = 2;
  label(cr, text, look.labelBox, style, what);
  cairo_restore(cr);
}

}  // namespace

// Reads all four tables up front and checks each topic's family, so a misspelt family stops the
// run before an atlas is drawn. The keys of the families table are not checked here; a key without
// a colour throws later, in writeTabs.
ShellAtlases::ShellAtlases(const std::string& labelsFolder)
    : _languages(LabelTable::read(labelsFolder + "/languages.table")),
      _activities(LabelTable::read(labelsFolder + "/activities.table")),
      _families(LabelTable::read(labelsFolder + "/families.table")),
      _topics(LabelTable::read(labelsFolder + "/topics.table")) {
  for (const std::string& key : _topics.keys()) {
    if (!FAMILY_COLOURS.count(_topics.cell(key, "family"))) {
      throw std::runtime_error("topic \"" + key + "\" has an unknown family");
    }
  }
}

// The names double as column names: the writers pass the form straight to the tables' cell lookup,
// so a new form needs its column in the activities, families and topics tables. The list is built
// once and handed out by reference.
const std::vector<std::string>& ShellAtlases::languageForms() {
  static const std::vector<std::string> forms = {
      "french", "german", "italian", "spanish", "english", "russian", "maori",
      "arabic", "welsh", "gaelic", "polish", "portuguese", "chinese_hanzi", "chinese_pinyin"};
  return forms;
}

// Throws for an unknown family, so a family without a colour cannot be drawn in some default one.
uint32_t ShellAtlases::familyColour(const std::string& family) {
  auto found = FAMILY_COLOURS.find(family);
  if (found == FAMILY_COLOURS.end()) throw std::runtime_error("unknown family \"" + family + "\"");
  return found->second;
}

// Fills the grid row by row in the order of the table's keys: with three columns, index 4 lands in
// column 1 of row 1. Reordering the table therefore moves the pictures, and the PNG and XML have
// to be renewed together.
std::vector<Region> ShellAtlases::languageRegions() const {
  std::vector<Region> regions;
  for (size_t i = 0; i < _languages.keys().size(); ++i) {
    regions.push_back({_languages.keys()[i], static_cast<int>(i % LANGUAGE_COLUMNS) * LANGUAGE_WIDTH,
                       static_cast<int>(i / LANGUAGE_COLUMNS) * LANGUAGE_HEIGHT, LANGUAGE_WIDTH, LANGUAGE_HEIGHT, ""});
  }
  return regions;
}

// One column, so a button's index alone gives its height on the sheet: button 3 starts at three
// times ACTIVITY_HEIGHT.
std::vector<Region> ShellAtlases::activityRegions() const {
  std::vector<Region> regions;
  for (size_t i = 0; i < _activities.keys().size(); ++i) {
    regions.push_back({_activities.keys()[i], 0, static_cast<int>(i) * ACTIVITY_HEIGHT, ACTIVITY_WIDTH, ACTIVITY_HEIGHT, ""});
  }
  return regions;
}

std::vector<Region> ShellAtlases::tabRegions() const {
  std::vector<Region> regions;
  for (size_t i = 0; i < _families.keys().size(); ++i) {
    regions.push_back({_families.keys()[i], 0, static_cast<int>(i) * TAB_HEIGHT, TAB_WIDTH, TAB_HEIGHT, ""});
  }
  return regions;
}

// The grid is filled as for the languages, with eight columns: index 10 lands in column 2 of row
// 1. These regions also carry the family, which goes into the XML and gives writeTopics each
// tile's colour.
std::vector<Region> ShellAtlases::topicRegions() const {
  std::vector<Region> regions;
  for (size_t i = 0; i < _topics.keys().size(); ++i) {
    const std::string& key = _topics.keys()[i];
    regions.push_back({key, static_cast<int>(i % TOPIC_COLUMNS) * TOPIC_SIZE,
                       static_cast<int>(i / TOPIC_COLUMNS) * TOPIC_SIZE, TOPIC_SIZE, TOPIC_SIZE,
                       _topics.cell(key, "family")});
  }
  return regions;
}

void ShellAtlases::writeLanguageButtons(const std::string& folder) const {
  std::vector<Region> regions = languageRegions();
  // Rounds up, so a last row that is only partly filled still gets its height: 13 buttons in three
  // columns need (13 + 2) / 3 = 5 rows, 12 need 4.
  int rows = static_cast<int>((regions.size() + LANGUAGE_COLUMNS - 1) / LANGUAGE_COLUMNS);
  Canvas canvas(LANGUAGE_COLUMNS * LANGUAGE_WIDTH, rows * LANGUAGE_HEIGHT);
  cairo_t* cr = canvas.cr();
  for (size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    const std::string& key = r.name;
    uint32_t colour = buttonColour(i);
    cairo_save(cr);
    clipTo(cr, r);
    cairo_translate(cr, r.x, r.y);
    glossyCard(cr, {8, 8, LANGUAGE_WIDTH - 16.0, LANGUAGE_HEIGHT - 12.0}, 52, colour);
    roundedRect(cr, {26, 24, LANGUAGE_WIDTH - 52.0, LANGUAGE_HEIGHT - 58.0}, 38);
    setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
    // A match at position 0 means the key starts with "chinese", so the variants of the language
    // share one flag.
    std::string flag = key.rfind("chinese", 0) == 0 ? "chinese" : key;
    FlagPainter::draw(cr, flag, {225, 38, 250, 166});
    const std::string& english = _languages.cell(key, "english");
    const std::string& own = _languages.cell(key, "endonym");
    TextStyle big;
    big.colour = darker(colour, 0.15);
    big.maxSize = 62;
    big.minSize = 30;
    TextStyle small;
    small.colour = 0x3C3C46;
    small.maxSize = 48;
    small.minSize = 24;
    // The plain key "chinese" is not one of the language forms, so it borrows the fonts of
    // "chinese_hanzi"; the other keys are used as they are.
    small.families = labelFamilies(key == "arabic" ? "arabic" : key == "chinese" || key == "chinese_hanzi" ? "chinese_hanzi" : key);
    // Equal names are drawn once, in a box 100 high. Otherwise the English name takes y 212 to 280
    // and the language's own name 290 to 342, with its own fonts and a smaller size.
    if (own == english) {
      label(cr, english, {40, 236, 620, 100}, big, "language button " + key);
    } else {
      label(cr, english, {40, 212, 620, 68}, big, "language button " + key);
      label(cr, own, {40, 290, 620, 52}, small, "language button " + key);
    }
    cairo_restore(cr);
  }
  // Picture and description are written from the same regions, so this method needs no call to
  // writeDescriptions.
  canvas.savePng(folder + "/tolvina_enter.png");
  writeSubTextureXml(folder + "/enter_page.xml", regions);
}

void ShellAtlases::writeDescriptions(const std::string& folder) const {
  writeSubTextureXml(folder + "/activities_spritesheet.xml", activityRegions());
  writeSubTextureXml(folder + "/tabs_spritesheet.xml", tabRegions());
  writeSubTextureXml(folder + "/topics_spritesheet.xml", topicRegions());
}

void ShellAtlases::writeActivityButtons(const std::string& form, const std::string& pngPath) const {
  requireForm(form);
  std::vector<Region> regions = activityRegions();
  Canvas canvas(ACTIVITY_WIDTH, static_cast<int>(regions.size()) * ACTIVITY_HEIGHT);
  cairo_t* cr = canvas.cr();
  for (size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    // The label text comes from the column named after the form, while the colour follows the
    // position and so is the same in every form.
    stripButton(cr, r, {2, 38, 42, 39, 62, {82, 6, 352, 66}}, buttonColour(i), _activities.cell(r.name, "emoji"),
                _activities.cell(r.name, form), form, "activity " + r.name + " in " + form);
  }
  canvas.savePng(pngPath);
}

void ShellAtlases::writeTabs(const std::string& form, const std::string& pngPath) const {
  requireForm(form);
  std::vector<Region> regions = tabRegions();
  Canvas canvas(TAB_WIDTH, static_cast<int>(regions.size()) * TAB_HEIGHT);
  cairo_t* cr = canvas.cr();
  // A tab takes its family's colour and not one by position, which matches it to the topic tiles
  // of that family.
  for (const Region& r : regions)
    stripButton(cr, r, {1, 20, 38, 34, 56, {76, 5, 366, 60}}, familyColour(r.name), _families.cell(r.name, "emoji"),
                _families.cell(r.name, form), form, "family " + r.name + " in " + form);
  canvas.savePng(pngPath);
}

void ShellAtlases::writeTopics(const std::string& form, const std::string& pngPath) const {
  requireForm(form);
  std::vector<Region> regions = topicRegions();
  // Rounds up as for the languages: 17 topics in eight columns need (17 + 7) / 8 = 3 rows.
  int rows = static_cast<int>((regions.size() + TOPIC_COLUMNS - 1) / TOPIC_COLUMNS);
  Canvas canvas(TOPIC_COLUMNS * TOPIC_SIZE, rows * TOPIC_SIZE);
  cairo_t* cr = canvas.cr();
  for (const Region& r : regions) {
    // Cannot throw here, since the constructor has checked every topic's family.
    uint32_t colour = familyColour(r.family);
    cairo_save(cr);
    clipTo(cr, r);
    cairo_translate(cr, r.x, r.y);
    // The shadow lies 4 px lower than the card and is drawn first, so only its lower edge shows.
    roundedRect(cr, {TOPIC_CARD_INSET, 7, TOPIC_SIZE - 2 * TOPIC_CARD_INSET, TOPIC_SIZE - 2 * TOPIC_CARD_INSET}, 30);
    setColour(cr, 0x000000, 0.22);
    cairo_fill(cr);
    // Half of the 5 px edge falls outside this path, so it reaches up to y 0.5 and out to x 1.5,
    // just inside the region's clip.
    roundedRect(cr, {TOPIC_CARD_INSET, 3, TOPIC_SIZE - 2 * TOPIC_CARD_INSET, TOPIC_SIZE - 2 * TOPIC_CARD_INSET - 1}, 30);
    setColour(cr, 0xFFFFFF);
    // The path is kept for the coloured edge that is stroked on it next.
    cairo_fill_preserve(cr);
    setColour(cr, lighter(colour, 0.35));
    cairo_set_line_width(cr, TOPIC_STROKE);
    cairo_stroke(cr);
    drawEmoji(cr, _topics.cell(r.name, "emoji"), {56, 14, 88, 88});
    TextStyle style;
    style.families = labelFamilies(form);
    style.colour = darker(colour, 0.2);
    style.maxSize = 30;
    style.minSize = 14;
    style.maxLines = 2;
    // The title wraps or shrinks before it comes nearer the card's edge than TOPIC_TITLE_MARGIN.
    const double side = TOPIC_CARD_INSET + TOPIC_STROKE / 2 + TOPIC_TITLE_MARGIN;
    // The side margin comes to 4 + 2.5 + 9 = 15.5 px. The box runs from y 104 to 182, just below
    // the emoji, which ends at 102.
    label(cr, keepNumberOnLine(_topics.cell(r.name, form)), {side, 104, TOPIC_SIZE - 2 * side, 182 - 104.0}, style,
          "topic " + r.name + " in " + form);
    cairo_restore(cr);
  }
  // Reached only when every title could be drawn; a failing label throws before the picture is
  // saved.
  canvas.savePng(pngPath);
}

}  // namespace art
