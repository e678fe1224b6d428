/*
 * Lays a pop-up over the menu for four button layouts and measures where its buttons stand against
 * the panel. One set of parameters decides both the content that is built and the positions
 * expected of it. Where there is a second button, pressing it must run its callback once and close
 * the pop-up.
 */
#include "screens/PopUpLayer.h"
#include "support/GameTest.h"

using engine::Vec2;

namespace {

struct Buttons {
    bool store;
    bool second;
    float firstY; ///< The first button's centre, above the panel's.
};

class PopUpTest : public GameTest, public testing::WithParamInterface<Buttons> {};

TEST_P(PopUpTest, TheFirstButtonStandsInTheMiddleOrLeftOfTheSecond) {
    const auto [store, second, firstY] = GetParam();
    launchToMenu();
    int pressed = 0;
    PopUpLayer::Content content{
        .message = "Sure?", .first = {"One"}, .store = store ? DataCache::getShopLayer() : nullptr};
    if (second)
        content.second = {"Two", [&pressed] { ++pressed; }};
    engine::runningScene()->add(engine::make<PopUpLayer>(content), 20000);
    game->wait(2);

    const Shown panel = game->find("CartelPortada.png");
    std::vector<Shown> faces = game->view().findAll("BotonPerfilCompleto.png");
    // With a store the first button has a picture of its own, so it is looked up separately and
    // joins the list last; sorting by x puts the left button in front again.
    if (store)
        faces.push_back(game->find("BotonComprarMonedas.png"));
    std::ranges::sort(faces, {}, [](const Shown& face) { return face.at.x; });
    ASSERT_EQ(faces.size(), second ? 2u : 1u);
    const Shown& first = faces.front();
    EXPECT_NEAR(first.at.y, panel.at.y + firstY, 0.01);
    if (!second) {
        EXPECT_NEAR(first.at.x, panel.at.x, 0.01);
        EXPECT_FALSE(game->sees("Two"));
        return;
    }
    // The facing edges stand 5 to either side of the panel's centre, a gap of 10 whatever the
    // widths. The second button stays at -15 even when a store lowers the first to -18.
    EXPECT_NEAR(first.at.x + first.size.width / 2, panel.at.x - 5, 0.01);
    EXPECT_NEAR(faces[1].at.x - faces[1].size.width / 2, panel.at.x + 5, 0.01);
    EXPECT_NEAR(faces[1].at.y, panel.at.y - 15, 0.01);

    game->tap("Two");
    game->wait(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(game->sees("Sure?"));
}

INSTANTIATE_TEST_SUITE_P(Variants, PopUpTest,
                         testing::Values(Buttons{false, false, -15}, Buttons{false, true, -15},
                                         Buttons{true, false, -18}, Buttons{true, true, -18}),
                         [](const testing::TestParamInfo<Buttons>& info) {
                             return std::string(info.param.store ? "Store" : "Plain") +
                                    (info.param.second ? "TwoButtons" : "OneButton");
                         });

} // namespace
