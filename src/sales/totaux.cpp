#include "totaux.h"

#include "archive_ventes.h"
#include "hotspot/commentaires.h"
#include "hotspot/formats.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <algorithm>
#include <vector>

namespace {

constexpr qint64 secondesParAn = 31536000;

int compterJamaisUtilises(const Resultat& utilisateurs)
{
    return int(std::count_if(utilisateurs.cbegin(), utilisateurs.cend(), [](const Ligne& u) {
        return u.valeur(u"profile") != u"default" && ticketNeuf(u.valeur(u"comment")) &&
               dureeNulle(u.valeur(u"uptime"));
    }));
}

// Les ventes lisibles du routeur, la plus récente d'abord ; la clé de chacune est calculée une
// fois plutôt qu'à chaque comparaison du tri. Le tri se fait sur l'heure murale, et le fuseau
// n'est interrogé qu'une fois par jour rencontré (CalendrierLocal).
QList<Vente> ventesLues(const Resultat& scripts)
{
    CalendrierLocal calendrier;
    std::vector<Vente> ventes;
    std::vector<std::pair<qint64, qsizetype>> ordre;
    ventes.reserve(scripts.size());
    ordre.reserve(scripts.size());
    for (const Ligne& script : scripts) {
        auto vente = Vente::depuisScript(script, calendrier);
        if (!vente)
            continue;
        ordre.emplace_back(vente->date.cle(), qsizetype(ventes.size()));
        ventes.push_back(std::move(*vente));
    }
    std::stable_sort(ordre.begin(), ordre.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<Vente> triees;
    triees.reserve(qsizetype(ordre.size()));
    for (const auto& [cle, indice] : ordre)
        triees.append(std::move(ventes[size_t(indice)]));
    return triees;
}

// Celles de l'année écoulée, dans le même ordre.
QList<Vente> ventesRecentes(QList<Vente> ventes, const QDateTime& maintenant)
{
    const qint64 limite = HeureMurale(maintenant.addSecs(-secondesParAn)).cle();
    const auto ancienne = std::find_if(ventes.begin(), ventes.end(),
                                       [limite](const Vente& v) { return v.date.cle() <= limite; });
    ventes.erase(ancienne, ventes.end());
    return ventes;
}

} // namespace

ResultatTotaux calculerTotaux(const EntreeTotaux& entree, const QDateTime& maintenant)
{
    ResultatTotaux r;
    r.lues = ventesLues(entree.scripts);
    r.ventes = ventesRecentes(
        entree.archivees.isEmpty() ? r.lues : fusionnerVentes(r.lues, entree.archivees),
        maintenant);
    r.jamaisUtilises = compterJamaisUtilises(entree.utilisateurs);

    // Les jours se comptent sur le calendrier, non par pas de 24 heures : un jour de changement
    // d'heure dure 23 ou 25 heures et ne doit pas faire perdre ses recettes.
    const QDate aujourdhui = maintenant.toLocalTime().date();
    for (const Vente& v : r.ventes) {
        const QDate jour = v.date.jour;
        if (jour == aujourdhui)
            r.aujourdhui += v.prix;
        if (jour.year() == aujourdhui.year() && jour.month() == aujourdhui.month())
            r.mois += v.prix;
        const qint64 ecart = jour.daysTo(aujourdhui);
        if (ecart >= 0 && ecart < qint64(r.septJours.size()))
            r.septJours[r.septJours.size() - 1 - size_t(ecart)] += v.prix;
    }
    return r;
}

QCoro::Task<ResultatTotaux> calculerTotauxEnArrierePlan(EntreeTotaux entree)
{
    // Nommée hors du co_await : g++ 12 détruit deux fois une lambda temporaire qui y est écrite.
    const auto calcul = [](const EntreeTotaux& copie) { return calculerTotaux(copie); };
    co_return co_await QtConcurrent::run(calcul, std::move(entree));
}

bool memeJour(const QDateTime& a, const QDateTime& b)
{
    return a.toLocalTime().date() == b.toLocalTime().date();
}
