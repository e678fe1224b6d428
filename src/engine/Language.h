#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace engine {

/// The languages that a device can report. The numbers are stored in the settings and must not change.
enum class Language {
    English = 0,
    Chinese,
    French,
    Italian,
    German,
    Spanish,
    Russian,
    Korean,
    Japanese,
    Hungarian,
    Portuguese,
    Arabic,
};

/// From a two-letter code, such as "de". Any other language counts as English.
constexpr Language languageOf(std::string_view code) {
    constexpr std::array codes{"en", "zh", "fr", "it", "de", "es", "ru", "ko", "ja", "hu", "pt", "ar"};
    const auto found = std::find(codes.begin(), codes.end(), code);
    return found == codes.end() ? Language::English : static_cast<Language>(found - codes.begin());
}

} // namespace engine
