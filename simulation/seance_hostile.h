#pragma once

#include "hostilite.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>

// Ce qu'un appel du client est devenu face au routeur hostile.
enum class IssueAppel {
    reussi,
    // Le routeur a refusé : son message est montré tel qu'il l'écrit.
    refus,
    // Le chemin a lâché (connexion perdue, routeur muet, réponse illisible ou démesurée).
    coupure,
};

struct AppelHostile {
    QString nom;
    // Les casses tirées par le routeur pendant l'appel (réponses saines comprises).
    QList<Casse> casses;
    IssueAppel issue = IssueAppel::reussi;
    // Le texte que l'opérateur lirait.
    QString message;
};

struct ReglagesSeance {
    // Le délai du client : chaque silence du routeur coûte au moins ce temps.
    std::chrono::milliseconds delai{50};
    // La mémoire qu'une réponse peut prendre avant que le client casse la connexion : de quoi
    // lire les données de la séance, pas plus, pour que les lignes sans fin coûtent peu.
    qsizetype tailleReponseMax = 256 * 1024;
    // Au-delà, un appel est tenu pour sans fin.
    std::chrono::milliseconds limiteAppel{30000};
};

struct SeanceHostile {
    quint64 graine = 0;
    QList<AppelHostile> appels;
    // Ce qui ne devait pas arriver : appel sans fin, texte vide ou non traduit, connexion laissée
    // ouverte après une coupure, client qui ne repart pas face au routeur redevenu sain.
    QStringList fautes;
};

// Une séance : un routeur simulé neuf, hostile selon « graine », et un client direct qui passe
// les lectures et écritures des écrans (tickets, forfaits, clients connectés, ventes, lot,
// lectures groupées) une à une, chacune attendue au plus « limiteAppel » ; puis le routeur
// redevient sain et le même client doit le lire. À jouer dans une boucle d'événements Qt.
SeanceHostile jouerSeance(quint64 graine, const ReglagesSeance& reglages = {});

// Les textes français que le client donne pour un chemin qui a lâché.
const QStringList& messagesDeCoupure();
