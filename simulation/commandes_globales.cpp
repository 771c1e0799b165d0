// Les commandes « : » du langage de script : variables, conditions, boucles, textes, attente.
#include "abreviations.h"
#include "execution_script.h"
#include "routeros_simule.h"

#include <QScopeGuard>

namespace {

// Toutes les commandes « : » de RouterOS, pour lire leurs abréviations comme lui : « :pic » est
// « :pick », mais « :pi » hésite entre « :pick » et « :ping ». Le simulateur n'exécute que
// celles que `commandeGlobale` traite.
const QStringList commandesGlobales = {
    QStringLiteral("beep"),        QStringLiteral("blink"),       QStringLiteral("convert"),
    QStringLiteral("delay"),       QStringLiteral("deserialize"), QStringLiteral("do"),
    QStringLiteral("environment"), QStringLiteral("error"),       QStringLiteral("execute"),
    QStringLiteral("find"),        QStringLiteral("for"),         QStringLiteral("foreach"),
    QStringLiteral("global"),      QStringLiteral("grep"),        QStringLiteral("if"),
    QStringLiteral("jobname"),     QStringLiteral("len"),         QStringLiteral("local"),
    QStringLiteral("log"),         QStringLiteral("nothing"),     QStringLiteral("onerror"),
    QStringLiteral("parse"),       QStringLiteral("pick"),        QStringLiteral("ping"),
    QStringLiteral("put"),         QStringLiteral("resolve"),     QStringLiteral("retry"),
    QStringLiteral("return"),      QStringLiteral("rndnum"),      QStringLiteral("rndstr"),
    QStringLiteral("serialize"),   QStringLiteral("set"),         QStringLiteral("terminal"),
    QStringLiteral("time"),        QStringLiteral("timestamp"),   QStringLiteral("toarray"),
    QStringLiteral("tobool"),      QStringLiteral("tocrlf"),      QStringLiteral("toid"),
    QStringLiteral("toip"),        QStringLiteral("toip6"),       QStringLiteral("tonum"),
    QStringLiteral("tostr"),       QStringLiteral("totime"),      QStringLiteral("typeof"),
    QStringLiteral("while"),
};

const NoeudScript* argumentNomme(const NoeudScript& noeud, QStringView nom)
{
    for (const ArgumentScript& a : noeud.arguments) {
        if (a.nom == nom)
            return a.valeur.get();
    }
    return nullptr;
}

// Les arguments sans nom qui suivent le nom de la commande.
QList<const NoeudScript*> argumentsLibres(const NoeudScript& noeud)
{
    QList<const NoeudScript*> libres;
    for (qsizetype i = 1; i < noeud.arguments.size(); ++i) {
        if (noeud.arguments[i].nom.isEmpty())
            libres.append(noeud.arguments[i].valeur.get());
    }
    return libres;
}

qsizetype borne(qint64 n, qsizetype taille) { return qsizetype(std::clamp<qint64>(n, 0, taille)); }

// « :pick » : la fin est exclue ; sans fin, un seul élément (un seul caractère).
ValeurScript choisir(const ValeurScript& v, qint64 debut, std::optional<qint64> fin)
{
    if (v.type() == ValeurScript::Type::Tableau) {
        const auto& elements = v.elements();
        const qsizetype n = qsizetype(elements.size());
        if (!fin)
            return debut >= 0 && debut < n ? elements[size_t(debut)] : ValeurScript();
        const qsizetype d = borne(debut, n);
        const qsizetype f = std::max(d, borne(*fin, n));
        return ValeurScript::tableau({elements.begin() + d, elements.begin() + f});
    }
    const QString texte = v.versTexte();
    const qsizetype d = borne(debut, texte.size());
    const qsizetype f = fin ? borne(*fin, texte.size()) : std::min(d + 1, texte.size());
    return ValeurScript::texte(texte.mid(d, std::max<qsizetype>(0, f - d)));
}

// « :find » : la recherche commence après la position donnée (-1 par défaut, soit au début) ;
// rien quand elle ne trouve pas.
ValeurScript chercher(const ValeurScript& v, const ValeurScript& cherche, qint64 apres)
{
    if (v.type() == ValeurScript::Type::Tableau) {
        const auto& elements = v.elements();
        const qint64 depart = apres < 0 ? 0 : std::min<qint64>(apres, qint64(elements.size())) + 1;
        for (size_t i = size_t(depart); i < elements.size(); ++i) {
            if (elements[i].egale(cherche))
                return ValeurScript::nombre(qint64(i));
        }
        return {};
    }
    const QString texte = v.versTexte();
    if (apres >= texte.size())
        return {};
    const qsizetype position = texte.indexOf(cherche.versTexte(), apres < 0 ? 0 : apres + 1);
    return position < 0 ? ValeurScript() : ValeurScript::nombre(position);
}

} // namespace

bool ExecutionScript::estCommandeGlobale(const QString& mot)
{
    return nomAbrege(commandesGlobales, mot).has_value();
}

ValeurScript ExecutionScript::commandeGlobale(const NoeudScript& noeud)
{
    const QList<ArgumentScript>& arguments = noeud.arguments;
    if (arguments.isEmpty() || !arguments[0].nom.isEmpty() ||
        arguments[0].valeur->genre != NoeudScript::Genre::Mot)
        echouer(QStringLiteral("bad command name"), noeud.position);
    const QString& tape = arguments[0].valeur->texte;
    const std::optional<QString> nom = nomAbrege(commandesGlobales, tape);
    if (!nom)
        echouer(QStringLiteral("bad command name %1").arg(tape), noeud.position);

    if (*nom == u"local" || *nom == u"global" || *nom == u"set")
        return definir(*nom, noeud);
    if (*nom == u"if")
        return si(noeud);
    if (*nom == u"foreach")
        return pourChaque(noeud);

    const QList<const NoeudScript*> libres = argumentsLibres(noeud);
    const auto valeur = [&](qsizetype i) {
        return i < libres.size() ? evaluer(*libres[i]) : ValeurScript();
    };
    if (*nom == u"put") {
        m_sorties.append(valeur(0).versTexte());
        return {};
    }
    if (*nom == u"pick") {
        const std::optional<qint64> fin =
            libres.size() > 2 ? valeur(2).versNombre() : std::optional<qint64>();
        return choisir(valeur(0), valeur(1).versNombre().value_or(0), fin);
    }
    if (*nom == u"find")
        return chercher(valeur(0), valeur(1), valeur(2).versNombre().value_or(-1));
    if (*nom == u"len") {
        const ValeurScript v = valeur(0);
        if (v.type() == ValeurScript::Type::Tableau)
            return ValeurScript::nombre(qint64(v.elements().size()));
        return ValeurScript::nombre(v.versTexte().size());
    }
    if (*nom == u"tostr")
        return ValeurScript::texte(valeur(0).versTexte());
    if (*nom == u"tonum") {
        const std::optional<qint64> n = valeur(0).versNombre();
        return n ? ValeurScript::nombre(*n) : ValeurScript();
    }
    if (*nom == u"typeof")
        return ValeurScript::texte(valeur(0).nomType());
    if (*nom == u"delay") {
        const std::optional<qint64> secondes = valeur(0).versDuree();
        if (!secondes || *secondes < 0)
            echouer(QStringLiteral("invalid time value"), noeud.position);
        // Le script attend : l'heure du routeur avance, et tout ce qui devait arriver arrive.
        m_routeros.avancer(*secondes);
        return {};
    }
    if (*nom == u"return")
        throw RetourScript{valeur(0)};
    if (*nom == u"log") {
        const QString sujet = libres.isEmpty() ? QString() : texteArgument(*libres[0]);
        if (!QStringList({"info", "warning", "error", "debug"}).contains(sujet))
            echouer(QStringLiteral("bad command name %1").arg(sujet), noeud.position);
        m_routeros.journaliser(QStringLiteral("script,") + sujet, valeur(1).versTexte());
        return {};
    }
    echouer(QStringLiteral(":%1 : commande que le simulateur n'exécute pas").arg(*nom),
            noeud.position);
}

ValeurScript ExecutionScript::definir(const QString& commande, const NoeudScript& noeud)
{
    const QList<const NoeudScript*> libres = argumentsLibres(noeud);
    if (libres.isEmpty() || libres[0]->genre != NoeudScript::Genre::Mot)
        echouer(QStringLiteral("syntax error"), noeud.position);
    const QString& nom = libres[0]->texte;
    const NoeudScript* corps = argumentNomme(noeud, u"do");
    const bool avecValeur = corps || libres.size() > 1;
    const ValeurScript valeur = corps ? ValeurScript::code(corps->shared_from_this())
                                      : (libres.size() > 1 ? evaluer(*libres[1]) : ValeurScript());
    if (commande == u"local") {
        m_portees.last().locales.insert(nom, valeur);
    } else if (commande == u"global") {
        m_portees.last().globales.insert(nom);
        if (avecValeur)
            m_routeros.globales().insert(nom, valeur);
    } else {
        ValeurScript* variable = variableModifiable(nom);
        if (!variable)
            echouer(QStringLiteral("no such variable %1").arg(nom), noeud.position);
        *variable = valeur;
    }
    return {};
}

ValeurScript ExecutionScript::si(const NoeudScript& noeud)
{
    const QList<const NoeudScript*> libres = argumentsLibres(noeud);
    if (libres.isEmpty())
        echouer(QStringLiteral("syntax error"), noeud.position);
    const ValeurScript condition = evaluer(*libres[0]);
    if (condition.type() != ValeurScript::Type::Booleen)
        echouer(QStringLiteral("conditional not boolean"), libres[0]->position);
    const NoeudScript* branche = argumentNomme(noeud, condition.booleenVrai() ? u"do" : u"else");
    if (branche && branche->genre == NoeudScript::Genre::Bloc)
        executerBloc(branche->enfants);
    return {};
}

ValeurScript ExecutionScript::pourChaque(const NoeudScript& noeud)
{
    const QList<const NoeudScript*> libres = argumentsLibres(noeud);
    const NoeudScript* dans = argumentNomme(noeud, u"in");
    // « :foreach i in $liste do={…} » : « in » s'écrit aussi en mot, la liste à sa suite.
    if (!dans && libres.size() == 3 && libres[1]->genre == NoeudScript::Genre::Mot &&
        libres[1]->texte == u"in")
        dans = libres[2];
    const NoeudScript* corps = argumentNomme(noeud, u"do");
    if (libres.isEmpty() || libres[0]->genre != NoeudScript::Genre::Mot || !dans || !corps ||
        corps->genre != NoeudScript::Genre::Bloc)
        echouer(QStringLiteral("syntax error"), noeud.position);
    const ValeurScript parcouru = evaluer(*dans);
    std::vector<ValeurScript> elements;
    if (parcouru.type() == ValeurScript::Type::Tableau)
        elements = parcouru.elements();
    else if (!parcouru.estRien())
        elements = {parcouru};
    for (const ValeurScript& e : elements) {
        Portee tour;
        tour.locales.insert(libres[0]->texte, e);
        m_portees.append(tour);
        const auto sortie = qScopeGuard([this] { m_portees.removeLast(); });
        executerBloc(corps->enfants);
    }
    return {};
}
