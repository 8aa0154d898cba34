/*
 * Registers the four panel kinds in the global registry; the static initialiser runs once, so
 * every test may call this freely.
 */
#include "TestRecords.h"

namespace bindtest {

void registerTestKinds() {
    static bool done = [] {
        engine::registerKind<SpecialQuestionPanel, QuestionPanel>("SpecialQuestionPanel");
        engine::registerKind<QuestionPanel, Panel>("QuestionPanel");
        engine::registerKind<StoryPanel, Panel>("StoryPanel");
        engine::registerKind<Panel>("Panel");
        return true;
    }();
    (void)done;
}

}  // namespace bindtest
