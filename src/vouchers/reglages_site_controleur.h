#pragma once

#include "options_ticket.h"
#include "sites/routeur.h"

#include <QByteArray>
#include <QObject>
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

signals:
    void zoneChanged();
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

    Routeur m_zone;
    OptionsTicket m_options;
    std::optional<QString> m_logo;
    bool m_charge = false;
};
