#include "liens.h"

#include <QDesktopServices>
#include <QUrl>

void ouvrirLien(const QString& texte)
{
    const QUrl url(texte.trimmed(), QUrl::StrictMode);
    // Un URI a toujours un schéma ; une référence relative n'en est pas un.
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    QDesktopServices::openUrl(url);
}
