#include "protocole.h"

#include <QCryptographicHash>

namespace protocole {

QByteArray encoderLongueur(quint32 longueur)
{
    QByteArray octets;
    const auto octet = [](quint32 v) { return static_cast<char>(v & 0xFF); };
    if (longueur < 0x80) {
        octets.append(octet(longueur));
    } else if (longueur < 0x4000) {
        octets.append(octet((longueur >> 8) | 0x80));
        octets.append(octet(longueur));
    } else if (longueur < 0x200000) {
        octets.append(octet((longueur >> 16) | 0xC0));
        octets.append(octet(longueur >> 8));
        octets.append(octet(longueur));
    } else if (longueur < 0x10000000) {
        octets.append(octet((longueur >> 24) | 0xE0));
        octets.append(octet(longueur >> 16));
        octets.append(octet(longueur >> 8));
        octets.append(octet(longueur));
    } else {
        octets.append(octet(0xF0));
        octets.append(octet(longueur >> 24));
        octets.append(octet(longueur >> 16));
        octets.append(octet(longueur >> 8));
        octets.append(octet(longueur));
    }
    return octets;
}

QByteArray encoderPhrase(const QStringList& mots)
{
    QByteArray phrase;
    for (const QString& mot : mots) {
        const QByteArray utf8 = mot.toUtf8();
        phrase.append(encoderLongueur(static_cast<quint32>(utf8.size())));
        phrase.append(utf8);
    }
    phrase.append('\0');
    return phrase;
}

std::optional<int> octetsSuivants(quint8 premier)
{
    if ((premier & 0x80) == 0)
        return 0;
    if ((premier & 0xC0) == 0x80)
        return 1;
    if ((premier & 0xE0) == 0xC0)
        return 2;
    if ((premier & 0xF0) == 0xE0)
        return 3;
    if (premier < 0xF8)
        return 4;
    return std::nullopt;
}

quint32 longueurDepuis(quint8 premier, QByteArrayView suivants)
{
    const auto o = [&](qsizetype i) {
        return static_cast<quint32>(static_cast<quint8>(suivants[i]));
    };
    switch (suivants.size()) {
    case 0:
        return premier;
    case 1:
        return ((premier & 0x3Fu) << 8) | o(0);
    case 2:
        return ((premier & 0x1Fu) << 16) | (o(0) << 8) | o(1);
    case 3:
        return ((premier & 0x0Fu) << 24) | (o(0) << 16) | (o(1) << 8) | o(2);
    default:
        return (o(0) << 24) | (o(1) << 16) | (o(2) << 8) | o(3);
    }
}

QString motDepuisOctets(QByteArrayView octets) { return QString::fromUtf8(octets); }

std::optional<std::pair<QString, QString>> attribut(const QString& mot)
{
    if (!mot.startsWith(u'='))
        return std::nullopt;
    const qsizetype second = mot.indexOf(u'=', 1);
    if (second < 0)
        return std::pair{mot.mid(1), QString()};
    return std::pair{mot.mid(1, second - 1), mot.mid(second + 1)};
}

QString reponseDefi(const QString& ret, const QString& motDePasse)
{
    const QByteArray chiffres = ret.toLatin1();
    const QByteArray defi =
        QByteArray::fromHex(chiffres.left(chiffres.size() - chiffres.size() % 2));
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(QByteArrayView("\0", 1));
    md5.addData(motDePasse.toUtf8());
    md5.addData(defi);
    return QStringLiteral("00") + QString::fromLatin1(md5.result().toHex());
}

void DecodeurPhrases::ajouter(QByteArrayView octets)
{
    // Les octets déjà lus sont jetés avant d'en ajouter, pour que le tampon ne grossisse pas.
    if (m_position > 0) {
        m_tampon.remove(0, m_position);
        m_position = 0;
    }
    m_tampon.append(octets);
}

std::optional<QStringList> DecodeurPhrases::suivante()
{
    if (m_erreur)
        return std::nullopt;
    QStringList mots;
    qsizetype position = m_position;
    while (true) {
        if (position >= m_tampon.size())
            return std::nullopt;
        const auto premier = static_cast<quint8>(m_tampon[position]);
        const std::optional<int> suivants = octetsSuivants(premier);
        if (!suivants) {
            m_erreur = true;
            return std::nullopt;
        }
        if (position + 1 + *suivants > m_tampon.size())
            return std::nullopt;
        const quint32 longueur =
            longueurDepuis(premier, QByteArrayView(m_tampon).sliced(position + 1, *suivants));
        if (longueur > tailleMotMax) {
            m_erreur = true;
            return std::nullopt;
        }
        position += 1 + *suivants;
        if (longueur == 0) {
            m_position = position;
            return mots;
        }
        if (position + static_cast<qsizetype>(longueur) > m_tampon.size())
            return std::nullopt;
        mots.append(motDepuisOctets(QByteArrayView(m_tampon).sliced(position, longueur)));
        position += longueur;
    }
}

} // namespace protocole
