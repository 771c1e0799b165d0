#include "erreur_script.h"

void echouer(const QString& message, qsizetype position) { throw ErreurScript{message, position}; }

QString messageErreur(const ErreurScript& erreur, const QString& source)
{
    if (erreur.position < 0 || erreur.position > source.size())
        return erreur.message;
    const QStringView avant = QStringView(source).first(erreur.position);
    const qsizetype debutLigne = avant.lastIndexOf(u'\n') + 1;
    return QStringLiteral("%1 (line %2 column %3)")
        .arg(erreur.message)
        .arg(avant.count(u'\n') + 1)
        .arg(erreur.position - debutLigne + 1);
}
