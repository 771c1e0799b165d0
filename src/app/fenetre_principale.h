#pragma once

#include <QObject>
#include <QRect>
#include <QString>
#include <QTimer>

class QWindow;
class Store;

// La place de la fenêtre telle qu'elle est rangée : le cadre de la fenêtre dans son état normal
// (bords du gestionnaire de fenêtres compris) et l'état agrandi.
struct PlaceFenetre {
    QRect cadre;
    bool agrandie = false;
    // Faux : seule la taille compte, le bureau place la fenêtre (écran débranché depuis,
    // Wayland, qui ne laisse pas une application choisir sa place).
    bool positionConnue = true;

    bool operator==(const PlaceFenetre&) const = default;
};

// Lecture tolérante : un texte illisible rend une place vide (cadre invalide), la fenêtre
// prend alors sa taille par défaut.
PlaceFenetre placeDepuisTexte(const QString& texte);
QString texteDePlace(const PlaceFenetre& place);

// La place retenue, ajustée aux écrans d'aujourd'hui (leurs surfaces utiles) : jamais plus
// grande que l'écran qui la reçoit ni plus petite que le minimum de la fenêtre, et sans
// position quand sa barre de titre ne tomberait plus sur aucun écran.
PlaceFenetre ajusterAuxEcrans(PlaceFenetre place, const QList<QRect>& ecrans, QSize minimum);

// La fenêtre de l'application : sa place reprise d'un lancement à l'autre, et son retour au
// premier plan quand l'application est lancée une seconde fois.
class FenetrePrincipale : public QObject {
    Q_OBJECT

public:
    FenetrePrincipale(QWindow& fenetre, Store& store, QObject* parent = nullptr);
    ~FenetrePrincipale() override;

    // Pose la place rangée, puis montre la fenêtre.
    void afficher();
    // Réduite, cachée ou derrière d'autres : la fenêtre revient devant, dans son état d'avant
    // (agrandie si elle l'était). `jetonActivation` : celui du lancement qui la demande.
    void ramener(const QString& jetonActivation);

private:
    void noter();
    void ranger();
    void rangerMaintenant();

    QWindow& m_fenetre;
    Store& m_store;
    PlaceFenetre m_place;
    QString m_range;
    // Un déplacement à la souris fait des centaines de pas : une écriture quand il s'arrête.
    QTimer m_attente;
};
