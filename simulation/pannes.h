#pragma once

#include "hostilite.h"

#include <QHash>
#include <QString>

#include <optional>

// Les pannes qu'un test demande au routeur simulé. Chacune vaut pour toutes ses connexions.
struct Pannes {
    // Phrases de réponse à envoyer encore ; la connexion qui envoie la dernière est coupée
    // aussitôt après. 0 : aucune coupure prévue.
    int couperApres = 0;
    // Au moment de cette coupure, tant d'ordres déjà reçus sont encore exécutés, sans réponse :
    // un vrai routeur a pu faire ce que la liaison perdue ne dira jamais.
    int executesSansReponse = 0;
    // Le prochain ordre reçu coupe la connexion, sans réponse.
    bool couperAuProchainOrdre = false;
    // Les ordres sont lus et jamais servis, la connexion restant ouverte.
    bool muet = false;
    // Le prochain ordre reçoit « !fatal » avec cette raison, puis la connexion est fermée.
    std::optional<QString> fatale;
    bool refuserConnexions = false;
    // Ordre (« /ip/hotspot/user/print ») → message du « !trap » qui le refuse.
    QHash<QString, QString> commandesRefusees;
    // Un routeur hostile casse ses réponses au hasard de sa graine (identification comprise) ;
    // les autres pannes passent avant lui.
    std::optional<Hostilite> hostilite;
};
