/*
 * Builds the phrases sent to a RouterOS hotspot router and runs them through a RouterOsClient,
 * singly or in groups. The phrase builders serve both the single reads, which await the client and
 * let its errors reach the caller, and ouvertureZone, which sends several together. Group reads go
 * down through lireGroupe to lireEnsemble, which asks again once after a cut on a direct
 * connection. executerLot never resends a phrase, since one that has left may already have taken
 * effect. Both group paths first look at whether the client works through a relay.
 */
#include "routeros_commands.h"

#include "erreurs.h"
#include "hotspot/cles_mois.h"

#include <QPointer>

namespace {

using Requete = RouterOsClient::Requete;

// With no properties given, the request names none and sets no filter, so the rows are not
// narrowed to chosen fields.
QStringList phrase(const QString& commande, const QStringList& proprietes = {})
{
    Requete requete;
    requete.props = proprietes;
    return RouterOsClient::motsRequete(commande, requete);
}

} // namespace

// Requested by phraseUtilisateurs. Code that wants another field from these rows must add it here,
// or it will be missing from the answer.
const QStringList RouterOsCommands::proprietesUtilisateur{QStringLiteral(".id"),
                                                          QStringLiteral("name"),
                                                          QStringLiteral("password"),
                                                          QStringLiteral("profile"),
                                                          QStringLiteral("uptime"),
                                                          QStringLiteral("limit-uptime"),
                                                          QStringLiteral("limit-bytes-total"),
                                                          QStringLiteral("bytes-in"),
                                                          QStringLiteral("bytes-out"),
                                                          QStringLiteral("disabled"),
                                                          QStringLiteral("comment")};
const QStringList RouterOsCommands::proprietesActif{
    QStringLiteral(".id"), QStringLiteral("user"), QStringLiteral("address"),
    QStringLiteral("mac-address"), QStringLiteral("uptime")};
const QStringList RouterOsCommands::proprietesScript{QStringLiteral(".id"), QStringLiteral("name"),
                                                     QStringLiteral("owner"),
                                                     QStringLiteral("source")};
const QStringList RouterOsCommands::proprietesPlanificateur{
    QStringLiteral(".id"), QStringLiteral("name"), QStringLiteral("comment")};

// The filter travels in whereRaw, not where, because whereVentes yields ready-made filter words
// instead of name and value pairs.
QStringList RouterOsCommands::phraseVentes(const QStringList& proprietaires)
{
    Requete requete;
    requete.props = proprietesScript;
    requete.whereRaw = whereVentes(proprietaires);
    return RouterOsClient::motsRequete(QStringLiteral("/system/script/print"), requete);
}

QStringList RouterOsCommands::phraseRessource()
{
    return phrase(QStringLiteral("/system/resource/print"));
}

QStringList RouterOsCommands::phraseCarte()
{
    return phrase(QStringLiteral("/system/routerboard/print"));
}

QStringList RouterOsCommands::phraseActifs()
{
    return phrase(QStringLiteral("/ip/hotspot/active/print"), proprietesActif);
}

QStringList RouterOsCommands::phraseForfaits()
{
    return phrase(QStringLiteral("/ip/hotspot/user/profile/print"));
}

QStringList RouterOsCommands::phraseProfilsServeurs()
{
    return phrase(QStringLiteral("/ip/hotspot/profile/print"),
                  {QStringLiteral(".id"), QStringLiteral("name"), QStringLiteral("hotspot-address"),
                   QStringLiteral("dns-name"), QStringLiteral("login-by")});
}

QStringList RouterOsCommands::phraseServeursHotspot()
{
    return phrase(QStringLiteral("/ip/hotspot/print"),
                  {QStringLiteral("name"), QStringLiteral("profile"), QStringLiteral("disabled")});
}

QStringList RouterOsCommands::phraseUtilisateurs()
{
    return phrase(QStringLiteral("/ip/hotspot/user/print"), proprietesUtilisateur);
}

QStringList RouterOsCommands::phraseModeAppareil()
{
    return phrase(QStringLiteral("/system/device-mode/print"));
}

// The print yields one row at most here: an empty answer becomes an empty Ligne, while a refusal
// or lost connection still throws from talk.
QCoro::Task<Ligne> RouterOsCommands::systemResource(RouterOsClient* client)
{
    const Resultat lignes = co_await client->talk(phraseRessource());
    co_return lignes.isEmpty() ? Ligne() : lignes.first();
}

QCoro::Task<QString> RouterOsCommands::identity(RouterOsClient* client)
{
    const Resultat lignes = co_await client->query(QStringLiteral("/system/identity/print"));
    co_return lignes.isEmpty() ? QString() : lignes.first().valeur(u"name");
}

QCoro::Task<Ligne> RouterOsCommands::modeAppareil(RouterOsClient* client)
{
    const Resultat lignes = co_await client->talk(phraseModeAppareil());
    co_return lignes.isEmpty() ? Ligne() : lignes.first();
}

QCoro::Task<Resultat> RouterOsCommands::hotspotUsers(RouterOsClient* client)
{
    co_return co_await client->talk(phraseUtilisateurs());
}

QCoro::Task<Resultat> RouterOsCommands::hotspotProfilesRaw(RouterOsClient* client)
{
    co_return co_await client->talk(phraseForfaits());
}

QCoro::Task<Resultat> RouterOsCommands::hotspotActive(RouterOsClient* client)
{
    co_return co_await client->talk(phraseActifs());
}

QCoro::Task<Resultat> RouterOsCommands::schedulers(RouterOsClient* client)
{
    co_return co_await client->talk(
        phrase(QStringLiteral("/system/scheduler/print"), proprietesPlanificateur));
}

QCoro::Task<Resultat> RouterOsCommands::salesScripts(RouterOsClient* client,
                                                     QStringList proprietaires)
{
    co_return co_await client->talk(phraseVentes(proprietaires));
}

QCoro::Task<Resultat> RouterOsCommands::removeById(RouterOsClient* client, QString menu, QString id)
{
    Requete requete;
    requete.attrs = {{QStringLiteral(".id"), id}};
    co_return co_await client->query(menu + QStringLiteral("/remove"), requete);
}

// Puts .id ahead of the caller's attributes, which keep their own order because Attributs is an
// ordered list of pairs and not a map.
QCoro::Task<Resultat> RouterOsCommands::setById(RouterOsClient* client, QString menu, QString id,
                                                Attributs attributs)
{
    Requete requete;
    requete.attrs = {{QStringLiteral(".id"), id}};
    requete.attrs.append(attributs);
    co_return co_await client->query(menu + QStringLiteral("/set"), requete);
}

// The new user always gets the profile "default". The answer is dropped, so failure shows only as
// an exception from query.
QCoro::Task<> RouterOsCommands::addHotspotUser(RouterOsClient* client, QString nom,
                                               QString motDePasse)
{
    Requete requete;
    requete.attrs = {{QStringLiteral("name"), nom},
                     {QStringLiteral("password"), motDePasse},
                     {QStringLiteral("profile"), QStringLiteral("default")}};
    co_await client->query(QStringLiteral("/ip/hotspot/user/add"), requete);
}

// Runs the phrases and reports one state for each, in their order. A router refusal or a cut is
// told through the BilanLot instead of thrown, and progres receives the running count of phrases
// dealt with.
QCoro::Task<BilanLot> RouterOsCommands::executerLot(RouterOsClient* client,
                                                    QList<QStringList> phrases,
                                                    std::function<void(int)> progres)
{
    QPointer<RouterOsClient> garde(client);
    const int total = static_cast<int>(phrases.size());
    if (total == 0)
        co_return BilanLot();

    if (client->relaisLot()) {
        // Copied into the coroutine so that the loop can go on calling it across waits without
        // reading the client again.
        const RouterOsClient::FonctionLot lot = client->relaisLot();
        BilanLot bilan;
        // If the packet size were 100, 250 phrases would go as 0 to 99, 100 to 199 and 200 to 249,
        // the last one shortened by the min. Each packet waits for the one before it.
        for (int debut = 0; debut < total; debut += taillePaquetRelais) {
            const int fin = std::min(total, debut + taillePaquetRelais);
            BilanLot paquet;
            try {
                paquet = co_await lot(phrases.mid(debut, fin - debut));
            } catch (const std::exception& e) {
                // Un refus de tout le paquet ou un relais injoignable : le paquet a pu passer
                // en partie, les suivants ne partent pas.
                paquet = BilanLot::nonEnvoye(fin - debut);
                // nonEnvoye serves only to get a list of the right length. Its states are then
                // overwritten, because "not sent" would tell the caller that nothing was executed,
                // which cannot be known here.
                paquet.etats.fill(EtatPhrase::inconnue);
                paquet.coupure = texteErreur(e);
            }
            bilan.ajouter(paquet);
            // Catches both a cut reported by the relay and one built from an exception. The
            // phrases of later packets are added as not sent: with 250 phrases in packets of 100
            // and a failure in the second, the last 50 are marked so.
            if (bilan.coupure) {
                bilan.ajouter(BilanLot::nonEnvoye(total - fin));
                co_return bilan;
            }
            if (progres)
                progres(fin);
        }
        co_return bilan;
    }

    // Nommée hors du co_await : g++ 12 détruit deux fois une lambda temporaire qui y est écrite.
    RouterOsClient::SuiteRafale suite = [progres](int indice,
                                                  const RouterOsClient::ReponseRafale&) {
        // The burst hands over answers in phrase order, so index k means k + 1 phrases are
        // answered, refused ones included.
        if (progres)
            progres(indice + 1);
    };
    const RouterOsClient::Rafale rafale =
        co_await client->rafale(std::move(phrases), fenetreLot, std::move(suite));
    BilanLot bilan;
    bilan.coupure = rafale.coupure;
    bilan.etats.reserve(total);
    for (const RouterOsClient::ReponseRafale& reponse : rafale.reponses) {
        bilan.etats.append(reponse.etat);
        // Keeps only the first refusal in phrase order; the states still show each later one.
        if (reponse.etat == EtatPhrase::refusee && !bilan.premierRefus)
            bilan.premierRefus = reponse.message;
    }
    co_return bilan;
}

// Reads all the phrases and returns one answer per phrase, at the same index. suite is called once
// for each index in ascending order, on every path, even for phrases that got no answer.
QCoro::Task<QList<RouterOsClient::ReponseRafale>>
RouterOsCommands::lireEnsemble(RouterOsClient* client, QList<QStringList> phrases,
                               RouterOsClient::SuiteRafale suite)
{
    using ReponseRafale = RouterOsClient::ReponseRafale;
    QPointer<RouterOsClient> garde(client);
    const int total = static_cast<int>(phrases.size());
    QList<ReponseRafale> reponses(total);
    int livrees = 0;
    // Moves the livrees cursor over the answers that are ready and stops at the first gap. If 0
    // and 2 are in, only 0 is delivered; when 1 arrives, 1 and 2 follow. With jusquAuBout, gaps
    // are delivered as they stand.
    const auto livrer = [&](bool jusquAuBout) {
        while (livrees < total && (jusquAuBout || reponses[livrees].etat == EtatPhrase::faite ||
                                   reponses[livrees].etat == EtatPhrase::refusee)) {
            if (suite)
                suite(livrees, reponses[livrees]);
            ++livrees;
        }
    };

    if (client->estRelais()) {
        for (int i = 0; i < total; ++i) {
            try {
                // The client is checked again on each turn because it may vanish during the
                // previous wait. The check sits inside the try, so its exception becomes the
                // answer of this phrase and the loop goes on.
                reponses[i].lignes = co_await exigerClient(garde)->talk(phrases[i]);
                reponses[i].etat = EtatPhrase::faite;
            } catch (const RouterOsException& e) {
                reponses[i].etat = EtatPhrase::refusee;
                // The router's raw message is stored; texteEchec turns it into display text later.
                // The other catch stores text that is already final.
                reponses[i].message = e.message();
            } catch (const std::exception& e) {
                reponses[i].etat = EtatPhrase::inconnue;
                reponses[i].message = texteErreur(e);
            }
            livrer(false);
        }
        // A phrase left in the unknown state blocks livrer(false), so the answers behind it are
        // released only here.
        livrer(true);
        co_return reponses;
    }

    // Une lecture se relit sans risque : après une coupure, celles restées sans réponse repartent
    // une fois sur une connexion neuve.
    for (int passe = 0; passe < 2 && garde; ++passe) {
        // places maps a position in this burst to the phrase's index in the whole list. If only 2
        // and 3 remain for the second pass, places is {2, 3} and answer k = 1 goes to reponses[3].
        QList<int> places;
        QList<QStringList> aLire;
        for (int i = 0; i < total; ++i) {
            if (reponses[i].etat != EtatPhrase::faite && reponses[i].etat != EtatPhrase::refusee) {
                places.append(i);
                aLire.append(phrases[i]);
            }
        }
        if (aLire.isEmpty())
            break;
        // Taken before aLire is moved away. Used as the window too, it lets all the phrases be in
        // flight at once.
        const int nombre = static_cast<int>(aLire.size());
        // Captures by reference, which holds because places and livrer live in this coroutine's
        // frame until the awaited burst has ended.
        RouterOsClient::SuiteRafale rangerEtLivrer = [&](int k, const ReponseRafale& reponse) {
            reponses[places[k]] = reponse;
            livrer(false);
        };
        const RouterOsClient::Rafale rafale =
            co_await client->rafale(std::move(aLire), nombre, std::move(rangerEtLivrer));
        // Les réponses arrivées après une lecture restée en plan sont gardées aussi.
        for (int k = 0; k < nombre; ++k) {
            // The burst's own callback stops at its first unanswered phrase, so answers received
            // beyond it are recovered from the returned list. The rest keep the cut's text, which
            // the next pass replaces if it succeeds.
            const ReponseRafale& reponse = rafale.reponses[k];
            if (reponse.etat == EtatPhrase::faite || reponse.etat == EtatPhrase::refusee)
                reponses[places[k]] = reponse;
            else
                reponses[places[k]] = {reponse.etat, {}, rafale.coupure.value_or(QString())};
        }
        if (!rafale.coupure)
            break;
    }
    // Must come before the final delivery, so that suite also sees a reason for the unsent
    // phrases.
    for (ReponseRafale& reponse : reponses) {
        if (reponse.etat == EtatPhrase::nonEnvoyee && reponse.message.isEmpty())
            reponse.message = QStringLiteral("Pas de connexion");
    }
    livrer(true);
    co_return reponses;
}

// Only a refusal holds a raw router message that needs converting; for the other failures the
// message is already readable.
QString RouterOsCommands::texteEchec(const RouterOsClient::ReponseRafale& reponse)
{
    return reponse.etat == EtatPhrase::refusee ? RouterOsException(reponse.message).texte()
                                               : reponse.message;
}

// Each phrase gives its rows or nullopt at the same index. On the lireEnsemble path the reason for
// a failure is lost, and an empty but successful read stays distinct from nullopt.
QCoro::Task<QList<std::optional<Resultat>>> RouterOsCommands::lireGroupe(RouterOsClient* client,
                                                                         QList<QStringList> phrases)
{
    if (client->relaisGroupe())
        co_return co_await client->relaisGroupe()(std::move(phrases));

    const QList<RouterOsClient::ReponseRafale> reponses =
        co_await lireEnsemble(client, std::move(phrases), {});
    QList<std::optional<Resultat>> entrees;
    entrees.reserve(reponses.size());
    for (const RouterOsClient::ReponseRafale& reponse : reponses) {
        if (reponse.etat == EtatPhrase::faite)
            entrees.append(reponse.lignes);
        else
            entrees.append(std::nullopt);
    }
    co_return entrees;
}

QCoro::Task<InfosOuverture> RouterOsCommands::ouvertureZone(RouterOsClient* client,
                                                            QStringList proprietaires,
                                                            bool avecModeAppareil)
{
    // The positions are a contract: the table of required reads and the assignments below use
    // these indices, so inserting or reordering a phrase means changing them all.
    QList<QStringList> phrases{
        phraseRessource(), phraseCarte(),        phraseActifs(),
        phraseForfaits(),  phraseUtilisateurs(), phraseVentes(proprietaires),
    };
    if (avecModeAppareil)
        phrases.append(phraseModeAppareil());
    QList<std::optional<Resultat>> entrees = co_await lireGroupe(client, std::move(phrases));
    // Guarantees that indices 0 to 6 exist. Without the device mode there are six entries, and the
    // added seventh is nullopt.
    entrees.resize(7);

    // Indices 1 and 6 are left out on purpose: opening goes on without the board or the device
    // mode.
    const std::pair<int, const char*> requises[] = {{0, "Materiel indisponible"},
                                                    {2, "Connectes indisponibles"},
                                                    {3, "Forfaits indisponibles"},
                                                    {4, "Tickets indisponibles"},
                                                    {5, "Ventes indisponibles"}};
    // This check has to precede the dereferences below. The first missing entry in table order
    // decides the message.
    for (const auto& [indice, message] : requises) {
        if (!entrees[indice])
            throw RouterOsException(QString::fromUtf8(message));
    }

    InfosOuverture infos;
    infos.ressource = entrees[0]->isEmpty() ? Ligne() : entrees[0]->first();
    // The serial number is an empty string when the read failed or returned no row.
    infos.serie = entrees[1] && !entrees[1]->isEmpty()
                      ? entrees[1]->first().valeur(u"serial-number")
                      : QString();
    infos.actifs = std::move(*entrees[2]);
    infos.profils = std::move(*entrees[3]);
    infos.utilisateurs = std::move(*entrees[4]);
    infos.ventes = std::move(*entrees[5]);
    // If this read was not requested or failed, modeAppareil keeps its initial value; an answer
    // with no row sets it to an empty Ligne.
    if (entrees[6])
        infos.modeAppareil = entrees[6]->isEmpty() ? Ligne() : entrees[6]->first();
    co_return infos;
}
