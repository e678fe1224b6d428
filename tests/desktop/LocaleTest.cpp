/*
 * Checks a table of locale names against the language chosen for each. The code before any
 * territory, encoding or modifier decides, and a locale that matches none of the engine's
 * languages gives English.
 */
#include "desktop/Locale.h"

#include <gtest/gtest.h>

namespace {

using engine::Language;

TEST(Locale, GivesEveryLanguageThatTheEngineCounts) {
    // The first row spells out its type, and the braced rows after it are converted to that same
    // pair of text and language.
    for (const auto& [locale, language] : {std::pair{"en_GB.UTF-8", Language::English},
                                           {"zh_CN.UTF-8", Language::Chinese},
                                           {"fr_CA", Language::French},
                                           {"it_IT.UTF-8", Language::Italian},
                                           {"de_AT.ISO-8859-1", Language::German},
                                           {"es", Language::Spanish},
                                           {"ru_RU.UTF-8", Language::Russian},
                                           {"ko_KR.EUC-KR", Language::Korean},
                                           {"ja_JP.UTF-8", Language::Japanese},
                                           {"hu_HU.UTF-8", Language::Hungarian},
                                           {"pt_BR.UTF-8", Language::Portuguese},
                                           {"ar_EG.UTF-8", Language::Arabic},
                                           {"sr_RS@latin", Language::English},
                                           {"nl_NL.UTF-8", Language::English},
                                           {"C.UTF-8", Language::English},
                                           {"POSIX", Language::English},
                                           {"eng", Language::English}}) {
        // The rows share this one line, so the locale is printed to tell which of them failed.
        EXPECT_EQ(desktop::languageOfLocale(locale), language) << locale;
    }
}

} // namespace
