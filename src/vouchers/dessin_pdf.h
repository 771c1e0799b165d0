#pragma once

#include "modele_ticket.h"

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <hpdf.h>

#include <functional>
#include <vector>

// Un rectangle de la feuille, en points, compté depuis le coin haut gauche de la page : les
// modèles se décrivent de haut en bas, comme on les lit.
struct Cadre {
    double x = 0;
    double y = 0;
    double largeur = 0;
    double hauteur = 0;

    double droite() const { return x + largeur; }
    double bas() const { return y + hauteur; }
    Cadre retrait(double gauche, double haut, double droite, double bas) const
    {
        return {x + gauche, y + haut, largeur - gauche - droite, hauteur - haut - bas};
    }
    Cadre retrait(double partout) const { return retrait(partout, partout, partout, partout); }
};

// Les couleurs fixes des tickets.
inline constexpr QRgb noir = 0xFF000000;
inline constexpr QRgb blanc = 0xFFFFFFFF;
inline constexpr QRgb grisTexte = 0xFF616161;
inline constexpr QRgb grisTexteClair = 0xFF757575;
inline constexpr QRgb grisFond = 0xFFEEEEEE;
inline constexpr QRgb grisBord = 0xFF9E9E9E;
inline constexpr QRgb grisTrait = 0xFFBDBDBD;

enum class Police { normale, grasse };
enum class Alignement { gauche, centre, droite };
// Ce que devient un texte trop large pour sa ligne.
enum class Ajustement {
    couper,  // les dernières lettres tombent
    reduire, // tout le texte rapetisse, au milieu de la hauteur de sa ligne
};

struct StyleTexte {
    double taille = 0;
    Police police = Police::normale;
    QRgb couleur = noir;
    double espacement = 0; // ajouté entre deux lettres
};

struct Rayons {
    double hautGauche = 0;
    double hautDroite = 0;
    double basDroite = 0;
    double basGauche = 0;
};

// Le dessin des pages d'un document libharu, en Helvetica et Helvetica-Bold non incorporées. Un
// texte occupe une ligne haute de l'ascendante à la descendante de la police ; il n'est jamais
// renvoyé à la ligne.
class DessinPdf {
public:
    explicit DessinPdf(HPDF_Doc document);

    // Une page A4, ou de la taille donnée en points.
    void nouvellePage(double largeur = largeurPage, double hauteur = hauteurPage);

    double hauteurLigne(const StyleTexte& style) const;
    // La largeur dessinée, de la première à la dernière lettre.
    double largeur(const QString& texte, const StyleTexte& style) const;
    // Le style réduit (taille et espacement ensemble) juste assez pour que le texte tienne dans la
    // largeur ; le style reçu quand il tient déjà.
    StyleTexte reduit(const QString& texte, StyleTexte style, double largeurMax) const;
    // Le texte en haut du cadre, ramené à sa largeur.
    void ligne(const QString& texte, StyleTexte style, const Cadre& cadre,
               Alignement alignement = Alignement::centre,
               Ajustement ajustement = Ajustement::couper);

    void remplir(const Cadre& cadre, QRgb couleur, Rayons rayons = {});
    // Des rectangles remplis d'un seul trait : leurs bords communs ne laissent pas de filet clair
    // au rendu, comme ils le feraient remplis un à un.
    void remplirTous(const std::vector<Cadre>& cadres, QRgb couleur);
    // Le cadre rempli, sans rien hors de la forme arrondie qui le contient.
    void remplirDans(const Cadre& forme, double rayon, const Cadre& cadre, QRgb couleur);
    // Une bordure tracée tout entière à l'intérieur du cadre.
    void bordure(const Cadre& cadre, double epaisseur, QRgb couleur, double rayon);
    // L'image agrandie ou réduite pour tenir dans le cadre, proportions gardées, centrée.
    void image(HPDF_Image image, const Cadre& cadre);
    // Ce que dessine `dessiner`, réduit de `echelle` autour du point (x, y).
    void aLEchelle(double echelle, double x, double y, const std::function<void()>& dessiner);

private:
    HPDF_Font police(Police police) const;
    double largeurOctets(const QByteArray& octets, const StyleTexte& style) const;
    qsizetype octetsQuiTiennent(const QByteArray& octets, const StyleTexte& style,
                                double largeurMax) const;
    // libharu compte en points depuis le bas de la page.
    HPDF_REAL depuisLeBas(double y) const;
    void chemin(const Cadre& cadre, Rayons rayons);
    void couleurRemplissage(QRgb couleur);

    HPDF_Doc m_document;
    HPDF_Font m_normale;
    HPDF_Font m_grasse;
    HPDF_Page m_page = nullptr;
    double m_hauteurPage = hauteurPage;
};
