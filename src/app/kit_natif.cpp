#include "kit_natif.h"

#include "argent.h"
#include "liens.h"

#include <QClipboard>
#include <QGuiApplication>

QString KitNatif::argent(double montant) const { return ::argent(montant); }

QString KitNatif::kilo(double valeur) const { return ::kilo(valeur); }

void KitNatif::ouvrirLien(const QString& texte) const { ::ouvrirLien(texte); }

void KitNatif::copier(const QString& texte) const { QGuiApplication::clipboard()->setText(texte); }
