#include "distant.h"

#include <cstdint>

namespace {

uint32_t fnv1a(const QByteArray& octets)
{
    uint32_t valeur = 0x811C9DC5u;
    for (const char octet : octets) {
        valeur ^= static_cast<uint8_t>(octet);
        valeur *= 16777619u;
    }
    return valeur;
}

// Le hachage « un à la fois » sur les unités UTF-16, borné à 30 bits et jamais nul.
uint32_t hachage30(const QString& texte)
{
    uint32_t valeur = 0;
    for (const QChar unite : texte) {
        valeur += unite.unicode();
        valeur += valeur << 10;
        valeur ^= valeur >> 6;
    }
    valeur += valeur << 3;
    valeur ^= valeur >> 11;
    valeur += valeur << 15;
    valeur &= 0x3FFFFFFFu;
    return valeur == 0 ? 1 : valeur;
}

} // namespace

QString Distant::referencePour(const QString& numeroSerie, const QString& idZone)
{
    const QString serie = numeroSerie.trimmed();
    const QString source = serie.isEmpty() ? idZone : serie;
    const uint32_t a = fnv1a(QByteArrayLiteral("vantrel:") + source.toUtf8());
    const uint32_t b = hachage30(source);
    QString reference = QStringLiteral("r") + QString::number(a, 16).rightJustified(8, u'0') +
                        QString::number(b, 16) + QString::number(source.size(), 16);
    // Complétée à douze caractères, jamais coupée.
    return reference.leftJustified(12, u'0');
}
