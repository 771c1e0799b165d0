#include "analyse_script.h"

#include <QHash>

namespace {

using Genre = NoeudScript::Genre;

// Les opérateurs d'une expression, du plus lâche au plus serré ; à niveau égal, de gauche à
// droite. La virgule assemble des tableaux.
const QList<QStringList> niveaux = {
    {QStringLiteral(",")},
    {QStringLiteral("||"), QStringLiteral("or")},
    {QStringLiteral("&&"), QStringLiteral("and")},
    {QStringLiteral("!="), QStringLiteral("="), QStringLiteral("~")},
    {QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("<"), QStringLiteral(">")},
    {QStringLiteral("+"), QStringLiteral("-"), QStringLiteral(".")},
    {QStringLiteral("*"), QStringLiteral("/"), QStringLiteral("%")},
};

const QHash<QChar, QChar> echappements = {
    {u'"', u'"'},     {u'\\', u'\\'},   {u'$', u'$'},      {u'?', u'?'},
    {u'_', u' '},     {u'n', u'\n'},    {u'r', u'\r'},     {u't', u'\t'},
    {u'a', QChar(7)}, {u'b', QChar(8)}, {u'f', QChar(12)}, {u'v', QChar(11)},
};

bool estLettre(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool estChiffre(QChar c) { return c >= u'0' && c <= u'9'; }
bool estNomVariable(QChar c) { return estLettre(c) || estChiffre(c); }
// RouterOS n'écrit ses échappements hexadécimaux qu'en majuscules : « \a » reste la cloche.
bool estHexa(QChar c) { return estChiffre(c) || (c >= u'A' && c <= u'F'); }

class Analyseur {
public:
    explicit Analyseur(const QString& source)
        : m_s(source)
    {
    }

    PtrNoeud script()
    {
        auto racine = nouveau(Genre::Bloc);
        racine->enfants = commandes(QChar());
        return racine;
    }

private:
    bool fini() const { return m_i >= m_s.size(); }
    QChar courant() const { return fini() ? QChar() : m_s[m_i]; }
    QChar apres(qsizetype k = 1) const { return m_i + k < m_s.size() ? m_s[m_i + k] : QChar(); }
    bool finDeLigne() const { return courant() == u'\n'; }

    [[noreturn]] void erreur(const QString& message = QStringLiteral("syntax error")) const
    {
        throw ErreurScript{message, m_i};
    }

    std::shared_ptr<NoeudScript> nouveau(Genre genre) const
    {
        auto n = std::make_shared<NoeudScript>();
        n->genre = genre;
        n->position = m_i;
        return n;
    }

    // Les blancs d'une ligne, et la barre oblique inverse qui la prolonge sur la suivante.
    void blancs()
    {
        while (!fini()) {
            const QChar c = courant();
            if (c == u' ' || c == u'\t' || c == u'\r') {
                ++m_i;
            } else if (c == u'\\' &&
                       (apres() == u'\n' || (apres() == u'\r' && apres(2) == u'\n'))) {
                m_i += apres() == u'\n' ? 2 : 3;
            } else {
                return;
            }
        }
    }

    // Entre parenthèses, une expression peut courir sur plusieurs lignes.
    void blancsExpression(bool where)
    {
        blancs();
        while (!where && finDeLigne()) {
            ++m_i;
            blancs();
        }
    }

    void attendre(QChar c)
    {
        if (courant() != c)
            erreur();
        ++m_i;
    }

    QList<PtrNoeud> commandes(QChar fermant)
    {
        QList<PtrNoeud> liste;
        for (;;) {
            blancs();
            if (courant() == u';' || finDeLigne()) {
                ++m_i;
                continue;
            }
            if (courant() == u'#') {
                while (!fini() && !finDeLigne())
                    ++m_i;
                continue;
            }
            if (fini()) {
                if (!fermant.isNull())
                    erreur();
                return liste;
            }
            if (courant() == fermant)
                return liste;
            if (courant() == u')' || courant() == u']' || courant() == u'}')
                erreur();
            liste.append(commande());
            blancs();
            const QChar c = courant();
            if (!fini() && c != u';' && c != u'\n' && c != fermant)
                erreur(QStringLiteral("expected end of command"));
        }
    }

    bool finDeCommande() const
    {
        const QChar c = courant();
        return fini() || c == u';' || c == u'\n' || c == u']' || c == u'}' || c == u')';
    }

    PtrNoeud commande()
    {
        if (courant() == u'{')
            return bloc();
        auto cmd = nouveau(Genre::Commande);
        if (courant() == u':') {
            cmd->texte = QStringLiteral(":");
            ++m_i;
        } else if (courant() == u'/') {
            cmd->texte = QStringLiteral("/");
        }
        for (;;) {
            blancs();
            if (finDeCommande())
                break;
            const QChar c = courant();
            const qsizetype debut = m_i;
            if (c == u'$' || c == u'"' || c == u'[' || c == u'(' || c == u'{') {
                cmd->arguments.append({QString(), valeurEcrite(), debut});
                continue;
            }
            const QString mot = motNu(u"$=");
            if (mot.isEmpty())
                erreur();
            if (courant() == u'=') {
                ++m_i;
                const bool corps = mot == u"do" || mot == u"else" || mot == u"on-error";
                cmd->arguments.append({mot, corps ? valeur() : valeurEcrite(), debut});
            } else if (mot == u"where" && cmd->texte != u":") {
                // Un « where » n'assemble pas de tableaux : il part après la virgule.
                cmd->condition = expression(true, 1);
                break;
            } else {
                cmd->arguments.append({QString(), motLu(mot, debut), debut});
            }
        }
        return cmd;
    }

    std::shared_ptr<NoeudScript> motLu(const QString& texte, qsizetype debut) const
    {
        auto n = std::make_shared<NoeudScript>();
        n->genre = Genre::Mot;
        n->position = debut;
        n->texte = texte;
        n->valeur = ValeurScript::depuisMot(texte);
        return n;
    }

    // Un mot nu : jusqu'au premier blanc ou délimiteur (et à ceux d'`arrets` en plus).
    QString motNu(QStringView arrets)
    {
        const qsizetype debut = m_i;
        while (!fini()) {
            const QChar c = courant();
            if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u';' || c == u'[' ||
                c == u']' || c == u'(' || c == u')' || c == u'{' || c == u'}' || c == u'"' ||
                arrets.contains(c))
                break;
            ++m_i;
        }
        return m_s.mid(debut, m_i - debut);
    }

    // Une valeur d'argument : après « nom= », ou seule.
    PtrNoeud valeur()
    {
        switch (courant().unicode()) {
        case '$':
            return variable();
        case '"':
            return chaine();
        case '[':
            return substitution();
        case '(':
            return parentheses();
        case '{':
            return bloc();
        default: {
            const qsizetype debut = m_i;
            return motLu(motNu(u""), debut);
        }
        }
    }

    // Une valeur où des accolades sont un tableau quand elles ne tiennent que des valeurs.
    PtrNoeud valeurEcrite() { return courant() == u'{' ? tableauOuBloc() : valeur(); }

    // « {"jan";"feb"} » est un tableau, « {:put 1} » du code : RouterOS en décide par ce que les
    // accolades contiennent. Un mot nu qui n'est pas un nombre, une durée ou un booléen nomme une
    // commande, ce qui en fait du code.
    PtrNoeud tableauOuBloc()
    {
        PtrNoeud b = bloc();
        auto tableau = std::make_shared<NoeudScript>();
        tableau->genre = Genre::Tableau;
        tableau->position = b->position;
        for (const PtrNoeud& c : b->enfants) {
            if (c->genre != Genre::Commande || !c->texte.isEmpty() || c->condition ||
                c->arguments.size() != 1 || !c->arguments[0].nom.isEmpty())
                return b;
            const PtrNoeud& v = c->arguments[0].valeur;
            if (v->genre == Genre::Mot && v->valeur.type() == ValeurScript::Type::Texte)
                return b;
            tableau->enfants.append(v);
        }
        return tableau;
    }

    PtrNoeud bloc() { return groupe(Genre::Bloc, u'{', u'}'); }
    PtrNoeud substitution() { return groupe(Genre::Substitution, u'[', u']'); }

    // Des commandes entre deux délimiteurs.
    PtrNoeud groupe(Genre genre, QChar ouvrant, QChar fermant)
    {
        auto n = nouveau(genre);
        attendre(ouvrant);
        n->enfants = commandes(fermant);
        attendre(fermant);
        return n;
    }

    PtrNoeud parentheses()
    {
        attendre(u'(');
        blancsExpression(false);
        PtrNoeud e = expression(false);
        blancsExpression(false);
        attendre(u')');
        return e;
    }

    PtrNoeud variable()
    {
        auto n = nouveau(Genre::Variable);
        attendre(u'$');
        if (courant() == u'(')
            return parentheses();
        if (courant() == u'"') {
            ++m_i;
            const qsizetype debut = m_i;
            while (!fini() && courant() != u'"')
                ++m_i;
            n->texte = m_s.mid(debut, m_i - debut);
            attendre(u'"');
        } else {
            const qsizetype debut = m_i;
            while (!fini() && estNomVariable(courant()))
                ++m_i;
            n->texte = m_s.mid(debut, m_i - debut);
        }
        if (n->texte.isEmpty())
            erreur();
        return n;
    }

    PtrNoeud chaine()
    {
        auto n = nouveau(Genre::Chaine);
        attendre(u'"');
        QString texte;
        qsizetype debutTexte = m_i;
        const auto ranger = [&] {
            if (!texte.isEmpty()) {
                auto morceau = std::make_shared<NoeudScript>();
                morceau->position = debutTexte;
                morceau->texte = texte;
                morceau->valeur = ValeurScript::texte(texte);
                n->enfants.append(morceau);
            }
            texte.clear();
        };
        for (;;) {
            if (fini())
                erreur();
            const QChar c = courant();
            if (c == u'"') {
                ++m_i;
                break;
            }
            if (c == u'\\') {
                ++m_i;
                const QChar e = courant();
                if (echappements.contains(e)) {
                    texte += echappements.value(e);
                    ++m_i;
                } else if (estHexa(e) && estHexa(apres())) {
                    texte += QChar(m_s.mid(m_i, 2).toUShort(nullptr, 16));
                    m_i += 2;
                } else if (e == u'\n' || e == u'\r') {
                    // Une ligne coupée dans un littéral : la suite reprend après les blancs.
                    while (!fini() && (courant().isSpace()))
                        ++m_i;
                } else {
                    erreur();
                }
            } else if (c == u'$') {
                ranger();
                n->enfants.append(variable());
                debutTexte = m_i;
            } else {
                texte += c;
                ++m_i;
            }
        }
        ranger();
        return n;
    }

    // Les opérateurs, par niveau de priorité (0 : le plus lâche).
    PtrNoeud expression(bool where, int niveau = 0)
    {
        if (niveau == niveaux.size())
            return unaire(where);
        PtrNoeud gauche = expression(where, niveau + 1);
        for (;;) {
            blancsExpression(where);
            const qsizetype position = m_i;
            const QString op = operateur(niveaux[niveau]);
            if (op.isEmpty())
                return gauche;
            blancsExpression(where);
            auto n = std::make_shared<NoeudScript>();
            n->genre = Genre::Operation;
            n->position = position;
            n->texte = op;
            n->enfants = {gauche, expression(where, niveau + 1)};
            gauche = n;
        }
    }

    // L'opérateur de cette liste qui commence ici (consommé), ou rien.
    QString operateur(const QStringList& candidats)
    {
        for (const QString& op : candidats) {
            if (!QStringView(m_s).mid(m_i).startsWith(op))
                continue;
            const QChar suite = m_i + op.size() < m_s.size() ? m_s[m_i + op.size()] : QChar();
            // « and » et « or » sont des mots entiers ; « = » n'est pas le début de « != ».
            if (estLettre(op[0]) && (estNomVariable(suite) || suite == u'-'))
                continue;
            if (op == u"<" || op == u">") {
                if (suite == u'=')
                    continue;
            }
            m_i += op.size();
            return op;
        }
        return {};
    }

    PtrNoeud unaire(bool where)
    {
        blancsExpression(where);
        const QChar c = courant();
        if ((c == u'!' && apres() != u'=') || (c == u'-' && !estChiffre(apres()))) {
            auto n = nouveau(Genre::Operation);
            n->texte = c;
            ++m_i;
            n->enfants = {unaire(where)};
            return n;
        }
        return primaire(where);
    }

    PtrNoeud primaire(bool where)
    {
        const QChar c = courant();
        if (c == u'$')
            return variable();
        if (c == u'"')
            return chaine();
        if (c == u'[')
            return substitution();
        if (c == u'(')
            return parentheses();
        if (c == u'{')
            return tableauOuBloc();
        const qsizetype debut = m_i;
        if (estChiffre(c) || c == u'-' || c == u'*') {
            ++m_i;
            while (!fini() && (estNomVariable(courant()) || courant() == u':' ||
                               (courant() == u'.' && estChiffre(apres()))))
                ++m_i;
            return motLu(m_s.mid(debut, m_i - debut), debut);
        }
        if (!estLettre(c) && c != u'_')
            erreur();
        while (!fini() && (estNomVariable(courant()) || courant() == u'-' || courant() == u'_'))
            ++m_i;
        const QString mot = m_s.mid(debut, m_i - debut);
        if (mot == u"and" || mot == u"or" || mot == u"in") {
            m_i = debut;
            erreur();
        }
        auto n = motLu(mot, debut);
        if (where)
            n->genre = Genre::Propriete;
        return n;
    }

    const QString& m_s;
    qsizetype m_i = 0;
};

} // namespace

PtrNoeud analyserScript(const QString& source) { return Analyseur(source).script(); }
