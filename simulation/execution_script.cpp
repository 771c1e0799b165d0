#include "execution_script.h"

#include "routeros_simule.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// Au-delà, un script qui s'appelle lui-même sans fin est arrêté au lieu de vider la pile.
constexpr int profondeurMaximale = 64;

bool booleen(const ValeurScript& v, qsizetype position)
{
    if (v.type() != ValeurScript::Type::Booleen)
        echouer(QStringLiteral("conditional not boolean"), position);
    return v.booleenVrai();
}

// Les quatre opérations sur des entiers de 64 bits, sans débordement silencieux.
std::optional<qint64> calculer(QChar op, qint64 a, qint64 b, qsizetype position)
{
    qint64 r = 0;
    switch (op.unicode()) {
    case '+':
        return __builtin_add_overflow(a, b, &r) ? std::nullopt : std::optional(r);
    case '-':
        return __builtin_sub_overflow(a, b, &r) ? std::nullopt : std::optional(r);
    case '*':
        return __builtin_mul_overflow(a, b, &r) ? std::nullopt : std::optional(r);
    default:
        if (b == 0)
            echouer(QStringLiteral("division by zero"), position);
        if (a == std::numeric_limits<qint64>::min() && b == -1)
            return std::nullopt;
        return op == u'/' ? a / b : a % b;
    }
}

ValeurScript arithmetique(QChar op, const ValeurScript& a, const ValeurScript& b,
                          qsizetype position)
{
    using Type = ValeurScript::Type;
    // Une propriété lue par « get » est un texte : « 5 » compte alors comme le nombre 5.
    const auto nombre = [](const ValeurScript& v) {
        return v.type() == Type::Texte ? v.versNombre() : std::optional<qint64>();
    };
    const Type ta = a.type() == Type::Texte && nombre(a) ? Type::Nombre : a.type();
    const Type tb = b.type() == Type::Texte && nombre(b) ? Type::Nombre : b.type();
    const bool multiplication = op == u'*' || op == u'/' || op == u'%';
    std::optional<Type> resultat;
    if (ta == Type::Nombre && tb == Type::Nombre)
        resultat = Type::Nombre;
    else if (ta == Type::Duree && tb == Type::Duree && !multiplication)
        resultat = Type::Duree;
    else if ((ta == Type::Duree && tb == Type::Nombre && multiplication) ||
             (ta == Type::Nombre && tb == Type::Duree && op == u'*'))
        resultat = Type::Duree;
    if (!resultat)
        echouer(QStringLiteral("cannot compute %1 %2 %3").arg(a.nomType(), op, b.nomType()),
                position);
    const auto r = calculer(op, *a.versNombre(), *b.versNombre(), position);
    if (!r)
        echouer(QStringLiteral("value out of range"), position);
    return *resultat == Type::Nombre ? ValeurScript::nombre(*r) : ValeurScript::duree(*r);
}

} // namespace

ExecutionScript::ExecutionScript(RouterOsSimule& routeros, VariablesScript environnement)
    : m_routeros(routeros)
    , m_environnement(std::move(environnement))
{
}

void ExecutionScript::executer(const PtrNoeud& script)
{
    try {
        executerBloc(script->enfants);
    } catch (const RetourScript&) {
        // « :return » hors d'une fonction termine le script.
    }
}

ValeurScript ExecutionScript::executerBloc(const QList<PtrNoeud>& commandes)
{
    m_portees.append(Portee{});
    const QString menu = m_menuCourant;
    const auto sortie = qScopeGuard([this, menu] {
        m_portees.removeLast();
        m_menuCourant = menu;
    });
    ValeurScript derniere;
    for (const PtrNoeud& c : commandes)
        derniere = commande(*c);
    return derniere;
}

ValeurScript ExecutionScript::commande(const NoeudScript& noeud)
{
    using Genre = NoeudScript::Genre;
    if (noeud.genre == Genre::Bloc) {
        executerBloc(noeud.enfants);
        return {};
    }
    if (noeud.genre != Genre::Commande)
        return evaluer(noeud);
    if (noeud.texte == u":")
        return commandeGlobale(noeud);
    const QList<ArgumentScript>& arguments = noeud.arguments;
    const bool seul = arguments.size() == 1 && !noeud.condition;
    if (!arguments.isEmpty() && arguments.first().nom.isEmpty()) {
        const NoeudScript& premier = *arguments.first().valeur;
        if (premier.genre == Genre::Variable) {
            const ValeurScript v = evaluer(premier);
            if (v.type() == ValeurScript::Type::Code)
                return appeler(v, arguments, 1, noeud.position);
            if (seul)
                return v;
            echouer(QStringLiteral("bad command name"), noeud.position);
        }
        // « [("a" . $b)] » : une expression seule donne sa valeur.
        if (seul && premier.genre != Genre::Mot)
            return evaluer(premier);
    }
    return commandeMenu(noeud);
}

ValeurScript ExecutionScript::evaluer(const NoeudScript& noeud)
{
    using Genre = NoeudScript::Genre;
    switch (noeud.genre) {
    case Genre::Mot:
        return noeud.valeur;
    case Genre::Chaine: {
        QString texte;
        for (const PtrNoeud& morceau : noeud.enfants)
            texte += morceau->genre == Genre::Mot ? morceau->texte : evaluer(*morceau).versTexte();
        return ValeurScript::texte(texte);
    }
    case Genre::Variable:
        return lireVariable(noeud.texte);
    case Genre::Substitution:
        return executerBloc(noeud.enfants);
    case Genre::Operation:
        return operation(noeud);
    case Genre::Bloc:
        return ValeurScript::code(noeud.shared_from_this());
    case Genre::Tableau: {
        std::vector<ValeurScript> elements;
        for (const PtrNoeud& e : noeud.enfants)
            elements.push_back(evaluer(*e));
        return ValeurScript::tableau(std::move(elements));
    }
    case Genre::Propriete:
        return propriete(noeud);
    case Genre::Commande:
        return commande(noeud);
    }
    return {};
}

ValeurScript ExecutionScript::operation(const NoeudScript& noeud)
{
    const QString& op = noeud.texte;
    const qsizetype position = noeud.position;
    if (noeud.enfants.size() == 1) {
        const ValeurScript v = evaluer(*noeud.enfants[0]);
        if (op == u"!")
            return ValeurScript::booleen(!booleen(v, position));
        return arithmetique(u'-', ValeurScript::nombre(0), v, position);
    }
    const NoeudScript& gauche = *noeud.enfants[0];
    const NoeudScript& droite = *noeud.enfants[1];
    if (op == u"&&" || op == u"and")
        return ValeurScript::booleen(booleen(evaluer(gauche), position) &&
                                     booleen(evaluer(droite), position));
    if (op == u"||" || op == u"or")
        return ValeurScript::booleen(booleen(evaluer(gauche), position) ||
                                     booleen(evaluer(droite), position));
    const ValeurScript a = evaluer(gauche);
    const ValeurScript b = evaluer(droite);
    if (op == u"=")
        return ValeurScript::booleen(a.egale(b));
    if (op == u"!=")
        return ValeurScript::booleen(!a.egale(b));
    if (op == u".")
        return ValeurScript::texte(a.versTexte() + b.versTexte());
    if (op == u",") {
        // Un tableau de part et d'autre s'ouvre : ses éléments rejoignent les autres.
        std::vector<ValeurScript> elements;
        for (const ValeurScript* v : {&a, &b}) {
            if (v->type() == ValeurScript::Type::Tableau)
                elements.insert(elements.end(), v->elements().begin(), v->elements().end());
            else
                elements.push_back(*v);
        }
        return ValeurScript::tableau(std::move(elements));
    }
    if (op == u"~") {
        const QRegularExpression motif(b.versTexte());
        if (!motif.isValid())
            echouer(QStringLiteral("invalid regular expression"), position);
        return ValeurScript::booleen(motif.match(a.versTexte()).hasMatch());
    }
    if (op == u"<" || op == u">" || op == u"<=" || op == u">=") {
        // Deux valeurs qui ne se comparent pas rendent le test faux, sans faute.
        const std::optional<int> ordre = a.comparer(b);
        if (!ordre)
            return ValeurScript::booleen(false);
        const bool vrai = op == u"<"    ? *ordre < 0
                          : op == u">"  ? *ordre > 0
                          : op == u"<=" ? *ordre <= 0
                                        : *ordre >= 0;
        return ValeurScript::booleen(vrai);
    }
    return arithmetique(op[0], a, b, position);
}

ValeurScript ExecutionScript::valeurPropriete(const Menu& menu, const Element& element,
                                              const QString& nom)
{
    if (nom == u".id")
        return ValeurScript::identifiant(element.id);
    const QString valeur = element.valeur(nom);
    const Propriete* p = menu.propriete(nom);
    if (p && p->genre == GenrePropriete::Booleen)
        return ValeurScript::booleen(valeur == u"true");
    if (p && p->genre == GenrePropriete::Duree) {
        if (const auto secondes = lireDuree(valeur))
            return ValeurScript::duree(*secondes);
    }
    return ValeurScript::texte(valeur);
}

ValeurScript ExecutionScript::propriete(const NoeudScript& noeud) const
{
    // Un mot qui ne nomme aucune propriété de l'élément se lit comme lui-même (« profile=default
    // »).
    if (m_element && (noeud.texte == u".id" || m_menuElement->propriete(noeud.texte)))
        return valeurPropriete(*m_menuElement, *m_element, noeud.texte);
    return noeud.valeur;
}

ValeurScript ExecutionScript::appeler(const ValeurScript& fonction,
                                      const QList<ArgumentScript>& arguments, qsizetype depuis,
                                      qsizetype position)
{
    // Les arguments se lisent dans la portée de l'appelant : $1, $2… et les nommés.
    Portee parametres;
    int rang = 1;
    for (qsizetype i = depuis; i < arguments.size(); ++i) {
        const ArgumentScript& a = arguments[i];
        parametres.locales.insert(a.nom.isEmpty() ? QString::number(rang++) : a.nom,
                                  evaluer(*a.valeur));
    }
    if (m_profondeur >= profondeurMaximale)
        echouer(QStringLiteral("too deep recursion"), position);
    // Le corps ne voit que ses paramètres et les globales qu'il déclare.
    QList<Portee> appelant = std::exchange(m_portees, {parametres});
    ++m_profondeur;
    const auto retour = qScopeGuard([this, &appelant] {
        m_portees = std::move(appelant);
        --m_profondeur;
    });
    try {
        executerBloc(fonction.corps()->enfants);
    } catch (const RetourScript& r) {
        return r.valeur;
    }
    return {};
}

ValeurScript ExecutionScript::lireVariable(const QString& nom) const
{
    for (auto it = m_portees.crbegin(); it != m_portees.crend(); ++it) {
        const auto trouvee = it->locales.constFind(nom);
        if (trouvee != it->locales.cend())
            return *trouvee;
    }
    for (const Portee& p : m_portees) {
        if (p.globales.contains(nom))
            return m_routeros.globales().value(nom);
    }
    // Depuis 6.2, une variable jamais déclarée n'est pas une faute : elle ne vaut rien.
    return m_environnement.value(nom);
}

ValeurScript* ExecutionScript::variableModifiable(const QString& nom)
{
    for (auto it = m_portees.rbegin(); it != m_portees.rend(); ++it) {
        const auto trouvee = it->locales.find(nom);
        if (trouvee != it->locales.end())
            return &*trouvee;
    }
    for (const Portee& p : m_portees) {
        if (p.globales.contains(nom))
            return &m_routeros.globales()[nom];
    }
    return nullptr;
}

QString ExecutionScript::texteArgument(const NoeudScript& noeud)
{
    if (noeud.genre == NoeudScript::Genre::Mot)
        return noeud.texte;
    const ValeurScript v = evaluer(noeud);
    if (v.type() != ValeurScript::Type::Tableau)
        return v.versTexte();
    QStringList morceaux;
    for (const ValeurScript& e : v.elements())
        morceaux.append(e.versTexte());
    return morceaux.join(u',');
}
