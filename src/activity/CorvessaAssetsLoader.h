#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity/VocabEntry.h"
#include "platform/core/EventDispatcher.h"
#include "platform/core/Scope.h"

namespace platform {
class Bitmap;
class Sound;
class URLLoader;
class XmlDocument;
}  // namespace platform

class SpritesheetLoader;

// Fetches what an activity needs about its topic: the packaged settings file, then from the
// content server the vocabulary file, an optional game XML, the topic's picture sheet and one
// recording per word. Sends "complete" once every expected part is in (never during loadAssets),
// "ioError" when a file cannot be read. Serves one start; after dispose() nothing it still
// receives has any effect.
class CorvessaAssetsLoader : public platform::EventDispatcher {
 public:
  static constexpr const char* SETTINGS_XML_FILE_NAME = "global_settings.xml";
  static constexpr const char* VOCAB_XML_FILE_NAME = "vocab.xml";

  using GameRecord = std::map<std::string, std::string>;

  CorvessaAssetsLoader();
  ~CorvessaAssetsLoader() override;

  bool hasToLoadTopicImages = true;
  bool hasToLoadTopicSounds = false;
  // The content root; the settings file's root replaces it when that file has one.
  std::string _assets_root_url;
  // The topic's words in file order, once the vocabulary file has been read.
  std::optional<std::vector<VocabEntry>> vocabData;
  // Whether the vocabulary file lists the topic at all (a listed topic may have no words).
  bool topicListed = false;
  std::optional<std::vector<GameRecord>> gameData;

  void loadAssets(const std::string& topic, const std::string& language,
                  const std::optional<std::string>& gameXmlFileName, const std::string& gameXmlRootKey,
                  const std::vector<std::string>& gameXmlAttributes, bool useSpritesheet = false,
                  const std::string& topicSuffix = "");

  int getVocabDataLenght() const;
  // The field "key", "value" or "translation" of an entry; throws std::runtime_error("Class cast
  // error") for any other field or an index outside the list. For the language "chinese" the text
  // is split at its first "|": the pinyin before it with firstPart, else the hanzi after it.
  std::string getVocabData(int index, const std::string& field, bool firstPart = false) const;
  // A new bitmap of the entry's frame of the picture sheet (empty when there is none).
  std::shared_ptr<platform::Bitmap> getTopicImageByIndex(int index) const;
  // The entry's recording, also one that failed to load; null without recordings.
  std::shared_ptr<platform::Sound> getSoundByIndex(int index) const;

  void dispose();

  // The words of a topic in a vocabulary file, in file order, as loadAssets reads them. Throws
  // std::runtime_error when the file breaks its form.
  static std::vector<VocabEntry> readVocabulary(const platform::XmlDocument& document, const std::string& topic,
                                                const std::string& language);

 private:
  void requestSettings();
  void onSettingsXmlLoaded();
  void onSettingsXmlLoadError(const std::string& eventType);
  void requestContent();
  void onGameXmlLoaded();
  void onVocabXmlLoaded();
  void onSpritesheetLoaded();
  void loadTopicSounds();
  void onSoundFinished(std::size_t index, bool loaded, int errorId);
  void checkIfReady();
  void failParse(const std::string& trace, const std::string& why);
  std::unique_ptr<platform::URLLoader> startLoad(const std::string& url, void (CorvessaAssetsLoader::*onLoaded)(),
                                                 const std::string& errorTrace);

  std::string _topic;
  std::string _language;
  std::string _topic_suffix;
  std::optional<std::string> _game_xml_file_name;
  std::string _game_root_key;
  std::vector<std::string> _game_attributes_list;
  bool _useSpritesheet = false;

  std::string _vocab_prefix;
  std::string _media_prefix = "media";
  std::string _global_assets_version = "0";
  std::string _topic_assets_version = "0";

  int ALL_LOADED_COUNT = 2;
  int _assets_loaded_counter = 0;
  int _sounds_loaded_count = 0;

  std::unique_ptr<platform::URLLoader> _settingsLoader;
  std::unique_ptr<platform::URLLoader> _gameXmlLoader;
  std::unique_ptr<platform::URLLoader> _vocabLoader;
  std::unique_ptr<SpritesheetLoader> _spritesheet;
  platform::ListenerId _spritesheetComplete = 0;
  std::optional<std::vector<std::shared_ptr<platform::Sound>>> _soundsArray;
  std::vector<bool> _soundFinished;
  // Every completion the loader listens for belongs to this lifetime, which dispose() ends.
  platform::Scope _loads{*this};
};
