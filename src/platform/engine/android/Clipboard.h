#pragma once
// The system clipboard (text). On the desktop it is SDL's clipboard; without
// a video device (headless runs, tests) an in-memory clipboard stands in.
#include <memory>
#include <string>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void setText(const std::string& text) = 0;
    virtual std::string text() const = 0;

    // The installed clipboard; without one, SDL's when SDL video runs on a
    // real driver, else a process-wide in-memory one.
    static Clipboard& current();
    // Replaces the clipboard (nullptr goes back to the default choice).
    static void install(std::shared_ptr<Clipboard> clipboard);
};

// Keeps the text in memory (headless and tests).
class MemoryClipboard : public Clipboard {
public:
    void setText(const std::string& text) override { text_ = text; }
    std::string text() const override { return text_; }

private:
    std::string text_;
};

// SDL_SetClipboardText / SDL_GetClipboardText.
class SdlClipboard : public Clipboard {
public:
    void setText(const std::string& text) override;
    std::string text() const override;
};

}  // namespace engine
