#pragma once

#include <QString>

// Un ticket à imprimer, rempli par celui qui le produit (génération d'un lot, réimpression, feuille
// d'exemple). Les textes sont imprimés tels quels.
struct TicketImprime {
    QString code;
    QString zone;
    QString forfait;
    QString duree;
    QString volume;
    QString validite;
    int prix = 0; // en FCFA ; 0 ou moins : pas de prix
    QString telephone;
    QString lienConnexion; // le lien du code QR ; vide : pas de code QR
};
