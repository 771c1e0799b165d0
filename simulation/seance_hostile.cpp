#include "seance_hostile.h"

#include "routeur_simule.h"

#include "app/attente.h"
#include "routeros/erreurs.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

struct Constat {
    IssueAppel issue = IssueAppel::reussi;
    QString message;
};

// Un appel qui lève : son exception dit ce qu'il est devenu. Un appel sans fin lève
// AttenteInterrompue, que la séance relève.
template <typename T>
Constat issueDe(QCoro::Task<T> tache, std::chrono::milliseconds limite)
{
    try {
        attendre(std::move(tache), limite);
        return {};
    } catch (const RouterOsException& e) {
        return {IssueAppel::refus, lisible(e)};
    } catch (const ErreurTransport& e) {
        return {IssueAppel::coupure, lisible(e)};
    }
}

Constat issueDuLot(const BilanLot& bilan)
{
    if (bilan.toutFait())
        return {};
    return {bilan.coupure ? IssueAppel::coupure : IssueAppel::refus, bilan.raison()};
}

// La première lecture qui n'est pas faite donne l'issue de l'ensemble.
Constat issueDeLEnsemble(const QList<RouterOsClient::ReponseRafale>& reponses)
{
    for (const RouterOsClient::ReponseRafale& reponse : reponses) {
        if (reponse.etat == EtatPhrase::faite)
            continue;
        return {reponse.etat == EtatPhrase::refusee ? IssueAppel::refus : IssueAppel::coupure,
                lisible(RouterOsCommands::texteEchec(reponse))};
    }
    return {};
}

QList<QStringList> lot(int debut, int nombre)
{
    QList<QStringList> phrases;
    for (int i = debut; i < debut + nombre; ++i)
        phrases.append({QStringLiteral("/ip/hotspot/user/add"),
                        QStringLiteral("=name=lot%1").arg(i), QStringLiteral("=profile=default")});
    return phrases;
}

// La boucle tourne jusqu'à ce que le routeur n'ait plus de connexion ouverte, ou jusqu'au délai.
bool attendreFermeture(const RouteurSimule& routeur, std::chrono::milliseconds delai)
{
    const QDeadlineTimer fin(delai);
    while (routeur.connexionsOuvertes() > 0 && !fin.hasExpired()) {
        QEventLoop boucle;
        QTimer::singleShot(5, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    return routeur.connexionsOuvertes() == 0;
}

void peupler(RouterOsSimule& ros)
{
    for (int i = 1; i <= 25; ++i)
        ros.ajouter(QStringLiteral("/ip/hotspot/user"),
                    {{"name", QStringLiteral("t%1").arg(i)},
                     {"password", QStringLiteral("p%1").arg(i)},
                     {"comment", QStringLiteral("lot %1").arg(i % 3)}});
    for (int i = 1; i <= 6; ++i)
        ros.ajouter(QStringLiteral("/system/script"),
                    {{"name", QStringLiteral("2026-12-0%1-vente").arg(i)},
                     {"owner", QStringLiteral("122026")},
                     {"source", QStringLiteral(":put vente%1").arg(i)}});
}

} // namespace

const QStringList& messagesDeCoupure()
{
    // Tirés de lisible() avec les textes bruts du chemin : un texte qui n'y passe pas (anglais du
    // système, texte interne) n'est pas de la liste.
    static const QStringList messages = [] {
        QStringList liste;
        for (const char* brut :
             {"Connection timed out", "The remote host closed the connection",
              "Connexion fermée par le routeur", "Pas de connexion", "Connection refused",
              "Protocol error: reply too large", "Protocol error: reserved length byte",
              // Un « !fatal » coupe une rafale comme une connexion perdue.
              "RouterOS: Le routeur a fermé la session."}) {
            const QString texte = lisible(QString::fromUtf8(brut));
            if (!liste.contains(texte))
                liste.append(texte);
        }
        return liste;
    }();
    return messages;
}

SeanceHostile jouerSeance(quint64 graine, const ReglagesSeance& reglages)
{
    SeanceHostile seance;
    seance.graine = graine;
    RouteurSimule routeur;
    peupler(routeur.routeros());
    const quint16 port = routeur.ecouter();
    routeur.rendreHostile(graine);

    RouterOsClient client(QStringLiteral("127.0.0.1"), port, false, nullptr, reglages.delai);
    client.limiterReponses(reglages.tailleReponseMax);
    RouterOsClient* c = &client;
    const auto limite = reglages.limiteAppel;

    using Appel = std::function<Constat()>;
    const std::pair<const char*, Appel> appels[] = {
        {"identification",
         [&] { return issueDe(c->connect(QStringLiteral("admin"), QString()), limite); }},
        {"identité", [&] { return issueDe(RouterOsCommands::identity(c), limite); }},
        {"ressource", [&] { return issueDe(RouterOsCommands::systemResource(c), limite); }},
        {"tickets", [&] { return issueDe(RouterOsCommands::hotspotUsers(c), limite); }},
        {"forfaits", [&] { return issueDe(RouterOsCommands::hotspotProfilesRaw(c), limite); }},
        {"clients connectés", [&] { return issueDe(RouterOsCommands::hotspotActive(c), limite); }},
        {"ventes",
         [&] {
             return issueDe(RouterOsCommands::salesScripts(c, {QStringLiteral("122026")}), limite);
         }},
        {"planificateurs", [&] { return issueDe(RouterOsCommands::schedulers(c), limite); }},
        {"ajout d'un ticket",
         [&] {
             return issueDe(RouterOsCommands::addHotspotUser(c, QStringLiteral("seul"),
                                                             QStringLiteral("k7m2pq")),
                            limite);
         }},
        {"lot",
         [&] {
             return issueDuLot(attendre(RouterOsCommands::executerLot(c, lot(1, 30), {}), limite));
         }},
        {"lectures groupées",
         [&] {
             return issueDeLEnsemble(attendre(
                 RouterOsCommands::lireEnsemble(
                     c,
                     {RouterOsCommands::phraseRessource(), RouterOsCommands::phraseActifs(),
                      RouterOsCommands::phraseForfaits(), RouterOsCommands::phraseUtilisateurs(),
                      RouterOsCommands::phraseVentes({QStringLiteral("122026")})},
                     {}),
                 limite));
         }},
        {"second lot",
         [&] {
             return issueDuLot(attendre(RouterOsCommands::executerLot(c, lot(31, 12), {}), limite));
         }},
    };

    for (const auto& [nom, appel] : appels) {
        AppelHostile a;
        a.nom = QString::fromUtf8(nom);
        const qsizetype avant = routeur.cassesTirees().size();
        Constat r;
        try {
            r = appel();
        } catch (const AttenteInterrompue&) {
            seance.fautes.append(a.nom + QStringLiteral(" : appel sans fin"));
            return seance;
        } catch (const std::exception& e) {
            seance.fautes.append(a.nom + QStringLiteral(" : exception inattendue : ") +
                                 QString::fromUtf8(e.what()));
            return seance;
        }
        a.casses = routeur.cassesTirees().mid(avant);
        a.issue = r.issue;
        a.message = r.message;
        if (r.issue != IssueAppel::reussi && r.message.trimmed().isEmpty())
            seance.fautes.append(a.nom + QStringLiteral(" : échec sans texte"));
        if (r.issue == IssueAppel::coupure) {
            if (!messagesDeCoupure().contains(r.message))
                seance.fautes.append(a.nom + QStringLiteral(" : texte non traduit : ") + r.message);
            if (!attendreFermeture(routeur, std::chrono::seconds(2)))
                seance.fautes.append(a.nom + QStringLiteral(" : connexion laissée ouverte"));
        }
        seance.appels.append(a);
    }

    routeur.calmer();
    // Un délai de quelques dizaines de millisecondes peut passer sur une machine chargée : le
    // routeur sain a droit à un second appel, pas à une réponse fausse.
    QString erreur;
    for (int essai = 0; essai < 2; ++essai) {
        try {
            const QString identite = attendre(RouterOsCommands::identity(c), limite);
            if (identite != QStringLiteral("MikroTik"))
                seance.fautes.append(QStringLiteral("reprise : identité lue « ") + identite +
                                     QStringLiteral(" »"));
            return seance;
        } catch (const ErreurTransport& e) {
            erreur = texteErreur(e);
            if (!erreur.contains(QStringLiteral("timed out")))
                break;
        } catch (const std::exception& e) {
            erreur = texteErreur(e);
            break;
        }
    }
    seance.fautes.append(QStringLiteral("reprise impossible : ") + erreur);
    return seance;
}
