#pragma once

#include <QString>

// Un nom de lot réduit à des lettres ASCII minuscules, des chiffres et des tirets : chaque suite
// d'autres caractères devient un seul « - » ; « tickets » pour un nom vide. Il ne peut donc
// désigner ni un autre dossier ni un fichier caché, et reste court assez pour tout système de
// fichiers.
QString nomFichierPropre(const QString& texte);
// « tickets-<nom du lot>.pdf », pour un lot généré ou réimprimé.
QString nomFichierLot(const QString& nomLot);
// Le nom de la feuille d'exemple des réglages.
QString nomFichierApercu();
