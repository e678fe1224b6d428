/*
 * Shows the ranking over the results screen and lets the newly entered row be named. The rows are
 * built once without text; `show` reloads the data, fills them in and drops the panel, and its
 * landing enables the close button. The first landing also makes the new row blink and opens the
 * name box, so `setNewRow` has to be called before it. The data is shared through `DataCache`, so
 * a typed name changes the registered ranking itself.
 */
#include "screens/RankingLayer.h"

#include "core/Catalog.h"
#include "screens/EndScene.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr Color NAME_BROWN{125, 103, 54};

RankData& registeredRanking() {
    if (!DataCache::getRankData()) {
        const auto ranking = std::make_shared<RankData>();
        ranking->GetData();
        // Sorts the default rows if nothing is stored yet, and stores the result, so that the last
        // row is the lowest, as `checkScore` needs.
        ranking->ShortRanking();
        DataCache::setRankData(ranking);
    }
    return *DataCache::getRankData();
}

/// The stored name may be anything; only a character's portrait is shown.
std::string_view avatarPicture(const RankEntry& entry) {
    // The result may be a view into the entry's own text, valid only while that entry stays
    // unchanged.
    for (int i = 0; i < CHARACTER_COUNT; ++i)
        if (entry.avatar == skinPortraitFrame(static_cast<CHARACTER>(i)))
            return entry.avatar;
    return "Empty.png";
}

} // namespace

RankingLayer::RankingLayer()
    : ranking(registeredRanking()),
      frame(*this, sprite("cartela-ranking.png"), {.blocksTouches = false, .leaveTime = 1s}) {
    ranking.GetData();
    visible = false;
    Node& panel = *frame.panel;
    closeButton = addButton(panel, scaleButton("CierreOpciones.png", [this] { close(); }),
                            {.at = Vec2{panel.width() - 25, panel.height() - 10}});
    for (int i = 0; i < RankData::ROWS; ++i)
        rows[i] = buildRow(i);
    buildNameBox();
}

RankingLayer::Row RankingLayer::buildRow(int index) {
    Node& panel = *frame.panel;
    // Columns are measured from 80 left of the centre, and rows lie 26 apart: row 0 at 70, row 7
    // at 70 - 182 = -112.
    const auto column = [&](float x) { return fromCentre(panel, x - 80, static_cast<float>(70 - 26 * index)); };
    Row row{};
    row.avatar = panel.add(sprite("Empty.png"), {.at = column(0), .scale = 0.6});
    panel.add(label(std::to_string(index + 1), {.scale = 0.55, .color = {50, 36, 10}}), {.at = column(19)});
    row.name = panel.add(label("", {.scale = 0.55, .fit = {46}}), {.at = column(50)});
    // Anchored at the right, so scores of different lengths end on the same line.
    row.score = panel.add(label("", {.scale = 0.55, .color = {235, 108, 89}, .fit = {92}, .align = Align::Right}),
                          {.at = column(170), .anchor = Anchor::RIGHT});
    return row;
}

void RankingLayer::buildNameBox() {
    // Typing changes only the rows in memory; return is what writes them to the store.
    const TextBox::Options options{.size = {200, 35},
                                   .background = "green_edit.png",
                                   .placeholder = RankData::DEFAULT_NAME,
                                   .maxLength = 3,
                                   .keyboard = {.input = Keyboard::Input::AllCapitals},
                                   .onChanged = [this](const std::string& typed) { onNameTyped(typed); },
                                   .onReturn = [this] { ranking.SetData(); }};
    nameBox = frame.panel->add(make<TextBox>(options), {.hidden = true});
}

void RankingLayer::show() {
    ranking.GetData();
    updateGraphics();
    // An instant close leaves the button no time to grow back.
    closeButton->image()->scale = 1;
    frame.dropIn([this] { setButtonsEnabledOn(); });
}

void RankingLayer::updateGraphics() {
    for (int i = 0; const RankEntry& entry : ranking.rows()) {
        const Row& row = rows[i++];
        row.avatar->setImage(avatarPicture(entry));
        row.name->setText(entry.name);
        // Set again at each refresh, because the blink tints this same label.
        row.name->color = NAME_BROWN;
        row.score->setText(entry.score);
    }
}

void RankingLayer::setButtonsEnabledOn() {
    buttonsEnabled = true;
    // The first landing uses this up even if there is no new row, so later openings never
    // highlight.
    if (std::exchange(highlightPending, false))
        highLightLast();
}

void RankingLayer::highLightLast() {
    if (!newRow)
        return;
    Label& name = *rows[*newRow].name;
    // One blink lasts 0.8 s: 0.2 s to red, 0.2 s held, 0.2 s back and 0.2 s held.
    name.run(forever(sequence(tintTo(0.2s, PLAYER_RED), delay(0.2s), tintTo(0.2s, NAME_BROWN), delay(0.2s))));
    // The name and the box are children of the same panel, so the row's height can be used as it
    // is.
    nameBox->position = {-100, name.position.y};
    nameBox->open();
}

void RankingLayer::onNameTyped(const std::string& typed) {
    // `newRow` needs no check here, since `highLightLast` opens the box only when there is one.
    ranking.rename(*newRow, typed);
    // Shows the name as `rename` kept it, not as typed: an emptied box gives "AAA".
    rows[*newRow].name->setText(ranking.rows()[*newRow].name);
}

void RankingLayer::close() {
    // False until the panel has landed, so a press on the way in does nothing, nor does a second
    // one on the way out.
    if (!std::exchange(buttonsEnabled, false))
        return;
    SoundManager::playFX(FX::BACK);
    frame.leave([this] {
        visible = false;
        closeCallbackScene();
        removeFromParent();
    });
}

void RankingLayer::closeCallbackScene() {
    if (EndScene* results = DataCache::getEndScene())
        results->hideRanking();
}
