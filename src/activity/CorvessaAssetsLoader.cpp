/*
 * Fetches what an activity needs for one topic and language, and reports the outcome as COMPLETE
 * or IO_ERROR events of the loader itself. The settings file comes first, because it can change
 * the root address and the versions used in later requests; then the game file, vocabulary and
 * picture sheet are requested side by side. Recordings wait for the vocabulary, whose keys name
 * them. Each arrival adds its share to _assets_loaded_counter, and checkIfReady dispatches
 * COMPLETE when that equals ALL_LOADED_COUNT. The getters read the results by vocabulary index,
 * and dispose ends whatever is still under way.
 */
#include "activity/CorvessaAssetsLoader.h"

#include <charconv>
#include <functional>
#include <stdexcept>

#include "activity/GlobalSettings.h"
#include "activity/Logger.h"
#include "activity/Random.h"
#include "activity/SpritesheetLoader.h"
#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/media/Sound.h"
#include "platform/net/ContentUrl.h"
#include "platform/net/IOErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/xml/XmlDocument.h"

namespace {

// Both the language identifier and the name of the element that holds <pinyin> and <hanzi>. Only
// this exact identifier gets the two-part treatment; "chinese_hanzi" and "chinese_pinyin" are
// handled like other languages.
constexpr const char* CHINESE = "chinese";
// Joins pinyin and hanzi into one value in readVocabulary and splits them again in getVocabData,
// so both must use the same character.
constexpr char CHINESE_SEPARATOR = '|';
constexpr const char* CLASS_CAST_ERROR = "Class cast error";
// The parts that count towards "complete": the picture sheet's XML and PNG count together as two,
// all recordings together as one.
constexpr int SHEET_PARTS = 2;
constexpr int SOUNDS_PARTS = 1;

// A fresh number for the settings file's query, so that no cache ever answers it.
std::string randomQuery() {
  // Fixed notation keeps exponents out of the query. A number too long for the 64 characters makes
  // to_chars report an error, and "0" is used instead.
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, Random::random(), std::chars_format::fixed);
  return ec == std::errc() ? std::string(text, end) : "0";
}

// Shortens a recording's address for the log: "media/sounds/crab.mp3" gives "crab.mp3", and text
// without a slash comes back whole.
std::string lastSegment(const std::string& url) {
  auto slash = url.find_last_of('/');
  return slash == std::string::npos ? url : url.substr(slash + 1);
}

// A failure of the file's form: the whole file is refused.
struct FormError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// `where` describes the parent in the error text, as in "<word key="crab"> has no <english>". The
// exception ends the reading of the whole file, so callers need no check of the result.
platform::XmlNode requiredChild(const platform::XmlNode& parent, const std::string& name, const std::string& where) {
  platform::XmlNode child = parent.child(name);
  if (!child) throw FormError(where + " has no <" + name + ">");
  return child;
}

// An attribute that is present but empty is accepted; only a missing one throws.
std::string requiredAttribute(const platform::XmlNode& node, const std::string& name, const std::string& where) {
  auto value = node.attribute(name);
  if (!value) throw FormError(where + " has no attribute " + name);
  return *value;
}

// Turns the parser's error state into an exception, so that malformed XML and missing parts end in
// the same catch block of each handler.
platform::XmlDocument parseOrThrow(const std::string& text) {
  platform::XmlDocument document = platform::XmlDocument::parse(text);
  if (!document.ok()) throw FormError(document.error());
  return document;
}

}  // namespace

CorvessaAssetsLoader::CorvessaAssetsLoader() = default;
CorvessaAssetsLoader::~CorvessaAssetsLoader() = default;

// Stores the request and settles how many parts to await before anything is fetched.
// hasToLoadTopicImages and hasToLoadTopicSounds must be set before this call and stay unchanged,
// since later steps test them again and have to agree with the count made here. The count is added
// to, not reset, so one loader serves one load.
void CorvessaAssetsLoader::loadAssets(const std::string& topic, const std::string& language,
                                      const std::optional<std::string>& gameXmlFileName,
                                      const std::string& gameXmlRootKey,
                                      const std::vector<std::string>& gameXmlAttributes, bool useSpritesheet,
                                      const std::string& topicSuffix) {
  _topic = topic;
  _language = language;
  _game_xml_file_name = gameXmlFileName;
  _game_root_key = gameXmlRootKey;
  _game_attributes_list = gameXmlAttributes;
  _useSpritesheet = useSpritesheet;
  _topic_suffix = topicSuffix;

  // Pictures are only awaited when the sheet will actually be fetched.
  if (hasToLoadTopicImages && _useSpritesheet) ALL_LOADED_COUNT += SHEET_PARTS;
  if (hasToLoadTopicSounds) ALL_LOADED_COUNT += SOUNDS_PARTS;
  requestSettings();
}

// Starts one text file and hands its loader to the caller to keep. The handlers read the data
// through the member the caller assigns, so they depend on COMPLETE arriving after this returns.
// With a non-empty errorTrace a failed load is only traced: its part stays uncounted, so COMPLETE
// is not dispatched.
std::unique_ptr<platform::URLLoader> CorvessaAssetsLoader::startLoad(const std::string& url,
                                                                     void (CorvessaAssetsLoader::*onLoaded)(),
                                                                     const std::string& errorTrace) {
  auto loader = std::make_unique<platform::URLLoader>();
  loader->on(platform::Event::COMPLETE, _loads, [this, onLoaded](platform::Event&) { (this->*onLoaded)(); });
  if (!errorTrace.empty())
    loader->on(platform::IOErrorEvent::IO_ERROR, _loads, [errorTrace](platform::Event&) {
      platform::Trace::line(errorTrace);
    });
  platform::Trace::line("load: " + url);
  loader->load(platform::URLRequest(url));
  return loader;
}

void CorvessaAssetsLoader::requestSettings() {
  std::string url = std::string(SETTINGS_XML_FILE_NAME) + "?" + randomQuery();
  // The empty trace text keeps startLoad from adding its own error listener, because a failure
  // here has to continue the loading and not just be traced.
  _settingsLoader = startLoad(url, &CorvessaAssetsLoader::onSettingsXmlLoaded, "");
  _settingsLoader->on(platform::IOErrorEvent::IO_ERROR, _loads,
                      [this](platform::Event& event) { onSettingsXmlLoadError(event.type()); });
}

// A settings file that can't be fetched is no obstacle: the root address and versions the loader
// already holds are used. One that arrives but can't be parsed does stop the loading, in
// onSettingsXmlLoaded.
void CorvessaAssetsLoader::onSettingsXmlLoadError(const std::string& eventType) {
  platform::Trace::line("_______settingsXmlLoadError ... default settings will be used ... " + eventType);
  requestContent();
}

void CorvessaAssetsLoader::onSettingsXmlLoaded() {
  GlobalSettings& settings = GlobalSettings::get_instance();
  try {
    settings.parseXmlSettings(parseOrThrow(_settingsLoader->data));
  } catch (const std::exception& e) {
    // Returning without requestContent means that no further file is requested; listeners hear
    // IO_ERROR instead.
    failParse("settingsXmlLoaded Parse Error!", e.what());
    return;
  }

  // Each value comes from the settings file when it has one; otherwise the loader's own stands.
  auto choose = [](std::string& field, const std::optional<std::string>& fromFile, const std::string& name) {
    if (fromFile) {
      field = *fromFile;
      platform::Trace::line(name + " set to: " + field);
    } else {
      platform::Trace::line(name + " parsing error, will be set to the default one ... " + field);
    }
  };
  // These must be settled before requestContent, which builds every address from them. The topic's
  // version is looked up by _topic alone, without the suffix.
  choose(_assets_root_url, settings.get_assets_root_url(), "_assets_root_url");
  choose(_global_assets_version, settings.get_assets_version(), "_global_assets_version");
  choose(_topic_assets_version, settings.getAssetsVersionByTopic(_topic), "_topic_assets_version");
  requestContent();
}

void CorvessaAssetsLoader::requestContent() {
  _vocab_prefix = _assets_root_url;
  // "media/" is appended directly, so the root address has to bring its own trailing slash:
  // "assets/" gives "assets/media/".
  _media_prefix = _assets_root_url + "media" + "/";
  const std::string versions = "gv=" + platform::ContentUrl::encodeSegment(_global_assets_version) +
                               "&tv=" + platform::ContentUrl::encodeSegment(_topic_assets_version);

  if (_game_xml_file_name) {
    std::string url = platform::ContentUrl(_vocab_prefix).segment(*_game_xml_file_name).query(versions).str();
    _gameXmlLoader = startLoad(url, &CorvessaAssetsLoader::onGameXmlLoaded, "_____gameXmlLoadError");
  } else {
    // ALL_LOADED_COUNT starts with a share for the game file. Without one that share is taken back
    // here, or COMPLETE would wait for a file nobody requested.
    --ALL_LOADED_COUNT;
  }

  std::string vocabUrl = platform::ContentUrl(_vocab_prefix).segment(VOCAB_XML_FILE_NAME).query(versions).str();
  _vocabLoader = startLoad(vocabUrl, &CorvessaAssetsLoader::onVocabXmlLoaded, "__________vocabXmlLoadError");

  // The same condition as in loadAssets, where the sheet's two parts were added to the count.
  if (hasToLoadTopicImages && _useSpritesheet) {
    _spritesheet = std::make_unique<SpritesheetLoader>();
    _spritesheet->scope().tieTo(&scope());
    // The listener's handle is kept so that onSpritesheetLoaded can remove it.
    _spritesheetComplete =
        _spritesheet->on(platform::Event::COMPLETE, _loads, [this](platform::Event&) { onSpritesheetLoaded(); });
    // A failed sheet is passed on as a new IO_ERROR from this loader, with the same text and
    // number, so listeners needn't know the sheet loader.
    _spritesheet->on(platform::IOErrorEvent::IO_ERROR, _loads, [this](platform::Event& event) {
      auto& error = static_cast<platform::IOErrorEvent&>(event);
      platform::IOErrorEvent again(platform::IOErrorEvent::IO_ERROR, error.text, error.errorID);
      dispatchEvent(again);
    });
    // The suffix picks a variant of the topic's pictures: topic "sea" with suffix "_big" asks for
    // "images/sea_big" below the media address. Recordings ignore the suffix.
    std::string path = platform::ContentUrl(_media_prefix).path("images/").segment(_topic + _topic_suffix).str();
    _spritesheet->loadSpritesheet(path, false, versions);
  }
}

// Makes one record per <_game_root_key> element, holding exactly the attributes asked for in
// loadAssets. One element lacking one of them refuses the file, while a file with no such elements
// counts as loaded with an empty list.
void CorvessaAssetsLoader::onGameXmlLoaded() {
  std::vector<GameRecord> records;
  try {
    platform::XmlDocument document = parseOrThrow(_gameXmlLoader->data);
    for (const platform::XmlNode& element : document.root().children(_game_root_key)) {
      GameRecord record;
      for (const std::string& attribute : _game_attributes_list)
        record[attribute] = requiredAttribute(element, attribute, "<" + _game_root_key + ">");
      records.push_back(std::move(record));
    }
  } catch (const std::exception& e) {
    failParse("gameXmlLoaded Parse Error!", e.what());
    return;
  }
  // Assigned only after the whole file was read, so a refused file leaves gameData as it was.
  gameData = std::move(records);
  ++_assets_loaded_counter;
  checkIfReady();
}

// Takes the words of the first <topic> whose title matches; later ones with the same title are
// ignored. A topic without words and an unlisted topic both give an empty list, which is why
// onVocabXmlLoaded checks the listing itself.
std::vector<VocabEntry> CorvessaAssetsLoader::readVocabulary(const platform::XmlDocument& document,
                                                             const std::string& topic, const std::string& language) {
  std::vector<VocabEntry> entries;
  platform::XmlNode topicNode;
  for (const platform::XmlNode& candidate : document.root().children("topic")) {
    // The search stops at the match, so a missing title is an error only in topics that come
    // before it.
    if (requiredAttribute(candidate, "title", "<topic>") == topic) {
      topicNode = candidate;
      break;
    }
  }
  for (const platform::XmlNode& word : topicNode.children("word")) {
    VocabEntry entry;
    entry.key = requiredAttribute(word, "key", "<word>");
    const std::string where = "<word key=\"" + entry.key + "\">";
    platform::XmlNode inLanguage = word.child(language);
    // Only plain, non-empty text counts as a value. For "chinese" the element normally has
    // children instead, so that language takes the other branch.
    if (inLanguage && !inLanguage.hasElementChildren() && !inLanguage.text().empty()) {
      entry.value = inLanguage.text();
    } else {
      platform::Trace::line("error: " + where + " has no text in <" + language + ">");
      if (language == CHINESE) {
        platform::XmlNode chinese = requiredChild(word, CHINESE, where);
        // Pinyin goes first: "yú" and "鱼" become "yú|鱼", and getVocabData relies on this order.
        entry.value = requiredChild(chinese, "pinyin", where).text() + CHINESE_SEPARATOR +
                      requiredChild(chinese, "hanzi", where).text();
      } else {
        // A word without text in the language keeps its place under this value, so the indexes of
        // words, pictures and recordings still match.
        entry.value = "error";
      }
    }
    // inLanguage may be an empty node here; it then yields no attribute, and the text of <english>
    // is used. That element is required only in this fallback.
    auto translation = inLanguage.attribute("translation");
    entry.translation = translation ? *translation : requiredChild(word, "english", where).text();
    platform::Trace::line("element --> " + entry.key + " : " + entry.value + " --> " + entry.translation);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void CorvessaAssetsLoader::onVocabXmlLoaded() {
  std::vector<VocabEntry> entries;
  try {
    const platform::XmlDocument document = parseOrThrow(_vocabLoader->data);
    entries = readVocabulary(document, _topic, _language);
    // Tells an empty topic from an unlisted one for loadTopicSounds. Unlike readVocabulary, this
    // pass looks at every topic and tolerates a missing title.
    topicListed = false;
    for (const platform::XmlNode& candidate : document.root().children("topic"))
      if (candidate.attribute("title") == _topic) topicListed = true;
  } catch (const std::exception& e) {
    failParse("vocabXmlLoaded Parse Error!", e.what());
    return;
  }
  vocabData = std::move(entries);
  ++_assets_loaded_counter;

  // Taken before checkIfReady, because a COMPLETE listener may call dispose, whose release of
  // _loads expires the token. If recordings are expected, their part is still open and COMPLETE
  // can't come from this call.
  const platform::Scope::Token alive = _loads.token();
  checkIfReady();
  // Whoever heard "complete" may have disposed of this loader meanwhile.
  if (alive.expired()) return;
  if (hasToLoadTopicSounds) loadTopicSounds();
}

void CorvessaAssetsLoader::onSpritesheetLoaded() {
  // Removed before counting, so a repeated COMPLETE from the sheet can't add its two parts again
  // and carry the counter past the exact total.
  _spritesheet->off(_spritesheetComplete);
  _assets_loaded_counter += SHEET_PARTS;
  checkIfReady();
}

void CorvessaAssetsLoader::loadTopicSounds() {
  const std::vector<VocabEntry>& entries = *vocabData;
  // Both lists get their full size before the first load, so handlers can use their index at once
  // and compare against the final number of words. Slot i belongs to word i of vocabData.
  _soundsArray.emplace(entries.size());
  _soundFinished.assign(entries.size(), false);
  // A listed topic without words has no recording to wait for; an unlisted one keeps waiting.
  if (entries.empty()) {
    if (topicListed) {
      _assets_loaded_counter += SOUNDS_PARTS;
      checkIfReady();
    }
    return;
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto sound = std::make_shared<platform::Sound>();
    (*_soundsArray)[i] = sound;
    sound->on(platform::Event::COMPLETE, _loads, [this, i](platform::Event&) { onSoundFinished(i, true, 0); });
    sound->on(platform::IOErrorEvent::IO_ERROR, _loads, [this, i](platform::Event& event) {
      onSoundFinished(i, false, static_cast<platform::IOErrorEvent&>(event).errorID);
    });
    // Language "english", topic "sea" and key "crab" give "sounds/english/sea/crab.mp3" below the
    // media address.
    std::string url = platform::ContentUrl(_media_prefix)
                          .path("sounds/")
                          .segment(_language)
                          .path("/")
                          .segment(_topic)
                          .path("/")
                          .segment(entries[i].key)
                          .path(".mp3")
                          .str();
    sound->load(platform::URLRequest(url));
  }
}

// Counts a recording as finished whether it loaded or failed, so a missing one doesn't hold up
// COMPLETE. With three words and one failure the count still goes 1, 2, 3, and the third call adds
// the single part for all recordings.
void CorvessaAssetsLoader::onSoundFinished(std::size_t index, bool loaded, int errorId) {
  // The first outcome stands; a second event for the same recording would otherwise be counted
  // twice.
  if (_soundFinished[index]) return;
  _soundFinished[index] = true;
  ++_sounds_loaded_count;
  const std::size_t count = _soundsArray->size();
  const std::string url = (*_soundsArray)[index]->url();
  Logger& log = Logger::get_instance();
  if (loaded)
    log.traceLog("onSoundLoadedHandler: " + lastSegment(url) + " ---> " + std::to_string(_sounds_loaded_count) +
                     " of " + std::to_string(count),
                 true);
  else
    log.traceLog("___________________________soundLoadError: " + url + "--- error: " + std::to_string(errorId), true);

  if (static_cast<std::size_t>(_sounds_loaded_count) == count) {
    log.traceLog("all sounds successfully loaded!", true);
    _assets_loaded_counter += SOUNDS_PARTS;
    checkIfReady();
  }
}

// Compares for equality, so each part must be added exactly once. With game file, vocabulary,
// sheet and recordings the counter reaches 1 + 1 + 2 + 1 = 5. Listeners run inside dispatchEvent
// and may dispose of the loader, so a caller that continues afterwards must check first, as
// onVocabXmlLoaded does.
void CorvessaAssetsLoader::checkIfReady() {
  platform::Trace::line("checkIfReady...." + std::to_string(_assets_loaded_counter) + " of " +
                        std::to_string(ALL_LOADED_COUNT));
  if (_assets_loaded_counter == ALL_LOADED_COUNT) {
    platform::Event complete(platform::Event::COMPLETE);
    dispatchEvent(complete);
  }
}

// Reports a file that arrived but couldn't be used. The part isn't counted, so COMPLETE doesn't
// follow for this load.
void CorvessaAssetsLoader::failParse(const std::string& trace, const std::string& why) {
  platform::Trace::line(trace);
  platform::IOErrorEvent error(platform::IOErrorEvent::IO_ERROR, why);
  dispatchEvent(error);
}

// Gives 0 both before the vocabulary has arrived and for a topic without words.
int CorvessaAssetsLoader::getVocabDataLenght() const { return vocabData ? static_cast<int>(vocabData->size()) : 0; }

// Throws if the vocabulary isn't there yet, the index is out of range or the field is not "key",
// "value" or "translation". `firstPart` matters only for "chinese": from "yú|鱼" true gives "yú"
// and false gives "鱼".
std::string CorvessaAssetsLoader::getVocabData(int index, const std::string& field, bool firstPart) const {
  if (!vocabData || index < 0 || index >= static_cast<int>(vocabData->size())) throw std::runtime_error(CLASS_CAST_ERROR);
  const VocabEntry& entry = (*vocabData)[index];
  std::string text;
  if (field == "key")
    text = entry.key;
  else if (field == "value")
    text = entry.value;
  else if (field == "translation")
    text = entry.translation;
  else
    throw std::runtime_error(CLASS_CAST_ERROR);

  if (_language != CHINESE) return text;
  auto separator = text.find(CHINESE_SEPARATOR);
  // Text without a separator, such as an ordinary translation, is returned whole whichever part
  // was asked for.
  if (separator == std::string::npos) return text;
  return firstPart ? text.substr(0, separator) : text.substr(separator + 1);
}

// Pictures are found by the word's key, not by position in the sheet. Without a sheet, a
// vocabulary or a valid index the caller gets an empty bitmap, not a null pointer.
std::shared_ptr<platform::Bitmap> CorvessaAssetsLoader::getTopicImageByIndex(int index) const {
  if (!_spritesheet || !vocabData || index < 0 || index >= static_cast<int>(vocabData->size()))
    return std::make_shared<platform::Bitmap>();
  return _spritesheet->getBitmap((*vocabData)[index].key, true);
}

// Unlike the picture getter this can return null: before the recordings are set up, for a bad
// index, or for a slot that dispose has emptied. A recording that failed to load is still
// returned.
std::shared_ptr<platform::Sound> CorvessaAssetsLoader::getSoundByIndex(int index) const {
  if (!_soundsArray || index < 0 || index >= static_cast<int>(_soundsArray->size())) return nullptr;
  return (*_soundsArray)[index];
}

void CorvessaAssetsLoader::dispose() {
  platform::Trace::line("Assets dispose ...");
  // Nothing that still arrives may start more work: no recordings for a late vocabulary file.
  _loads.release();
  for (auto* loader : {_settingsLoader.get(), _gameXmlLoader.get(), _vocabLoader.get()})
    if (loader) loader->close();
  // Absent until loadTopicSounds has run, so an early dispose ends here.
  if (!_soundsArray) return;
  for (std::size_t i = 0; i < _soundsArray->size(); ++i) {
    auto& slot = (*_soundsArray)[i];
    // Slots emptied by an earlier dispose are skipped, which lets it be called again.
    if (!slot) continue;
    // Only recordings still on their way are closed and dropped. Finished ones, failed or loaded,
    // stay in the array and remain available through getSoundByIndex.
    if (!_soundFinished[i]) {
      slot->close();
      slot.reset();
    } else {
      platform::Trace::line("Error: the recording " + slot->url() + " is no longer loading and cannot be closed");
    }
  }
}
