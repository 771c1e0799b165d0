#pragma once

#include "hotspot/portail.h"
#include "options_ticket.h"
#include "sites/donnees.h"
#include "sites/routeur.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Les réglages d'une zone : ses options de ticket et son logo. Entrée : la zone. Chaque
// changement remplace les options montrées par une copie et l'écrit aussitôt ; il n'y a rien à
// enregistrer en partant. Une valeur égale à celle montrée n'écrit rien : ouvrir l'écran ne
// remplace pas des options rangées illisibles, le premier vrai changement le fait.
class ReglagesSiteControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant zone READ zoneQml WRITE setZoneQml NOTIFY zoneChanged)
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QString zoneId READ zoneId NOTIFY zoneChanged)
    Q_PROPERTY(QString adresse READ adresse NOTIFY zoneChanged)
    Q_PROPERTY(int modele READ modele WRITE setModele NOTIFY optionsChanged)
    Q_PROPERTY(bool impressionCouleur READ impressionCouleur WRITE setImpressionCouleur NOTIFY
                   optionsChanged)
    Q_PROPERTY(int couleur READ couleur WRITE setCouleur NOTIFY optionsChanged)
    Q_PROPERTY(bool afficherLogo READ afficherLogo WRITE setAfficherLogo NOTIFY optionsChanged)
    Q_PROPERTY(bool afficherZone READ afficherZone WRITE setAfficherZone NOTIFY optionsChanged)
    Q_PROPERTY(
        bool afficherForfait READ afficherForfait WRITE setAfficherForfait NOTIFY optionsChanged)
    Q_PROPERTY(bool afficherDuree READ afficherDuree WRITE setAfficherDuree NOTIFY optionsChanged)
    Q_PROPERTY(
        bool afficherValidite READ afficherValidite WRITE setAfficherValidite NOTIFY optionsChanged)
    Q_PROPERTY(bool afficherPrix READ afficherPrix WRITE setAfficherPrix NOTIFY optionsChanged)
    Q_PROPERTY(bool afficherTelephone READ afficherTelephone WRITE setAfficherTelephone NOTIFY
                   optionsChanged)
    Q_PROPERTY(QString piedDePage READ piedDePage WRITE setPiedDePage NOTIFY optionsChanged)
    Q_PROPERTY(bool codeQr READ codeQr WRITE setCodeQr NOTIFY optionsChanged)
    Q_PROPERTY(
        QString adressePortail READ adressePortail WRITE setAdressePortail NOTIFY optionsChanged)
    Q_PROPERTY(QString erreurAdresse READ erreurAdresse NOTIFY erreurAdresseChanged)
    Q_PROPERTY(QString avisPortail READ avisPortail NOTIFY portailChanged)
    Q_PROPERTY(bool papManquant READ papManquant NOTIFY portailChanged)
    Q_PROPERTY(bool occupePortail READ occupePortail NOTIFY portailChanged)
    Q_PROPERTY(QString resumeCodeQr READ resumeCodeQr NOTIFY optionsChanged)
    Q_PROPERTY(bool aLogo READ aLogo NOTIFY logoChanged)
    Q_PROPERTY(QString imageLogo READ imageLogo NOTIFY logoChanged)
    Q_PROPERTY(QString resumeModele READ resumeModele NOTIFY optionsChanged)
    Q_PROPERTY(QString resumeImpression READ resumeImpression NOTIFY optionsChanged)
    Q_PROPERTY(QString resumeCouleur READ resumeCouleur NOTIFY optionsChanged)
    Q_PROPERTY(QString resumeLogo READ resumeLogo NOTIFY logoChanged)
    Q_PROPERTY(QString resumeElements READ resumeElements NOTIFY optionsChanged)
    Q_PROPERTY(QString resumePied READ resumePied NOTIFY optionsChanged)
    Q_PROPERTY(QVariantList modeles READ modeles CONSTANT)
    Q_PROPERTY(QVariantList palette READ palette CONSTANT)
    Q_PROPERTY(QVariantList grainesTheme READ grainesTheme CONSTANT)

public:
    // 900 Kio : au-delà, le logo alourdirait les préférences et chaque document.
    static constexpr qint64 tailleMaxLogo = 921600;

    explicit ReglagesSiteControleur(QObject* parent = nullptr);

    const Routeur& zone() const { return m_zone; }
    void setZone(const Routeur& zone);
    QString zoneId() const { return m_zone.id; }
    QString adresse() const;
    const OptionsTicket& options() const { return m_options; }
    const std::optional<QString>& logo() const { return m_logo; }

    int modele() const { return static_cast<int>(m_options.modele); }
    void setModele(int indice);
    bool impressionCouleur() const { return m_options.impressionCouleur; }
    void setImpressionCouleur(bool oui);
    // L'indice rangé ramené dans la palette, comme à l'impression.
    int couleur() const;
    void setCouleur(int indice);
    bool afficherLogo() const { return m_options.afficherLogo; }
    void setAfficherLogo(bool oui);
    bool afficherZone() const { return m_options.afficherZone; }
    void setAfficherZone(bool oui);
    bool afficherForfait() const { return m_options.afficherForfait; }
    void setAfficherForfait(bool oui);
    bool afficherDuree() const { return m_options.afficherDuree; }
    void setAfficherDuree(bool oui);
    bool afficherValidite() const { return m_options.afficherValidite; }
    void setAfficherValidite(bool oui);
    bool afficherPrix() const { return m_options.afficherPrix; }
    void setAfficherPrix(bool oui);
    bool afficherTelephone() const { return m_options.afficherTelephone; }
    void setAfficherTelephone(bool oui);
    QString piedDePage() const { return m_options.piedDePage; }
    void setPiedDePage(const QString& texte);

    // Les données de la zone ouverte, d'où se lisent les serveurs du hotspot ; sans elles (zone
    // fermée, tests), le code QR se règle sans regarder le routeur.
    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    bool codeQr() const { return m_options.codeQr; }
    // Allumé, il fait lire les serveurs du hotspot (verifierPortail).
    void setCodeQr(bool oui);
    QString adressePortail() const { return m_options.adressePortail; }
    // Rangée sans les blancs autour ; une adresse refusée n'est pas rangée (celle d'avant reste)
    // et erreurAdresse dit pourquoi.
    void setAdressePortail(const QString& texte);
    QString erreurAdresse() const { return m_erreurAdresse; }
    // Ce que la lecture des serveurs du hotspot a appris (http-pap absent, lecture impossible),
    // vide quand tout va.
    QString avisPortail() const { return m_avisPortail; }
    // Aucun serveur n'accepte http-pap : autoriserPap est proposé.
    bool papManquant() const { return !m_sansPap.isEmpty(); }
    bool occupePortail() const { return m_occupePortail; }
    QString resumeCodeQr() const;

    // Lit les profils et les serveurs du hotspot : propose l'adresse de la page de connexion quand
    // le champ est vide, et dit si le lien peut ouvrir une session. Ne lève pas.
    QCoro::Task<> verifierPortail();
    // Ajoute http-pap aux profils des serveurs qui ne l'ont pas, seule écriture sur le routeur,
    // puis relit. Ne lève pas.
    QCoro::Task<> ajouterPap();

    bool aLogo() const { return m_logo.has_value(); }
    // Le logo en adresse « data: » pour l'image de l'écran, "" sans logo.
    QString imageLogo() const;

    QString resumeModele() const;
    QString resumeImpression() const;
    QString resumeCouleur() const;
    QString resumeLogo() const;
    QString resumeElements() const;
    QString resumePied() const;

    // Les cartes des modèles, dans l'ordre de l'écran : indice, nom, description, et la grille
    // de la vignette (rangées, colonnes, style des blocs) ou, pour un ticket de caisse,
    // « rouleau ».
    static QVariantList modeles();
    static QVariantList palette();
    static QVariantList grainesTheme();

    void classBegin() override {}
    void componentComplete() override;

    // Le sélecteur d'images de la plateforme ; le fichier choisi passe par choisirLogoDepuis.
    Q_INVOKABLE void choisirLogo();
    // Le fichier tel quel, en Base64, sans le redimensionner ni le convertir. Trop lourd ou
    // illisible : un message, et le logo d'avant reste.
    Q_INVOKABLE void choisirLogoDepuis(const QString& chemin);
    // « Imprimer le logo » garde sa valeur : un prochain logo s'imprimera comme le dernier.
    Q_INVOKABLE void retirerLogo();
    // La feuille d'exemple avec les options et le logo montrés, rendue par feuilleExemple.
    Q_INVOKABLE void apercu();
    // Après la confirmation de l'écran : ajouterPap.
    Q_INVOKABLE void autoriserPap();

signals:
    void zoneChanged();
    void donneesChanged();
    void erreurAdresseChanged();
    void portailChanged();
    void optionsChanged();
    void logoChanged();
    void message(const QString& texte);
    void feuilleExemple(const QByteArray& document, const QString& nomFichier, int nombreTickets);

private:
    QVariant zoneQml() const { return QVariant::fromValue(m_zone); }
    // La zone telle que la liste l'a ouverte, ou sa forme locale (un objet) ; autre chose est
    // ignoré.
    void setZoneQml(const QVariant& zone);
    void changer(const ChangementsOptions& changements);
    void relireZone();

    void finirPortail(QString avis, QList<ProfilSansPap> sansPap);

    Routeur m_zone;
    QPointer<Donnees> m_donnees;
    OptionsTicket m_options;
    QString m_erreurAdresse;
    QString m_avisPortail;
    QList<ProfilSansPap> m_sansPap;
    bool m_occupePortail = false;
    std::optional<QString> m_logo;
    bool m_charge = false;
};
