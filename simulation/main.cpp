// routeur-simule : un routeur MikroTik simulé, servi sur le réseau local, pour essayer
// l'application sans matériel.
#include "activite_demo.h"
#include "donnees_demo.h"
#include "mode_appareil.h"
#include "routeur_simule.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("routeur-simule"));

    QCommandLineParser ligne;
    ligne.setApplicationDescription(
        QStringLiteral("Un routeur MikroTik simulé qui parle l'API RouterOS."));
    ligne.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port de l'API en clair (8728 par défaut)."),
                                  QStringLiteral("N"), QStringLiteral("8728"));
    const QCommandLineOption portTls(
        QStringLiteral("port-tls"),
        QStringLiteral("Port de l'API en TLS (API-SSL) ; sans cette option, pas de TLS."),
        QStringLiteral("N"));
    const QCommandLineOption certificat(
        QStringLiteral("certificat"),
        QStringLiteral("Le TLS présente un certificat auto-signé ; sinon il est anonyme "
                       "(Diffie-Hellman anonyme, TLS 1.2), comme RouterOS sans certificat."));
    const QCommandLineOption adresse(QStringLiteral("adresse"),
                                     QStringLiteral("Adresse d'écoute (127.0.0.1 par défaut)."),
                                     QStringLiteral("IP"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption utilisateur(QStringLiteral("utilisateur"),
                                         QStringLiteral("Compte de l'API (admin par défaut)."),
                                         QStringLiteral("nom"), QStringLiteral("admin"));
    const QCommandLineOption motDePasse(QStringLiteral("mot-de-passe"),
                                        QStringLiteral("Mot de passe du compte (vide par défaut)."),
                                        QStringLiteral("texte"));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Version de RouterOS annoncée (7.16.2 par "
                                                    "défaut ; 6.49.10, 7.9, 7.18…)."),
                                     QStringLiteral("V"), QStringLiteral("7.16.2"));
    const QCommandLineOption defi(
        QStringLiteral("defi"),
        QStringLiteral("Identification par défi MD5, comme les routeurs d'avant 6.43."));
    const QCommandLineOption sansRouterboard(
        QStringLiteral("sans-routerboard"),
        QStringLiteral("Machine virtuelle (CHR) : pas de /system/routerboard."));
    const QCommandLineOption modeAppareil(
        QStringLiteral("mode-appareil"),
        QStringLiteral("Mode d'appareil, à partir de 7.13 : enterprise (par défaut), advanced, "
                       "rose, ou home, qui coupe le planificateur et le hotspot."),
        QStringLiteral("mode"), QStringLiteral("enterprise"));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Charge les données de démonstration, puis fait vivre le hotspot : des "
                       "clients se connectent, achètent, s'en vont, et les tickets expirent."));
    const QCommandLineOption acceleration(
        QStringLiteral("acceleration"),
        QStringLiteral("Avec --demo : secondes du routeur par seconde réelle (10 par défaut)."),
        QStringLiteral("N"), QStringLiteral("10"));
    const QCommandLineOption hostile(
        QStringLiteral("hostile"),
        QStringLiteral("Routeur hostile : chaque réponse est saine ou cassée (mot coupé, "
                       "longueurs fausses, !trap sans !done, !fatal, mot énorme, !re sans fin, "
                       "silence, déchets, fermeture) au hasard de cette graine."),
        QStringLiteral("graine"));
    ligne.addOptions({port, portTls, certificat, adresse, utilisateur, motDePasse, version, defi,
                      sansRouterboard, modeAppareil, demo, acceleration, hostile});
    ligne.process(application);

    OptionsRouteur options;
    options.utilisateur = ligne.value(utilisateur);
    options.motDePasse = ligne.value(motDePasse);
    options.version = ligne.value(version);
    options.connexion = ligne.isSet(defi) ? ModeConnexion::Defi : ModeConnexion::Simple;
    options.routerboard = !ligne.isSet(sansRouterboard);
    options.modeAppareil = ligne.value(modeAppareil);

    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    if (!ModeAppareil::fonctionsCoupees(options.modeAppareil)) {
        erreurs << "Mode d'appareil inconnu : " << options.modeAppareil << Qt::endl;
        return 2;
    }
    RouteurSimule routeur(options);
    RouterOsSimule& routeros = routeur.routeros();
    // En démonstration, l'heure du routeur part de maintenant et avance au pas de l'activité ;
    // sinon elle suit celle de la machine, et le routeur rattrape chaque seconde ce qui était dû.
    const int vitesse = std::max(1, ligne.value(acceleration).toInt());
    ActiviteDemo activite(routeros, vitesse);
    QTimer horloge;
    if (ligne.isSet(demo)) {
        routeros.horloge().regler(
            QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch()));
        chargerDemonstration(routeros);
        activite.demarrer();
    } else {
        QObject::connect(&horloge, &QTimer::timeout, [&routeros] { routeros.rattraper(); });
        horloge.start(1000);
    }

    if (ligne.isSet(hostile)) {
        bool nombre = false;
        const quint64 graine = ligne.value(hostile).toULongLong(&nombre);
        if (!nombre) {
            erreurs << "Graine illisible : " << ligne.value(hostile) << Qt::endl;
            return 2;
        }
        routeur.rendreHostile(graine);
    }

    const QHostAddress ecoute(ligne.value(adresse));
    if (ecoute.isNull()) {
        erreurs << "Adresse d'écoute illisible : " << ligne.value(adresse) << Qt::endl;
        return 2;
    }
    const quint16 portApi = routeur.ecouter(ligne.value(port).toUShort(), ecoute);
    if (portApi == 0) {
        erreurs << "Impossible d'écouter sur " << ligne.value(adresse) << ':' << ligne.value(port)
                << Qt::endl;
        return 1;
    }
    sortie << "Routeur simulé, RouterOS " << options.version;
    if (ligne.isSet(modeAppareil))
        sortie << ", mode d'appareil " << options.modeAppareil;
    if (ligne.isSet(demo))
        sortie << ", démonstration (le temps y passe " << vitesse << " fois plus vite)";
    if (ligne.isSet(hostile))
        sortie << ", hostile (graine " << ligne.value(hostile) << ')';
    sortie << Qt::endl;
    sortie << "API en clair : " << ecoute.toString() << ':' << portApi << Qt::endl;
    if (ligne.isSet(portTls)) {
        const bool avecCertificat = ligne.isSet(certificat);
        const quint16 portSsl =
            routeur.ecouterTls(avecCertificat ? std::optional(genererIdentite()) : std::nullopt,
                               ligne.value(portTls).toUShort(), ecoute);
        if (portSsl == 0) {
            erreurs << "Impossible d'écouter en TLS sur " << ligne.value(adresse) << ':'
                    << ligne.value(portTls) << Qt::endl;
            return 1;
        }
        sortie << "API en TLS : " << ecoute.toString() << ':' << portSsl
               << (avecCertificat ? " (certificat auto-signé)"
                                  : " (sans certificat, Diffie-Hellman anonyme)")
               << Qt::endl;
    }
    sortie << "Utilisateur : " << options.utilisateur << Qt::endl;
    // Le mot de passe ne s'affiche jamais : on dit seulement d'où il vient.
    sortie << "Mot de passe : "
           << (options.motDePasse.isEmpty() ? "(vide)" : "celui donné par --mot-de-passe")
           << Qt::endl;
    return QCoreApplication::exec();
}
