#include "controleur_compte.h"

ControleurCompte::ControleurCompte(GestionCompte& compte, QObject* parent)
    : QObject(parent)
    , m_compte(compte)
{
}

void ControleurCompte::setOccupe(bool occupe)
{
    if (occupe == m_occupe)
        return;
    m_occupe = occupe;
    emit etatChanged();
}

void ControleurCompte::setErreur(const QString& erreur)
{
    if (erreur == m_erreur)
        return;
    m_erreur = erreur;
    emit etatChanged();
}

void ControleurCompte::setInformation(const QString& information)
{
    if (information == m_information)
        return;
    m_information = information;
    emit etatChanged();
}
