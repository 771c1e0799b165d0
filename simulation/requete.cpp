#include "requete.h"

namespace {

// Des nombres se comparent comme des nombres (« ?>distance=1 »), le reste comme du texte.
int comparer(const QString& a, const QString& b)
{
    bool aNombre = false;
    bool bNombre = false;
    const qlonglong x = a.toLongLong(&aNombre);
    const qlonglong y = b.toLongLong(&bNombre);
    if (aNombre && bNombre)
        return x < y ? -1 : (x > y ? 1 : 0);
    return QString::compare(a, b);
}

// La pile : des valeurs posées sur un fond infini d'une même valeur, vrai au départ.
class Pile {
public:
    void empiler(bool v) { m_valeurs.append(v); }
    bool depiler() { return m_valeurs.isEmpty() ? m_fond : m_valeurs.takeLast(); }
    bool a(qsizetype indice) const
    {
        return indice < m_valeurs.size() ? m_valeurs[m_valeurs.size() - 1 - indice] : m_fond;
    }
    void remplacerTout(bool v)
    {
        m_valeurs.clear();
        m_fond = v;
    }
    bool sansFaux() const { return m_fond && !m_valeurs.contains(false); }

private:
    QList<bool> m_valeurs;
    bool m_fond = true;
};

bool operationsValides(const QString& ops)
{
    for (const QChar c : ops) {
        if (!c.isDigit() && c != u'!' && c != u'&' && c != u'|' && c != u'.')
            return false;
    }
    return true;
}

void appliquer(Pile& pile, const QString& ops)
{
    qsizetype i = 0;
    bool apresIndice = false;
    while (i < ops.size()) {
        if (ops[i].isDigit()) {
            qsizetype fin = i;
            while (fin < ops.size() && ops[fin].isDigit())
                ++fin;
            const qsizetype indice = ops.mid(i, fin - i).toLongLong();
            const bool valeur = pile.a(indice);
            if (fin == ops.size())
                pile.remplacerTout(valeur);
            else
                pile.empiler(valeur);
            i = fin;
            apresIndice = true;
            continue;
        }
        switch (ops[i].unicode()) {
        case '!':
            pile.empiler(!pile.depiler());
            break;
        case '&': {
            const bool a = pile.depiler();
            const bool b = pile.depiler();
            pile.empiler(a && b);
            break;
        }
        case '|': {
            const bool a = pile.depiler();
            const bool b = pile.depiler();
            pile.empiler(a || b);
            break;
        }
        case '.':
            if (!apresIndice)
                pile.empiler(pile.a(0));
            break;
        }
        apresIndice = false;
        ++i;
    }
}

} // namespace

std::optional<Requete> Requete::compiler(const QStringList& mots)
{
    Requete requete;
    for (const QString& mot : mots) {
        if (!mot.startsWith(u'?') || mot.size() < 2)
            return std::nullopt;
        QString corps = mot.mid(1);
        Genre genre = Genre::Egal;
        switch (corps[0].unicode()) {
        case '#':
            if (!operationsValides(corps.mid(1)))
                return std::nullopt;
            requete.m_mots.append({Genre::Operations, {}, corps.mid(1)});
            continue;
        case '-':
            requete.m_mots.append({Genre::Absent, corps.mid(1), {}});
            continue;
        case '<':
            genre = Genre::Inferieur;
            corps.remove(0, 1);
            break;
        case '>':
            genre = Genre::Superieur;
            corps.remove(0, 1);
            break;
        case '=':
            corps.remove(0, 1);
            break;
        }
        const qsizetype egal = corps.indexOf(u'=');
        if (egal < 0) {
            if (genre != Genre::Egal || corps.isEmpty())
                return std::nullopt;
            requete.m_mots.append({Genre::Present, corps, {}});
            continue;
        }
        requete.m_mots.append({genre, corps.left(egal), corps.mid(egal + 1)});
    }
    return requete;
}

bool Requete::retient(const Valeur& valeur) const
{
    Pile pile;
    for (const Mot& mot : m_mots) {
        switch (mot.genre) {
        case Genre::Present:
            pile.empiler(!valeur(mot.nom).isEmpty());
            break;
        case Genre::Absent:
            pile.empiler(valeur(mot.nom).isEmpty());
            break;
        case Genre::Egal:
            pile.empiler(valeur(mot.nom) == mot.valeur);
            break;
        case Genre::Inferieur:
            pile.empiler(comparer(valeur(mot.nom), mot.valeur) < 0);
            break;
        case Genre::Superieur:
            pile.empiler(comparer(valeur(mot.nom), mot.valeur) > 0);
            break;
        case Genre::Operations:
            appliquer(pile, mot.valeur);
            break;
        }
    }
    return pile.sansFaux();
}
