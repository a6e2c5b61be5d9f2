/*
 * Builds one cell and passes the learner's edits to its box. Presses on the box and the close
 * button become events, and the cell does not open itself: the owner that hears them moves it and
 * shows the button. The right answer is settled once, at construction, in the form the box will
 * show, so that marking can compare the two texts directly.
 */
#include "test/WritingQuestion.h"

#include <utility>

#include "activity/GlobalSettings.h"
#include "activity/TextUtils.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/text/TextField.h"
#include "platform/text/Unicode.h"
#include "test/SimulatedInputTextField.h"
#include "test/TestLanguage.h"

WritingQuestion::WritingQuestion(std::string word, std::shared_ptr<platform::Bitmap> picture, double width,
                                 double height, const platform::TextFormat& format, std::string language,
                                 std::shared_ptr<platform::Bitmap> closePicture)
    : myWord(std::move(word)),
      myLanguage(std::move(language)),
      myWidth(width),
      myHeight(height),
      myBitmapImage(std::move(picture)),
      inpFrm(format) {
  // A transparent frame of the cell's size holds the cell together.
  graphics().beginFill(0xFFFFFF, 0);
  graphics().drawRect(0, 0, myWidth, myHeight);
  graphics().endFill();

  // Without a picture its place stays empty and the box keeps its position.
  if (myBitmapImage) {
    myBitmapImage->setX(myWidth / 2 - myBitmapImage->width() / 2);
    myBitmapImage->setY(PICTURE_TOP);
    addChild(myBitmapImage);
  }

  auto box = std::make_shared<SimulatedInputTextField>(myWidth - BOX_MARGIN, BOX_HEIGHT, inpFrm, BOX_BORDER,
                                                       myLanguage == "arabic");
  box->setName("inp");
  // A word of length 6 allows 11 characters, so the box does not stop the learner at the word's
  // own length.
  box->maxChars = static_cast<int>(platform::Unicode::length(myWord)) + EXTRA_CHARS;
  box->setX(myWidth / 2 - box->myWidth / 2);
  box->setY(BOX_TOP);
  box->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WritingQuestion::pressBox);
  inp = addChild(std::move(box));

  auto button = std::make_shared<platform::Sprite>();
  button->setName("closeButton");
  if (closePicture) {
    // A new bitmap over the same pixel data: a display object has one parent, so cells given the
    // same picture each need their own.
    closeButtonImage = std::make_shared<platform::Bitmap>(closePicture->bitmapData(), true);
    button->addChild(closeButtonImage);
  } else {
    button->graphics().beginFill(CLOSE_COLOUR);
    button->graphics().drawRoundRect(0, 0, CLOSE_SIDE, CLOSE_SIDE, CLOSE_CORNER);
    button->graphics().endFill();
  }
  button->setVisible(false);
  button->addEventListener(platform::MouseEvent::MOUSE_DOWN, this, &WritingQuestion::pressClose);
  closeButton = addChild(std::move(button));

  settleCorrectAnswer();
}

// Inside the application an Arabic box shows the app's shaped form, so the answer is the word in
// that same form.
void WritingQuestion::settleCorrectAnswer() {
  correctAnswer = myWord;
  if (!TestLanguage::shapesArabic()) return;
  platform::TextField measure;
  measure.setDefaultTextFormat(inpFrm);
  // The shaped word goes in as HTML and is read back as plain text, which leaves any markup out of
  // the answer.
  measure.setHtmlText(TextUtils::getArabicMobile(myWord, measure, measure.defaultTextFormat(),
                                                 GlobalSettings::get_instance().APP_CALLER));
  correctAnswer = measure.text();
}

void WritingQuestion::addCharacter(const std::string& character) {
  inp->addCharacter(character);
  // Copied back from the box instead of appended here, so the cell's text stays equal to what the
  // box holds after its limit.
  text = inp->text;
}

void WritingQuestion::backSpace() {
  inp->backSpace();
  text = inp->text;
}

void WritingQuestion::setOn(bool value) {
  on = value;
  inp->setOn(value);
}

void WritingQuestion::setTextColour(std::uint32_t colour) { inp->setTextColour(colour); }

void WritingQuestion::close() {
  platform::Event event(platform::Event::CLOSE);
  // Listeners run before the button is hidden, so whatever they do to it, it ends up hidden.
  dispatchEvent(event);
  closeButton->setVisible(false);
}

void WritingQuestion::pressBox(platform::MouseEvent&) {
  platform::Event event(platform::Event::OPEN);
  dispatchEvent(event);
}

void WritingQuestion::pressClose(platform::MouseEvent&) { close(); }
