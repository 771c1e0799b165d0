#pragma once

#include "reponse.h"

#include <QString>
#include <QStringList>

class RouteurSimule;

// Une session de l'API : l'identification, puis les ordres, servis au nom du compte identifié.
class SessionApi {
public:
    explicit SessionApi(RouteurSimule& routeur);

    Reponse traiter(const QStringList& phrase);

private:
    Reponse identifier(const QStringList& mots);
    Reponse refusIdentification() const;

    RouteurSimule& m_routeur;
    bool m_identifiee = false;
    QString m_utilisateur;
    QString m_defi;
};
