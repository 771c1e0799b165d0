// service-simule : le service de comptes simulé, servi sur la boucle locale, pour essayer
// l'application avec un compte sans le vrai service.
#include "materiel_tls.h"
#include "service_simule.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("service-simule"));

    QCommandLineParser ligne;
    ligne.setApplicationDescription(
        QStringLiteral("Le service de comptes simulé (compte.php et distant.php)."));
    ligne.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Port HTTP (18080 par défaut)."),
                                  QStringLiteral("N"), QStringLiteral("18080"));
    const QCommandLineOption portTls(
        QStringLiteral("port-tls"),
        QStringLiteral("Port HTTPS, avec un certificat auto-signé ; sans cette option, pas de "
                       "HTTPS."),
        QStringLiteral("N"));
    const QCommandLineOption compte(
        QStringLiteral("compte"),
        QStringLiteral("Crée ce compte, déjà activé (sinon, inscrivez-vous depuis l'application : "
                       "les codes s'affichent ici)."),
        QStringLiteral("email"));
    const QCommandLineOption motDePasse(QStringLiteral("mot-de-passe"),
                                        QStringLiteral("Mot de passe du compte de --compte."),
                                        QStringLiteral("texte"));
    ligne.addOptions({port, portTls, compte, motDePasse});
    ligne.process(application);

    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    ServiceSimule service;
    QObject::connect(&service.comptes(), &ComptesSimules::courrierEnvoye,
                     [&sortie](const Courrier& courrier) {
                         sortie << "Courrier pour " << courrier.destinataire << " : « "
                                << courrier.objet << " »";
                         if (!courrier.code.isEmpty())
                             sortie << ", code " << courrier.code;
                         sortie << Qt::endl;
                     });

    if (ligne.isSet(compte)) {
        if (ligne.value(motDePasse).size() < 6) {
            erreurs << "--compte demande un --mot-de-passe d'au moins 6 caractères." << Qt::endl;
            return 2;
        }
        service.comptes().creerCompte(ligne.value(compte), ligne.value(motDePasse));
    }
    if (service.ecouter(ligne.value(port).toUShort()) == 0) {
        erreurs << "Impossible d'écouter sur le port " << ligne.value(port) << Qt::endl;
        return 1;
    }
    sortie << "Service de comptes simulé : " << service.adresse() << Qt::endl;
    if (ligne.isSet(portTls)) {
        if (service.ecouterTls(genererIdentite(QStringLiteral("localhost")),
                               ligne.value(portTls).toUShort()) == 0) {
            erreurs << "Impossible d'écouter en HTTPS sur le port " << ligne.value(portTls)
                    << Qt::endl;
            return 1;
        }
        sortie << "En HTTPS (certificat auto-signé) : " << service.adresseTls() << Qt::endl;
    }
    if (ligne.isSet(compte))
        // Le mot de passe ne s'affiche jamais : on dit seulement d'où il vient.
        sortie << "Compte : " << ligne.value(compte) << ", mot de passe donné par --mot-de-passe"
               << Qt::endl;
    return QCoreApplication::exec();
}
