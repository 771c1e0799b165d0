#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

// Le routeur a refusé une commande ou fermé la session. Jamais retentée.
class RouterOsException : public std::exception {
public:
    explicit RouterOsException(QString message);

    const QString& message() const { return m_message; }
    // « RouterOS: » suivi du message.
    QString texte() const;
    const char* what() const noexcept override { return m_quoi.constData(); }

private:
    QString m_message;
    QByteArray m_quoi;
};

// Le chemin vers le routeur a lâché : pas de connexion, connexion refusée ou perdue, pas de
// réponse. Les erreurs du système gardent son texte, en anglais.
class ErreurTransport : public std::exception {
public:
    explicit ErreurTransport(QString message);

    const QString& message() const { return m_message; }
    const char* what() const noexcept override { return m_quoi.constData(); }

private:
    QString m_message;
    QByteArray m_quoi;
};

// Le routeur présente un autre certificat que celui vu à la première connexion réussie : on ne
// s'identifie pas auprès de lui tant que l'opérateur n'a pas accepté le nouveau.
class CertificatChange : public ErreurTransport {
public:
    CertificatChange(QString cle, QString empreinte);

    // L'empreinte d'une session sans certificat (API-SSL en Diffie-Hellman anonyme).
    static const QString empreinteAnonyme;

    // La clé « hôte:port » du routeur et l'empreinte SHA-256 du certificat présenté (ou
    // l'empreinte anonyme) : c'est ce que la fiche de la zone retient quand on lui fait confiance.
    const QString& cle() const { return m_cle; }
    const QString& empreinte() const { return m_empreinte; }

private:
    QString m_cle;
    QString m_empreinte;
};

// Le texte d'une erreur tel qu'elle se présente (« RouterOS: … » pour un refus du routeur).
QString texteErreur(const std::exception& erreur);

// Le texte français que les écrans montrent pour une erreur venue du chemin d'un routeur.
QString lisible(const std::exception& erreur);
QString lisible(const QString& texte);
