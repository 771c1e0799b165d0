#pragma once

#include <QByteArray>
#include <QList>
#include <QPromise>
#include <QSizeF>
#include <QString>

#include <memory>

class QPrinter;

// Ce que l'imprimante reçoit avant la boîte d'impression : un papier de la taille des pages du
// document (en points ; A4, ou la largeur d'un rouleau et la hauteur d'un ticket), en portrait,
// sans marge et dessiné depuis le coin du papier (une page du document couvre exactement le
// papier), le nom du document pour la file d'attente.
void preparerImprimante(QPrinter& imprimante, const QString& nomDocument, QSizeF taillePages);

// Les numéros (à partir de 0) des pages à dessiner, dans l'ordre où elles partent : l'étendue
// choisie, l'ordre inverse demandé, et les copies que le système d'impression ne fait pas
// lui-même (assemblées ou page par page).
QList<int> pagesAImprimer(const QPrinter& imprimante, int nombrePages);

// Au-delà, les images d'une feuille grossissent sans rien gagner à l'œil : sous Linux le travail
// d'impression est lui-même un PDF qui les porte, puis le pilote les redessine.
inline constexpr int resolutionMaximale = 600;

// Dessine les pages sur l'imprimante, chacune à la résolution de l'imprimante et à sa taille
// réelle (un point du document vaut un point du papier), centrée sur la feuille. Tourne hors du
// fil de l'interface, avec son propre document lu depuis les octets ; rapporte une page faite à la
// fois. Le résultat est un message d'erreur en français, vide quand tout est parti.
void imprimerPages(QPromise<QString>& promesse, const QByteArray& pdf,
                   const std::shared_ptr<QPrinter>& imprimante, const QList<int>& pages);
