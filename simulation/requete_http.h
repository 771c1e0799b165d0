#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Une requête HTTP/1.1 reçue : ligne de requête, en-têtes tels qu'ils sont arrivés, corps.
struct RequeteHttp {
    QByteArray methode;
    QByteArray cible; // chemin et requête : « /vantrel/compte.php?a=connexion »
    QList<QPair<QByteArray, QByteArray>> entetes;
    QByteArray corps;

    QByteArray chemin() const;
    QByteArray parametre(const QByteArray& nom) const;
    // La valeur du premier en-tête de ce nom (sans égard à la casse), ou vide.
    QByteArray entete(const QByteArray& nom) const;
};

// Lit une requête au fil des octets reçus. Le corps se mesure à « Content-Length » ; un corps
// découpé (« chunked ») n'est pas accepté, pas plus que des en-têtes ou un corps démesurés.
class LecteurHttp {
public:
    enum class Etat { Incomplete, Complete, Invalide };

    Etat ajouter(const QByteArray& octets);
    const RequeteHttp& requete() const { return m_requete; }

private:
    Etat lireEntetes(qsizetype fin);

    QByteArray m_tampon;
    bool m_entetesLus = false;
    qsizetype m_longueur = 0;
    RequeteHttp m_requete;
};

// Une réponse complète, fermée après envoi (« Connection: close »).
QByteArray texteReponseHttp(int statut, const QByteArray& type, const QByteArray& corps);
