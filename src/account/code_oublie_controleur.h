#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// Le code d'ouverture oublié : un code reçu par courrier prouve que le compte est bien le sien,
// puis le code d'ouverture est effacé. Deux étapes : demander le code, puis le donner.
class CodeOublieControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // Le code du courrier est demandé : l'écran passe à sa seconde étape.
    Q_PROPERTY(bool codeEnvoye READ codeEnvoye NOTIFY etatChanged)
    // Le code tapé ; il ne va qu'au service, jamais dans un journal.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)
    // « Code envoyé à … », dès la seconde étape.
    Q_PROPERTY(QString information READ information NOTIFY etatChanged)

public:
    explicit CodeOublieControleur(QObject* parent = nullptr);

    bool codeEnvoye() const { return m_codeEnvoye; }
    const QString& code() const { return m_code; }
    void setCode(const QString& code);
    bool occupe() const { return m_occupe; }
    const QString& erreur() const { return m_erreur; }
    const QString& information() const { return m_information; }

    Q_INVOKABLE void demander();
    Q_INVOKABLE void valider();

    QCoro::Task<> demanderCode();
    QCoro::Task<> validerCode();

signals:
    void codeChanged();
    void etatChanged();
    // Le code d'ouverture est effacé : à l'écran de fermer ce qui le demandait.
    void efface();

private:
    void finir(bool occupe, const QString& erreur);

    bool m_codeEnvoye = false;
    QString m_code;
    bool m_occupe = false;
    QString m_erreur;
    QString m_information;
};
