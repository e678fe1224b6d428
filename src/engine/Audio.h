#pragma once

#include <string_view>

namespace engine {

/// Looped music and one-shot effects, by asset name.
class Audio {
public:
    virtual ~Audio() = default;

    virtual void preloadMusic(std::string_view name) = 0;
    virtual void preloadEffect(std::string_view name) = 0;
    /// Loops the track, in place of any that plays.
    virtual void playMusic(std::string_view name) = 0;
    virtual void stopMusic() = 0;
    virtual void playEffect(std::string_view name) = 0;
    virtual void stopEffects() = 0;
    /// From 0 to 1.
    virtual void setVolumes(float music, float effects) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
};

} // namespace engine
