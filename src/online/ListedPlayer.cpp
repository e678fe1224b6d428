/*
 * Refreshes the listed players from their profiles and builds the cards that show them.
 * searchScores() keeps its own copy of the list in the reply handler, updates it there and hands
 * it on, and playerRows() turns such a list into nodes in the same order. NameLine creates its
 * name and rating labels empty, and playerRow() fills them in.
 */
#include "online/ListedPlayer.h"

#include "backend/BackendSDKData.h"
#include "online/Documents.h"
#include "online/Queries.h"
#include "screens/widgets/Buttons.h"

namespace {

constexpr Color DARK_BROWN{77, 61, 28};
constexpr Color BEIGE{220, 205, 172};

struct Badge {
    std::string_view image;
    STRINGS text;
};

constexpr Badge VIEW_PROFILE{"BasePerfilOponente.png", STRINGS::VIEW_PROFILE};

/// By ListedPlayer::State.
constexpr std::array<Badge, 4> STATE_BADGES{{
    {"EnEspera.png", STRINGS::WAITING},
    {"TuTurno.png", STRINGS::ACCEPT},
    {"TuTurno.png", STRINGS::CHALLENGE},
    {"TuTurno.png", STRINGS::YOUR_TURN},
}};

void addBadge(Node& card, const Badge& badge, float x) {
    card.add(captioned(badge.image, {localizedString(badge.text), {.scale = 0.4}}), {.at = fromCentre(card, x, -14)});
}

Ref<Node> playerRow(const ListedPlayer& player) {
    Ref<Sprite> card = sprite("FichaPerfil.png");
    const NameLine line(*card, 15, 32.5);
    line.name->setText(player.name);
    setLabelNumber(*line.score, player.score);
    addBadge(*card, VIEW_PROFILE, -48);
    // The state is the index into STATE_BADGES, so the table must keep the order of the enum:
    // Challenge is 2 and takes the third badge.
    addBadge(*card, STATE_BADGES[static_cast<std::size_t>(player.state)], 48);
    return card;
}

/// None for a number that names no character of this game.
std::optional<CHARACTER> characterOf(const UserProfileDocument& profile) {
    if (!isCharacter(profile.character))
        return std::nullopt;
    return static_cast<CHARACTER>(profile.character);
}

} // namespace

void searchScores(ListedPlayers players, std::function<void(const ListedPlayers&)> onDone) {
    // Collected before the handler below is built, since that moves `players` away.
    std::vector<std::string> ids;
    for (const ListedPlayer& player : players)
        ids.push_back(player.id);

    // The success flag is ignored: a reply without documents leaves the scores and characters as
    // they came in. It is mutable because the captured list is changed in place.
    auto refreshScores = [players = std::move(players), onDone = std::move(onDone)](bool, const Json& reply) mutable {
        for (const Json& document : reply.elements()) {
            const auto profile = UserProfileDocument::fromJson(document);
            // Matched by id, so the order of the reply doesn't matter, and a player who is listed
            // twice is updated in both rows.
            for (ListedPlayer& player : players)
                if (player.id == profile.userid) {
                    player.score = profile.shownScore();
                    player.character = characterOf(profile);
                }
        }
        // This list belongs to the handler, so onDone must copy whatever it needs after it
        // returns.
        onDone(players);
    };
    BackendSDKData::search(Collection::PROFILES, QueryProfilesByUserIds(ids), std::move(refreshScores));
}

std::vector<Ref<Node>> playerRows(const ListedPlayers& players) {
    std::vector<Ref<Node>> rows;
    for (const ListedPlayer& player : players)
        rows.push_back(playerRow(player));
    return rows;
}

Ref<Node> blankRow() {
    return sprite("Fake190x64.png");
}

// The plate owns the labels; this struct only points at them. With a plate 64 high, a `y` of 15
// puts the line at 47.
NameLine::NameLine(Node& plate, float y, float scoreInset) {
    const float lineY = plate.height() / 2 + y;
    name =
        plate.add(label("", {.scale = 0.4, .color = DARK_BROWN, .wrap = 90, .fit = {90, 26}}), {.at = Vec2{51, lineY}});
    plate.add(label("SCORE", {.scale = 0.3, .color = BEIGE, .wrap = 50}), {.at = fromCentre(plate, 24, y)});
    score = plate.add(label("", {.scale = 0.3, .color = DARK_BROWN, .fit = {40}}),
                      {.at = Vec2{plate.width() - scoreInset, lineY}});
}
