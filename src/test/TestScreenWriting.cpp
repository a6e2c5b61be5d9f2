/*
 * Shows the words' pictures in a grid of text boxes, enlarges the one being answered, and feeds it
 * from the on-screen and the physical keyboard. A cell's open event leads to zoomToQuestion and
 * its close event to restoreQuestions; between the two, currentQuestion names the cell that
 * receives characters. Both keyboards pass through takesKeys, which needs an open question and the
 * active mode. The one on-screen keyboard is built once and slid in and out. Marking reads the
 * text each cell has collected.
 */
#include "test/TestScreenWriting.h"

#include <cmath>
#include <utility>

#include "platform/core/Trace.h"
#include "platform/display/Bitmap.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "platform/tween/Tween.h"
#include "test/Feedback.h"
#include "test/TestLanguage.h"
#include "test/WritingQuestion.h"
#include "test/WritingQuestionKeyboard.h"
#include "test/WritingQuestionKeyboardEvent.h"

namespace {
constexpr std::uint32_t KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_DELETE = 46;
// Command, shift, control, alt, command, and the "[" key of a US layout: they type nothing.
constexpr std::uint32_t SILENT_KEYS[] = {15, 16, 17, 18, 224, 219};
// Serves both as the lowest character code accepted from a key press and as the lowest byte kept
// when an answer is cleaned for marking.
constexpr std::uint32_t FIRST_PRINTABLE = 32;
constexpr double MARK_SCALE = 0.6, MARK_RIGHT_OVERLAP = 10, MARK_BOTTOM_GAP = 43;
constexpr double CORRECTION_RIGHT_GAP = 8, CORRECTION_BOTTOM_GAP = 40;

// Lets receiveKeyPressStage drop these keys by key code, even when the event carries a printable
// character code.
bool isSilent(std::uint32_t keyCode) {
  for (std::uint32_t silent : SILENT_KEYS)
    if (keyCode == silent) return true;
  return false;
}
}  // namespace

TestScreenWriting::TestScreenWriting(double width, double height, std::vector<std::shared_ptr<VocabItem>> vocabItems,
                                     const platform::TextFormat& writingFormat,
                                     const platform::TextFormat& keyboardFormat,
                                     std::shared_ptr<platform::Bitmap> keyBack, std::string language,
                                     std::shared_ptr<platform::Bitmap> closePicture,
                                     std::shared_ptr<platform::Bitmap> tick, std::shared_ptr<platform::Bitmap> cross,
                                     std::optional<platform::TextFormat> correctionFormat)
    : TestScreen(width, height, std::move(vocabItems), std::move(tick), std::move(cross)),
      writingTextFormat(writingFormat),
      keyboardTextFormat(keyboardFormat),
      keyboardKeyBack(std::move(keyBack)),
      feedbackFrm(correctionFormat.value_or(writingFormat)),
      writingQuestionBackButtonImage(std::move(closePicture)),
      myLanguage(std::move(language)) {
  // Runs last because it reads the formats, pictures and language set above.
  displayActivity();
}

void TestScreenWriting::displayActivity() {
  const int count = static_cast<int>(myVocabItems.size());
  // At least one row, so an empty word list does not divide by zero; the keyboard is built in that
  // case too.
  const int rows = std::max(1, (count + COLUMNS - 1) / COLUMNS);
  const double cellWidth = myWidth / COLUMNS, cellHeight = myHeight / rows;
  std::vector<std::string> words;
  for (int i = 0; i < count; ++i) {
    const VocabItem& item = *myVocabItems[i];
    words.push_back(item.word);
    auto cell = std::make_shared<WritingQuestion>(item.word, item.image, cellWidth, cellHeight, writingTextFormat,
                                                  myLanguage, writingQuestionBackButtonImage);
    cell->setName("question_" + std::to_string(i));
    const int column = i % COLUMNS, row = i / COLUMNS;
    // Centres a cell narrower than its slot and sets a wider one at the slot's left edge. With
    // slots 400 wide, a cell 300 wide in column 1 starts at 400 + 50 = 450.
    const double left = cell->width() <= cellWidth ? column * cellWidth + (cellWidth - cell->width()) / 2
                                                   : column * cellWidth;
    cell->setX(left);
    cell->setY(row * cellHeight);
    // The place and size that restoreQuestions moves the cell back to.
    cell->originalDimensions = {left, row * cellHeight, cellWidth, cellHeight};
    cell->addEventListener(platform::Event::OPEN, this, &TestScreenWriting::clickItem);
    cell->addEventListener(platform::Event::CLOSE, this, &TestScreenWriting::closeQuestion);
    writingQuestions.push_back(addChild(std::move(cell)));
  }

  auto keys = std::make_shared<WritingQuestionKeyboard>(myWidth, myHeight / 2, keyboardTextFormat, keyboardKeyBack,
                                                        myLanguage, words);
  keys->setName("keyboard");
  // Shrinks both axes together until the keyboard fits the panel less its margin; the second
  // condition keeps the scale above zero.
  while (keys->width() > myWidth - KEYBOARD_MARGIN && keys->scaleX() > KEYBOARD_SCALE_STEP) {
    keys->setScaleX(keys->scaleX() - KEYBOARD_SCALE_STEP);
    keys->setScaleY(keys->scaleY() - KEYBOARD_SCALE_STEP);
  }
  keys->setX(myWidth / 2 - keys->width() / 2);
  // Parked at the panel's lower edge with no height until showKeyboard restores it. The width was
  // read before the flattening, while the keyboard still had its full shape.
  keys->setY(myHeight);
  keys->setHeight(0);
  // Flattened, it must take no presses either.
  keys->setVisible(false);
  keys->addEventListener(WritingQuestionKeyboardEvent::KEY_DOWN, this, &TestScreenWriting::keyboardKeyPressed);
  keys->addEventListener(WritingQuestionKeyboardEvent::BACKSPACE, this, &TestScreenWriting::keyboardBackSpace);
  keyboard = addChild(std::move(keys));
}

void TestScreenWriting::clickItem(platform::Event& event) {
  auto* question = dynamic_cast<WritingQuestion*>(event.target());
  // A question that is already on is ignored, so a second open event cannot enlarge it again.
  if (!question || !isActive() || question->getOn()) return;
  zoomToQuestion(*question);
}

// Fades the other questions out, enlarges this one to half the section's height and makes it the
// target for typing.
void TestScreenWriting::zoomToQuestion(WritingQuestion& question) {
  for (WritingQuestion* other : writingQuestions) {
    if (other == &question) continue;
    platform::TweenOptions fade = moving();
    // Hidden only when the fade ends, so that the fade is seen; restoreQuestions makes them
    // visible again.
    fade.onComplete = [other] { other->setVisible(false); };
    platform::Tween::to(*other, QUESTION_ANIMATION_SPEED, {{"alpha", 0.0}}, fade);
  }
  question.setVisible(true);
  // Relative to the present size, hence the multiplication by the current scale below. In a
  // section 800 by 600, a question 200 by 150 gets scale 300 / 150 = 2, becomes 400 wide and moves
  // to x = (800 - 400) / 2 = 200.
  const double scale = (myHeight / 2) / question.height();
  const double openWidth = question.width() * scale;
  platform::Tween::to(question, QUESTION_ANIMATION_SPEED,
                      {{"scaleX", question.scaleX() * scale},
                       {"scaleY", question.scaleY() * scale},
                       {"x", (myWidth - openWidth) / 2},
                       {"y", OPEN_TOP},
                       {"alpha", 1.0}},
                      moving());
  question.setOn(true);
  currentQuestion = &question;
  question.closeButton->setVisible(true);
  showKeyboard();
}

void TestScreenWriting::showKeyboard() {
  // Undoes the zero height from displayActivity before the slide starts, so the keyboard rises at
  // full size to fill the lower half.
  keyboard->setHeight(myHeight / 2);
  keyboard->setVisible(true);
  platform::Tween::to(*keyboard, QUESTION_ANIMATION_SPEED, {{"y", myHeight / 2}}, moving());
}

void TestScreenWriting::closeQuestion(platform::Event& event) {
  auto* question = dynamic_cast<WritingQuestion*>(event.target());
  // Reacts only to a question that is on, so a close event from any other cell leaves the layout
  // alone.
  if (!question || !question->getOn()) return;
  restoreQuestions();
  hideKeyboard();
}

void TestScreenWriting::restoreQuestions() {
  for (WritingQuestion* question : writingQuestions) {
    // Shown before the tween starts, because the faded questions have to be visible while their
    // alpha returns to 1.
    question->setVisible(true);
    const platform::Rectangle& home = question->originalDimensions;
    platform::Tween::to(*question, QUESTION_ANIMATION_SPEED,
                        {{"x", home.x}, {"y", home.y}, {"width", home.width}, {"height", home.height}, {"alpha", 1.0}},
                        moving());
    question->setOn(false);
  }
  // From here takesKeys is false, and key presses are dropped until another question opens.
  currentQuestion = nullptr;
}

void TestScreenWriting::hideKeyboard() {
  // Slides past the lower edge by KEYBOARD_AWAY; height and visibility stay as showKeyboard set
  // them.
  platform::Tween::to(*keyboard, QUESTION_ANIMATION_SPEED, {{"y", myHeight + KEYBOARD_AWAY}}, moving());
}

// Ties every tween of the section to _motion, so none outlives the section's time on the stage.
platform::TweenOptions TestScreenWriting::moving() const {
  platform::TweenOptions options;
  options.owner = &_motion;
  return options;
}

// Must be true before currentQuestion is dereferenced, as that pointer is null while no question
// is open.
bool TestScreenWriting::takesKeys() const { return currentQuestion && isActive(); }

void TestScreenWriting::keyboardKeyPressed(platform::Event& event) {
  auto* key = dynamic_cast<WritingQuestionKeyboardEvent*>(&event);
  if (!key || !takesKeys()) return;
  // The code is taken as a single UTF-16 unit and converted to the std::string that the question
  // expects.
  currentQuestion->addCharacter(platform::Unicode::fromUtf16(std::u16string(1, char16_t(key->charCode))));
  dispatchUserInput();
}

void TestScreenWriting::keyboardBackSpace(platform::Event&) {
  if (!takesKeys()) return;
  currentQuestion->backSpace();
}

// The event goes out for any key, silent ones included, before the key is looked at. After that,
// backspace and delete both remove a character, enter closes the question, and the rest type. The
// letter a (97) is appended, while a tab (character code 9) falls below 32 and is dropped.
void TestScreenWriting::receiveKeyPressStage(const platform::KeyboardEvent& event) {
  if (!takesKeys()) return;
  dispatchUserInput();
  // "user input" may have changed what is open.
  if (!takesKeys()) return;
  if (event.keyCode == KEY_BACKSPACE || event.keyCode == KEY_DELETE) {
    currentQuestion->backSpace();
  } else if (event.keyCode == KEY_ENTER) {
    currentQuestion->close();
  } else if (!isSilent(event.keyCode) && event.charCode >= FIRST_PRINTABLE) {
    currentQuestion->addCharacter(platform::Unicode::fromUtf16(std::u16string(1, char16_t(event.charCode))));
  }
}

// Removes only bytes below 32, such as line breaks. Spaces, punctuation and the bytes of non-ASCII
// UTF-8 characters all stay, so accented letters survive.
std::string TestScreenWriting::stripNonAlphanumeric(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (static_cast<unsigned char>(c) >= FIRST_PRINTABLE) kept += c;
  return kept;
}

void TestScreenWriting::markActivity() {
  int right = 0;
  for (WritingQuestion* question : writingQuestions) {
    // Shaped Arabic is compared exactly as the question holds it; other text loses its control
    // characters first.
    const std::string answer = TestLanguage::shapesArabic() ? question->text : stripNonAlphanumeric(question->text);
    // An exact comparison: capitals and spaces count, so "Cat" does not match "cat".
    const bool isRight = answer == question->correctAnswer;
    if (isRight) ++right;
    markQuestion(*question, isRight);
  }
  score = writingQuestions.empty() ? 0 : 100.0 * right / static_cast<double>(writingQuestions.size());
  platform::Trace::line("TestScreenWriting: " + std::to_string(right) + " correct");
}

void TestScreenWriting::markQuestion(WritingQuestion& question, bool right) {
  question.setTextColour(right ? RIGHT_COLOUR : WRONG_COLOUR);
  if (!right) {
    auto correction = makeCorrection(question.correctAnswer, feedbackFrm, myLanguage);
    // Placed by its right edge, so longer words grow to the left. In a question 300 by 200, a
    // correction 60 wide goes to x = 300 - 60 - 8 = 232 and y = 160.
    correction->setX(question.myWidth - correction->width() - CORRECTION_RIGHT_GAP);
    correction->setY(question.myHeight - CORRECTION_BOTTOM_GAP);
    question.addChild(std::move(correction));
  }
  auto mark = makeMark(right, MARK_SCALE);
  // Colour and correction are already in place, so a missing picture leaves out only the mark.
  if (!mark) return;
  // Measured in the cell's own units, its content included.
  const double cellWidth = question.getBounds(&question).right();
  // Reaches 10 past the content's right edge: with the edge at 300 and a mark 40 wide, x = 270.
  mark->setX(cellWidth - mark->width() + MARK_RIGHT_OVERLAP);
  mark->setY(question.myHeight - mark->height() - MARK_BOTTOM_GAP);
  question.addChild(std::move(mark));
}
