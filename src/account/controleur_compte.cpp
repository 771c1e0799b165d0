#include "controleur_compte.h"

ControleurCompte::ControleurCompte(GestionCompte& compte, QObject* parent)
    : QObject(parent)
    , m_compte(compte)
{
}

QString ControleurCompte::messageOu(const nlohmann::ordered_json& reponse, const QString& defaut)
{
    const auto message = reponse.find("message");
    if (message == reponse.end() || !message->is_string() || message->get<std::string>().empty())
        return defaut;
    return QString::fromStdString(message->get<std::string>());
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
