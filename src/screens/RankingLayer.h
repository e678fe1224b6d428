#pragma once

#include "core/Game.h"
#include "engine/TextBox.h"
#include "screens/RankData.h"
#include "screens/widgets/OverlayFrame.h"

/// The ranking over the results screen. On its first opening the row that the match's score entered blinks and can be
/// given a name.
class RankingLayer : public Layer {
public:
    /// Makes and registers the ranking's data, unless the registry has it.
    RankingLayer();

    /// The row that this results screen's score entered. Without one, the ranking only shows.
    void setNewRow(int row) { newRow = row; }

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
    std::optional<int> newRow;

    bool buttonsEnabled = false;
    bool highlightPending = true;
};
