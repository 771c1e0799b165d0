#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>

// Une seule Vantrel par utilisateur : deux processus écriraient les mêmes préférences et la
// même entrée du trousseau, chacun par-dessus l'autre. La première tient un verrou (un fichier
// qui nomme son processus, repris s'il est mort) et écoute sur une prise locale ; une suivante
// la prévient, qui ramène sa fenêtre au premier plan, puis s'en va.
class InstanceUnique : public QObject {
    Q_OBJECT

public:
    enum class Role {
        Premiere,
        // Une autre tourne et a répondu : celle-ci n'a plus qu'à finir.
        Seconde,
        // Une autre tient le verrou mais ne répond pas (figée) : ne pas ouvrir une seconde
        // application pour autant.
        SansReponse,
    };

    // Le dossier du verrou et de la prise : par défaut, le dossier d'exécution de l'utilisateur
    // (XDG_RUNTIME_DIR, privé).
    explicit InstanceUnique(QString dossier = {}, QObject* parent = nullptr);

    // Prend la place de la première, ou prévient celle qui la tient en lui passant le jeton
    // d'activation que le bureau a donné à ce lancement. `patience` : le temps laissé à une
    // première qui démarre à peine pour ouvrir sa prise.
    Role etablir(const QString& jetonActivation,
                 std::chrono::milliseconds patience = std::chrono::seconds(5));

    QString chemin() const { return m_prise; }

signals:
    // Un autre lancement a eu lieu ; `jetonActivation` est le sien ("" quand le bureau n'en
    // donne pas).
    void rappelee(const QString& jetonActivation);

private:
    void accueillir();

    QString m_prise;
    QLockFile m_verrou;
    QLocalServer m_serveur;
};

// Le jeton d'activation donné par le bureau à ce processus (Wayland), "" sans lui.
QString jetonActivationRecu();
