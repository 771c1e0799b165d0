#include "bilan_lot.h"

#include "erreurs.h"

#include <algorithm>

BilanLot BilanLot::nonEnvoye(qsizetype nombre)
{
    BilanLot bilan;
    bilan.etats.fill(EtatPhrase::nonEnvoyee, nombre);
    return bilan;
}

qsizetype BilanLot::nombre(EtatPhrase etat) const
{
    return std::count(etats.begin(), etats.end(), etat);
}

QString BilanLot::raison() const
{
    if (premierRefus)
        return lisible(RouterOsException(*premierRefus).texte());
    if (coupure)
        return lisible(*coupure);
    return QString();
}

bool BilanLot::estPassee(qsizetype indice, const std::function<bool(qsizetype)>& constater) const
{
    const EtatPhrase etat = etats.value(indice, EtatPhrase::nonEnvoyee);
    return etat == EtatPhrase::faite || (etat == EtatPhrase::inconnue && constater(indice));
}

qsizetype BilanLot::nombrePassees(const std::function<bool(qsizetype)>& constater) const
{
    qsizetype passees = 0;
    for (qsizetype i = 0; i < etats.size(); ++i)
        passees += estPassee(i, constater) ? 1 : 0;
    return passees;
}

void BilanLot::ajouter(const BilanLot& suite)
{
    etats.append(suite.etats);
    if (!premierRefus)
        premierRefus = suite.premierRefus;
    if (!coupure)
        coupure = suite.coupure;
}
