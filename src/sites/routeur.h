#pragma once

#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Une zone : un routeur MikroTik géré par l'application.
struct Routeur {
    QString id;
    QString nom;
    QString hote;
    int port = 8728;
    bool tls = false;
    QString utilisateur = QStringLiteral("admin");
    QString motDePasse;
    QString telephone;
    std::optional<QString> distant;
    std::optional<QString> serie;
    // Une zone du routeur de démonstration : son port est celui du routeur lancé à l'ouverture,
    // et elle reste sur cet ordinateur (le compte ne la sauvegarde pas).
    bool demonstration = false;

    // Forme locale : un objet aux dix clés, dans l'ordre des champs, et « demo » pour une zone de
    // démonstration seulement : les zones rangées avant elle se relisent à l'identique.
    nlohmann::ordered_json versJson() const;
    // Absent quand l'objet n'a pas d'« id » texte ou qu'une valeur a un mauvais type.
    static std::optional<Routeur> depuisJson(const nlohmann::json& objet);

    bool operator==(const Routeur&) const = default;
};

// La liste des zones telle qu'elle est rangée : un tableau JSON. Une liste illisible (texte
// invalide, pas un tableau, un seul enregistrement illisible) se lit comme vide.
QList<Routeur> routeursDepuisTexte(const QByteArray& texte);
QByteArray texteDesRouteurs(const QList<Routeur>& routeurs);
