#include "nouveau_code_controleur.h"

#include "nouveau_code.h"

void NouveauCodeControleur::enregistrer(const QString& code, const QString& repetition)
{
    const QString erreur = erreurNouveauCode(code, repetition);
    if (erreur != m_erreur) {
        m_erreur = erreur;
        emit erreurChanged();
    }
    if (erreur.isEmpty())
        emit choisi(code.trimmed());
}
