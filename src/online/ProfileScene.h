#pragma once

#include "backend/Accounts.h"
#include "core/Game.h"
#include "engine/TextBox.h"

/// The screen on which a logged-in player edits the nick and the character that others see.
class ProfileScene : public Layer {
public:
    /// `fromChallenge`: it leads back to the player search instead of the lobby.
    static Ref<Scene> scene(bool fromChallenge);
    explicit ProfileScene(bool fromChallenge);

    void onBackKey() override { okButton(); }

private:
    void buildCharacter();
    void buildNick();
    template <class T>
    T* slideIn(Ref<T> node, Vec2 place, int z = 0);

    void editNick() { nickBox->open(); }
    void onNickChanged(const std::string& text);

    /// Whether the character shown may be used.
    bool getPlayer() const;
    void leftPlayer01() { turnPage(-1); }
    void rightPlayer01() { turnPage(+1); }
    void turnPage(int step);
    void updatePlayer();

    void okButton();
    void onMe(bool success, const TUserProfile* account);
    void onUpdateUser() { animationClose(); }
    void animationClose();
    void goBack();

    const bool fromChallenge;
    CHARACTER characterIndex = DataOnlineCache::characterSkin;

    std::vector<Node*> sliders; ///< All that comes in and leaves by the right edge.
    Sprite* picture = nullptr;
    Sprite* pictureFlash = nullptr;
    Sprite* lock = nullptr;
    Label* characterName = nullptr;
    Label* nickLabel = nullptr;
    TextBox* nickBox = nullptr;
};
