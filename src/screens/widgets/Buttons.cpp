/*
 * Makes the buttons and captions that the screens share. The named buttons at the end only choose
 * pictures and text styles, then go through captioned and scaleButton or twoImageButton; the
 * result still has to be placed with addButton.
 */
#include "screens/widgets/Buttons.h"

#include <cmath>

Label* addCaption(Node& picture, const Caption& caption) {
    constexpr float MARGIN = 6;
    TextStyle style = caption.style;
    // The text is centred on its offset, so the room is lost on both sides. On a picture 100 wide,
    // an x offset of -17 leaves 100 - 2 * (17 + 6) = 54.
    if (style.fit == Size{})
        style.fit.width = picture.width() - 2 * (std::abs(caption.offset.x) + MARGIN);
    return picture.add(label(caption.text, style), {.at = picture.centre() + caption.offset});
}

Ref<Sprite> captioned(std::string_view image, const Caption& caption) {
    Ref<Sprite> picture = sprite(image);
    addCaption(*picture, caption);
    return picture;
}

Ref<ScaleMenuItem> scaleButton(Ref<Node> picture, Callback onTap) {
    return make<ScaleMenuItem>(std::move(picture), 0.2s, Scale{0.97, 0.85}, std::move(onTap));
}

Ref<ScaleMenuItem> scaleButton(std::string_view image, Callback onTap) {
    return scaleButton(sprite(image), std::move(onTap));
}

Ref<ImageMenuItem> twoImageButton(std::string_view normal, std::string_view pressed, Caption caption, float sink,
                                  Callback onTap) {
    // The resting picture must be made before the offset changes, since both pictures use the same
    // caption copy. In wideButton the text goes from 4 above the centre to 0 when pressed.
    Ref<Sprite> atRest = captioned(normal, caption);
    caption.offset.y -= sink;
    return make<ImageMenuItem>(std::move(atRest), captioned(pressed, caption), std::move(onTap));
}

Ref<ImageMenuItem> plainButton(std::string_view image, Callback onTap) {
    return make<ImageMenuItem>(sprite(image), sprite(image), std::move(onTap));
}

Ref<ImageMenuItem> wideButton(std::string text, float textScale, Callback onTap) {
    return twoImageButton("BotonPlanoReposo.png", "BotonPlanoPulsado.png",
                          {std::move(text), {.scale = textScale}, {0, 4}}, 4, std::move(onTap));
}

Ref<ScaleMenuItem> smallButton(std::string text, Callback onTap) {
    return scaleButton(captioned("BotonPerfilCompleto.png", {std::move(text), {.scale = 0.4}, {0, 1}}),
                       std::move(onTap));
}

Ref<ScaleMenuItem> closeTab(std::string text, Callback onTap) {
    const Caption caption{std::move(text), {.scale = 0.4, .color = {115, 100, 61}}, {-17, -1}};
    return scaleButton(captioned("RegistroCerrar.png", caption), std::move(onTap));
}

Ref<ImageMenuItem> buyCoinsButton(Callback onTap) {
    // Gives its own fit, so addCaption's width rule does not apply.
    const Caption caption{localizedString(STRINGS::BUY_COINS), {.scale = 0.4, .wrap = 80, .fit = {68, 23}}, {0, 4}};
    return twoImageButton("BotonMonedasPlano.png", "BotonMonedasPlanoPulsado.png", caption, 2, std::move(onTap));
}
