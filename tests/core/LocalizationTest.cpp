/*
 * Checks that the shared text table answers in the language set last, and in English for a
 * language it has no texts for.
 */
#include "core/Localization.h"

#include <gtest/gtest.h>

using engine::Language;

namespace {

// The result refers to the one shared object, so a later call also changes what an earlier
// reference answers.
const Localization& textsIn(Language language) {
    Localization::get().setLanguage(language);
    return Localization::get();
}

TEST(LocalizationTest, AnswersInTheCurrentLanguageAndOtherwiseInEnglish) {
    // The blanks at the end of some texts belong to them. Italian has no texts of its own here,
    // and 99 is no language at all, yet both must give English.
    const struct {
        Language language;
        const char* restart;
        const char* exit;
        const char* expired;
    } cases[] = {
        {Language::English, "Restart", "Exit", "3 games have expired "},
        {Language::Spanish, "Reiniciar", "Salir", "Han caducado 3 partidas"},
        {Language::French, "Rejouer", "Quitter", "3 duels expiré"},
        {Language::German, "Neustart", "Verlassen", "3 Duelle abgelaufen "},
        {Language::Italian, "Restart", "Exit", "3 games have expired "},
        {static_cast<Language>(99), "Restart", "Exit", "3 games have expired "},
    };
    for (const auto& expected : cases) {
        const Localization& texts = textsIn(expected.language);
        EXPECT_EQ(texts.getStringID(STRINGS::RESTART), expected.restart);
        EXPECT_EQ(texts.getStringID(STRINGS::EXIT), expected.exit);
        EXPECT_EQ(texts.GetExpiredText(3), expected.expired);
    }
}

} // namespace
