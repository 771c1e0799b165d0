#pragma once

#include "app/modele_lignes.h"
#include "routeros/ligne.h"
#include "sites/donnees.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

// L'onglet des clients connectés : la recherche, les sessions qui y répondent (un modèle, pour
// que la liste garde sa position quand le rafraîchissement léger repasse), leur nombre, et la
// relecture légère des sessions. Entrée : les données de la zone.
class ActifsControleur : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Donnees* donnees READ donnees WRITE setDonnees NOTIFY donneesChanged)
    Q_PROPERTY(QString recherche READ recherche WRITE setRecherche NOTIFY rechercheChanged)
    Q_PROPERTY(ModeleLignes* visibles READ visibles CONSTANT)
    Q_PROPERTY(int nombreVisibles READ nombreVisibles NOTIFY visiblesChanged)
    Q_PROPERTY(int total READ total NOTIFY visiblesChanged)
    Q_PROPERTY(QString messageVide READ messageVide NOTIFY visiblesChanged)
    Q_PROPERTY(bool enRafraichissement READ enRafraichissement NOTIFY rafraichissementChanged)

public:
    explicit ActifsControleur(QObject* parent = nullptr);

    Donnees* donnees() const { return m_donnees; }
    void setDonnees(Donnees* donnees);
    const QString& recherche() const { return m_recherche; }
    void setRecherche(const QString& recherche);

    // Rôles : cle, utilisateur (« ? » sans code), adresse et mac (« - » quand ils manquent),
    // duree, et cellules (les quatre colonnes du tableau).
    ModeleLignes* visibles() { return &m_modele; }
    const Resultat& sessionsVisibles() const { return m_visibles; }
    int nombreVisibles() const { return static_cast<int>(m_visibles.size()); }
    // Toutes les sessions, quelle que soit la recherche.
    int total() const { return m_donnees ? m_donnees->nbActifs() : 0; }
    // Ce que la liste vide dit : personne de connecté, ou rien qui réponde à la recherche.
    QString messageVide() const;
    bool enRafraichissement() const { return m_enRafraichissement; }

    // Toutes les sessions pour une recherche vide ; sinon celles dont le code, l'adresse IP ou
    // l'adresse de l'appareil contient la recherche, sans égard à la casse, dans l'ordre reçu.
    static Resultat filtrer(const Resultat& sessions, const QString& recherche);
    // Une session telle que l'écran d'un client la reçoit : ses attributs par nom.
    static QVariantMap versCarte(const Ligne& session);

    // La session d'une rangée visible, pour l'écran du client ; vide hors de la liste.
    Q_INVOKABLE QVariantMap session(int indice) const;
    Q_INVOKABLE void rafraichir();
    QCoro::Task<> rafraichirLeger();

signals:
    void donneesChanged();
    void rechercheChanged();
    void visiblesChanged();
    void rafraichissementChanged();

private:
    void reconstruire();

    QPointer<Donnees> m_donnees;
    QString m_recherche;
    Resultat m_visibles;
    ModeleLignes m_modele;
    bool m_enRafraichissement = false;
};
