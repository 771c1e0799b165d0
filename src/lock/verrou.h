#pragma once

#include "app/file_attente.h"
#include "app/instance_processus.h"
#include "delai_verrou.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

class Store;

// Le verrou de l'application : le code (son empreinte seule, dans les préférences), les essais
// manqués, le retour au verrouillage après une absence, l'ouverture par l'empreinte digitale.
// Tout se passe sur le fil de l'interface, sauf le calcul des empreintes.
class Verrou : public QObject, public InstanceProcessus<Verrou> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool verrouille READ verrouille NOTIFY verrouilleChanged)
    // Un code est rangé : les écrans qui en parlent se redessinent quand il apparaît ou part.
    Q_PROPERTY(bool actif READ estActif NOTIFY actifChanged)

public:
    // Un instant, pour mesurer des absences : seuls les écarts entre deux lectures comptent.
    using Horloge = std::function<std::chrono::milliseconds()>;

    static Horloge horlogeSysteme();
    // Le temps à attendre avant « Code incorrect » quand une entrée de six chiffres est fausse,
    // selon les essais manqués qui suivent : rien avant le cinquième, puis une seconde de plus
    // par essai au-delà de quatre, jamais plus de 30.
    static std::chrono::seconds attente(int essaisRates);

    explicit Verrou(Store& store, Horloge horloge = horlogeSysteme(), QObject* parent = nullptr);

    // Les préférences déjà ouvertes : une application protégée démarre verrouillée.
    void init();

    bool verrouille() const { return m_verrouille; }
    Q_INVOKABLE bool estActif() const;
    Q_INVOKABLE int essaisRates() const;

    // Les deux passent dans la même file, une vérification après l'autre dans l'ordre des
    // appels : le pavé peut en lancer une à chaque chiffre tapé sans en perdre aucune. Le code
    // n'est jamais gardé ailleurs que dans son empreinte.
    QCoro::Task<> definirCode(QString code);
    QCoro::Task<bool> verifierCode(QString code);
    Q_INVOKABLE void retirerCode();

    DelaiVerrou delai() const;
    void setDelai(DelaiVerrou delai);
    Q_INVOKABLE bool biometrieActive() const;
    Q_INVOKABLE void setBiometrie(bool active);
    QCoro::Task<bool> biometrieDisponible() const;
    QCoro::Task<bool> demanderEmpreinte();

    // L'application passe en arrière-plan, puis en revient.
    Q_INVOKABLE void quitte();
    Q_INVOKABLE void revient();

signals:
    void verrouilleChanged();
    void actifChanged();

private:
    QCoro::Task<bool> authentifierParLaPlateforme();
    QCoro::Task<> remplacerAncienneForme(QString code, QString ancienne);
    void ecrireEmpreinte(const QString& empreinte);
    void setVerrouille(bool verrouille);
    void deverrouiller();

    Store& m_store;
    Horloge m_horloge;
    FileAttente m_file;
    bool m_verrouille = false;
    std::optional<std::chrono::milliseconds> m_partiA;
    // Les demandes d'empreinte en cours, traîne comprise : la fenêtre du service biométrique
    // fait elle-même partir et revenir l'application, ce qui ne doit ni compter comme une
    // absence ni verrouiller.
    int m_demandesEnCours = 0;
    // Les ouvertures par le code, l'empreinte ou le code effacé : une vérification sait si
    // l'application s'est ouverte ainsi pendant qu'elle attendait son tour.
    int m_ouvertures = 0;
};
