#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

class GestionCompte;
class Store;

// L'écran du compte : l'adresse, les zones de cette machine, la sauvegarde à la demande et le
// départ du compte. Le départ ne vide la liste qu'une fois les zones parties sur le compte.
class MonCompteControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email NOTIFY etatChanged)
    Q_PROPERTY(int nombreZones READ nombreZones NOTIFY etatChanged)
    Q_PROPERTY(bool occupe READ occupe NOTIFY etatChanged)
    // La réponse de la dernière sauvegarde, ou d'un départ manqué ; "" avant.
    Q_PROPERTY(QString resultat READ resultat NOTIFY etatChanged)

public:
    explicit MonCompteControleur(QObject* parent = nullptr);
    MonCompteControleur(GestionCompte& compte, Store& store, QObject* parent = nullptr);

    QString email() const;
    int nombreZones() const;
    bool occupe() const { return m_occupe; }
    const QString& resultat() const { return m_resultat; }

    // Sans effet tant qu'une sauvegarde ou un départ est en cours.
    Q_INVOKABLE void actualiser();
    Q_INVOKABLE void seDeconnecter();

    QCoro::Task<> rafraichir();
    QCoro::Task<> quitter();

signals:
    void etatChanged();
    void deconnecte();

private:
    void setEtat(bool occupe, const QString& resultat);

    GestionCompte& m_compte;
    Store& m_store;
    bool m_occupe = false;
    QString m_resultat;
};
