#pragma once

#include "account/gestion_compte.h"
#include "hotspot/forfait.h"
#include "routeros/routeros_client.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

// L'éditeur d'un forfait : les quatre questions (prix, validité, vitesse, appareils), le nom
// proposé, les options avancées, l'enregistrement sur le routeur avec sa surveillance, et la
// suppression. Entrées : le client du routeur et le forfait (rien pour un nouveau).
class ForfaitEditControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RouterOsClient* client READ client WRITE setClient NOTIFY entreesChanged)
    Q_PROPERTY(QVariant forfait READ forfaitQml WRITE setForfaitQml NOTIFY entreesChanged)
    Q_PROPERTY(bool nouveau READ nouveau NOTIFY entreesChanged)
    Q_PROPERTY(QString nom READ nom WRITE setNom NOTIFY champsChanged)
    Q_PROPERTY(QString prix READ prix WRITE setPrix NOTIFY champsChanged)
    Q_PROPERTY(QString validiteLibre READ validiteLibre WRITE setValiditeLibre NOTIFY champsChanged)
    Q_PROPERTY(QString rateLibre MEMBER m_rateLibre NOTIFY champsChanged)
    Q_PROPERTY(QString dureeMax MEMBER m_dureeMax NOTIFY champsChanged)
    Q_PROPERTY(QString volumeMax MEMBER m_volumeMax NOTIFY champsChanged)
    Q_PROPERTY(QString choixValidite READ choixValidite NOTIFY champsChanged)
    Q_PROPERTY(QString choixVitesse READ choixVitesse NOTIFY champsChanged)
    Q_PROPERTY(int appareils MEMBER m_appareils NOTIFY champsChanged)
    Q_PROPERTY(bool verrouMac MEMBER m_verrouMac NOTIFY champsChanged)
    Q_PROPERTY(int mode READ mode WRITE setMode NOTIFY champsChanged)
    Q_PROPERTY(QVariantList durees READ dureesQml NOTIFY entreesChanged)
    Q_PROPERTY(QVariantList vitesses READ vitessesQml NOTIFY entreesChanged)
    Q_PROPERTY(QStringList modes READ modes CONSTANT)
    Q_PROPERTY(QString noteValidite READ noteValidite NOTIFY champsChanged)
    Q_PROPERTY(bool validiteLue READ validiteLue NOTIFY champsChanged)
    Q_PROPERTY(QString debitChoisi READ debitChoisi NOTIFY champsChanged)
    Q_PROPERTY(bool enEnregistrement READ enEnregistrement NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)

public:
    explicit ForfaitEditControleur(QObject* parent = nullptr);

    RouterOsClient* client() const { return m_client; }
    void setClient(RouterOsClient* client);
    QVariant forfaitQml() const;
    void setForfaitQml(const QVariant& forfait);
    // Rien : un nouveau forfait, champs vides, un appareil, supprimer et enregistrer la vente.
    void setForfait(const std::optional<Forfait>& forfait);
    bool nouveau() const { return !m_forfait.has_value(); }

    const QString& nom() const { return m_nom; }
    void setNom(const QString& nom);
    const QString& prix() const { return m_prix; }
    // Le prix tapé ou pris d'une puce : le nom proposé suit.
    void setPrix(const QString& prix);
    const QString& validiteLibre() const { return m_validiteLibre; }
    void setValiditeLibre(const QString& validite);
    // Le libellé du préréglage choisi, vide pour « Autre... ».
    const QString& choixValidite() const { return m_choixValidite; }
    const QString& choixVitesse() const { return m_choixVitesse; }
    int mode() const { return static_cast<int>(m_mode); }
    // Un indice hors des cinq modes compte comme « Supprimer + enregistrer la vente ».
    void setMode(int mode);

    // Les préréglages du compte, ou les tables intégrées, relus à chaque ouverture.
    TableChoix durees() const;
    TableChoix vitesses() const;
    QVariantList dureesQml() const;
    QVariantList vitessesQml() const;
    static QStringList modes();

    QString validite() const;
    QString rate() const;
    QString noteValidite() const;
    bool validiteLue() const;
    QString debitChoisi() const;
    bool enEnregistrement() const { return m_enEnregistrement; }
    const QString& erreur() const { return m_erreur; }

    // Un libellé de la table, ou vide pour « Autre... », qui garde seulement le champ libre.
    Q_INVOKABLE void choisirValidite(const QString& libelle);
    Q_INVOKABLE void choisirVitesse(const QString& libelle);
    // Seulement pour un nouveau forfait : « 500F-1d », dès que le prix et la validité sont là.
    Q_INVOKABLE void majNomAuto();
    // Un seul enregistrement à la fois.
    Q_INVOKABLE void enregistrer();
    // Après la confirmation de l'écran.
    Q_INVOKABLE void supprimer();

    QCoro::Task<> enregistrerForfait();
    QCoro::Task<> supprimerForfait();

signals:
    void entreesChanged();
    void champsChanged();
    void etatChanged();
    // L'écran se ferme après un enregistrement ou une suppression réussis.
    void ferme();

private:
    // Le texte à refuser avant tout envoi, ou rien.
    std::optional<QString> refus(const QString& nom) const;
    void setErreur(const QString& erreur);

    QPointer<RouterOsClient> m_client;
    std::optional<Forfait> m_forfait;
    QString m_nom;
    QString m_prix;
    QString m_validiteLibre;
    QString m_rateLibre;
    QString m_dureeMax;
    QString m_volumeMax;
    QString m_choixValidite;
    QString m_choixVitesse;
    int m_appareils = 1;
    bool m_verrouMac = false;
    ExpMode m_mode = ExpMode::supprimerEtEnregistrer;
    bool m_enEnregistrement = false;
    QString m_erreur;
};
