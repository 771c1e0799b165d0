#include "requete_http.h"

#include <QUrlQuery>

namespace {

constexpr qsizetype entetesMax = 64 * 1024;
constexpr qsizetype corpsMax = 16 * 1024 * 1024;

QByteArray raison(int statut)
{
    switch (statut) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

QByteArray RequeteHttp::chemin() const
{
    const qsizetype question = cible.indexOf('?');
    return question < 0 ? cible : cible.left(question);
}

QByteArray RequeteHttp::parametre(const QByteArray& nom) const
{
    const qsizetype question = cible.indexOf('?');
    if (question < 0)
        return {};
    const QUrlQuery requete(QString::fromUtf8(cible.mid(question + 1)));
    return requete.queryItemValue(QString::fromUtf8(nom), QUrl::FullyDecoded).toUtf8();
}

QByteArray RequeteHttp::entete(const QByteArray& nom) const
{
    for (const auto& [cle, valeur] : entetes) {
        if (cle.compare(nom, Qt::CaseInsensitive) == 0)
            return valeur;
    }
    return {};
}

LecteurHttp::Etat LecteurHttp::ajouter(const QByteArray& octets)
{
    m_tampon.append(octets);
    if (!m_entetesLus) {
        const qsizetype fin = m_tampon.indexOf("\r\n\r\n");
        if (fin < 0)
            return m_tampon.size() > entetesMax ? Etat::Invalide : Etat::Incomplete;
        if (const Etat etat = lireEntetes(fin); etat != Etat::Incomplete)
            return etat;
    }
    if (m_tampon.size() < m_longueur)
        return Etat::Incomplete;
    m_requete.corps = m_tampon.left(m_longueur);
    return Etat::Complete;
}

LecteurHttp::Etat LecteurHttp::lireEntetes(qsizetype fin)
{
    const QList<QByteArray> lignes = m_tampon.left(fin).split('\n');
    const QList<QByteArray> debut = lignes.first().trimmed().split(' ');
    if (debut.size() != 3 || !debut[2].startsWith("HTTP/1."))
        return Etat::Invalide;
    m_requete.methode = debut[0];
    m_requete.cible = debut[1];
    for (qsizetype i = 1; i < lignes.size(); ++i) {
        const qsizetype deuxPoints = lignes[i].indexOf(':');
        if (deuxPoints <= 0)
            return Etat::Invalide;
        m_requete.entetes.append(
            {lignes[i].left(deuxPoints).trimmed(), lignes[i].mid(deuxPoints + 1).trimmed()});
    }
    if (!m_requete.entete("Transfer-Encoding").isEmpty())
        return Etat::Invalide;
    const QByteArray longueur = m_requete.entete("Content-Length");
    bool lisible = true;
    m_longueur = longueur.isEmpty() ? 0 : longueur.toLongLong(&lisible);
    if (!lisible || m_longueur < 0 || m_longueur > corpsMax)
        return Etat::Invalide;
    m_tampon.remove(0, fin + 4);
    m_entetesLus = true;
    return Etat::Incomplete;
}

QByteArray texteReponseHttp(int statut, const QByteArray& type, const QByteArray& corps)
{
    QByteArray texte = "HTTP/1.1 " + QByteArray::number(statut) + ' ' + raison(statut) + "\r\n";
    if (!type.isEmpty())
        texte += "Content-Type: " + type + "\r\n";
    texte += "Content-Length: " + QByteArray::number(corps.size()) + "\r\n";
    texte += "Connection: close\r\n\r\n";
    return texte + corps;
}
