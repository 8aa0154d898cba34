/*
 * Splits a number into decimal digits and gives each its own image, starting from the units. The
 * checks come before the first change to the images, so a throw leaves the earlier number on
 * display.
 */
#include "ui/ImageNumEasy.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/RefVisitor.h"

void ImageNumEasy::SetNum(int32_t num) { SetNum(static_cast<int64_t>(num)); }

void ImageNumEasy::SetNum(int64_t num) {
    if (num < 0) throw std::invalid_argument("ImageNumEasy.SetNum: negative number " + std::to_string(num));
    if (numList.size() < 10)
        throw std::out_of_range("ImageNumEasy.SetNum: " + std::to_string(numList.size()) + " digit pictures, 10 needed");
    // Starting at 1 makes 0 a one-digit number; 305 shrinks to 30 and then 3, giving 3 digits.
    size_t digits = 1;
    for (int64_t rest = num; rest >= 10; rest /= 10) ++digits;
    if (digits > imageList.size())
        throw std::out_of_range("ImageNumEasy.SetNum: " + std::to_string(num) + " has " + std::to_string(digits) +
                                " digits, " + std::to_string(imageList.size()) + " images");
    // Clears higher digits left over from a longer number.
    for (auto& image : imageList)
        if (image) image->gameObject()->setActive(false);
    for (size_t position = 0; position < imageList.size(); ++position) {
        engine::Image* image = imageList[position].get();
        // For 305 the images receive 5, 0 and 3 in that order; the loop stops at the last digit,
        // so further images stay hidden. A missing image still uses up its digit.
        const int64_t digit = num < 10 ? num : num % 10;
        if (image) {
            image->gameObject()->setActive(true);
            image->setSprite(numList[static_cast<size_t>(digit)].get());
        }
        if (num < 10) break;
        num /= 10;
    }
}

void ImageNumEasy::visitRefs(engine::RefVisitor& visitor) { visitor(imageList); }
