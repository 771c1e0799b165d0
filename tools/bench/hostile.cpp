// vantrel-hostile : des séances du client RouterOS face au routeur hostile, graine après graine ;
// imprime, par sorte de casse, ce que sont devenus les appels qui l'ont rencontrée, puis les
// fautes (appel sans fin, texte non traduit, connexion laissée ouverte, pas de reprise) et la
// mémoire la plus haute.
#include "memoire.h"

#include "routeros/routeros_client.h"
#include "simulation/seance_hostile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QTextStream>

#include <array>

namespace {

struct Compte {
    int appels = 0;
    std::array<int, 3> issues{};
    QMap<QString, int> messages;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser ligne;
    ligne.setApplicationDescription(
        QStringLiteral("Séances du client RouterOS face au routeur simulé hostile."));
    ligne.addHelpOption();
    const QCommandLineOption seances(QStringLiteral("seances"),
                                     QStringLiteral("Nombre de séances (1000 par défaut)."),
                                     QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption premiere(QStringLiteral("premiere"),
                                      QStringLiteral("Première graine (1 par défaut)."),
                                      QStringLiteral("G"), QStringLiteral("1"));
    const QCommandLineOption delai(QStringLiteral("delai"),
                                   QStringLiteral("Délai du client en ms (50 par défaut)."),
                                   QStringLiteral("ms"), QStringLiteral("50"));
    const QCommandLineOption taille(
        QStringLiteral("taille-max"),
        QStringLiteral("Mémoire permise à une réponse, en octets (256 Kio par défaut ; 0 : "
                       "la limite de l'application)."),
        QStringLiteral("N"), QStringLiteral("262144"));
    ligne.addOptions({seances, premiere, delai, taille});
    ligne.process(application);

    ReglagesSeance reglages;
    reglages.delai = std::chrono::milliseconds(ligne.value(delai).toLongLong());
    const qsizetype tailleMax = ligne.value(taille).toLongLong();
    if (tailleMax > 0)
        reglages.tailleReponseMax = tailleMax;
    else
        reglages.tailleReponseMax = RouterOsClient::tailleReponseParDefaut;

    const quint64 debut = ligne.value(premiere).toULongLong();
    const quint64 nombre = ligne.value(seances).toULongLong();
    QMap<int, Compte> parCasse;
    QStringList fautes;
    int appels = 0;
    QElapsedTimer chrono;
    chrono.start();
    for (quint64 graine = debut; graine < debut + nombre; ++graine) {
        const SeanceHostile seance = jouerSeance(graine, reglages);
        for (const QString& faute : seance.fautes)
            fautes.append(QStringLiteral("graine %1 : %2").arg(graine).arg(faute));
        for (const AppelHostile& appel : seance.appels) {
            ++appels;
            // Un appel compte pour chaque sorte de casse qu'il a rencontrée ; « aucune » : les
            // appels qui n'en ont rencontré aucune.
            QList<Casse> casses;
            for (Casse casse : appel.casses) {
                if (casse != Casse::aucune && !casses.contains(casse))
                    casses.append(casse);
            }
            if (casses.isEmpty())
                casses.append(Casse::aucune);
            for (Casse casse : casses) {
                Compte& compte = parCasse[int(casse)];
                ++compte.appels;
                ++compte.issues[size_t(appel.issue)];
                if (appel.issue != IssueAppel::reussi)
                    ++compte.messages[appel.message];
            }
        }
    }

    QTextStream sortie(stdout);
    sortie << "séances : " << nombre << " (graines " << debut << " à " << debut + nombre - 1
           << "), appels : " << appels << ", " << chrono.elapsed() / 1000.0 << " s, délai "
           << reglages.delai.count() << " ms, réponse permise " << reglages.tailleReponseMax
           << " octets\n\n";
    sortie << "casse | appels | réussis | refus | coupures\n";
    for (auto it = parCasse.cbegin(); it != parCasse.cend(); ++it) {
        const Compte& c = it.value();
        sortie << nomCasse(Casse(it.key())) << " | " << c.appels << " | " << c.issues[0] << " | "
               << c.issues[1] << " | " << c.issues[2] << '\n';
        for (auto m = c.messages.cbegin(); m != c.messages.cend(); ++m)
            sortie << "    " << m.value() << " × " << m.key() << '\n';
    }
    sortie << "\nfautes : " << fautes.size() << '\n';
    for (const QString& faute : fautes)
        sortie << "  " << faute << '\n';
    sortie << "mémoire résidente la plus haute : " << memoireKio("VmHWM:") / 1024 << " Mio\n";
    return fautes.isEmpty() ? 0 : 1;
}
