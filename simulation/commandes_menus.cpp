// Les commandes des menus dans un script : le chemin (« /ip hotspot user », « /ip/hotspot/user »,
// relatif au menu courant, abrégé), puis add, set, get, remove, find, enable, disable,
// reset-counters, qui passent par les mêmes contrôles que les ordres de l'API, et print.
#include "abreviations.h"
#include "execution_script.h"
#include "routeros_simule.h"

#include "routeros/protocole.h"

#include <QScopeGuard>

namespace {

// Les commandes des menus de RouterOS, pour lire leurs abréviations comme lui (« re » hésite entre
// « remove » et « reset ») ; le simulateur n'exécute que celles que `commandeMenu` traite.
const QStringList commandesMenus = {
    QStringLiteral("add"),    QStringLiteral("comment"), QStringLiteral("disable"),
    QStringLiteral("edit"),   QStringLiteral("enable"),  QStringLiteral("export"),
    QStringLiteral("find"),   QStringLiteral("get"),     QStringLiteral("print"),
    QStringLiteral("remove"), QStringLiteral("reset"),   QStringLiteral("reset-counters"),
    QStringLiteral("set"),    QStringLiteral("unset"),
};

const QStringList ordres = {QStringLiteral("add"),     QStringLiteral("set"),
                            QStringLiteral("remove"),  QStringLiteral("enable"),
                            QStringLiteral("disable"), QStringLiteral("reset-counters")};

// Le nom entier d'un paramètre abrégé comme sur la console (« disable=no » pour « disabled ») ; un
// début que plusieurs propriétés portent est refusé, un nom que rien ne porte passe tel quel et le
// menu le refuse.
QString nomParametre(const Menu& menu, const QString& tape, qsizetype position)
{
    QStringList noms = {QStringLiteral("numbers")};
    for (const Propriete& p : menu.definition().proprietes)
        noms.append(p.nom);
    if (const std::optional<QString> nom = nomAbrege(noms, tape))
        return *nom;
    const bool ambigu = std::count_if(noms.cbegin(), noms.cend(),
                                      [&](const QString& nom) { return nom.startsWith(tape); }) > 1;
    if (ambigu)
        echouer(QStringLiteral("bad argument name %1").arg(tape), position);
    return tape;
}

} // namespace

ValeurScript ExecutionScript::commandeMenu(const NoeudScript& noeud)
{
    const QList<ArgumentScript>& arguments = noeud.arguments;
    QString chemin = noeud.texte == u"/" ? QString() : m_menuCourant;
    const auto candidats = [this](const QString& ici) {
        return m_routeros.sousRepertoires(ici) +
               (m_routeros.menu(ici) ? commandesMenus : QStringList());
    };
    // Sans « : », une commande globale se tape aussi (« [len $x] ») là où le menu courant n'a
    // rien de ce nom : ce que le menu porte passe avant (« find » dans « /ip hotspot user »).
    if (noeud.texte.isEmpty() && !arguments.isEmpty() && arguments[0].nom.isEmpty() &&
        arguments[0].valeur->genre == NoeudScript::Genre::Mot) {
        const QString& mot = arguments[0].valeur->texte;
        if (!mot.contains(u'/') && !nomAbrege(candidats(chemin), mot) && estCommandeGlobale(mot))
            return commandeGlobale(noeud);
    }
    QString verbe;
    qsizetype i = 0;
    // Les mots nus de tête forment le chemin, jusqu'au nom de la commande.
    for (; i < arguments.size() && verbe.isEmpty(); ++i) {
        const ArgumentScript& a = arguments[i];
        if (!a.nom.isEmpty() || a.valeur->genre != NoeudScript::Genre::Mot)
            break;
        for (const QString& morceau : a.valeur->texte.split(u'/', Qt::SkipEmptyParts)) {
            const QStringList repertoires = m_routeros.sousRepertoires(chemin);
            const std::optional<QString> nom = nomAbrege(candidats(chemin), morceau);
            if (!nom || !verbe.isEmpty())
                echouer(QStringLiteral("bad command name %1").arg(morceau), a.valeur->position);
            if (repertoires.contains(*nom))
                chemin += u'/' + *nom;
            else
                verbe = *nom;
        }
    }
    if (verbe.isEmpty()) {
        // Un chemin seul : les lignes suivantes du bloc s'y placent.
        if (i < arguments.size() || noeud.condition)
            echouer(QStringLiteral("bad command name"), noeud.position);
        m_menuCourant = chemin;
        return {};
    }
    const QString menuAppelant = std::exchange(m_menuCourant, chemin);
    const auto retour = qScopeGuard([this, menuAppelant] { m_menuCourant = menuAppelant; });
    if (verbe == u"find")
        return trouver(chemin, noeud, i);
    if (verbe == u"get")
        return lire(chemin, noeud, i);
    if (verbe == u"print")
        return imprimer(chemin, noeud, i);
    if (ordres.contains(verbe))
        return ordre(chemin, verbe, noeud, i);
    echouer(QStringLiteral("%1 : commande que le simulateur n'exécute pas").arg(verbe),
            noeud.position);
}

ValeurScript ExecutionScript::trouver(const QString& chemin, const NoeudScript& noeud,
                                      qsizetype depuis)
{
    const Menu* menu = m_routeros.menu(chemin);
    QList<std::pair<QString, ValeurScript>> filtres;
    for (qsizetype i = depuis; i < noeud.arguments.size(); ++i) {
        const ArgumentScript& a = noeud.arguments[i];
        if (a.nom.isEmpty())
            echouer(QStringLiteral("expected end of command"), a.valeur->position);
        filtres.append({nomParametre(*menu, a.nom, a.position), evaluer(*a.valeur)});
    }
    const Element* elementAppelant = m_element;
    const Menu* menuAppelant = m_menuElement;
    const auto retour = qScopeGuard([&] {
        m_element = elementAppelant;
        m_menuElement = menuAppelant;
    });
    std::vector<ValeurScript> trouves;
    const QList<Element> elements = m_routeros.lus(chemin);
    for (const Element& e : elements) {
        bool retenu = std::all_of(filtres.cbegin(), filtres.cend(), [&](const auto& filtre) {
            return valeurPropriete(*menu, e, filtre.first).egale(filtre.second);
        });
        if (retenu && noeud.condition) {
            m_element = &e;
            m_menuElement = menu;
            const ValeurScript garde = evaluer(*noeud.condition);
            if (garde.type() != ValeurScript::Type::Booleen)
                echouer(QStringLiteral("conditional not boolean"), noeud.condition->position);
            retenu = garde.booleenVrai();
        }
        if (retenu)
            trouves.push_back(ValeurScript::identifiant(e.id));
    }
    return ValeurScript::tableau(std::move(trouves));
}

ValeurScript ExecutionScript::lire(const QString& chemin, const NoeudScript& noeud,
                                   qsizetype depuis)
{
    const Menu* menu = m_routeros.menu(chemin);
    QList<const NoeudScript*> libres;
    for (qsizetype i = depuis; i < noeud.arguments.size(); ++i) {
        if (!noeud.arguments[i].nom.isEmpty())
            echouer(QStringLiteral("expected end of command"), noeud.arguments[i].valeur->position);
        libres.append(noeud.arguments[i].valeur.get());
    }
    // « /system clock get date » : un menu à élément unique ne nomme que la propriété.
    const bool unique = menu->definition().elementUnique;
    if (libres.size() != (unique ? 1 : 2))
        echouer(QStringLiteral("get sans propriété : le simulateur ne rend pas de liste"),
                noeud.position);
    std::optional<Element> element;
    if (unique) {
        const QList<Element> elements = m_routeros.lus(chemin);
        if (!elements.isEmpty())
            element = elements.first();
    } else {
        const QList<quint32> ids = designes(*menu, evaluer(*libres[0]), libres[0]->position);
        if (ids.size() > 1)
            echouer(QStringLiteral("invalid internal item number"), libres[0]->position);
        if (!ids.isEmpty())
            element = m_routeros.lu(chemin, ids.first());
    }
    if (!element)
        echouer(QStringLiteral("no such item"), noeud.position);
    const QString propriete = texteArgument(*libres.last());
    if (propriete != u".id" && !menu->propriete(propriete))
        echouer(QStringLiteral("input does not match any value of value-name"),
                libres.last()->position);
    if (propriete == u".id")
        return ValeurScript::identifiant(element->id);
    return ValeurScript::texte(element->valeur(propriete));
}

ValeurScript ExecutionScript::imprimer(const QString& chemin, const NoeudScript& noeud,
                                       qsizetype depuis)
{
    const Menu* menu = m_routeros.menu(chemin);
    const bool numerote = !menu->definition().elementUnique;
    int numero = 0;
    const ValeurScript retenus = trouver(chemin, noeud, depuis);
    for (const ValeurScript& id : retenus.elements()) {
        const std::optional<Element> element = m_routeros.lu(chemin, quint32(id.entier()));
        QStringList morceaux;
        if (numerote)
            morceaux.append(QString::number(numero++));
        if (element->valeur(u"disabled") == u"true")
            morceaux.append(QStringLiteral("X"));
        for (const Propriete& p : menu->definition().proprietes) {
            const QString valeur = element->valeur(p.nom);
            if (p.nom != u"disabled" && !valeur.isEmpty())
                morceaux.append(p.nom + u'=' + valeur);
        }
        m_sorties.append(morceaux.join(u' '));
    }
    return {};
}

ValeurScript ExecutionScript::ordre(const QString& chemin, const QString& verbe,
                                    const NoeudScript& noeud, qsizetype depuis)
{
    const Menu* menu = m_routeros.menu(chemin);
    QStringList mots;
    QList<quint32> ids;
    bool designe = false;
    for (qsizetype i = depuis; i < noeud.arguments.size(); ++i) {
        const ArgumentScript& a = noeud.arguments[i];
        const QString nom = a.nom.isEmpty() ? QString() : nomParametre(*menu, a.nom, a.position);
        if (nom.isEmpty() || nom == u"numbers") {
            if (verbe == u"add")
                echouer(QStringLiteral("expected end of command"), a.valeur->position);
            ids += designes(*menu, evaluer(*a.valeur), a.valeur->position);
            designe = true;
        } else {
            mots.append(u'=' + nom + u'=' + texteArgument(*a.valeur));
        }
    }
    if (designe) {
        // « remove [find …] » qui ne trouve rien ne fait rien, sans faute.
        if (ids.isEmpty())
            return {};
        QStringList references;
        for (const quint32 id : std::as_const(ids))
            references.append(identifiant(id));
        mots.prepend(QStringLiteral("=.id=") + references.join(u','));
    }
    Reponse reponse =
        m_routeros.executer(chemin + u'/' + verbe, mots, m_routeros.options().utilisateur);
    ValeurScript rendu;
    while (const std::optional<QStringList> phrase = reponse.suivante()) {
        for (const QString& mot : *phrase) {
            const auto attribut = protocole::attribut(mot);
            if (!attribut)
                continue;
            if (phrase->first() == u"!trap" && attribut->first == u"message")
                echouer(attribut->second, noeud.position);
            const auto id = depuisIdentifiant(attribut->second);
            if (attribut->first == u"ret" && id)
                rendu = ValeurScript::identifiant(*id);
        }
    }
    return rendu;
}

QList<quint32> ExecutionScript::designes(const Menu& menu, const ValeurScript& valeur,
                                         qsizetype position) const
{
    switch (valeur.type()) {
    case ValeurScript::Type::Rien:
        return {};
    case ValeurScript::Type::Tableau: {
        QList<quint32> ids;
        for (const ValeurScript& e : valeur.elements())
            ids += designes(menu, e, position);
        return ids;
    }
    case ValeurScript::Type::Identifiant:
        if (menu.trouver(quint32(valeur.entier())))
            return {quint32(valeur.entier())};
        break;
    default:
        // Un nom (« /system scheduler set monitor … ») ou « *1A » écrit en texte.
        if (const auto id = menu.designe(valeur.versTexte()))
            return {*id};
        break;
    }
    echouer(QStringLiteral("no such item"), position);
}
