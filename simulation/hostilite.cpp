#include "hostilite.h"

#include "routeros/protocole.h"

#include <utility>

namespace {

// Les morceaux d'un mot énorme ou d'une suite sans fin : de quoi remplir le tampon d'envoi de
// la connexion sans le dépasser de beaucoup.
constexpr qsizetype tailleMorceau = 16 * 1024;

QByteArray encoder(const QList<QStringList>& phrases, qsizetype debut, qsizetype fin)
{
    QByteArray octets;
    for (qsizetype i = debut; i < fin; ++i)
        octets.append(protocole::encoderPhrase(phrases[i]));
    return octets;
}

QByteArray encoder(const QList<QStringList>& phrases)
{
    return encoder(phrases, 0, phrases.size());
}

// Les mots d'une phrase ajoutée par le routeur hostile, avec l'étiquette de l'ordre comme en
// porterait la vraie réponse.
QStringList etiquetee(QStringList mots, const QString& etiquette)
{
    if (!etiquette.isEmpty())
        mots.append(etiquette);
    return mots;
}

} // namespace

QString nomCasse(Casse casse)
{
    switch (casse) {
    case Casse::aucune:
        return QStringLiteral("aucune");
    case Casse::motCoupe:
        return QStringLiteral("mot coupé");
    case Casse::longueurTropLongue:
        return QStringLiteral("longueur trop longue");
    case Casse::longueurTropCourte:
        return QStringLiteral("longueur trop courte");
    case Casse::longueurIllisible:
        return QStringLiteral("longueur illisible");
    case Casse::trapSansDone:
        return QStringLiteral("!trap sans !done");
    case Casse::fatale:
        return QStringLiteral("!fatal");
    case Casse::motEnorme:
        return QStringLiteral("mot énorme");
    case Casse::reSansFin:
        return QStringLiteral("!re sans fin");
    case Casse::silence:
        return QStringLiteral("silence");
    case Casse::dechets:
        return QStringLiteral("déchets");
    case Casse::fermeture:
        return QStringLiteral("fermeture");
    }
    return {};
}

Sabotage::Sabotage(QByteArray octets, Fin fin)
    : m_avant(std::move(octets))
    , m_fin(fin)
{
}

Sabotage Sabotage::motEnorme(QByteArray avant, qsizetype taille, QByteArray apres)
{
    Sabotage s(std::move(avant), Fin::continuer);
    s.m_avant.append(protocole::encoderLongueur(quint32(taille)));
    s.m_remplissage = taille;
    s.m_apres = std::move(apres);
    return s;
}

Sabotage Sabotage::sansFin(QByteArray avant, QByteArray phrase)
{
    Sabotage s(std::move(avant), Fin::continuer);
    s.m_boucle = phrase.repeated(std::max<qsizetype>(1, tailleMorceau / phrase.size()));
    return s;
}

std::optional<QByteArray> Sabotage::suivant()
{
    if (!m_avant.isEmpty())
        return std::exchange(m_avant, {});
    if (m_remplissage > 0) {
        const qsizetype n = std::min(tailleMorceau, m_remplissage);
        m_remplissage -= n;
        return QByteArray(n, 'A');
    }
    if (!m_apres.isEmpty())
        return std::exchange(m_apres, {});
    if (!m_boucle.isEmpty())
        return m_boucle;
    return std::nullopt;
}

Hostilite::Hostilite(quint64 graine)
    : m_alea(graine)
{
}

// Le modulo plutôt qu'une distribution de la bibliothèque standard : le tirage ne dépend que du
// générateur, dont la suite est fixée par la norme.
quint64 Hostilite::entre(quint64 min, quint64 max) { return min + m_alea() % (max - min + 1); }

// Deux ordres sur trois reçoivent leur réponse saine : une séance va ainsi assez loin pour que
// les lots et les lectures groupées rencontrent eux aussi les casses.
Casse Hostilite::tirer()
{
    if (entre(0, 2) != 0)
        return Casse::aucune;
    return Casse(entre(1, nombreCasses - 1));
}

Sabotage Hostilite::saboter(const QStringList& ordre, const QList<QStringList>& reponse)
{
    const Casse casse = tirer();
    m_journal.append(casse);
    if (reponse.isEmpty())
        return Sabotage({}, Sabotage::Fin::continuer);
    QString etiquette;
    for (const QString& mot : ordre) {
        if (mot.startsWith(u".tag="))
            etiquette = mot;
    }
    const auto finAuHasard = [this] { return Sabotage::Fin(entre(0, 2)); };
    const QByteArray saine = encoder(reponse);
    // Les phrases saines envoyées avant la casse ; la dernière (« !done ») n'en est jamais.
    const qsizetype avant = qsizetype(entre(0, quint64(reponse.size()) - 1));
    const QByteArray debut = encoder(reponse, 0, avant);

    switch (casse) {
    case Casse::aucune:
        return Sabotage(saine, Sabotage::Fin::continuer);
    case Casse::motCoupe: {
        // Au milieu du contenu d'un mot de la phrase choisie, longueur déjà partie.
        const QStringList& phrase = reponse[avant];
        const qsizetype m = qsizetype(entre(0, quint64(phrase.size()) - 1));
        QByteArray octets = debut + protocole::encoderPhrase(phrase.mid(0, m));
        octets.chop(1);
        const QByteArray mot = phrase[m].toUtf8();
        octets.append(protocole::encoderLongueur(quint32(mot.size())));
        octets.append(
            mot.left(qsizetype(entre(0, quint64(std::max<qsizetype>(mot.size(), 1)) - 1))));
        return Sabotage(octets, Sabotage::Fin::fermer);
    }
    case Casse::longueurTropLongue:
    case Casse::longueurTropCourte: {
        const QStringList& phrase = reponse[avant];
        const qsizetype m = qsizetype(entre(0, quint64(phrase.size()) - 1));
        const QByteArray mot = phrase[m].toUtf8();
        const quint32 vraie = quint32(mot.size());
        // Trop longue : de quelques octets (la suite est avalée) à plusieurs Mio (attente).
        const quint32 annoncee = casse == Casse::longueurTropLongue
                                     ? vraie + quint32(entre(1, entre(0, 1) ? 16 : 8u << 20))
                                     : vraie - quint32(entre(1, std::max(vraie, 1u)));
        QByteArray octets = debut + protocole::encoderPhrase(phrase.mid(0, m));
        octets.chop(1);
        octets.append(protocole::encoderLongueur(annoncee));
        octets.append(mot);
        octets.append(protocole::encoderPhrase(phrase.mid(m + 1)));
        octets.append(encoder(reponse, avant + 1, reponse.size()));
        return Sabotage(octets, finAuHasard());
    }
    case Casse::longueurIllisible: {
        QByteArray octets = debut;
        if (entre(0, 1)) {
            // Un octet réservé (0xF8 à 0xFF), puis la suite saine.
            octets.append(char(0xF8 + entre(0, 7)));
            octets.append(encoder(reponse, avant, reponse.size()));
            return Sabotage(octets, finAuHasard());
        }
        // Le premier octet d'une longueur sur quatre, et pas les suivants.
        octets.append(char(0xE0 | entre(0, 0x0F)));
        return Sabotage(octets, entre(0, 1) ? Sabotage::Fin::fermer : Sabotage::Fin::taire);
    }
    case Casse::trapSansDone: {
        static const char* const messages[] = {"", "failure: already have such name",
                                               "\xC3\x28\xFF garbage"};
        const QString message = QString::fromUtf8(messages[entre(0, 2)]);
        return Sabotage(
            debut +
                protocole::encoderPhrase(etiquetee(
                    {QStringLiteral("!trap"), QStringLiteral("=message=") + message}, etiquette)),
            entre(0, 1) ? Sabotage::Fin::taire : Sabotage::Fin::fermer);
    }
    case Casse::fatale: {
        // Comme RouterOS : la raison en mot nu, sans étiquette.
        static const char* const raisons[] = {"session terminated on request", "not logged in", ""};
        QStringList fatal{QStringLiteral("!fatal")};
        const QString raison = QString::fromUtf8(raisons[entre(0, 2)]);
        if (!raison.isEmpty())
            fatal.append(raison);
        return Sabotage(debut + protocole::encoderPhrase(fatal), Sabotage::Fin::fermer);
    }
    case Casse::motEnorme: {
        QByteArray entete = debut + protocole::encoderLongueur(3) + QByteArrayLiteral("!re");
        QByteArray apres = protocole::encoderPhrase(etiquetee({}, etiquette));
        apres.append(encoder(reponse, avant, reponse.size()));
        return Sabotage::motEnorme(entete, qsizetype(entre(2, 16)) << 20, apres);
    }
    case Casse::reSansFin:
        return Sabotage::sansFin(
            debut, protocole::encoderPhrase(etiquetee(
                       {QStringLiteral("!re"), QStringLiteral("=name=sans-fin")}, etiquette)));
    case Casse::silence:
        return Sabotage(debut, Sabotage::Fin::taire);
    case Casse::dechets: {
        QByteArray octets = debut;
        const quint64 nombre = entre(1, 4096);
        for (quint64 i = 0; i < nombre; ++i)
            octets.append(char(m_alea() & 0xFF));
        return Sabotage(octets, finAuHasard());
    }
    case Casse::fermeture:
        return Sabotage(saine.left(qsizetype(entre(0, quint64(saine.size()) - 1))),
                        Sabotage::Fin::fermer);
    }
    return Sabotage(saine, Sabotage::Fin::continuer);
}
