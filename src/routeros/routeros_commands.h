#pragma once

#include "ligne.h"
#include "routeros_client.h"

#include <QStringList>

#include <QCoroTask>

#include <functional>
#include <optional>

// Tout ce qu'il faut à l'accueil d'une zone, lu en un seul groupe.
struct InfosOuverture {
    Ligne ressource;
    QString serie;
    Resultat actifs;
    Resultat profils;
    Resultat utilisateurs;
    Resultat ventes;
    // Seulement quand il a été demandé, et rien quand la lecture a échoué (menu absent avant
    // RouterOS 7.13, refus).
    std::optional<Ligne> modeAppareil;
};

// Les lectures et écritures nommées de l'application sur un routeur, et les lots de phrases.
// Elles marchent de même sur un client direct et sur un client du relais.
class RouterOsCommands {
public:
    static const QStringList proprietesUtilisateur;
    static const QStringList proprietesActif;
    static const QStringList proprietesScript;
    static const QStringList proprietesPlanificateur;

    // Les phrases des lectures d'une zone, pour les lire ensemble ou une à une.
    static QStringList phraseRessource();
    static QStringList phraseCarte();
    static QStringList phraseActifs();
    static QStringList phraseForfaits();
    static QStringList phraseUtilisateurs();
    static QStringList phraseModeAppareil();
    // Les profils des serveurs du hotspot (page de connexion, façons de se connecter) et les
    // serveurs eux-mêmes.
    static QStringList phraseProfilsServeurs();
    static QStringList phraseServeursHotspot();
    // La lecture des enregistrements de vente de ces mois (tous quand la liste est vide).
    static QStringList phraseVentes(const QStringList& proprietaires);

    static QCoro::Task<Ligne> systemResource(RouterOsClient* client);
    static QCoro::Task<QString> identity(RouterOsClient* client);
    // « /system/device-mode » : lève quand le routeur ne le connaît pas (avant 7.13).
    static QCoro::Task<Ligne> modeAppareil(RouterOsClient* client);
    static QCoro::Task<Resultat> hotspotUsers(RouterOsClient* client);
    static QCoro::Task<Resultat> hotspotProfilesRaw(RouterOsClient* client);
    static QCoro::Task<Resultat> hotspotActive(RouterOsClient* client);
    static QCoro::Task<Resultat> schedulers(RouterOsClient* client);
    static QCoro::Task<Resultat> salesScripts(RouterOsClient* client, QStringList proprietaires);
    static QCoro::Task<Resultat> removeById(RouterOsClient* client, QString menu, QString id);
    static QCoro::Task<Resultat> setById(RouterOsClient* client, QString menu, QString id,
                                         Attributs attributs);
    static QCoro::Task<> addHotspotUser(RouterOsClient* client, QString nom, QString motDePasse);

    // Tout le lot part, refus ou non, et le bilan dit ce que chaque phrase est devenue ; une
    // coupure l'arrête (rien n'est rejoué). « progres(k) » : le routeur a répondu aux k premières
    // phrases (faites ou refusées), annoncé dans l'ordre. Ne lève jamais.
    static QCoro::Task<BilanLot> executerLot(RouterOsClient* client, QList<QStringList> phrases,
                                             std::function<void(int)> progres);
    // Une entrée par phrase : ses lignes, ou rien quand elle a échoué. Ne lève jamais.
    static QCoro::Task<QList<std::optional<Resultat>>> lireGroupe(RouterOsClient* client,
                                                                  QList<QStringList> phrases);
    // Des lectures parties ensemble sur une connexion directe (une à une par le relais) :
    // « suite » reçoit chacune dans l'ordre des phrases, dès qu'elle et celles d'avant sont
    // arrivées. Une lecture qui n'est pas « faite » porte son échec dans « message » (refus du
    // routeur, ou erreur du chemin : voir texteEchec). Une connexion perdue se rouvre une fois
    // pour les lectures restées sans réponse. Ne lève jamais.
    static QCoro::Task<QList<RouterOsClient::ReponseRafale>>
    lireEnsemble(RouterOsClient* client, QList<QStringList> phrases,
                 RouterOsClient::SuiteRafale suite);
    // Le texte de l'erreur d'une lecture qui n'est pas faite, tel que « lisible » le traduit.
    static QString texteEchec(const RouterOsClient::ReponseRafale& reponse);
    static QCoro::Task<InfosOuverture>
    ouvertureZone(RouterOsClient* client, QStringList proprietaires, bool avecModeAppareil = false);

    // Les lots passent au relais par paquets de cette taille.
    static constexpr int taillePaquetRelais = 50;
    // Les phrases d'un lot en vol à la fois sur une connexion directe (voir HACKING.md).
    static constexpr int fenetreLot = 200;
};
