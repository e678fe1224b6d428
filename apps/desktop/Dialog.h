#pragma once

#include "engine/Canvas.h"
#include "engine/Label.h"

#include <optional>
#include <string>

namespace desktop {

/// A modal message in the middle of the window. With something to confirm, it can also be cancelled.
class Dialog {
public:
    enum class Answer { Confirm, Cancel };

    Dialog(std::string title, std::string text, engine::Callback onConfirm = {});

    bool says(const std::string& otherTitle, const std::string& otherText) const;
    std::optional<Answer> buttonAt(engine::Vec2 point) const;
    void draw(engine::Canvas& canvas) const;

    const engine::Callback onConfirm;

private:
    struct Button {
        Answer answer;
        engine::Rect box;
    };

    engine::Label title;
    engine::Label text;
    engine::Rect panel;
    std::vector<Button> buttons;
};

} // namespace desktop
