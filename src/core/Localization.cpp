// The short texts.

#include "core/Localization.h"

#include <cstddef>

namespace {

// One text in its four languages, beside the id it belongs to. The constructor of Localization
// files the text under this id, and isInOrder uses it to prove that the table is complete.
struct Row {
    STRINGS id;
    Translations text;
};

using enum STRINGS;

// For names and words that are the same in all four languages. Use it only where no language needs
// a different spelling or spacing: HELEN has its own row because two of its texts begin with a
// space.
constexpr Translations everywhere(const char* text) {
    return {text, text, text, text};
}

// The columns are English, Spanish, French and German. A new text needs an enumerator in STRINGS
// and a row at the same position here. Spaces at the start or end of a text are part of it and
// reach the caller unchanged. The check below compares ids only, so it does not notice a text that
// is left out or stands in the wrong column.
constexpr std::array<Row, STRING_COUNT> TABLE{{
    {SHOP, {"Shop", "Tienda", "Boutique", "Shop"}},
    {OPTIONS, {"Options", "Opciones", "Options", "Optionen"}},
    {REVIEW, {"Review", "Valorar", "Review", "Schätzen"}},
    {VILLAGE, {"Village", "Aldea", "Village", "Dorf"}},
    {BEACH, {"Beach", "Playa", "Plage", "Strand"}},
    {ENABLE_HIDDEN_POWER_UPS,
     {"Enable hidden Power-Ups", "Activar ítems ocultos", "Activer les Power-Ups cachés", "Versteckte Power-Ups an"}},
    {MENU, everywhere("Menu")},
    {EASY, {"Easy", "Fácil", "Facile", "Leicht"}},
    {MEDIUM, {"Medium", "Normal", "Medium", "Medium"}},
    {HARD, {"Hard", "Difícil", "Difficile", "Schwer"}},
    {NEXT, {"Next", "Siguiente", "Suivant", "Weiter"}},
    {RYAN, everywhere("Ryan")},
    {HELEN, {" Helen", "Helen", " Helen", "Helen"}},
    {PLAYER_1, {"Player 1", "Jugador 1", " Joueur 1", " Spieler 1"}},
    {PLAYER_2, {"Player 2", "Jugador 2", " Joueur 2", "Spieler 2"}},
    {CPU, everywhere("CPU")},
    {ACTION_MODE,
     {"Activate ACTION mode", "Activar el modo ACCIÓN", "Activer le mode ACTION", "ACTION-Modus aktivieren"}},
    {ACTION_MODE_INFO,
     {"The board shows random lines to increase the action in the game.",
      "El tablero empieza con líneas al azar para dar más acción a la partida.",
      "Des lignes tracées au hasard sur le plateau pimentent la partie.",
      "Zufällige Linien auf dem Brett bringen mehr Action ins Spiel."}},
    {BACKGROUND, {"Background", "Escenario", "Décor", "Hintergrund"}},
    {PLAY, {"Play", "Jugar", "Jouer", "Spielen"}},
    {SOUND, {"Sound", "Sonido", "Son", "Ton"}},
    {LANGUAGE, {"Language", "Idioma", "Langue", "Sprache"}},
    {RESTART, {"Restart", "Reiniciar", "Rejouer", "Neustart"}},
    {EXIT, {"Exit", "Salir", "Quitter", "Verlassen"}},
    {LATER, {"Later", "Luego", "Plus tard", "Später"}},
    {ONLINE_LOGIN, {"Online login", "Acceso online", "Connexion", "Online-Anmeldung"}},
    {REGISTER_BY_MAIL,
     {"If you don’t have facebook account, you can register by mail.",
      "Si no tienes cuenta de Facebook, puedes registrarte con tu correo.",
      "Pas de compte Facebook ? Inscrivez-vous par e-mail.",
      "Ohne Facebook-Konto können Sie sich per E-Mail registrieren."}},
    {MAIL, everywhere("Mail")},
    {PASS, {"Pass", "Contraseña", "Mot de passe", "Passwort"}},
    {CREATE_PROFILE,
     {"Create your profile is necessary if you want to play with your contacts o challenge players of all over the "
      "world.",
      "Necesitas un perfil para jugar con tus contactos o retar a jugadores de todo el mundo.",
      "Il vous faut un profil pour jouer avec vos contacts ou défier des joueurs du monde entier.",
      "Sie brauchen ein Profil, um mit Ihren Kontakten zu spielen oder Spieler aus aller Welt herauszufordern."}},
    {LOADING, {"Loading. . .", "Cargando. . .", "Chargement. . .", "Wird geladen. . ."}},
    {IN_PROGRESS, {"In Progress", "En curso", "En cours", "Laufend"}},
    {REQUESTS, {"Requests", "Retos", "Défis", "Anfragen"}},
    {STATS, {"Stats", "Datos", "Stats", "Statistik"}},
    {WON, {"Won", "Ganadas", "Gagnées", "Siege"}},
    {LOST, {"Lost", "Perdidas", "Perdues", "Niederlagen"}},
    {BACK, {"Back", "Volver", "Retour", "Zurück"}},
    {CHALLENGE, {"Challenge", "Retar", "Défier", "Fordern"}},
    {SELECT_SECTION,
     {"Select your favorite section", "Elige tu sección favorita", "Choisissez votre rayon préféré",
      "Wählen Sie Ihre Lieblingsrubrik"}},
    {PLAYERS, {"Players", "Personajes", "Joueurs", "Figuren"}},
    {SKINS, {"Skins", "Escenarios", "Décors", "Welten"}},
    {ANCIENT_EMPIRE, {"Ancient Empire", "Imperio Antiguo", "Empire antique", "Altes Reich"}},
    {GALAXY_COLONY, {"Galaxy Colony", "Colonia Galáctica", "Colonie galactique", "Sternenkolonie"}},
    {OUTER_SPACE, {"Outer Space", "Espacio Exterior", "Espace lointain", "Weltraum"}},
    {DESERT, {"Desert", "Desierto", "Désert", "Wüste"}},
    {GREEN_PLAINS, {"Green Plains", "Verdes Praderas", "Vertes prairies", "Grüne Ebenen"}},
    {BOMB, {"Bomb", "Bomba", "Bombe", "Bombe"}},
    {CROSS_BOMB, {"Cross Bomb", "Bomba en Cruz", "Bombe en croix", "Kreuzbombe"}},
    {SQUARE, {"Square", "Cuadrado", "Carré", "Kästchen"}},
    {DOUBLE, {"Double", "Doble", "Double", "Doppelt"}},
    {QUADRUPLE, {"Quadruple", "Cuádruple", "Quadruple", "Vierfach"}},
    {EXTRA_MOVE, {"Extra Move", "Turno Extra", "Coup bonus", "Extrazug"}},
    {TURN_AROUND, {"Turn Around", "Giro", "Pirouette", "Wende"}},
    {CROSS_TURN_AROUND, {"Cross Turn Around", "Giro en Cruz", "Pirouette en croix", "Kreuzwende"}},
    {MAGNIFYING_GLASS, {"Magnifying Glass ", "Lupa", "Loupe", "Lupe"}},
    {COINS, {"Coins", "Monedas", "Pièces", "Münzen"}},
    {SUPER_COINS, {"Super Coins", "Supermonedas", "Super pièces", "Super-Münzen"}},
    {SPECIAL_COINS, {"Special Coins", "Monedas Especiales", "Pièces spéciales", "Spezial-Münzen"}},
    {MEGA_COINS, {"Mega Coins", "Megamonedas", "Méga pièces", "Mega-Münzen"}},
    {POWER_UP, {"Power-Up", "Items", "Power-Up", "Power-Up"}},
    {WAITING_DATA, {"Waiting data. . .", "Esperando datos. . .", "En attente de données. . .", "Warte auf Daten. . ."}},
    {DROP_TO_REFRESH,
     {"Drop to refresh. . .", "Suelta para actualizar. . .", "Relâchez pour actualiser. . .",
      "Zum Neuladen loslassen. . ."}},
    {SWIPE_TO_REFRESH,
     {"Swipe down in order to refresh. . .", "Desliza hacia abajo para actualizar. . .",
      "Tirez vers le bas pour actualiser. . .", "Zum Neuladen nach unten ziehen. . ."}},
    {VIEW_PROFILE, {"View Profile", "Ver perfil", "Voir le profil", "Zum Profil"}},
    {WAITING, {"Waiting. . .", "Esperando. . .", "En attente. . .", "Warten. . ."}},
    {YOUR_TURN, {"Your turn", "Tu turno", "À vous", "Ihr Zug"}},
    {ACCEPT, {"Accept", "Aceptar", "Accepter", "Annehmen"}},
    {BUY_COINS, {"Buy coins", "Comprar monedas", "Acheter des pièces", "Münzen kaufen"}},
    {BUY_NOW, {"Buy now", "Comprar", "Acheter", "Kaufen"}},
    {FACEBOOK_CONNECT, {"Facebook Connect", "Entrar con Facebook", "Connexion Facebook", "Facebook-Login"}},
    {TUTORIAL, {"Tutorial", "Tutorial", "Tutoriel", "Anleitung"}},
    {THE_TEAM, {"The team", "El equipo", "L’équipe", "Das Team"}},
    {GAMES, {"Games", "Partidas", "Parties", "Spiele"}},
    {WAITING_OPPONENT,
     {"Waiting the opponent. . .", "Esperando al rival. . .", "L’adversaire joue. . .", "Warten auf den Gegner. . ."}},
    {START, {"Start", "Empezar", "Démarrer", "Starten"}},
    {QUIT, {"Quit", "Rendirse", "Abandon", "Aufgeben"}},
    {SUSAN, everywhere("Susan")},
    {OLIVER, everywhere("Oliver")},
    {SCARLETT, everywhere("Scarlett")},
    {CLOSE, {"Close", "Cerrar", "Fermer", "Schließen"}},
    {CHANGE_LANGUAGE, {"Change language?", "¿Cambiar de idioma?", "Changer de langue ?", "Sprache wechseln?"}},
    {YES, {"Yes", "Sí", "Oui", "Ja"}},
    {BUY_MORE_COINS, {"Buy more coins?", "¿Comprar más monedas?", "Acheter plus de pièces ?", "Mehr Münzen kaufen?"}},
    {BOUGHT, {"Bought", "Comprado", "Acheté", "Gekauft"}},
    {AMOUNT, {"Amount", "Cantidad", "Quantité", "Anzahl"}},
    {SAVED_GAME,
     {"There is a saved game", "Hay una partida guardada", "Une partie est sauvegardée", "Es gibt einen Spielstand"}},
    {CONTINUE, {"Continue", "Continuar", "Continuer", "Fortsetzen"}},
    {NEW, {"New", "Nueva", "Nouvelle", "Neu"}},
    {NO_MATCHES, {"No matches", "No hay partidas", "Aucune partie", "Keine Spiele"}},
    {NO_CHALLENGES, {"No challenges", "No hay retos", "Aucun défi", "Keine Anfragen"}},
    {FACEBOOK, everywhere("Facebook")},
    {FAVORITES, {"Favorites", "Favoritos", "Favoris", "Favoriten"}},
    {ALL, {"All", "Todos", "Tous", "Alle"}},
    {CURRENT_RANGE, {"Current Range", "Rango actual", "Rang actuel", "Aktueller Rang"}},
    {COMPLETE_PROFILE, {"Complete Profile", "Completar perfil", "Compléter le profil", "Profil ergänzen"}},
}};

// A negative id would become a very large index, which at() in the getters then refuses like any
// other that is too big.
constexpr std::size_t indexOf(STRINGS id) {
    return static_cast<std::size_t>(id);
}

// Runs at compile time. If row i holds id i for every i, then each id occurs exactly once, and no
// slot of the language arrays is left without its text.
constexpr bool isInOrder() {
    for (std::size_t i = 0; i < TABLE.size(); ++i) {
        // If the rows of OPTIONS and REVIEW changed places, row 1 would hold id 2 and the build
        // would stop. A forgotten row is caught too: the rows after it move up, and the last one
        // is filled with zeros, so its id is 0 instead of its own index.
        if (indexOf(TABLE[i].id) != i)
            return false;
    }
    return true;
}
static_assert(isInOrder(), "Every id needs its row, in the order of STRINGS");

} // namespace

// The one instance is made on the first call and lives until the program ends, so the references
// that the getters return stay valid between screens.
Localization& Localization::get() {
    static Localization instance;
    return instance;
}

// Copies the table into one array of std::string per language, so that a lookup can return a
// reference instead of building a string each time. All languages are loaded at once, and a change
// of language therefore needs no reloading.
Localization::Localization() {
    for (const auto& [id, text] : TABLE) {
        // Stores by id and not by position. A further language needs a line here, an array of its
        // own, a field in Translations, an argument in everywhere and a case in both switches
        // below.
        english[indexOf(id)] = text.english;
        spanish[indexOf(id)] = text.spanish;
        french[indexOf(id)] = text.french;
        german[indexOf(id)] = text.german;
    }
}

// Reads the language on each call. A reference obtained earlier still points at the text of the
// former language, so a label has to ask again after a change.
const std::string& Localization::getStringID(STRINGS id) const {
    switch (language) {
    case engine::Language::Spanish: return getStringIDSpanish(id);
    case engine::Language::French: return getStringIDFrench(id);
    case engine::Language::German: return getStringIDItalian(id);
    // Any language without a case of its own falls through to the English text.
    default: break;
    }
    return getStringIDEnglish(id);
}

// For texts that their caller brings along instead of naming an id of TABLE. It chooses the
// language as getStringID does, with English as the fallback, but returns a copy, so the result
// may outlive the argument. The chosen field must not be null, because a std::string is built from
// it.
std::string Localization::translate(const Translations& text) const {
    switch (language) {
    case engine::Language::Spanish: return text.spanish;
    case engine::Language::French: return text.french;
    case engine::Language::German: return text.german;
    default: return text.english;
    }
}

// This and the three getters below ignore the current language. at() throws std::out_of_range for
// an id beyond the array, where an unchecked index would read foreign memory.
const std::string& Localization::getStringIDEnglish(STRINGS id) const {
    return english.at(indexOf(id));
}

const std::string& Localization::getStringIDSpanish(STRINGS id) const {
    return spanish.at(indexOf(id));
}

const std::string& Localization::getStringIDFrench(STRINGS id) const {
    return french.at(indexOf(id));
}

// Gives the German text: getStringID calls it for Language::German, and the array it reads is
// filled from the last column of TABLE.
const std::string& Localization::getStringIDItalian(STRINGS id) const {
    return german.at(indexOf(id));
}
