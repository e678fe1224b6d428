// The tutorial's pages and the loading screen's tips, each in English, Spanish, French and German.

#include "core/Localization.h"

namespace {

// Each of these serves two texts.
constexpr const char* GERMAN_SQUARES_PAGE = "Verbinden Sie Punkte mit Linien und schließen Sie alle vier Seiten eines "
                                            "Kästchens. Gut vorbereitet gelingen mehrere Kästchen in einem Zug.";
constexpr const char* FRENCH_ROUTES_TIP = "Placez vos lignes avec stratégie pour créer des parcours : bonus, lignes et "
                                          "colonnes feront grimper votre score final.";

} // namespace

// The braced list builds a temporary Translations for this one call, filled by position: English,
// Spanish, French, German, as the struct declares them. The compiler can't notice two languages
// that have changed places, and a list that is one entry short still compiles, with a null pointer
// as its German text. The other methods here follow the same scheme.
std::string Localization::GetTutorial1TextTitle() const {
    // The page number is typed into each title. To move this page elsewhere in the tutorial,
    // change the leading digit in all four strings, since nothing computes it.
    return translate({"1. Join Points drawing lines", "1. Une puntos con líneas", "1. Reliez les points",
                      "1. Punkte mit Linien verbinden"});
}

// The result is a new string, in the language that is set at the time of the call. A caller that
// keeps it still holds the old language after setLanguage, so it has to fetch the text again when
// the language changes.
std::string Localization::GetTutorial1Text() const {
    // Neighbouring literals are joined with nothing between them, so a piece that breaks inside a
    // sentence ends in a space: without it this one would read "thesecond point". The commas
    // matter as much. Without the one after "canceled." the Spanish text would run on from the
    // English, French would land in the Spanish slot, German in the French one, and the German
    // pointer would be null.
    return translate({"Draw lines on the touch screen to join two points each time. If you release before reaching the "
                      "second point the movement is canceled.",
                      "Traza líneas en la pantalla para unir dos puntos cada vez. Si sueltas antes de llegar al "
                      "segundo punto, el movimiento se cancela.",
                      "Tracez des lignes sur l’écran pour relier deux points à la fois. Si vous relâchez avant le "
                      "second point, le coup est annulé.",
                      GERMAN_SQUARES_PAGE});
}

std::string Localization::GetTutorial2TextTitle() const {
    // In UTF-8 an accented letter takes more than one byte: "carrés" has six letters but seven
    // bytes. Code that measures or cuts the returned string by size() counts bytes and can split a
    // letter.
    return translate({"2. Complete Squares", "2. Completa cuadrados", "2. Fermez des carrés", "2. Kästchen schließen"});
}

std::string Localization::GetTutorial2Text() const {
    return translate({"Closing all their sides to complete squares. You can link multiple squares in the same turn if "
                      "you prepare well the movement.",
                      "Cierra los cuatro lados de un cuadrado para completarlo. Si preparas bien la jugada, puedes "
                      "encadenar varios en un mismo turno.",
                      "Fermez les quatre côtés d’un carré pour le gagner. En préparant bien votre coup, vous en "
                      "enchaînerez plusieurs dans le même tour.",
                      GERMAN_SQUARES_PAGE});
}

std::string Localization::GetTutorial3TextTitle() const {
    return translate({"3. Use Power-Ups", "3. Usa los ítems", "3. Utilisez les Power-Ups", "3. Power-Ups einsetzen"});
}

std::string Localization::GetTutorial3Text() const {
    // The page tells the player an order of input, item first and target second, and names the
    // items that need no target: the magnifying glass and the multipliers. If an item moves from
    // one group to the other, this sentence has to follow in all four languages.
    return translate(
        {"Click first on the item and then on the action area. The magnifying glass and the multipliers act from the "
         "first press.",
         "Toca primero el ítem y después la zona donde quieres usarlo. La lupa y los multiplicadores actúan al primer "
         "toque.",
         "Touchez d’abord l’objet, puis la zone visée. La loupe et les multiplicateurs agissent dès le premier appui.",
         "Tippen Sie erst auf das Power-Up und dann auf das Ziel. Die Lupe und die Multiplikatoren wirken sofort."});
}

std::string Localization::GetTutorial4TextTitle() const {
    return translate({"4. Complete Lines and Colums", "4. Completa filas y columnas", "4. Lignes et colonnes complètes",
                      "4. Reihen und Spalten füllen"});
}

std::string Localization::GetTutorial4Text() const {
    // The text gives the condition for the bonus, a whole row or a whole column, but no amount.
    // The size of the bonus can therefore change without a new translation, while a new condition
    // needs four.
    return translate({"If you can close all the squares in the same row or column, you'll get a special bonus.",
                      "Si cierras todos los cuadrados de una misma fila o columna, ganarás una bonificación especial.",
                      "Fermez tous les carrés d’une même ligne ou colonne pour obtenir un bonus spécial.",
                      "Wenn Sie alle Kästchen einer Reihe oder Spalte schließen, erhalten Sie einen Sonderbonus."});
}

std::string Localization::GetTutorial5TextTitle() const {
    return translate({"5. Hidden Power-Ups", "5. Ítems ocultos", "5. Les Power-Ups cachés", "5. Hidden Power-Ups"});
}

std::string Localization::GetTutorial5Text() const {
    // Two rules share this page: a hidden item acts when its box is closed, without a press by the
    // player, and the magnifying glass reveals the hidden ones beforehand. Page 3 describes the
    // items that the player presses, so the two pages have to agree on what acts by itself.
    return translate({"Closing boxes with hidden Power-Ups, these will act directly. Use the the Magnifying Glass if "
                      "you want to reveal all the unknown objects on the board.",
                      "Al cerrar una casilla con un ítem oculto, este actúa al instante. Usa la Lupa si quieres "
                      "descubrir todos los objetos del tablero.",
                      "Un Power-Up caché agit dès que sa case est fermée. Utilisez la Loupe pour révéler tous les "
                      "objets du plateau.",
                      "Ein verstecktes Power-Up wirkt, sobald sein Kästchen geschlossen wird. Mit der Lupe decken Sie "
                      "alle Objekte auf dem Brett auf."});
}

std::string Localization::GetTutorial6TextTitle() const {
    return translate({"6. Bomb and Cross Bomb", "6. Bomba y Bomba en Cruz", "6. Bombe et Bombe en croix",
                      "6. Bombe und Kreuzbombe"});
}

std::string Localization::GetTutorial6Text() const {
    // The limit of 9 boxes is plain text in each language and isn't taken from the rules of the
    // game. If the reach of the bomb changes, edit the figure four times here; nothing ties the
    // two together.
    return translate(
        {"Use the Bomb to break up to 9 boxes at a time. If you use the Cross Bomb, you can break a full line and "
         "column.",
         "Usa la Bomba para romper hasta 9 casillas a la vez. Con la Bomba en Cruz romperás una fila y una columna "
         "enteras.",
         "La Bombe détruit jusqu’à 9 cases à la fois. La Bombe en croix détruit une ligne et une colonne entières.",
         "Die Bombe sprengt bis zu 9 Kästchen auf einmal. Die Kreuzbombe sprengt eine ganze Reihe und eine ganze "
         "Spalte."});
}

std::string Localization::GetTutorial7TextTitle() const {
    return translate({"7. Turn Around an Cross Turn Around", "7. Giro y Giro en Cruz",
                      "7. Pirouette et Pirouette en croix", "7. Wende und Kreuzwende"});
}

std::string Localization::GetTutorial7Text() const {
    // The figures match those of the bomb page: up to 9 boxes for the plain item, a full line and
    // column for the cross one. They are separate literals, so a change to one page leaves the
    // other as it was.
    return translate({"Use the Turn Around Power-up to rotate up to 9 boxes at a time. If you use the Cross Turn "
                      "Around Power-up you can rotate a full line and column.",
                      "Usa el Giro para dar la vuelta a un máximo de 9 casillas a la vez. Con el Giro en Cruz girarás "
                      "una fila y una columna enteras.",
                      "La Pirouette retourne jusqu’à 9 cases à la fois. La Pirouette en croix retourne une ligne et "
                      "une colonne entières.",
                      "Die Wende dreht bis zu 9 Kästchen auf einmal um. Die Kreuzwende dreht eine ganze Reihe und eine "
                      "ganze Spalte um."});
}

std::string Localization::GetTutorial8TextTitle() const {
    return translate({"8. Multipliers", "8. Multiplicadores", "8. Multiplicateurs", "8. Multiplikatoren"});
}

std::string Localization::GetTutorial8Text() const {
    // The advice depends on order: the multiplier comes before the move that it is to raise. The
    // factors X2 and X4 are typed into every translation, so another factor in the game would need
    // all four strings changed.
    return translate({"Use Multipliers before completing a good move to increase the score X2 or X4.",
                      "Usa los Multiplicadores antes de una buena jugada para puntuar X2 o X4.",
                      "Utilisez les Multiplicateurs avant un bon coup pour marquer X2 ou X4.",
                      "Setzen Sie vor einem guten Zug einen Multiplikator ein, und die Punkte zählen X2 oder X4."});
}

std::string Localization::GetTutorial9TextTitle() const {
    return translate({"9. Square and Extra Turn", "9. Cuadrado y Turno Extra", "9. Carré et Coup bonus",
                      "9. Kästchen und Extrazug"});
}

std::string Localization::GetTutorial9Text() const {
    // One text covers two items, in the order in which the title names them: first the square of
    // the player's choice, then the extra turn. Keep that order in new wording, or the title and
    // the text no longer run in parallel.
    return translate({"These valuable Power-Ups allow you to complete a square where you choose or to move once more "
                      "before the turn of the opponent.",
                      "Estos valiosos ítems te permiten completar el cuadrado que elijas o mover otra vez antes del "
                      "turno de tu rival.",
                      "Ces précieux Power-Ups permettent de fermer le carré de votre choix ou de rejouer avant le tour "
                      "de l’adversaire.",
                      "Mit diesen wertvollen Power-Ups schließen Sie ein Kästchen Ihrer Wahl oder ziehen noch einmal, "
                      "bevor der Gegner dran ist."});
}

std::string Localization::GetTutorial10TextTitle() const {
    return translate({"10. Magnifyng Glass", "10. Lupa", "10. Loupe", "10. Lupe"});
}

std::string Localization::GetTutorial10Text() const {
    // The magnifying glass also appears on pages 3 and 5 and in the first tip, each time under the
    // same word: Lupa, Loupe or Lupe. A new name for it has to go into all of those places.
    return translate(
        {"If you play with Hidden Power-Ups, the Magnifying Glass will help you to know where they are located.",
         "Si juegas con ítems ocultos, la Lupa te ayudará a saber dónde están.",
         "Si vous jouez avec les Power-Ups cachés, la Loupe vous montre où ils se trouvent.",
         "Wenn Sie mit versteckten Power-Ups spielen, zeigt Ihnen die Lupe, wo sie liegen."});
}

std::string Localization::GetTip1Text() const {
    // Unlike the pages, a tip has no title and no number, so its wording doesn't depend on the
    // order in which tips are shown. No text in these methods holds a line break either; fitting
    // it to a width is left to the code that draws it.
    return translate({"Use Power-Up items to get advantage over your opponent. Leave space in your inventory for the "
                      "magnifying glass: you'll reveal all the hidden items of the board.",
                      "Usa los ítems para sacar ventaja a tu rival. Deja sitio en tu inventario para la lupa: "
                      "descubrirás todos los ítems ocultos del tablero.",
                      "Prenez l’avantage grâce aux Power-Ups. Gardez une place pour la loupe : elle révèle tous les "
                      "objets cachés du plateau.",
                      "Power-Ups verschaffen Ihnen einen Vorteil. Lassen Sie im Inventar Platz für die Lupe: Sie deckt "
                      "alle versteckten Objekte auf dem Brett auf."});
}

std::string Localization::GetTip2Text() const {
    return translate({"You can create routes by adding the lines strategically, to get bonus, lines and columns that "
                      "will increase your final score.",
                      "Coloca las líneas con estrategia para crear rutas y lograr bonificaciones, filas y columnas que "
                      "subirán tu puntuación final.",
                      FRENCH_ROUTES_TIP,
                      "Mit klug gesetzten Linien legen Sie Ketten an und holen Boni, Reihen und Spalten, die Ihren "
                      "Endstand erhöhen."});
}

std::string Localization::GetTip3Text() const {
    return translate(
        {"Play Online to increase your coins, access new content in the store and get exclusive characters.",
         "Juega online para ganar más monedas, acceder a nuevo contenido en la tienda y conseguir personajes "
         "exclusivos.",
         FRENCH_ROUTES_TIP,
         "Spielen Sie online, um Münzen zu sammeln, neue Inhalte im Shop freizuschalten und exklusive Figuren zu "
         "erhalten."});
}
