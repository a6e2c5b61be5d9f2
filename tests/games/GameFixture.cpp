/*
 * Puts an activity on a headless stage with generated content and drives it through clicks and
 * drags. SetUp() clears shared state and registers the activities, writeTopic() supplies the
 * content, and create(), load() and start() each build on the one before. The press helpers reach
 * into the activity's own sprites, so they need one that has loaded. TearDown() takes the activity
 * off the stage and fails the test if something of it still runs.
 */
#include "games/GameFixture.h"

#include "AllActivities.h"
#include "activity/CorvessaPopupCreator.h"
#include "activity/Random.h"
#include "platform/display/LiveWork.h"
#include "platform/display/Sprite.h"
#include "platform/media/PlayLog.h"
#include "platform/text/TextField.h"

namespace game_test {

namespace {

// ANIMALS fills these by position and they all have one type, so a swapped pair of languages would
// compile unnoticed.
struct Animal {
  const char *key, *english, *french, *german, *spanish, *arabic, *hanzi, *pinyin, *russian;
};

// words() takes from the front, so the order decides which animals a small topic has.
const Animal ANIMALS[] = {
    {"dog", "dog", "le chien", "der Hund", "el perro", "كلب", "狗", "gǒu", "собака"},
    {"cat", "cat", "le chat", "die Katze", "el gato", "قطة", "猫", "māo", "кошка"},
    {"rabbit", "rabbit", "le lapin", "das Kaninchen", "el conejo", "أرنب", "兔子", "tùzi", "кролик"},
    {"fish", "fish", "le poisson", "der Fisch", "el pez", "سمكة", "鱼", "yú", "рыба"},
    {"bird", "bird", "l'oiseau", "der Vogel", "el pájaro", "طائر", "鸟", "niǎo", "птица"},
    {"horse", "horse", "le cheval", "das Pferd", "el caballo", "حصان", "马", "mǎ", "лошадь"},
    {"mouse", "mouse", "la souris", "die Maus", "el ratón", "فأر", "老鼠", "lǎoshǔ", "мышь"},
    {"hamster", "hamster", "le hamster", "der Hamster", "el hámster", "هامستر", "仓鼠", "cāngshǔ", "хомяк"},
    {"tortoise", "tortoise", "la tortue", "die Schildkröte", "la tortuga", "سلحفاة", "乌龟", "wūguī", "черепаха"},
    {"guinea_pig", "guinea pig", "le cochon d'Inde", "das Meerschweinchen", "la cobaya", "خنزير غينيا", "豚鼠",
     "túnshǔ", "морская свинка"},
    {"frog", "frog", "la grenouille", "der Frosch", "la rana", "ضفدع", "青蛙", "qīngwā", "лягушка"},
    {"duck", "duck", "le canard", "die Ente", "el pato", "بطة", "鸭子", "yāzi", "утка"},
    {"cow", "cow", "la vache", "die Kuh", "la vaca", "بقرة", "奶牛", "nǎiniú", "корова"},
    {"sheep", "sheep", "le mouton", "das Schaf", "la oveja", "خروف", "羊", "yáng", "овца"},
    {"goat", "goat", "la chèvre", "die Ziege", "la cabra", "ماعز", "山羊", "shānyáng", "коза"},
    {"parrot", "parrot", "le perroquet", "der Papagei", "el loro", "ببغاء", "鹦鹉", "yīngwǔ", "попугай"},
};

}  // namespace

std::vector<Word> words(int count) {
  constexpr int KINDS = static_cast<int>(std::size(ANIMALS));
  std::vector<Word> list;
  for (int i = 0; i < count; ++i) {
    const Animal& animal = ANIMALS[i % KINDS];
    // With 16 animals, i = 16 gives 16 % 16 = 0 and 16 / 16 + 1 = 2, hence "dog_2" and "le chien
    // 2"; i = 32 gives "dog_3". The number keeps the keys distinct, as they name the recordings.
    const std::string again = i < KINDS ? "" : std::to_string(i / KINDS + 1);
    auto form = [&](const char* text) { return again.empty() ? std::string(text) : std::string(text) + " " + again; };
    list.push_back({again.empty() ? animal.key : std::string(animal.key) + "_" + again,
                    {{"english", form(animal.english)},
                     {"french", form(animal.french)},
                     {"german", form(animal.german)},
                     {"spanish", form(animal.spanish)},
                     {"arabic", form(animal.arabic)},
                     {"chinese_hanzi", form(animal.hanzi)},
                     {"chinese_pinyin", form(animal.pinyin)},
                     {"russian", form(animal.russian)}}});
  }
  return list;
}

const std::vector<std::string>& scriptLanguages() {
  static const std::vector<std::string> all = {"french", "arabic", "chinese_hanzi", "russian"};
  return all;
}

void GameFixture::SetUp() {
  activity_test::resetActivityState();
  // A fixed seed makes what is drawn from Random repeatable from run to run.
  Random::seed(11);
  registerAllActivities();
  platform::PlayLog::setObserver([this](const std::string& source) { _plays.push_back(source); });
}

// The observer holds a pointer to this fixture and must not outlive it. Removing it here and not
// in TearDown() means sounds started during the teardown are still noted in _plays.
GameFixture::~GameFixture() { platform::PlayLog::setObserver({}); }

void GameFixture::TearDown() {
  // The check needs the activity, so it comes before the reset; the shared state is reset last,
  // once the fixture has let go of the activity.
  if (activity) expectNothingRunning();
  activity.reset();
  activity_test::resetActivityState();
}

void GameFixture::writeTopic(const std::vector<Word>& topicWords, const std::vector<std::string>& languages,
                             const std::string& topic) {
  // One word list feeds the vocabulary, the picture sheet and the recordings, so the three agree.
  content.write("vocab.xml", activity_test::vocabXml(activity_test::topicXml(topic, topicWords)));
  content.writeSheet(topic, topicWords, PICTURE_SIDE);
  for (const std::string& language : languages) content.writeSounds(language, topic, topicWords);
  content.writeSettings("4", {{topic, "2"}});
}

std::string GameFixture::recordingUrl(const std::string& key, const std::string& language,
                                      const std::string& topic) const {
  return content.server->url("media/sounds/" + language + "/" + topic + "/" + key + ".mp3");
}

CorvessaActivity& GameFixture::create(const std::string& className, const std::string& language, AppCaller* app) {
  // Asks for TOPIC, whatever topic name writeTopic() was given. The assignment drops the fixture's
  // hold on an earlier activity but does not take that one off the stage.
  activity = ActivityRegistry::instance().create(className, TOPIC, language, app);
  stage->stage().addChild(activity);
  return *activity;
}

CorvessaActivity& GameFixture::load(const std::string& className, const std::string& language, AppCaller* app) {
  create(className, language, app);
  // The top bar's appearance is taken as the sign that loading is over.
  EXPECT_TRUE(activity_test::pumpUntil([&] { return activity->getTopBarSprite() != nullptr; }))
      << className << " did not load";
  advance(200);  // the instructions' opening
  return *activity;
}

CorvessaActivity& GameFixture::start(const std::string& className, const std::string& language, AppCaller* app) {
  load(className, language, app);
  pressPopupButton();
  advance(100);
  return *activity;
}

void GameFixture::click(const platform::DisplayObject& object) {
  const platform::Point p = stage->centerOf(object);
  stage->click(p.x, p.y);
}

void GameFixture::pressPopupButton() {
  click(*activity->_vocab_instr_popup->getPopupSprite()->getChildByName("exit"));
}

void GameFixture::pressBar(const std::string& name) { click(*activity->getTopBarSprite()->getChildByName(name)); }

void GameFixture::drag(const platform::DisplayObject& object, double toX, double toY) {
  const platform::Point from = stage->centerOf(object);
  stage->drag(from.x, from.y, toX, toY);
}

void GameFixture::drag(const platform::DisplayObject& object, const platform::DisplayObject& onto) {
  // Read before the drag begins, so the drop point stays put even if the target moves meanwhile.
  const platform::Point to = stage->centerOf(onto);
  drag(object, to.x, to.y);
}

// The pop-up's sprite can be reached while hidden too; being a child of the activity is what
// counts as shown.
bool GameFixture::popupShown() const {
  return activity && activity->_vocab_instr_popup->getPopupSprite()->parent() == activity.get();
}

std::string GameFixture::popupTitle() const {
  const platform::TextField& body = activity->_vocab_instr_popup->getBodyText();
  // Looks at direct children in order; the cast gives null for those that are not text fields, and
  // the body is ruled out by its address.
  for (const auto& child : activity->_vocab_instr_popup->getPopupSprite()->children())
    if (auto* field = dynamic_cast<const platform::TextField*>(child.get()); field && field != &body)
      return field->text();
  return "";
}

std::string GameFixture::popupBody() const { return activity->_vocab_instr_popup->getBodyText().text(); }

void GameFixture::expectNothingRunning() {
  ASSERT_TRUE(activity) << "no activity to remove";
  // An activity already off the stage has no parent, so a test can call this itself and TearDown()
  // can call it again. The shared pointer keeps the object alive for the inspection that follows.
  if (platform::DisplayObjectContainer* parent = activity->parent()) parent->removeChild(activity.get());
  std::string live;
  for (const std::string& line : platform::liveWorkOf(*activity)) live += "\n  " + line;
  EXPECT_TRUE(live.empty()) << "still running after the removal:" << live;
}

}  // namespace game_test
