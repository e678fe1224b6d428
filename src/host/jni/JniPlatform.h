#pragma once

#include "engine/Platform.h"

#include <string_view>

/// The device as the engine needs it: static methods of the Java class NativeGame.
class JniPlatform final : public engine::Platform {
public:
    /// From a two-letter code, such as "de".
    explicit JniPlatform(std::string_view languageCode);

    engine::Language language() const override { return deviceLanguage; }
    void showMessageBox(const std::string& title, const std::string& text) override;
    void showKeyboard(const engine::TextBox& box) override;
    void hideKeyboard() override;
    void quit() override;

    /// To the host's log or, when it has none, to standard error.
    static void log(std::string_view line);

private:
    engine::Language deviceLanguage;
};
