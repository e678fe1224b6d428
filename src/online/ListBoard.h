#pragma once

#include "online/RivalView.h"
#include "online/TableViewLayer.h"
#include "screens/widgets/Motion.h"
#include "screens/widgets/TabStrip.h"

/// The board of the lobby and of the player search: three tabs under a status line, a list or a rival's profile.
class ListBoard : public Sprite {
public:
    /// The heights count from the board's middle.
    struct Layout {
        std::string_view image;
        float tabsY;
        float statusY;
        float listY; ///< Of the list's bottom edge.
        float rivalY;
        RivalView::Button rivalButton;
    };

    ListBoard(const Layout& layout, const std::array<TabStrip::Tab, 3>& tabs, RivalView::Taps rivalTaps);

    /// Empties the board for another view, and lights a tab (none, for an index beyond the three).
    void clear(int litTab);

    /// Wraps the handler of a reply so that it is dropped once the board has been cleared again. Of two loads that
    /// overlap only the later one goes on, so their rows never mix.
    auto forThisView(auto handler) const { return view->guard(std::move(handler)); }
    /// Drops every reply that is still awaited.
    void stopLoading() { view.emplace(); }

    void showStatus(const std::string& text);
    /// In place of the list shown before.
    void showList(Ref<TableViewLayer> made, int z);
    /// The owner then has the rival's standing fetched.
    void showRival();

    /// While the list is being pulled down, says so in the status line and answers true.
    bool showPullHint();

    Label* const status;
    const Ref<RivalView> rival;
    TableViewLayer* list = nullptr;

private:
    Layout layout;
    TabStrip* tabStrip;
    std::optional<Lifetime> view{std::in_place};
};

/// Brings a board in from beyond an edge, to rest `rise` above the centre of the window.
void slideBoardIn(Node& board, Edge from, float rise);
/// Sends a board or a bar off sideways.
void slideAwayTo(Node& node, float x);
