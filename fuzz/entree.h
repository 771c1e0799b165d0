#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Les octets reçus par une cible. Le premier octet choisit souvent le lecteur essayé ; le reste
// se lit en texte UTF-8, découpé en lignes quand le lecteur prend plusieurs champs : un corpus
// reste ainsi lisible et modifiable à la main.
struct Entree {
    const std::uint8_t* octets;
    std::size_t taille;

    // Le premier octet, 0 pour une entrée vide.
    std::uint8_t choix() const { return taille > 0 ? octets[0] : 0; }
    QByteArray reste() const
    {
        if (taille <= 1)
            return {};
        return QByteArray(reinterpret_cast<const char*>(octets + 1),
                          static_cast<qsizetype>(taille - 1));
    }
    QString texte() const { return QString::fromUtf8(reste()); }
    QStringList lignes() const { return texte().split(u'\n'); }
};

} // namespace fuzz
