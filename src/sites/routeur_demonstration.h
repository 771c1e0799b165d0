#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

#include <QCoroTask>

// Le routeur de démonstration : le routeur simulé du projet (« routeur-simule --demo »), avec ses
// données et la vie de son hotspot, lancé comme processus enfant à la première ouverture d'une
// zone de démonstration. Il écoute sur un port libre de la boucle locale et s'arrête avec
// l'application, même quand elle est tuée.
class RouteurDemonstration : public QObject {
    Q_OBJECT

public:
    // Celui de l'application, créé au premier appel.
    static RouteurDemonstration& instance();
    ~RouteurDemonstration() override;

    // Le port de son API, le routeur démarré au besoin. Lève std::runtime_error, avec un message
    // pour l'exploitant, quand il ne démarre pas.
    QCoro::Task<quint16> port();

    // Le programme : à côté de l'exécutable, dans le dossier de construction, ou installé par le
    // paquet (libexec/vantrel à côté de bin). La variable d'environnement VANTREL_ROUTEUR_SIMULE
    // le désigne quand elle est posée.
    static QString programme();
    // Le même, cherché depuis le dossier de l'exécutable ; vide s'il n'y est pas.
    static QString programmeDepuis(const QString& dossierApplication);

signals:
    void issue();

private:
    explicit RouteurDemonstration(QObject* parent);
    void lireSortie();
    void arreter();

    QProcess* m_processus = nullptr;
    QByteArray m_sortie;
    quint16 m_port = 0;
};
