#include "engine/binding/Binding.h"

#include <fstream>
#include <sstream>

namespace engine {

Json parseJson(std::string_view text, const std::string& file) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // Line and column of the byte the parser stopped at.
        std::size_t end = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < end; ++i) {
            if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
        }
        std::string what = e.what();
        auto pos = what.find("parse error");
        throw BindError(file, "", "invalid JSON at line " + std::to_string(line) + ", column " +
                                      std::to_string(column) + ": " +
                                      (pos == std::string::npos ? what : what.substr(pos)));
    }
}

Json readJsonFile(const std::filesystem::path& path, const std::string& file) {
    const std::string name = file.empty() ? path.string() : file;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BindError(name, "", "cannot open file " + path.string());
    std::ostringstream buf;
    buf << in.rdbuf();
    return parseJson(buf.str(), name);
}

std::string formatJson(const Json& json) { return json.dump(2); }

}  // namespace engine
