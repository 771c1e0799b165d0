#include "winansi.h"

#include <QList>

#include <array>
#include <optional>
#include <utility>

namespace {

// Les caractères que WinAnsi range entre 0x80 et 0x9F, là où Latin-1 a des commandes.
constexpr std::array<std::pair<char16_t, char>, 27> plageWindows{{
    {u'€', '\x80'}, {u'‚', '\x82'}, {u'ƒ', '\x83'}, {u'„', '\x84'}, {u'…', '\x85'}, {u'†', '\x86'},
    {u'‡', '\x87'}, {u'ˆ', '\x88'}, {u'‰', '\x89'}, {u'Š', '\x8A'}, {u'‹', '\x8B'}, {u'Œ', '\x8C'},
    {u'Ž', '\x8E'}, {u'‘', '\x91'}, {u'’', '\x92'}, {u'“', '\x93'}, {u'”', '\x94'}, {u'•', '\x95'},
    {u'–', '\x96'}, {u'—', '\x97'}, {u'˜', '\x98'}, {u'™', '\x99'}, {u'š', '\x9A'}, {u'›', '\x9B'},
    {u'œ', '\x9C'}, {u'ž', '\x9E'}, {u'Ÿ', '\x9F'},
}};

std::optional<char> octet(char32_t c)
{
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (const auto& [caractere, code] : plageWindows) {
        if (caractere == c)
            return code;
    }
    return std::nullopt;
}

// La décomposition de compatibilité, quand tous ses caractères ont un code (les marques
// diacritiques seules n'en ont pas et tombent).
std::optional<QByteArray> decomposition(char32_t c)
{
    const QString decompose = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QByteArray octets;
    for (const char32_t d : decompose.toUcs4()) {
        if (QChar::isMark(d))
            continue;
        const std::optional<char> o = octet(d);
        if (!o)
            return std::nullopt;
        octets.append(*o);
    }
    if (octets.isEmpty())
        return std::nullopt;
    return octets;
}

} // namespace

QByteArray versWinAnsi(const QString& texte)
{
    const QString compose = texte.normalized(QString::NormalizationForm_C);
    QByteArray octets;
    octets.reserve(compose.size());
    for (const char32_t c : compose.toUcs4()) {
        const QChar::Category categorie = QChar::category(c);
        if (const std::optional<char> o = octet(c))
            octets.append(*o);
        else if (QChar::isMark(c) || categorie == QChar::Other_Format)
            continue; // accent resté seul, sélecteur de variante, liant des émojis composés
        else if (QChar::isSpace(c) || categorie == QChar::Other_Control)
            octets.append(' ');
        else if (const std::optional<QByteArray> base = decomposition(c))
            octets.append(*base);
        else
            octets.append('?');
    }
    return octets;
}
