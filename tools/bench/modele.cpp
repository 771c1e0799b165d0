// Le modèle d'une liste longue : 20 000 tickets rafraîchis de plusieurs façons. Imprime, pour
// chaque cas, le temps de remplacer() et le nombre de signaux que la vue recevrait.
//
//   build/tools/bench/vantrel-bench-modele [lignes]

#include "app/modele_lignes.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QList<ModeleResultat::Role> roles = {
    {"cle", QStringLiteral(".id")},         {"code", QStringLiteral("name")},
    {"forfait", QStringLiteral("profile")}, {"commentaire", QStringLiteral("comment")},
    {"duree", QStringLiteral("uptime")},    {"limite", QStringLiteral("limit-uptime")},
};

Resultat tickets(int nombre)
{
    Resultat lignes;
    lignes.reserve(nombre);
    for (int i = 0; i < nombre; ++i) {
        lignes.append(Ligne{{".id", u'*' + QString::number(i + 1, 16).toUpper()},
                            {"name", QString::number(1000000 + i, 36)},
                            {"profile", QStringLiteral("500F-1j")},
                            {"comment", QStringLiteral("vc-123-05.17.24-Kiosque")},
                            {"uptime", QStringLiteral("0s")},
                            {"limit-uptime", QStringLiteral("1d")}});
    }
    return lignes;
}

Ligne avecAttribut(const Ligne& ligne, const QString& nom, const QString& valeur)
{
    Ligne copie;
    for (const auto& [n, v] : ligne.attributs())
        copie.ajouter(n, n == nom ? valeur : v);
    return copie;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int nombre = argc > 1 ? std::max(2, QByteArray(argv[1]).toInt()) : 20000;
    const Resultat base = tickets(nombre);

    struct Cas {
        const char* nom;
        std::function<Resultat(const Resultat&)> changer;
    };
    const QList<Cas> cas = {
        {"premier remplissage", [](const Resultat& l) { return l; }},
        {"rien de changé", [](const Resultat& l) { return l; }},
        {"un ticket servi",
         [](Resultat l) {
             l[l.size() / 2] = avecAttribut(l[l.size() / 2], QStringLiteral("uptime"), "1h");
             return l;
         }},
        {"un ticket sur dix servi",
         [](Resultat l) {
             for (qsizetype i = 0; i < l.size(); i += 10)
                 l[i] = avecAttribut(l[i], QStringLiteral("uptime"), "2h");
             return l;
         }},
        {"600 tickets ajoutés à la fin",
         [](Resultat l) {
             const Resultat neufs = tickets(l.size() + 600).mid(l.size());
             l.append(neufs);
             return l;
         }},
        {"un ticket sur deux retiré",
         [](const Resultat& l) {
             Resultat r;
             for (qsizetype i = 0; i < l.size(); i += 2)
                 r.append(l[i]);
             return r;
         }},
        {"ordre renversé",
         [](Resultat l) {
             std::reverse(l.begin(), l.end());
             return l;
         }},
        {"vidé", [](const Resultat&) { return Resultat(); }},
    };

    ModeleResultat modele(roles);
    int signaux = 0;
    const auto compter = [&] { ++signaux; };
    QObject::connect(&modele, &QAbstractItemModel::rowsInserted, compter);
    QObject::connect(&modele, &QAbstractItemModel::rowsRemoved, compter);
    QObject::connect(&modele, &QAbstractItemModel::dataChanged, compter);
    QObject::connect(&modele, &QAbstractItemModel::layoutChanged, compter);
    QObject::connect(&modele, &QAbstractItemModel::modelReset, compter);

    std::printf("%d lignes, %d rôles\n", nombre, int(roles.size()));
    Resultat courant = base;
    for (const Cas& c : cas) {
        courant = c.changer(courant);
        signaux = 0;
        QElapsedTimer chrono;
        chrono.start();
        modele.remplacer(courant);
        std::printf("  %-30s %8.2f ms  %6d signaux  %6d lignes\n", c.nom,
                    double(chrono.nsecsElapsed()) / 1e6, signaux, modele.rowCount());
    }
    return 0;
}
