#pragma once

#include "engine/Language.h"

namespace desktop {

/// The language of a POSIX locale such as "it_IT.UTF-8" or "pt_BR". The C and POSIX locales name no language, and
/// count as English, as every language that the engine doesn't know does.
constexpr engine::Language languageOfLocale(std::string_view locale) {
    return engine::languageOf(locale.substr(0, locale.find_first_of("_.@")));
}

} // namespace desktop
