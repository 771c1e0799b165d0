#pragma once

#include "controleur_distant.h"

#include <QtQml/qqmlparserstatus.h>

// L'écran du script pour Winbox : pour un routeur que cet ordinateur ne joint pas par l'API, le
// routeur est enrôlé d'ici et le script qui pose le tunnel est donné à coller dans son terminal.
// Entrées : les données de la zone ouverte et le numéro de série du routeur (vide quand on ne le
// connaît pas : la référence se tire alors de l'id de la zone).
class ScriptDistantControleur : public ControleurDistant, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString serie MEMBER m_serie NOTIFY donneesChanged)
    Q_PROPERTY(bool chargement READ chargement NOTIFY etatChanged)
    Q_PROPERTY(QString erreur READ erreur NOTIFY etatChanged)
    // Il porte la clé privée du routeur : il ne va qu'à l'écran et au presse-papiers.
    Q_PROPERTY(QString script READ script NOTIFY etatChanged)

public:
    explicit ScriptDistantControleur(QObject* parent = nullptr);

    bool chargement() const { return m_chargement; }
    const QString& erreur() const { return m_erreur; }
    const QString& script() const { return m_script; }

    void classBegin() override {}
    void componentComplete() override;

    // La préparation, au départ et par « Réessayer ».
    Q_INVOKABLE void generer();
    Q_INVOKABLE void copier() const;

    QCoro::Task<> preparer();

signals:
    void etatChanged();
    // La reprise du routeur refusée : l'écran n'a plus rien à montrer.
    void ferme();

protected:
    void questionReprise(bool posee) override;

private:
    QString m_serie;
    bool m_enCours = false;
    bool m_chargement = true;
    QString m_erreur;
    QString m_script;
};
