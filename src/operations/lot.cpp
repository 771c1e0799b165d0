#include "lot.h"

#include <QStringList>

QString lotDe(const QString& commentaire)
{
    const QString texte = commentaire.trimmed();
    if (texte.isEmpty())
        return {};
    QString candidat;
    const qsizetype barre = texte.indexOf(u'|');
    if (barre >= 0) {
        candidat = texte.sliced(barre + 1);
    } else {
        // Une date seule (« 2024-05-24 10:20:30 ») n'a que trois morceaux : pas de lot.
        const QStringList morceaux = texte.split(u'-');
        if (morceaux.size() < 4)
            return {};
        candidat = morceaux.sliced(3).join(u'-');
    }
    candidat = candidat.trimmed();
    // Un préfixe resté seul n'est pas un lot : le générateur l'écrit quand le nom est vide.
    static const QStringList prefixesSeuls{QStringLiteral("vc-"), QStringLiteral("vc"),
                                           QStringLiteral("up-"), QStringLiteral("up")};
    return prefixesSeuls.contains(candidat) ? QString() : candidat;
}
