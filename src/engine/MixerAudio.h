#pragma once

#include "engine/Audio.h"

#include <memory>

namespace engine {

class Assets;

/// Plays through the sound card. Without one it logs a warning and stays silent.
class MixerAudio : public Audio {
public:
    explicit MixerAudio(const Assets& assets);
    ~MixerAudio() override;

    void preloadMusic(std::string_view name) override;
    void preloadEffect(std::string_view name) override;
    void playMusic(std::string_view name) override;
    void stopMusic() override;
    void playEffect(std::string_view name) override;
    void stopEffects() override;
    void setVolumes(float music, float effects) override;
    void pause() override;
    void resume() override;

private:
    class Device;

    std::unique_ptr<Device> device; ///< Null without a sound card.
};

} // namespace engine
