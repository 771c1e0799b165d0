#include "routeros_simule.h"

#include "analyse_script.h"
#include "configuration_usine.h"
#include "menus_routeros.h"
#include "requete.h"
#include "valeur_script.h"

#include "routeros/protocole.h"

namespace {

const QString idApi = QStringLiteral(".id");

// Les arguments de « print » que RouterOS accepte sans qu'ils changent ce que rend le simulateur.
const QSet<QString> argumentsLecture = {QStringLiteral("detail"), QStringLiteral("without-paging"),
                                        QStringLiteral("brief"),  QStringLiteral("terse"),
                                        QStringLiteral("stats"),  QStringLiteral("value-list")};

// Les durées que le routeur calcule, en plus des propriétés déclarées comme telles.
const QSet<QString> dureesCalculees = {QStringLiteral("uptime"), QStringLiteral("idle-time"),
                                       QStringLiteral("session-time-left")};

// L'élément tel que RouterOS 6 l'écrit : ses durées sous la forme « 1d02:00:00 ».
void dureesEnHorloge(const Menu& menu, Element& element)
{
    for (auto& [nom, valeur] : element.valeurs) {
        const Propriete* propriete = menu.propriete(nom);
        if (!dureesCalculees.contains(nom) &&
            !(propriete && propriete->genre == GenrePropriete::Duree))
            continue;
        if (const std::optional<qint64> secondes = lireDuree(valeur))
            valeur = texteDuree(*secondes);
    }
}

QStringList motsDeLigne(const Element& element, const QStringList& proprietes, bool avecId)
{
    QStringList mots;
    const auto ajouter = [&](const QString& nom, const QString& valeur) {
        if (!valeur.isEmpty())
            mots.append(u'=' + nom + u'=' + valeur);
    };
    if (proprietes.isEmpty()) {
        mots.reserve(element.valeurs.size() + 1);
        if (avecId)
            ajouter(idApi, identifiant(element.id));
        for (const auto& [nom, valeur] : element.valeurs)
            ajouter(nom, valeur);
        return mots;
    }
    for (const QString& nom : proprietes) {
        if (nom != idApi || avecId)
            ajouter(nom, element.valeur(nom));
    }
    return mots;
}

QString valeurDe(const Valeurs& attributs, QStringView nom)
{
    for (const auto& [n, v] : attributs) {
        if (n == nom)
            return v;
    }
    return {};
}

bool contient(const Valeurs& attributs, QStringView nom)
{
    return std::any_of(attributs.cbegin(), attributs.cend(),
                       [&](const auto& a) { return a.first == nom; });
}

} // namespace

RouterOsSimule::RouterOsSimule(const OptionsRouteur& options)
    : m_options(options)
    , m_version(options.version)
{
    for (DefinitionMenu& definition : definitionsMenus(m_options)) {
        const QString chemin = definition.chemin;
        m_menus.emplace(chemin, Menu(std::move(definition)));
        for (qsizetype barre = chemin.indexOf(u'/', 1); barre > 0;
             barre = chemin.indexOf(u'/', barre + 1))
            m_repertoires.insert(chemin.left(barre));
        m_repertoires.insert(chemin);
    }
    configurerUsine(*this);
}

Menu* RouterOsSimule::menu(const QString& chemin)
{
    const auto it = m_menus.find(chemin);
    return it == m_menus.end() ? nullptr : &it->second;
}

const Menu* RouterOsSimule::menu(const QString& chemin) const
{
    const auto it = m_menus.find(chemin);
    return it == m_menus.end() ? nullptr : &it->second;
}

quint32 RouterOsSimule::ajouter(const QString& chemin, const Valeurs& valeurs)
{
    Menu* m = menu(chemin);
    if (!m)
        return 0;
    Element element = m->nouvelElement();
    ecrireSansControle(*m, element, valeurs);
    completer(*m, element, m_options.utilisateur);
    return m->inserer(std::move(element));
}

void RouterOsSimule::modifier(const QString& chemin, quint32 id, const Valeurs& valeurs)
{
    Menu* m = menu(chemin);
    const Element* existant = m ? m->trouver(id) : nullptr;
    if (!existant)
        return;
    Element element = *existant;
    ecrireSansControle(*m, element, valeurs);
    if (m->definition().deduire)
        m->definition().deduire(*this, element);
    m->remplacer(element);
}

void RouterOsSimule::retirer(const QString& chemin, quint32 id)
{
    if (Menu* m = menu(chemin))
        m->retirer(id);
}

QList<Element> RouterOsSimule::elements(const QString& chemin) const
{
    const Menu* m = menu(chemin);
    return m ? m->elements() : QList<Element>();
}

QList<Element> RouterOsSimule::lus(const QString& chemin) const
{
    QList<Element> liste = elements(chemin);
    const Menu* m = menu(chemin);
    if (m && m->definition().aLaLecture) {
        for (Element& e : liste)
            m->definition().aLaLecture(*this, e);
    }
    return liste;
}

std::optional<Element> RouterOsSimule::lu(const QString& chemin, quint32 id) const
{
    const Menu* m = menu(chemin);
    const Element* trouve = m ? m->trouver(id) : nullptr;
    if (!trouve)
        return std::nullopt;
    Element element = *trouve;
    if (m->definition().aLaLecture)
        m->definition().aLaLecture(*this, element);
    return element;
}

QStringList RouterOsSimule::sousRepertoires(const QString& chemin) const
{
    QStringList noms;
    for (const QString& repertoire : m_repertoires) {
        if (repertoire.size() > chemin.size() + 1 && repertoire.startsWith(chemin) &&
            repertoire[chemin.size()] == u'/' && repertoire.indexOf(u'/', chemin.size() + 1) < 0)
            noms.append(repertoire.mid(chemin.size() + 1));
    }
    return noms;
}

ResultatScript RouterOsSimule::executerScript(const QString& source,
                                              const VariablesScript& variables,
                                              const QString& origine)
{
    ResultatScript resultat;
    ExecutionScript execution(*this, variables);
    try {
        execution.executer(scriptLu(source));
    } catch (const ErreurScript& erreur) {
        resultat.erreur = messageErreur(erreur, source);
        journaliser(QStringLiteral("script,error"),
                    QStringLiteral("%1: %2").arg(origine, *resultat.erreur));
    }
    resultat.sorties = execution.sorties();
    return resultat;
}

PtrNoeud RouterOsSimule::scriptLu(const QString& source)
{
    constexpr qsizetype scriptsGardes = 64;
    if (const auto lu = m_scriptsLus.constFind(source); lu != m_scriptsLus.cend())
        return *lu;
    PtrNoeud lu = analyserScript(source);
    if (m_scriptsLus.size() >= scriptsGardes)
        m_scriptsLus.clear();
    m_scriptsLus.insert(source, lu);
    return lu;
}

void RouterOsSimule::journaliser(const QString& sujets, const QString& message)
{
    constexpr qsizetype lignesGardees = 1000;
    const QString journal = QStringLiteral("/log");
    ajouter(journal, {{QStringLiteral("time"), m_version.dateHeure(m_horloge.maintenant())},
                      {QStringLiteral("topics"), sujets},
                      {QStringLiteral("message"), message}});
    const QList<Element>& lignes = menu(journal)->elements();
    if (lignes.size() > lignesGardees)
        retirer(journal, lignes.first().id);
}

Reponse RouterOsSimule::executer(const QString& commande, const QStringList& mots,
                                 const QString& utilisateur)
{
    const qsizetype barre = commande.lastIndexOf(u'/');
    Menu* m = barre > 0 ? menu(commande.left(barre)) : nullptr;
    if (!m)
        return inconnu(commande);
    const QString verbe = commande.mid(barre + 1);

    Valeurs attributs;
    QStringList filtres;
    for (const QString& mot : mots) {
        if (mot.startsWith(u'?'))
            filtres.append(mot);
        else if (const auto attribut = protocole::attribut(mot))
            attributs.append(*attribut);
    }

    const DefinitionMenu& definition = m->definition();
    if (verbe == u"print" || verbe == u"getall")
        return lire(*m, attributs, filtres);
    if (verbe == u"add" && definition.ajout)
        return ajouterParApi(*m, attributs, utilisateur);
    if (verbe == u"set" && definition.modification)
        return modifierParApi(*m, attributs);
    if (verbe == u"remove" && definition.suppression)
        return retirerParApi(*m, attributs);
    if (verbe == u"reset-counters" && !definition.compteurs.isEmpty())
        return remettreCompteurs(*m, attributs);
    if ((verbe == u"enable" || verbe == u"disable") && definition.modification &&
        m->propriete(u"disabled")) {
        Valeurs changement = attributs;
        changement.append({QStringLiteral("disabled"),
                           verbe == u"enable" ? QStringLiteral("no") : QStringLiteral("yes")});
        return modifierParApi(*m, changement);
    }
    return Reponse::refus({QStringLiteral("no such command")});
}

Reponse RouterOsSimule::inconnu(const QString& commande) const
{
    // RouterOS nomme le premier répertoire qu'il ne connaît pas ; un dernier mot inconnu dans un
    // répertoire connu est une commande qui n'existe pas.
    const QStringList morceaux = commande.split(u'/', Qt::SkipEmptyParts);
    QString chemin;
    for (qsizetype i = 0; i + 1 < morceaux.size(); ++i) {
        chemin += u'/' + morceaux[i];
        if (!m_repertoires.contains(chemin))
            return Reponse::refus(
                {QStringLiteral("no such command or directory (%1)").arg(morceaux[i]),
                 QStringLiteral("no such command prefix")});
    }
    return Reponse::refus({QStringLiteral("no such command")});
}

Reponse RouterOsSimule::lire(const Menu& menu, const Valeurs& attributs, const QStringList& filtres)
{
    QStringList proprietes;
    bool compte = false;
    for (const auto& [nom, valeur] : attributs) {
        if (nom == u".proplist")
            proprietes = valeur.split(u',', Qt::SkipEmptyParts);
        else if (nom == u"count-only")
            compte = true;
        else if (!argumentsLecture.contains(nom))
            return Reponse::refus({QStringLiteral("unknown parameter")});
    }
    std::optional<Requete> requete = Requete::compiler(filtres);
    if (!requete)
        return Reponse::refus({QStringLiteral("invalid query")});

    // Une copie partagée : la lecture suit les éléments tels qu'ils étaient quand elle a commencé,
    // même si d'autres ordres les changent pendant l'envoi.
    const QList<Element> instantane = menu.elements();
    const auto aLaLecture = menu.definition().aLaLecture;
    const bool avecId = !menu.definition().elementUnique;
    const bool enHorloge = m_version.dureesEnHorloge();
    auto suivant = [this, &menu, instantane, aLaLecture, enHorloge, requete = std::move(*requete),
                    position = qsizetype(0)]() mutable -> std::optional<Element> {
        while (position < instantane.size()) {
            Element element = instantane[position++];
            if (aLaLecture)
                aLaLecture(*this, element);
            if (requete.retient([&](const QString& nom) { return element.valeur(nom); })) {
                if (enHorloge)
                    dureesEnHorloge(menu, element);
                return element;
            }
        }
        return std::nullopt;
    };

    if (compte) {
        qsizetype n = 0;
        while (suivant())
            ++n;
        return Reponse::faite({QStringLiteral("=ret=") + QString::number(n)});
    }
    return Reponse::lignes(
        [suivant = std::move(suivant), proprietes, avecId]() mutable -> std::optional<QStringList> {
            const std::optional<Element> element = suivant();
            if (!element)
                return std::nullopt;
            return motsDeLigne(*element, proprietes, avecId);
        },
        m_version.signaleLesListesVides());
}

Reponse RouterOsSimule::ajouterParApi(Menu& menu, const Valeurs& attributs,
                                      const QString& utilisateur)
{
    const DefinitionMenu& definition = menu.definition();
    Element element = menu.nouvelElement();
    std::optional<QString> placeAvant;
    for (const auto& [nom, valeur] : attributs) {
        if (definition.placeAvant && nom == u"place-before") {
            placeAvant = valeur;
            continue;
        }
        if (const auto refus = ecrire(menu, element, nom, valeur))
            return Reponse::refus({*refus});
    }
    QStringList manquants;
    for (const QString& nom : definition.obligatoires) {
        if (element.valeur(nom).isEmpty())
            manquants.append(nom);
    }
    if (!manquants.isEmpty())
        return Reponse::refus(
            {QStringLiteral("missing value(s) of argument(s) ") + manquants.join(u' ')});
    completer(menu, element, utilisateur);
    if (const auto refus = controler(menu, element))
        return Reponse::refus({*refus});

    qsizetype position = -1;
    if (placeAvant) {
        // Un numéro interne, ou le rang d'une règle dans la liste (« 0 » : la première).
        bool estRang = false;
        const qsizetype rang = placeAvant->toLongLong(&estRang);
        if (estRang && rang >= 0 && rang < menu.elements().size())
            position = rang;
        else if (const auto id = menu.designe(*placeAvant))
            position = menu.position(*id);
        else
            return Reponse::refus({QStringLiteral("no such item")});
    }
    const quint32 id = menu.inserer(std::move(element), position);
    return Reponse::faite({QStringLiteral("=ret=") + identifiant(id)});
}

Reponse RouterOsSimule::modifierParApi(Menu& menu, const Valeurs& attributs)
{
    QList<quint32> ids;
    if (menu.definition().elementUnique) {
        if (!menu.elements().isEmpty())
            ids.append(menu.elements().first().id);
    } else {
        QString refus;
        const auto designes = this->designes(menu, attributs, refus);
        if (!designes)
            return Reponse::refus({refus});
        ids = *designes;
    }
    const QString cle =
        menu.definition().cle.isEmpty() ? QStringLiteral("name") : menu.definition().cle;
    for (const quint32 id : ids) {
        Element element = *menu.trouver(id);
        const QString ancienNom = element.valeur(cle);
        for (const auto& [nom, valeur] : attributs) {
            if (nom == idApi || nom == u"numbers")
                continue;
            if (const auto refus = ecrire(menu, element, nom, valeur))
                return Reponse::refus({*refus});
        }
        if (menu.definition().deduire)
            menu.definition().deduire(*this, element);
        if (const auto refus = controler(menu, element))
            return Reponse::refus({*refus});
        menu.remplacer(element);
        const QString nouveauNom = element.valeur(cle);
        if (nouveauNom != ancienNom)
            suivreRenommage(menu.definition().chemin, ancienNom, nouveauNom);
    }
    return Reponse::faite();
}

Reponse RouterOsSimule::remettreCompteurs(Menu& menu, const Valeurs& attributs)
{
    QString refus;
    const auto ids = designes(menu, attributs, refus);
    if (!ids)
        return Reponse::refus({refus});
    Valeurs zeros;
    for (const QString& nom : menu.definition().compteurs)
        zeros.append({nom, menu.propriete(nom)->defaut});
    for (const quint32 id : *ids)
        modifier(menu.definition().chemin, id, zeros);
    return Reponse::faite();
}

Reponse RouterOsSimule::retirerParApi(Menu& menu, const Valeurs& attributs)
{
    QString refus;
    const auto ids = designes(menu, attributs, refus);
    if (!ids)
        return Reponse::refus({refus});
    const auto& verifier = menu.definition().verifierSuppression;
    for (const quint32 id : *ids) {
        if (verifier) {
            if (const auto refusSuppression = verifier(*menu.trouver(id)))
                return Reponse::refus({*refusSuppression});
        }
    }
    for (const quint32 id : *ids)
        menu.retirer(id);
    return Reponse::faite();
}

std::optional<QList<quint32>> RouterOsSimule::designes(const Menu& menu, const Valeurs& attributs,
                                                       QString& refus) const
{
    const QString numeros =
        contient(attributs, idApi) ? valeurDe(attributs, idApi) : valeurDe(attributs, u"numbers");
    if (numeros.isEmpty()) {
        refus = QStringLiteral("missing value(s) of argument(s) numbers");
        return std::nullopt;
    }
    QList<quint32> ids;
    for (const QString& reference : numeros.split(u',')) {
        const auto id = menu.designe(reference.trimmed());
        if (!id) {
            refus = QStringLiteral("no such item");
            return std::nullopt;
        }
        ids.append(*id);
    }
    return ids;
}

std::optional<QString> RouterOsSimule::ecrire(const Menu& menu, Element& element,
                                              const QString& nom, const QString& valeur) const
{
    const Propriete* propriete = menu.propriete(nom);
    if (!propriete || propriete->genre == GenrePropriete::Calculee)
        return QStringLiteral("unknown parameter");
    const std::optional<QString> ecrite = propriete->valeurEcrite(valeur);
    if (!ecrite)
        return QStringLiteral("value of %1 must be yes or no").arg(nom);
    element.definir(nom, *ecrite);
    return std::nullopt;
}

void RouterOsSimule::ecrireSansControle(const Menu& menu, Element& element, const Valeurs& valeurs)
{
    for (const auto& [nom, valeur] : valeurs) {
        const Propriete* propriete = menu.propriete(nom);
        element.definir(nom, propriete ? propriete->valeurEcrite(valeur).value_or(valeur) : valeur);
    }
}

void RouterOsSimule::completer(const Menu& menu, Element& element,
                               const QString& proprietaire) const
{
    const DefinitionMenu& definition = menu.definition();
    if (menu.propriete(u"owner") && element.valeur(u"owner").isEmpty())
        element.definir(QStringLiteral("owner"), proprietaire);
    if (!definition.prefixeNom.isEmpty() && element.valeur(u"name").isEmpty()) {
        int n = 1;
        while (menu.designe(definition.prefixeNom + QString::number(n)))
            ++n;
        element.definir(QStringLiteral("name"), definition.prefixeNom + QString::number(n));
    }
    if (definition.deduire)
        definition.deduire(*this, element);
}

std::optional<QString> RouterOsSimule::controler(const Menu& menu, const Element& element) const
{
    const DefinitionMenu& definition = menu.definition();
    if (!definition.cle.isEmpty()) {
        const auto autre = menu.parCle(element.valeur(definition.cle));
        if (autre && *autre != element.id)
            return definition.messageDoublon;
    }
    for (const Reference& reference : definition.references) {
        const QString valeur = element.valeur(reference.propriete);
        if (valeur.isEmpty())
            continue;
        const bool trouvee = std::any_of(reference.menus.cbegin(), reference.menus.cend(),
                                         [&](const QString& chemin) {
                                             const Menu* cible = this->menu(chemin);
                                             return cible && cible->designe(valeur).has_value();
                                         });
        if (!trouvee)
            return QStringLiteral("input does not match any value of ") + reference.propriete;
    }
    if (definition.verifier)
        return definition.verifier(element);
    return std::nullopt;
}

void RouterOsSimule::suivreRenommage(const QString& chemin, const QString& ancien,
                                     const QString& nouveau)
{
    for (auto& [autreChemin, autre] : m_menus) {
        for (const Reference& reference : autre.definition().references) {
            if (!reference.menus.contains(chemin))
                continue;
            const QList<Element> elements = autre.elements();
            for (Element element : elements) {
                if (element.valeur(reference.propriete) == ancien) {
                    element.definir(reference.propriete, nouveau);
                    autre.remplacer(element);
                }
            }
        }
    }
}
