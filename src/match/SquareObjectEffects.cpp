/*
 * Draws what happens to a square: fading lines, the piece's animation, score pop-ups, particles
 * and the bonus bounce. An animation takes the place of the still red and blue sprites, and its
 * last step calls showPiece, which picks the still sprite again from `scored` and `owner`. Score
 * pop-ups, explosions and the bright flash are nodes that remove themselves at the end of their
 * action sequence.
 */
#include "engine/Assets.h"
#include "engine/ParticleSystem.h"
#include "match/GameScene.h"
#include "match/Look.h"
#include "match/ParticleManager.h"
#include "match/SquareObject.h"

void SquareObject::fadeLines() {
    const auto fade = [](Sprite& line, Seconds time) {
        line.stopActions();
        line.run(fadeOut(time));
    };
    for (SIDE side : ALL_SIDES) {
        fade(*sideAt(side).line, 1s);
        // The neighbour draws a line of its own on the shared border, so its facing line has to
        // fade as well. A neighbour that is already scored is left alone.
        if (SquareObject* other = neighbour(side); other && !other->scored)
            fade(*other->sideAt(across({boardPosition, side}).side).line, 0.3s);
    }
}

void SquareObject::showPiece() {
    animatedPiece->stopActions();
    animatedPiece->visible = false;
    setCorrectZ();
    hideRedSquare();
    hideBlueSquare();
    // A PREFILL owner takes the blue branch too, and showBlueSquare then tints the sprite green.
    if (scored)
        owner == PLAYER_TYPE::PLAYER_1 ? showRedSquare() : showBlueSquare();
}

void SquareObject::setCorrectZ() {
    setZ(MatchZ::PIECES);
}

void SquareObject::showBlueSquare() {
    blueSprite->visible = true;
    if (owner == PLAYER_TYPE::PREFILL)
        blueSprite->run(tintTo(0.1s, NEUTRAL_GREEN));
}

void SquareObject::animatePiece(const char* animation, bool red) {
    hideRedSquare();
    hideBlueSquare();
    // Stopping the earlier sequence also drops its closing call to showPiece, which would
    // otherwise hide this animation partway through.
    animatedPiece->stopActions();
    animatedPiece->moveInto(*(red ? scene.redBatches : scene.blueBatches).animatedPieces, {.at = position});
    animatedPiece->visible = true;
    animatedPiece->setImage(assets().animation(animation).frames.front());
    animatedPiece->run(sequence(animate(animation), call([this] { showPiece(); })));
}

void SquareObject::launchScore(int value, PLAYER_TYPE player, Seconds wait, bool floating) {
    const bool red = player == PLAYER_TYPE::PLAYER_1;
    Node& batch = *(red ? scene.redBatches : scene.blueBatches).scores;
    // Gains lie above losses, which also keeps pop-ups of one size together in one draw call.
    Label* popUp = batch.add(label("", {.font = red ? "FontScoreRed.fnt" : "FontScoreBlue.fnt"}),
                             {.at = position, .z = value > 0 ? 1 : 0});
    setLabelNumber(*popUp, value);

    Action life = delay(wait + 0.55s);
    if (floating) {
        popUp->scale = 0;
        life.then(sequence(scaleTo(0.2s, 1.6), delay(0.6s), scaleTo(0.2s, 0)));
    } else {
        popUp->anchor = Anchor::RIGHT;
        popUp->position.x += PITCH / 2;
        popUp->scale = value > 999 ? 0.8 : 1;
        popUp->opacity = 0;
        life.then(together(sequence(fadeIn(0.1s), delay(0.3s), fadeOut(0.6s)), moveBy(1s, {0, 85}, easeOut(0.6f))));
    }
    // Either branch adds 1 s to the delay, so with no wait the score is credited after 1.55 s,
    // just as the pop-up goes. The length must be read before `life` is moved from below.
    scene.creditLater(life.length, player, value);
    popUp->run(sequence(std::move(life), removeSelf()));
}

void SquareObject::launchParticlesStars() {
    if (scene.state != GameScene::State::SetUp)
        scene.starParticles->launchParticlesInCircle(35, WHITE, position, 120, 80, 0.6f, 0.2f);
}

void SquareObject::launchParticlesStarsWithDelay(Seconds wait) {
    // The stars draw from the generator of the rules, so they keep to the match's own clock.
    if (wait > 0s)
        scene.schedule(wait, [this] { launchParticlesStars(); });
    else
        launchParticlesStars();
}

void SquareObject::launchParticlesExplosion() {
    scene.add(make<ParticleSystem>("ParticleExplosion.plist"), {.at = position, .z = MatchZ::PARTICLES})
        ->run(sequence(delay(2.5s), removeSelf()));
    scene.quakeManager.start(0.004f, 0.3s);
}

void SquareObject::launchParticlesExplosionwithDelay(Seconds wait) {
    after(wait, [this] { launchParticlesExplosion(); });
}

void SquareObject::applyEffectBonus(Seconds wait) {
    // Both sprites get the bounce, whichever is visible. The second half moves back the 20 units
    // of the first, so the piece ends where it began.
    for (Sprite* piece : {blueSprite, redSprite})
        piece->run(sequence(delay(wait), together(scaleTo(0.15s, 1.3), moveBy(0.15s, {0, 20})),
                            together(scaleTo(0.15s, 1), moveBy(0.15s, {0, -20}))));
}

void SquareObject::showBright(Seconds wait) {
    add(sprite("Empty.png"), MatchZ::BANNERS)->run(sequence(delay(wait), animate("SQUARE_BRIGHT"), removeSelf()));
}
