#pragma once

#include <QString>

// Le numéro WhatsApp tel que le service le range : indicatif compris, précédé de « + ». Un
// numéro de huit chiffres sans indicatif est un numéro du Niger, le pays du préfixe proposé.
QString numeroComplet(const QString& whatsapp);

// Le premier refus du formulaire d'inscription, ou "" quand il peut partir.
QString controler(const QString& prenom, const QString& nom, const QString& whatsapp,
                  const QString& email, const QString& motDePasse);
