#pragma once

#include "hotspot/vente.h"
#include "sites/donnees.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QWindow>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <array>

// Une barre du graphique des sept jours : le jour court et la recette de ce jour.
struct BarreJour {
    QString libelle;
    qint64 valeur = 0;
    QDate jour;

    bool operator==(const BarreJour&) const = default;
};

// Le tableau de bord d'une zone ouverte : la ligne d'état du routeur et son heure, les chiffres
// des quatre tuiles, les annonces du service, les sept jours et le détail d'un ensemble de
// ventes. Entrées : les données de la zone et la fenêtre qui montre l'onglet.
//
// Tant que la fenêtre est montrée (même sans le focus : on la suit sur un second écran), l'état
// du routeur est relu toutes les huit secondes et l'heure du bandeau toutes les vingt, quel que
// soit l'onglet ouvert. Fenêtre réduite ou cachée : plus rien ne part ; à son retour, une
// relecture immédiate, l'heure remise et les minuteries reprises.
class AccueilControleur : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QWindow* fenetre READ fenetre WRITE setFenetre NOTIFY fenetreChanged)
    Q_PROPERTY(QString dateHeure READ dateHeureTexte NOTIFY maintenantChanged)
    Q_PROPERTY(QString carte READ carte NOTIFY ressourceChanged)
    Q_PROPERTY(QString version READ version NOTIFY ressourceChanged)
    Q_PROPERTY(QString uptime READ uptime NOTIFY ressourceChanged)
    Q_PROPERTY(QString cpu READ cpu NOTIFY ressourceChanged)
    Q_PROPERTY(bool chargement READ chargement NOTIFY chargementChanged)
    Q_PROPERTY(QVariantList barres READ barresQml NOTIFY barresChanged)
    Q_PROPERTY(QVariantList annonces READ annonces NOTIFY annoncesChanged)
    Q_PROPERTY(int indexAnnonce READ indexAnnonce WRITE setIndexAnnonce NOTIFY indexAnnonceChanged)
    Q_PROPERTY(bool enRafraichissement READ enRafraichissement NOTIFY rafraichissementChanged)

public:
    static constexpr int intervalleLeger = 8000;
    static constexpr int intervalleHorloge = 20000;

    explicit AccueilControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    QWindow* fenetre() const { return m_fenetre; }
    void setFenetre(QWindow* fenetre);

    const QDateTime& maintenant() const { return m_maintenant; }
    QString dateHeureTexte() const { return dateHeure(m_maintenant); }
    QString carte() const;
    QString version() const;
    QString uptime() const;
    QString cpu() const;
    // L'état du routeur est lu, les ventes pas encore calculées, et rien n'a échoué.
    bool chargement() const;
    QList<BarreJour> barres() const;
    // Chaque annonce rangée : « texte », « image », « lien », vides quand elles manquent.
    const QVariantList& annonces() const { return m_annonces; }
    // La page du carrousel retenue, toujours dans la liste (0 quand elle est vide).
    int indexAnnonce() const { return m_indexAnnonce; }
    void setIndexAnnonce(int index);
    bool enRafraichissement() const { return m_enRafraichissement; }
    // La fenêtre est au premier plan : les deux minuteries tournent.
    bool minuteriesActives() const;
    // Les relectures légères parties et pas encore revenues.
    int legersEnCours() const { return m_legersEnCours; }

    void classBegin() override {}
    void componentComplete() override;

    // « vendredi 5 avr  09h07 ».
    static QString dateHeure(const QDateTime& instant);
    // « janvier »…« décembre », le mois ramené dans 1..12.
    static QString moisEnClair(int mois);
    // La barre i est le jour aujourd'hui + i − 6 du calendrier : la dernière est aujourd'hui.
    static QList<BarreJour> septJours(const std::array<qint64, 7>& recettes, QDate aujourdhui);
    // « 5/3/2024 », sans zéros devant.
    static QString jourEnClair(QDate jour);
    // « mars 2024 ».
    static QString moisAnnee(QDate jour);
    // Ce que la feuille de détail montre : titre, sousTitre, couleur, total, nombre, et parts
    // (libelle, valeur, fraction, couleur), la plus grosse recette d'abord.
    // Les ventes d'un jour, ou d'un mois, du calendrier, dans l'ordre reçu.
    static QList<Vente> ventesDuJour(const QList<Vente>& ventes, QDate jour);
    static QList<Vente> ventesDuMois(const QList<Vente>& ventes, QDate jour);
    static QVariantMap detail(const QString& titre, const QString& sousTitre,
                              const QList<Vente>& ventes, const QColor& couleur);

    Q_INVOKABLE QVariantMap detailAujourdhui() const;
    Q_INVOKABLE QVariantMap detailMois() const;
    // La barre i du graphique ; vide hors de 0..6.
    Q_INVOKABLE QVariantMap detailJour(int indice) const;
    // Le geste « tirer pour rafraîchir » : toute la zone est relue.
    Q_INVOKABLE void rafraichir();
    QCoro::Task<> rafraichirTout();

signals:
    void donneesChanged();
    void fenetreChanged();
    void maintenantChanged();
    void ressourceChanged();
    void chargementChanged();
    void barresChanged();
    void annoncesChanged();
    void indexAnnonceChanged();
    void rafraichissementChanged();
    void minuteriesChanged();

private:
    bool auPremierPlan() const;
    void suivreFenetre();
    void demarrerMinuteries();
    void arreterMinuteries();
    void remettreHeure();
    void relireAnnonces();
    QCoro::Task<> rafraichirLeger();
    const QList<Vente>& ventes() const;
    QVariantList barresQml() const;

    QPointer<Donnees> m_donnees;
    QPointer<QWindow> m_fenetre;
    QDateTime m_maintenant;
    QTimer m_minuterieLegere;
    QTimer m_minuterieHorloge;
    QVariantList m_annonces;
    int m_indexAnnonce = 0;
    bool m_complet = false;
    bool m_premierPlan = false;
    bool m_enRafraichissement = false;
    int m_legersEnCours = 0;
};
