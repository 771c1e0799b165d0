#include "ligne_de_commande.h"

#include <cstdio>

DemandeLancement analyserArguments(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == u"--help" || argument == u"-h")
            return {DemandeLancement::Action::Aide, {}};
        if (argument == u"--version" || argument == u"-v")
            return {DemandeLancement::Action::Version, {}};
    }
    if (arguments.isEmpty())
        return {};
    const QString& inconnu = arguments.first();
    const QString quoi = inconnu.startsWith(u'-') ? QStringLiteral("option inconnue")
                                                  : QStringLiteral("argument inattendu");
    return {DemandeLancement::Action::Erreur,
            QStringLiteral("vantrel : %1 « %2 »\nEssayez « vantrel --help » pour en savoir plus.\n")
                .arg(quoi, inconnu)};
}

QString texteAide()
{
    return QStringLiteral(
        "Utilisation : vantrel [OPTION]\n"
        "Vend l'accès Wi-Fi par tickets sur des routeurs MikroTik (hotspot RouterOS).\n"
        "\n"
        "Options :\n"
        "  -h, --help       affiche cette aide et quitte\n"
        "  -v, --version    affiche la version et quitte\n"
        "\n"
        "Tout le reste se règle dans l'application. Vantrel ne s'ouvre qu'une fois par\n"
        "utilisateur : un second lancement ramène la fenêtre déjà ouverte au premier plan.\n");
}

QString versionVantrel() { return QStringLiteral(VANTREL_VERSION); }

QString texteVersion() { return QStringLiteral("Vantrel %1\n").arg(versionVantrel()); }

std::optional<int> repondreSansFenetre(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const DemandeLancement demande = analyserArguments(arguments);
    if (demande.action == DemandeLancement::Action::Aide) {
        std::fputs(texteAide().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (demande.action == DemandeLancement::Action::Version) {
        std::fputs(texteVersion().toLocal8Bit().constData(), stdout);
        return 0;
    }
    return std::nullopt;
}

std::optional<int> refuserArgumentsRestants(const QStringList& arguments)
{
    const DemandeLancement demande = analyserArguments(arguments.mid(1));
    if (demande.action != DemandeLancement::Action::Erreur)
        return std::nullopt;
    std::fputs(demande.message.toLocal8Bit().constData(), stderr);
    return 2;
}
