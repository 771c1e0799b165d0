#pragma once

#include "app/modele_lignes.h"
#include "hotspot/forfait.h"
#include "hotspot/vente.h"
#include "routeros/ligne.h"
#include "routeros/routeros_client.h"
#include "routeur.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class Store;
struct ResultatTotaux;

// Ce qu'on sait d'une zone ouverte : l'état du routeur, les sessions, les tickets, les forfaits,
// les ventes et leurs totaux. Chaque étape d'un rafraîchissement range son résultat dès qu'il
// arrive ; une étape qui échoue laisse les listes telles quelles. Chaque sujet a son signal, émis
// seulement quand il change : le rafraîchissement léger toutes les huit secondes ne réveille pas
// les onglets des tickets, des forfaits et des ventes.
//
// Les rafraîchissements se chevauchent (léger, complet après une écriture, ventes sur douze
// mois). Chaque lecture prend un numéro au moment où elle part ; un résultat plus ancien que
// celui qui est rangé pour son sujet est laissé de côté. Pour les ventes, la largeur compte
// d'abord : une lecture de deux mois ne remplace jamais douze mois déjà rangés.
class Donnees : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Les données d'une zone naissent avec son accueil.")
    Q_PROPERTY(QString nomZone READ nomZone NOTIFY zoneChanged)
    // La référence de la zone au relais, vide sans accès à distance.
    Q_PROPERTY(QString referenceDistante READ referenceDistante NOTIFY zoneChanged)
    Q_PROPERTY(QVariantMap ressource READ ressourceQml NOTIFY ressourceChanged)
    Q_PROPERTY(ModeleLignes* sessions READ sessions CONSTANT)
    Q_PROPERTY(int nbActifs READ nbActifs NOTIFY actifsChanged)
    Q_PROPERTY(int nbTickets READ nbTickets NOTIFY utilisateursChanged)
    Q_PROPERTY(QString erreur READ texteErreur NOTIFY erreurChanged)
    Q_PROPERTY(int jamaisUtilises READ jamaisUtilises NOTIFY ventesChanged)
    Q_PROPERTY(double aujourdhui READ aujourdhuiQml NOTIFY ventesChanged)
    Q_PROPERTY(double mois READ moisQml NOTIFY ventesChanged)
    Q_PROPERTY(QVariantList septJours READ septJoursQml NOTIFY ventesChanged)
    Q_PROPERTY(int utilisateursCharges READ utilisateursCharges NOTIFY compteursChanged)
    Q_PROPERTY(int ventesCalculees READ ventesCalculees NOTIFY compteursChanged)
    Q_PROPERTY(bool historiqueComplet READ historiqueComplet NOTIFY historiqueChanged)
    Q_PROPERTY(bool chargementVentes READ chargementVentes NOTIFY historiqueChanged)
    Q_PROPERTY(QString avertissementAppareil READ avertissementAppareil NOTIFY
                   avertissementAppareilChanged)
    Q_PROPERTY(bool archivee READ archivee CONSTANT)

public:
    Donnees(RouterOsClient* client, Routeur zone, Store* store, QObject* parent = nullptr);

    RouterOsClient* client() const { return m_client; }
    // La fiche de la zone telle qu'elle est rangée : ce que les réglages y changent pendant que
    // la zone est ouverte (nom, téléphone des tickets) passe aussitôt aux écrans et aux tickets.
    const Routeur& zone() const { return m_zone; }
    QString nomZone() const;
    QString referenceDistante() const { return m_zone.distant.value_or(QString()); }

    const Ligne& ressource() const { return m_ressource; }
    const Resultat& actifs() const { return m_actifs; }
    // Les sessions pour les vues : rôles cle, utilisateur, adresse, mac, duree.
    ModeleLignes* sessions() { return &m_sessions; }
    const Resultat& utilisateurs() const { return m_utilisateurs; }
    const QMap<QString, Forfait>& profils() const { return m_profils; }
    // Les forfaits que la zone vend, dans l'ordre du routeur : sans le profil « default » que
    // RouterOS garde pour lui.
    QList<Forfait> forfaitsEnVente() const;
    const QList<Vente>& ventes() const { return m_ventes; }
    const std::optional<QString>& erreur() const { return m_erreur; }
    int nbActifs() const { return static_cast<int>(m_actifs.size()); }
    int nbTickets() const { return static_cast<int>(m_utilisateurs.size()); }
    int jamaisUtilises() const { return m_jamaisUtilises; }
    qint64 aujourdhui() const { return m_aujourdhui; }
    qint64 mois() const { return m_mois; }
    const std::array<qint64, 7>& septJours() const { return m_septJours; }
    int utilisateursCharges() const { return m_utilisateursCharges; }
    int ventesCalculees() const { return m_ventesCalculees; }
    bool historiqueComplet() const { return m_historiqueComplet; }
    bool chargementVentes() const { return m_chargementVentes; }
    // Vide, ou ce que le mode d'appareil du routeur coupe et comment le changer : lu une seule
    // fois par ouverture, au premier rafraîchissement complet.
    const QString& avertissementAppareil() const { return m_avertissementAppareil; }

    // Vrai quand les ventes lues sont gardées sur cet ordinateur (l'archive s'est ouverte).
    bool archivee() const;
    // Range ces ventes de la zone dans l'archive, puis relit celles que la zone y a : rien ne
    // s'efface du routeur avant. Faux quand l'archive n'a pas pu les prendre ; vrai sans archive
    // ouverte, où il n'y a rien à garder.
    QCoro::Task<bool> archiver(QList<Vente> ventes);

    // Aucun ne lève : un échec range le texte lisible de l'erreur et garde ce qui est connu.
    QCoro::Task<> rafraichirTout();
    QCoro::Task<> rafraichirLeger();
    QCoro::Task<> rafraichirVentes();
    // Les douze mois de ventes, une seule fois, et pas pendant qu'une lecture des ventes tourne.
    Q_INVOKABLE void chargerHistoriqueVentesComplet();

signals:
    void zoneChanged();
    void ressourceChanged();
    void actifsChanged();
    void utilisateursChanged();
    void forfaitsChanged();
    // Les ventes et tout ce qui en est calculé (jour, mois, sept jours, tickets jamais servis).
    void ventesChanged();
    void erreurChanged();
    void compteursChanged();
    void historiqueChanged();
    void avertissementAppareilChanged();

private:
    // Le numéro d'une lecture qui part : plus grand que tous ceux donnés avant lui.
    quint64 numeroterLecture() { return ++m_derniereLecture; }
    // Les mois de ventes qu'un rafraîchissement complet lit : douze une fois l'historique chargé.
    int moisALire() const;
    // Une lecture d'un rafraîchissement : sa phrase, ce qui range ses lignes, et si son échec
    // fait échouer le rafraîchissement.
    struct Lecture {
        QStringList phrase;
        std::function<void(const Resultat&)> ranger;
        bool requise = true;
    };
    QList<Lecture> lecturesRessourceEtActifs();
    // Les lectures parties ensemble, rangées dans leur ordre, chacune dès qu'elle et celles d'avant
    // sont arrivées ; après l'échec d'une lecture requise, plus rien n'est rangé. Rend le texte
    // de cet échec.
    QCoro::Task<std::optional<QString>> lire(QList<Lecture> lectures);
    QCoro::Task<> rafraichirDirect();
    QCoro::Task<> rafraichirGroupe();
    // Les totaux sur un fil de travail, puis rangés. Faux quand l'objet a disparu entre-temps.
    QCoro::Task<bool> calculerEtRangerTotaux(quint64 lecture, int nombreMois, Resultat scripts);
    // Vrai une seule fois : la lecture du mode d'appareil part avec le premier rafraîchissement
    // complet, et plus jamais ensuite, qu'elle réussisse ou non.
    bool premiereLectureModeAppareil() { return !std::exchange(m_modeAppareilLu, true); }
    void retenirModeAppareil(const Ligne& modeAppareil);
    void retenirSerie(const QString& serie);
    void relireZone();
    void rangerRessource(quint64 lecture, const Ligne& ressource);
    void rangerActifs(quint64 lecture, const Resultat& actifs);
    void rangerForfaits(quint64 lecture, const Resultat& lignes);
    void rangerUtilisateurs(quint64 lecture, const Resultat& utilisateurs);
    void rangerTotaux(quint64 lecture, int nombreMois, const ResultatTotaux& totaux);
    void poserErreur(std::optional<QString> erreur);
    void setChargementVentes(bool enCours);
    // Les ventes de la zone que l'archive garde, sur l'année : lues à la première lecture des
    // ventes, relues quand une lecture en ajoute.
    QCoro::Task<> lireArchive();
    // Range ces ventes dans l'archive ; relit ensuite celles de la zone quand il y en a de
    // nouvelles, ou toujours : ce qui suit (un effacement sur le routeur) compte sur elles.
    QCoro::Task<bool> garder(QList<Vente> ventes, bool toujoursRelire);

    QVariantMap ressourceQml() const;
    QString texteErreur() const { return m_erreur.value_or(QString()); }
    double aujourdhuiQml() const { return double(m_aujourdhui); }
    double moisQml() const { return double(m_mois); }
    QVariantList septJoursQml() const;

    QPointer<RouterOsClient> m_client;
    Routeur m_zone;
    QPointer<Store> m_store;
    Ligne m_ressource;
    Resultat m_actifs;
    ModeleResultat m_sessions;
    Resultat m_utilisateurs;
    QMap<QString, Forfait> m_profils;
    // Les noms des profils dans l'ordre où le routeur les a donnés.
    QStringList m_ordreForfaits;
    QList<Vente> m_ventes;
    QList<Vente> m_archivees;
    bool m_archiveLue = false;
    std::optional<QString> m_erreur;
    int m_jamaisUtilises = 0;
    qint64 m_aujourdhui = 0;
    qint64 m_mois = 0;
    std::array<qint64, 7> m_septJours{};
    int m_utilisateursCharges = 0;
    int m_ventesCalculees = 0;
    bool m_historiqueComplet = false;
    bool m_chargementVentes = false;
    bool m_modeAppareilLu = false;
    QString m_avertissementAppareil;

    // Le numéro de la dernière lecture partie, puis celui de la lecture rangée pour chaque sujet.
    quint64 m_derniereLecture = 0;
    quint64 m_lectureRessource = 0;
    quint64 m_lectureActifs = 0;
    quint64 m_lectureForfaits = 0;
    quint64 m_lectureUtilisateurs = 0;
    quint64 m_lectureVentes = 0;
    int m_moisVentes = 0;
};
