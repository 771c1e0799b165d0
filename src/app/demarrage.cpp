#include "demarrage.h"
#include "account/gestion_compte.h"
#include "app/attente.h"
#include "app/fenetre_principale.h"
#include "app/instance_unique.h"
#include "app/ligne_de_commande.h"
#include "app/rendu.h"
#include "lock/verrou.h"
#include "sales/archive_ventes.h"

#include "store.h"
#include "teinte.h"
#include "theme_controleur.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <QCoroTask>

namespace {

const char* const policeIcones =
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

} // namespace

void nommerApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Vantrel"));
    QCoreApplication::setApplicationVersion(versionVantrel());
}

void preparerPlateforme()
{
    nommerApplication();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Vantrel"));
    // Le nom de l'entrée du menu des applications : le bureau y prend l'icône de la fenêtre
    // (Wayland) et l'y rattache dans la barre des tâches.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.halvory.Vantrel"));
    // Les libellés propres à la boîte à outils restent en anglais (États-Unis) ; les textes de
    // l'application, eux, sont tous écrits en français dans les vues.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QFontDatabase::addApplicationFont(QString::fromLatin1(policeIcones));
    QGuiApplication::setFont(QFont(QStringLiteral("Roboto")));
}

void preparerMoteur(QQmlEngine& moteur)
{
    // Qt 6.4 ne cherche pas encore les modules sous ce préfixe de ressources.
    moteur.addImportPath(QStringLiteral("qrc:/qt/qml"));
    moteur.addImageProvider(QStringLiteral("teinte"), new FournisseurTeinte);
}

int lancer(QGuiApplication& application, InstanceUnique& instance)
{
    preparerPlateforme();
    choisirRendu();

    Store store;
    Store::definirInstance(&store);
    // Sans limite : le trousseau peut demander son mot de passe à l'utilisateur.
    try {
        attendre(store.init(), sansLimite);
    } catch (const AttenteInterrompue&) {
        // L'application a reçu l'ordre de finir avant même d'avoir lu ses zones.
        return 0;
    }

    // Aussitôt les préférences lues : une application protégée ne montre rien avant son code.
    Verrou verrou(store);
    Verrou::definirInstance(&verrou);
    verrou.init();

    // Ouverte avant la première zone : ses ventes gardées comptent dès la première lecture. Sans
    // elle, l'application marche comme avant, sans rien garder.
    ArchiveVentes archive;
    ArchiveVentes::definirInstance(&archive);
    try {
        if (!attendre(archive.ouvrir()))
            qWarning("Archive des ventes non ouverte : %s", qUtf8Printable(archive.erreur()));
    } catch (const AttenteInterrompue&) {
        return 0;
    }

    // Le jeton de session est déjà lu par store.init() : le compte ne fait aucune requête ici.
    GestionCompte compte(store);
    GestionCompte::definirInstance(&compte);
    store.brancherCompte(compte);

    ThemeControleur theme(store);
    ThemeControleur::definirInstance(&theme);
    theme.charger();

    QQmlApplicationEngine moteur;
    preparerMoteur(moteur);
    QObject::connect(
        &moteur, &QQmlApplicationEngine::objectCreationFailed, &application,
        [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    moteur.load(QUrl(QStringLiteral("qrc:/qt/qml/Vantrel/app/VantrelApp.qml")));
    auto* racine = moteur.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow*>(moteur.rootObjects().constFirst());
    if (!racine)
        return 1;
    FenetrePrincipale fenetre(*racine, store);
    fenetre.afficher();
    QObject::connect(&instance, &InstanceUnique::rappelee, &fenetre, &FenetrePrincipale::ramener);
    return application.exec();
}
