#pragma once

#include "core/Game.h"
#include "engine/TextBox.h"
#include "screens/RankData.h"
#include "screens/widgets/OverlayFrame.h"

/// The ranking over the results screen. On its first opening the last match's score blinks and can be given a name.
class RankingLayer : public Layer {
public:
    /// Makes and registers the ranking's data, unless the registry has it.
    RankingLayer();

    /// Add the layer to the scene first; it takes itself off when it has closed.
    void show();
    void close();

private:
    struct Row {
        Sprite* avatar;
        Label* name;
        Label* score;
    };

    Row buildRow(int index);
    void buildNameBox();
    void updateGraphics();
    void setButtonsEnabledOn();
    void highLightLast();
    void onNameTyped(const std::string& typed);
    void closeCallbackScene();

    RankData& ranking;
    OverlayFrame frame;
    ScaleMenuItem* closeButton = nullptr;
    std::array<Row, RankData::ROWS> rows{};
    TextBox* nameBox = nullptr;

    bool buttonsEnabled = false;
    bool highlightPending = true;
};
