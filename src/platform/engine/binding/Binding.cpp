/*
 * Turns JSON text or a file's contents into a Json value and back into text; syntax errors and
 * files that cannot be opened surface as BindError.
 */
#include "engine/binding/Binding.h"

#include <fstream>
#include <sstream>

namespace engine {

Json parseJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // nlohmann's text already names the line and column; drop its "[json.exception...]" tag.
        std::string what = e.what();
        // The tag spells it "parse_error" with an underscore, so this search skips the tag and
        // finds the message itself.
        auto pos = what.find("parse error");
        throw BindError(file, "", "invalid JSON: " + (pos == std::string::npos ? what : what.substr(pos)));
    }
}

Json readJsonFile(const std::filesystem::path& path, const std::string& file) {
    const std::string name = file.empty() ? path.string() : file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BindError(name, "", "cannot open file " + path.string());
    // An empty file gives empty text, which parseJson then rejects.
    std::ostringstream buf;
    buf << in.rdbuf();
    return parseJson(buf.str(), name);
}

std::string formatJson(const Json& json) { return json.dump(2); }

}  // namespace engine
