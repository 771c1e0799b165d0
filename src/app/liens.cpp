#include "liens.h"

#include <QDesktopServices>
#include <QStringList>
#include <QUrl>

namespace {

// Les liens viennent de contenus distants (annonces) : seuls les liens web, de courriel et de
// téléphone sont confiés au système, jamais un fichier local ni un schéma qui lance un programme.
bool schemaOuvrable(const QString& schema)
{
    static const QStringList ouvrables{QStringLiteral("http"), QStringLiteral("https"),
                                       QStringLiteral("mailto"), QStringLiteral("tel")};
    return ouvrables.contains(schema);
}

} // namespace

void ouvrirLien(const QString& texte)
{
    const QUrl url(texte.trimmed(), QUrl::StrictMode);
    // Un URI a toujours un schéma ; une référence relative n'en est pas un.
    if (!url.isValid() || !schemaOuvrable(url.scheme().toLower()))
        return;
    QDesktopServices::openUrl(url);
}
