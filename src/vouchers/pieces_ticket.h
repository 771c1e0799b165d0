#pragma once

#include "colonne.h"
#include "options_ticket.h"
#include "ticket_imprime.h"

#include <QStringList>

// Ce que tous les tickets d'un document partagent.
struct ContexteTickets {
    DessinPdf& dessin;
    const OptionsTicket& options;
    QRgb accent;
    HPDF_Image logo; // nul quand le ticket n'a pas de logo
};

// Le cadre bordé d'un ticket : sa marge dans la cellule, l'épaisseur, la couleur et le rayon de
// sa bordure.
struct Boite {
    double marge;
    double bord;
    QRgb couleur;
    double rayon;
};

// Trace la bordure du ticket dans sa cellule et rend ce qu'elle entoure.
Cadre boiteTicket(DessinPdf& dessin, const Cadre& cellule, const Boite& boite);
// Le temps de connexion (s'il est affiché) et le volume, joints par « · ».
QString limites(const TicketImprime& ticket, const OptionsTicket& options);
// Le téléphone de la zone quand il est affiché et connu, sinon le texte du bas des options.
QString bas(const TicketImprime& ticket, const OptionsTicket& options);
bool prixAffiche(const TicketImprime& ticket, const OptionsTicket& options);
// « 1 500 » suivi de l'unité (« F » ou « FCFA »).
QString prix(const TicketImprime& ticket, const QString& unite);
// Les textes non vides, joints par le séparateur.
QString joindre(const QStringList& morceaux, const QString& separateur);
// Le code du ticket. Coupé, il serait faux et le ticket perdu : trop long, il rapetisse.
Bloc code(DessinPdf& dessin, const QString& code, const StyleTexte& style,
          Alignement alignement = Alignement::centre);
// Le code QR du lien dans un carré de `cote` points, zone blanche de quatre modules comprise,
// centré dans la largeur de la colonne ; noir sur blanc quelle que soit la couleur du ticket, que
// l'appareil photo d'un téléphone lit mal. Rien quand le lien est vide ou trop long.
Bloc codeQr(DessinPdf& dessin, const QString& lien, double cote);
// Le code QR du ticket contre le bord droit du cadre, centré en hauteur, et la place qui reste à
// sa gauche ; le cadre entier quand le ticket n'a pas de lien. Sa zone blanche tient lieu de
// marge entre lui et ce qui est à sa gauche.
Cadre placerCodeQr(DessinPdf& dessin, const TicketImprime& ticket, const Cadre& cadre, double cote);
// Treize tirets de 3 points sur 0,6, répartis sur la largeur, le premier et le dernier aux bords.
Bloc pointille(DessinPdf& dessin, QRgb couleur);
