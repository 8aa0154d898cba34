#pragma once
// Event names of the bus. "SceneLoadFailed" is written as a literal where used.

struct PluginsEventName {
    static constexpr const char* BeforeSceneLoad = "BeforeSceneLoad";
    static constexpr const char* AfterSceneLoad = "AfterSceneLoad";
};

struct EventName {
    struct UIEventName {
        static constexpr const char* BaseName = "UIEventName";
        static constexpr const char* OnQuestionItemSuccess = "UIEventNameOnQuestionItemSuccess";
        static constexpr const char* OnQuestionItemFail = "UIEventNameOnQuestionItemFail";
    };
};
