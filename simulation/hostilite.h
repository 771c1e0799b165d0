#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <random>

// Les façons dont un routeur hostile casse sa réponse à un ordre.
enum class Casse {
    aucune,             // la réponse saine
    motCoupe,           // la connexion se ferme au milieu d'un mot
    longueurTropLongue, // un mot annonce plus d'octets qu'il n'en porte
    longueurTropCourte, // un mot annonce moins d'octets qu'il n'en porte
    longueurIllisible,  // un octet de longueur réservé, ou une longueur tronquée
    trapSansDone,       // « !trap » et jamais « !done »
    fatale,             // « !fatal » n'importe où dans la réponse
    motEnorme,          // un mot de plusieurs Mio au milieu des lignes
    reSansFin,          // des lignes « !re » qui ne finissent jamais
    silence,            // plus rien, la connexion restant ouverte
    dechets,            // des octets quelconques
    fermeture,          // la connexion se ferme à un octet quelconque
};
inline constexpr int nombreCasses = 12;

QString nomCasse(Casse casse);

// Les octets d'une réponse cassée, donnés par morceaux : un mot énorme ou des lignes sans fin ne
// s'entassent ni dans le routeur ni dans ses tampons d'envoi.
class Sabotage {
public:
    // Ce que fait la connexion quand les octets sont partis.
    enum class Fin { continuer, fermer, taire };

    Sabotage(QByteArray octets, Fin fin);
    // Un mot de « taille » octets, annoncé et envoyé entre « avant » et « apres ».
    static Sabotage motEnorme(QByteArray avant, qsizetype taille, QByteArray apres);
    // « avant », puis « phrase » sans fin.
    static Sabotage sansFin(QByteArray avant, QByteArray phrase);

    // Le morceau suivant, rien quand tout est parti.
    std::optional<QByteArray> suivant();
    Fin fin() const { return m_fin; }

private:
    QByteArray m_avant;
    qsizetype m_remplissage = 0;
    QByteArray m_apres;
    QByteArray m_boucle;
    Fin m_fin = Fin::continuer;
};

// Le hasard d'un routeur hostile : chaque ordre reçu tire sa casse d'un générateur à graine, si
// bien qu'une même graine rejoue les mêmes casses devant les mêmes ordres.
class Hostilite {
public:
    explicit Hostilite(quint64 graine);

    // La réponse saine à « ordre », cassée ou non ; la casse tirée va au journal.
    Sabotage saboter(const QStringList& ordre, const QList<QStringList>& reponse);
    // Chaque casse tirée, dans l'ordre des ordres servis.
    const QList<Casse>& journal() const { return m_journal; }

private:
    quint64 entre(quint64 min, quint64 max);
    Casse tirer();

    std::mt19937_64 m_alea;
    QList<Casse> m_journal;
};
