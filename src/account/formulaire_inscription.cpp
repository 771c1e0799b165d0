#include "formulaire_inscription.h"

QString numeroComplet(const QString& whatsapp)
{
    QString numero;
    for (const QChar c : whatsapp)
        if (c.isDigit() || c == u'+')
            numero.append(c);
    if (numero.startsWith(u"00"))
        numero.replace(0, 2, u'+');
    if (numero.startsWith(u'+'))
        return numero;
    if (numero.size() == 8)
        return QStringLiteral("+227") + numero;
    return QChar(u'+') + numero;
}

QString controler(const QString& prenom, const QString& nom, const QString& whatsapp,
                  const QString& email, const QString& motDePasse)
{
    if (prenom.trimmed().size() < 2)
        return QStringLiteral("Entrez votre prénom.");
    if (nom.trimmed().size() < 2)
        return QStringLiteral("Entrez votre nom.");
    if (numeroComplet(whatsapp).remove(u'+').size() < 10)
        return QStringLiteral(
            "Entrez votre numéro WhatsApp avec l'indicatif, ex : +227 90 12 34 56");
    const QString adresse = email.trimmed();
    if (!adresse.contains(u'@') || !adresse.contains(u'.'))
        return QStringLiteral("Entrez une adresse email valide.");
    // Le mot de passe compte tel qu'il est tapé : des espaces en font partie.
    if (motDePasse.size() < 6)
        return QStringLiteral("Le mot de passe doit faire au moins 6 caractères.");
    return {};
}
