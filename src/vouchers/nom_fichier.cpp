#include "nom_fichier.h"

namespace {

bool gardee(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Un nom de fichier tient en 255 octets sur la plupart des systèmes ; un nom de lot collé par
// erreur (un paragraphe entier) ne doit pas rendre l'enregistrement impossible.
constexpr qsizetype longueurMax = 120;

} // namespace

QString nomFichierPropre(const QString& texte)
{
    const QString epure = texte.trimmed();
    if (epure.isEmpty())
        return QStringLiteral("tickets");
    QString nom;
    nom.reserve(epure.size());
    for (const QChar c : epure) {
        if (gardee(c))
            nom.append(c.toLower());
        else if (!nom.endsWith(u'-'))
            nom.append(u'-');
    }
    return nom.left(longueurMax);
}

QString nomFichierLot(const QString& nomLot)
{
    return QStringLiteral("tickets-") + nomFichierPropre(nomLot) + QStringLiteral(".pdf");
}

QString nomFichierApercu() { return QStringLiteral("apercu-tickets.pdf"); }
