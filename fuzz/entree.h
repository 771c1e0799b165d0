#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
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

// Un flux d'octets et la façon dont il arrive : le premier octet dit combien des suivants (0 à
// 15) donnent les tailles des morceaux, prises en cycle ; le reste est le flux. Sans taille, il
// arrive octet par octet.
struct FluxEnMorceaux {
    QByteArrayView tailles;
    QByteArrayView flux;

    static FluxEnMorceaux depuis(const std::uint8_t* octets, std::size_t taille)
    {
        const QByteArrayView tout(reinterpret_cast<const char*>(octets),
                                  static_cast<qsizetype>(taille));
        if (tout.isEmpty())
            return {};
        const qsizetype nombre = std::min<qsizetype>(octets[0] % 16, tout.size() - 1);
        return {tout.sliced(1, nombre), tout.sliced(1 + nombre)};
    }

    QList<QByteArrayView> morceaux() const
    {
        QList<QByteArrayView> liste;
        for (qsizetype position = 0, k = 0; position < flux.size(); ++k) {
            const qsizetype voulu =
                tailles.isEmpty() ? 1 : 1 + static_cast<quint8>(tailles[k % tailles.size()]);
            const qsizetype pris = std::min(voulu, flux.size() - position);
            liste.append(flux.sliced(position, pris));
            position += pris;
        }
        return liste;
    }
};

} // namespace fuzz
