#pragma once

#include <string_view>

enum class Music { None = -1, Intro, Standard, DarkSpace, MysteryPlanet, Zen, Beach, Victory, Defeat };

/// The sound effects, by what they are for.
namespace FX {
inline constexpr std::string_view PLAY = "Sound/FX_BotonJugar.mp3";
inline constexpr std::string_view CLOSE_BLUE = "Sound/FX_CierreAzul.mp3";
inline constexpr std::string_view CLOSE_RED = "Sound/FX_CierreRojo.mp3";
inline constexpr std::string_view BUTTON = "Sound/FX_BotonStardarMenu.mp3";
inline constexpr std::string_view FORWARD = "Sound/FX_BotonPasoAdelante.mp3";
inline constexpr std::string_view BACK = "Sound/FX_BotonPasoAtras.mp3";
inline constexpr std::string_view SLOT = "Sound/FX_ClicksobreItem.mp3";
inline constexpr std::string_view PURCHASE = "Sound/FX_EfectoSonidoCompra.mp3";
inline constexpr std::string_view BLAST = "Sound/FX_ExplosionPrincipal.mp3";
inline constexpr std::string_view SQUARE_BLAST = "Sound/FX_ExplosionCuadrado1.mp3";
inline constexpr std::string_view TURN_AROUND = "Sound/FX_ItemGiro.mp3";
inline constexpr std::string_view SQUARE_FLIP = "Sound/FX_GiroFicha1.mp3";
inline constexpr std::string_view DRAW_LINE = "Sound/FX_DibujarLinea.mp3";
inline constexpr std::string_view DOT_HELD = "Sound/FX_SonidoPunto1.mp3";
inline constexpr std::string_view DOT_REACHED = "Sound/FX_SonidoPunto2.mp3";
// The two jingles' file names are the wrong way round; the files hold what these names say.
inline constexpr std::string_view VICTORY_JINGLE = "Sound/SFX_DerrotaIntro.mp3";
inline constexpr std::string_view APPLAUSE = "Sound/SFX_AplausosVictoria.mp3";
inline constexpr std::string_view DEFEAT_JINGLE = "Sound/SFX_VictoriaInicio.mp3";
inline constexpr std::string_view BOOING = "Sound/SFX_DerrotaAbucheo.mp3";
} // namespace FX

/// The game's only way to the audio engine, and its sound switch.
class SoundManager {
public:
    static void preloadSound();
    /// Back to the state at the start of the process.
    static void shutDown();

    /// Sets the switches without touching playback.
    static void setFirstIsEnable(bool on);
    static void setIsEnable(bool on);
    static bool getIsEnable() { return m_bAmbActive; }

    /// A track that already plays is not restarted. While sound is off the track is remembered for later.
    static void playMusic(Music track);
    static void stopMusic();
    static void playFX(std::string_view file);
    static void stopAllEffects();

private:
    static inline bool m_bAmbActive = true;
    static inline bool m_bFxActive = true;
    static inline Music _iIDBackgroundPlaying = Music::None;
    static inline Music _iIDBackgroundPlayingLast = Music::None;
};
