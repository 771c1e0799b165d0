#include "valeur_script.h"

#include "element.h"
#include "version_routeros.h"

#include <QRegularExpression>

namespace {

std::optional<qint64> lireEntier(const QString& texte)
{
    const QString t = texte.trimmed();
    bool lu = false;
    const qint64 n = t.startsWith(u"0x") ? t.mid(2).toLongLong(&lu, 16) : t.toLongLong(&lu, 10);
    return lu ? std::optional(n) : std::nullopt;
}

std::optional<bool> lireBooleen(const QString& texte)
{
    if (texte == u"true" || texte == u"yes")
        return true;
    if (texte == u"false" || texte == u"no")
        return false;
    return std::nullopt;
}

template <typename T>
int signe(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

ValeurScript ValeurScript::entiere(Type type, qint64 entier)
{
    ValeurScript v;
    v.m_type = type;
    v.m_entier = entier;
    return v;
}

ValeurScript ValeurScript::booleen(bool valeur) { return entiere(Type::Booleen, valeur ? 1 : 0); }

ValeurScript ValeurScript::nombre(qint64 valeur) { return entiere(Type::Nombre, valeur); }

ValeurScript ValeurScript::texte(QString valeur)
{
    ValeurScript v;
    v.m_type = Type::Texte;
    v.m_texte = std::move(valeur);
    return v;
}

ValeurScript ValeurScript::duree(qint64 secondes) { return entiere(Type::Duree, secondes); }

ValeurScript ValeurScript::identifiant(quint32 id) { return entiere(Type::Identifiant, id); }

ValeurScript ValeurScript::tableau(std::vector<ValeurScript> elements)
{
    ValeurScript v;
    v.m_type = Type::Tableau;
    v.m_elements = std::move(elements);
    return v;
}

ValeurScript ValeurScript::code(std::shared_ptr<const NoeudScript> corps)
{
    ValeurScript v;
    v.m_type = Type::Code;
    v.m_corps = std::move(corps);
    return v;
}

ValeurScript ValeurScript::depuisMot(const QString& mot)
{
    static const QRegularExpression entier(QStringLiteral("^-?[0-9]+$|^0x[0-9a-fA-F]+$"));
    static const QRegularExpression duree(QStringLiteral("^[0-9][0-9wdhms:]*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (entier.match(mot).hasMatch()) {
        // Un nombre trop grand pour 64 bits reste un texte.
        if (const auto n = lireEntier(mot))
            return nombre(*n);
        return texte(mot);
    }
    if (const auto b = lireBooleen(mot))
        return booleen(*b);
    if (const auto id = depuisIdentifiant(mot))
        return identifiant(*id);
    if (duree.match(mot).hasMatch()) {
        if (const auto secondes = lireDuree(mot))
            return ValeurScript::duree(*secondes);
    }
    return texte(mot);
}

QString ValeurScript::nomType() const
{
    switch (m_type) {
    case Type::Rien:
        return QStringLiteral("nil");
    case Type::Booleen:
        return QStringLiteral("bool");
    case Type::Nombre:
        return QStringLiteral("num");
    case Type::Texte:
        return QStringLiteral("str");
    case Type::Duree:
        return QStringLiteral("time");
    case Type::Identifiant:
        return QStringLiteral("id");
    case Type::Tableau:
        return QStringLiteral("array");
    case Type::Code:
        return QStringLiteral("code");
    }
    return {};
}

QString ValeurScript::versTexte() const
{
    switch (m_type) {
    case Type::Rien:
    case Type::Code:
        return {};
    case Type::Booleen:
        return m_entier ? QStringLiteral("true") : QStringLiteral("false");
    case Type::Nombre:
        return QString::number(m_entier);
    case Type::Texte:
        return m_texte;
    case Type::Duree:
        return texteDuree(m_entier);
    case Type::Identifiant:
        return ::identifiant(quint32(m_entier));
    case Type::Tableau: {
        QStringList morceaux;
        for (const ValeurScript& e : m_elements)
            morceaux.append(e.versTexte());
        return morceaux.join(u';');
    }
    }
    return {};
}

std::optional<qint64> ValeurScript::versNombre() const
{
    switch (m_type) {
    case Type::Nombre:
    case Type::Duree:
        return m_entier;
    case Type::Texte:
        return lireEntier(m_texte);
    default:
        return std::nullopt;
    }
}

std::optional<qint64> ValeurScript::versDuree() const
{
    switch (m_type) {
    case Type::Nombre:
    case Type::Duree:
        return m_entier;
    case Type::Texte:
        return lireDuree(m_texte);
    default:
        return std::nullopt;
    }
}

std::optional<ValeurScript> ValeurScript::dansLeTypeDe(const ValeurScript& autre) const
{
    if (autre.m_type != Type::Texte)
        return std::nullopt;
    switch (m_type) {
    case Type::Nombre:
        if (const auto n = autre.versNombre())
            return nombre(*n);
        break;
    case Type::Duree:
        if (const auto s = autre.versDuree())
            return duree(*s);
        break;
    case Type::Booleen:
        if (const auto b = lireBooleen(autre.m_texte))
            return booleen(*b);
        break;
    case Type::Identifiant:
        if (const auto id = depuisIdentifiant(autre.m_texte))
            return identifiant(*id);
        break;
    default:
        break;
    }
    return std::nullopt;
}

bool ValeurScript::egale(const ValeurScript& autre) const
{
    if (m_type != autre.m_type) {
        if (const auto lue = dansLeTypeDe(autre))
            return egale(*lue);
        if (const auto lue = autre.dansLeTypeDe(*this))
            return lue->egale(autre);
        return false;
    }
    switch (m_type) {
    case Type::Rien:
        return true;
    case Type::Texte:
        return m_texte == autre.m_texte;
    case Type::Tableau:
        return std::equal(m_elements.cbegin(), m_elements.cend(), autre.m_elements.cbegin(),
                          autre.m_elements.cend(),
                          [](const ValeurScript& a, const ValeurScript& b) { return a.egale(b); });
    case Type::Code:
        return m_corps == autre.m_corps;
    default:
        return m_entier == autre.m_entier;
    }
}

std::optional<int> ValeurScript::comparer(const ValeurScript& autre) const
{
    if (m_type != autre.m_type) {
        if (const auto lue = dansLeTypeDe(autre))
            return comparer(*lue);
        if (const auto lue = autre.dansLeTypeDe(*this))
            return lue->comparer(autre);
        return std::nullopt;
    }
    switch (m_type) {
    case Type::Nombre:
    case Type::Duree:
    case Type::Identifiant:
        return signe(m_entier, autre.m_entier);
    case Type::Texte:
        return signe(QString::compare(m_texte, autre.m_texte), 0);
    default:
        return std::nullopt;
    }
}

QString texteDuree(qint64 secondes)
{
    QString texte;
    if (secondes < 0) {
        texte += u'-';
        secondes = secondes == std::numeric_limits<qint64>::min()
                       ? std::numeric_limits<qint64>::max()
                       : -secondes;
    }
    if (const qint64 semaines = secondes / 604800)
        texte += QString::number(semaines) + u'w';
    if (const qint64 jours = secondes % 604800 / 86400)
        texte += QString::number(jours) + u'd';
    const qint64 reste = secondes % 86400;
    return texte + QStringLiteral("%1:%2:%3")
                       .arg(reste / 3600, 2, 10, QLatin1Char('0'))
                       .arg(reste % 3600 / 60, 2, 10, QLatin1Char('0'))
                       .arg(reste % 60, 2, 10, QLatin1Char('0'));
}
