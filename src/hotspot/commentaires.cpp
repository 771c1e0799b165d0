#include "commentaires.h"

#include "formats.h"

namespace {

bool gardeDansLeLot(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u' ' || c == u'_';
}

} // namespace

bool ticketNeuf(const QString& commentaire)
{
    const QString t = commentaire.trimmed();
    if (t.isEmpty())
        return true;
    const QStringView debut = t.size() >= 2 ? QStringView(t).first(2) : QStringView();
    return debut == u"vc" || debut == u"up";
}

QString commentaireNeuf(const QString& lot, QRandomGenerator& aleas, QDate aujourdhui)
{
    QString nom;
    for (const QChar c : lot) {
        if (gardeDansLeLot(c))
            nom += c;
    }
    return QStringLiteral("vc-") + QString::number(aleas.bounded(100, 1000)) + u'-' +
           deuxChiffres(aujourdhui.month()) + u'.' + deuxChiffres(aujourdhui.day()) + u'.' +
           deuxChiffres(aujourdhui.year() % 100) + u'-' + nom.trimmed();
}
