/*
 * Moves the texts and shared pointers into the item as given, with empty and null let through.
 */
#include "test/VocabItem.h"

#include <utility>

VocabItem::VocabItem(std::string word, std::string translation, std::shared_ptr<platform::Bitmap> image,
                     std::shared_ptr<platform::Sound> sound)
    : word(std::move(word)), translation(std::move(translation)), image(std::move(image)), sound(std::move(sound)) {}
