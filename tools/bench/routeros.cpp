// Le client RouterOS face à un routeur : 600 ajouts par un lot, à côté du plancher (les 600
// phrases envoyées d'un coup, étiquetées, par un client brut, puis les réponses lues), en direct
// puis à travers un mandataire qui ajoute 100 ms d'aller-retour ; l'ouverture d'une zone à
// travers ce mandataire, comptée en allers-retours ; sur le routeur simulé seulement, la lecture
// de 20 000 tickets (temps, mémoire, plus longue attente de la boucle d'événements).
//
//   build/tools/bench/vantrel-bench-routeros [--passes 5] [--delai 50]
//   build/tools/bench/vantrel-bench-routeros --hote 192.168.88.1 --port 8728 --utilisateur admin
//
// Sans --hote, le programme lance son propre routeur simulé. Face à un vrai routeur, le mot de
// passe vient de la variable VANTREL_BENCH_MOT_DE_PASSE (jamais affiché), et les tickets de
// mesure (commentaire « vantrel-mesure ») sont retirés après chaque passe.

#include "app/attente.h"
#include "memoire.h"
#include "routeros/protocole.h"
#include "routeros/routeros_client.h"
#include "routeros/routeros_commands.h"
#include "sites/donnees.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int lotMesure = 600;
constexpr int totalTickets = 20000;
const QString commentaireMesure = QStringLiteral("vantrel-mesure");

struct Cible {
    QString hote;
    quint16 port = 0;
    QString utilisateur;
    QString motDePasse;
};

QList<QStringList> ajouts(const QString& prefixe, int nombre)
{
    QList<QStringList> phrases;
    for (int i = 0; i < nombre; ++i) {
        const QString code = prefixe + QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'));
        phrases.append({QStringLiteral("/ip/hotspot/user/add"), QStringLiteral("=name=") + code,
                        QStringLiteral("=password=") + code, QStringLiteral("=profile=default"),
                        QStringLiteral("=comment=") + commentaireMesure});
    }
    return phrases;
}

// Le port qu'un programme lancé annonce sur sa sortie.
quint16 lancer(QProcess& processus, const QString& programme, const QStringList& arguments,
               const QRegularExpression& annonce)
{
    processus.start(programme, arguments);
    QByteArray sortie;
    while (processus.waitForReadyRead(10000)) {
        sortie += processus.readAllStandardOutput();
        const auto trouve = annonce.match(QString::fromUtf8(sortie));
        if (trouve.hasMatch())
            return trouve.captured(1).toUShort();
    }
    return 0;
}

double mediane(QList<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs.isEmpty() ? 0 : valeurs[valeurs.size() / 2];
}

// Un client brut, sans file ni coroutine : le plus court chemin possible vers les réponses.
class ClientBrut {
public:
    bool ouvrir(const Cible& cible)
    {
        m_socket.connectToHost(cible.hote, cible.port);
        if (!m_socket.waitForConnected(10000))
            return false;
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const QStringList login{QStringLiteral("/login"),
                                QStringLiteral("=name=") + cible.utilisateur,
                                QStringLiteral("=password=") + cible.motDePasse};
        m_socket.write(protocole::encoderPhrase(login));
        const std::optional<QStringList> reponse = phraseSuivante();
        if (!reponse || reponse->value(0) != u"!done")
            return false;
        // Routeur d'avant 6.43 : il répond par un défi.
        for (const QString& mot : *reponse) {
            if (!mot.startsWith(u"=ret="))
                continue;
            const QStringList defi{QStringLiteral("/login"),
                                   QStringLiteral("=name=") + cible.utilisateur,
                                   QStringLiteral("=response=") +
                                       protocole::reponseDefi(mot.mid(5), cible.motDePasse)};
            m_socket.write(protocole::encoderPhrase(defi));
            const std::optional<QStringList> fin = phraseSuivante();
            return fin && fin->value(0) == u"!done";
        }
        return true;
    }

    // Toutes les phrases parties d'un seul coup, puis un « !done » attendu pour chacune.
    double plancher(QList<QStringList> phrases)
    {
        QByteArray octets;
        for (int i = 0; i < phrases.size(); ++i) {
            phrases[i].append(QStringLiteral(".tag=%1").arg(i));
            octets.append(protocole::encoderPhrase(phrases[i]));
        }
        QElapsedTimer chrono;
        chrono.start();
        m_socket.write(octets);
        for (qsizetype finies = 0; finies < phrases.size();) {
            const std::optional<QStringList> phrase = phraseSuivante();
            if (!phrase)
                return -1;
            if (phrase->value(0) == u"!done")
                ++finies;
        }
        return double(chrono.nsecsElapsed()) / 1e6;
    }

private:
    std::optional<QStringList> phraseSuivante()
    {
        while (true) {
            if (std::optional<QStringList> phrase = m_decodeur.suivante())
                return phrase;
            if (!m_socket.waitForReadyRead(30000))
                return std::nullopt;
            m_decodeur.ajouter(m_socket.readAll());
        }
    }

    QTcpSocket m_socket;
    protocole::DecodeurPhrases m_decodeur;
};

std::unique_ptr<RouterOsClient> connecter(const Cible& cible)
{
    auto client = std::make_unique<RouterOsClient>(cible.hote, cible.port, false);
    attendre(client->connect(cible.utilisateur, cible.motDePasse));
    return client;
}

// Les tickets de mesure retirés, pour que la passe suivante parte du même routeur.
void retirerTicketsDeMesure(RouterOsClient& client)
{
    RouterOsClient::Requete requete;
    requete.props = {QStringLiteral(".id")};
    requete.where = {{QStringLiteral("comment"), commentaireMesure}};
    const Resultat lignes =
        attendre(client.query(QStringLiteral("/ip/hotspot/user/print"), requete));
    QList<QStringList> retraits;
    for (const Ligne& ligne : lignes)
        retraits.append({QStringLiteral("/ip/hotspot/user/remove"),
                         QStringLiteral("=.id=") + ligne.valeur(u".id")});
    attendre(RouterOsCommands::executerLot(&client, retraits, {}));
}

struct MesureLot {
    double plancher = 0;
    double lot = 0;
};

MesureLot mesurerLot(const Cible& cible, int passes)
{
    QList<double> planchers;
    QList<double> lots;
    auto client = connecter(cible);
    for (int passe = 0; passe < passes; ++passe) {
        ClientBrut brut;
        if (!brut.ouvrir(cible))
            return {};
        planchers.append(brut.plancher(ajouts(QStringLiteral("p%1-").arg(passe), lotMesure)));
        retirerTicketsDeMesure(*client);

        QElapsedTimer chrono;
        chrono.start();
        const BilanLot bilan = attendre(RouterOsCommands::executerLot(
            client.get(), ajouts(QStringLiteral("l%1-").arg(passe), lotMesure), {}));
        lots.append(double(chrono.nsecsElapsed()) / 1e6);
        if (!bilan.toutFait())
            std::fprintf(stderr, "Lot incomplet : %s\n", qPrintable(bilan.raison()));
        retirerTicketsDeMesure(*client);
    }
    return {mediane(planchers), mediane(lots)};
}

// De la connexion aux chiffres du tableau de bord : l'identification, puis le rafraîchissement
// complet de l'accueil, avec le léger que l'accueil lance en s'affichant.
double mesurerOuverture(const Cible& cible, int passes)
{
    QList<double> durees;
    for (int passe = 0; passe < passes; ++passe) {
        QElapsedTimer chrono;
        chrono.start();
        auto client = connecter(cible);
        Routeur zone;
        zone.hote = cible.hote;
        zone.port = cible.port;
        Donnees donnees(client.get(), zone, nullptr);
        QCoro::Task<> complet = donnees.rafraichirTout();
        QCoro::Task<> leger = donnees.rafraichirLeger();
        attendre(std::move(complet));
        durees.append(double(chrono.nsecsElapsed()) / 1e6);
        if (donnees.erreur())
            std::fprintf(stderr, "Ouverture en erreur : %s\n", qPrintable(*donnees.erreur()));
        attendre(std::move(leger));
        attendre(client->close());
    }
    return mediane(durees);
}

void mesurerLecture(const Cible& cible)
{
    auto client = connecter(cible);
    attendre(
        RouterOsCommands::executerLot(client.get(), ajouts(QStringLiteral("t"), totalTickets), {}));

    QElapsedTimer tour;
    qint64 plusLongueAttente = 0;
    QTimer battement;
    battement.setInterval(1);
    QObject::connect(&battement, &QTimer::timeout, [&] {
        plusLongueAttente = std::max(plusLongueAttente, tour.nsecsElapsed());
        tour.restart();
    });

    QFile remise(QStringLiteral("/proc/self/clear_refs"));
    if (remise.open(QIODevice::WriteOnly))
        remise.write("5"); // remet à zéro le plus haut de la mémoire résidente
    remise.close();
    const long avant = memoireKio("VmRSS:");
    tour.start();
    battement.start();
    QElapsedTimer chrono;
    chrono.start();
    const Resultat tickets = attendre(RouterOsCommands::hotspotUsers(client.get()));
    const double lecture = double(chrono.nsecsElapsed()) / 1e6;
    battement.stop();
    const long pic = memoireKio("VmHWM:");

    std::printf("Lecture de %lld tickets : %.0f ms, %.0f lignes par seconde\n",
                static_cast<long long>(tickets.size()), lecture, tickets.size() / lecture * 1000);
    std::printf("Mémoire du client : %ld Kio avant, %ld Kio au plus haut (+%ld Kio)\n", avant, pic,
                pic - avant);
    std::printf("Plus longue attente de la boucle d'événements : %.1f ms\n",
                double(plusLongueAttente) / 1e6);
    attendre(client->close());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser options;
    options.addHelpOption();
    const QCommandLineOption hote(QStringLiteral("hote"), QStringLiteral("Routeur à mesurer."),
                                  QStringLiteral("hote"));
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port de l'API."),
                                  QStringLiteral("port"), QStringLiteral("8728"));
    const QCommandLineOption utilisateur(QStringLiteral("utilisateur"),
                                         QStringLiteral("Compte du routeur."),
                                         QStringLiteral("nom"), QStringLiteral("admin"));
    const QCommandLineOption passes(QStringLiteral("passes"), QStringLiteral("Passes par mesure."),
                                    QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption delai(QStringLiteral("delai"),
                                   QStringLiteral("Retard du mandataire dans chaque sens (ms)."),
                                   QStringLiteral("ms"), QStringLiteral("50"));
    options.addOptions({hote, port, utilisateur, passes, delai});
    options.process(application);
    const int nombrePasses = std::max(1, options.value(passes).toInt());
    const int retard = options.value(delai).toInt();

    QProcess routeur;
    Cible direct;
    const bool simule = !options.isSet(hote);
    if (simule) {
        direct.hote = QStringLiteral("127.0.0.1");
        direct.utilisateur = QStringLiteral("admin");
        direct.port = lancer(routeur, QStringLiteral(VANTREL_ROUTEUR_SIMULE),
                             {QStringLiteral("--port"), QStringLiteral("0")},
                             QRegularExpression(QStringLiteral("API en clair : [^:]+:(\\d+)")));
        if (direct.port == 0) {
            std::fprintf(stderr, "Le routeur simulé n'a pas démarré.\n");
            return 1;
        }
    } else {
        direct.hote = options.value(hote);
        direct.port = options.value(port).toUShort();
        direct.utilisateur = options.value(utilisateur);
        direct.motDePasse = qEnvironmentVariable("VANTREL_BENCH_MOT_DE_PASSE");
    }

    QProcess mandataire;
    Cible lent = direct;
    lent.hote = QStringLiteral("127.0.0.1");
    lent.port = lancer(mandataire, QStringLiteral(VANTREL_PROXY_LENT),
                       {QStringLiteral("--ecoute"), QStringLiteral("0"), QStringLiteral("--vers"),
                        direct.hote + u':' + QString::number(direct.port),
                        QStringLiteral("--delai"), QString::number(retard)},
                       QRegularExpression(QStringLiteral("Mandataire : [^:]+:(\\d+)")));
    if (lent.port == 0) {
        std::fprintf(stderr, "Le mandataire n'a pas démarré.\n");
        return 1;
    }

    std::printf("Routeur : %s %s:%u ; médianes de %d passes\n", simule ? "simulé" : "donné",
                qPrintable(direct.hote), unsigned(direct.port), nombrePasses);
    const MesureLot boucle = mesurerLot(direct, nombrePasses);
    const MesureLot distant = mesurerLot(lent, nombrePasses);
    const int allerRetour = 2 * retard;
    std::printf("%d ajouts           %12s %18s\n", lotMesure, "en direct",
                qPrintable(QStringLiteral("à %1 ms d'aller-retour").arg(allerRetour)));
    std::printf("  plancher (brut)     %9.1f ms %15.1f ms\n", boucle.plancher, distant.plancher);
    std::printf("  executerLot         %9.1f ms %15.1f ms\n", boucle.lot, distant.lot);
    std::printf("  rapport au plancher %9.2f × %16.2f ×\n", boucle.lot / boucle.plancher,
                distant.lot / distant.plancher);

    const double ouverture = mesurerOuverture(lent, nombrePasses);
    std::printf("Ouverture d'une zone à %d ms d'aller-retour (connexion, identification, "
                "rafraîchissement complet) : %.0f ms, %.1f allers-retours\n",
                allerRetour, ouverture, allerRetour > 0 ? ouverture / allerRetour : 0.0);

    if (simule)
        mesurerLecture(direct);

    mandataire.kill();
    mandataire.waitForFinished();
    routeur.kill();
    routeur.waitForFinished();
    return 0;
}
