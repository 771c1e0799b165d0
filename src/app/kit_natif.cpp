#include "kit_natif.h"

#include "argent.h"
#include "liens.h"

QString KitNatif::argent(double montant) const { return ::argent(montant); }

void KitNatif::ouvrirLien(const QString& texte) const { ::ouvrirLien(texte); }
