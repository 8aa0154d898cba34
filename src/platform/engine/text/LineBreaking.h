#pragma once
// Where lines may break besides spaces: between two ideographs and between an
// ideograph and a neighbouring non-space character, except before closing
// punctuation (，。！？」 ...) and after opening punctuation (「（《 ...).
namespace engine {

bool isIdeographic(char32_t c);  // Han, kana, CJK symbols and full-width forms
bool isBreakingSpace(char32_t c);
bool forbidsBreakBefore(char32_t c);
bool forbidsBreakAfter(char32_t c);
// Break opportunity between two adjacent non-space characters.
bool canBreakBetween(char32_t before, char32_t after);

}  // namespace engine
