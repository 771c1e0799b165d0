#pragma once

#include "controleur_distant.h"
#include "routeros/infos_routeur.h"

#include <QtQml/qqmlparserstatus.h>

#include <optional>

// L'écran de l'accès à distance d'une zone : l'examen du routeur (informations, tunnel posé,
// état vu par le relais), l'activation en une pression, la vérification et la désactivation.
// Entrées : les données de la zone ouverte et, ouvert par la proposition d'une nouvelle zone,
// l'activation dès la fin du premier examen.
class AccesDistantControleur : public ControleurDistant, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool activerAuDebut MEMBER m_activerAuDebut NOTIFY donneesChanged)
    // Le temps entre deux vérifications de la liaison après l'activation.
    Q_PROPERTY(int intervalleVerification MEMBER m_intervalle NOTIFY donneesChanged)
    Q_PROPERTY(bool chargement READ chargement NOTIFY etatChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)
    Q_PROPERTY(QString etape READ etape NOTIFY etatChanged)
    Q_PROPERTY(bool infosConnues READ infosConnues NOTIFY etatChanged)
    Q_PROPERTY(QString carte READ carte NOTIFY etatChanged)
    Q_PROPERTY(QString version READ version NOTIFY etatChanged)
    Q_PROPERTY(QString serie READ serie NOTIFY etatChanged)
    Q_PROPERTY(bool versionCompatible READ versionCompatible NOTIFY etatChanged)
    Q_PROPERTY(bool installe READ installe NOTIFY etatChanged)
    Q_PROPERTY(bool actif READ actif NOTIFY etatChanged)
    Q_PROPERTY(bool etatConnu READ etatConnu NOTIFY etatChanged)
    Q_PROPERTY(bool enLigne READ enLigne NOTIFY etatChanged)
    Q_PROPERTY(QString adresseTunnel READ adresseTunnel NOTIFY etatChanged)
    // « 05/03 à 09h07 », vide quand le relais ne dit pas de dernière liaison.
    Q_PROPERTY(QString derniereLiaison READ derniereLiaison NOTIFY etatChanged)
    Q_PROPERTY(bool parRelais READ parRelais NOTIFY donneesChanged)

public:
    static constexpr int verificationsMax = 8;

    explicit AccesDistantControleur(QObject* parent = nullptr);

    bool chargement() const { return m_chargement; }
    bool occupe() const { return m_occupe; }
    const QString& erreur() const { return m_erreur; }
    const QString& etape() const { return m_etape; }
    bool infosConnues() const { return m_infos.has_value(); }
    QString carte() const { return m_infos ? m_infos->carte : QString(); }
    QString version() const { return m_infos ? m_infos->version : QString(); }
    QString serie() const { return m_infos ? m_infos->serie : QString(); }
    bool versionCompatible() const;
    bool installe() const { return m_installe; }
    // Une référence dans la zone et le tunnel posé sur le routeur.
    bool actif() const;
    bool etatConnu() const { return m_etat.has_value(); }
    bool enLigne() const { return m_etat && m_etat->enLigne; }
    QString adresseTunnel() const { return m_etat ? m_etat->adresseVpn : QString(); }
    QString derniereLiaison() const;
    // La zone est ouverte par le relais : la désactivation laissera le routeur tel quel.
    bool parRelais() const;

    void classBegin() override {}
    void componentComplete() override;

    Q_INVOKABLE void examiner();
    Q_INVOKABLE void activer();
    // Après la confirmation de l'écran.
    Q_INVOKABLE void desactiver();

    QCoro::Task<> examinerRouteur();
    QCoro::Task<> activerAcces();
    QCoro::Task<> desactiverAcces();

signals:
    void etatChanged();

protected:
    void questionReprise(bool posee) override;

private:
    void finir(const QString& erreur);
    void poserEtape(const QString& etape);
    QString referenceZone() const;

    bool m_activerAuDebut = false;
    bool m_activationDemandee = false;
    int m_intervalle = 3000;
    bool m_chargement = true;
    bool m_occupe = false;
    QString m_erreur;
    QString m_etape;
    std::optional<InfosRouteur> m_infos;
    bool m_installe = false;
    std::optional<EtatDistant> m_etat;
};
