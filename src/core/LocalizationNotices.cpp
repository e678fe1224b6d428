// Notices, invitations and captions, each in English, Spanish, French and German.

#include "core/Localization.h"

#include <fmt/format.h>

std::string Localization::getStringPopUpShop() const {
    // The line break is part of the translation, so each language decides for itself whether it
    // needs one. Here only the Spanish text is split; the other three stay on one line.
    return translate({"Sign in to buy this pruduct", "Inicia tu perfil online\n para comprar este producto",
                      "Connectez-vous pour acheter ce produit", "Loggen Sie sich ein, um dieses Produkt zu kaufen"});
}

std::string Localization::getStringInviteFriends() const {
    // Equal words still need their own entries, because the position alone tells the languages
    // apart. Dropping one "Invite" would leave the German pointer null.
    return translate({"Invite", "Invitar", "Invite", "Invite"});
}

std::string Localization::getFacebookInviteText() const {
    return translate(
        {"I'm Playing Plinkabout", "Estoy jugado a Quadrello", "Je joue Plinkabout", "Ich spiele Plinkabout"});
}

std::string Localization::GetFreeCoinsText() const {
    return translate({"Free Coins", "Monedas Gratis", "Free Coins", "Free Coins"});
}

std::string Localization::GetRevengeText() const {
    return translate({"Revenge", "Revancha", "Revanche", "Rematch"});
}

std::string Localization::GetUpgradeVersionText() const {
    return translate({"Upgrade to the new version \n of Plinkabout!", "¡Actualiza a la nueva \n versión de Quadrello!",
                      "Passez à la nouvelle version \n de Plinkabout !",
                      "Holen Sie sich die neue Version \n von Plinkabout!"});
}

std::string Localization::GetMaintenanceText() const {
    return translate({"We are keeping to improve \n Plinkabout", "Estamos de mantenimiento \n para mejorar Quadrello",
                      "Maintenance en cours \n pour améliorer Plinkabout",
                      "Wartungsarbeiten: Wir \n verbessern Plinkabout"});
}

std::string Localization::GetSearchText() const {
    return translate({"Search...", "Buscar...", "Search...", "Search..."});
}

std::string Localization::GetExpiredText() const {
    // Each text breaks once, with no space beside the \n, since the break itself parts the words.
    // The limit of 2 days is typed into all four and has to be changed by hand along with the rule
    // it describes.
    return translate({"Notice: Duels and challenges with more\nthan 2 days of inactivity will end",
                      "Aviso: los duelos y retos con más\nde 2 días de inactividad finalizarán",
                      "Attention : les duels et défis inactifs\ndepuis plus de 2 jours prennent fin",
                      "Hinweis: Duelle und Anfragen enden\nnach mehr als 2 Tagen ohne Aktivität"});
}

std::string Localization::GetExpiredText(int count) const {
    // The language is chosen first and the number filled in afterwards, so each translation can
    // put {} where its grammar wants it. With a count of 3, the Spanish pattern gives "Han
    // caducado 3 partidas".
    const std::string pattern =
        translate({"{} games have expired ", "Han caducado {} partidas", "{} duels expiré", "{} Duelle abgelaufen "});
    // The pattern is known only at run time, so fmt::runtime is needed to get past the
    // compile-time check. Mistakes in a translation therefore show up late: a second {} throws
    // fmt::format_error, and a missing one silently drops the number.
    return fmt::format(fmt::runtime(pattern), count);
}

std::string Localization::getNoAnswerText() const {
    return translate({"The online service does not answer. Please try again later.",
                      "El servicio online no responde. Inténtalo de nuevo más tarde.",
                      "Le service en ligne ne répond pas. Réessayez plus tard.",
                      "Der Online-Dienst antwortet nicht. Bitte versuchen Sie es später erneut."});
}

std::string Localization::getConnectionErrorTitle() const {
    return translate({"Connection error", "Error de conexión", "Erreur de connexion", "Verbindungsfehler"});
}

std::string Localization::getTurnNotSentText() const {
    // The French texts here use the straight apostrophe, while the tutorial pages use the curved
    // one. A search for one form misses the other.
    return translate({"Your turn could not be sent.", "No se ha podido enviar tu turno.",
                      "Votre tour n'a pas pu être envoyé.", "Ihr Zug konnte nicht gesendet werden."});
}

std::string Localization::getSendAgainText() const {
    // The same failure as in getTurnNotSentText, but put as a question, so it belongs where the
    // player can answer.
    return translate({"Your turn was not sent.\nSend it again?", "Tu turno no se ha enviado.\n¿Enviarlo de nuevo?",
                      "Votre tour n'a pas été envoyé.\nLe renvoyer ?",
                      "Ihr Zug wurde nicht gesendet.\nErneut senden?"});
}

std::string Localization::getRetryText() const {
    return translate({"Retry", "Reintentar", "Réessayer", "Erneut"});
}

std::string Localization::getLeaveText() const {
    return translate({"Leave", "Salir", "Quitter", "Verlassen"});
}

std::string Localization::getErrorTitle() const {
    return translate({"Error", "Error", "Erreur", "Fehler"});
}

std::string Localization::getDamagedMatchText() const {
    return translate({"This match is damaged and can't be played.", "Esta partida está dañada y no se puede jugar.",
                      "Cette partie est endommagée et ne peut pas être jouée.",
                      "Dieses Spiel ist beschädigt und kann nicht gespielt werden."});
}
